#include "runtime/sdl/platform/page_reader.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// clang-format off
// The page's mirror (web/shell.html) rebuilds or patches itself from the
// tree; how long the whole hand-over took, in milliseconds, is kept in
// Module.cradleTreeMs (the last) and Module.cradleTreeMostMs (the longest).
// How the page's mirror hands a reader's click, focus or typing back.
EM_JS(void, page_reader_start, (), {
    Module['cradleReaderActs'] = (node, action, text) => {
        const top = stackSave();
        Module['_cradle_page_reader_acts'](node, action, allocateUTF8OnStack(text));
        stackRestore(top);
    };
});

EM_JS(void, page_show_tree, (const char* json, int length), {
    if (Module['cradleShowTree']) Module['cradleShowTree'](JSON.parse(UTF8ToString(json, length)));
});

EM_JS(void, page_tree_took, (double ms), {
    Module['cradleTreeMs'] = ms;
    Module['cradleTreeMostMs'] = Math.max(Module['cradleTreeMostMs'] || 0, ms);
});

EM_JS(void, page_say, (const char* text, int length), {
    if (Module['cradleSay']) Module['cradleSay'](UTF8ToString(text, length));
});
// clang-format on

// `text` as a JSON string, quotes and all. UTF-8 passes as it is: the page
// decodes the whole as UTF-8 before parsing.
void add_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void add_number(std::string& out, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    out += text;
}

// What the page reads of a node: [role, depth, name, level, x, y, w, h,
// value, flags, actions, spans], flags 1 focused, 2 editing, 4 checkable,
// 8 checked, and a paragraph's spans as [text, bold].
void add_node(std::string& out, const cradle::SemanticNode& node) {
    out += '[';
    add_string(out, cradle::role_name(node.role));
    out += ',' + std::to_string(node.depth) + ',';
    add_string(out, node.name);
    out += ',' + std::to_string(node.level);
    for (const float n : {node.rect.x, node.rect.y, node.rect.w, node.rect.h}) {
        out += ',';
        add_number(out, n);
    }
    out += ',';
    add_string(out, node.value);
    const int flags = (node.focused ? 1 : 0) | (node.editing ? 2 : 0) | (node.checkable ? 4 : 0) |
                      (node.checked ? 8 : 0);
    out += ',' + std::to_string(flags) + ',' + std::to_string(node.actions) + ",[";
    for (std::size_t i = 0; i < node.spans.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        add_string(out, node.spans[i].text);
        out += node.spans[i].bold ? ",1]" : ",0]";
    }
    out += "]]";
}

} // namespace

namespace cradle {

void PageReader::tree_changed(const SemanticsTree& tree) {
    const double start = emscripten_get_now();
    json_.clear();
    json_ += '[';
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        if (i > 0) json_ += ',';
        add_node(json_, tree.nodes[i]);
    }
    json_ += ']';
    page_show_tree(json_.data(), static_cast<int>(json_.size()));
    page_tree_took(emscripten_get_now() - start);
}

void PageReader::announce(std::string_view text) {
    page_say(text.data(), static_cast<int>(text.size()));
}

void PageReader::connect(ReaderRequests& requests) {
    requests_ = &requests;
    page_reader_start();
}

bool PageReader::act(int node, SemanticAction action, std::string_view text) {
    return requests_ != nullptr && requests_->perform(node, action, text);
}

} // namespace cradle
