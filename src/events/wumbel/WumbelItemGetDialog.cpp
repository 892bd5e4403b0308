/*
 * Announces a new variety of the bike after a stage and offers to share the news. The module tag
 * picks the frame, and the builder fills it with the texts, a bobbing picture and the share
 * button, whose inputs are put together when asked for.
 */
#include "events/wumbel/WumbelItemGetDialog.hpp"

#include "core/DialogKit.hpp"
#include "events/EventPopup.hpp"
#include "events/wumbel/WumbelStageClearDialog.hpp"

namespace WumbelItemGetDialog {

namespace {

using namespace platform;

struct Module {};

void build(DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    EventPopup::addPanel(f, 1.25);
    EventPopup::addText(g, "新ウンベルゼンリ発見！", 0, -255, 40)->name = "title";
    EventPopup::addText(g, "レベルアップで獲得しよう", 0, -200, 34);
    // The same picture stands for any variety, since the builder is not told which one was found.
    auto picture = DrawUtility::newImage(g, "rider_wumbel0.png", 0, -20, 1.4, 1.4);
    picture->name = "character";
    EventPopup::startBob(f, picture, EventPopup::Bob::FromWhereItStands);
    // The popup pays nothing: its Android report only sends the event.
    EventPopup::addShareButton(f, "button_pelbrix_twitter3.png", 220, [] {
        return EventShare::Inputs{SHARE_TEXT,
                                  WumbelStageClearDialog::HASHTAGS,
                                  "images/wumbel_twitter2.png",
                                  EventPopup::downloadLink("wumbel"),
                                  "wumbel_twitter",
                                  false};
    });
}

} // namespace

// The item number ends here: it is part of the signature but reaches neither the builder nor the
// share text.
void open(Group& parent, int /*itemNum*/, DialogListener listener) {
    DialogKit::frameOf<Module>().open(parent, EventPopup::style(), std::move(listener), build);
}

} // namespace WumbelItemGetDialog
