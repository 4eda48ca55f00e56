#include <SDL.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/app_components.h"
#include "app/built_ads.h"
#include "app/command_line.h"
#include "app/phase_clock.h"
#include "app/screens_folder.h"
#include "app/tour.h"
#include "runtime/headless/bindings_printer.h"
#include "runtime/headless/finger.h"
#include "runtime/headless/script.h"
#include "runtime/headless/stream_trace.h"
#include "runtime/io/bounded_file.h"
#include "runtime/io/output_file.h"
#include "runtime/load/screen_loader.h"
#include "runtime/runtime.h"
#include "runtime/sdl/platform/sdl_log.h"
#include "runtime/semantics/describe_screen.h"
#include "runtime/semantics/semantics_text.h"
#ifdef __EMSCRIPTEN__
#include "runtime/sdl/platform/browser_page.h"
#include "runtime/sdl/platform/page_loop.h"
#else
#include "runtime/sdl/platform/desktop_look.h"
#include "runtime/sdl/platform/desktop_loop.h"
#endif
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/offscreen.h"
#include "runtime/sdl/sdl_files.h"
#ifdef CRADLE_AD_SDK_ANDROID
#include "runtime/ad_networks/platform_ad_network.h"
#include "runtime/sdl/platform/android_ad_sdk.h"
#endif
#ifdef CRADLE_ANDROID_READER
#include "runtime/sdl/platform/android_reader.h"
#endif

namespace {

using namespace cradle;

int report(const LoadErrors& errors) {
    for (const LoadError& error : errors) std::cerr << error.format() << '\n';
    return 1;
}

int report(const std::string& error) {
    std::cerr << "cradle: " << error << '\n';
    return 1;
}

// What the run printed is its result: it goes out whole, or the run fails.
int print(std::string_view text) {
    std::string error;
    return write_standard_output(text, error) ? 0 : report(error);
}

bool read_script(const std::string& file, const std::string& text_if_inline, Script& script,
                 LoadErrors& errors) {
    std::string text = text_if_inline;
    if (!file.empty()) {
        const ScriptLimits limits;
        std::string error;
        const FileRead read = read_bounded_file(file, limits.max_bytes, text, error);
        if (read == FileRead::failed) {
            errors.push_back({file, {1, 1}, "the script " + error});
            return false;
        }
        // Too large: parse_script says so, from the limit's one byte too many.
    }
    return parse_script(text, file.empty() ? "(script)" : file, script, errors);
}

// The reader's settings, the day the app takes as today and where it keeps
// what the reader asked it to, as the options say. Only the window has a
// place of its own (the user's data folder, from SDL); every other run keeps
// values on disk only in the folder it is given, so that tests and tools
// never touch the home folder.
void prepare(Runtime& runtime, const Options& options, bool window) {
    // The reader's settings the command line gives, before anything starts.
    runtime.reading().set_text_size(options.text_size);
    runtime.reading().set_dark(options.dark);
    // The window tells its own size at every frame.
    if (!window)
        runtime.set_screen(static_cast<float>(options.width), static_cast<float>(options.height));
    if (options.today) runtime.set_today(*options.today);
    // The locale the reader's country starts from when none was chosen; a
    // browser's language reaches the program as LANG.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* locale = std::getenv(name);
        if (locale != nullptr && *locale != '\0') {
            runtime.set_system_locale(locale);
            break;
        }
    }
    if (!options.country.empty()) runtime.region().set_country(options.country);
    if (window) {
        runtime.send_notes_to([](const std::string& note) {
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", note.c_str());
        });
    }
    std::filesystem::path folder = options.data_dir;
    if (folder.empty() && window) {
        char* own = SDL_GetPrefPath("cradleguide", "cradle");
        if (own == nullptr) {
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                        "no data folder (%s); nothing you ask to keep outlasts this run",
                        SDL_GetError());
            return;
        }
        folder = own;
        SDL_free(own);
    }
    if (!folder.empty()) runtime.keep_values_in(folder / "kept.txt");
}

// Starts the app and runs a script to its end; false when the script is bad.
// Its presses go to `presser`, and without one a script that presses is bad.
bool start_and_run(Runtime& runtime, const Script& script, LoadErrors& errors,
                   Presser* presser = nullptr) {
    if (!check_script(script, runtime, errors, presser)) return false;
    runtime.start();
    run_script(script, runtime, presser);
    return true;
}

// SDL and SDL_ttf without the video subsystem: enough to draw onto surfaces
// for screenshots, and the window opens video itself.
struct Drawing {
    bool ok = false;
    Drawing() {
        ok = SDL_Init(0) == 0 && TTF_Init() == 0;
        if (!ok) std::fprintf(stderr, "cradle: cannot start drawing: %s\n", SDL_GetError());
    }
    ~Drawing() {
        TTF_Quit();
        SDL_Quit();
    }
};

int run_offscreen(const Options& options, SceneDescription scene, PhaseClock& clock) {
    Drawing drawing;
    if (!drawing.ok) return 1;
    FontLibrary fonts(default_font_folder());
    clock.mark("fonts");
    const Viewport viewport{options.width, options.height, options.scale};
    NullTrace quiet;
    LoadErrors errors;

    if (options.mode == Options::Mode::tour) {
        std::error_code ec;
        std::filesystem::create_directories(options.output, ec);
        if (ec) return report(options.output + ": " + ec.message());
        for (const TourStop& stop : tour_stops()) {
            Script script;
            Runtime runtime(scene, quiet, options.ads);
            prepare(runtime, options, false);
            // A stop may type into a field, which needs the screen laid out.
            Finger finger(runtime, fonts, {options.width, options.height});
            if (!read_script("", stop.script, script, errors) ||
                !start_and_run(runtime, script, errors, &finger))
                return report(errors);
            std::string error;
            if (!write_screenshot(runtime, fonts, viewport,
                                  options.output + "/" + stop.name + ".png", error))
                return report(error);
        }
        return 0;
    }

    Script script;
    Runtime runtime(std::move(scene), quiet, options.ads);
    prepare(runtime, options, false);
    // Presses land where the script's screen size puts the controls, at scale 1.
    Finger finger(runtime, fonts, {options.width, options.height});
    if (!read_script(options.script, "", script, errors) ||
        !start_and_run(runtime, script, errors, &finger))
        return report(errors);
    clock.mark("start-ups and script");
    // The script's screen, as its presses and drags left it scrolled.
    if (options.mode == Options::Mode::layout)
        return print(layout_lines(finger.screen(), fonts, viewport));
    if (options.mode == Options::Mode::semantics) {
        // The script's screen, with its focus and its field being typed into.
        finger.screen().lay_out();
        return print(semantics_lines(describe_screen(finger.screen())));
    }
    std::string error;
    if (!write_screenshot(finger.screen(), fonts, viewport, options.output, error,
                          [&] { clock.mark("first frame"); }))
        return report(error);
    clock.mark("png written");
    if (options.timing) std::cerr << clock.line() << '\n';
    return 0;
}

#ifndef __EMSCRIPTEN__
int run_in_window(const Options& options, SceneDescription scene, PhaseClock& clock) {
    Drawing drawing;
    if (!drawing.ok) return 1;
    FontLibrary fonts(default_font_folder());
    clock.mark("fonts");
    // The trace file is written as the app runs, a line at a time, for a
    // reader that watches it; so it is not written aside and renamed, but
    // every line is checked, and so is the close.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, std::fclose);
    if (!options.trace.empty()) {
        file.reset(std::fopen(options.trace.c_str(), "w"));
        if (!file) return report(options.trace + ": " + std::strerror(errno));
    }
    StreamTrace to_file(file.get(), true);
    // The log and error lines go to SDL's log, which on a phone is the
    // system's and on a desktop the console, where they read as before.
    const PlainConsoleLog console;
    SdlLogTrace to_console;
    LogCopyTrace trace(to_file, to_console);
#ifdef CRADLE_AD_SDK_ANDROID
    // The window on a phone shows the ad network's own ads, drawn by its SDK.
    AndroidAdSdk device_ads;
    Runtime runtime(std::move(scene), trace,
                    std::make_unique<PlatformAdNetwork>(device_ads, trace));
#else
    Runtime runtime(std::move(scene), trace, options.ads);
#endif
    prepare(runtime, options, true);
    // The desktop's text size and look (none on a phone, whose own follow),
    // which the reading settings follow where the reader chose nothing.
    runtime.set_system_look(desktop_look());
#ifdef CRADLE_ANDROID_READER
    // The device's dark mode and font scale, which the reading settings
    // follow where the reader chose nothing in the app.
    runtime.set_system_look(android_system_look());
    // The window gives the fonts its pixels per unit before each frame's
    // layout, and so before the tree it hands over.
    AndroidReader reader([&fonts] { return fonts.scale(); });
#endif
    LoadErrors errors;
    Script script;
    if (!options.script.empty() && (!read_script(options.script, "", script, errors) ||
                                    !check_script(script, runtime, errors)))
        return report(errors);
    runtime.start();
    clock.mark("start-ups");
    WindowOptions window;
    window.continuous = options.continuous;
    window.stats = options.stats;
    window.gpu = options.gpu;
    window.size = {options.width, options.height};
    for (const ScriptCommand& command : script.commands)
        window.opening_steps.push_back([&command](Runtime& r) { run_command(command, r); });
    window.first_presented = [&] { clock.mark("first frame"); };
#ifdef CRADLE_ANDROID_READER
    window.reader = &reader;
#endif
    const int code = run_window(runtime, fonts, window);
    clock.mark("end");
    if (options.timing) std::cerr << clock.line() << '\n';
    if (file) {
        file.release(); // the trace closes it, and checks the close
        if (!to_file.close()) return report(options.trace + ": " + std::strerror(to_file.error()));
    }
    return code;
}
#else
// In a web page main returns once the first frame is drawn, and the browser
// calls the window's turns after it: what they use is kept for the page's
// life. The log and error lines go to the browser's console, and the whole
// trace to the page when it asks (PageTrace).
int run_in_page(const Options& options, SceneDescription scene, PhaseClock& clock) {
    struct Page {
        Drawing drawing;
        std::unique_ptr<FontLibrary> fonts;
        PageTrace to_page;
        SdlLogTrace to_console;
        LogCopyTrace trace{to_page, to_console};
        std::unique_ptr<Runtime> runtime;
        WindowOptions window;
    };
    auto page = std::make_unique<Page>();
    if (!page->drawing.ok) return 1;
    page->fonts = std::make_unique<FontLibrary>(default_font_folder());
    clock.mark("fonts");
    page->runtime = std::make_unique<Runtime>(std::move(scene), page->trace, options.ads);
    prepare(*page->runtime, options, true);
    // The browser's own dark mode and text size, which the reading
    // settings follow where the reader chose none in the app.
    const PageLook look = page_look();
    page->runtime->set_system_look({look.text_percent, look.dark});
    page->runtime->start();
    clock.mark("start-ups");
    page->window.continuous = options.continuous;
    page->window.stats = options.stats;
    page->window.size = {options.width, options.height};
    const int code = start_window_in_page(*page->runtime, *page->fonts, page->window);
    clock.mark("first frame");
    if (options.timing) std::cerr << clock.line() << '\n';
    if (code == 0) static_cast<void>(page.release()); // the page's turns use it from here on
    return code;
}
#endif

int run_headless(const Options& options, SceneDescription scene) {
    LoadErrors errors;
    Script script;
    if (!read_script(options.script, "", script, errors)) return report(errors);
    StreamTrace trace(stdout);
    Runtime runtime(std::move(scene), trace, options.ads);
    prepare(runtime, options, false);
    // Only a script that presses needs the screen laid out, and so the fonts.
    std::unique_ptr<Drawing> drawing;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<Finger> finger;
    if (script_presses(script)) {
        drawing = std::make_unique<Drawing>();
        if (!drawing->ok) return 1;
        fonts = std::make_unique<FontLibrary>(default_font_folder());
        finger =
            std::make_unique<Finger>(runtime, *fonts, ScreenSize{options.width, options.height});
    }
    if (!start_and_run(runtime, script, errors, finger.get())) return report(errors);
    if (!trace.flush())
        return report(std::string("standard output: ") + std::strerror(trace.error()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    PhaseClock clock;
    Options options;
    std::string error;
    if (!parse_command_line(argc, argv, options, error)) {
        std::cerr << "cradle: " << error << "\nsee cradle --help\n";
        return 2;
    }
    if (options.mode == Options::Mode::help) {
        std::cout << usage_text
                  << "\nthis build's ad network: " << ad_network_choice_name(built_ad_network())
                  << '\n';
        return 0;
    }
    if (options.mode == Options::Mode::version) return print(std::string(version_text) + '\n');
    std::filesystem::path screens = options.screens;
    if (options.screens.empty()) {
        std::optional<std::filesystem::path> shipped = shipped_screens_folder(error);
        if (!shipped) return report(error);
        screens = std::move(*shipped);
    }
    // A check reads every page; a run reads each the first time it is shown,
    // and what is wrong in a page then goes to the log, where a problem found
    // later in the window goes too (the console on a desktop, the system's
    // log on a phone), each problem once.
    const bool checking = options.mode == Options::Mode::check;
#ifdef __EMSCRIPTEN__
    send_log_to_page_console(); // main returns long before the page ends
#else
    const PlainConsoleLog console;
#endif
    PageOptions pages;
    if (!checking) {
        pages.reading = PageReading::when_shown;
        pages.log = [](const LoadError& problem) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", problem.format().c_str());
        };
    }
    // Loading is inside the boundary too: a thread or memory it cannot have
    // ends the run with a message, never with abort().
    LoadResult loaded;
    try {
        loaded = load_screens(screens, app_components(),
                              checking ? PictureCheck::decode : PictureCheck::header, sdl_files(),
                              pages);
    } catch (const std::bad_alloc&) {
        return report("out of memory while loading " + screens.string());
    } catch (const std::exception& e) {
        return report(screens.string() + ": " + e.what());
    }
    clock.mark("load");

    if (checking) {
        LoadErrors problems = loaded.errors;
        if (loaded.ok()) problems = find_unfilled_references(loaded.scene);
        return problems.empty() ? 0 : report(problems);
    }
    if (!loaded.ok()) return report(loaded.errors);
    try {
        switch (options.mode) {
        case Options::Mode::bindings: {
            std::ostringstream out;
            print_bindings(loaded.scene, out);
            return print(out.str());
        }
        case Options::Mode::headless: return run_headless(options, std::move(loaded.scene));
        case Options::Mode::screenshot:
        case Options::Mode::tour:
        case Options::Mode::layout:
        case Options::Mode::semantics:
            return run_offscreen(options, std::move(loaded.scene), clock);
#ifdef __EMSCRIPTEN__
        case Options::Mode::window: return run_in_page(options, std::move(loaded.scene), clock);
#else
        case Options::Mode::window: return run_in_window(options, std::move(loaded.scene), clock);
#endif
        default: return 2;
        }
    } catch (const std::bad_alloc&) {
        return report("out of memory");
    } catch (const std::exception& e) {
        // Our own bugs and missing fonts end here, said plainly.
        std::cerr << "cradle: " << e.what() << '\n';
        return 1;
    }
}
