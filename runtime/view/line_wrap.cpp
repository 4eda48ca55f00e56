#include "runtime/view/line_wrap.h"

#include <algorithm>
#include <string_view>

#include "runtime/view/graphemes.h"
#include "runtime/view/hyphenation.h"
#include "runtime/view/pixel_grid.h"
#include "runtime/view/span_words.h"

namespace cradle {

namespace {

using wrapping::Look;
using wrapping::Word;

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

    void add(const Word& word);
    void finish();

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

    Mark mark() const;
    void undo(const Mark& mk);
    void append(std::string_view text, const Look& look, bool own_run = false);

    // Measures the runs that changed since they were last measured: the
    // line's width is then exact. The runs before them are added up once.
    void measure();
    bool fits() const { return width_ <= limit_ + slack_; }

    // Puts `word` on the line if it fits there; leaves the line as it was if
    // not.
    bool try_add(const Word& word, bool with_space);

    // A word wider than a line: as many characters a line as fit, the rest
    // on the next. A character wider than a line still goes on one. The
    // characters are the reader's: a letter keeps its marks and an emoji
    // sequence stays whole.
    void add_by_characters(const Word& word);
    // A word wider than a line broken at its hyphenation points, a hyphen
    // drawn at each line's end; false, with nothing added, when it has none
    // or none leaves a part narrow enough for a line.
    bool add_hyphenated(const Word& word);
    void flush();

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

void LineBuilder::add(const Word& word) {
    if (line_.empty() || !try_add(word, word.space_before)) {
        if (!line_.empty()) flush();
        // A word is broken only when it is wider than a line of its own:
        // where it may take a hyphen if the style allows, else anywhere.
        if (!try_add(word, false) && !(style_.hyphenate && add_hyphenated(word)))
            add_by_characters(word);
    }
    if (word.break_after) flush();
}

void LineBuilder::finish() {
    if (!line_.empty()) flush();
    out_.height = y_;
}

LineBuilder::Mark LineBuilder::mark() const {
    return {line_.size(), line_.empty() ? 0 : line_.back().text.size(), estimate_, guesses_};
}

void LineBuilder::undo(const Mark& mk) {
    line_.resize(mk.runs);
    if (mk.runs > 0) line_.back().text.resize(mk.last_size);
    measured_ = std::min(measured_, mk.runs > 0 ? mk.runs - 1 : 0);
    estimate_ = mk.estimate;
    guesses_ = mk.guesses;
}

void LineBuilder::append(std::string_view text, const Look& look, bool own_run) {
    if (!line_.empty() && line_.back().look == look && !own_run) {
        line_.back().text += text;
        measured_ = std::min(measured_, line_.size() - 1);
    } else {
        line_.push_back({std::string(text), look, 0, 0});
    }
}

void LineBuilder::measure() {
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

// Measuring the line again for every word is the dear part of wrapping, so
// while the line is far from full a word is taken on its own width, with
// room kept for what joining it to the line can add. Near the end of the
// line the line is measured as it will be drawn.
bool LineBuilder::try_add(const Word& word, bool with_space) {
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

void LineBuilder::add_by_characters(const Word& word) {
    for (const Word::Piece& piece : word.pieces) {
        for (std::size_t i = 0; i < piece.text.size();) {
            const std::size_t end = grapheme_end(piece.text, i);
            const std::string_view c = std::string_view(piece.text).substr(i, end - i);
            const bool own_run = piece.own_run && i == 0;
            const Mark mk = mark();
            append(c, piece.look, own_run);
            measure();
            if (!fits() && mk.runs > 0) {
                undo(mk);
                flush();
                out_.cut_words = true;
                append(c, piece.look, own_run);
                measure();
            }
            i = end;
        }
    }
}

bool LineBuilder::add_hyphenated(const Word& word) {
    // A word in several looks is left to the characters: its pieces would
    // each need their own points.
    if (word.pieces.size() != 1) return false;
    const Word::Piece& piece = word.pieces.front();
    const std::vector<std::size_t> points = hyphen_points(piece.text);
    std::size_t start = 0;
    auto part = [&](std::size_t end, bool hyphen) {
        std::string text = piece.text.substr(start, end - start);
        // After the word's own hyphen the line ends with it.
        if (hyphen && !text.ends_with('-')) text += '-';
        return Word{{{std::move(text), piece.look, piece.own_run && start == 0}}, false, {}, false};
    };
    while (true) {
        if (try_add(part(piece.text.size(), false), false)) return true;
        // The longest part up to a point that fits, with its hyphen.
        bool placed = false;
        for (auto p = points.rbegin(); p != points.rend() && *p > start; ++p) {
            if (try_add(part(*p, true), false)) {
                flush();
                start = *p;
                placed = true;
                break;
            }
        }
        if (!placed) {
            if (start == 0) return false;
            add_by_characters(part(piece.text.size(), false));
            return true;
        }
    }
}

void LineBuilder::flush() {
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
        out_.runs.push_back({std::move(run.text), run.look.face, style_.color, run.look.underline,
                             x, y_ + (advance - line_h) / 2, run.width, line_h,
                             (advance - line_h) / 2});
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

} // namespace

TextBlock wrap_spans(const std::vector<TextSpan>& spans, const WrapStyle& style, float max_width,
                     TextMeasurer& measurer) {
    TextBlock out;
    LineBuilder builder(style, std::max(max_width, 1.0f), measurer, out);
    for (const Word& word : wrapping::split_words(spans, style.face)) builder.add(word);
    builder.finish();
    return out;
}

TextBlock wrap_text(const std::string& text, const WrapStyle& style, float max_width,
                    TextMeasurer& measurer) {
    return wrap_spans({TextSpan{text}}, style, max_width, measurer);
}

} // namespace cradle
