// Opaque rectangles written straight into a software renderer's surface
// give the pixels SDL's own blended fill gives: the same pixels chosen for
// fractional, negative, tiny and oversized rects, under a clip and a
// viewport, in order with what SDL draws before and after them, on a
// window-like target without alpha and on the ARGB8888 screenshot surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "runtime/sdl/render/shapes.h"

namespace cradle {
namespace {

class Canvas {
public:
    Canvas(int w, int h, Uint32 format)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr,
                    SDL_DestroyRenderer) {
        if (!surface_) return;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                pixel(x, y) = SDL_MapRGBA(surface_->format, static_cast<Uint8>(x * 3),
                                          static_cast<Uint8>(y * 5), 0x80, 0xff);
        }
    }
    bool ok() const { return surface_ && renderer_; }
    SDL_Surface* surface() const { return surface_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    Uint32& pixel(int x, int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                         y * surface_->pitch)[x];
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

int differing(const Canvas& a, const Canvas& b, std::string& first) {
    int n = 0;
    for (int y = 0; y < a.surface()->h; ++y) {
        for (int x = 0; x < a.surface()->w; ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            if (n++ == 0) {
                char text[80];
                std::snprintf(text, sizeof text, "(%d, %d) is %08x, through SDL %08x", x, y,
                              b.pixel(x, y), a.pixel(x, y));
                first = text;
            }
        }
    }
    return n;
}

constexpr Color opaque{0x3a, 0x2a, 0x22, 0xff};
constexpr Color translucent{0xa8, 0x4c, 0x27, 0x80};

struct Case {
    const char* name;
    SDL_FRect rect;
};
const Case cases[] = {
    {"whole pixels", {10, 12, 50, 30}},
    {"fractional corner and size", {10.7f, 12.3f, 50.6f, 30.9f}},
    {"past the top left", {-6.6f, -3.4f, 40.2f, 25.5f}},
    {"past the bottom right", {90.5f, 60.25f, 80, 70}},
    {"thinner than a pixel", {20.2f, 30.9f, 0.4f, 0.6f}},
    {"no size", {33, 44, 0, 0}},
    {"the whole canvas and more", {-10, -10, 200, 200}},
};

struct Clip {
    const char* name;
    std::optional<SDL_Rect> clip;
    std::optional<SDL_Rect> viewport;
};
const Clip clips[] = {
    {"unclipped", std::nullopt, std::nullopt},
    {"clipped", SDL_Rect{15, 20, 40, 25}, std::nullopt},
    {"clipped to nothing", SDL_Rect{30, 30, 0, 0}, std::nullopt},
    {"in a viewport", std::nullopt, SDL_Rect{7, 9, 100, 60}},
    {"clipped in a viewport", SDL_Rect{-5, 4, 30, 200}, SDL_Rect{7, 9, 100, 60}},
};

TEST(OpaqueFill, WrittenStraightIntoTheSurfaceAsSdlFillsIt) {
    const struct {
        const char* name;
        Uint32 format;
    } targets[] = {{"target without alpha", SDL_PIXELFORMAT_RGB888},
                   {"screenshot surface", SDL_PIXELFORMAT_ARGB8888}};
    for (const auto& target : targets) {
        for (const Clip& clip : clips) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + clip.name + ", on a " + target.name);
                Canvas want(128, 96, target.format), got(128, 96, target.format);
                ASSERT_TRUE(want.ok() && got.ok()) << SDL_GetError();
                ShapePainter through_sdl(want.renderer());
                ShapePainter direct(got.renderer());
                direct.draw_onto(got.surface());
                for (const Canvas* canvas : {&want, &got}) {
                    SDL_Renderer* r = canvas->renderer();
                    if (clip.viewport) SDL_RenderSetViewport(r, &*clip.viewport);
                    if (clip.clip) SDL_RenderSetClipRect(r, &*clip.clip);
                }
                // Translucent shapes through SDL before and after the opaque
                // one, overlapping it: the order of the pixels counts.
                for (ShapePainter* painter : {&through_sdl, &direct}) {
                    painter->fill_rounded_rect({c.rect.x - 4, c.rect.y + 3, 30, 20}, 6,
                                               translucent);
                    painter->fill_rounded_rect(c.rect, 0, opaque);
                    painter->fill_rounded_rect({c.rect.x + 5, c.rect.y - 2, 24, 14}, 0,
                                               translucent);
                }
                SDL_RenderPresent(want.renderer());
                SDL_RenderPresent(got.renderer());
                std::string first;
                EXPECT_EQ(differing(want, got, first), 0) << first;
            }
        }
    }
}

// A clear fills the whole target whatever the clip and the viewport, in
// order with what SDL draws around it.
TEST(OpaqueFill, AClearWrittenStraightIsSdlsClear) {
    for (const Clip& clip : clips) {
        for (Color color : {opaque, translucent}) {
            SCOPED_TRACE(std::string(clip.name) + (color.a == 255 ? ", opaque" : ", translucent"));
            Canvas want(128, 96, SDL_PIXELFORMAT_ARGB8888), got(128, 96, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(want.ok() && got.ok()) << SDL_GetError();
            ShapePainter through_sdl(want.renderer());
            ShapePainter direct(got.renderer());
            direct.draw_onto(got.surface());
            for (const Canvas* canvas : {&want, &got}) {
                SDL_Renderer* r = canvas->renderer();
                if (clip.viewport) SDL_RenderSetViewport(r, &*clip.viewport);
                if (clip.clip) SDL_RenderSetClipRect(r, &*clip.clip);
            }
            for (ShapePainter* painter : {&through_sdl, &direct}) {
                painter->fill_rounded_rect({5, 6, 40, 30}, 8, translucent);
                painter->clear_window(color);
                painter->fill_rounded_rect({20, 16, 50, 40}, 12, translucent);
            }
            SDL_RenderPresent(want.renderer());
            SDL_RenderPresent(got.renderer());
            std::string first;
            EXPECT_EQ(differing(want, got, first), 0) << first;
        }
    }
}

// A rounded shape's straight parts and an outline's sides go the same way.
TEST(OpaqueFill, RoundedShapesAndOutlinesLookTheSameWrittenStraight) {
    Canvas want(200, 120, SDL_PIXELFORMAT_ARGB8888), got(200, 120, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(want.ok() && got.ok()) << SDL_GetError();
    ShapePainter through_sdl(want.renderer());
    ShapePainter direct(got.renderer());
    direct.draw_onto(got.surface());
    for (ShapePainter* painter : {&through_sdl, &direct}) {
        painter->fill_rounded_rect({10.5f, 10.25f, 120, 60}, 16, opaque);
        painter->fill_rounded_rect({11.5f, 11.25f, 118, 58}, 15, Color{0xfc, 0xef, 0xe6, 0xff});
        painter->stroke_rounded_rect({40, 50, 150, 60}, 24, 2, opaque);
        painter->fill_rounded_rect({60, 5, 84, 48}, 24, opaque);
    }
    SDL_RenderPresent(want.renderer());
    SDL_RenderPresent(got.renderer());
    std::string first;
    EXPECT_EQ(differing(want, got, first), 0) << first;
}

} // namespace
} // namespace cradle
