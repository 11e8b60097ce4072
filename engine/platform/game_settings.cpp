/*
 * Builds a GameSettings value in three layers: the defaults in the struct, then the JSON file,
 * then the environment, each laid over the one before. Both load() overloads go through read(),
 * which calls readFile() and then looks up one variable per row of kMembers. That table drives the
 * JSON conversion, the text conversion and the error wording alike. A value that fails conversion
 * leaves the field as the earlier layer set it, and the line handed to the Report callback names
 * the member or variable but not the rejected value.
 */
#include "engine/platform/game_settings.hpp"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/xdg_folders.hpp"

namespace engine {
namespace {

using Field = std::variant<std::string GameSettings::*, int GameSettings::*, bool GameSettings::*>;

// The alternative held by field picks the conversion. The switches below go by its index in Field:
// 0 for a string, 1 for an integer, anything else a flag, so reordering or extending the variant
// means changing them too.
struct Member {
    const char* key;
    Field field;
    // Inclusive bounds, read for integer members only. An integer row that left them at zero would
    // accept nothing but 0.
    int minimum = 0;
    int maximum = 0;
};

// Window sides beyond this are typos, not screens.
constexpr int kMaxWindowSide = 16384;

// The key is both the JSON member name and, through environmentName(), the source of the variable
// name. A GameSettings field without a row here is reached by neither, and its key in the file is
// reported as unknown.
const Member kMembers[] = {
    {"highscoreBaseUrl", &GameSettings::highscoreBaseUrl},
    {"highscoreDigestPrefix", &GameSettings::highscoreDigestPrefix},
    {"highscoreDigestSuffix", &GameSettings::highscoreDigestSuffix},
    {"interstitialPlacementId", &GameSettings::interstitialPlacementId},
    {"rewardedVideoGameId", &GameSettings::rewardedVideoGameId},
    {"analyticsTrackingId", &GameSettings::analyticsTrackingId},
    {"analyticsBaseUrl", &GameSettings::analyticsBaseUrl},
    {"feedbackAddress", &GameSettings::feedbackAddress},
    {"windowWidth", &GameSettings::windowWidth, 1, kMaxWindowSide},
    {"windowHeight", &GameSettings::windowHeight, 1, kMaxWindowSide},
    {"fullScreen", &GameSettings::fullScreen},
    {"debugLogging", &GameSettings::debugLogging},
};

const char* kindName(const Field& field) {
    switch (field.index()) {
    case 0: return "a string";
    case 1: return "an integer";
    default: return "true or false";
    }
}

std::string rangeText(const Member& member) {
    return std::to_string(member.minimum) + " to " + std::to_string(member.maximum);
}

// Applies one JSON member; false when it has the wrong type or is out of range.
bool applyJson(GameSettings& settings, const Member& member, const nlohmann::json& value) {
    switch (member.field.index()) {
    case 0:
        if (!value.is_string()) return false;
        settings.*std::get<0>(member.field) = value.get<std::string>();
        return true;
    case 1: {
        // A number written as 1280.0 is a floating-point value to the JSON library and is refused,
        // although it is whole.
        if (!value.is_number_integer()) return false;
        // Unsigned values above the signed range read as negative through get<int64_t>.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(member.maximum))
            return false;
        auto number = value.get<std::int64_t>();
        // Compared while still 64 bits wide: -4294967295 would become 1 if narrowed first and pass
        // as a window side.
        if (number < member.minimum || number > member.maximum) return false;
        settings.*std::get<1>(member.field) = static_cast<int>(number);
        return true;
    }
    default:
        if (!value.is_boolean()) return false;
        settings.*std::get<2>(member.field) = value.get<bool>();
        return true;
    }
}

// Works on its own copy, lowering ASCII letters only, so "Yes" and "ON" are accepted whatever the
// locale. Any other text, including an empty one, gives nullopt, which the caller reports.
std::optional<bool> parseBool(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return std::nullopt;
}

bool applyText(GameSettings& settings, const Member& member, const std::string& text) {
    switch (member.field.index()) {
    case 0: settings.*std::get<0>(member.field) = text; return true;
    case 1: {
        int number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be consumed: for "1920px" from_chars succeeds but stops at the "p",
        // so the value is refused.
        if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
        if (number < member.minimum || number > member.maximum) return false;
        settings.*std::get<1>(member.field) = number;
        return true;
    }
    default:
        if (auto flag = parseBool(text)) {
            settings.*std::get<2>(member.field) = *flag;
            return true;
        }
        return false;
    }
}

std::string expectation(const Member& member) {
    std::string text = kindName(member.field);
    if (member.field.index() == 1) text += " from " + rangeText(member);
    return text;
}

// Where the lines about bad settings go.
using Report = std::function<void(LogLevel, const std::string&)>;

void readFile(GameSettings& settings, const std::filesystem::path& file, const Report& report) {
    std::error_code ec;
    // Returns without a report, leaving settings as they came in. Something that exists but is not
    // a regular file goes on to the error below instead.
    if (!std::filesystem::exists(file, ec)) return;
    const std::string where = file.string();
    std::string text;
    bool readable = std::filesystem::is_regular_file(file, ec);
    if (readable) {
        // A read error throws out of the stream buffer (a folder, an I/O fault).
        try {
            std::ifstream in(file, std::ios::binary);
            readable = static_cast<bool>(in);
            if (readable) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            readable = false;
        }
    }
    if (!readable) {
        report(LogLevel::Error, "Settings: cannot read " + where + "; defaults used");
        return;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches together with valid JSON that is not an object, such as an array.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report(LogLevel::Error, "Settings: " + where + " is not a JSON object; defaults used");
        return;
    }
    // Members are applied one by one, so a bad windowWidth does not stop windowHeight from being
    // taken.
    for (const Member& member : kMembers) {
        auto it = root.find(member.key);
        if (it == root.end()) continue;
        if (!applyJson(settings, member, *it))
            report(LogLevel::Error, "Settings: \"" + std::string(member.key) + "\" in " + where + " must be " +
                                        expectation(member) + "; the default is kept");
    }
    // A second pass from the file's side finds keys that match no row, such as a misspelt
    // "windowWidht", which the loop above would pass over silently.
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        for (const Member& member : kMembers) known = known || key == member.key;
        if (!known) report(LogLevel::Warning, "Settings: unknown member " + Log::quoted(key) + " in " + where + " ignored");
    }
}

} // namespace

std::filesystem::path GameSettings::defaultPath() { return XdgFolders::configHome() / "vantorel" / "settings.json"; }

// Each capital gets an underscore before it, lowercase letters are raised and other characters are
// kept: "analyticsBaseUrl" becomes VANTOREL_ANALYTICS_BASE_URL. A run of capitals is split letter
// by letter, so "baseURL" would end in BASE_U_R_L.
std::string GameSettings::environmentName(std::string_view key) {
    std::string name = "VANTOREL_";
    for (char c : key) {
        if (c >= 'A' && c <= 'Z') {
            name += '_';
            name += c;
        } else {
            name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return name;
}

namespace {

GameSettings read(const std::filesystem::path& file, const GameSettings::Environment& environment, const Report& report) {
    GameSettings settings;
    readFile(settings, file, report);
    // Must follow readFile() for the environment to win. With 1600 in the file, an override of
    // 1920 gives 1920, while an override of 0 is reported and 1600 stays.
    for (const Member& member : kMembers) {
        const std::string name = GameSettings::environmentName(member.key);
        std::optional<std::string> value = environment(name);
        if (!value) continue;
        if (!applyText(settings, member, *value))
            report(LogLevel::Error, "Settings: " + name + " must be " + expectation(member) + "; the override is ignored");
    }
    return settings;
}

} // namespace

GameSettings GameSettings::load(const std::filesystem::path& file) {
    // Every part of the program reads the settings when it needs them: one line per error a run.
    static std::mutex mutex;
    // Keyed by the full text of the line, so the same mistake in two different files is still told
    // once for each.
    static std::set<std::string> told;
    const auto environment = [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // Only an unset variable counts as no override. One set to nothing empties a string
        // member, and is refused for an integer or a flag.
        if (!value) return std::nullopt;
        return std::string(value);
    };
    return read(file, environment, [](LogLevel level, const std::string& line) {
        const std::lock_guard lock(mutex);
        if (told.insert(line).second) Log::write(level, line);
    });
}

// Keeps no memory of earlier lines, so repeated calls with the same bad input log each time.
GameSettings GameSettings::load(const std::filesystem::path& file, const Environment& environment) {
    return read(file, environment, [](LogLevel level, const std::string& line) { Log::write(level, line); });
}

} // namespace engine
