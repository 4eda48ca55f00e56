// Feeds arbitrary text to the kept file's reader: it may refuse the file,
// never crash; what it accepts is written back by the file's own writer and
// reads again as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/io/kept_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    cradle::KeptValuesRead read;
    if (!cradle::read_kept_text(input, "kept.txt", read).empty()) return 0;
    cradle::KeptValuesRead again;
    if (!cradle::read_kept_text(cradle::KeptFile::text_for(read), "kept.txt", again).empty() ||
        again != read)
        std::abort();
    return 0;
}
