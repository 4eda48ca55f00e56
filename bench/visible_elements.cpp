// What one frame costs for each element on screen: the shipped scene with N
// more elements shown over it, each a small bordered tile with rounded
// corners like the app's own (and, with labels, a word on it), drawn as the
// window draws a frame. bench/README.md says what it measures.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_components.h"
#include "bench/fixtures.h"
#include "runtime/load/screen_loader.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/display/draw_scene.h"

namespace cradle::bench {

namespace {

constexpr int tile_w = 44, tile_h = 28;

// The shipped scene with one more root covering the window, laying `count`
// tiles over each other at fixed places: a grid of them across the screen,
// and each further layer a few units down and right of the one before, so
// every tile is shown and all of them are in the window.
bool scene_with_tiles(int count, bool labels, SceneDescription& out, std::string& error) {
    const std::filesystem::path file = shipped_screens() / scene_file_name;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text_stream;
    text_stream << in.rdbuf();
    std::string text = std::move(text_stream).str();
    const std::size_t styles = text.find("\nstyles:\n");
    const std::size_t components = text.find("\ncomponents:");
    if (!in || styles == std::string::npos || components == std::string::npos) {
        error = file.string() + ": cannot be read, or has no 'styles:' and 'components:'";
        return false;
    }
    std::string tiles = "\n  - id: BenchCover\n    type: panel\n    covers_window: yes\n"
                        "    children:\n";
    const int across = (screen_width - 8) / tile_w, down = (screen_height - 8) / tile_h;
    for (int i = 0; i < count; ++i) {
        const int slot = i % (across * down), layer = i / (across * down);
        const int x = 4 + slot % across * tile_w + layer % 4 * 3;
        const int y = 4 + slot / across * tile_h + layer / 4 % 4 * 2;
        tiles += "      - id: BenchTile" + std::to_string(i) +
                 "\n        type: " + (labels ? "button" : "panel") +
                 "\n        style: bench_tile\n" + "        offset: [" + std::to_string(x) + ", " +
                 std::to_string(y) + "]\n";
        if (labels) tiles += "        text: \"" + std::to_string(i) + "\"\n";
    }
    text.insert(components, tiles);
    text.insert(styles + 9, "  bench_tile:\n    width: " + std::to_string(tile_w - 4) +
                                "\n    height: " + std::to_string(tile_h - 4) +
                                "\n    anchor: top-left\n    radius: 8\n"
                                "    fill: \"#fcefe6\"\n    border: \"#a3775f\"\n"
                                "    border_width: 1\n    color: \"#3a2a22\"\n    size: 14\n");
    LoadResult loaded =
        load_scene_text(text, "(shipped scene plus " + std::to_string(count) + " tiles)",
                        shipped_screens(), app_components());
    if (!loaded.ok()) {
        error = describe(loaded.errors);
        return false;
    }
    out = std::move(loaded.scene);
    return true;
}

// Arg 0: the tiles on screen; arg 1: whether each has a label.
void BM_VisibleElements(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool labels = state.range(1) == 1;
    SceneDescription scene;
    std::string error;
    if (!scene_with_tiles(count, labels, scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunningApp app(std::move(scene));
    Canvas canvas;
    if (!canvas.ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    FontLibrary fonts(default_font_folder());
    Layout layout(app.runtime.description(), fonts);
    app.lay_out(layout);
    int shown = 0;
    for (std::uint32_t e = 0; e < layout.size(); ++e) {
        if (layout.at(e).visible &&
            app.runtime.description().elements[e].id.starts_with("BenchTile"))
            ++shown;
    }
    if (shown != count) {
        state.SkipWithError(("not every tile is shown: " + std::to_string(shown)).c_str());
        return;
    }
    Painter painter(canvas.renderer(), fonts, canvas.surface());
    DisplayList list;
    auto frame = [&] {
        draw_scene(layout, app.runtime.description(), app.runtime.ads(), PaintState{},
                   fonts.scale(), painter.pictures(), fonts, list);
        painter.paint(list);
        SDL_RenderPresent(canvas.renderer());
        benchmark::DoNotOptimize(canvas.pixel(screen_width / 2, screen_height / 2));
        benchmark::ClobberMemory();
    };
    frame();
    for (auto _ : state) frame();
    state.counters["elements"] = count;
    state.counters["commands"] = static_cast<double>(list.commands.size());
    // Seconds a frame spends on each element, the shipped home screen under
    // the tiles included.
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VisibleElements)
    ->ArgNames({"n", "labels"})
    ->ArgsProduct({{250, 1000, 4000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace cradle::bench
