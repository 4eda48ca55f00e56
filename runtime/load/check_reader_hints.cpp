#include "runtime/load/check_reader_hints.h"

#include <string>

namespace cradle {

namespace {

// Something inside `e` can hold words a reader hears: a text, a page, a
// labelled element, or a control with text.
bool holds_words(const SceneDescription& scene, std::size_t e) {
    for (std::size_t child : scene.elements[e].children) {
        const ElementDescription& c = scene.elements[child];
        if (!c.reader.label.empty() || c.kind == ElementKind::text ||
            c.kind == ElementKind::richtext || !c.text.empty() || holds_words(scene, child))
            return true;
    }
    return false;
}

std::string named(const ElementDescription& e) { return "element " + shorten_path(e.path) + ": "; }

// Words with a letter or a digit in them; "+" or "-" alone is read out as
// "plus" or "minus", which names no control.
bool says_something(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80 || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))
            return true;
    }
    return false;
}

} // namespace

void check_reader_hints(SceneDescription& scene, Diagnostics& diagnostics) {
    using Role = ReaderHint::Role;
    for (std::size_t i = 0; i < scene.elements.size(); ++i) {
        ElementDescription& e = scene.elements[i];
        ReaderHint& reader = e.reader;
        if (reader.role == Role::heading) {
            if (e.kind != ElementKind::text)
                diagnostics.fail(e.position, named(e) + "only a text can be a heading");
            if (reader.level == 0) reader.level = 2;
        } else if (reader.level != 0) {
            diagnostics.fail(e.position,
                             named(e) + "'level' is a heading's: give it 'role: heading' too");
        }
        const bool layer = reader.role == Role::region || reader.role == Role::dialog ||
                           reader.role == Role::alert_dialog;
        if (layer && e.kind != ElementKind::panel)
            diagnostics.fail(e.position, named(e) + "only a panel can be a region or a dialog");
        if (reader.role == Role::region && reader.label.empty())
            diagnostics.fail(e.position, named(e) + "a region is named: give it a 'label'");
        const bool control = element_type(e.kind).focusable && reader.role == Role::automatic &&
                             reader.label.empty();
        if (control && !e.text.empty() && !says_something(e.text))
            diagnostics.fail(e.position, named(e) + "a screen reader would say only \"" + e.text +
                                             "\" for this control: give it a 'label' that says "
                                             "what it does");
        if (control && e.text.empty() && !holds_words(scene, i))
            diagnostics.fail(e.position,
                             named(e) + "a screen reader has no words to name this control by "
                                        "(no text, no label and no words inside it): give it a "
                                        "'label', or 'role: none' when another control does "
                                        "the same");
    }
}

} // namespace cradle
