#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "runtime/io/kept_file.h"

namespace cradle {

// The values the reader asked to keep, in a kept file once told where, and
// for this run only before. What could not be saved or deleted is counted
// and noted for the log.
class KeptValuesService final : public KeptValues {
public:
    std::optional<std::string> get(std::string_view name) override { return kept_.get(name); }
    void set(std::string_view name, std::string_view value) override;
    void erase(std::string_view name) override;
    int failed_saves() override { return failed_saves_; }
    int failed_deletes() override { return failed_deletes_; }
    bool held_elsewhere() override { return kept_.held_elsewhere(); }

    // Keeps the values in `file` from now on, read now.
    void keep_in(const std::filesystem::path& file);
    // Where notes go (a kept file that was damaged, one that could not be
    // written); standard error unless set.
    void send_notes_to(std::function<void(const std::string&)> notes) { notes_ = std::move(notes); }

private:
    void note(const std::string& text);

    KeptFile kept_;
    int failed_saves_ = 0;
    int failed_deletes_ = 0;
    std::function<void(const std::string&)> notes_;
};

} // namespace cradle
