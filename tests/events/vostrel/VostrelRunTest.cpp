// The run's readers with the real Vostrel list in force: the HUD's terms of the current stage,
// the colours the colour-fixing item keeps and the pot bonus of the bike-6 level.
#include "run/GameEnv.hpp"

#include "events/vostrel/VostrelLevelList.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(VostrelRun, TheRunReadsTheCurrentStagesTermsAndTheBikeLevelsBonus) {
    gametest::GameEnv env;
    services::install<services::VostrelLevels>(std::make_unique<events::VostrelLevels>());
    SaveData::setVostrelStage(9); // one orange big gem
    SaveData::setSkillNo(SkillList::DB_KIND_FIX);
    env.startRun("vostrel");
    EXPECT_EQ(Game::getTerm("vostrelTerm1"), TERM_DK_ORANGE);
    EXPECT_EQ(Game::getTerm("vostrelTermNum1"), 1);
    EXPECT_EQ(Game::getTerm("vostrelTerm2"), 0);
    EXPECT_NE(gametest::findImage(*env.scene().hudLayer(), "vostrel_gem1.png"), nullptr);
    EXPECT_EQ(CourseManager::dbKindFixColours()[0], TERM_DK_ORANGE - TERM_DK_GREEN);

    const auto services = Game::defaultServices();
    EXPECT_EQ(services.vostrelBonus(3), 12);
    EXPECT_EQ(services.vostrelBonus(10), 20);
    EXPECT_EQ(services.vostrelBonus(11), 0); // no such level
    EXPECT_EQ(services.clearTerms("vostrel", 61).terms1, 0);
}

} // namespace
