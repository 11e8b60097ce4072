#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens outside links (store pages, videos, the feedback mail) with the desktop's handler:
// xdg-open started directly, the URL one argument, no shell. Only the schemes the game uses are
// accepted. Tests inject a launcher that records the calls instead.
class UrlOpener {
public:
    using Launcher = std::function<bool(const std::string& url)>;

    // False, with a log line, for a refused URL or a launch that failed.
    static bool open(std::string_view url);
    // http, https, mailto, market or tizenstore (any letter case), and no control characters.
    static bool isAllowed(std::string_view url);
    // Replaces the launcher; an empty one restores xdg-open.
    static void inject(Launcher launcher);
};

// A launcher for tests that records what would have been opened; restores xdg-open when it goes.
class RecordingUrlOpener {
public:
    RecordingUrlOpener() {
        UrlOpener::inject([this](const std::string& url) {
            urls_.push_back(url);
            return true;
        });
    }
    ~RecordingUrlOpener() { UrlOpener::inject({}); }
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    const std::vector<std::string>& urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
};

} // namespace engine
