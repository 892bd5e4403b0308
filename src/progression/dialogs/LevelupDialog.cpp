#include "progression/dialogs/LevelupDialog.hpp"

#include "core/SaveData.hpp"
#include "progression/dialogs/ChainNotice.hpp"

#include <string>

namespace LevelupDialog {

namespace {

struct Tag;
DialogFrame& frame() { return ChainNotice::frameOf<Tag>(); }

// The ranking opens at level 3 (scores go to it only above level 2); every other level pays
// more points per metre.
std::string thirdLine(int64_t level) { return level == 3 ? "ランキング開放" : "スコアボーナスアップ"; }

std::shared_ptr<platform::Image> addPerk(platform::Group& g, const std::string& icon, const std::string& text,
                                         double y, double scale = 0.9) {
    auto image = DrawUtility::newImage(g, icon, -170, y, scale, scale);
    ChainNotice::addText(g, text, -110, y, 36, ChainNotice::kBlack, 0);
    return image;
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    auto& f = frame();
    f.open(parent, ChainNotice::style(), std::move(listener), [](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_levelup.png", 0, 0);
        const int64_t level = SaveData::getLevel().toInt(1);
        ChainNotice::addText(g, "LV " + std::to_string(level), 0, -165, 84, ChainNotice::kRed);
        // The heart picture is the menu's, drawn larger.
        addPerk(g, "button_heart.png", "体力全回復", -50, 0.29);
        // The gem picture is white for the game to colour: the big gem's gold.
        addPerk(g, "item_score.png", "でか玉+30個", 40)->tint = {0.9, 0.7, 0, 1};
        addPerk(g, "button_kind_run.png", thirdLine(level), 130);
        ChainNotice::addCloseButton(f, "OK", 235);
    });
}

bool isOpen() { return ChainNotice::isShowing(frame()); }

} // namespace LevelupDialog
