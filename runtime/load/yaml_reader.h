#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene/source_position.h"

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

// How reading a document ended.
struct YamlRead {
    enum class End {
        document,        // `out` holds the document: a list or a mapping
        failed,          // the text is not YAML this reader takes; one error was appended
        single_value,    // the document is one value, which begins at `position`
        second_document, // a second document begins at `position`
    };
    End end = End::failed;
    SourcePosition position;

    explicit operator bool() const { return end == End::document; }
};

// Reads one YAML document. When the text is not YAML it takes (bad syntax or
// encoding, over the limits, an alias, a key written twice) appends one error
// naming `file_label`, line and column. A document that is one value, or a
// second document, is returned with where it begins and no error: what the
// text should have been is for the caller to say.
YamlRead read_yaml(std::string_view text, const std::string& file_label, YamlNode& out,
                   LoadErrors& errors, const YamlReadLimits& limits = {},
                   YamlReadWork* work = nullptr);

} // namespace cradle
