#pragma once
#include "platform/Clock.hpp"
#include "platform/Device.hpp"
#include "platform/Display.hpp"
#include "platform/Files.hpp"
#include "platform/Notifications.hpp"
#include "platform/Random.hpp"
#include "platform/Scenes.hpp"
#include "platform/Settings.hpp"
#include "platform/Timers.hpp"
#include "platform/Tweens.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AdsService;
class Http;
class Unzipper;
class NativeExtension;
class GameCenter;
class LocalBoards;
class NativeAlert;
class ShareSheet;
class UrlOpener;
class Keyboard;
class MailComposer;

constexpr double CONTENT_WIDTH = 640;
constexpr double CONTENT_HEIGHT = 960;

struct FrameEvent {
    double timeMs = 0;
    uint64_t frame = 0;
};

enum class SystemEventType { Start, Suspend, Resume, Exit };
struct SystemEvent {
    SystemEventType type = SystemEventType::Start;
    std::vector<std::string> launchArgs;
    // On the start event: the notification whose tap launched the application.
    std::optional<NotificationEvent> launchNotification = std::nullopt;
};

enum class KeyPhase { Down, Up };
struct KeyEvent {
    std::string keyName; // "back", "volumeUp", "volumeDown", "a"...
    KeyPhase phase = KeyPhase::Down;
};

using ListenerId = uint64_t;

// What draws frames and delivers input: a window, or nothing (headless).
class Backend {
public:
    virtual ~Backend() = default;
    // Step 1 of a frame: turn pending device input into runtime events.
    virtual void pumpEvents() {}
    // Step 6: draw the stage (a headless backend draws only when asked for a screenshot).
    virtual void present() {}
    // Step 6 of a frame after which the stage is as it was at the last present, since nothing
    // that could change it has run: a backend whose picture still stands may leave it.
    virtual void presentUnchanged() { present(); }
    virtual bool isHeadless() const = 0;
    // Where the game's window stands on the desktop, in the desktop's pixels; none headless.
    struct WindowPlace {
        int x = 0, y = 0, width = 0, height = 0;
    };
    virtual std::optional<WindowPlace> windowPlace() const { return std::nullopt; }
    // While the application is suspended: waits up to `ms` for device input. False when this
    // backend cannot wait, and the caller sleeps instead.
    virtual bool waitForEvents(double ms) {
        (void)ms;
        return false;
    }
};

struct RuntimeConfig {
    int fps = 60;
    std::string documents;
    std::string resources;
    std::string temporary;
    uint64_t seed = 0; // 0: seeded from the clock
};

// The frame loop and every platform service of one application instance. Exactly one is
// current at a time; tests create a fresh one per case.
class Runtime {
public:
    Runtime(RuntimeConfig cfg, std::unique_ptr<Clock> clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool hasCurrent();

    int fps() const { return m_fps; }
    void setFps(int fps) { m_fps = fps == 30 ? 30 : 60; }
    double frameMs() const { return 1000.0 / m_fps; }
    uint64_t frameCount() const { return m_frame; }
    // Game time: the clock less the time spent suspended; frozen inside a frame.
    double frameTimeMs() const { return m_frameTime; }
    double gameTimeNow() const;

    Clock& clock() { return *m_clock; }
    VirtualClock* virtualClock() { return dynamic_cast<VirtualClock*>(m_clock.get()); }
    // The process's generator, or the side one while the scene drawing draws aside.
    Random& random() { return m_scenes.drawsAside() ? m_sideRandom : m_random; }
    // Draws that shape nothing of the course (commentary lines, where a computer rider comes
    // in), kept apart so that adding one leaves the course a seed gives unchanged.
    Random& sideRandom() { return m_sideRandom; }
    // Seeds both generators from one number.
    void seedRandom(uint64_t seed);
    Files& files() { return m_files; }
    Settings& settings() { return m_settings; }
    DeviceInfo& device() { return m_device; }
    // The phone's notification centre; the desktop one unless another is put in.
    Notifications& notifications() { return *m_notifications; }
    void setNotifications(std::unique_ptr<Notifications> n);
    // True when the generator was seeded by the configuration rather than the clock.
    bool seedGiven() const { return m_seedGiven; }
    // Phone only; the desktop just remembers it.
    void setStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }
    bool statusBarHidden() const { return m_statusBarHidden; }

    // The output in pixels that the content is letterboxed into: set by the backend (a
    // window's size, the content size headless); a change calls the resize listeners.
    void setScreenSize(double width, double height);
    double screenWidth() const { return m_screenW; }
    double screenHeight() const { return m_screenH; }
    ListenerId addResizeListener(std::function<void()> fn);
    void removeResizeListener(ListenerId id);
    TimerService& timers() { return m_timers; }
    TweenService& tweens() { return m_tweens; }
    SceneManager& scenes() { return m_scenes; }
    // The one HTTP client; requests still running when the runtime goes are cancelled.
    Http& http() { return *m_http; }
    // Archives unpacked off the frame; an unpack still running when the runtime goes is stopped.
    Unzipper& unzipper();
    // Root of everything drawn; scenes live in sceneLayer(), overlays go on top of it.
    Group& stage() { return *m_stage; }
    Group& sceneLayer() { return *m_sceneLayer; }

    void setBackend(Backend* b) { m_backend = b; }
    Backend* backend() { return m_backend; }
    // Another toolkit's events (the web popup's), run in step 1 after the backend's input
    // without waiting; empty for none.
    void setEventPump(std::function<void()> pump) { m_eventPump = std::move(pump); }

    // Per-frame listeners, called in registration order. One added during the dispatch
    // starts next frame; one removed during it is not called again.
    ListenerId addFrameListener(std::function<void(const FrameEvent&)> fn);
    void removeFrameListener(ListenerId id);
    size_t frameListenerCount() const;

    ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn);
    void removeSystemListener(ListenerId id);
    // Key listeners run newest first; returning true consumes the key.
    ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
    void removeKeyListener(ListenerId id);

    // Input and application events from the backend or a script; delivered in step 1.
    void queueTouch(TouchPhase phase, double x, double y);
    void queueKey(const std::string& key, KeyPhase phase);
    void queueSystem(SystemEvent ev);
    // Text from the keyboard for the focused field: committed, or still under composition.
    void queueText(const std::string& text, bool composing = false);
    // Work finished on another thread, delivered in step 1. Thread-safe.
    void post(std::function<void()> fn);
    // Runs `fn` in step 1 of a frame after the current one, in the order asked. Frame thread only.
    void runNextFrame(std::function<void()> fn);

    // The phone's services: the native extension and the iOS game service. Both are the
    // desktop ones, over the local boards, until another is set (a test's fake).
    NativeExtension& nativeExtension();
    void setNativeExtension(std::unique_ptr<NativeExtension> ext);
    GameCenter& gameCenter();
    void setGameCenter(std::unique_ptr<GameCenter> service);
    LocalBoards& localBoards();
    // The ads service: the desktop one, with no provider, until another is set.
    AdsService& ads();
    void setAds(std::unique_ptr<AdsService> service);
    // The share sheet (none on this computer), the address opener (one that only records,
    // until the window build puts in the system's) and the one-button alert.
    ShareSheet& shareSheet();
    void setShareSheet(std::unique_ptr<ShareSheet> sheet);
    UrlOpener& urlOpener();
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    NativeAlert& nativeAlert();
    // The mail form: one that only records, until the window build puts in the system's.
    MailComposer& mailComposer();
    void setMailComposer(std::unique_ptr<MailComposer> composer);
    // Which text field typed text goes to.
    Keyboard& keyboard();

    // Physics hooks: called in step 4 with the step length and the number of sub-steps (true
    // when a world moved), and in step 5 to copy bodies to their objects.
    void setPhysicsStepper(std::function<bool(double stepSeconds, int subSteps)> step,
                           std::function<void()> sync);

    // Runs one whole frame. Does nothing while suspended.
    void stepFrame();
    // Runs frames at the configured rate on the clock until the application exits. Between
    // frames it sleeps until the next one is due, whether or not presenting waited for the
    // display; a frame that starts more than a frame late is run without drawing, so play
    // catches up, and a loop left far behind lets the backlog go.
    void runRealTime();
    bool isSuspended() const { return m_suspended; }
    bool exitRequested() const { return m_exitRequested; }
    // An orderly quit: raises the exit event, then the loop stops.
    void requestExit();

    // Touch focus: the object receives the rest of the touch wherever the finger goes. The
    // others following the touch hear it cancelled, except `handingOver`, which gives it up.
    void setFocus(DisplayObject* obj, const DisplayObject* handingOver = nullptr);
    DisplayObject* focus() const;
    // Cancels the touch in progress (suspend, lost window focus, another object's focus).
    void cancelTouch();
    bool touchActive() const { return m_touchActive; }

    void trackSprite(const std::shared_ptr<Sprite>& s);

private:
    void deliverInput();
    void dispatchTouch(TouchPhase phase, double x, double y);
    void dispatchKey(const KeyEvent& ev);
    void dispatchSystem(const SystemEvent& ev);

    struct FrameListener {
        ListenerId id;
        std::function<void(const FrameEvent&)> fn;
        bool removed = false;
    };
    struct SystemListener {
        ListenerId id;
        std::function<void(const SystemEvent&)> fn;
    };
    struct KeyListener {
        ListenerId id;
        std::function<bool(const KeyEvent&)> fn;
    };
    struct ResizeListener {
        ListenerId id;
        std::function<void()> fn;
    };
    struct QueuedInput {
        enum Kind { Touch, Key, System, Text, Composition } kind;
        TouchPhase phase;
        double x, y;
        KeyEvent key;
        SystemEvent sys;
    };

    int m_fps;
    std::unique_ptr<Clock> m_clock;
    Random m_random;
    Random m_sideRandom;
    Files m_files;
    Settings m_settings;
    DeviceInfo m_device;
    std::unique_ptr<Notifications> m_notifications;
    bool m_seedGiven = false;
    bool m_statusBarHidden = false;
    double m_screenW = CONTENT_WIDTH, m_screenH = CONTENT_HEIGHT;
    std::vector<ResizeListener> m_resizeListeners;
    double m_frameTime = 0;
    double m_suspendedTotal = 0;
    double m_suspendedAt = 0;
    uint64_t m_frame = 0;
    TimerService m_timers;
    TweenService m_tweens;
    GroupPtr m_stage;
    GroupPtr m_sceneLayer;
    SceneManager m_scenes;
    Backend* m_backend = nullptr;

    std::vector<FrameListener> m_frameListeners;
    std::vector<SystemListener> m_systemListeners;
    std::vector<KeyListener> m_keyListeners;
    ListenerId m_nextId = 1;
    bool m_dispatching = false;
    std::vector<FrameListener> m_addedDuringDispatch;

    std::deque<QueuedInput> m_input;
    std::mutex m_postMutex;
    std::vector<std::function<void()>> m_posted;
    struct NextFrame {
        uint64_t askedIn;
        std::function<void()> fn;
    };
    std::vector<NextFrame> m_nextFrame;

    std::function<void()> m_eventPump;
    std::function<bool(double, int)> m_physicsStep;
    std::function<void()> m_physicsSync;

    bool m_suspended = false;
    bool m_exitRequested = false;
    bool m_drawSkipped = false;
    // Something that may change the stage has run since it was last presented.
    bool m_stageTouched = true;

    bool m_touchActive = false;
    double m_touchStartX = 0, m_touchStartY = 0;
    WeakObject m_focus;
    std::vector<WeakObject> m_touchChain; // objects that took part in this touch
    std::vector<std::weak_ptr<Sprite>> m_sprites;

    // Made on first use; they may touch the stage and the listeners, so they go first.
    std::unique_ptr<LocalBoards> m_localBoards;
    std::unique_ptr<NativeExtension> m_native;
    std::unique_ptr<GameCenter> m_gameCenter;
    std::unique_ptr<AdsService> m_ads;
    std::unique_ptr<NativeAlert> m_alert;
    std::unique_ptr<ShareSheet> m_shareSheet;
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<Keyboard> m_keyboard;
    std::unique_ptr<MailComposer> m_mail;

    Runtime* m_previous = nullptr;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<Unzipper> m_unzipper;
};

// True when content point (x, y) lies in the object's screen bounds, edges included: the test
// touches use, also for a button deciding whether a release landed on it.
bool hitTest(const DisplayObject& obj, double x, double y);

} // namespace platform
