#include "runtime/load/style_reader.h"

#include <cmath>
#include <unordered_map>

#include "runtime/load/decimal_number.h"
#include "runtime/load/yes_no.h"

namespace cradle {

namespace {

bool number(const YamlNode& node, float& out) {
    if (node.kind != YamlNode::Kind::scalar || node.quoted || node.text.empty()) return false;
    return read_decimal(node.text, out) && std::isfinite(out);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool color(const YamlNode& node, Color& out) {
    const std::string& t = node.text;
    if (node.kind != YamlNode::Kind::scalar || (t.size() != 7 && t.size() != 9) || t[0] != '#')
        return false;
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        const int hi = hex_digit(t[1 + i * 2]), lo = hex_digit(t[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

template <class E, std::size_t N>
bool word(const YamlNode& node, const std::pair<const char*, E> (&words)[N], E& out) {
    if (node.kind != YamlNode::Kind::scalar) return false;
    for (const auto& [name, value] : words) {
        if (node.text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

bool length(const YamlNode& node, Length& out) {
    if (node.kind == YamlNode::Kind::scalar && node.text == "fill") {
        out = {Length::Kind::fill, 0};
        return true;
    }
    if (node.kind == YamlNode::Kind::scalar && node.text == "content") {
        out = {Length::Kind::content, 0};
        return true;
    }
    float units = 0;
    if (!number(node, units) || units < 0) return false;
    out = {Length::Kind::fixed, units};
    return true;
}

// One number for all four sides, two for vertical and horizontal, or four
// from the top clockwise.
bool edges(const YamlNode& node, Edges& out) {
    float v[4];
    if (node.kind == YamlNode::Kind::scalar) {
        if (!number(node, v[0]) || v[0] < 0) return false;
        out = {v[0], v[0], v[0], v[0]};
        return true;
    }
    if (node.kind != YamlNode::Kind::sequence) return false;
    const std::size_t n = node.items.size();
    if (n != 2 && n != 4) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!number(node.items[i], v[i]) || v[i] < 0) return false;
    }
    out = n == 2 ? Edges{v[0], v[1], v[0], v[1]} : Edges{v[0], v[1], v[2], v[3]};
    return true;
}

// A colour that may be left unset, as fills and borders are.
bool optional_color(const YamlNode& node, std::optional<Color>& out) {
    Color c;
    if (!color(node, c)) return false;
    out = c;
    return true;
}

bool non_negative(const YamlNode& node, float& out) { return number(node, out) && out >= 0; }

// A limit that may be left unset, as the widest an element may be.
bool optional_positive(const YamlNode& node, std::optional<float>& out) {
    float v = 0;
    if (!number(node, v) || v <= 0) return false;
    out = v;
    return true;
}

struct StyleKey {
    const char* name;
    const char* expected; // for the error message
    bool (*apply)(const YamlNode&, Style&);
};

constexpr std::pair<const char*, Arrange> arranges[] = {{"overlay", Arrange::overlay},
                                                        {"column", Arrange::column},
                                                        {"row", Arrange::row},
                                                        {"grid", Arrange::grid}};
constexpr std::pair<const char*, Anchor> anchors[] = {{"fill", Anchor::fill},
                                                      {"top", Anchor::top},
                                                      {"bottom", Anchor::bottom},
                                                      {"left", Anchor::left},
                                                      {"right", Anchor::right},
                                                      {"center", Anchor::center},
                                                      {"top-left", Anchor::top_left},
                                                      {"top-right", Anchor::top_right},
                                                      {"bottom-left", Anchor::bottom_left},
                                                      {"bottom-right", Anchor::bottom_right}};
constexpr std::pair<const char*, TextAlign> aligns[] = {
    {"left", TextAlign::left}, {"center", TextAlign::center}, {"right", TextAlign::right}};
constexpr std::pair<const char*, FontWeight> weights[] = {{"regular", FontWeight::regular},
                                                          {"bold", FontWeight::bold}};

// Flags are written unquoted, as the scene file's other words are.
bool flag(const YamlNode& node, bool& out) {
    return node.kind == YamlNode::Kind::scalar && !node.quoted && parse_yes_no(node.text, out);
}

const StyleKey style_keys[] = {
    {"arrange", "overlay, column, row or grid",
     [](const YamlNode& n, Style& s) { return word(n, arranges, s.arrange); }},
    {"columns", "a whole number from 1 to 12",
     [](const YamlNode& n, Style& s) {
         float v = 0;
         if (!number(n, v) || v < 1 || v > 12 || v != std::floor(v)) return false;
         s.columns = static_cast<int>(v);
         return true;
     }},
    {"spacing", "a number of units",
     [](const YamlNode& n, Style& s) { return non_negative(n, s.spacing); }},
    {"wrap_below", "a number of units",
     [](const YamlNode& n, Style& s) { return non_negative(n, s.wrap_below); }},
    {"padding", "a number, or a list of 2 or 4 numbers",
     [](const YamlNode& n, Style& s) { return edges(n, s.padding); }},
    {"width", "a number, fill or content",
     [](const YamlNode& n, Style& s) { return length(n, s.width); }},
    {"height", "a number, fill or content",
     [](const YamlNode& n, Style& s) { return length(n, s.height); }},
    {"min_width", "a number of units",
     [](const YamlNode& n, Style& s) { return non_negative(n, s.min_width); }},
    {"min_height", "a number of units",
     [](const YamlNode& n, Style& s) { return non_negative(n, s.min_height); }},
    {"max_width", "a number of units above 0",
     [](const YamlNode& n, Style& s) { return optional_positive(n, s.max_width); }},
    {"max_content_width", "a number of units above 0",
     [](const YamlNode& n, Style& s) { return optional_positive(n, s.max_content_width); }},
    {"anchor",
     "fill, top, bottom, left, right, center, top-left, top-right, bottom-left or bottom-right",
     [](const YamlNode& n, Style& s) { return word(n, anchors, s.anchor); }},
    {"offset", "a list of two numbers [x, y]",
     [](const YamlNode& n, Style& s) {
         return n.kind == YamlNode::Kind::sequence && n.items.size() == 2 &&
                number(n.items[0], s.offset_x) && number(n.items[1], s.offset_y);
     }},
    {"covers_window", "yes or no",
     [](const YamlNode& n, Style& s) { return flag(n, s.covers_window); }},
    {"fill", "a colour like \"#f6efe9\"",
     [](const YamlNode& n, Style& s) { return optional_color(n, s.fill); }},
    {"pressed_fill", "a colour like \"#f6efe9\"",
     [](const YamlNode& n, Style& s) { return optional_color(n, s.pressed_fill); }},
    {"border", "a colour like \"#f6efe9\"",
     [](const YamlNode& n, Style& s) { return optional_color(n, s.border); }},
    {"border_width", "a number of units",
     [](const YamlNode& n, Style& s) { return non_negative(n, s.border_width); }},
    {"radius", "a number of units",
     [](const YamlNode& n, Style& s) { return non_negative(n, s.radius); }},
    {"chosen_when", "an element id",
     [](const YamlNode& n, Style& s) {
         if (n.kind != YamlNode::Kind::scalar || !is_identifier(n.text)) return false;
         s.chosen_when = n.text;
         return true;
     }},
    {"width_of", "an element id",
     [](const YamlNode& n, Style& s) {
         if (n.kind != YamlNode::Kind::scalar || !is_identifier(n.text)) return false;
         s.width_of = n.text;
         return true;
     }},
    {"color", "a colour like \"#2b221e\"",
     [](const YamlNode& n, Style& s) { return color(n, s.color); }},
    {"hint_color", "a colour like \"#736258\"",
     [](const YamlNode& n, Style& s) { return color(n, s.hint_color); }},
    {"size", "a font size from 8 to 96 units",
     [](const YamlNode& n, Style& s) {
         return number(n, s.font_size) && s.font_size >= 8 && s.font_size <= 96;
     }},
    {"weight", "regular or bold",
     [](const YamlNode& n, Style& s) { return word(n, weights, s.weight); }},
    {"italic", "yes or no", [](const YamlNode& n, Style& s) { return flag(n, s.italic); }},
    {"one_line", "yes or no", [](const YamlNode& n, Style& s) { return flag(n, s.one_line); }},
    {"align", "left, center or right",
     [](const YamlNode& n, Style& s) { return word(n, aligns, s.align); }},
    {"line_height", "a number from 1 to 3",
     [](const YamlNode& n, Style& s) {
         return number(n, s.line_height) && s.line_height >= 1 && s.line_height <= 3;
     }},
    {"icon", "a picture file",
     [](const YamlNode& n, Style& s) {
         if (n.kind != YamlNode::Kind::scalar) return false;
         s.icon = n.text;
         return true;
     }},
    {"source", "a picture file",
     [](const YamlNode& n, Style& s) {
         if (n.kind != YamlNode::Kind::scalar) return false;
         s.source = n.text;
         return true;
     }},
};

// Every key of every element of a scene is looked up here, most of them
// not style keys at all: by hash, not by walking the table.
const StyleKey* find_key(std::string_view key) {
    static const std::unordered_map<std::string_view, const StyleKey*> by_name = [] {
        std::unordered_map<std::string_view, const StyleKey*> map;
        for (const StyleKey& k : style_keys) map.emplace(k.name, &k);
        return map;
    }();
    const auto it = by_name.find(key);
    return it == by_name.end() ? nullptr : it->second;
}

} // namespace

bool is_identifier(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool is_style_key(std::string_view key) { return find_key(key) != nullptr; }

void apply_style_key(std::string_view key, const YamlNode& value, Style& style,
                     const StyleError& fail) {
    const StyleKey* k = find_key(key);
    if (k == nullptr) return;
    if (!k->apply(value, style))
        fail(value.position, "'" + std::string(key) + "' must be " + k->expected);
}

std::string style_key_names() {
    std::string out;
    for (const StyleKey& k : style_keys) {
        if (!out.empty()) out += ", ";
        out += k.name;
    }
    return out;
}

bool parse_color(const YamlNode& node, Color& out, bool opacity) {
    if (!opacity && node.text.size() != 7) return false;
    return color(node, out);
}

} // namespace cradle
