#pragma once
#include "core/DialogFrame.hpp"
#include "events/PopupBob.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace events {

// What one event's bike-obtained popup shows, top to bottom, in its group's coordinates.
struct BikeObtainedLook {
    struct Picture {
        const char* file;
        double xScale, yScale;
    };
    std::vector<Picture> backgrounds;
    std::vector<const char*> title;
    double titleY;
    const char* rider;
    double riderY;
    // Absent: the picture stands still.
    std::optional<BobHeights> bob;
    // The personality's name in red above the lines, when it has one.
    const char* name;
    std::vector<const char*> lines;
    double linesY;
    double buttonY;
};

// The dialog of an event's bike-obtained popup: grows with its button inert, closes by the
// button or, once grown, by the back key, and sends only "closed". The host group above the
// dialog, where the button opens the next dialog, stays in the parent after the close.
class BikeObtainedPopup {
public:
    using Next = std::function<void(platform::Group& host)>;

    // `next` runs at the button's press, once the close has begun, so the next dialog grows
    // while this one shrinks.
    void open(platform::Group& parent, const char* groupName, const BikeObtainedLook& look,
              DialogListener listener, Next next);
    bool isShowing() const;
    // The way on from a bike given at the event's first play: the menu redraws its current
    // bike, the stage type is set, and the event's map opens.
    static Next toMap(std::string stageType, std::string map);

private:
    DialogFrame m_frame;
    PopupBob m_bob;
    platform::GroupPtr m_host;
};

} // namespace events
