#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The installation's settings: service addresses and ids, the window, debug logging. Read from
// $XDG_CONFIG_HOME/vantorel/settings.json (or ~/.config/vantorel/settings.json), then from the
// environment: VANTOREL_<KEY IN UPPER SNAKE CASE> overrides a member (VANTOREL_WINDOW_WIDTH=1920).
// Values are never logged: the digest constants and ids are secrets.
struct GameSettings {
    std::string highscoreBaseUrl;
    std::string highscoreDigestPrefix;
    std::string highscoreDigestSuffix;
    std::string interstitialPlacementId;
    std::string rewardedVideoGameId;
    std::string analyticsTrackingId;
    std::string analyticsBaseUrl;
    std::string feedbackAddress;
    int windowWidth = 1280;
    int windowHeight = 768;
    bool fullScreen = false;
    bool debugLogging = false;

    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    static std::filesystem::path defaultPath();
    // A missing file gives the defaults silently. Malformed JSON, a member of the wrong type or
    // out of range, and an override that does not convert each log one line and keep the default
    // (or the file's value) for that member. Read from the process's environment, a line already
    // logged in this run is not logged again.
    static GameSettings load(const std::filesystem::path& file = defaultPath());
    static GameSettings load(const std::filesystem::path& file, const Environment& environment);

    // "windowWidth" -> "VANTOREL_WINDOW_WIDTH".
    static std::string environmentName(std::string_view key);
};

} // namespace engine
