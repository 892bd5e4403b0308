#pragma once
#include <functional>
#include <string>

namespace platform {

// A place on the screen in content units (640 × 960).
struct WebRect {
    double x = 0, y = 0, width = 0, height = 0;
    static WebRect fullScreen();
};

struct WebPopupOptions {
    WebRect rect;
    std::string address;
    // Asked before every load, the first one included: true loads the address, false refuses it.
    // Without it every load goes ahead.
    std::function<bool(const std::string& address)> onLoadRequest;
    // A page that could not be loaded: no connection, or an HTTP status of 400 or more.
    std::function<void(const std::string& address, const std::string& error)> onLoadError;
    // A refused load closes the popup.
    bool closeOnRefusal = false;
    // The back key closes the popup (and goes no further); when false the popup lets it pass.
    bool backKeyCloses = true;
};

// A web page over the game, with no background of its own. One at a time: showing another
// replaces it. Nothing is called back once it is closed.
class WebPopup {
public:
    virtual ~WebPopup() = default;
    virtual void show(WebPopupOptions options) = 0;
    virtual void close() = 0;
    virtual bool isShown() const = 0;
    // Keeps the popup and its page but takes it off the screen, or puts it back.
    virtual void setHidden(bool hidden) = 0;
};

// The process's web popup; null when there is none.
WebPopup* currentWebPopup();
void setCurrentWebPopup(WebPopup* popup);

} // namespace platform
