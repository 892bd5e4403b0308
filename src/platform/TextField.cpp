/*
 * Edits a single line of UTF-8 text and routes the keyboard to it. A touch that ends on a field
 * focuses it; from then on committed text, compositions and the backspace and return keys go
 * through Keyboard to the field it holds weakly. Each change ends in layout, which places the
 * labels and shows the caret by asking the keyboard who has focus, so the keyboard updates its own
 * record before it touches a field.
 */
#include "platform/TextField.hpp"

#include "platform/Runtime.hpp"

namespace platform {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a lead byte announces; 1 for a stray byte, which then stands alone.
size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4) return 4;
    // 0xF5 and above begin no valid sequence and count as one byte, as do 0xC0 and 0xC1 below,
    // which could only start overlong forms.
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2) return 2;
    return 1;
}

// Line breaks, tabs and the other control characters never reach a single-line field.
std::string withoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7F) out.push_back(static_cast<char>(c));
    return out;
}

} // namespace

std::string cutToWholeCharacters(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        size_t n = sequenceLength(static_cast<unsigned char>(text[end]));
        size_t i = 1;
        // A broken sequence ends at the first byte that does not continue it, and what was there
        // counts as one unit. At least the lead byte is taken, so the loop moves on.
        while (i < n && end + i < text.size() && isContinuation(static_cast<unsigned char>(text[end + i])))
            ++i;
        // A character that would cross the limit is left out whole: "a" and a two-byte letter cut
        // to 2 bytes leave "a", as 1 + 2 is over.
        if (end + i > maxBytes) break;
        end += i;
    }
    return std::string(text.substr(0, end));
}

std::string withoutLastCharacter(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end > 0) --end;
    return std::string(text.substr(0, end));
}

// Cuts the text to the length its first byte announces and compares: "a" survives whole, while a
// key name such as "left" is cut to "l" and fails.
bool isOneCharacter(std::string_view text) {
    return !text.empty() &&
           cutToWholeCharacters(text, sequenceLength(static_cast<unsigned char>(text[0]))) == text;
}

// Finishes what the constructor cannot: the touch handler needs a weak pointer to the field, which
// exists once make_shared has returned.
std::shared_ptr<TextField> TextField::create(Group* parent, double width, double height, double fontSize) {
    auto f = std::make_shared<TextField>(fontSize);
    if (parent) parent->insert(f);
    f->m_box = make<Rect>(f.get(), width, height);
    f->m_box->fill = {1, 1, 1, 1};
    f->m_box->stroke = {0.3, 0.3, 0.3, 1};
    f->m_box->strokeWidth = 3;
    // The constructor has already added the labels, so the box made after them has to go behind.
    f->m_box->toBack();
    f->m_caret = make<Rect>(f.get(), 3, fontSize * 1.1);
    f->m_caret->fill = {0, 0, 0, 1};
    f->m_caret->isVisible = false;
    // A strong pointer here would have the field own itself through its handler and never be
    // freed.
    std::weak_ptr<TextField> weak = f;
    f->onTouch = [weak](TouchEvent& e) {
        auto self = weak.lock();
        if (self && e.phase == TouchPhase::Ended && Runtime::hasCurrent())
            Runtime::current().keyboard().focus(*self);
        return true;
    };
    f->layout();
    return f;
}

TextField::TextField(double fontSize) {
    m_label = make<Text>(this, " ", fontSize);
    m_label->fill = {0, 0, 0, 1};
    m_label->anchorX = 0;
    m_compositionLabel = make<Text>(this, " ", fontSize);
    m_compositionLabel->fill = {0.1, 0.1, 0.5, 1};
    m_compositionLabel->anchorX = 0;
    m_underline = make<Rect>(this, 0, 2);
    m_underline->fill = {0.1, 0.1, 0.5, 1};
    m_underline->anchorX = 0;
}

// Filters and cuts without calling onEditing; edited adds that call for changes that come from
// typing.
void TextField::setText(std::string_view text) {
    m_text = withoutControls(text);
    if (m_maxBytes > 0 && m_text.size() > m_maxBytes) m_text = cutToWholeCharacters(m_text, m_maxBytes);
    layout();
}

void TextField::setMaxBytes(size_t n) {
    m_maxBytes = n;
    // Applies the new limit to the text already there. The copy keeps the argument from pointing
    // into the member being assigned.
    setText(std::string(m_text));
}

bool TextField::isFocused() const {
    return Runtime::hasCurrent() && Runtime::current().keyboard().focused() == this;
}

// Cuts to the limit before the listener runs, so it sees the final text. It also runs when the
// limit leaves the text as it was.
void TextField::edited() {
    setText(std::string(m_text));
    if (onEditing) onEditing(*this);
}

void TextField::commitText(std::string_view text) {
    // The commit replaces the composition, which would otherwise still be drawn after the new
    // text.
    m_composition.clear();
    m_text += withoutControls(text);
    edited();
}

void TextField::setComposition(std::string_view text) {
    m_composition = withoutControls(text);
    layout();
}

void TextField::backspace() {
    if (!m_composition.empty()) return; // the input method edits its own text
    if (m_text.empty()) return;
    m_text = withoutLastCharacter(m_text);
    edited();
}

void TextField::submit() {
    if (onSubmitted) onSubmitted(*this);
}

void TextField::layout() {
    // Centred as one line: the committed text, then the composition, underlined.
    m_label->setText(m_text.empty() ? " " : m_text);
    m_compositionLabel->setText(m_composition.empty() ? " " : m_composition);
    // An empty label holds a space, whose width must not count. With widths 60 and 40 the text
    // starts at -50, the composition at 10 and the caret stands at 52.
    const double w1 = m_text.empty() ? 0 : m_label->width();
    const double w2 = m_composition.empty() ? 0 : m_compositionLabel->width();
    const double left = -(w1 + w2) / 2;
    m_label->x = left;
    m_compositionLabel->x = left + w1;
    m_compositionLabel->isVisible = !m_composition.empty();
    m_underline->setSize(w2, 2);
    m_underline->x = left + w1;
    m_underline->y = m_label->fontSize() * 0.6;
    m_underline->isVisible = !m_composition.empty();
    // The caret is made in create, after the constructor, so it can still be null here.
    if (m_caret) {
        m_caret->x = left + w1 + w2 + 2;
        m_caret->isVisible = isFocused();
    }
}

Keyboard::Keyboard(Runtime& rt) : m_rt(rt) {}

Keyboard::~Keyboard() {
    // The listener captures this keyboard and must not outlive it.
    if (m_keys) m_rt.removeKeyListener(m_keys);
}

TextField* Keyboard::focused() const {
    auto f = m_field.lock();
    return f && !f->isRemoved() && f->parent() ? f.get() : nullptr;
}

void Keyboard::focus(TextField& field) {
    auto previous = m_field.lock();
    m_field = std::static_pointer_cast<TextField>(field.shared_from_this());
    // Drops the old field's unfinished composition without committing it. As m_field already names
    // the new field, the layout this causes also hides the old caret.
    if (previous && previous.get() != &field) previous->setComposition("");
    // One listener serves every field: it looks up the focused one at each key and stays until
    // dismiss.
    if (!m_keys)
        m_keys = m_rt.addKeyListener([this](const KeyEvent& e) {
            TextField* f = focused();
            if (!f) return false;
            if (e.keyName == "backspace" || e.keyName == "return") {
                if (e.phase == KeyPhase::Down) {
                    if (e.keyName == "backspace")
                        f->backspace();
                    else
                        f->submit();
                }
                // Other phases are taken as well, so the game does not see the release of a key
                // whose press went to the field.
                return true;
            }
            // Typed characters arrive as text; as keys they would also reach the game's shortcuts.
            return e.keyName == "space" || isOneCharacter(e.keyName);
        });
    field.setComposition(field.composition()); // shows the caret
    if (onStart) onStart(field.contentBounds());
}

void Keyboard::dismiss() {
    auto f = m_field.lock();
    // Reset before the composition is cleared below, so that the field's layout finds itself
    // unfocused and hides the caret.
    m_field.reset();
    if (m_keys) m_rt.removeKeyListener(m_keys);
    m_keys = 0;
    if (f) f->setComposition("");
    if (onStop) onStop();
}

// Text that arrives with no field focused is dropped.
void Keyboard::commit(const std::string& text) {
    if (TextField* f = focused()) f->commitText(text);
}

void Keyboard::compose(const std::string& text) {
    if (TextField* f = focused()) f->setComposition(text);
}

} // namespace platform
