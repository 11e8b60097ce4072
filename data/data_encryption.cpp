/*
 * Copies the viewed characters into a new string that the caller owns.
 */
#include "data/data_encryption.hpp"

namespace vantorel {

std::string DataEncryption::Encrypt(std::string_view text) { return std::string(text); }

std::string DataEncryption::Decrypt(std::string_view text) { return std::string(text); }

} // namespace vantorel
