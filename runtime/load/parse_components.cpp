#include "runtime/load/parse_components.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "runtime/load/style_reader.h"

namespace cradle {

namespace fs = std::filesystem;

void ComponentParse::read_components(const YamlNode& list) {
    if (!expect(list, YamlNode::Kind::sequence, "a list of components")) return;
    for (const YamlNode& item : list.items) read_component(item);
}

void ComponentParse::read_component(const YamlNode& node) {
    if (!expect(node, YamlNode::Kind::mapping, "a component (a mapping with 'id' and 'type')"))
        return;
    const std::size_t index = scene_.components.size();
    scene_.components.emplace_back();
    ComponentDescription& c = scene_.components.back();
    c.position = node.position;

    const YamlNode* id = node.find("id");
    if (id == nullptr) {
        fail(node.position, "component has no 'id'");
    } else if (scalar(*id, "id")) {
        c.id = id->text;
        if (!is_identifier(id->text)) {
            fail(id->position, "component id " + quote_name(id->text) +
                                   " may hold only letters, digits, '_' and '-'");
        } else if (!draft_.component_index.emplace(id->text, index).second) {
            fail(id->position, "duplicate component id " + quote_name(id->text));
        }
    }
    const YamlNode* type = node.find("type");
    if (type == nullptr) {
        fail(node.position, "component " + shorten_name(c.id) + " has no 'type'");
    } else if (scalar(*type, "type")) {
        c.type = context_.catalog.find(type->text);
        if (c.type == nullptr)
            fail(type->position, "component " + shorten_name(c.id) + ": unknown component type " +
                                     quote_name(type->text));
    }
    const YamlNode* element = node.find("element");
    if (element == nullptr) {
        fail(node.position,
             "component " + shorten_name(c.id) + " has no 'element' to be attached to");
    } else if (scalar(*element, "element")) {
        draft_.attachments.push_back({index, element->text, element->position});
    }

    for (const YamlEntry& entry : node.entries) {
        const std::string& key = entry.key.text;
        if (key == "id" || key == "type" || key == "element") continue;
        if (key == "refs") {
            read_references(entry.value, index);
        } else if (key == "values") {
            read_values(entry.value, index);
        } else {
            fail(entry.key.position, "component " + shorten_name(c.id) + ": unknown key " +
                                         quote_name(key) +
                                         " (expected id, type, element, refs, values)");
        }
    }
}

void ComponentParse::read_references(const YamlNode& refs, std::size_t index) {
    if (!expect(refs, YamlNode::Kind::mapping, "a mapping of field: element id")) return;
    const ComponentDescription& c = scene_.components[index];
    for (const YamlEntry& entry : refs.entries) {
        if (c.type == nullptr) continue; // already reported
        const std::string& name = entry.key.text;
        const ComponentType::ReferenceField* field = c.type->find_reference(name);
        if (!usable_field(c, entry, field != nullptr, "reference")) continue;
        draft_.references.push_back({index, field, entry.value.text, entry.value.position});
    }
}

void ComponentParse::read_values(const YamlNode& values, std::size_t index) {
    if (!expect(values, YamlNode::Kind::mapping, "a mapping of field: value")) return;
    ComponentDescription& c = scene_.components[index];
    for (const YamlEntry& entry : values.entries) {
        if (c.type == nullptr) continue;
        const std::string& name = entry.key.text;
        const ComponentType::ValueField* field = c.type->find_value(name);
        if (!usable_field(c, entry, field != nullptr, "value")) continue;
        if (field->check != nullptr) {
            const std::string problem = field->check(entry.value.text);
            if (!problem.empty()) {
                fail(entry.value.position,
                     "component " + shorten_name(c.id) + ": " + name + ": " + problem);
                continue;
            }
        }
        if (field->from_file) {
            read_value_file(c, *field, entry);
            continue;
        }
        c.values.push_back({field, entry.value.text, entry.value.position, {}});
    }
}

void ComponentParse::read_value_file(ComponentDescription& c,
                                     const ComponentType::ValueField& field,
                                     const YamlEntry& entry) {
    const std::string& path = entry.value.text;
    const std::string owner = "component " + shorten_name(c.id) + ": " + field.name;
    const std::optional<fs::path> target = context_.folder.checked_path(
        path, entry.value.position, "value file", context_.diagnostics);
    if (!target) return;
    std::string text;
    std::string error;
    const FileRead read = context_.folder.files().read(*target, value_file_bytes, text, error);
    if (read == FileRead::failed) {
        fail(entry.value.position, owner + ": the file " + quote_name(path) + " " + error);
        return;
    }
    if (read == FileRead::too_large) {
        fail(entry.value.position, owner + ": the file " + quote_name(path) + " is larger than " +
                                       std::to_string(value_file_bytes) + " bytes");
        return;
    }
    c.values.push_back(
        {&field, std::move(text), entry.value.position, target->lexically_normal().string()});
}

bool ComponentParse::usable_field(const ComponentDescription& c, const YamlEntry& entry, bool known,
                                  const char* kind) {
    if (!known) {
        fail(entry.key.position, unknown_field_message(c, entry.key.text, kind));
        return false;
    }
    return scalar(entry.value, "component " + shorten_name(c.id) + ": " + entry.key.text);
}

std::string ComponentParse::unknown_field_message(const ComponentDescription& c,
                                                  const std::string& name, const char* kind) const {
    const ComponentType& type = *c.type;
    if (type.find_state(name) != nullptr)
        return "component " + shorten_name(c.id) + ": " + type.name + "." + name +
               " is set while the app runs, not by the scene file";
    if (kind == std::string_view("reference") && type.find_value(name) != nullptr)
        return "component " + shorten_name(c.id) + ": " + type.name + "." + name +
               " is a value; put it under 'values'";
    if (kind == std::string_view("value") && type.find_reference(name) != nullptr)
        return "component " + shorten_name(c.id) + ": " + type.name + "." + name +
               " is a reference; put it under 'refs'";
    return "component " + shorten_name(c.id) + ": " + type.name + " has no " + kind + " field " +
           quote_name(name);
}

} // namespace cradle
