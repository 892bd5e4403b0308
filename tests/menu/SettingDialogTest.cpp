// The settings and the frame-rate confirmation: the column by platform, the switches saved and
// heard, the toasts, the rows that wait for the animations, the sign-in, and the frame-rate
// change that writes the other rate and ends the game.
#include "menu/SettingDialog.hpp"

#include "app/Registrations.hpp"
#include "core/AudioManager.hpp"
#include "core/FPSManager.hpp"
#include "core/MultiLanguage.hpp"
#include "core/Toast.hpp"
#include "menu/FPSDialog.hpp"
#include "menu/MenuDialogRig.hpp"
#include "platform/SilentAudio.hpp"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

using namespace menutest;

// The counter belongs to the test and is held by reference, because the spy itself is handed over
// to the service registry.
struct GameServiceSpy final : services::GameServiceClient {
    explicit GameServiceSpy(int& n) : logins(n) {}
    void login() override { ++logins; }
    int& logins;
};

class SettingDialogTest : public MenuDialogTest {
protected:
    SettingDialogTest() {
        // Every screen: the children built already as themselves, the rest as stand-ins.
        app::registerScreens();
        // The fixture keeps ownership and the platform gets a bare pointer, so the recorder must
        // live as long as sounds can be played.
        audio = std::make_unique<platform::SilentAudio>(*rt);
        platform::setCurrentAudio(audio.get());
        Toast::createLayer();
        services::install<services::GameServiceClient>(std::make_unique<GameServiceSpy>(logins));
        // Counting in place of ending the process lets a test look at the dialog and the rate file
        // after OK.
        SystemUtility::exitHandler() = [this] { ++exits; };
    }
    // The platform the game behaves as, then the start-up's frame-rate reading.
    void startOn(const std::string& platformName, bool simulator = false,
                 std::optional<std::string> fpsFile = std::nullopt) {
        // The order matters. The platform reading is dropped after the device changes, so the next
        // question sees the new one. The rate file is written before FPSManager::init reads it,
        // and the temporary stream closes at the end of its statement, so the text is in the file
        // by then. Without fpsFile the file is left as it is; a first start then ends up with
        // "60".
        rt->device().platformName = platformName;
        rt->device().simulator = simulator;
        core::GameContext::current().systemUtility().platform.reset(); // read again
        if (fpsFile) std::ofstream(dir / FPSManager::FILE_NAME) << *fpsFile;
        FPSManager::init();
        AudioManager::init();
    }
    void openSettings() { SettingDialog::open(*layer, recorder()); }
    // Runs the growing animation to its end; until then the switches and the back key do nothing.
    void openGrown() {
        openSettings();
        frames(kTweenFrames);
    }
    // A file that cannot be opened gives nullopt, so it is not mistaken for an empty one.
    std::optional<std::string> fpsFile() const {
        std::ifstream in(dir / FPSManager::FILE_NAME);
        if (!in) return std::nullopt;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The rows' buttons from the top: label and y in the panel.
    std::vector<std::pair<std::string, double>> rows() const {
        // Labels come in child order, which must run from top to bottom for the spacing check to
        // hold. Buttons without text are left out, and a dialog that is not open gives an empty
        // list.
        std::vector<std::pair<std::string, double>> out;
        auto* g = static_cast<Group*>(findNamed(*layer, SettingDialog::NAME));
        if (!g) return out;
        for (const auto& c : g->children())
            if (auto* b = dynamic_cast<DrawUtility::Button*>(c.get()); b && b->text)
                out.emplace_back(b->text->text(), b->y);
        return out;
    }
    // Sounds started since the last clear whose file has this name.
    int played(const std::string& name) const {
        // The slash and the dot around the name make it match the whole file name: "title" does
        // not count a file named "title_yov".
        int n = 0;
        for (const auto& c : audio->calls())
            if ((c.op == "play" || c.op == "event") && c.file.find("/" + name + ".") != std::string::npos)
                ++n;
        return n;
    }
    int stops() const {
        return static_cast<int>(std::count_if(audio->calls().begin(), audio->calls().end(),
                                              [](const auto& c) { return c.op == "stop"; }));
    }
    // Starts the record afresh and loads it from storage, so values set but never saved are lost
    // and later checks see only what was saved. A failed ASSERT here returns from this helper
    // alone, and the test runs on.
    void reload() {
        SaveData::init();
        ASSERT_TRUE(SaveData::load());
    }

    int logins = 0;
    int exits = 0;
};

TEST_F(SettingDialogTest, TheColumnByPlatform) {
    struct Case {
        const char* label;
        const char* platformName;
        bool simulator;
        double firstY;
        std::string signIn;
    } cases[] = {
        {"Android", "Android", false, -305, "Google+ ログイン"},
        {"iOS device", "iPhone OS", false, -225, "GameCenter ログイン"},
        {"simulator", "iPhone OS", true, -285, "GameCenter ログイン"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        layer->removeAll();
        startOn(c.platformName, c.simulator);
        const bool withFps = std::string(c.platformName) == "Android" || c.simulator;
        ASSERT_EQ(FPSManager::canChangeFPS(), withFps);
        openSettings();
        Strings want = {"BGM:オン", "効果音:オン", "通知機能", "アプリの評価について",
                        c.signIn,   "お問い合わせ"};
        // The frame-rate row goes in at index 3, just after the notifications, on Android and the
        // simulator. It makes seven rows out of six, and the panel's back is stretched to 1.2 to
        // match.
        if (withFps) want.insert(want.begin() + 3, "FPS:速くする");
        Strings got;
        std::vector<double> ys;
        for (const auto& [label, y] : rows()) {
            got.push_back(label);
            ys.push_back(y);
        }
        EXPECT_EQ(got, want);
        ASSERT_FALSE(ys.empty());
        EXPECT_EQ(ys[0], c.firstY);
        for (size_t i = 1; i < ys.size(); ++i) EXPECT_EQ(ys[i] - ys[i - 1], SettingDialog::ROW_STEP);
        const auto* panel = findNamed(*layer, SettingDialog::NAME);
        ASSERT_NE(panel, nullptr);
        const auto* back = static_cast<const Group*>(panel)->child(0).get();
        EXPECT_EQ(imageName(*back), "dialog_back.png");
        EXPECT_EQ(back->yScale, withFps ? 1.2 : 1);
    }
}

// The label offers the change away from the rate read at the start: "30" gives "FPS:遅くする" and "60"
// gives "FPS:速くする". The second half rewrites the file and runs init again to stand for a new
// start.
TEST_F(SettingDialogTest, TheFrameRateRowReadsTheRateOfThisStart) {
    startOn("Android", false, "30");
    openSettings();
    EXPECT_TRUE(shows("FPS:遅くする"));
    EXPECT_FALSE(shows("FPS:速くする"));
    EXPECT_EQ(screens, Strings{SettingDialog::SCREEN});
    layer->removeAll();
    std::ofstream(dir / FPSManager::FILE_NAME) << "60";
    FPSManager::init();
    openSettings();
    EXPECT_TRUE(shows("FPS:速くする"));
}

TEST_F(SettingDialogTest, EachSwitchIsSavedWhenTapped) {
    startOn("Android");
    openGrown();
    ASSERT_TRUE(tapText("BGM:オン"));
    ASSERT_TRUE(tapText("効果音:オン"));
    ASSERT_TRUE(tapText("通知機能"));
    EXPECT_TRUE(shows("BGM:オフ"));
    EXPECT_TRUE(shows("効果音:オフ"));
    EXPECT_TRUE(shows("通知機能")) << "the label stays";
    reload();
    // The fallback passed in is the opposite of the value expected, so a switch absent from the
    // record would fail here too.
    EXPECT_FALSE(SaveData::isBGMOn().asBool(true));
    EXPECT_FALSE(SaveData::isSEOn().asBool(true));
    EXPECT_FALSE(SaveData::isNotificationOn().asBool(true));
    ASSERT_TRUE(tapText("BGM:オフ"));
    ASSERT_TRUE(tapText("効果音:オフ"));
    ASSERT_TRUE(tapText("通知機能"));
    reload();
    EXPECT_TRUE(SaveData::isBGMOn().asBool(false));
    EXPECT_TRUE(SaveData::isSEOn().asBool(false));
    EXPECT_TRUE(SaveData::isNotificationOn().asBool(false));
    // Closing saves nothing more.
    SaveData::setBGMFlg(false);
    // The music was just set to off in memory without a save. Closing must not write that out, so
    // the reload below still finds it on.
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    reload();
    EXPECT_TRUE(SaveData::isBGMOn().asBool(false));
}

TEST_F(SettingDialogTest, MusicBackOnPlaysTheTitleMusicAndOffStopsItAtOnce) {
    startOn("Android");
    AudioManager::playBGM("title_yov");
    openGrown();
    audio->clearCalls();
    ASSERT_TRUE(tapText("BGM:オン"));
    EXPECT_EQ(stops(), 1);
    EXPECT_EQ(played("title_yov") + played("title"), 0);
    audio->clearCalls();
    // Turning the music on starts "title" whatever was playing before; here that was "title_yov",
    // which must not return.
    ASSERT_TRUE(tapText("BGM:オフ"));
    EXPECT_EQ(played("title"), 1);
    EXPECT_EQ(played("title_yov"), 0);
    for (const auto& c : audio->calls())
        if (c.op == "play") {
            EXPECT_EQ(c.loops, -1) << "looping";
        }
}

TEST_F(SettingDialogTest, EffectsPlayStartOnlyWhenTurnedOn) {
    startOn("Android");
    openGrown();
    audio->clearCalls();
    ASSERT_TRUE(tapText("効果音:オン"));
    EXPECT_EQ(played("start"), 0);
    ASSERT_TRUE(tapText("効果音:オフ"));
    EXPECT_EQ(played("start"), 1);
}

TEST_F(SettingDialogTest, NotificationsTellTheirNewStateInAToast) {
    startOn("Android");
    openGrown();
    ASSERT_TRUE(tapText("通知機能"));
    EXPECT_EQ(toasts(), Strings{MultiLanguage::get("toast_notification_off")});
    // Two seconds at 60 fps let the first toast go, so the list then holds the second alone.
    frames(120);
    ASSERT_TRUE(tapText("通知機能"));
    EXPECT_EQ(toasts(), Strings{MultiLanguage::get("toast_notification_on")});
}

TEST_F(SettingDialogTest, SwitchesWaitForTheAnimationsAndTheOtherRowsActAtOnce) {
    startOn("Android");
    openSettings();
    // One frame in, the dialog is still growing. A successful tapText tells only that the row was
    // there to tap, so the values checked below are what show that the tap changed nothing.
    frames(1);
    for (const char* row : {"BGM:オン", "効果音:オン", "通知機能", "FPS:速くする"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(tapText(row));
    }
    backKey();
    EXPECT_TRUE(SaveData::isBGMOn().asBool(false));
    EXPECT_TRUE(SaveData::isSEOn().asBool(false));
    EXPECT_TRUE(SaveData::isNotificationOn().asBool(false));
    EXPECT_EQ(findNamed(*layer, FPSDialog::NAME), nullptr);
    EXPECT_TRUE(events.empty()) << "the back key waits for the close button";
    ASSERT_TRUE(tapText("Google+ ログイン"));
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(shows("Google+ ログイン")) << "the dialog stays and shows no result";
    // Each child is opened from a fresh dialog one frame old, to show that these rows act before
    // the growing is done.
    for (const std::string child : {"evaluationDialog", "MailFAQDialog"}) {
        SCOPED_TRACE(child);
        layer->removeAll();
        openSettings();
        frames(1);
        ASSERT_TRUE(tapText(child == "MailFAQDialog" ? "お問い合わせ" : "アプリの評価について"));
        EXPECT_NE(findNamed(*layer, child), nullptr);
    }
    // And while it shrinks.
    layer->removeAll();
    events.clear();
    openGrown();
    backKey();
    ASSERT_EQ(events, Strings{"willClose"});
    // The same four rows are dead again during the shrinking, while the sign-in below still counts
    // a second login.
    for (const char* row : {"BGM:オン", "効果音:オン", "通知機能", "FPS:速くする"}) ASSERT_TRUE(tapText(row));
    EXPECT_TRUE(SaveData::isBGMOn().asBool(false));
    EXPECT_EQ(findNamed(*layer, FPSDialog::NAME), nullptr);
    ASSERT_TRUE(tapText("Google+ ログイン"));
    EXPECT_EQ(logins, 2);
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
}

TEST_F(SettingDialogTest, ChildrenStandAboveAndGiveTheBackKeyBack) {
    startOn("Android");
    openGrown();
    ASSERT_TRUE(tapText("お問い合わせ"));
    frames(kTweenFrames);
    // The first press goes to the child on top, so the settings report no closing; with the child
    // gone, the second press is theirs.
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(findNamed(*layer, "MailFAQDialog"), nullptr);
    EXPECT_TRUE(events.empty());
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
}

TEST_F(SettingDialogTest, OkWritesTheOtherRateThenEndsTheGame) {
    startOn("Android");
    // No file was given to startOn here, so "60" was put there by the start itself. OK then has to
    // write the other rate, "30".
    ASSERT_EQ(fpsFile(), "60");
    openGrown();
    ASSERT_TRUE(tapText("FPS:速くする"));
    ASSERT_NE(findNamed(*layer, FPSDialog::NAME), nullptr);
    EXPECT_TRUE(shows("FPS(ゲームスピード)を変更します。"));
    EXPECT_TRUE(shows("OKを押すとゲームを閉じ、"));
    EXPECT_TRUE(shows("再起動後にFPSが変更されます。"));
    ASSERT_TRUE(tapText("OK"));
    EXPECT_EQ(exits, 0) << "inert while it grows";
    frames(kTweenFrames);
    ASSERT_TRUE(tapText("OK"));
    EXPECT_EQ(fpsFile(), "30");
    EXPECT_EQ(exits, 1);
    EXPECT_NE(findNamed(*layer, FPSDialog::NAME), nullptr) << "it stays up";
    EXPECT_TRUE(events.empty());
}

TEST_F(SettingDialogTest, NotNowAndTheBackKeyChangeNothing) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "今はやめる");
        layer->removeAll();
        events.clear();
        // Each round starts again from "30", so a rate written in the first could not carry over
        // into the second.
        startOn("Android", false, "30");
        openGrown();
        ASSERT_TRUE(tapText("FPS:遅くする"));
        frames(kTweenFrames);
        if (byKey)
            backKey();
        else
            ASSERT_TRUE(tapText("今はやめる"));
        frames(kTweenFrames);
        EXPECT_EQ(findNamed(*layer, FPSDialog::NAME), nullptr);
        EXPECT_EQ(fpsFile(), "30");
        EXPECT_EQ(exits, 0);
        EXPECT_TRUE(events.empty());
        // The back key is the settings' again.
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    }
}

} // namespace
