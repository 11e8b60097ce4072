/*
 * Supplies one persistent random id per data folder. get() prefers an injected id, then the cached
 * one, and otherwise calls loadOrCreate(), which accepts a valid file or makes an id and writes it
 * through a temporary file. The injected and cached ids live in separate function-local statics,
 * so lifting an injection brings the cached id back.
 */
#include "engine/platform/device_id.hpp"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/data_folder.hpp"

namespace engine {
namespace {

// get() returns a reference into this or the injected value, so a reference must not be kept
// across inject() or resetForTests().
std::optional<std::string>& cached() {
    static std::optional<std::string> id;
    return id;
}

std::optional<std::string>& injected() {
    static std::optional<std::string> id;
    return id;
}

// From the kernel's generator, never from the game's seeded one (every player would share ids).
std::string makeId() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked, so each round continues where the last one
    // stopped.
    while (filled < bytes.size()) {
        ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n <= 0) break;
        filled += static_cast<std::size_t>(n);
    }
    // The fallback fills all 16 bytes afresh, including those already delivered.
    if (filled < bytes.size()) {
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::uint8_t byte : bytes) {
        // High half first: 0x3f becomes "3f", and 16 bytes give the 32 digits that isValid()
        // demands.
        id += kHex[byte >> 4];
        id += kHex[byte & 0xf];
    }
    return id;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// Writing beside the target keeps the rename within one folder, and a failed write leaves the
// existing file untouched.
bool writeAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // Buffered output may fail only when flushed, so the stream is tested after this; the
        // block then closes it before the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = ec.message();
        // The message is taken before this call because it overwrites ec.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

bool DeviceId::isValid(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::loadOrCreate(const std::filesystem::path& file) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        std::string text;
        if (std::filesystem::is_regular_file(file, ec)) {
            // A read error throws out of the stream buffer; it reads as an empty file.
            try {
                std::ifstream in(file, std::ios::binary);
                text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            } catch (const std::exception&) {
                text.clear();
            }
        }
        // Drops the newline that writeAtomically() adds, which would otherwise make the length 33
        // and fail isValid().
        text = trimmed(std::move(text));
        if (isValid(text)) return text;
        // The id itself is never logged: services know the player by it.
        Log::warning("DeviceId: " + file.string() + (text.empty() ? " is empty" : " does not hold a device id") +
                     "; a new id replaces it");
    }
    std::string id = makeId();
    std::string error;
    if (!writeAtomically(file, id, error))
        Log::error("DeviceId: cannot keep the id in " + file.string() + " (" + error + "); it lasts for this run only");
    return id;
}

const std::string& DeviceId::get() {
    if (injected()) return *injected();
    // Caching also keeps an id that could not be written the same for the whole run.
    if (!cached()) cached() = loadOrCreate(DataFolder::path() / kFileName);
    return *cached();
}

void DeviceId::inject(std::optional<std::string> id) { injected() = std::move(id); }

void DeviceId::resetForTests() {
    cached().reset();
    injected().reset();
}

} // namespace engine
