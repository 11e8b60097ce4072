#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's one log. Every line goes to the current sink (stderr by default); tests swap the
// sink to capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    // Control characters (ESC, BEL, newlines, ...) go out escaped ("\x1b"), and bytes that are
    // not UTF-8 as U+FFFD, so no line can drive the terminal it is shown on.
    static void write(LogLevel level, std::string_view message);
    // A value echoed from outside (the store, a server) in quotes, cut to kEchoLength characters
    // with its full length given when longer.
    static std::string quoted(std::string_view value);
    // The same without the quotes, for a value that ends its line ("WWW OK: {...}").
    static std::string echoed(std::string_view value);
    static constexpr std::size_t kEchoLength = 200;

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink setSink(Sink sink);
    // Debug lines are dropped unless enabled (the "debug logging" setting).
    static void setDebugEnabled(bool enabled);
    static bool debugEnabled();
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

} // namespace engine
