/*
 * Picks the commentator's lines for a race. init builds the groups from the line table, choosing
 * one wording per key and filling in the names, and must run before get can return a line. get
 * then serves the current group, at random or in order, and moves to another group by itself,
 * while change lets the caller switch. The built lines, the current group name and the position in
 * it are the shared state.
 */
#include "run/Broadcast.hpp"

#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <cctype>

namespace {

// From the side generator: the lines drawn never shift the course.
int random(int a, int b) { return platform::Runtime::current().sideRandom().range(a, b); }

// Spoken by the race's TV commentator to the viewers.
const std::vector<Broadcast::LineKey> kTable = {
    {"greet_1", {"みなさん、こんにちは！"}},
    {"greet_2", {"ゼンリレース中継の始まりです！"}},
    {"greet_3", {"実況はわたくし、@3です！"}},
    {"greet_4", {"本日の挑戦者は@1選手！", "今日も絶好のレース日和です！"}},
    {"greet_5", {"さあ、どこまで走れるか！", "スタートから目が離せません！"}},

    {"situation_1", {"順調な滑り出しですね。", "落ち着いた走りです。"}},
    {"situation_2", {"ペダルのリズムがいいですね。", "風が気持ちよさそうです。"}},
    {"situation_3", {"@1選手、マイペースです。", "まだまだ先は長いですよ。"}},
    {"situation_4", {"景色も楽しんでほしいですね。", "じっくり行きましょう。"}},

    {"goodsituation_1", {"すごい！すごいぞ！", "会場は大盛り上がりです！"}},
    {"goodsituation_2", {"これは記録が出るか！？", "ノリに乗っています！"}},
    {"goodsituation_3", {"目が離せない走りです！", "最高の走りだ！"}},
    {"goodsituation_4", {"視聴率もうなぎ登りです！", "この勢いは止まらない！"}},

    {"badsituation_1", {"ちょっと眠くなってきました…", "もう少し盛り上げてほしい！"}},
    {"badsituation_2", {"大丈夫でしょうか…", "おや、元気がないですね。"}},
    {"badsituation_3", {"視聴者が離れていきます…", "もっと跳んでいいんですよ！"}},
    {"badsituation_4", {"しっかりしてください！", "このままでは心配です…"}},

    {"rival_1",
     {"おっと！@2選手の登場です！", "来た！@2選手が追ってきた！", "@2選手、ここで参戦です！",
      "後ろから@2選手が来ました！", "@2選手も負けていません！"}},

    {"jump3_1", {"3連続ジャンプ！"}},
    {"jump3_2", {"いいぞ@1選手！"}},
    {"jump4_1", {"4連続ジャンプ！"}},
    {"jump4_2", {"見事なジャンプです！"}},
    {"jump5_1", {"5連続ジャンプ！"}},
    {"jump5_2", {"これは素晴らしい！"}},
    {"jump6_1", {"6連続ジャンプだ！"}},
    {"jump6_2", {"まるで空を飛んでいるよう！"}},
    {"jump7_1", {"7連続ジャンプ！！"}},
    {"jump7_2", {"信じられません！"}},
    {"jump8_1", {"なんと8連続ジャンプ！"}},
    {"jump8_2", {"伝説の誕生です！"}},

    {"jumpa_1", {"連続ジャンプが止まらない！"}},
    {"jumpa_2", {"もう誰にも止められません！"}},

    {"feature_1", {"@1選手の走りは、まるで"}},
    {"feature_2", {"風のようです！", "稲妻のようです！", "渡り鳥のようです！", "流れ星のようです！"}},

    {"final_1", {"ああっ！", "おおっと！", "なんということだ！"}},
    {"final_2", {"ここでリタイアです！", "転倒してしまいました！", "@1選手、ここまでです！"}},
};

// A group without the random flag is played once from its first line and then gives way to
// "situation", except "final", which holds its last line.
const std::vector<Broadcast::GroupKind> kGroups = {
    {"greet", false},         {"situation", true}, {"goodsituation", true}, {"badsituation", true},
    {"rival", false},         {"jump3", false},    {"jump4", false},        {"jump5", false},
    {"jump6", false},         {"jump7", false},    {"jump8", false},        {"jumpa", false},
    {"feature", false},       {"final", false},
};

// Gives lines() something lasting to return by reference for an unknown group.
const std::vector<std::string> kNoLines;

const Broadcast::LineKey* findKey(const std::string& key) {
    for (const auto& k : kTable)
        if (k.key == key) return &k;
    return nullptr;
}

// An unknown number gives an empty text, so a marker such as "@9" vanishes from the line.
std::string placeholder(int number) {
    switch (number) {
    case 1: return SaveData::getPlayerName().asText(MultiLanguage::get("player_name"));
    case 2: return MultiLanguage::get("rival_name");
    case 3: return MultiLanguage::get("broadcast_name");
    default: return {};
    }
}

// The cast matters: bytes of Japanese text can be negative as char, and std::isdigit is undefined
// for such values.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

Broadcast& Broadcast::instance() { return core::GameContext::current().moduleState<Broadcast>(); }

const std::vector<Broadcast::LineKey>& Broadcast::lineTable() { return kTable; }

const std::vector<Broadcast::GroupKind>& Broadcast::groupKinds() { return kGroups; }

// Works byte by byte, which suits UTF-8 because "@" and digits never occur inside a multibyte
// character. An "@" with no digit after it is copied as it is.
std::string Broadcast::fill(std::string_view line) {
    size_t first = 0;
    while (first < line.size() && !(line[first] == '@' && first + 1 < line.size() && isDigit(line[first + 1])))
        ++first;
    if (first >= line.size()) return std::string(line);
    int number = 0;
    // The limit keeps the number from overflowing: "@12345" stops at 1234. The copying loop below
    // still skips all the digits.
    for (size_t i = first + 1; i < line.size() && isDigit(line[i]) && number < 1000; ++i)
        number = number * 10 + (line[i] - '0');
    std::string value = placeholder(number);
    std::string out;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '@' && i + 1 < line.size() && isDigit(line[i + 1])) {
            // The value goes straight to the output and is not scanned again, so a name that
            // contains "@2" stays as typed.
            out += value;
            ++i;
            while (i < line.size() && isDigit(line[i])) ++i;
        } else {
            out += line[i++];
        }
    }
    return out;
}

// Wordings and names are fixed here until the next call, so a name changed later does not show up.
// References obtained from lines() end with the clear below.
void Broadcast::init(const std::string& status) {
    m_status = status;
    m_position = 0;
    m_groups.clear();
    for (const auto& kind : kGroups) {
        Group& g = m_groups[std::string(kind.name)];
        g.random = kind.random;
        // Keys are tried as name_1, name_2 and so on up to the first gap, so a line after a
        // missing number would never be used.
        for (int n = 1;; ++n) {
            const LineKey* k = findKey(std::string(kind.name) + "_" + std::to_string(n));
            if (!k || k->texts.empty()) break;
            // A key with a single text takes no random number.
            size_t pick = k->texts.size() > 1 ? static_cast<size_t>(random(1, static_cast<int>(k->texts.size()))) - 1 : 0;
            g.lines.push_back(fill(k->texts[pick]));
        }
    }
}

// Keeps the built lines and starts the group from its first line. An unknown name is accepted; get
// then logs it and returns an empty line.
void Broadcast::change(const std::string& status) {
    m_status = status;
    m_position = 0;
}

Broadcast::Status Broadcast::getStatus() const {
    auto it = m_groups.find(m_status);
    return {m_status, it != m_groups.end() && it->second.random};
}

const std::vector<std::string>& Broadcast::lines(const std::string& group) const {
    auto it = m_groups.find(group);
    return it == m_groups.end() ? kNoLines : it->second.lines;
}

// The group may change after the line is taken, so getStatus afterwards describes the next line,
// not the one returned.
Broadcast::Line Broadcast::get() {
    auto it = m_groups.find(m_status);
    if (it == m_groups.end() || it->second.lines.empty()) {
        platform::logLine("Broadcast: no lines for \"" + m_status + "\"");
        return {};
    }
    const Group& g = it->second;
    std::string text;
    if (g.random) {
        text = g.lines[static_cast<size_t>(random(1, static_cast<int>(g.lines.size()))) - 1];
        // One time in ten the next lines come from "feature", whose end leads back to "situation".
        // The reference g stays valid because change does not touch m_groups.
        if (random(1, 10) == 1) change("feature");
    } else {
        ++m_position;
        text = g.lines[std::min(m_position, g.lines.size()) - 1];
        if (m_position >= g.lines.size()) {
            // Stepping back by one makes the next call repeat the last line: with two lines the
            // position returns to 1, and the next call raises it to 2 again.
            if (m_status == "final")
                m_position = g.lines.size() - 1;
            else
                change("situation");
        }
    }
    return {text, text.size()};
}
