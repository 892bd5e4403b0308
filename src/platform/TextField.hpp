#pragma once
#include "platform/Display.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Runtime;

// The first bytes of a UTF-8 text up to `maxBytes`, ending at a whole character, so that a cut
// never leaves half of one behind.
std::string cutToWholeCharacters(std::string_view text, size_t maxBytes);
// The text less its last whole character.
std::string withoutLastCharacter(std::string_view text);
// One UTF-8 character, no more.
bool isOneCharacter(std::string_view text);

// A single-line text field: a tap gives it the keyboard; typed text arrives as commits, the
// input method's text under composition is shown underlined and counts for nothing until it is
// committed. It takes no line breaks or other control characters; editing goes on at the end.
class TextField : public Group {
public:
    static std::shared_ptr<TextField> create(Group* parent, double width, double height, double fontSize);
    explicit TextField(double fontSize);

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    const std::string& composition() const { return m_composition; }
    // 0: no limit; otherwise an edit leaving more bytes is cut back to that many.
    void setMaxBytes(size_t n);
    bool isFocused() const;

    // After each edit of the text, and when return is pressed.
    std::function<void(TextField&)> onEditing;
    std::function<void(TextField&)> onSubmitted;

    // What the keyboard hands to the focused field.
    void commitText(std::string_view text);
    void setComposition(std::string_view text);
    void backspace();
    void submit();

    std::shared_ptr<Text> label() const { return m_label; }
    std::shared_ptr<Text> compositionLabel() const { return m_compositionLabel; }
    std::shared_ptr<Rect> underline() const { return m_underline; }

private:
    void layout();
    void edited();

    std::string m_text, m_composition;
    size_t m_maxBytes = 0;
    std::shared_ptr<Rect> m_box;
    std::shared_ptr<Text> m_label, m_compositionLabel;
    std::shared_ptr<Rect> m_underline, m_caret;
};

// Which field the keyboard types into. Focusing starts the system's text input with the
// field's box for the input method's candidates; dismissing stops it. The backend reports
// typed text through the runtime's text queue.
class Keyboard {
public:
    explicit Keyboard(Runtime& rt);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void focus(TextField& field);
    void dismiss();
    // Null when none is focused or the focused one has left the tree.
    TextField* focused() const;
    bool isShown() const { return focused() != nullptr; }

    // The backend's side: text input on (with the box, content units) and off.
    std::function<void(const Bounds& box)> onStart;
    std::function<void()> onStop;

    void commit(const std::string& text);
    void compose(const std::string& text);

private:
    Runtime& m_rt;
    std::weak_ptr<TextField> m_field;
    uint64_t m_keys = 0;
};

} // namespace platform
