/*
 * Feeds hand-built run summaries to Game::settle and checks what it returns, what it leaves in
 * SaveData and what it sends out. The fixture starts each test on a fresh record and installs
 * recorders for the game service and analytics, which write to one shared list of lines. A test
 * first sets the stored fields it depends on, then settles a run made by plain() or meeting(),
 * then reads the record back through rec(). Settling changes the record, so a second settle in the
 * same test starts from what the first one left.
 */
#include "run/Settlement.hpp"

#include "core/GameConst.hpp"
#include "core/SaveData.hpp"
#include "events/lunbo/LunboLevelList.hpp"
#include "events/solvick/SolvickLevelList.hpp"
#include "events/vostrel/VostrelLevelList.hpp"
#include "events/wumbel/WumbelLevelList.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/GoldPot.hpp"
#include "progression/LevelList.hpp"
#include "progression/SkillList.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::RunSummary;

// Both recorders append here, so one search covers what went to the game service and to analytics.
struct Calls {
    std::vector<std::string> lines;
};

// Turns each call into a line of a word and its arguments, such as "hiscore 103700", which sent()
// can compare whole.
struct RecordingGameService final : services::GameServiceClient {
    explicit RecordingGameService(std::shared_ptr<Calls> c) : calls(std::move(c)) {}
    void sendHiscore(int64_t s) override { calls->lines.push_back("hiscore " + std::to_string(s)); }
    void sendDistance(int64_t m) override { calls->lines.push_back("distance " + std::to_string(m)); }
    void unlockLongRideAchievement(int64_t m, const std::string& st) override {
        calls->lines.push_back("longride " + std::to_string(m) + " " + st);
    }
    std::shared_ptr<Calls> calls;
};

// Keeps the path unchanged, so analytics lines begin with a slash and cannot be mistaken for the
// game service's lines.
struct RecordingAnalytics final : services::Analytics {
    explicit RecordingAnalytics(std::shared_ptr<Calls> c) : calls(std::move(c)) {}
    void sendEventEasyTracker(const std::string& path) override { calls->lines.push_back(path); }
    std::shared_ptr<Calls> calls;
};

// No test expects -999, so a field that reads back as this argument fails its comparison instead
// of passing as a plausible 0.
int64_t rec(const SaveValue& v) { return v.toInt(-999); }

class SettlementTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so env is up when the record is initialised and
    // calls exists when the recorders copy it. The installed services own the recorders; the
    // shared pointer is how a test still reaches their lines.
    SettlementTest() {
        SaveData::init();
        services::install<services::GameServiceClient>(std::make_unique<RecordingGameService>(calls));
        services::install<services::Analytics>(std::make_unique<RecordingAnalytics>(calls));
        // The four event lists and the pot are the real ones, so the expected stages, items and
        // rewards below depend on the game's own tables.
        services::install<services::VostrelLevels>(std::make_unique<events::VostrelLevels>());
        services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
        services::install<services::SolvickLevels>(std::make_unique<events::SolvickLevels>());
        services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
        services::install<services::PotFestival>(std::make_unique<GoldPot::Festival>());
    }

    // A plain run that beats no rival and spends no life.
    static RunSummary plain(int64_t score = 1000) {
        RunSummary run;
        run.score = score;
        run.metres = 100;
        // No score used with this default comes near 1e12, so no rival is beaten unless a test
        // lowers the target.
        run.loadTarget = 1e12;
        // Noon is one of the hours that cost no life, so tests with high scores keep their life
        // count too.
        run.localHour = 12;
        return run;
    }
    // Matches a whole line, not a prefix: "hiscore 1037" would not find "hiscore 103700".
    bool sent(const std::string& line) const {
        return std::find(calls->lines.begin(), calls->lines.end(), line) != calls->lines.end();
    }

    testsupport::HeadlessEnv env{{.context = true, .log = testsupport::HeadlessEnv::DropLog}};
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

TEST_F(SettlementTest, TheScoreRisesByBothStoredRungsInWholeThousandths) {
    // Station rung 3 adds 22 thousandths and South Pole rung 1 adds 15. On 100000 that is 2200 +
    // 1500, which gives 103700.
    SaveData::setStation(3);
    SaveData::setNankyoku(1);
    const auto out = Game::settle(plain(100000));
    EXPECT_EQ(out.score, 103700);
    EXPECT_TRUE(out.newBest);
    EXPECT_EQ(rec(SaveData::getBestScore()), 103700);
    EXPECT_TRUE(sent("hiscore 103700"));
    EXPECT_TRUE(sent("distance 100"));
    EXPECT_TRUE(sent("longride 100 normal"));
    // Not beaten again: no second hiscore, the best stays.
    calls->lines.clear();
    // The same run comes to 103700 again. A score equal to the stored best is not a new best, so
    // nothing goes to the hiscore table.
    const auto again = Game::settle(plain(100000));
    EXPECT_FALSE(again.newBest);
    EXPECT_FALSE(sent("hiscore 103700"));
}

TEST_F(SettlementTest, TheScoreGoesToItsBucketOfTenThousand) {
    // The upper end belongs to the bucket: 10000 is still in 0_10000, and 10001 is the first score
    // of 10000_20000.
    const struct {
        int64_t score;
        const char* path;
    } cases[] = {
        {10000, "/score/normal/0_10000"},
        {10001, "/score/normal/10000_20000"},
        {25000, "/score/normal/20000_30000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // Lines from the previous score would otherwise stay in the list and could satisfy a later
        // search.
        calls->lines.clear();
        Game::settle(plain(c.score));
        EXPECT_TRUE(sent(c.path));
    }
}

TEST_F(SettlementTest, ALifeGoesOnlyFromTheCharityScoreAndNeverInTheBonusHours) {
    // A fresh record holds 7 lives. A score of 25000 is the first that costs one, and 24999 is one
    // short. Hours 12 and 19 cost nothing even at 30000. At 13:00 the same score takes life from 7
    // to 6, but with 2 bonus lives it takes one of those instead, leaving 7 and 1.
    const struct {
        int64_t score;
        int hour;
        int bonusLife;
        int lifeAfter, bonusAfter;
    } cases[] = {
        {24999, 13, 0, 7, 0}, {30000, 12, 0, 7, 0}, {30000, 19, 0, 7, 0},
        {30000, 13, 0, 6, 0}, {30000, 13, 2, 7, 1}, {25000, 0, 0, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " at " << c.hour << ":00, bonus " << c.bonusLife);
        // Lives lost in one row must not carry into the next, since every row expects to start
        // from 7.
        SaveData::init();
        SaveData::setBonusLife(c.bonusLife);
        auto run = plain(c.score);
        run.localHour = c.hour;
        Game::settle(run);
        EXPECT_EQ(rec(SaveData::getLife()), c.lifeAfter);
        EXPECT_EQ(rec(SaveData::getBonusLife()), c.bonusAfter);
    }
}

TEST_F(SettlementTest, TheHeartIndexCountsToEightThenStartsAgain) {
    // Only the first pair spells out its type; the braced ones convert to it. The last pair is the
    // wrap: 8 goes to 1, not to 0 or 9.
    for (const auto& [before, after] : {std::pair{1, 2}, {7, 8}, {8, 1}}) {
        SaveData::setStageIndex(before);
        Game::settle(plain());
        EXPECT_EQ(rec(SaveData::getStageIndex()), after) << before;
    }
}

TEST_F(SettlementTest, ABeatenRivalMovesTheRaceOnAndBossesGiveATicket) {
    auto rivals = std::get<ChallengeList::Rivals>(ChallengeList::get("RIVALS"));
    // Rivals are numbered from 1, so the size is also the number of the last one and a valid
    // argument to at().
    const int last = rivals.size();
    // The columns previous and next are compared only when the rival is beaten, and boss is both
    // the expected flag and the ticket count. With 577 stored, the last rival's own score is the
    // one to beat and loadTarget is ignored: a target of 1e12 is still won by one point more than
    // that score, and a target of 0 is still lost by equalling it.
    const struct {
        const char* name;
        std::string stageType;
        int stored;
        double target;
        int64_t score;
        bool beaten;
        int previous, next;
        int boss;
    } cases[] = {
        {"rival 5", "nomal", 5, 1000, 2000, true, 5, 6, 0},
        {"rival 6, a boss", "nomal", 6, 1000, 2000, true, 6, 7, 1},
        {"rival 576, the last", "nomal", 576, 1000, 2000, true, 576, 577, 1},
        {"past the list", "nomal", 577, 1e12, rivals.at(last)->score + 1, true, 577, 577, 1},
        {"past the list, not beaten", "nomal", 577, 0, rivals.at(last)->score, false, 0, 0, 0},
        {"a stored 0 reads as rival 1", "nomal", 0, 1000, 2000, true, 1, 2, 0},
        {"a plain run's win", "normal", 3, 1000, 1001, true, 3, 4, 0},
        {"equal is no win", "normal", 3, 1000, 1000, false, 0, 0, 0},
        {"an open-terms try", "vostrel", 3, 0, 10'000'000, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::init();
        SaveData::setChallengeNo(c.stored);
        // Four earlier tries make both outcomes visible: a win sets the count back to 0, a loss
        // makes it 5.
        SaveData::setChallengeCnt(4);
        auto run = plain(c.score);
        run.stageType = c.stageType;
        run.loadTarget = c.target;
        const auto out = Game::settle(run);
        // The result carries a next rival only after a win, which is why previous and next are
        // dereferenced inside the branch below.
        EXPECT_EQ(out.next.has_value(), c.beaten);
        EXPECT_EQ(rec(SaveData::getIsBossClear()), c.boss);
        EXPECT_EQ(rec(SaveData::getGachaTicketNum()), c.boss);
        if (c.beaten) {
            EXPECT_EQ(*out.previous, c.previous);
            EXPECT_EQ(*out.next, c.next);
            EXPECT_EQ(rec(SaveData::getChallengeNo()), c.next);
            // The number may move to 577, but there is no rival there, so the stored target stays
            // that of the last one.
            EXPECT_EQ(rec(SaveData::getChallengeTargetScore()), rivals.at(std::min(c.next, last))->score);
            EXPECT_EQ(rec(SaveData::getChallengeCnt()), 0);
        } else {
            EXPECT_EQ(rec(SaveData::getChallengeNo()), c.stored);
            EXPECT_EQ(rec(SaveData::getChallengeCnt()), 5);
        }
    }
}

TEST_F(SettlementTest, BigGemsTakeTheWumbelBonusFromTheCountBeforeTheItemsThenTheSkill) {
    const int level = 10;
    const int bonus = WumbelLevelList::getLevelList(level)->bonus;
    // With a bonus of 0 the rows for bike 8 would expect the same as those without it and prove
    // nothing.
    ASSERT_GT(bonus, 0);
    // The Wumbel bonus is a percentage of the 10 gems collected, an item multiplies just those 10,
    // and the skill then takes its percentage of the sum. With the X2 item and no bonus, DEKADAMA2
    // at 25 gives 20 + 20 * 25 / 100 = 25. SCORE1 is no gem skill, so it leaves 10. The divisions
    // are in whole numbers and drop the remainder.
    const struct {
        int bike;
        int item;
        const char* skill;
        double skillValue;
        int64_t expected;
    } cases[] = {
        {1, 0, "", 0, 10},
        {8, 0, "", 0, 10 + 10 * bonus / 100},
        {8, SkillList::DAKADAMA_X2, "", 0, 20 + 10 * bonus / 100},
        {8, SkillList::DAKADAMA_X4, "", 0, 40 + 10 * bonus / 100},
        {1, SkillList::DAKADAMA_X2, "DEKADAMA2", 25, 20 + 20 * 25 / 100},
        {8, SkillList::DAKADAMA_X4, "DEKADAMA3", 40,
         (40 + 10 * bonus / 100) + (40 + 10 * bonus / 100) * 40 / 100},
        {1, 0, "SCORE1", 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bike " << c.bike << ", item " << c.item << ", " << c.skill);
        SaveData::init();
        // The bonus needs both halves: bike 8 at this level in the record, and bike 8 ridden in
        // the run. The rows with bike 1 own it too and get nothing.
        SaveData::setZenriHaveNo(8, level);
        SaveData::setLotGemNum(5);
        auto run = plain();
        run.bike = c.bike;
        run.skillNo = c.item;
        run.superDropCnt = 10;
        run.zenriSkillName = c.skill;
        run.zenriSkillValue = c.skillValue;
        const auto out = Game::settle(run);
        EXPECT_EQ(out.superDropCnt, c.expected);
        // Starting from 5 shows that the gems are added to the stored count and do not replace it.
        EXPECT_EQ(rec(SaveData::getLotGemNum()), 5 + c.expected);
        EXPECT_EQ(rec(SaveData::getSkillNo()), 0);
    }
}

// Counters that meet a stage's terms, and a summary carrying them.
RunSummary meeting(const ClearTermRow& row, RunSummary run) {
    // Goes over the stage's two terms as pairs of code and target, writing the exact target, the
    // smallest value that meets a counting term.
    for (const auto& [code, target] : {std::pair{row.terms1, row.trnum1}, {row.terms2, row.trnum2}}) {
        // A stage with a single term has no usable second code, and code - 1 would then index
        // outside the counters.
        if (code < 1 || code > TERM_CODE_COUNT) continue;
        run.counters[static_cast<size_t>(code - 1)] = target;
        // Score, distance and bike are also fields of the summary, so they are set beside the
        // counter to keep the two in agreement.
        if (code == TERM_SCORE) run.score = target;
        if (code == TERM_DISTANCE) run.metres = target;
        if (code == TERM_ZENRI) run.bike = target;
    }
    return run;
}

TEST_F(SettlementTest, AClearedEventStageMovesOnAndStopsAtTheLastOne) {
    // Vostrel's last stage keeps its number and sets the all-cleared flag.
    SaveData::setVostrelStage(60);
    auto run = meeting(*VostrelLevelList::getClearTerms(60), plain());
    run.stageType = "vostrel";
    run.openTerms = true;
    auto out = Game::settle(run);
    EXPECT_EQ(out.cleared, true);
    EXPECT_TRUE(out.eventBranch);
    EXPECT_EQ(rec(SaveData::getVostrelStage()), 60);
    EXPECT_EQ(rec(SaveData::getIsVostrelStageClear()), 1);

    // The record is not reset between these parts; each event keeps its stage in a field of its
    // own.
    SaveData::setSolvickStage(10);
    run = meeting(*SolvickLevelList::getClearTerms(10), plain());
    run.stageType = "solvick";
    run.openTerms = true;
    out = Game::settle(run);
    EXPECT_EQ(out.cleared, true);
    EXPECT_EQ(rec(SaveData::getSolvickStage()), 11);

    SaveData::setWumbelStage(60);
    run = meeting(*WumbelLevelList::getClearTerms(60), plain());
    run.stageType = "wumbel";
    run.openTerms = true;
    out = Game::settle(run);
    EXPECT_EQ(out.cleared, true);
    // Unlike Vostrel, Wumbel moves past its last stage: 61 is how the record says that all 60 are
    // done.
    EXPECT_EQ(rec(SaveData::getWumbelStage()), 61);

    // Short of the terms: nothing moves.
    SaveData::setWumbelStage(5);
    run = plain();
    run.stageType = "wumbel";
    run.openTerms = true;
    out = Game::settle(run);
    // Comparing with false also demands that a value is present. An empty result would mean that
    // the run was not judged at all.
    EXPECT_EQ(out.cleared, false);
    EXPECT_EQ(rec(SaveData::getWumbelStage()), 5);
}

TEST_F(SettlementTest, TheTermsAreMetByTheScoreWithItsMilestoneBonus) {
    const ClearTermRow row = *SolvickLevelList::getClearTerms(3);
    ASSERT_EQ(row.terms1, TERM_SCORE);
    // The goal must be large enough that the station bonus still lifts raw over it after rounding
    // to whole points.
    ASSERT_GT(row.trnum1, 1000);
    // Short of the goal by less than a station row 3 bonus.
    const int64_t raw = int64_t{row.trnum1} * 100 / 102 + 1;
    ASSERT_LT(raw, row.trnum1);
    for (const auto& [rung, clears] : {std::pair{0, false}, {3, true}}) {
        SCOPED_TRACE(rung);
        SaveData::init();
        SaveData::setStation(rung);
        SaveData::setSolvickStage(3);
        auto run = meeting(row, plain());
        run.stageType = "solvick";
        run.openTerms = true;
        // Has to follow meeting(), which set the score to the full goal. The score counter still
        // holds that goal, so the rung 0 case also shows that the stage is judged by the run's
        // score and not by the counter.
        run.score = raw;
        const auto out = Game::settle(run);
        EXPECT_EQ(out.cleared, clears);
        EXPECT_EQ(rec(SaveData::getSolvickStage()), clears ? 4 : 3);
    }
}

TEST_F(SettlementTest, AClearedWumbelStageWithAnItemNamesIt) {
    // Looks for the first stage that gives an item instead of fixing a number, so the test
    // survives changes to the table. The search stops at 60, and the assertion below catches a
    // table without items.
    int stage = 1;
    while (stage < 60 && WumbelLevelList::getClearTerms(stage)->item_num <= 0) ++stage;
    const ClearTermRow row = *WumbelLevelList::getClearTerms(stage);
    ASSERT_GT(row.item_num, 0) << "no Wumbel stage gives an item";
    SaveData::setWumbelStage(stage);
    auto run = meeting(row, plain());
    run.stageType = "wumbel";
    run.openTerms = true;
    const auto out = Game::settle(run);
    EXPECT_EQ(out.cleared, true);
    EXPECT_EQ(out.itemGet, row.item_num);
    EXPECT_EQ(rec(SaveData::getWumbelStage()), stage + 1);
}

TEST_F(SettlementTest, LunboRunsTakeTheEventBranchAndTheMissionFlagClears) {
    // The mission chain moved and saved the stage itself.
    SaveData::setLunboStage(50);
    auto run = plain();
    run.stageType = "lunbo";
    run.openTerms = true;
    // For Lunbo this flag decides the result. Settling reports the stage as cleared but must not
    // advance it again, so 50 stays 50.
    run.misstionClear = true;
    auto out = Game::settle(run);
    EXPECT_EQ(out.cleared, true);
    EXPECT_EQ(rec(SaveData::getLunboStage()), 50);

    // After the last mission, still the event branch.
    SaveData::setLunboStage(106);
    // No terms are open after the last mission. The stage type alone keeps the run in the event
    // branch, and the flag still decides whether it is cleared.
    run.openTerms = false;
    out = Game::settle(run);
    EXPECT_TRUE(out.eventBranch);
    EXPECT_EQ(out.cleared, true);
    run.misstionClear = false;
    out = Game::settle(run);
    EXPECT_TRUE(out.eventBranch);
    // With neither open terms nor the flag, the result is empty, which differs from a failed
    // stage's false.
    EXPECT_FALSE(out.cleared.has_value());

    // A Wumbel run begun after the last stage is a plain run racing rivals.
    SaveData::setWumbelStage(61);
    run = plain();
    run.stageType = "wumbel";
    out = Game::settle(run);
    EXPECT_FALSE(out.eventBranch);
    EXPECT_FALSE(out.cleared.has_value());
}

TEST_F(SettlementTest, TheLevelRisesOnceARunAndNeverPastTheTop) {
    const int need99 = LevelList::getData(99)->needexp;
    const int need100 = LevelList::getData(100)->needexp;
    SaveData::setLevel(99);
    SaveData::setExp(need99);
    SaveData::setLife(2);
    SaveData::setLotGemNum(0);
    auto run = plain();
    // Twice the gap to level 100 would overshoot its threshold, so the stored experience shows the
    // cap.
    run.zenriExp = 2 * (need100 - need99);
    auto out = Game::settle(run);
    EXPECT_TRUE(out.levelled);
    EXPECT_EQ(rec(SaveData::getLevel()), 100);
    EXPECT_EQ(rec(SaveData::getExp()), need100);
    // Rising a level refills the lives from 2 to the maximum and adds 30 gems to the 0 set above.
    EXPECT_EQ(rec(SaveData::getLife()), GameConst::MAX_LIFE_NUM);
    EXPECT_EQ(rec(SaveData::getLotGemNum()), 30);
    // The second run brings the same experience, yet at the top neither the level nor the stored
    // total moves.
    out = Game::settle(run);
    EXPECT_FALSE(out.levelled);
    EXPECT_EQ(rec(SaveData::getExp()), need100);
}

TEST_F(SettlementTest, TheRunExperienceCountsTheNewBestAndTheItems) {
    // A new best adds 30% and an item multiplies: 10 becomes 13 with a new best, and 13 * 4 = 52
    // with EXP_X4 as well.
    const struct {
        int item;
        bool newBest;
        int expected;
    } cases[] = {
        {0, false, 10}, {0, true, 13}, {SkillList::EXP_X2, false, 20}, {SkillList::EXP_X4, true, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SaveData::init();
        // The plain score is 1000, so a stored best of 0 is beaten and one of a million is not.
        SaveData::setBestScore(c.newBest ? 0 : 1'000'000);
        auto run = plain();
        run.zenriExp = 10;
        run.skillNo = c.item;
        const auto out = Game::settle(run);
        EXPECT_EQ(out.runExp, c.expected);
    }
}

TEST_F(SettlementTest, WhatTheDialogsWouldGrantIsSavedBeforeTheFirstOpens) {
    SaveData::setNoMissDistance(500);
    SaveData::setTotalDistance(0);
    SaveData::setGoldPoint(7);
    SaveData::setLevel(1);
    SaveData::setExp(0);
    auto run = plain();
    run.metres = 1100;   // past station rows 1 to 3 and South Pole row 1
    run.zenriExp = 40;   // level 2
    run.potPoints = 120; // breaks the first pot
    run.potGoldPoints = 100;
    const auto out = Game::settle(run);
    EXPECT_TRUE(out.levelled);
    EXPECT_TRUE(out.pot);
    EXPECT_TRUE(out.station);
    EXPECT_TRUE(out.south);
    // As a player who leaves on the result dialog finds it at the next start.
    SaveData::init();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(rec(SaveData::getLevel()), 2);
    // The total is cut to the threshold of the level reached; experience beyond it is not kept.
    EXPECT_EQ(rec(SaveData::getExp()), LevelList::getData(2)->needexp);
    // The first pot broke: the next one is whole, and its reward, bike 2, is in the record.
    EXPECT_EQ(rec(SaveData::getGoldNumber()), 2);
    // Points left over after the break are dropped, so the new pot starts at 0 and not with a
    // remainder of the old 7 plus the run's points.
    EXPECT_EQ(rec(SaveData::getGoldPoint()), 0);
    EXPECT_EQ(rec(SaveData::getZenriHaveNo(2)), 1);
    EXPECT_EQ(rec(SaveData::getStation()), 3);
    EXPECT_EQ(rec(SaveData::getNankyoku()), 1);
    EXPECT_EQ(rec(SaveData::getFlgYamanotesen()), 1);
    EXPECT_EQ(rec(SaveData::getFlgNankyoku()), 1);
    EXPECT_EQ(rec(SaveData::getNoMissDistance()), 1100);
    EXPECT_EQ(rec(SaveData::getTotalDistance()), 1100);

    // The rungs reached pay from the next run on; with none new, no popup.
    const auto next = Game::settle(plain(100000));
    // Pays 22 thousandths for station rung 3 and 15 for South Pole rung 1, both stored by the run
    // before.
    EXPECT_EQ(next.score, 100000 + 2200 + 1500);
    EXPECT_FALSE(next.station);
    EXPECT_FALSE(next.pot);
}

TEST_F(SettlementTest, AnEventRunLeavesThePotAndTheRungsToAPlainRun) {
    SaveData::setGoldPoint(7);
    auto run = plain();
    run.stageType = "lunbo";
    run.metres = 1100;
    // The same 1100 metres took a plain run to station rung 3 in the test above, so a rung of 0
    // here comes from the stage type alone.
    run.potPoints = 50;
    const auto out = Game::settle(run);
    EXPECT_FALSE(out.pot || out.station || out.south);
    EXPECT_EQ(rec(SaveData::getGoldPoint()), 7);
    EXPECT_EQ(rec(SaveData::getStation()), 0);
}

} // namespace
