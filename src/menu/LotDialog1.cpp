/*
 * Runs two lottery entries with one body: a Kind holds what differs between them, and a tag type
 * gives each its own frame and gem text. A tap checks gems and the draw limit, then opens a draw
 * dialog beside the panel, in the same parent. Gems are not taken here, just read. The listener
 * given to the draw dialog brings the changes back: it rewrites the gem text, passes a repair on
 * to the opener and reclaims the back key.
 */
#include "menu/LotDialog1.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "menu/LotDialog2.hpp"
#include "menu/LotResultDialog.hpp"
#include "menu/MenuDialogKit.hpp"
#include "services/Social.hpp"

#include <memory>
#include <string>

namespace {

using namespace platform;

using OpenFn = void (*)(Group&, DialogListener);

struct Kind {
    const char* name;
    bool reportsPage;
    // With a draw already made since the last run, the second-draw dialog comes first.
    bool secondDrawFirst;
    OpenFn openDraw;
};

struct EntryState {
    DialogFrame frame;
    std::weak_ptr<Text> gems;
};

// Held is a different type for each Tag, so the context, asked by type, keeps a separate state for
// each entry.
template <typename Tag> EntryState& stateOf() {
    struct Held {
        EntryState state;
    };
    return core::GameContext::current().moduleState<Held>().state;
}

std::string gemText() {
    return MultiLanguage::get("label_lot_gem") + std::to_string(SaveData::getLotGemNum().toInt(0));
}

void refreshGems(EntryState& s) {
    if (auto t = s.gems.lock()) t->setText(gemText());
}

// The events of a dialog this one opened: the gem count after a draw, the back key back once
// it is gone, and a repair passed on.
DialogListener childListener(EntryState& s, const char* refreshOn) {
    EntryState* sp = &s;
    return [sp, refreshOn](const DialogEvent& e) {
        // A draw dialog can outlast this entry; its events then have no text to refresh and no
        // group to listen on.
        if (!MenuDialogKit::isShowing(sp->frame)) return;
        // The event to wait for depends on the dialog opened: "willClose" after a direct draw,
        // "usedGem" from the second-draw dialog.
        if (e.name == refreshOn) refreshGems(*sp);
        if (e.name == "repairedAllBike") sp->frame.send(e);
        if (e.name == "closed")
            SystemUtility::backKeyListener(*sp->frame.group(), sp->frame.backKeyFunction());
    };
}

// Reads both counts afresh at each tap and tests the gems first, so a player short of gems at the
// draw limit hears about the gems. The first draw goes straight to the result. Later ones below
// the limit do so just for a kind without secondDrawFirst; otherwise LotDialog2 comes between.
void tapDraw(EntryState& s, const Kind& kind) {
    Group* g = s.frame.group();
    // The draw dialogs go into the panel's parent, so a panel taken out of its parent cannot open
    // one.
    if (!g || !g->parent()) return;
    const int64_t gems = SaveData::getLotGemNum().toInt(0);
    const int64_t draws = SaveData::getLotLimitCount().toInt(0);
    if (gems < GameConst::NEED_LOT_GEM_NUM) {
        Toast::show(MultiLanguage::get("toast_no_gem"));
    } else if (draws >= GameConst::LOT_LIMIT_PER_PLAY) {
        Toast::show(MultiLanguage::get("toast_lot_limit"));
    } else if (draws == 0 || !kind.secondDrawFirst) {
        kind.openDraw(*g->parent(), childListener(s, "willClose"));
    } else {
        LotDialog2::open(*g->parent(), childListener(s, "usedGem"));
    }
}

void openEntry(EntryState& s, const Kind& kind, Group& parent, DialogListener listener) {
    if (MenuDialogKit::isShowing(s.frame)) return;
    // Placed after the check above, so an open that is refused reports no visit.
    if (kind.reportsPage) JovalinService::AsyncUpdateUserAccessPage(LotDialog1::ACCESS_PAGE);
    s.frame.open(parent, MenuDialogKit::noticeStyle(), std::move(listener), [&s, &kind](DialogFrame& f) {
        Group& g = *f.group();
        g.name = kind.name;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 230, -270, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        DrawUtility::newImage(g, "lot.png", 0, -100);
        s.gems = MenuDialogKit::addText(g, gemText(), 0, 95, 40, MenuDialogKit::kRed);
        EntryState* sp = &s;
        // The tap handler keeps these pointers after this function returns. That holds because the
        // kinds are constants of the whole program and the state lives in the context.
        const Kind* kp = &kind;
        MenuDialogKit::addBlackButton(f, MultiLanguage::get("button_gacha"), 210,
                                      [sp, kp] { tapDraw(*sp, *kp); });
    });
}

// Never defined, as they serve just as names to tell the two states apart.
struct PlainTag;
struct VostrelTag;

// The flags are reportsPage, then secondDrawFirst.
constexpr Kind kPlain{LotDialog1::NAME, true, true, LotResultDialog::open};
constexpr Kind kVostrel{VostrelLotDialog1::NAME, false, false, VostrelLotResultDialog::open};

} // namespace

namespace LotDialog1 {

void open(Group& parent, DialogListener listener) {
    openEntry(stateOf<PlainTag>(), kPlain, parent, std::move(listener));
}
bool isOpen() { return MenuDialogKit::isShowing(stateOf<PlainTag>().frame); }

} // namespace LotDialog1

namespace VostrelLotDialog1 {

void open(Group& parent, DialogListener listener) {
    openEntry(stateOf<VostrelTag>(), kVostrel, parent, std::move(listener));
}
bool isOpen() { return MenuDialogKit::isShowing(stateOf<VostrelTag>().frame); }

} // namespace VostrelLotDialog1
