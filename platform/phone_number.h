#pragma once

#include <string>
#include <string_view>

namespace cradle {

// What keeps `text` from being a number to dial, or nothing: digits only, 1
// to 15 of them (the longest international number), with at most a leading +.
inline std::string phone_number_problem(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return "a phone number needs at least one digit";
    if (digits.size() > 15) return "a phone number has at most 15 digits";
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return "'" + std::string(text) +
                   "' is not a phone number (digits and a leading + only)";
    }
    return {};
}

} // namespace cradle
