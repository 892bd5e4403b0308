#pragma once
#include "platform/Display.hpp"
#include "platform/Random.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

enum class ScenePhase { Will, Did };

// A scene owns its view group; it is built fresh on every visit and destroyed when left.
class Scene {
public:
    virtual ~Scene() = default;
    virtual void create() {}
    virtual void show(ScenePhase) {}
    virtual void hide(ScenePhase) {}
    virtual void destroy() {}
    Group& view() { return *m_view; }
    const GroupPtr& viewPtr() const { return m_view; }
    const std::string& sceneName() const { return m_name; }
    // Draws of the scene's own, from its create on, so that what it draws leaves the process's
    // generator as it was (a demonstration course before a seeded run). Call from the constructor.
    void useOwnRandom(uint64_t seed) { m_random = std::make_unique<Random>(seed); }
    Random* ownRandom() const { return m_random.get(); }

private:
    friend class SceneManager;
    GroupPtr m_view = std::make_shared<Group>();
    std::string m_name;
    std::unique_ptr<Random> m_random;
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    explicit SceneManager(Group& layer) : m_layer(layer) {}
    ~SceneManager();

    void registerScene(const std::string& name, Factory f) { m_factories[name] = std::move(f); }
    bool hasScene(const std::string& name) const { return m_factories.count(name) != 0; }
    // A scene made by the factory of name, not shown; null when there is none.
    std::unique_ptr<Scene> make(const std::string& name) const {
        auto it = m_factories.find(name);
        return it == m_factories.end() || !it->second ? nullptr : it->second();
    }
    // Queued; done between frames: new create → new show will → old hide → old destroy → new show did.
    bool gotoScene(const std::string& name);
    // Runs a queued change; called by the runtime between frames.
    void applyPending();
    Scene* current() const { return m_current.get(); }
    std::string currentName() const { return m_current ? m_current->m_name : std::string(); }
    bool hasPending() const { return !m_pending.empty(); }
    // Destroys the current scene (application exit).
    void destroyCurrent();
    // The generator of the scene being made, else of the current one; null when it has none.
    Random* sceneRandom() const;

private:
    Group& m_layer;
    std::map<std::string, Factory> m_factories;
    std::unique_ptr<Scene> m_current;
    std::string m_pending;
    Scene* m_making = nullptr;
};

} // namespace platform
