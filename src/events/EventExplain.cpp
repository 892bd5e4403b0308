/*
 * Shows a page and, on OK, closes it and opens the named next dialog in a layer made beside the
 * page under the same parent. State carries the frame and a weak hold on that layer from open to
 * ok, so it must outlive the page.
 */
#include "events/EventExplain.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"

namespace EventExplain {

namespace {

constexpr double kOkY = 390;

void ok(State& s, const Page& page) {
    // A second press while the page shrinks would otherwise open the next dialog twice.
    if (!s.frame.isShowing() || s.frame.isClosing()) return;
    // Locked before the close, so the layer stays alive until the next dialog is in it. If it has
    // already gone, the page still closes and nothing opens.
    auto layer = s.layer.lock();
    s.frame.close();
    if (!page.stageType.empty()) GameData::stageType() = page.stageType;
    if (layer) ScreenRegistry::open(page.next, *layer, {}, [](const DialogEvent&) {});
}

} // namespace

void open(State& s, const Page& page, platform::Group& parent, DialogListener listener) {
    std::weak_ptr<platform::Group> weakParent =
        std::static_pointer_cast<platform::Group>(parent.shared_from_this());
    // The page is copied into the builder and the button, because OK reads it after open has
    // returned.
    s.frame.open(parent, DialogStyle{}, std::move(listener), [&s, page, weakParent](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = page.name;
        page.draw(g);
        State* state = &s;
        auto button =
            DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, kOkY, page.okWidth, 1, 0, 0,
                                       40, [state, page](DrawUtility::Button&) { ok(*state, page); });
        button->name = "ok";
        f.addButton(button);
        // The next dialog's layer, above the page; it stays when the page goes.
        if (auto p = weakParent.lock()) {
            auto layer = platform::Group::create(p.get());
            layer->name = page.name + "Next";
            s.layer = layer;
        }
    });
}

} // namespace EventExplain
