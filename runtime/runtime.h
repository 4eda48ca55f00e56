#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "runtime/ad_networks/ad_network.h"
#include "runtime/calendar_service.h"
#include "runtime/component_catalog.h"
#include "runtime/feature_trace_service.h"
#include "runtime/kept_values_service.h"
#include "runtime/log_service.h"
#include "runtime/pages_service.h"
#include "runtime/phone_service.h"
#include "runtime/reading_service.h"
#include "runtime/region_service.h"
#include "runtime/scene/scene_description.h"
#include "runtime/scene/scene_graph.h"
#include "runtime/trace.h"

namespace cradle {

// The live app: the scene graph, the components made from the scene file,
// and the platform they run on. Both drivers (headless and windowed) feed it
// input and call frame(); everything it does is written to the trace.
//
// What needs the graph and the frame's state (the scene, the keys, the
// lifecycle, other components' operations) it is itself; the rest of the
// platform is services it owns, each writing its own lines to the trace.
class Runtime final : public Platform,
                      private SceneHost,
                      private SceneQuery,
                      private KeyInput,
                      private Lifecycle,
                      private Operations {
public:
    struct ComponentInstance {
        std::string id;
        const ComponentType* type = nullptr;
        ElementHandle element;
        std::unique_ptr<Component> component;
    };

    enum class TapResult { delivered, hidden, covered };

    // `scene` must have loaded without errors. The app's ad calls go to the
    // chosen network, which writes them to `trace` too.
    Runtime(SceneDescription scene, TraceSink& trace,
            AdNetworkChoice ads = AdNetworkChoice::simulated);
    // The same on a network made elsewhere (a device's own ad SDK).
    Runtime(SceneDescription scene, TraceSink& trace, std::unique_ptr<AdNetwork> ads);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs every start-up once, in the order the scene file lists components.
    void start();
    // One frame: pending ad loads finish, per-frame steps run, and a quit
    // asked for during the frame ends the app at its end.
    void frame();
    // A tap on a control runs its bound operations in binding order; on a
    // field it runs nothing (the field's run as its text changes, edit()).
    TapResult tap(ElementHandle control);
    // Runs one operation as a bound control would; false if there is none.
    // Operations may call others (a search result opens its page through the
    // guide's); one called deeper than `max_call_depth` is not run, and is
    // written as an error.
    bool call(std::string_view component, std::string_view operation) override;
    static constexpr int max_call_depth = 16;
    // The reader changed what a field holds: the field takes `text` and its
    // bound operations run, as a tap's would. Nothing when `field` is not an
    // active field or an interstitial covers the screen.
    void edit(ElementHandle field, std::string_view text);
    // The back key went down: closes a covering interstitial, or is seen by
    // the next frame.
    void press_back();
    void destroy(ElementHandle element);
    // Writes every element's own flag to the trace.
    void dump();
    // Ends the app if a quit is still pending, as the end of a frame would.
    void finish();

    bool ended() const { return ended_; }
    bool quit_pending() const { return quit_pending_; }
    int frames_run() const { return frame_number_; }
    const SceneDescription& description() const { return scene_; }
    const SceneGraph& graph() const { return graph_; }
    SceneGraph& graph() { return graph_; }
    AdNetwork& ads() { return *ads_; }
    const AdNetwork& ads() const { return *ads_; }
    // The device that places calls; without one (headless), calls are only
    // traced, and whether the app may dial is set_can_dial()'s answer.
    void use_phone(Phone* device) { phone_.use_device(device); }
    void set_can_dial(bool can) { phone_.set_can_dial(can); }
    // Fixes the calendar's today (tests, screenshots); otherwise it is the
    // system clock's, in the local time zone.
    void set_today(CivilDate today) { calendar_.set_today(today); }
    // The screen's size in units, as the driver lays it out: what decides
    // the largest text size the screen has room for (shown_text_size()).
    // Unknown until told, and then any size has room.
    void set_screen(float width, float height) { reading_.set_screen(width, height); }
    // The device's dark mode and text size, as the platform found them;
    // told before start(), whose start-ups read them.
    void set_system_look(Reading::SystemLook look) { reading_.set_system_look(look); }
    // The device's language and region setting, as Region::system_locale()
    // gives it; none unless set.
    void set_system_locale(std::string locale) { region_.set_system_locale(std::move(locale)); }
    // Where the values the reader asks to keep are kept, read now; without a
    // call they are kept for this run only.
    void keep_values_in(const std::filesystem::path& file) { kept_.keep_in(file); }
    // Where notes for the log go (a kept file that was damaged, one that could
    // not be written); standard error unless set.
    void send_notes_to(std::function<void(const std::string&)> notes) {
        kept_.send_notes_to(std::move(notes));
    }
    // For the drivers' own lines (the window's keyboard focus).
    TraceSink& trace() { return trace_; }
    const std::vector<ComponentInstance>& components() const { return components_; }
    const ComponentInstance* find_component(std::string_view id) const;

    // Platform
    SceneQuery& scene() override { return *this; }
    KeyInput& keys() override { return *this; }
    Lifecycle& app() override { return *this; }
    Log& log() override { return log_; }
    Phone& phone() override { return phone_; }
    Reading& reading() override { return reading_; }
    Region& region() override { return region_; }
    AdSdk& ad_sdk() override { return *ads_; }
    Operations& operations() override { return *this; }
    Calendar& calendar() override { return calendar_; }
    KeptValues& kept() override { return kept_; }
    FeatureTrace& feature_trace() override { return feature_trace_; }
    Pages& pages() override { return pages_; }

private:
    // SceneHost
    void show(ElementHandle element) override;
    void hide(ElementHandle element) override;
    bool is_alive(ElementHandle element) override;
    bool exists(ElementHandle element) const override { return graph_.exists(element); }
    std::string text_of(ElementHandle element) const override;
    void set_text(ElementHandle element, std::string_view text) override;
    void scroll_to_heading(ElementHandle page, std::string_view heading) override {
        graph_.ask_for_heading(page, heading);
    }
    void focus(ElementHandle element) override { graph_.ask_for_focus(element); }
    // SceneQuery
    SceneObject find_with_tag(std::string_view tag) override;
    // KeyInput
    bool went_down(Key key) override;
    // Lifecycle
    void quit() override;
    void cancel_quit() override;
    void keep(const SceneObject& object) override;

    // Runs the operations bound to a control's taps (a field's: its changes),
    // in binding order.
    void run_bindings(ElementHandle element);
    // Runs one start-up, step or operation; a null reference stops it and is
    // written as one error line, and the app goes on.
    void dispatch(const ComponentInstance& instance, std::string_view operation,
                  ComponentType::Operation run);
    std::string describe(const NullReference& error) const;
    std::string_view element_name(ElementHandle element) const;

    // Fixed for the runtime's life: taps run its binding lists in place.
    const SceneDescription scene_;
    TraceSink& trace_;
    SceneGraph graph_;
    std::unique_ptr<AdNetwork> ads_;
    std::vector<ComponentInstance> components_;
    int frame_number_ = 0;
    // How many operations run inside one another now.
    int call_depth_ = 0;
    bool back_pending_ = false;
    bool back_this_frame_ = false;
    bool quit_pending_ = false;
    bool ended_ = false;
    // The platform's services; made after the graph and the ad network
    // they read, and before the components that use them.
    LogService log_;
    PhoneService phone_;
    CalendarService calendar_;
    KeptValuesService kept_;
    FeatureTraceService feature_trace_;
    PagesService pages_;
    ReadingService reading_;
    RegionService region_;
};

} // namespace cradle
