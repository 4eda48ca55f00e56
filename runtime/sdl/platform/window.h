#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/platform/ad_load_delay.h"
#include "runtime/sdl/platform/input_method.h"
#include "runtime/sdl/platform/reader_bridge.h"
#include "runtime/sdl/platform/window_host.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/display/display_list.h"
#include "runtime/view/screen_size.h"

namespace cradle {

// What the window holds at a moment it reports (WindowOptions::watch).
struct WindowMoment {
    std::uint32_t event_type = 0; // the SDL event just acted on; 0 after a frame
    int presented = 0;            // frames put on the screen so far
    bool drawing = true;          // false while the app is in the background
    bool holds_textures = false;  // text or pictures kept for the next frame
};

struct WindowOptions {
    bool continuous = false; // a frame every vsync, for comparison
    bool stats = false;      // print frame counts at exit
    // Draw through the GPU's renderer instead of SDL's software one.
    bool gpu = false;
    // Played in the window before the person takes over, a step and a drawn
    // frame at a time (a script's commands, handed in by the caller); the app
    // may end on them.
    std::vector<std::function<void(Runtime&)>> opening_steps;
    // The window's size at first, in units; it cannot be made smaller than
    // smallest_screen.
    ScreenSize size = default_screen;
    // Handed the screen's semantics tree from the first frame on (a
    // platform's accessibility interface); none: no tree is made.
    ReaderBridge* reader = nullptr;
    // Called once the first frame is on the screen.
    std::function<void()> first_presented;
    // Called after every frame on the screen and every event acted on, for
    // tests, which may push the next events from here.
    std::function<void(const WindowMoment&)> watch;
};

// The app's window over one Screen: SDL's window, what the host draws with,
// the input method's place, and a frame at a time. Which frames are drawn
// when is the loop's to say (desktop_loop.h, page_loop.h).
class Window final : private ReaderRequests {
public:
    Window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options, WindowHost& host);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // SDL's video and events; false, said on stderr, when they cannot start.
    bool start();
    // Once started: the window, its first frame and the opening steps; 0,
    // or the process's exit code: 2 when SDL found no display and fell back
    // to a driver that shows nothing, unless SDL_VIDEODRIVER asked for it.
    int open();
    // The window shut and SDL's video ended; the exit code.
    int close();

    // Lays out, draws and presents a frame at the window's size now.
    void frame();
    // Acts on one of SDL's events; true when the screen may have changed.
    bool handle(const SDL_Event& event);
    // Work that time alone moves on; true when a frame is due.
    bool tick();
    // Milliseconds until something will need a frame by itself; -1 for never.
    int next_wake() const;
    // The input method and the host follow the field being edited.
    void follow_editing();
    // From the next frame on, `bridge` is handed the screen's semantics
    // tree whenever it changed, and asks on the reader's behalf; none: no
    // tree is made at all.
    void use_reader(ReaderBridge* bridge);

    // The app ended or the window was closed: nothing more is acted on.
    bool over() const { return runtime_.ended() || closed_; }
    // The window was closed, by the reader or the system.
    bool closed() const { return closed_; }
    // A frame is worth drawing: the app is on screen.
    bool may_draw() const { return screen_.may_draw(); }
    // Anything moves by itself, the reader's settings changed or a screen
    // reader acted: a frame is due without an event.
    bool due() {
        if (reader_ != nullptr) reader_->take_requests();
        return tick() || screen_.reading_changed() || std::exchange(reader_acted_, false);
    }
    int presented() const { return presented_; }
    const WindowOptions& options() const { return options_; }
    Screen& screen() { return screen_; }

private:
    bool open_window();
    void play_opening_steps();
    // What the window holds itself after an event: the close, the textures
    // and the fonts' widths it may drop.
    void keep_up_with(InputEvent::Kind kind);
    void report(std::uint32_t event_type) const;
    // After a frame: the bridge is told when the tree changed.
    void tell_reader();
    bool perform(int node, SemanticAction action, std::string_view text) override;

    Runtime& runtime_;
    FontLibrary& fonts_;
    const WindowOptions& options_;
    WindowHost& host_;
    Screen screen_;
    SDL_Window* window_ = nullptr;
    DisplayList frame_list_; // kept between frames for its storage
    InputMethodPlace input_method_;
    AdLoadDelay ad_load_;
    int presented_ = 0;
    bool closed_ = false;
    ReaderBridge* reader_ = nullptr;
    SemanticsTree told_;        // what the bridge was last handed
    bool reader_acted_ = false; // a reader's action wants a frame
};

} // namespace cradle
