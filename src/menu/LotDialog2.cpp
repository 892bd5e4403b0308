/*
 * Shows the skill item now saved and offers one further draw that would replace it. The caller's
 * listener is held twice: the frame has it for a plain close, and the state keeps it for a close
 * by way of the draw. In the second case onDraw takes this dialog down as soon as the draw starts
 * to close and reports to the caller itself.
 */
#include "menu/LotDialog2.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "menu/LotResultDialog.hpp"
#include "menu/MenuDialogKit.hpp"
#include "progression/SkillList.hpp"

#include <string>

namespace LotDialog2 {

namespace {

using namespace platform;

struct State {
    DialogFrame frame;
    DialogListener listener;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

std::string currentItem() {
    // An id without a row falls back to the label for no item.
    const SkillList::SkillRow* row = SkillList::getData(static_cast<int>(SaveData::getSkillNo().toInt(0)));
    return row ? row->name : MultiLanguage::get("label_lot_none");
}

void onDraw(const DialogEvent& e) {
    State& s = state();
    if (!MenuDialogKit::isShowing(s.frame)) return;
    if (e.name == "repairedAllBike") {
        s.frame.send(e);
        return;
    }
    if (e.name != "willClose") return;
    // Taken out and cleared before the calls below, so a listener that opens this dialog again can
    // store its new one without losing it here.
    auto listener = std::move(s.listener);
    s.listener = nullptr;
    s.frame.removeNow();
    if (!listener) return;
    listener({"usedGem"});
    listener({"closed"});
}

void draw() {
    State& s = state();
    Group* g = s.frame.group();
    // The draw becomes a sibling of this panel, so removing this panel later does not remove the
    // draw.
    if (!g || !g->parent()) return;
    LotResultDialog::open(*g->parent(), onDraw);
}

} // namespace

void open(Group& parent, DialogListener listener) {
    State& s = state();
    DialogStyle style = MenuDialogKit::noticeStyle();
    style.backdropAlpha = 0;
    const bool opened = s.frame.open(parent, style, listener, [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 230, -270, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        DrawUtility::newImage(g, "lot_second.png", 0, -120);
        MenuDialogKit::addText(g, MultiLanguage::get("label_lot_next"), 0, 50, 34, MenuDialogKit::kRed);
        MenuDialogKit::addText(g, currentItem(), 0, 105, 40, MenuDialogKit::kBlack);
        MenuDialogKit::addBlackButton(f, MultiLanguage::get("button_gacha"), 220, [] { draw(); });
    });
    // Stored after a successful open; a refused one leaves the stored listener as it was.
    if (opened) s.listener = std::move(listener);
}

bool isOpen() { return MenuDialogKit::isShowing(state().frame); }

} // namespace LotDialog2
