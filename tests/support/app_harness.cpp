#include "tests/support/app_harness.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/app_components.h"
#include "runtime/headless/finger.h"
#include "runtime/headless/script.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/semantics/describe_screen.h"

namespace cradle::testing {

// The real fonts and a finger on the app's screen.
struct AppHarness::Hand {
    struct FontsOpen {
        FontsOpen() {
            if (TTF_Init() != 0)
                throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
        }
        ~FontsOpen() { TTF_Quit(); }
        FontsOpen(const FontsOpen&) = delete;
        FontsOpen& operator=(const FontsOpen&) = delete;
    };
    explicit Hand(Runtime& runtime) : finger(runtime, fonts, default_screen) {}
    FontsOpen open;
    FontLibrary fonts{default_font_folder()};
    Finger finger;
};

std::filesystem::path shipped_screens() {
    return std::filesystem::path(CRADLE_SOURCE_DIR) / "screens";
}

AppHarness::AppHarness(SceneDescription scene, AdNetworkChoice ads)
    : runtime_(std::make_unique<Runtime>(std::move(scene), trace_, ads)) {}

AppHarness::~AppHarness() = default;

std::unique_ptr<AppHarness> AppHarness::from_scene(SceneDescription scene, AdNetworkChoice ads) {
    return std::unique_ptr<AppHarness>(new AppHarness(std::move(scene), ads));
}

std::unique_ptr<AppHarness> AppHarness::shipped(AdNetworkChoice ads) {
    LoadResult loaded = load_screens(shipped_screens(), app_components());
    for (const LoadError& e : loaded.errors) ADD_FAILURE() << e.format();
    return from_scene(std::move(loaded.scene), ads);
}

std::unique_ptr<AppHarness> AppHarness::shipped_at(const TourStop& stop, AdNetworkChoice ads) {
    auto app = shipped(ads);
    Script script;
    LoadErrors errors;
    EXPECT_TRUE(parse_script(stop.script, stop.name, script, errors));
    for (const LoadError& e : errors) ADD_FAILURE() << e.format();
    app->runtime().start();
    // A stop that types or presses does it as a person would, on the laid-out
    // screen; the others need no fonts.
    const bool presses = script_presses(script);
    if (presses && !app->hand_) app->hand_ = std::make_unique<Hand>(app->runtime());
    run_script(script, app->runtime(), presses ? &app->hand_->finger : nullptr);
    return app;
}

std::unique_ptr<AppHarness> AppHarness::from_text(std::string_view scene_yaml) {
    LoadResult loaded =
        load_scene_text(scene_yaml, "test.yaml", shipped_screens(), app_components());
    for (const LoadError& e : loaded.errors) ADD_FAILURE() << e.format();
    if (!loaded.ok()) return nullptr;
    return from_scene(std::move(loaded.scene));
}

std::vector<std::string> AppHarness::take() {
    std::vector<std::string> out = std::move(trace_.lines);
    trace_.lines.clear();
    return out;
}

std::vector<std::string> AppHarness::start() {
    runtime_->start();
    return take();
}

std::vector<std::string> AppHarness::frame() {
    runtime_->frame();
    return take();
}

std::vector<std::string> AppHarness::tap(std::string_view control) {
    runtime_->tap(element(control));
    return take();
}

std::vector<std::string> AppHarness::press(std::string_view control) {
    if (!hand_) hand_ = std::make_unique<Hand>(*runtime_);
    hand_->finger.press(element(control));
    return take();
}

std::vector<std::string> AppHarness::activate(std::string_view target) {
    if (!hand_) hand_ = std::make_unique<Hand>(*runtime_);
    hand_->finger.activate(target);
    return take();
}

SemanticsTree AppHarness::semantics() {
    if (!hand_) hand_ = std::make_unique<Hand>(*runtime_);
    hand_->finger.screen().lay_out();
    return describe_screen(hand_->finger.screen());
}

Screen& AppHarness::screen() {
    if (!hand_) hand_ = std::make_unique<Hand>(*runtime_);
    hand_->finger.screen().lay_out();
    return hand_->finger.screen();
}

std::vector<std::string> AppHarness::tab_order() {
    if (!hand_) hand_ = std::make_unique<Hand>(*runtime_);
    Screen& screen = hand_->finger.screen();
    screen.lay_out();
    std::vector<std::string> ids;
    for (std::uint32_t e : screen.focus().order()) ids.push_back(runtime_->graph().at({e}).id);
    return ids;
}

std::vector<std::string> AppHarness::key(FocusKey key) {
    if (!hand_) hand_ = std::make_unique<Hand>(*runtime_);
    hand_->finger.press_key(key);
    return take();
}

std::vector<std::string> AppHarness::type(std::string_view text) {
    if (!hand_) hand_ = std::make_unique<Hand>(*runtime_);
    hand_->finger.text_entry().commit(text);
    return take();
}

std::string AppHarness::focused() {
    if (!hand_) return {};
    const std::optional<std::uint32_t> e = hand_->finger.screen().focus().focused();
    return e ? runtime_->graph().at({*e}).id : std::string();
}

std::vector<std::string> AppHarness::call(std::string_view component_dot_operation) {
    const std::size_t dot = component_dot_operation.find('.');
    const bool found = runtime_->call(component_dot_operation.substr(0, dot),
                                      component_dot_operation.substr(dot + 1));
    EXPECT_TRUE(found) << "no operation " << component_dot_operation;
    return take();
}

std::vector<std::string> AppHarness::press_back() {
    runtime_->press_back();
    return take();
}

ElementHandle AppHarness::element(std::string_view id) const {
    const ElementHandle h = runtime_->graph().find(id);
    EXPECT_FALSE(h.is_none()) << "no element " << id;
    return h;
}

bool AppHarness::flag(std::string_view id) const {
    const ElementHandle h = element(id);
    return !h.is_none() && runtime_->graph().at(h).own_flag;
}

bool AppHarness::active(std::string_view id) const {
    const ElementHandle h = element(id);
    return !h.is_none() && runtime_->graph().is_active(h);
}

std::string AppHarness::words(std::string_view id) const {
    const std::string* changed = runtime_->graph().changed_text(runtime_->graph().find(id));
    return changed != nullptr ? *changed : std::string();
}

std::vector<std::string> lines_starting(const std::vector<std::string>& lines,
                                        std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (line.starts_with(prefix)) out.push_back(line);
    }
    return out;
}

} // namespace cradle::testing
