#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"
#include "services/Social.hpp"

#include <array>
#include <functional>
#include <vector>

// What the received-hearts and heart-request dialogs share: the frame with its heart and two
// title lines, the rows built from the lists as they were at opening, "OK", and the claim of
// the list's category, sent at opening without waiting for its answer.
namespace PresentListDialog {

struct Kind {
    const char* name;
    const char* screen;
    std::array<const char*, 2> title;
    std::vector<services::JovalinPresent> services::JovalinState::*list;
    const char* category;
};

// Where the rows begin, below the title's separator, from the group's centre.
inline constexpr double ROWS_TOP = -265;

// The rows, given copies of the dialog's list and of the friend list, both non-empty.
using Rows = std::function<void(DialogFrame&, const std::vector<services::JovalinPresent>&,
                                const std::vector<services::JovalinFriend>&)>;

// Opens `frame` in `parent` unless it shows already; sends only "closed".
void open(DialogFrame& frame, platform::Group& parent, const Kind& kind, DialogListener listener,
          const Rows& rows);

// Row i's sender: the first friend with the entry's id, null when the sender is not listed.
const services::JovalinFriend* sender(const std::vector<services::JovalinFriend>& friends,
                                      const services::JovalinPresent& entry);

} // namespace PresentListDialog
