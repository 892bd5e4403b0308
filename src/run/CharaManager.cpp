/*
 * Creates riders, keeps them in a list shared with them and disposes of them together. A rider is
 * made, listed and then started; the factory's destructor runs dispose, which empties the list.
 */
#include "run/CharaManager.hpp"

#include "core/GameContext.hpp"
#include "run/PlayerRider.hpp"
#include "run/Terms.hpp"

namespace CharaManager {

// The qualified name reaches the free function; the member being initialised has the same name.
ModuleState::ModuleState() : addTermsCount([](const std::string& key) { CharaManager::addTermsCount(key); }) {}

ModuleState& module() { return core::GameContext::current().moduleState<ModuleState>(); }

bool getGrowStatus() { return module().grow; }
void setGrowStatus(bool on) { module().grow = on; }

Factory::Factory() : m_state(std::make_shared<FactoryState>()) {}
Factory::~Factory() { dispose(); }

std::shared_ptr<PlayerRider> Factory::addPlayer(const platform::GroupPtr& world,
                                                CourseManager::Course& course, Listener listener) {
    auto player = std::make_shared<PlayerRider>(m_state, world, course, std::move(listener));
    player->make();
    add(player);
    return player;
}

void Factory::add(const std::shared_ptr<Rider>& rider) {
    if (!rider) return;
    // Listed before it starts, so the rider is already in the shared list when start runs.
    m_state->riders.push_back(rider);
    rider->start();
}

void Factory::dispose() {
    while (!m_state->riders.empty()) {
        // This copy keeps the rider alive while it disposes of itself and may leave the list.
        // Comparing with it afterwards avoids erasing the next rider by mistake and guarantees
        // that every pass shortens the list.
        auto first = m_state->riders.front();
        first->dispose();
        // A rider disposed of before it joined the list leaves its entry here.
        if (!m_state->riders.empty() && m_state->riders.front() == first)
            m_state->riders.erase(m_state->riders.begin());
    }
}

std::unique_ptr<Factory> create() {
    // Only this flag is reset; inSea and inPotMode keep their values from one factory to the next.
    module().grow = false;
    return std::make_unique<Factory>();
}

} // namespace CharaManager
