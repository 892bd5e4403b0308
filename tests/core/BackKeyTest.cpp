#include "core/DialogFrame.hpp"
#include "core/SystemUtility.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// A scene as the title and run scenes hold them: a menu layer with its dialog layer, and the
// scene's own dialog layer above it.
class LayeredScene : public Scene {
public:
    void create() override {
        menu = Group::create(&view());
        menuDialogs = Group::create(menu.get());
        dialogs = Group::create(&view());
    }
    GroupPtr menu, menuDialogs, dialogs;
};

enum class Op {
    Install, // owner a ("scene", "menu", "loose": a group outside the tree) takes handler b ("" none)
    Open,    // dialog a into layer b, opened by c (who installs its handler again on "closed")
    Close,   // dialog a starts closing
    Remove,  // dialog a removed at once
    Scene,   // change to scene a
    Wait,    // n ms
    Key,     // the back key; a names what answered it ("" nothing)
    Count,   // n owners hold a handler
};

// Dialog styles, picked by the dialog's name: "pause" slides, "bonus" replaces a showing
// instance, "repair" answers from its first moment; the rest are common dialogs.
DialogStyle styleFor(const std::string& name) {
    DialogStyle s;
    if (name == "pause") {
        s.slide = true;
        s.groupX = s.groupY = 0;
        s.sendsWillClose = false;
    } else if (name == "bonus") {
        s.reopen = DialogStyle::Reopen::Replace;
    } else if (name == "repair") {
        s.inertWhileAnimating = false;
    }
    return s;
}

struct Step {
    Op op;
    std::string a, b, c;
    int n = 0;
};

Step install(std::string owner, std::string handler) {
    return {Op::Install, std::move(owner), std::move(handler), {}, 0};
}
Step open(std::string dialog, std::string layer, std::string opener = "") {
    return {Op::Open, std::move(dialog), std::move(layer), std::move(opener), 0};
}
Step close(std::string dialog) { return {Op::Close, std::move(dialog), {}, {}, 0}; }
Step removeNow(std::string dialog) { return {Op::Remove, std::move(dialog), {}, {}, 0}; }
Step scene(std::string name) { return {Op::Scene, std::move(name), {}, {}, 0}; }
Step wait(int ms) { return {Op::Wait, {}, {}, {}, ms}; }
Step key(std::string answered) { return {Op::Key, std::move(answered), {}, {}, 0}; }
Step count(int n) { return {Op::Count, {}, {}, {}, n}; }

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Layers: "scene" and "menu" are the dialog layers of the scene and of its menu, "overlay" a
// group above every scene, "sub:D" dialog D's own layer (it goes with D), "above:D" a group
// above D's that D leaves behind when it goes.
const std::vector<Case> kCases = {
    {"a child over its parent, then the parent, then the menu",
     {install("menu", "menu"), open("options", "menu", "menu"), wait(600),
      open("settings", "sub:options", "options"), wait(600), key("settings"), wait(600), key("options"),
      wait(600), key("menu"), count(1)}},
    {"a child still growing refuses the key, and the parent under it does not get it",
     {install("menu", "menu"), open("options", "menu", "menu"), wait(600),
      open("settings", "sub:options", "options"), wait(100), key(""), wait(500), key("settings")}},
    {"the map closed as it opens the item shop: its \"closed\" hands the menu nothing",
     {install("menu", "menu"), open("map", "menu", "menu"), wait(600), close("map"),
      open("shop", "above:map"), wait(100), key(""), wait(500), count(2), key("shop"), wait(600),
      key("menu")}},
    {"the no-lives dialog closed into the free repair: the menu's reinstall comes while it grows",
     {install("menu", "menu"), open("repair", "menu", "menu"), key("repair"), open("free", "above:repair"),
      wait(300), key(""), wait(300), key("free"), wait(600), key("menu")}},
    {"the menu's last step of its build while an entry prompt shows",
     {open("prompt", "menu"), install("menu", "menu"), wait(600), key("prompt"), wait(600), key("menu")}},
    {"a resume on a new day during a run: the bonus dialog, then the pause screen",
     {open("bonus", "overlay"), open("pause", "scene"), wait(600), key("bonus"), wait(600), key("pause"),
      wait(600), key(""), count(0)}},
    {"the login-bonus notice opened again while it shows",
     {open("bonus", "overlay"), wait(200), open("bonus", "overlay"), count(1), wait(600), key("bonus"),
      wait(600), count(0)}},
    {"a dialog removed at once gives the key back to the one below",
     {open("options", "menu"), wait(600), open("settings", "sub:options"), wait(600), removeNow("settings"),
      count(1), key("options")}},
    {"a scene change takes the old scene's handlers and dialogs with it",
     {install("scene", "scene"), install("menu", "menu"), open("options", "menu", "menu"), count(3),
      scene("b"), count(0), key(""), install("scene", "b"), key("b")}},
    {"installing twice for one owner",
     {install("menu", "first"), install("menu", "second"), count(1), key("second")}},
    {"no handler still takes the key, and an owner outside the tree installs nothing",
     {install("scene", "scene"), install("menu", ""), install("loose", "loose"), count(2), key(""),
      install("menu", "menu"), key("menu")}},
};

class BackKeyTest : public testsupport::HeadlessTest {
protected:
    BackKeyTest() : HeadlessTest({.context = true}) {
        for (const char* name : {"a", "b"})
            rt->scenes().registerScene(name, [] { return std::make_unique<LayeredScene>(); });
        rt->scenes().gotoScene("a");
        frames(1);
        overlay = Group::create(&rt->stage());
    }
    void TearDown() override {
        dialogs.clear();
        stop();
    }

    LayeredScene& current() { return *dynamic_cast<LayeredScene*>(rt->scenes().current()); }

    const DisplayObject& owner(const std::string& name) {
        if (name == "scene") return current().view();
        if (name == "menu") return *current().menu;
        return *loose;
    }
    void installFor(const std::string& ownerName, const std::string& handler) {
        std::function<void()> fn;
        if (!handler.empty()) fn = [this, handler] { answered.push_back(handler); };
        SystemUtility::backKeyListener(owner(ownerName), fn);
    }

    Group* layer(const std::string& name) {
        if (name == "scene") return current().dialogs.get();
        if (name == "menu") return current().menuDialogs.get();
        if (name == "overlay") return overlay.get();
        const std::string dialog = name.substr(name.find(':') + 1);
        auto& frame = *dialogs.at(dialog);
        if (name.rfind("sub:", 0) == 0) return frame.subLayer();
        auto& kept = above[dialog];
        if (!kept) kept = Group::create(frame.group()->parent());
        return kept.get();
    }

    void openDialog(const std::string& name, const std::string& into, const std::string& opener) {
        auto& frame = dialogs[name];
        if (!frame) frame = std::make_unique<DialogFrame>();
        Group* parent = layer(into);
        ASSERT_NE(parent, nullptr) << into;
        frame->open(
            *parent, styleFor(name),
            [this, opener](const DialogEvent& e) {
                if (e.name != "closed" || opener.empty()) return;
                if (opener == "scene" || opener == "menu") {
                    installFor(opener, opener);
                } else if (auto it = dialogs.find(opener); it != dialogs.end() && it->second->isShowing()) {
                    SystemUtility::backKeyListener(*it->second->group(), it->second->backKeyFunction());
                }
            },
            [](DialogFrame& f) {
                f.addButton(DrawUtility::newCircleButton(*f.group(), "close", 200, -300, 0.5, 0.5,
                                                         [&f](DrawUtility::Button&) { f.close(); }));
            });
    }

    // What the key reached: an owner's handler, or the dialog whose close it began.
    std::string pressBack() {
        answered.clear();
        std::map<std::string, bool> wasClosing;
        for (auto& [name, frame] : dialogs) wasClosing[name] = frame->isClosing();
        SystemUtility::callBackKeyListener();
        for (auto& [name, frame] : dialogs)
            if (frame->isClosing() && !wasClosing[name]) answered.push_back(name);
        std::string out;
        for (auto& a : answered) out += (out.empty() ? "" : ",") + a;
        return out;
    }

    void run(const Case& c) {
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            switch (s.op) {
            case Op::Install: installFor(s.a, s.b); break;
            case Op::Open: openDialog(s.a, s.b, s.c); break;
            case Op::Close: dialogs.at(s.a)->close(); break;
            case Op::Remove: dialogs.at(s.a)->removeNow(); break;
            case Op::Scene:
                rt->scenes().gotoScene(s.a);
                frames(1);
                break;
            case Op::Wait: frames(static_cast<int>(s.n / rt->frameMs() + 0.5)); break;
            case Op::Key: EXPECT_EQ(pressBack(), s.a); break;
            case Op::Count: EXPECT_EQ(SystemUtility::backKeyListenerCount(), static_cast<size_t>(s.n)); break;
            }
        }
    }

    GroupPtr overlay;
    GroupPtr loose = Group::create(); // never inserted
    std::map<std::string, std::unique_ptr<DialogFrame>> dialogs;
    std::map<std::string, GroupPtr> above;
    std::vector<std::string> answered;
};

TEST_F(BackKeyTest, TheKeyGoesToTheOwnerDrawnOnTop) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        run(c);
        // The next case starts from a fresh scene with nothing installed.
        dialogs.clear();
        above.clear();
        overlay->removeAll();
        rt->scenes().gotoScene(rt->scenes().currentName() == "a" ? "b" : "a");
        frames(1);
        ASSERT_EQ(SystemUtility::backKeyListenerCount(), 0u);
    }
}

} // namespace
