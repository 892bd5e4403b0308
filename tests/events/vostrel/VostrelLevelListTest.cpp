// The Vostrel list in force in a fresh context over an empty documents folder: its levels,
// companions, stage test and rewards as the player record holds them, and its stage table.
#include "core/CoreEnv.hpp"

#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "events/GoalTexts.hpp"
#include "events/vostrel/VostrelLevelList.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using coretest::CoreEnv;
using nlohmann::json;

// Every test starts on the Android price rows with a freshly initialised record and a real
// VostrelLevels behind the static VostrelLevelList calls. The platform name is set before the list
// is built, so it holds whether the list reads it at construction or at each call.
class Vostrel : public ::testing::Test {
protected:
    Vostrel() {
        env.rt->device().platformName = "Android";
        SaveData::init();
        services::install<services::VostrelLevels>(std::make_unique<events::VostrelLevels>());
    }

    // Reads the file itself, not SaveData's memory, so a test can tell a value that was saved from
    // one that was merely set. Parsing runs with exceptions off: a missing or broken file gives a
    // discarded value instead of a throw.
    json onDisk() const {
        std::ifstream in(env.path(SaveData::CURRENT_FILE), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return json::parse(ss.str(), nullptr, false);
    }

    // Being a member, it is constructed before the fixture's constructor body runs, which already
    // needs env.rt.
    CoreEnv env;
};

// Counters sit at their code minus one and start at zero. The bike entry holds the number of the
// bike ridden, not an amount.
TermCounters likesOnBike(int likes, int bike) {
    TermCounters c{};
    c[TERM_GOOD - 1] = likes;
    c[TERM_ZENRI - 1] = bike;
    return c;
}

TEST_F(Vostrel, StageSevenWantsFifteenLikesOnTheVostrelBike) {
    SaveData::setVostrelStage(7);
    struct Case {
        int likes, bike;
        bool cleared;
    };
    // Likes are a minimum, so 40 clears the stage as 15 does. The bike has to match exactly: 7
    // fails although it is higher than 6. Both terms must hold together, as 14 likes on bike 6
    // show.
    for (auto [likes, bike, cleared] :
         {Case{15, 6, true}, Case{40, 6, true}, Case{15, 1, false}, Case{15, 7, false}, Case{14, 6, false}})
        EXPECT_EQ(VostrelLevelList::checkStageClear(likesOnBike(likes, bike)), cleared)
            << likes << " on " << bike;
}

// The table ends at stage 60, so 61 is the first number past it. Such a stage gives an empty
// optional for its terms and 0 for its reward, and the stage check has to cope with the missing
// row.
TEST_F(Vostrel, AStageOutsideTheLadderHasNoTermsAndIsNeverCleared) {
    TermCounters all;
    all.fill(6);
    for (int stage : {0, -1, 61}) {
        EXPECT_FALSE(VostrelLevelList::getClearTerms(stage)) << stage;
        SaveData::setVostrelStage(stage);
        EXPECT_FALSE(VostrelLevelList::checkStageClear(all)) << stage;
        EXPECT_EQ(VostrelLevelList::checkFriendGet(stage), 0) << stage;
    }
    // An unset stage reads as the first: 20 marbles clear it.
    SaveData::init();
    // The init above drops the 61 left by the loop, which would keep the check false whatever the
    // counters hold.
    TermCounters marbles{};
    marbles[TERM_BEE_DAMA - 1] = 20;
    EXPECT_TRUE(VostrelLevelList::checkStageClear(marbles));
}

// Companions 1 to 3 go into the first slot holding 0. With no such slot they replace the guest,
// number 4. If there is no guest either, the slots stay as they are, yet the reward number is
// still returned. The guest itself displaces nobody.
TEST_F(Vostrel, ACompanionTakesTheFirstEmptySlotElseThePartyGuestsAndIsSavedAtOnce) {
    using Slots = std::array<int, 3>;
    struct Case {
        const char* what;
        Slots before;
        int stage;
        Slots after;
        int reward;
    };
    // Stage 5 brings companion 1, 10 the party guest (4), 25 companion 2, 45 companion 3.
    const Case cases[] = {
        {"all empty", {0, 0, 0}, 5, {1, 0, 0}, 1},
        {"slot 1 taken", {1, 0, 0}, 10, {1, 4, 0}, 4},
        {"slot 2 empty behind a guest", {4, 0, 1}, 25, {4, 2, 1}, 2},
        {"a guest gives way", {1, 4, 2}, 45, {1, 3, 2}, 3},
        {"three companions", {1, 2, 3}, 45, {1, 2, 3}, 3},
        {"a guest reward with no slot", {1, 2, 3}, 10, {1, 2, 3}, 4},
        {"a guest reward over a guest", {1, 4, 2}, 10, {1, 4, 2}, 4},
        {"no reward", {0, 0, 0}, 1, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        // A new record for each row, so the slots of the row before cannot leak into this one.
        SaveData::init();
        for (int slot = 1; slot <= 3; ++slot) SaveData::setVostrelFriend(slot, c.before[slot - 1]);
        // The starting slots are written first. Where a row changes a slot, the file can then
        // match the expected slots only if checkFriendGet saved by itself.
        ASSERT_TRUE(SaveData::save());
        EXPECT_EQ(VostrelLevelList::checkFriendGet(c.stage), c.reward) << c.what;
        const json saved = onDisk();
        for (int slot = 1; slot <= 3; ++slot) {
            // The fallback of -1 differs from every slot value, so a missing entry cannot pass for
            // an empty slot, which is 0.
            EXPECT_EQ(SaveData::getVostrelFriend(slot).toInt(-1), c.after[slot - 1])
                << c.what << " slot " << slot;
            EXPECT_EQ(saved["main"].value("vsr_friend_num" + std::to_string(slot), -1), c.after[slot - 1])
                << c.what << " slot " << slot << " on disk";
        }
    }
}

// The call returns the number of gems it added: 100 + 10 = 110 after stage 15, then 110 + 100 =
// 210 after stage 60. The test does not save between the calls, so both totals on disk come from
// the calls. Gem rewards leave the three slots empty.
TEST_F(Vostrel, BigGemsAreAddedAndOnDiskRightAfterTheCall) {
    SaveData::setLotGemNum(100);
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(VostrelLevelList::checkFriendGet(15), 10);
    EXPECT_EQ(onDisk()["main"]["gem"], 110);
    EXPECT_EQ(VostrelLevelList::checkFriendGet(60), 100);
    EXPECT_EQ(onDisk()["main"]["gem"], 210);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(SaveData::getVostrelFriend(slot).toInt(-1), 0);
}

// A plain TEST, because the fixture fixes the platform to Android while these rows need both price
// columns.
TEST(VostrelLevels, TheLevelStepIsBoughtWithTheGemsAndPlayerLevelOfThePlatformsRow) {
    struct Case {
        const char* platformName;
        int bikeLevel, gems, playerLevel;
        bool can;
    };
    // Neighbouring rows change one value to show which condition refuses. At level 3 on Android
    // the same 200 gems fail for player level 4 and pass for 5. Level 10 is refused with 99'999
    // gems, far above the 990 in its row, so it is not the price that stops it.
    const Case cases[] = {
        {"Android", 2, 150, 1, false},                                        // 200 on Android
        {"iPhone OS", 2, 150, 1, true},                                       // 100 elsewhere
        {"Android", 2, 200, 1, true},          {"Android", 3, 200, 4, false}, // player level 5 wanted
        {"Android", 3, 200, 5, true},          {"Android", 5, 400, 1, true},  // no player level at 5
        {"iPhone OS", 5, 249, 1, false},       {"Android", 10, 99'999, 100, false},
        {"iPhone OS", 10, 99'999, 100, false},
    };
    for (const auto& c : cases) {
        CoreEnv env;
        env.rt->device().platformName = c.platformName;
        SaveData::init();
        services::install<services::VostrelLevels>(std::make_unique<events::VostrelLevels>());
        // The level being raised is that of bike 6, the one the list reads for its step.
        SaveData::setZenriHaveNo(6, c.bikeLevel);
        SaveData::setLotGemNum(c.gems);
        SaveData::setLevel(c.playerLevel);
        EXPECT_EQ(VostrelLevelList::checkCanLevelup(), c.can)
            << c.platformName << " level " << c.bikeLevel << " with " << c.gems << " gems, player "
            << c.playerLevel;
    }
}

// Rows are looked up by level, and a level outside 1 to 10 gives an empty optional. The 990 in the
// top row is no real price or player level: the step from level 10 is refused however many gems
// there are.
TEST_F(Vostrel, LevelRowsAreOneToTenWithTheTopsSentinels) {
    EXPECT_EQ(VostrelLevelList::getLevelList(2)->deka, 200);
    EXPECT_EQ(VostrelLevelList::getLevelList(9)->deka, 800);
    const auto top = VostrelLevelList::getLevelList(10);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->bonus, 20);
    EXPECT_EQ(top->deka, 990);
    EXPECT_EQ(top->level, 990);
    for (int level : {0, -1, 11}) EXPECT_FALSE(VostrelLevelList::getLevelList(level)) << level;
    // An unset bike-6 level reads as 1 (50 elsewhere, 100 here).
    SaveData::setLotGemNum(100);
    EXPECT_TRUE(VostrelLevelList::checkCanLevelup());
    // One gem less than the passing amount pins the price of the first step at exactly 100.
    SaveData::setLotGemNum(99);
    EXPECT_FALSE(VostrelLevelList::checkCanLevelup());
}

TEST_F(Vostrel, CompanionsComeInTheOrderOfTheUserGroup) {
    using Images = std::array<std::string, 3>;
    const std::string p = "rider_vostrel1.png", q = "rider_vostrel2.png", r = "rider_vostrel3.png";
    // Indexed by group, then by place minus one. Groups 1 to 6 cover the six possible orders, and
    // group 0 shares the order of group 6. Place 4, the guest, is the same in every group.
    const Images orders[] = {{r, q, p}, {p, q, r}, {p, r, q}, {q, r, p}, {q, p, r}, {r, p, q}, {r, q, p}};
    for (int group = 0; group <= 6; ++group) {
        SaveData::setVostrelUserType(group);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(VostrelLevelList::getFriendImage(n), orders[group][n - 1])
                << "group " << group << " n " << n;
        EXPECT_EQ(VostrelLevelList::getFriendImage(4), "rider_vostrel4.png") << group;
        EXPECT_EQ(VostrelLevelList::getFriendName(4), "パーティーピーポ") << group;
    }
    SaveData::setVostrelUserType(2);
    EXPECT_EQ(VostrelLevelList::getFriendName(1), "ナルフェ");
    EXPECT_EQ(VostrelLevelList::getFriendName(2), "DJ TOVRIK");
    EXPECT_EQ(VostrelLevelList::getFriendName(3), "ポムちゃん");
    SaveData::setVostrelUserType("4"); // a group stored as text counts as its number
    // Group 4 puts the second image first. In group 2 that image comes third, so the name expected
    // here is the one group 2 gave for place 3.
    EXPECT_EQ(VostrelLevelList::getFriendName(1), "ポムちゃん");

    // Indexed by n from 0 to 5. Only places 1 to 4 have a time, and both ends give an empty
    // optional instead of 0.
    const std::optional<int> seconds[] = {std::nullopt, 2, 2, 2, 1, std::nullopt};
    for (int n = 0; n <= 5; ++n) EXPECT_EQ(VostrelLevelList::getFriendDbTime(n), seconds[n]) << n;
    for (int n : {0, 5, -1}) {
        EXPECT_FALSE(VostrelLevelList::getFriendName(n)) << n;
        EXPECT_FALSE(VostrelLevelList::getFriendImage(n)) << n;
    }
}

TEST_F(Vostrel, TheStageTable) {
    const auto rows = VostrelLevelList::getClearTermsList();
    ASSERT_EQ(rows.size(), 60u);
    // The first thirteen as they are given.
    const std::array<int, 6> given[] = {
        {17, 20, 0, 0, 0, 0}, {1, 30000, 0, 0, 0, 0},   {15, 500, 0, 0, 0, 0}, {16, 20, 0, 0, 0, 0},
        {8, 1, 0, 0, 1, 1},   {13, 1, 0, 0, 0, 0},      {10, 15, 9, 6, 0, 0},  {11, 1, 0, 0, 0, 0},
        {3, 1, 0, 0, 0, 0},   {15, 1000, 16, 30, 4, 1}, {17, 50, 0, 0, 0, 0},  {1, 100000, 0, 0, 0, 0},
        {14, 1, 0, 0, 0, 0},
    };
    for (size_t i = 0; i < std::size(given); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ((std::array<int, 6>{r.terms1, r.trnum1, r.terms2, r.trnum2, r.item, r.item_num}), given[i])
            << "stage " << i + 1;
    }

    // A multiset, so a companion handed out by two stages would show up twice and fail the
    // comparison after the loop.
    std::multiset<int> companions;
    std::set<std::string> names;
    // Per code, the highest target of each lap, to see the laps rise.
    std::array<std::array<int, 3>, TERM_CODE_COUNT + 1> highest{}, lowest{};
    // The lowest targets start at the maximum so that any real target replaces them. A highest
    // target still at 0 means the code does not occur in that lap.
    for (auto& l : lowest) l.fill(INT32_MAX);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const int stage = static_cast<int>(i) + 1;
        // Stages 1 to 20 are lap 0, 21 to 40 lap 1 and 41 to 60 lap 2. The size asserted above
        // keeps this index below 3.
        const size_t lap = i / 20;
        EXPECT_EQ(VostrelLevelList::getClearTerms(stage)->explain, r.explain) << stage;
        EXPECT_GE(r.terms1, 1) << stage;
        EXPECT_LE(r.terms1, TERM_CODE_COUNT) << stage;
        EXPECT_GE(r.terms2, 0) << stage;
        EXPECT_LE(r.terms2, TERM_CODE_COUNT) << stage;
        EXPECT_NE(r.terms1, r.terms2) << stage;
        if (r.terms2 == 0) {
            EXPECT_EQ(r.trnum2, 0) << stage;
        }
        for (auto [code, target] : {std::pair{r.terms1, r.trnum1}, std::pair{r.terms2, r.trnum2}}) {
            if (code == 0) continue;
            EXPECT_GE(target, 1) << stage;
            if (code == TERM_ZENRI) {
                EXPECT_TRUE(target == 1 || target == 6) << stage;
            }
            eventtest::expectGoalTextNames(r.explain, code, target, "グラサン",
                                           {{1, "自転車"}, {6, "ヴォストレル"}}, stage);
            // The bike term stays out of the lap comparison because its target names a bike and
            // does not grow. The range is tested again since the EXPECT lines above do not stop
            // the test, and a bad code would index outside the arrays.
            if (code >= 1 && code <= TERM_CODE_COUNT && code != TERM_ZENRI) {
                highest[code][lap] = std::max(highest[code][lap], target);
                lowest[code][lap] = std::min(lowest[code][lap], target);
            }
        }
        if (r.item >= 1 && r.item <= 4) {
            companions.insert(r.item);
            EXPECT_EQ(r.item_num, 1) << stage;
        } else if (r.item == 0) {
            EXPECT_EQ(r.item_num, 0) << stage;
        } else {
            EXPECT_EQ(r.item, 5) << stage;
            // checkFriendGet returns companions and gem amounts through the same int. Gem amounts
            // above 4 keep the two apart: 4 is the guest, 10 is ten gems.
            EXPECT_GT(r.item_num, 4) << stage;
        }
        EXPECT_FALSE(r.name.empty()) << stage;
        EXPECT_TRUE(names.insert(r.name).second) << "stage " << stage << " repeats " << r.name;
    }
    EXPECT_EQ(rows[4].item, 1);
    EXPECT_EQ(rows[9].item, 4);
    EXPECT_EQ(companions, (std::multiset<int>{1, 2, 3, 4}));
    for (int code = 1; code <= TERM_CODE_COUNT; ++code)
        for (size_t lap = 0; lap + 1 < 3; ++lap)
            for (size_t later = lap + 1; later < 3; ++later)
                if (highest[code][lap] > 0 && highest[code][later] > 0) {
                    // The easiest target of a later lap must beat the hardest of an earlier one.
                    // Every later lap is compared, not just the next, so a code absent from the
                    // middle lap is still checked between the first and the last.
                    EXPECT_LT(highest[code][lap], lowest[code][later])
                        << "code " << code << " lap " << lap + 1;
                }
}

TEST_F(Vostrel, TheDebugTableKeepsTheRowsWithATenthOfTheTargets) {
    // Built beside the installed list and never installed, so the static calls below still answer
    // with the normal table.
    events::VostrelLevels debug(true);
    const auto rows = VostrelLevelList::getClearTermsList();
    const auto easy = debug.getClearTermsList();
    ASSERT_EQ(easy.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const auto& e = easy[i];
        EXPECT_EQ((std::array{e.terms1, e.terms2, e.item, e.item_num}),
                  (std::array{r.terms1, r.terms2, r.item, r.item_num}));
        EXPECT_EQ(e.name, r.name);
        // Integer division with a floor of 1: 30000 becomes 3000, 15 becomes 1 and 1 stays 1. A
        // bike target is kept whole, since a tenth of a bike number would ask for another bike.
        auto tenth = [](int code, int t) { return code == TERM_ZENRI ? t : std::max(1, t / 10); };
        EXPECT_EQ(e.trnum1, tenth(r.terms1, r.trnum1)) << i + 1;
        // Rows without a second term need their own case, or the floor would turn their target of
        // 0 into 1.
        EXPECT_EQ(e.trnum2, r.terms2 == 0 ? 0 : tenth(r.terms2, r.trnum2)) << i + 1;
    }
    EXPECT_EQ(easy[6].trnum2, 6); // stage 7 still on the Vostrel bike
    EXPECT_EQ(easy[1].trnum1, 3000);
    EXPECT_EQ(easy[4].trnum1, 1);
}

} // namespace
