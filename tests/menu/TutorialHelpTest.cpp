// The tutorial: its pages on the clock, the menu's buttons it points at, its end with the
// record and the one run, and the back key that does nothing; the help pager and its close.
#include "app/Registrations.hpp"
#include "core/GameConst.hpp"
#include "menu/HelpDialog.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuDialogRig.hpp"
#include "menu/TutorialDialog.hpp"
#include "services/MenuLayout.hpp"
#include "services/MenuRefreshers.hpp"

#include <optional>

namespace {

using namespace menutest;

constexpr int kNextFrames = 24; // 400 ms at 60 fps
constexpr int kHeartFrames = 96; // the first heart's 1500 ms flight, and a little

class Rig : public MenuDialogTest {
protected:
    // How many shown texts read `text` (a shadowed text counts twice).
    long countText(const std::string& text) const {
        const Strings all = texts();
        return std::count(all.begin(), all.end(), text);
    }
};

// What the record and the dialog looked like when the run was asked for.
struct RunCall {
    std::optional<std::string> stageType;
    int64_t tutorialDone;
    int64_t saves;
    Strings eventsSoFar;
};

struct RunSpy final : services::MenuRefreshers {
    RunSpy(std::vector<RunCall>& calls, const Strings& events) : calls(calls), events(events) {}
    void runAction(const std::optional<std::string>& stageType) override {
        calls.push_back({stageType, SaveData::getTutorialA().toInt(0), SaveData::saveCount(), events});
    }
    std::vector<RunCall>& calls;
    const Strings& events;
};

class TutorialTest : public Rig {
protected:
    TutorialTest() {
        services::install<services::MenuRefreshers>(std::make_unique<RunSpy>(runs, events));
        // An owner below the tutorial, as the menu is, to see whether the back key gets past it.
        SystemUtility::backKeyListener(*below, [this] { ++belowKeys; });
        TutorialDialog::open(*layer, recorder());
    }
    Group& panel() { return *static_cast<Group*>(findNamed(*layer, TutorialDialog::NAME)); }
    DisplayObject& backdrop() { return *layer->child(0); }
    // The page's button has come, and a tap on it.
    void next() {
        frames(kNextFrames + 1);
        ASSERT_TRUE(tapText("次へ進む"));
    }
    // From a grown page 1 to page n.
    void toPage(int n) {
        frames(kTweenFrames);
        for (int p = 1; p < n; ++p) next();
        ASSERT_EQ(TutorialDialog::currentPage(), n);
    }
    GroupPtr below = [this] {
        auto g = Group::create(&rt->stage());
        g->toBack();
        return g;
    }();
    int belowKeys = 0;
    std::vector<RunCall> runs;
};

struct PageCase {
    int page;
    bool backdropVisible;
    bool dim;
    const MenuLayout::ButtonPlace* copy;
    double balloonXScale, balloonYScale; // 0: no balloon
    Strings lines;
    const char* picture;
};

const PageCase kPages[] = {
    {1,
     true,
     false,
     nullptr,
     0,
     0,
     {"ヴェルカロの世界へようこそ!!", "操作方法はこれだけじゃ"},
     "explanation_1.png"},
    {2,
     false,
     true,
     &MenuLayout::PLAY_BUTTON,
     -1,
     1,
     {"勝ち抜きバトルじゃ", "対戦相手のスコアを超えたら", "プレイヤーの勝ちじゃ"},
     nullptr},
    {3,
     false,
     true,
     &MenuLayout::COLLABO_BUTTON,
     -1,
     -1,
     {"こっちはコラボステージじゃ", "コラボによって難易度が違うぞ"},
     nullptr},
    {4, true, false, nullptr, 1, 1, {"とりあえず", "勝ち抜きバトルに", "挑戦してみるのじゃ"}, nullptr},
};

// Each page: its backdrop or dim, its copy of a menu button, its balloon, the mentor and the
// shadowed black lines, and "次へ進む" only 400 ms after the page was drawn.
TEST_F(TutorialTest, EachPageShowsItsPartsAndItsButtonAfter400Ms) {
    for (const auto& c : kPages) {
        SCOPED_TRACE(c.page);
        if (c.page > 1) {
            ASSERT_TRUE(tapText("次へ進む"));
        }
        EXPECT_EQ(TutorialDialog::currentPage(), c.page);
        EXPECT_FALSE(shows("次へ進む"));
        frames(kNextFrames - 2);
        EXPECT_FALSE(shows("次へ進む")) << "just under 400 ms";

        EXPECT_EQ(backdrop().isVisible, c.backdropVisible);
        EXPECT_DOUBLE_EQ(backdrop().alpha, 0.58);
        auto* dim = findNamed(panel(), "dim");
        ASSERT_EQ(dim != nullptr, c.dim);
        if (dim) {
            const auto b = dim->contentBounds();
            EXPECT_DOUBLE_EQ(dim->alpha, 0.7);
            EXPECT_DOUBLE_EQ(b.xMax - b.xMin, 640);
            EXPECT_DOUBLE_EQ(b.yMax - b.yMin, 960);
            EXPECT_DOUBLE_EQ(b.xMin, 0);
            EXPECT_DOUBLE_EQ(b.yMin, 0);
        }
        auto* copy = findNamed(panel(), "buttonCopy");
        ASSERT_EQ(copy != nullptr, c.copy != nullptr);
        if (copy) {
            EXPECT_EQ(imageName(*copy), c.copy->picture);
            EXPECT_EQ(copy->type(), NodeType::Image) << "a picture, not a button";
        }
        auto* balloon = findNamed(panel(), "balloon");
        ASSERT_EQ(balloon != nullptr, c.balloonXScale != 0);
        if (balloon) {
            EXPECT_EQ(imageName(*balloon), "tuto_hukidasi.png");
            EXPECT_DOUBLE_EQ(balloon->xScale, c.balloonXScale);
            EXPECT_DOUBLE_EQ(balloon->yScale, c.balloonYScale);
        }
        auto* mentor = findNamed(panel(), "mentor");
        ASSERT_NE(mentor, nullptr);
        ASSERT_EQ(mentor->type(), NodeType::Sprite);
        const auto& sheet = static_cast<Sprite*>(mentor)->sheet();
        EXPECT_EQ(sheet.file, "images/sumanee.png");
        EXPECT_EQ(sheet.frameWidth, 200);
        EXPECT_EQ(sheet.numFrames, 2);
        EXPECT_TRUE(static_cast<Sprite*>(mentor)->isPlaying());
        for (const auto& line : c.lines) {
            const Text* t = textObject(line);
            ASSERT_NE(t, nullptr) << line;
            EXPECT_EQ(hue(*t), "black");
            EXPECT_EQ(countText(line), 2) << "shadowed: " << line;
        }
        if (c.picture) {
            EXPECT_EQ(countImages(panel(), c.picture), 1);
        }
        EXPECT_EQ(countImages(panel(), "dialog_back.png"), c.page == 1 ? 1 : 0);

        frames(3);
        EXPECT_TRUE(shows("次へ進む")) << "just over 400 ms";
        EXPECT_EQ(countImages(panel(), "mydialog_button_black.png"), 1);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(screens.empty()) << "no analytics screen";
}

TEST_F(TutorialTest, ShowPageReplacesThePageGroup) {
    frames(kTweenFrames);
    TutorialDialog::showPage(panel(), 3);
    EXPECT_EQ(TutorialDialog::currentPage(), 3);
    EXPECT_NE(findNamed(panel(), "page3"), nullptr);
    EXPECT_EQ(findNamed(panel(), "page1"), nullptr);
    EXPECT_FALSE(shows("ヴェルカロの世界へようこそ!!"));
    // The first page's pending button does not turn up on the new one early.
    frames(kNextFrames - 2);
    EXPECT_FALSE(shows("次へ進む"));
    frames(3);
    EXPECT_EQ(countImages(panel(), "mydialog_button_black.png"), 1);
}

// "willClose" at once, the record saved, the backdrop gone and the one run at 300 ms with no
// stage type, "closed" at 500 ms; taps on the button meanwhile change nothing.
TEST_F(TutorialTest, TheEndSavesThenRunsOnceThenCloses) {
    toPage(4);
    Group& g = panel();
    const ObjectPtr keep = g.shared_from_this();
    next();
    EXPECT_EQ(events, Strings{"willClose"});
    EXPECT_FALSE(backdrop().isVisible && backdrop().alpha > 0) << "the backdrop invisible at once";
    EXPECT_EQ(SaveData::getTutorialA().toInt(0), 0);
    EXPECT_TRUE(tapText("次へ進む")) << "still on screen while it shrinks";
    frames(14); // about 283 ms since the tap
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(layer->numChildren(), 2u) << "the backdrop is still there";
    EXPECT_TRUE(tapText("次へ進む"));
    ASSERT_EQ(runs.size(), 1u) << "at 300 ms";
    EXPECT_EQ(runs[0].stageType, std::nullopt);
    EXPECT_EQ(runs[0].tutorialDone, 1);
    EXPECT_GT(runs[0].saves, 0) << "saved before the run";
    EXPECT_EQ(runs[0].eventsSoFar, Strings{"willClose"});
    EXPECT_EQ(layer->numChildren(), 1u) << "the backdrop removed";
    EXPECT_EQ(SaveData::getTutorialA().toInt(0), 1);
    frames(10); // about 483 ms
    EXPECT_EQ(events, Strings{"willClose"});
    frames(3);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_DOUBLE_EQ(keep->xScale, 0.5);
    EXPECT_DOUBLE_EQ(keep->alpha, 0);
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_FALSE(TutorialDialog::isOpen());
    frames(60);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(events.size(), 2u);
}

// On every page and while ending the back key neither turns a page, nor ends the tutorial,
// nor reaches the owner below; once closed it does.
TEST_F(TutorialTest, TheBackKeyDoesNothing) {
    backKey();
    frames(kTweenFrames);
    for (int page = 1; page <= TutorialDialog::PAGES; ++page) {
        SCOPED_TRACE(page);
        frames(kNextFrames + 1);
        backKey();
        EXPECT_EQ(TutorialDialog::currentPage(), page);
        EXPECT_TRUE(TutorialDialog::isOpen());
        ASSERT_TRUE(tapText("次へ進む"));
    }
    for (int i = 0; i < 3; ++i) {
        backKey();
        frames(6);
    }
    EXPECT_EQ(belowKeys, 0);
    EXPECT_EQ(runs.size(), 1u);
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    backKey();
    EXPECT_EQ(belowKeys, 1);
}

// On the real menu: the copies cover the menu's own buttons exactly, and the end enters the
// run through the menu once.
class TutorialOnMenuTest : public Rig {
protected:
    TutorialOnMenuTest() {
        app::installServices();
        app::registerScreens();
        MainMenu::registerScreen([this](const std::optional<std::string>& s) { entered.push_back(s); });
        services::install<services::Analytics>(std::make_unique<RecordingAnalytics>(screens));
        SaveData::setLife(GameConst::MAX_LIFE_NUM);
        // No entry prompt of its own: the test opens the tutorial.
        SaveData::setTutorialA(1);
        SaveData::setJovalinHelpSeen(1);
        SaveData::setDayNoticeOpen(MainMenu::dayNumber(clock->localNow()));
        MainMenu::open(*layer);
        SaveData::setTutorialA(0);
        menu = static_cast<Group*>(layer->children().back().get());
    }
    Group* menu = nullptr;
    std::vector<std::optional<std::string>> entered;
};

TEST_F(TutorialOnMenuTest, TheCopiesSitOnTheMenuButtonsAndTheEndEntersOneRun) {
    ASSERT_NE(MainMenu::dialogLayer(), nullptr);
    TutorialDialog::open(*MainMenu::dialogLayer(), recorder());
    frames(kTweenFrames);
    Group& panel = *static_cast<Group*>(findNamed(*layer, TutorialDialog::NAME));
    const struct {
        int page;
        const char* menuButton;
    } cases[] = {{2, "play"}, {3, "collabo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuButton);
        TutorialDialog::showPage(panel, c.page);
        auto* button = static_cast<DrawUtility::Button*>(findNamed(*menu, c.menuButton));
        auto* copy = findNamed(panel, "buttonCopy");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(imageName(*copy), imageName(*button->image));
        const auto want = button->image->contentBounds(), got = copy->contentBounds();
        EXPECT_DOUBLE_EQ(got.xMin, want.xMin);
        EXPECT_DOUBLE_EQ(got.yMin, want.yMin);
        EXPECT_DOUBLE_EQ(got.xMax, want.xMax);
        EXPECT_DOUBLE_EQ(got.yMax, want.yMax);
    }
    TutorialDialog::showPage(panel, 4);
    for (int tap = 0; tap < 3; ++tap) {
        frames(kNextFrames + 1);
        tapText("次へ進む");
    }
    // The end, then the first heart's flight to the centre before the run.
    frames(kTweenFrames + kHeartFrames);
    // No stage type given: the run is a normal one.
    EXPECT_EQ(entered, (std::vector<std::optional<std::string>>{"normal"}));
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(SaveData::getTutorialA().toInt(0), 1);
}

// With no lives the menu starts no run, and the tutorial is still marked done.
TEST_F(TutorialOnMenuTest, WithNoLivesNoRunStartsAndTheTutorialIsStillDone) {
    SaveData::setLife(0);
    TutorialDialog::open(*MainMenu::dialogLayer(), recorder());
    frames(kTweenFrames);
    TutorialDialog::showPage(*static_cast<Group*>(findNamed(*layer, TutorialDialog::NAME)), 4);
    frames(kNextFrames + 1);
    ASSERT_TRUE(tapText("次へ進む"));
    frames(kTweenFrames + 1);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(SaveData::getTutorialA().toInt(0), 1);
}

// The help pager: each step's picture, counter and caption, with no wrap at either end.
class HelpTest : public Rig {
protected:
    HelpTest() { HelpDialog::open(*layer, recorder()); }
    std::string picture() { return imageName(*findNamed(*layer, "picture")); }
    bool captionShown() { return shows("画面どこでもクリックできます！"); }
};

TEST_F(HelpTest, OpensWithItsTitleFirstPictureAndScreen) {
    EXPECT_EQ(screens, Strings{"help_dialog"});
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
    Group& g = *static_cast<Group*>(findNamed(*layer, HelpDialog::NAME));
    EXPECT_EQ(countImages(g, "dialog_back.png"), 1);
    const Text* title = textObject("ゲームの遊び方");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(hue(*title), "black");
    EXPECT_EQ(countText("ゲームの遊び方"), 2) << "shadowed";
    auto* pic = findNamed(g, "picture");
    EXPECT_DOUBLE_EQ(pic->xScale, 1.2);
    EXPECT_DOUBLE_EQ(pic->yScale, 1.2);
    auto* next = findNamed(g, "next");
    auto* previous = findNamed(g, "previous");
    EXPECT_GT(next->x, 0);
    EXPECT_GT(next->y, 0);
    EXPECT_LT(previous->x, 0);
    EXPECT_DOUBLE_EQ(previous->xScale, -1) << "the same arrow mirrored";
    EXPECT_EQ(countImages(g, "icon_next.png"), 2);
}

TEST_F(HelpTest, NextAndPreviousStepWithoutWrapping) {
    frames(kTweenFrames);
    const struct {
        const char* button;
        int page;
    } steps[] = {{"previous", 1}, {"next", 2}, {"next", 3}, {"previous", 2}, {"previous", 1}, {"next", 2},
                 {"next", 3},     {"next", 4}, {"next", 5}, {"next", 5},     {"previous", 4}};
    EXPECT_EQ(picture(), "explanation_1.png");
    EXPECT_TRUE(shows("- 1 / 5 -"));
    EXPECT_TRUE(captionShown());
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(i++) + " " + s.button);
        ASSERT_TRUE(tapNamed(s.button));
        EXPECT_EQ(HelpDialog::currentPage(), s.page);
        EXPECT_EQ(picture(), "explanation_" + std::to_string(s.page) + ".png");
        EXPECT_TRUE(shows("- " + std::to_string(s.page) + " / 5 -"));
        EXPECT_EQ(captionShown(), s.page == 1);
        EXPECT_EQ(countImages(*layer, "explanation_" + std::to_string(s.page) + ".png"), 1);
    }
    EXPECT_TRUE(events.empty());
}

// While growing only the close button and the back key are inert; the page buttons turn at once.
TEST_F(HelpTest, OnlyTheCloseIsInertWhileGrowing) {
    ASSERT_TRUE(tapNamed("next"));
    EXPECT_EQ(HelpDialog::currentPage(), 2);
    ASSERT_TRUE(tapNamed("close"));
    backKey();
    EXPECT_TRUE(HelpDialog::isOpen());
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(tapNamed("previous"));
    EXPECT_EQ(HelpDialog::currentPage(), 1);
    frames(kTweenFrames);
    backKey();
    EXPECT_EQ(events, Strings{"willClose"});
    ASSERT_TRUE(tapNamed("close"));
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_FALSE(HelpDialog::isOpen());
}

TEST_F(HelpTest, TheCloseButtonClosesOnceGrownAndAReopenStartsOnPageOne) {
    frames(kTweenFrames);
    ASSERT_TRUE(tapNamed("next"));
    ASSERT_TRUE(tapNamed("close"));
    EXPECT_EQ(events, Strings{"willClose"});
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    HelpDialog::open(*layer, recorder());
    EXPECT_EQ(HelpDialog::currentPage(), 1);
    EXPECT_TRUE(shows("- 1 / 5 -"));
    EXPECT_TRUE(captionShown());
}

} // namespace
