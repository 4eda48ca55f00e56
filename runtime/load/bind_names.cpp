#include "runtime/load/bind_names.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace cradle {

namespace {

class Binder {
public:
    Binder(DraftScene& draft, Diagnostics& diagnostics)
        : draft_(draft), scene_(draft.scene), diagnostics_(diagnostics) {}

    void bind_attachments();
    void bind_references();
    void bind_taps();

    // A style used by several elements is reported once, where it names the
    // element.
    void bind_choices();
    std::string named_problem(const NamedChoice& c, std::size_t named) const;

    // A name that names nothing is reported where it is, unless the names
    // it could name were never read: a file cut short names many elements
    // and components it no longer holds, and one without 'components' has
    // every tap name something missing. Then the cause is reported, once.
    // So many names naming nothing that a file is cut short, not mistyped.
    static constexpr std::size_t many_missing = 10;

    void report_missing(std::optional<SourcePosition> cut_end, SourcePosition file_end);

    // Values that name parts of the scene are checked once every name is
    // known. A problem is reported on the line of the value it is on.
    void check_values();

private:
    class DraftNames final : public ComponentType::SceneNames {
    public:
        DraftNames(const DraftScene& draft, std::string_view own) : draft_(draft), own_(own) {}
        bool is_page(std::string_view element) const override {
            auto it = draft_.element_index.find(std::string(element));
            if (it == draft_.element_index.end()) return false;
            const ElementDescription& e = draft_.scene.elements[it->second];
            return e.kind == ElementKind::richtext && !e.content_file.empty();
        }
        bool has_operation(std::string_view component, std::string_view operation) const override {
            auto it = draft_.component_index.find(std::string(component));
            if (it == draft_.component_index.end()) return false;
            const ComponentType* type = draft_.scene.components[it->second].type;
            return type != nullptr && type->find_operation(operation) != nullptr;
        }
        std::string_view own_component() const override { return own_; }

    private:
        const DraftScene& draft_;
        std::string_view own_;
    };

    // A value written as a block (`|`) is placed where its text begins, so
    // its lines follow on from there.
    static SourcePosition line_of(const ValueSetting& value, int line);

    struct Miss {
        SourcePosition position;
        std::string message;
    };
    void miss(SourcePosition at, std::string message);

    DraftScene& draft_;
    SceneDescription& scene_;
    Diagnostics& diagnostics_;
    std::vector<Miss> misses_;
    std::size_t taps_missing_ = 0; // of the misses, taps naming a component
};

void Binder::bind_attachments() {
    for (const NamedAttachment& a : draft_.attachments) {
        auto it = draft_.element_index.find(a.element);
        if (it == draft_.element_index.end())
            miss(a.position, "component " + shorten_name(scene_.components[a.component].id) +
                                 " is attached to element " + quote_name(a.element) +
                                 ", which does not exist");
        else
            scene_.components[a.component].element = it->second;
    }
}

void Binder::bind_references() {
    for (const NamedReference& r : draft_.references) {
        ComponentDescription& c = scene_.components[r.component];
        auto it = draft_.element_index.find(r.element);
        if (it == draft_.element_index.end()) {
            miss(r.position, "component " + shorten_name(c.id) + ": " + r.field->name +
                                 " names element " + quote_name(r.element) +
                                 ", which does not exist");
            continue;
        }
        c.references.push_back({r.field, it->second, r.position});
    }
}

void Binder::bind_taps() {
    for (const NamedTap& tap : draft_.taps) {
        ElementDescription& e = scene_.elements[tap.element];
        auto it = draft_.component_index.find(tap.component);
        if (it == draft_.component_index.end()) {
            miss(tap.position, "element " + shorten_path(e.path) + ": tap names component " +
                                   quote_name(tap.component) + ", which does not exist");
            ++taps_missing_;
            continue;
        }
        const ComponentDescription& c = scene_.components[it->second];
        if (c.type == nullptr) continue;
        const ComponentType::NamedOperation* op = c.type->find_operation(tap.operation);
        if (op == nullptr) {
            diagnostics_.fail(tap.position, "element " + shorten_path(e.path) + ": " +
                                                c.type->name + " has no operation " +
                                                quote_name(tap.operation));
            continue;
        }
        e.taps.push_back({it->second, op->name, op->call, tap.position});
    }
}

namespace {

const char* key_name(NamedChoice::Key key) {
    switch (key) {
    case NamedChoice::Key::chosen_when: return "chosen_when";
    case NamedChoice::Key::width_of: return "width_of";
    case NamedChoice::Key::back: return "back";
    case NamedChoice::Key::slides_away: return "slides_away";
    }
    return "";
}

std::size_t& named_field(ElementDescription& e, NamedChoice::Key key) {
    switch (key) {
    case NamedChoice::Key::chosen_when: return e.chosen_when;
    case NamedChoice::Key::width_of: return e.width_of;
    case NamedChoice::Key::back: return e.back;
    case NamedChoice::Key::slides_away: return e.slides_away;
    }
    return e.chosen_when;
}

bool holds_scroll_view(const SceneDescription& scene, std::size_t e) {
    if (scene.elements[e].kind == ElementKind::scroll) return true;
    for (std::size_t c : scene.elements[e].children) {
        if (holds_scroll_view(scene, c)) return true;
    }
    return false;
}

bool inside(const SceneDescription& scene, std::size_t e, std::size_t ancestor) {
    for (std::size_t a = e; a != ElementDescription::no_parent; a = scene.elements[a].parent) {
        if (a == ancestor) return true;
    }
    return false;
}

} // namespace

// What an element named by back or slides_away must be, or the empty
// string when it is.
std::string Binder::named_problem(const NamedChoice& c, std::size_t named) const {
    if (c.key == NamedChoice::Key::back && scene_.elements[named].kind != ElementKind::button)
        return "which is no button for the back key to tap";
    if (c.key != NamedChoice::Key::slides_away) return {};
    if (!holds_scroll_view(scene_, named)) return "which is no scroll view and holds none";
    // Sliding it away would move the view that slides it.
    if (inside(scene_, named, c.element)) return "which is the element itself or inside it";
    // What a scroll view holds moves with its content already.
    for (std::size_t a = scene_.elements[c.element].parent; a != ElementDescription::no_parent;
         a = scene_.elements[a].parent) {
        if (scene_.elements[a].kind == ElementKind::scroll)
            return "but the element lies in scroll view " + quote_name(scene_.elements[a].id);
    }
    return {};
}

void Binder::bind_choices() {
    std::vector<SourcePosition> reported;
    for (const NamedChoice& c : draft_.choices) {
        auto it = draft_.element_index.find(c.chosen_when);
        const char* key = key_name(c.key);
        if (it != draft_.element_index.end()) {
            ElementDescription& e = scene_.elements[c.element];
            const std::string problem = named_problem(c, it->second);
            if (problem.empty())
                named_field(e, c.key) = it->second;
            else
                miss(c.position, "element " + shorten_path(e.path) + ": " + key +
                                     " names element " + quote_name(c.chosen_when) + ", " +
                                     problem);
            continue;
        }
        const bool again = std::any_of(reported.begin(), reported.end(), [&](SourcePosition p) {
            return p.line == c.position.line && p.column == c.position.column;
        });
        if (again) continue;
        reported.push_back(c.position);
        miss(c.position, "element " + shorten_path(scene_.elements[c.element].path) + ": " + key +
                             " names element " + quote_name(c.chosen_when) +
                             ", which does not exist");
    }
}

void Binder::report_missing(std::optional<SourcePosition> cut_end, SourcePosition file_end) {
    if (misses_.empty()) return;
    const Miss& first = misses_.front();
    const std::string count = std::to_string(misses_.size());
    const std::string at = std::to_string(first.position.line);
    if (cut_end) {
        diagnostics_.fail(*cut_end,
                          "the file ends in the middle of a line, as if cut short: " + count +
                              " names of elements or components in it name nothing "
                              "(the first at line " +
                              at + ")");
    } else if (!draft_.has_components_section && misses_.size() == taps_missing_ &&
               misses_.size() > 1) {
        diagnostics_.fail(draft_.top, "the scene file has no 'components', which " + count +
                                          " taps name (the first at line " + at + ")");
    } else if (misses_.size() >= many_missing) {
        diagnostics_.fail(file_end, "the file may be cut short here: " + count +
                                        " names of elements or components in it name "
                                        "nothing (the first at line " +
                                        at + ": " + first.message + ")");
    } else {
        for (Miss& m : misses_) diagnostics_.fail(m.position, std::move(m.message));
    }
    misses_.clear();
}

void Binder::check_values() {
    for (const ComponentDescription& c : scene_.components) {
        const DraftNames names(draft_, c.id);
        for (const ValueSetting& value : c.values) {
            if (value.field->scene_check == nullptr) continue;
            for (const ComponentType::ValueProblem& problem :
                 value.field->scene_check(value.text, names)) {
                std::string message = "component " + shorten_name(c.id) + ": " + value.field->name +
                                      ": " + problem.message;
                if (value.file.empty())
                    diagnostics_.fail(line_of(value, problem.line), std::move(message));
                else // in the file, in the scene's order where the scene names it
                    diagnostics_.add(value.position,
                                     {value.file, {problem.line + 1, 1}, std::move(message)});
            }
        }
    }
}

SourcePosition Binder::line_of(const ValueSetting& value, int line) {
    return {value.position.line + line, value.position.column};
}

void Binder::miss(SourcePosition at, std::string message) {
    misses_.push_back({at, std::move(message)});
}

} // namespace

void bind_names(DraftScene& draft, std::optional<SourcePosition> cut_end, SourcePosition file_end,
                Diagnostics& diagnostics) {
    Binder binder(draft, diagnostics);
    binder.bind_attachments();
    binder.bind_references();
    binder.bind_taps();
    binder.bind_choices();
    binder.report_missing(cut_end, file_end);
    binder.check_values();
}

} // namespace cradle
