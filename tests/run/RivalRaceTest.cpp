/*
 * Checks the rival race and the 800 m step at two levels. The scene tests start a whole run with a
 * spy in place of the rival spawner, move it by distance and read the race cursors, the HUD, the
 * toasts and the record file. The bench tests build the race alone on a few HUD objects and hand
 * it a score and a distance frame by frame, which reaches exact marks that whole metres of riding
 * would miss. In both, save data is set before the run or race that depends on it is made.
 */
#include "GameEnv.hpp"

#include "core/DrawUtility.hpp"
#include "core/MultiLanguage.hpp"
#include "run/GameRival.hpp"
#include "run/RiderSpies.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using gametest::GameEnv;
using Log = gametest::AddedRiders;

// 85 points a metre at level 1 on a "nomal" run.
constexpr int kPointsPerMetre = 85;

// The challenge number in the record file on disk, or -1.
int savedChallengeNo(const GameEnv& env) {
    // Reads the file rather than SaveData, so a number held in memory alone doesn't count as
    // saved. Parsing runs without exceptions: a missing or broken file gives a discarded document
    // and so -1, as does a file without the key.
    std::ifstream in(env.dir / SaveData::CURRENT_FILE);
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("main")) return -1;
    return doc["main"].value("challenge_number3", -1);
}

bool hasToast(const std::string& text) {
    auto texts = gametest::toastTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// An image of `file` (below the image folder) standing at (x, y) below `root`.
const platform::Image* imageAt(const platform::DisplayObject& root, const std::string& file, double x,
                               double y) {
    // Positions are compared exactly, so callers give the very numbers the image was placed at.
    // The pointer returned belongs to the display tree and is good only while the image stays in
    // it.
    std::vector<const platform::Image*> all;
    gametest::collectImages(root, all);
    for (const auto* img : all)
        if (img->file() == "images/" + file && img->x == x && img->y == y) return img;
    return nullptr;
}

int count(const Log& log, const std::string& kind) {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const auto& a) { return a.kind == kind; }));
}

// Runs of the scene "Game" whose race riders are written into `added`.
class RivalEnv {
public:
    RivalEnv() {
        // Must happen before startRun, which makes the scene through this registration. Each spy
        // gets a copy of the pointer to the same log, so entries of all runs of this object
        // collect in one place. The lambda keeps `this`, so the object has to stay where it was
        // built.
        env.rt->scenes().registerScene(Game::SCENE_NAME, [this] {
            auto s = env.services();
            s.rivalSpawners = [log = added] { return std::make_unique<gametest::RivalSpy>(log); };
            return std::make_unique<Game::GameScene>(s);
        });
    }
    // Rides metre by metre up to `metres`.
    void rideUpTo(int metres) {
        // Starts at the metre after the one already reached, so repeated calls carry on from each
        // other and a goal already behind does nothing. Going through every metre also means that
        // no score mark or distance mark is jumped over.
        for (int m = static_cast<int>(GameData::scoreDistance()) + 1; m <= metres; ++m) env.rideTo(m);
    }

    // Declared before the log and so destroyed after it; the spies' own copies of the pointer keep
    // the log alive until the scene is gone.
    GameEnv env;
    std::shared_ptr<Log> added = std::make_shared<Log>();
};

TEST(RivalRaceScene, ApproachAndPassOfTheFirstRivalThroughTheScoringLoop) {
    RivalEnv r;
    auto& scene = r.env.startRun("nomal");
    auto* race = scene.race();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->lastRival(), 6);
    EXPECT_EQ(race->rows().at(1).target, 10000);
    EXPECT_EQ(race->rows().at(2).approach, 17500);

    // Rival 1 (10,000) comes once the score is above 7,000: 83 metres make 7,055.
    r.rideUpTo(82);
    // 82 metres make 6,970, still under the 7,000 mark.
    EXPECT_TRUE(r.added->empty());
    r.rideUpTo(83);
    ASSERT_EQ(r.added->size(), 1u);
    EXPECT_EQ(r.added->front().kind, "dokuro");
    EXPECT_EQ(r.added->front().rivalNo, 1);
    // The cursor names the next rival to come, so it moves on as soon as rival 1 is brought in,
    // well before that rival is passed.
    EXPECT_EQ(race->approachCursor(), 2);

    // Passed above 10,000: 118 metres make 10,030.
    r.rideUpTo(117);
    // 117 metres make 9,945: rival 1 has come but isn't passed, and nothing has been written to
    // the file yet.
    EXPECT_EQ(race->passCursor(), 1);
    EXPECT_EQ(savedChallengeNo(r.env), -1);
    r.rideUpTo(118);
    EXPECT_EQ(scene.score(), 118 * kPointsPerMetre);
    EXPECT_EQ(race->passCursor(), 2);
    EXPECT_EQ(SaveData::getChallengeNo().toInt(), 1);
    EXPECT_EQ(savedChallengeNo(r.env), 1);
    EXPECT_TRUE(hasToast("佐藤健太に勝った！"));
    EXPECT_EQ(scene.rivalCrosses().at(1)->alpha, 1);
    EXPECT_EQ(scene.rivalCrosses().at(2)->alpha, 0);
    // The next rival's own score, and its picture where the first one stood.
    EXPECT_EQ(scene.targetText()->text(), "20,000");
    const auto* picture = imageAt(*scene.hudLayer(), "rival/rival2.png", 600, 160);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->xScale, 0.6);
    // The old picture must be gone, not just covered by the new one.
    EXPECT_EQ(imageAt(*scene.hudLayer(), "rival/rival1.png", 590, 170), nullptr);
}

TEST(RivalRaceScene, DiscountedTargetOfTheCurrentRivalOnly) {
    RivalEnv r;
    SaveData::setChallengeNo(2);
    SaveData::setChallengeCnt(101); // half off
    auto& scene = r.env.startRun("nomal");
    const auto& rows = scene.race()->rows();
    EXPECT_EQ(rows.begin()->first, 2);
    // Rival 2 stands at 20,000 in full, so half off gives 10,000, while row 3 keeps its 30,000.
    EXPECT_EQ(rows.at(2).target, 10000);
    EXPECT_EQ(rows.at(3).target, 30000);
    // 7,055 is within 3,000 of the discounted 10,000.
    r.rideUpTo(83);
    ASSERT_EQ(r.added->size(), 1u);
    EXPECT_EQ(r.added->front().rivalNo, 2);
    r.rideUpTo(118);
    EXPECT_EQ(savedChallengeNo(r.env), 2);
    // Rival 3 is shown at its full score.
    EXPECT_EQ(scene.targetText()->text(), "30,000");
}

TEST(RivalRaceScene, GroupClearShowsTheTwoLineToastAndTheStageClearText) {
    RivalEnv r;
    SaveData::setChallengeNo(6);
    SaveData::setLevel(100); // 1,395 a metre
    auto& scene = r.env.startRun("nomal");
    EXPECT_EQ(scene.race()->lastRival(), 6);
    r.rideUpTo(44); // 61,380 > 60,000
    // One past the last rival of the group, which is how a finished group reads.
    EXPECT_EQ(scene.race()->passCursor(), 7);
    EXPECT_EQ(savedChallengeNo(r.env), 6);
    EXPECT_TRUE(hasToast("渡辺千夏に勝った！"));
    EXPECT_TRUE(hasToast("東京都クリア！"));
    EXPECT_EQ(scene.targetText()->text(), "\u3000\u3000ステージクリア！");
    // The rival picture is gone; only the icons of the group (at y 260) remain.
    std::vector<const platform::Image*> all;
    gametest::collectImages(*scene.hudLayer(), all);
    // `rfind` with position 0 tests for a prefix. The target picture comes from the same folder as
    // the icons, so only its height tells it apart.
    EXPECT_FALSE(std::any_of(all.begin(), all.end(), [](const platform::Image* i) {
        return i->file().rfind("images/rival/", 0) == 0 && i->y != 260;
    }));
    EXPECT_EQ(scene.rivalCrosses().at(6)->alpha, 1);
    // Nobody is passed or brought in later in the run.
    SaveData::setChallengeNo(99);
    const auto riders = r.added->size();
    r.rideUpTo(200);
    EXPECT_EQ(SaveData::getChallengeNo().toInt(), 99);
    EXPECT_EQ(r.added->size(), riders);
}

TEST(RivalRaceScene, NoRaceWithoutTheRivalRace) {
    for (const char* stage : {"normal", "kelvarin"}) {
        RivalEnv r;
        // At level 100, 60 metres on "nomal" would make 83,700 points, beyond all six rivals. The
        // cursor staying at 1 is therefore due to the stage type and not to a low score. Note that
        // "normal" and "nomal" are two different stage types, and only the second runs the race
        // here.
        SaveData::setLevel(100);
        auto& scene = r.env.startRun(stage);
        r.rideUpTo(60);
        EXPECT_EQ(count(*r.added, "dokuro"), 0) << stage;
        EXPECT_EQ(scene.race()->passCursor(), 1) << stage;
        EXPECT_EQ(savedChallengeNo(r.env), -1) << stage;
        EXPECT_EQ(scene.targetText()->text(), "10,000") << stage;
    }
}

TEST(RivalRaceScene, AfterTheLastRivalTheRaceIsRowFiveHundredSeventySixAgain) {
    RivalEnv r;
    // One more than the last rival there is. The race falls back to 576, which also ends its
    // group, so the table has a single row.
    SaveData::setChallengeNo(577);
    auto& scene = r.env.startRun("nomal");
    EXPECT_EQ(scene.race()->lastRival(), 576);
    ASSERT_EQ(scene.race()->rows().size(), 1u);
    EXPECT_EQ(scene.race()->rows().begin()->first, 576);
}

// The 800 m step on the scene: flat ground, the rival's arrival and the end of the flat.
class Rival800 : public ::testing::Test {
protected:
    // Stops at 799 first to show that the ground isn't flat just before the mark; a flat seen at
    // 800 then comes from the step itself. The default stage has no rival race, which keeps
    // "dokuro" riders out of the log.
    Game::GameScene& ride800(const char* stage = "normal") {
        auto& scene = r.env.startRun(stage);
        // Past the flat road the run opens on.
        r.env.runFor(2000);
        r.env.rideTo(799);
        EXPECT_FALSE(flat(scene));
        r.env.rideTo(800);
        return scene;
    }
    static bool flat(Game::GameScene& scene) { return scene.course()->state().flatFlg; }
    // Frames until `done` holds, at most `limitMs`; the milliseconds it took.
    double until(const std::function<bool()>& done, double limitMs) {
        // The condition is tested before each frame, so one that already holds costs 0 ms. On a
        // timeout the result is at least `limitMs`, which lands outside the range the caller
        // checks.
        double ms = 0;
        while (!done() && ms < limitMs) {
            r.env.frames(1);
            ms += r.env.rt->frameMs();
        }
        return ms;
    }

    RivalEnv r;
};

TEST_F(Rival800, FlatForFiveSecondsAndTheEnemyAtFour) {
    auto& scene = ride800();
    EXPECT_TRUE(flat(scene));
    EXPECT_TRUE(scene.race()->is800Done());
    const double frame = r.env.rt->frameMs();
    const double enemyAt = until([&] { return count(*r.added, "enemy") > 0; }, 6000);
    EXPECT_NEAR(enemyAt, 4000, 2 * frame);
    EXPECT_EQ(count(*r.added, "enemy"), 1);
    // The rival's one line is shown at once, and the commentary goes on with the situation.
    EXPECT_NE(scene.lineText()->front->text().find(MultiLanguage::get("rival_name")), std::string::npos);
    EXPECT_EQ(Broadcast::instance().getStatus().status, "situation");
    EXPECT_TRUE(flat(scene));
    // The second wait counts from zero again, so the first is added: about 4,000 ms plus 1,000 ms
    // gives the 5,000 ms from the mark.
    const double flatEnd = enemyAt + until([&] { return !flat(scene); }, 3000);
    EXPECT_NEAR(flatEnd, 5000, 2 * frame);
    // Once per run: 800 m again later brings nobody.
    r.env.rideTo(790);
    r.env.rideTo(800);
    r.env.runFor(6000);
    EXPECT_FALSE(flat(scene));
    EXPECT_EQ(count(*r.added, "enemy"), 1);
}

TEST_F(Rival800, ASteppedOverMarkBringsNoRival) {
    auto& scene = r.env.startRun();
    r.env.runFor(2000);
    r.env.rideTo(799);
    // The step needs a distance of exactly 800. Going from 799 to 801 leaves it undone, and
    // nothing catches up on it afterwards.
    r.env.rideTo(801);
    EXPECT_FALSE(flat(scene));
    EXPECT_FALSE(scene.race()->is800Done());
    r.env.runFor(6000);
    EXPECT_EQ(count(*r.added, "enemy"), 0);
}

TEST_F(Rival800, ACrashBeforeTheArrivalKeepsTheRivalAway) {
    auto& scene = ride800();
    r.env.runFor(3500);
    r.env.sendGameover();
    // The run leaves 1,000 ms after the crash, so the 4,000 ms mark still falls in it.
    r.env.runFor(800);
    // Without this check an empty log could simply mean that the run had already been left. At
    // 3,500 + 800 = 4,300 ms the arrival time is past and the same scene is still running.
    ASSERT_TRUE(r.env.inRun());
    EXPECT_EQ(&r.env.scene(), &scene);
    EXPECT_EQ(count(*r.added, "enemy"), 0);
    EXPECT_EQ(Broadcast::instance().getStatus().status, "final");
}

TEST_F(Rival800, ThePreRunItemKeepsTheRivalAndTheFlatAway) {
    SaveData::setSkillNo(SkillList::NO_MORE_LUCIFER);
    auto& scene = ride800("nomal");
    // The item uses the step up: it counts as done although neither the flat nor the rival
    // follows.
    EXPECT_TRUE(scene.race()->is800Done());
    EXPECT_FALSE(flat(scene));
    r.env.runFor(6000);
    EXPECT_FALSE(flat(scene));
    EXPECT_EQ(count(*r.added, "enemy"), 0);
}

// The race on its own, driven frame by frame with any score.
class RaceBench : public ::testing::Test {
protected:
    RaceBench() {
        hud = platform::Group::create(&env.rt->stage());
        target = DrawUtility::newText(*hud, "10,000", 450, 170, 30);
        image = DrawUtility::newImage(*hud, "rival/rival1.png", 590, 170, 0.5, 0.5);
        for (int i = 1; i <= 6; ++i) {
            // The crosses start invisible, since the race marks a passed rival by setting its
            // cross to alpha 1.
            crosses[i] = DrawUtility::newImage(*hud, "button_kind_close.png", 0, 0);
            crosses[i]->alpha = 0;
        }
        auto table = ChallengeList::get("RIVALS");
        // The table is a variant, and `std::get` throws if it holds another kind of list. The
        // rivals are copied into the fixture because the race setup takes only a pointer to them.
        rivals = std::get<ChallengeList::Rivals>(table);
    }
    // Builds a race on the fixture's own objects, so a race must not outlive the fixture, nor a
    // generator passed in as `random`. The race changes the `image` member itself: it is null once
    // the group is cleared. Calls that switch the flat ground are recorded in `flats`.
    std::unique_ptr<Game::RivalRace> make(bool raceOn, int bike = 1, platform::Random* random = nullptr) {
        Game::RivalSetup setup;
        setup.raceOn = raceOn;
        setup.currentRival = 1;
        setup.loadTarget = 10000;
        setup.rivals = &*rivals;
        setup.bike = bike;
        setup.random = random ? random : &env.rt->random();
        Game::RivalStage stage{timers,
                               *hud,
                               target,
                               image,
                               crosses,
                               [this](bool f) { flats.push_back(f); },
                               [] { return false; },
                               [] {}};
        return std::make_unique<Game::RivalRace>(setup, std::move(stage),
                                                 std::make_unique<gametest::RivalSpy>(added));
    }

    GameEnv env;
    TimerManager timers;
    platform::GroupPtr hud;
    std::shared_ptr<platform::Text> target;
    std::shared_ptr<platform::Image> image;
    std::map<int, std::shared_ptr<platform::Image>> crosses;
    std::optional<ChallengeList::Rivals> rivals;
    std::vector<bool> flats;
    std::shared_ptr<Log> added = std::make_shared<Log>();
};

TEST_F(RaceBench, OneApproachAndOnePassAFrameEachPassSaved) {
    auto race = make(true);
    // A score beyond every rival of the group still moves each cursor by one a frame.
    for (int frame = 1; frame <= 6; ++frame) {
        // The distance of 10 metres keeps the 800 m step out of the test.
        race->frame(10'000'000, 10);
        EXPECT_EQ(race->approachCursor(), frame + 1);
        EXPECT_EQ(race->passCursor(), frame + 1);
        EXPECT_EQ(static_cast<int>(added->size()), frame);
        EXPECT_EQ(added->back().rivalNo, frame);
        // Looked up on disk in every frame, so saving once at the end of the group wouldn't be
        // enough.
        EXPECT_EQ(savedChallengeNo(env), frame) << "frame " << frame;
        EXPECT_EQ(crosses[frame]->alpha, 1);
        if (frame < 6) {
            EXPECT_EQ(crosses[frame + 1]->alpha, 0) << "shown before its pass";
        }
    }
    EXPECT_EQ(target->text(), "\u3000\u3000ステージクリア！");
    EXPECT_EQ(image, nullptr);
    // With the group done, one more frame at the same huge score must neither move the cursor to 8
    // nor bring a seventh rider.
    race->frame(10'000'000, 11);
    EXPECT_EQ(race->passCursor(), 7);
    EXPECT_EQ(added->size(), 6u);
}

TEST_F(RaceBench, ApproachAndPassOnlyAboveTheirMarks) {
    auto race = make(true);
    // Rival 2 (20,000) comes above 17,000; rival 1 is passed above 10,000.
    const struct {
        int64_t score;
        // The cursors expected after the frame. Marks count only when exceeded: 7,000 leaves the
        // approach at 1 and 7,001 moves it to 2; likewise 10,000 and 10,001 for the pass.
        int approach, pass;
    } steps[] = {{7000, 1, 1},  {7001, 2, 1},  {10000, 2, 1}, {10001, 2, 2},
                 {17000, 2, 2}, {17001, 3, 2}, {20001, 3, 3}};
    for (const auto& s : steps) {
        // One race goes through all the rising scores. A single frame for each is enough, because
        // no step takes the same cursor over two marks.
        race->frame(s.score, 1);
        EXPECT_EQ(race->approachCursor(), s.approach) << s.score;
        EXPECT_EQ(race->passCursor(), s.pass) << s.score;
    }
    EXPECT_EQ(target->text(), "30,000");
    EXPECT_NE(gametest::findImage(*hud, "rival/rival3.png"), nullptr);
    EXPECT_EQ(gametest::findImage(*hud, "rival/rival2.png"), nullptr);
}

TEST_F(RaceBench, BikeThreeLuckDrawnOnceAtEightHundredMetres) {
    SaveData::setZenriHaveNo(3, 5); // 18 in 20
    struct Case {
        int bike;
        double draw;
        bool flat;
    };
    for (const Case c : {Case{3, 18, false}, Case{3, 19, true}, Case{1, 1, true}}) {
        flats.clear();
        platform::Random random(1);
        // The first value is for the luck draw and the 7 behind it shows whether that draw took
        // place. With a chance of 18 in 20, a draw of 18 keeps the rival away and 19 lets the flat
        // begin.
        random.script({c.draw, 7});
        auto race = make(false, c.bike, &random);
        race->frame(0, 800);
        // A second frame at the same mark must neither draw again nor switch the flat again.
        race->frame(0, 800);
        EXPECT_EQ(flats, c.flat ? std::vector<bool>{true} : std::vector<bool>{}) << c.bike << " " << c.draw;
        // Bike 3 draws once per run, any other bike never.
        const int next = random.range(1, 20);
        EXPECT_EQ(next, c.bike == 3 ? 7 : static_cast<int>(c.draw)) << c.bike;
    }
}

TEST(RivalBikeLuck, ChanceByLevel) {
    // Levels 1 to 5 give 14 to 18. Levels outside that range, here 0, 6 and 7, get the 14 of level
    // 1.
    const int expected[] = {14, 14, 15, 16, 17, 18, 14, 14};
    for (int level = 0; level <= 7; ++level) EXPECT_EQ(Game::bikeLuckChance(level), expected[level]) << level;
}

TEST_F(RaceBench, BikeThreeOddsOverASeededGenerator) {
    // The fixed seed makes the counts the same on every run of the test. The generator is shared
    // by all levels and keeps going between them.
    platform::Random random(20240601);
    for (int level : {1, 3, 5, 9}) {
        SaveData::setZenriHaveNo(3, level);
        constexpr int runs = 10000;
        int rivals800 = 0;
        for (int i = 0; i < runs; ++i) {
            flats.clear();
            auto race = make(false, 3, &random);
            race->frame(0, 800);
            rivals800 += flats.empty() ? 0 : 1;
            // The timers belong to the fixture, so what this race has started is cancelled before
            // the next race is made.
            timers.cancelAll();
        }
        // The flat comes when the luck fails: a chance of 14 leaves 6 in 20, or 0.3, and a chance
        // of 18 leaves 0.1.
        const double expected = (20.0 - Game::bikeLuckChance(level)) / 20.0;
        EXPECT_NEAR(static_cast<double>(rivals800) / runs, expected, 0.015) << "level " << level;
    }
}

} // namespace
