// The run's readers with the Wumbel, Solvick and Lunbo lists in force: the HUD shows the
// current stage's terms and their big-gem colours, and the colour-fixing item keeps the colour
// a Wumbel stage asks for.
#include "run/GameEnv.hpp"

#include "events/lunbo/LunboLevelList.hpp"
#include "events/solvick/SolvickLevelList.hpp"
#include "events/wumbel/WumbelLevelList.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The big-gem icons of the term slots (the HUD's row of collected gems sits higher).
std::vector<const platform::Image*> termGemIcons(const platform::DisplayObject& hud) {
    // The two rows of icons share one image file, so only the height of 190 tells the term slots
    // apart. The icons keep the order in which they were collected, and the pointers refer into
    // the HUD without owning anything.
    std::vector<const platform::Image*> all, icons;
    gametest::collectImages(hud, all);
    for (const auto* img : all)
        if (img->file() == "images/item_score.png" && img->y == 190) icons.push_back(img);
    return icons;
}

TEST(EventListsRun, TheHudShowsTheCurrentStagesTermsFromTheLists) {
    const platform::Color green{0, 0.52, 0.78, 1}, orange{1, 0.4, 0, 1};
    struct Case {
        const char* stageType;
        int stage;
        // A code says what is asked and its goal how much of it. A stage with a single term leaves
        // the second pair empty, and the game must then report no value for it.
        std::optional<double> code1, goal1, code2, goal2;
        std::optional<double> iconX; // the one gem icon, if any
        platform::Color tint;
    };
    // The icon's place follows from its slot: 42 when the big gem is the first of two terms, 342
    // when it is the second, and 192, midway between them, when it is the only term.
    const Case cases[] = {
        {"wumbel", 10, TERM_SCORE, 50000, TERM_DK_GREEN, 1, 342, green},
        {"wumbel", 6, TERM_DK_ORANGE, 1, TERM_JUMP, 5, 42, orange},
        {"solvick", 1, TERM_SCORE, 50000, TERM_JUMP, 30, std::nullopt, {}},
        {"lunbo", 7, TERM_DISTANCE, 300, std::nullopt, std::nullopt, std::nullopt, {}},
        {"lunbo", 36, TERM_DK_ORANGE, 1, std::nullopt, std::nullopt, 192, orange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageType << " stage " << c.stage);
        // Each case builds a new environment. The lists are installed and the stages saved before
        // startRun, so that the run's terms come from them.
        gametest::GameEnv env;
        services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
        services::install<services::SolvickLevels>(std::make_unique<events::SolvickLevels>());
        services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
        // All three ladders get the same stage, so the case needs no branch; the stage type passed
        // to startRun decides which list is read.
        SaveData::setWumbelStage(c.stage);
        SaveData::setSolvickStage(c.stage);
        SaveData::setLunboStage(c.stage);
        env.startRun(c.stageType);
        ASSERT_TRUE(env.scene().isOpenTerms());
        EXPECT_EQ(Game::getTerm("vostrelTerm1"), c.code1);
        EXPECT_EQ(Game::getTerm("vostrelTermNum1"), c.goal1);
        EXPECT_EQ(Game::getTerm("vostrelTerm2"), c.code2);
        EXPECT_EQ(Game::getTerm("vostrelTermNum2"), c.goal2);
        const auto icons = termGemIcons(*env.scene().hudLayer());
        // Must stop the test on a wrong count, since icons[0] is read below.
        ASSERT_EQ(icons.size(), c.iconX ? 1u : 0u);
        if (c.iconX) {
            EXPECT_EQ(icons[0]->x, *c.iconX);
            EXPECT_EQ(icons[0]->tint.r, c.tint.r);
            EXPECT_EQ(icons[0]->tint.g, c.tint.g);
            EXPECT_EQ(icons[0]->tint.b, c.tint.b);
        }
    }
}

TEST(EventListsRun, ALadderDoneShowsNoTerms) {
    for (const char* stageType : {"wumbel", "solvick", "lunbo"}) {
        gametest::GameEnv env;
        services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
        services::install<services::SolvickLevels>(std::make_unique<events::SolvickLevels>());
        services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
        // Each number is one past the end of its ladder, for example 61 after Wumbel's 60 stages,
        // so there is no current stage whose terms could be shown.
        SaveData::setWumbelStage(61);
        SaveData::setSolvickStage(11);
        SaveData::setLunboStage(106);
        env.startRun(stageType);
        EXPECT_FALSE(env.scene().isOpenTerms()) << stageType;
    }
}

TEST(EventListsRun, TheColourFixingItemKeepsTheWumbelStagesColour) {
    gametest::GameEnv env;
    services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
    SaveData::setWumbelStage(6); // an orange big gem first
    // The item only takes effect in a run that starts with it, so the skill is saved before
    // startRun, as is the stage.
    SaveData::setSkillNo(SkillList::DB_KIND_FIX);
    env.startRun("wumbel");
    // Colours are counted from green, so a term code turns into a colour by subtracting the green
    // code: green gives 0, and orange its distance from green.
    EXPECT_EQ(CourseManager::dbKindFixColours()[0], TERM_DK_ORANGE - TERM_DK_GREEN);
}

} // namespace
