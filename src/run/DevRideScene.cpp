/*
 * Runs the player's real rider on a run's course with a minimal display: a distance, a status line
 * and a full-screen touch pad. A tap goes to the rider as a jump until its "gameover" event
 * arrives; after that a tap opens the scene again. Meanwhile a frame callback turns the rider's x
 * into metres, and a timer raises the top speed. The course has to exist before the rider, which
 * is created on it, and the callbacks must stop before either is torn down.
 */
#include "run/DevRideScene.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/TimerManager.hpp"
#include "platform/Physics.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"
#include "run/PlayerRider.hpp"

#include <algorithm>
#include <cmath>

namespace CharaManager {

namespace {

using platform::TouchEvent;
using platform::TouchPhase;

class DevRideScene final : public platform::Scene {
public:
    void create() override {
        auto& rt = platform::Runtime::current();
        m_physics = std::make_unique<platform::PhysicsWorld>(rt);
        m_physics->start();
        GameData::init();
        auto background = platform::Group::create(&view());
        m_world = CourseManager::newWorld(view());
        auto& wf = CourseManager::worldFields(*m_world);
        wf.scale = wf.defaultScale = 1;
        auto top = platform::Group::create(&view());

        CourseManager::Options o;
        o.topLayer = top;
        m_course = CourseManager::create("run", m_world, *m_physics, o);
        m_course->createBG(*background);
        m_course->createRoad(640, 0);
        m_course->start();

        m_factory = CharaManager::create();
        // The callback captures this scene, so the rider must not send events after the scene is
        // gone; destroy() disposes the factory first.
        m_player = m_factory->addPlayer(m_world, *m_course, [this](const RiderEvent& ev) { onRider(ev); });
        m_player->setMaxSpeed(GameConst::PLAYER_BASIC_SPEED);
        m_course->setCameraTarget(m_player);
        m_course->setPlayer(m_player);
        m_timers.set(
            5000,
            [this](const platform::TimerEvent&) {
                // Each 5 seconds add 10 until the limit. The min() trims the last step: 4 below
                // the limit, the speed rises by 4. The cast is there because min() needs both
                // arguments of one type.
                if (m_player->maxSpeed() < GameConst::PLAYER_MAX_SPEED)
                    m_player->setMaxSpeed(
                        std::min(m_player->maxSpeed() + 10, double(GameConst::PLAYER_MAX_SPEED)));
            },
            0);
        m_loops.add([this](const platform::FrameEvent&) { score(); });

        // Everything on screen takes the touch: the whole screen is the jump button.
        auto pad =
            platform::make<platform::Rect>(top.get(), platform::CONTENT_WIDTH, platform::CONTENT_HEIGHT);
        pad->x = platform::CONTENT_WIDTH / 2;
        pad->y = platform::CONTENT_HEIGHT / 2;
        pad->alpha = 0;
        // With an alpha of 0 the pad would otherwise be passed over by touches.
        pad->isHitTestable = true;
        // Just the start of a touch counts, so holding or dragging gives no further jumps.
        // Returning true keeps every phase of the touch from going on to objects below.
        pad->onTouch = [this](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) tap();
            return true;
        };
        m_distance = DrawUtility::newTextWithShadow(*top, "0 m", platform::CONTENT_WIDTH / 2, 60, 40);
        m_status =
            DrawUtility::newTextWithShadow(*top, "タップでジャンプ", platform::CONTENT_WIDTH / 2, 120, 30);
    }

    void destroy() override {
        // The frame callback and the timer both use m_player, so they end before it is released.
        // The factory and the player go before the course they ride on.
        m_loops.clearAll();
        m_timers.cancelAll();
        if (m_factory) m_factory->dispose();
        m_factory.reset();
        m_player.reset();
        if (m_course) m_course->dispose();
        m_course.reset();
        view().removeAll();
        m_physics.reset();
    }

private:
    void tap() {
        // Once the ride is over the tap must not reach jump(), hence the return.
        if (m_over) {
            platform::Runtime::current().scenes().gotoScene(sceneName());
            return;
        }
        // A refused jump still refreshes the line, so the count and the combo can be read after
        // every tap.
        const JumpResult r = m_player->jump();
        m_status->setText((r.accepted ? "ジャンプ " : "ジャンプ不可 ") + std::to_string(r.jumpCount) +
                          "  コンボ " + std::to_string(m_player->landingCount()));
    }

    void onRider(const RiderEvent& ev) {
        // Other events, gem pick-ups among them, are ignored: this scene keeps no points.
        if (ev.action != "gameover") return;
        m_over = true;
        m_status->setText("ゲームオーバー　タップでもう一度");
    }

    void score() {
        // Stops the distance at the crash, even if the rider's body still moves.
        if (m_player->isGameover()) return;
        // 20 units make a metre, and a started metre counts: x = 641 gives 33.
        GameData::scoreDistance() = static_cast<int>(std::ceil(m_player->x() / 20));
        m_distance->setText(std::to_string(GameData::scoreDistance()) + " m");
    }

    std::unique_ptr<platform::PhysicsWorld> m_physics;
    platform::GroupPtr m_world;
    std::unique_ptr<CourseManager::Course> m_course;
    std::unique_ptr<Factory> m_factory;
    std::shared_ptr<PlayerRider> m_player;
    TimerManager m_timers;
    LoopManager m_loops;
    std::shared_ptr<DrawUtility::ShadowText> m_distance, m_status;
    bool m_over = false;
};

} // namespace

void registerDevRideScene(platform::Runtime& rt) {
    rt.scenes().registerScene("dev_ride", [] { return std::make_unique<DevRideScene>(); });
}

} // namespace CharaManager
