// The Wumbel list in force in a fresh context over an empty documents folder: its level step,
// stage test, item rewards and tier codes as the player record and the settings hold them, and
// its tables.
#include "core/CoreEnv.hpp"

#include "core/SaveData.hpp"
#include "events/GoalTexts.hpp"
#include "events/wumbel/WumbelLevelList.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace {

// Installs a real WumbelLevels behind the static WumbelLevelList calls, over a record that was
// initialised but never saved. A test may therefore take the existence of a save file as proof
// that something wrote one.
class Wumbel : public ::testing::Test {
protected:
    Wumbel() {
        SaveData::init();
        services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
    }
    // Constructed before the constructor body, which needs its context. The log is kept because
    // the tier code test counts the complaints in it.
    testsupport::HeadlessEnv env{{.context = true, .log = testsupport::HeadlessEnv::KeepLog}};
};

// Three conditions must hold together: the gems of the row, a stage counter beyond the row's stage
// and the achievement the row asks for. Level 4 wants 30 gems, stage 24 passed and achievement 1,
// so it fails at stage 24 and passes at 25.
TEST_F(Wumbel, TheLevelStepWantsGemsAPassedStageAndTheAchievementLevel) {
    struct Case {
        const char* what;
        int level, gems, stage;
        // Kept as JSON because the record may hold a number or text. "1" counts as 1, while a word
        // does not meet the 1 that level 4 asks for.
        nlohmann::json achievement;
        bool can;
    };
    // The refused rows at level 4 each miss a single condition. Level 0, where there is no bike to
    // raise, and level 10, the top, are refused even with everything else in plenty.
    const Case cases[] = {
        {"level 4, achievement 0", 4, 30, 25, 0, false},
        {"level 4, achievement \"1\"", 4, 30, 25, "1", true},
        {"level 4, achievement 1", 4, 30, 25, 1, true},
        {"level 4, 29 gems", 4, 29, 25, 1, false},
        {"level 4 at stage 24", 4, 30, 24, 1, false},
        {"level 1 at stage 3", 1, 20, 3, 0, false},
        {"level 1 at stage 4", 1, 20, 4, 0, true},
        {"level 3 at stage 18", 3, 20, 18, 0, true},
        {"level 9, all stages, achievement 6", 9, 50, 61, "6", true},
        {"level 9 at stage 60", 9, 50, 60, 6, false},
        {"level 9, achievement 5", 9, 50, 61, 5, false},
        {"level 0", 0, 990, 61, 6, false},
        {"level 10", 10, 990, 61, 6, false},
        {"level 10, more gems", 10, 99'999, 61, 6, false},
        {"achievement as words", 4, 30, 25, "one", false},
    };
    for (const auto& c : cases) {
        // Starts each row from a new record, so nothing carries over from the row before.
        SaveData::init();
        SaveData::setZenriHaveNo(8, c.level);
        SaveData::setLotGemNum(c.gems);
        SaveData::setWumbelStage(c.stage);
        SaveData::setWumbelIncentive(c.achievement);
        EXPECT_EQ(WumbelLevelList::checkCanLevelup(), c.can) << c.what;
    }
}

// Returns the bike level that clearing the stage opens, such as 2 for stage 3 and 10 for stage 60,
// and 0 for other stages. It only reports: gems, bike level and stage must read the same
// afterwards, unlike the Vostrel reward call, which changes the record and saves it.
TEST_F(Wumbel, ItemGetGivesTheLevelAStageOpensAndGrantsNothing) {
    SaveData::setLotGemNum(40);
    SaveData::setWumbelStage(3);
    struct Case {
        int stage, level;
    };
    for (auto [stage, level] : {Case{3, 2}, Case{10, 3}, Case{17, 4}, Case{60, 10}, Case{4, 0}, Case{1, 0},
                                Case{0, 0}, Case{61, 0}, Case{-3, 0}})
        EXPECT_EQ(WumbelLevelList::checkItemGet(stage), level) << stage;
    EXPECT_EQ(SaveData::getLotGemNum().toInt(-1), 40);
    EXPECT_EQ(SaveData::getZenriHaveNo(8).toInt(-1), 0);
    EXPECT_EQ(SaveData::getWumbelStage().toInt(-1), 3);
    EXPECT_FALSE(std::filesystem::exists(env.dir / SaveData::CURRENT_FILE)) << "nothing is saved";
}

// Both targets are minimums and both must be met. 80000 points with 3 gems pass, while one point
// too few or a missing gem fails although the other term holds.
TEST_F(Wumbel, StageTenWantsTheScoreAndAGreenBigGem) {
    SaveData::setWumbelStage(10);
    struct Case {
        int64_t score, green;
        bool cleared;
    };
    for (auto [score, green, cleared] :
         {Case{50000, 1, true}, Case{80000, 3, true}, Case{49999, 1, false}, Case{50000, 0, false}}) {
        TermCounters c{};
        c[TERM_SCORE - 1] = score;
        c[TERM_DK_GREEN - 1] = green;
        EXPECT_EQ(WumbelLevelList::checkStageClear(c), cleared) << score << " and " << green;
    }
    TermCounters all;
    // Stages 0 and 61 have no row, and without one even very high counters do not clear anything.
    all.fill(1'000'000);
    for (int stage : {0, 61}) {
        SaveData::setWumbelStage(stage);
        EXPECT_FALSE(WumbelLevelList::checkStageClear(all)) << stage;
    }
}

// The setting must hold exactly six codes of eight hex digits each. One bad entry voids the whole
// list, so tier 1 becomes 0 as well, even where its own code is well formed. Tiers outside 1 to 6
// are 0 in any case.
TEST_F(Wumbel, TierCodesComeFromTheSettingOrAreZero) {
    // Mixes upper and lower case and puts spaces around the third code, which is expected back
    // without them.
    const std::string good = "0a1b2c3d,11111111, 22222222 ,3333AAAA,44444444,FFFFFFFF";
    struct Case {
        const char* setting;                // nullptr: unset
        std::array<UrlSchemeParam, 4> forK; // k = 0, 1, 6, 7
    };
    const UrlSchemeParam zero = 0;
    // The unset case has to stay first: the loop only ever sets the setting and never removes it,
    // so a later row would still see the value before it.
    const Case cases[] = {
        {nullptr, {zero, zero, zero, zero}},
        {good.c_str(), {zero, std::string("0a1b2c3d"), std::string("FFFFFFFF"), zero}},
        {"0a1b2c3d,11111111,22222222,3333AAAA,44444444", {zero, zero, zero, zero}},           // five
        {"0a1b2c3d,11111111,22222222,3333AAAA,44444444,FFFFFFF", {zero, zero, zero, zero}},   // 7 digits
        {"0a1b2c3d,11111111,22222222,3333AAAA,44444444,GGGGGGGG", {zero, zero, zero, zero}},  // not hex
        {"0a1b2c3d,11111111,22222222,3333AAAA,44444444,FFFFFFFF,", {zero, zero, zero, zero}}, // seven
    };
    for (const auto& c : cases) {
        // Complaints are logged once only, so that memory is cleared for each row. Otherwise only
        // the first faulty setting would be seen to complain.
        platform::resetLogOnce();
        env.log.clear();
        if (c.setting) env.rt->settings().set("wumbel_tier_codes", c.setting);
        const int ks[] = {0, 1, 6, 7};
        for (size_t i = 0; i < std::size(ks); ++i)
            EXPECT_EQ(WumbelLevelList::getUrlSchemeParam(ks[i]), c.forK[i])
                << (c.setting ? c.setting : "unset") << " k " << ks[i];
        // Asks for every tier again after the four calls above, so a complaint repeated on each
        // call would be counted more than once.
        for (int k = 1; k <= 6; ++k) WumbelLevelList::getUrlSchemeParam(k);
        size_t complaints = 0;
        for (const auto& line : env.log) complaints += line.find("wumbel_tier_codes") != std::string::npos;
        // A 0 for tier 1 marks a rejected setting, which must leave exactly one complaint; an
        // accepted one must leave none.
        EXPECT_EQ(complaints, c.forK[1] == zero ? 1u : 0u) << (c.setting ? c.setting : "unset");
    }
    // The middle tiers and their order.
    env.rt->settings().set("wumbel_tier_codes", good);
    // Tiers count from 1, so tier 3 is the third code in the list.
    EXPECT_EQ(WumbelLevelList::getUrlSchemeParam(3), UrlSchemeParam(std::string("22222222")));
    EXPECT_EQ(WumbelLevelList::getUrlSchemeParam(-1), zero);
}

TEST_F(Wumbel, LevelRowsAreOneToTenWithOnePriceEverywhere) {
    const auto first = WumbelLevelList::getLevelList(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stageTxt, "ステージ名１");
    EXPECT_EQ(first->name, "枯れウンベル");
    const auto seventh = WumbelLevelList::getLevelList(7);
    EXPECT_EQ(seventh->name, "ウンベル（速そう)");
    const auto top = WumbelLevelList::getLevelList(10);
    EXPECT_EQ(top->stageTxt, "ステージ名１０");
    EXPECT_EQ(top->deka, 990);
    EXPECT_EQ(top->bonus, 100);
    EXPECT_EQ((std::array{top->term1, top->term2}), (std::array{0, 60}));
    // Level 7 costs 40 gems and asks for achievement 4 and for stage 44 to be passed, in the
    // fields deka, term1 and term2.
    EXPECT_EQ((std::array{seventh->bonus, seventh->deka, seventh->term1, seventh->term2}),
              (std::array{70, 40, 4, 44}));
    for (int level : {0, -1, 11}) EXPECT_FALSE(WumbelLevelList::getLevelList(level)) << level;
}

// Builds its own environment for each platform, since the name has to differ between the two
// rounds. The Vostrel list has separate prices per platform; here one column serves both.
TEST(WumbelLevels, EveryPlatformPaysTheSamePrices) {
    for (const char* platformName : {"Android", "iPhone OS"}) {
        testsupport::HeadlessEnv env{{.context = true}};
        env.rt->device().platformName = platformName;
        services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
        const int prices[] = {20, 20, 20, 30, 30, 30, 40, 40, 50, 990};
        for (int level = 1; level <= 10; ++level)
            EXPECT_EQ(WumbelLevelList::getLevelList(level)->deka, prices[level - 1])
                << platformName << " " << level;
    }
}

TEST_F(Wumbel, TheStageTable) {
    std::set<int> passed; // the stages the level steps ask to have passed
    // Maps a stage to the bike level it opens. Level 3 asks for stage 17, so entry 17 holds 4.
    // There are 61 entries so that stage 60 can be used as an index directly; entry 0 stays
    // unused.
    std::array<int, 61> opens{};
    // Stops at 9 on purpose: the row of level 10 also names stage 60 and would overwrite the 10
    // stored there with 11.
    for (int level = 1; level <= 9; ++level) {
        const int stage = WumbelLevelList::getLevelList(level)->term2;
        passed.insert(stage);
        opens[static_cast<size_t>(stage)] = level + 1;
    }
    EXPECT_EQ(passed, (std::set<int>{3, 10, 17, 24, 30, 37, 44, 51, 60}));
    // Each row is first code, first target, second code, second target, reward kind and reward
    // number. Stage 10, {1, 50000, 2, 1, 7, 3}, has two terms and opens bike level 3.
    const std::array<int, 6> given[] = {
        {1, 15000, 0, 0, 0, 0},  {16, 10, 0, 0, 0, 0},   {17, 20, 0, 0, 7, 2},     {15, 555, 0, 0, 0, 0},
        {10, 5, 0, 0, 0, 0},     {3, 1, 16, 5, 0, 0},    {1, 50000, 17, 25, 0, 0}, {15, 700, 10, 5, 0, 0},
        {15, 750, 16, 20, 0, 0}, {1, 50000, 2, 1, 7, 3}, {15, 800, 11, 1, 0, 0},   {17, 30, 0, 0, 0, 0},
        {1, 100000, 0, 0, 0, 0},
    };
    std::set<std::string> names;
    for (int stage = 1; stage <= 60; ++stage) {
        const auto r = WumbelLevelList::getClearTerms(stage);
        // Asserted, because everything below dereferences the row.
        ASSERT_TRUE(r) << stage;
        if (stage <= static_cast<int>(std::size(given))) {
            EXPECT_EQ((std::array{r->terms1, r->trnum1, r->terms2, r->trnum2, r->item, r->item_num}),
                      given[stage - 1])
                << "stage " << stage;
        }
        // Ties two tables together: the stage a level step asks for must announce the very level
        // it opens. Reward kind 7 carries a level as its number, not an amount, so a stage changed
        // in one table has to be changed in the other.
        if (opens[static_cast<size_t>(stage)] != 0) {
            EXPECT_EQ(r->item, 7) << stage;
            EXPECT_EQ(r->item_num, opens[static_cast<size_t>(stage)]) << stage;
        } else {
            EXPECT_EQ((std::array{r->item, r->item_num}), (std::array{0, 0})) << stage;
        }
        EXPECT_GE(r->terms1, 1) << stage;
        EXPECT_LE(r->terms1, TERM_CODE_COUNT) << stage;
        EXPECT_GE(r->terms2, 0) << stage;
        EXPECT_LE(r->terms2, TERM_CODE_COUNT) << stage;
        EXPECT_NE(r->terms1, r->terms2) << stage;
        if (r->terms2 == 0) {
            EXPECT_EQ(r->trnum2, 0) << stage;
        }
        // Code 0 means there is no second term and is skipped. The others need a target of at
        // least 1 and a goal text that fits them, with names given for bikes 1 and 8.
        for (auto [code, target] : {std::pair{r->terms1, r->trnum1}, std::pair{r->terms2, r->trnum2}}) {
            if (code == 0) continue;
            EXPECT_GE(target, 1) << stage;
            eventtest::expectGoalTextNames(r->explain, code, target, "でか玉",
                                           {{1, "自転車"}, {8, "ウンベル"}}, stage);
        }
        EXPECT_FALSE(r->name.empty()) << stage;
        // The insertion reports false for a name that is already in the set, so the message points
        // to the later of two equal names.
        EXPECT_TRUE(names.insert(r->name).second) << "stage " << stage << " repeats " << r->name;
    }
    for (int stage : {0, -1, 61}) EXPECT_FALSE(WumbelLevelList::getClearTerms(stage)) << stage;
}

} // namespace
