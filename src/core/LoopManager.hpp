#pragma once
#include "platform/Runtime.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A set of per-frame listeners owned by one owner. A listener is identified by the pointer
// `add` returns; the owner keeps it to remove the listener later. Destroying the set
// unregisters everything in it.
class LoopManager {
public:
    using Function = std::function<void(const platform::FrameEvent&)>;
    using Listener = std::shared_ptr<const Function>;

    LoopManager() = default;
    ~LoopManager();
    LoopManager(const LoopManager&) = delete;
    LoopManager& operator=(const LoopManager&) = delete;

    // Appends the listener and registers it for the per-frame event.
    Listener add(Function fn);
    // The same for a listener made earlier; one already in the set is left as it is.
    Listener add(const Listener& listener);
    // Unregisters it and takes it out of the set; one not in the set is ignored.
    void remove(const Listener& listener);
    // Unregisters every listener and keeps the list.
    void pauseAll();
    // Registers the listeners again, in list order, behind every listener registered now.
    void resumeAll();
    void clearAll();

    size_t size() const { return m_loops.size(); }
    bool contains(const Listener& listener) const;

private:
    struct Entry {
        Listener fn;
        std::optional<platform::ListenerId> registration;
    };
    static void registerEntry(Entry& e);
    static void unregisterEntry(Entry& e);

    std::vector<Entry> m_loops;
};
