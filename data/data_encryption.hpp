#pragma once

#include <string>
#include <string_view>

namespace vantorel {

// Every key and text value passes through here on its way into and out of the preference
// store. Both directions hand their argument back unchanged: stored values stay plain text.
class DataEncryption {
public:
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view text);
};

} // namespace vantorel
