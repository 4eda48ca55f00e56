#include "runtime/sdl/render/text_cache.h"

namespace cradle {

const TextCache::Entry* TextCache::get(std::string_view text, const FontFace& face, Color color) {
    if (text.empty()) return nullptr;
    std::string key;
    key.reserve(text.size() + 16);
    key += text;
    key += '\x1f';
    key += std::to_string(fonts_.pixel_size(face));
    key += face.weight == FontWeight::bold ? 'b' : 'r';
    key += face.italic ? 'i' : 'u';
    key += static_cast<char>(color.r);
    key += static_cast<char>(color.g);
    key += static_cast<char>(color.b);
    key += static_cast<char>(color.a);

    auto found = by_key_.find(key);
    if (found != by_key_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        ++reused_;
        return &found->second->second;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(fonts_.font(face), key.substr(0, text.size()).c_str(),
                               SDL_Color{color.r, color.g, color.b, color.a});
    if (surface == nullptr) return nullptr;
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) return nullptr;
    ++rendered_;
    order_.emplace_front(key, entry);
    by_key_.emplace(std::move(key), order_.begin());
    bytes_ += static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    // The least recently drawn go first; the one just made always stays.
    while (bytes_ > budget_ && order_.size() > 1) {
        const Entry& old = order_.back().second;
        bytes_ -= static_cast<std::size_t>(old.width) * static_cast<std::size_t>(old.height) * 4;
        SDL_DestroyTexture(old.texture);
        by_key_.erase(order_.back().first);
        order_.pop_back();
    }
    return &order_.front().second;
}

void TextCache::clear() {
    for (auto& [key, entry] : order_) SDL_DestroyTexture(entry.texture);
    order_.clear();
    by_key_.clear();
    bytes_ = 0;
}

} // namespace cradle
