#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"
#include "progression/Milestones.hpp"

#include <array>
#include <string>

// The records: the two distance ladders, the game service's boards, the gold pot and the
// event-bike viewers, one tab at a time, each built anew from the record at its press. It is
// where the ladders' "new" marks are seen and cleared. Sends only "closed".
namespace CollectionDialog {

inline constexpr const char* NAME = "CollectionDialog";
inline constexpr const char* ACCESS_PAGE = "collection";

// The tabs' keys, in the order of their buttons down the left edge.
inline constexpr std::array<const char*, 8> TABS = {
    "groupYamanotesen", "groupNankyoku", "groupRanking", "groupZisseki",
    "groupDonabe",      "groupPelbrix",  "groupWumbel",  "groupLunbo",
};
inline constexpr double TAB_STEP = 78;
inline constexpr double CARD_STEP = 180;
inline constexpr double SLIDE_MS = 400;
inline constexpr double PICTURE_FADE_MS = 200;
inline constexpr double MOVE_MS = 610;
inline constexpr double ENTRY_STEP = 170;
inline constexpr double SCROLL_MS = 1000;

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

// The tab shown; empty while no dialog shows.
std::string currentTab();
// The station row standing in the frame; -1 away from the station tab.
int stationRow();
bool isStationMoving();

// "達成率 <floor(row / size × 100)>%　スコアボーナス <rate × 100>%".
std::string rateLine(Milestones::Ladder ladder, int row);
// A South Pole entry's heading: "<km>kmを走った!".
std::string kmHeading(int metres);

} // namespace CollectionDialog
