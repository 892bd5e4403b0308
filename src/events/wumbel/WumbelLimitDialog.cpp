/*
 * Draws a notice with a close button and one that opens a store page in the browser. The address
 * is put together by storeAddress at each press, from the setting as it stands then, and not when
 * the dialog is built.
 */
#include "events/wumbel/WumbelLimitDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/Share.hpp"
#include "events/EventPopup.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "services/GameService.hpp"

namespace WumbelLimitDialog {

namespace {

using namespace platform;

constexpr const char* URL_KEY = "wumbel_limit_store_url";
constexpr const char* REFERRER =
    "utm_source=VelkaroZev&utm_medium=StageSelectButton&utm_campaign=VelkaroZevRecommend";

// Holds nothing; it is only the type by which frameOf is asked for this dialog's frame.
struct Module {};

void openStore() {
    const std::string address = storeAddress();
    // Without a setting the press opens nothing and only logs; the dialog stays as it is.
    if (address.empty()) {
        logOnce(std::string("store:") + URL_KEY, std::string("store: no address in the setting ") + URL_KEY);
        return;
    }
    Runtime::current().urlOpener().openURL(address);
}

void build(DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.9, 0.8);
    f.addButton(DrawUtility::newCircleButton(g, "close", 220, -225, 0.5, 0.5, [&f](DrawUtility::Button&) {
         f.close();
     }))->name = "close";
    DrawUtility::newTextLine(
        g, "先着プレゼントの\n応募ページを表示します\n\n先着のため早期に\n終了の場合はご了承ください。", 0,
        -60, 30, 46)
        ->setFillColor(0, 0, 0);
    f.addButton(DialogKit::newWideBlackButton(g, "プレゼントを見る", 150, 1.3, 30, [](DrawUtility::Button&) {
         openStore();
     }))->name = "present";
}

// Live buttons as the event popups have, and no "willClose".
DialogStyle limitStyle() {
    DialogStyle s = EventPopup::style();
    s.sendsWillClose = false;
    return s;
}

} // namespace

std::string storeAddress() {
    const std::string base = Runtime::current().settings().get(URL_KEY);
    if (base.empty()) return {};
    // A setting that already has a query is continued with '&': "page?id=5" becomes
    // "page?id=5&mt=8&referrer=...", while "page" becomes "page?mt=8&referrer=...".
    const char join = base.find('?') == std::string::npos ? '?' : '&';
    // REFERRER has '=' and '&' of its own. Encoded, it stays one value; plain, its parts would
    // become parameters of the page's query.
    return base + join + "mt=8&referrer=" + Share::encodeText(REFERRER);
}

void open(Group& parent, DialogListener listener) {
    // The screen is reported only when open says that the frame opened.
    if (DialogKit::frameOf<Module>().open(parent, limitStyle(), std::move(listener), build))
        GoogleAnalytics::sendScreenEasyTracker("wumbel_limit_present");
}

} // namespace WumbelLimitDialog
