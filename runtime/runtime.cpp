#include "runtime/runtime.h"

#include <stdexcept>

namespace cradle {

Runtime::Runtime(SceneDescription scene, TraceSink& trace, AdNetworkChoice ads)
    : Runtime(std::move(scene), trace, make_ad_network(ads, trace)) {}

Runtime::Runtime(SceneDescription scene, TraceSink& trace, std::unique_ptr<AdNetwork> ads)
    : scene_(std::move(scene)), trace_(trace), graph_(scene_), ads_(std::move(ads)), log_(trace),
      phone_(trace), feature_trace_(trace), pages_(scene_, *this), reading_(trace, *ads_),
      region_(trace, graph_, scene_.size_figures) {
    components_.reserve(scene_.components.size());
    for (const ComponentDescription& d : scene_.components) {
        if (d.type == nullptr) throw std::invalid_argument("component " + d.id + " has no type");
        ComponentInstance instance;
        instance.id = d.id;
        instance.type = d.type;
        instance.element = {static_cast<std::uint32_t>(d.element)};
        instance.component = d.type->create();
        Component& c = *instance.component;
        c.attach(*this, SceneObject(this, instance.element));
        // Every reference is attached to this scene, filled or not, so that
        // using an unfilled one is a null reference and testing it is traced.
        for (const ComponentType::ReferenceField& field : d.type->references) {
            const ReferenceSetting* setting = d.find_reference(field);
            field.get(c) =
                SceneObject(this, setting != nullptr
                                      ? ElementHandle{static_cast<std::uint32_t>(setting->element)}
                                      : ElementHandle{});
        }
        for (const ComponentType::ReferenceField& field : d.type->state)
            field.get(c) = SceneObject(this, {});
        for (const ValueSetting& value : d.values) value.field->get(c) = value.text;
        components_.push_back(std::move(instance));
    }
}

// Components go first, in reverse order of creation, while the scene they
// refer to still stands; each takes itself out of any registry on the way.
Runtime::~Runtime() {
    while (!components_.empty()) components_.pop_back();
}

const Runtime::ComponentInstance* Runtime::find_component(std::string_view id) const {
    for (const ComponentInstance& instance : components_) {
        if (instance.id == id) return &instance;
    }
    return nullptr;
}

void Runtime::start() {
    for (const ComponentInstance& instance : components_) {
        if (instance.type->start == nullptr) continue;
        write_line(trace_, {"start ", instance.id});
        dispatch(instance, "start", instance.type->start);
    }
}

void Runtime::frame() {
    if (ended_) return;
    ++frame_number_;
    write_line(trace_, {"frame ", std::to_string(frame_number_)});
    ads_->begin_frame();
    back_this_frame_ = back_pending_;
    back_pending_ = false;
    for (const ComponentInstance& instance : components_) {
        if (instance.type->frame == nullptr || !graph_.is_active(instance.element)) continue;
        dispatch(instance, "frame", instance.type->frame);
    }
    back_this_frame_ = false;
    finish();
}

void Runtime::finish() {
    if (!quit_pending_ || ended_) return;
    ended_ = true;
    write_line(trace_, {"ended"});
}

Runtime::TapResult Runtime::tap(ElementHandle control) {
    if (!graph_.is_active(control)) {
        write_line(trace_, {"note tap-ignored ", element_name(control), " hidden"});
        return TapResult::hidden;
    }
    if (ads_->covering()) {
        write_line(trace_, {"note tap-ignored ", element_name(control), " covered"});
        return TapResult::covered;
    }
    // A field's bindings run when its text changes (edit); a tap on it is
    // the input side's, which gives it the focus.
    if (scene_.elements[control.index].kind == ElementKind::field) return TapResult::delivered;
    run_bindings(control);
    return TapResult::delivered;
}

bool Runtime::call(std::string_view component, std::string_view operation) {
    const ComponentInstance* instance = find_component(component);
    if (instance == nullptr) return false;
    const ComponentType::NamedOperation* op = instance->type->find_operation(operation);
    if (op == nullptr) return false;
    if (call_depth_ >= max_call_depth) {
        write_line(trace_, {"error too-deep ", instance->id, ".", op->name});
        return true;
    }
    write_line(trace_, {"op ", instance->id, ".", op->name});
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(d) { ++depth; }
        ~Deeper() { --depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
    } deeper(call_depth_);
    dispatch(*instance, op->name, op->call);
    return true;
}

void Runtime::edit(ElementHandle field, std::string_view text) {
    if (!graph_.is_active(field) || ads_->covering()) return;
    const ElementDescription& d = scene_.elements[field.index];
    if (d.kind != ElementKind::field) return;
    const std::string* before = graph_.changed_text(field);
    if (before != nullptr ? *before == text : text.empty()) return;
    graph_.set_text(field, text, nullptr);
    run_bindings(field);
}

void Runtime::run_bindings(ElementHandle element) {
    // Read in place: destroying the element (or anything) marks the graph
    // only, and the description the bindings live in never changes.
    for (const OperationBinding& binding : scene_.elements[element.index].taps) {
        const ComponentInstance& instance = components_[binding.component];
        write_line(trace_, {"op ", instance.id, ".", binding.operation});
        dispatch(instance, binding.operation, binding.call);
    }
}

void Runtime::press_back() {
    // The interstitial takes the back key for itself; the app never sees it.
    if (ads_->close()) return;
    // A layer of our own that is shown closes first, the top one (the last
    // in the scene) before those under it, as a tap on its Close control
    // does. Only with none shown does the app's frame see the key.
    for (std::size_t e = scene_.elements.size(); e-- > 0;) {
        const std::size_t control = scene_.elements[e].back;
        if (control == ElementDescription::no_parent) continue;
        const ElementHandle layer{static_cast<std::uint32_t>(e)};
        const ElementHandle close{static_cast<std::uint32_t>(control)};
        if (!graph_.is_active(layer) || !graph_.is_active(close)) continue;
        tap(close);
        return;
    }
    back_pending_ = true;
}

void Runtime::destroy(ElementHandle element) { graph_.destroy(element); }

void Runtime::dump() {
    for (std::uint32_t i = 0; i < graph_.size(); ++i) {
        const SceneGraph::Element& e = graph_.at({i});
        if (e.destroyed) continue;
        write_line(trace_, {"state ", e.id, e.own_flag ? " on" : " off"});
    }
}

void Runtime::dispatch(const ComponentInstance& instance, std::string_view operation,
                       ComponentType::Operation run) {
    try {
        run(*instance.component);
    } catch (const NullReference& error) {
        write_line(trace_,
                   {"error null-reference ", instance.id, ".", operation, " ", describe(error)});
    }
}

// Names the field that holds the reference that failed, by its address.
std::string Runtime::describe(const NullReference& error) const {
    if (!error.registry().empty()) return error.registry();
    for (const ComponentInstance& instance : components_) {
        for (const auto* fields : {&instance.type->references, &instance.type->state}) {
            for (const ComponentType::ReferenceField& field : *fields) {
                if (&field.get(*instance.component) == error.reference())
                    return instance.id + "." + field.name;
            }
        }
    }
    return "(a reference outside any component)";
}

std::string_view Runtime::element_name(ElementHandle element) const {
    if (element.is_none()) return "empty";
    return graph_.at(element).id;
}

void Runtime::show(ElementHandle element) {
    write_line(trace_, {"show ", element_name(element)});
    graph_.set_flag(element, true);
}

void Runtime::hide(ElementHandle element) {
    write_line(trace_, {"hide ", element_name(element)});
    graph_.set_flag(element, false);
}

bool Runtime::is_alive(ElementHandle element) {
    const bool alive = graph_.exists(element);
    write_line(trace_, {"alive ", element_name(element), alive ? " yes" : " no"});
    return alive;
}

SceneObject Runtime::find_with_tag(std::string_view tag) {
    const ElementHandle found = graph_.first_active_with_tag(tag);
    write_line(trace_, {"find-tag ", tag, " ",
                        found.is_none() ? "none" : std::string_view(graph_.at(found).id)});
    return SceneObject(this, found);
}

bool Runtime::went_down(Key key) {
    const bool down = key == Key::back && back_this_frame_;
    write_line(trace_, {down ? "key-down back yes" : "key-down back no"});
    return down;
}

void Runtime::quit() {
    write_line(trace_, {"quit"});
    quit_pending_ = true;
}

void Runtime::cancel_quit() {
    write_line(trace_, {"cancel-quit"});
    quit_pending_ = false;
}

void Runtime::keep(const SceneObject& object) {
    write_line(trace_, {"keep ", element_name(object.element())});
    // The app's operations never change scenes, so there is nothing to carry.
}

std::string Runtime::text_of(ElementHandle element) const {
    if (const std::string* changed = graph_.changed_text(element)) return *changed;
    const ElementDescription& d = scene_.elements[element.index];
    // A field's own text is its hint, not something the reader typed.
    return d.kind == ElementKind::field ? std::string{} : d.text;
}

void Runtime::set_text(ElementHandle element, std::string_view text) {
    const ElementDescription& d = scene_.elements[element.index];
    const bool page = d.kind == ElementKind::richtext;
    // Without a reader (a scene not made by the loader) a page's words are
    // kept but not read, and it shows nothing new.
    graph_.set_text(element, text,
                    page && scene_.markdown_reader ? &scene_.markdown_reader : nullptr);
}

} // namespace cradle
