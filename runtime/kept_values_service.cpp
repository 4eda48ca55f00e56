#include "runtime/kept_values_service.h"

#include <iostream>

namespace cradle {

void KeptValuesService::keep_in(const std::filesystem::path& file) {
    kept_ = KeptFile(file);
    for (const std::string& problem : kept_.load()) note(problem);
}

void KeptValuesService::set(std::string_view name, std::string_view value) {
    const std::string problem = kept_.set(name, value);
    if (problem.empty()) return;
    ++failed_saves_;
    note(problem);
}

void KeptValuesService::erase(std::string_view name) {
    const std::string problem = kept_.erase(name);
    if (problem.empty()) return;
    ++failed_deletes_;
    note(problem);
}

void KeptValuesService::note(const std::string& text) {
    if (notes_)
        notes_(text);
    else
        std::cerr << "cradle: " << text << '\n';
}

} // namespace cradle
