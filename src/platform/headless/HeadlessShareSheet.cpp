/*
 * Answers share requests as one setting dictates, showing nothing on screen; an unknown value of
 * the setting counts as none.
 */
#include "platform/headless/HeadlessShareSheet.hpp"

#include "platform/Log.hpp"

namespace platform::headless {

std::string HeadlessShareSheet::mode() const {
    const std::string m = m_rt.settings().get("share_sheet");
    return m == "sent" || m == "cancelled" || m == "silent" ? m : std::string();
}

bool HeadlessShareSheet::canShowPopup(const std::string& service) {
    return !mode().empty() && (service == "share" || service == "twitter");
}

bool HeadlessShareSheet::showPopup(ShareRequest request) {
    if (!canShowPopup(request.service)) return false;
    ++m_shown;
    const std::string action = mode();
    logLine("share sheet: " + request.service + ", " + action);
    if (action == "silent" || !request.listener) return true;
    // The action is copied into the callback, so a change of the setting before the next frame
    // does not alter this answer.
    m_rt.runNextFrame([listener = std::move(request.listener), action] { listener({action}); });
    return true;
}

} // namespace platform::headless
