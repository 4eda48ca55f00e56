#include "app/command_line.h"

#include <charconv>
#include <string_view>

namespace cradle {

const char* const usage_text = R"(usage: cradle [MODE] [options]

modes:
  (none)                     open the app in a window
  --headless --script FILE   run a script without a window and print the trace
  --screenshot FILE.png      run --script (if given) without a window, write the screen as PNG
  --tour DIR                 write one PNG per screen of the app into DIR
  --layout                   after --script (if given), print every shown element's rect in pixels
  --bindings                 print the loaded scene: elements, components, bindings
  --check                    check the screens; print every problem, exit 1 if any
  --help                     this text

options:
  --screens DIR              load the screens from DIR instead of the shipped ones
  --script FILE              the script to run (--headless, --screenshot, --layout; in a window,
                             played a command and a frame at a time before you take over)
  --size WxH                 the screen in units (--screenshot, --tour, --layout; default 360x720)
  --scale S                  pixels per unit (--screenshot, --tour, --layout; default 1)
  --trace FILE               window: write the trace to FILE
  --continuous               window: draw frames all the time instead of on demand
  --gpu                      window: draw with the GPU renderer instead of the software one
  --stats                    window: print how many frames ran and were presented at exit
  --timing                   window, --screenshot: print how long each phase took, from main()
)";

namespace {

bool parse_size(std::string_view text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    return a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() &&
           b.ptr == text.data() + text.size() && w >= 200 && h >= 200 && w <= 4000 && h <= 4000;
}

bool parse_scale(std::string_view text, float& s) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), s);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && s >= 0.5f && s <= 4;
}

} // namespace

bool parse_command_line(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto mode = [&](Options::Mode m) {
            if (options.mode_given && options.mode != m) {
                error = "choose one mode";
                return false;
            }
            options.mode = m;
            options.mode_given = true;
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            if (!mode(Options::Mode::headless)) return false;
        } else if (arg == "--bindings") {
            if (!mode(Options::Mode::bindings)) return false;
        } else if (arg == "--check") {
            if (!mode(Options::Mode::check)) return false;
        } else if (arg == "--layout") {
            if (!mode(Options::Mode::layout)) return false;
        } else if (arg == "--help" || arg == "-h") {
            if (!mode(Options::Mode::help)) return false;
        } else if (arg == "--screenshot") {
            if (!mode(Options::Mode::screenshot) || !value(options.output)) return false;
        } else if (arg == "--tour") {
            if (!mode(Options::Mode::tour) || !value(options.output)) return false;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--screens") {
            if (!value(options.screens)) return false;
        } else if (arg == "--trace") {
            if (!value(options.trace)) return false;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!parse_size(text, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT in units, each from 200 to 4000";
                return false;
            }
        } else if (arg == "--scale") {
            if (!value(text)) return false;
            if (!parse_scale(text, options.scale)) {
                error = "--scale wants a number from 0.5 to 4";
                return false;
            }
        } else if (arg == "--continuous") {
            options.continuous = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--timing") {
            options.timing = true;
        } else if (arg == "--gpu") {
            options.gpu = true;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    if (options.mode == Options::Mode::headless && options.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

} // namespace cradle
