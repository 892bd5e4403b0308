// The milestone popups in the chain after a run: opened by the run's tests, one after the
// other, and only on the plain branch.
#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "progression/NankyokuList.hpp"
#include "progression/StationList.hpp"
#include "run/GameEnv.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gametest::GameEnv;
using Names = std::vector<std::string>;

class MilestoneChainTest : public ::testing::Test {
protected:
    MilestoneChainTest() {
        StationList::init();
        NankyokuList::init();
        app::registerScreens();
    }

    // A short run to its end, then the dialogs of the chain in the order they showed, each
    // closed by the back key once grown, until the run has gone.
    Names runAndWalk(const std::string& stageType) {
        env.startRun(stageType);
        env.runFor(600);
        env.rideTo(20);
        env.sendGameover();
        env.runFor(1100);
        Names shown;
        for (int i = 0; i < 12 && env.inRun(); ++i) {
            const auto& dialogs = env.scene().dialogLayer()->children();
            Names now;
            for (const auto& d : dialogs)
                if (!d->name.empty()) now.push_back(d->name);
            EXPECT_LE(now.size(), 1u) << "one dialog at a time";
            if (!now.empty()) shown.push_back(now.back());
            SystemUtility::callBackKeyListener();
            env.runFor(1200);
        }
        EXPECT_FALSE(env.inRun());
        return shown;
    }
    static bool has(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    GameEnv env;
};

TEST_F(MilestoneChainTest, BothRungsReachedOpenTheStationPopupThenTheSouthPole) {
    SaveData::setNoMissDistance(1250);
    SaveData::setTotalDistance(16000);
    const Names shown = runAndWalk("normal");
    const auto station = std::find(shown.begin(), shown.end(), "YamanotesenDialog");
    ASSERT_NE(station, shown.end());
    ASSERT_NE(station + 1, shown.end());
    EXPECT_EQ(*(station + 1), "NankyokuDialog");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "YamanotesenDialog"), 1);
    EXPECT_EQ(SaveData::getStation().toInt(-1), 4);
    EXPECT_EQ(SaveData::getNankyoku().toInt(-1), 2);
    EXPECT_EQ(SaveData::getFlgYamanotesen().toInt(-1), 1);
    EXPECT_EQ(SaveData::getFlgNankyoku().toInt(-1), 1);
}

TEST_F(MilestoneChainTest, AnEventRunOpensNeitherAndTheNextPlainRunDoes) {
    SaveData::setNoMissDistance(1250);
    SaveData::setTotalDistance(16000);
    const Names event = runAndWalk("lunbo");
    EXPECT_FALSE(has(event, "YamanotesenDialog"));
    EXPECT_FALSE(has(event, "NankyokuDialog"));
    EXPECT_EQ(SaveData::getStation().toInt(-1), 0);
    EXPECT_EQ(SaveData::getNankyoku().toInt(-1), 0);

    const Names plain = runAndWalk("normal");
    EXPECT_TRUE(has(plain, "YamanotesenDialog"));
    EXPECT_TRUE(has(plain, "NankyokuDialog"));
    EXPECT_EQ(SaveData::getStation().toInt(-1), 4);

    // At the last station, no station popup follows again.
    SaveData::setNoMissDistance(4800);
    EXPECT_TRUE(has(runAndWalk("normal"), "YamanotesenDialog"));
    EXPECT_EQ(SaveData::getStation().toInt(-1), 30);
    EXPECT_FALSE(has(runAndWalk("normal"), "YamanotesenDialog"));
}

} // namespace
