#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"
#include "platform/ScrollView.hpp"
#include "progression/ChallengeList.hpp"

#include <cstdint>
#include <string>
#include <vector>

// The gallery of the rival race's challengers, seven to a section, the sections up to the
// current challenger's opened. It sends "willClose" and "closed" and stores nothing. Nothing
// in the game's own screens opens it.
namespace ChallengerListDialog {

inline constexpr const char* NAME = "ChallengerListDialog";
inline constexpr double SECTION_STEP = 400;
inline constexpr double SCROLL_MS = 1000;

struct Lists {
    std::vector<std::string> titles; // one per section
    std::vector<ChallengeList::Challenger> challengers;
};

// The sections opened for challenger n: up to n's own, counting one past the last challenger
// as the last one, at least the first and at most the last titled section.
int openedSections(int64_t n, int challengers, int titles);
// Where place 1 to 7 of a section stands, from the section's top.
struct Place {
    double x, y;
};
Place placeOf(int place);

// Over ChallengeList's titles and challengers.
void open(platform::Group& parent, DialogListener listener);
void openWithLists(platform::Group& parent, Lists lists, DialogListener listener);

bool isOpen();
// The showing dialog's group and its gallery; null when none shows.
platform::Group* group();
platform::ScrollView* gallery();

} // namespace ChallengerListDialog
