/*
 * Prepares a start of the game: the frame rate is settled before a runtime exists, then the game's
 * parts are hooked into the finished runtime.
 */
#include "app/Entry.hpp"

#include "app/DevDialogScene.hpp"
#include "app/Lifecycle.hpp"
#include "app/Registrations.hpp"
#include "app/RunEntry.hpp"
#include "core/FPSManager.hpp"
#include "platform/DevScene.hpp"
#include "run/DevCourseScene.hpp"
#include "run/DevRideScene.hpp"

namespace app {

int startFrameRate(const std::string& documents, int commandLine) {
    if (commandLine) return commandLine;
    // A temporary reader given the documents folder alone, as no runtime is there yet to lend its
    // own.
    const platform::Files files(documents, {}, {});
    return FPSManager::rateOf(files.read(FPSManager::FILE_NAME, platform::FileKind::Settings));
}

void installGame(platform::Runtime& rt, const std::vector<std::string>& launchArgs) {
    installLifecycle(rt);
    platform::registerDevScene(rt);
    registerDevDialogScene(rt);
    CourseManager::registerDevCourseScenes(rt);
    CharaManager::registerDevRideScene(rt);
    registerRunScenes(rt);
    installServices();
    registerScreens();
    // Queued last, so the listeners and scenes above are in place when Start arrives.
    rt.queueSystem({platform::SystemEventType::Start, launchArgs});
}

} // namespace app
