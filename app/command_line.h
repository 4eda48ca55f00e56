#pragma once

#include <optional>
#include <string>

#include "app/built_ads.h"
#include "platform/civil_date.h"
#include "runtime/view/screen_size.h"

namespace cradle {

struct Options {
    enum class Mode {
        window,
        headless,
        bindings,
        check,
        screenshot,
        tour,
        layout,
        semantics,
        help,
        version
    };
    Mode mode = Mode::window;
    bool mode_given = false;
    std::string script;
    std::string screens;
    std::string output; // --screenshot FILE, --tour DIR
    std::string trace;  // --trace FILE
    // --size: the window's at first, or the screenshot's
    int width = default_screen.width;
    int height = default_screen.height;
    float scale = 1;
    bool continuous = false;
    bool stats = false;
    bool timing = false;
    bool gpu = false;
    int text_size = 100;                      // --text-size PERCENT: one of reading_text_sizes
    bool dark = false;                        // --dark
    AdNetworkChoice ads = built_ad_network(); // --ads
    std::optional<CivilDate> today;           // --today
    std::string country;                      // --country CODE, as Region names it; empty: none
    // --data-dir: where the values the reader asked to keep are kept. The
    // window keeps them in the user's data folder without it; the other
    // modes keep nothing on disk without it.
    std::string data_dir;
};

// The text sizes the reader can choose, in percent of the scene's.
inline constexpr int reading_text_sizes[] = {100, 125, 150, 175, 200};

extern const char* const usage_text;
// "cradle 0.1.0": the program's name and the project's version, as --version prints it.
extern const char* const version_text;

// Reads the command line with getopt_long: an option's value either as the
// next word or after '=' (--size=400x800), only whole option names, and "--"
// ends the options (nothing may follow it: cradle takes no other words).
// False with `error` set, one line naming what is wrong, when it makes no
// sense. It may be called again for another command line.
bool parse_command_line(int argc, char** argv, Options& options, std::string& error);

} // namespace cradle
