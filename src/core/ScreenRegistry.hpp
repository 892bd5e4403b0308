#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"
#include "platform/Scenes.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Scenes and dialogs by the name the game opens them with ("ResultDialog", "MainMapDialog",
// "ReTitle"...), so that a screen reaches another without including it. The app layer fills
// the table of the current game context at start (app/Registrations.cpp); a name whose module
// is not built yet opens its stand-in (src/standins/screens), which says so once in the log.
//
// When a screen's module lands: register the real one in app/Registrations.cpp, before the
// stand-ins, with addDialog (or addScene) under the same name, and delete the name's row from
// the table in src/standins/screens/StandInScreens.cpp. The callers keep opening it by name.
namespace ScreenRegistry {

// A value given to a screen by its opener, named as the screen's open names its argument
// ("score", "isNewBest", "reward"...).
using Value = std::variant<bool, int64_t, double, std::string>;
struct Arg {
    std::string name;
    Value value;
};
using Args = std::vector<Arg>;

// The argument of that name, or orElse when there is none or it is of another kind (a whole
// number reads as a number too).
int64_t intArg(const Args& args, std::string_view name, int64_t orElse = 0);
double numberArg(const Args& args, std::string_view name, double orElse = 0);
bool flagArg(const Args& args, std::string_view name, bool orElse = false);
std::string textArg(const Args& args, std::string_view name, const std::string& orElse = {});
// The value as a player would read it.
std::string toText(const Value& value);

struct Dialog {
    // Builds the dialog into parent; it tells the listener its events.
    std::function<void(platform::Group& parent, const Args& args, DialogListener listener)> open;
    // Closing by its opener, for the dialogs that have it (the communication overlay).
    std::function<void()> close;
};

// A later registration of a name replaces the earlier one.
void addDialog(const std::string& name, Dialog dialog, bool standIn = false);
// Also puts the name on the current runtime's scene list, made through this table.
void addScene(const std::string& name, platform::SceneManager::Factory factory, bool standIn = false);

bool has(std::string_view name);
bool isScene(std::string_view name);
bool isStandIn(std::string_view name);
// Every registered name, and those still opening a stand-in, in name order.
std::vector<std::string> names();
std::vector<std::string> standInNames();

// False, with a line in the log, for a name not registered as a dialog.
bool open(const std::string& name, platform::Group& parent, const Args& args, DialogListener listener);
// False for a dialog that has no close of its own.
bool close(const std::string& name);
// The scene change, queued as every scene change is; the runtime's own scenes ("Game", the
// development scenes) go by name too.
bool gotoScene(const std::string& name);
// The scene registered under name; null when there is none.
std::unique_ptr<platform::Scene> makeScene(const std::string& name);

} // namespace ScreenRegistry
