// Feeds arbitrary text to the headless script reader; a script that reads
// is checked against the shipped screens and, when it names only what is
// there, run against a fresh runtime of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/app_components.h"
#include "runtime/headless/script.h"
#include "runtime/load/screen_loader.h"
#include "runtime/runtime.h"
#include "runtime/trace.h"

namespace {

const cradle::SceneDescription* shipped = nullptr;

// Frames are the one command whose cost grows with the input; past this many
// an input only measures the frame loop's speed and would be reported as a
// timeout, so the script is read and checked but not run.
constexpr long max_frames_run = 2000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static cradle::LoadResult loaded =
        cradle::load_screens(CRADLE_SOURCE_SCREENS, cradle::app_components());
    if (!loaded.ok()) {
        for (const cradle::LoadError& e : loaded.errors)
            std::fprintf(stderr, "%s\n", e.format().c_str());
        std::exit(1);
    }
    shipped = &loaded.scene;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    cradle::Script script;
    cradle::LoadErrors errors;
    if (!cradle::parse_script(input, "fuzz.script", script, errors)) return 0;

    long frames = 0;
    for (const cradle::ScriptCommand& command : script.commands)
        if (command.kind == cradle::ScriptCommand::Kind::frame) frames += command.count;

    cradle::NullTrace trace;
    cradle::Runtime runtime(*shipped, trace);
    if (!cradle::check_script(script, runtime, errors)) return 0;
    if (frames > max_frames_run) return 0;
    runtime.start();
    cradle::run_script(script, runtime);
    return 0;
}
