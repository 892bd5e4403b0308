#pragma once
#include "platform/Runtime.hpp"
#include "platform/WebPopup.hpp"

#include <memory>
#include <string>

namespace platform::web {

// The web popup on WebKitGTK: a borderless window kept above the game's window at the popup's
// place (through the letterbox), moved with it and hidden while the game is suspended. GLib's
// main context runs in step 1 of every frame, without waiting. Pages run in an ephemeral
// context with no file access; every main-frame navigation and new window asks the load
// request callback, downloads are refused, and a failed load, a certificate error or a main
// answer of status 400 or more reaches the load-error callback.
class GtkWebPopup final : public WebPopup {
public:
    // Null, with a line in the log, when GTK cannot open the display. On X11 when SDL is.
    static std::unique_ptr<GtkWebPopup> create(Runtime& rt);
    ~GtkWebPopup() override;
    GtkWebPopup(const GtkWebPopup&) = delete;
    GtkWebPopup& operator=(const GtkWebPopup&) = delete;

    void show(WebPopupOptions options) override;
    void close() override;
    bool isShown() const override;
    void setHidden(bool hidden) override;

    // For tests: the page last committed (empty when none) and where the window stands.
    std::string address() const;
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool visible = false;
    };
    Box box() const;

    struct Impl;

private:
    explicit GtkWebPopup(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform::web
