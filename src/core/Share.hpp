#pragma once
#include "platform/NativeUi.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The two ways every share button of the game sends a text: the system share sheet, and the
// messaging service's share address opened by the system.
namespace Share {

inline constexpr const char* MESSAGE_PATH = "/R/msg/text/?";

// The text form-encoded for the messaging address: line breaks go out as CR LF (one that
// already is CR LF stays so), every byte but ASCII letters, digits and spaces as %XX, and
// spaces as "+".
std::string encodeText(std::string_view text);
// The messaging service's base address (setting "message_url"), its share path, the text.
std::string messageAddress(std::string_view text);
// Opens the messaging address with the system; false when nothing took it.
bool openMessage(std::string_view text);

// A share link setting; an empty one is the default download link ("share_url").
std::string link(std::string_view key);

struct SheetShare {
    std::string message;
    // A picture of the resource folder ("images/..."); none leaves the field out.
    std::optional<std::string> picture;
    std::string link;
    // Every report of the sheet on Android; on iOS every report but a cancel.
    std::function<void(const platform::ShareReport&)> onReport;
};

// The share sheet's request as this phone takes it: Android's "share" or iOS's "twitter".
platform::ShareRequest buildRequest(const SheetShare& share, bool android);
// Opens the share sheet; with no share service, the alert that says so instead. False then.
bool showSheet(const SheetShare& share);

} // namespace Share
