#include "runtime/text_room.h"

namespace cradle {

namespace {

constexpr float narrowest = 170;
constexpr float narrow = 220;
constexpr float wide = 400;
constexpr float shortest_narrowest = 300;
constexpr float shortest_narrow = 280;
constexpr float shortest_wide = 200;

bool has_room(float width, float height, float scale) {
    const float across = width / scale;
    const float tall = height / scale;
    if (across < narrowest) return false;
    if (across < narrow) return tall >= shortest_narrowest;
    return tall >= (across >= wide ? shortest_wide : shortest_narrow);
}

} // namespace

int text_room(float width, float height) {
    for (int percent = 200; percent > 100; percent -= 25) {
        if (has_room(width, height, static_cast<float>(percent) / 100)) return percent;
    }
    return 100;
}

} // namespace cradle
