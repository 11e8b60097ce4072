#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text is UTF-8 everywhere: what comes from outside (a stored value, a typed name) is checked or
// mended with these before anything prints, draws or sends it.
class Utf8 {
public:
    // Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or
    // code points above U+10FFFF.
    static bool isValid(std::string_view text);
    // The text with each byte that is not part of a well-formed character replaced by U+FFFD.
    static std::string repaired(std::string_view text);
    // At most maxCharacters whole characters of well-formed text.
    static std::string cut(std::string_view text, std::size_t maxCharacters);
    static std::size_t characters(std::string_view text);
};

} // namespace engine
