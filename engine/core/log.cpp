/*
 * Filters, escapes and delivers log messages through one sink shared by the whole process. The
 * level shorthands all end in Log::write, which repairs and escapes the text once, then hands it
 * to the installed sink or, with none set, to stderr. The sink and the debug flag are
 * function-local statics built on first use, so logging also works during static initialisation.
 * LogCapture swaps its own sink in and puts the old one back when destroyed.
 */
#include "engine/core/log.hpp"

#include <cstdio>

#include "engine/core/utf8.hpp"

namespace engine {
namespace {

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

std::string escaped(std::string_view message) {
    const std::string text = Utf8::repaired(message);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls (U+0080..U+009F) drive some terminals as ESC does.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c >= 0x20 && c != 0x7F && !c1) {
            out += text[i];
            continue;
        }
        const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
        static const char digits[] = "0123456789abcdef";
        if (code == '\n') out += "\\n";
        else if (code == '\t') out += "\\t";
        else if (code == '\r') out += "\\r";
        else out += std::string(c1 ? "\\u00" : "\\x") + digits[code >> 4] + digits[code & 0xF];
    }
    return out;
}

} // namespace

void Log::debug(std::string_view message) { write(LogLevel::Debug, message); }
void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Debug && !debugFlag()) return;
    const std::string line = escaped(message);
    if (auto& sink = currentSink()) {
        // The sink gets a view of a local string that dies with this call, so a sink that keeps
        // lines must copy them.
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

std::string Log::quoted(std::string_view value) {
    // Length is in characters, not bytes: 200 pass whole, 201 become the first 200 followed by the
    // true length.
    const std::size_t length = Utf8::characters(value);
    if (length <= kEchoLength) return "\"" + std::string(value) + "\"";
    return "\"" + Utf8::cut(value, kEchoLength) + "...\" (" + std::to_string(length) + " characters)";
}

std::string Log::echoed(std::string_view value) {
    const std::size_t length = Utf8::characters(value);
    if (length <= kEchoLength) return std::string(value);
    return Utf8::cut(value, kEchoLength) + "... (" + std::to_string(length) + " characters)";
}

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void Log::setDebugEnabled(bool enabled) { debugFlag() = enabled; }
bool Log::debugEnabled() { return debugFlag(); }

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

// Nested captures must end in the reverse order of their creation, or the sink of a finished one
// is put back.
LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

std::size_t LogCapture::count(std::string_view fragment) const {
    // Counts matching lines, not occurrences: a fragment found twice in one line adds one.
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace engine
