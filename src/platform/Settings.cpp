#include "platform/Settings.hpp"

#include "platform/FileReader.hpp"
#include "platform/Log.hpp"

namespace platform {
namespace {

struct Default {
    const char* key;
    const char* value;
};

// Platform rules ("android" or "ios"; "device" or "simulator"), addresses and keys.
constexpr Default kDefaults[] = {
    {"platform", "android"},
    {"environment", "device"},
    {"device_model", "Desktop"},
    {"device_architecture", "x86_64"},
    {"server_host_url", ""},
    {"font", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    {"font_index", "0"},
    {"font_bold", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
    {"font_handwritten", "/usr/share/fonts/truetype/klee/KleeOne-Regular.ttf"},
    {"store_url_android", ""},
    {"store_url_ios", ""},
    {"share_url", ""},
    // The sibling edition's store pages and the referrer values its links carry.
    {"sibling_store_url_android", ""},
    {"sibling_store_url_ios", ""},
    {"sibling_utm_source", ""},
    {"sibling_utm_campaign", ""},
    // The messaging service's base address and the shares' own links; an empty link is share_url.
    {"message_url", ""},
    {"share_url_pelbrix", ""},
    {"share_url_vostrel", ""},
    {"video_url_vostrel", ""},
    {"share_url_solvick", ""},
    {"share_url_wumbel", ""},
    {"message_url_wumbel", ""},
    {"share_url_lunbo", ""},
    {"share_url_youtuber", ""},
    {"share_url_mervane", ""},
    {"share_url_kelvarin", ""},
    // The event popups' download links; an empty one sends no link.
    {"share_link_vostrel", ""},
    {"share_link_solvick", ""},
    {"share_link_wumbel", ""},
    {"share_link_lunbo", ""},
    {"share_link_pelbrix", ""},
    // The headless share sheet: empty offers no service; "sent" or "cancelled" is reported on
    // the next frame; "silent" never reports.
    {"share_sheet", ""},
    {"dev_pelbrix_tickets", ""}, // the development list's ticket dialog; empty: 7
    {"support_mail", ""},
    {"twitter_consumer_key", ""},
    {"twitter_consumer_secret", ""},
    {"twitter_api_url", "https://api.twitter.com"},
    {"facebook_app_id", ""},
    {"wumbel_tier_codes", ""},      // agreed with the companion app; empty: tier 0 for all
    {"wumbel_limit_store_url", ""}, // the deluxe edition's store page; empty: nothing opens
    {"secure_key_dir", ""},         // empty: $XDG_CONFIG_HOME/velkaro/keys
    {"device_ios_version", "8"},
    {"analytics_log", ""},
    {"gpgs_ids", ""},
    // The companion app's seven incentive codes; an empty one never matches.
    {"companion_code_1", ""},
    {"companion_code_2", ""},
    {"companion_code_3", ""},
    {"companion_code_4", ""},
    {"companion_code_5", ""},
    {"companion_code_6", ""},
    {"companion_code_7", ""},
};

struct Choice {
    const char* key;
    const char* values[2];
};

// Keys that take one of a few words; anything else keeps the default.
const Choice kChoices[] = {
    {"platform", {"android", "ios"}},
    {"environment", {"device", "simulator"}},
};

bool isWholeNumber(std::string_view v) {
    return !v.empty() && v.size() < 10 && v.find_first_not_of("0123456789") == std::string_view::npos;
}

// False for a value the game could not use; the key then keeps its default.
bool isUsable(std::string_view key, std::string_view value) {
    for (const auto& c : kChoices) {
        if (key != c.key) continue;
        for (const char* v : c.values)
            if (value == v) return true;
        return false;
    }
    if (key == "font_index" || key == "device_ios_version") return isWholeNumber(value);
    return true;
}

std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

} // namespace

Settings::Settings() {
    for (const auto& d : kDefaults) m_values.emplace(d.key, d.value);
}

bool Settings::isSecret(std::string_view key) {
    return key.find("secret") != std::string_view::npos || key.find("key") != std::string_view::npos ||
           key.find("token") != std::string_view::npos || key.find("password") != std::string_view::npos ||
           key == "facebook_app_id" || key.starts_with("companion_code_");
}

bool Settings::load(const std::string& path) {
    FileData file = readFile(path, FileKind::Settings);
    if (file.error == ReadError::Missing) {
        logOnce("settings-missing", "settings: no file at " + path + ", using defaults");
        return false;
    }
    if (!file) {
        logOnce("settings-unreadable",
                "settings: cannot read " + path + " (" + file.why() + "), using defaults");
        return false;
    }
    if (!parse(file.bytes)) {
        logOnce("settings-damaged", "settings: " + path + " is damaged, using defaults");
        return false;
    }
    return true;
}

bool Settings::parse(std::string_view text) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::map<std::string, std::string, std::less<>> parsed;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (t.find('\0') != std::string::npos) return false;
        size_t eq = t.find('=');
        if (eq == std::string::npos) return false;
        std::string key = trim(std::string_view(t).substr(0, eq));
        if (key.empty() || key.find_first_of(" \t") != std::string::npos) return false;
        parsed[key] = trim(std::string_view(t).substr(eq + 1));
    }
    for (auto& [k, v] : parsed) {
        if (!isUsable(k, v)) {
            // The value itself stays out of the log: it may be a key or a secret.
            logOnce("settings-value-" + k,
                    "settings: " + k + " has a value the game cannot use; using the default");
            continue;
        }
        m_values[k] = v;
    }
    return true;
}

std::string Settings::get(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

void Settings::set(std::string_view key, std::string value) { m_values[std::string(key)] = std::move(value); }

bool Settings::has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

} // namespace platform
