#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The dialogs that frame one page of the game server in the web popup. They differ only in
// their row: page path by platform, analytics screen and what becomes of an outside link.
namespace WebNotice {

enum class Links {
    Browser, // an http(s) link away from the notice pages opens in the browser
    Refuse,  // an address away from the server is not loaded, and goes nowhere else
};

struct Member {
    const char* name; // the registry name
    // "{key}" stands for the opener's key.
    const char* androidPath;
    const char* otherPath;
    const char* screen;
    Links links;
};

inline constexpr Member NOTICE{"NoticeDialog", "/web/zev_info_renew.htm", "/web/zev_info_renew.htm",
                               "notice_dialog", Links::Browser};
inline constexpr Member COLLABO{"CollaboNoticeDialog", "/web/zev_info_{key}_android.htm",
                                "/web/zev_info_{key}_ios.htm", "{key}_notice1_dialog", Links::Refuse};

// The page the opening shows and the screen it reports.
std::string pagePath(const Member& m, const std::string& key, bool android);
std::string screenName(const Member& m, const std::string& key);

// What one load request comes to. Only Load lets it go ahead in the popup.
enum class Verdict {
    Load,
    Refuse,
    Browser, // refused here, handed to the browser
    Close,   // refused, and the dialog closes as its button does
    Panel,   // a load error: the offline panel shows instead of the page
};
// `base` is the game server's address; `error` is empty unless the load failed.
Verdict decide(const Member& m, const std::string& base, const std::string& address,
               const std::string& error);

// From open until gone.
bool isShowing(const Member& m);

} // namespace WebNotice

namespace NoticeDialog {
inline constexpr const char* NAME = WebNotice::NOTICE.name;
void open(platform::Group& parent, DialogListener listener);
} // namespace NoticeDialog

namespace CollaboNoticeDialog {
inline constexpr const char* NAME = WebNotice::COLLABO.name;
void open(platform::Group& parent, const std::string& key, DialogListener listener);
} // namespace CollaboNoticeDialog
