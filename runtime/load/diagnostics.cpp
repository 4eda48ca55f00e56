#include "runtime/load/diagnostics.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace cradle {

void Diagnostics::fail(SourcePosition at, std::string message) {
    errors_.push_back({file_, at, std::move(message)});
    anchors_.push_back(at);
}

void Diagnostics::add(SourcePosition anchor, LoadError error) {
    errors_.push_back(std::move(error));
    anchors_.push_back(anchor);
}

LoadErrors Diagnostics::take_sorted() {
    std::vector<std::size_t> order(errors_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SourcePosition pa = anchors_[a], pb = anchors_[b];
        return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
    });
    LoadErrors sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) sorted.push_back(std::move(errors_[i]));
    errors_.clear();
    anchors_.clear();
    return sorted;
}

} // namespace cradle
