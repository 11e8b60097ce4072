/*
 * Turns the argument words into a CommandLine in one pass from left to right. The first word alone
 * can pick shot or race; after that just --data-dir and --input are taken here, and the other
 * words go to rest in their order for the sub-command to parse. Without a sub-command an unknown
 * word, or a missing or refused value, ends the parse with nullopt and a reason in error.
 * usageText is written by hand, so a change to the options has to be made there too.
 */
#include "app/command_line.hpp"

#include "engine/core/format.hpp"
#include "engine/ui/ui_action_script.hpp"

namespace vantorel {

// args starts after the program name. A repeated option overwrites its earlier value, except
// --press and --type, which add up in the order given.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    std::size_t i = 0;
    if (i < args.size() && args[i] == "shot") {
        cl.command = CommandLine::Command::Shot;
        ++i;
    } else if (i < args.size() && args[i] == "race") {
        cl.command = CommandLine::Command::Race;
        ++i;
    }
    const bool subCommand = cl.command != CommandLine::Command::Play;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "race --map M --data-dir D --laps 2" leaves "--map M --laps 2" in rest and D in dataDir.
        // Even --help goes to rest here.
        if (subCommand && a != "--data-dir" && a != "--input") {
            cl.rest.push_back(a); // the sub-command parses its own options
            continue;
        }
        // Moves i onto the value, so the loop's own ++i then lands on the next option. The word is
        // taken whatever it looks like: "--scene --headless" opens a scene named "--headless".
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Parsing goes on after this, so a bad word behind --help is still an error, and the later
        // of --help and --version wins. subCommand was fixed before the loop, so the new command
        // does not send the following words to rest.
        if (a == "--help" || a == "-h") {
            cl.command = CommandLine::Command::Help;
        } else if (a == "--version") {
            cl.command = CommandLine::Command::Version;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--input") {
            const std::string* v = value("--input");
            if (!v) return std::nullopt;
            cl.inputScript = *v;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            auto n = engine::Format::parseInt64(*v);
            // 0 is accepted and runs no frame at all. A typed -1 is refused, so running without a
            // limit is had by leaving the option out.
            if (!n || *n < 0) {
                error = "--frames takes a whole number of frames";
                return std::nullopt;
            }
            cl.frames = *n;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return std::nullopt;
            cl.scene = *v;
        } else if (a == "--press") {
            const std::string* v = value("--press");
            if (!v) return std::nullopt;
            // Parsed here just to refuse a bad action before anything starts; the text itself is
            // what is kept.
            if (!engine::UiActionScript::parsePress(*v)) {
                error = "--press takes CONTROL or CONTROL@FRAME, not '" + *v + "'";
                return std::nullopt;
            }
            cl.presses.push_back(*v);
        } else if (a == "--type") {
            const std::string* v = value("--type");
            if (!v) return std::nullopt;
            if (!engine::UiActionScript::parseType(*v)) {
                error = "--type takes CONTROL=TEXT or CONTROL=TEXT@FRAME, not '" + *v + "'";
                return std::nullopt;
            }
            cl.types.push_back(*v);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

std::string usageText() {
    return "usage: vantorel [--data-dir DIR] [--headless] [--frames N] [--scene NAME] [--input FILE]\n"
           "                [--press CONTROL[@FRAME]]... [--type CONTROL=TEXT[@FRAME]]...\n"
           "       vantorel shot --scene NAME --frames N --out FILE.png [--size WxH]\n"
           "                [--press CONTROL[@FRAME]]... [--type CONTROL=TEXT[@FRAME]]...\n"
           "       vantorel race --map MAP --mode MODE [--laps N] [--cars N] [--car ID] [--seed S] [--json]\n"
           "                     [--window [--auto-steer] [--frames N]] [--shot FRAME:FILE]...\n"
           "       vantorel --help | --version\n"
           "\n"
           "  --data-dir DIR           keep the player's profile in DIR instead of the default data folder\n"
           "  --headless               no window and no sound; frames of a fixed 1/30 s\n"
           "  --frames N               stop after N frames\n"
           "  --scene NAME             open scene NAME once start-up has set up the profile\n"
           "  --press CONTROL[@FRAME]  tap the named control of the current screen at frame FRAME\n"
           "                           (default: the frame after the previous action)\n"
           "  --type CONTROL=TEXT[@FRAME]  set the named text box's text\n"
           "  --input FILE             replay touches and keys, one a line: FRAME tap|down|up X Y (800 x 480\n"
           "                           HUD frame) or FRAME key NAME down|up (SDL key names); also for shot and race\n";
}

} // namespace vantorel
