/*
 * Describes the Wumbel shop as one fixed design and leaves the work to the shared event shop. The
 * design's callbacks read the save data when they are called, so the level-up check, the rider
 * picture and the present box follow the player's progress. The public functions pass on to the
 * shop tied to this design.
 */
#include "events/wumbel/WumbelItemDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "events/EventItemShop.hpp"
#include "progression/SkillList.hpp"
#include "services/EventLevelLists.hpp"

namespace WumbelItemDialog {

namespace {

// The counter names the stage to play: at 60 the last stage is still open, and 61 means that all
// are cleared.
constexpr int kLastStage = 60;
constexpr int kBike = 8;
constexpr int kRiderPictures = 10; // rider_wumbel1 to 10

// Once every stage is cleared, the present box leads to the companion app.
void presentBox(EventItemShop::Shop& shop, platform::Group& g) {
    if (SaveData::getWumbelStage().toInt(1) <= kLastStage) return;
    auto box = DrawUtility::newButton(g, "present_box.png", 250, shop.top() + 60, 0.5, 0.5,
                                      [&shop](DrawUtility::Button&) {
                                          if (shop.isLive()) shop.openOnTop("WumbelLinkDialog");
                                      });
    box->name = "presentBox";
}

const EventItemShop::Design kDesign{
    NAME,
    "wumbel",
    "wumbel",
    EventItemShop::slotsWith(SkillList::DB_KIND_FIX),
    {SkillList::DAKADAMA_X4, SkillList::DB_KIND_FIX},
    "r",
    "でか玉",
    "でか玉でアイテムが買えます。",
    false,
    true,
    "wumbel_button_charlvup.png",
    "WumbelLevelupDialog",
    [] { return WumbelLevelList::checkCanLevelup(); },
    [] {
        // The level becomes part of a file name, so it is held to the pictures there are: a stored
        // 0 shows rider_wumbel1.png, a stored 12 rider_wumbel10.png.
        const int level =
            EventItemShop::clampedLevel(SaveData::getZenriHaveNo(kBike).toInt(1), 1, kRiderPictures);
        return "rider_wumbel" + std::to_string(level) + ".png";
    },
    presentBox,
};

EventItemShop::Shop& shop() { return EventItemShop::shopOf<kDesign>(); }

} // namespace

void open(platform::Group& parent, DialogListener listener) { shop().open(parent, std::move(listener)); }
void glogalSetGemTxt(const std::string& text) { shop().setGemText(text); }
bool isOpen() { return shop().isOpen(); }
int price(int slot) { return shop().price(slot); }
void registerScreen() { EventItemShop::registerShop(NAME, "wumbel", shop); }

} // namespace WumbelItemDialog
