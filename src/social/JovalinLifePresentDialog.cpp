/*
 * Shows one of three pages in a layer of the dialog: offline, link to Twitter, or friends with
 * their heart buttons. Linking and syncing are asynchronous: bind resets the client's three states
 * and starts the request, then a one-second timer polls them until the friends page can be drawn
 * or the wait fails. One State per game context holds the frame, the timer and weak references to
 * the display groups, so late presses and ticks first check that the dialog is still live.
 */
#include "social/JovalinLifePresentDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"
#include "social/FriendRows.hpp"
#include "social/JovalinMessageDialog.hpp"
#include "social/LodingDialog.hpp"

namespace JovalinLifePresentDialog {

namespace {

using namespace platform;

constexpr double kListWidth = 500;
constexpr double kListTop = -310;

// The groups are held weakly because the display tree may drop them on its own; each use locks the
// pointer first.
struct State {
    DialogFrame frame;
    std::weak_ptr<Group> pageLayer;
    std::weak_ptr<Group> syncPart;
    std::weak_ptr<Group> overlays;
    // Empty while no tick is due; at most one is armed at a time.
    TimerManager::HandlePtr waitTimer;
    int waitTicks = 0;
    // Set once the list size has been requested in this wait, so that later ticks do not ask
    // again.
    bool sizeAsked = false;
};

State& state() { return core::GameContext::current().moduleState<State>(); }
services::Social& client() { return JovalinService::client(); }
// False from the start of closing, so a press or tick during the closing animation changes
// nothing.
bool live(const State& s) { return DialogKit::isShowing(s.frame) && !s.frame.isClosing(); }
void ignore(const DialogEvent&) {}

void text(Group& g, const std::string& t, double y, double size, Color c = DialogKit::kBlack) {
    DialogKit::addText(g, t, 0, y, size, c);
}

// The overlays and the message box, above the dialog and centred on the screen.
Group* overlayLayer(State& s) {
    // The layer is made once and reused until it has been removed; without a sub-layer of the
    // frame there is nowhere to put an overlay, and callers skip it on null.
    if (auto o = s.overlays.lock(); o && !o->isRemoved()) return o.get();
    Group* sub = s.frame.subLayer();
    if (!sub) return nullptr;
    auto o = Group::create(sub);
    o->x = 320;
    o->y = 480;
    s.overlays = o;
    return o.get();
}

// Does nothing when no timer is armed, so callers need not check.
void stopWait(State& s) {
    if (s.waitTimer) s.waitTimer->cancel();
    s.waitTimer.reset();
}

void showPage(Page page);

// Ends the wait, takes the loading overlay away before the message opens in the same layer, and
// sets the three states to 2, the values bind also starts from.
void failWait(State& s) {
    stopWait(s);
    LodingDialog::close();
    client().setIsBindedTwitter(2);
    client().setIsFetchFriends(2);
    client().setIsDispFriends(2);
    if (Group* o = overlayLayer(s)) JovalinMessageDialog::open(*o, BIND_FAILED, ignore);
}

void tick();

// Fires once; tick arms the next one itself while the answer is still pending, so ticks never pile
// up.
void arm(State& s) {
    s.waitTimer = s.frame.timers()->set(
        1000, [](const TimerEvent&) { tick(); }, 1);
}

// Reads bind, fetch and display states in that order. 2,2,2 or 1,2,2 waits on; 1,1,2 asks for the
// list size once; 1,1,1 draws the friends. Any other mix, such as 0,2,2, is a failure.
void tick() {
    State& s = state();
    if (!live(s)) return;
    // This timer has already fired, so its handle is dropped before arm stores the next one or the
    // wait ends.
    s.waitTimer.reset();
    auto& c = client();
    const int b = c.getIsBindedTwitter(), f = c.getIsFetchFriends(), d = c.getIsDispFriends();
    // Counted before the limit check, so a wait still pending at the 30th tick, about 30 seconds
    // after the start, fails there.
    ++s.waitTicks;
    if ((b == 2 || b == 1) && f == 2 && d == 2) {
        // wait on
    } else if (b == 1 && f == 1 && d == 2) {
        if (!s.sizeAsked) c.getFriendsListSize();
        s.sizeAsked = true;
    } else if (b == 1 && f == 1 && d == 1) {
        LodingDialog::close();
        showPage(Page::Friends);
        return;
    } else {
        failWait(s);
        return;
    }
    // An answer that never comes ends as a failed one.
    if (s.waitTicks >= MAX_WAIT_TICKS) {
        failWait(s);
        return;
    }
    arm(s);
}

// Resets the count and the size request, so a second wait gets its full time and asks for the size
// anew.
void startWait(State& s) {
    stopWait(s);
    s.waitTicks = 0;
    s.sizeAsked = false;
    arm(s);
}

// A link or sync press: a wait still running below a closed overlay ends first.
void bind(bool link) {
    State& s = state();
    if (!live(s)) return;
    stopWait(s);
    // A loading overlay that is already up is kept, not stacked.
    if (!LodingDialog::isOpen())
        if (Group* o = overlayLayer(s)) LodingDialog::open(*o, ignore);
    if (link) SaveData::setJovalinAutologin(1);
    auto& c = client();
    // The states are cleared before the request starts; otherwise the first tick could take values
    // left by an earlier attempt for the answer to this one.
    c.setIsBindedTwitter(2);
    c.setIsFetchFriends(2);
    c.setIsDispFriends(2);
    c.asyncBindTwitterAccount();
    startWait(s);
}

// The button hangs on the dialog's group, not on the page layer, so emptying the layer does not
// remove it; showPage and close take it away through syncPart.
void showRelationBtn(Group& g) {
    State& s = state();
    if (auto old = s.syncPart.lock()) old->removeSelf();
    auto part = Group::create(&g);
    part->name = "syncPart";
    s.syncPart = part;
    auto sync = DrawUtility::newButton(*part, "button_sync_friends.png", 0, 250, 1, 1,
                                       [](DrawUtility::Button&) { bind(false); });
    sync->name = "sync";
    text(*part, "反映まで時間がかかる", 325, 25);
    text(*part, "場合があります", 355, 25);
}

// The analytics event is sent from the completion callback of sendPresent, not on the tap itself.
void presentTap(const std::string& id, bool heart) {
    const char* category = heart ? services::SEND_LIFE : services::REQUEST_LIFE;
    const std::string event = std::string("jovalin/asyncReceivePresent/SUCCESS/") + category;
    FriendRows::sendPresent(id, category,
                            heart ? services::SEND_LIFE_MESSAGE : services::SEND_REQUEST_MESSAGE,
                            [event] { GoogleAnalytics::sendEventEasyTracker(event); });
}

void friendRows(State& s, Group& page) {
    auto list = FriendRows::newList(page, kListTop, kListWidth);
    // One reading of the clock serves all rows. A button is live only once now is past the
    // friend's time, so at the very second it is still grey.
    const int64_t now = Runtime::current().clock().epochSeconds();
    FriendRows::Sets sets{*s.frame.tweens(), *s.frame.timers()};
    double y = FriendRows::ROW_HEIGHT / 2;
    for (const auto& f : client().state().JOVALIN_FRIEND_LIST) {
        auto row = Group::create(&list->content());
        row->name = "row";
        FriendRows::addPicture(*row, f.jovalinId, 50, y);
        FriendRows::addName(*row, f.displayName, 100, y);
        // The handlers own a copy of the id rather than a reference into the friend list, which
        // may change while the rows are shown.
        const std::string id = f.jovalinId;
        FriendRows::addPresentButton(*row, *list, sets, "life_send.png", "life_send_gray.png",
                                     now > f.sendLifeTime, 350, y, [id] { presentTap(id, true); })
            ->name = "send";
        FriendRows::addPresentButton(*row, *list, sets, "life_request.png", "life_request_gray.png",
                                     now > f.requestLifeTime, 445, y, [id] { presentTap(id, false); })
            ->name = "ask";
        DrawUtility::newImage(*row, "ranking_line.png", kListWidth / 2, y + FriendRows::ROW_HEIGHT / 2);
        y += FriendRows::ROW_HEIGHT;
    }
}

// Empties the layer by removing the first child until none is left, then builds the page in a
// fresh group. Does nothing once the dialog is closing or its layer is gone.
void showPage(Page page) {
    State& s = state();
    auto layer = s.pageLayer.lock();
    if (!live(s) || !layer) return;
    while (layer->numChildren() > 0) layer->child(0)->removeSelf();
    if (auto old = s.syncPart.lock()) old->removeSelf();
    auto g = Group::create(layer.get());
    switch (page) {
    case Page::Offline:
        g->name = "offlinePage";
        DrawUtility::newImage(*g, "life_big.png", 0, -200);
        text(*g, "Twitter連携すると友達からの", -60, 35);
        text(*g, "プレゼント受け取り", -15, 35);
        text(*g, "おねだりができます。", 30, 35);
        text(*g, "通信環境が不安定です。", 120, 40, DialogKit::kRed);
        text(*g, "お使いの端末の通信環境を", 180, 30);
        text(*g, "お確かめください。", 220, 30);
        break;
    case Page::Link: {
        g->name = "linkPage";
        DrawUtility::newImage(*g, "life_big.png", 0, -220);
        text(*g, "連携すると友達からの", -100, 35);
        text(*g, "プレゼント受け取り", -55, 35);
        text(*g, "おねだりができます。", -10, 35);
        text(*g, "Twitterで相互フォロー中の", 50, 30);
        text(*g, "ユーザが表示されます。", 90, 30);
        if (SystemUtility::isIOS()) {
            text(*g, "注意：Twitterアプリでの認証となります。", 145, 25);
            text(*g, "予めTwitterアプリでログインする必要があります。", 180, 25);
        } else {
            text(*g, "Twitterとのブラウザでの認証となります。", 150, 25);
        }
        auto link = DrawUtility::newButton(*g, "button_twitter_link.png", 0, 290, 1.2, 1.2,
                                           [](DrawUtility::Button&) { bind(true); });
        link->name = "link";
        break;
    }
    case Page::Friends:
        g->name = "friendsPage";
        // An empty list gets a hint instead of rows, but the sync button is added either way, so
        // the player can try again.
        if (client().state().JOVALIN_FRIEND_LIST.empty()) {
            DrawUtility::newImage(*g, "life_big.png", 0, -200);
            text(*g, "連携している友達 0 人です。", -60, 35);
            text(*g, "Twitterで相互フォローして", -15, 35);
            text(*g, "友達リストに追加しよう!", 30, 35);
        } else {
            friendRows(s, *g);
        }
        showRelationBtn(*s.frame.group());
        break;
    }
}

} // namespace

// While the dialog is showing, a further open is ignored and its listener is never called.
void open(Group& parent, DialogListener listener) {
    State& s = state();
    if (DialogKit::isShowing(s.frame)) return;
    auto& c = client();
    c.AsyncUpdateUserAccessPage("jovalin");
    DialogStyle style;
    style.sendsWillClose = false;
    style.inertWhileAnimating = false;
    style.withTimers = true;
    style.takesBackKey = false;
    s.frame.open(parent, style, std::move(listener), [&s, &c](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.95, 1.3);
        auto closeButton = DrawUtility::newCircleButton(g, "close", 245, -390, 0.6, 0.6,
                                                        [](DrawUtility::Button&) { close(); });
        closeButton->name = "close";
        DrawUtility::newTextWithShadow(g, "体力プレゼント", 0, -360, 40)->setFillColor(0, 0, 0);
        auto layer = Group::create(&g);
        layer->name = "pageLayer";
        s.pageLayer = layer;
        // The order matters: offline wins over everything, a missing link comes next, and a list
        // already in memory is shown without waiting. The last case polls the client's states as
        // they stand, without resetting them or starting a bind.
        if (c.getActiveNetworkInfo() != 1) {
            showPage(Page::Offline);
        } else if (c.getIsBindedTwitter() != 1) {
            showPage(Page::Link);
        } else if (!c.state().JOVALIN_FRIEND_LIST.empty()) {
            showPage(Page::Friends);
        } else {
            // The key stays with the dialog: this overlay takes none of its own.
            if (Group* o = overlayLayer(s)) LodingDialog::open(*o, ignore, false);
            startWait(s);
        }
        SystemUtility::backKeyListener(g, [] { close(); });
    });
}

// The first call stops the timer and clears the page and sync button before the frame closes; a
// second one during closing returns at once.
void close() {
    State& s = state();
    if (!live(s)) return;
    stopWait(s);
    if (auto part = s.syncPart.lock()) part->removeSelf();
    if (auto layer = s.pageLayer.lock()) layer->removeSelf();
    s.frame.close();
}

bool isOpen() { return DialogKit::isShowing(state().frame); }

} // namespace JovalinLifePresentDialog
