#pragma once

#include <SDL.h>

#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/pictures.h"
#include "runtime/sdl/render/shapes.h"
#include "runtime/sdl/render/text_cache.h"
#include "runtime/view/display/display_list.h"
#include "runtime/view/display/picture_sizes.h"

namespace cradle {

// Draws a display list onto one SDL renderer (a window's, or a software one
// for screenshots), command by command, in the list's order: what to draw
// and where was decided when the list was made.
class Painter {
public:
    // `target`: the surface a software renderer was made for, when the
    // caller made one (a screenshot's), so that opaque fills can be written
    // into it directly. A software renderer of a window finds its window's
    // surface itself.
    Painter(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void paint(const DisplayList& list);

    // The pictures' own sizes, for the view to fit them; read once, kept.
    PictureSizes& pictures() { return pictures_; }
    // Textures are tied to the renderer: after a device reset, or a scale
    // change, they are made again on demand.
    void drop_textures();
    TextCache& text_cache() { return text_; }
    ShapeTiles& shape_tiles() { return shapes_.tiles(); }
    // True while any text, picture or shape's tile is kept, to be dropped
    // again.
    bool holds_textures() const {
        return text_.bytes() > 0 || pictures_.holds_any() || shapes_.tiles().tiles() > 0;
    }

private:
    void draw(const ClearWindow& c);
    void draw(const ClipTo& c);
    void draw(const FillShape& c);
    void draw(const StrokeShape& c);
    void draw(const TextRun& c);
    void draw(const PictureBox& c);
    void draw(const CheckMark& c);

    // The surface the renderer draws on this frame, or nullptr.
    SDL_Surface* target_surface() const;

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool window_surface_ = false; // a software renderer drawing on its window
    TextCache text_;
    PictureCache pictures_;
    // The renderer's output height, read at the start of each paint.
    int output_h_ = 0;
    ShapePainter shapes_;
};

} // namespace cradle
