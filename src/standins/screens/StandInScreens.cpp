/*
 * Turns rows of screen data into entries of the ScreenRegistry. A scene row becomes either a plain
 * StandInScene or another name for a scene made elsewhere; a dialog row opens a DialogFrame filled
 * in by openDialog and kept per name in the current game context, so that opening and closing
 * reach the same frame. The registered dialog callbacks hold references to the rows, which have to
 * stay in place for as long as the registry can call them. The built-in table is empty, so rows
 * come in through the overload that takes a span.
 */
#include "standins/screens/StandInScreens.hpp"

#include "core/DialogFrame.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace standins {

namespace {

using Kind = StandInScreen::Kind;
using Sends = StandInScreen::Sends;

// When a module lands, its row goes (see core/ScreenRegistry.hpp). Every screen the game
// opens is built now; a screen opened before its module exists gets its row here.
constexpr std::array<StandInScreen, 0> kScreens{};

// Where a stand-in scene leads: the stage list, where play starts for now.
constexpr const char* kLeaveTo = "dev_run";

void noteOnce(std::string_view name) {
    const std::string n(name);
    platform::logOnce("stand-in:" + n, "screen: " + n + " is a stand-in");
}

// One instance per dialog, as each dialog module keeps.
struct Frames {
    // The buttons of openDialog hold their frame by reference, so a frame is made once and then
    // reused, not replaced. std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<DialogFrame>, std::less<>> byName;
};

DialogFrame& frameOf(std::string_view name) {
    auto& byName = core::GameContext::current().moduleState<Frames>().byName;
    auto it = byName.find(name);
    if (it == byName.end()) it = byName.emplace(std::string(name), std::make_unique<DialogFrame>()).first;
    return *it->second;
}

// The values given, one a line from under the title down.
void showValues(platform::Group& g, const ScreenRegistry::Args& args) {
    std::string lines;
    for (const auto& a : args)
        lines += (lines.empty() ? "" : "\n") + a.name + ": " + ScreenRegistry::toText(a.value);
    // Without values there is no text object at all.
    if (lines.empty()) return;
    constexpr double top = -125, lineHeight = 32;
    // Half the block's height is added to its top, so that it grows downwards: one value gives
    // -109, three give -77.
    const double y = top + lineHeight * static_cast<double>(args.size()) / 2;
    auto body = DrawUtility::newTextLine(g, lines, 0, y, 26, lineHeight);
    body->setFillColor(0, 0, 0);
}

// Where the button leads once the stand-in closes: the next screen, or the run.
void goOn(const StandInScreen& row, const std::weak_ptr<platform::Group>& into) {
    // The parent may be gone by the time the button is tapped; then nothing is opened.
    auto parent = into.lock();
    if (row.then.empty() || !parent) return;
    // Set before the open, so that the next screen already finds it.
    if (!row.thenStageType.empty()) GameData::stageType() = std::string(row.thenStageType);
    ScreenRegistry::open(std::string(row.then), *parent, {}, [](const DialogEvent&) {});
}

void openDialog(const StandInScreen& row, platform::Group& parent, const ScreenRegistry::Args& args,
                DialogListener listener) {
    noteOnce(row.name);
    DialogStyle style;
    style.backdropAlpha = row.backdropAlpha;
    style.sendsWillClose = row.sends == Sends::WillCloseAndClosed;
    frameOf(row.name).open(parent, style, std::move(listener), [&row, &args, &parent](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = std::string(row.name); // the driver's dumps find it by name
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.9, 0.7);
        auto title = DrawUtility::newTextWithShadow(g, std::string(row.name), 0, -160, 36);
        title->setFillColor(1, 0, 0);
        showValues(g, args);
        // Held weakly, so that a waiting button does not keep the parent alive; goOn checks it.
        std::weak_ptr<platform::Group> into =
            std::static_pointer_cast<platform::Group>(parent.shared_from_this());
        f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", std::string(row.button), 0,
                                               150, 1, 1, 0, 0, 40, [&f, &row, into](DrawUtility::Button&) {
                                                   // A second tap during the close would otherwise open
                                                   // the next screen twice.
                                                   if (f.isClosing()) return;
                                                   f.close();
                                                   goOn(row, into);
                                               }));
        if (!row.result.empty()) {
            const std::string result(row.result);
            // This button only sends its result; the frame stays open.
            f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", result, 0, 60, 1, 1, 0, 0,
                                                   34,
                                                   [&f, result](DrawUtility::Button&) { f.send({result}); }));
        }
    });
}

class StandInScene final : public platform::Scene {
public:
    explicit StandInScene(std::string name) : m_name(std::move(name)) {}

    void create() override {
        noteOnce(m_name);
        auto bg = platform::make<platform::Rect>(&view(), platform::CONTENT_WIDTH, platform::CONTENT_HEIGHT);
        bg->x = platform::CONTENT_WIDTH / 2;
        bg->y = platform::CONTENT_HEIGHT / 2;
        bg->fill = {0.75, 0.85, 0.75, 1};
        // Every phase is consumed, but only the lifted finger leaves, so one tap makes one scene
        // change.
        bg->onTouch = [](platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::Ended) leave();
            return true;
        };
        auto title = DrawUtility::newTextWithShadow(view(), m_name, platform::CONTENT_WIDTH / 2, 400, 44);
        title->setFillColor(1, 0, 0);
        auto note = DrawUtility::newText(view(), "準備中", platform::CONTENT_WIDTH / 2, 480, 32);
        note->fill = {0, 0, 0, 1};
    }
    void show(platform::ScenePhase phase) override {
        // The back key is taken only in the Did phase, not while the scene is still coming in.
        if (phase == platform::ScenePhase::Did) SystemUtility::backKeyListener(view(), [] { leave(); });
    }

private:
    static void leave() { ScreenRegistry::gotoScene(kLeaveTo); }
    std::string m_name;
};

} // namespace

std::span<const StandInScreen> standInScreens() { return kScreens; }

void registerStandInScreens() { registerStandInScreens(kScreens); }

void registerStandInScreens(std::span<const StandInScreen> rows) {
    for (const auto& row : rows) {
        const std::string name(row.name);
        // A name already registered wins, so the real screens have to be registered before this
        // runs.
        if (ScreenRegistry::has(name)) continue;
        if (row.kind == Kind::Scene && !row.sceneAs.empty()) {
            const std::string as(row.sceneAs);
            // The other scene is looked up when this one is made, not here, so it may be
            // registered later.
            ScreenRegistry::addScene(
                name, [as] { return platform::Runtime::current().scenes().make(as); }, true);
            continue;
        }
        if (row.kind == Kind::Scene) {
            ScreenRegistry::addScene(
                name, [name] { return std::make_unique<StandInScene>(name); }, true);
            continue;
        }
        ScreenRegistry::Dialog dialog;
        // row refers to the element in the span itself, so the capture outlives this loop but not
        // the rows.
        dialog.open = [&row](platform::Group& parent, const ScreenRegistry::Args& args,
                             DialogListener listener) { openDialog(row, parent, args, std::move(listener)); };
        // Without the flag close stays unset in the registered entry.
        if (row.closedByOpener) dialog.close = [&row] { frameOf(row.name).close(); };
        ScreenRegistry::addDialog(name, std::move(dialog), true);
    }
}

} // namespace standins
