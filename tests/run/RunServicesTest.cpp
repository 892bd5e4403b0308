// The run reaches the event level lists, the ads and the social service through the services
// in force in its game context: a fake put in by the case is what the run calls.
#include "run/GameEnv.hpp"

#include "services/Ads.hpp"
#include "services/EventLevelLists.hpp"
#include "services/Installed.hpp"
#include "services/Social.hpp"
#include "social/JovalinService.hpp"
#include "support/FakePhone.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

struct FakeVostrel final : services::VostrelLevels {
    explicit FakeVostrel(Strings& asked) : asked(asked) {}
    std::optional<ClearTermRow> getClearTerms(int stage) override {
        asked.push_back("terms " + std::to_string(stage));
        ClearTermRow row;
        row.terms1 = 3;
        row.trnum1 = 5;
        row.terms2 = 16;
        row.trnum2 = 20;
        return row;
    }
    std::optional<VostrelLevelRow> getLevelList(int level) override {
        asked.push_back("level " + std::to_string(level));
        return VostrelLevelRow{12, 0, 0};
    }
    Strings& asked;
};

struct RecordingBanners final : services::BannerAds {
    explicit RecordingBanners(Strings& calls) : calls(calls) {}
    void show(const std::string& placement, const services::AdSelect& select) override {
        calls.push_back("show " + placement + " " + std::to_string(select.network()));
    }
    void hide() override { calls.push_back("hide"); }
    Strings& calls;
};

struct RecordingSocial final : services::Social {
    explicit RecordingSocial(Strings& pages) : pages(pages) {}
    void AsyncUpdateUserAccessPage(const std::string& page) override { pages.push_back(page); }
    Strings& pages;
};

TEST(RunServices, TheRunCallsTheListsAdsAndSocialServiceInstalledInItsContext) {
    gametest::GameEnv env;
    Strings asked, ads, pages;
    services::install<services::VostrelLevels>(std::make_unique<FakeVostrel>(asked));
    services::install<services::BannerAds>(std::make_unique<RecordingBanners>(ads));
    services::install<services::Social>(std::make_unique<RecordingSocial>(pages));
    env.rt->device().platformName = "iPhone OS"; // a banner on every run
    SaveData::setVostrelStage(7);
    SaveData::setBannerAdSelect(2, 3);

    env.startRun("vostrel");
    EXPECT_TRUE(env.scene().isOpenTerms());
    // The course (for the big-gem colours) and the HUD read the stage's row; the scoring loop
    // reads the bike's level row.
    EXPECT_EQ(asked, (Strings{"terms 7", "terms 7", "level 1"}));
    EXPECT_EQ(Game::getTerm("vostrelTerm1"), 3);
    EXPECT_EQ(Game::getTerm("vostrelTermNum1"), 5);
    EXPECT_EQ(Game::getTerm("vostrelTerm2"), 16);
    EXPECT_EQ(Game::getTerm("vostrelTermNum2"), 20);
    EXPECT_EQ(ads, (Strings{"hide", "show playing_banner 3"}));
    EXPECT_EQ(pages, Strings{"vostrel7"});

    // The call forms reach the same fake; putting back none brings back the absent list.
    EXPECT_EQ(VostrelLevelList::getLevelList(4)->bonus, 12);
    services::install<services::VostrelLevels>(nullptr);
    EXPECT_FALSE(VostrelLevelList::getClearTerms(7));
    EXPECT_FALSE(VostrelLevelList::getLevelList(4));
    EXPECT_EQ(asked.back(), "level 4");
}

// With the real client and the recording extension: the run's page beacon goes out on Android
// on the install day only.
TEST(RunServices, TheRunReportsItsPageOnAndroidOnTheInstallDay) {
    struct Case {
        const char* platform;
        const char* stageType;
        std::vector<std::string> pages;
    } cases[] = {
        {"Android", "nomal", {"stage3"}},
        {"Android", "vostrel", {"vostrel7"}},
        {"iPhone OS", "nomal", {}},
        {"iPhone OS", "vostrel", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.stageType);
        gametest::GameEnv env;
        env.rt->device().platformName = c.platform;
        auto& ext = testsupport::FakeNativeExtension::install(*env.rt);
        ext.answerWith("getActiveNetworkInfo", 1.0);
        services::install<services::Social>(std::make_unique<social::JovalinService>());
        const auto today = env.clock->localNow();
        SaveData::setInstallYear(today.year);
        SaveData::setInstallDay(today.yearDay);
        SaveData::setChallengeNo(3);
        SaveData::setVostrelStage(7);

        env.startRun(c.stageType);
        Strings pages;
        for (const auto& call : ext.callsOf("asyncUpdateUserAccessPage"))
            pages.push_back(platform::textOf(call.args.at(0)));
        EXPECT_EQ(pages, c.pages);
    }
}

TEST(RunServices, EachContextHasItsOwnServices) {
    gametest::GameEnv env;
    Strings asked;
    services::install<services::VostrelLevels>(std::make_unique<FakeVostrel>(asked));
    {
        // A fresh context starts with the list absent: no terms, no reward, nothing cleared.
        core::GameContext fresh;
        EXPECT_FALSE(VostrelLevelList::getClearTerms(7));
        EXPECT_EQ(VostrelLevelList::checkFriendGet(7), 0);
        EXPECT_FALSE(VostrelLevelList::checkStageClear({}));
        EXPECT_TRUE(VostrelLevelList::getClearTermsList().empty());
    }
    EXPECT_EQ(VostrelLevelList::getClearTerms(7)->terms1, 3);
    EXPECT_EQ(asked, Strings{"terms 7"});
}

} // namespace
