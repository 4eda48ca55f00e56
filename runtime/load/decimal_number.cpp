#include "runtime/load/decimal_number.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace cradle {

bool read_decimal(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars)
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [at, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || at != end) return false;
    out = value;
    return true;
#else
    return read_decimal_without_from_chars(text, out);
#endif
}

bool read_decimal_without_from_chars(std::string_view text, float& out) {
    // strtof also takes what from_chars does not: spaces before the number,
    // a "+" and hexadecimal ("0x1p3"). It reads in the C locale, which the
    // app never changes.
    if (text.empty() || text.front() == '+' || text.front() == ' ' ||
        text.find_first_of("xX\t\n\v\f\r") != std::string_view::npos)
        return false;
    const std::string copy(text); // strtof wants the end marked
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

} // namespace cradle
