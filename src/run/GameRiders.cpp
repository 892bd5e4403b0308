#include "run/GameRiders.hpp"

#include "run/GamePause.hpp"
#include "run/PlayerRider.hpp"

namespace Game {

namespace {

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
        return sprite ? sprite->height() * sprite->yScale : 0;
    }

private:
    std::shared_ptr<CharaManager::PlayerRider> m_p;
};

class FactoryRiders final : public RunRiders {
public:
    std::shared_ptr<RunPlayer> addPlayer(const platform::GroupPtr& world, CourseManager::Course& course,
                                         CharaManager::Listener listener) override {
        auto p = m_factory->addPlayer(world, course, std::move(listener));
        // The driver's dumps find the player by this name.
        if (p->object()) p->object()->name = "player";
        m_player = p;
        return std::make_shared<FactoryPlayer>(std::move(p));
    }
    void dispose() override { m_factory->dispose(); }
    void pause() override { pauseRiders(*m_factory, m_player.lock().get()); }
    void resume() override { resumeRiders(*m_factory, m_player.lock().get()); }

private:
    std::unique_ptr<CharaManager::Factory> m_factory = CharaManager::create();
    std::weak_ptr<CharaManager::Rider> m_player;
};

} // namespace

std::unique_ptr<RunRiders> makeFactoryRiders() { return std::make_unique<FactoryRiders>(); }

} // namespace Game
