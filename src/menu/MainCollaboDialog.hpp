#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <span>
#include <string>
#include <string_view>

// The chooser of the stages outside the rival race: a strip of tabs and a column of small
// buttons over the seven collaboration and themed stages and the sibling edition's page, the
// chosen entry's panel, and "次へ" into that entry's first screen. Grows in as dialogs do;
// sends only "closed".
namespace MainCollaboDialog {

inline constexpr const char* NAME = "MainCollaboDialog";

struct Entry {
    std::string_view stageType;
    std::string_view label;  // the tab's
    std::string_view screen; // analytics, on "次へ"
};

// In display order: tab, side button and entry number 1 to 8.
std::span<const Entry> entries();
// The entry whose stage type is `stageType`, else 1.
int entryFor(std::string_view stageType);
// The strip's offset that centres entry i.
double stripOffset(int i);
// The sibling edition's store page for this phone, with the carousel's referrer; empty while
// the setting for this phone is empty.
std::string siblingStorePage();

// Built into parent, with a layer right above it for every dialog it opens; that layer
// outlives the carousel.
void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace MainCollaboDialog
