// What a screen reader's bridge costs the window after a tap: the screen's
// semantics tree made again, compared with the one handed over before, and
// what to announce, on the longest topic page (the most blocks to tell).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/fixtures.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/semantics/announcements.h"
#include "runtime/semantics/describe_screen.h"

namespace cradle::bench {
namespace {

void BM_SemanticsAfterTap(benchmark::State& state) {
    std::string error;
    const SceneDescription* scene = shipped_scene(error);
    if (scene == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    TopicPage page;
    if (!longest_topic_page(*scene, page, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunningApp app(*scene);
    FontLibrary fonts(default_font_folder());
    Screen screen(app.runtime, fonts);
    screen.lay_out(360, 720);
    // The home screen's tree is the one the bridge holds when the tap comes.
    const SemanticsTree home = describe_screen(screen);
    if (!app.tap_and_frame(page.control)) {
        state.SkipWithError((page.control + " did not take the tap").c_str());
        return;
    }
    screen.lay_out();
    std::size_t nodes = 0;
    for (auto _ : state) {
        SemanticsTree tree = describe_screen(screen);
        const bool changed = !(tree == home);
        const auto said = announcements(home, tree, *scene);
        benchmark::DoNotOptimize(changed);
        benchmark::DoNotOptimize(said.data());
        nodes = tree.nodes.size();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetLabel(scene->elements[page.guide].content_file);
}
BENCHMARK(BM_SemanticsAfterTap)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cradle::bench
