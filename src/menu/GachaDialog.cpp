/*
 * Trades a ticket for a random character not owned yet and shows the win in a second dialog. The
 * draw changes and saves the record before the result opens, so the result dialog just displays
 * what is already stored. Each dialog keeps its frame and weak handles to its widgets in the game
 * context, where taps, the back key and the end of the entrance find them again. The back key
 * passes to the result while it is up, and its "closed" event makes the gacha listen again.
 */
#include "menu/GachaDialog.hpp"

#include "core/AudioManager.hpp"
#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "menu/CharacterRows.hpp"
#include "menu/MenuDialogKit.hpp"
#include "menu/OptionDialog.hpp"
#include "platform/Runtime.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace platform;

constexpr const char* kNote = "※ガチャで登場するキャラクターは、実在の人物とは一切関係ありません。";
constexpr double kBackdropAlpha = 0.7;

// The handles are weak so that this state, which stays in the context between openings, does not
// keep widgets alive after their panel is gone. Each use locks first and skips the work if the
// widget no longer exists.
struct GachaState {
    DialogFrame frame;
    std::weak_ptr<Text> tickets;
    std::weak_ptr<DrawUtility::Button> close;
};

struct ResultState {
    DialogFrame frame;
    std::weak_ptr<Image> glow;
    std::weak_ptr<DrawUtility::Button> ok;
};

GachaState& gacha() { return core::GameContext::current().moduleState<GachaState>(); }
ResultState& result() { return core::GameContext::current().moduleState<ResultState>(); }

std::string ticketText(int64_t tickets) { return "キャラガチャ券：" + std::to_string(tickets); }

// The back key closes while the close button answers, and takes the banner with it.
void listenBackKey(GachaState& s) {
    Group* g = s.frame.group();
    if (!g) return;
    // The listener keeps its own weak handle and close function instead of reading the state when
    // the key arrives.
    std::weak_ptr<DrawUtility::Button> close = s.close;
    auto closeFn = s.frame.backKeyFunction();
    SystemUtility::backKeyListener(*g, [close, closeFn] {
        auto b = close.lock();
        if (!b || !b->isEnabled) return;
        // The frame's close function knows nothing of the banner, so it is hidden here, as in the
        // close button's own handler.
        BannerAd::hide();
        closeFn();
    });
}

// Picks, stores, then shows, in that order. The list is made anew for each draw, and with nobody
// left to win the function returns before the ticket count is touched, so a complete collection
// costs no ticket.
void draw(GachaState& s) {
    const std::vector<int> left = GachaDialog::notOwned();
    if (left.empty()) {
        GoogleAnalytics::sendScreenEasyTracker("zenriGacha_complete");
        Toast::show("すでに全キャラをコンプしました！\nこれ以上、ガチャをまわせません！");
        return;
    }
    // Both ends of the range can come up, hence the size less one: with 3 characters left the
    // index is 0, 1 or 2. The return above guarantees at least one entry.
    const int n =
        left[static_cast<size_t>(Runtime::current().random().range(0, static_cast<int>(left.size()) - 1))];
    // Clamped at zero: 5 tickets become 4, and 0 stays 0 instead of turning into -1.
    const int64_t tickets = std::max<int64_t>(0, SaveData::getGachaTicketNum().toInt(0) - 1);
    if (auto t = s.tickets.lock()) t->setText(ticketText(tickets));
    // The ownership slots start after BIKE_BASE, so character 5 is marked at BIKE_BASE + 5. The
    // mark and the lowered ticket count go into one save, so a win is not written without its
    // price.
    SaveData::setZenriHaveNo(CharacterRows::BIKE_BASE + n, 1);
    SaveData::setGachaTicketNum(tickets);
    SaveData::save();
    MainMenu::updateGachaAble();
    OptionDialog::showGachaNumIcon();
    // The win is already stored by now; without a layer just the showing of it is skipped.
    Group* layer = s.frame.subLayer();
    if (!layer) return;
    GachaState* sp = &s;
    GachaResultDialog::open(*layer, n, [sp](const DialogEvent& e) {
        // The result also sends "willClose", which is ignored: its panel still stands then. The
        // check on the frame covers a gacha that has gone before its result.
        if (e.name == "closed" && MenuDialogKit::isShowing(sp->frame)) listenBackKey(*sp);
    });
}

// Counts the tickets again at each tap. The button is built once, at opening, so after the last
// ticket is spent it still looks ready, and this check makes further taps do nothing.
void tapDraw(GachaState& s) {
    if (SaveData::getGachaTicketNum().toInt(0) <= 0) return;
    BannerAd::hide();
    draw(s);
}

// The one way out for both the OK button and the back key. A second call during the shrink returns
// at once, so the steps below run once per showing. The glow and whatever still runs on the frame
// are stopped before the close starts.
void closeResult(ResultState& s) {
    if (!MenuDialogKit::isShowing(s.frame) || s.frame.isClosing()) return;
    if (auto b = s.ok.lock()) b->isEnabled = false;
    if (auto g = s.glow.lock()) g->removeSelf();
    if (auto* timers = s.frame.timers()) timers->cancelAll();
    if (auto* loops = s.frame.loops()) loops->clearAll();
    s.frame.close();
}

// After the entrance OK answers and the note shows.
void entrance(ResultState& s) {
    ResultState* sp = &s;
    // The kit is given a third of the entrance, 900 / 3 = 300 ms. Its callback is the one place
    // that enables OK, so until then neither the button nor the back key can close the result.
    DialogKit::spinEntrance(s.frame, GachaResultDialog::ENTRANCE_MS / 3, [sp](DisplayObject&) {
        if (auto b = sp->ok.lock()) b->isEnabled = true;
        auto note = DrawUtility::newTextLine(*sp->frame.group(), kNote, 0, 250, 16, 20);
        note->setFillColor(MenuDialogKit::kRed.r, MenuDialogKit::kRed.g, MenuDialogKit::kRed.b);
        note->name = "gachaNote";
    });
}

} // namespace

namespace GachaDialog {

// Counts upwards from 1, which gives the ascending order, and asks for ownership afresh each time,
// so a character just won is out of the next draw.
std::vector<int> notOwned() {
    std::vector<int> out;
    for (int n = 1; n <= CharacterRows::COUNT; ++n)
        if (!CharacterRows::isOwned(n)) out.push_back(n);
    return out;
}

void open(Group& parent, DialogListener listener) {
    GachaState& s = gacha();
    // A second open while the dialog shows is dropped together with its listener, which then hears
    // nothing.
    if (MenuDialogKit::isShowing(s.frame)) return;
    JovalinService::AsyncUpdateUserAccessPage(ACCESS_PAGE);
    DialogStyle style = MenuDialogKit::noticeStyle();
    style.backdropAlpha = kBackdropAlpha;
    const bool opened = s.frame.open(parent, style, std::move(listener), [&s](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        f.subLayer(); // the result's layer, above the panel
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        // Takes down a banner left from elsewhere before this dialog shows its own.
        BannerAd::hide();
        auto close = f.addButton(
            DrawUtility::newCircleButton(g, "close", 230, -270, 0.6, 0.6, [&f](DrawUtility::Button&) {
                BannerAd::hide();
                f.close();
            }));
        close->name = "close";
        s.close = close;
        BannerAd::show(BANNER, 1);
        DrawUtility::newImage(g, "gacha_title.png", 0, -150);
        const int64_t tickets = SaveData::getGachaTicketNum().toInt(0);
        s.tickets = MenuDialogKit::addText(g, ticketText(tickets), 0, 60, 40, MenuDialogKit::kRed);
        GachaState* sp = &s;
        // Chosen once, from the count at opening. With no ticket the button is still there but its
        // tap is empty; the caption alone tells why.
        if (tickets > 0)
            MenuDialogKit::addBlackButton(f, "まわす！", 200, [sp] { tapDraw(*sp); });
        else
            MenuDialogKit::addBlackButton(f, "チケット不足", 200, [] {});
    });
    // Comes after the open, because the builder run by it fills the close button handle that the
    // listener copies.
    if (opened) listenBackKey(s);
}

bool isOpen() { return MenuDialogKit::isShowing(gacha().frame); }

} // namespace GachaDialog

namespace GachaResultDialog {

void open(Group& parent, int n, DialogListener listener) {
    ResultState& s = result();
    if (MenuDialogKit::isShowing(s.frame)) return;
    DialogStyle style;
    style.backdropAlpha = kBackdropAlpha;
    // The frame leaves out its usual entrance, since entrance() below plays the spin. Buttons are
    // not made inert by the frame either, so OK is switched by hand.
    style.ownEntrance = true;
    style.inertWhileAnimating = false;
    style.withLoops = true;
    style.withTimers = true;
    const bool opened = s.frame.open(parent, style, std::move(listener), [&s, n](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        auto glow = DrawUtility::newImage(g, "effect_shiny.png", 0, 0);
        glow->name = "gachaGlow";
        s.glow = glow;
        std::weak_ptr<Image> weak = glow;
        f.loops()->add([weak](const FrameEvent&) {
            // Turns by 3 less FPS_C() degrees a frame. The remainder keeps the angle within one
            // turn: with a step of 2, 359 goes on to 1.
            if (auto gl = weak.lock())
                gl->rotation = std::fmod(gl->rotation + (3 - SystemUtility::FPS_C()), 360.0);
        });
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        ResultState* sp = &s;
        auto ok = MenuDialogKit::addBlackButton(f, "OK!", 200, [sp] { closeResult(*sp); });
        // Off until the spin has ended; the back key listener reads the same flag.
        ok->isEnabled = false;
        s.ok = ok;
        MenuDialogKit::addText(g, "キャラガチャ", 0, -250, 40, MenuDialogKit::kBlack);
        GoogleAnalytics::sendScreenEasyTracker("zenriGacha_result_dialog/1");
        DrawUtility::newImage(g, CharacterRows::picture(n), 0, -110);
        MenuDialogKit::addText(g, "「" + CharacterRows::name(n) + "」獲得！", 0, 10, 34, MenuDialogKit::kRed);
        auto skill = DrawUtility::newTextLine(g, "-保有スキル-\n" + CharacterRows::skillExplain(n), 0, 90, 24,
                                              34, DrawUtility::TextLineOptions{.isShadow = true});
        skill->setFillColor(0, 0, 0);
    });
    // Without a standing panel there is nothing to spin and nothing to hang the back key on.
    if (!opened || !s.frame.group()) return;
    entrance(s);
    AudioManager::playSE("lot");
    ResultState* sp = &s;
    std::weak_ptr<DrawUtility::Button> ok = s.ok;
    // Takes the back key over from the gacha below, which claims it again on "closed".
    SystemUtility::backKeyListener(*s.frame.group(), [sp, ok] {
        if (auto b = ok.lock(); b && b->isEnabled) closeResult(*sp);
    });
}

bool isOpen() { return MenuDialogKit::isShowing(result().frame); }

// The pointer does not own the image, so use it at once and do not keep it. An image already
// removed but still referenced somewhere counts as none.
Image* glow() {
    auto g = result().glow.lock();
    return g && !g->isRemoved() ? g.get() : nullptr;
}

} // namespace GachaResultDialog
