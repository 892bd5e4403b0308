#pragma once
#include "platform/NativeUi.hpp"
#include "platform/Runtime.hpp"

#include <string>

namespace platform::headless {

// A share sheet scripted by the setting "share_sheet": empty offers no service; "sent" or
// "cancelled" offers both services and reports that action on the next frame; "silent" offers
// both and never reports. The setting is read at each request.
class HeadlessShareSheet final : public ShareSheet {
public:
    explicit HeadlessShareSheet(Runtime& rt) : m_rt(rt) {}
    bool canShowPopup(const std::string& service) override;
    bool showPopup(ShareRequest request) override;
    int shown() const { return m_shown; }

private:
    std::string mode() const;
    Runtime& m_rt;
    int m_shown = 0;
};

} // namespace platform::headless
