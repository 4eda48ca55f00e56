#pragma once

#include <string_view>

namespace cradle {

// The words a flag is written with, in the scene file, its styles and the
// headless scripts alike: `yes` or `no`, in lower case. On any other word
// returns false and leaves `out` as it was. Whether quotes are allowed is
// the caller's to say: a script has none, a scene file refuses them.
bool parse_yes_no(std::string_view word, bool& out);

} // namespace cradle
