/*
 * Connects the run scene to the rider factory through the interfaces RunRiders, RunPlayer,
 * RivalSpawners and RiderReturns. FactoryRiders owns the factory; addPlayer records the world,
 * course and player, and must come before any spawner is asked for, since each spawner gets a copy
 * of those values. New computer riders are placed relative to the player at the moment they are
 * added. Spawners hold the factory and player weakly and add nothing when either is gone.
 */
#include "run/GameRiders.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "run/ComputerRider.hpp"
#include "run/GamePause.hpp"
#include "run/PlayerRider.hpp"

#include <cmath>

namespace Game {

namespace {

// Read when a spawner is requested, not when a rider is added, so a spawner already handed out
// keeps working after a change.
bool g_computerRiders = true;

// Passes the scene's calls to the player's rider and shares its ownership, so the rider object
// lives at least as long as this wrapper.
class FactoryPlayer final : public RunPlayer {
public:
    explicit FactoryPlayer(std::shared_ptr<CharaManager::PlayerRider> p) : m_p(std::move(p)) {}
    std::shared_ptr<CourseManager::Rider> rider() const override { return m_p; }
    double maxSpeed() const override { return m_p->maxSpeed(); }
    void setMaxSpeed(double v) override { m_p->setMaxSpeed(v); }
    JumpAnswer jump() override { return m_p->jump(); }
    int landingCount() const override { return m_p->landingCount(); }
    double spriteHeight() const override {
        const auto& sprite = m_p->spriteGroup();
        // The height as drawn, with the sprite's vertical scale: 100 at scale 0.5 gives 50. No
        // sprite gives 0.
        return sprite ? sprite->height() * sprite->yScale : 0;
    }

private:
    std::shared_ptr<CharaManager::PlayerRider> m_p;
};

// Where the scene's computer riders come in: left of the screen, beside the player's rider.
struct ComputerSpawn {
    // Weak, so that a spawner kept by the scene does not keep the factory alive. The course is a
    // plain pointer and must outlive every spawner.
    std::weak_ptr<CharaManager::Factory> factory;
    platform::GroupPtr world;
    CourseManager::Course* course = nullptr;
    std::weak_ptr<CharaManager::PlayerRider> player;
    CharaManager::Listener listener;

    // The rider layer's x of screen x `sx`.
    double screenX(double sx) const {
        double x = 0, y = 0;
        // The conversion uses the layer's position at this moment, so the same screen x gives
        // another world x as the layer scrolls.
        CourseManager::worldFields(*world).charaLayer->contentToLocal(sx, 0, x, y);
        return x;
    }

    // The scene's first values of a new rider.
    static void place(CharaManager::ComputerRider& r, double cap, double vx) {
        const double c = SystemUtility::FPS_C();
        r.setMaxSpeed(cap);
        r.setLinearVelocity(vx, 0);
        r.applyForce(30 * c, -30 * c);
        r.setRotate(-30);
    }

    // Enters 30 left of the screen edge and 50 above the player. Speed and cap are both 50 over
    // the player's, so it closes in from behind: a player moving at 300 gives a start at 350.
    void enemy(const std::string& kind) const {
        auto f = factory.lock();
        auto p = player.lock();
        if (!f || !p || !course) return;
        auto r = f->addEnemy(kind, world, *course, screenX(-30), p->y() - 50, 3000, p, listener);
        place(*r, p->maxSpeed() + 50, p->velocity().x + 50);
    }

    void dokuro(int rivalNo) const {
        auto f = factory.lock();
        auto p = player.lock();
        if (!f || !p || !course) return;
        // All four draws come from sideRandom(), in this order: x, y, cap, speed. Moving or adding
        // one changes the values of those after it.
        auto& rnd = platform::Runtime::current().sideRandom();
        const double x = screenX(-30) + rnd.range(30, 80);
        const double y = p->y() - rnd.range(400, 640);
        auto r = f->addDokuro("dokuro", world, *course, x, y, 3400, p, rivalNo, listener);
        const double cap = p->maxSpeed() + rnd.range(70, 100);
        place(*r, cap, p->velocity().x + rnd.range(70, 100));
    }

    // Adds "friend1" to "friend3"; the length check turns away names without exactly one character
    // after "friend". The digit spaces the companions out: "friend2" starts at screen x -60 and 60
    // above the player.
    void companion(const std::string& kind) const {
        auto f = factory.lock();
        auto p = player.lock();
        if (!f || !p || !course || kind.size() != 7) return;
        const int n = kind.back() - '0';
        // Twenty units of x make one metre, rounded up: x 1010 gives 51.
        const int metres = static_cast<int>(std::ceil(p->x() / 20));
        auto r = f->addFriend(kind, world, *course, screenX(-30.0 * n), p->y() - (40 + 10 * n),
                              CharaManager::companionMinSpin(metres), p, listener);
        // Starts 70 faster than the player to catch up, yet its cap is only the player's own top
        // speed.
        place(*r, p->maxSpeed(), p->velocity().x + 70);
    }
};

class FactorySpawners final : public RivalSpawners {
public:
    explicit FactorySpawners(ComputerSpawn s) : m_s(std::move(s)) {}
    void addDokuro(int rivalNo) override { m_s.dokuro(rivalNo); }
    void addEnemy(const std::string& kind) override { m_s.enemy(kind); }

private:
    ComputerSpawn m_s;
};

class FactoryReturns final : public RiderReturns {
public:
    explicit FactoryReturns(ComputerSpawn s) : m_s(std::move(s)) {}
    void addAgain(const std::string& kind) override {
        // True only when the name begins with "friend"; other kinds, such as "enemy" and
        // "solvick", come back by the enemy path.
        if (kind.rfind("friend", 0) == 0)
            m_s.companion(kind);
        else
            m_s.enemy(kind);
    }

private:
    ComputerSpawn m_s;
};

class FactoryRiders final : public RunRiders {
public:
    std::shared_ptr<RunPlayer> addPlayer(const platform::GroupPtr& world, CourseManager::Course& course,
                                         CharaManager::Listener listener) override {
        auto p = m_factory->addPlayer(world, course, std::move(listener));
        // The driver's dumps find the player by this name.
        if (p->object()) p->object()->name = "player";
        // These weak links must be taken before p is moved into the wrapper below. The wrapper is
        // what keeps the player from here on, besides the factory.
        m_player = p;
        m_playerRider = p;
        m_world = world;
        m_course = &course;
        return std::make_shared<FactoryPlayer>(std::move(p));
    }
    std::unique_ptr<RivalSpawners> rivalSpawners(CharaManager::Listener listener) override {
        if (!g_computerRiders) return nullptr;
        return std::make_unique<FactorySpawners>(spawn(std::move(listener)));
    }
    std::unique_ptr<RiderReturns> riderReturns(CharaManager::Listener listener) override {
        if (!g_computerRiders) return nullptr;
        return std::make_unique<FactoryReturns>(spawn(std::move(listener)));
    }
    const CharaManager::Factory* factory() const override { return m_factory.get(); }
    void dispose() override { m_factory->dispose(); }
    // If the player is gone this passes null, which matches no rider, so the whole list is handled
    // in its own order.
    void pause() override { pauseRiders(*m_factory, m_player.lock().get()); }
    void resume() override { resumeRiders(*m_factory, m_player.lock().get()); }

private:
    ComputerSpawn spawn(CharaManager::Listener listener) const {
        return {m_factory, m_world, m_course, m_playerRider, std::move(listener)};
    }

    std::shared_ptr<CharaManager::Factory> m_factory = CharaManager::create();
    std::weak_ptr<CharaManager::Rider> m_player;
    std::weak_ptr<CharaManager::PlayerRider> m_playerRider;
    platform::GroupPtr m_world;
    CourseManager::Course* m_course = nullptr;
};

} // namespace

std::unique_ptr<RunRiders> makeFactoryRiders() { return std::make_unique<FactoryRiders>(); }

void setComputerRiders(bool on) { g_computerRiders = on; }

} // namespace Game
