#pragma once
#include "platform/Display.hpp"
#include "platform/Http.hpp"
#include "platform/Runtime.hpp"
#include "platform/WebPopup.hpp"

#include <memory>
#include <string>

namespace platform::headless {

// A web popup with no browser: each page is fetched with the HTTP client, so a missing
// connection or an error status reaches the load-error callback as a real page's would.
// While shown, a group named "webPopup" at the popup's place shows the address.
class HeadlessWebPopup final : public WebPopup {
public:
    explicit HeadlessWebPopup(Runtime& rt);
    ~HeadlessWebPopup() override;
    HeadlessWebPopup(const HeadlessWebPopup&) = delete;
    HeadlessWebPopup& operator=(const HeadlessWebPopup&) = delete;

    void show(WebPopupOptions options) override;
    void close() override;
    bool isShown() const override { return m_shown; }
    void setHidden(bool hidden) override;

    // What a page does, for tests: follows a link or is sent elsewhere (through the load
    // request callback, as any load), or fails to load.
    void navigate(const std::string& address);
    void failLoad(const std::string& error);

    const std::string& address() const { return m_address; }
    bool isLoading() const { return m_fetch != 0; }
    Group* node() const { return m_node.get(); }

private:
    void load(const std::string& address);
    void fetched(uint64_t generation, const std::string& address, const HttpResponse& r);

    Runtime& m_rt;
    WebPopupOptions m_options;
    bool m_shown = false;
    uint64_t m_generation = 0; // a new page or a close makes older fetches stale
    std::string m_address;
    GroupPtr m_node;
    std::shared_ptr<Text> m_label;
    HttpRequestId m_fetch = 0;
    ListenerId m_keys = 0;
};

} // namespace platform::headless
