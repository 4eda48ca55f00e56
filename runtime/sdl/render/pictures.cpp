#include "runtime/sdl/render/pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "runtime/load/picture_check.h"

namespace cradle {

SDL_Surface* resample(SDL_Surface* src, int w, int h) {
    SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (in == nullptr || w <= 0 || h <= 0) {
        SDL_FreeSurface(in);
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        SDL_FreeSurface(in);
        return nullptr;
    }
    const double sx = static_cast<double>(in->w) / w, sy = static_cast<double>(in->h) / h;
    const auto* src_pixels = static_cast<const std::uint8_t*>(in->pixels);
    auto* dst_pixels = static_cast<std::uint8_t*>(out->pixels);
    for (int y = 0; y < h; ++y) {
        const int y0 = static_cast<int>(std::floor(y * sy));
        const int y1 = std::max(y0 + 1, std::min(in->h, static_cast<int>(std::ceil((y + 1) * sy))));
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(std::floor(x * sx));
            const int x1 =
                std::max(x0 + 1, std::min(in->w, static_cast<int>(std::ceil((x + 1) * sx))));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int yy = y0; yy < y1 && yy < in->h; ++yy) {
                for (int xx = x0; xx < x1 && xx < in->w; ++xx) {
                    const std::uint8_t* p = src_pixels + yy * in->pitch + xx * 4;
                    const double alpha = p[3] / 255.0;
                    r += p[0] * alpha;
                    g += p[1] * alpha;
                    b += p[2] * alpha;
                    a += alpha;
                    ++n;
                }
            }
            std::uint8_t* q = dst_pixels + y * out->pitch + x * 4;
            auto byte = [](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            q[0] = a > 0 ? byte(r / a) : 0;
            q[1] = a > 0 ? byte(g / a) : 0;
            q[2] = a > 0 ? byte(b / a) : 0;
            q[3] = n > 0 ? byte(a / n * 255) : 0;
        }
    }
    SDL_FreeSurface(in);
    return out;
}

SDL_Surface* PictureCache::source(const std::string& file) {
    auto it = sources_.find(file);
    if (it == sources_.end()) {
        // The file may have changed since the scene was loaded: its header is
        // checked again, so a picture over the budget is never decoded. The
        // bytes checked are the bytes decoded.
        std::string bytes;
        std::string error;
        SDL_Surface* s = nullptr;
        if (files_.read(file, picture_max_bytes, bytes, error) == FileRead::ok &&
            check_picture_bytes(bytes, PictureCheck::header, error)) {
            if (SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
                s = IMG_Load_RW(in, 1);
        }
        it = sources_.emplace(file, s).first;
    }
    return it->second;
}

bool PictureCache::size_of(const std::string& file, int& w, int& h) {
    SDL_Surface* s = source(file);
    if (s == nullptr) return false;
    w = s->w;
    h = s->h;
    return true;
}

SDL_Texture* PictureCache::at_size(const std::string& file, int w, int h) {
    const auto key = std::make_pair(file, std::make_pair(w, h));
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* s = source(file)) {
        if (SDL_Surface* sized = resample(s, w, h)) {
            texture = SDL_CreateTextureFromSurface(renderer_, sized);
            if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(sized);
        }
    }
    textures_.emplace(key, texture);
    return texture;
}

void PictureCache::clear() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    for (auto& [file, s] : sources_) SDL_FreeSurface(s);
    sources_.clear();
}

} // namespace cradle
