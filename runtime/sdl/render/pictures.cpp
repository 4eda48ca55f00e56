#include "runtime/sdl/render/pictures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/io/picture_check.h"

namespace cradle {

namespace {

// The source pixels [begin, end) that output pixel `i` of `out` covers, when
// `in` pixels are spread over `out`: floor(i * in / out) up to
// ceil((i + 1) * in / out), at least one pixel, within the source.
struct Span {
    int begin = 0;
    int end = 0;
};

std::vector<Span> spans(int in, int out) {
    std::vector<Span> result(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        const auto scaled = static_cast<std::int64_t>(i) * in;
        const int begin = static_cast<int>(scaled / out);
        const int end = static_cast<int>((scaled + in + out - 1) / out);
        result[static_cast<std::size_t>(i)] = {begin, std::max(begin + 1, std::min(in, end))};
    }
    return result;
}

// `sum / count` rounded half up, as a byte.
std::uint8_t rounded(std::uint64_t sum, std::uint64_t count) {
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (2 * sum + count) / (2 * count)));
}

} // namespace

RgbaPicture resample(const RgbaPicture& src, int w, int h) {
    RgbaPicture out;
    if (w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0) return out;
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    const std::vector<Span> columns = spans(src.width, w), rows = spans(src.height, h);
    const std::size_t src_pitch = static_cast<std::size_t>(src.width) * 4;
    std::uint8_t* q = out.pixels.data();
    for (const Span& row : rows) {
        for (const Span& column : columns) {
            // Integer sums are exact: the colours weighted by alpha and the
            // alpha, over at most the whole picture.
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int yy = row.begin; yy < row.end; ++yy) {
                const std::uint8_t* p = src.pixels.data() + yy * src_pitch + column.begin * 4;
                for (int xx = column.begin; xx < column.end; ++xx, p += 4) {
                    const std::uint32_t alpha = p[3];
                    r += p[0] * alpha;
                    g += p[1] * alpha;
                    b += p[2] * alpha;
                    a += alpha;
                }
            }
            const auto n = static_cast<std::uint64_t>(row.end - row.begin) *
                           static_cast<std::uint64_t>(column.end - column.begin);
            if (a > 0) {
                q[0] = rounded(r, a);
                q[1] = rounded(g, a);
                q[2] = rounded(b, a);
            }
            q[3] = rounded(a, n);
            q += 4;
        }
    }
    return out;
}

namespace {

// The file's picture, if it decodes within the budget. The file may have
// changed since the scene was loaded: its header is checked again, so a
// picture over the budget is never decoded. The bytes checked are the bytes
// decoded.
std::optional<RgbaPicture> decode_file(const FileSource& files, const std::string& file) {
    std::string bytes;
    std::string error;
    RgbaPicture decoded;
    if (files.read(file, picture_max_bytes, bytes, error) == FileRead::ok &&
        check_picture_bytes(bytes, PictureCheck::header, error) &&
        decode_png(bytes, picture_pixel_budget, decoded, error))
        return decoded;
    return std::nullopt;
}

// The size the file's header gives, within the budget, without its pixels.
std::optional<RgbaPicture> read_size(const FileSource& files, const std::string& file) {
    std::string bytes;
    std::string error;
    PictureSize size;
    if (files.read(file, picture_max_bytes, bytes, error) != FileRead::ok ||
        !check_picture_bytes(bytes, PictureCheck::header, error) ||
        !read_picture_header(bytes, size, error))
        return std::nullopt;
    RgbaPicture header;
    header.width = static_cast<int>(size.width);
    header.height = static_cast<int>(size.height);
    return header;
}

} // namespace

std::filesystem::path presized_file(const std::filesystem::path& file, int side) {
    return file.parent_path() / std::to_string(side) / file.filename();
}

const RgbaPicture* PictureCache::source(const std::string& file) {
    auto it = sources_.find(file);
    if (it == sources_.end()) it = sources_.emplace(file, read_size(files_, file)).first;
    return it->second ? &*it->second : nullptr;
}

bool PictureCache::size_of(const std::string& file, int& w, int& h) {
    const RgbaPicture* picture = source(file);
    if (picture == nullptr) return false;
    w = picture->width;
    h = picture->height;
    return true;
}

RgbaPicture PictureCache::sized(const std::string& file, int w, int h) {
    // Averaged down already and shipped beside the file: the same pixels for
    // a fraction of the work.
    if (w == h) {
        if (std::optional<RgbaPicture> ready = decode_file(files_, presized_file(file, w).string());
            ready && ready->width == w && ready->height == h)
            return std::move(*ready);
    }
    if (const std::optional<RgbaPicture> whole = decode_file(files_, file)) {
        auto it = sources_.find(file);
        if (it != sources_.end() && it->second &&
            (whole->width != it->second->width || whole->height != it->second->height))
            return {}; // the file changed since its size was read
        return resample(*whole, w, h);
    }
    return {};
}

SDL_Texture* PictureCache::at_size(const std::string& file, int w, int h) {
    const auto key = std::make_pair(file, std::make_pair(w, h));
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (source(file) != nullptr) {
        RgbaPicture pixels = sized(file, w, h);
        if (!pixels.pixels.empty()) {
            if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                    pixels.pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
                texture = SDL_CreateTextureFromSurface(renderer_, surface);
                if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(surface);
            }
        }
    }
    textures_.emplace(key, texture);
    return texture;
}

void PictureCache::clear() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    sources_.clear();
}

} // namespace cradle
