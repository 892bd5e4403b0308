#include "GameEnv.hpp"

#include "app/Registrations.hpp"
#include "core/GameConst.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/GoldPot.hpp"
#include "progression/LevelList.hpp"
#include "progression/dialogs/DonabeEventDialog.hpp"
#include "services/Installed.hpp"
#include "services/RunResults.hpp"
#include "support/DisplayTree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using gametest::GameEnv;
using Names = std::vector<std::string>;

// The dialog of that name showing in the run's dialog layer.
bool showing(Game::GameScene& scene, const std::string& name) {
    for (const auto& child : scene.dialogLayer()->children())
        if (child->name == name) return true;
    return false;
}

// The names of the dialogs in the run's dialog layer, bottom first.
Names dialogsShowing(Game::GameScene& scene) {
    Names names;
    for (const auto& child : scene.dialogLayer()->children())
        if (!child->name.empty()) names.push_back(child->name);
    return names;
}

// The texts of the dialog of that name.
std::vector<std::string> textsOf(Game::GameScene& scene, const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& child : scene.dialogLayer()->children())
        if (child->name == name) gametest::collectTexts(*child, texts);
    return texts;
}

// Walks the chain with the back key, each dialog once grown, noting each topmost dialog as it
// comes, until the run is left. A dialog that holds the back key for a while (the festival's
// count-up) is noted once.
Names walkWithBackKey(GameEnv& env) {
    Names seen;
    for (int i = 0; i < 40 && env.inRun(); ++i) {
        env.runFor(1200);
        if (!env.inRun()) break;
        const Names now = dialogsShowing(env.scene());
        if (!now.empty() && (seen.empty() || seen.back() != now.back())) seen.push_back(now.back());
        SystemUtility::callBackKeyListener();
    }
    env.runFor(1200);
    return seen;
}

// The channel the last music was started on, from the silent audio's calls.
platform::Channel lastMusicChannel(GameEnv& env) {
    platform::Channel ch = 0;
    for (const auto& c : env.audio->calls())
        if (c.op == "play" && c.file.ends_with(".mp3")) ch = c.channel;
    return ch;
}

TEST(GameResult, TheCrashSettlesAndSavesThenTheDialogsLeadOut) {
    GameEnv env;
    app::registerScreens();
    SaveData::setLevel(1);
    SaveData::setExp(0);
    auto& scene = env.startRun();
    env.runFor(600);
    env.rideTo(150);
    env.runFor(100);
    const int metres = GameData::scoreDistance();
    ASSERT_GT(metres, 0);
    env.sendGameover();
    env.runFor(950);
    EXPECT_FALSE(scene.settlement().has_value());
    env.runFor(100);
    ASSERT_TRUE(scene.settlement().has_value());
    EXPECT_TRUE(showing(scene, "ResultDialog"));

    // Gone now, the player keeps the run: it was saved before the dialog opened.
    SaveData::init();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getTotalDistance().toInt(0), metres);
    EXPECT_EQ(SaveData::getNoMissDistance().toInt(0), metres);
    const auto& settled = *scene.settlement();
    EXPECT_EQ(SaveData::getBestScore().toInt(0), settled.score);
    EXPECT_EQ(SaveData::getExp().toInt(-1),
              settled.levelled ? LevelList::getData(2)->needexp : settled.runExp);
    EXPECT_EQ(SaveData::getStageIndex().toInt(0), 2);
    EXPECT_EQ(SaveData::getChallengeCnt().toInt(0), 1);

    // The back key closes each dialog once it has grown; the chain ends where the run goes.
    for (int i = 0; i < 10 && env.inRun(); ++i) {
        env.runFor(600);
        SystemUtility::callBackKeyListener();
    }
    env.runFor(600);
    EXPECT_EQ(env.rt->scenes().currentName(), "before");
}

TEST(GameResult, APlainRunWithEverythingToShowKeepsItsGainsIfLeftOnTheResult) {
    GameEnv env(true);
    app::registerScreens();
    services::install<services::PotFestival>(std::make_unique<GoldPot::Festival>());
    // One point of experience short of level 2, ten metres short of the first station and a
    // hundred of the first South Pole row, and a rival out of reach.
    SaveData::setLevel(1);
    SaveData::setExp(LevelList::getData(2)->needexp - 1);
    SaveData::setLife(3);
    SaveData::setLotGemNum(0);
    SaveData::setNoMissDistance(530);
    SaveData::setTotalDistance(500);
    SaveData::setGoldPoint(5);
    SaveData::setChallengeNo(ChallengeList::RIVAL_NUM);
    auto& scene = env.startRun();
    env.runFor(600);
    env.rideTo(545);
    env.runFor(100);
    const int metres = GameData::scoreDistance();
    ASSERT_GE(metres, 540);
    auto& pot = scene.course()->state();
    pot.donabeAttackPoint = 40;
    pot.donabeAttackPointGold = 30;
    pot.donabeAttackPointBonus = 10;
    const platform::Channel music = lastMusicChannel(env);
    ASSERT_NE(music, 0);
    env.audio->clearCalls();
    env.sendGameover();
    env.runFor(1050);
    ASSERT_TRUE(scene.settlement().has_value());
    const auto settled = *scene.settlement();
    ASSERT_LT(settled.score, GameConst::CHARITY_SOCRE) << "the run should end on the charity notice";
    EXPECT_EQ(dialogsShowing(scene), Names{"ResultDialog"});

    // The music stops and the result sound plays once the run is settled.
    bool stopped = false, played = false;
    for (const auto& c : env.audio->calls()) {
        if (c.op == "stop" && c.channel == music) stopped = true;
        if ((c.op == "play" || c.op == "event") && c.file.find("result") != std::string::npos)
            played = stopped;
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(played) << "the result sound after the music stopped";

    // As a player who quits on the result dialog finds the record at the next start.
    SaveData::init();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLevel().toInt(0), 2);
    EXPECT_EQ(SaveData::getExp().toInt(0), LevelList::getData(2)->needexp);
    EXPECT_EQ(SaveData::getLife().toInt(0), GameConst::MAX_LIFE_NUM);
    EXPECT_EQ(SaveData::getLotGemNum().toInt(-1), 30);
    EXPECT_EQ(SaveData::getGoldPoint().toInt(0), 45);
    EXPECT_EQ(SaveData::getStation().toInt(0), 1);
    EXPECT_EQ(SaveData::getNankyoku().toInt(0), 1);
    EXPECT_EQ(SaveData::getFlgYamanotesen().toInt(0), 1);
    EXPECT_EQ(SaveData::getFlgNankyoku().toInt(0), 1);
    EXPECT_EQ(SaveData::getBestScore().toInt(0), settled.score);
    EXPECT_EQ(SaveData::getTotalDistance().toInt(0), 500 + metres);
    EXPECT_EQ(SaveData::getChallengeCnt().toInt(0), 1);

    // The festival shows the run's three sums against the damage the settlement dealt, and
    // deals none again.
    for (int i = 0; i < 2; ++i) {
        env.runFor(1200);
        SystemUtility::callBackKeyListener();
    }
    env.runFor(1200);
    ASSERT_EQ(dialogsShowing(scene).back(), "DonabeEventDialog");
    env.runFor(150 * 40);
    std::vector<std::string> shown = textsOf(scene, "DonabeEventDialog");
    for (const char* text : {"40", "30", "10", "土鍋耐久度 5 / 50"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    EXPECT_EQ(SaveData::getGoldPoint().toInt(0), 45);
}

TEST(GameResult, FiftyPotPointsOnAFreshRecordBreakTheFirstPotForBikeTwo) {
    GameEnv env;
    app::registerScreens();
    services::install<services::PotFestival>(std::make_unique<GoldPot::Festival>());
    SaveData::setLevel(1);
    SaveData::setExp(0);
    auto& scene = env.startRun();
    env.runFor(600);
    env.rideTo(150);
    env.runFor(100);
    scene.course()->state().donabeAttackPoint = 50;
    scene.course()->state().donabeAttackPointGold = 50;
    env.sendGameover();
    env.runFor(1050);
    ASSERT_TRUE(scene.settlement().has_value());
    // Broken and paid before the first dialog.
    EXPECT_EQ(SaveData::getGoldNumber().toInt(0), 2);
    EXPECT_EQ(SaveData::getGoldPoint().toInt(-1), 0);
    EXPECT_EQ(SaveData::getZenriHaveNo(2).toInt(0), 1);

    for (int i = 0; i < 4 && dialogsShowing(scene).back() != DonabeEventDialog::NAME; ++i) {
        env.runFor(1200);
        if (dialogsShowing(scene).back() != DonabeEventDialog::NAME) SystemUtility::callBackKeyListener();
    }
    ASSERT_EQ(dialogsShowing(scene).back(), DonabeEventDialog::NAME);
    EXPECT_TRUE(testsupport::showsText(DonabeEventDialog::group(), "1回目"));
    // The count-up and the break, then bike 2 with the badge of a bike not owned before.
    const auto* reward = [&] {
        for (int i = 0; i < 150; ++i, env.runFor(100))
            if (auto* r = testsupport::findNamed(DonabeEventDialog::group(), "rewardPanel");
                r && r->isVisible)
                return r;
        return static_cast<platform::DisplayObject*>(nullptr);
    }();
    ASSERT_NE(reward, nullptr);
    auto* image = testsupport::findNamed(DonabeEventDialog::group(), "rewardImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(static_cast<platform::Image*>(image)->file(), "images/player2.png");
    EXPECT_NE(testsupport::findNamed(DonabeEventDialog::group(), "newBadge"), nullptr);
    EXPECT_EQ(SaveData::getGoldNumber().toInt(0), 2);
    EXPECT_EQ(SaveData::getZenriHaveNo(2).toInt(0), 1);
}

TEST(GameResult, ThePlainChainOpensEachDialogOnThePreviousOnesClose) {
    GameEnv env;
    app::registerScreens();
    SaveData::setLevel(1);
    SaveData::setExp(LevelList::getData(2)->needexp - 1);
    SaveData::setNoMissDistance(530);
    SaveData::setTotalDistance(500);
    SaveData::setChallengeNo(ChallengeList::RIVAL_NUM);
    auto& scene = env.startRun();
    env.runFor(600);
    env.rideTo(545);
    env.runFor(100);
    scene.course()->state().donabeAttackPoint = 40;
    env.sendGameover();
    env.runFor(1000);
    ASSERT_TRUE(scene.settlement().has_value());
    ASSERT_LT(scene.settlement()->score, GameConst::CHARITY_SOCRE);
    EXPECT_EQ(walkWithBackKey(env), (Names{"ResultDialog", "LevelupDialog", "DonabeEventDialog",
                                           "YamanotesenDialog", "NankyokuDialog", "CharityDialog"}));
    EXPECT_EQ(env.rt->scenes().currentName(), "before");
}

TEST(GameResult, AnEventDialogHandsOnAsItBeginsToCloseAndOnlyOnce) {
    GameEnv env;
    app::registerScreens();
    SaveData::setLunboStage(4);
    auto& scene = env.startRun("lunbo");
    env.runFor(600);
    env.rideTo(60);
    env.runFor(100);
    // The mission chain cleared the stage and moved it on itself.
    Game::setMisstionClear(true);
    env.sendGameover();
    env.runFor(1000);
    ASSERT_TRUE(scene.settlement().has_value());
    EXPECT_EQ(scene.settlement()->cleared, true);
    EXPECT_EQ(SaveData::getLunboStage().toInt(0), 4);
    EXPECT_EQ(dialogsShowing(scene), Names{"LunboStageClearDialog"});

    env.runFor(600);
    SystemUtility::callBackKeyListener();
    env.frames(1);
    // The result opens while the stage-clear notice shrinks.
    EXPECT_EQ(dialogsShowing(scene), (Names{"LunboStageClearDialog", "ResultDialog"}));
    env.runFor(1200);
    // Its "closed" afterwards moves nothing.
    EXPECT_EQ(dialogsShowing(scene), Names{"ResultDialog"});
    SystemUtility::callBackKeyListener();
    env.runFor(1200);
    EXPECT_EQ(dialogsShowing(scene), Names{"CharityDialog"});
    SystemUtility::callBackKeyListener();
    env.runFor(1200);
    EXPECT_EQ(env.rt->scenes().currentName(), "before");
}

} // namespace
