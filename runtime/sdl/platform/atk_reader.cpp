#include "runtime/sdl/platform/atk_reader.h"

#include <atk-bridge.h>
#include <glib.h>

#include <utility>

namespace cradle {

namespace {

// Always queued for the ATK thread's loop: g_main_context_invoke would run
// `call` here and now whenever this thread could take the context, as it
// can while the ATK thread is still starting.
void post(GMainContext* context, GSourceFunc call, gpointer data) {
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, call, data, nullptr);
    g_source_attach(source, context);
    g_source_unref(source);
}

} // namespace

struct AtspiReader::Loop {
    GMainContext* context = g_main_context_default();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    ~Loop() { g_main_loop_unref(loop); }
};

AtspiReader::AtspiReader() : event_type_(SDL_RegisterEvents(1)), loop_(std::make_unique<Loop>()) {
    thread_ = std::thread([this] { run_atk(); });
}

AtspiReader::~AtspiReader() {
    // The loop is stopped from inside, so that it has begun before it ends.
    post(
        loop_->context,
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        loop_->loop);
    thread_.join();
}

// The bridge takes GLib's default context as the bus's and its events':
// it belongs to this thread, which nothing else of the program iterates.
void AtspiReader::run_atk() {
    g_main_context_push_thread_default(loop_->context);
    g_set_prgname("cradle");
    g_set_application_name("Cradle");
    tree_ = std::make_unique<AtkTree>(static_cast<AtkTreeOwner&>(*this));
    use_as_root(tree_->application());
    atk_bridge_adaptor_init(nullptr, nullptr);
    take_handed();
    g_main_loop_run(loop_->loop);
    atk_bridge_adaptor_cleanup();
    tree_.reset();
    g_main_context_pop_thread_default(loop_->context);
}

void AtspiReader::tree_changed(const SemanticsTree& tree) {
    {
        std::lock_guard lock(mutex_);
        handed_ = tree;
        ++generation_;
    }
    wake_atk();
}

void AtspiReader::announce(std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        to_say_.emplace_back(text);
    }
    wake_atk();
}

void AtspiReader::wake_atk() {
    post(
        loop_->context,
        [](gpointer self) {
            static_cast<AtspiReader*>(self)->take_handed();
            return G_SOURCE_REMOVE;
        },
        this);
}

// On the ATK thread: what the window handed over since the last turn.
void AtspiReader::take_handed() {
    std::optional<SemanticsTree> tree;
    std::vector<std::string> said;
    {
        std::lock_guard lock(mutex_);
        tree = std::exchange(handed_, std::nullopt);
        said = std::exchange(to_say_, {});
        if (tree) atk_generation_ = generation_;
    }
    if (tree_ == nullptr) return; // before the thread's start, taken there
    if (tree) tree_->show(*tree);
    for (const std::string& words : said) tree_->say(words);
}

bool AtspiReader::request(int node, SemanticAction action) {
    {
        std::lock_guard lock(mutex_);
        requests_waiting_.push_back({node, action, atk_generation_});
    }
    SDL_Event event{};
    event.type = event_type_;
    return SDL_PushEvent(&event) == 1;
}

void AtspiReader::window_position(int& x, int& y) const {
    x = window_x_.load();
    y = window_y_.load();
}

void AtspiReader::follow(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(SDL_GetWindowFromID(event.window.windowID), &x, &y);
    window_x_ = x;
    window_y_ = y;
}

void AtspiReader::take_requests() {
    if (requests_ == nullptr) return;
    std::vector<Request> waiting;
    unsigned generation = 0;
    {
        std::lock_guard lock(mutex_);
        waiting = std::exchange(requests_waiting_, {});
        generation = generation_;
    }
    // A request made on an older tree than the window's last may name
    // another node by the same index: it is dropped, as a tap on a place
    // that moved would be.
    for (const Request& r : waiting)
        if (r.generation == generation) requests_->perform(r.node, r.action);
}

} // namespace cradle
