/*
 * Builds the options panel and keeps its badges up to date. The frame and weak references to the
 * badges live in per-context module state, so the refresh functions can be called at any time and
 * do nothing once the badges are gone. A picture button opens its dialog in the frame's sub layer,
 * and that dialog's "closed" event returns the back key to the panel.
 */
#include "menu/OptionDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "services/Social.hpp"

#include <memory>
#include <string>

namespace OptionDialog {

namespace {

using platform::Group;

// Button centres in the panel: two rows of four.
constexpr double kColumnX[] = {-195, -65, 65, 195};
constexpr double kRowY[] = {-85, 85};
constexpr double kButtonScale = 1;

// The panel's group holds the badge objects; the weak pointers here only find them again.
struct Module {
    DialogFrame frame;
    std::weak_ptr<platform::Image> recordBadge, ticketBadge;
    std::weak_ptr<DrawUtility::ShadowText> ticketCount;
};

Module& mod() { return core::GameContext::current().moduleState<Module>(); }

// A child may report its closing when the panel no longer shows; there is then no group to give
// the back key to.
void backToOptions() {
    auto& f = mod().frame;
    if (!DialogKit::isShowing(f)) return;
    SystemUtility::backKeyListener(*f.group(), f.backKeyFunction());
}

// Without a sub layer there is nowhere to put the child, and the tap has no effect.
void openChild(const std::string& name) {
    Group* layer = mod().frame.subLayer();
    if (!layer) return;
    ScreenRegistry::open(name, *layer, {}, [name](const DialogEvent& e) {
        // Other events of the child are ignored, so the panel takes the back key again only at the
        // end.
        if (e.name != "closed") return;
        // The ranking's badge is seen once the ranking has been shown.
        if (name == "JovalinRankingDialog") SaveData::setJovalinRankingBadge(1);
        backToOptions();
    });
}

} // namespace

void open(Group& parent, DialogListener listener) {
    JovalinService::AsyncUpdateUserAccessPage(ACCESS_PAGE);
    // The picture buttons are none of the frame's: they act while it grows.
    mod().frame.open(parent, DialogKit::noticeStyle(), std::move(listener), [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        f.subLayer(); // above the panel from the start
        constexpr double panelScale = 0.8;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, panelScale);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 230, -270 * panelScale, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        auto& m = mod();
        // Buttons fill the rows from left to right: i = 5 lands in column 1 of row 1, at (-65,
        // 85), shows button_top6.png and opens RenameDialog. The order of CHILDREN therefore
        // decides picture, place and target together.
        for (size_t i = 0; i < CHILDREN.size(); ++i) {
            const std::string child = CHILDREN[i];
            auto b = DrawUtility::newButton(g, "button_top" + std::to_string(i + 1) + ".png", kColumnX[i % 4],
                                            kRowY[i / 4], kButtonScale, kButtonScale,
                                            [child](DrawUtility::Button&) { openChild(child); });
            b->name = "button_top" + std::to_string(i + 1);
            // Badges sit 10 units inside the button's top right corner, measured from its centre;
            // this relies on kButtonScale being 1, as the image size is used unscaled.
            const double cornerX = b->image->width() / 2 - 10, cornerY = -b->image->height() / 2 + 10;
            // The badges are tied to positions in CHILDREN: 2 is the collection, 3 the gacha.
            // Reordering the list means changing these indices too.
            if (i == 2) {
                auto badge = DrawUtility::newImage(g, "badge.png", b->x + cornerX, b->y + cornerY, 0.6, 0.6);
                badge->name = "recordBadge";
                m.recordBadge = badge;
            } else if (i == 3) {
                auto badge =
                    DrawUtility::newImage(g, "bikabika.png", b->x + cornerX, b->y + cornerY, 0.4, 0.4);
                badge->name = "ticketBadge";
                m.ticketBadge = badge;
                auto count = DrawUtility::newTextWithShadow(g, "0", b->x + cornerX, b->y + cornerY, 26);
                count->name = "ticketCount";
                m.ticketCount = count;
            }
        }
        // Must follow the loop: the refreshes work through the weak pointers stored there and set
        // the badges' first visibility.
        showRecordNewIcon();
        showGachaNumIcon();
    });
}

// One badge serves two records, so either flag alone keeps it lit.
void showRecordNewIcon() {
    if (auto badge = mod().recordBadge.lock())
        badge->isVisible = SaveData::getFlgYamanotesen().isOne() || SaveData::getFlgNankyoku().isOne();
}

// Badge and number show only with at least one ticket; an unreadable count is taken as 0. At 0 the
// old text stays, as it is hidden.
void showGachaNumIcon() {
    const int64_t tickets = SaveData::getGachaTicketNum().toInt(0);
    auto& m = mod();
    auto badge = m.ticketBadge.lock();
    auto count = m.ticketCount.lock();
    if (badge) badge->isVisible = tickets > 0;
    if (!count) return;
    count->isVisible = tickets > 0;
    if (tickets > 0) count->setText(std::to_string(tickets));
}

} // namespace OptionDialog
