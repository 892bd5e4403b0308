// A set of three gold big gems on the real riders and course: the gold pot leads into a second
// one, and the rider tells the run so.
#include "run/GameEnv.hpp"

#include "run/GameRiders.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gametest;
using Strings = std::vector<std::string>;

// The rider factory's riders, with the player's pot events written down on their way.
class RecordingRiders final : public Game::RunRiders {
public:
    explicit RecordingRiders(Strings& log) : m_inner(Game::makeFactoryRiders()), m_log(log) {}
    std::shared_ptr<Game::RunPlayer> addPlayer(const platform::GroupPtr& world, CourseManager::Course& course,
                                               CharaManager::Listener listener) override {
        Strings* log = &m_log;
        return m_inner->addPlayer(world, course, [log, listener](const CharaManager::RiderEvent& ev) {
            if (ev.action == "startDonabe" || ev.action == "endDonabe") log->push_back(ev.action + " " + ev.type);
            listener(ev);
        });
    }
    void dispose() override { m_inner->dispose(); }
    void pause() override { m_inner->pause(); }
    void resume() override { m_inner->resume(); }

private:
    std::unique_ptr<Game::RunRiders> m_inner;
    Strings& m_log;
};

TEST(GoldPotRun, AnAllGoldSetRollsThroughTwoGoldPots) {
    GameEnv env;
    Strings events;
    env.rt->scenes().registerScene("goldrun", [&events] {
        Game::Services s = Game::defaultServices();
        s.riders = [&events] { return std::make_unique<RecordingRiders>(events); };
        s.returnScene = "before";
        return std::make_unique<Game::GameScene>(s);
    });
    env.rt->scenes().gotoScene("before");
    env.frames(1);
    env.rt->scenes().gotoScene("goldrun");
    env.frames(1);
    auto* scene = dynamic_cast<Game::GameScene*>(env.rt->scenes().current());
    ASSERT_TRUE(scene);
    // As the player's third gold gem leaves the course.
    auto& course = *scene->course();
    course.setSuperDropNumColor1(3);
    course.setSuperDropNumColor2(3);
    course.setSuperDropNumColor3(3);
    course.setDBAppearFlg(true);
    course.setDBGoldStartFlg(true);
    course.state().itemDue = true;
    GameData::superDropNum() = 3;

    const Strings whole = {"startDonabe nomalStart", "endDonabe goldContinue", "startDonabe goldContinue",
                           "endDonabe goldEnd"};
    for (int frame = 0; frame < 60 * 120 && events.size() < whole.size() && !scene->hasEnded(); ++frame)
        env.frames(1);
    EXPECT_EQ(events, whole) << "at " << GameData::scoreDistance() << " m";
    EXPECT_EQ(course.getDBgoldContinue(), 0);
}

} // namespace
