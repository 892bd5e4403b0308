/*
 * Stands in for a web view: it outlines the popup's place on the stage, shows the address and
 * fetches each page only to learn whether it fails. Both show and navigate go through load, which
 * asks the request callback first. Callbacks may close or replace the popup, so a generation
 * number, raised by each show, close and accepted load, tells late code that it is out of date.
 */
#include "platform/headless/HeadlessWebPopup.hpp"

#include <algorithm>

namespace platform::headless {

HeadlessWebPopup::HeadlessWebPopup(Runtime& rt) : m_rt(rt) {}

// The fetch and the key listener hold `this`, so both must be gone before the object is.
HeadlessWebPopup::~HeadlessWebPopup() { close(); }

void HeadlessWebPopup::show(WebPopupOptions options) {
    close();
    m_options = std::move(options);
    m_shown = true;
    ++m_generation;
    const WebRect& r = m_options.rect;
    m_node = Group::create(&m_rt.stage());
    m_node->name = "webPopup";
    m_node->x = r.x;
    m_node->y = r.y;
    // An outline only: the page has no background of its own.
    auto frame = make<Rect>(m_node.get(), r.width, r.height);
    frame->anchorX = frame->anchorY = 0;
    frame->fill = {0, 0, 0, 0};
    frame->stroke = {0.6, 0.6, 0.6, 1};
    frame->strokeWidth = 2;
    m_label = make<Text>(m_node.get(), std::string(), 20, std::max(1.0, r.width - 20));
    m_label->anchorX = m_label->anchorY = 0;
    m_label->x = m_label->y = 10;
    m_keys = m_rt.addKeyListener([this](const KeyEvent& e) {
        // While backKeyCloses is set both phases of "back" are taken, so the release does not
        // reach others as a key of its own; only the press closes.
        if (e.keyName != "back" || !m_options.backKeyCloses) return false;
        if (e.phase == KeyPhase::Down) close();
        return true;
    });
    load(m_options.address);
}

void HeadlessWebPopup::close() {
    if (!m_shown) return;
    m_shown = false;
    ++m_generation;
    m_rt.http().cancel(m_fetch);
    m_fetch = 0;
    m_rt.removeKeyListener(m_keys);
    m_keys = 0;
    m_node->removeSelf();
    m_node.reset();
    m_label.reset();
    m_address.clear();
    m_options = {};
}

void HeadlessWebPopup::setHidden(bool hidden) {
    if (m_node) m_node->isVisible = !hidden;
}

void HeadlessWebPopup::navigate(const std::string& address) {
    if (m_shown) load(address);
}

void HeadlessWebPopup::failLoad(const std::string& error) {
    if (!m_shown) return;
    m_rt.http().cancel(m_fetch);
    m_fetch = 0;
    // Copied first, because close() empties m_options and would destroy the function while it
    // runs.
    auto onError = m_options.onLoadError; // the callback may show another page
    if (onError) onError(m_address, error);
}

void HeadlessWebPopup::load(const std::string& address) {
    uint64_t asked = m_generation;
    auto onRequest = m_options.onLoadRequest;
    bool allowed = !onRequest || onRequest(address);
    // Comparing generations also catches a callback that called navigate: the inner load has
    // raised the number, so this outer one gives way to it.
    if (!m_shown || asked != m_generation) return; // the callback closed or replaced the popup
    if (!allowed) {
        if (m_options.closeOnRefusal) close();
        return;
    }
    m_rt.http().cancel(m_fetch);
    uint64_t page = ++m_generation;
    m_address = address;
    m_label->setText(address);
    HttpRequest req;
    req.url = address;
    req.acceptGzip = true;
    m_fetch = m_rt.http().request(
        std::move(req), [this, page, address](const HttpResponse& r) { fetched(page, address, r); });
}

void HeadlessWebPopup::fetched(uint64_t page, const std::string& address, const HttpResponse& r) {
    // An answer for an earlier page must not clear m_fetch, which by now may belong to a newer
    // request.
    if (!m_shown || page != m_generation) return;
    m_fetch = 0;
    std::string error;
    if (r.isError)
        error = r.errorText;
    else if (r.status >= 400)
        error = "HTTP " + std::to_string(r.status);
    else
        return;
    auto onError = m_options.onLoadError;
    if (onError) onError(address, error);
}

} // namespace platform::headless
