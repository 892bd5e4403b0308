#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <string>

// The offer an event bike's level-up opens when a condition is missing: what is missing and,
// on Android, a rewarded video worth 50 big gems. The three events' offers differ only in what
// `Offer` holds.
namespace EventAdOffer {

struct Variant {
    const char* screen;  // analytics screen of a video tap
    const char* kind;    // the video's reward kind
    const char* picture; // the video button
};

struct Offer {
    const char* name; // the dialog's registry name
    std::string heading;
    double headingSize = 40;
    const char* from; // the opener name the video pays to
    Variant variant;
    std::function<void(platform::Group&)> content;
};

void open(DialogFrame& frame, platform::Group& parent, const Offer& offer, DialogListener listener);

// A red line with an icon to its left.
void addIconLine(platform::Group& g, const std::string& icon, const std::string& text, double y);
// Red "でか玉：" gems "個" with the green big-gem icon.
void addGemsLine(platform::Group& g, int gems, double y);
// The short-of-big-gems content of the Solvick and Wumbel offers.
void addShortOfGems(platform::Group& g, int gems);
// The unmet-condition block: the red notice, "-条 件-", then `intro` and `goal` in black.
void addConditionBlock(platform::Group& g, const std::string& intro, const std::string& goal,
                       double goalLineHeight);

// Registers `open(parent, kind, price, level, listener)` under `name`.
void registerOpen(const char* name,
                  std::function<void(platform::Group&, const std::string&, int, int, DialogListener)> open);

} // namespace EventAdOffer
