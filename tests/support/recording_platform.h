#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/platform.h"
#include "platform/registration.h"

namespace cradle::testing {

// A platform that draws nothing and records every call a component makes,
// in the same words as the runtime's trace. Elements are plain names.
class RecordingPlatform final : public Platform,
                                public SceneHost,
                                public SceneQuery,
                                public KeyInput,
                                public Lifecycle,
                                public Log,
                                public Phone,
                                public Operations,
                                public Calendar,
                                public KeptValues,
                                public FeatureTrace,
                                public Pages,
                                public Reading,
                                public Region,
                                public AdSdk {
public:
    // A reference to the element called `name`, made on first use.
    SceneObject object(const std::string& name);
    // Attaches `component` and points every reference field of `type` at an
    // element named `prefix` + field name; state fields are left empty.
    void attach(Component& component, const ComponentType& type, const std::string& prefix);
    void destroy(const std::string& name);

    // What the next calls answer.
    std::string tag_result; // element name, or empty for none
    bool back_down = false;
    bool interstitial_ready = false;
    bool able_to_dial = false;
    CivilDate today_is{2027, 1, 15};
    // What is kept, by name, as the app would find it in its file.
    std::map<std::string, std::string, std::less<>> kept_values;

    // What pages() gives: the pages as a test wrote them.
    std::vector<PageText> page_texts;
    // The reading settings as they stand; set_* calls are recorded as the
    // runtime traces them, once for each change.
    int text_percent = 100;
    bool dark_look = false;
    // What the device's own settings ask for.
    Reading::SystemLook system;
    // The largest size the screen has room for, as a small window gives it.
    int text_room = 200;
    // The reader's country as it stands (set_country is recorded as the
    // runtime traces it), the device's locale, and the placeholders' words.
    std::string country_code;
    std::string locale;
    std::map<std::string, std::string, std::less<>> placeholder_words;
    Units units_chosen = Units::by_country;

    std::vector<std::string> calls;
    std::vector<std::string> take();

    SceneQuery& scene() override { return *this; }
    KeyInput& keys() override { return *this; }
    Lifecycle& app() override { return *this; }
    Log& log() override { return *this; }
    Phone& phone() override { return *this; }
    Reading& reading() override { return *this; }
    Region& region() override { return *this; }
    AdSdk& ad_sdk() override { return *this; }
    Operations& operations() override { return *this; }
    Calendar& calendar() override { return *this; }
    KeptValues& kept() override { return *this; }
    FeatureTrace& feature_trace() override { return *this; }
    Pages& pages() override { return *this; }

    void show(ElementHandle element) override;
    void hide(ElementHandle element) override;
    bool is_alive(ElementHandle element) override;
    bool exists(ElementHandle element) const override;
    // Texts are kept by element name; reading one is not recorded.
    std::string text_of(ElementHandle element) const override;
    void set_text(ElementHandle element, std::string_view text) override;
    // Recorded as "heading PAGE HEADING".
    void scroll_to_heading(ElementHandle page, std::string_view heading) override {
        calls.push_back("heading " + name_of(page) + " " + std::string(heading));
    }
    void focus(ElementHandle element) override { calls.push_back("focus " + name_of(element)); }
    std::map<std::string, std::string, std::less<>> texts;

    SceneObject find_with_tag(std::string_view tag) override;
    bool went_down(Key key) override;
    void quit() override { calls.push_back("quit"); }
    void cancel_quit() override { calls.push_back("cancel-quit"); }
    void keep(const SceneObject& object) override;
    void info(std::string_view text) override;

    bool can_dial() override;
    void dial(std::string_view number) override;

    // Recorded as "op COMPONENT.OPERATION", as the trace writes it; every
    // operation is taken to exist.
    bool call(std::string_view component, std::string_view operation) override;
    CivilDate today() override { return today_is; }
    std::optional<std::string> get(std::string_view name) override;
    void set(std::string_view name, std::string_view value) override;
    void erase(std::string_view name) override;
    int failed_saves() override { return saves_failed; }
    int failed_deletes() override { return deletes_failed; }
    bool held_elsewhere() override { return kept_elsewhere; }
    bool kept_elsewhere = false;
    int saves_failed = 0;
    int deletes_failed = 0;
    void write(std::string_view line) override { calls.emplace_back(line); }
    const std::vector<PageText>& all() override { return page_texts; }
    void set_text_size(int percent) override;
    int text_size() override { return text_percent; }
    int shown_text_size() override { return std::min(text_percent, text_room); }
    void set_dark(bool dark) override;
    bool dark() override { return dark_look; }
    SystemLook system_look() override { return system; }
    std::string country() override { return country_code; }
    void set_country(std::string_view code) override {
        if (code == country_code) return;
        country_code = std::string(code);
        calls.push_back("country " + (country_code.empty() ? std::string("none") : country_code));
    }
    std::string system_locale() override { return locale; }
    void set_placeholder_words(std::string_view name, std::string_view words) override {
        placeholder_words[std::string(name)] = std::string(words);
    }
    void set_units(Units units) override { units_chosen = units; }
    Units units() override { return units_chosen; }

    void initialize(std::string_view banner_unit, std::string_view interstitial_unit) override;
    void show_banner(const BannerRequest& request) override;
    void request_interstitial() override { calls.push_back("ads request-interstitial"); }
    bool is_interstitial_ready() override;
    void show_interstitial() override { calls.push_back("ads show-interstitial"); }

private:
    std::string name_of(ElementHandle element) const;

    struct Element {
        std::string name;
        bool alive = true;
    };
    std::vector<Element> elements_;
};

} // namespace cradle::testing
