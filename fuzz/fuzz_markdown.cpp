// Feeds arbitrary text to the Markdown reader: it may report errors, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/load/markdown_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    cradle::RichDocument doc;
    cradle::LoadErrors errors;
    // As the app reads its pages: a long one gets its list of sections.
    cradle::read_markdown(input, "fuzz.md", doc, errors, {}, {}, true);
    return 0;
}
