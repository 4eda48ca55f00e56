#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <getopt.h>
#include <string_view>

#include "help/countries.h"
#include "runtime/load/decimal_number.h"
#include "week_card/pregnancy_dates.h"

namespace cradle {

const char* const usage_text = R"(usage: cradle [MODE] [options]

modes:
  (none)                     open the app in a window
  --headless --script FILE   run a script without a window and print the trace
  --screenshot FILE.png      run --script (if given) without a window, write the screen as PNG
  --tour DIR                 write one PNG per screen of the app into DIR
  --layout                   after --script (if given), print every shown element's rect in pixels
  --semantics                after --script (if given), print what a screen reader is told
  --bindings                 print the loaded scene: elements, components, bindings
  --check                    check the screens; print every problem, exit 1 if any
  --help                     this text
  --version                  print the program's version

options:
  --screens DIR              load the screens from DIR instead of the shipped ones
  --script FILE              the script to run (--headless, --screenshot, --layout, --semantics;
                             in a window, played a command and a frame at a time before you
                             take over)
  --size WxH                 the screen in units: the window's at first, or the pictures'
                             (default 360x720, at least 320x360, at most 4000x4000)
  --scale S                  pixels per unit (--screenshot, --tour, --layout; default 1)
  --trace FILE               window: write the trace to FILE
  --continuous               window: draw frames all the time instead of on demand
  --gpu                      window: draw with the GPU renderer instead of the software one
  --stats                    window: print the video driver at the start, and how many frames
                             ran and were presented at exit
  --timing                   window, --screenshot: print how long each phase took, from main()
  --today YYYY-MM-DD         take this day as today, for the week card (default: the system's)
  --data-dir DIR             keep what you ask the app to remember in DIR/kept.txt (made if
                             missing); without it the window keeps it in your data folder
                             and the other modes keep nothing on disk
  --country CODE             where the reader lives: GB, US, IE, CA, AU, NZ or other (default:
                             the one chosen in the app, else the system's locale, else none)
  --text-size PERCENT        the reader's text size: 100, 125, 150, 175 or 200 (default 100)
  --dark                     draw in the dark theme
  --ads simulated|none       the ad network: simulated shows test ads, none shows no ad and
                             leaves the banner's strip to the page (the default is this
                             build's, named at the end of --help)
)";

#ifndef CRADLE_VERSION
#error "CRADLE_VERSION is the project's version, from the build"
#endif
const char* const version_text = "cradle " CRADLE_VERSION;

namespace {

std::string size_text(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// WIDTHxHEIGHT, each a whole number of units. Sizes outside the screens the
// layout is made for are refused rather than clamped: a picture or a window
// of another size than asked for would mislead whoever asked.
bool parse_size(std::string_view text, int& w, int& h, std::string& error) {
    const std::size_t x = text.find('x');
    auto malformed = [&] {
        error = "--size wants WIDTHxHEIGHT in whole units, like 360x720, not '" +
                std::string(text) + "'";
        return false;
    };
    if (x == std::string_view::npos || x == 0 || x + 1 == text.size() ||
        text.find_first_not_of("0123456789x") != std::string_view::npos)
        return malformed();
    int width = 0, height = 0;
    const char* end = text.data() + text.size();
    const auto a = std::from_chars(text.data(), text.data() + x, width);
    const auto b = std::from_chars(text.data() + x + 1, end, height);
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != end)
        return malformed();
    if (width < smallest_screen.width || height < smallest_screen.height) {
        error = "--size " + std::string(text) + " is smaller than the smallest screen the app " +
                "is laid out for, " + size_text(smallest_screen);
        return false;
    }
    if (width > largest_screen.width || height > largest_screen.height) {
        error = "--size " + std::string(text) + " is larger than " + size_text(largest_screen);
        return false;
    }
    w = width;
    h = height;
    return true;
}

bool parse_text_size(std::string_view text, int& percent) {
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    for (int size : reading_text_sizes) {
        if (size == value) {
            percent = value;
            return true;
        }
    }
    return false;
}

bool parse_scale(std::string_view text, float& s) {
    return read_decimal(text, s) && s >= 0.5f && s <= 4;
}

} // namespace

namespace {

// The long options, each the value getopt_long hands back for it; -h is the
// one short option.
enum Key : int {
    key_help = 'h',
    key_headless = 256,
    key_bindings,
    key_check,
    key_layout,
    key_semantics,
    key_version,
    key_screenshot,
    key_tour,
    key_script,
    key_screens,
    key_trace,
    key_size,
    key_scale,
    key_continuous,
    key_stats,
    key_timing,
    key_gpu,
    key_today,
    key_data_dir,
    key_country,
    key_text_size,
    key_dark,
    key_ads,
};

constexpr option long_options[] = {
    {"headless", no_argument, nullptr, key_headless},
    {"bindings", no_argument, nullptr, key_bindings},
    {"check", no_argument, nullptr, key_check},
    {"layout", no_argument, nullptr, key_layout},
    {"semantics", no_argument, nullptr, key_semantics},
    {"help", no_argument, nullptr, key_help},
    {"version", no_argument, nullptr, key_version},
    {"screenshot", required_argument, nullptr, key_screenshot},
    {"tour", required_argument, nullptr, key_tour},
    {"script", required_argument, nullptr, key_script},
    {"screens", required_argument, nullptr, key_screens},
    {"trace", required_argument, nullptr, key_trace},
    {"size", required_argument, nullptr, key_size},
    {"scale", required_argument, nullptr, key_scale},
    {"continuous", no_argument, nullptr, key_continuous},
    {"stats", no_argument, nullptr, key_stats},
    {"timing", no_argument, nullptr, key_timing},
    {"gpu", no_argument, nullptr, key_gpu},
    {"today", required_argument, nullptr, key_today},
    {"data-dir", required_argument, nullptr, key_data_dir},
    {"country", required_argument, nullptr, key_country},
    {"text-size", required_argument, nullptr, key_text_size},
    {"dark", no_argument, nullptr, key_dark},
    {"ads", required_argument, nullptr, key_ads},
    {nullptr, 0, nullptr, 0},
};

// "--size" for --size and --size=..., as messages name an option.
std::string option_name(std::string_view arg) { return std::string(arg.substr(0, arg.find('='))); }

bool apply(int key, std::string_view arg, Options& options, std::string& error) {
    const std::string text = optarg != nullptr ? optarg : "";
    auto mode = [&](Options::Mode m) {
        if (options.mode_given && options.mode != m) {
            error = "choose one mode";
            return false;
        }
        options.mode = m;
        options.mode_given = true;
        return true;
    };
    switch (key) {
    case key_headless: return mode(Options::Mode::headless);
    case key_bindings: return mode(Options::Mode::bindings);
    case key_check: return mode(Options::Mode::check);
    case key_layout: return mode(Options::Mode::layout);
    case key_semantics: return mode(Options::Mode::semantics);
    case key_help: return mode(Options::Mode::help);
    case key_version: return mode(Options::Mode::version);
    case key_screenshot:
        if (!mode(Options::Mode::screenshot)) return false;
        options.output = text;
        return true;
    case key_tour:
        if (!mode(Options::Mode::tour)) return false;
        options.output = text;
        return true;
    case key_script: options.script = text; return true;
    case key_screens:
        // Left out, the shipped screens are used; named empty, it is a mistake.
        if (text.empty()) {
            error = "--screens needs a folder name, not an empty one";
            return false;
        }
        options.screens = text;
        return true;
    case key_trace: options.trace = text; return true;
    case key_size: return parse_size(text, options.width, options.height, error);
    case key_scale:
        if (!parse_scale(text, options.scale)) {
            error = "--scale wants a number from 0.5 to 4";
            return false;
        }
        return true;
    case key_continuous: options.continuous = true; return true;
    case key_stats: options.stats = true; return true;
    case key_timing: options.timing = true; return true;
    case key_gpu: options.gpu = true; return true;
    case key_today:
        options.today = parse_iso_date(text);
        if (!options.today) {
            error = "--today wants a day that exists, as YYYY-MM-DD, not '" + text + "'";
            return false;
        }
        return true;
    case key_data_dir:
        if (text.empty()) {
            error = "--data-dir needs a folder name, not an empty one";
            return false;
        }
        options.data_dir = text;
        return true;
    case key_country: {
        std::string code = text;
        if (code != "other") {
            for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (code == "other" || (code.size() == 2 && find_country(code) != nullptr)) {
            options.country = code;
            return true;
        }
        error = "--country wants GB, US, IE, CA, AU, NZ or other, not '" + text + "'" +
                (code == "UK" ? " (the United Kingdom's code is GB)" : "");
        return false;
    }
    case key_text_size:
        if (!parse_text_size(text, options.text_size)) {
            error = "--text-size wants 100, 125, 150, 175 or 200 (percent), not '" + text + "'";
            return false;
        }
        return true;
    case key_dark: options.dark = true; return true;
    case key_ads:
        if (!parse_ad_network_choice(text, options.ads)) {
            error = "--ads wants simulated or none, not '" + text + "'";
            return false;
        }
        return true;
    default: break;
    }
    error = "unknown option '" + option_name(arg) + "'";
    return false;
}

} // namespace

bool parse_command_line(int argc, char** argv, Options& options, std::string& error) {
    // getopt_long keeps its place between calls; 0 starts it afresh (GNU's
    // way, which also forgets a half-read "-hh"), so that it can read a
    // second command line. '+' stops at the first word that is not an
    // option instead of moving the options in front of it, so the words are
    // read in the order given; ':' tells a missing value from an unknown
    // option; opterr = 0 keeps getopt's own messages off stderr.
    optind = 0;
    opterr = 0;
    for (;;) {
        const int at = optind == 0 ? 1 : optind;
        const int key = getopt_long(argc, argv, "+:h", long_options, nullptr);
        if (key == -1) break;
        const std::string_view arg = at < argc ? argv[at] : "";
        const bool long_form = arg.starts_with("--");
        if (key == ':') {
            error = (long_form ? option_name(arg) : "-" + std::string(1, char(optopt))) +
                    " needs a value";
            return false;
        }
        if (key == '?') {
            // An option that takes no value, given one (--dark=yes), comes
            // back with its own key; an unknown or ambiguous one with none.
            if (long_form && optopt != 0 && arg.find('=') != std::string_view::npos) {
                error = option_name(arg) + " takes no value";
            } else {
                // A short one is named alone, also from inside a cluster (-hx).
                const std::string name = long_form     ? option_name(arg)
                                         : optopt != 0 ? "-" + std::string(1, char(optopt))
                                                       : std::string(arg);
                error = "unknown option '" + name + "'";
            }
            return false;
        }
        // getopt_long also takes a unique start of a long option (--head);
        // only whole names are options here, as the help lists them.
        if (long_form) {
            const std::string name = option_name(arg);
            bool whole = false;
            for (const option& o : long_options) {
                if (o.name != nullptr && o.val == key) whole = name == std::string("--") + o.name;
            }
            if (!whole) {
                error = "unknown option '" + name + "'";
                return false;
            }
        }
        if (!apply(key, arg, options, error)) return false;
    }
    if (optind < argc) {
        error = "'" + std::string(argv[optind]) + "' is not an option; cradle takes options only";
        return false;
    }
    if (options.mode == Options::Mode::headless && options.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

} // namespace cradle
