#include "runtime/load/parse_styles.h"

#include <optional>
#include <vector>

#include "runtime/load/style_reader.h"

namespace cradle {

namespace fs = std::filesystem;

namespace {

// The keys that name or need other elements: where each was last set, by a
// style or the element, for their errors.
struct ElementKeys {
    const YamlNode* chosen_when = nullptr;
    const YamlNode* width_of = nullptr;
    const YamlNode* covers_window = nullptr;
};

void note_element_key(const YamlEntry& entry, ElementKeys& set_by) {
    if (entry.key.text == "chosen_when") set_by.chosen_when = &entry.value;
    if (entry.key.text == "width_of") set_by.width_of = &entry.value;
    if (entry.key.text == "covers_window") set_by.covers_window = &entry.value;
}

} // namespace

void StyleParse::read_styles(const YamlNode& styles) {
    if (!expect(styles, YamlNode::Kind::mapping, "a mapping of style name: keys")) return;
    for (const YamlEntry& entry : styles.entries) {
        if (!is_identifier(entry.key.text)) {
            fail(entry.key.position, "style name " + quote_name(entry.key.text) +
                                         " may hold only letters, digits, '_' and '-'");
            continue;
        }
        if (!expect(entry.value, YamlNode::Kind::mapping, "the keys of style " + entry.key.text))
            continue;
        const std::string name = entry.key.text;
        auto report = [&](SourcePosition at, std::string message) {
            fail(at, "style " + name + ": " + std::move(message));
        };
        Style scratch;
        for (const YamlEntry& key : entry.value.entries) {
            if (!is_style_key(key.key.text)) {
                report(key.key.position, "unknown key " + quote_name(key.key.text));
                continue;
            }
            apply_style_key(key.key.text, key.value, scratch, report);
            if ((key.key.text == "icon" || key.key.text == "source") &&
                key.value.kind == YamlNode::Kind::scalar)
                context_.folder.checked_picture(key.value.text, key.value.position, "style " + name,
                                                context_.diagnostics);
        }
        context_.styles.emplace(name, &entry.value);
    }
}

void StyleParse::read_element_style(const YamlNode& node, std::size_t index,
                                    const std::string& path) {
    ElementDescription& e = scene_.elements[index];
    e.style = default_style(e.kind);
    auto report = [&](SourcePosition at, std::string message) {
        fail(at, "element " + path + ": " + std::move(message));
    };
    ElementKeys set_by;
    if (const YamlNode* names = node.find("style")) {
        std::vector<const YamlNode*> list;
        if (names->kind == YamlNode::Kind::scalar) {
            list.push_back(names);
        } else if (expect(*names, YamlNode::Kind::sequence, "a style name or a list of them")) {
            for (const YamlNode& n : names->items) list.push_back(&n);
        }
        for (const YamlNode* name : list) {
            auto it = context_.styles.find(name->text);
            if (name->kind != YamlNode::Kind::scalar || it == context_.styles.end()) {
                report(name->position, "no style named " + quote_name(name->text));
                continue;
            }
            // Its problems were reported with the style itself.
            const StyleError quiet = [](SourcePosition, std::string) {};
            for (const YamlEntry& key : it->second->entries) {
                apply_style_key(key.key.text, key.value, scene_.elements[index].style, quiet);
                note_element_key(key, set_by);
            }
        }
    }
    for (const YamlEntry& entry : node.entries) {
        if (is_style_key(entry.key.text)) {
            apply_style_key(entry.key.text, entry.value, scene_.elements[index].style, report);
            note_element_key(entry, set_by);
        }
    }
    Style& style = scene_.elements[index].style;
    resolve_picture(style.icon, node.find("icon"), path);
    resolve_picture(style.source, node.find("source"), path);
    if (!style.chosen_when.empty() && set_by.chosen_when != nullptr)
        draft_.choices.push_back({index, style.chosen_when, NamedChoice::Key::chosen_when,
                                  set_by.chosen_when->position});
    if (!style.width_of.empty() && set_by.width_of != nullptr)
        draft_.choices.push_back(
            {index, style.width_of, NamedChoice::Key::width_of, set_by.width_of->position});
    if (style.covers_window && set_by.covers_window != nullptr)
        check_covers_window(index, path, set_by.covers_window->position);
}

// What covers the window is placed apart from its parents, so they must not
// give it a place of its own: every one of them lays its children over each
// other and none scrolls.
void StyleParse::check_covers_window(std::size_t index, const std::string& path,
                                     SourcePosition at) {
    for (std::size_t a = scene_.elements[index].parent; a != ElementDescription::no_parent;
         a = scene_.elements[a].parent) {
        const ElementDescription& above = scene_.elements[a];
        if (above.kind == ElementKind::scroll || above.style.arrange != Arrange::overlay) {
            fail(at,
                 "element " + path + ": covers_window needs every element above it to " +
                     "lay its children over each other, and " + above.id +
                     (above.kind == ElementKind::scroll ? " scrolls"
                                                        : " places them side by side or in turn"));
            return;
        }
    }
}

// Pictures are named like content files and must exist inside the folder.
void StyleParse::resolve_picture(std::string& file, const YamlNode* value,
                                 const std::string& path) {
    if (value == nullptr) {
        // Set by a named style: its own position is not the element's.
        if (!file.empty()) {
            const std::optional<fs::path> target = context_.folder.inside(file);
            file = target ? target->string() : std::string();
        }
        return;
    }
    const std::optional<fs::path> target = context_.folder.checked_picture(
        value->text, value->position, "element " + path, context_.diagnostics);
    file = target ? target->string() : std::string();
}

} // namespace cradle
