/*
 * Builds the scene's table of light colours with their dark partners, then checks that the table
 * covers what the scene draws. read_dark fills scene_.dark from the section, and check_complete
 * reads it back against the styles of the elements, so it has to run after both are complete.
 * Colours are matched by red, green and blue alone.
 */
#include "runtime/load/parse_dark.h"

#include <optional>
#include <string>
#include <vector>

#include "runtime/load/style_reader.h"

namespace cradle {

namespace {

bool same_rgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string hex(Color c) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        // The high four bits give the first digit and the low four the second: 251 is 15 and 11,
        // written "fb".
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

} // namespace

void DarkParse::read_dark(const YamlEntry& section) {
    const YamlNode& map = section.value;
    if (!expect(map, YamlNode::Kind::mapping,
                "a mapping of light colours to dark ones (\"#fbf7f3\": \"#1f1a17\")"))
        return;
    for (const YamlEntry& entry : map.entries) {
        Color light, dark;
        // Both sides are parsed before either is reported, so a pair with two bad colours gives
        // two problems.
        const bool light_ok = parse_color(entry.key, light, false);
        const bool dark_ok =
            entry.value.kind == YamlNode::Kind::scalar && parse_color(entry.value, dark, false);
        if (!light_ok)
            fail(entry.key.position, "dark: " + quote_name(entry.key.text) +
                                         " is not a colour like \"#fbf7f3\" (#rrggbb)");
        if (!dark_ok)
            fail(entry.value.position,
                 "dark: the dark colour for " + quote_name(entry.key.text) + " is " +
                     (entry.value.kind == YamlNode::Kind::scalar ? quote_name(entry.value.text)
                                                                 : entry.value.kind_name()) +
                     ", not a colour like \"#1f1a17\" (#rrggbb)");
        if (!light_ok || !dark_ok) continue;
        bool given = false;
        // Compares colours, not their spelling, so two keys written differently but equal in red,
        // green and blue count as one. The first pair stays.
        for (const DarkColor& pair : scene_.dark) given = given || same_rgb(pair.light, light);
        if (given) {
            fail(entry.key.position,
                 "dark: " + quote_name(entry.key.text) + " is given a dark colour twice");
            continue;
        }
        scene_.dark.push_back({light, dark});
    }
}

void DarkParse::check_complete(const YamlEntry& section) {
    // read_dark has already reported a section of another kind; going on would add a missing
    // colour for everything in use.
    if (section.value.kind != YamlNode::Kind::mapping) return;
    auto has = [&](Color c) {
        for (const DarkColor& pair : scene_.dark) {
            if (same_rgb(pair.light, c)) return true;
        }
        return false;
    };
    // Each colour once, in the order first met, with what first uses it.
    std::vector<std::pair<Color, std::string>> missing;
    // Only the first user of a missing colour is kept: if two elements share one, the message
    // names the earlier.
    auto need = [&](Color c, const std::string& user) {
        if (has(c)) return;
        for (const auto& [m, _] : missing) {
            if (same_rgb(m, c)) return;
        }
        missing.emplace_back(c, user);
    };
    // These two come before the elements, so an element sharing one of them does not replace its
    // description.
    need(page_color, "the page behind everything");
    need(default_text_color, "the default text colour");
    for (const ElementDescription& e : scene_.elements) {
        const Style& s = e.style;
        const std::string user = "which " + shorten_path(e.path) + " uses";
        // Fills and borders that are not set need no dark colour. The text colour below is
        // required of every element, the hint colour only of fields.
        for (const std::optional<Color>& c : {s.fill, s.pressed_fill, s.border}) {
            if (c) need(*c, user);
        }
        need(s.color, user);
        if (e.kind == ElementKind::field) need(s.hint_color, user);
    }
    for (const auto& [c, user] : missing)
        fail(section.key.position, "dark: no dark colour for \"" + hex(c) + "\", " + user);
}

} // namespace cradle
