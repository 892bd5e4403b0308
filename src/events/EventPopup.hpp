#pragma once
#include "core/DialogFrame.hpp"
#include "core/DrawUtility.hpp"
#include "events/EventShare.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <memory>
#include <string>

// What the popups after a cleared event stage are made of: the star panel with its close
// button, live buttons from the start, the bobbing character, the share button and the texts.
namespace EventPopup {

inline constexpr platform::Color kBlack{0, 0, 0, 1};
inline constexpr platform::Color kRed{0.9, 0.1, 0.1, 1};

// Backdrop 0.58, growth from 0.8 and 0.5, "willClose" then "closed"; the buttons are never made
// inert, so the close button and the back key work while the dialog grows and shrinks.
DialogStyle style();

// The panel "dialog_star.png", 1.2 wide and `heightScale` high, its centre `dy` below the
// group's, and the close button at its top right corner. Returns the panel's top edge.
double addPanel(DialogFrame& frame, double heightScale, double dy = 0);

enum class Bob {
    FromWhereItStands, // between its place and 10 px above
    AroundItsPlace,    // between 10 px above and 10 px below its place
};
// Moves the picture 10 px in 200 ms, then again on each 210 ms timer of the frame's set, until
// the frame's timers are gone. The moves are plain ones, outside the frame's tween set.
void startBob(DialogFrame& frame, const platform::ObjectPtr& picture, Bob kind);

// The share button: an empty label on `image`; each press works out its inputs and shares.
DrawUtility::ButtonPtr addShareButton(DialogFrame& frame, const std::string& image, double y,
                                      std::function<EventShare::Inputs()> inputs);

std::shared_ptr<platform::Text> addText(platform::Group& g, const std::string& text, double x, double y,
                                        double size, platform::Color colour = kBlack);

// The video service's hashtag that the Solvick and level-up shares carry.
inline constexpr const char* VIDEO_HASHTAG = "#ソルヴィックチャンネル";

// An event's download link (setting "share_link_" + event); empty: no link.
std::string downloadLink(const std::string& event);

} // namespace EventPopup
