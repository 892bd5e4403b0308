// The title, the after-run title and the retry bridge: the bonus-time refill by the hour, the
// companion app's note against the configured codes, the day's login bonus, the logo, the
// computer riders' schedule and placing, the banners by platform and tutorial, the silence
// after a run and the retry picture (the menu itself: tests/menu/MainMenuTest.cpp).
#include "app/ReTitle.hpp"
#include "app/Title.hpp"

#include "app/Registrations.hpp"
#include "app/StartUp.hpp"
#include "core/AudioManager.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Session.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MainMenu.hpp"
#include "platform/Render.hpp"
#include "run/ComputerRider.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/Social.hpp"
#include "support/AdSpies.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/Hostile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform;
using Strings = std::vector<std::string>;

using testsupport::BannerSpy;
using testsupport::InterstitialSpy;

// The spies here turn a service call into one line of text in a shared list, so a test can compare
// both what was called and in what order across services. They hold the list by reference and
// don't own it.
struct SocialSpy final : services::Social {
    explicit SocialSpy(Strings& log) : calls(log) {}
    void AsyncUpdateUserAccessPage(const std::string& page) override { calls.push_back("page " + page); }
    Strings& calls;
};
struct AnalyticsSpy final : services::Analytics {
    explicit AnalyticsSpy(Strings& log) : calls(log) {}
    void sendEventEasyTracker(const std::string& path) override { calls.push_back("event " + path); }
    Strings& calls;
};
struct GameServiceSpy final : services::GameServiceClient {
    explicit GameServiceSpy(Strings& log) : calls(log) {}
    void login() override { calls.push_back("login"); }
    Strings& calls;
};

// The epoch of a local date and time, whatever the machine's zone.
int64_t localEpoch(int year, int month, int day, int hour, int minute) {
    // The bonus hours and the login date go by local time. A fixed epoch would be another hour in
    // another zone, so the local parts are converted on the machine that runs the test.
    return Clock::normalize(year, month, day, hour, minute).epoch;
}

// Depth first, the node itself before its children, so of two nodes with the same name the earlier
// in the tree wins. The pointer is borrowed from the tree and holds only while the node stays
// there. Null means not found.
const DisplayObject* findNamed(const DisplayObject& o, const std::string& name) {
    if (o.name == name) return &o;
    if (const auto* g = dynamic_cast<const Group*>(&o))
        for (const auto& c : g->children())
            if (const auto* f = findNamed(*c, name)) return f;
    return nullptr;
}
// The same walk by shown text. The whole string must be equal; a part of it is no match.
const Text* findText(const DisplayObject& o, const std::string& text) {
    if (const auto* t = dynamic_cast<const Text*>(&o); t && t->text() == text) return t;
    if (const auto* g = dynamic_cast<const Group*>(&o))
        for (const auto& c : g->children())
            if (const auto* f = findText(*c, text)) return f;
    return nullptr;
}

struct RigOptions {
    const char* platformName = "Android";
    bool simulator = false;
    // A morning by default, out of the bonus hours.
    int64_t epoch = localEpoch(2027, 3, 10, 9, 0);
};

// The app's screens and spies for the phone's services on a fresh runtime and record.
class Rig : public testsupport::HeadlessEnv {
public:
    // The device and the clock are set before the services and screens go in, so anything that
    // reads them during set-up sees the case's values.
    explicit Rig(RigOptions o = {})
        : HeadlessEnv({.context = true, .audio = true, .assets = true, .log = DropLog}) {
        rt->device().platformName = o.platformName;
        rt->device().simulator = o.simulator;
        clock->setEpoch(o.epoch);
        app::installServices();
        app::registerScreens();
        // The spies follow app::installServices so that they are the ones in place when a test
        // runs. All five write to `calls`.
        services::install<services::BannerAds>(std::make_unique<BannerSpy>(calls));
        services::install<services::InterstitialAds>(std::make_unique<InterstitialSpy>(calls));
        services::install<services::Social>(std::make_unique<SocialSpy>(calls));
        services::install<services::Analytics>(std::make_unique<AnalyticsSpy>(calls));
        services::install<services::GameServiceClient>(std::make_unique<GameServiceSpy>(calls));
        // An empty scene stands for the run, so the retry bridge has somewhere to go without a
        // stage being built.
        rt->scenes().registerScene("Game", [] { return std::make_unique<Scene>(); });
        app::loadSounds();
        // With no record to load, a fresh one is saved here, before a test reads saveCount().
        // Tests compare differences of that count, so this save does not show in them.
        if (!SaveData::load()) SaveData::save();
    }
    // The scene is destroyed while the runtime is still up; stop() comes after.
    ~Rig() {
        rt->scenes().destroyCurrent();
        stop();
    }
    std::string scene() const { return rt->scenes().currentName(); }
    // The change of scene is seen only after a frame, hence the step before the check. A failed
    // ASSERT leaves just this helper, not the test that called it, so tests that need the scene's
    // type check current() for null as well.
    void enter(const std::string& name) {
        ScreenRegistry::gotoScene(name);
        frames(1);
        ASSERT_EQ(scene(), name);
    }
    // Steps whole frames until the clock has moved by `ms`. The small tolerance keeps rounding in
    // the summed frame times from costing one frame more: at 60 frames a second, 600 ms is 36
    // frames, not 37.
    void runFor(double ms) {
        const double end = clock->monotonicMs() + ms;
        while (clock->monotonicMs() < end - 1e-6) frames(1);
    }
    // Counts entries equal to the whole line, argument included: "page title" does not count "page
    // mainmenu".
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool has(const std::string& name) const { return findNamed(rt->stage(), name) != nullptr; }
    // Ends a showing dialog by its button, as a player would, once it has grown.
    void closeDialog(const std::string& button) {
        // The waits outlast the dialog's opening and closing. The first lets the button reach its
        // final place before its position is read; the last also delivers the release of the
        // touch.
        runFor(600);
        const Text* t = findText(rt->stage(), button);
        ASSERT_NE(t, nullptr) << button;
        double cx = 0, cy = 0;
        // Touches are queued in content coordinates, so the text's own origin is mapped through
        // its parents' positions and scales.
        t->localToContent(0, 0, cx, cy);
        rt->queueTouch(TouchPhase::Began, cx, cy);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, cx, cy);
        runFor(600);
    }
    // The same by the button named `button` of the dialog named `dialog`.
    void closeDialogBy(const std::string& dialog, const std::string& button) {
        // Unlike closeDialog, this does not wait for the opening; the caller must have let the
        // dialog grow first. The button is looked for inside the dialog only, so one of the same
        // name elsewhere is not hit.
        const DisplayObject* d = findNamed(rt->stage(), dialog);
        ASSERT_NE(d, nullptr) << dialog;
        const DisplayObject* b = findNamed(*d, button);
        ASSERT_NE(b, nullptr) << button;
        const auto box = b->contentBounds();
        const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, cx, cy);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, cx, cy);
        runFor(600);
    }
    // Null when the running scene is of another type, which lets a test ask for either title and
    // see which one it has.
    template <class S> S* current() { return dynamic_cast<S*>(rt->scenes().current()); }

    Strings calls;
};

TEST(TitleBonusTime, RefillsInTheHours12And19Only) {
    struct Case {
        int hour, minute;
        int lives;
        bool dialog;
        int livesAfter;
        bool saved;
    };
    // The hour counts up to its last minute: 12:30 and 19:59 refill 3 lives to 7, 13:00 and 11:59
    // do nothing, even with no lives left. At 12:10 with 7 lives the dialog still shows, but there
    // is nothing to change and so nothing to save.
    for (const Case& c :
         {Case{12, 30, 3, true, 7, true}, Case{13, 0, 3, false, 3, false}, Case{19, 59, 3, true, 7, true},
          Case{12, 10, 7, true, 7, false}, Case{11, 59, 0, false, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        Rig rig;
        SaveData::setLife(c.lives);
        // A marker value. A refill must set the life time to 0; where the lives stay as they were,
        // 12345 must still be there.
        SaveData::setLifeTime(12345);
        auto dialogs = Group::create(&rig.rt->stage());
        const int64_t saves = SaveData::saveCount();
        // The time is passed in, so the rig's clock, at 9:00, plays no part in these cases.
        LocalTime at;
        at.hour = c.hour;
        at.minute = c.minute;
        EXPECT_EQ(Title::bonusTime(at, *dialogs), c.dialog);
        EXPECT_EQ(findNamed(*dialogs, "BonustimeDialog") != nullptr, c.dialog);
        EXPECT_EQ(SaveData::getLife().toInt(), c.livesAfter);
        EXPECT_EQ(SaveData::getLifeTime().toInt(), c.livesAfter != c.lives ? 0 : 12345);
        EXPECT_EQ(SaveData::saveCount() - saves, c.saved ? 1 : 0);
    }
}

TEST(TitleBonusTime, ALaunchAtNoonRefillsFromTheScene) {
    // Here the scene reads the time from the clock itself, so the clock must stand at 12:30 before
    // the scene is entered.
    Rig rig({.epoch = localEpoch(2027, 3, 10, 12, 30)});
    SaveData::setLife(3);
    rig.enter("Title");
    EXPECT_EQ(SaveData::getLife().toInt(), GameConst::MAX_LIFE_NUM);
    EXPECT_TRUE(rig.has("BonustimeDialog"));
}

// Seven codes of 32 characters. Code k is at index k - 1 and is configured under "companion_code_"
// followed by k.
constexpr const char* kCodes[] = {"A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6", "Q7r8S9t0U1v2W3x4Y5z6A7b8C9d0E1f2",
                                  "G3h4I5j6K7l8M9n0O1p2Q3r4S5t6U7v8", "W9x0Y1z2A3b4C5d6E7f8G9h0I1j2K3l4",
                                  "M5n6O7p8Q9r0S1t2U3v4W5x6Y7z8A9b0", "C1d2E3f4G5h6I7j8K9l0M1n2O3p4Q5r6",
                                  "S7t8U9v0W1x2Y3z4A5b6C7d8E9f0G1h2"};

TEST(TitleIncentiveFile, EachCodeItsKeysAndEventAndTheFileGoes) {
    // What one note must lead to: the level kept in the record, the event sent (empty for none)
    // and whether the record is saved.
    struct Case {
        std::string name;
        std::optional<std::string> bytes; // none: no file
        bool codes = true;                // the seven codes configured
        int incentive = 0;
        std::string event;
        bool saved = true;
    };
    std::vector<Case> cases;
    // Codes 1 to 6 give their own number as the level and in the event: code 3 gives level 3 and
    // "from_wumbel3". Code 7 sends an event with a name of its own and gives no level.
    for (int k = 1; k <= 7; ++k)
        cases.push_back(
            {"code " + std::to_string(k), kCodes[k - 1], true, k == 7 ? 0 : k,
             k == 7 ? "event from_wumbel_velkaro_button" : "event from_wumbel" + std::to_string(k)});
    // The note must equal a code byte for byte. A line break after it, eight characters too many
    // or letters in the other case make it unknown: no level and no event, yet the file still goes
    // and the record is still saved. Only an absent file saves nothing.
    cases.push_back({"code 4 and a line break", std::string(kCodes[3]) + "\n", true, 0, ""});
    cases.push_back({"empty codes, empty file", std::string(), false, 0, ""});
    cases.push_back({"absent", std::nullopt, true, 0, "", false});
    cases.push_back({"40 bytes", std::string(kCodes[1]) + "12345678", true, 0, ""});
    cases.push_back({"code 2 in other case", "q7R8S9t0U1v2W3x4Y5z6A7b8C9d0E1f2", true, 0, ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        if (c.codes)
            for (int k = 1; k <= 7; ++k)
                rig.rt->settings().set("companion_code_" + std::to_string(k), kCodes[k - 1]);
        const fs::path note = rig.dir / Title::INCENTIVE_FILE;
        // Binary mode keeps the line break as written. The stream is a temporary, closed at the
        // end of the statement, so the bytes are on disk before the note is read.
        if (c.bytes) std::ofstream(note, std::ios::binary) << *c.bytes;
        const int64_t saves = SaveData::saveCount();
        Title::takeIncentiveFile();
        EXPECT_EQ(SaveData::getWumbelIncentive().toInt(), c.incentive);
        // The check mark goes with a level, so it stays 0 for code 7 although that code is known.
        EXPECT_EQ(SaveData::getCheckWumbelIncentive().toInt(), c.incentive > 0 ? 1 : 0);
        Strings events;
        for (const auto& call : rig.calls)
            if (call.starts_with("event ")) events.push_back(call);
        EXPECT_EQ(events, c.event.empty() ? Strings{} : Strings{c.event});
        EXPECT_EQ(SaveData::saveCount() - saves, c.saved ? 1 : 0);
        // symlink_status looks at the entry itself. A plain exists() follows a link and would
        // report one with no target as gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(note)));
    }
}

// The latest start from the companion app names the level, also a lower one than before.
TEST(TitleIncentiveFile, ALaterNoteReplacesTheLevelEvenWithALowerOne) {
    Rig rig;
    for (int k = 1; k <= 7; ++k) rig.rt->settings().set("companion_code_" + std::to_string(k), kCodes[k - 1]);
    const fs::path note = rig.dir / Title::INCENTIVE_FILE;
    // Code 5 and then code 2: keeping the higher level would leave 5, so the 2 below shows that
    // the later note counts.
    for (int code : {5, 2}) {
        std::ofstream(note, std::ios::binary) << kCodes[code - 1];
        Title::takeIncentiveFile();
    }
    // Read back from the saved record, so the level is shown to be stored and not just held in
    // memory.
    SaveData::load();
    EXPECT_EQ(SaveData::getWumbelIncentive().toInt(), 2);
    EXPECT_EQ(SaveData::getCheckWumbelIncentive().toInt(), 1);
    Strings events;
    for (const auto& call : rig.calls)
        if (call.starts_with("event ")) events.push_back(call);
    EXPECT_EQ(events, (Strings{"event from_wumbel5", "event from_wumbel2"}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(note)));
}

TEST(TitleIncentiveFile, AnUnreadableNoteCountsAsAbsentAndGoes) {
    using testsupport::Hostile;
    for (Hostile h : {Hostile::Fifo, Hostile::LinkToZero, Hostile::LinkOut, Hostile::Folder}) {
        SCOPED_TRACE(testsupport::hostileName(h));
        Rig rig;
        rig.rt->settings().set("companion_code_1", kCodes[0]);
        const fs::path note = rig.dir / Title::INCENTIVE_FILE;
        // The outside file holds a configured code. Had a link to it been followed, the level
        // would be 1 and an event would be logged; the checks below expect neither.
        const fs::path outside = rig.dir / "outside" / "code.txt";
        testsupport::writeBytes(outside, kCodes[0]);
        testsupport::placeHostile(h, note, outside, 33, "");
        const int64_t saves = SaveData::saveCount();
        Title::takeIncentiveFile();
        // Unlike a readable note with an unknown code, which is saved once, an unreadable one
        // leaves the record alone.
        EXPECT_EQ(SaveData::saveCount(), saves);
        EXPECT_EQ(SaveData::getWumbelIncentive().toInt(), 0);
        EXPECT_TRUE(rig.calls.empty());
        // A folder is no note to delete; anything else goes, and a link's target stays.
        EXPECT_EQ(fs::exists(fs::symlink_status(note)), h == Hostile::Folder);
        EXPECT_TRUE(fs::exists(outside));
    }
}

TEST(TitleLoginBonus, AFreshRecordGetsATicketAndTenToFiftyGemsOnce) {
    Rig rig;
    // Starting from 5 gems shows that the bonus is added to what was there: the total ends between
    // 15 and 55, and the difference is one of 10, 20, 30, 40 or 50.
    SaveData::setLotGemNum(5);
    auto layer = Group::create(&rig.rt->stage());
    int thens = 0;
    Title::dailyLoginBonus(*layer, [&] { ++thens; });
    const int64_t bonus = SaveData::getLotGemNum().toInt() - 5;
    EXPECT_TRUE(bonus >= 10 && bonus <= 50 && bonus % 10 == 0) << bonus;
    EXPECT_EQ(SaveData::getGachaTicketNum().toInt(), 1);
    // The day is kept as year, month and day in one number: 10 March 2027 is 2027 * 10000 + 3 *
    // 100 + 10 = 20270310.
    EXPECT_EQ(SaveData::isFQLoginBonus().toInt(), 20270310);
    EXPECT_TRUE(findNamed(*layer, "LoginBonusDialog"));
    EXPECT_EQ(thens, 0) << "the handler waits for the notice";
    rig.closeDialog("ありがとう！");
    EXPECT_EQ(thens, 1);
    EXPECT_FALSE(findNamed(*layer, "LoginBonusDialog"));

    // The same date: nothing, and the handler at once.
    const int64_t saves = SaveData::saveCount();
    // The date is now stored, so no notice opens that could call the handler later; it has to run
    // within this call or it would never run.
    Title::dailyLoginBonus(*layer, [&] { ++thens; });
    EXPECT_EQ(thens, 2);
    EXPECT_EQ(SaveData::saveCount(), saves);
    EXPECT_FALSE(findNamed(*layer, "LoginBonusDialog"));
}

TEST(TitleLoginBonus, AStoredDayOfTheMonthCountsAsAnotherDay) {
    Rig rig;
    // The rig's date is the 10th, so a comparison by day of the month would find the bonus already
    // taken. As a full date 10 differs from 20270310, the bonus is given, and the full date
    // replaces the old value.
    SaveData::setFQLoginBonus(10); // today's day of the month, as older records kept it
    auto layer = Group::create(&rig.rt->stage());
    Title::dailyLoginBonus(*layer, {});
    EXPECT_EQ(SaveData::getGachaTicketNum().toInt(), 1);
    EXPECT_EQ(SaveData::isFQLoginBonus().toInt(), 20270310);
}

TEST(TitleScene, TheBackKeyAfterTheNoticeShowsTheExchanger) {
    Rig rig;
    // A fresh record is still owed the day's bonus, so the notice opens with the scene. It has to
    // be closed before the back key can reach the title.
    rig.enter("Title");
    EXPECT_EQ(rig.count("page title"), 1);
    ASSERT_TRUE(rig.has("LoginBonusDialog"));
    rig.closeDialog("ありがとう！");
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
}

TEST(TitleScene, WithBothNoticesTheBonusTimeLiesAboveAndTheBackKeyClosesTheLoginNoticeFirst) {
    // At 12:30 with a fresh record both notices are due at once, each in its own layer of the
    // title.
    Rig rig({.epoch = localEpoch(2027, 3, 10, 12, 30)});
    SaveData::setLife(2);
    rig.enter("Title");
    auto* title = rig.current<Title::TitleScene>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(findNamed(*title->dialogs(), "BonustimeDialog"));
    ASSERT_TRUE(findNamed(*title->menuLayer(), "LoginBonusDialog"));
    const auto& layers = title->view().children();
    // Children are drawn in list order, so a later position in the view means drawn above.
    auto at = [&](const Group* g) {
        return std::find_if(layers.begin(), layers.end(), [g](const auto& c) { return c.get() == g; });
    };
    EXPECT_GT(at(title->dialogs()), at(title->menuLayer())) << "the bonus-time notice is drawn above";
    rig.runFor(600);
    // The back key does not follow the drawing order: it closes the login notice although the
    // bonus-time notice lies over it. The exchanger must stay away on this press.
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_FALSE(rig.has("LoginBonusDialog"));
    EXPECT_TRUE(rig.has("BonustimeDialog"));
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    // Then the title's own key; the bonus-time notice closes by its close button.
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
    EXPECT_TRUE(rig.has("BonustimeDialog"));
    rig.closeDialogBy("BonustimeDialog", "close");
    EXPECT_FALSE(rig.has("BonustimeDialog"));
}

TEST(TitleScene, TheLogoIsAPlainDocumentsImageOrTheBuiltInOne) {
    // The name is kept as JSON, so it may also be something other than a string, such as the 0 of
    // the first case. Names with a folder part, a leading dot or a backslash fall back to the
    // built-in logo, as do a missing file and one that is no image.
    struct Case {
        nlohmann::json logoName;
        bool ownShown;
    };
    const std::string png = std::string(VELKARO_SOURCE_DIR) + "/assets/images/button_true.png";
    // The probe is set for the whole process, not for one rig, so it is cleared again after the
    // last case.
    installImageProbe(); // images are read as the screen would read them
    for (const Case& c : {Case{0, false}, Case{"logo.png", true}, Case{"missing.png", false},
                          Case{"../logo.png", false}, Case{".logo.png", false}, Case{"a/logo.png", false},
                          Case{"a\\logo.png", false}, Case{"bad.png", false}}) {
        SCOPED_TRACE(c.logoName.dump());
        Rig rig;
        fs::copy_file(png, rig.dir / "logo.png");
        fs::create_directories(rig.dir / "a");
        // This file does exist and is a real image, so "a/logo.png" is turned down for its name
        // and not because nothing is there.
        fs::copy_file(png, rig.dir / "a" / "logo.png");
        std::ofstream(rig.dir / "bad.png", std::ios::binary) << "not an image";
        SaveData::setLogoFileName(c.logoName);
        rig.enter("Title");
        auto* title = rig.current<Title::TitleScene>();
        ASSERT_NE(title, nullptr);
        const auto& logo = title->logo();
        ASSERT_NE(logo, nullptr);
        if (c.ownShown) {
            EXPECT_EQ(logo->file(), "logo.png");
            EXPECT_EQ(logo->folder(), Folder::Documents);
            // The copied picture is a button's. The size checked is the title's own for its logo.
            EXPECT_EQ(logo->width(), Title::LOGO_W);
            EXPECT_EQ(logo->height(), Title::LOGO_H);
        } else {
            EXPECT_EQ(logo->file(), std::string("images/") + Title::BUILT_IN_LOGO);
        }
    }
    setImageSizeProbe({});
}

TEST(TitleScene, NextOpensTheMenuIntoTheMenuLayer) {
    Rig rig;
    // Marks the day's bonus as taken, so no notice opens over the start button.
    SaveData::setFQLoginBonus(Session::loginBonusDate(rig.clock->localNow()));
    rig.enter("Title");
    auto* title = rig.current<Title::TitleScene>();
    ASSERT_NE(title, nullptr);
    // Which tune is picked is left open; it only has to be one of the list.
    EXPECT_TRUE(std::find(std::begin(Title::MUSIC), std::end(Title::MUSIC), title->music()) !=
                std::end(Title::MUSIC));
    EXPECT_TRUE(findText(*title->ui(), "start"));
    EXPECT_TRUE(findText(*title->ui(), "ver 3.7.4"));
    rig.rt->queueTouch(TouchPhase::Began, 320, 560);
    rig.frames(1);
    rig.rt->queueTouch(TouchPhase::Ended, 320, 560);
    rig.frames(1);
    // The title's own controls are hidden by alpha and stay in place, so touches under the menu
    // have to be stopped by the menu.
    EXPECT_EQ(title->ui()->alpha, 0);
    EXPECT_TRUE(findNamed(*title->menuLayer(), "MainMenu"));
    EXPECT_EQ(rig.count("page mainmenu"), 1);
    // A touch that got through to the title here would be logged as "login".
    rig.rt->queueTouch(TouchPhase::Began, 60, 60);
    rig.frames(1);
    rig.rt->queueTouch(TouchPhase::Ended, 60, 60);
    rig.frames(1);
    EXPECT_EQ(rig.count("login"), 0) << "the menu's backdrop takes the touch";
}

// When each rider came and when each ended, over `ms` of the scene.
struct RiderLog {
    // Times are in milliseconds from the start of the watch.
    std::vector<double> added, ended;
    int mostLive = 0;
};
RiderLog watchRiders(Rig& rig, TitleCourse::Road& road, double ms) {
    RiderLog log;
    // A rider stays in the factory's list over many frames. The sets keep the addresses already
    // noted, so its coming and its end are each logged once, in the first frame that shows them.
    std::set<const void*> seen, over;
    const double t0 = rig.clock->monotonicMs();
    while (rig.clock->monotonicMs() < t0 + ms) {
        rig.frames(1);
        const double t = rig.clock->monotonicMs() - t0;
        for (const auto& r : road.factory()->riders()) {
            if (seen.insert(r.get()).second) log.added.push_back(t);
            if (r->isGameover() && over.insert(r.get()).second) log.ended.push_back(t);
        }
        // Taken after each frame, so this is the highest number seen at a frame's end.
        log.mostLive = std::max(log.mostLive, road.liveRiders());
    }
    return log;
}

// Every rider came at a time of the schedule or the replacement time after a rider ended.
void checkSchedule(const RiderLog& log, const TitleCourse::Schedule& s, int cap) {
    // Riders are noticed only once a frame, so a time may be off by a frame and a half, which is
    // 25 ms.
    const double frame = 1000.0 / 60;
    // One rider at firstMs and then one at each multiple of everyMs up to `more`, so more + 1 in
    // all.
    std::vector<double> scheduled = {s.firstMs};
    for (int i = 1; i <= s.more; ++i) scheduled.push_back(s.everyMs * i);
    int onSchedule = 0;
    std::vector<double> replacements(log.ended.size());
    for (size_t i = 0; i < log.ended.size(); ++i) replacements[i] = log.ended[i] + s.replaceMs;
    for (double t : log.added) {
        auto near = [t, frame](double want) { return std::abs(t - want) <= frame * 1.5; };
        // The schedule is tried first, so a rider close to both a scheduled time and a replacement
        // time counts as scheduled.
        if (std::any_of(scheduled.begin(), scheduled.end(), near)) {
            ++onSchedule;
            continue;
        }
        auto it = std::find_if(replacements.begin(), replacements.end(), near);
        ASSERT_NE(it, replacements.end()) << "a rider at " << t << " ms";
        // An end pays for one rider only; a second at the same time would find no match and fail.
        // Entries left over are fine, since a rider that ends late in the watch may be replaced
        // after it.
        replacements.erase(it);
    }
    EXPECT_EQ(onSchedule, static_cast<int>(scheduled.size()));
    EXPECT_LE(log.mostLive, cap);
    EXPECT_GE(log.mostLive, 2);
}

TEST(TitleRiders, SixOnTheTitleAndFourAfterARunEachReplaced) {
    struct Case {
        const char* scene;
        TitleCourse::Schedule schedule;
        int cap;
    };
    for (const Case& c : {Case{"Title", Title::RIDERS, 6}, Case{"ReTitle", ReTitle::RIDERS, 4}}) {
        SCOPED_TRACE(c.scene);
        Rig rig;
        rig.enter(c.scene);
        auto* title = rig.current<Title::TitleScene>();
        // One of the two pointers is null in each case; the one that is set supplies the road.
        auto* again = rig.current<ReTitle::ReTitleScene>();
        ASSERT_TRUE(title || again);
        const RiderLog log = watchRiders(rig, title ? title->road() : again->road(), 40000);
        checkSchedule(log, c.schedule, c.cap);
        // Without a single end the replacement times would not have been tried at all.
        EXPECT_FALSE(log.ended.empty()) << "riders end on the road and come again";
    }
}

TEST(TitleRiders, ARiderComesInLeftOfTheScreenPushedUpAndForwards) {
    // The push is scaled by FPS_C(), so the same expectations are checked at two frame rates.
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        testsupport::HeadlessEnv env({.fps = fps,
                                      .context = true,
                                      .audio = true,
                                      .assets = true,
                                      .log = testsupport::HeadlessEnv::DropLog});
        // Declared before the road that is given them, so they are destroyed after it.
        TimerManager timers;
        TransitionManager transitions;
        auto view = Group::create(&env.rt->stage());
        TitleCourse::Road road(timers, transitions);
        // The road is put together by hand, without a scene: physics, groups, course and then the
        // factory, all before the first rider is asked for.
        road.startPhysics();
        road.makeGroups(*view);
        road.buildCourse();
        road.makeFactory();
        env.frames(40); // the world in place
        auto r = road.addRider();
        ASSERT_NE(r, nullptr);
        double cx = 0, cy = 0;
        // The rider's position is relative to its parent, so it is mapped to the screen before it
        // is compared with the entry point.
        r->object()->parent()->localToContent(r->object()->x, r->object()->y, cx, cy);
        EXPECT_NEAR(cx, TitleCourse::ENTRY_X, 1e-6);
        EXPECT_NEAR(cy, TitleCourse::ENTRY_Y, 1e-6);
        // No frame runs between addRider and these checks. The push is therefore still a pending
        // force and the velocity is zero; a step in between would change both. Up is negative y.
        EXPECT_EQ(r->velocity().x, 0);
        EXPECT_EQ(r->velocity().y, 0);
        const Vec2 f = r->body().pendingForce();
        EXPECT_EQ(f.x, 50 * SystemUtility::FPS_C());
        EXPECT_EQ(f.y, -50 * SystemUtility::FPS_C());
        EXPECT_EQ(r->spriteGroup()->rotation, -30);
        EXPECT_EQ(r->maxSpeed(), 400);
        EXPECT_EQ(r->kind(), "cpu");
        road.dispose();
    }
}

TEST(TitleBanners, ByPlatformAndTutorial) {
    struct Case {
        const char* platformName;
        bool simulator;
        int tutorial;
        Strings title, afterRun;
    };
    // The tutorial gates the title's banner but not the one after a run, and Android shows none
    // after a run. The simulator changes only the title's, to 0 instead of 3.
    for (const Case& c :
         {Case{"Android", false, 1, {"banner title_banner 2"}, {}},
          Case{"iPhone OS", false, 1, {"banner title_banner 3"}, {"banner hide", "banner result_banner 1"}},
          Case{"iPhone OS", true, 1, {"banner title_banner 0"}, {"banner hide", "banner result_banner 1"}},
          Case{"Android", false, 0, {}, {}},
          Case{"iPhone OS", false, 0, {}, {"banner hide", "banner result_banner 1"}}}) {
        SCOPED_TRACE(std::string(c.platformName) + (c.simulator ? " simulator" : "") + " tutorial " +
                     std::to_string(c.tutorial));
        Rig rig({.platformName = c.platformName, .simulator = c.simulator});
        SaveData::setTutorialA(c.tutorial);
        // Different numbers per setting, so the log tells which one was read: 2 for Android's
        // title, 3 for the iPhone's title and 1 for the iPhone after a run.
        SaveData::setBannerAdSelectAndroid(1, 2);
        SaveData::setBannerAdSelect(1, 3);
        SaveData::setBannerAdSelect(2, 1);
        Title::showTitleBanner();
        EXPECT_EQ(rig.calls, c.title);
        // Cleared so that the second check sees only what the after-run call logs.
        rig.calls.clear();
        ReTitle::showResultBanner();
        EXPECT_EQ(rig.calls, c.afterRun);
    }
}

TEST(ReTitleScene, SilentAfterARunWithTheMusicOnAndTheMenuAtOnce) {
    Rig rig;
    SaveData::setBGMFlg(true);
    // No entry prompt due, so the back key is the menu's.
    SaveData::setTutorialA(1);
    SaveData::setJovalinHelpSeen(1);
    SaveData::setDayNoticeOpen(MainMenu::dayNumber(rig.clock->localNow()));
    // Music is already playing when the scene comes, so there is something to stop. The log is
    // then cleared, or this very start would count as played.
    AudioManager::playBGM("title", 1);
    rig.frames(1);
    rig.audio->clearCalls();
    rig.enter("ReTitle");
    auto* again = rig.current<ReTitle::ReTitleScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(findNamed(*again->menuLayer(), "MainMenu"));
    // Long enough for a start of the music that comes with a delay to show up too.
    rig.runFor(3000);
    bool stopped = false, played = false;
    for (const auto& call : rig.audio->calls()) {
        stopped |= call.op == "stop";
        played |= call.op == "play" && call.file.find("audios/title") != std::string::npos;
    }
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(played);
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
}

TEST(ReTitleScene, ADialogTheMenuOpensAtItsBuildKeepsTheBackKey) {
    Rig rig;
    ScreenRegistry::Dialog menu;
    // A small menu that opens a dialog while it is itself being built. The dialog has then taken
    // the back key before the scene has finished entering, and the scene must not take it away.
    menu.open = [](Group& parent, const ScreenRegistry::Args&, DialogListener) {
        auto g = Group::create(&parent);
        g->name = "MainMenu";
        ScreenRegistry::open("MainMapDialog", *g, {}, {});
    };
    ScreenRegistry::addDialog("MainMenu", std::move(menu), true);
    rig.enter("ReTitle");
    rig.runFor(600);
    ASSERT_TRUE(rig.has("MainMapDialog"));
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_FALSE(rig.has("MainMapDialog"));
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    // With the dialog gone, the next press gets past it and shows the exchanger.
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
}

TEST(ForRetry, TheStageTypesHeartTenTimesThenTheRun) {
    // Two stage types have a heart of their own; "normal" and "vostrel" both get the plain one.
    for (const auto& [type, picture] :
         std::map<std::string, std::string>{{"tevlin", "button_heart_tevlin.png"},
                                            {"dorvo", "button_heart_dorvo.png"},
                                            {"normal", "button_heart.png"},
                                            {"vostrel", "button_heart.png"}}) {
        SCOPED_TRACE(type);
        Rig rig;
        // Set before the scene is made, since the picture is chosen from it.
        GameData::stageType() = type;
        // Made and built by hand, outside the scene manager, so the heart can be looked at without
        // the scene moving on to the run. The change of scene is tested separately below.
        auto made = ScreenRegistry::makeScene("ForRetry");
        auto* bridge = dynamic_cast<ReTitle::ForRetryScene*>(made.get());
        ASSERT_NE(bridge, nullptr);
        bridge->create();
        EXPECT_EQ(bridge->heart()->file(), "images/" + picture);
        EXPECT_EQ(bridge->heart()->xScale, 10);
        EXPECT_EQ(bridge->heart()->yScale, 10);
        EXPECT_EQ(bridge->heart()->x, CONTENT_WIDTH / 2);
        EXPECT_EQ(bridge->heart()->y, CONTENT_HEIGHT / 2);
        // It lives for one frame: shown, then the run 1 ms later.
        ScreenRegistry::gotoScene("ForRetry");
        rig.frames(2);
        EXPECT_EQ(rig.scene(), "Game");
    }
}

} // namespace
