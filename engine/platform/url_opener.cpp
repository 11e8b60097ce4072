/*
 * Hands a link to the desktop's xdg-open, or to an injected launcher. open() first puts the link
 * through isAllowed(), which wants a scheme from a fixed list and no control characters, and this
 * holds for both launchers. launchXdgOpen() waits only until the handler has started or failed to
 * start, not until it ends.
 */
#include "engine/platform/url_opener.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// An empty function means that launchXdgOpen() is used.
UrlOpener::Launcher& injected() {
    static UrlOpener::Launcher launcher;
    return launcher;
}

constexpr std::array<std::string_view, 5> kSchemes = {"http", "https", "mailto", "market", "tizenstore"};

// The scheme as RFC 3986 writes it (a letter, then letters, digits, "+", "-" or "."), lower-cased;
// empty when the text has none.
std::string schemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // A slash, space or other such character before the colon means there is no scheme, so
        // "//host:80" gives an empty one. The first character must be a letter.
        if (!letter && (i == 0 || !other)) return {};
        scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return scheme;
}

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be negative
// and count as control characters.
bool hasControlCharacter(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

void writeErrno(int fd) {
    // Copied first, because write() may change errno.
    int error = errno;
    ssize_t ignored = write(fd, &error, sizeof error);
    (void)ignored;
}

// Double fork, so that the handler is not our child and leaves no zombie; a close-on-exec pipe
// tells the parent whether exec worked.
bool launchXdgOpen(const std::string& url) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::error(std::string("UrlOpener: cannot start xdg-open (") + std::strerror(errno) + ")");
        return false;
    }
    // The link travels as an argument of its own with no shell in between, so "&" or spaces in it
    // have no special meaning.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::error(std::string("UrlOpener: cannot start xdg-open (") + std::strerror(errno) + ")");
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        pid_t opener = fork();
        if (opener < 0) {
            writeErrno(report[1]);
            _exit(1);
        }
        // Ending the middle process at once lets the waitpid() below return quickly. _exit skips
        // the exit handlers and stream buffers copied from the game.
        if (opener > 0) _exit(0);
        // A session of its own detaches the handler from the game's terminal, so Ctrl+C there does
        // not reach it.
        setsid();
        int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        execvp(argv[0], const_cast<char* const*>(argv));
        // Reached only when execvp fails, since on success it does not return.
        writeErrno(report[1]);
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would not see the end of the pipe
    // after a successful exec.
    close(report[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A whole int is the errno of a failed fork or exec. A successful exec closes the pipe
    // unwritten and read gives 0, so true means started, not that the link opened.
    if (got == static_cast<ssize_t>(sizeof error)) {
        Log::error(std::string("UrlOpener: cannot start xdg-open (") + std::strerror(error) + ")");
        return false;
    }
    return true;
}

} // namespace

bool UrlOpener::isAllowed(std::string_view url) {
    if (hasControlCharacter(url)) return false;
    const std::string scheme = schemeOf(url);
    for (std::string_view allowed : kSchemes)
        if (scheme == allowed) return true;
    return false;
}

bool UrlOpener::open(std::string_view url) {
    if (!isAllowed(url)) {
        // The scheme only: the rest of a link can carry the player's ids.
        const std::string scheme = schemeOf(url);
        Log::warning("UrlOpener: refused to open a link " +
                     (hasControlCharacter(url) ? std::string("with control characters")
                      : scheme.empty()         ? std::string("without a scheme")
                                               : "with the scheme \"" + scheme + "\""));
        return false;
    }
    // A string_view need not end in a null character, which execvp requires, so the link is
    // copied.
    const std::string text(url);
    return injected() ? injected()(text) : launchXdgOpen(text);
}

void UrlOpener::inject(Launcher launcher) { injected() = std::move(launcher); }

} // namespace engine
