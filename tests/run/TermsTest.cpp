// The HUD term slots: each term's text and bar by code, the reached text and its toast once per
// slot, and the counters redrawing only the slot that shows them.
#include "run/GameEnv.hpp"

#include "run/Terms.hpp"
#include "services/ClearTerms.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A slot that was never built reads as empty text, so a comparison fails without dereferencing
// null.
std::string slotText(const std::shared_ptr<DrawUtility::ShadowText>& t) { return t ? t->front->text() : ""; }

// Also checks that every matching toast sits at height 230. The check does not abort, so the count
// is returned even when it fails.
int toastCount(const std::string& text) {
    const auto ys = gametest::toastsShowing(text);
    for (double y : ys) EXPECT_EQ(y, 230);
    return static_cast<int>(ys.size());
}

// A run whose slot 1 has the given term (slot 2 a code-5 term that is never redrawn).
struct TermRun {
    // The order matters: the bike and the terms must be in place before startRun builds the slots.
    // The lambda copies code and goal because it is kept in env and may be called after this
    // constructor has returned.
    explicit TermRun(const std::string& stageType, int code, int goal, int bike = 1) {
        SaveData::setZenriCurrentNo(bike);
        env.clearTerms = [code, goal](const std::string&, int) {
            ClearTermRow r;
            r.terms1 = code;
            r.trnum1 = goal;
            r.terms2 = TERM_DB_GREEN;
            r.trnum2 = 1;
            return r;
        };
        env.startRun(stageType);
    }
    std::string text1() { return slotText(env.scene().termText1()); }
    double bar1() { return Game::loadingBar1()->xScale; }
    gametest::GameEnv env;
};

// Each call adds one, so a goal is reached by single steps as in play, never by a jump.
void count(const char* key, int n) {
    for (int i = 0; i < n; ++i) CharaManager::addTermsCount(key);
}

TEST(Terms, EachCodeShowsItsLabelCountAndGoal) {
    // The bar is count / goal, so 5 of 20 gives 0.25. At no progress its scale is 0.0001, not 0.
    // The label can depend on the stage type too: TERM_DK_GREEN reads differently in vostrel and
    // wumbel.
    struct Case {
        const char* stageType;
        int code;
        int goal;
        const char* key; // the counter counted, if any
        int n;
        const char* text;
        double bar;
    };
    const Case cases[] = {
        {"vostrel", TERM_DK_GREEN, 4, "termsDKGreen", 1, "グラサン : 1/4", 0.25},
        {"wumbel", TERM_DK_GREEN, 4, "termsDKGreen", 1, "でか玉 : 1/4", 0.25},
        {"vostrel", TERM_DK_GOLD, 2, "termsDKGold", 1, "グラサン : 1/2", 0.5},
        {"lunbo", TERM_DK_ORANGE, 2, "termsDKOrange", 0, "でか玉 : 0/2", 0.0001},
        {"wumbel", TERM_DB_NUM, 3, "termsDBNum", 0, "土鍋 : 0/3", 0.0001},
        {"wumbel", TERM_GOOD, 10, "termsGood", 5, "いいね！ : 5/10", 0.5},
        {"wumbel", TERM_CANNON, 4, "termsCannon", 1, "大砲 : 1/4", 0.25},
        {"wumbel", TERM_MOTOR, 2, "termsMotor", 1, "扇風機 : 1/2", 0.5},
        {"wumbel", TERM_PROPELLER, 2, "termsPropeller", 1, "竹とんぼ : 1/2", 0.5},
        {"wumbel", TERM_CAVE, 2, "termsCave", 1, "洞窟入る : 1/2", 0.5},
        {"wumbel", TERM_JUMP, 20, "termsJump", 5, "ジャンプ : 5/20", 0.25},
        {"lunbo", TERM_BEE_DAMA, 20, "termsBeeDama", 10, "ビー玉 : 10/20", 0.5},
        // No label: the slot keeps its starting text while the counter counts.
        {"wumbel", TERM_DB_GREEN, 1, "termsDBGreen", 3, "-", 0.0001},
        {"wumbel", TERM_DB_ORANGE, 1, "termsDBOrange", 3, "-", 0.0001},
        {"vostrel", TERM_DB_GOLD, 1, "termsDBGold", 3, "-", 0.0001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageType << " code " << c.code);
        TermRun run(c.stageType, c.code, c.goal);
        count(c.key, c.n);
        EXPECT_EQ(run.text1(), c.text);
        EXPECT_DOUBLE_EQ(run.bar1(), c.bar);
        // The count is kept even for codes that draw nothing.
        EXPECT_EQ(CharaManager::getTermsCount(c.key), c.n);
        // The labelled rows stay below their goals. The unlabelled ones pass a goal of 1 with 3
        // counts and still leave the slot open.
        EXPECT_EQ(CharaManager::getIsTermClear(1), false);
    }
}

TEST(Terms, ScoreDistanceAndBikeTerms) {
    {
        // Each TermRun has a block of its own, so one game environment is torn down before the
        // next is built.
        TermRun run("wumbel", TERM_SCORE, 50000);
        EXPECT_EQ(run.text1(), "-"); // drawn by the scoring loop, not at the start
        CharaManager::getTermTxt1(TERM_SCORE, 0);
        EXPECT_EQ(run.text1(), "スコア : 50000");
        EXPECT_DOUBLE_EQ(run.bar1(), 0.0001);
        // The text shows the goal and not the score reached; only the bar moves. It uses the
        // unrounded score: 25000.7 / 50000 = 0.500014.
        CharaManager::getTermTxt1(TERM_SCORE, 25000.7);
        EXPECT_EQ(run.text1(), "スコア : 50000");
        EXPECT_NEAR(run.bar1(), 0.500014, 1e-6);
        CharaManager::getTermTxt1(TERM_SCORE, 60000);
        EXPECT_EQ(run.text1(), "★スコア クリア");
        // 60000 / 50000 would be 1.2, but a full bar stops at 1.
        EXPECT_DOUBLE_EQ(run.bar1(), 1);
        EXPECT_EQ(CharaManager::getIsTermClear(1), true);
    }
    {
        TermRun run("wumbel", TERM_DISTANCE, 712);
        run.env.rideTo(412);
        EXPECT_EQ(run.text1(), "距離 : 412/712");
        EXPECT_DOUBLE_EQ(run.bar1(), 412.0 / 712.0);
    }
    struct Bike {
        int bike;
        const char* text;
        double bar;
    };
    // The goal of 6 is a bike number, not an amount, so the bar is either full or empty and never
    // in between.
    for (const Bike b : {Bike{6, "ヴォストレルで走るクリア", 1}, Bike{1, "ヴォストレルで走る", 0.0001}}) {
        SCOPED_TRACE(b.bike);
        TermRun run("vostrel", TERM_ZENRI, 6, b.bike);
        EXPECT_EQ(run.text1(), b.text);
        EXPECT_DOUBLE_EQ(run.bar1(), b.bar);
        // No toast, and the slot stays open.
        EXPECT_EQ(toastCount("★ヴォストレルで走る クリア"), 0);
        // Riding the right bike fills the bar but does not mark the slot as reached, since the
        // term is decided when the run is settled.
        EXPECT_EQ(CharaManager::getIsTermClear(1), false);
    }
}

TEST(Terms, AReachedGoalToastsOncePerSlot) {
    gametest::GameEnv env;
    // Both slots watch the same counter with goals 2 and 3, so one count can finish the first slot
    // while the second is still going.
    env.clearTerms = [](const std::string&, int) {
        ClearTermRow r;
        r.terms1 = TERM_JUMP;
        r.trnum1 = 2;
        r.terms2 = TERM_JUMP;
        r.trnum2 = 3;
        return r;
    };
    env.startRun("wumbel");
    count("termsJump", 2);
    EXPECT_EQ(slotText(env.scene().termText1()), "★ジャンプ クリア");
    EXPECT_EQ(slotText(env.scene().termText2()), "ジャンプ : 2/3");
    EXPECT_EQ(toastCount("★ジャンプ クリア"), 1);
    // The total is now 7. The second slot was reached at 3, and the counts after that add no
    // toast, so two toasts in all stand for two slots.
    count("termsJump", 5);
    EXPECT_EQ(slotText(env.scene().termText1()), "★ジャンプ クリア");
    EXPECT_EQ(slotText(env.scene().termText2()), "★ジャンプ クリア");
    EXPECT_DOUBLE_EQ(Game::loadingBar2()->xScale, 1);
    EXPECT_EQ(toastCount("★ジャンプ クリア"), 2);
    // Asking for the toast directly changes nothing either: a slot that has shown its toast does
    // not show it again.
    CharaManager::toastShow("ジャンプ", 1);
    CharaManager::toastShow("ジャンプ", 2);
    EXPECT_EQ(toastCount("★ジャンプ クリア"), 2);
    EXPECT_EQ(CharaManager::getTermsCount("termsJump"), 7);
}

TEST(Terms, ACounterRedrawsOnlyTheSlotThatShowsIt) {
    gametest::GameEnv env;
    env.clearTerms = [](const std::string&, int) {
        ClearTermRow r;
        r.terms1 = TERM_BEE_DAMA;
        r.trnum1 = 20;
        r.terms2 = TERM_JUMP;
        r.trnum2 = 5;
        return r;
    };
    env.startRun("wumbel");
    auto& scene = env.scene();
    // A marker text that the game never writes: if it is still there after a count, the slot was
    // not redrawn.
    Game::setVostrelTermTxt2("two");
    CharaManager::addTermsCount("termsBeeDama");
    EXPECT_EQ(slotText(scene.termText1()), "ビー玉 : 1/20");
    EXPECT_EQ(slotText(scene.termText2()), "two");
    Game::setVostrelTermTxt1("one");
    CharaManager::addTermsCount("termsJump");
    // Neither slot shows this counter, so nothing is redrawn, but the count is kept, as the last
    // line checks.
    CharaManager::addTermsCount("termsGood");
    EXPECT_EQ(slotText(scene.termText1()), "one");
    EXPECT_EQ(slotText(scene.termText2()), "ジャンプ : 1/5");
    // An unknown key is accepted without effect: slot 1 keeps its marker and no count is stored
    // under the name.
    CharaManager::addTermsCount("termsNothing");
    EXPECT_EQ(slotText(scene.termText1()), "one");
    EXPECT_FALSE(CharaManager::getTermsCount("termsNothing"));
    EXPECT_EQ(CharaManager::getTermsCount("termsGood"), 1);
}

TEST(Terms, ARunWithoutTermsDrawsNothingAndStillCounts) {
    gametest::GameEnv env;
    auto& scene = env.startRun("normal");
    // The rest of the test means nothing if the run has terms, so it stops here in that case.
    ASSERT_FALSE(scene.isOpenTerms());
    std::vector<std::string> before;
    gametest::collectTexts(*scene.hudLayer(), before);
    count("termsBeeDama", 25);
    // Direct drawing calls are tried as well as counting, since the scoring loop draws the score
    // term that way. The score of 1e9 would pass any goal if a term were open.
    CharaManager::getTermTxt1(TERM_BEE_DAMA, 0);
    CharaManager::getTermTxt2(TERM_SCORE, 1e9);
    std::vector<std::string> after;
    gametest::collectTexts(*scene.hudLayer(), after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(CharaManager::getTermsCount("termsBeeDama"), 25);
    EXPECT_EQ(toastCount("★ビー玉 クリア"), 0);
    EXPECT_EQ(toastCount("★スコア クリア"), 0);
}

} // namespace
