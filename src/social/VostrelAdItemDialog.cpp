/*
 * Builds the dialog for an item that costs more big gems than are held. open() takes the stage
 * type from GameData and passes it with the skill number to pictureOf() and nameOf(), so picture,
 * name and analytics screen all suit the same shop. Its builder captures locals by reference and
 * must run before open() returns.
 */
#include "social/VostrelAdItemDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "progression/SkillList.hpp"
#include "social/VideoOffer.hpp"

namespace VostrelAdItemDialog {

namespace {

using namespace platform;

struct Module {};

} // namespace

std::string pictureOf(int skillNo, std::string_view stageType) {
    std::string n = std::to_string(skillNo);
    // This item has a picture for each currency: if its number were 12, solvick would load
    // lot_item12k.png, vostrel lot_item12.png and any other shop lot_item12r.png.
    if (skillNo == SkillList::DAKADAMA_X4)
        n += stageType == "solvick" ? "k" : stageType == "vostrel" ? "" : "r";
    // Here only wumbel has a picture of its own; the other shops share the plain one.
    if (skillNo == SkillList::DB_KIND_FIX && stageType == "wumbel") n += "r";
    return "lot_item" + n + ".png";
}

// A skill number without a table row gives an empty name, so the dialog then shows a blank name
// line.
std::string nameOf(int skillNo, std::string_view stageType) {
    const auto* row = SkillList::getData(skillNo);
    if (!row) return {};
    // The other shops speak of big gems as the table does.
    if (stageType != "solvick" && stageType != "wumbel" && stageType != "vostrel") return row->name;
    return SkillList::nameInCurrency(row->name, SkillList::currencyWord(stageType));
}

void open(Group& parent, int gemsNeeded, int skillNo, DialogListener listener) {
    const std::string stageType = GameData::stageType();
    const auto names = VideoOffer::namesFor(stageType);
    VideoOffer::open(DialogKit::frameOf<Module>(), parent, 1, std::move(listener), [&](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        auto heading = DrawUtility::newTextLine(g, "アイテム交換用の\nでか玉が足りません！", 0, -235, 40, 50);
        heading->setFillColor(0, 0, 0);
        DrawUtility::newImage(g, "dialog_back.png", 0, -20, 0.8, 0.5);
        DrawUtility::newImage(g, pictureOf(skillNo, stageType), 0, -100, 0.8, 0.8)->name = "picture";
        auto need = DialogKit::addText(g, "必要なでか玉数：" + std::to_string(gemsNeeded) + "個", 20, -20, 30,
                                       DialogKit::kRed);
        need->name = "need";
        // Placed from the measured width, so the text has to exist first. With a price text 200
        // wide around x = 20, the icon's centre is at 20 - 100 - 25 = -105, which is 25 left of
        // the text's edge.
        DrawUtility::newImage(g, "item_score_green.png", 20 - need->width() / 2 - 25, -20, 0.6, 0.6);
        DialogKit::addText(g, nameOf(skillNo, stageType), 0, 50, 28, DialogKit::kBlack)->name = "name";
        // On other platforms the dialog shows the item and its price without a button.
        if (SystemUtility::isAndroid())
            VideoOffer::addVideoButton(f, 195, names.from, names.itemScreen, KIND);
    });
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Module>()); }

void registerScreen() {
    ScreenRegistry::addDialog(
        NAME, {[](Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
                   open(parent, static_cast<int>(ScreenRegistry::intArg(args, "cost")),
                        static_cast<int>(ScreenRegistry::intArg(args, "id")), std::move(listener));
               },
               {}});
}

} // namespace VostrelAdItemDialog
