#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <span>
#include <string>

// The house-ad gallery of the maker group's other apps. Nothing in the game opens it; the
// development dialog list does.
namespace QuenzoAd {

inline constexpr const char* NAME = "QuenzoAd";

struct Row {
    const char* image;
    const char* iosStoreId;
    const char* androidPackageId;
    const char* analyticsLabel;
};
std::span<const Row> rows();
int getAdNum();
// Test seam: another table in the current context (empty: the game's own), which must outlive it.
void setRowsForTest(std::span<const Row> table);

struct Options {
    // "list": every row side by side, scrolled by pages; anything else: row `index` alone.
    std::string type;
    int index = 1; // from 1
    DialogListener listener;
};
// Builds the gallery into parent. False, with nothing shown, for a row outside the table.
bool show(platform::Group& parent, const Options& options);

// As a dialog of the screen registry; its arguments "type" (by default "list") and "index".
void registerScreen();

} // namespace QuenzoAd
