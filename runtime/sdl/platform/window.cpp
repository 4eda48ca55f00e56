/*
 * Runs one window from opening to shutdown, between the runtime, the screen and the host that
 * supplies the renderer. start() comes before open(), which makes the window, draws a first frame
 * and plays the opening steps. Events enter through handle(), which translates them and applies
 * them to the screen; frame() runs the runtime, then lays out, paints and presents. A reader
 * bridge, if set, gets the semantics tree after a presented frame when it differs from the last
 * one, and its requests come back through perform() against that same tree.
 */
#include "runtime/sdl/platform/window.h"

#include <algorithm>
#include <cstdio>

#include "runtime/sdl/platform/event_translation.h"
#include "runtime/sdl/platform/window_start.h"
#include "runtime/semantics/announcements.h"
#include "runtime/semantics/describe_screen.h"
#include "runtime/semantics/reader_actions.h"

namespace cradle {

Window::Window(Runtime& runtime, FontLibrary& fonts, const WindowOptions& options, WindowHost& host)
    : runtime_(runtime), fonts_(fonts), options_(options), host_(host), screen_(runtime, fonts) {
    runtime_.use_phone(&host_.phone());
}

// Takes back the host's phone, lent in the constructor, so that the runtime keeps no pointer to it
// once the window is gone.
Window::~Window() { runtime_.use_phone(nullptr); }

bool Window::start() {
    if (start_video() == 0) return true;
    std::fprintf(stderr, "cradle: cannot start the video subsystem: %s\n", SDL_GetError());
    return false;
}

int Window::open() {
    if (no_display_to_open()) return 2;
    if (options_.stats) std::fprintf(stderr, "video driver %s\n", SDL_GetCurrentVideoDriver());
    if (!open_window()) return 1;
    // SDL starts a desktop's text input by itself; here it runs only while
    // a field is being edited (on a phone, that is what shows the on-screen
    // keyboard).
    SDL_StopTextInput();
    frame();
    if (options_.first_presented) options_.first_presented();
    play_opening_steps();
    return 0;
}

bool Window::open_window() {
    host_.before_window();
    window_ = create_window(options_);
    return window_ != nullptr && host_.open(window_, fonts_);
}

int Window::close() {
    // The host goes first: its renderer may draw into the window destroyed next.
    host_.close();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (options_.stats)
        std::fprintf(stderr, "stats frames %d presented %d\n", runtime_.frames_run(), presented_);
    return 0;
}

// The steps handed in to play first (a script's), a frame after each.
void Window::play_opening_steps() {
    for (const auto& step : options_.opening_steps) {
        if (over()) break;
        step(runtime_);
        // Events the step queued are handled before its frame, so that the frame shows their
        // effect.
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        frame();
    }
}

void Window::frame() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The components see the room the window has for the text.
    screen_.set_size(static_cast<float>(ww), static_cast<float>(wh));
    runtime_.frame();
    // An ended app or a failed fit() presents nothing, and presented_ stays as it was.
    if (runtime_.ended() || !host_.fit()) return;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(host_.renderer(), &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // Pixels per window unit: 1600 pixels across 800 units give 2. A width of 0 gives 1 instead of
    // a division by zero.
    const float scale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
    Painter& painter = *host_.painter();
    // Must come before the layout below, which would otherwise measure with the old scale's fonts.
    if (scale != fonts_.scale()) {
        fonts_.set_scale(scale);
        painter.drop_textures();
        screen_.rescaled();
    }
    screen_.lay_out(static_cast<float>(ww), static_cast<float>(wh));
    follow_editing();
    screen_.draw(scale, painter.pictures(), frame_list_, SDL_GetTicks());
    painter.paint(frame_list_);
    SDL_RenderPresent(host_.renderer());
    host_.presented();
    ++presented_;
    tell_reader();
    report(0);
}

void Window::use_reader(ReaderBridge* bridge) {
    reader_ = bridge;
    // Forgets the last tree, so that a new bridge is handed the next one unless that is empty.
    told_ = {};
    if (reader_ != nullptr) reader_->connect(*this);
}

void Window::tell_reader() {
    if (reader_ == nullptr) return;
    SemanticsTree tree = describe_screen(screen_);
    if (tree == told_) return;
    // Needs both the old tree and the new, so it runs before told_ is overwritten.
    const std::vector<std::string> said = announcements(told_, tree, screen_.view().scene());
    told_ = std::move(tree);
    reader_->tree_changed(told_);
    for (const std::string& words : said) reader_->announce(words);
}

bool Window::perform(int node, SemanticAction action, std::string_view text) {
    // `node` indexes the tree last handed over, which is the one the reader knows.
    if (node < 0 || static_cast<std::size_t>(node) >= told_.nodes.size() || over()) return false;
    const bool taken =
        act_on(screen_, told_.nodes[static_cast<std::size_t>(node)], action, SDL_GetTicks(), text);
    reader_acted_ |= taken;
    return taken;
}

void Window::report(std::uint32_t event_type) const {
    if (!options_.watch) return;
    const Painter* painter = host_.painter();
    options_.watch({event_type, presented_, screen_.may_draw(),
                    painter != nullptr && painter->holds_textures()});
}

int Window::next_wake() const {
    const Uint32 now = SDL_GetTicks();
    const int wait = screen_.next_wake(now);
    const int ad = ad_load_.wait(runtime_.ads().load_pending(), now);
    // Negative means nothing to wait for: -1 and 200 give 200, 50 and 200 give 50, and two
    // negatives stay negative.
    return wait < 0 ? ad : ad < 0 ? wait : std::min(wait, ad);
}

bool Window::tick() {
    const Uint32 now = SDL_GetTicks();
    const bool due = screen_.tick(now);
    // The frame lets the network finish the load.
    return ad_load_.tick(runtime_.ads().load_pending(), now) || due;
}

void Window::follow_editing() {
    input_method_.follow(screen_);
    host_.editing(screen_);
}

bool Window::handle(const SDL_Event& e) {
    // Read before apply(), which may move the focus: the event is translated for the field as it
    // was when it arrived.
    const bool editing = screen_.entry().focused().has_value();
    const float w = screen_.view().width(), h = screen_.view().height();
    InputEvent event = host_.placed(translate(e, w, h, editing));
    if (event.kind == InputEvent::Kind::paste && editing) event.text = clipboard_text();
    const bool changed = screen_.apply(event, SDL_GetTicks());
    keep_up_with(event.kind);
    follow_editing();
    report(e.type);
    return changed;
}

void Window::keep_up_with(InputEvent::Kind kind) {
    Painter* painter = host_.painter();
    switch (kind) {
    case InputEvent::Kind::close: closed_ = true; break;
    case InputEvent::Kind::device_reset:
        if (painter != nullptr) painter->drop_textures();
        break;
    // Away, the app is the first the system ends for memory, and the GL
    // context may go: keep nothing that can be made again. What is on
    // screen stays; the next frame makes what it needs.
    case InputEvent::Kind::background:
    case InputEvent::Kind::low_memory:
        if (painter != nullptr) painter->drop_textures();
        fonts_.drop_widths();
        break;
    default: break;
    }
}

} // namespace cradle
