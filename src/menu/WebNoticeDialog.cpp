/*
 * Frames one page of the game server, shown in the native web popup, with a drawn dialog, and
 * keeps one instance per member name in the game context. openMember opens the frame, hooks up the
 * ways of closing it and then calls showPopup. From there the page's load requests and load errors
 * come back through handle, which asks decide for a verdict and carries it out. The popup comes
 * from one global accessor, so popupShown records whether an instance has put it in use.
 */
#include "menu/WebNoticeDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Http.hpp"
#include "platform/Log.hpp"
#include "platform/NativeUi.hpp"
#include "platform/Runtime.hpp"
#include "platform/WebPopup.hpp"
#include "services/GameService.hpp"

#include <map>
#include <memory>

namespace WebNotice {

namespace {

using namespace platform;

constexpr const char* CLOSE_ADDRESS = "harlune:close";
constexpr const char* NOTICE_PAGES = "/web/zev_info_";
constexpr const char* OFFLINE_LINES[] = {"電波のよい場所で", "再度お試しください。", "",
                                         "ゲームの重要なお知らせが", "表示されます"};

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Fills in each "{key}": with key "abc", "{key}_notice1_dialog" becomes "abc_notice1_dialog". The
// search goes on behind the inserted key, so a key that itself contains the mark cannot loop
// forever.
std::string withKey(std::string text, const std::string& key) {
    const std::string mark = "{key}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + key.size()))
        text.replace(at, mark.size(), key);
    return text;
}

bool isWebAddress(const std::string& address) {
    return startsWith(address, "https://") || startsWith(address, "http://");
}

struct Instance {
    // Kept by address, so the Member must outlive the instance, as the header's constants do.
    const Member* member = nullptr;
    DialogFrame frame;
    DrawUtility::ButtonPtr closeButton;
    bool popupShown = false;
    int panels = 0;
    uint64_t generation = 0; // each open; popup callbacks of an earlier one do nothing
    ~Instance();
};

struct State {
    std::map<std::string, std::unique_ptr<Instance>> instances;
};

// Creates the instance on first use. Callbacks hold on to its address, which works because nothing
// here takes an entry out of the map.
Instance& instance(const Member& m) {
    auto& all = core::GameContext::current().moduleState<State>().instances;
    auto& in = all[m.name];
    if (!in) {
        in = std::make_unique<Instance>();
        in->member = &m;
    }
    return *in;
}

void closePopup(Instance& in) {
    if (!in.popupShown) return;
    // Cleared before close(), so a nested call finds nothing left to do.
    in.popupShown = false;
    if (auto* popup = currentWebPopup(); popup && popup->isShown()) popup->close();
}

Instance::~Instance() { closePopup(*this); }

void closeDialog(Instance& in) {
    // The button, the back key and the page's close address can all lead here; a call on a frame
    // that is already closing or gone changes nothing.
    if (!in.frame.isShowing() || in.frame.isClosing()) return;
    closePopup(in);
    if (in.closeButton) {
        in.closeButton->removeSelf();
        in.closeButton.reset();
    }
    in.frame.close();
}

void addOfflinePanel(Instance& in) {
    Group* g = in.frame.group();
    const bool each = in.member->popupEnd == PopupEnd::Popup;
    if (!g || (!each && in.panels > 0)) return;
    ++in.panels;
    if (each)
        closePopup(in);
    else if (in.popupShown)
        // A native page cannot be seen through: it steps aside for the panel.
        if (auto* popup = currentWebPopup()) popup->setHidden(true);
    auto panel = Group::create(g);
    panel->name = "offlinePanel";
    DrawUtility::newImage(*panel, "dialog_back.png", 0, 0, 0.85, 0.45);
    DrawUtility::newImage(*panel, "result_normal.png", 0, -190);
    // The lines land at -60, -30, 0, 30 and 60; the empty third one leaves the gap between the two
    // sentences.
    double y = -60;
    for (const char* line : OFFLINE_LINES) {
        auto t = DrawUtility::newTextWithShadow(*panel, std::string(line), 0, y, 26);
        t->setFillColor(0, 0, 0);
        y += 30;
    }
    // The close button stays above the panel.
    if (in.closeButton) in.closeButton->toFront();
}

// One load request of the popup, or a failed load when error is not empty.
bool handle(Instance& in, const std::string& address, const std::string& error) {
    switch (decide(*in.member, GameConst::SERVER_HOSTURL(), address, error)) {
    case Verdict::Load: return true;
    case Verdict::Refuse: logLine("notice: refused a page away from the game server"); return false;
    case Verdict::Browser: Runtime::current().urlOpener().openURL(address); return false;
    case Verdict::Close:
        if (in.member->popupEnd == PopupEnd::Popup)
            closePopup(in);
        else
            closeDialog(in);
        return false;
    case Verdict::Panel: addOfflinePanel(in); return false;
    }
    return false;
}

void showPopup(Instance& in, const std::string& address) {
    const std::string base = GameConst::SERVER_HOSTURL();
    auto* popup = currentWebPopup();
    if (!Http::mayReach(base) || !popup) {
        logOnce("notice.noserver", popup ? "notice: no game server is set; the notices show offline"
                                         : "notice: no web popup here; the notices show offline");
        // The made-up error leads decide to Panel. The address is the member's own page, so the
        // browser branch does not catch it, and the error is tested before the reachability checks
        // that would refuse it.
        handle(in, address, "no page");
        return;
    }
    WebPopupOptions o;
    o.rect = {5, 80, 630, 800};
    o.address = address;
    Instance* self = &in;
    const uint64_t generation = in.generation;
    // Guards against late callbacks: one from opening 3 finds generation 4 after a reopen and is
    // ignored, although the frame is showing again.
    auto live = [self, generation] { return self->generation == generation && self->frame.isShowing(); };
    o.onLoadRequest = [self, live](const std::string& a) { return live() && handle(*self, a, ""); };
    o.onLoadError = [self, live](const std::string& a, const std::string& e) {
        // decide reads an empty error as an ordinary load request, so a failure without a text is
        // given one.
        if (live()) handle(*self, a, e.empty() ? "load error" : e);
    };
    // A refusal leaves the page as it is; only the close address closes it, with the dialog.
    o.closeOnRefusal = false;
    o.backKeyCloses = false;
    // Set ahead of show(), so a callback made during it already finds the popup marked as in use.
    in.popupShown = true;
    popup->show(std::move(o));
}

void openMember(const Member& m, Group& parent, const std::string& key, DialogListener listener) {
    Instance& in = instance(m);
    // A second open of a showing member is dropped, listener included; another member has its own
    // instance and is not held back.
    if (in.frame.isShowing()) return;
    ++in.generation;
    in.panels = 0;
    DialogStyle style;
    style.inertWhileAnimating = false; // the close button answers while the dialog grows
    style.withLoops = true;
    if (m.placement == Placement::Origin) {
        style.backdropAt = std::array<double, 2>{0, 0};
        style.groupX = 0;
        style.groupY = 0;
    }
    Instance* self = &in;
    const bool opened = in.frame.open(parent, style, std::move(listener), [&m, &key, self](DialogFrame& f) {
        Group& g = *f.group();
        g.name = m.name;
        GoogleAnalytics::sendScreenEasyTracker(screenName(m, key));
        // Above the popup's top edge, near its right end.
        self->closeButton = DrawUtility::newButton(g, "button_close.png", 215, -436, 0.45, 0.45,
                                                   [self](DrawUtility::Button&) { closeDialog(*self); });
        self->closeButton->name = "close";
    });
    if (!opened || !in.frame.isShowing()) return;
    SystemUtility::backKeyListener(*in.frame.group(), [self] { closeDialog(*self); });
    // Should the dialog leave with its parent, the page must not stay over what comes next.
    in.frame.loops()->add([self](const FrameEvent&) {
        Group* g = self->frame.group();
        if (g && g->isRemoved()) {
            closePopup(*self);
            self->frame.removeNow();
        }
    });
    // Comes last because the popup's callbacks turn down a load unless the frame is showing.
    showPopup(in, GameConst::SERVER_HOSTURL() + pagePath(m, key, SystemUtility::isAndroid()));
}

} // namespace

std::string pagePath(const Member& m, const std::string& key, bool android) {
    return withKey(android ? m.androidPath : m.otherPath, key);
}

std::string screenName(const Member& m, const std::string& key) { return withKey(m.screen, key); }

// The order of the tests matters. The close address is no web address, so it must be caught before
// the final check refuses it. For a Browser member an outside link goes to the browser even when
// its load failed, since the error is looked at afterwards.
Verdict decide(const Member& m, const std::string& base, const std::string& address,
               const std::string& error) {
    if (startsWith(address, CLOSE_ADDRESS)) return Verdict::Close;
    // Without the test for an empty base, a bare "/web/zev_info_" path would count as a notice
    // page.
    const bool noticePage = !base.empty() && startsWith(address, base + NOTICE_PAGES);
    if (m.links == Links::Browser && startsWith(address, "http") && !noticePage)
        return isWebAddress(address) ? Verdict::Browser : Verdict::Refuse;
    if (!error.empty()) return Verdict::Panel;
    // Only the game server's own pages, and none of its http addresses away from this computer.
    if (!isWebAddress(address) || !Http::mayReach(base) || !Http::mayReach(address) ||
        !Http::sameOrigin(base, address))
        return Verdict::Refuse;
    return Verdict::Load;
}

bool isShowing(const Member& m) { return instance(m).frame.isShowing(); }

void open(const Member& m, platform::Group& parent, DialogListener listener) {
    openMember(m, parent, "", std::move(listener));
}

} // namespace WebNotice

void NoticeDialog::open(platform::Group& parent, DialogListener listener) {
    WebNotice::openMember(WebNotice::NOTICE, parent, "", std::move(listener));
}

void CollaboNoticeDialog::open(platform::Group& parent, const std::string& key, DialogListener listener) {
    WebNotice::openMember(WebNotice::COLLABO, parent, key, std::move(listener));
}
