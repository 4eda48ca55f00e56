#include "runtime/load/week_sizes_reader.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "runtime/load/content_folder.h"
#include "runtime/load/decimal_number.h"
#include "runtime/load/diagnostics.h"
#include "runtime/load/yaml_reader.h"

namespace cradle {

namespace {

// A plain number as the pages write one: digits, and a point with digits
// after it; nothing else ("1e3", "-2", ".5" and "inf" are refused).
std::optional<double> plain_number(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(whole) || (point != std::string_view::npos && !digits(part))) return std::nullopt;
    float value = 0;
    if (!read_decimal(text, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

class TableReader {
public:
    TableReader(const std::string& file, LoadErrors& errors) : file_(file), errors_(errors) {}

    void read(const YamlNode& root) {
        if (root.kind != YamlNode::Kind::sequence) {
            fail(root.position, "the table is a list of weeks, one '- week: N' each");
            return;
        }
        int expected = 1;
        for (const YamlNode& row : root.items) {
            const std::optional<int> week = row_week(row);
            if (!week) continue;
            if (*week < expected) {
                fail(row.position, "week " + std::to_string(*week) + " has a row already");
                continue;
            }
            if (*week > expected)
                fail(row.position,
                     missing(expected, *week - 1) + " before week " + std::to_string(*week));
            expected = *week + 1;
            read_figures(row, *week);
        }
        if (expected <= last_size_week)
            fail(end_of(root), missing(expected, last_size_week) + " at the end");
    }

    std::vector<SizeFigure> take() { return std::move(figures_); }

private:
    static std::string missing(int from, int to) {
        return from == to ? "week " + std::to_string(from) + " has no row"
                          : "weeks " + std::to_string(from) + " to " + std::to_string(to) +
                                " have no rows";
    }

    static SourcePosition end_of(const YamlNode& root) {
        return root.items.empty() ? root.position : root.items.back().position;
    }

    std::optional<int> row_week(const YamlNode& row) {
        if (row.kind != YamlNode::Kind::mapping) {
            fail(row.position, "a row is a mapping: 'week: N' and its figures");
            return std::nullopt;
        }
        const YamlNode* week = row.find("week");
        if (week == nullptr) {
            fail(row.position, "a row without 'week: N'");
            return std::nullopt;
        }
        int n = 0;
        const std::string& t = week->text;
        const auto [end, problem] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (week->kind != YamlNode::Kind::scalar || problem != std::errc{} ||
            end != t.data() + t.size() || n < 1 || n > last_size_week) {
            fail(week->position,
                 "'" + t + "' is not a week from 1 to " + std::to_string(last_size_week));
            return std::nullopt;
        }
        return n;
    }

    void read_figures(const YamlNode& row, int week) {
        for (const YamlEntry& entry : row.entries) {
            const std::string& key = entry.key.text;
            if (key == "week") continue;
            const MeasureName* measure = nullptr;
            for (const MeasureName& m : size_measures())
                if (key == m.key) measure = &m;
            if (measure == nullptr) {
                fail(entry.key.position, "unknown figure '" + key +
                                             "' (expected across, crown_to_rump, crown_to_heel, "
                                             "weight, weekly_growth or weekly_gain)");
                continue;
            }
            if (std::optional<SizeFigure> f =
                    figure(entry.value, measure->kind == SizeFigure::Kind::weight)) {
                f->name = size_placeholder(week, measure->part);
                figures_.push_back(std::move(*f));
            }
        }
    }

    // "16.4 cm", "2 to 3 mm", "300 g", "1.2 kg".
    std::optional<SizeFigure> figure(const YamlNode& value, bool weight) {
        const std::string& t = value.text;
        const char* expected = weight ? "a weight: a number, then g or kg (\"300 g\")"
                                      : "a length: a number, or two joined by 'to', then mm or "
                                        "cm (\"16.4 cm\", \"2 to 3 mm\")";
        const std::size_t space = t.rfind(' ');
        SizeFigure f;
        f.kind = weight ? SizeFigure::Kind::weight : SizeFigure::Kind::length;
        f.position = value.position;
        if (value.kind != YamlNode::Kind::scalar || space == std::string::npos) {
            fail(value.position, "'" + t + "' is not " + expected);
            return std::nullopt;
        }
        f.unit = t.substr(space + 1);
        const std::string numbers = t.substr(0, space);
        const std::size_t to = numbers.find(" to ");
        f.low_text = numbers.substr(0, to);
        f.high_text = to == std::string::npos ? f.low_text : numbers.substr(to + 4);
        const std::optional<double> low = plain_number(f.low_text);
        const std::optional<double> high = plain_number(f.high_text);
        const bool unit_ok =
            weight ? (f.unit == "g" || f.unit == "kg") : (f.unit == "mm" || f.unit == "cm");
        if (!low || !high || !unit_ok || (weight && to != std::string::npos)) {
            fail(value.position, "'" + t + "' is not " + expected);
            return std::nullopt;
        }
        if (*low <= 0 || *high < *low) {
            fail(value.position, "'" + t + "': a figure is more than 0, and a range goes up");
            return std::nullopt;
        }
        const double scale = f.unit == "mm" ? 0.1 : f.unit == "kg" ? 1000 : 1;
        f.low = *low * scale;
        f.high = *high * scale;
        return f;
    }

    void fail(SourcePosition at, std::string message) {
        errors_.push_back({file_, at, std::move(message)});
    }

    const std::string& file_;
    LoadErrors& errors_;
    std::vector<SizeFigure> figures_;
};

} // namespace

std::vector<SizeFigure> read_week_sizes(std::string_view text, const std::string& file,
                                        LoadErrors& errors) {
    YamlNode root;
    const YamlRead read = read_yaml(text, file, root, errors);
    if (!read) return {};
    TableReader reader(file, errors);
    reader.read(root);
    return reader.take();
}

void read_size_table(const YamlNode& value, const ContentFolder& folder, Diagnostics& diagnostics,
                     std::vector<SizeFigure>& figures, std::string& file) {
    if (value.kind != YamlNode::Kind::scalar) {
        diagnostics.fail(value.position, "week_sizes names the table's file: content/weeks/...");
        return;
    }
    const std::optional<std::filesystem::path> path =
        folder.checked_path(value.text, value.position, "week_sizes", diagnostics);
    if (!path) return;
    std::string text, error;
    const YamlReadLimits limits;
    const FileRead read = folder.files().read(*path, limits.max_bytes, text, error);
    if (read != FileRead::ok) {
        diagnostics.fail(value.position,
                         "week_sizes file " + quote_name(value.text) + " " +
                             (read == FileRead::too_large ? "is too large" : error));
        return;
    }
    const std::string label =
        (folder.root() / std::filesystem::path(value.text)).lexically_normal().string();
    LoadErrors errors;
    figures = read_week_sizes(text, label, errors);
    file = label;
    for (LoadError& e : errors) diagnostics.add(value.position, std::move(e));
}

} // namespace cradle
