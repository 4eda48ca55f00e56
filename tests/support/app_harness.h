#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/tour.h"
#include "runtime/load/screen_loader.h"
#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/semantics/semantic_node.h"
#include "runtime/view/input/keyboard_focus.h"

namespace cradle::testing {

// The shipped screens folder of this source tree.
std::filesystem::path shipped_screens();

// Loads screens and drives the app the way a person would: taps on named
// controls, the back key, frames. The trace is recorded for checking.
class AppHarness {
public:
    // Loads the shipped screens; fails the test if they do not load. The app
    // runs on the simulated ad network unless told otherwise.
    static std::unique_ptr<AppHarness> shipped(AdNetworkChoice ads = AdNetworkChoice::simulated);
    // The shipped app started and taken through a tour stop's script.
    static std::unique_ptr<AppHarness> shipped_at(const TourStop& stop,
                                                  AdNetworkChoice ads = AdNetworkChoice::simulated);
    // Loads a scene from text; content paths are read beside the shipped
    // screens. Fails the test if the scene does not load.
    static std::unique_ptr<AppHarness> from_text(std::string_view scene_yaml);
    static std::unique_ptr<AppHarness> from_scene(SceneDescription scene,
                                                  AdNetworkChoice ads = AdNetworkChoice::simulated);

    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Runs the start-ups and returns their trace.
    std::vector<std::string> start();
    std::vector<std::string> frame();
    std::vector<std::string> tap(std::string_view control);
    // A person's tap: the screen laid out with the real fonts at 360 x 720
    // units, and a finger down and up at the control's centre, so that what
    // is drawn over the control takes it instead (the script's `press`).
    std::vector<std::string> press(std::string_view control);
    // What a screen reader's activate does to the node for `target` (an
    // element id, or the words it is named by) in the same laid-out screen.
    std::vector<std::string> activate(std::string_view target);
    // The screen a press lands on, as a screen reader is told it.
    SemanticsTree semantics();
    // The controls Tab visits on that screen, in order, by id.
    std::vector<std::string> tab_order();
    // That screen, laid out as it is now: for keys and typing.
    Screen& screen();
    // A key on that screen's keyboard (Tab, Enter), and typing into the field
    // being edited, as the script's `press tab` and `type` do.
    std::vector<std::string> key(FocusKey key);
    std::vector<std::string> type(std::string_view text);
    // The id of the control the keyboard's focus is on, or empty.
    std::string focused();
    std::vector<std::string> call(std::string_view component_dot_operation);
    std::vector<std::string> press_back();

    // The element's own flag; fails the test for an unknown id.
    bool flag(std::string_view element) const;
    // Shown on screen: the element and all its ancestors have their flags set.
    bool active(std::string_view element) const;
    // The words a component gave the element; "" while it shows the scene's own.
    std::string words(std::string_view element) const;

    Runtime& runtime() { return *runtime_; }
    // The trace since the last call.
    std::vector<std::string> take();

private:
    AppHarness(SceneDescription scene, AdNetworkChoice ads);
    ElementHandle element(std::string_view id) const;

    TraceRecorder trace_;
    std::unique_ptr<Runtime> runtime_;
    // Made by the first press; goes before the runtime it presses on.
    struct Hand;
    std::unique_ptr<Hand> hand_;
};

// Every line of `lines` that starts with `prefix`.
std::vector<std::string> lines_starting(const std::vector<std::string>& lines,
                                        std::string_view prefix);

} // namespace cradle::testing
