#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <span>
#include <string>

// The item shop before a run of the rival race and of the stages without a shop of their own:
// one of eight items paid in big gems, a preview of the next rival or Lunbo mission, and PLAY,
// which hands the run state's stage type to the menu's run starter. Sends "willClose" and
// "closed".
namespace StageItemDialog {

inline constexpr const char* NAME = "StageItemDialog";

struct Place {
    int id;          // the SkillList item
    int androidCost; // big gems
    int iosCost;
};

// The eight places in display order: row 1 left to right, then row 2.
std::span<const Place> places();
// The cost of place 1 to 8 on the platform in force, as the shop charges it.
int cost(int place);

void open(platform::Group& parent, DialogListener listener);
// Replaces the text of the open shop's gem counter.
void glogalSetGemTxt(const std::string& text);
bool isOpen();
platform::Group* group();

// The shop under its name in the screen registry, and its gem counter for the videos opened
// from it ("nomal", "lunbo").
void registerScreen();

} // namespace StageItemDialog
