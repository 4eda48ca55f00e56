#include "runtime/view/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace cradle {

namespace {

// How a piece of text looks: its face, and whether it is a link.
struct Look {
    FontFace face;
    bool underline = false;
    friend bool operator==(const Look&, const Look&) = default;
};

// Text between spaces. It may change look inside: "**bold**," is one word in
// two looks, which a line never breaks and never puts a space into.
struct Word {
    struct Piece {
        std::string text;
        Look look;
        bool own_run = false; // measured and drawn apart from the text before it
    };
    std::vector<Piece> pieces;
    bool space_before = false; // the source has white space before it
    Look space_look;           // that space's own look, from the span it is in
    bool break_after = false;  // a hard line break follows
};

Look look_of(const TextSpan& span, const FontFace& base) {
    Look look{base, span.link};
    if (span.bold) look.face.weight = FontWeight::bold;
    if (span.italic) look.face.italic = true;
    return look;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

// Where a UTF-8 string may be cut: never inside a character.
std::size_t next_char(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// The most text of one word measured or drawn as one piece. Shaping a
// letter with a long tail of combining marks costs the square of its length
// in the font library, and text without spaces is never cut by the line's
// width when its characters take no room; a longer word is measured and
// drawn in pieces of at most this many bytes. No word of real text comes
// near it.
constexpr std::size_t max_piece_bytes = 128;

void cut_long_pieces(Word& word) {
    bool long_piece = false;
    for (const Word::Piece& piece : word.pieces) long_piece |= piece.text.size() > max_piece_bytes;
    if (!long_piece) return;
    std::vector<Word::Piece> cut;
    for (Word::Piece& piece : word.pieces) {
        const std::string& t = piece.text;
        bool first = true;
        for (std::size_t i = 0; i < t.size();) {
            std::size_t end = i;
            while (end < t.size()) {
                const std::size_t next = next_char(t, end);
                if (next - i > max_piece_bytes && end > i) break;
                end = next;
            }
            cut.push_back({t.substr(i, end - i), piece.look, piece.own_run || !first});
            first = false;
            i = end;
        }
    }
    word.pieces = std::move(cut);
}

std::vector<Word> split_words(const std::vector<TextSpan>& spans, const FontFace& base) {
    std::vector<Word> words;
    bool in_word = false; // the last character seen belongs to words.back()
    bool space = false;   // white space since the last word
    Look space_look;
    for (const TextSpan& span : spans) {
        const Look look = look_of(span, base);
        const std::string& t = span.text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (is_space(t[i])) {
                if (!space) space_look = look;
                space = true;
                in_word = false;
                ++i;
                continue;
            }
            if (t[i] == '\n') {
                if (!words.empty()) words.back().break_after = true;
                space = false;
                in_word = false;
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < t.size() && !is_space(t[end]) && t[end] != '\n') ++end;
            if (in_word) {
                std::vector<Word::Piece>& pieces = words.back().pieces;
                if (pieces.back().look == look)
                    pieces.back().text.append(t, i, end - i);
                else
                    pieces.push_back({t.substr(i, end - i), look});
            } else {
                Word word;
                word.pieces.push_back({t.substr(i, end - i), look});
                word.space_before = space && !words.empty() && !words.back().break_after;
                word.space_look = space_look;
                words.push_back(std::move(word));
            }
            space = false;
            in_word = true;
            i = end;
        }
    }
    for (Word& word : words) cut_long_pieces(word);
    return words;
}

// The largest multiple of `pixel` not above `x` (give or take float noise);
// `x` itself when there is no pixel grid.
float floor_to(float x, float pixel) {
    return pixel > 0 ? std::floor(x / pixel + 1e-3f) * pixel : x;
}
float round_to(float x, float pixel) { return pixel > 0 ? std::round(x / pixel) * pixel : x; }

// Fills lines word by word. A line is a row of runs, one a look, each
// measured as the whole string that will be drawn: adding up words measured
// one by one comes out narrower than the joined text is drawn. The space
// between two words goes into the run of its own look, so it is drawn and
// measured with the text around it.
class LineBuilder {
public:
    LineBuilder(const WrapStyle& style, float max_width, TextMeasurer& m, TextBlock& out)
        : style_(style), m_(m), out_(out), pixel_(m.pixel()) {
        // Lines are filled in whole pixels: a run starts where the previous
        // one ends, on the grid, so the last ends no further than this.
        limit_ = floor_to(max_width, pixel_);
        slack_ = (pixel_ > 0 ? pixel_ : 1) * 1e-3f;
    }

    void add(const Word& word) {
        if (line_.empty() || !try_add(word, word.space_before)) {
            if (!line_.empty()) flush();
            // A word is broken only when it is wider than a line of its own.
            if (!try_add(word, false)) add_by_characters(word);
        }
        if (word.break_after) flush();
    }

    void finish() {
        if (!line_.empty()) flush();
        out_.height = y_;
    }

private:
    struct Run {
        std::string text;
        Look look;
        float width = 0; // measured, for the first `measured_` runs
        float end = 0;   // the widths of the runs up to this one's, likewise
    };
    // The line before something was tried on it, to go back to.
    struct Mark {
        std::size_t runs = 0;
        std::size_t last_size = 0;
        float estimate = 0;
        int guesses = 0;
    };

    Mark mark() const {
        return {line_.size(), line_.empty() ? 0 : line_.back().text.size(), estimate_, guesses_};
    }

    void undo(const Mark& mk) {
        line_.resize(mk.runs);
        if (mk.runs > 0) line_.back().text.resize(mk.last_size);
        measured_ = std::min(measured_, mk.runs > 0 ? mk.runs - 1 : 0);
        estimate_ = mk.estimate;
        guesses_ = mk.guesses;
    }

    void append(std::string_view text, const Look& look, bool own_run = false) {
        if (!line_.empty() && line_.back().look == look && !own_run) {
            line_.back().text += text;
            measured_ = std::min(measured_, line_.size() - 1);
        } else {
            line_.push_back({std::string(text), look, 0, 0});
        }
    }

    // Measures the runs that changed since they were last measured: the
    // line's width is then exact. The runs before them are added up once.
    void measure() {
        float width = measured_ > 0 ? line_[measured_ - 1].end : 0;
        for (std::size_t i = measured_; i < line_.size(); ++i) {
            line_[i].width = m_.width(line_[i].text, line_[i].look.face);
            width += line_[i].width;
            line_[i].end = width;
        }
        measured_ = line_.size();
        width_ = width;
        estimate_ = width;
        guesses_ = 0;
    }

    bool fits() const { return width_ <= limit_ + slack_; }

    // Puts `word` on the line if it fits there; leaves the line as it was if
    // not. Measuring the line again for every word is the dear part of
    // wrapping, so while the line is far from full a word is taken on its
    // own width, with room kept for what joining it to the line can add.
    // Near the end of the line the line is measured as it will be drawn.
    bool try_add(const Word& word, bool with_space) {
        const Mark mk = mark();
        float alone = 0;
        float guard = 0;
        if (with_space) {
            append(" ", word.space_look);
            alone += m_.width(" ", word.space_look.face);
        }
        for (const Word::Piece& piece : word.pieces) {
            append(piece.text, piece.look, piece.own_run);
            alone += m_.width(piece.text, piece.look.face);
            guard = std::max(guard, piece.look.face.size * guess_room);
        }
        const int guesses = guesses_ + 1;
        if (estimate_ + alone + guard * static_cast<float>(guesses) <= limit_) {
            estimate_ += alone;
            guesses_ = guesses;
            return true;
        }
        measure();
        if (fits()) return true;
        undo(mk);
        return false;
    }

    // A word wider than a line: as many characters a line as fit, the rest
    // on the next. A character wider than a line still goes on one.
    void add_by_characters(const Word& word) {
        for (const Word::Piece& piece : word.pieces) {
            for (std::size_t i = 0; i < piece.text.size();) {
                const std::size_t end = next_char(piece.text, i);
                const std::string_view c = std::string_view(piece.text).substr(i, end - i);
                const bool own_run = piece.own_run && i == 0;
                const Mark mk = mark();
                append(c, piece.look, own_run);
                measure();
                if (!fits() && mk.runs > 0) {
                    undo(mk);
                    flush();
                    append(c, piece.look, own_run);
                    measure();
                }
                i = end;
            }
        }
    }

    void flush() {
        if (measured_ < line_.size() || guesses_ > 0) measure();
        float line_h = 0;
        for (const Run& run : line_) line_h = std::max(line_h, m_.line_height(run.look.face));
        if (line_.empty()) line_h = m_.line_height(style_.face);
        const float advance = line_h * style_.line_height;
        // Centred and right-aligned lines start on the grid too, so they end
        // inside the line however they are rounded.
        const float room = std::max(0.0f, limit_ - width_);
        float x = 0;
        if (style_.align == TextAlign::center) x = floor_to(room / 2, pixel_);
        if (style_.align == TextAlign::right) x = floor_to(room, pixel_);
        for (Run& run : line_) {
            out_.runs.push_back({std::move(run.text), run.look.face, style_.color,
                                 run.look.underline, x, y_ + (advance - line_h) / 2, run.width,
                                 line_h});
            x += run.width;
        }
        out_.width = std::max(out_.width, width_);
        y_ += advance;
        line_.clear();
        measured_ = 0;
        width_ = 0;
        estimate_ = 0;
        guesses_ = 0;
    }

    const WrapStyle& style_;
    TextMeasurer& m_;
    TextBlock& out_;
    float pixel_;
    float limit_ = 0;
    float slack_ = 0;
    // How much wider than its parts measured alone a word can come out once
    // joined to a line, in times its font size: its neighbours' overhangs
    // and the pixels lost to rounding each piece alone, with room to spare.
    static constexpr float guess_room = 0.25f;

    std::vector<Run> line_;
    std::size_t measured_ = 0; // runs whose width is their text's
    float width_ = 0;          // the line's width when last measured
    float estimate_ = 0;       // the measured width and the words taken since
    int guesses_ = 0;          // words taken on their own widths since
    float y_ = 0;
};

} // namespace

TextBlock wrap_spans(const std::vector<TextSpan>& spans, const WrapStyle& style, float max_width,
                     TextMeasurer& measurer) {
    TextBlock out;
    LineBuilder builder(style, std::max(max_width, 1.0f), measurer, out);
    for (const Word& word : split_words(spans, style.face)) builder.add(word);
    builder.finish();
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
        // Indents on the pixel grid: a line as wide as what is left of the
        // width then ends inside it once drawn.
        const float pixel = measurer.pixel();
        const float quote = static_cast<float>(block.quote_depth) * quote_indent;
        const float indent =
            round_to(quote + static_cast<float>(block.list_depth) * indent_per_level, pixel);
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
            // Left of the item's text, but never left of the block.
            const float marker_x =
                std::max(0.0f, floor_to(indent - marker_width - unit * 0.4f, pixel));
            out.runs.push_back({marker, style.face, style.color, false, marker_x, y + first_line,
                                marker_width, line_h});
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
