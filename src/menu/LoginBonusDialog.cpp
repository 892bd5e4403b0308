/*
 * Builds a notice from the amount and ticket flag it is given, without touching the record. The
 * panel belongs to the frame, while the shine lies in the frame's sublayer and is turned by the
 * frame's loop. The thanks button and the back key therefore both close through closeNotice, which
 * clears the shine and the loop before the frame shrinks. Their handles are shared through state
 * kept in the game context.
 */
#include "menu/LoginBonusDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MenuDialogKit.hpp"
#include "services/GameService.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace LoginBonusDialog {

namespace {

using namespace platform;

struct State {
    DialogFrame frame;
    std::weak_ptr<Image> shine;
    std::weak_ptr<DrawUtility::Button> button;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

void closeNotice() {
    State& s = state();
    // Makes a second tap or key press during the shrink do nothing.
    if (!MenuDialogKit::isShowing(s.frame) || s.frame.isClosing()) return;
    // The shine takes no part in the shrink.
    if (auto shine = s.shine.lock()) shine->removeSelf();
    if (auto* loops = s.frame.loops()) loops->clearAll();
    s.frame.close();
}

// A picture and its line side by side, centred as a pair on y.
void iconLine(Group& g, const std::string& picture, const std::string& text, double y,
              const std::optional<Color>& tint = std::nullopt) {
    // The icon is 80 wide at scale 0.8, so 64. With a text 300 wide the pair measures 64 + 12 +
    // 300 = 376 and starts at -188: the icon is centred at -156 and ends at -124, the text runs
    // from -112 to 188.
    constexpr double size = 34, gap = 12, iconWidth = 80;
    // Made first at x 0, because its measured width is needed to place both. The last 0 anchors it
    // at its left edge.
    auto line = MenuDialogKit::addText(g, text, 0, y, size, MenuDialogKit::kBlack, 0);
    const double width = iconWidth * 0.8 + gap + line->width();
    line->x = -width / 2 + iconWidth * 0.8 + gap;
    auto icon = DrawUtility::newImage(g, picture, -width / 2 + iconWidth * 0.4, y, 0.8, 0.8);
    if (tint) icon->tint = *tint;
}

} // namespace

void open(Group& parent, int64_t amount, bool ticket, DialogListener listener) {
    State& s = state();
    DialogStyle style = MenuDialogKit::noticeStyle();
    // There is no check for a showing notice before the open: the frame swaps it for the new one
    // and, with the next setting, keeps the listeners of the replaced ones.
    style.reopen = DialogStyle::Reopen::Replace;
    style.keepReplacedListeners = true;
    style.withLoops = true;
    s.frame.open(parent, style, std::move(listener), [&s, amount, ticket](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.85, 0.8);
        DrawUtility::newImage(g, "result_normal.png", 0, -165, 0.6, 0.6);
        MenuDialogKit::addText(g, "シーズン3開始記念", 0, -85, 28, MenuDialogKit::kRed);
        MenuDialogKit::addText(g, "毎日もらえるボーナス", 0, -45, 34, MenuDialogKit::kBlack);
        // The lines stack downwards. Without a ticket the gems stand at 25; with one the ticket
        // takes 25 and the gems move to 95.
        double y = 25;
        if (ticket) {
            iconLine(g, "gacha_ticket.png", "チケット１枚ゲット！", y);
            y += 70;
        }
        iconLine(g, "item_score.png", "デカ玉" + std::to_string(amount) + "個ゲット！", y,
                 Color{0.55, 0.85, 1, 1});
        s.button = MenuDialogKit::addBlackButton(f, "ありがとう！", 185, [] { closeNotice(); });

        // Above the notice in the parent, so that it turns outside the grow.
        Group* top = f.subLayer();
        // The notice is complete without the shine, so having no layer just leaves it out.
        if (!top) return;
        // The layer is not inside the panel, so the panel's own position is used to centre the
        // shine on it.
        auto shine = DrawUtility::newImage(*top, "effect_shiny.png", g.x, g.y, 1.5, 1.5);
        shine->name = "loginBonusShine";
        s.shine = shine;
        std::weak_ptr<Image> weak = shine;
        f.loops()->add([weak](const FrameEvent&) {
            if (auto sh = weak.lock())
                sh->rotation = std::fmod(sh->rotation + (3 - SystemUtility::FPS_C()), 360.0);
        });
    });
    Group* g = s.frame.group();
    if (!g) return;
    // Read after the open, whose builder has just set it. The enabled flag makes the back key wait
    // whenever the button itself does not answer.
    std::weak_ptr<DrawUtility::Button> button = s.button;
    SystemUtility::backKeyListener(*g, [button] {
        if (auto b = button.lock(); b && b->isEnabled) closeNotice();
    });
    GoogleAnalytics::sendScreenEasyTracker(SCREEN);
}

bool isOpen() { return MenuDialogKit::isShowing(state().frame); }

// Borrowed, not owned: null once the image is removed, even if something still holds it.
Image* shine() {
    auto sh = state().shine.lock();
    return sh && !sh->isRemoved() ? sh.get() : nullptr;
}

} // namespace LoginBonusDialog
