#pragma once

namespace cradle {

// The largest text size, in percent, a screen of `width` x `height` units
// has room for, in steps of 25 from 100 to 200. `height` is what the page
// has: the screen less the banner's strip.
//
// Text at a scale takes the room a screen that much smaller would have at
// 100%: a 320-unit screen at 200% wraps as a 160-unit one. The bars above a
// page hold buttons whose words wrap onto more lines as the screen narrows,
// so a page keeps a third of the height to scroll in only while the screen,
// seen at the text's scale, is at least 170 units across and 280 tall (300
// while it is under 220 across); a screen at least 400 across keeps its bars
// on one line or two, and 200 is enough. Below 100% nothing is shrunk: the
// smallest screen holds 100%.
int text_room(float width, float height);

} // namespace cradle
