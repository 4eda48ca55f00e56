#include "runtime/view/document_layout.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/view/line_wrap.h"
#include "runtime/view/pixel_grid.h"

namespace cradle {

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

bool is_item(const RichBlock& block) {
    return block.kind == RichBlock::Kind::bullet_item ||
           block.kind == RichBlock::Kind::numbered_item;
}

// Places a document's blocks one under another, each in its body's measures:
// `unit` is the body's font size, and indents and gaps are counted in it.
class DocumentLayout {
public:
    DocumentLayout(const WrapStyle& body, float max_width, TextMeasurer& measurer,
                   const PlaceholderWords* words)
        : body_(body), max_width_(max_width), measurer_(measurer), words_(words),
          unit_(body.face.size), indent_per_level_(unit_ * 1.5f), quote_indent_(unit_) {}

    void add(const RichBlock& block, std::size_t index) {
        if (previous_ != nullptr) y_ += gap(*previous_, block);
        previous_ = &block;
        const float pixel = measurer_.pixel();
        if (block.kind == RichBlock::Kind::rule) {
            add_rule();
            return;
        }
        const float top = y_;
        const float indent = add_text(block, pixel);
        out_.blocks.push_back({index, indent, top, max_width_ - indent, y_ - top});
    }

    TextBlock finish() {
        out_.height = y_;
        return std::move(out_);
    }

private:
    // Space between blocks: more before a heading, little between items.
    float gap(const RichBlock& previous, const RichBlock& block) const {
        const bool items = block.list_depth > 0 && previous.list_depth > 0;
        return block.kind == RichBlock::Kind::heading ? unit_ * 1.1f
               : items                                ? unit_ * 0.35f
                                                      : unit_ * 0.75f;
    }

    WrapStyle style_of(const RichBlock& block) const {
        WrapStyle style = body_;
        if (block.kind == RichBlock::Kind::heading) {
            style.face.size = heading_size(block.level, body_.face.size);
            style.face.weight = FontWeight::bold;
            style.line_height = 1.25f;
        }
        return style;
    }

    void add_rule() {
        out_.boxes.push_back({0, y_ + unit_ * 0.5f, max_width_, 1, body_.color});
        y_ += unit_;
    }

    // Returns how far in the block's text starts.
    float add_text(const RichBlock& block, float pixel) {
        // Indents on the pixel grid: a line as wide as what is left of the
        // width then ends inside it once drawn.
        const float quote = static_cast<float>(block.quote_depth) * quote_indent_;
        const float indent =
            round_to(quote + static_cast<float>(block.list_depth) * indent_per_level_, pixel);
        const float width = std::max(max_width_ - indent, unit_);
        const WrapStyle style = style_of(block);
        const std::vector<TextSpan>* spans = &block.spans;
        std::vector<TextSpan> filled;
        if (words_ != nullptr && words_->version() != 0 && has_fill(block)) {
            filled = block.spans;
            for (TextSpan& span : filled) {
                if (const std::string* given =
                        span.fill.empty() ? nullptr : words_->find(span.fill))
                    span.text = *given;
            }
            spans = &filled;
        }
        const TextBlock text = wrap_spans(*spans, style, width, measurer_);
        if (block.kind == RichBlock::Kind::heading)
            out_.headings.push_back({block.plain_text(), y_});
        if (is_item(block) && !block.continues_item) add_marker(block, style, text, indent, pixel);
        add_link(block, text, indent);
        append(out_, text, indent, y_);
        add_quote_bars(block.quote_depth, text.height);
        y_ += text.height;
        return indent;
    }

    // A block that links to a heading is tapped and focused as a whole: the
    // room its words take.
    void add_link(const RichBlock& block, const TextBlock& text, float indent) {
        for (const TextSpan& span : block.spans) {
            if (span.target.empty()) continue;
            out_.links.push_back({span.target, indent, y_, text.width, text.height});
            return;
        }
    }

    // An item's bullet or number, on its first line.
    void add_marker(const RichBlock& block, const WrapStyle& style, const TextBlock& text,
                    float indent, float pixel) {
        const std::string marker = block.kind == RichBlock::Kind::bullet_item
                                       ? std::string("\xE2\x80\xA2")
                                       : std::to_string(block.number) + ".";
        const float marker_width = measurer_.width(marker, style.face);
        const float first_line = text.runs.empty() ? 0 : text.runs.front().y;
        const float leading = text.runs.empty() ? 0 : text.runs.front().leading;
        const float line_h = measurer_.line_height(style.face);
        // Left of the item's text, but never left of the block.
        const float marker_x =
            std::max(0.0f, floor_to(indent - marker_width - unit_ * 0.4f, pixel));
        out_.runs.push_back({marker, style.face, style.color, false, marker_x, y_ + first_line,
                             marker_width, line_h, leading});
    }

    // One bar a quote the block is in, down its whole height.
    void add_quote_bars(int quote_depth, float height) {
        for (int q = 0; q < quote_depth; ++q) {
            PlacedBox bar{static_cast<float>(q) * quote_indent_, y_, unit_ * 0.2f, height,
                          body_.color};
            bar.color.a = 110;
            out_.boxes.push_back(bar);
        }
    }

    static bool has_fill(const RichBlock& block) {
        return std::any_of(block.spans.begin(), block.spans.end(),
                           [](const TextSpan& span) { return !span.fill.empty(); });
    }

    const WrapStyle& body_;
    const float max_width_;
    TextMeasurer& measurer_;
    const PlaceholderWords* words_;
    const float unit_;
    const float indent_per_level_;
    const float quote_indent_;
    TextBlock out_;
    float y_ = 0;
    const RichBlock* previous_ = nullptr;
};

} // namespace

TextBlock lay_out_document(const RichDocument& document, const WrapStyle& body, float max_width,
                           TextMeasurer& measurer, const PlaceholderWords* words) {
    DocumentLayout layout(body, max_width, measurer, words);
    for (std::size_t i = 0; i < document.blocks.size(); ++i) layout.add(document.blocks[i], i);
    return layout.finish();
}

} // namespace cradle
