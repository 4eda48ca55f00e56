#include "runtime/load/parse_scene.h"

#include <string_view>
#include <utility>

#include "runtime/load/parse_components.h"
#include "runtime/load/parse_dark.h"
#include "runtime/load/parse_step.h"
#include "runtime/load/parse_styles.h"
#include "runtime/load/style_reader.h"
#include "runtime/load/week_sizes_reader.h"
#include "runtime/load/yes_no.h"
#include "runtime/scene/element_types.h"

namespace cradle {

bool ParseStep::expect(const YamlNode& node, YamlNode::Kind kind, const std::string& what) {
    if (node.kind == kind) return true;
    fail(node.position, "expected " + what + ", found " + node.kind_name());
    return false;
}

bool ParseStep::scalar(const YamlNode& node, const std::string& what) {
    if (node.kind == YamlNode::Kind::scalar) return true;
    fail(node.position, what + " must be a single value, not " + node.kind_name());
    return false;
}

namespace {

// The element tree, depth-first as written.
class ElementParse : ParseStep {
public:
    explicit ElementParse(ParseContext& context) : ParseStep(context), styles_(context) {}

    void read_element_list(const YamlNode& list, std::size_t parent);

private:
    void read_element(const YamlNode& node, std::size_t parent);

    // The keys besides id, type and the place-and-look ones.
    void read_element_keys(const YamlNode& node, std::size_t index, const std::string& path,
                           const ElementType* element_type);
    void read_element_id(std::size_t index, const YamlNode& id, const std::string& path_prefix);
    void read_flag(const YamlNode& value, const std::string& path, bool& out);
    // `label`, `role` and `level`: what a screen reader is told.
    void read_reader_key(const std::string& key, const YamlNode& value, std::size_t index,
                         const std::string& path);
    void read_tags(const YamlNode& value, std::size_t index);
    void add_tag(const YamlNode& tag, std::size_t index);

    // The page itself is read by the pages step, once the whole tree is.
    void read_content(const YamlNode& value, std::size_t index);
    void read_taps(const YamlNode& value, std::size_t index);
    void add_tap(const YamlNode& tap, std::size_t index);

    StyleParse styles_;
};

void ElementParse::read_element_list(const YamlNode& list, std::size_t parent) {
    if (!expect(list, YamlNode::Kind::sequence, "a list of elements")) return;
    for (const YamlNode& item : list.items) read_element(item, parent);
}

void ElementParse::read_element(const YamlNode& node, std::size_t parent) {
    if (!expect(node, YamlNode::Kind::mapping, "an element (a mapping with 'id' and 'type')"))
        return;
    const std::size_t index = scene_.elements.size();
    scene_.elements.emplace_back();
    {
        ElementDescription& e = scene_.elements.back();
        e.parent = parent;
        e.position = node.position;
    }
    if (parent != ElementDescription::no_parent) scene_.elements[parent].children.push_back(index);

    const YamlNode* id = node.find("id");
    const YamlNode* type = node.find("type");
    std::string path_prefix =
        parent == ElementDescription::no_parent ? "" : scene_.elements[parent].path + "/";
    if (id == nullptr) {
        fail(node.position, "element " + shorten_path(path_prefix) + "? has no 'id'");
        scene_.elements[index].path = path_prefix + "?";
    } else if (scalar(*id, "id")) {
        read_element_id(index, *id, path_prefix);
    } else {
        scene_.elements[index].path = path_prefix + "?";
    }
    // Only for messages: an element's path can be as long as the file.
    const std::string path = shorten_path(scene_.elements[index].path);

    const ElementType* element_type = nullptr;
    if (type == nullptr) {
        fail(node.position, "element " + path + " has no 'type'");
    } else if (scalar(*type, "type")) {
        element_type = find_element_type(type->text);
        if (element_type == nullptr)
            fail(type->position, "element " + path + ": unknown element type " +
                                     quote_name(type->text) +
                                     " (known: " + std::string(element_type_names()) + ")");
        scene_.elements[index].type = type->text;
        if (element_type != nullptr) scene_.elements[index].kind = element_type->kind;
    }

    styles_.read_element_style(node, index, path);
    read_element_keys(node, index, path, element_type);
}

void ElementParse::read_element_keys(const YamlNode& node, std::size_t index,
                                     const std::string& path, const ElementType* element_type) {
    for (const YamlEntry& entry : node.entries) {
        const std::string& key = entry.key.text;
        const YamlNode& value = entry.value;
        if (key == "id" || key == "type" || key == "style" || is_style_key(key)) continue;
        if (key == "shown") {
            read_flag(value, path, scene_.elements[index].shown);
        } else if (key == "tags") {
            read_tags(value, index);
        } else if (key == "children" && (element_type == nullptr || element_type->has_children)) {
            read_element_list(value, index);
        } else if (key == "text" && (element_type == nullptr || element_type->has_text)) {
            if (scalar(value, "text")) scene_.elements[index].text = value.text;
        } else if (key == "content" && (element_type == nullptr || element_type->has_content)) {
            if (scalar(value, "content")) read_content(value, index);
        } else if (key == "contents" && (element_type == nullptr || element_type->has_content)) {
            read_flag(value, path, scene_.elements[index].contents);
        } else if (key == "tap" && (element_type == nullptr || element_type->has_taps)) {
            read_taps(value, index);
        } else if (key == "back") {
            if (scalar(value, "back"))
                draft_.choices.push_back(
                    {index, value.text, NamedChoice::Key::back, value.position});
        } else if (key == "slides_away") {
            if (scalar(value, "slides_away"))
                draft_.choices.push_back(
                    {index, value.text, NamedChoice::Key::slides_away, value.position});
        } else if (key == "label" || key == "role" || key == "level") {
            read_reader_key(key, value, index, path);
        } else {
            fail(entry.key.position,
                 "element " + path + ": unknown field " + quote_name(key) +
                     (element_type != nullptr ? " for a " + std::string(element_type->name) : ""));
            // Children in the wrong place are still elements: reading them
            // keeps the ids they define from being reported as missing too.
            if (key == "children") read_element_list(value, index);
        }
    }
}

void ElementParse::read_element_id(std::size_t index, const YamlNode& id,
                                   const std::string& path_prefix) {
    ElementDescription& e = scene_.elements[index];
    e.id = id.text;
    e.path = path_prefix + id.text;
    // A malformed id is still registered, so that what names it is not
    // reported a second time as naming nothing.
    if (!is_identifier(id.text))
        fail(id.position,
             "element id " + quote_name(id.text) + " may hold only letters, digits, '_' and '-'");
    auto [it, inserted] = draft_.element_index.emplace(id.text, index);
    if (!inserted) {
        const SourcePosition first = scene_.elements[it->second].position;
        fail(id.position, "duplicate element id " + quote_name(id.text) + " (first used at line " +
                              std::to_string(first.line) + ")");
    }
}

void ElementParse::read_flag(const YamlNode& value, const std::string& path, bool& out) {
    if (!scalar(value, "shown")) return;
    if (!value.quoted && parse_yes_no(value.text, out)) return;
    fail(value.position,
         "element " + path + ": 'shown' must be yes or no" +
             (value.quoted ? " without quotes" : ", not " + quote_name(value.text)));
}

void ElementParse::read_reader_key(const std::string& key, const YamlNode& value, std::size_t index,
                                   const std::string& path) {
    if (!scalar(value, key)) return;
    ReaderHint& reader = scene_.elements[index].reader;
    if (key == "label") {
        if (value.text.empty())
            fail(value.position, "element " + path + ": an empty 'label' says nothing");
        reader.label = value.text;
        return;
    }
    if (key == "level") {
        const std::string& t = value.text;
        if (t.size() == 1 && t[0] >= '1' && t[0] <= '6') {
            reader.level = t[0] - '0';
            return;
        }
        fail(value.position,
             "element " + path + ": 'level' is a heading's, 1 to 6, not " + quote_name(value.text));
        return;
    }
    using Role = ReaderHint::Role;
    static constexpr std::pair<std::string_view, Role> roles[] = {
        {"none", Role::none},     {"heading", Role::heading},           {"region", Role::region},
        {"dialog", Role::dialog}, {"alert_dialog", Role::alert_dialog},
    };
    for (const auto& [name, role] : roles) {
        if (value.text == name) {
            reader.role = role;
            return;
        }
    }
    fail(value.position, "element " + path + ": unknown role " + quote_name(value.text) +
                             " (known: none, heading, region, dialog, alert_dialog)");
}

void ElementParse::read_tags(const YamlNode& value, std::size_t index) {
    if (value.kind == YamlNode::Kind::scalar) {
        add_tag(value, index);
        return;
    }
    if (!expect(value, YamlNode::Kind::sequence, "a tag or a list of tags")) return;
    for (const YamlNode& tag : value.items) {
        if (scalar(tag, "a tag")) add_tag(tag, index);
    }
}

void ElementParse::add_tag(const YamlNode& tag, std::size_t index) {
    if (!is_identifier(tag.text)) {
        fail(tag.position, "element " + shorten_path(scene_.elements[index].path) + ": tag " +
                               quote_name(tag.text) +
                               " may hold only letters, digits, '_' and '-'");
        return;
    }
    scene_.elements[index].tags.push_back(tag.text);
}

void ElementParse::read_content(const YamlNode& value, std::size_t index) {
    scene_.elements[index].content_file = value.text;
    draft_.pages.push_back({index, value.position});
}

void ElementParse::read_taps(const YamlNode& value, std::size_t index) {
    if (value.kind == YamlNode::Kind::scalar) {
        add_tap(value, index);
        return;
    }
    if (!expect(value, YamlNode::Kind::sequence, "an operation or a list of operations")) return;
    for (const YamlNode& tap : value.items) {
        if (scalar(tap, "an operation")) add_tap(tap, index);
    }
}

void ElementParse::add_tap(const YamlNode& tap, std::size_t index) {
    const std::size_t dot = tap.text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == tap.text.size()) {
        fail(tap.position, "tap " + quote_name(tap.text) + " must name Component.Operation");
        return;
    }
    draft_.taps.push_back({index, tap.text.substr(0, dot), tap.text.substr(dot + 1), tap.position});
}

} // namespace

DraftScene parse_scene(const YamlNode& root, const ComponentCatalog& catalog,
                       const ContentFolder& folder, Diagnostics& diagnostics) {
    DraftScene draft;
    draft.scene.file = diagnostics.file();
    draft.top = root.position;
    if (root.kind != YamlNode::Kind::mapping) {
        diagnostics.fail(root.position,
                         "the scene file must be a mapping with 'elements' and 'components'");
        return draft;
    }
    ParseContext context{draft, diagnostics, catalog, folder, {}};
    // Named styles first, wherever the file puts them: elements use them.
    if (const YamlNode* styles = root.find("styles")) StyleParse(context).read_styles(*styles);
    ElementParse elements(context);
    for (const YamlEntry& entry : root.entries) {
        if (entry.key.text == "elements") {
            elements.read_element_list(entry.value, ElementDescription::no_parent);
        } else if (entry.key.text == "components") {
            ComponentParse(context).read_components(entry.value);
        } else if (entry.key.text == "dark") {
            DarkParse(context).read_dark(entry);
        } else if (entry.key.text == "week_sizes") {
            read_size_table(entry.value, folder, diagnostics, draft.scene.size_figures,
                            draft.scene.size_table);
        } else if (entry.key.text != "styles") {
            diagnostics.fail(entry.key.position,
                             "unknown section " + quote_name(entry.key.text) +
                                 " (expected 'styles', 'elements', 'components', 'dark' or "
                                 "'week_sizes')");
        }
    }
    // Checked once the whole tree is read, wherever the section stands.
    for (const YamlEntry& entry : root.entries) {
        if (entry.key.text == "dark") DarkParse(context).check_complete(entry);
    }
    if (root.find("elements") == nullptr)
        diagnostics.fail(root.position, "the scene file has no 'elements'");
    draft.has_components_section = root.find("components") != nullptr;
    return draft;
}

} // namespace cradle
