#pragma once
#include "platform/Display.hpp"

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
    // Every draw of the scene, from its create on, comes from the side generator: what it shows
    // shapes no run (a demonstration course), so the run after it keeps its seed's course.
    // Call from the constructor.
    void drawAside() { m_drawsAside = true; }
    bool drawsAside() const { return m_drawsAside; }

private:
    friend class SceneManager;
    GroupPtr m_view = std::make_shared<Group>();
    std::string m_name;
    bool m_drawsAside = false;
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
    // Whether the scene being made, else the current one, draws from the side generator.
    bool drawsAside() const;

private:
    Group& m_layer;
    std::map<std::string, Factory> m_factories;
    std::unique_ptr<Scene> m_current;
    std::string m_pending;
    Scene* m_making = nullptr;
};

} // namespace platform
