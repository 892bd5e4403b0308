// The screens opened by name: every name the app registers shows and closes with its events,
// a real registration takes a stand-in's place, and the names still standing in are listed.
#include "core/ScreenRegistry.hpp"
#include "app/Lifecycle.hpp"
#include "app/Registrations.hpp"
#include "services/Installed.hpp"
#include "standins/screens/StandInScreens.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace platform;
using Strings = std::vector<std::string>;

constexpr int kTweenFrames = 31; // the 500 ms of a dialog's opening or closing, and a frame

void collectTexts(const DisplayObject& obj, std::vector<const Text*>& out) {
    if (obj.type() == NodeType::Text) out.push_back(static_cast<const Text*>(&obj));
    if (obj.type() == NodeType::Group)
        for (const auto& c : static_cast<const Group&>(obj).children()) collectTexts(*c, out);
}

const Text* findText(const DisplayObject& root, const std::string& text) {
    std::vector<const Text*> all;
    collectTexts(root, all);
    for (const auto* t : all)
        if (t->text() == text) return t;
    return nullptr;
}

bool hasTextContaining(const DisplayObject& root, const std::string& part) {
    std::vector<const Text*> all;
    collectTexts(root, all);
    return std::any_of(all.begin(), all.end(),
                       [&](const Text* t) { return t->text().find(part) != std::string::npos; });
}

// Stand-ins of screens no module builds, one of each kind the kit makes: every screen the game
// opens is built, so the kit's own table is empty.
using Row = standins::StandInScreen;
constexpr Row kSampleRows[] = {
    {"SampleNoticeDialog", Row::Kind::Dialog, Row::Sends::WillCloseAndClosed},
    {"SampleOfferDialog", Row::Kind::Dialog, Row::Sends::WillCloseAndClosed, 0.2},
    {"SampleResultDialog", Row::Kind::Dialog, Row::Sends::Closed, 0.58, "reboot"},
    {"SampleOverlay", Row::Kind::Dialog, Row::Sends::Closed, 0.58, {}, true},
    {"SamplePopupDialog",
     Row::Kind::Dialog,
     Row::Sends::Closed,
     0.58,
     {},
     false,
     "変更する",
     {},
     "SampleNoticeDialog",
     "sample"},
    {"SampleDeadEndDialog",
     Row::Kind::Dialog,
     Row::Sends::Closed,
     0.58,
     {},
     false,
     "変更する",
     {},
     "SampleMissingDialog"},
    {"SampleScene", Row::Kind::Scene},
    {"SampleSceneAs", Row::Kind::Scene, Row::Sends::Closed, 0.58, {}, false, "OK", "dev_run"},
};

const standins::StandInScreen* rowOf(const std::string& name) {
    for (const auto& row : kSampleRows)
        if (row.name == name) return &row;
    return nullptr;
}

const Group* childNamed(const Group& layer, const std::string& name) {
    for (const auto& c : layer.children())
        if (c->name == name && c->type() == NodeType::Group) return static_cast<const Group*>(c.get());
    return nullptr;
}

class ScreenRegistryTest : public testsupport::HeadlessTest {
protected:
    ScreenRegistryTest() : HeadlessTest({.context = true, .assets = true, .log = KeepLog}) {
        rt->scenes().registerScene("dev_run", [] {
            auto s = std::make_unique<Scene>();
            s->view().name = "stageList";
            return s;
        });
        rt->scenes().registerScene("start", [] { return std::make_unique<Scene>(); });
        app::installLifecycle(*rt);
        app::registerScreens();
        standins::registerStandInScreens(kSampleRows);
        rt->scenes().gotoScene("start");
        frames(1);
        layer = Group::create(&rt->stage());
    }
    void TearDown() override {
        layer.reset();
        rt->scenes().destroyCurrent();
        stop();
    }

    void tapAt(double x, double y) {
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
    // Taps the button showing this text in the layer.
    bool tapText(const std::string& text) {
        const Text* t = findText(*layer, text);
        if (!t) return false;
        auto b = t->contentBounds();
        tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        return true;
    }
    void backKey() {
        rt->queueKey("back", KeyPhase::Down);
        rt->queueKey("back", KeyPhase::Up);
        frames(1);
    }
    DialogListener recorder(Strings& events) {
        return [&events](const DialogEvent& e) { events.push_back(e.name); };
    }
    int logCount(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    GroupPtr layer;
};

TEST_F(ScreenRegistryTest, EveryStandInShowsAndClosesWithItsEvents) {
    const auto names = ScreenRegistry::standInNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto* row = rowOf(name);
        ASSERT_NE(row, nullptr);
        if (!row->sceneAs.empty()) {
            // Another scene under this name, for now.
            ASSERT_TRUE(ScreenRegistry::gotoScene(name));
            frames(1);
            EXPECT_EQ(rt->scenes().currentName(), name);
            EXPECT_EQ(rt->scenes().current()->view().name, "stageList");
            continue;
        }
        if (ScreenRegistry::isScene(name)) {
            // A tap, then the back key, each leave it for the stage list.
            for (bool byTap : {true, false}) {
                ASSERT_TRUE(ScreenRegistry::gotoScene(name));
                frames(1);
                ASSERT_EQ(rt->scenes().currentName(), name);
                EXPECT_NE(findText(rt->scenes().current()->view(), name), nullptr);
                if (byTap)
                    tapAt(320, 800);
                else
                    backKey();
                frames(1);
                EXPECT_EQ(rt->scenes().currentName(), "dev_run");
            }
            continue;
        }
        // Closed by its "OK", then by the back key: the same events each way, "closed" last
        // and once, after at most one "willClose", and nothing of it left on screen.
        std::vector<Strings> runs;
        for (bool byTap : {true, false}) {
            Strings events;
            const ScreenRegistry::Args args = {{"score", int64_t{1234}}, {"isNewBest", true}};
            ASSERT_TRUE(ScreenRegistry::open(name, *layer, args, recorder(events)));
            const Group* shown = childNamed(*layer, name);
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(findText(*shown, name), nullptr);
            EXPECT_TRUE(hasTextContaining(*shown, "score: 1234"));
            EXPECT_TRUE(hasTextContaining(*shown, "isNewBest: true"));
            frames(kTweenFrames);
            EXPECT_TRUE(events.empty());
            if (byTap)
                ASSERT_TRUE(tapText(std::string(row->button)));
            else
                backKey();
            frames(kTweenFrames);
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back(), "closed");
            EXPECT_EQ(std::count(events.begin(), events.end(), "closed"), 1);
            EXPECT_TRUE(events.size() == 1 || events == (Strings{"willClose", "closed"}));
            EXPECT_EQ(childNamed(*layer, name), nullptr);
            // Its button goes on to the next screen, into the same parent; the back key does not.
            const std::string then(row->then);
            if (!then.empty() && ScreenRegistry::has(then)) {
                EXPECT_EQ(childNamed(*layer, then) != nullptr, byTap) << then;
                layer->removeAll();
            }
            EXPECT_EQ(layer->numChildren(), 0u);
            runs.push_back(events);
        }
        EXPECT_EQ(runs[0], runs[1]);
        EXPECT_EQ(logCount("screen: " + name + " is a stand-in"), 1);
    }
}

TEST_F(ScreenRegistryTest, StandInsSendWhatTheirOpenersWaitFor) {
    struct Case {
        std::string name;
        Strings events; // closed by its button
        double backdropAlpha;
        std::string button = "OK";
    } cases[] = {
        {"SampleNoticeDialog", {"willClose", "closed"}, 0.58},
        {"SampleOfferDialog", {"willClose", "closed"}, 0.2},
        // Last: its button goes on to a screen that is not there.
        {"SampleDeadEndDialog", {"closed"}, 0.58, "変更する"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Strings events;
        ASSERT_TRUE(ScreenRegistry::open(c.name, *layer, {}, recorder(events)));
        ASSERT_GE(layer->numChildren(), 1u);
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, c.backdropAlpha);
        frames(kTweenFrames);
        ASSERT_TRUE(tapText(c.button));
        frames(kTweenFrames);
        EXPECT_EQ(events, c.events);
    }

    // A result of its own leaves the dialog open; the back key then closes it.
    Strings events;
    ASSERT_TRUE(ScreenRegistry::open("FPSDialog", *layer, {}, recorder(events)));
    frames(kTweenFrames);
    ASSERT_TRUE(tapText("OK"));
    EXPECT_EQ(events, Strings{"reboot"});
    EXPECT_NE(childNamed(*layer, "FPSDialog"), nullptr);
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"reboot", "closed"}));

    // The communication overlay is closed by its opener.
    events.clear();
    ASSERT_TRUE(ScreenRegistry::open("LodingDialog", *layer, {}, recorder(events)));
    frames(kTweenFrames);
    EXPECT_TRUE(ScreenRegistry::close("LodingDialog"));
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_FALSE(ScreenRegistry::close("SampleNoticeDialog")); // its opener has no close
}

// The login notice tells the big gems and, when told one was granted, the ticket; a second
// open replaces the first, and both openers hear "closed", the second first.
TEST_F(ScreenRegistryTest, TheLoginBonusNoticeShowsItsLinesAndOneNoticeAtATime) {
    const std::string ticketLine = "チケット１枚ゲット！";
    Strings events;
    auto listener = [&events](const std::string& who) {
        return [&events, who](const DialogEvent& e) { events.push_back(who + " " + e.name); };
    };
    const ScreenRegistry::Args withTicket = {{"gem", int64_t{30}}, {"ticket", true}};
    ASSERT_TRUE(ScreenRegistry::open("LoginBonusDialog", *layer, withTicket, listener("first")));
    EXPECT_NE(findText(*layer, ticketLine), nullptr);
    EXPECT_NE(findText(*layer, "デカ玉30個ゲット！"), nullptr);
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
    frames(10);
    const ScreenRegistry::Args noTicket = {{"gem", int64_t{0}}, {"ticket", false}};
    ASSERT_TRUE(ScreenRegistry::open("LoginBonusDialog", *layer, noTicket, listener("second")));
    EXPECT_EQ(layer->numChildren(), 3u); // one backdrop, one notice, one layer with its shine
    EXPECT_EQ(findText(*layer, ticketLine), nullptr);
    EXPECT_NE(findText(*layer, "デカ玉0個ゲット！"), nullptr);
    // The back key waits for the opening to end.
    backKey();
    frames(kTweenFrames);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(childNamed(*layer, "LoginBonusDialog"), nullptr);
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"second closed", "first closed"}));
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(ScreenRegistryTest, ARealScreenTakesTheStandInsPlace) {
    ASSERT_TRUE(ScreenRegistry::isStandIn("SampleOfferDialog"));
    Strings opened;
    ScreenRegistry::Dialog real;
    real.open = [&opened](Group&, const ScreenRegistry::Args& args, DialogListener listener) {
        opened.push_back(std::to_string(ScreenRegistry::intArg(args, "score")));
        listener({"closed"});
    };
    ScreenRegistry::addDialog("SampleOfferDialog", real);
    EXPECT_FALSE(ScreenRegistry::isStandIn("SampleOfferDialog"));
    const auto left = ScreenRegistry::standInNames();
    EXPECT_EQ(std::count(left.begin(), left.end(), "SampleOfferDialog"), 0);

    Strings events;
    ASSERT_TRUE(
        ScreenRegistry::open("SampleOfferDialog", *layer, {{"score", int64_t{99}}}, recorder(events)));
    EXPECT_EQ(opened, Strings{"99"});
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);

    // Stand-ins fill only the names still missing.
    standins::registerStandInScreens(kSampleRows);
    EXPECT_FALSE(ScreenRegistry::isStandIn("SampleOfferDialog"));

    // A scene registered later is the one its name makes.
    ScreenRegistry::addScene("ReTitle", [] {
        auto s = std::make_unique<Scene>();
        s->view().name = "realReTitle";
        return s;
    });
    ASSERT_TRUE(ScreenRegistry::gotoScene("ReTitle"));
    frames(1);
    EXPECT_EQ(rt->scenes().current()->view().name, "realReTitle");
}

TEST_F(ScreenRegistryTest, AnUnknownNameOpensNothing) {
    Strings events;
    EXPECT_FALSE(ScreenRegistry::open("NoSuchDialog", *layer, {}, recorder(events)));
    EXPECT_EQ(logCount("screen: no dialog named NoSuchDialog"), 1);
    EXPECT_FALSE(ScreenRegistry::open("ReTitle", *layer, {}, recorder(events))); // a scene
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ScreenRegistry::close("NoSuchDialog"));
}

TEST_F(ScreenRegistryTest, ListsTheNamesStillStandingIn) {
    const auto left = ScreenRegistry::standInNames();
    std::string joined;
    for (const auto& n : left) joined += (joined.empty() ? "" : ", ") + n;
    std::cout << "Screens still standing in (" << left.size() << "): " << joined << "\n";
    RecordProperty("standIns", joined);
    // Every row of the stand-in table opens its stand-in, and nothing else does.
    Strings rows;
    for (const auto& row : standins::standInScreens()) rows.emplace_back(row.name);
    for (const auto& row : kSampleRows) rows.emplace_back(row.name);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(left, rows);
}

} // namespace
