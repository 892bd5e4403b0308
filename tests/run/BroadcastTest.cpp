// The commentary's lines: the groups in order or at random, the feature's 1 in 10, the crash
// line that stays, the alternatives drawn once a run, and the placeholders of the table.
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "run/Broadcast.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::HeadlessEnv;

// Has to be built before a Broadcast is initialised, because init draws from this environment's
// random source and fill reads the player's name from the save data. The fixed seed makes the
// draws repeatable.
struct BroadcastEnv : HeadlessEnv {
    BroadcastEnv() : HeadlessEnv({.seed = 5, .context = true, .log = DropLog}) { SaveData::init(); }
    // The source that Broadcast draws from. Tests seed it for repeatable runs or script the exact
    // numbers the next draws return.
    platform::Random& random() { return rt->sideRandom(); }
};

bool isIn(const std::string& text, const std::vector<std::string>& lines) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

size_t characters(const std::string& s) {
    // Counts the bytes that start a UTF-8 character by leaving out continuation bytes, whose top
    // bits are 10. ユ is E3 83 A6: E3 counts, 83 and A6 do not, which makes one character.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A snapshot of the lines drawn for all groups, used to compare whole runs with one another.
std::map<std::string, std::vector<std::string>> allLines(const Broadcast& b) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& g : Broadcast::groupKinds()) out[std::string(g.name)] = b.lines(std::string(g.name));
    return out;
}

} // namespace

TEST(Broadcast, TheGreetingRunsInOrderAndItsSixthLineIsASituation) {
    BroadcastEnv env;
    Broadcast b;
    b.init("greet");
    EXPECT_EQ(b.getStatus().status, "greet");
    EXPECT_FALSE(b.getStatus().random);
    const auto greet = b.lines("greet");
    ASSERT_EQ(greet.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(b.get().text, greet[i]) << i;
    // The change of group happens as the fifth line is handed out, not on the following get().
    EXPECT_EQ(b.getStatus().status, "situation");
    EXPECT_TRUE(b.getStatus().random);
    EXPECT_TRUE(isIn(b.get().text, b.lines("situation")));
}

TEST(Broadcast, TheCrashLineStaysAndAChangeToTheCurrentGroupStartsItAgain) {
    BroadcastEnv env;
    Broadcast b;
    b.init("final");
    const auto final = b.lines("final");
    ASSERT_EQ(final.size(), 2u);
    EXPECT_EQ(b.get().text, final[0]);
    // The second line of "final" repeats for as long as lines are asked for. The group does not
    // pass on to "situation" as the greeting does.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.get().text, final[1]) << i;
    EXPECT_EQ(b.getStatus().status, "final");
    // The same lines again: the alternatives were drawn once, at init.
    b.change("final");
    EXPECT_EQ(b.get().text, final[0]);
    EXPECT_EQ(b.get().text, final[1]);

    b.change("greet");
    b.get();
    b.get();
    // Changing to the group that is already running goes back to its first line, even in the
    // middle of the group.
    b.change("greet");
    EXPECT_EQ(b.get().text, b.lines("greet")[0]);

    b.change("jumpa");
    EXPECT_EQ(b.get().text, b.lines("jumpa")[0]);
    b.change("jumpa");
    EXPECT_EQ(b.get().text, b.lines("jumpa")[0]);
    EXPECT_EQ(b.get().text, b.lines("jumpa")[1]);
    // Handing out the second and last jump line has already returned the commentary to the
    // situations.
    EXPECT_EQ(b.getStatus().status, "situation");
}

TEST(Broadcast, OneInTenBringsTheFeatureAndThenTheSituationAgain) {
    BroadcastEnv env;
    Broadcast b;
    b.init("goodsituation");
    const auto good = b.lines("goodsituation");
    // Line 3, then a 2 of 10: no feature.
    env.random().script({3, 2});
    EXPECT_EQ(b.get().text, good[2]);
    EXPECT_EQ(b.getStatus().status, "goodsituation");
    env.random().script({4, 1});
    EXPECT_EQ(b.get().text, good[3]);
    // The line drawn is still handed out. The feature starts with the next get().
    EXPECT_EQ(b.getStatus().status, "feature");
    EXPECT_FALSE(b.getStatus().random);
    EXPECT_EQ(b.get().text, b.lines("feature")[0]);
    EXPECT_EQ(b.get().text, b.lines("feature")[1]);
    // The feature ends in the plain "situation", not in the "goodsituation" it interrupted.
    EXPECT_EQ(b.getStatus().status, "situation");
    // All four scripted numbers were used, so none was left for a draw that did not happen.
    EXPECT_EQ(env.random().scriptedLeft(), 0u);
}

TEST(Broadcast, AlternativesAreDrawnOnceARunAndAgainByTheNextInit) {
    BroadcastEnv env;
    Broadcast b;
    env.random().seed(3);
    b.init("greet");
    const auto first = allLines(b);
    for (int i = 0; i < 40; ++i) b.get(); // handing lines out draws nothing new into them
    EXPECT_EQ(allLines(b), first);
    b.init("greet");
    // The generator was not seeded again, so this init continues from where the earlier draws left
    // it and picks other alternatives.
    EXPECT_NE(allLines(b), first);
    // Seeding must come directly before init. Any draw in between would shift the choices.
    env.random().seed(3);
    b.init("greet");
    EXPECT_EQ(allLines(b), first);

    // Every draw at its top picks each key's last alternative.
    for (int i = 0; i < 40; ++i) env.random().script({99});
    b.init("greet");
    // The last row of the table is the second line of "final". The lines a Broadcast holds are
    // already filled, so the raw text goes through fill() before comparing.
    EXPECT_EQ(b.lines("final")[1], Broadcast::fill(Broadcast::lineTable().back().texts.back()));
    env.random().clearScript();
}

TEST(Broadcast, TheTableHasItsGroupsAndEveryLineFillsItsOnePlaceholder) {
    BroadcastEnv env;
    // A known name is needed so that the filled texts can be searched for it below.
    SaveData::setPlayerName("ユキ");
    // key → alternatives, and the placeholder its lines carry ('1' in at least one, '2' in all).
    struct Expect {
        size_t alternatives;
        char placeholder;
    };
    // Lists the keys that differ from the defaults used in the loop below. A placeholder of 0
    // means that the key's texts carry none.
    std::map<std::string, Expect> expected = {
        {"greet_1", {1, 0}},          {"greet_2", {1, 0}},          {"greet_3", {1, '3'}},
        {"greet_4", {2, '1'}},        {"greet_5", {2, 0}},          {"situation_3", {2, '1'}},
        {"rival_1", {5, '2'}},        {"jump3_2", {1, '1'}},        {"feature_1", {1, '1'}},
        {"feature_2", {4, 0}},        {"final_1", {3, 0}},          {"final_2", {3, '1'}},
    };
    const std::map<std::string, size_t> lengths = {
        {"greet", 5}, {"situation", 4}, {"goodsituation", 4}, {"badsituation", 4}, {"rival", 1},
        {"jump3", 2}, {"jump4", 2},     {"jump5", 2},         {"jump6", 2},        {"jump7", 2},
        {"jump8", 2}, {"jumpa", 2},     {"feature", 2},       {"final", 2}};
    size_t keys = 0;
    // The group lengths add up to the size of the table: 5 + 3 × 4 + 1 + 7 × 2 + 2 + 2 = 36. A key
    // added to the table must be added to its group here too.
    for (const auto& [group, n] : lengths) keys += n;
    EXPECT_EQ(Broadcast::lineTable().size(), 36u);
    EXPECT_EQ(keys, 36u);

    Broadcast b;
    b.init("greet");
    for (const auto& [group, n] : lengths) {
        EXPECT_EQ(b.lines(group).size(), n) << group;
        // Matches the three groups whose name contains "situation". The others run in order.
        const bool random = group.find("situation") != std::string::npos;
        b.change(group);
        EXPECT_EQ(b.getStatus().random, random) << group;
    }

    for (const auto& k : Broadcast::lineTable()) {
        const std::string key(k.key);
        auto it = expected.find(key);
        // Situations and the jumps' first lines: 2 alternatives and 1 text, no placeholder.
        Expect e = it != expected.end() ? it->second
                   : key.find("situation") != std::string::npos ? Expect{2, 0}
                                                                : Expect{1, 0};
        EXPECT_EQ(k.texts.size(), e.alternatives) << key;
        int naming = 0;
        for (auto alt : k.texts) {
            // A set, so a text may repeat its placeholder but may not mix two kinds. The loop
            // stops one byte early because it reads the byte after each '@'.
            std::set<char> kinds;
            for (size_t i = 0; i + 1 < alt.size(); ++i)
                if (alt[i] == '@') kinds.insert(alt[i + 1]);
            EXPECT_LE(kinds.size(), 1u) << key;
            if (!kinds.empty()) {
                EXPECT_EQ(*kinds.begin(), e.placeholder) << key;
                ++naming;
            }
            const std::string filled = Broadcast::fill(alt);
            EXPECT_EQ(filled.find('@'), std::string::npos) << key;
            const std::map<char, std::string> names = {{'1', "ユキ"}, {'2', "ペスカ"}, {'3', "ドルモ"}};
            for (char kind : kinds) {
                EXPECT_NE(filled.find(names.at(kind)), std::string::npos) << key;
            }
            // The limit applies to the filled text, counted in characters and not in bytes. It is
            // measured with the two-character player name set above.
            EXPECT_LE(characters(filled), 24u) << key << ": " << filled;
        }
        // One alternative names the player where the key has several; a single text names it.
        const bool oneOfSeveral = e.placeholder == '1' && k.texts.size() > 1;
        // greet_4 has 2 texts and '1', so 1 of them names the player. rival_1 has 5 texts and '2',
        // so all 5 name the rival.
        const int namingExpected = e.placeholder == 0 ? 0 : oneOfSeveral ? 1 : static_cast<int>(k.texts.size());
        EXPECT_EQ(naming, namingExpected) << key;
    }
}

TEST(Broadcast, PlaceholdersAreFilledInOnePassByTheFirstOnesValue) {
    BroadcastEnv env;
    // The name itself looks like placeholders. Filling must not scan the inserted text again, or
    // the name would be replaced inside itself.
    SaveData::setPlayerName("@1と@3");
    EXPECT_EQ(Broadcast::fill("いいぞ@1選手！"), "いいぞ@1と@3選手！");
    // The first placeholder found decides the value for all of them, so the @1 here becomes ドルモ as
    // well.
    EXPECT_EQ(Broadcast::fill("@3と@1"), "ドルモとドルモ");
    EXPECT_EQ(Broadcast::fill("@2"), MultiLanguage::get("rival_name"));
    // An '@' without a digit after it is ordinary text and stays. With an unknown digit, as in the
    // next check, both characters are removed.
    EXPECT_EQ(Broadcast::fill("ああっ！ @ だけ"), "ああっ！ @ だけ");
    EXPECT_EQ(Broadcast::fill("@9だ"), "だ");
}

TEST(Broadcast, ALineCarriesItsLengthInBytes) {
    BroadcastEnv env;
    Broadcast b;
    b.init("jump4");
    // Takes the first of the group's two lines, so that the next get() returns the fixed second
    // one.
    b.get();
    const auto line = b.get();
    EXPECT_EQ(line.text, "見事なジャンプです！"); // 10 characters: 30 bytes, 2100 ms on screen
    EXPECT_EQ(line.length, 30u);
    // An unknown group is accepted. It hands out an empty line of length 0 and counts as not
    // random.
    b.change("no_such_group");
    EXPECT_EQ(b.get().length, 0u);
    EXPECT_FALSE(b.getStatus().random);
}
