/*
 * Fills in an offer for the shared ad dialog according to what the player lacks. The kind picks
 * the variant's names and button picture and the lines drawn in the middle; title and event name
 * are common to all three. The caller decides the kind, and nothing here checks it against the
 * player's record.
 */
#include "events/vostrel/VostrelAdLevelupDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "events/EventAdOffer.hpp"

namespace VostrelAdLevelupDialog {

namespace {

using namespace platform;

struct Module {};

constexpr const char* kItemWords = "経験値UPアイテム";

std::string levelText(int level) { return "プレイヤーレベル " + std::to_string(level) + "以上"; }

// The experience item's pitch, its first words once more in blue over the black.
void addItemPitch(Group& g, double y) {
    // The whole pitch is drawn in black first, then its opening words are drawn again on top, so
    // both must use the same string and the same size, 36.
    auto pitch =
        DrawUtility::newTextLine(g, std::string(kItemWords) + "で\n一気にレベルアップしよう！", 0, y, 36, 46);
    pitch->setFillColor(0, 0, 0);
    // Relies on the first entry of texts being the Text of the first line.
    const auto* first = static_cast<const Text*>(pitch->texts.front().get());
    // The blue words start at the left edge of the centred first line: with x 0 and a width of 300
    // that is -150. The line's y counts from the pitch's own y, so the two are added.
    DialogKit::addText(g, kItemWords, first->x - first->width() / 2, y + first->y, 36, {0.1, 0.3, 0.9, 1}, 0)
        ->name = "blue";
}

} // namespace

void open(Group& parent, const std::string& kind, int gems, int level, DialogListener listener) {
    EventAdOffer::Offer offer{NAME, "レベルアップの条件を\n満たしていません！", 40, "vostrel", {}, {}};
    if (kind == "lv") {
        offer.variant = {"vostrel_ad_lv", "ad_lv", "button_ad_movie1.png"};
        // Content builders copy the numbers they draw, so they do not depend on open's arguments
        // staying alive.
        offer.content = [level](Group& g) {
            EventAdOffer::addIconLine(g, "exp_star.png", levelText(level), -150);
            DrawUtility::newImage(g, "lot_item12.png", 0, -65, 0.9, 0.9);
            addItemPitch(g, 50);
        };
    } else if (kind == "db") {
        offer.variant = {"vostrel_ad_db", "ad_db", "button_ad_movie.png"};
        offer.content = [gems](Group& g) { EventAdOffer::addGemsLine(g, gems, -60); };
    } else {
        offer.variant = {"vostrel_ad_lvdb", "ad_lvdb", "button_ad_movie.png"};
        offer.content = [gems, level](Group& g) {
            EventAdOffer::addIconLine(g, "exp_star.png", levelText(level), -100);
            EventAdOffer::addGemsLine(g, gems, -20);
        };
    }
    EventAdOffer::open(DialogKit::frameOf<Module>(), parent, offer, std::move(listener));
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Module>()); }

void registerScreen() { EventAdOffer::registerOpen(NAME, open); }

} // namespace VostrelAdLevelupDialog
