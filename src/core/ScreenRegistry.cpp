/*
 * Maps each screen name to a dialog or a scene factory, in a table held by the current game
 * context. Dialogs are run straight from the table by open and close. Scenes take a detour: the
 * runtime's scene manager gets a small callback that comes back to makeScene, which looks up the
 * factory at that moment. The argument readers pick a value by name and exact type, and otherwise
 * give the caller's default.
 */
#include "core/ScreenRegistry.hpp"

#include "core/GameContext.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <cmath>
#include <map>
#include <sstream>

namespace ScreenRegistry {

namespace {

// Either the dialog or the scene is filled, since both add functions reset the entry before
// setting their part.
struct Entry {
    Dialog dialog;
    platform::SceneManager::Factory scene;
    bool standIn = false;
};

struct Table {
    // The transparent comparator lets find search by string_view without building a string.
    std::map<std::string, Entry, std::less<>> entries;
};

Table& table() { return core::GameContext::current().moduleState<Table>(); }

// The pointer stays valid while other names are added, but registering the same name again
// overwrites what it points to.
const Entry* find(std::string_view name) {
    auto& entries = table().entries;
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

const Value* findArg(const Args& args, std::string_view name) {
    // With duplicate names the first one wins.
    for (const auto& a : args)
        if (a.name == name) return &a.value;
    return nullptr;
}

} // namespace

int64_t intArg(const Args& args, std::string_view name, int64_t orElse) {
    const Value* v = findArg(args, name);
    if (v && std::holds_alternative<int64_t>(*v)) return std::get<int64_t>(*v);
    return orElse;
}

double numberArg(const Args& args, std::string_view name, double orElse) {
    const Value* v = findArg(args, name);
    if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
    // Integers widen here, so 3 reads as 3.0; intArg does not accept 3.0 in return.
    if (v && std::holds_alternative<int64_t>(*v)) return static_cast<double>(std::get<int64_t>(*v));
    return orElse;
}

bool flagArg(const Args& args, std::string_view name, bool orElse) {
    const Value* v = findArg(args, name);
    if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
    return orElse;
}

std::string textArg(const Args& args, std::string_view name, const std::string& orElse) {
    const Value* v = findArg(args, name);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return orElse;
}

std::string toText(const Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        std::ostringstream out;
        // Default stream precision keeps six significant digits: 0.1234567 gives "0.123457", and
        // 2.0 gives "2".
        out << *d;
        return out.str();
    }
    return std::get<std::string>(value);
}

void addDialog(const std::string& name, Dialog dialog, bool standIn) {
    auto& e = table().entries[name];
    e = Entry{};
    e.dialog = std::move(dialog);
    e.standIn = standIn;
}

void addScene(const std::string& name, platform::SceneManager::Factory factory, bool standIn) {
    auto& e = table().entries[name];
    // Drops any dialog held under this name, so open then fails for it.
    e = Entry{};
    e.scene = std::move(factory);
    e.standIn = standIn;
    // Looked up when the scene is made, so a later registration takes its place.
    if (platform::Runtime::hasCurrent())
        platform::Runtime::current().scenes().registerScene(name, [name] { return makeScene(name); });
}

bool has(std::string_view name) { return find(name) != nullptr; }

bool isScene(std::string_view name) {
    const Entry* e = find(name);
    return e && e->scene;
}

bool isStandIn(std::string_view name) {
    const Entry* e = find(name);
    return e && e->standIn;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, e] : table().entries) out.push_back(name);
    return out;
}

std::vector<std::string> standInNames() {
    std::vector<std::string> out;
    for (const auto& [name, e] : table().entries)
        if (e.standIn) out.push_back(name);
    return out;
}

// True means the opener ran; on false the listener is discarded uncalled.
bool open(const std::string& name, platform::Group& parent, const Args& args, DialogListener listener) {
    const Entry* e = find(name);
    if (!e || !e->dialog.open) {
        platform::logLine("screen: no dialog named " + name);
        return false;
    }
    // A copy: the dialog may register another under its name while it opens.
    auto openFn = e->dialog.open;
    openFn(parent, args, std::move(listener));
    return true;
}

// False for an unknown name, a scene, or a dialog registered without a close function; nothing is
// logged.
bool close(const std::string& name) {
    const Entry* e = find(name);
    if (!e || !e->dialog.close) return false;
    auto closeFn = e->dialog.close;
    closeFn();
    return true;
}

bool gotoScene(const std::string& name) { return platform::Runtime::current().scenes().gotoScene(name); }

// Null when the name is unknown or belongs to a dialog.
std::unique_ptr<platform::Scene> makeScene(const std::string& name) {
    const Entry* e = find(name);
    if (!e || !e->scene) return nullptr;
    return e->scene();
}

} // namespace ScreenRegistry
