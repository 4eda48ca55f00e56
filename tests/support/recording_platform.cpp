#include "tests/support/recording_platform.h"

namespace cradle::testing {

SceneObject RecordingPlatform::object(const std::string& name) {
    for (std::uint32_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].name == name) return SceneObject(this, {i});
    }
    elements_.push_back({name, true});
    return SceneObject(this, {static_cast<std::uint32_t>(elements_.size() - 1)});
}

void RecordingPlatform::attach(Component& component, const ComponentType& type,
                               const std::string& prefix) {
    component.attach(*this, object(prefix + "host"));
    for (const ComponentType::ReferenceField& field : type.references)
        field.get(component) = object(prefix + field.name);
    for (const ComponentType::ReferenceField& field : type.state)
        field.get(component) = SceneObject(this, {});
}

void RecordingPlatform::destroy(const std::string& name) {
    elements_[object(name).element().index].alive = false;
}

std::vector<std::string> RecordingPlatform::take() {
    std::vector<std::string> out = std::move(calls);
    calls.clear();
    return out;
}

std::string RecordingPlatform::name_of(ElementHandle element) const {
    return element.is_none() ? "empty" : elements_[element.index].name;
}

void RecordingPlatform::show(ElementHandle element) { calls.push_back("show " + name_of(element)); }
void RecordingPlatform::hide(ElementHandle element) { calls.push_back("hide " + name_of(element)); }

bool RecordingPlatform::exists(ElementHandle element) const {
    return !element.is_none() && elements_[element.index].alive;
}

bool RecordingPlatform::is_alive(ElementHandle element) {
    const bool alive = exists(element);
    calls.push_back("alive " + name_of(element) + (alive ? " yes" : " no"));
    return alive;
}

SceneObject RecordingPlatform::find_with_tag(std::string_view tag) {
    calls.push_back("find-tag " + std::string(tag) + " " +
                    (tag_result.empty() ? "none" : tag_result));
    return tag_result.empty() ? SceneObject(this, {}) : object(tag_result);
}

bool RecordingPlatform::went_down(Key key) {
    const bool down = key == Key::back && back_down;
    calls.push_back(down ? "key-down back yes" : "key-down back no");
    return down;
}

void RecordingPlatform::keep(const SceneObject& object) {
    calls.push_back("keep " + name_of(object.element()));
}

void RecordingPlatform::info(std::string_view text) {
    calls.push_back("log info " + std::string(text));
}

void RecordingPlatform::initialize(std::string_view banner_unit,
                                   std::string_view interstitial_unit) {
    calls.push_back("ads initialize " + std::string(banner_unit) + " " +
                    std::string(interstitial_unit));
}

void RecordingPlatform::show_banner(const BannerRequest& r) {
    calls.push_back("ads banner " + std::to_string(r.width) + "x" + std::to_string(r.height) + " " +
                    (r.anchor == AdAnchor::bottom_center ? "bottom-center" : "?") + " " +
                    std::to_string(r.margin) + " " + r.name);
}

bool RecordingPlatform::is_interstitial_ready() {
    calls.push_back(interstitial_ready ? "ads interstitial-ready yes"
                                       : "ads interstitial-ready no");
    return interstitial_ready;
}

bool RecordingPlatform::can_dial() {
    calls.push_back(able_to_dial ? "can-dial yes" : "can-dial no");
    return able_to_dial;
}

void RecordingPlatform::dial(std::string_view number) {
    calls.push_back("dial " + std::string(number));
}

std::string RecordingPlatform::text_of(ElementHandle element) const {
    auto it = texts.find(name_of(element));
    return it == texts.end() ? std::string{} : it->second;
}

void RecordingPlatform::set_text(ElementHandle element, std::string_view text) {
    calls.push_back("text " + name_of(element) + " " + std::string(text));
    texts.insert_or_assign(name_of(element), std::string(text));
}

bool RecordingPlatform::call(std::string_view component, std::string_view operation) {
    calls.push_back("op " + std::string(component) + "." + std::string(operation));
    return true;
}

std::optional<std::string> RecordingPlatform::get(std::string_view name) {
    auto it = kept_values.find(name);
    if (it == kept_values.end()) return std::nullopt;
    return it->second;
}

void RecordingPlatform::set(std::string_view name, std::string_view value) {
    calls.push_back("kept " + std::string(name) + " " + std::string(value));
    kept_values.insert_or_assign(std::string(name), std::string(value));
}

void RecordingPlatform::erase(std::string_view name) {
    calls.push_back("forget " + std::string(name));
    kept_values.erase(std::string(name));
}

// Records every call, changed or not, so a test sees what the component
// asked for, not only what the runtime would have written.
void RecordingPlatform::set_text_size(int percent) {
    calls.push_back("set-text-size " + std::to_string(percent));
    text_percent = percent;
}

void RecordingPlatform::set_dark(bool dark) {
    calls.push_back(dark ? "set-dark yes" : "set-dark no");
    dark_look = dark;
}

} // namespace cradle::testing
