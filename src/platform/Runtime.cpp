/*
 * Runs one game instance: it holds the clock, the stage and the platform services, and advances
 * them all one frame at a time. Input, system events and functions posted from other threads wait
 * in queues until stepFrame() delivers them, ahead of timers, frame listeners, physics, tweens and
 * sprites. The steps of a frame share one time, m_frameTime, which stands still while suspended.
 * Work that may change the picture sets m_stageTouched, and that flag decides at the end of the
 * frame whether the backend presents afresh. runRealTime() paces these frames against the clock.
 */
#include "platform/Runtime.hpp"

#include "platform/AdsService.hpp"
#include "platform/DesktopPhone.hpp"
#include "platform/GameCenter.hpp"
#include "platform/Http.hpp"
#include "platform/LocalBoards.hpp"
#include "platform/Log.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/NativeUi.hpp"
#include "platform/TextField.hpp"
#include "platform/Zip.hpp"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace platform {
namespace {
// The innermost live runtime. Each one remembers its predecessor in m_previous, so runtimes nest
// like a stack and must be destroyed in reverse order of creation.
Runtime* g_current = nullptr;

} // namespace

// Any fps other than 30 becomes 60, and a seed of 0 means the clock's epoch seconds are used.
// Timers and tweens read m_frameTime, not the clock, so everything within a frame sees the same
// moment.
Runtime::Runtime(RuntimeConfig cfg, std::unique_ptr<Clock> clock)
    : m_fps(cfg.fps == 30 ? 30 : 60), m_clock(std::move(clock)),
      m_random(cfg.seed ? cfg.seed : static_cast<uint64_t>(m_clock->epochSeconds())),
      m_sideRandom(~(cfg.seed ? cfg.seed : static_cast<uint64_t>(m_clock->epochSeconds()))),
      m_files(cfg.documents, cfg.resources, cfg.temporary),
      m_notifications(std::make_unique<DesktopNotifications>()), m_seedGiven(cfg.seed != 0),
      m_timers([this] { return m_frameTime; }), m_tweens([this] { return m_frameTime; }),
      m_stage(std::make_shared<Group>()), m_sceneLayer(Group::create(m_stage.get())), m_scenes(*m_sceneLayer),
      m_http(std::make_unique<Http>(*this)) {
    m_previous = g_current;
    g_current = this;
    // Gives timers and tweens started before the first frame a time to count from.
    m_frameTime = gameTimeNow();
}

Runtime::~Runtime() {
    // First, so that no other thread posts while the rest goes.
    m_unzipper.reset();
    m_http.reset();
    // The scene goes while the stage and g_current are still in place, so its teardown can still
    // reach this runtime through current().
    m_scenes.destroyCurrent();
    m_stage->removeAll();
    g_current = m_previous;
}

Runtime& Runtime::current() {
    assert(g_current);
    return *g_current;
}

bool Runtime::hasCurrent() { return g_current != nullptr; }

// The second generator gets the complement of the seed, so one number reproduces both sequences
// without the two starting from the same state.
void Runtime::seedRandom(uint64_t seed) {
    m_random.seed(seed);
    m_sideRandom.seed(~seed);
}

// Clock time less all time spent suspended. With no earlier pause, suspending at 5000 and resuming
// at 8000 gives 5000 throughout the pause, and 5100 when the clock reads 8100.
double Runtime::gameTimeNow() const {
    double now = m_clock->monotonicMs();
    if (m_suspended) now = m_suspendedAt;
    return now - m_suspendedTotal;
}

// During a dispatch the new listener goes to a side list, because growing m_frameListeners could
// move the function that is running. It is first called in the next frame.
ListenerId Runtime::addFrameListener(std::function<void(const FrameEvent&)> fn) {
    ListenerId id = m_nextId++;
    if (m_dispatching)
        m_addedDuringDispatch.push_back({id, std::move(fn)});
    else
        m_frameListeners.push_back({id, std::move(fn)});
    return id;
}

// Marks first and erases only outside a dispatch: erasing in the middle would shift the indexes
// stepFrame() walks and could destroy the running function.
void Runtime::removeFrameListener(ListenerId id) {
    for (auto& l : m_frameListeners)
        if (l.id == id) l.removed = true;
    std::erase_if(m_addedDuringDispatch, [id](const FrameListener& l) { return l.id == id; });
    if (!m_dispatching) std::erase_if(m_frameListeners, [](const FrameListener& l) { return l.removed; });
}

size_t Runtime::frameListenerCount() const {
    size_t n = m_addedDuringDispatch.size();
    for (auto& l : m_frameListeners) n += l.removed ? 0 : 1;
    return n;
}

// Null puts the desktop implementation back at once, so m_notifications is never empty.
void Runtime::setNotifications(std::unique_ptr<Notifications> n) {
    m_notifications = n ? std::move(n) : std::make_unique<DesktopNotifications>();
}

void Runtime::setScreenSize(double width, double height) {
    if (width <= 0 || height <= 0 || (width == m_screenW && height == m_screenH)) return;
    m_screenW = width;
    m_screenH = height;
    // Listeners may add or remove others while being called, so the walk goes over a copy of the
    // ids and looks each one up again. One removed meanwhile is skipped; one added meanwhile waits
    // for the next change.
    std::vector<ListenerId> ids;
    for (auto& l : m_resizeListeners) ids.push_back(l.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(m_resizeListeners.begin(), m_resizeListeners.end(),
                               [id](const ResizeListener& l) { return l.id == id; });
        if (it == m_resizeListeners.end()) continue;
        // Called through a copy, since a listener that removes itself would otherwise destroy the
        // function it is running in.
        auto fn = it->fn;
        fn();
    }
}

ListenerId Runtime::addResizeListener(std::function<void()> fn) {
    ListenerId id = m_nextId++;
    m_resizeListeners.push_back({id, std::move(fn)});
    return id;
}

void Runtime::removeResizeListener(ListenerId id) {
    std::erase_if(m_resizeListeners, [id](const ResizeListener& l) { return l.id == id; });
}

ListenerId Runtime::addSystemListener(std::function<void(const SystemEvent&)> fn) {
    ListenerId id = m_nextId++;
    m_systemListeners.push_back({id, std::move(fn)});
    return id;
}

void Runtime::removeSystemListener(ListenerId id) {
    std::erase_if(m_systemListeners, [id](const SystemListener& l) { return l.id == id; });
}

ListenerId Runtime::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    ListenerId id = m_nextId++;
    m_keyListeners.push_back({id, std::move(fn)});
    return id;
}

void Runtime::removeKeyListener(ListenerId id) {
    std::erase_if(m_keyListeners, [id](const KeyListener& l) { return l.id == id; });
}

// Takes no lock, unlike post(), so the queue functions belong on the thread that runs the frames.
void Runtime::queueTouch(TouchPhase phase, double x, double y) {
    QueuedInput q{QueuedInput::Touch, phase, x, y, {}, {}};
    m_input.push_back(std::move(q));
}

void Runtime::queueKey(const std::string& key, KeyPhase phase) {
    QueuedInput q{QueuedInput::Key, TouchPhase::Began, 0, 0, {key, phase}, {}};
    m_input.push_back(std::move(q));
}

// The text travels in the key name field; deliverInput() takes it from there and hands it to the
// keyboard.
void Runtime::queueText(const std::string& text, bool composing) {
    QueuedInput q{composing ? QueuedInput::Composition : QueuedInput::Text,
                  TouchPhase::Began,
                  0,
                  0,
                  {text, KeyPhase::Down},
                  {}};
    m_input.push_back(std::move(q));
}

void Runtime::queueSystem(SystemEvent ev) {
    // Suspend and resume act at once: a suspended runtime runs no frames to deliver them.
    if (ev.type == SystemEventType::Suspend || ev.type == SystemEventType::Resume) {
        dispatchSystem(ev);
        return;
    }
    QueuedInput q{QueuedInput::System, TouchPhase::Began, 0, 0, {}, std::move(ev)};
    m_input.push_back(std::move(q));
}

void Runtime::post(std::function<void()> fn) {
    std::lock_guard lock(m_postMutex);
    m_posted.push_back(std::move(fn));
}

// The stepper gets a step length of 1/60 s and a step count: 1 at 60 fps, 2 at 30 fps, so the
// world runs at the same speed either way. Its result tells whether the stage must be drawn again.
void Runtime::setPhysicsStepper(std::function<bool(double, int)> step, std::function<void()> sync) {
    m_physicsStep = std::move(step);
    m_physicsSync = std::move(sync);
}

void Runtime::requestExit() {
    if (m_exitRequested) return;
    // Set before the listeners run, so one that calls requestExit() itself returns at once instead
    // of recursing.
    m_exitRequested = true;
    dispatchSystem({SystemEventType::Exit, {}});
}

void Runtime::dispatchSystem(const SystemEvent& ev) {
    m_stageTouched = true;
    if (ev.type == SystemEventType::Suspend) {
        if (m_suspended) return;
        cancelTouch();
        m_suspendedAt = m_clock->monotonicMs();
        m_suspended = true;
    } else if (ev.type == SystemEventType::Resume) {
        if (!m_suspended) return;
        // The pause is added before m_frameTime is refreshed below, so resume listeners see game
        // time continuing from where it stopped. A second suspend or resume in a row returns early
        // and reaches no listener.
        m_suspendedTotal += m_clock->monotonicMs() - m_suspendedAt;
        m_suspended = false;
        m_frameTime = gameTimeNow();
    }
    // A listener removed by an earlier one during this dispatch is not called.
    std::vector<ListenerId> ids;
    for (auto& l : m_systemListeners) ids.push_back(l.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(m_systemListeners.begin(), m_systemListeners.end(),
                               [id](const SystemListener& l) { return l.id == id; });
        if (it == m_systemListeners.end()) continue;
        auto fn = it->fn;
        fn(ev);
    }
}

// Newest listener first; the first to return true takes the key and the older ones never see it.
void Runtime::dispatchKey(const KeyEvent& ev) {
    std::vector<ListenerId> ids;
    for (auto& l : m_keyListeners) ids.push_back(l.id);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        auto it = std::find_if(m_keyListeners.begin(), m_keyListeners.end(),
                               [id](const KeyListener& l) { return l.id == *id; });
        if (it == m_keyListeners.end()) continue;
        auto fn = it->fn;
        if (fn(ev)) return;
    }
    if (ev.keyName == "back" && ev.phase == KeyPhase::Down) {
        // Nothing took the back key: like a phone, leave the application.
        requestExit();
    }
}

void Runtime::deliverInput() {
    if (!m_input.empty()) m_stageTouched = true;
    // The queue is tested anew each round, so input queued by a handler is still delivered in this
    // frame.
    while (!m_input.empty()) {
        QueuedInput q = std::move(m_input.front());
        m_input.pop_front();
        switch (q.kind) {
        case QueuedInput::Touch: dispatchTouch(q.phase, q.x, q.y); break;
        case QueuedInput::Key: dispatchKey(q.key); break;
        case QueuedInput::Text: keyboard().commit(q.key.keyName); break;
        case QueuedInput::Composition: keyboard().compose(q.key.keyName); break;
        case QueuedInput::System:
            if (q.sys.type == SystemEventType::Exit)
                requestExit();
            else
                dispatchSystem(q.sys);
            break;
        }
    }
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(m_postMutex);
        // Swapped out under the lock but run after it is released: a posted function may call
        // post() itself, which would otherwise deadlock. What it posts waits for the next frame.
        posted.swap(m_posted);
    }
    if (!posted.empty()) m_stageTouched = true;
    for (auto& fn : posted) fn();
    // What was asked for in an earlier frame; anything these ask for waits for the next.
    std::vector<NextFrame> due;
    // A function asked for in frame 7 runs in frame 8, since 7 < 8. The stable partition keeps the
    // order of asking, and the due ones leave the list before any runs because they may add to it.
    auto later = std::stable_partition(m_nextFrame.begin(), m_nextFrame.end(),
                                       [this](const NextFrame& n) { return n.askedIn < m_frame; });
    std::move(m_nextFrame.begin(), later, std::back_inserter(due));
    m_nextFrame.erase(m_nextFrame.begin(), later);
    for (auto& n : due) n.fn();
}

void Runtime::runNextFrame(std::function<void()> fn) { m_nextFrame.push_back({m_frame, std::move(fn)}); }

Unzipper& Runtime::unzipper() {
    if (!m_unzipper) m_unzipper = std::make_unique<Unzipper>(*this);
    return *m_unzipper;
}

LocalBoards& Runtime::localBoards() {
    if (!m_localBoards) m_localBoards = std::make_unique<LocalBoards>(*this);
    return *m_localBoards;
}

NativeExtension& Runtime::nativeExtension() {
    if (!m_native) m_native = makeDesktopExtension(*this);
    return *m_native;
}

// Null makes the next nativeExtension() call build the desktop one again. The old object is
// destroyed here, so references to it must not be kept. The other service setters below work the
// same way.
void Runtime::setNativeExtension(std::unique_ptr<NativeExtension> ext) { m_native = std::move(ext); }

GameCenter& Runtime::gameCenter() {
    if (!m_gameCenter) m_gameCenter = makeDesktopGameCenter(*this);
    return *m_gameCenter;
}

void Runtime::setGameCenter(std::unique_ptr<GameCenter> service) { m_gameCenter = std::move(service); }

AdsService& Runtime::ads() {
    if (!m_ads) m_ads = makeDesktopAds();
    return *m_ads;
}

void Runtime::setAds(std::unique_ptr<AdsService> service) { m_ads = std::move(service); }

ShareSheet& Runtime::shareSheet() {
    if (!m_shareSheet) m_shareSheet = std::make_unique<NoShareSheet>();
    return *m_shareSheet;
}

void Runtime::setShareSheet(std::unique_ptr<ShareSheet> sheet) { m_shareSheet = std::move(sheet); }

UrlOpener& Runtime::urlOpener() {
    if (!m_urlOpener) m_urlOpener = std::make_unique<RecordingUrlOpener>();
    return *m_urlOpener;
}

void Runtime::setUrlOpener(std::unique_ptr<UrlOpener> opener) { m_urlOpener = std::move(opener); }

MailComposer& Runtime::mailComposer() {
    if (!m_mail) m_mail = std::make_unique<RecordingMailComposer>();
    return *m_mail;
}

void Runtime::setMailComposer(std::unique_ptr<MailComposer> composer) { m_mail = std::move(composer); }

Keyboard& Runtime::keyboard() {
    if (!m_keyboard) m_keyboard = std::make_unique<Keyboard>(*this);
    return *m_keyboard;
}

NativeAlert& Runtime::nativeAlert() {
    if (!m_alert) m_alert = std::make_unique<NativeAlert>(*this);
    return *m_alert;
}

// Held weakly, so tracking does not keep a sprite alive. stepFrame() drops it once it is gone,
// removed or not playing; to be advanced again it must be tracked again.
void Runtime::trackSprite(const std::shared_ptr<Sprite>& s) { m_sprites.push_back(s); }

void Runtime::stepFrame() {
    if (m_suspended || m_exitRequested) return;
    if (m_scenes.hasPending()) m_stageTouched = true;
    m_scenes.applyPending();
    m_frameTime = gameTimeNow();
    ++m_frame;
    // 1. input, application events, completions from other threads
    if (m_backend) m_backend->pumpEvents();
    if (m_eventPump) {
        auto pump = m_eventPump; // it may set another
        pump();
    }
    deliverInput();
    // Delivered input may have suspended or ended the runtime; the rest of the frame must then not
    // run.
    if (m_suspended || m_exitRequested) return;
    // Only these run game code or move objects from here on; with none of them at work the
    // stage stays as it was. A timer that is not due yet or a world that is gone or frozen
    // changes nothing.
    if (!m_frameListeners.empty() || m_tweens.size() || !m_sprites.empty()) m_stageTouched = true;
    // 2. timers
    if (m_timers.fireDue(m_frameTime) > 0) m_stageTouched = true;
    // 3. per-frame listeners
    FrameEvent fe{m_frameTime, m_frame};
    m_dispatching = true;
    for (size_t i = 0; i < m_frameListeners.size(); ++i) {
        // Nothing erases or appends to the list during the dispatch, so the entry stays put.
        if (!m_frameListeners[i].removed) m_frameListeners[i].fn(fe);
    }
    m_dispatching = false;
    std::erase_if(m_frameListeners, [](const FrameListener& l) { return l.removed; });
    for (auto& l : m_addedDuringDispatch) m_frameListeners.push_back(std::move(l));
    m_addedDuringDispatch.clear();
    // 4. physics
    if (m_physicsStep && m_physicsStep(1.0 / 60.0, m_fps == 30 ? 2 : 1)) m_stageTouched = true;
    // 5. bodies to objects, tweens, sprites
    if (m_physicsSync) m_physicsSync();
    m_tweens.advance(m_frameTime);
    std::erase_if(m_sprites, [this](const std::weak_ptr<Sprite>& w) {
        auto s = w.lock();
        if (!s || s->isRemoved() || !s->isPlaying()) return true;
        s->advance(m_frameTime);
        return false;
    });
    // 6. draw
    if (m_backend && !m_drawSkipped) {
        if (m_stageTouched)
            m_backend->present();
        else
            m_backend->presentUnchanged();
        // Cleared only when a draw took place, so changes made in a frame whose draw was skipped
        // still show in the next drawn one.
        m_stageTouched = false;
    }
    // Scene changes asked for during the frame happen after it.
    if (m_scenes.hasPending()) m_stageTouched = true;
    m_scenes.applyPending();
}

void Runtime::runRealTime() {
    // While suspended, how often to look again when the backend cannot wait for input.
    constexpr double SUSPENDED_POLL_MS = 100;
    double next = m_clock->monotonicMs();
    while (!m_exitRequested) {
        if (m_suspended) {
            if (m_backend) m_backend->pumpEvents();
            // Asked again because pumpEvents() may just have resumed the runtime, and waiting then
            // would delay its first frame.
            if (m_suspended && (!m_backend || !m_backend->waitForEvents(SUSPENDED_POLL_MS)))
                m_clock->sleepUntil(m_clock->monotonicMs() + SUSPENDED_POLL_MS);
            // Moves the schedule along with the pause, so no missed frames are caught up after
            // resuming.
            next = m_clock->monotonicMs();
            continue;
        }
        const double now = m_clock->monotonicMs();
        if (now < next) {
            m_clock->sleepUntil(next);
            continue;
        }
        const double frame = frameMs();
        // More than a frame late, the logic runs without drawing to catch up. With 16.7 ms frames,
        // one due at 100 but started at 120 is not drawn; the next, due at 116.7, is drawn if it
        // starts by 133.4.
        m_drawSkipped = now - next > frame;
        stepFrame();
        m_drawSkipped = false;
        next += frame;
        const double after = m_clock->monotonicMs();
        // Over four frames behind, the backlog is dropped and game time jumps ahead instead of
        // running a long burst of undrawn frames.
        if (after - next > 4 * frame) next = after;
    }
}

} // namespace platform
