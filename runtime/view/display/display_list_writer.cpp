#include "runtime/view/display/display_list_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cradle {

PixelRect DisplayListWriter::pixels(Rect r) const {
    const float x = std::round(r.x * scale_), y = std::round(r.y * scale_);
    return {x, y, std::round(r.right() * scale_) - x, std::round(r.bottom() * scale_) - y};
}

void DisplayListWriter::clip_to(Rect r) {
    const PixelRect p = pixels(r);
    clipped_ = true;
    clip_ = p;
    list_.commands.push_back(ClipTo{false, static_cast<int>(p.x), static_cast<int>(p.y),
                                    static_cast<int>(p.w), static_cast<int>(p.h)});
}

bool DisplayListWriter::outside_clip(float top, float bottom) const {
    return clipped_ && (bottom < clip_.y || top > clip_.y + clip_.h);
}

void DisplayListWriter::text(const TextBlock& block, float x, float y, const Color* ink) {
    auto pick = [&](Color c) { return palette_ != nullptr ? palette_->pick(c) : c; };
    const int left = static_cast<int>(std::lround(x * scale_));
    const int top = static_cast<int>(std::lround(y * scale_));
    for (const PlacedBox& box : block.boxes) {
        const PixelRect at = pixels({x + box.x, y + box.y, box.width, box.height});
        // A pixel of slack: a box of no height is still painted a pixel high.
        if (outside_clip(at.y - 1, at.y + at.h + 1)) continue;
        fill(at, 0, pick(box.color));
    }
    const float underline = std::max(1.0f, std::round(scale_));
    for (const PlacedRun& run : block.runs) {
        // Whole pixels, at the text's own size: text stays sharp. The
        // block's corner is rounded as a box's edge is, and each run is
        // placed from there, so runs the wrapper put on the pixel grid keep
        // their widths apart and end inside the box.
        const int y_at = top + static_cast<int>(std::lround(run.y * scale_));
        // Ink stays in the run's line: its box, or where that is tighter
        // than the font's own box, an eighth of the font's height past that,
        // which the tallest letters the font draws need (capitals under two
        // accents, a pixel or two above the ascent). Edges are rounded as
        // edges, so one line's bottom is the next one's top.
        const float reach = std::max(run.leading, run.height / 8);
        const int ink_top = top + static_cast<int>(std::lround((run.y - reach) * scale_));
        const int ink_bottom =
            top + static_cast<int>(std::lround((run.y + run.height + reach) * scale_));
        // Nothing is drawn outside those rows, so a run is left out when they
        // are.
        if (outside_clip(static_cast<float>(ink_top), static_cast<float>(ink_bottom))) continue;
        list_.commands.push_back(TextRun{run.text, run.face,
                                         ink != nullptr ? *ink : pick(run.color),
                                         left + static_cast<int>(std::lround(run.x * scale_)), y_at,
                                         run.underline ? underline : 0, ink_top, ink_bottom});
    }
}

const TextBlock& DisplayListWriter::kept(TextBlock block) {
    return list_.own_text.emplace_back(std::move(block));
}

void DisplayListWriter::picture(std::string_view file, Rect box) {
    const PixelRect at = pixels(box);
    list_.commands.push_back(PictureBox{file, static_cast<int>(at.x), static_cast<int>(at.y),
                                        static_cast<int>(at.w), static_cast<int>(at.h)});
}

} // namespace cradle
