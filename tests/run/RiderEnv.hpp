#pragma once
#include "run/CharaManager.hpp"
#include "run/CourseEnv.hpp"
#include "run/PlayerRider.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ridertest {

using CharaManager::ContactCopy;
using CharaManager::PlayerRider;
using CharaManager::RiderEvent;

// A course environment with a rider factory and the player's rider on it. The course is
// made but not started: tests lay what they need, or start it for a real run.
class RiderEnv : public coursetest::CourseEnv {
public:
    explicit RiderEnv(int fps = 60, double cap = 350) : CourseEnv(fps) {
        CharaManager::module().addTermsCount = [this](const std::string& key) { terms.push_back(key); };
        make("run");
        factory = CharaManager::create();
        player = factory->addPlayer(world, *course, [this](const RiderEvent& ev) { events.push_back(ev); });
        player->setMaxSpeed(cap);
    }
    ~RiderEnv() {
        factory.reset();
        player.reset();
    }

    // A long flat road under the rider's start.
    void flatRoad(double length = 6000) {
        course->moveCursor(-200, 0);
        course->createRoad(length, 0);
    }

    int countEvents(const std::string& action) const {
        int n = 0;
        for (const auto& e : events) n += e.action == action;
        return n;
    }

    // Queues a contact that begins with a piece as the physics step would.
    void contact(const std::string& attr, const std::string& attr2 = "normal", int id = 0,
                 platform::CollisionPhase phase = platform::CollisionPhase::Began) {
        ContactCopy c;
        c.attr = attr;
        c.attr2 = attr2;
        c.id = id;
        player->state().collisionQueue.push_back({player->body(), phase, c});
    }

    std::unique_ptr<CharaManager::Factory> factory;
    std::shared_ptr<PlayerRider> player;
    std::vector<RiderEvent> events;
    std::vector<std::string> terms;
};

} // namespace ridertest
