#include "runtime/semantics/semantics_text.h"

#include <cmath>

#include "runtime/screen/screen.h"
#include "runtime/semantics/describe_screen.h"

namespace cradle {

namespace {

// Quotes and backslashes escaped, line breaks as \n: one node, one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

std::string whole(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

void states(const SemanticNode& n, std::string& line) {
    if (n.level > 0) line += " level " + std::to_string(n.level);
    if (n.checkable) line += n.checked ? " checked" : " unchecked";
    if (n.focused) line += " focused";
    if (n.editing) line += " editing";
    if (n.role == SemanticRole::text_field) line += " value " + quoted(n.value);
    static constexpr std::pair<SemanticAction, const char*> actions[] = {
        {action_activate, "activate"},   {action_focus, "focus"},
        {action_scroll_up, "scroll-up"}, {action_scroll_down, "scroll-down"},
        {action_set_text, "set-text"},
    };
    std::string can;
    for (const auto& [action, name] : actions) {
        if ((n.actions & action) == 0) continue;
        can += can.empty() ? " [" : ",";
        can += name;
    }
    if (!can.empty()) line += can + "]";
}

} // namespace

std::string semantics_lines(const SemanticsTree& tree) {
    std::string out;
    for (const SemanticNode& n : tree.nodes) {
        std::string line(static_cast<std::size_t>(n.depth) * 2, ' ');
        line += role_name(n.role);
        line += ' ';
        line += quoted(n.name);
        states(n, line);
        line += " @" + whole(n.rect.x) + ',' + whole(n.rect.y) + ',' + whole(n.rect.w) + ',' +
                whole(n.rect.h);
        out += line + '\n';
    }
    return out;
}

std::string semantics_lines(Runtime& runtime, TextMeasurer& measurer, float width, float height) {
    Screen screen(runtime, measurer);
    screen.lay_out(width, height);
    return semantics_lines(describe_screen(screen));
}

} // namespace cradle
