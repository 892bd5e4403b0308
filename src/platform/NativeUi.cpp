#include "platform/NativeUi.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

bool RecordingUrlOpener::openURL(const std::string& address) {
    m_opened.push_back(address);
    return true;
}

bool SystemUrlOpener::isSafeAddress(const std::string& address) {
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool SystemUrlOpener::openURL(const std::string& address) {
    if (!isSafeAddress(address)) {
        logLine("url: refused an address that is not a plain http(s) address");
        return false;
    }
    // One argument of its own, never seen by a shell; beginning with a scheme, it cannot pass
    // for an option.
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logLine(std::string("url: xdg-open could not start: ") + std::strerror(rc));
        return false;
    }
    // It may stay as long as the browser it started; reaped off the frame so none lingers.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

NativeAlert::NativeAlert(Runtime& rt) : m_rt(rt) {}

NativeAlert::~NativeAlert() {
    if (m_backKey) m_rt.removeKeyListener(m_backKey);
}

void NativeAlert::dismiss() {
    if (m_backKey) m_rt.removeKeyListener(m_backKey);
    m_backKey = 0;
    if (m_overlay) m_overlay->removeSelf();
    m_overlay.reset();
}

void NativeAlert::pressButton() {
    if (!isShowing()) return;
    dismiss();
    auto done = std::move(m_onComplete);
    m_onComplete = {};
    if (done) done();
}

void NativeAlert::showAlert(const std::string& title, const std::string& message, const std::string& button,
                            std::function<void()> onComplete) {
    dismiss();
    m_title = title;
    m_message = message;
    m_onComplete = std::move(onComplete);

    m_overlay = Group::create(&m_rt.stage());
    m_overlay->name = "nativeAlert";
    auto& g = *m_overlay;
    const double cx = CONTENT_WIDTH / 2, cy = CONTENT_HEIGHT / 2;
    // Everything under the alert is out of reach until it goes, the margins too.
    auto shade = make<Rect>(&g, CONTENT_WIDTH * 4, CONTENT_HEIGHT * 4);
    shade->x = cx;
    shade->y = cy;
    shade->fill = {0, 0, 0, 0.4};
    shade->onTouch = [](TouchEvent&) { return true; };

    // Sized to the message, which is measured before anything is placed.
    Text measure(message, 26, 460);
    const double titleHeight = title.empty() ? 0 : 50;
    const double panelH = 40 + titleHeight + measure.height() + 40 + 70;
    auto panel = make<Rect>(&g, 520, panelH);
    panel->x = cx;
    panel->y = cy;
    panel->fill = {0.97, 0.97, 0.97, 1};
    panel->onTouch = [](TouchEvent&) { return true; };
    double y = cy - panelH / 2 + 40;
    if (!title.empty()) {
        auto t = make<Text>(&g, title, 30);
        t->bold = true;
        t->x = cx;
        t->y = y + 10;
        t->fill = {0.1, 0.1, 0.1, 1};
        y += titleHeight;
    }
    auto messageText = make<Text>(&g, message, 26, 460);
    messageText->fill = {0.1, 0.1, 0.1, 1};
    messageText->x = cx;
    messageText->anchorY = 0;
    messageText->y = y;

    auto buttonGroup = Group::create(&g);
    buttonGroup->name = "nativeAlertButton";
    auto box = make<Rect>(buttonGroup.get(), 520, 70);
    box->x = cx;
    box->y = cy + panelH / 2 - 35;
    box->fill = {0.9, 0.92, 0.96, 1};
    auto label = make<Text>(buttonGroup.get(), button, 30);
    label->x = cx;
    label->y = box->y;
    label->fill = {0.1, 0.35, 0.85, 1};
    buttonGroup->onTouch = [this](TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) pressButton();
        return true;
    };

    m_backKey = m_rt.addKeyListener([this](const KeyEvent& ev) {
        if (ev.keyName != "back") return false;
        if (ev.phase == KeyPhase::Down) pressButton();
        return true;
    });
}

} // namespace platform
