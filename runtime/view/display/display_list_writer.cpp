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
    list_.commands.push_back(ClipTo{false, static_cast<int>(p.x), static_cast<int>(p.y),
                                    static_cast<int>(p.w), static_cast<int>(p.h)});
}

void DisplayListWriter::text(const TextBlock& block, float x, float y, const Color* ink) {
    const int left = static_cast<int>(std::lround(x * scale_));
    const int top = static_cast<int>(std::lround(y * scale_));
    for (const PlacedBox& box : block.boxes)
        fill(pixels({x + box.x, y + box.y, box.width, box.height}), 0, box.color);
    const float underline = std::max(1.0f, std::round(scale_));
    for (const PlacedRun& run : block.runs) {
        // Whole pixels, at the text's own size: text stays sharp. The
        // block's corner is rounded as a box's edge is, and each run is
        // placed from there, so runs the wrapper put on the pixel grid keep
        // their widths apart and end inside the box.
        list_.commands.push_back(TextRun{run.text, run.face, ink != nullptr ? *ink : run.color,
                                         left + static_cast<int>(std::lround(run.x * scale_)),
                                         top + static_cast<int>(std::lround(run.y * scale_)),
                                         run.underline ? underline : 0});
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
