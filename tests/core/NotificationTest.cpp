// The suspend schedule (reminders, the lives-full notice, the weekend notice), its one save,
// and the push token and notification events.
#include "core/Notification.hpp"

#include "CoreEnv.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "support/FakeNotifications.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::FakeNotifications;
using Scheduled = FakeNotifications::Scheduled;

// Each test gets its own environment, a fake notification centre that records what it is asked to
// do, and a fresh record in memory. The platform name is a constructor argument, so a derived
// fixture can run the same set-up as another platform.
class NotificationTest : public ::testing::Test {
protected:
    explicit NotificationTest(const char* platformName = "Android") {
        env.rt->device().platformName = platformName;
        auto fake = std::make_unique<FakeNotifications>(*env.rt);
        centre = fake.get();
        // The runtime takes ownership here and leaves the local pointer empty, so the raw pointer
        // has to be taken before. It is valid while the runtime keeps this centre.
        env.rt->setNotifications(std::move(fake));
        SaveData::init();
    }
    bool saved() const { return std::filesystem::exists(env.dir / SaveData::CURRENT_FILE); }
    // The scheduled reminders: every one but the two notices.
    std::vector<Scheduled> reminders() const {
        std::vector<Scheduled> out;
        // Picks by text and not by position, so the result is the same whether or not the
        // lives-full notice was scheduled.
        for (const auto& s : centre->scheduled)
            if (s.text != MultiLanguage::get("notification_bonustime") &&
                s.text != MultiLanguage::get("notification_repaired"))
                out.push_back(s);
        return out;
    }

    // Declared before the environment, so the zone is set before the environment is built and
    // lasts until after it is gone. The weekend cases count on New York's clock changes.
    testsupport::LocalZone zone{testsupport::NEW_YORK};
    coretest::CoreEnv env;
    FakeNotifications* centre = nullptr;
};

std::string reminderText(int i) { return MultiLanguage::get("notification_message_" + std::to_string(i)); }

TEST_F(NotificationTest, RemindersRotateThroughTheTableTwoAtEverySuspend) {
    constexpr int64_t day = 86400, week = 604800;
    // Three reminders go out but the position moves on by two, so the last text of one suspend is
    // the first of the next: 1 uses 1, 2, 3 and stores 3. The table has 20 texts and wraps: 19
    // uses 19, 20, 1 and stores 1. Up to 5 days of play the reminders are a day apart, from 6 on a
    // week.
    struct Case {
        int position;
        int playDays;
        std::vector<int> used;
        int stored;
        int64_t period;
    } cases[] = {
        {1, 1, {1, 2, 3}, 3, day},     {3, 5, {3, 4, 5}, 5, day}, {19, 6, {19, 20, 1}, 1, week},
        {20, 40, {20, 1, 2}, 2, week}, {0, 1, {1, 2, 3}, 3, day}, // a position off the table starts again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        centre->scheduled.clear();
        SaveData::setRemainderIndex(c.position);
        SaveData::setPlayingDayCount(c.playDays);
        Notification::scheduleSuspend();
        const std::vector<Scheduled> want = {{c.period, reminderText(c.used[0])},
                                             {2 * c.period, reminderText(c.used[1])},
                                             {3 * c.period, reminderText(c.used[2])}};
        EXPECT_EQ(reminders(), want);
        EXPECT_EQ(SaveData::getRemainderIndex(), c.stored);
    }
    // The position is saved: a new launch reads it.
    ASSERT_TRUE(SaveData::load());
    // The last case started at 0 and stored 3. Loading replaces the values in memory with those on
    // disk, so the 3 must have been written by the suspend itself.
    EXPECT_EQ(SaveData::getRemainderIndex(), 3);
}

TEST_F(NotificationTest, TheLivesFullNoticeComesWhenTheTickerWillHaveRefilledEveryLife) {
    const int64_t now = env.clock->epochSeconds();
    // Three lives are missing at 360 s each, and 100 s of the first period have passed: 3 * 360 -
    // 100 = 980.
    EXPECT_EQ(Notification::livesFullSeconds(4, now - 100, now), 980);
    EXPECT_EQ(Notification::livesFullSeconds(6, now - 100, now), 260);
    EXPECT_EQ(Notification::livesFullSeconds(0, now, now), 7 * 360);
    EXPECT_EQ(Notification::livesFullSeconds(7, 0, now), std::nullopt);

    SaveData::setLife(4);
    SaveData::setLifeTime(now - 100);
    Notification::scheduleSuspend();
    // Three reminders, then the lives-full notice, then the weekend notice; the checks by index
    // below rely on this order.
    ASSERT_EQ(centre->scheduled.size(), 5u);
    EXPECT_EQ(centre->scheduled[3], (Scheduled{980, MultiLanguage::get("notification_repaired")}));
    EXPECT_EQ(centre->scheduled[4].text, MultiLanguage::get("notification_bonustime"));

    // Full and idle: no notice.
    centre->scheduled.clear();
    SaveData::setLife(7);
    SaveData::setLifeTime(0);
    Notification::scheduleSuspend();
    EXPECT_EQ(centre->scheduled.size(), 4u);
}

// Goes through the epoch and back, so that the weekday and the epoch are filled in for the zone in
// force. Call it while the fixture's zone is set.
platform::LocalTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return platform::Clock::localTime(platform::Clock::normalize(y, mo, d, h, mi, s).epoch);
}

TEST_F(NotificationTest, TheWeekendNoticeIsForTheNextSaturdayOrSunday1900LocalTime) {
    // 2027-01-06 is a Wednesday; New York's clocks go forward on 14 March and back on
    // 7 November 2027.
    struct Case {
        const char* what;
        platform::LocalTime now;
        // Minutes are counted on the wall clock, the delay in seconds that really pass, and they
        // part when the clocks change in between. From Saturday 20:00 to Sunday 19:00 on 7
        // November is 23 hours on the clock but 24 in fact; from 1:00 to 19:00 on 14 March it is
        // 18 against 17. At exactly 19:00 the notice moves on to the next weekend day.
        int64_t minutes;
        int64_t delay;
        int weekday, day; // of the target
    } cases[] = {
        {"Wednesday 21:10", at(2027, 1, 6, 21, 10), 2 * 24 * 60 + 21 * 60 + 50, 251400, 6, 9},
        {"Saturday 10:15:42", at(2027, 1, 9, 10, 15, 42), 525, 31500, 6, 9},
        {"Saturday 19:00", at(2027, 1, 9, 19, 0), 1440, 86400, 0, 10},
        {"Sunday 18:59", at(2027, 1, 10, 18, 59), 1, 60, 0, 10},
        {"Sunday 19:00", at(2027, 1, 10, 19, 0), 6 * 1440, 6 * 86400, 6, 16},
        {"Sunday the clocks went forward", at(2027, 3, 14, 19, 0), 6 * 1440, 6 * 86400, 6, 20},
        {"Saturday before they go back", at(2027, 11, 6, 20, 0), 23 * 60, 24 * 3600, 0, 7},
        {"Friday before they go forward", at(2027, 3, 12, 12, 0), 31 * 60, 31 * 3600, 6, 13},
        {"Sunday before they go forward", at(2027, 3, 14, 1, 0), 18 * 60, 17 * 3600, 0, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Notification::weekendMinutes(c.now), c.minutes);
        const int64_t delay = Notification::weekendDelay(c.now);
        EXPECT_EQ(delay, c.delay);
        const auto target = platform::Clock::localTime(c.now.epoch + delay);
        EXPECT_EQ(target.weekday, c.weekday);
        EXPECT_EQ(target.day, c.day);
        EXPECT_EQ(target.hour, 19);
        EXPECT_EQ(target.minute, 0);
        // The count is in whole minutes, so the seconds of the start carry over: 10:15:42 plus 525
        // minutes is 19:00:42.
        EXPECT_EQ(target.second, c.now.second);
    }
    // The schedule uses the clock's own local time.
    env.clock->setEpoch(at(2027, 1, 6, 21, 10).epoch);
    Notification::scheduleSuspend();
    ASSERT_FALSE(centre->scheduled.empty());
    EXPECT_EQ(centre->scheduled.back(), (Scheduled{251400, MultiLanguage::get("notification_bonustime")}));
}

TEST_F(NotificationTest, WithTheSettingOffNothingIsScheduledStoredOrSaved) {
    SaveData::setNotificationFlg(false);
    // With lives missing and the clock running, the lives-full notice would be due as well, so the
    // empty schedule covers all three kinds. The same record gives the 5 entries once the setting
    // is on.
    SaveData::setLifeTime(env.clock->epochSeconds() - 10);
    SaveData::setLife(3);
    Notification::scheduleSuspend();
    EXPECT_TRUE(centre->scheduled.empty());
    EXPECT_EQ(SaveData::getRemainderIndex(), 1);
    EXPECT_FALSE(saved());
    // On again: scheduled, and saved once.
    SaveData::setNotificationFlg(true);
    Notification::scheduleSuspend();
    EXPECT_EQ(centre->scheduled.size(), 5u);
    EXPECT_TRUE(saved());
}

TEST_F(NotificationTest, SetAndCancelGoToTheCentre) {
    Notification::set(42, "hello");
    Notification::cancel();
    EXPECT_EQ(centre->calls, (std::vector<std::string>{"schedule", "cancel"}));
    EXPECT_TRUE(centre->scheduled.empty());
}

// The social service's two calls, as the notifications make them.
struct SocialSpy {
    std::vector<std::string> calls;
    void connect() {
        // Both callbacks hold a pointer to this spy, so it must stay where it is, and alive, for
        // as long as notifications may call them.
        Notification::connectSocial({[this](const std::string& t) { calls.push_back("register " + t); },
                                     [this] { calls.push_back("presents"); }});
    }
};

class IOSNotificationTest : public NotificationTest {
protected:
    IOSNotificationTest() : NotificationTest("iPhone OS") { social.connect(); }
    SocialSpy social;
};

TEST_F(IOSNotificationTest, TheTokenGoesToTheSocialServiceWhenItArrives) {
    Notification::init();
    // Asked for at the loading scene: no token yet, so none goes over.
    Notification::registerPushNotifications();
    EXPECT_EQ(centre->calls, std::vector<std::string>{"register"});
    EXPECT_TRUE(social.calls.empty());
    // A registration with no token changes nothing.
    centre->sendRegistration(std::nullopt);
    env.frames(1);
    EXPECT_FALSE(Notification::isDeviceToken());
    EXPECT_TRUE(social.calls.empty());
    // The token comes later: kept without its dashes and handed over at once.
    centre->sendRegistration("ab-12-cd-34");
    EXPECT_TRUE(social.calls.empty()); // on the next frame, as the centre answers
    env.frames(1);
    EXPECT_TRUE(Notification::isDeviceToken());
    EXPECT_EQ(Notification::deviceToken(), "ab12cd34");
    EXPECT_EQ(social.calls, std::vector<std::string>{"register ab12cd34"});
    // A push fetches the presents; a local notification does nothing.
    centre->sendPush();
    centre->sendLocal();
    env.frames(1);
    // Both events arrive in the same frame, yet there is one "presents": the local one added no
    // call.
    EXPECT_EQ(social.calls, (std::vector<std::string>{"register ab12cd34", "presents"}));
    // A later registration request hands the known token over first.
    Notification::registerPushNotifications();
    EXPECT_EQ(social.calls.back(), "register ab12cd34");
}

TEST_F(NotificationTest, OffIOSNothingListensAndPushesFetchNothing) {
    SocialSpy social;
    social.connect();
    Notification::init();
    Notification::registerPushNotifications();
    centre->sendRegistration("ab-cd");
    centre->sendPush();
    env.frames(1);
    EXPECT_TRUE(centre->calls.empty());
    EXPECT_FALSE(Notification::isDeviceToken());
    // Calls the listener directly, past the centre. It must check the platform itself; that init
    // attached nothing would not be enough here.
    Notification::eventListener({platform::NotificationEvent::Kind::Push, std::nullopt, {}});
    EXPECT_TRUE(social.calls.empty());
}

} // namespace
