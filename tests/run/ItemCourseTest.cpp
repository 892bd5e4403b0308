// The item signs that the chooser places in a run, and the item courses that follow them.
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "progression/SkillList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace coursetest;
using platform::ObjectPtr;

CourseManager::Course& runCourse(CourseEnv& env) {
    auto& c = env.make("run");
    c.createRoad(640, 0);
    return c;
}

// An empty attr2 matches any second attribute, so it cannot ask for objects that have none.
// Objects without piece data are passed over, and the order of the course's list is kept.
std::vector<ObjectPtr> objects(const CourseManager::Course& c, const std::string& attr,
                               const std::string& attr2 = "") {
    std::vector<ObjectPtr> out;
    for (const auto& o : c.state().courseObjects) {
        const auto* f = CourseManager::pieceOf(*o);
        if (f && f->attr == attr && (attr2.empty() || f->attr2 == attr2)) out.push_back(o);
    }
    return out;
}

// Reads the last sign in the list, which is the newest because signs are added at the end. Without
// a sign the result is an empty string.
std::string signKind(const CourseManager::Course& c) {
    auto signs = objects(c, "item");
    return signs.empty() ? "" : CourseManager::piece(*signs.back()).item;
}

// Three different colours lead to a plain pot. Three times 3 is the gold set, which also needs the
// gold start flag before a gold pot comes.
void holdColours(CourseManager::Course& c, int a, int b, int d) {
    c.setSuperDropNumColor1(a);
    c.setSuperDropNumColor2(b);
    c.setSuperDropNumColor3(d);
}

TEST(ItemCourse, TheFirstItemIsNeverTheRockfallAndNoneRepeats) {
    std::set<std::string> firsts;
    CourseEnv env;
    auto& c = runCourse(env);
    // With a chance of one third each, a given item is missing from 40 first signs about once in
    // ten million runs, so the exact set at the end is a steady check.
    for (int i = 0; i < 40; ++i) {
        c.state().lastItemIndex = 0; // a fresh course, as far as the choice goes
        std::string previous;
        for (int sign = 0; sign < 4; ++sign) {
            c.state().itemDue = true;
            // The end of the previous item course is dropped, so that the next sign can be placed
            // at once without building road up to it.
            c.state().itemEndMetre.reset();
            c.decideCourseType();
            const std::string kind = signKind(c);
            ASSERT_FALSE(kind.empty());
            // The rockfall is barred from the first place only; later signs may bring it.
            if (sign == 0) {
                EXPECT_NE(kind, "rockfall");
                firsts.insert(kind);
            }
            EXPECT_NE(kind, previous);
            previous = kind;
            // Out of its mode before the next sign.
            c.state().motorMode = false;
            c.state().flatFlg = false;
        }
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"propeller", "motor", "cave"}));
}

// The first sign of a course, drawn again and again on a seeded generator.
std::map<std::string, int> firstItems(bool seaItems, int n) {
    CourseEnv env;
    // The stage and challenge are set before the course is made, since the list of kinds is
    // already complete when the course has been built.
    if (seaItems) {
        GameData::stageType() = "nomal";
        SaveData::setChallengeNo(6 * 14 + 1); // the first rival of prefecture 15
    }
    auto& c = runCourse(env);
    EXPECT_EQ(CourseManager::module().itemKinds.size(), seaItems ? 6u : 5u);
    std::map<std::string, int> out;
    for (int i = 0; i < n; ++i) {
        c.state().lastItemIndex = 0;
        c.state().itemDue = true;
        // Only the choice is made. The steps it returns are not run, so no road is built and
        // thousands of draws stay cheap.
        c.chooseBlock();
        ++out[c.state().itemCourse->item];
        c.state().motorMode = c.state().flatFlg = false;
    }
    return out;
}

TEST(ItemCourse, TheFirstItemsChances) {
    // The rockfall's share goes to the first three items.
    const int n = 3000;
    // On land four kinds share the draw, and the rockfall's quarter is split in three: 1/4 + 1/12
    // = 1/3, or 1000 of 3000. The margin of 90 is about three and a half standard deviations.
    const auto land = firstItems(false, n);
    EXPECT_EQ(land.size(), 3u);
    for (const char* k : {"propeller", "motor", "cave"}) EXPECT_NEAR(land.at(k), n / 3, 90) << k;
    // With the sea there are five shares. The first three items get 1/5 + 1/15 = 4/15, or 800
    // draws, and the sea keeps its plain fifth, 600.
    const auto sea = firstItems(true, n);
    EXPECT_EQ(sea.size(), 4u);
    for (const char* k : {"propeller", "motor", "cave"}) EXPECT_NEAR(sea.at(k), n * 4 / 15, 90) << k;
    EXPECT_NEAR(sea.at("sea"), n / 5, 80);
}

TEST(ItemCourse, AnItemNeverFollowsItselfWithAPotBetween) {
    CourseEnv env;
    auto& c = runCourse(env);
    holdColours(c, 1, 2, 3);
    for (int i = 0; i < 60; ++i) {
        c.state().itemDue = true;
        c.chooseBlock();
        const std::string before = c.state().itemCourse->item;
        // The pot must leave this index alone. If it were stored as the last item, the item before
        // the pot would be free to come again right after it.
        const int index = c.state().lastItemIndex;
        c.state().motorMode = c.state().flatFlg = false;
        c.state().itemDue = c.state().dbAppearFlg = true;
        c.chooseBlock();
        ASSERT_TRUE(c.state().dbMode);
        EXPECT_EQ(c.state().lastItemIndex, index) << "the pot is not counted";
        c.state().dbMode = c.state().flatFlg = false;
        c.state().itemDue = true;
        c.chooseBlock();
        EXPECT_NE(c.state().itemCourse->item, before);
        c.state().motorMode = c.state().flatFlg = false;
    }
}

TEST(ItemCourse, APlainPotAfterTheSetRunsToACannonShot) {
    CourseEnv env;
    auto& c = runCourse(env);
    holdColours(c, 1, 2, 3);
    // Below 50 the pot is the small one, so the sign's kind is certain here.
    c.state().excitement = 40;
    c.state().itemDue = true;
    c.state().dbAppearFlg = true;
    c.decideCourseType();
    EXPECT_EQ(signKind(c), "db");
    EXPECT_TRUE(c.state().dbMode);
    EXPECT_FALSE(c.state().dbGoldMode);
    EXPECT_FALSE(c.state().dbAppearFlg);
    ASSERT_TRUE(c.state().itemEndMetre);
    EXPECT_EQ(*c.state().itemEndMetre - *c.state().itemStartMetre, 300);
    EXPECT_TRUE(c.state().flatFlg) << "the pot starts on flat road";
    // The flat start ends by the clock and not by road built, so time has to run before the pot's
    // gems can be expected.
    env.runFor(2100);
    EXPECT_FALSE(c.state().flatFlg);

    const size_t gemsBefore = objects(c, "item_score").size();
    c.decideCourseType();
    EXPECT_EQ(objects(c, "item_score").size() - gemsBefore, 13u) << "a column of gems";
    // Builds block after block until the pot's course is used up. The limit of 400 turns a mode
    // that never ends into a failed check and not a hang.
    for (int i = 0; i < 400 && c.state().dbMode; ++i) c.decideCourseType();
    EXPECT_FALSE(c.state().dbMode);
    EXPECT_EQ(objects(c, "cannon").size(), 1u);
    // A metre is 20 px, and the one pixel allows for rounding.
    EXPECT_GT(c.state().cursor.x + 1, *c.state().itemEndMetre * 20.0);
    EXPECT_EQ(c.state().dbGoldContinue, 0);
}

TEST(ItemCourse, AGoldSetBringsAGoldPotAndASecondOneAfterIt) {
    CourseEnv env;
    auto& c = runCourse(env);
    holdColours(c, 3, 3, 3);
    c.setDBGoldStartFlg(true);
    c.state().itemDue = true;
    c.state().dbAppearFlg = true;
    c.decideCourseType();
    EXPECT_TRUE(c.state().dbGoldMode);
    EXPECT_FALSE(c.state().dbMode);
    EXPECT_EQ(signKind(c), "db2") << "at the starting excitement of 90 the pot is the big one";
    // When the first gold pot ends, the course arms the next one itself: it raises itemDue and
    // dbAppearFlg again and clears the gold start flag, so the second pot cannot lead to a third.
    for (int i = 0; i < 400 && c.state().dbGoldMode; ++i) c.decideCourseType();
    EXPECT_EQ(c.state().dbGoldContinue, 1);
    EXPECT_TRUE(c.state().itemDue);
    EXPECT_TRUE(c.state().dbAppearFlg);
    EXPECT_FALSE(c.state().dbGoldStartFlg);
    // No time runs in this test, so the flag has to be cleared by hand.
    c.state().flatFlg = false; // the first pot's flat start is long over
    c.decideCourseType();
    EXPECT_EQ(objects(c, "item").size(), 2u);
    EXPECT_TRUE(c.state().dbGoldMode);
    for (int i = 0; i < 400 && c.state().dbGoldMode; ++i) c.decideCourseType();
    EXPECT_EQ(c.state().dbGoldContinue, 2);
    EXPECT_FALSE(c.state().itemDue) << "the start flag is spent: no third pot";
}

TEST(ItemCourse, PotLengthsAndTheBigPot) {
    struct Case {
        double excitement;
        int skill;
        std::array<int, 3> friends;
        int bike, bike4Level;
        std::vector<double> draws; // R, then bike 4's draw in 20
        const char* kind;
        int length;
    };
    // An excitement of 50 gives the big pot without a further draw, even on bike 4. Below that,
    // bike 4 draws against a limit set by its level: at level 1 a 10 still wins and an 11 loses,
    // at level 5 an 18 wins and a 19 loses. Level 6 loses with the 11 that wins at level 2. For
    // the length, the skill adds 300 to the basic 300, and the friends add 30 and 40 in the last
    // two such rows.
    const Case cases[] = {
        {49, 0, {0, 0, 0}, 1, 0, {702}, "db", 300},
        {50, 0, {0, 0, 0}, 1, 0, {702}, "db2", 300},
        {50, 0, {0, 0, 0}, 4, 1, {702}, "db2", 300},
        {49, 0, {0, 0, 0}, 4, 1, {702, 10}, "db2", 300},
        {49, 0, {0, 0, 0}, 4, 1, {702, 11}, "db", 300},
        {49, 0, {0, 0, 0}, 4, 2, {702, 11}, "db2", 300},
        {49, 0, {0, 0, 0}, 4, 3, {702, 14}, "db", 300},
        {49, 0, {0, 0, 0}, 4, 4, {702, 15}, "db2", 300},
        {49, 0, {0, 0, 0}, 4, 5, {702, 18}, "db2", 300},
        {49, 0, {0, 0, 0}, 4, 5, {702, 19}, "db", 300},
        {49, 0, {0, 0, 0}, 4, 6, {702, 11}, "db", 300},
        {40, SkillList::LONGER_MAGIC_POT, {0, 0, 0}, 1, 0, {702}, "db", 600},
        {40, 0, {4, 1, 0}, 1, 0, {702}, "db", 330},
        {40, SkillList::LONGER_MAGIC_POT, {2, 4, 4}, 1, 0, {702}, "db", 640},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.excitement << " " << k.skill << " bike " << k.bike << " level "
                                        << k.bike4Level << " draws " << k.draws.size());
        CourseEnv env;
        SaveData::setSkillNo(k.skill);
        SaveData::setZenriCurrentNo(k.bike);
        SaveData::setZenriHaveNo(4, k.bike4Level);
        // Friends are numbered from 1 in the save data but from 0 in the array.
        for (int n = 1; n <= 3; ++n) SaveData::setVostrelFriend(n, k.friends[static_cast<size_t>(n - 1)]);
        auto& c = runCourse(env);
        c.state().excitement = k.excitement;
        c.state().itemDue = true;
        c.state().dbAppearFlg = true;
        for (double d : k.draws) env.rt->random().script({d});
        c.runSteps(c.chooseBlock().steps);
        // A draw left over would mean that bike 4's chance was not consulted in a row that expects
        // it.
        EXPECT_EQ(env.rt->random().scriptedLeft(), 0u);
        EXPECT_EQ(signKind(c), k.kind);
        EXPECT_EQ(c.state().dbTimerOn, std::string(k.kind) == "db2");
        EXPECT_EQ(*c.state().itemEndMetre - *c.state().itemStartMetre, k.length);
    }
}

TEST(ItemCourse, TheMotorsCourseEndsTenMetresEarlyOnLevelRoad) {
    CourseEnv env;
    auto& c = runCourse(env);
    c.state().lastItemIndex = 1; // not the propeller again
    // The motor cannot be asked for directly, so signs are drawn until it comes up, with the modes
    // and the last index put back before each try.
    for (int tries = 0; tries < 50 && signKind(c) != "motor"; ++tries) {
        c.state().itemDue = true;
        c.state().itemEndMetre.reset();
        c.state().flatFlg = c.state().motorMode = false;
        c.state().lastItemIndex = 1;
        c.decideCourseType();
    }
    ASSERT_EQ(signKind(c), "motor");
    ASSERT_TRUE(c.state().motorMode);
    const double end = (*c.state().itemEndMetre - 10) * 20.0;
    for (int i = 0; i < 400 && c.state().motorMode; ++i) c.decideCourseType();
    EXPECT_FALSE(c.state().motorMode);
    EXPECT_GT(c.state().cursor.x + 250, end);
    // The allowance is 500 px for the block that crosses the end, then ten slopes of 50 px, and 1
    // px for rounding.
    EXPECT_LT(c.state().cursor.x, end + 500 + 50 * 10 + 1) << "ten level slopes after the last gap";
}

TEST(ItemCourse, CaveAndSeaModesLastToTheirEnd) {
    for (const char* kind : {"cave", "sea"}) {
        SCOPED_TRACE(kind);
        CourseEnv env;
        auto& c = runCourse(env);
        // The item course is filled in by hand, and the mode flag below as well, because the step
        // that lays the sign is run without the chooser.
        c.state().itemCourse = CourseManager::ItemCourse{kind, 0, 50};
        c.runSteps({CourseManager::Step("item", 200, 0, "item")});
        const bool cave = std::string(kind) == "cave";
        (cave ? c.state().caveMode : c.state().seaMode) = true;
        const double end = *c.state().itemEndMetre * 20.0;
        while (c.state().cursor.x + 100 < end) c.createRoad(100, 0);
        // The loop stops with less than a full 100 px stretch to spare, so the mode must still be
        // on here. The next stretch reaches the end and has to switch it off.
        EXPECT_TRUE(cave ? c.state().caveMode : c.state().seaMode);
        c.createRoad(100, 0);
        EXPECT_FALSE(cave ? c.state().caveMode : c.state().seaMode);
    }
}

} // namespace
