/*
 * Fills ChainNotice's frame with a panel, a picture chosen by the stage type, one line of text and
 * a thanks button, and reports the screen once the frame has really opened.
 */
#include "progression/dialogs/CharityDialog.hpp"

#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "progression/dialogs/ChainNotice.hpp"
#include "services/GameService.hpp"

namespace CharityDialog {

namespace {

// Needs no definition: it only serves as the type that picks this dialog's frame, and the unnamed
// namespace keeps it distinct from a Tag in another file.
struct Tag;
DialogFrame& frame() { return ChainNotice::frameOf<Tag>(); }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    auto& f = frame();
    const bool opened = f.open(parent, ChainNotice::style(), std::move(listener), [](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        if (GameData::stageType() == "pelbrix") {
            DrawUtility::newImage(g, "levelup_pelbrix1.png", -180, -220);
            DrawUtility::newImage(g, "levelup_pelbrix1.png", 180, -220);
        } else {
            DrawUtility::newImage(g, "result_normal.png", 0, -150);
        }
        auto label = DrawUtility::newTextLine(g, MultiLanguage::get("label_charity"), 0, 60, 36, 56,
                                              DrawUtility::TextLineOptions{.isShadow = true});
        label->setFillColor(0, 0, 0);
        ChainNotice::addCloseButton(f, MultiLanguage::get("button_thanks"), 230);
    });
    // An opening the frame turns down must not count as a screen view.
    if (opened) GoogleAnalytics::sendScreenEasyTracker(SCREEN);
}

bool isOpen() { return ChainNotice::isShowing(frame()); }

} // namespace CharityDialog
