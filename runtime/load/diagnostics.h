#pragma once

#include <string>
#include <vector>

#include "runtime/scene/source_position.h"

namespace cradle {

// Every problem one load finds, whichever step finds it, and where in the
// scene file each belongs: the steps run one after another, but a person
// reads the problems in the order of the file.
class Diagnostics {
public:
    explicit Diagnostics(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

    // A problem in the scene file, at `at`.
    void fail(SourcePosition at, std::string message);
    // A problem found in another file (a page), placed where the scene file
    // names that file.
    void add(SourcePosition anchor, LoadError error);

    bool empty() const { return errors_.empty(); }

    // The problems in the order of the scene file; those at one place in the
    // order they were found.
    LoadErrors take_sorted();

private:
    std::string file_;
    LoadErrors errors_;
    std::vector<SourcePosition> anchors_; // one for each error
};

} // namespace cradle
