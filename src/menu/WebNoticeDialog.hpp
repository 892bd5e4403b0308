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

// What the page's close address and a failed load end.
enum class PopupEnd {
    Dialog, // the close address closes the dialog; a failed load hides the page for one panel
    Popup,  // both close only the popup; each failed load adds one more panel
};

enum class Placement {
    Centred, // backdrop over the screen, group at the screen centre
    Origin,  // both at the parent's origin, for a parent already standing at the centre
};

struct Member {
    const char* name; // the registry name
    // "{key}" stands for the opener's key.
    const char* androidPath;
    const char* otherPath;
    const char* screen;
    Links links;
    PopupEnd popupEnd = PopupEnd::Dialog;
    Placement placement = Placement::Centred;
};

inline constexpr Member NOTICE{"NoticeDialog", "/web/zev_info_renew.htm", "/web/zev_info_renew.htm",
                               "notice_dialog", Links::Browser};
inline constexpr Member COLLABO{"CollaboNoticeDialog", "/web/zev_info_{key}_android.htm",
                                "/web/zev_info_{key}_ios.htm", "{key}_notice1_dialog", Links::Refuse};

// The events' pages, which stay with the game server.
inline constexpr Member VOSTREL_NOTICE1{"VostrelNotice1Dialog",
                                        "/web/zev_info_kestrovan_android.htm",
                                        "/web/zev_info_kestrovan_ios.htm",
                                        "vostrel_notice1_dialog",
                                        Links::Refuse,
                                        PopupEnd::Popup};
inline constexpr Member VOSTREL_NOTICE2{"VostrelNotice2Dialog",
                                        "/web/zev_info_kestrovan_result.htm",
                                        "/web/zev_info_kestrovan_result.htm",
                                        "vostrel_notice2_dialog",
                                        Links::Refuse,
                                        PopupEnd::Popup};
inline constexpr Member PELBRIX_NOTICE1{"PelbrixNotice1Dialog",
                                        "/web/zev_info_pelbrix1_ios.htm",
                                        "/web/zev_info_pelbrix1_ios.htm",
                                        "pelbrix_notice1_dialog",
                                        Links::Refuse,
                                        PopupEnd::Popup};
inline constexpr Member PELBRIX_NOTICE2{"PelbrixNotice2Dialog",
                                        "/web/zev_info_pelbrix2_ios.htm",
                                        "/web/zev_info_pelbrix2_ios.htm",
                                        "pelbrix_notice1_dialog",
                                        Links::Refuse,
                                        PopupEnd::Popup,
                                        Placement::Origin};
inline constexpr Member PELBRIX_NOTICE3{"PelbrixNotice3Dialog",
                                        "/web/zev_info_pelbrix1_ios.htm",
                                        "/web/zev_info_pelbrix1_ios.htm",
                                        "pelbrix_notice1_dialog",
                                        Links::Refuse,
                                        PopupEnd::Popup,
                                        Placement::Origin};
inline constexpr Member SOLVICK_NOTICE2{"SolvickNotice2Dialog",
                                        "/web/zev_info_solvick_result.htm",
                                        "/web/zev_info_solvick_result.htm",
                                        "solvick_notice2_dialog",
                                        Links::Refuse,
                                        PopupEnd::Popup};
inline constexpr Member WUMBEL_NOTICE2{"WumbelNotice2Dialog",
                                       "/web/zev_info_wumbel_result.htm",
                                       "/web/zev_info_wumbel_result.htm",
                                       "wumbel_notice2_dialog",
                                       Links::Refuse,
                                       PopupEnd::Popup};
inline constexpr const Member* EVENT_MEMBERS[] = {&VOSTREL_NOTICE1, &VOSTREL_NOTICE2, &PELBRIX_NOTICE1,
                                                  &PELBRIX_NOTICE2, &PELBRIX_NOTICE3, &SOLVICK_NOTICE2,
                                                  &WUMBEL_NOTICE2};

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

// Opens a member that takes no key: the events' pages.
void open(const Member& m, platform::Group& parent, DialogListener listener);

} // namespace WebNotice

namespace NoticeDialog {
inline constexpr const char* NAME = WebNotice::NOTICE.name;
void open(platform::Group& parent, DialogListener listener);
} // namespace NoticeDialog

namespace CollaboNoticeDialog {
inline constexpr const char* NAME = WebNotice::COLLABO.name;
void open(platform::Group& parent, const std::string& key, DialogListener listener);
} // namespace CollaboNoticeDialog
