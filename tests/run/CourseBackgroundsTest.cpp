// The stage's background, the fever background of pot mode and the pot's attack points.
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace coursetest;
using platform::ObjectPtr;
using Strings = std::vector<std::string>;

// Returns an empty string for an object that is not an image, so a wrong child type shows up as a
// name mismatch. Only the leading "images/" goes; a folder below it stays, as in
// "background/back_stage1_3.png".
std::string imageOf(const platform::DisplayObject& obj) {
    const auto* image = dynamic_cast<const platform::Image*>(&obj);
    if (!image) return {};
    // Named as made, without the image folder.
    const std::string& file = image->file();
    return file.rfind("images/", 0) == 0 ? file.substr(7) : file;
}

bool has(const Strings& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Three gold score 14 in the gold field and nothing as bonus; mixed sets score in the bonus field.
// The figures fit 6 for a gold, 1 for a green and 0 for an orange: 3, 1, 2 gives 6 + 1 + 0 = 7.
TEST(PotPoints, ByTheColoursOfTheSet) {
    struct Case {
        int c1, c2, c3;
        int gold, bonus;
    };
    // 3 gold, 2 orange, 1 green.
    const Case cases[] = {
        {3, 3, 3, 14, 0}, {3, 3, 1, 0, 13}, {3, 1, 2, 0, 7}, {2, 2, 2, 0, 0}, {1, 3, 3, 0, 13}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.c1 << k.c2 << k.c3);
        // A new environment per case, because gold points add up over calls on one course, as the
        // second half of the test shows with 14 + 14 = 28.
        CourseEnv env;
        auto& c = env.startRun();
        c.setSuperDropNumColor1(k.c1);
        c.setSuperDropNumColor2(k.c2);
        c.setSuperDropNumColor3(k.c3);
        c.setDonabeAttackPoint();
        EXPECT_EQ(c.getDonabeAttackPointGold(), k.gold);
        EXPECT_EQ(c.getDonabeAttackPointBonus(), k.bonus);
        // The total is the sum of the two fields, so it has to hold for a gold set as well as for
        // a mixed one.
        EXPECT_EQ(c.getDonabeAttackPoint(), k.gold + k.bonus);
    }
    // A continued gold pot scores the set that called the first one again.
    CourseEnv env;
    auto& c = env.startRun();
    c.setSuperDropNumColor1(3);
    c.setSuperDropNumColor2(3);
    c.setSuperDropNumColor3(3);
    c.setDonabeAttackPoint();
    c.setDonabeAttackPoint();
    EXPECT_EQ(c.getDonabeAttackPointGold(), 28);
    EXPECT_EQ(c.getDonabeAttackPoint(), 28);
}

// Checks the picture lists themselves and then the choice made from them by mode, stage type and
// rival number.
TEST(Backgrounds, PictureByStageAndRival) {
    const auto run = CourseManager::runBackgrounds();
    const auto title = CourseManager::titleBackgrounds();
    EXPECT_EQ(run.size(), 30u);
    // Putting the names in a set drops repeats, so 30 here means that no picture is listed twice.
    EXPECT_EQ(std::set<std::string>(run.begin(), run.end()).size(), 30u);
    EXPECT_EQ(title.size(), 15u);
    EXPECT_TRUE(has(run, "back_10.png") && has(run, "back_18.png") && has(run, "back_34.png") &&
                has(run, "back_kelvarin_3.png"));
    EXPECT_FALSE(has(run, "back_11.png"));
    EXPECT_TRUE(has(title, "back_6.png") && has(title, "back_22.png") && has(title, "back_wumbel_2.png"));
    EXPECT_FALSE(has(title, "back_7.png"));

    struct Stage {
        const char* type;
        size_t count;
        const char* first;
        const char* last;
    };
    const Stage stages[] = {{"youtuber", 5, "back_fizzlow_1.png", "back_fizzlow_5.png"},
                            {"mervane", 1, "back_mervane_1.png", "back_mervane_1.png"},
                            {"kelvarin", 3, "back_kelvarin_1.png", "back_kelvarin_3.png"},
                            {"pelbrix", 7, "back_pelbrix_1.png", "back_pelbrix_7.png"},
                            {"vostrel", 4, "back_vostrel_1.png", "back_vostrel_4.png"},
                            {"solvick", 6, "back_solvick_1.png", "back_solvick_6.png"},
                            {"wumbel", 3, "back_wumbel_1.png", "back_wumbel_3.png"},
                            {"lunbo", 3, "back_lunbo1.png", "back_lunbo3.png"}};
    CourseEnv env;
    for (const auto& k : stages) {
        SCOPED_TRACE(k.type);
        const auto list = CourseManager::stageBackgrounds(k.type);
        // Fatal on purpose: front() and back() below must not be called on an empty list.
        ASSERT_EQ(list.size(), k.count);
        EXPECT_EQ(list.front(), k.first);
        EXPECT_EQ(list.back(), k.last);
        // A stage's own pictures whatever the rival.
        EXPECT_TRUE(has(list, CourseManager::backgroundPicture("run", k.type, 3)));
    }
    // For rivals 3 and 7 on a normal stage the name is fixed by the number and is the same in both
    // modes. The spelling "nomal" has to give the same result as "normal".
    for (const char* mode : {"run", "title"}) {
        EXPECT_EQ(CourseManager::backgroundPicture(mode, "normal", 3), "back_stage1_3.png");
        EXPECT_EQ(CourseManager::backgroundPicture(mode, "nomal", 7), "back_stage1_7.png");
    }
    // For rivals 8 and 12 the picture comes from the list of the mode, so only membership can be
    // checked; repeating it gives a stray name more chances to appear.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(has(run, CourseManager::backgroundPicture("run", "normal", 8)));
        EXPECT_TRUE(has(title, CourseManager::backgroundPicture("title", "nomal", 12)));
    }
}

// The group gets two children whose order matters: the picture group with the backdrop and the sun
// on it, then the sea, which waits at y 1600.
TEST(Backgrounds, CreateBGLaysThePictureTheSunAndTheHiddenSea) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        CourseEnv env(fps);
        // Rival number and stage type are set before the run starts and before createBG, which
        // chooses the picture from them.
        SaveData::setChallengeNo(3);
        GameData::stageType() = "normal";
        auto& c = env.startRun();
        auto bg = platform::Group::create(&env.rt->stage());
        c.createBG(*bg);
        ASSERT_EQ(bg->children().size(), 2u);
        auto& picture = static_cast<platform::Group&>(*bg->children()[0]);
        auto sea = bg->children()[1];
        // The module holds the sea weakly, so it has to be locked here, and it goes away with the
        // group that owns it.
        EXPECT_EQ(CourseManager::module().seaLayer.lock(), sea);
        EXPECT_DOUBLE_EQ(sea->y, 1600);
        ASSERT_EQ(picture.children().size(), 2u);
        EXPECT_EQ(imageOf(*picture.children()[0]), "background/back_stage1_3.png");
        const auto& sun = *picture.children()[1];
        EXPECT_EQ(imageOf(sun), "gimmick_sun.png");
        EXPECT_DOUBLE_EQ(sun.x, 610);
        EXPECT_DOUBLE_EQ(sun.y, 40);
        EXPECT_DOUBLE_EQ(sun.xScale, 0.7);
        const auto& seaPicture = static_cast<platform::Group&>(*sea).children();
        ASSERT_EQ(seaPicture.size(), 1u);
        EXPECT_EQ(imageOf(*seaPicture[0]), "background_sea.png");
        // 18 degrees a second at either rate.
        const double r0 = sun.rotation;
        env.runFor(1000);
        // The step per frame has to follow the frame rate: 0.6 degrees at 30 frames a second and
        // 0.3 at 60 both come to 18 after 1000 ms.
        EXPECT_NEAR(sun.rotation - r0, 18, 1e-6);
        // The course is disposed while its pictures still exist, and the group goes last, because
        // picture and sun are references into its children.
        c.dispose();
        bg->removeSelf();
    }
    CourseEnv env;
    GameData::stageType() = "solvick";
    auto& c = env.startRun();
    auto bg = platform::Group::create(&env.rt->stage());
    c.createBG(*bg);
    auto& picture = static_cast<platform::Group&>(*bg->children()[0]);
    // The solvick stage has its own sun, while its backdrop may be any of the stage's six
    // pictures. The folder is cut off before the lookup, as the list holds bare names.
    EXPECT_EQ(imageOf(*picture.children()[1]), "gimmick_sun_solvick.png");
    EXPECT_TRUE(has(CourseManager::stageBackgrounds("solvick"),
                    imageOf(*picture.children()[0]).substr(std::string("background/").size())));
    bg->removeSelf();
}

// Counting from 1, "abcd3f4h" has 4 as character 7, which is below 5, so it gets 2.5. "abcd2f7h"
// fails there but has 2 as character 5, below 3, so it gets 2.5 too. In "abcd3f9h" neither holds.
// Short names and letters in those places fall back to 1.5.
TEST(FeverBackground, VostrelScaleByDeviceDigits) {
    struct Case {
        const char* architecture;
        double scale;
    };
    // Characters 7 and 5: below 5, or below 3, give the larger picture.
    const Case cases[] = {{"abcd3f4h", 2.5}, {"abcd3f9h", 1.5}, {"abcd9f9h", 1.5},  {"abcd2f7h", 2.5},
                          {"x86_64", 1.5},   {"", 1.5},         {"arm64-v8a", 1.5}, {"abcdef5", 1.5}};
    for (const auto& k : cases)
        EXPECT_DOUBLE_EQ(CourseManager::vostrelFeverScale(k.architecture), k.scale) << k.architecture;
}

// Starts a run on the given stage with an empty background group. The members are destroyed in
// reverse order, so the group pointer is released before the environment whose stage it was put
// on.
struct FeverEnv {
    explicit FeverEnv(const std::string& stage = "normal") {
        GameData::stageType() = stage;
        course = &env.startRun();
        bg = platform::Group::create(&env.rt->stage());
    }
    ~FeverEnv() { bg->removeSelf(); }
    // Searches by name on each call, so the result is null once the fever background has been
    // deleted.
    platform::GroupPtr fever() const {
        for (const auto& c : bg->children())
            if (c->name == "feverBG") return std::static_pointer_cast<platform::Group>(c);
        return nullptr;
    }
    CourseEnv env;
    CourseManager::Course* course;
    platform::GroupPtr bg;
};

// One long scenario on a single course; each part starts from the state and the elapsed time the
// part before has left, so the waits cannot be changed on their own.
TEST(FeverBackground, CreateContinueAndDelete) {
    FeverEnv f;
    auto& c = *f.course;
    auto& s = c.state();
    // The number of loops before the fever is the baseline: two star loops come on top, and
    // deleting must bring the count back to exactly this value.
    const size_t loops0 = c.loops().size();
    c.createFeverBG(*f.bg);
    EXPECT_TRUE(CourseManager::getFever());
    auto fever = f.fever();
    ASSERT_TRUE(fever);
    ASSERT_EQ(fever->children().size(), 1u);
    EXPECT_NEAR(fever->children()[0]->alpha, 0.65, 1e-9);
    ASSERT_TRUE(s.feverStarHead && s.feverStarFoot);
    EXPECT_EQ(imageOf(*s.feverStarHead), "star_02.png");
    // The stars hang on the top layer and not in the fever group, which lets them fade out after
    // that group has been deleted.
    EXPECT_EQ(s.feverStarHead->parent(), f.env.top.get());
    EXPECT_DOUBLE_EQ(s.feverStarHead->anchorX, 0);
    EXPECT_DOUBLE_EQ(s.feverStarFoot->anchorX, 1);
    EXPECT_DOUBLE_EQ(s.feverStarHead->y, 100);
    EXPECT_DOUBLE_EQ(s.feverStarFoot->y, 900);
    EXPECT_EQ(c.loops().size(), loops0 + 2);
    f.env.runFor(500);
    EXPECT_NEAR(s.feverStarHead->alpha, 1, 1e-9);
    EXPECT_NEAR(s.feverStarFoot->alpha, 1, 1e-9);
    // 2 px a frame at 60: 60 px in half a second.
    EXPECT_NEAR(s.feverStarHead->x, 50 - 60, 1e-6);
    EXPECT_NEAR(s.feverStarFoot->x, 640 + 60, 1e-6);

    // The gold continuation's mark grows, then shrinks by itself.
    c.continueFeverBG(*f.bg);
    const auto mark = s.feverContinueMark;
    ASSERT_TRUE(mark);
    EXPECT_EQ(imageOf(*mark), "koukaon02.png");
    // The mark has a timeline of its own: fully grown at 1300 ms, shrunk to 0.1 and invisible at
    // 1800 ms.
    f.env.runFor(1300);
    EXPECT_NEAR(mark->alpha, 1, 1e-6);
    EXPECT_NEAR(mark->xScale, 3, 1e-6);
    EXPECT_NEAR(mark->x, 320, 1e-6);
    EXPECT_NEAR(mark->y, 400, 1e-6);
    f.env.runFor(500);
    EXPECT_NEAR(mark->alpha, 0, 1e-9);
    EXPECT_NEAR(mark->xScale, 0.1, 1e-9);
    // Shown again on the next continuation; the next pot's start shrinks it at once.
    c.continueFeverBG(*f.bg);
    EXPECT_EQ(s.feverContinueMark, mark);
    f.env.runFor(400);
    EXPECT_GT(mark->alpha, 0.5);
    // Ends the mark 400 ms into its growth, while the fever itself goes on.
    c.continueEndFeverBG(*f.bg);
    f.env.runFor(500);
    EXPECT_NEAR(mark->alpha, 0, 1e-9);
    // By now 400 + 500 + 1000 = 1900 ms have passed since the mark was shown again, longer than
    // its full timeline, so a growth or shrink step that had not been cancelled would have brought
    // it back.
    f.env.runFor(1000);
    EXPECT_NEAR(mark->alpha, 0, 1e-9);
    EXPECT_TRUE(f.fever());

    // Deleted: the stars go back to x 50, faded, and stay for the next fever.
    const auto head = s.feverStarHead;
    c.deleteFeverBG(*f.bg);
    EXPECT_FALSE(CourseManager::getFever());
    EXPECT_FALSE(f.fever());
    EXPECT_EQ(c.loops().size(), loops0);
    f.env.runFor(250);
    // Taken halfway through the fade, while the star is still visible; it is the point the next
    // fever has to start from.
    const double midX = head->x;
    EXPECT_GT(head->alpha, 0);
    // A fever again before the stars have faded: they come back from where they stand.
    c.createFeverBG(*f.bg);
    EXPECT_EQ(s.feverStarHead, head);
    f.env.runFor(500);
    EXPECT_NEAR(head->alpha, 1, 1e-9);
    // 60 px from where it stood. A return to x 50 left running from the deletion would pull the
    // star away from this value.
    EXPECT_NEAR(head->x, midX - 60, 1e-6);
    c.deleteFeverBG(*f.bg);
    f.env.runFor(500);
    EXPECT_NEAR(head->alpha, 0, 1e-9);
    EXPECT_NEAR(head->x, 50, 1e-9);
    // The foot star started at 640 but is parked at 50 like the head.
    EXPECT_NEAR(s.feverStarFoot->x, 50, 1e-9);
    EXPECT_FALSE(head->isRemoved());
}

// On this stage the fever picture turns as well, which takes a third loop besides the two for the
// stars.
TEST(FeverBackground, VostrelTurnsItsPictureAndStopsWithTheFever) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        CourseEnv env(fps);
        GameData::stageType() = "vostrel";
        auto& c = env.startRun();
        auto bg = platform::Group::create(&env.rt->stage());
        const size_t loops0 = c.loops().size();
        c.createFeverBG(*bg);
        const auto& fever = static_cast<platform::Group&>(*bg->children().at(0));
        ASSERT_EQ(fever.children().size(), 1u);
        const auto picture = fever.children()[0];
        EXPECT_EQ(imageOf(*picture), "bg_db_vostrel.jpg");
        // The headless device's "x86_64" has no digits there.
        EXPECT_DOUBLE_EQ(picture->xScale, 1.5);
        EXPECT_EQ(c.loops().size(), loops0 + 3);
        env.runFor(1000);
        // −300 degrees a second: 10 a frame at 30 frames a second, 5 at 60. Running both rates
        // catches a step that ignores the frame rate.
        EXPECT_NEAR(picture->rotation, -300, 1e-6);
        c.deleteFeverBG(*bg);
        EXPECT_EQ(c.loops().size(), loops0);
        bg->removeSelf();
    }
}

} // namespace
