/*
 * Pins down the lottery's reward table: fifteen rows under ids 1 to 15, their pictures and
 * effects, and the texts fetched for them from MultiLanguage. The fixture runs SkillList::init
 * before each of its tests, because getData hands out pointers to rows filled there. The later
 * tests follow the currency word. A stage type picks a word, nameInCurrency puts it in place of
 * the other two in a copy, and itemName does the same starting from an id. Several checks read the
 * row again afterwards, since a swap that reached the shared row would show the wrong word to
 * later readers.
 */
#include "progression/SkillList.hpp"

#include "core/MultiLanguage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// Readers swap the currency word on a copy: the shared row cannot be written through getData.
static_assert(std::is_const_v<std::remove_pointer_t<decltype(SkillList::getData(1))>>);

// Tests on rows use this fixture; the currency test further down is a plain TEST because it passes
// its own strings and reads no row.
class SkillListTest : public ::testing::Test {
protected:
    void SetUp() override { SkillList::init(); }
};

// The ids are compared with literal numbers because the text keys are built from them: moving a
// constant would pair a row with another row's name. Ids 1 to 5 have effect 1 and a picture each,
// while 6 to 15 have effect 0 and share lot_00.png.
TEST_F(SkillListTest, IdsEffectsAndPictures) {
    struct Case {
        int id, expected, effect;
        const char* image;
    };
    const Case cases[] = {
        {SkillList::HIGHER_JUMPS, 1, 1, "lot_01.png"},   {SkillList::LONGER_MAGIC_POT, 2, 1, "lot_02.png"},
        {SkillList::BIGGER_LIGHTS, 3, 1, "lot_03.png"},  {SkillList::NO_MORE_LUCIFER, 4, 1, "lot_04.png"},
        {SkillList::BIKE_REPAIR, 5, 1, "lot_05.png"},    {SkillList::UGLIER_BIRDS, 6, 0, "lot_00.png"},
        {SkillList::UGLIER_CANNONS, 7, 0, "lot_00.png"}, {SkillList::WEIRDER_CAVE, 8, 0, "lot_00.png"},
        {SkillList::DAKADAMA_X2, 9, 0, "lot_00.png"},    {SkillList::DAKADAMA_X4, 10, 0, "lot_00.png"},
        {SkillList::EXP_X2, 11, 0, "lot_00.png"},        {SkillList::EXP_X4, 12, 0, "lot_00.png"},
        {SkillList::BIG_TIME, 13, 0, "lot_00.png"},      {SkillList::DB_KIND_FIX, 14, 0, "lot_00.png"},
        {SkillList::SCORE_UP, 15, 0, "lot_00.png"},
    };
    EXPECT_EQ(SkillList::size(), 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.id, c.expected);
        const auto* row = SkillList::getData(c.id);
        // Fatal because the row is dereferenced next; it ends the whole test, so later ids go
        // unchecked.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->effect, c.effect);
        EXPECT_EQ(row->image, c.image);
    }
}

TEST_F(SkillListTest, NothingOutsideTheIds) {
    // One below the first id, one past the last, and a negative: each must give null rather than a
    // neighbouring row.
    for (int id : {0, 16, -1}) EXPECT_EQ(SkillList::getData(id), nullptr) << id;
}

TEST_F(SkillListTest, RowsCarryTheirTextsAndAreShared) {
    for (int id = 1; id <= 15; ++id) {
        SCOPED_TRACE(id);
        const auto suffix = std::to_string(id);
        // The keys are checked first, so that the comparisons below cannot pass merely because
        // both sides hold the same result for a missing key.
        ASSERT_TRUE(MultiLanguage::has("lot_name_" + suffix));
        ASSERT_TRUE(MultiLanguage::has("lot_explain_" + suffix));
        const auto* row = SkillList::getData(id);
        EXPECT_FALSE(row->name.empty());
        EXPECT_FALSE(row->explain.empty());
        EXPECT_EQ(row->name, MultiLanguage::get("lot_name_" + suffix));
        EXPECT_EQ(row->explain, MultiLanguage::get("lot_explain_" + suffix));
        // The same row for every caller: the names were fetched once, at init.
        EXPECT_EQ(SkillList::getData(id), row);
    }
}

TEST_F(SkillListTest, OnlyTheGemMultipliersNameTheCurrency) {
    for (int id = 1; id <= 15; ++id) {
        const auto& name = SkillList::getData(id)->name;
        const bool carries = name.find("でか玉") != std::string::npos;
        // True for ids 9 and 10 and false for the rest, so the check fails both when a multiplier
        // loses the word and when another row gains it.
        EXPECT_EQ(carries, id == SkillList::DAKADAMA_X2 || id == SkillList::DAKADAMA_X4) << name;
        EXPECT_EQ(name.find("グラサン"), std::string::npos);
        EXPECT_EQ(name.find("おにぎり"), std::string::npos);
    }
    // A reader's swap on its copy leaves the row as the text table gave it.
    std::string shown = SkillList::getData(SkillList::DAKADAMA_X4)->name;
    // The length is in bytes, not characters: three characters take 9 bytes in UTF-8. The word has
    // to be present, since replace throws std::out_of_range when find returns npos.
    shown.replace(shown.find("でか玉"), std::string("でか玉").size(), "グラサン");
    EXPECT_EQ(SkillList::getData(SkillList::DAKADAMA_X4)->name, MultiLanguage::get("lot_name_10"));
}

TEST(SkillListCurrency, EachStageSwapsTheOtherTwoWordsOnACopy) {
    struct Case {
        const char* stageType;
        const char* word;
    } words[] = {{"solvick", "おにぎり"},
                 {"vostrel", "グラサン"},
                 {"nomal", "でか玉"},
                 {"lunbo", "でか玉"},
                 {"", "でか玉"}};
    for (const auto& w : words) EXPECT_EQ(SkillList::currencyWord(w.stageType), w.word) << w.stageType;

    // Each name goes through nameInCurrency with the given word. Both other words are replaced, at
    // every occurrence: "でか玉でか玉" with "おにぎり" gives "おにぎりおにぎり". A name holding none of the three
    // comes back unchanged.
    struct Swap {
        const char* name;
        const char* word;
        const char* shown;
    } swaps[] = {
        {"グラサン4倍", "でか玉", "でか玉4倍"},
        {"おにぎりとグラサンとでか玉", "でか玉", "でか玉とでか玉とでか玉"},
        {"でか玉でか玉", "おにぎり", "おにぎりおにぎり"},
        {"おにぎり2倍", "グラサン", "グラサン2倍"},
        {"スコアアップ", "グラサン", "スコアアップ"},
    };
    for (const auto& s : swaps) {
        const std::string name = s.name;
        EXPECT_EQ(SkillList::nameInCurrency(name, s.word), s.shown) << s.name;
        EXPECT_EQ(name, s.name);
    }
}

} // namespace

namespace {

TEST_F(SkillListTest, ItemNamesAreTheRowsInTheWordGivenForEveryItem) {
    for (int id = 1; id <= SkillList::size(); ++id) {
        // A copy, not a reference: a reference would be compared with itself below and could never
        // show a changed row.
        const std::string row = SkillList::getData(id)->name;
        for (const char* word : {"でか玉", "グラサン", "おにぎり"}) {
            EXPECT_EQ(SkillList::itemName(id, word), SkillList::nameInCurrency(row, word)) << id;
            EXPECT_EQ(SkillList::getData(id)->name, row) << id;
        }
    }
    EXPECT_EQ(SkillList::itemName(SkillList::DAKADAMA_X4, "グラサン"), "グラサン4倍");
    // Ids just outside the range give an empty name here, where getData gives null, so a caller of
    // itemName has no pointer to check.
    EXPECT_EQ(SkillList::itemName(0, "でか玉"), "");
    EXPECT_EQ(SkillList::itemName(SkillList::size() + 1, "でか玉"), "");
}

} // namespace
