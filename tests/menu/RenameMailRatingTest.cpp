// The name dialog with its field, the support-mail dialog's form and the rating prompts: what
// each stores and saves, what leaves the game (social update, mail, store page) and when the
// buttons answer.
#include "core/GameConst.hpp"
#include "core/MultiLanguage.hpp"
#include "core/Toast.hpp"
#include "menu/Evaluation2Dialog.hpp"
#include "menu/MailFAQDialog.hpp"
#include "menu/MenuDialogRig.hpp"
#include "menu/RateDialog.hpp"
#include "menu/RenameDialog.hpp"
#include "menu/evaluationDialog.hpp"
#include "platform/NativeUi.hpp"
#include "services/Social.hpp"

#include <fstream>

namespace {

using namespace menutest;

struct RecordingSocial final : services::Social {
    explicit RecordingSocial(Strings& s) : calls(s) {}
    void asyncUpdateDisplayName(const std::optional<std::string>& name) override {
        calls.push_back(name.value_or("<none>"));
    }
    Strings& calls;
};

// Keeps the log, unlike a rig that drops it, because the store page case counts log lines. The
// toast layer is made here since the rename shows a toast and toastShows reads that layer.
class MenuPromptsTest : public MenuDialogTest {
protected:
    MenuPromptsTest() : MenuDialogTest(KeepLog) {
        services::install<services::Social>(std::make_unique<RecordingSocial>(social));
        Toast::createLayer();
    }
    // Looks for one match among all texts, as a shadowed toast holds its text more than once.
    bool toastShows(const std::string& text) const {
        std::vector<const Text*> all;
        collectTexts(*Toast::layer(), all);
        return std::any_of(all.begin(), all.end(), [&](const Text* t) { return t->text() == text; });
    }
    // Writes the record file directly, past SaveData, so a case can leave broken content there.
    // The stream is a temporary and closes at the end of the statement, so the text is on file
    // before a dialog looks at it.
    void writeRecord(const std::string& text) {
        std::ofstream(rt->files().path(SaveData::CURRENT_FILE), std::ios::binary) << text;
    }
    // The list grows over the whole test, so cases compare it with an earlier size. The cast to a
    // reference throws if the runtime holds another kind of opener.
    const std::vector<std::string>& opened() {
        return dynamic_cast<RecordingUrlOpener&>(rt->urlOpener()).opened();
    }
    const std::vector<MailRequest>& mails() {
        return dynamic_cast<RecordingMailComposer&>(rt->mailComposer()).requests();
    }
    Strings social;
};

// The switch is tried as a number and as a string, since a record may hold either: 1 and "1" count
// as on, 0 and "0" as off. The last case shows that an empty name is stored and sent like any
// other.
TEST_F(MenuPromptsTest, RenameStoresAndSavesTheNameAndTellsTheSocialServiceOnlyWhenItIsOn) {
    struct Case {
        nlohmann::json isOn;
        std::string name;
        bool told;
    } cases[] = {
        {1, "たろう", true}, {"1", "jiro", true}, {0, "三郎", false}, {"0", "shiro", false}, {1, "", true}};
    for (const auto& c : cases) {
        social.clear();
        SaveData::setIsJovalinOn(c.isOn);
        RenameDialog::open(*layer, recorder());
        frames(kTweenFrames);
        auto field = RenameDialog::field();
        ASSERT_NE(field, nullptr);
        field->setText(c.name);
        // Taken right before the press, so that only the button's own save is counted.
        const auto saves = SaveData::saveCount();
        ASSERT_TRUE(tapText("名前変更"));
        EXPECT_EQ(SaveData::getPlayerName().asText("<none>"), c.name) << c.isOn;
        EXPECT_EQ(SaveData::saveCount(), saves + 1);
        // An empty list means no call at all; for the empty name the list must hold one empty
        // string.
        EXPECT_EQ(social, c.told ? Strings{c.name} : Strings{}) << c.isOn;
        EXPECT_TRUE(toastShows("名前を変更したよ!"));
        EXPECT_TRUE(RenameDialog::isOpen()) << "the dialog stays";
        // The button leaves the dialog open, so each round has to close it before the next one
        // opens another.
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames);
    }
    // Neither list is cleared between rounds, so five rounds must leave exactly five entries in
    // each.
    EXPECT_EQ(events, Strings(std::size(cases), "closed")) << "no \"willClose\"";
    EXPECT_EQ(screens, Strings(std::size(cases), "name_input_dialog"));
    // The last name, empty, comes back from the file.
    SaveData::setPlayerName("x");
    // The "x" was only set in memory; loading replaces it by what the last press wrote to the
    // file.
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getPlayerName().asText("<none>"), "");
}

TEST_F(MenuPromptsTest, TheNameFieldHoldsTheNameIsCutWhileTypedAndTheButtonsWaitForTheGrowth) {
    SaveData::setPlayerName("ゼンリ");
    RenameDialog::open(*layer, recorder());
    auto field = RenameDialog::field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "ゼンリ");
    // The count is kept for the whole test: the presses while growing and while shrinking are both
    // compared with it.
    const auto saves = SaveData::saveCount();
    // The press does hit the button, which is already there; it just has no effect yet.
    ASSERT_TRUE(tapText("名前変更"));
    backKey();
    EXPECT_EQ(SaveData::saveCount(), saves) << "inert while growing";
    EXPECT_TRUE(RenameDialog::isOpen());
    frames(kTweenFrames);

    ASSERT_TRUE(tapNamed("nameField"));
    EXPECT_TRUE(field->isFocused());
    rt->queueText("あいうえおか");
    frames(1);
    // Three characters were there and six are typed; five fit and the last is dropped. At three
    // bytes for each of these characters, 8 times 3 makes 24, so the cut falls between characters
    // and not within one.
    EXPECT_EQ(field->text(), "ゼンリあいうえお") << "eight characters, 24 bytes";
    rt->queueKey("return", KeyPhase::Down);
    frames(1);
    EXPECT_FALSE(rt->keyboard().isShown()) << "a submit dismisses the keyboard";

    // Focuses the field once more, so that closing has a keyboard to dismiss.
    ASSERT_TRUE(tapNamed("nameField"));
    backKey();
    EXPECT_FALSE(rt->keyboard().isShown()) << "closing dismisses it";
    // The dialog is still in the tree while it shrinks, so the button can be hit, but the name
    // must not be saved any more.
    ASSERT_TRUE(tapText("名前変更"));
    frames(kTweenFrames);
    EXPECT_EQ(SaveData::saveCount(), saves) << "inert while shrinking";
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

// Whether the button exists and whether the record is attached are separate questions: the first
// needs only a file, even an empty one, the second needs content that reads as complete JSON. The
// half-written case lacks just its last brace.
TEST_F(MenuPromptsTest, TheMailFormCarriesTheModelAndTheRecordOnlyWhenItIsIntact) {
    rt->settings().set("support_mail", "help@a.example");
    rt->device().model = "TestPhone 3";
    const std::string body = "機種 : TestPhone 3\nお問い合わせ内容を記入してください。\n";
    struct Case {
        const char* what;
        std::optional<std::string> record;
        bool button, attached;
    } cases[] = {
        {"intact", std::string("{\"main\":{\"a\":1}}"), true, true},
        {"half written", std::string("{\"main\":{\"a\":1}"), true, false},
        {"empty", std::string(), true, false},
        {"missing", std::nullopt, false, false},
    };
    // Mails pile up across the cases, so the expected total rises only where a button was there to
    // press.
    size_t sent = 0;
    for (const auto& c : cases) {
        // Clears away the file of the round before; removing a file that doesn't exist is no
        // error. The missing case then writes none.
        std::filesystem::remove(rt->files().path(SaveData::CURRENT_FILE));
        if (c.record) writeRecord(*c.record);
        MailFAQDialog::open(*layer, recorder());
        frames(kTweenFrames);
        EXPECT_TRUE(shows("ゲーム内容で気になる箇所や")) << c.what;
        EXPECT_TRUE(shows("他のメーラーで送信お願い致します。"));
        // tapText tells whether it found the button, so the same line also checks that there is
        // none when the record is missing.
        EXPECT_EQ(tapText("お問い合わせ"), c.button) << c.what;
        if (c.button) {
            ASSERT_EQ(mails().size(), ++sent) << c.what;
            const MailRequest& m = mails().back();
            EXPECT_EQ(m.to, "help@a.example");
            EXPECT_EQ(m.subject, "VelkaroZev お問い合わせ");
            EXPECT_EQ(m.body, body);
            EXPECT_EQ(m.attachments, c.attached
                                         ? std::vector<std::string>{rt->files().path(SaveData::CURRENT_FILE)}
                                         : std::vector<std::string>{})
                << c.what;
        }
        // Forgets the earlier rounds, so that exactly one "willClose" and one "closed" are
        // expected here.
        events.clear();
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    }
    // Four cases, but the one without a file has no button and sends nothing.
    EXPECT_EQ(mails().size(), 3u);
}

TEST_F(MenuPromptsTest, TheMailButtonActsWhileTheDialogGrowsButTheCloseWaits) {
    // One brace too many, so this isn't valid JSON; the button needs the file to exist and nothing
    // more.
    writeRecord("{}}");
    MailFAQDialog::open(*layer, recorder());
    ASSERT_TRUE(tapText("お問い合わせ"));
    EXPECT_EQ(mails().size(), 1u);
    // Both ways to close are tried while the dialog grows, and neither may send even "willClose".
    ASSERT_TRUE(tapNamed("close"));
    backKey();
    EXPECT_TRUE(events.empty());
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(screens, Strings{"MailFAQ_dialog"});
}

// "rate" stores true. "decline" alternates by itself: its first press stores true, its second
// false, whatever was stored before. The last case proves it: merely inverting the stored flag
// would go true, false, true, yet false is expected.
TEST_F(MenuPromptsTest, EachPressOfThePromptStoresTheFlagAndSavesAndTheLastOneStands) {
    rt->settings().set("store_url_android", "https://play.example/velkaro");
    struct Case {
        Strings presses;
        bool flag;
    } cases[] = {
        {{}, false},
        {{"rate"}, true},
        {{"decline"}, true},
        {{"decline", "decline"}, false},
        {{"rate", "decline", "decline"}, false},
    };
    for (const auto& c : cases) {
        // Reset before the counts are taken, so each case starts unflagged and only the presses
        // add to the saves.
        SaveData::setEvalution(false);
        const auto saves = SaveData::saveCount();
        const size_t pages = opened().size();
        Evaluation2Dialog::open(*layer, recorder());
        // Only the close waits for the growth.
        for (const auto& p : c.presses) ASSERT_TRUE(tapNamed(p));
        EXPECT_EQ(SaveData::getEvalution().asBool(), c.flag) << c.presses.size();
        // One save for each press, also when the flag keeps its value.
        EXPECT_EQ(SaveData::saveCount(), saves + static_cast<int64_t>(c.presses.size()));
        // Only "rate" opens the store page, so "decline" must not add to the opened addresses.
        const auto rates = std::count(c.presses.begin(), c.presses.end(), "rate");
        EXPECT_EQ(opened().size(), pages + rates);
        // The close button is inert until the growth ends, and the dialog has to be gone before
        // the next case.
        frames(kTweenFrames);
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames);
    }
    // "rate" occurs in two of the cases, hence two openings of the Android address.
    EXPECT_EQ(opened(), Strings(2, "https://play.example/velkaro"));
    EXPECT_EQ(screens, Strings(std::size(cases), "evaluation2_dialog"));
}

TEST_F(MenuPromptsTest, TheSettingsRatingOpensTheStorePageOfItsPlatformAndStoresNothing) {
    // Set before the dialog opens. Both addresses are given, so taking the wrong one would be
    // seen.
    rt->device().platformName = "iPhone OS";
    rt->settings().set("store_url_android", "https://play.example/velkaro");
    rt->settings().set("store_url_ios", "https://apps.example/velkaro");
    evaluationDialog::open(*layer, recorder());
    EXPECT_EQ(countImages(*layer, "lot_05.png"), 2);
    const auto saves = SaveData::saveCount();
    ASSERT_TRUE(tapText("評価する"));
    EXPECT_EQ(opened(), Strings{"https://apps.example/velkaro"});
    // Unlike the other prompt, this one leaves the saved flag and the record alone.
    EXPECT_EQ(SaveData::saveCount(), saves);
    EXPECT_FALSE(SaveData::getEvalution().asBool());

    // Without an address nothing opens; it is told once.
    rt->settings().set("store_url_ios", "");
    // Pressed twice without an address: the opened list stays at one entry from before, and the
    // log names the missing setting once, not once per press.
    ASSERT_TRUE(tapText("評価する"));
    ASSERT_TRUE(tapText("評価する"));
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(loggedWith("store_url_ios"), 1u);
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
}

// The answer is checked right after show() with no frame run, so "later" must come from within the
// call and not from a later event.
TEST(RateDialogTest, WithThePlugInOffTheAnswerIsLaterBeforeShowReturnsAndOnItGetsTheFiveTexts) {
    testsupport::HeadlessEnv env({.context = true, .log = testsupport::HeadlessEnv::DropLog});
    std::vector<RateDialogService::Texts> asked;
    // Answers at once from inside the call and keeps the texts it was handed.
    auto plugin = [&](const RateDialogService::Texts& t, RateDialogService::Answer a) {
        asked.push_back(t);
        a("yes");
    };
    Strings answers;
    // Built without the second argument, the service takes the build's own switch; the two below
    // set it by hand.
    RateDialogService(plugin).show([&](const std::string& a) { answers.push_back(a); });
    EXPECT_EQ(answers, Strings{"later"}) << "the build's switch is off";
    RateDialogService(plugin, false).show([&](const std::string& a) { answers.push_back(a); });
    RateDialogService(plugin, true).show([&](const std::string& a) { answers.push_back(a); });
    EXPECT_EQ(answers, (Strings{"later", "later", "yes"}));
    // Three calls to show(), one question: while switched off the plug-in isn't even called.
    ASSERT_EQ(asked.size(), 1u);
    // In order: the title, the message from the language table, then the labels of the three
    // buttons.
    EXPECT_EQ(asked[0],
              (RateDialogService::Texts{"ゼンリを応援してね!", MultiLanguage::get("sys_message_rate"),
                                        "レビューする", "しない", "あとで"}));
}

} // namespace
