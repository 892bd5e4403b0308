/*
 * Shows a web page in a GTK window laid over the game's window, with its state held in one Impl.
 * show starts a page, and the frame's event pump then turns GLib's main context, where WebKit's
 * signals arrive and reach the owner's callbacks, before the window is placed again. Those
 * callbacks may close the popup or show another page while a signal is still being handled, so
 * callbacks are copied, views die later and a generation number marks each page. close undoes
 * show; the window and web context live until the destructor.
 */
#include "platform/web/GtkWebPopup.hpp"

#include "platform/Log.hpp"
#include "platform/Render.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <cstdlib>

namespace platform::web {

namespace {
// Enough for a page's traffic in one frame, never enough to stall it.
constexpr int MAX_ITERATIONS_PER_FRAME = 64;
// The game's window may be raised over the popup by a click: the popup goes back on top.
constexpr uint64_t RAISE_EVERY_FRAMES = 30;
} // namespace

struct GtkWebPopup::Impl {
    Runtime& rt;
    GtkWidget* window = nullptr;
    WebKitWebContext* context = nullptr;
    WebKitWebView* view = nullptr;
    WebPopupOptions options;
    bool shown = false, hidden = false, suspended = false;
    // Goes up on each show and on each close of a shown page, so code that called out can tell
    // whether its page is still the current one.
    uint64_t generation = 0;
    std::string committed;
    // The last box worked out by place, kept even while hidden; place compares against it to skip
    // needless window calls.
    Box placed;
    ListenerId systemListener = 0;
    ListenerId keys = 0;

    explicit Impl(Runtime& r) : rt(r) {}

    // The load request callback; false once the popup is gone or another page replaced it.
    bool ask(const std::string& address) {
        const uint64_t asked = generation;
        // A copy, because the callback may call close or show, which replace options and would
        // destroy the function while it runs.
        auto onRequest = options.onLoadRequest;
        const bool allowed = !onRequest || onRequest(address);
        // shown alone is not enough: if the first page (generation 1) is replaced from within the
        // callback, close makes it 2 and show makes it 3, with shown true again. The old page's
        // request must then be dropped, and closeOnRefusal must not close the new page.
        if (!shown || asked != generation) return false;
        if (!allowed && options.closeOnRefusal) close();
        return allowed;
    }
    void loadError(const std::string& address, const std::string& error) {
        // Copied for the same reason as in ask. The popup stays open after an error unless the
        // callback closes it.
        auto onError = options.onLoadError;
        if (shown && onError) onError(address, error);
    }

    void pump() {
        // FALSE means do not wait: the loop ends as soon as nothing is ready, or after 64 turns,
        // leaving the rest to the next frame.
        for (int i = 0; i < MAX_ITERATIONS_PER_FRAME && g_main_context_iteration(nullptr, FALSE); ++i) {
        }
        // Placed after the events, so whatever a callback just closed or showed is reflected in
        // the same frame.
        place();
    }

    // Follows the game's window through its letterbox; shown only while nothing hides it.
    void place() {
        const bool visible = shown && !hidden && !suspended;
        // Without a backend, or when it reports no place, the game is taken to stand at 0, 0 in
        // its content size.
        Backend::WindowPlace game{0, 0, static_cast<int>(CONTENT_WIDTH), static_cast<int>(CONTENT_HEIGHT)};
        if (Backend* b = rt.backend())
            if (auto p = b->windowPlace()) game = *p;
        const Letterbox lb = Letterbox::fit(game.width, game.height);
        const WebRect& r = options.rect;
        Box want;
        // The rect is in content units: scaled, shifted by the letterbox bars, then by the
        // window's corner. With game.x 10, offsetX 100, scale 0.5 and r.x 40 this gives 10 + 120 =
        // 130.
        want.x = game.x + static_cast<int>(std::lround(lb.offsetX + r.x * lb.scale));
        want.y = game.y + static_cast<int>(std::lround(lb.offsetY + r.y * lb.scale));
        // At least 1, since GTK refuses a window size of zero.
        want.width = std::max(1, static_cast<int>(std::lround(r.width * lb.scale)));
        want.height = std::max(1, static_cast<int>(std::lround(r.height * lb.scale)));
        want.visible = visible;
        // A hidden window is not moved; !placed.visible forces the move when it comes back, and
        // that happens before it is shown so that it does not appear at its old place.
        if (visible && (want.x != placed.x || want.y != placed.y || want.width != placed.width ||
                        want.height != placed.height || !placed.visible)) {
            gtk_window_move(GTK_WINDOW(window), want.x, want.y);
            gtk_window_resize(GTK_WINDOW(window), want.width, want.height);
        }
        if (visible != placed.visible) {
            if (visible)
                gtk_widget_show_all(window);
            else
                gtk_widget_hide(window);
        }
        // The GdkWindow is null until the widget is realized.
        if (visible && rt.frameCount() % RAISE_EVERY_FRAMES == 0)
            if (GdkWindow* w = gtk_widget_get_window(window)) gdk_window_raise(w);
        placed = want;
    }

    void makeView();
    void dropView() {
        if (!view) return;
        WebKitWebView* old = view;
        // Cleared first, so that view never points to one that is being taken down.
        view = nullptr;
        // The handlers carry this Impl as data. They go before stop_loading, so the cancelled load
        // reports nothing, and no late signal can reach an Impl that has moved on or been
        // destroyed.
        g_signal_handlers_disconnect_by_data(old, this);
        webkit_web_view_stop_loading(old);
        gtk_container_remove(GTK_CONTAINER(window), GTK_WIDGET(old)); // our reference keeps it
        // Not inside one of its own signals: it goes on the next turn of the main context.
        g_idle_add(
            [](gpointer v) -> gboolean {
                // Destroy breaks the widget's remaining ties; the unref then gives up the
                // reference makeView took.
                gtk_widget_destroy(GTK_WIDGET(v));
                g_object_unref(v);
                return G_SOURCE_REMOVE;
            },
            old);
    }

    void close() {
        // Makes a second close harmless, and lets show and the destructor call it without
        // checking.
        if (!shown) return;
        shown = false;
        ++generation;
        committed.clear();
        rt.removeKeyListener(keys);
        keys = 0;
        dropView();
        options = {};
        // With shown now false this hides the window, which itself is kept for the next show.
        place();
    }
};

namespace {

using Impl = GtkWebPopup::Impl;

std::string uriOf(WebKitURIRequest* request) {
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    return uri ? uri : "";
}

gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
    auto* self = static_cast<Impl*>(data);
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
        const std::string uri = uriOf(webkit_navigation_action_get_request(action));
        // WebKit's own reference may go with the view, yet the decision must still be answered
        // after ask returns.
        g_object_ref(decision); // the callback may close the popup and drop the view
        if (self->ask(uri))
            webkit_policy_decision_use(decision);
        else
            webkit_policy_decision_ignore(decision);
        g_object_unref(decision);
        return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
        // No second window: the link loads here, asked for as any navigation.
        auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
        const std::string uri = uriOf(webkit_navigation_action_get_request(action));
        // The new window is refused, and the load below comes back as a navigation action, which
        // is where ask is called; asking here too would ask twice.
        webkit_policy_decision_ignore(decision);
        if (self->view == view && !uri.empty()) webkit_web_view_load_uri(view, uri.c_str());
        return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
        auto* answer = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        // FALSE leaves frames, images and other subresources to WebKit's default handling.
        if (!webkit_response_policy_decision_is_main_frame_main_resource(answer)) return FALSE;
        WebKitURIResponse* response = webkit_response_policy_decision_get_response(answer);
        const guint status = webkit_uri_response_get_status_code(response);
        const char* uri = webkit_uri_response_get_uri(response);
        // Tested before the status, so an unsupported type with status 404 is only logged and does
        // not reach the load-error callback.
        if (!webkit_response_policy_decision_is_mime_type_supported(answer)) {
            logLine("web: refused a download");
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        // WebKit would show an error status as a page like any other.
        if (status >= 400) {
            // The error callback may close the popup, so the decision is held across it. Status
            // 404 is reported as "HTTP 404"; the interruption that ignoring causes is filtered out
            // in onLoadFailed, which keeps it to one report.
            g_object_ref(decision);
            webkit_policy_decision_ignore(decision);
            self->loadError(uri ? uri : "", "HTTP " + std::to_string(status));
            g_object_unref(decision);
            return TRUE;
        }
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    default: break;
    }
    return FALSE;
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    // A refused navigation or one given up for the next is not a failure of the page.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI))
        return TRUE;
    static_cast<Impl*>(data)->loadError(uri ? uri : "",
                                        error && error->message ? error->message : "load failed");
    // TRUE tells WebKit the failure is handled, so it does not put up its own error page.
    return TRUE;
}

gboolean onTlsError(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer data) {
    static_cast<Impl*>(data)->loadError(uri ? uri : "", "certificate not trusted");
    // Handled here: the page is not loaded and no exception is made for the certificate.
    return TRUE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    // By the commit redirects are settled, so the address kept is that of the page really
    // arriving, not the one first asked for.
    if (event != WEBKIT_LOAD_COMMITTED) return;
    const char* uri = webkit_web_view_get_uri(view);
    static_cast<Impl*>(data)->committed = uri ? uri : "";
}

GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
    return TRUE; // no menu: it would offer downloads, new windows and the inspector
}

void onDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
    logLine("web: refused a download");
    webkit_download_cancel(download);
}

} // namespace

void GtkWebPopup::Impl::makeView() {
    view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    // A new widget's reference is floating; sinking it makes it ours, so dropView can take the
    // view out of the window without freeing it.
    g_object_ref_sink(view);
    WebKitSettings* s = webkit_web_view_get_settings(view);
    webkit_settings_set_allow_file_access_from_file_urls(s, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(s, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(s, FALSE);
    webkit_settings_set_enable_developer_extras(s, FALSE);
    // A virtual display has no GPU; software drawing works on every one.
    webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Connected before show starts the load, so the first request goes through ask as well. Each
    // handler that needs state gets this as data, the key by which dropView disconnects them.
    g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(onTlsError), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view, "create", G_CALLBACK(onCreate), this);
    g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), this);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
}

std::unique_ptr<GtkWebPopup> GtkWebPopup::create(Runtime& rt) {
    const char* x11 = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset; WAYLAND_DISPLAY only has to exist.
    if ((!x11 || !*x11) && !std::getenv("WAYLAND_DISPLAY")) {
        logLine("web: no display; the web popup cannot open");
        return nullptr;
    }
    // SDL opens its window on X11 when there is one: the popup goes there too, where a window
    // can be placed.
    if (x11 && *x11) gdk_set_allowed_backends("x11");
    // The allowed backends have to be set before this call, which opens the display. The check
    // variant returns false where gtk_init would end the program.
    if (!gtk_init_check(nullptr, nullptr)) {
        logLine("web: GTK cannot open the display; the web popup cannot open");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(rt);
    impl->window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_decorated(GTK_WINDOW(impl->window), FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(impl->window), TRUE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(impl->window), TRUE);
    impl->context = webkit_web_context_new_ephemeral();
    g_signal_connect(impl->context, "download-started", G_CALLBACK(onDownload), nullptr);
    // A raw pointer may be captured: moving the unique_ptr leaves the Impl where it is, and the
    // destructor takes back both the listener and the pump before the Impl goes.
    Impl* self = impl.get();
    impl->systemListener = rt.addSystemListener([self](const SystemEvent& e) {
        if (e.type == SystemEventType::Suspend) self->suspended = true;
        if (e.type == SystemEventType::Resume) self->suspended = false;
        // Hides or shows at once instead of waiting for the next pump.
        self->place();
    });
    rt.setEventPump([self] { self->pump(); });
    return std::unique_ptr<GtkWebPopup>(new GtkWebPopup(std::move(impl)));
}

GtkWebPopup::GtkWebPopup(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

GtkWebPopup::~GtkWebPopup() {
    Impl& s = *m_impl;
    // The order matters: close queues the old view's destruction, the pump and listener are
    // detached so nothing calls back in, and the first loop runs that queued work while the window
    // still exists. Unlike pump, these loops have no limit and run until nothing is ready.
    s.close();
    s.rt.setEventPump({});
    s.rt.removeSystemListener(s.systemListener);
    // What close left for the main context, then the window and the web processes.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    gtk_widget_destroy(s.window);
    g_object_unref(s.context);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

void GtkWebPopup::show(WebPopupOptions options) {
    Impl& s = *m_impl;
    // Must precede the move below, since close resets options; it also takes away the previous
    // page's view and key listener.
    s.close();
    s.options = std::move(options);
    s.shown = true;
    // A setHidden made before show does not carry over, while suspended is kept: a page shown
    // during suspension appears on resume.
    s.hidden = false;
    ++s.generation;
    s.makeView();
    Impl* self = &s;
    s.keys = s.rt.addKeyListener([self](const KeyEvent& e) {
        // Back is passed on to other listeners unless the options claim it; when claimed, every
        // phase is consumed but only Down closes.
        if (e.keyName != "back" || !self->options.backKeyCloses) return false;
        if (e.phase == KeyPhase::Down) self->close();
        return true;
    });
    s.place();
    webkit_web_view_load_uri(s.view, s.options.address.c_str());
}

void GtkWebPopup::close() { m_impl->close(); }
bool GtkWebPopup::isShown() const { return m_impl->shown; }

void GtkWebPopup::setHidden(bool hidden) {
    m_impl->hidden = hidden;
    m_impl->place();
}

std::string GtkWebPopup::address() const { return m_impl->committed; }
GtkWebPopup::Box GtkWebPopup::box() const { return m_impl->placed; }

} // namespace platform::web
