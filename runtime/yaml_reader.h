#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/source_position.h"

namespace cradle {

struct YamlEntry;

// A YAML document as a plain tree, each node with the position it was read
// from. Only what a scene file needs: scalars, sequences and mappings.
struct YamlNode {
    enum class Kind { scalar, sequence, mapping };

    Kind kind = Kind::scalar;
    std::string text;    // scalars only
    bool quoted = false; // a quoted scalar is always text, never a flag
    SourcePosition position;
    std::vector<YamlNode> items;    // sequences
    std::vector<YamlEntry> entries; // mappings, in file order

    const YamlNode* find(std::string_view key) const;
    const char* kind_name() const;
};

struct YamlEntry {
    YamlNode key;
    YamlNode value;
};

struct YamlReadLimits {
    std::size_t max_depth = 64;
    std::size_t max_bytes = 4 * 1024 * 1024;
};

// What reading cost, for the tests that hold it to the size of the file.
struct YamlReadWork {
    std::size_t key_comparisons = 0; // keys compared to find one written twice
};

// Reads one YAML document. On failure returns false and appends one error
// naming `file_label`, line and column.
bool read_yaml(std::string_view text, const std::string& file_label, YamlNode& out,
               LoadErrors& errors, const YamlReadLimits& limits = {}, YamlReadWork* work = nullptr);

} // namespace cradle
