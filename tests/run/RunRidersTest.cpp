// The run's computer riders on the real factory and course: who rides from the start, how the
// race's riders come in, who comes back after a crash, and the pause.
#include "run/GameEnv.hpp"

#include "run/ComputerRider.hpp"
#include "run/GameRiders.hpp"
#include "run/PlayerRider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gametest;
using Strings = std::vector<std::string>;

// Runs of the scene "realrun" on the rider factory, its race and returns its own.
class RealRun {
public:
    RealRun() {
        // Takes the default services, unlike a run with spies, so riders really are made and
        // placed on the course. Only the scene to return to is set.
        env.rt->scenes().registerScene("realrun", [] {
            Game::Services s = Game::defaultServices();
            s.returnScene = "before";
            return std::make_unique<Game::GameScene>(s);
        });
    }
    Game::GameScene& start(const std::string& stageType) {
        // Leaves a run still in progress before the stage type changes, so each call makes a new
        // scene. The type has to be set before "realrun" is entered, and the frame after each
        // switch lets it take effect. Save data a run depends on must be set before this call.
        env.rt->scenes().gotoScene("before");
        env.frames(1);
        GameData::stageType() = stageType;
        env.rt->scenes().gotoScene("realrun");
        env.frames(1);
        return scene();
    }
    // Usable only while the run is the current scene, since the cast gives null for any other.
    Game::GameScene& scene() { return *dynamic_cast<Game::GameScene*>(env.rt->scenes().current()); }
    const CharaManager::Factory& factory() { return *scene().riders()->factory(); }
    // Relies on the player being the first rider of the factory; the pointer is null if another
    // kind of rider stands there.
    std::shared_ptr<CharaManager::PlayerRider> player() {
        return std::dynamic_pointer_cast<CharaManager::PlayerRider>(factory().riders().front());
    }
    // The cast drops the player and keeps the factory's order, so an index here is the order in
    // which the computer riders came in. The shared pointers keep a rider alive even after the
    // factory lets it go.
    std::vector<std::shared_ptr<CharaManager::ComputerRider>> computers() {
        std::vector<std::shared_ptr<CharaManager::ComputerRider>> out;
        for (const auto& r : factory().riders())
            if (auto c = std::dynamic_pointer_cast<CharaManager::ComputerRider>(r)) out.push_back(c);
        return out;
    }
    Strings kinds() {
        Strings out;
        for (const auto& c : computers()) out.push_back(c->kind());
        return out;
    }

    GameEnv env;
};

TEST(RunRiders, WhoRidesFromTheStart) {
    struct Case {
        const char* stage;
        int bike;
        std::vector<int> slots;
        Strings kinds;
    };
    // Companions need both the "vostrel" stage and bike 6. A slot holding 0 stays empty, and a
    // kind is named after the slot and not after its content: {2, 0, 4} gives friend1 and friend3.
    const Case cases[] = {
        {"nomal", 1, {}, {}},
        {"solvick", 1, {}, {"solvick"}},
        {"vostrel", 6, {1, 2, 3}, {"friend1", "friend2", "friend3"}},
        {"vostrel", 6, {2, 0, 4}, {"friend1", "friend3"}},
        {"pelbrix", 6, {1, 2, 3}, {}},
        {"vostrel", 1, {1, 2, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " bike " << c.bike << " slots " << c.slots.size());
        RealRun run;
        SaveData::setZenriCurrentNo(c.bike);
        for (size_t n = 0; n < c.slots.size(); ++n)
            SaveData::setVostrelFriend(static_cast<int>(n + 1), c.slots[n]);
        run.start(c.stage);
        // The player first, then the riders of the stage, before anything else rides.
        ASSERT_FALSE(run.factory().riders().empty());
        EXPECT_TRUE(run.player());
        EXPECT_EQ(run.kinds(), c.kinds);
        const auto p = run.player();
        for (const auto& r : run.computers()) {
            SCOPED_TRACE(r->kind());
            const bool solvick = r->kind() == "solvick";
            EXPECT_EQ(r->maxSpeed(), p->maxSpeed() + (solvick ? 50 : 0));
            EXPECT_LT(r->x(), p->x()) << "comes in from the left";
        }
    }
}

TEST(RunRiders, CompanionsComeInStaggeredBehindThePlayer) {
    RealRun run;
    SaveData::setZenriCurrentNo(6);
    for (int n = 1; n <= 3; ++n) SaveData::setVostrelFriend(n, n);
    run.start("vostrel");
    const auto p = run.player();
    const auto riders = run.computers();
    ASSERT_EQ(riders.size(), 3u);
    // One frame after they came in: 30 screen px apart in line, each 10 px above the one before.
    for (size_t i = 0; i + 1 < riders.size(); ++i) {
        EXPECT_GT(riders[i]->x(), riders[i + 1]->x());
        EXPECT_NEAR(riders[i]->y() - riders[i + 1]->y(), 10, 3);
    }
    // Smaller y is higher up, so the first companion rides 50 px above the player and the next two
    // at about 60 and 70. The tolerance of 3 covers the one frame already ridden.
    EXPECT_NEAR(p->y() - riders[0]->y(), 50, 3);
    // A fresh run's companions at 0 m spin at least 2000.
    EXPECT_EQ(riders[0]->state().minSpin, 2000);
}

TEST(RunRiders, TheRacesRidersArePlacedWithTheirCapsAndPush) {
    RealRun run;
    run.start("nomal");
    // `riders()` gives a const view, while making a spawner needs the object itself.
    auto spawners = const_cast<Game::RunRiders*>(run.scene().riders())->rivalSpawners({});
    ASSERT_TRUE(spawners);
    const auto p = run.player();
    // The player's values are taken before the riders are added. No frame runs in between, so the
    // riders are checked exactly where they were placed.
    const double pcap = p->maxSpeed();
    const double pvx = p->velocity().x;
    const double py = p->y();
    spawners->addEnemy("enemy");
    spawners->addDokuro(3);
    const auto riders = run.computers();
    // A "nomal" run starts without computer riders, so these two are the ones just added, in the
    // order of the calls.
    ASSERT_EQ(riders.size(), 2u);
    const auto& enemy = riders[0];
    EXPECT_EQ(enemy->kind(), "enemy");
    EXPECT_EQ(enemy->maxSpeed(), pcap + 50);
    EXPECT_NEAR(enemy->y(), py - 50, 1e-6);
    EXPECT_GT(enemy->velocity().x, pvx + 50 - 1e-6) << "given the player's speed and 50, then pushed";
    const auto& rival = riders[1];
    EXPECT_EQ(rival->kind(), "dokuro");
    // The rival's cap, height and lead vary within limits, so ranges are checked: a cap 70 to 100
    // over the player's, 400 to 640 px above the player and 30 to 80 px ahead of the enemy.
    EXPECT_GE(rival->maxSpeed(), pcap + 70);
    EXPECT_LE(rival->maxSpeed(), pcap + 100);
    EXPECT_GE(py - rival->y(), 400);
    EXPECT_LE(py - rival->y(), 640);
    EXPECT_GE(rival->x() - enemy->x(), 30 - 1e-6);
    EXPECT_LE(rival->x() - enemy->x(), 80 + 1e-6);
    EXPECT_EQ(rival->state().minSpin, 3400);
}

TEST(RunRiders, CrashedRidersComeBackOnTheCourseByKind) {
    struct Case {
        const char* kind;
        double backAfterMs; // at the latest
    };
    for (const Case& c : {Case{"enemy", 3000}, Case{"friend2", 3000}}) {
        SCOPED_TRACE(c.kind);
        RealRun run;
        // Bike 1 brings no companions, which leaves the rider under test as the only computer
        // rider.
        SaveData::setZenriCurrentNo(1);
        auto& scene = run.start("nomal");
        scene.riderReturns().addAgain(c.kind);
        ASSERT_EQ(run.kinds(), Strings{c.kind});
        // Holding on to the crashed rider keeps its address in use, so the comparison below can't
        // mistake a new rider for the old one.
        const auto first = run.computers().front();
        first->gameover();
        // The extra 40 ms allow for frames that don't end exactly on the mark. With the 1,000 ms
        // that follow, the return is checked 3,040 ms after the crash.
        run.env.runFor(2000 + 40);
        EXPECT_TRUE(run.computers().empty()) << "gone 2000 ms after its crash";
        run.env.runFor(c.backAfterMs - 2000);
        ASSERT_EQ(run.kinds(), Strings{c.kind}) << "back on the course";
        EXPECT_NE(run.computers().front(), first);
        EXPECT_FALSE(run.computers().front()->isGameover());
    }
}

TEST(RunRiders, ThePauseStopsEveryRider) {
    RealRun run;
    SaveData::setZenriCurrentNo(6);
    // Fills all three slots, so the player and three companions are on the course when the pause
    // comes.
    for (int n = 1; n <= 3; ++n) SaveData::setVostrelFriend(n, n);
    auto& scene = run.start("vostrel");
    run.env.runFor(1000);
    std::vector<double> xs;
    for (const auto& r : run.factory().riders()) xs.push_back(r->x());
    scene.pause();
    run.env.runFor(1000);
    size_t i = 0;
    // Positions are compared exactly, as a paused rider may not creep at all. The index follows
    // the factory's order, which has to be the same as before the pause.
    for (const auto& r : run.factory().riders()) EXPECT_EQ(r->x(), xs[i++]);
}

} // namespace
