// The splash and the loading scene: the picture's fades and chime on the virtual clock at both
// rates, the picture by device, the loading steps in order with what each leaves, the switches
// they read, and the wait for the remote update against a game server on 127.0.0.1.
#include "app/Loading.hpp"
#include "app/LoadingSplash.hpp"

#include "app/Registrations.hpp"
#include "app/StartUp.hpp"
#include "core/AudioManager.hpp"
#include "core/FPSManager.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "platform/LocalServer.hpp"
#include "progression/GoldItemList.hpp"
#include "progression/SkillList.hpp"
#include "run/GameEnv.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/Social.hpp"
#include "support/FakeNotifications.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform;
using nlohmann::json;
using Strings = std::vector<std::string>;
using testsupport::FakeNotifications;

// Compared as a whole string with the file noted in the audio's recorded play and stop calls, so
// it has to equal the path the splash scene passes.
constexpr const char* kSplashChime = "audios/android/splash.mp3";

// The four spies write to one shared list through a reference, so a test can check the order of
// calls across services. The list belongs to the Rig and has to outlive any call made on them.
struct BannerSpy final : services::BannerAds {
    explicit BannerSpy(Strings& log) : calls(log) {}
    void init() override { calls.push_back("BannerAd.init"); }
    Strings& calls;
};
struct VideoSpy final : services::VideoAds {
    explicit VideoSpy(Strings& log) : calls(log) {}
    void init() override { calls.push_back("VideoAd.init"); }
    Strings& calls;
};
struct SocialSpy final : services::Social {
    explicit SocialSpy(Strings& log) : calls(log) {}
    void init() override { calls.push_back("JovalinService.init"); }
    Strings& calls;
};
// Noted at login, not at init: signing in is the call the loading step decides on.
struct GameServiceSpy final : services::GameServiceClient {
    explicit GameServiceSpy(Strings& log) : calls(log) {}
    void login() override { calls.push_back("GameService.login"); }
    Strings& calls;
};

// A missing file gives empty text, and parsing without exceptions turns that, or broken JSON, into
// a discarded value instead of a throw. Callers therefore check is_object() before they look
// inside.
json readJson(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return json::parse(text, nullptr, false);
}

struct RigOptions {
    int fps = 60;
    const char* platformName = "Android";
    const char* architecture = "x86_64";
};

// The app's screens on a fresh runtime and context, spies for the services the loading scene
// starts, a fake notification centre, and the title as a plain scene.
class Rig : public testsupport::HeadlessEnv {
public:
    explicit Rig(RigOptions o = {})
        : HeadlessEnv({.fps = o.fps, .context = true, .audio = true, .assets = true, .log = DropLog}) {
        rt->device().platformName = o.platformName;
        rt->device().architecture = o.architecture;
        auto fake = std::make_unique<FakeNotifications>(*rt);
        // The plain pointer is taken before the move, since the runtime owns the fake afterwards;
        // it stays usable as long as the runtime keeps that centre.
        centre = fake.get();
        rt->setNotifications(std::move(fake));
        app::installServices();
        app::registerScreens();
        // The spies come after installServices() so that they stand in for whatever it put in
        // place; the other way round the tests could lose their log.
        services::install<services::BannerAds>(std::make_unique<BannerSpy>(calls));
        services::install<services::VideoAds>(std::make_unique<VideoSpy>(calls));
        services::install<services::Social>(std::make_unique<SocialSpy>(calls));
        services::install<services::GameServiceClient>(std::make_unique<GameServiceSpy>(calls));
        // Added after registerScreens() for the same reason: the tests need the name "Title" to
        // arrive at, not the title's own screen.
        ScreenRegistry::addScene("Title", [] { return std::make_unique<Scene>(); });
        // A fresh directory has no record to load, so one is written at once and savedMain() has a
        // file to read from the first line of a test.
        if (!SaveData::load()) SaveData::save();
    }
    // A destructor's body runs before the members go, so a scene that still calls a service while
    // it is destroyed finds the log alive.
    ~Rig() {
        rt->scenes().destroyCurrent();
        stop();
    }

    double now() const { return clock->monotonicMs(); }
    std::string scene() const { return rt->scenes().currentName(); }
    // Goes to the scene and returns the time it showed at: a change asked for between frames
    // is made before the next frame's time is taken.
    double enter(const std::string& name) {
        ScreenRegistry::gotoScene(name);
        const double shown = now();
        frames(1);
        EXPECT_EQ(scene(), name);
        return shown;
    }
    // Steps until at least ms have passed since t0.
    void until(double t0, double ms) {
        while (now() < t0 + ms - 1e-6) frames(1);
    }
    // Steps until the scene is another, and returns when that happened.
    double untilLeft(const std::string& name, double limitMs = 10000) {
        // The limit is in virtual time and keeps a scene that never leaves from hanging the test.
        // The time is returned in that case too, so callers also check which scene they reached.
        const double t0 = now();
        while (scene() == name && now() < t0 + limitMs) frames(1);
        return now();
    }
    // Read from the file, not from SaveData, so a value set but not saved does not show up here.
    // Without a usable record the result is an empty object, on which value() and contains() work
    // without throwing.
    json savedMain() const {
        auto j = readJson(dir / SaveData::CURRENT_FILE);
        return j.is_object() && j.contains("main") ? j["main"] : json::object();
    }
    int plays(const std::string& file) const {
        return static_cast<int>(
            std::count_if(audio->calls().begin(), audio->calls().end(),
                          [&](const auto& c) { return c.op == "play" && c.file == file; }));
    }

    FakeNotifications* centre = nullptr;
    Strings calls;
};

TEST(LoadingSplash, FadesInAndOutWithOneChimeAndGoesOnAtThreeSecondsAtBothRates) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Rig rig({.fps = fps});
        rig.audio->setDuration(kSplashChime, 10000); // still playing when the scene goes
        const double t0 = rig.enter("LoadingSplash");
        auto* splash = dynamic_cast<LoadingSplash::LoadingSplashScene*>(rig.rt->scenes().current());
        ASSERT_NE(splash, nullptr);
        // Its alpha is read once more after the scene has changed, so what picture() hands out has
        // to outlive the scene.
        const auto picture = splash->picture();
        ASSERT_NE(picture, nullptr);
        const double frame = rig.rt->frameMs();
        struct Sample {
            double ms, alpha, fadeMs; // the fade under way, for a frame's slack
        } samples[] = {{0, 0, 500}, {250, 0.5, 500}, {500, 1, 500}, {2000, 1, 1000}, {2500, 0.5, 1000}};
        // The samples trace the whole course: in from 0 to 500 ms, full until 2000, out until
        // 3000. At 2500 ms half of the 1000 ms fade is over, hence 0.5.
        for (const auto& s : samples) {
            SCOPED_TRACE(s.ms);
            rig.until(t0, s.ms);
            ASSERT_EQ(rig.scene(), "LoadingSplash");
            // The picture may be up to one frame off the ideal curve. enter() has already run a
            // frame, so the sample at 0 ms is really taken one frame in: at 60 fps 16.7 / 500
            // gives 0.033, at 30 fps 0.067.
            EXPECT_NEAR(picture->alpha, s.alpha, frame / s.fadeMs + 1e-9);
        }
        const double left = rig.untilLeft("LoadingSplash");
        EXPECT_EQ(rig.scene(), "Loading");
        EXPECT_GE(left - t0, 3000 - 1e-6);
        // With the line above this pins the change to the first frame at or after 3000 ms.
        EXPECT_LT(left - t0, 3000 + frame);
        EXPECT_NEAR(picture->alpha, 0, frame / 1000 + 1e-9);
        EXPECT_EQ(rig.plays(kSplashChime), 1);
        // The chime was stopped as the scene went.
        const auto& calls = rig.audio->calls();
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                [](const auto& c) { return c.op == "stop" && c.file == kSplashChime; }));
    }
}

TEST(LoadingSplash, EverySoundIsLoadedBeforeTheFirstFrameAndOnlyOnce) {
    Rig rig;
    rig.enter("LoadingSplash");
    // A reference to the live list, not a copy: the clearing further down empties it too, and it
    // then shows what loadSounds() adds. Iterators taken before that, such as chime, are not to be
    // used after it.
    const auto& calls = rig.audio->calls();
    const auto loads =
        std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "load"; });
    EXPECT_EQ(static_cast<size_t>(loads),
              AudioManager::BGM_NAMES.size() + AudioManager::effectTable().size());
    // Loaded in the show's first phase, before the chime of the second.
    const auto chime = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "play"; });
    ASSERT_NE(chime, calls.end());
    EXPECT_EQ(chime->file, kSplashChime);
    // Searching from the chime onwards proves the order: a single sound loaded after the first
    // play would be found here.
    EXPECT_TRUE(std::none_of(chime, calls.end(), [](const auto& c) { return c.op == "load"; }));
    // Asked again (a run entered by its name does), nothing is loaded again.
    rig.audio->clearCalls();
    app::loadSounds();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const auto& c) { return c.op == "load"; }));
}

TEST(LoadingSplash, SavesTheSignInTryAsNotYetTriedAndShowsThePictureCentred) {
    Rig rig;
    // A 1 is saved first, so that the 0 found on disk below can only come from the scene.
    SaveData::setIsGameServiceLoginTry(1);
    SaveData::save();
    rig.enter("LoadingSplash");
    // The default of -1 tells a missing key from a stored 0, and the text "0" would not pass
    // either, as JSON compares types.
    EXPECT_EQ(rig.savedMain().value("game_service_login_try", json(-1)), json(0));
    const auto* picture = gametest::findImage(rig.rt->scenes().current()->view(), "Default_Splash.png");
    ASSERT_NE(picture, nullptr);
    // The middle of the 640 by 960 content area.
    EXPECT_EQ(picture->x, 320);
    EXPECT_EQ(picture->y, 480);
}

TEST(LoadingSplash, ThePictureByPlatformAndModel) {
    struct Case {
        bool android;
        const char* architecture;
        const char* picture;
    } cases[] = {
        {true, "iPhone4,1", "Default_Splash.png"},
        {false, "iPhone4,1", "Default_Splash_ios960.png"},  // the 7th a digit below 5
        {false, "iPhone10,3", "Default_Splash_ios960.png"}, // by position: its 7th is "1"
        {false, "iPhone5,2", "Default_Splash.png"},
        {false, "iPad2,5", "Default_Splash_ios960.png"}, // the 5th a digit below 3
        {false, "iPad3,4", "Default_Splash_ios960.png"}, // its 7th is "4"
        {false, "iPad4,7", "Default_Splash.png"},
        {false, "x86_64", "Default_Splash.png"},
        {false, "iPad", "Default_Splash.png"},
        {false, "", "Default_Splash.png"},
    };
    // The model name is judged by single characters at fixed places. "iPad4,7" has "4" in 5th
    // place, not below 3, and "7" in 7th, not below 5, so it gets the plain picture; "iPad" and
    // the empty name are too short to have those places. On Android the name does not matter, even
    // "iPhone4,1".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.android ? "Android " : "iOS ") + c.architecture);
        EXPECT_EQ(LoadingSplash::splashImage(c.android, c.architecture), c.picture);
    }
    // The scene asks the device.
    Rig rig({.platformName = "iPhone OS", .architecture = "iPhone4,1"});
    rig.enter("LoadingSplash");
    EXPECT_NE(gametest::findImage(rig.rt->scenes().current()->view(), "Default_Splash_ios960.png"), nullptr);
}

// Each step is heard in order, and has done its part once it returns.
TEST(Loading, TheNineStepsRunInOrderBeforeTheSceneShows) {
    Rig rig;
    // Written before the scene is entered, because the first step reads it; 30 differs from the
    // Rig's 60, so the check below proves the file was used.
    std::ofstream(rig.dir / FPSManager::FILE_NAME) << "30";
    // These three values open the steps that depend on a switch: the social service, the automatic
    // sign-in and the install date. With any other choice a step could run and leave nothing to
    // check.
    SaveData::setIsJovalinOn(1);
    SaveData::setAutoLoginSns(true);
    SaveData::setExp(0);
    SaveData::save();
    const auto year = std::to_string(rig.clock->localNow().year);
    // One expected step and the test of its effect, asked right after that step has run and before
    // the next one starts.
    struct Check {
        const char* step;
        std::function<bool()> done;
    };
    const std::vector<Check> checks = {
        {"FPSManager.init", [] { return FPSManager::getCurrentFPS() == 30; }},
        {"tables", [] { return SkillList::size() == 15 && GoldItemList::size() == 7; }},
        {"ads",
         [&] {
             // The whole list is compared, so this also proves that no other service was started
             // before the ads.
             return rig.calls == Strings{"BannerAd.init", "VideoAd.init"};
         }},
        {"LifeTimer.start", [] { return core::GameContext::current().lifeTimer().timers != nullptr; }},
        // In memory only: the record on disk has no screen yet.
        {"setAutoSce",
         [&] { return SaveData::getAutoSce() == "TOP" && !rig.savedMain().contains("isAutoSce"); }},
        {"update", [&] { return fs::exists(rig.dir / "lastUpdateVersion.txt"); }},
        {"JovalinService.init", [&] { return rig.calls.back() == "JovalinService.init"; }},
        {"GameService.login", [&] { return rig.calls.back() == "GameService.login"; }},
        {"install date", [&] { return rig.savedMain().value("installYear", json()) == json(year); }},
    };
    Strings heard;
    auto steps = Loading::defaultSteps();
    ASSERT_EQ(steps.size(), checks.size());
    // Each step is wrapped in place. The init capture copies the old function before the
    // assignment replaces it; reaching for step.run inside the wrapper would make it call itself.
    for (auto& step : steps)
        step.run = [&heard, &checks, name = std::string(step.name), run = step.run] {
            run();
            heard.push_back(name);
            // The position in heard picks the check, so a step out of order meets another step's
            // check. The bound guards against a step that runs twice.
            const size_t i = heard.size() - 1;
            EXPECT_TRUE(i < checks.size() && checks[i].done()) << name << " left its part undone";
        };
    // Takes the place of the registered scene under the same name. The factory holds steps by
    // reference, so they must stay alive until the scene is made.
    ScreenRegistry::addScene("Loading", [&steps] { return std::make_unique<Loading::LoadingScene>(steps); });
    ScreenRegistry::gotoScene("Loading");
    rig.frames(1);
    Strings wanted;
    for (const auto& c : checks) wanted.emplace_back(c.step);
    EXPECT_EQ(heard, wanted);
    EXPECT_EQ(rig.calls,
              (Strings{"BannerAd.init", "VideoAd.init", "JovalinService.init", "GameService.login"}));
    // The ticker goes on, one tick a second.
    SaveData::setLife(3);
    SaveData::setLifeTime(rig.clock->epochSeconds());
    int ticks = 0;
    LifeTimer::setEventListener([&](const LifeTimer::LifeEvent&) { ++ticks; });
    // 300 frames at the Rig's 60 a second are 5 s of virtual time, hence 5 ticks. The listener was
    // set after loading, so earlier ticks are not counted.
    rig.frames(5 * 60);
    EXPECT_EQ(ticks, 5);
}

// The flag counts as a number or as text, but 2 does not. The last case shows that push hangs on
// the social service: iOS with notifications on registers nothing while the flag is 0.
TEST(Loading, TheSocialServiceStartsOnlyForOneAndItsTextWithPushOnIOSWhileNotificationsAreOn) {
    struct Case {
        json value;
        const char* platformName;
        bool notifications;
        bool social, push;
    } cases[] = {
        {1, "Android", true, true, false},      {"1", "Android", true, true, false},
        {"0", "Android", true, false, false},   {0, "Android", true, false, false},
        {2, "Android", true, false, false},     {1, "iPhone OS", true, true, true},
        {"1", "iPhone OS", false, true, false}, {0, "iPhone OS", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump() + " " + c.platformName + (c.notifications ? " notifications" : ""));
        Rig rig({.platformName = c.platformName});
        // Set in memory without a save, which is enough because the loading steps ask SaveData and
        // not the file.
        SaveData::setIsJovalinOn(c.value);
        SaveData::setNotificationFlg(c.notifications);
        rig.enter("Loading");
        // Counting, instead of looking for one entry, also catches a service started twice.
        EXPECT_EQ(std::count(rig.calls.begin(), rig.calls.end(), "JovalinService.init"), c.social ? 1 : 0);
        EXPECT_EQ(std::count(rig.centre->calls.begin(), rig.centre->calls.end(), "register"), c.push ? 1 : 0);
    }
}

// Stricter than the social flag: the boolean true signs in, while the number 1 and the text "true"
// do not.
TEST(Loading, TheGameServiceSignsInOnlyWhenAutomatic) {
    struct Case {
        json value;
        bool login;
    } cases[] = {{true, true}, {false, false}, {1, false}, {"true", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        Rig rig;
        SaveData::setAutoLoginSns(c.value);
        rig.enter("Loading");
        EXPECT_EQ(std::count(rig.calls.begin(), rig.calls.end(), "GameService.login"), c.login ? 1 : 0);
    }
}

TEST(Loading, TheInstallDateIsStampedAndSavedWhileThereIsNoExperience) {
    {
        Rig rig;
        // A fixed time, set before the scene is entered, so the expected date comes from the same
        // clock the step reads.
        rig.clock->setEpoch(1'800'000'000);
        SaveData::setInstallYear("1999");
        SaveData::setInstallDay("100");
        SaveData::setExp(0);
        rig.enter("Loading");
        const auto today = rig.clock->localNow();
        const auto saved = rig.savedMain();
        EXPECT_EQ(saved.value("installYear", json()), json(std::to_string(today.year)));
        EXPECT_EQ(saved.value("installDay", json()), json(today.yearDayText()));
        // The screen was set in memory by its own step; a save after it carried the whole record
        // to disk.
        EXPECT_EQ(saved.value("isAutoSce", json()), json("TOP"));
    }
    {
        Rig rig;
        SaveData::setInstallYear("2026");
        SaveData::setInstallDay("007");
        // Any experience marks a record already in use, so its dates stay. "007" also shows that
        // the day is kept as text, leading zeros included.
        SaveData::setExp(5);
        SaveData::save();
        rig.enter("Loading");
        EXPECT_EQ(SaveData::getInstallYear(), "2026");
        EXPECT_EQ(SaveData::getInstallDay(), "007");
        EXPECT_EQ(rig.savedMain().value("installDay", json()), json("007"));
    }
}

// The checks come at 250 ms and then every 500 ms. Both flags must be the number 1: the text "1"
// keeps the scene waiting just as a 0 does.
TEST(Loading, WithBothFlagsSavedTheTitleFollowsAtTheFirstCheck) {
    struct Case {
        json xml, zip;
        bool onAt250;
    } cases[] = {{1, 1, true}, {"1", 1, false}, {1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml.dump() + " " + c.zip.dump());
        Rig rig;
        // No update in these launches: with no game server here it would end at once and
        // save both flags.
        SaveData::setIsDownloadedXml(c.xml);
        SaveData::setIsDownloadedZip(c.zip);
        SaveData::save();
        std::vector<Loading::Step> steps = Loading::defaultSteps();
        std::erase_if(steps, [](const Loading::Step& s) { return s.name == "update"; });
        ScreenRegistry::addScene("Loading",
                                 [&steps] { return std::make_unique<Loading::LoadingScene>(steps); });
        const double t0 = rig.enter("Loading");
        // Stops one frame short of the check, at 233.3 ms, so the next step shows that the change
        // falls on 250 ms and not earlier.
        rig.until(t0, 250 - rig.rt->frameMs());
        EXPECT_EQ(rig.scene(), "Loading");
        rig.until(t0, 250);
        EXPECT_EQ(rig.scene(), c.onAt250 ? "Title" : "Loading");
        if (c.onAt250) continue;
        // Still waiting at the next checks; both numbers 1 end it at the next one.
        rig.until(t0, 1000);
        EXPECT_EQ(rig.scene(), "Loading");
        // Not saved on purpose of the check: the scene reads the flags from memory.
        SaveData::setIsDownloadedXml(1);
        SaveData::setIsDownloadedZip(1);
        const double left = rig.untilLeft("Loading");
        EXPECT_EQ(rig.scene(), "Title");
        // After 1000 ms the next check is 250 + 2 * 500 = 1250, which is exactly 75 frames at 60
        // fps, so no frame of slack is needed.
        EXPECT_NEAR(left - t0, 1250, 1e-6);
    }
}

// A first start against a game server that holds its answer: the scene waits through the
// checks, and goes on at the first check once the update's end has saved both flags.
TEST(Loading, AFirstStartWaitsForTheUpdateToEndAndGoesOnAtTheNextCheck) {
    // Success and failure have to end alike: a server error also ends the update with both flags
    // saved, so a player is not held on this screen.
    struct Case {
        const char* what;
        int status;
        std::string document;
    } cases[] = {
        {"a newer document", 200, "<?xml version=\"1.0\"?><update><version>2</version></update>"},
        {"a failing server", 500, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platformtest::LocalServer server;
        // Runs on the server's side and blocks at the gate until release(), which keeps the update
        // open for as long as the test wants.
        server.routes().Post("/updateNewData.xml", [&](const httplib::Request&, httplib::Response& res) {
            server.waitAtGate();
            res.status = c.status;
            res.set_content(c.document, "text/xml");
        });
        server.start();
        // Declared after the server and so destroyed before it: the runtime stops while the server
        // still exists.
        Rig rig;
        // Has to be set before the scene is entered, since the update step sends its request
        // during loading; the port is known once the server has started.
        rig.rt->settings().set("server_host_url", "http://127.0.0.1:" + std::to_string(server.port()));
        const double t0 = rig.enter("Loading");
        const double frame = rig.rt->frameMs();
        // Held: past the checks at 250, 750 and 1250 ms the scene still waits.
        ASSERT_TRUE(platformtest::stepUntil(rig, [&] { return server.waiting() == 1; }));
        rig.until(t0, 1300);
        EXPECT_EQ(rig.scene(), "Loading");
        EXPECT_EQ(SaveData::getIsDownloadedXml(), 0);
        server.release();
        // The frame in which both flags were saved, then the frame the scene went.
        double saved = -1;
        ASSERT_TRUE(platformtest::stepUntil(rig, [&] {
            // Both flags are looked up on disk after each frame, and the first frame that has them
            // is kept.
            if (saved < 0 && rig.savedMain().value("xml_loaded", json()) == json(1) &&
                rig.savedMain().value("download_zip", json()) == json(1))
                saved = rig.now();
            return rig.scene() != "Loading";
        }));
        ASSERT_GE(saved, 0);
        EXPECT_EQ(rig.scene(), "Title");
        // Finds the first check that could have seen the flags. Saved at 1400 ms after t0, it
        // passes 250, 750 and 1250 and stops at 1750. Taking off one frame covers flags saved in
        // the very frame of a check: saved at 1750, the check at 1750 still counts.
        double check = t0 + 250;
        while (check <= saved - frame + 1e-6) check += 500;
        EXPECT_GE(rig.now(), check - 1e-6);
        EXPECT_LT(rig.now(), check + frame);
    }
}

} // namespace
