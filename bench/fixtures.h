#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/runtime.h"
#include "runtime/scene/scene_description.h"
#include "runtime/scene/source_position.h"
#include "runtime/trace.h"
#include "runtime/view/layout.h"
#include "runtime/view/text_layout.h"

namespace cradle::bench {

// The size the window opens at; every drawing benchmark lays out at it, at
// scale 1.
inline constexpr int screen_width = 360;
inline constexpr int screen_height = 720;

// The screens folder in the source tree the benchmarks were built from.
std::filesystem::path shipped_screens();

// The shipped scene, loaded on first use and kept; nullptr, with `error`
// saying why, when it does not load.
const SceneDescription* shipped_scene(std::string& error);

// A copy of the shipped screens folder in which every content file holds its
// body `times` over under its single title line. Written once per factor, in
// a temporary folder that remove_generated_folders() deletes.
std::filesystem::path scaled_screens(int times, std::string& error);
// Bytes of Markdown under `dir`/content.
std::uintmax_t content_bytes(const std::filesystem::path& dir);
void remove_generated_folders();

// The shipped scene with `extra` plain panels more, all children of one new
// hidden panel beside the app's root; content is read from the shipped
// folder.
bool scene_with_extra_panels(int extra, SceneDescription& out, std::string& error);

std::string describe(const LoadErrors& errors);

// The app started, its trace dropped, at home after its first frame. The ad
// network never fills, so no interstitial covers a screen being measured
// and every tap reaches its control.
struct RunningApp {
    NullTrace trace;
    Runtime runtime;

    explicit RunningApp(SceneDescription scene);
    // Taps the control written with `id`; false unless the tap reached it.
    bool tap(std::string_view id);
    // A tap and the frame after it, as the window would run them.
    bool tap_and_frame(std::string_view id);
    // Lays the scene out at the window's size, above the banner's strip.
    void lay_out(Layout& layout);
};

// A 360x720 ARGB8888 surface and a software renderer drawing onto it, as
// screenshots are made.
class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The surface the renderer draws on, as a screenshot's painter is given it.
    SDL_Surface* surface() const { return surface_; }
    // Reads a pixel back, so the drawing has an observable result.
    std::uint32_t pixel(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The topic page with the most text: the control on the home screen that
// opens it, its Markdown element and the scroll view around it.
struct TopicPage {
    std::string control;
    std::uint32_t guide = 0;
    std::uint32_t scroll = 0;
};
bool longest_topic_page(const SceneDescription& scene, TopicPage& out, std::string& error);

// How the layout wraps an element's text.
WrapStyle wrap_style_of(const Style& style);

} // namespace cradle::bench
