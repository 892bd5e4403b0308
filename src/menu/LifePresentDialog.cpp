/*
 * Rolls a number while the panel is being built, looks it up in a table of lives and words, and
 * grants the lives on the spot, so closing early does not lose them. A player with full lives gets
 * a fixed line and no grant. The panel fades in by its own tween instead of the frame's entrance,
 * and the opener's listener is wrapped so that the banner goes when closing begins.
 */
#include "menu/LifePresentDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Runtime.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/LifeGrant.hpp"

#include <iterator>

namespace LifePresentDialog {

namespace {

using namespace platform;

struct Outcome {
    int upTo; // the highest roll of this outcome
    int lives;
    const char* words;
};
// The limits must rise from row to row, since the first row that reaches the roll wins. A row
// covers the numbers after the limit before it: 41 to 80 gives 2 lives, 81 to 90 gives 3, and 100
// alone gives 7.
constexpr Outcome kOutcomes[] = {
    {40, 1, "ほら、急いで修理したぞい。"},
    {80, 2, "大事に使えよ。"},
    {90, 3, "じゃ、これでもっと走れるはず。"},
    {95, 4, "運がいいな。すぐ直せそうだ"},
    {98, 5, "もっと走ってこい！"},
    {99, 6, "俺にかかればこんなもんよ！"},
    {100, 7, "今日は気分がいい。全回復だ！"},
};
// One row for each possible number of lives; a changed maximum stops the build until the table is
// adjusted.
static_assert(std::size(kOutcomes) == GameConst::MAX_LIFE_NUM);

// For a roll of 85 the limits 40 and 80 are too low and 90 fits, so the answer is 3 lives.
const Outcome& outcome(int r) {
    for (const auto& o : kOutcomes)
        if (r <= o.upTo) return o;
    // Reached by rolls above the last limit, which count as the best outcome. Rolls below 1
    // already match the first row.
    return std::end(kOutcomes)[-1];
}

struct State {
    DialogFrame frame;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

constexpr double kEntranceMs = 500;

// Whichever way it closes, the advertisement goes with it: left up, it would sit over the menu.
DialogListener hidingBanner(DialogListener listener) {
    return [listener = std::move(listener)](const DialogEvent& e) {
        if (e.name == "willClose") BannerAd::hide();
        // Each event is passed on unchanged, "willClose" included; an empty listener is allowed.
        if (listener) listener(e);
    };
}

// Stands in for the entrance the frame was told to leave out: the panel goes from half to full
// opacity in 500 ms, and the close button answers after that.
void fadeIn(DialogFrame& f, const DrawUtility::ButtonPtr& close) {
    Group& g = *f.group();
    close->isEnabled = false;
    g.alpha = 0.5;
    TweenParams p;
    p.time = kEntranceMs;
    p.easing = easing::outExpo;
    p.alpha = 1;
    std::weak_ptr<DrawUtility::Button> weak = close;
    p.onComplete = [weak, &f](DisplayObject&) {
        // The button may be gone by then, or the dialog already closing, in which case it must
        // stay off.
        if (auto c = weak.lock(); c && !f.isClosing()) c->isEnabled = true;
    };
    f.tweens()->to(g.shared_from_this(), p);
}

} // namespace

int livesFor(int r) { return outcome(r).lives; }

std::string wordsFor(int r) {
    const Outcome& o = outcome(r);
    // The words of the full repair already say that everything is restored, so no count follows.
    // Other outcomes get a second line with the number, such as 3 for a roll of 85.
    if (o.lives == GameConst::MAX_LIFE_NUM) return o.words;
    return std::string(o.words) + "\nゼンリが " + std::to_string(o.lives) + " 個回復！";
}

void open(Group& parent, DialogListener listener) {
    State& s = state();
    if (MenuDialogKit::isShowing(s.frame)) return;
    DialogStyle style;
    style.ownEntrance = true;
    s.frame.open(parent, style, hidingBanner(std::move(listener)), [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        GoogleAnalytics::sendScreenEasyTracker("lifepresent_dialog");
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 230, -270, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";

        ImageSheet sheet{std::string(GameConst::IMAGE_DIR) + "sumanee.png", Folder::Resource, 200, 200, 2};
        auto man = make<Sprite>(&g, sheet, std::vector<SpriteSequence>{{"sumanee", 1, 2, 1000, 0}});
        man->x = -180;
        man->y = -180;
        man->xScale = man->yScale = 0.8;
        man->play();
        DrawUtility::newImage(g, "vostrom_txtwinC.png", 70, -10);

        // Rolled even when the lives are full; the number then goes unused.
        const int r = Runtime::current().sideRandom().range(1, 100);
        std::string words = FULL_WORDS;
        // Lives are compared before the grant, as afterwards a repaired player could look like one
        // who was full from the start.
        if (SaveData::getLife().toInt(0) < GameConst::MAX_LIFE_NUM) {
            LifeGrant::grant(livesFor(r));
            words = wordsFor(r);
        }
        auto text = DrawUtility::newTextLine(g, words, 80, -10, 25, 42, {{.isShadow = true}});
        text->setFillColor(1, 0, 0);
        text->name = "words";

        BannerAd::show("dialog_rectangle", 1);

        if (SystemUtility::isAndroid() || SystemUtility::isSimulator()) {
            // Weak, because the panel owns the button and the button owns this handler: a strong
            // pointer would close the circle and keep the panel alive.
            std::weak_ptr<Group> panel = std::static_pointer_cast<Group>(g.shared_from_this());
            auto video = DrawUtility::newTextButton(
                g, "button_wide.png", "今すぐ全回復はこちら", 0, 380, 1, 1, 0, 0, 30,
                [panel](DrawUtility::Button&) {
                    if (auto p = panel.lock())
                        ScreenRegistry::open(
                            "VideoAdDialog", *p,
                            {{"source", std::string("repairdialog")}, {"kind", std::string("ad_life")}},
                            [](const DialogEvent&) {});
                });
            video->name = "video";
        }
        // Comes after all the parts are in, since it fades the group as a whole.
        fadeIn(f, close);
    });
}

bool isOpen() { return MenuDialogKit::isShowing(state().frame); }

} // namespace LifePresentDialog
