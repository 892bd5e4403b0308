#include "app/Lifecycle.hpp"

#include "core/SystemUtility.hpp"

namespace app {

void installLifecycle(platform::Runtime& rt) {
    rt.addSystemListener([](const platform::SystemEvent& ev) {
        if (ev.type != platform::SystemEventType::Resume) return;
        // A copy: the hook may clear itself while it runs.
        auto hook = SystemUtility::resumeEventListener();
        if (hook) hook();
    });
    rt.addKeyListener([](const platform::KeyEvent& ev) {
        if (ev.keyName != "back") return false;
        if (ev.phase == platform::KeyPhase::Down) SystemUtility::callBackKeyListener();
        return true;
    });
}

} // namespace app
