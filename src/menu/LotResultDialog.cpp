/*
 * Draws a lottery item, writes its effect to the save data and plays the result as a spinning
 * panel with a turning glow behind a delayed close button. The draw happens while the frame is
 * being built, the entrance follows once the frame is open, and closing is locked until the
 * entrance ends. Two dialogs share this code, each with a state of its own chosen by a tag type.
 */
#include "menu/LotResultDialog.hpp"

#include "core/AudioManager.hpp"
#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Runtime.hpp"
#include "progression/SkillList.hpp"
#include "services/GameService.hpp"
#include "services/MenuRefreshers.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace platform;

// A third of the entrance: 1500 / 3 = 500 ms for one step of the spin.
constexpr double kStepMs = LotResultDialog::ENTRANCE_MS / 3;

struct ResultState {
    DialogFrame frame;
    // Weak, since the display tree owns both; a late callback finds null once they are gone.
    std::weak_ptr<Image> glow;
    std::weak_ptr<DrawUtility::Button> close;
};

// Held is a different type for each Tag, so moduleState keeps a separate ResultState for each.
// With a plain ResultState both dialogs would share one frame.
template <typename Tag> ResultState& stateOf() {
    struct Held {
        ResultState state;
    };
    return core::GameContext::current().moduleState<Held>().state;
}

struct Outcome {
    int id = 0;
    int added = 0; // lives the repair item filled
    bool win = false;
};

// Steps of the draw that change the record, saved before the dialog shows anything.
Outcome drawAndApply() {
    // Read before anything is applied: the same count steers the draw and gives the number of
    // lives filled.
    const int lives = static_cast<int>(SaveData::getLife().toInt(0));
    Outcome out;
    out.id = LotResultDialog::drawItem(lives);
    GoogleAnalytics::sendScreenEasyTracker(LotResultDialog::SCREEN_PREFIX + std::to_string(out.id));
    if (out.id == SkillList::BIKE_REPAIR) {
        // Lives missing up to the maximum: if that were 5, holding 2 would give 3. At or above the
        // maximum nothing is written and added stays 0, which also keeps the repair event from
        // being sent.
        out.added = GameConst::MAX_LIFE_NUM - lives;
        if (out.added > 0) {
            SaveData::setLife(GameConst::MAX_LIFE_NUM);
            SaveData::setLifeTime(0);
        } else {
            out.added = 0;
        }
        // The repair item is used up on the spot, so no item stays saved, and one held before the
        // draw is dropped too.
        SaveData::setSkillNo(0);
    } else {
        SaveData::setSkillNo(out.id);
    }
    SaveData::setLotLimitCount(SaveData::getLotLimitCount().toInt(0) + 1);
    SaveData::setLotGemNum(SaveData::getLotGemNum().toInt(0) - GameConst::NEED_LOT_GEM_NUM);
    SaveData::save();
    return out;
}

// Shared by the close button and the back key; a second call during the closing does nothing. The
// glow lies outside the panel, so it is removed here, and its loop is cleared before the frame
// starts to close.
void closeResult(ResultState& s) {
    if (!MenuDialogKit::isShowing(s.frame) || s.frame.isClosing()) return;
    if (auto b = s.close.lock()) b->isEnabled = false;
    if (auto g = s.glow.lock()) g->removeSelf();
    if (auto* loops = s.frame.loops()) loops->clearAll();
    s.frame.close();
}

TweenParams step(double ms) {
    TweenParams p;
    p.time = ms;
    return p;
}

// The panel turns once, grows to twice its size and settles; then the close button answers,
// a repair is told and a miss slumps.
void entrance(ResultState& s, const Outcome& out) {
    // Resting height taken before the spin starts, so the slump ends 20 below it wherever the spin
    // leaves the panel.
    const double restY = s.frame.group()->y;
    ResultState* sp = &s;
    // The callback runs after openResult may have returned, so it copies the outcome and keeps a
    // pointer to the state, which belongs to the game context.
    DialogKit::spinEntrance(s.frame, kStepMs, [sp, out, restY](DisplayObject&) {
        ResultState& st = *sp;
        if (auto b = st.close.lock()) b->isEnabled = true;
        if (out.added > 0) st.frame.send({"repairedAllBike", out.added});
        if (out.win) return;
        // Fetched after the send above, because a listener may have closed the dialog in the
        // meantime.
        Group* panel = st.frame.group();
        if (!panel) return;
        TweenParams slump = step(20);
        slump.y = restY + 20;
        slump.rotation = 5;
        st.frame.tweens()->to(panel->shared_from_this(), slump);
    });
}

void openResult(ResultState& s, const char* name, Group& parent, DialogListener listener) {
    DialogStyle style;
    style.backdropAlpha = 0;
    style.ownEntrance = true;
    style.inertWhileAnimating = false;
    style.withLoops = true;
    Outcome out;
    // The callback writes to the local outcome by reference, so it must run before open returns.
    // As the draw sits inside it, an open that never builds the panel costs no gems and changes no
    // item.
    const bool opened = s.frame.open(parent, style, std::move(listener), [&s, &out, name](DialogFrame& f) {
        Group& g = *f.group();
        g.name = name;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        auto close = f.addButton(DrawUtility::newCircleButton(
            g, "close", 230, -270, 0.6, 0.6, [&s](DrawUtility::Button&) { closeResult(s); }));
        close->name = "close";
        // Stays off until the entrance ends; the back key tests the same flag.
        close->isEnabled = false;
        s.close = close;
        MenuDialogKit::addText(g, MultiLanguage::get("title_lot"), 0, -250, 40, MenuDialogKit::kBlack);

        out = drawAndApply();
        const SkillList::SkillRow* row = SkillList::getData(out.id);
        // A win is read from the item's row, not from the roll in drawItem. An id without a row
        // counts as a miss and shows neither picture nor text.
        out.win = row && row->effect == 1;
        if (row) DrawUtility::newImage(g, row->image, 0, -70);
        if (out.win)
            MenuDialogKit::addText(g, MultiLanguage::get("label_congrats"), 0, 95, 52, MenuDialogKit::kRed);
        if (row) {
            auto explain = DrawUtility::newTextLine(g, row->explain, 0, 175, 24, 34,
                                                    DrawUtility::TextLineOptions{.isShadow = true});
            explain->setFillColor(0, 0, 0);
        }

        // At the screen centre above the panel, outside the entrance.
        if (Group* top = f.subLayer()) {
            auto glow = DrawUtility::newImage(*top, "effect_shiny.png", g.x, g.y);
            glow->name = "lotGlow";
            s.glow = glow;
            std::weak_ptr<Image> weak = glow;
            // Turns by 3 - FPS_C() degrees a frame and wraps at a full turn: with FPS_C() at 1,
            // 359 becomes 361 and is stored as 1. The weak pointer keeps the loop from holding a
            // removed image.
            f.loops()->add([weak](const FrameEvent&) {
                if (auto gl = weak.lock())
                    gl->rotation = std::fmod(gl->rotation + (3 - SystemUtility::FPS_C()), 360.0);
            });
        }
    });
    if (!opened || !s.frame.group()) return;
    entrance(s, out);
    AudioManager::playSE("lot");
    // Counted after the save in drawAndApply, hence the second save.
    SaveData::setTotalGachaCount(SaveData::getTotalGachaCount().toInt(0) + 1);
    SaveData::save();
    MainMenu::updateDekatama();
    ResultState* sp = &s;
    std::weak_ptr<DrawUtility::Button> close = s.close;
    SystemUtility::backKeyListener(*s.frame.group(), [sp, close] {
        // Ignored while the button is off, so the back key can neither cut the entrance short nor
        // close twice.
        if (auto b = close.lock(); b && b->isEnabled) closeResult(*sp);
    });
}

Group* panelOf(ResultState& s) { return MenuDialogKit::isShowing(s.frame) ? s.frame.group() : nullptr; }

Image* glowOf(ResultState& s) {
    auto g = s.glow.lock();
    // Someone else may still hold an image already taken off the screen, so a live pointer alone
    // is not enough.
    return g && !g->isRemoved() ? g.get() : nullptr;
}

struct PlainTag;
struct VostrelTag;

} // namespace

namespace LotResultDialog {

int drawItem(int lives) {
    Random& random = Runtime::current().random();
    const int r = random.range(1, 10);
    // 8, 9 and 10 are misses, three rolls in ten. The ranges rely on the order of the ids in
    // SkillList: adding or moving an item there changes what can be drawn here.
    if (r > 7) return random.range(SkillList::UGLIER_BIRDS, SkillList::WEIRDER_CAVE);
    if (lives == GameConst::MAX_LIFE_NUM)
        return random.range(SkillList::HIGHER_JUMPS, SkillList::NO_MORE_LUCIFER);
    // Same wins with the upper end moved to the repair item; with full lives the range above stops
    // short of it.
    return random.range(SkillList::HIGHER_JUMPS, SkillList::BIKE_REPAIR);
}

void open(Group& parent, DialogListener listener) {
    openResult(stateOf<PlainTag>(), NAME, parent, std::move(listener));
}
bool isOpen() { return panelOf(stateOf<PlainTag>()) != nullptr; }
Group* panel() { return panelOf(stateOf<PlainTag>()); }
Image* glow() { return glowOf(stateOf<PlainTag>()); }

} // namespace LotResultDialog

namespace VostrelLotResultDialog {

void open(Group& parent, DialogListener listener) {
    openResult(stateOf<VostrelTag>(), NAME, parent, std::move(listener));
}
bool isOpen() { return panelOf(stateOf<VostrelTag>()) != nullptr; }

} // namespace VostrelLotResultDialog
