/*
 * Describes the Solvick item shop as one constant Design and passes the public calls on to the
 * shared EventItemShop code. What is particular to this event is the challenge bubble, the
 * level-up check and the rider picture, given as callbacks that read the save data when called.
 */
#include "events/solvick/SolvickItemDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "events/EventItemShop.hpp"
#include "progression/SkillList.hpp"
#include "services/EventLevelLists.hpp"

namespace SolvickItemDialog {

namespace {

using namespace platform;

constexpr int kChallenges = 10; // 11 is the all-cleared row
constexpr int kBike = 7;
constexpr int kRiderPictures = 10; // rider_solvick1 to 10

// The challenge of the current Solvick stage, below the grid, swinging.
void challengeBubble(EventItemShop::Shop& shop, Group& g) {
    // The range goes one past the ten challenges: stage 10 still shows a challenge, and stage 11
    // shows "ALL CLEAR!!" with the goal text of the all-cleared row.
    const int stage = EventItemShop::clampedLevel(SaveData::getSolvickStage().toInt(1), 1, kChallenges + 1);
    const bool allClear = stage > kChallenges;
    auto bubble = Group::create(&g);
    bubble->name = "challenge";
    bubble->y = 250;
    DrawUtility::newImage(*bubble, "txtwin_fukidasi.png", 0, 0, 0.95, 1);
    const std::string title = allClear ? "ALL CLEAR!!" : "ソルヴィクからの挑戦 " + std::to_string(stage);
    DialogKit::addText(*bubble, title, 0, -32, 28, DialogKit::kRed)->name = "challengeTitle";
    const auto terms = SolvickLevelList::getClearTerms(stage);
    DialogKit::addText(*bubble, terms ? terms->explain : std::string(), 0, 28, 24,
                       allClear ? DialogKit::kRed : DialogKit::kBlack)
        ->name = "challengeGoal";
    // Swings 6 units either way around y = 250, so between 244 and 256.
    EventItemShop::swingBetween(shop, bubble, bubble->y - 6, bubble->y + 6, 1000);
}

// The values are matched to Design's fields by position, so their order must not change.
const EventItemShop::Design kDesign{
    NAME,
    "solvick",
    "solvick",
    EventItemShop::slotsWith(SkillList::SCORE_UP),
    {SkillList::DAKADAMA_X4, 0},
    "k",
    "おにぎり",
    "アイテムを選択してください！",
    false,
    false,
    "solvyck_button_charlvup.png",
    "SolvickLevelupDialog",
    [] { return SolvickLevelList::checkCanLevelup(); },
    [] {
        // Limited to the pictures that exist: a level of 0 uses rider_solvick1.png.
        const int level =
            EventItemShop::clampedLevel(SaveData::getZenriHaveNo(kBike).toInt(1), 1, kRiderPictures);
        return "rider_solvick" + std::to_string(level) + ".png";
    },
    challengeBubble,
};

EventItemShop::Shop& shop() { return EventItemShop::shopOf<kDesign>(); }

} // namespace

void open(Group& parent, DialogListener listener) { shop().open(parent, std::move(listener)); }
void glogalSetGemTxt(const std::string& text) { shop().setGemText(text); }
bool isOpen() { return shop().isOpen(); }
int price(int slot) { return shop().price(slot); }
void registerScreen() { EventItemShop::registerShop(NAME, "solvick", shop); }

} // namespace SolvickItemDialog
