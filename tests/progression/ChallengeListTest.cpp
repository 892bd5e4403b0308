/*
 * Checks the challenge tables in two ways: through the lookup by name, as whole tables or single
 * rows, and through the position worked out from a rival's number. Rivals come six to a stop and
 * 48 stops to a lap, which makes 288 a lap and 576 over two laps, and nearly every index below
 * follows from that. The whole-table tests establish that both forms of lookup agree and hand out
 * copies; the later ones rely on it to examine the contents. The last test covers the gallery,
 * which cuts the same rivals into sections of seven.
 */
#include "progression/ChallengeList.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace ChallengeList;

// Names the expected table type explicitly. If the lookup gives something else, the EXPECT records
// the name and std::get then throws, which ends the test instead of going on with a wrong table.
template <class T> T whole(std::string_view kind) {
    auto table = get(kind);
    EXPECT_TRUE(std::holds_alternative<T>(table)) << kind;
    return std::get<T>(std::move(table));
}

// Counts characters in UTF-8 by skipping continuation bytes, those of the form 10xxxxxx. "東京都" is
// 9 bytes and counts as 3.
std::size_t charCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

TEST(ChallengeListPosition, DerivesEveryValueFromTheRivalNumber) {
    struct Case {
        int n, lap, m, stop, place;
        bool boss;
        int prefectureRow;
        const char* picture;
    };
    // The cases sit on the edges of stops and laps. For 294, (294 - 1) / 288 + 1 gives lap 2 and
    // 294 - 288 = 6 is its number in the lap; that is place 6 of stop 1, a boss, and prefecture
    // row 48 + 1 = 49. Picture, city row and bike follow the number in the lap, so they repeat in
    // lap 2, while the prefecture and rival rows run on.
    const Case cases[] = {
        {1, 1, 1, 1, 1, false, 1, "rival/rival1.png"},
        {5, 1, 5, 1, 5, false, 1, "rival/rival5.png"},
        {6, 1, 6, 1, 6, true, 1, "rival/rival6.png"},
        {7, 1, 7, 2, 1, false, 2, "rival/rival7.png"},
        {288, 1, 288, 48, 6, true, 48, "rival/rival288.png"},
        {289, 2, 1, 1, 1, false, 49, "rival/rival1.png"},
        {294, 2, 6, 1, 6, true, 49, "rival/rival6.png"},
        {576, 2, 288, 48, 6, true, 96, "rival/rival288.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        auto p = position(c.n);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->n, c.n);
        EXPECT_EQ(p->lap, c.lap);
        EXPECT_EQ(p->lapNo, c.m);
        EXPECT_EQ(p->stop, c.stop);
        EXPECT_EQ(p->place, c.place);
        EXPECT_EQ(p->boss, c.boss);
        EXPECT_EQ(p->prefectureRow, c.prefectureRow);
        EXPECT_EQ(p->cityRow, c.m);
        EXPECT_EQ(p->rivalRow, c.n);
        EXPECT_EQ(p->picture, c.picture);
        EXPECT_EQ(p->bike, 1000 + c.m);
    }
    // Numbers outside 1 to 576 give no position instead of being wrapped or clamped.
    for (int n : {577, 0, -1})
        EXPECT_FALSE(position(n)) << n;
}

// For n = 6, 7 mod 6 = 1, a boss; for n = 5, 6 mod 6 = 0, not one. The last rival satisfies both
// halves, since 577 mod 6 is 1 as well.
TEST(ChallengeListPosition, BossIsTheRivalWhoseWinClearsTheStop) {
    // The run's test for a beaten boss: (n + 1) mod 6 = 1, or n + 1 past the last rival.
    for (int n = 1; n <= RIVAL_NUM; ++n)
        EXPECT_EQ(position(n)->boss, (n + 1) % 6 == 1 || n + 1 > RIVAL_NUM) << n;
}

TEST(ChallengeListGet, AnswersOnlyForIndicesTheTableHas) {
    struct Case {
        const char* kind;
        int index;
        bool found;
    };
    // Each table is probed at both ends and just beyond. Only PREFECTURES has a row 0, and names
    // must match exactly, case included.
    const Case cases[] = {
        {"PREFECTURES", -1, false}, {"PREFECTURES", 0, true},
        {"PREFECTURES", 1, true},   {"PREFECTURES", 96, true},
        {"PREFECTURES", 97, false}, {"CITYS", 0, false},
        {"CITYS", 1, true},         {"CITYS", 288, true},
        {"CITYS", 289, false},      {"RIVALS", 0, false},
        {"RIVALS", 1, true},        {"RIVALS", 576, true},
        {"RIVALS", 577, false},     {"SKILLS", 0, false},
        {"SKILLS", 1, true},        {"SKILLS", 14, true},
        {"SKILLS", 15, false},      {"RIVAL", 1, false},
        {"rivals", 1, false},       {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.index));
        // A missing row or an unknown name comes back as monostate, so callers have to test for it
        // before they take a value out.
        EXPECT_EQ(!std::holds_alternative<std::monostate>(get(c.kind, c.index)), c.found);
    }
    EXPECT_EQ(std::get<std::string>(get("PREFECTURES", 0)), " ");
    for (const char* kind : {"RIVAL", "rivals", ""})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(get(kind)));
}

TEST(ChallengeListGet, WholeTablesAgreeWithSingleEntries) {
    auto prefectures = whole<Texts>("PREFECTURES");
    EXPECT_EQ(prefectures.first(), 0);
    // The size is the last index, not the number of rows: rows 0 to 96 are 97 entries. A loop over
    // this table must therefore run up to and including size().
    EXPECT_EQ(prefectures.size(), 96);
    EXPECT_EQ(prefectures.at(97), nullptr);
    for (int i = 0; i <= 96; ++i)
        EXPECT_EQ(*prefectures.at(i), std::get<std::string>(get("PREFECTURES", i)));

    auto citys = whole<Texts>("CITYS");
    EXPECT_EQ(citys.first(), 1);
    EXPECT_EQ(citys.size(), 288);
    EXPECT_EQ(citys.at(0), nullptr);
    for (int i = 1; i <= 288; ++i)
        EXPECT_EQ(*citys.at(i), std::get<std::string>(get("CITYS", i)));

    auto rivals = whole<Rivals>("RIVALS");
    EXPECT_EQ(rivals.first(), 1);
    EXPECT_EQ(rivals.size(), 576);
    // Outside its range at() gives null, so an index has to be known good before the result is
    // dereferenced.
    EXPECT_EQ(rivals.at(0), nullptr);
    EXPECT_EQ(rivals.at(577), nullptr);
    for (int i = 1; i <= 576; ++i) {
        auto row = std::get<RivalRow>(get("RIVALS", i));
        EXPECT_EQ(rivals.at(i)->name, row.name);
        EXPECT_EQ(rivals.at(i)->score, row.score);
        EXPECT_EQ(rivals.at(i)->skill, row.skill);
    }

    auto skills = whole<RivalSkills>("SKILLS");
    EXPECT_EQ(skills.first(), 1);
    EXPECT_EQ(skills.size(), 14);
    for (int i = 1; i <= 14; ++i) {
        auto row = std::get<RivalSkillRow>(get("SKILLS", i));
        EXPECT_EQ(skills.at(i)->name, row.name);
        EXPECT_EQ(skills.at(i)->value, row.value);
        EXPECT_EQ(skills.at(i)->explain, row.explain);
    }
}

TEST(ChallengeListGet, ChangingWhatWasReturnedLeavesTheTableAlone) {
    // The whole table is the test's own copy. Each change below is checked against a fresh lookup,
    // which would show the change if the rows were shared.
    auto rivals = whole<Rivals>("RIVALS");
    const auto before = rivals.at(6)->name;
    rivals.at(6)->name = "changed";
    rivals.at(6)->score = 1;
    EXPECT_EQ(std::get<RivalRow>(get("RIVALS", 6)).name, before);
    EXPECT_EQ(whole<Rivals>("RIVALS").at(6)->score, std::get<RivalRow>(get("RIVALS", 6)).score);
    // Guards the line above, which would also hold if the change had reached the shared table and
    // both lookups saw it.
    EXPECT_NE(whole<Rivals>("RIVALS").at(6)->score, 1);

    auto row = std::get<RivalRow>(get("RIVALS", 7));
    const auto name7 = row.name;
    row.name += "!";
    EXPECT_EQ(std::get<RivalRow>(get("RIVALS", 7)).name, name7);

    auto skill = std::get<RivalSkillRow>(get("SKILLS", 1));
    skill.value = 99;
    EXPECT_NE(std::get<RivalSkillRow>(get("SKILLS", 1)).value, 99);

    auto prefectures = whole<Texts>("PREFECTURES");
    *prefectures.at(1) = "?";
    *prefectures.at(0) = "?";
    EXPECT_EQ(std::get<std::string>(get("PREFECTURES", 1)), "東京都");
    EXPECT_EQ(std::get<std::string>(get("PREFECTURES", 0)), " ");
}

TEST(ChallengeListTables, TheRouteRunsFromTokyoToTokyoTwice) {
    auto prefectures = whole<Texts>("PREFECTURES");
    for (int i : {1, 48, 49, 96})
        EXPECT_EQ(*prefectures.at(i), "東京都") << i;
    std::set<std::string> others;
    for (int p = 2; p <= 47; ++p) {
        const auto& name = *prefectures.at(p);
        EXPECT_NE(name, "東京都");
        // These characters take three bytes each in UTF-8, so the last three bytes are the last
        // character. A name shorter than that would make substr throw.
        const std::string suffix = name.substr(name.size() - 3);
        EXPECT_TRUE(suffix == "県" || suffix == "府" || suffix == "道") << name;
        others.insert(name);
    }
    // Rows 2 to 47 are 46 rows, so 46 distinct names mean that no prefecture repeats between the
    // two visits to 東京都.
    EXPECT_EQ(others.size(), 46u);
    for (int p = 1; p <= 48; ++p)
        EXPECT_EQ(*prefectures.at(48 + p), *prefectures.at(p)) << p;
    EXPECT_EQ(*prefectures.at(39), "北海道");
}

TEST(ChallengeListTables, CityLabelsAreSixCharactersPaddedAtTheEnd) {
    const std::string pad = "\u3000";
    auto citys = whole<Texts>("CITYS");
    std::set<std::string> names;
    for (int m = 1; m <= 288; ++m) {
        SCOPED_TRACE(m);
        std::string text = *citys.at(m);
        // 18 bytes and 6 characters together mean three bytes for each character on average, the
        // width of kana, kanji and the wide space used as padding.
        EXPECT_EQ(text.size(), 18u);
        EXPECT_EQ(charCount(text), 6u);
        // Takes the padding off the end, one three-byte space at a time: a label of four
        // characters and two spaces shrinks from 18 bytes to 12. A wide space found after that
        // would lie inside the name.
        while (text.size() >= 3 && text.compare(text.size() - 3, 3, pad) == 0)
            text.resize(text.size() - 3);
        EXPECT_EQ(text.find(pad), std::string::npos);
        EXPECT_EQ(text.find(' '), std::string::npos);
        EXPECT_GE(charCount(text), 3u);
        names.insert(text);
    }
    EXPECT_EQ(names.size(), 288u);
}

TEST(ChallengeListTables, ALapTwoRivalHasTheNameAndSkillOfItsTwin) {
    auto rivals = whole<Rivals>("RIVALS");
    std::set<std::string> names;
    for (int m = 1; m <= RIVALS_PER_LAP; ++m) {
        const auto& lap1 = *rivals.at(m);
        // The twin is the rival with the same number in the other lap, 288 rows further on: 1
        // pairs with 289 and 288 with 576.
        const auto& lap2 = *rivals.at(m + RIVALS_PER_LAP);
        EXPECT_EQ(lap2.name, lap1.name) << m;
        EXPECT_EQ(lap2.skill, lap1.skill) << m;
        EXPECT_GT(lap2.score, lap1.score) << m;
        // The ranking dialog offers a rival's name as the player's name, kept to 24 bytes.
        EXPECT_FALSE(lap1.name.empty());
        EXPECT_LE(lap1.name.size(), 24u) << lap1.name;
        names.insert(lap1.name);
    }
    EXPECT_EQ(names.size(), 288u);
}

TEST(ChallengeListTables, TargetsRiseWithinEachStopAndAlongTheRoute) {
    auto rivals = whole<Rivals>("RIVALS");
    // Rows the route opens with.
    EXPECT_EQ(rivals.at(1)->score, 10000);
    EXPECT_EQ(rivals.at(1)->skill, 7);
    EXPECT_EQ(rivals.at(6)->score, 60000);
    EXPECT_EQ(rivals.at(6)->skill, 1);
    EXPECT_EQ(rivals.at(33)->score, 160000);
    EXPECT_EQ(rivals.at(33)->skill, 8);
    int previousBoss = 0;
    for (int stop = 1; stop <= 2 * STOPS_PER_LAP; ++stop) {
        SCOPED_TRACE(stop);
        // Starts again at 0 for every stop, so the first rival of a stop may ask for less than the
        // boss before. Between stops only the bosses are compared.
        int previous = 0;
        for (int k = 1; k <= RIVALS_PER_STOP; ++k) {
            // Stop 49 with k = 1 gives 48 × 6 + 1 = 289, the first rival of lap 2.
            const auto& row = *rivals.at((stop - 1) * RIVALS_PER_STOP + k);
            EXPECT_GT(row.score, previous);
            // The skill is an index into SKILLS, whose rows run from 1 to 14; any other value
            // would find no row.
            EXPECT_GE(row.skill, 1);
            EXPECT_LE(row.skill, 14);
            previous = row.score;
        }
        // After the inner loop `previous` holds the target of the stop's sixth rival, its boss.
        EXPECT_GT(previous, previousBoss);
        previousBoss = previous;
    }
}

TEST(ChallengeListTables, SkillTiersGrowInValue) {
    auto skills = whole<RivalSkills>("SKILLS");
    // Each number starts a series of three: 1 to 3, 4 to 6, 8 to 10 and 11 to 13. Rows 7 and 14
    // belong to no series and are left out of the comparison.
    for (int first : {1, 4, 8, 11}) {
        SCOPED_TRACE(first);
        EXPECT_LT(skills.at(first)->value, skills.at(first + 1)->value);
        EXPECT_LT(skills.at(first + 1)->value, skills.at(first + 2)->value);
    }
    for (int i = 1; i <= 14; ++i) {
        EXPECT_FALSE(skills.at(i)->name.empty());
        EXPECT_FALSE(skills.at(i)->explain.empty());
    }
}

TEST(ChallengeListGallery, SectionsOfSevenTitledByTheirFirstRivalsStop) {
    const auto titles = initQuestTitle();
    const auto challengers = init();
    // 82 full sections hold 574 rivals, so the remaining two, 575 and 576, need an 83rd.
    ASSERT_EQ(titles.size(), 83u);
    ASSERT_EQ(challengers.size(), static_cast<std::size_t>(RIVAL_NUM));
    auto prefecture = [](int row) { return std::get<std::string>(get("PREFECTURES", row)); };
    struct Case {
        int section, firstRival;
    };
    // Section 42 begins with rival 288, the last of lap 1; section 83 with rival 575.
    for (const Case c : {Case{1, 1}, Case{2, 8}, Case{42, 288}, Case{43, 295}, Case{83, 575}}) {
        SCOPED_TRACE(c.section);
        // Section s begins with rival (s - 1) × 7 + 1, and adding 5 before dividing by 6 rounds up
        // to that rival's stop. Rival 288 gives 293 / 6 = 48, and rival 295 gives 300 / 6 = 50, a
        // row of lap 2.
        EXPECT_EQ(titles[static_cast<std::size_t>(c.section - 1)],
                  "第" + std::to_string(c.section) + "章\u3000" + prefecture((c.firstRival + 5) / 6));
    }
    EXPECT_EQ(titles[0], "第1章\u3000東京都");
    for (int k : {1, 7, 288, 289, 576}) {
        SCOPED_TRACE(k);
        // Rivals count from 1 and the gallery's list from 0.
        const auto& c = challengers[static_cast<std::size_t>(k - 1)];
        // The gallery's own portrait of the lap's rival, lap 2 reusing lap 1's.
        EXPECT_EQ(c.image, "challenger/challenger" + std::to_string(position(k)->lapNo) + ".png");
        EXPECT_EQ(c.name, std::get<RivalRow>(get("RIVALS", k)).name);
    }
}

} // namespace
