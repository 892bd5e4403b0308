/*
 * Lays out a column of buttons that launch the companion app, one for each tier code and one for
 * the code 0. The frame and the kept listener live in the game context, so they outlast the call
 * that opens the panel.
 */
#include "events/wumbel/WumbelDebugDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "events/EventPopup.hpp"
#include "events/wumbel/AppToApp.hpp"

#include <array>
#include <utility>

namespace WumbelDebugDialog {

namespace {

using namespace platform;

struct Module {
    DialogFrame frame;
    DialogListener kept;
};

// Top to bottom: tiers 1 to 6, then the code 0. The first label's digit is full-width.
constexpr std::array<std::pair<const char*, int>, 7> kButtons = {{{"ウンベル遷移１", 1},
                                                                  {"ウンベル遷移2", 2},
                                                                  {"ウンベル遷移3", 3},
                                                                  {"ウンベル遷移4", 4},
                                                                  {"ウンベル遷移5", 5},
                                                                  {"ウンベル遷移6", 6},
                                                                  {"ウンベル遷移0", 0}}};

void build(DialogFrame& f) {
    // The frame's group is filled from the top down; the close button captures the frame by
    // reference, which holds because the frame sits in the module state.
    Group& g = *f.group();
    g.name = NAME;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.3);
    f.addButton(DrawUtility::newCircleButton(g, "close", 245, -385, 0.5, 0.5, [&f](DrawUtility::Button&) {
         f.close();
     }))->name = "close";
    double y = -300;
    for (const auto& [label, tier] : kButtons) {
        // Copied into a plain local because C++17 lambdas cannot capture a structured binding;
        // held by value, so each button keeps its own tier.
        const int k = tier;
        f.addButton(DrawUtility::newTextButton(g, "button_wide.png", label, 0, y, 0.7, 0.7, 0, 0, 50,
                                               [k](DrawUtility::Button&) {
                                                   AppToApp::toWumbelNeo(
                                                       k == 0 ? UrlSchemeParam{0}
                                                              : WumbelLevelList::getUrlSchemeParam(k));
                                               }))
            ->name = "tier" + std::to_string(k);
        // Seven buttons from -300 in steps of 95 put the last one at 270.
        y += 95;
    }
}

} // namespace

// The frame itself gets an empty listener. The caller's replaces the kept one only when the
// frame's open returns true; otherwise the earlier one stays.
void open(Group& parent, DialogListener listener) {
    Module& m = core::GameContext::current().moduleState<Module>();
    // Kept, as the panel was made to, and never told anything.
    if (m.frame.open(parent, EventPopup::style(), {}, build)) m.kept = std::move(listener);
}

} // namespace WumbelDebugDialog
