/*
 * Changes scenes in two steps: gotoScene only notes a registered name, and applyPending later
 * builds the new scene before it hides and destroys the old one. A change asked for by a scene
 * callback during that work is picked up by the same loop.
 */
#include "platform/Scenes.hpp"

#include "platform/Log.hpp"

namespace platform {

SceneManager::~SceneManager() = default;

bool SceneManager::gotoScene(const std::string& name) {
    if (!hasScene(name)) {
        logLine("scene: no scene named " + name);
        return false;
    }
    m_pending = name;
    return true;
}

void SceneManager::applyPending() {
    while (!m_pending.empty()) {
        std::string name = std::move(m_pending);
        m_pending.clear();
        auto& factory = m_factories[name];
        auto next = factory ? factory() : nullptr;
        // The current scene stays up when the new one can't be made.
        if (!next) {
            logLine("scene: " + name + " could not be made");
            continue;
        }
        next->m_name = name;
        m_layer.insert(next->m_view);
        // Until m_current is replaced, this lets drawsAside answer for the scene being built.
        m_making = next.get();
        next->create();
        next->show(ScenePhase::Will);
        m_making = nullptr;
        std::unique_ptr<Scene> old = std::move(m_current);
        m_current = std::move(next);
        if (old) {
            old->hide(ScenePhase::Will);
            old->hide(ScenePhase::Did);
            old->destroy();
            old->m_view->removeSelf();
        }
        m_current->show(ScenePhase::Did);
    }
}

bool SceneManager::drawsAside() const {
    const Scene* drawing = m_making ? m_making : m_current.get();
    return drawing && drawing->drawsAside();
}

void SceneManager::destroyCurrent() {
    if (!m_current) return;
    // current() is already null while the old scene's callbacks run.
    auto old = std::move(m_current);
    old->hide(ScenePhase::Will);
    old->hide(ScenePhase::Did);
    old->destroy();
    old->m_view->removeSelf();
}

} // namespace platform
