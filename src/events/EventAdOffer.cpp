/*
 * Draws the offers on top of VideoOfferFrame: open adds the heading and the offer's content, and
 * on Android the button whose tap reports an analytics screen and opens VideoAdDialog. The line
 * helpers are pieces for such contents, and addShortOfGems and addConditionBlock combine them into
 * larger blocks. registerOpen ties an offer to the screen registry by unpacking named arguments
 * into a plain function call.
 */
#include "events/EventAdOffer.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/VideoOfferFrame.hpp"
#include "services/GameService.hpp"

namespace EventAdOffer {

using namespace platform;

namespace {

constexpr double kPanelYScale = 1.1;
constexpr double kVideoY = 200;

// Returns the line so that the caller can name it, as addConditionBlock does with the goal.
std::shared_ptr<DrawUtility::TextLine> addLines(Group& g, const std::string& text, double y, double size,
                                                double lineHeight, Color colour) {
    auto t = DrawUtility::newTextLine(g, text, 0, y, size, lineHeight);
    t->setFillColor(colour.r, colour.g, colour.b);
    return t;
}

} // namespace

void open(DialogFrame& frame, Group& parent, const Offer& offer, DialogListener listener) {
    // The offer is captured by reference and is read only while the frame is being built, so this
    // relies on the builder running before open returns.
    VideoOfferFrame::open(frame, parent, kPanelYScale, std::move(listener), [&offer](DialogFrame& f) {
        Group& g = *f.group();
        g.name = offer.name;
        auto heading = DrawUtility::newTextLine(g, offer.heading, 0, -245, offer.headingSize,
                                                offer.headingSize + 10, {{.isShadow = true}});
        heading->setFillColor(0, 0, 0);
        heading->name = "heading";
        offer.content(g);
        if (!SystemUtility::isAndroid()) return;
        // The tap comes after the offer may be gone, so it gets copies. Variant holds bare
        // pointers, whose strings must outlive the dialog, as literals do.
        const Variant v = offer.variant;
        const std::string from = offer.from;
        VideoOfferFrame::addVideoButton(
            f, kVideoY, v.picture, [v, from](Group& layer, DialogListener onVideo) {
                GoogleAnalytics::sendScreenEasyTracker(v.screen);
                ScreenRegistry::open("VideoAdDialog", layer,
                                     {{"source", from}, {"kind", std::string(v.kind)}}, std::move(onVideo));
            });
    });
}

void addIconLine(Group& g, const std::string& icon, const std::string& text, double y) {
    auto t = DialogKit::addText(g, text, 20, y, 36, DialogKit::kRed);
    // The icon is set from the measured text: a width of 200 centred on 20 has its left edge at
    // -80, and the icon's centre goes 30 further left, to -110.
    DrawUtility::newImage(g, icon, 20 - t->width() / 2 - 30, y, 0.7, 0.7);
}

void addGemsLine(Group& g, int gems, double y) {
    addIconLine(g, "item_score_green.png", "でか玉：" + std::to_string(gems) + "個", y);
}

void addShortOfGems(Group& g, int gems) {
    DialogKit::addText(g, "でか玉が足りません！", 0, -110, 40, DialogKit::kRed);
    addGemsLine(g, gems, -20);
}

// The goal is centred on y 60, so more lines or a larger goalLineHeight spread it both ways, also
// up towards the intro at -20. Two lines at 40 stand at 40 and 80.
void addConditionBlock(Group& g, const std::string& intro, const std::string& goal, double goalLineHeight) {
    addLines(g, "条件を\n満たしていません！", -150, 40, 50, DialogKit::kRed);
    DialogKit::addText(g, "-条 件-", 0, -70, 36, DialogKit::kRed);
    DialogKit::addText(g, intro, 0, -20, 28, DialogKit::kBlack);
    addLines(g, goal, 60, 28, goalLineHeight, DialogKit::kBlack)->name = "goal";
}

// The function is copied into the registry's entry. Price and level are narrowed to int, so
// openers must pass values that fit.
void registerOpen(const char* name,
                  std::function<void(Group&, const std::string&, int, int, DialogListener)> open) {
    ScreenRegistry::addDialog(
        name, {[open](Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
                   open(parent, ScreenRegistry::textArg(args, "kind"),
                        static_cast<int>(ScreenRegistry::intArg(args, "price")),
                        static_cast<int>(ScreenRegistry::intArg(args, "level")), std::move(listener));
               },
               {}});
}

} // namespace EventAdOffer
