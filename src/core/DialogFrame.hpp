#pragma once
#include "core/DrawUtility.hpp"
#include "core/LoopManager.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The record a dialog passes to the listener given to its open: "willClose", "closed", or
// one of the dialog results ("reboot", "usedGem", "repairedAllBike" with `added`).
struct DialogEvent {
    std::string name;
    int added = 0;
};
using DialogListener = std::function<void(const DialogEvent&)>;

// How a dialog opens and closes. The defaults are the common dialog: a backdrop of 0.58,
// a group at the screen centre that grows from scale 0.8 and alpha 0.5 in 500 ms, buttons
// inert while it grows and shrinks, and "willClose" when closing begins.
struct DialogStyle {
    double backdropAlpha = 0.58;
    // Backdrop centred here (createBlockerWithXY) instead of over the content area, for
    // parents whose origin already lies at the screen centre.
    std::optional<std::array<double, 2>> backdropAt;
    double groupX = 320, groupY = 480;
    double startScale = 0.8;
    double startAlpha = 0.5;
    // Slides up from one screen height below its place and back down, instead of growing.
    bool slide = false;
    // Neither grows nor slides in: the dialog runs an entrance of its own on the group and
    // enables its buttons itself. It still shrinks away when closing.
    bool ownEntrance = false;
    bool sendsWillClose = true;
    // Buttons answer only once the opening tween has ended, and not while closing.
    bool inertWhileAnimating = true;
    // Opening while an instance shows: ignore the new open, or remove the showing one at
    // once, without events, and build the new one.
    enum class Reopen { Ignore, Replace } reopen = Reopen::Ignore;
    // A replaced instance's listener stays to hear the new instance's events too.
    bool keepReplacedListeners = false;
    bool withTimers = false;
    bool withLoops = false;
    // Without a back-key handler of its own, the key stays with the owner below.
    bool takesBackKey = true;
};

// One reusable dialog instance holder: backdrop, group, owned sets, buttons, back key and the
// open and close animations. A dialog module keeps one and builds its contents in `build`.
class DialogFrame {
public:
    using Build = std::function<void(DialogFrame&)>;

    DialogFrame() = default;
    ~DialogFrame();
    DialogFrame(const DialogFrame&) = delete;
    DialogFrame& operator=(const DialogFrame&) = delete;

    // Backdrop into parent, the group above it, the contents (build), then the opening
    // tween with the buttons disabled, and the back key, held by the group until it goes.
    // False when ignored (already showing).
    bool open(platform::Group& parent, const DialogStyle& style, DialogListener listener, const Build& build);
    // Starts closing; a second request while closing, or once gone, does nothing.
    void close();
    // A result that leaves the dialog open.
    void send(const DialogEvent& event);
    // Removes a showing instance at once, without events.
    void removeNow();

    // Buttons that the frame disables and enables around its tweens. The first one added,
    // unless another is named, is the one whose state lets the back key close the dialog;
    // a dialog without buttons closes by the back key at any time.
    DrawUtility::ButtonPtr addButton(DrawUtility::ButtonPtr button);
    void setBackButton(const DrawUtility::ButtonPtr& button);
    // An empty layer in the parent above the group, for the dialogs this one opens; made on
    // first use, null when no instance shows.
    platform::Group* subLayer();

    bool isShowing() const { return m_state != nullptr; }
    bool isClosing() const;
    // The parts of the showing instance; null when none shows.
    platform::Group* group() const;
    platform::Rect* backdrop() const;
    TransitionManager* tweens() const;
    TimerManager* timers() const;
    LoopManager* loops() const;
    // The back-key function that open installs for the group: it closes the dialog while its
    // back button is enabled.
    std::function<void()> backKeyFunction() const;

private:
    struct State;
    static void finishClose(const std::shared_ptr<State>& s);
    static void closeState(const std::shared_ptr<State>& s);
    std::shared_ptr<State> m_state;
};
