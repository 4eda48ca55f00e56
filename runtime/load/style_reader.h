#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/load/yaml_reader.h"
#include "runtime/scene/style.h"

namespace cradle {

using StyleError = std::function<void(SourcePosition, std::string)>;

// Whether `key` is one of the place-and-look keys.
bool is_style_key(std::string_view key);

// Letters, digits, '_' and '-': how ids, tags and style names are written.
bool is_identifier(std::string_view text);

// Applies one key's value to `style`; reports a value of the wrong kind.
void apply_style_key(std::string_view key, const YamlNode& value, Style& style,
                     const StyleError& fail);

// "#rrggbb", or with `opacity` also "#rrggbbaa".
bool parse_color(const YamlNode& node, Color& out, bool opacity = true);

// "arrange, columns, ..." for messages and docs.
std::string style_key_names();

} // namespace cradle
