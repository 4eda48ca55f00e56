// Feeds arbitrary bytes to the picture checks the loader runs (the header,
// the pixel budget, the full decode): a bad picture is refused with a
// reason, never a crash, and never decoded past the budget.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/load/picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!cradle::check_picture_bytes(input, cradle::PictureCheck::decode, error) && error.empty())
        __builtin_trap(); // a refusal always says why
    return 0;
}
