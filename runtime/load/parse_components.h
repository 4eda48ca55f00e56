#pragma once

#include <cstddef>
#include <string>

#include "runtime/load/parse_step.h"

namespace cradle {

// The scene file's components: their ids, types, the element each is
// attached to, their reference fields (by element id) and their values.
class ComponentParse : ParseStep {
public:
    explicit ComponentParse(ParseContext& context) : ParseStep(context) {}

    void read_components(const YamlNode& list);

private:
    void read_component(const YamlNode& node);
    void read_references(const YamlNode& refs, std::size_t index);
    void read_values(const YamlNode& values, std::size_t index);
    // A value kept in a file of the screens folder: the text is the file's.
    void read_value_file(ComponentDescription& c, const ComponentType::ValueField& field,
                         const YamlEntry& entry);
    // A value's file is a table a person writes, never near this size.
    static constexpr std::size_t value_file_bytes = 256 * 1024;
    // The entry names a field of the `kind` (`known`) and holds a single
    // value; else a problem at its place.
    bool usable_field(const ComponentDescription& c, const YamlEntry& entry, bool known,
                      const char* kind);
    std::string unknown_field_message(const ComponentDescription& c, const std::string& name,
                                      const char* kind) const;
};

} // namespace cradle
