/*
 * Draws the offer of the companion app's rewards, with a close button and a link button that hands
 * over the player's tier code. The code is fetched at the press, so it follows progress made after
 * the dialog was built.
 */
#include "events/wumbel/WumbelLinkDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "events/EventPopup.hpp"
#include "events/wumbel/AppToApp.hpp"
#include "services/GameService.hpp"

namespace WumbelLinkDialog {

namespace {

using namespace platform;

// Holds nothing; it is only the type by which frameOf is asked for this dialog's frame.
struct Module {};

void build(DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.9, 0.9);
    f.addButton(DrawUtility::newCircleButton(g, "close", 220, -255, 0.5, 0.5, [&f](DrawUtility::Button&) {
         f.close();
     }))->name = "close";
    const DrawUtility::TextLineOptions shadowed{.isShadow = true};
    DrawUtility::newTextLine(g, "NEOウンベル栽培キットで\n使えるアイテム報酬が\n受け取れます。", 0, -140, 32,
                             46, shadowed)
        ->setFillColor(0, 0, 0);
    DrawUtility::newTextLine(g, "ウンベルコラボステージを\n10ステージ進む毎に\n受け取れる報酬が増加！", 0, 35,
                             32, 46, shadowed)
        ->setFillColor(0.9, 0.1, 0.1);
    f.addButton(DrawUtility::newButton(g, "wumbel_link_button.png", 0, 195, 1, 1, [](DrawUtility::Button&) {
         // The hand-over comes first and the analytics screen after it. Nothing here closes the
         // frame, so a later press runs both again.
         AppToApp::toWumbelNeo(AppToApp::currentTierCode());
         GoogleAnalytics::sendScreenEasyTracker("wumbel_incentive");
     }))->name = "link";
}

} // namespace

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<Module>().open(parent, EventPopup::style(), std::move(listener), build);
}

} // namespace WumbelLinkDialog
