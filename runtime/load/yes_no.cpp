/*
 * Compares the word exactly, so an empty or capitalised one is refused.
 */
#include "runtime/load/yes_no.h"

namespace cradle {

bool parse_yes_no(std::string_view word, bool& out) {
    if (word == "yes")
        out = true;
    else if (word == "no")
        out = false;
    else
        return false;
    return true;
}

} // namespace cradle
