#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/app_components.h"
#include "app/screens_folder.h"
#include "runtime/bindings_printer.h"
#include "runtime/headless/script.h"
#include "runtime/headless/stdout_trace.h"
#include "runtime/runtime.h"
#include "runtime/screen_loader.h"

namespace {

using namespace cradle;

constexpr const char* usage = R"(usage: cradle MODE [--screens DIR]

modes:
  --headless --script FILE   run a script without a window and print the trace
  --bindings                 print the loaded scene: elements, components, bindings
  --check                    check the screens; print every problem, exit 1 if any
  --help                     this text
)";

struct Options {
    enum class Mode { none, headless, bindings, check, help } mode = Mode::none;
    std::string script;
    std::string screens;
};

bool parse_options(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto set_mode = [&](Options::Mode mode) {
            if (options.mode != Options::Mode::none && options.mode != mode) {
                error = "choose one mode";
                return false;
            }
            options.mode = mode;
            return true;
        };
        if (arg == "--headless") {
            if (!set_mode(Options::Mode::headless)) return false;
        } else if (arg == "--bindings") {
            if (!set_mode(Options::Mode::bindings)) return false;
        } else if (arg == "--check") {
            if (!set_mode(Options::Mode::check)) return false;
        } else if (arg == "--help" || arg == "-h") {
            if (!set_mode(Options::Mode::help)) return false;
        } else if (arg == "--script") {
            if (!next(options.script)) return false;
        } else if (arg == "--screens") {
            if (!next(options.screens)) return false;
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

int report(const LoadErrors& errors) {
    for (const LoadError& error : errors) std::cerr << error.format() << '\n';
    return 1;
}

int run_headless(SceneDescription scene, const std::string& script_file) {
    std::ifstream in(script_file, std::ios::binary);
    if (!in) {
        std::cerr << script_file << ":1:1: the script cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadErrors errors;
    Script script;
    if (!parse_script(text.str(), script_file, script, errors)) return report(errors);

    StdoutTrace trace;
    Runtime runtime(std::move(scene), trace);
    if (!check_script(script, runtime, errors)) return report(errors);
    runtime.start();
    run_script(script, runtime);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        std::cerr << "cradle: " << error << "\n\n" << usage;
        return 2;
    }
    if (options.mode == Options::Mode::help) {
        std::cout << usage;
        return 0;
    }
    if (options.mode == Options::Mode::none) {
        std::cerr << usage;
        return 2;
    }
    const std::filesystem::path screens =
        options.screens.empty() ? default_screens_folder() : std::filesystem::path(options.screens);
    LoadResult loaded = load_screens(screens, app_components());

    if (options.mode == Options::Mode::check) {
        LoadErrors problems = loaded.errors;
        if (loaded.ok()) problems = find_unfilled_references(loaded.scene);
        if (problems.empty()) return 0;
        return report(problems);
    }
    if (!loaded.ok()) return report(loaded.errors);
    if (options.mode == Options::Mode::bindings) {
        print_bindings(loaded.scene, std::cout);
        return 0;
    }
    return run_headless(std::move(loaded.scene), options.script);
}
