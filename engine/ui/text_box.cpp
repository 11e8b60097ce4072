/*
 * Edits one line of UTF-8 text with a cursor that is a byte offset, kept at the start of a
 * character or at the end of the text. The layout gives the box focus and passes keys to keyDown,
 * which updates the text and cursor before textChanged fires. Return and Escape only raise
 * wantsBlur_; the layout reads it after the key, clears it and takes the focus away. While
 * focused, paint adds a caret measured from the text before the cursor.
 */
#include "engine/ui/text_box.hpp"

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "engine/render/canvas.hpp"

namespace engine {

namespace {

// The bytes after a character's first have the form 10xxxxxx; stepping over them keeps the cursor
// from landing inside a character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Gives one to four bytes: U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, that is C3 A9. Surrogates are
// not filtered here; keyDown turns them away first.
std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

TextBox::TextBox(std::string name) : Control(ControlKind::TextBox, std::move(name)) {
    // paint places the caret from the left edge of the text area, which fits left-aligned text.
    style_.alignment = TextAnchor::MiddleLeft;
}

void TextBox::focusChanged(bool focused) {
    focused_ = focused;
    if (focused) cursor_ = text_.size(); // editing goes on at the end
}

std::size_t TextBox::characters() const { return Utf8::characters(text_); }

bool TextBox::setText(std::string text) {
    if (!Utf8::isValid(text)) {
        Log::warning("Text box \"" + name() + "\": text that is not UTF-8 refused");
        return false;
    }
    // Cut before the comparison, so new text that differs only past the limit fires no
    // textChanged.
    if (maxLength_ > 0) text = Utf8::cut(text, maxLength_);
    const bool differs = text != text_;
    text_ = std::move(text);
    cursor_ = text_.size();
    if (differs) changed();
    return true;
}

void TextBox::changed() { textChanged(*this, text_); }

void TextBox::keyDown(const Event& e) {
    switch (e.key) {
    case Key::Backspace:
        if (cursor_ > 0) {
            // Walks back to the character's first byte: in "aé" (3 bytes) with the cursor at 3,
            // start goes from 2 to 1 and two bytes are erased.
            std::size_t start = cursor_ - 1;
            while (start > 0 && continuation(text_[start])) --start;
            text_.erase(start, cursor_ - start);
            cursor_ = start;
            changed();
        }
        return;
    case Key::Delete:
        if (cursor_ < text_.size()) {
            std::size_t end = cursor_ + 1;
            while (end < text_.size() && continuation(text_[end])) ++end;
            text_.erase(cursor_, end - cursor_);
            changed();
        }
        return;
    case Key::Left:
        while (cursor_ > 0 && continuation(text_[--cursor_])) {}
        return;
    case Key::Right:
        if (cursor_ < text_.size()) {
            ++cursor_;
            while (cursor_ < text_.size() && continuation(text_[cursor_])) ++cursor_;
        }
        return;
    case Key::Home: cursor_ = 0; return;
    case Key::End: cursor_ = text_.size(); return;
    case Key::Return:
        textSubmitted(*this, text_);
        wantsBlur_ = true;
        return;
    case Key::Escape: wantsBlur_ = true; return;
    default: break;
    }
    // Printable characters only; control codes (tab, newline) have no place in one line.
    if (e.character < 0x20 || e.character == 0x7F) return;
    // Nor halves of a surrogate pair or code points past Unicode: no UTF-8 holds them.
    if ((e.character >= 0xD800 && e.character <= 0xDFFF) || e.character > 0x10FFFF) return;
    // The limit counts characters, not bytes. setMaxLength does not shorten text already there, so
    // the count can lie above the limit.
    if (maxLength_ > 0 && characters() >= maxLength_) return;
    const std::string bytes = encode(e.character);
    text_.insert(cursor_, bytes);
    cursor_ += bytes.size();
    changed();
}

void TextBox::paint(const Rect& frame) const {
    const glm::vec4 c = drawColor();
    if (background_) background_.draw(frame, c);
    else Canvas::drawRect(frame, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f * c.a));
    const Rect inner{frame.x + 4.0f, frame.y, frame.width - 8.0f, frame.height};
    glm::vec4 t = textColor_;
    t.a *= c.a;
    style_.draw(inner, text_, t);
    if (focused_) {
        TextSettings s = style_.settings();
        s.wordWrap = false;
        const float before = Font::measure(std::string_view(text_).substr(0, cursor_), s).x;
        const float h = style_.fontSize * 1.2f;
        Canvas::drawRect({inner.x + before, frame.y + (frame.height - h) * 0.5f, 1.5f, h}, t);
    }
}

} // namespace engine
