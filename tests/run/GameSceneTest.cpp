/*
 * Plays whole runs of the game scene through GameEnv, stepping the clock by milliseconds or single
 * frames, and checks jumps, commentary, HUD, music and teardown from outside. Most tests write the
 * SaveData they need, call startRun, move time on and then read the scene, the fake player, the
 * audio log or the global Game functions. The order matters: a run takes its settings when it
 * starts, so records and the clear-term lookup have to be in place before startRun. Time limits
 * are checked in pairs, one look just before the limit and one just after. Several tests start
 * more than one run in the same environment, and their later checks also show what must not carry
 * over from the run before.
 */
#include "GameEnv.hpp"

#include "core/GameConst.hpp"
#include "core/SystemUtility.hpp"
#include "run/PauseScreen.hpp"
#include "run/Terms.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using gametest::findImage;
using gametest::GameEnv;

// A tap in the middle of the road, away from the pause button.
constexpr double kTapX = 320, kTapY = 600;

TEST(GameJump, NoJumpInTheFirstHalfSecond) {
    GameEnv env;
    env.startRun();
    env.runFor(300);
    // The two taps bracket the limit: this one comes at about 300 ms and is refused, the next at
    // about 550 ms and is counted.
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 0);
    env.runFor(250);
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 1);
    // Only the beginning of a touch jumps.
    env.rt->queueTouch(platform::TouchPhase::Began, kTapX, kTapY);
    // A frame after each queued phase delivers the phases one by one. The count then goes from 1
    // to 2 for the whole touch, so neither the move nor the release added a jump.
    env.frames(1);
    env.rt->queueTouch(platform::TouchPhase::Moved, kTapX + 30, kTapY);
    env.frames(1);
    env.rt->queueTouch(platform::TouchPhase::Ended, kTapX + 30, kTapY);
    env.frames(1);
    EXPECT_EQ(env.player->jumps, 2);
}

// The scene is built by hand here, since startRun would carry it past the moment between the Will
// and Did phases that this test looks at.
TEST(GameJump, NoJumpBeforeShowDid) {
    GameEnv env;
    GameData::init();
    auto services = env.services();
    Game::GameScene scene(services);
    env.rt->sceneLayer().insert(scene.viewPtr());
    scene.create();
    scene.show(platform::ScenePhase::Will);
    EXPECT_FALSE(scene.isInputOn());
    EXPECT_FALSE(scene.touchArea()->isHitTestable);
    EXPECT_FALSE(scene.pauseButton()->isEnabled);
    // A full second takes the scene past its opening jump lock. With isJumpAllowed true, the tap
    // that follows can be refused only because input is still off, not because it came too early.
    env.runFor(1000);
    EXPECT_TRUE(scene.isJumpAllowed());
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 0);
    EXPECT_FALSE(SystemUtility::resumeEventListener());

    scene.show(platform::ScenePhase::Did);
    EXPECT_TRUE(scene.isInputOn());
    // The area takes touches while staying invisible, so hit testing must not depend on isVisible
    // here.
    EXPECT_TRUE(scene.touchArea()->isHitTestable);
    EXPECT_FALSE(scene.touchArea()->isVisible);
    EXPECT_TRUE(scene.pauseButton()->isEnabled);
    EXPECT_TRUE(SystemUtility::resumeEventListener());
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 1);
    // The touch area reaches 90 px past the top and the bottom edge.
    env.tap(kTapX, -80);
    // Both taps lie outside the 0 to 960 range, one at -80 and one at 1040, and lift the count
    // from 1 to 3.
    env.tap(kTapX, 1040);
    EXPECT_EQ(env.player->jumps, 3);
    // This scene is a local that the scene manager did not open, so the test tears it down itself
    // and takes the view out of the layer before the local ends.
    scene.destroy();
    scene.viewPtr()->removeSelf();
}

TEST(GameJump, MultiJumpsChangeTheCommentaryOncePerCountAndAlwaysAboveEight) {
    GameEnv env;
    env.startRun();
    env.runFor(600);
    auto& b = Broadcast::instance();
    auto jumpWith = [&](int count) {
        // The answer is queued before the tap because the fake player uses it to reply to that
        // tap: whether the jump was accepted, and which jump in the row it was.
        env.player->answers.push_back({true, count});
        env.tap(kTapX, kTapY);
    };
    // Nothing while the commentary greets.
    jumpWith(3);
    EXPECT_EQ(b.getStatus().status, "greet");
    // Going back to "situation" before a jump gives a known status. If it still reads "situation"
    // afterwards, the jump announced nothing.
    b.change("situation");
    jumpWith(2);
    EXPECT_EQ(b.getStatus().status, "situation");
    jumpWith(3);
    EXPECT_EQ(b.getStatus().status, "jump3");
    b.change("situation");
    jumpWith(3);
    EXPECT_EQ(b.getStatus().status, "situation"); // the count 3 was reached before
    jumpWith(8);
    EXPECT_EQ(b.getStatus().status, "jump8");
    b.change("situation");
    // Counts 9 and 12 share the "jumpa" lines, and unlike the counts up to 8 this status can be
    // entered again within a run.
    jumpWith(9);
    EXPECT_EQ(b.getStatus().status, "jumpa");
    b.change("situation");
    jumpWith(12);
    EXPECT_EQ(b.getStatus().status, "jumpa");
    // A refused jump changes nothing.
    b.change("situation");
    // The count 5 has not come up in this run, so an already used count cannot explain the
    // silence. The false in the answer is what keeps the commentary unchanged.
    env.player->answers.push_back({false, 5});
    env.tap(kTapX, kTapY);
    EXPECT_EQ(b.getStatus().status, "situation");
}

TEST(GameCommentary, TheGreetingFromTwoSecondsEachLineForItsBytesAndTheCrashAtOnce) {
    GameEnv env;
    auto& scene = env.startRun();
    auto& b = Broadcast::instance();
    auto shown = [&] { return scene.lineText()->front->text(); };
    const auto greet = b.lines("greet");
    // The first line is due at 2000 ms: the text is still empty at 1900 and filled at 2100.
    env.runFor(1900);
    EXPECT_EQ(shown(), "");
    env.runFor(200);
    EXPECT_EQ(shown(), greet[0]);
    // Each line stays its bytes × 70 ms (a tenth of a second either side here).
    for (size_t i = 1; i < 3; ++i) {
        // The previous check was made about 100 ms after the line appeared. Waiting its full time
        // less 200 ms therefore ends 100 ms before the change, and the next 200 ms end 100 ms
        // after it. A line of 30 bytes stays 2100 ms, so the waits are 1900 and 200. size() counts
        // bytes, so a three-byte UTF-8 character is worth 210 ms.
        env.runFor(static_cast<double>(greet[i - 1].size()) * 70 - 200);
        EXPECT_EQ(shown(), greet[i - 1]) << i;
        env.runFor(200);
        EXPECT_EQ(shown(), greet[i]) << i;
    }
    env.sendGameover();
    const auto final = b.lines("final");
    EXPECT_EQ(shown(), final[0]);
    // The exclamation stays at least 840 ms; the run leaves at 1000 ms.
    env.runFor(700);
    ASSERT_TRUE(env.inRun());
    EXPECT_EQ(shown(), final[0]);
}

TEST(GameJump, ThePauseButtonTakesItsTouchAndNoJump) {
    GameEnv env;
    env.startRun();
    env.runFor(600);
    // The jump lock is over by now, so a touch that got through the button to the touch area would
    // have counted as a jump.
    env.tap(50, 50);
    EXPECT_EQ(env.player->jumps, 0);
    EXPECT_TRUE(PauseScreen::isOpen());
}

TEST(GameLifecycle, DestroyDisposesRidersThenCourseThenSetsThenSounds) {
    GameEnv env(true);
    // The state has to be recorded inside the riders' dispose callback, because destroy has
    // emptied all of it by the time it returns.
    struct Snapshot {
        size_t courseLoops = 0;
        size_t sceneTimers = 0;
        size_t sceneTweens = 0;
        size_t sceneLoops = 0;
        bool dialogLayerIn = false;
        bool rivalList = false;
        size_t audioCalls = 0;
    };
    // Stays empty if the callback is not called, which the ASSERT after destroy turns into a
    // failure instead of a read of missing values.
    std::optional<Snapshot> atRiders;
    // Declared ahead of the callback, which captures it by reference. It is filled by startRun
    // below and must be set before any riders are disposed.
    Game::GameScene* scene = nullptr;
    env.onRidersDispose = [&] {
        Snapshot s;
        s.courseLoops = scene->course()->loops().size();
        s.sceneTimers = scene->timers().timers().size();
        s.sceneTweens = scene->transitions().transitions().size();
        s.sceneLoops = scene->loops().size();
        s.dialogLayerIn = !scene->dialogLayer()->isRemoved();
        s.rivalList = scene->hasRivalList();
        s.audioCalls = env.audio->calls().size();
        atRiders = s;
    };
    scene = &env.startRun();
    env.runFor(100);
    auto course = scene->course();
    ASSERT_NE(course, nullptr);
    // These handles are taken before destroy so that isRemoved can still be asked of the same
    // objects afterwards.
    auto touch = scene->touchArea();
    auto button = scene->pauseButton();
    auto dialog = scene->dialogLayer();
    // With the log emptied here, each later entry comes from the teardown. Zero calls in the
    // snapshot then means that no sound was touched before the riders went.
    env.audio->clearCalls();

    scene->destroy();
    ASSERT_TRUE(atRiders);
    // The riders go first, while everything they lean on still stands.
    EXPECT_GT(atRiders->courseLoops, 0u);
    EXPECT_GT(atRiders->sceneTimers, 0u);
    EXPECT_GT(atRiders->sceneTweens, 0u);
    EXPECT_GT(atRiders->sceneLoops, 0u);
    EXPECT_TRUE(atRiders->dialogLayerIn);
    EXPECT_TRUE(atRiders->rivalList);
    EXPECT_EQ(atRiders->audioCalls, 0u);
    EXPECT_EQ(scene->timers().timers().size(), 0u);
    EXPECT_EQ(scene->transitions().transitions().size(), 0u);
    EXPECT_EQ(scene->loops().size(), 0u);
    EXPECT_TRUE(dialog->isRemoved());
    EXPECT_TRUE(touch->isRemoved());
    EXPECT_TRUE(button->isRemoved());
    EXPECT_FALSE(scene->hasRivalList());
    // The stage music stops before a title music starts.
    const auto& calls = env.audio->calls();
    auto stop = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "stop"; });
    auto play = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "play"; });
    // Both entries must exist before their positions are compared and play is dereferenced, so
    // these checks abort the test instead of going on.
    ASSERT_NE(stop, calls.end());
    ASSERT_NE(play, calls.end());
    EXPECT_LT(stop - calls.begin(), play - calls.begin());
    const std::set<std::string> titles = {"audios/title.mp3", "audios/title_yov.mp3", "audios/lunbo_bgm.mp3"};
    EXPECT_TRUE(titles.count(play->file)) << play->file;
    EXPECT_FALSE(Game::getTerm("vostrelTerm1"));
    // The callback refers to locals that die before env, which was declared first. Clearing it
    // keeps a later disposal from calling into them.
    env.onRidersDispose = nullptr;
}

TEST(GameLifecycle, StageMusicByStageType) {
    const std::pair<const char*, const char*> rows[] = {
        {"youtuber", "hobrax3"},    {"mervane", "mervane"},     {"pelbrix", "pelbrix1"},
        {"vostrel", "bgm_vostrel"}, {"solvick", "bgm_solvick"}, {"wumbel", "bgm_wumbel_play"},
        {"lunbo", "lunbo_bgm"},
    };
    GameEnv env(true);
    // The log keeps growing from run to run, so the last "play" entry belongs to the run just
    // started.
    auto lastMusic = [&] {
        std::string file;
        for (const auto& c : env.audio->calls())
            if (c.op == "play") file = c.file;
        return file;
    };
    for (const auto& [stage, music] : rows) {
        env.startRun(stage);
        EXPECT_EQ(lastMusic(), std::string("audios/") + music + ".mp3") << stage;
    }
    // A plain run draws one of three tunes.
    std::set<std::string> seen;
    // Forty runs make a missed tune very unlikely: if the three are equally likely, the chance is
    // 3 × (2/3)^40, about 3 in 10 million.
    for (int i = 0; i < 40; ++i) {
        env.startRun();
        seen.insert(lastMusic());
    }
    EXPECT_EQ(seen,
              (std::set<std::string>{"audios/hobrax.mp3", "audios/hobrax2.mp3", "audios/yov_theme.mp3"}));
}

TEST(GameLifecycle, TheCrashStopsInputHookCameraAndRampThenGoesBack) {
    GameEnv env;
    auto& scene = env.startRun();
    env.runFor(600);
    ASSERT_TRUE(SystemUtility::resumeEventListener());
    env.rideTo(5);
    env.sendGameover("enemy"); // a computer rider's crash ends nothing
    EXPECT_FALSE(scene.hasEnded());
    env.sendGameover();
    EXPECT_TRUE(scene.hasEnded());
    EXPECT_FALSE(scene.isInputOn());
    EXPECT_FALSE(scene.touchArea()->isHitTestable);
    EXPECT_FALSE(scene.pauseButton()->isEnabled);
    EXPECT_FALSE(SystemUtility::resumeEventListener());
    EXPECT_TRUE(scene.course()->state().cameraFixed);
    EXPECT_EQ(Broadcast::instance().getStatus().status, "final");
    EXPECT_FALSE(Game::isPlayerAlive());
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 0);
    env.sendGameover(); // a second report changes nothing
    // The way back is timed from the crash: the run is still there after 950 ms and gone after
    // 1050.
    env.runFor(950);
    EXPECT_TRUE(env.inRun());
    env.runFor(100);
    EXPECT_FALSE(env.inRun());
    EXPECT_EQ(env.rt->scenes().currentName(), "before");
}

TEST(GameLifecycle, TheResumeHookOutlivesNoScene) {
    GameEnv env;
    env.startRun();
    // The hook is copied out while the run lives, so it can still be called once the scene that
    // registered it is gone. It must therefore cope with a scene that no longer exists.
    auto hook = SystemUtility::resumeEventListener();
    ASSERT_TRUE(hook);
    env.rt->scenes().gotoScene("before");
    // The frame lets the scene change take effect before the hook is called.
    env.frames(1);
    hook(); // the run is gone: nothing happens
    SUCCEED();
}

TEST(GameLifecycle, ZoomStartsCloseAndReturnsToRestAfterOneSecond) {
    struct Row {
        const char* stage;
        double rest, start;
    };
    // Both spellings, "normal" and "nomal", are accepted as stage names and get the same scales, a
    // rest of 1 and a start of 3.
    const Row rows[] = {{"pelbrix", 1.1, 4.54}, {"vostrel", 1.1, 3.5}, {"solvick", 1.1, 3.5},
                        {"wumbel", 1.1, 3.5},   {"normal", 1, 3},      {"nomal", 1, 3}};
    for (const auto& r : rows) {
        GameEnv env;
        auto& scene = env.startRun(r.stage);
        auto& wf = CourseManager::worldFields(*scene.world());
        EXPECT_DOUBLE_EQ(wf.defaultScale, r.rest) << r.stage;
        EXPECT_DOUBLE_EQ(wf.scale, r.start) << r.stage;
        env.runFor(900);
        // The start scale is held, not eased over the whole second: it is still exact at 900 ms,
        // and the rest scale is exact at 1050 ms.
        EXPECT_DOUBLE_EQ(wf.scale, r.start) << r.stage;
        env.runFor(150);
        EXPECT_DOUBLE_EQ(wf.scale, r.rest) << r.stage;
    }
}

TEST(GameHud, PlainRunShowsBadgeTargetAndDimBigGemSlots) {
    GameEnv env;
    SaveData::setZenriCurrentNo(3);
    auto& scene = env.startRun();
    auto& hud = *scene.hudLayer();
    EXPECT_FALSE(scene.isRivalRace());
    EXPECT_FALSE(scene.isOpenTerms());
    // The badge picture follows the bike number saved above, 3 giving player3.png.
    ASSERT_NE(findImage(hud, "player3.png"), nullptr);
    ASSERT_NE(findImage(hud, "vs.png"), nullptr);
    EXPECT_TRUE(scene.rivalCrosses().empty());
    EXPECT_EQ(scene.targetText()->text(), "10,000");
    EXPECT_EQ(scene.targetText()->alpha, 1);
    EXPECT_EQ(scene.scoreText()->x, 180);
    EXPECT_EQ(scene.scoreText()->y, 170);
    for (size_t i = 0; i < 3; ++i) {
        const auto& slot = scene.bigGemSlots()[i];
        EXPECT_EQ(slot->file(), "images/item_score.png");
        // The three slots stand 48 px apart, at 340, 388 and 436.
        EXPECT_EQ(slot->x, 340 + 48.0 * static_cast<double>(i));
        EXPECT_EQ(slot->tint.a, 0.45);
    }
    EXPECT_FALSE(Game::getTerm("vostrelTerm1"));
    EXPECT_FALSE(Game::getTerm("vostrelTermNum2"));
}

TEST(GameHud, RivalRaceIconsAndDiscountedTarget) {
    GameEnv env;
    // A lap has 288 rivals, so 292 is 288 + 4 and uses the picture of rival 4.
    SaveData::setChallengeNo(292); // lap 2, fourth of its stop
    SaveData::setChallengeCnt(10); // 5 % off
    auto& scene = env.startRun("nomal");
    EXPECT_TRUE(scene.isRivalRace());
    auto row = std::get<ChallengeList::RivalRow>(ChallengeList::get("RIVALS", 292));
    // loadTarget keeps the fraction while the text is rounded down: a raw score of 12,345 would
    // give 11,727.75 as target and 11,727 on screen.
    EXPECT_DOUBLE_EQ(scene.loadTarget(), row.score * 0.95);
    EXPECT_EQ(scene.targetText()->text(),
              SystemUtility::separeteNumberWithComma(static_cast<int64_t>(std::floor(row.score * 0.95))));
    // Icons from the current rival to the end of its stop, pictures of the first lap.
    std::vector<int> numbers;
    for (const auto& [n, cross] : scene.rivalCrosses()) {
        numbers.push_back(n);
        EXPECT_EQ(cross->alpha, 0);
    }
    // A stop holds six rivals, so the one that begins at 289 ends at 294. The rivals already
    // beaten, 289 to 291, have no cross in the map.
    EXPECT_EQ(numbers, (std::vector<int>{292, 293, 294}));
    // The place within the stop sets the position, not the order in the map: fourth place is at
    // 480 and sixth at 608, although only three icons are listed.
    EXPECT_EQ(scene.rivalCrosses().at(292)->x, 224 + 64 * 4);
    EXPECT_EQ(scene.rivalCrosses().at(294)->x, 224 + 64 * 6);
    for (int picture : {4, 5, 6})
        EXPECT_NE(findImage(*scene.hudLayer(), "rival/rival" + std::to_string(picture) + ".png"), nullptr);
}

TEST(GameHud, PastTheLastRivalTheTargetIsTheLastRawScore) {
    GameEnv env;
    // The table ends at 576, two laps of 288, so 577 is the first number past it and is pulled
    // back to 576, whose picture is 288.
    SaveData::setChallengeNo(577);
    // A high attempt count would lower the target if the discount still applied here. The raw
    // score in the text shows that it does not.
    SaveData::setChallengeCnt(50);
    auto& scene = env.startRun("nomal");
    auto last = std::get<ChallengeList::RivalRow>(ChallengeList::get("RIVALS", 576));
    EXPECT_EQ(scene.currentRival(), 576);
    EXPECT_EQ(scene.targetText()->text(), SystemUtility::separeteNumberWithComma(last.score));
    EXPECT_NE(findImage(*scene.hudLayer(), "rival/rival288.png"), nullptr);
}

TEST(GameHud, AStoredRivalNumberBelowTheFirstReadsAsTheFirst) {
    // Zero and a negative number are both raised to 1, so the table is read at a valid row and the
    // whole first stop, 1 to 6, is shown.
    for (int stored : {0, -3}) {
        GameEnv env;
        SaveData::setChallengeNo(stored);
        auto& scene = env.startRun("nomal");
        auto first = std::get<ChallengeList::RivalRow>(ChallengeList::get("RIVALS", 1));
        EXPECT_EQ(scene.currentRival(), 1) << stored;
        EXPECT_DOUBLE_EQ(scene.loadTarget(), first.score) << stored;
        EXPECT_EQ(scene.targetText()->text(), SystemUtility::separeteNumberWithComma(first.score)) << stored;
        std::vector<int> numbers;
        for (const auto& [n, cross] : scene.rivalCrosses()) numbers.push_back(n);
        EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6})) << stored;
        EXPECT_NE(findImage(*scene.hudLayer(), "rival/rival1.png"), nullptr);
    }
}

TEST(GameHud, OpenTermsRunsShowSlotsInsteadOfTheTarget) {
    GameEnv env;
    // Stands in for the lookup of a stage's clear terms. A terms2 of 0 means the stage has no
    // second slot, even though trnum2 is still 20, and the lunbo part below depends on that.
    env.clearTerms = [](const std::string& stage, int) {
        ClearTermRow row;
        row.terms1 = 3;
        row.trnum1 = 5;
        row.terms2 = stage == "lunbo" ? 0 : 16;
        row.trnum2 = 20;
        return row;
    };
    {
        auto& scene = env.startRun("vostrel");
        EXPECT_TRUE(scene.isOpenTerms());
        EXPECT_FALSE(scene.isRivalRace());
        EXPECT_EQ(scene.targetText()->alpha, 0);
        EXPECT_TRUE(scene.rivalCrosses().empty());
        EXPECT_EQ(scene.scoreText()->x, 320);
        EXPECT_EQ(scene.scoreText()->y, 140);
        EXPECT_EQ(findImage(*scene.hudLayer(), "vs.png"), nullptr);
        EXPECT_EQ(Game::getTerm("vostrelTerm1"), 3);
        EXPECT_EQ(Game::getTerm("vostrelTermNum1"), 5);
        EXPECT_EQ(Game::getTerm("vostrelTerm2"), 16);
        EXPECT_EQ(Game::getTerm("vostrelTermNum2"), 20);
        EXPECT_FALSE(Game::getTerm("other"));
        const auto* gem = findImage(*scene.hudLayer(), "vostrel_gem1.png"); // code 3
        ASSERT_NE(gem, nullptr);
        // With two terms the slots are centred on 170 and 470, and the gem and bar are placed
        // relative to those centres: the gem at 42, the bars starting at 30 and 330.
        EXPECT_EQ(gem->x, 170 - 128);
        EXPECT_EQ(gem->y, 190 - 4);
        auto bar1 = Game::loadingBar1();
        auto bar2 = Game::loadingBar2();
        ASSERT_TRUE(bar1 && bar2);
        EXPECT_EQ(bar1->x, 170 - 140);
        EXPECT_EQ(bar2->x, 470 - 140);
        // An anchor of 0 makes x the left edge, so the bar grows to the right as xScale rises from
        // its near-zero start.
        EXPECT_EQ(bar1->anchorX, 0);
        EXPECT_DOUBLE_EQ(bar1->xScale, 0.0001);
        EXPECT_EQ(CharaManager::getIsTermClear(1), false);
        EXPECT_EQ(CharaManager::getIsTermClear(2), false);
        // Writing uses the short keys "TERM" and "TERM_NUM", which go to slot 1, while reading
        // uses the numbered names.
        Game::setTerm("TERM", 15);
        Game::setTerm("TERM_NUM", 712);
        EXPECT_EQ(Game::getTerm("vostrelTerm1"), 15);
        EXPECT_EQ(Game::getTerm("vostrelTermNum1"), 712);
        EXPECT_EQ(Game::getTerm("vostrelTerm2"), 16); // slot 2 cannot be set
        Game::setVostrelTermTxt2("ジャンプ : 0/20");
        std::vector<std::string> texts;
        gametest::collectTexts(*scene.hudLayer(), texts);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "ジャンプ : 0/20"), 2); // front and shadow
    }
    {
        auto& scene = env.startRun("lunbo");
        EXPECT_TRUE(scene.isOpenTerms());
        ASSERT_TRUE(Game::loadingBar1());
        // A single term is centred on 320, so its bar starts at 180.
        EXPECT_EQ(Game::loadingBar1()->x, 320 - 140);
        EXPECT_FALSE(Game::loadingBar2());
        EXPECT_FALSE(Game::getTerm("vostrelTerm2"));
        Game::setVostrelTermTxt2("none"); // no second slot: nothing happens
        std::vector<std::string> texts;
        gametest::collectTexts(*scene.hudLayer(), texts);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "none"), 0);
        const auto* gem = findImage(*scene.hudLayer(), "item_score.png");
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(gem->tint.r, 1); // orange for code 3
    }
    // All Vostrel stages cleared: the rival race instead of terms.
    SaveData::setIsVostrelStageClear(1);
    // The flag is saved before this start because the choice between terms and rival race is made
    // as the run is set up.
    auto& scene = env.startRun("vostrel");
    EXPECT_FALSE(scene.isOpenTerms());
    EXPECT_TRUE(scene.isRivalRace());
    EXPECT_FALSE(Game::getTerm("vostrelTerm1"));
}

TEST(GameHud, ItemNameFitsTheStageCurrency) {
    GameEnv env;
    SaveData::setSkillNo(SkillList::DAKADAMA_X4);
    // Copied into a string of its own, so the later comparison would notice a change made to the
    // table's row.
    const std::string original = SkillList::getData(SkillList::DAKADAMA_X4)->name;
    // The orange text at the top centre.
    auto itemName = [](Game::GameScene& scene) -> std::string {
        for (const auto& obj : scene.hudLayer()->children()) {
            auto* t = dynamic_cast<DrawUtility::ShadowText*>(obj.get());
            // The text is recognised by its type and exact position among the HUD's direct
            // children, so moving it in the layout makes this helper return an empty name.
            if (t && t->x == 320 && t->y == 18) return t->front->text();
        }
        return "";
    };
    // The same skill is shown under a different item word on each stage, while the "4倍" part
    // stays.
    EXPECT_EQ(itemName(env.startRun("solvick")), "おにぎり4倍");
    EXPECT_EQ(itemName(env.startRun("vostrel")), "グラサン4倍");
    EXPECT_EQ(itemName(env.startRun("normal")), "でか玉4倍");
    EXPECT_EQ(SkillList::getData(SkillList::DAKADAMA_X4)->name, original); // the table's row is left alone
    SaveData::setSkillNo(SkillList::SCORE_UP);
    EXPECT_EQ(itemName(env.startRun("normal")), SkillList::getData(SkillList::SCORE_UP)->name);
    // No item, or one past the table: no name.
    SaveData::setSkillNo(0);
    EXPECT_EQ(itemName(env.startRun("normal")), "");
    SaveData::setSkillNo(16);
    EXPECT_EQ(itemName(env.startRun("normal")), "");
}

TEST(GameRun, VostrelJumpSoundsArePicksOfTheLevelsList) {
    GameEnv env;
    SaveData::setZenriCurrentNo(6);
    SaveData::setZenriHaveNo(6, 1);
    env.startRun("nomal");
    std::set<int> picks = {GameData::vostrelJump1(), GameData::vostrelJump2(), GameData::vostrelJump3()};
    // Three values that form a set of three must all differ, so no sound is picked twice in a run.
    // With 1 stored for the bike, the picks can come only from 1 to 3.
    EXPECT_EQ(picks, (std::set<int>{1, 2, 3}));
    EXPECT_GE(GameData::vostrelFriendRand(), 1);
    EXPECT_LE(GameData::vostrelFriendRand(), 6);
    // Storing 10 widens the list to 1 to 12, and the checks below look for both of its ends.
    SaveData::setZenriHaveNo(6, 10);
    std::set<int> seen;
    // If the draws are even and the picks differ, a run includes a given sound with chance 3 in
    // 12. Missing either end in all 40 runs is then about a 2 in 100,000 event.
    for (int i = 0; i < 40; ++i) {
        env.startRun("nomal");
        for (int v : {GameData::vostrelJump1(), GameData::vostrelJump2(), GameData::vostrelJump3()})
            seen.insert(v);
    }
    EXPECT_EQ(*seen.rbegin(), 12);
    EXPECT_EQ(*seen.begin(), 1);
}

TEST(GameRun, RiddenRivalTakesItsSkill) {
    GameEnv env;
    // Bike numbers above 1000 stand for ridden rivals: 1005 is rival 5, which also gives the HUD
    // picture.
    SaveData::setZenriCurrentNo(1005);
    auto rival = std::get<ChallengeList::RivalRow>(ChallengeList::get("RIVALS", 5));
    // The rival's row holds only a key, and the name and value expected below come from the skill
    // row it points to.
    auto skill = std::get<ChallengeList::RivalSkillRow>(ChallengeList::get("SKILLS", rival.skill));
    auto& scene = env.startRun();
    EXPECT_EQ(GameData::zenriSkillName(), skill.name);
    EXPECT_EQ(GameData::zenriSkillValue(), skill.value);
    EXPECT_NE(findImage(*scene.hudLayer(), "rival/rival5.png"), nullptr);
    // The next run on the starter bike has no skill.
    SaveData::setZenriCurrentNo(1);
    // The skill is kept in GameData, outside the scene, so a new run has to reset it or the
    // rival's skill would carry over.
    env.startRun();
    EXPECT_EQ(GameData::zenriSkillName(), 0);
}

TEST(GameRun, PelbrixDrawsTheRiderPictureBeforeTheRider) {
    GameEnv env;
    // The picture number lives outside the scene and may be left from an earlier run. Emptying it
    // first proves that this run drew it.
    GameConst::pelbrixImg().reset();
    auto& scene = env.startRun("pelbrix");
    ASSERT_TRUE(GameConst::pelbrixImg());
    const int n = *GameConst::pelbrixImg();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 11);
    // The HUD picture carries the same number, so the draw has to come before the HUD is built.
    EXPECT_NE(findImage(*scene.hudLayer(), "rider_pelbrix" + std::to_string(n) + ".png"), nullptr);
    EXPECT_NE(findImage(*scene.hudLayer(), "playerBg.png"), nullptr);
    EXPECT_TRUE(scene.isRivalRace());
}

TEST(GameRun, GlobalOperationsAnswerNoneWithoutARun) {
    GameEnv env;
    EXPECT_FALSE(Game::isPlayerAlive());
    EXPECT_FALSE(Game::getTerm("vostrelTerm1"));
    EXPECT_FALSE(Game::loadingBar1());
    // Without a run the write is dropped, so the flag still reads false and the run started next
    // does not inherit it.
    Game::setMisstionClear(true);
    EXPECT_FALSE(Game::getMisstionClear());
    env.startRun();
    EXPECT_TRUE(Game::isPlayerAlive());
    EXPECT_FALSE(Game::getMisstionClear());
    Game::setMisstionClear(true);
    EXPECT_TRUE(Game::getMisstionClear());
    // Each run starts with the flag down.
    env.startRun();
    EXPECT_FALSE(Game::getMisstionClear());
    // Leaving the run brings the global functions back to their answers for no run, so callers may
    // ask at any time.
    env.rt->scenes().gotoScene("before");
    env.frames(1);
    EXPECT_FALSE(Game::isPlayerAlive());
}

} // namespace
