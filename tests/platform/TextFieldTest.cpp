// The single-line field: what typing, composing and editing leave in it, the keyboard's focus,
// and SDL's text events turned into the runtime's text queue.
#include "platform/TextField.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "support/HeadlessEnv.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace platform;

const std::string kJa = "名"; // three bytes

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Puts a field centred at (320, 400) on the stage, with a limit of 24 bytes, which is eight
// three-byte characters. Input is queued on the runtime and reaches the field only when a frame is
// stepped, so the helpers end with one.
class TextFieldTest : public testsupport::HeadlessTest {
protected:
    TextFieldTest() : HeadlessTest({.log = DropLog}) {
        field = TextField::create(&rt->stage(), 320, 100, 36);
        field->x = 320;
        field->y = 400;
        field->setMaxBytes(24);
    }
    // Began and Ended are delivered in the same frame; the tap gives the field the keyboard's
    // focus, without which queued text goes nowhere.
    void tapField() {
        rt->queueTouch(TouchPhase::Began, 320, 400);
        rt->queueTouch(TouchPhase::Ended, 320, 400);
        frames(1);
    }
    void key(const std::string& name) {
        rt->queueKey(name, KeyPhase::Down);
        rt->queueKey(name, KeyPhase::Up);
        frames(1);
    }
    std::shared_ptr<TextField> field;
};

// The limit counts bytes, but cuts fall between characters. Seven Japanese characters take 21
// bytes, which leaves room for "abc" and not for the "d".
TEST_F(TextFieldTest, TypedTextIsCutBackToWholeCharactersWithinTheLimit) {
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::string text;
    } cases[] = {
        {"25 ASCII", {times("a", 25)}, times("a", 24)},
        {"25 ASCII one at a time", std::vector<std::string>(25, "b"), times("b", 24)},
        {"nine Japanese", std::vector<std::string>(9, kJa), times(kJa, 8)},
        {"seven Japanese and abcd", {times(kJa, 7), "abcd"}, times(kJa, 7) + "abc"},
        {"line breaks and tabs dropped", {"a\nb\tc\r"}, "abc"},
    };
    for (const auto& c : cases) {
        field->setText("");
        tapField();
        // All the pieces are queued before a single frame, so they must be applied in order and
        // the limit must hold over their sum.
        for (const auto& t : c.typed) rt->queueText(t);
        frames(1);
        EXPECT_EQ(field->text(), c.text) << c.what;
    }
}

TEST_F(TextFieldTest, ACompositionShowsUnderlinedAndCountsOnlyOnceCommitted) {
    field->setText(times(kJa, 7));
    tapField();
    // The second argument marks the text as still being composed. It is 21 bytes long and would
    // overrun the limit on top of the 21 stored, yet it is shown whole.
    rt->queueText("へんかんちゅう", true);
    frames(1);
    EXPECT_EQ(field->text(), times(kJa, 7)) << "not stored while composed";
    EXPECT_EQ(field->composition(), "へんかんちゅう");
    EXPECT_TRUE(field->underline()->isVisible);
    EXPECT_GT(field->underline()->width(), 0);
    key("backspace");
    EXPECT_EQ(field->text(), times(kJa, 7)) << "the input method edits its own text";
    // Committing adds 6 bytes to 21, which makes 27; only the first of the two characters fits
    // into 24.
    rt->queueText("変換");
    frames(1);
    EXPECT_EQ(field->text(), times(kJa, 7) + "変") << "committed, then cut to 24 bytes";
    EXPECT_EQ(field->composition(), "");
    EXPECT_FALSE(field->underline()->isVisible);
}

TEST_F(TextFieldTest, BackspaceTakesOneWholeCharacterAndReturnSubmits) {
    field->setText("ab" + kJa);
    int submitted = 0;
    field->onSubmitted = [&](TextField&) {
        // The handler itself dismisses the keyboard, which is what the isShown check and the lost
        // "x" below build on.
        ++submitted;
        rt->keyboard().dismiss();
    };
    // Sent before any tap, so the field has no focus yet and must ignore it.
    key("backspace");
    EXPECT_EQ(field->text(), "ab" + kJa) << "no focus, no editing";
    tapField();
    EXPECT_TRUE(field->isFocused());
    key("backspace");
    EXPECT_EQ(field->text(), "ab");
    key("return");
    EXPECT_EQ(submitted, 1);
    EXPECT_FALSE(rt->keyboard().isShown());
    rt->queueText("x");
    frames(1);
    EXPECT_EQ(field->text(), "ab") << "a dismissed keyboard types nowhere";
}

TEST_F(TextFieldTest, FocusStartsTextInputWithTheFieldsBoxAndAGoneFieldLetsItGo) {
    std::vector<Bounds> started;
    int stopped = 0;
    rt->keyboard().onStart = [&](const Bounds& b) { started.push_back(b); };
    rt->keyboard().onStop = [&] { ++stopped; };
    int shortcuts = 0;
    // The && chain stops at the first false part, so the counter rises only when "r" goes down;
    // the Up event that key() also sends is not counted.
    rt->addKeyListener(
        [&](const KeyEvent& e) { return e.keyName == "r" && e.phase == KeyPhase::Down && ++shortcuts; });
    tapField();
    ASSERT_EQ(started.size(), 1u);
    key("r");
    EXPECT_EQ(shortcuts, 0) << "a letter typed into the field is no shortcut";
    EXPECT_DOUBLE_EQ(started[0].width(), 320);
    EXPECT_DOUBLE_EQ(started[0].height(), 100);
    // Taking the focused field off the stage has to end text input by itself.
    field->removeSelf();
    EXPECT_FALSE(rt->keyboard().isShown());
    // With nothing focused any more, a second dismissal must not report another stop, so the count
    // stays at 1.
    rt->keyboard().dismiss();
    EXPECT_EQ(stopped, 1);
    key("r");
    EXPECT_EQ(shortcuts, 1);
}

TEST(Utf8CutTest, CutsNeverSplitACharacter) {
    // Four bytes would take only two of the character's three, so it is dropped whole; with five
    // it fits.
    EXPECT_EQ(cutToWholeCharacters("ab" + kJa, 4), "ab");
    EXPECT_EQ(cutToWholeCharacters("ab" + kJa, 5), "ab" + kJa);
    EXPECT_EQ(withoutLastCharacter(kJa + kJa), kJa);
    EXPECT_EQ(withoutLastCharacter(""), "");
    EXPECT_TRUE(isOneCharacter(kJa));
    EXPECT_TRUE(isOneCharacter("a"));
    EXPECT_FALSE(isOneCharacter("ab"));
    EXPECT_FALSE(isOneCharacter(""));
}

// SDL's own queue, no window: the dummy video driver gives the event subsystem.
TEST(SdlTextEventsTest, CommittedAndExtendedComposedTextReachTheFocusedField) {
    testsupport::HeadlessEnv env({.log = testsupport::HeadlessEnv::DropLog});
    // SDL picks its video driver during initialisation, so the hint has to be set before it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto field = TextField::create(&env.rt->stage(), 320, 100, 36);
    // Focuses the field directly; this test is about SDL events and needs no tap.
    env.rt->keyboard().focus(*field);

    const std::string longComposition = times("へんかん", 4); // 48 bytes: past the plain event's 32
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING_EXT;
    // The extended event carries a pointer to heap text that whoever takes the event releases with
    // SDL_free, so it has to come from SDL_malloc. The extra byte is for the terminating zero.
    editing.editExt.text = static_cast<char*>(SDL_malloc(longComposition.size() + 1));
    std::memcpy(editing.editExt.text, longComposition.c_str(), longComposition.size() + 1);
    ASSERT_EQ(SDL_PushEvent(&editing), 1);
    SDL_Event input{};
    input.type = SDL_TEXTINPUT;
    // The event was zeroed above, so leaving the last byte of its buffer alone keeps the text
    // terminated.
    std::strncpy(input.text.text, "名前", sizeof input.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&input), 1);

    std::vector<std::string> seen;
    SDL_Event e;
    // Starting the video subsystem may queue events of its own; those that handleTextEvent does
    // not accept are passed over and leave no entry in seen.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_TEXTEDITING_EXT) {
            seen.push_back("editing");
            EXPECT_TRUE(sdl::handleTextEvent(*env.rt, e));
            // A frame is stepped before the next event is polled, because the committed text that
            // follows clears the composition.
            env.frames(1);
            EXPECT_EQ(field->composition(), longComposition);
        } else if (sdl::handleTextEvent(*env.rt, e)) {
            seen.push_back("input");
        }
    }
    // The committed text has only been queued so far; this frame delivers it to the field.
    env.frames(1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    EXPECT_EQ(seen, (std::vector<std::string>{"editing", "input"}));
    EXPECT_EQ(field->text(), "名前");
    EXPECT_EQ(field->composition(), "");
}

} // namespace
