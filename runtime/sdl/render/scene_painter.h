#pragma once

#include <SDL.h>

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "runtime/ad_networks/ad_network.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/sdl/render/pictures.h"
#include "runtime/sdl/render/text_cache.h"
#include "runtime/view/layout.h"

namespace cradle {

// What the input side adds to a picture of the scene.
struct PaintState {
    std::optional<std::uint32_t> pressed; // the control under a finger that is down
    std::set<std::uint32_t> scrolling;    // scroll views that show their bar
    std::optional<std::uint32_t> focused; // the keyboard's control, drawn with a ring
};

// Draws a laid-out scene, then the banners and the interstitial the ad
// network says are shown (none, on a network that never fills), onto one SDL
// renderer (a window's, or a software one for screenshots).
class ScenePainter {
public:
    ScenePainter(SDL_Renderer* renderer, FontLibrary& fonts, const SceneDescription& scene);
    ~ScenePainter();
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    void paint(const Layout& layout, const AdNetwork& ads, const PaintState& state);

    // Textures are tied to the renderer: after a device reset, or a scale
    // change, they are made again on demand.
    void drop_textures();
    TextCache& text_cache() { return text_; }
    // True while any text or picture is kept, to be dropped again.
    bool holds_textures() const { return text_.bytes() > 0 || pictures_.holds_any(); }

    // Draws a block of text with its top left at (x, y) units, at the fonts'
    // scale, within the renderer's clip.
    void paint_text(const TextBlock& block, float x, float y);

private:
    void paint_element(const Layout& layout, std::uint32_t e, const PaintState& state);
    void paint_focus_ring(const Layout& layout, std::uint32_t control);
    void paint_banner(const Layout& layout, const BannerRequest& banner);
    void paint_interstitial(const Layout& layout);
    void draw_picture(const std::string& file, Rect box);
    SDL_FRect pixels(Rect r) const;
    void clip_to(Rect r);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    const SceneDescription& scene_;
    TextCache text_;
    PictureCache pictures_;
    float scale_ = 1;
};

} // namespace cradle
