/*
 * Runs the game in an SDL window: it opens the window and renderer, lends the runtime a backend
 * for the length of its real-time loop, and takes everything down again. SDL events become runtime
 * input in pumpEvents; touches and keys wait in a list until the whole queue is read, while text
 * and system events go to the runtime at once. Touch positions are turned from window to content
 * coordinates through the letterbox. Drawing goes through a letterbox too, one fitted to the
 * renderer's output size.
 */
#include "platform/sdl/SdlBackend.hpp"

#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/Render.hpp"
#include "platform/TextField.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform::sdl {

// Only looks for the X11 and Wayland environment variables; no connection is tried.
bool displayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Escape and the Android back button share the name "back", so one handler serves both. The other
// names are SDL's in lower case: SDLK_SPACE gives "space".
std::string keyName(int sym) {
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_VOLUMEUP: return "volumeUp";
    case SDLK_VOLUMEDOWN: return "volumeDown";
    default: break;
    }
    std::string n = SDL_GetKeyName(sym);
    // tolower is defined only for values of unsigned char and EOF, hence the inner cast for bytes
    // above 127 in non-English key names.
    for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// True means the event was a text event and is used up. The second argument of queueText marks
// text still being composed, which a later event may replace.
bool handleTextEvent(Runtime& rt, const SDL_Event& e) {
    switch (e.type) {
    case SDL_TEXTINPUT: rt.queueText(e.text.text); return true;
    case SDL_TEXTEDITING: rt.queueText(e.edit.text, true); return true;
    case SDL_TEXTEDITING_EXT:
        // SDL allocates the text of this event and leaves it to the receiver to free, so it is
        // released once it has been queued.
        if (e.editExt.text) {
            rt.queueText(e.editExt.text, true);
            SDL_free(e.editExt.text);
        }
        return true;
    default: return false;
    }
}

void connectKeyboard(Runtime& rt, SDL_Window* window) {
    Keyboard& k = rt.keyboard();
    // Passing null drops the callbacks, since onStart holds the window pointer and must not be
    // called after the window is destroyed.
    if (!window) {
        k.onStart = {};
        k.onStop = {};
        return;
    }
    k.onStart = [window](const Bounds& box) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Letterbox lb = Letterbox::fit(w, h);
        // Turns the field's box from content to window coordinates, so the input method can put
        // its candidate list beside it. With a scale of 2 and an offset of 100, an xMin of 30
        // lands at 160.
        SDL_Rect r{static_cast<int>(lb.offsetX + box.xMin * lb.scale),
                   static_cast<int>(lb.offsetY + box.yMin * lb.scale),
                   static_cast<int>(box.width() * lb.scale), static_cast<int>(box.height() * lb.scale)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    };
    k.onStop = [] { SDL_StopTextInput(); };
}

namespace {

class WindowBackend final : public Backend {
public:
    // The window and renderer are borrowed: runWindowed creates and destroys them, and this object
    // must be gone before they are.
    WindowBackend(Runtime& rt, SDL_Window* win, SDL_Renderer* r)
        : m_rt(rt), m_win(win), m_r(r), m_draw(r, fonts()) {}
    bool isHeadless() const override { return false; }
    void pumpEvents() override;
    void present() override;
    // A still stage is drawn again only when the window lost its picture or changed size.
    void presentUnchanged() override {
        if (m_damaged) present();
    }
    std::optional<WindowPlace> windowPlace() const override {
        WindowPlace p;
        SDL_GetWindowPosition(m_win, &p.x, &p.y);
        SDL_GetWindowSize(m_win, &p.width, &p.height);
        return p;
    }
    bool waitForEvents(double ms) override {
        // With a null event SDL leaves what it finds in the queue for pumpEvents. Fractions of a
        // millisecond are cut off, so 16.7 waits at most 16; the result is true after a timeout as
        // well.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
        return true;
    }

private:
    // One list for both kinds keeps touches and keys in the order they arrived. For a key the
    // touch fields are fillers, and the other way round.
    struct Pending {
        bool isTouch;
        TouchPhase phase;
        double x, y;
        std::string key;
        KeyPhase keyPhase;
    };
    void touchAt(TouchPhase phase, double wx, double wy);
    void handle(const SDL_Event& e);
    void toggleFullscreen();

    Runtime& m_rt;
    SDL_Window* m_win;
    SDL_Renderer* m_r;
    Renderer m_draw;
    std::vector<Pending> m_pending;
    // At most one of m_mouseDown and m_fingerDown is true, since each press is refused while the
    // other is held.
    bool m_mouseDown = false;
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
    // Where the window stood before it went full screen.
    SDL_Rect m_windowed{0, 0, 0, 0};
    // Starts true so that the first picture is drawn even if the stage has not changed.
    bool m_damaged = true;
};

void WindowBackend::toggleFullscreen() {
    if (SDL_GetWindowFlags(m_win) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(m_win, 0);
        // With no window manager nobody gives the window its old size back, and SDL would go on
        // taking the screen's size for the window's; set it again so both agree.
        if (m_windowed.w > 0 && m_windowed.h > 0) {
            SDL_SetWindowSize(m_win, m_windowed.w, m_windowed.h);
            SDL_SetWindowPosition(m_win, m_windowed.x, m_windowed.y);
        }
        return;
    }
    // Must be read before the window is moved below, or the screen's own size would be remembered
    // as the windowed one.
    SDL_GetWindowPosition(m_win, &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(m_win, &m_windowed.w, &m_windowed.h);
    // Likewise nobody would make the window cover the screen: it does so itself first, and a
    // window manager then takes it full screen from there.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_win), &screen) == 0) {
        SDL_SetWindowPosition(m_win, screen.x, screen.y);
        SDL_SetWindowSize(m_win, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(m_win, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Takes window coordinates. The letterbox is fitted anew each time, so a touch after a resize uses
// the size the window has now.
void WindowBackend::touchAt(TouchPhase phase, double wx, double wy) {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_win, &w, &h);
    double cx, cy;
    Letterbox::fit(w, h).toContent(wx, wy, cx, cy);
    m_pending.push_back({true, phase, cx, cy, {}, KeyPhase::Down});
}

void WindowBackend::handle(const SDL_Event& e) {
    int w = 0, h = 0;
    if (handleTextEvent(m_rt, e)) return;
    switch (e.type) {
    case SDL_QUIT: m_rt.requestExit(); break;
    case SDL_APP_WILLENTERBACKGROUND: m_rt.queueSystem({SystemEventType::Suspend, {}}); break;
    case SDL_APP_DIDENTERFOREGROUND: m_rt.queueSystem({SystemEventType::Resume, {}}); break;
    case SDL_RENDER_TARGETS_RESET:
    // The renderer has lost what it held, so even an unchanged stage has to be drawn again.
    case SDL_RENDER_DEVICE_RESET: m_damaged = true; break;
    case SDL_WINDOWEVENT:
        m_damaged = true; // shown, exposed, resized, moved to another screen...
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The touch in progress is over; what it queued this frame goes with it.
            std::erase_if(m_pending, [](const Pending& p) { return p.isTouch; });
            // With both flags down, the motion and release that may still follow are ignored until
            // a new press. Keys already in the list are kept.
            m_mouseDown = m_fingerDown = false;
            m_rt.cancelTouch();
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            m_rt.queueSystem({SystemEventType::Suspend, {}});
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
            m_rt.queueSystem({SystemEventType::Resume, {}});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID: take them once.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_fingerDown) break;
        m_mouseDown = true;
        touchAt(TouchPhase::Began, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held; moving the mouse alone sends nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        touchAt(TouchPhase::Moved, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
        m_mouseDown = false;
        touchAt(TouchPhase::Ended, e.button.x, e.button.y);
        break;
    case SDL_FINGERDOWN:
        if (m_fingerDown || m_mouseDown) break; // one touch at a time
        m_fingerDown = true;
        // The finger is remembered so that the motion and release of a second one are left out.
        m_finger = e.tfinger.fingerId;
        SDL_GetWindowSize(m_win, &w, &h);
        // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide is
        // 400.
        touchAt(TouchPhase::Began, e.tfinger.x * w, e.tfinger.y * h);
        break;
    case SDL_FINGERMOTION:
        if (!m_fingerDown || e.tfinger.fingerId != m_finger) break;
        SDL_GetWindowSize(m_win, &w, &h);
        touchAt(TouchPhase::Moved, e.tfinger.x * w, e.tfinger.y * h);
        break;
    case SDL_FINGERUP:
        if (!m_fingerDown || e.tfinger.fingerId != m_finger) break;
        m_fingerDown = false;
        SDL_GetWindowSize(m_win, &w, &h);
        touchAt(TouchPhase::Ended, e.tfinger.x * w, e.tfinger.y * h);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Holding a key makes SDL send repeated presses; only the first is passed on.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
            // Both phases of F11 end here, so the game never sees the key, but only the press
            // toggles.
            if (e.type == SDL_KEYDOWN) toggleFullscreen();
            break;
        }
        KeyPhase kp = e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up;
        m_pending.push_back({false, TouchPhase::Began, 0, 0, keyName(e.key.keysym.sym), kp});
        break;
    }
    default: break;
    }
}

void WindowBackend::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_r, &w, &h);
    m_rt.setScreenSize(w, h);
    // Queued after setScreenSize, so the runtime knows the present size before it gets the
    // touches.
    for (auto& p : m_pending) {
        if (p.isTouch)
            m_rt.queueTouch(p.phase, p.x, p.y);
        else
            m_rt.queueKey(p.key, p.keyPhase);
    }
    m_pending.clear();
}

void WindowBackend::present() {
    // The letterbox follows the size the renderer draws at now, after any resize or full-screen
    // change, so the picture never keeps the scale of an earlier size.
    int w = 0, h = 0;
    // This size is in pixels and can exceed the window's size on a high-density display, which is
    // why touches are not converted with it.
    SDL_GetRendererOutputSize(m_r, &w, &h);
    SDL_SetRenderDrawBlendMode(m_r, SDL_BLENDMODE_NONE);
    // Clearing to black covers the whole output, including any bars the letterbox leaves around
    // the content.
    SDL_SetRenderDrawColor(m_r, 0, 0, 0, 255);
    SDL_RenderClear(m_r);
    m_draw.draw(m_rt.stage(), Letterbox::fit(w, h));
    SDL_RenderPresent(m_r);
    m_damaged = false;
}

} // namespace

int runWindowed(Runtime& rt) {
    // Makes Android deliver its back button as a key event, which keyName then calls "back".
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Keeps SDL from also reporting the mouse as a finger, which would offer each click twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Plain composition events stop at 32 bytes; a Japanese word is longer.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logLine(std::string("window: SDL video cannot start: ") + SDL_GetError());
        return -1;
    }
    installMediaBackends(rt.settings());
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Leaves 80 units of the usable height free, but never goes below 240 or above the content
    // height. The starting value of `usable` serves if SDL cannot fill it in: 1024 gives 944
    // before the clamp.
    int h = std::clamp(usable.h - 80, 240, static_cast<int>(CONTENT_HEIGHT));
    // The width follows from the height, so the window opens in the content's proportions and
    // needs no bars.
    int w = static_cast<int>(h * CONTENT_WIDTH / CONTENT_HEIGHT);
    SDL_Window* win = SDL_CreateWindow("Velkaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        logLine(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return -1;
    }
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A machine without accelerated drawing still gets a window, only without the request for
    // vsync.
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        logLine(std::string("window: no renderer: ") + SDL_GetError());
        // Each failure undoes just what succeeded before it, in reverse order, and returns -1 with
        // SDL's reason in the log.
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return -1;
    }
    // Text input only while a field has the keyboard; SDL starts with it on.
    SDL_StopTextInput();
    connectKeyboard(rt, win);
    {
        // The inner block ends the backend, and the Renderer inside it, before the SDL renderer
        // they draw with is destroyed.
        WindowBackend backend(rt, win, r);
        Backend* previous = rt.backend();
        rt.setBackend(&backend);
        // Frames keep the runtime's rate whatever the display's refresh, with or without vsync.
        rt.runRealTime();
        // The runtime must not keep a pointer to a local object, so it gets its earlier backend
        // back.
        rt.setBackend(previous);
    }
    connectKeyboard(rt, nullptr);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

} // namespace platform::sdl
