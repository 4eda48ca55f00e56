// Lays arbitrary Markdown out with the real fonts and paints it onto a
// software surface: whatever the page holds, wrapping ends, every run is
// measured and drawn, and nothing is read or written out of bounds. The
// first byte picks the width, so narrow columns and wide ones are tried.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/load/markdown_reader.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/painter.h"
#include "runtime/view/display/display_list_writer.h"
#include "runtime/view/text_layout.h"

namespace {

cradle::FontLibrary* fonts = nullptr;
SDL_Surface* surface = nullptr;
SDL_Renderer* renderer = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (SDL_Init(0) != 0 || TTF_Init() != 0) std::abort();
    fonts = new cradle::FontLibrary(CRADLE_FUZZ_FONTS);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const float width = 16.0f + static_cast<float>(data[0]) * 2.0f; // 16 to 526 units
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    cradle::RichDocument doc;
    cradle::LoadErrors errors;
    // A page with errors is refused at load and never shown; what the
    // reader kept of it is laid out anyway, as more to try, with the list
    // of sections a long page gets.
    cradle::read_markdown(input, "fuzz.md", doc, errors, {}, {}, true);
    const cradle::WrapStyle body{cradle::FontFace{17}, cradle::Color{}, cradle::TextAlign::left,
                                 1.4f};
    const cradle::TextBlock block = cradle::lay_out_document(doc, body, width, *fonts);
    cradle::Painter painter(renderer, *fonts);
    cradle::DisplayList list;
    cradle::DisplayListWriter writer(list, fonts->scale());
    writer.text(block, 4, 4);
    // The lines that pass the bottom of the surface are drawn there too,
    // clipped: the long page's last lines are painted as well as its first.
    writer.text(block, 4, 636 - block.height);
    painter.paint(list);
    SDL_RenderFlush(renderer);
    return 0;
}
