#pragma once
#include "core/DialogFrame.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "support/DisplayTree.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace chaintest {

using namespace platform;
using Strings = std::vector<std::string>;

inline constexpr int kTweenFrames = 30; // 500 ms at 60 fps

inline void collectTexts(const DisplayObject& obj, std::vector<const Text*>& out) {
    if (!obj.isVisible) return;
    if (obj.type() == NodeType::Text) out.push_back(static_cast<const Text*>(&obj));
    if (obj.type() == NodeType::Group)
        for (const auto& c : static_cast<const Group&>(obj).children()) collectTexts(*c, out);
}

// The file names as the game gives them, under the image folder.
inline std::string imageName(const DisplayObject& obj) {
    const std::string& file = static_cast<const Image&>(obj).file();
    return file.rfind("images/", 0) == 0 ? file.substr(7) : file;
}

inline void collectImages(const DisplayObject& obj, Strings& out) {
    if (obj.type() == NodeType::Image) out.push_back(imageName(obj));
    if (obj.type() == NodeType::Group)
        for (const auto& c : static_cast<const Group&>(obj).children()) collectImages(*c, out);
}

// The colour a text reads as: "red", "blue", "black" or "other".
inline std::string hue(const Text& t) {
    const Color& c = t.fill;
    if (c.r < 0.2 && c.g < 0.2 && c.b < 0.2) return "black";
    if (c.r > 0.7 && c.g < 0.35 && c.b < 0.35) return "red";
    if (c.b > 0.7 && c.r < 0.35 && c.g < 0.5) return "blue";
    return "other";
}

struct RecordingAnalytics final : services::Analytics {
    explicit RecordingAnalytics(Strings& s) : screens(s) {}
    void sendScreenEasyTracker(const std::string& screen) override { screens.push_back(screen); }
    Strings& screens;
};

// The game service's calls in order: "login", "leaderboards", "achievements".
struct RecordingGames final : services::GameServiceClient {
    explicit RecordingGames(Strings& c) : calls(c) {}
    void login() override { calls.push_back("login"); }
    std::optional<int> isSignedIn() override { return signedIn; }
    bool showLeaderboards() override {
        calls.push_back("leaderboards");
        return true;
    }
    bool showAchievements() override {
        calls.push_back("achievements");
        return true;
    }
    std::optional<int> signedIn = 1;
    Strings& calls;
};

// A dialog layer on the stage of a fresh runtime and context, with a fresh player record.
class ChainDialogTest : public testsupport::HeadlessTest {
protected:
    // With the game's own pictures, so that the sizes are theirs.
    explicit ChainDialogTest(LogLines lines = DropLog)
        : HeadlessTest({.context = true, .assets = true, .log = lines}) {
        SaveData::init();
        services::install<services::Analytics>(std::make_unique<RecordingAnalytics>(screens));
    }
    void TearDown() override {
        caseContext.reset();
        layer.reset();
        stop();
    }

    // A case of its own: a fresh layer, context and record on the platform given, for modules
    // that fix what depends on the platform once; setUp installs what the case needs again.
    void freshCase(bool android, const std::function<void()>& setUp) {
        caseContext.reset();
        layer->removeSelf();
        layer = Group::create(&rt->stage());
        events.clear();
        caseContext = std::make_unique<core::GameContext>();
        SaveData::init();
        setUp();
        rt->device().platformName = android ? "Android" : "iPhone OS";
        ASSERT_EQ(SystemUtility::isAndroid(), android);
    }

    // Texts shown in the layer, top to bottom as built.
    Strings texts() const {
        std::vector<const Text*> all;
        collectTexts(*layer, all);
        Strings out;
        for (const auto* t : all) out.push_back(t->text());
        return out;
    }
    // The colour of each text shown, in the same order.
    Strings hues() const {
        std::vector<const Text*> all;
        collectTexts(*layer, all);
        Strings out;
        for (const auto* t : all) out.push_back(hue(*t));
        return out;
    }
    bool shows(const std::string& text) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    Strings images() const {
        Strings out;
        collectImages(*layer, out);
        return out;
    }
    const Text* textObject(const std::string& text) const {
        std::vector<const Text*> all;
        collectTexts(*layer, all);
        for (const auto* t : all)
            if (t->text() == text) return t;
        return nullptr;
    }
    // A press and release on the object's centre, a frame each.
    void tapCentre(const DisplayObject& o) {
        const auto b = o.contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
    bool tapText(const std::string& text) {
        const Text* t = textObject(text);
        if (t) tapCentre(*t);
        return t != nullptr;
    }
    // The object of that name in the layer.
    bool tapNamed(const std::string& name) {
        const DisplayObject* o = testsupport::findNamed(layer.get(), name);
        if (o) tapCentre(*o);
        return o != nullptr;
    }
    // The key as the entry module hands it on, to the handler of the owner on top.
    void backKey() {
        SystemUtility::callBackKeyListener();
        frames(1);
    }
    // Once closing has begun: a tap on the button and the back key do nothing, the group
    // shrinks away, both parts go and "closed" comes once.
    void expectOneClose(const std::string& button, const ObjectPtr& group) {
        EXPECT_TRUE(events.empty()) << "\"closed\" only once gone, no \"willClose\"";
        EXPECT_TRUE(tapText(button));
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_DOUBLE_EQ(group->xScale, 0.5);
        EXPECT_DOUBLE_EQ(group->alpha, 0);
        EXPECT_EQ(layer->numChildren(), 0u);
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
    }
    DialogListener recorder() {
        return [this](const DialogEvent& e) { events.push_back(e.name); };
    }

    std::unique_ptr<core::GameContext> caseContext;
    GroupPtr layer = Group::create(&rt->stage());
    Strings events;
    Strings screens;
};

} // namespace chaintest
