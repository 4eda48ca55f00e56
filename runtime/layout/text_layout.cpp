#include "runtime/layout/text_layout.h"

#include <algorithm>

namespace cradle {

namespace {

struct Word {
    std::string text;
    FontFace face;
    bool underline = false;
    bool space_after = false;
    bool line_break_after = false;
};

FontFace face_of(const TextSpan& span, const FontFace& base) {
    FontFace face = base;
    if (span.bold) face.weight = FontWeight::bold;
    if (span.italic) face.italic = true;
    return face;
}

std::vector<Word> split_words(const std::vector<TextSpan>& spans, const FontFace& base) {
    std::vector<Word> words;
    for (const TextSpan& span : spans) {
        const FontFace face = face_of(span, base);
        std::size_t i = 0;
        const std::string& t = span.text;
        while (i < t.size()) {
            if (t[i] == ' ' || t[i] == '\t') {
                if (!words.empty()) words.back().space_after = true;
                ++i;
                continue;
            }
            if (t[i] == '\n') {
                if (!words.empty()) words.back().line_break_after = true;
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < t.size() && t[end] != ' ' && t[end] != '\t' && t[end] != '\n') ++end;
            words.push_back({t.substr(i, end - i), face, span.link, false, false});
            i = end;
        }
    }
    return words;
}

// Where a UTF-8 string may be cut: never inside a character.
std::size_t next_char(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Cuts a word too wide for a line into pieces that fit.
std::vector<std::string> break_word(const std::string& word, const FontFace& face, float max_width,
                                    TextMeasurer& m) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = next_char(word, start);
        while (end < word.size()) {
            const std::size_t longer = next_char(word, end);
            if (m.width(std::string_view(word).substr(start, longer - start), face) > max_width)
                break;
            end = longer;
        }
        pieces.push_back(word.substr(start, end - start));
        start = end;
    }
    return pieces;
}

struct LineBuilder {
    const WrapStyle& style;
    float max_width;
    TextMeasurer& m;
    TextBlock& out;
    float x_indent = 0;
    float y = 0;

    struct Piece {
        Word word;
        float width;
        float space; // width of the space before it, 0 at a line start
    };
    std::vector<Piece> line;
    float line_width = 0;

    void add(Word word) {
        const float w = m.width(word.text, word.face);
        if (w > max_width && max_width > 0) {
            std::vector<std::string> pieces = break_word(word.text, word.face, max_width, m);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                Word piece = word;
                piece.text = pieces[i];
                const bool last = i + 1 == pieces.size();
                piece.space_after = last && word.space_after;
                piece.line_break_after = last && word.line_break_after;
                place(std::move(piece), m.width(pieces[i], word.face));
            }
            return;
        }
        place(std::move(word), w);
    }

    void place(Word word, float w) {
        const float space = line.empty() ? 0 : m.width(" ", line.back().word.face);
        if (!line.empty() && line_width + space + w > max_width) flush();
        const float gap = line.empty() ? 0 : space;
        const bool breaks = word.line_break_after;
        line.push_back({std::move(word), w, gap});
        line_width += gap + w;
        if (breaks) flush();
    }

    void flush() {
        float line_h = 0;
        for (const Piece& p : line) line_h = std::max(line_h, m.line_height(p.word.face));
        if (line.empty()) line_h = m.line_height(style.face);
        const float advance = line_h * style.line_height;
        float x = x_indent;
        if (style.align == TextAlign::center) x += (max_width - line_width) / 2;
        if (style.align == TextAlign::right) x += max_width - line_width;
        // Words of one face next to each other become one run: fewer, longer
        // pieces of text to shape and cache.
        bool run_open = false; // the previous piece of this line ended out.runs.back()
        for (const Piece& p : line) {
            x += p.space;
            PlacedRun* last = run_open ? &out.runs.back() : nullptr;
            if (last != nullptr && p.space > 0 && last->face == p.word.face &&
                last->underline == p.word.underline) {
                last->text += " " + p.word.text;
                last->width += p.space + p.width;
            } else {
                run_open = true;
                out.runs.push_back({p.word.text, p.word.face, style.color, p.word.underline, x,
                                    y + (advance - line_h) / 2, p.width, line_h});
            }
            x += p.width;
        }
        out.width = std::max(out.width, x_indent + line_width);
        y += advance;
        line.clear();
        line_width = 0;
    }
};

} // namespace

TextBlock wrap_spans(const std::vector<TextSpan>& spans, const WrapStyle& style, float max_width,
                     TextMeasurer& measurer) {
    TextBlock out;
    LineBuilder builder{style, std::max(max_width, 1.0f), measurer, out, 0, 0, {}, 0};
    for (Word& word : split_words(spans, style.face)) builder.add(std::move(word));
    if (!builder.line.empty()) builder.flush();
    out.height = builder.y;
    return out;
}

TextBlock wrap_text(const std::string& text, const WrapStyle& style, float max_width,
                    TextMeasurer& measurer) {
    return wrap_spans({TextSpan{text}}, style, max_width, measurer);
}

namespace {

void append(TextBlock& into, const TextBlock& part, float dx, float dy) {
    for (PlacedRun run : part.runs) {
        run.x += dx;
        run.y += dy;
        into.runs.push_back(std::move(run));
    }
    for (PlacedBox box : part.boxes) {
        box.x += dx;
        box.y += dy;
        into.boxes.push_back(box);
    }
    into.width = std::max(into.width, dx + part.width);
}

float heading_size(int level, float body) {
    switch (level) {
    case 1: return body * 1.6f;
    case 2: return body * 1.3f;
    case 3: return body * 1.15f;
    default: return body;
    }
}

} // namespace

TextBlock lay_out_document(const RichDocument& document, const WrapStyle& body, float max_width,
                           TextMeasurer& measurer) {
    TextBlock out;
    const float unit = body.face.size;
    const float indent_per_level = unit * 1.5f;
    const float quote_indent = unit;
    float y = 0;
    const RichBlock* previous = nullptr;
    for (const RichBlock& block : document.blocks) {
        // Space between blocks: more before a heading, little between items.
        if (previous != nullptr) {
            const bool items = block.list_depth > 0 && previous->list_depth > 0;
            y += block.kind == RichBlock::Kind::heading ? unit * 1.1f
                 : items                                ? unit * 0.35f
                                                        : unit * 0.75f;
        }
        previous = &block;
        const float quote = static_cast<float>(block.quote_depth) * quote_indent;
        const float indent = quote + static_cast<float>(block.list_depth) * indent_per_level;
        const float width = std::max(max_width - indent, unit);
        WrapStyle style = body;
        if (block.kind == RichBlock::Kind::heading) {
            style.face.size = heading_size(block.level, body.face.size);
            style.face.weight = FontWeight::bold;
            style.line_height = 1.25f;
        }
        if (block.kind == RichBlock::Kind::rule) {
            out.boxes.push_back({0, y + unit * 0.5f, max_width, 1, body.color});
            y += unit;
            continue;
        }
        TextBlock text = wrap_spans(block.spans, style, width, measurer);
        if ((block.kind == RichBlock::Kind::bullet_item ||
             block.kind == RichBlock::Kind::numbered_item) &&
            !block.continues_item) {
            const std::string marker = block.kind == RichBlock::Kind::bullet_item
                                           ? std::string("\xE2\x80\xA2")
                                           : std::to_string(block.number) + ".";
            const float marker_width = measurer.width(marker, style.face);
            const float first_line = text.runs.empty() ? 0 : text.runs.front().y;
            const float line_h = measurer.line_height(style.face);
            out.runs.push_back({marker, style.face, style.color, false,
                                indent - marker_width - unit * 0.4f, y + first_line, marker_width,
                                line_h});
        }
        append(out, text, indent, y);
        for (int q = 0; q < block.quote_depth; ++q) {
            PlacedBox bar{static_cast<float>(q) * quote_indent, y, unit * 0.2f, text.height,
                          body.color};
            bar.color.a = 110;
            out.boxes.push_back(bar);
        }
        y += text.height;
    }
    out.height = y;
    return out;
}

} // namespace cradle
