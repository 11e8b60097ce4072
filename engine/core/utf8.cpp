/*
 * Walks UTF-8 text one character at a time to check, mend, shorten or count it. The public
 * functions share one helper that measures the sequence at a byte offset, and 0 from it marks a
 * byte that starts no well-formed character. The check stops at the first such byte; the other
 * walks step over it as a single unit, so they keep advancing and end.
 */
#include "engine/core/utf8.hpp"

namespace engine {

namespace {

// The length of the well-formed character at text[i], or 0 when the byte there starts none.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes could be read.
    if (i + length > text.size()) return 0;
    // For E0 80 80 the second byte 0x80 lies below the bound 0xA0, so the overlong form ends here.
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

} // namespace

bool Utf8::isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string Utf8::repaired(std::string_view text) {
    if (isValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so the ones after it are judged afresh: E2 82 41 becomes
            // two U+FFFD and then the letter A.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string Utf8::cut(std::string_view text, std::size_t maxCharacters) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < maxCharacters; ++n) {
        const std::size_t length = sequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return std::string(text.substr(0, i));
}

std::size_t Utf8::characters(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        const std::size_t length = sequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return n;
}

} // namespace engine
