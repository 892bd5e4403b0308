#pragma once
#include <span>
#include <string_view>

// The screens whose modules are not built yet. Each name opens a stand-in that shows the name
// and the values it was given and sends the events its opener waits for: a dialog on the
// common dialog frame with an "OK" button (and, where the dialog has a result of its own, a
// button sending it) that the back key stands for once enabled; a scene that shows its name
// and goes back to the stage list on a tap or the back key, or a scene that for now is another.
namespace standins {

struct StandInScreen {
    enum class Kind { Dialog, Scene };
    enum class Sends { Closed, WillCloseAndClosed };

    std::string_view name;
    Kind kind = Kind::Dialog;
    Sends sends = Sends::Closed;
    double backdropAlpha = 0.58;
    // A result the dialog sends and stays open ("reboot"); empty for none.
    std::string_view result = {};
    // The opener may close it (ScreenRegistry::close).
    bool closedByOpener = false;
    // The button that closes it, and that the back key stands for.
    std::string_view button = "OK";
    // A scene that is, for now, this other registered scene.
    std::string_view sceneAs = {};
    // The screen its button goes on to, opened into the same parent as it closes, and the
    // stage type set first (none: left as it is).
    std::string_view then = {};
    std::string_view thenStageType = {};
};

// Every name still standing in.
std::span<const StandInScreen> standInScreens();

// Registers the stand-in of each listed name that has no screen registered yet.
void registerStandInScreens();
// The same for these rows, which must outlive the registry.
void registerStandInScreens(std::span<const StandInScreen> rows);

} // namespace standins
