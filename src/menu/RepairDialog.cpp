/*
 * Shows the repair panel with two ways on: a pulsing picture that closes the panel and opens the
 * present dialog, and a button that leads to a store page. The present dialog goes into a second
 * group beside the panel's own, created with the panel, so it can outlive it. A tap gate in the
 * module state keeps repeated releases from opening that dialog twice, and each new opening resets
 * it. The store address is put together from settings at the moment of the tap.
 */
#include "menu/RepairDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Share.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MenuDialogKit.hpp"
#include "menu/MenuPulse.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"

namespace RepairDialog {

namespace {

using namespace platform;

struct State {
    DialogFrame frame;
    // False from an accepted release until the gate's timer runs or the dialog is opened again.
    bool repairTapAllowed = true;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

void openStore() {
    const std::string address = siblingStoreAddress();
    // Without an address the button does nothing but log, and logOnce is keyed so that repeated
    // taps share one entry.
    if (address.empty()) {
        logOnce("sibling-store", "repair: no store address of the sibling edition is set");
        return;
    }
    Runtime::current().urlOpener().openURL(address);
}

std::shared_ptr<Sprite> repairman(Group& g, double x, double y, double scale) {
    ImageSheet sheet{std::string(GameConst::IMAGE_DIR) + "sumanee.png", Folder::Resource, 200, 200, 2};
    auto s = make<Sprite>(&g, sheet, std::vector<SpriteSequence>{{"sumanee", 1, 2, 1000, 0}});
    s->x = x;
    s->y = y;
    s->xScale = s->yScale = scale;
    s->play();
    return s;
}

void buildRepairButton(DialogFrame& f, Group& second) {
    Group& g = *f.group();
    ImageSheet sheet{std::string(GameConst::IMAGE_DIR) + "button_repair_heal2.png", Folder::Resource, 425,
                     150, 2};
    auto heal = make<Sprite>(&g, sheet, std::vector<SpriteSequence>{{"heal", 1, 2, 1000, 0}});
    heal->name = "repair";
    heal->y = 110;
    heal->play();
    // Weak, so the touch handler does not keep the second group alive; if the group has gone by
    // the release, the panel closes and nothing opens.
    std::weak_ptr<Group> secondWeak = std::static_pointer_cast<Group>(second.shared_from_this());
    heal->onTouch = [&f, secondWeak](TouchEvent& e) {
        State& s = state();
        // Each touch event, presses and moves included, sets the reopening of the gate for 2000 ms
        // later. Only an accepted release shuts the gate.
        if (auto* timers = f.timers())
            timers->set(
                REPAIR_TAP_GATE_MS, [](const TimerEvent&) { state().repairTapAllowed = true; }, 1);
        const bool release = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
        if (!release || !s.repairTapAllowed || f.isClosing()) return true;
        // Shut before the close, so a further release in the same showing returns early.
        s.repairTapAllowed = false;
        f.close();
        if (auto second = secondWeak.lock())
            ScreenRegistry::open("LifePresentDialog", *second, {}, [](const DialogEvent&) {});
        return true;
    };
    MenuPulse::start(heal, *f.tweens(), *f.timers(), {{500, 1.1}, {200, 1}, {1000, 0.94}, {200, 1}}, 1500);
}

} // namespace

// For iOS the tracking values are appended as plain query parameters. For Android the whole
// tracking string is encoded again and passed as a single referrer parameter, so its own
// separators do not split the address and its source and campaign values are encoded twice.
std::string siblingStoreAddress() {
    auto& settings = Runtime::current().settings();
    const bool android = SystemUtility::isAndroid();
    const std::string base = settings.get(android ? "sibling_store_url_android" : "sibling_store_url_ios");
    if (base.empty()) return {};
    const std::string referrer = "utm_source=" + Share::encodeText(settings.get("sibling_utm_source")) +
                                 "&utm_medium=StageSelectButton&utm_campaign=" +
                                 Share::encodeText(settings.get("sibling_utm_campaign"));
    // A base that already has a query, such as one ending in id=x, is extended with an ampersand;
    // one without gets the question mark.
    const char join = base.find('?') == std::string::npos ? '?' : '&';
    // The Android store hands the referrer to the installed game as one value.
    return base + join + (android ? "referrer=" + Share::encodeText(referrer) : referrer);
}

void open(Group& parent, DialogListener listener) {
    State& s = state();
    // Comes before the access record and the gate reset, so a call while the dialog shows changes
    // nothing.
    if (MenuDialogKit::isShowing(s.frame)) return;
    JovalinService::AsyncUpdateUserAccessPage("lifezero");
    DialogStyle style = MenuDialogKit::noticeStyle();
    style.inertWhileAnimating = false; // its buttons and the back key work while it grows
    style.withTimers = true;
    // Filled by the build function through a reference, which relies on the build running before
    // open returns.
    GroupPtr second;
    s.repairTapAllowed = true;
    s.frame.open(parent, style, std::move(listener), [&second](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        // Above the panel, and left when the dialog goes: the free repair opens into it.
        second = Group::create(g.parent());
        second->name = "repairSecond";
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 230, -270, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        GoogleAnalytics::sendScreenEasyTracker("nolifepoint_dialog");
        auto title =
            MenuDialogKit::addText(g, MultiLanguage::get("title_repair"), 0, -250, 30, MenuDialogKit::kBlack);
        title->name = "title";
        repairman(g, 0, -160, 0.8);
        auto words = DrawUtility::newTextLine(g, MultiLanguage::get("label_repair"), 0, -20, 30, 30,
                                              {{.isShadow = true}});
        words->setFillColor(0, 0, 0);
        buildRepairButton(f, *second);
        auto store = f.addButton(DrawUtility::newButton(g, "button_recommend_kv1.png", 0, 250, 1, 1,
                                                        [](DrawUtility::Button&) { openStore(); }));
        store->name = "store";
        f.setBackButton(close);
    });
}

bool isOpen() { return MenuDialogKit::isShowing(state().frame); }

} // namespace RepairDialog
