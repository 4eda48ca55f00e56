#include "runtime/load/markdown_reader.h"

#include <cmark.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "runtime/load/text_bytes.h"
#include "runtime/scene/page_contents.h"

namespace cradle {

namespace {

// cmark's own allocator aborts the program when memory runs out, and cmark
// checks no allocation, so ours may not return null either. While a page is
// parsed, a failed allocation jumps back to where the parse began: only
// cmark's C frames lie between, so no destructor is skipped, and what the
// parse held is given up (the load fails then, and the program ends). Any
// other allocation (walking the finished tree) that fails ends the program
// with a message, not a signal.
thread_local std::jmp_buf* parse_escape = nullptr;

[[noreturn]] void out_of_memory() {
    if (parse_escape != nullptr) std::longjmp(*parse_escape, 1);
    static const char message[] = "cradle: out of memory while reading the content\n";
    (void)!::write(2, message, sizeof message - 1);
    std::_Exit(1);
}

void* checked_calloc(std::size_t count, std::size_t size) {
    void* p = std::calloc(count, size);
    if (p == nullptr && count != 0 && size != 0) out_of_memory();
    return p;
}

void* checked_realloc(void* old, std::size_t size) {
    void* p = std::realloc(old, size);
    if (p == nullptr && size != 0) out_of_memory();
    return p;
}

cmark_mem checked_allocator{checked_calloc, checked_realloc, std::free};

// The parsed document, or null when memory ran out. Nothing here has a
// destructor, so the jump back skips none.
cmark_node* parse_within_memory(const char* text, std::size_t size, int options) {
    std::jmp_buf escape;
    parse_escape = &escape;
    if (setjmp(escape) != 0) {
        parse_escape = nullptr;
        return nullptr;
    }
    cmark_parser* parser = cmark_parser_new_with_mem(options, &checked_allocator);
    cmark_parser_feed(parser, text, size);
    cmark_node* document = cmark_parser_finish(parser);
    cmark_parser_free(parser);
    parse_escape = nullptr;
    return document;
}

using NodePtr = std::unique_ptr<cmark_node, void (*)(cmark_node*)>;
using IterPtr = std::unique_ptr<cmark_iter, void (*)(cmark_iter*)>;

SourcePosition position_of(cmark_node* node) {
    return {cmark_node_get_start_line(node), cmark_node_get_start_column(node)};
}

class BlockBuilder {
public:
    BlockBuilder(std::string_view text, const std::string& file, RichDocument& out,
                 LoadErrors& errors, const MarkdownLimits& limits,
                 const std::vector<Placeholder>& placeholders)
        : text_(text), file_(file), out_(out), errors_(errors), limits_(limits),
          placeholders_(placeholders) {}

    bool walk(cmark_node* document);

private:
    struct ListState {
        bool ordered = false;
        int next_number = 1;
    };

    void enter(cmark_node* node);
    void exit(cmark_node* node);
    RichBlock& begin(RichBlock::Kind kind, cmark_node* node);

    // A paragraph directly inside a list item becomes that item; later
    // paragraphs of the same item continue it.
    RichBlock& begin_paragraph(cmark_node* node);
    void append(const char* literal, bool code);
    void fill_placeholders(RichBlock& block);
    static bool is_placeholder_name(const std::string& name);
    const Placeholder* find_placeholder(const std::string& name) const;
    std::string unknown_message(const std::string& name) const;
    static TextSpan piece_of(const TextSpan& style, std::string text);

    // Where `written` first stands in the file at or after the block's own
    // line; the block's start if it cannot be found (it was an entity).
    SourcePosition place_of(const std::string& written, SourcePosition block) const;
    static std::string trim_newline(const char* literal);
    void fail(SourcePosition at, std::string message);

    std::string_view text_;
    const std::string& file_;
    RichDocument& out_;
    LoadErrors& errors_;
    const MarkdownLimits& limits_;
    const std::vector<Placeholder>& placeholders_;
    std::vector<ListState> lists_;
    // Index of the block that text goes into, or -1 between blocks.
    long current_ = -1;
    bool item_started_ = false;
    int quote_depth_ = 0;
    int depth_ = 0;
    int bold_ = 0;
    int italic_ = 0;
    int link_ = 0;
};

bool BlockBuilder::walk(cmark_node* document) {
    IterPtr iter(cmark_iter_new(document), cmark_iter_free);
    const std::size_t errors_before = errors_.size();
    cmark_event_type event;
    while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
        cmark_node* node = cmark_iter_get_node(iter.get());
        if (event == CMARK_EVENT_ENTER)
            enter(node);
        else
            exit(node);
        if (depth_ > limits_.max_depth) {
            fail(position_of(node),
                 "content nested deeper than " + std::to_string(limits_.max_depth) + " levels");
            return false;
        }
    }
    return errors_.size() == errors_before;
}

void BlockBuilder::enter(cmark_node* node) {
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_BLOCK_QUOTE:
        ++quote_depth_;
        ++depth_;
        break;
    case CMARK_NODE_LIST: {
        ListState list;
        list.ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
        list.next_number = cmark_node_get_list_start(node);
        lists_.push_back(list);
        ++depth_;
        break;
    }
    case CMARK_NODE_ITEM:
        item_started_ = false;
        ++depth_;
        break;
    case CMARK_NODE_HEADING:
        begin(RichBlock::Kind::heading, node).level = cmark_node_get_heading_level(node);
        break;
    case CMARK_NODE_PARAGRAPH: begin_paragraph(node); break;
    case CMARK_NODE_CODE_BLOCK: {
        RichBlock& block = begin_paragraph(node);
        block.spans.push_back(
            {trim_newline(cmark_node_get_literal(node)), false, false, true, false, {}});
        current_ = -1;
        break;
    }
    case CMARK_NODE_THEMATIC_BREAK:
        begin(RichBlock::Kind::rule, node);
        current_ = -1;
        break;
    case CMARK_NODE_HTML_BLOCK:
    case CMARK_NODE_HTML_INLINE:
        fail(position_of(node), "raw HTML cannot be shown in content; use Markdown instead");
        break;
    case CMARK_NODE_IMAGE:
        fail(position_of(node), "images cannot be placed inside content text");
        break;
    case CMARK_NODE_STRONG: ++bold_; break;
    case CMARK_NODE_EMPH: ++italic_; break;
    case CMARK_NODE_LINK: ++link_; break;
    case CMARK_NODE_TEXT: append(cmark_node_get_literal(node), false); break;
    case CMARK_NODE_CODE: append(cmark_node_get_literal(node), true); break;
    case CMARK_NODE_SOFTBREAK: append(" ", false); break;
    case CMARK_NODE_LINEBREAK: append("\n", false); break;
    default: break;
    }
}

void BlockBuilder::exit(cmark_node* node) {
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_BLOCK_QUOTE:
        --quote_depth_;
        --depth_;
        break;
    case CMARK_NODE_LIST:
        lists_.pop_back();
        --depth_;
        break;
    case CMARK_NODE_ITEM:
        if (!lists_.empty()) ++lists_.back().next_number;
        --depth_;
        break;
    case CMARK_NODE_HEADING:
    case CMARK_NODE_PARAGRAPH:
        if (current_ >= 0) fill_placeholders(out_.blocks[static_cast<std::size_t>(current_)]);
        current_ = -1;
        break;
    case CMARK_NODE_STRONG: --bold_; break;
    case CMARK_NODE_EMPH: --italic_; break;
    case CMARK_NODE_LINK: --link_; break;
    default: break;
    }
}

RichBlock& BlockBuilder::begin(RichBlock::Kind kind, cmark_node* node) {
    out_.blocks.emplace_back();
    RichBlock& block = out_.blocks.back();
    block.kind = kind;
    block.quote_depth = quote_depth_;
    block.position = position_of(node);
    current_ = static_cast<long>(out_.blocks.size()) - 1;
    return block;
}

RichBlock& BlockBuilder::begin_paragraph(cmark_node* node) {
    cmark_node* parent = cmark_node_parent(node);
    const bool in_item = parent != nullptr && cmark_node_get_type(parent) == CMARK_NODE_ITEM;
    if (!in_item || lists_.empty()) return begin(RichBlock::Kind::paragraph, node);
    const ListState& list = lists_.back();
    RichBlock& block =
        begin(list.ordered ? RichBlock::Kind::numbered_item : RichBlock::Kind::bullet_item, node);
    block.list_depth = static_cast<int>(lists_.size());
    block.number = list.next_number;
    block.continues_item = item_started_;
    item_started_ = true;
    return block;
}

void BlockBuilder::append(const char* literal, bool code) {
    if (current_ < 0 || literal == nullptr) return;
    TextSpan span{literal, bold_ > 0, italic_ > 0, code, link_ > 0, {}};
    std::vector<TextSpan>& spans = out_.blocks[static_cast<std::size_t>(current_)].spans;
    if (!spans.empty()) {
        TextSpan& last = spans.back();
        if (last.bold == span.bold && last.italic == span.italic && last.code == span.code &&
            last.link == span.link) {
            last.text += span.text;
            return;
        }
    }
    spans.push_back(std::move(span));
}

// A block's text is whole only once it ends: cmark hands it over in
// pieces (a hyphen or a quote is a text node of its own), so braces are
// looked for in the spans the pieces were joined into.
void BlockBuilder::fill_placeholders(RichBlock& block) {
    std::vector<TextSpan> spans;
    for (TextSpan& span : block.spans) {
        if (span.code || span.text.find("{{") == std::string::npos) {
            spans.push_back(std::move(span));
            continue;
        }
        const std::string& t = span.text;
        std::size_t done = 0; // what of `t` is in `spans` already
        std::size_t from = 0; // where to look for the next braces
        while (true) {
            const std::size_t open = t.find("{{", from);
            if (open == std::string::npos) break;
            const std::size_t close = t.find("}}", open + 2);
            if (close == std::string::npos) break;
            from = open + 2;
            const std::string name = t.substr(open + 2, close - open - 2);
            if (!is_placeholder_name(name)) continue;
            const Placeholder* known = find_placeholder(name);
            if (known == nullptr) {
                fail(place_of("{{" + name + "}}", block.position), unknown_message(name));
                continue;
            }
            if (open > done) spans.push_back(piece_of(span, t.substr(done, open - done)));
            TextSpan fill = piece_of(span, known->words);
            fill.fill = name;
            spans.push_back(std::move(fill));
            done = from = close + 2;
        }
        if (done < t.size()) spans.push_back(piece_of(span, t.substr(done)));
    }
    block.spans = std::move(spans);
}

bool BlockBuilder::is_placeholder_name(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-') return false;
    }
    return true;
}

const Placeholder* BlockBuilder::find_placeholder(const std::string& name) const {
    for (const Placeholder& p : placeholders_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::string BlockBuilder::unknown_message(const std::string& name) const {
    std::string message = "no placeholder is called " + quote_name(name);
    // A figure the screens' own table would give: say which, not every one.
    for (const Placeholder& p : placeholders_) {
        if (!p.source.empty() && name.starts_with("size-"))
            return message + "; no row of " + p.source + " gives it";
    }
    std::string known;
    for (const Placeholder& p : placeholders_)
        if (p.source.empty()) known += (known.empty() ? " " : ", ") + quote_name(p.name);
    if (known.empty()) return message + "; this page may hold none";
    return message + "; the known ones are" + known;
}

TextSpan BlockBuilder::piece_of(const TextSpan& style, std::string text) {
    TextSpan piece = style;
    piece.text = std::move(text);
    piece.fill.clear();
    return piece;
}

SourcePosition BlockBuilder::place_of(const std::string& written, SourcePosition block) const {
    std::size_t line_start = 0;
    for (int line = 1; line < block.line && line_start < text_.size(); ++line) {
        const std::size_t nl = text_.find('\n', line_start);
        if (nl == std::string_view::npos) return block;
        line_start = nl + 1;
    }
    const std::size_t at = text_.find(written, line_start);
    if (at == std::string_view::npos) return block;
    SourcePosition place = block;
    for (std::size_t i = line_start; i < at; ++i) {
        if (text_[i] == '\n') {
            ++place.line;
            place.column = 1;
            line_start = i + 1;
        }
    }
    place.column = static_cast<int>(at - line_start) + 1;
    return place;
}

std::string BlockBuilder::trim_newline(const char* literal) {
    std::string text = literal != nullptr ? literal : "";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void BlockBuilder::fail(SourcePosition at, std::string message) {
    errors_.push_back({file_, at, std::move(message)});
}

} // namespace

bool read_markdown(std::string_view text, const std::string& file_label, RichDocument& out,
                   LoadErrors& errors, const MarkdownLimits& limits,
                   const std::vector<Placeholder>& placeholders, bool contents) {
    out.file = file_label;
    out.blocks.clear();
    if (text.size() > limits.max_bytes) {
        errors.push_back(
            {file_label,
             {1, 1},
             "the file is larger than " + std::to_string(limits.max_bytes) + " bytes"});
        return false;
    }
    // cmark would put U+FFFD in their place and say nothing.
    if (const std::optional<BadByte> bad = find_bad_byte(text)) {
        errors.push_back({file_label, bad->position, "the page holds " + bad->problem});
        return false;
    }
    NodePtr document(
        parse_within_memory(text.data(), text.size(), CMARK_OPT_VALIDATE_UTF8 | CMARK_OPT_SMART),
        cmark_node_free);
    // The loader decides what memory that ran out means: another try on
    // another thread, or an error for this page.
    if (!document) throw std::bad_alloc();
    BlockBuilder builder(text, file_label, out, errors, limits, placeholders);
    const bool read = builder.walk(document.get());
    if (contents) add_contents(out);
    return read;
}

} // namespace cradle
