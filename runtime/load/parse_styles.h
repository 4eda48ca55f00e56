#pragma once

#include <cstddef>
#include <string>

#include "runtime/load/parse_step.h"

namespace cradle {

// The scene file's named styles, and the place-and-look of each element.
class StyleParse : ParseStep {
public:
    explicit StyleParse(ParseContext& context) : ParseStep(context) {}

    // Checks every named style where it is written, used or not, and keeps
    // it for the elements that name it.
    void read_styles(const YamlNode& styles);

    // Named styles in the order given, then the element's own keys.
    void read_element_style(const YamlNode& node, std::size_t index, const std::string& path);

private:
    void check_covers_window(std::size_t index, const std::string& path, SourcePosition at);
    void resolve_picture(std::string& file, const YamlNode* value, const std::string& path);
};

} // namespace cradle
