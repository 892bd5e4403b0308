#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string_view>

// The developer panel that changes big gems, the level and lives of the record at once. Only
// with the debug switch on does it hold its six buttons; otherwise just the close button.
// Sends only "closed".
namespace DebugDialog {

inline constexpr const char* NAME = "DebugDialog";
inline constexpr int GEM_STEP = 30;

struct Action {
    std::string_view label;
    void (*apply)();
};
// The buttons from the top.
extern const Action ACTIONS[6];

void open(platform::Group& parent, DialogListener listener);

} // namespace DebugDialog
