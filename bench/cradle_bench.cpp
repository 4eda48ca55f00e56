// How long the app's work takes: loading the screens, the frame step, laying
// out, wrapping and drawing. bench/README.md says what each one measures.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/app_components.h"
#include "bench/fixtures.h"
#include "runtime/load/screen_loader.h"
#include "runtime/runtime.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/display/draw_scene.h"
#include "runtime/view/layout.h"
#include "runtime/view/text_layout.h"

namespace cradle::bench {

namespace {

// The shipped scene, or the benchmark is skipped with the loader's errors.
const SceneDescription* shipped_or_skip(benchmark::State& state) {
    std::string error;
    const SceneDescription* scene = shipped_scene(error);
    if (scene == nullptr) state.SkipWithError(error.c_str());
    return scene;
}

// Leaves the app on week 20's page, as a reader gets there from home.
bool open_week_page(RunningApp& app) {
    return app.tap_and_frame("Topic_WeekByWeek") && app.tap_and_frame("Week20_Select") &&
           app.runtime.graph().is_active(app.runtime.graph().find("Week20_Page"));
}

// The frame as the window draws one: its display list made, then painted.
void paint_frame(Painter& painter, const Layout& layout, RunningApp& app, FontLibrary& fonts,
                 const PaintState& paint_state = {}) {
    static DisplayList list; // kept between frames for its storage, as the window keeps it
    draw_scene(layout, app.runtime.description(), app.runtime.ads(), paint_state, fonts.scale(),
               painter.pictures(), fonts, list);
    painter.paint(list);
}

// Part of every frame measured: the software renderer may hold drawing
// commands back until the picture is presented.
void present(const Canvas& canvas) {
    SDL_RenderPresent(canvas.renderer());
    benchmark::DoNotOptimize(canvas.pixel(screen_width / 2, screen_height / 2));
    benchmark::ClobberMemory();
}

// ---- loading --------------------------------------------------------------

void load_and_build(benchmark::State& state, const std::filesystem::path& dir,
                    PageReading reading = PageReading::at_load) {
    NullTrace quiet;
    PageOptions pages;
    pages.reading = reading;
    for (auto _ : state) {
        LoadResult loaded =
            load_screens(dir, app_components(), PictureCheck::header, system_files(), pages);
        if (!loaded.ok()) {
            state.SkipWithError(describe(loaded.errors).c_str());
            break;
        }
        Runtime runtime(std::move(loaded.scene), quiet);
        benchmark::DoNotOptimize(runtime.graph().size());
    }
    const std::uintmax_t bytes = content_bytes(dir);
    state.counters["content_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_LoadScreens(benchmark::State& state) { load_and_build(state, shipped_screens()); }
BENCHMARK(BM_LoadScreens)->Unit(benchmark::kMicrosecond);

void BM_LoadScreensScaled(benchmark::State& state) {
    std::string error;
    const std::filesystem::path dir = scaled_screens(static_cast<int>(state.range(0)), error);
    if (dir.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    load_and_build(state, dir);
}
BENCHMARK(BM_LoadScreensScaled)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// As a run other than --check loads: the pages' bytes, their Markdown left
// for when each is shown.
void BM_LoadScreensWhenShown(benchmark::State& state) {
    std::string error;
    const int times = static_cast<int>(state.range(0));
    const std::filesystem::path dir = times == 1 ? shipped_screens() : scaled_screens(times, error);
    if (dir.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    load_and_build(state, dir, PageReading::when_shown);
}
BENCHMARK(BM_LoadScreensWhenShown)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// ---- the frame step -------------------------------------------------------

void BM_FrameStep(benchmark::State& state) {
    SceneDescription scene;
    std::string error;
    if (!scene_with_extra_panels(static_cast<int>(state.range(0)), scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunningApp app(std::move(scene));
    for (auto _ : state) {
        app.runtime.frame();
        benchmark::DoNotOptimize(app.runtime.frames_run());
    }
    if (app.runtime.ended()) state.SkipWithError("the app ended during its frames");
    state.counters["elements"] = static_cast<double>(app.runtime.graph().size());
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// ---- layout and text ------------------------------------------------------

void lay_out_warm(benchmark::State& state, bool week_page) {
    const SceneDescription* scene = shipped_or_skip(state);
    if (scene == nullptr) return;
    RunningApp app(*scene);
    if (week_page && !open_week_page(app)) {
        state.SkipWithError("week 20's page cannot be reached from home");
        return;
    }
    FontLibrary fonts(default_font_folder());
    Layout layout(app.runtime.description(), fonts);
    app.lay_out(layout);
    const int wrapped_before = layout.text_layouts();
    for (auto _ : state) {
        app.lay_out(layout);
        benchmark::DoNotOptimize(layout.at(0).rect);
        benchmark::ClobberMemory();
    }
    // 0 while the cache holds: no block was wrapped again in the loop.
    state.counters["rewrapped"] = static_cast<double>(layout.text_layouts() - wrapped_before);
}

void BM_LayoutHome(benchmark::State& state) { lay_out_warm(state, false); }
BENCHMARK(BM_LayoutHome)->Unit(benchmark::kMicrosecond);

void BM_LayoutWeekPage(benchmark::State& state) { lay_out_warm(state, true); }
BENCHMARK(BM_LayoutWeekPage)->Unit(benchmark::kMicrosecond);

void BM_LayoutColdText(benchmark::State& state) {
    const SceneDescription* scene = shipped_or_skip(state);
    if (scene == nullptr) return;
    RunningApp app(*scene);
    FontLibrary fonts(default_font_folder());
    int wrapped = 0;
    for (auto _ : state) {
        Layout layout(app.runtime.description(), fonts);
        app.lay_out(layout);
        wrapped = layout.text_layouts();
        benchmark::DoNotOptimize(layout.at(0).rect);
        benchmark::ClobberMemory();
    }
    state.counters["text_layouts"] = static_cast<double>(wrapped);
}
BENCHMARK(BM_LayoutColdText)->Unit(benchmark::kMicrosecond);

// Arg 1: the font library forgets its measured widths before each wrap, as
// when a page is first shown at a width.
void BM_WrapPage(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    const SceneDescription* scene = shipped_or_skip(state);
    if (scene == nullptr) return;
    TopicPage page;
    std::string error;
    if (!longest_topic_page(*scene, page, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const ElementDescription& guide = scene->elements[page.guide];
    const WrapStyle style = wrap_style_of(guide.style);
    FontLibrary fonts(default_font_folder());
    std::size_t runs = 0;
    for (auto _ : state) {
        if (cold) fonts.drop_widths();
        TextBlock block = lay_out_document(guide.content.document(), style, 320, fonts);
        runs = block.runs.size();
        benchmark::DoNotOptimize(block);
    }
    state.counters["blocks"] = static_cast<double>(guide.content.document().blocks.size());
    state.counters["runs"] = static_cast<double>(runs);
    state.SetLabel(guide.content_file);
}
BENCHMARK(BM_WrapPage)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- drawing --------------------------------------------------------------

void paint_warm(benchmark::State& state, bool week_page) {
    const SceneDescription* scene = shipped_or_skip(state);
    if (scene == nullptr) return;
    RunningApp app(*scene);
    if (week_page && !open_week_page(app)) {
        state.SkipWithError("week 20's page cannot be reached from home");
        return;
    }
    Canvas canvas;
    if (!canvas.ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    FontLibrary fonts(default_font_folder());
    Layout layout(app.runtime.description(), fonts);
    app.lay_out(layout);
    Painter painter(canvas.renderer(), fonts, canvas.surface());
    paint_frame(painter, layout, app, fonts);
    present(canvas);
    for (auto _ : state) {
        paint_frame(painter, layout, app, fonts);
        present(canvas);
    }
}

void BM_PaintHome(benchmark::State& state) { paint_warm(state, false); }
BENCHMARK(BM_PaintHome)->Unit(benchmark::kMicrosecond);

void BM_PaintWeekPage(benchmark::State& state) { paint_warm(state, true); }
BENCHMARK(BM_PaintWeekPage)->Unit(benchmark::kMicrosecond);

// ---- whole frames ---------------------------------------------------------

enum class TextCaches { cold, warm };

// From home, a tap on a topic and the frame that shows it. Cold: the layout
// and painter are new, as at launch, and have drawn only home, so the topic's
// text is wrapped and rendered for the first time. Warm: they have shown the
// topic before. The way back home is not measured.
void BM_TapToFrame(benchmark::State& state, TextCaches caches) {
    const SceneDescription* scene = shipped_or_skip(state);
    if (scene == nullptr) return;
    RunningApp app(*scene);
    Canvas canvas;
    if (!canvas.ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    FontLibrary fonts(default_font_folder());
    std::unique_ptr<Layout> layout;
    std::unique_ptr<Painter> painter;
    auto draw = [&] {
        app.lay_out(*layout);
        paint_frame(*painter, *layout, app, fonts);
        present(canvas);
    };
    auto start_drawing = [&] {
        painter.reset();
        layout = std::make_unique<Layout>(app.runtime.description(), fonts);
        painter = std::make_unique<Painter>(canvas.renderer(), fonts, canvas.surface());
        draw();
    };
    const char* topic = "Topic_ParentalCare";
    start_drawing();
    if (caches == TextCaches::warm) {
        if (!app.tap_and_frame(topic)) {
            state.SkipWithError("Topic_ParentalCare did not take the tap");
            return;
        }
        draw();
        if (!app.tap_and_frame("HomeButton")) {
            state.SkipWithError("HomeButton did not take the tap");
            return;
        }
        draw();
    }
    for (auto _ : state) {
        if (!app.tap(topic)) {
            state.SkipWithError("Topic_ParentalCare did not take the tap");
            break;
        }
        app.runtime.frame();
        draw();

        state.PauseTiming();
        const bool home = app.tap_and_frame("HomeButton");
        if (caches == TextCaches::cold)
            start_drawing();
        else
            draw();
        state.ResumeTiming();
        if (!home) {
            state.SkipWithError("HomeButton did not take the tap");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_TapToFrame, first, TextCaches::cold)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TapToFrame, again, TextCaches::warm)->Unit(benchmark::kMicrosecond);

// The longest topic page opened from home and laid out, with a canvas and
// the fonts to paint it: what the frame benchmarks below start from.
struct LongestPageOpen {
    TopicPage page;
    std::optional<RunningApp> app;
    Canvas canvas;
    FontLibrary fonts{default_font_folder()};
    std::optional<Layout> layout;

    // False, with the benchmark skipped and why, when the page cannot be opened.
    bool open(benchmark::State& state) {
        const SceneDescription* scene = shipped_or_skip(state);
        if (scene == nullptr) return false;
        std::string error;
        if (!longest_topic_page(*scene, page, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        app.emplace(*scene);
        if (!app->tap_and_frame(page.control)) {
            state.SkipWithError((page.control + " did not take the tap").c_str());
            return false;
        }
        if (!canvas.ok()) {
            state.SkipWithError(SDL_GetError());
            return false;
        }
        layout.emplace(app->runtime.description(), fonts);
        app->lay_out(*layout);
        return true;
    }
};

// Scrolling the longest topic page by 8 units a frame, back to the top at its
// end; the bar shows, as it does while a finger drags.
void BM_ScrollFrame(benchmark::State& state) {
    LongestPageOpen opened;
    if (!opened.open(state)) return;
    const TopicPage& page = opened.page;
    RunningApp& app = *opened.app;
    Canvas& canvas = opened.canvas;
    FontLibrary& fonts = opened.fonts;
    Layout& layout = *opened.layout;
    const Layout::ScrollState* scroll = layout.scroll_state(page.scroll);
    if (scroll == nullptr || scroll->max_offset() <= 0) {
        state.SkipWithError("the longest topic page does not scroll");
        return;
    }
    Painter painter(canvas.renderer(), fonts, canvas.surface());
    PaintState dragging;
    dragging.scrolling.insert(page.scroll);
    paint_frame(painter, layout, app, fonts, dragging);
    present(canvas);
    for (auto _ : state) {
        if (!layout.scroll_by(page.scroll, 8)) layout.scroll_by(page.scroll, -scroll->offset);
        paint_frame(painter, layout, app, fonts, dragging);
        present(canvas);
    }
    state.counters["page_height"] = static_cast<double>(scroll->content_height);
    state.SetLabel(app.runtime.description().elements[page.guide].content_file);
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// A frame while the bars over the longest topic page slide, away and back
// again by turns: the slide moved on a frame, the layout made again at the
// new place (text reused) and a paint and present, as the window draws each
// frame of it. Compare with BM_ScrollFrame in the same run.
void BM_SlideFrame(benchmark::State& state) {
    LongestPageOpen opened;
    if (!opened.open(state)) return;
    const TopicPage& page = opened.page;
    RunningApp& app = *opened.app;
    Canvas& canvas = opened.canvas;
    FontLibrary& fonts = opened.fonts;
    Layout& layout = *opened.layout;
    SlidingBars& bars = layout.sliding();
    if (bars.groups() == 0) {
        state.SkipWithError("nothing in the scene slides away");
        return;
    }
    Painter painter(canvas.renderer(), fonts, canvas.surface());
    PaintState dragging;
    dragging.scrolling.insert(page.scroll);
    paint_frame(painter, layout, app, fonts, dragging);
    present(canvas);
    std::uint32_t now = 1000;
    float way = 8; // down the page, then up, by turns
    bars.scrolled(page.scroll, way, 100, now);
    for (auto _ : state) {
        now += 16;
        bars.tick(now);
        if (bars.next_wake() < 0) {
            way = -way;
            bars.scrolled(page.scroll, way, 100, now);
        }
        app.lay_out(layout);
        paint_frame(painter, layout, app, fonts, dragging);
        present(canvas);
    }
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace cradle::bench

// Fonts need SDL_ttf started before any benchmark
// runs; no video subsystem, as for screenshots.
int main(int argc, char** argv) {
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "cradle_bench: cannot start drawing: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    const bool bad_arguments = benchmark::ReportUnrecognizedArguments(argc, argv);
    if (!bad_arguments) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cradle::bench::remove_generated_folders();
    TTF_Quit();
    SDL_Quit();
    return bad_arguments ? 1 : 0;
}
