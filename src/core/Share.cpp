/*
 * Turns a text into a messaging address or a share-sheet request and hands it to the current
 * runtime. openMessage goes through messageAddress and encodeText to the URL opener; showSheet has
 * buildRequest shape the request for the platform and falls back to a native alert. Both tell the
 * caller by a bool whether it worked, and nothing is kept between calls.
 */
#include "core/Share.hpp"

#include "core/MultiLanguage.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

namespace Share {

namespace {

bool isPlain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

} // namespace

std::string encodeText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned parameter keeps c >> 4 within 0..15 for bytes above 0x7F, so both table lookups
    // stay in range.
    auto escape = [&out](unsigned char c) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    };
    // Goes byte by byte, so a multi-byte character becomes one escape per byte; "a\nb" comes out
    // as "a%0D%0Ab".
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A CR LF already is the break the service wants; doubling its CR would show a blank line.
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) escape('\r');
        // Tested before isPlain, which accepts a space too and would let it out unchanged.
        if (c == ' ')
            out += '+';
        else if (isPlain(c))
            out += static_cast<char>(c);
        else
            escape(c);
    }
    return out;
}

std::string messageAddress(std::string_view text) {
    return platform::Runtime::current().settings().get("message_url") + MESSAGE_PATH + encodeText(text);
}

bool openMessage(std::string_view text) {
    return platform::Runtime::current().urlOpener().openURL(messageAddress(text));
}

std::string link(std::string_view key) {
    auto& settings = platform::Runtime::current().settings();
    std::string value = settings.get(key);
    return value.empty() ? settings.get("share_url") : value;
}

platform::ShareRequest buildRequest(const SheetShare& share, bool android) {
    platform::ShareRequest r;
    r.message = share.message;
    // The listeners capture this copy, so the callback outlives share.
    auto report = share.onReport;
    if (android) {
        r.service = "share";
        r.listener = [report](const platform::ShareReport& e) {
            if (report) report(e);
        };
        if (share.picture) r.image = std::vector<std::string>{*share.picture};
        r.urlList = std::vector<std::string>{share.link};
    } else {
        r.service = "twitter";
        r.listener = [report](const platform::ShareReport& e) {
            if (e.action != "cancelled" && report) report(e);
        };
        r.image = share.picture ? std::vector<std::string>{*share.picture} : std::vector<std::string>{};
        r.url = share.link;
    }
    return r;
}

bool showSheet(const SheetShare& share) {
    auto& rt = platform::Runtime::current();
    const bool android = SystemUtility::isAndroid();
    platform::ShareRequest request = buildRequest(share, android);
    // A service that is not available and a popup that fails to open both end at the alert. The
    // service name is read before the request is moved away.
    if (rt.shareSheet().canShowPopup(request.service) && rt.shareSheet().showPopup(std::move(request)))
        return true;
    rt.nativeAlert().showAlert("", MultiLanguage::get("sys_message_no_twitter_ios"),
                               MultiLanguage::get("sys_button_no_twitter"));
    return false;
}

} // namespace Share
