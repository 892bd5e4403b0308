#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <memory>
#include <string>

// The one-page explanation an event shows on its first play: its pictures and an OK that
// hands over to the event's next dialog, which grows in a layer above while the page shrinks.
// The back key closes the page and opens nothing.
namespace EventExplain {

struct Page {
    std::string name;
    std::function<void(platform::Group&)> draw; // the pictures, about the group's centre
    double okWidth = 1;
    std::string stageType; // set by OK; empty leaves it
    std::string next;
};

struct State {
    DialogFrame frame;
    std::weak_ptr<platform::Group> layer;
};

void open(State& s, const Page& page, platform::Group& parent, DialogListener listener);

} // namespace EventExplain
