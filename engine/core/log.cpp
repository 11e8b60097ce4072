/*
 * Routes log lines through one process-wide sink, or to stderr when none is set. The level helpers
 * end in write, which applies the debug filter before choosing the target. LogCapture swaps its
 * own sink in and puts the previous one back on destruction, so nested captures must end in
 * reverse order.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {
namespace {

// A function-local static is built on first use, so logging works even during static
// initialisation.
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

bool& debugFlag() {
    static bool enabled = false;
    return enabled;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

} // namespace

void Log::debug(std::string_view message) { write(LogLevel::Debug, message); }
void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
    // Filtering comes before the sink, so a capture sees debug lines only while they are enabled.
    if (level == LogLevel::Debug && !debugFlag()) return;
    if (auto& sink = currentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void Log::setDebugEnabled(bool enabled) { debugFlag() = enabled; }
bool Log::debugEnabled() { return debugFlag(); }

LogCapture::LogCapture() {
    // The sink holds this, which is why the class cannot be copied.
    previous_ = Log::setSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

std::size_t LogCapture::count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace engine
