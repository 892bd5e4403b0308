#pragma once
#include <string>

// The share button of every event dialog: the system share sheet with the event's text,
// picture and download link, the analytics event, and on Android the share reward.
namespace EventShare {

inline constexpr int SHARE_REWARD = 30; // big gems

struct Inputs {
    std::string message;
    std::string hashtags; // the hashtag line, after a CR LF
    std::string image;    // a picture of the resource folder ("images/...")
    std::string link;     // the event's download link
    std::string event;    // analytics event
    bool pays = false;    // whether a completed Android share pays the reward
};

// The message as the sheet takes it: the text, CR LF, the hashtag line.
std::string sheetText(const Inputs& in);

// Opens the sheet; with no share service the no-service alert instead, and false. Reports on
// Android send the event every time and pay only when not cancelled (a cancelled share is no
// share); elsewhere a cancel sends nothing and nothing is paid. A report that comes after
// its dialog has gone still pays, touching no dialog.
bool share(const Inputs& in);

} // namespace EventShare
