#include "runtime/load/screen_loader.h"

#include <algorithm>
#include <optional>

#include "runtime/load/bind_names.h"
#include "runtime/load/check_reader_hints.h"
#include "runtime/load/content_folder.h"
#include "runtime/load/diagnostics.h"
#include "runtime/load/parse_scene.h"
#include "runtime/load/read_pages.h"
#include "runtime/load/yaml_reader.h"

namespace cradle {

namespace fs = std::filesystem;

namespace {

// Where the text ends when its last line has no line break: a file cut
// short by a failed copy or write usually ends so.
std::optional<SourcePosition> cut_end(std::string_view text) {
    if (text.empty() || text.back() == '\n') return std::nullopt;
    const std::size_t line_start = text.rfind('\n') + 1; // 0 when there is none
    const auto lines = std::count(text.begin(), text.end(), '\n');
    return SourcePosition{static_cast<int>(lines) + 1,
                          static_cast<int>(text.size() - line_start) + 1};
}

// Where the text's last line begins.
SourcePosition end_of(std::string_view text) {
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (lines > 0 && text.back() == '\n') --lines;
    return SourcePosition{static_cast<int>(lines) + 1, 1};
}

} // namespace

LoadResult load_scene_text(std::string_view text, const std::string& file_label,
                           const fs::path& content_root, const ComponentCatalog& catalog,
                           PictureCheck pictures, const FileSource& files,
                           const PageOptions& pages) {
    LoadResult result;
    YamlNode root;
    const YamlRead read = read_yaml(text, file_label, root, result.errors);
    if (read.end == YamlRead::End::single_value) {
        result.errors.push_back(
            {file_label, read.position, "the scene file must be a mapping of sections"});
    } else if (read.end == YamlRead::End::second_document) {
        result.errors.push_back(
            {file_label, read.position, "a scene file holds one YAML document"});
    }
    if (!read) return result;
    Diagnostics diagnostics(file_label);
    const ContentFolder folder(content_root, pictures, files);
    DraftScene draft = parse_scene(root, catalog, folder, diagnostics);
    bind_names(draft, cut_end(text), end_of(text), diagnostics);
    // What a screen reader is told is checked on a scene that reads well
    // otherwise: a mistake elsewhere (a broken type, a cut-short file, a tap
    // naming nothing) would be reported again as a control without words.
    if (diagnostics.empty()) check_reader_hints(draft.scene, diagnostics);
    // The app's placeholders and the size table's figures, which read as
    // both kinds of unit until the reader's country is known.
    std::vector<Placeholder> placeholders = catalog.placeholders();
    for (const SizeFigure& figure : draft.scene.size_figures)
        placeholders.push_back(
            {figure.name, figure_words(figure, FigureUnits::both), draft.scene.size_table});
    read_pages(draft, folder, pages, placeholders, diagnostics);
    result.scene = std::move(draft.scene);
    result.errors = diagnostics.take_sorted();
    return result;
}

LoadResult load_screens(const fs::path& dir, const ComponentCatalog& catalog, PictureCheck pictures,
                        const FileSource& files, const PageOptions& pages) {
    const fs::path file = dir / scene_file_name;
    const std::string label = file.lexically_normal().string();
    std::string text;
    std::string error;
    const YamlReadLimits limits;
    const FileRead read = files.read(file, limits.max_bytes, text, error);
    if (read == FileRead::failed) {
        LoadResult result;
        result.errors.push_back({label, {1, 1}, "the scene file " + error});
        return result;
    }
    if (read == FileRead::too_large) {
        LoadResult result;
        result.errors.push_back(
            {label,
             {1, 1},
             "the scene file is larger than " + std::to_string(limits.max_bytes) + " bytes"});
        return result;
    }
    return load_scene_text(text, label, dir, catalog, pictures, files, pages);
}

LoadErrors find_unfilled_references(const SceneDescription& scene) {
    LoadErrors errors;
    for (const ComponentDescription& c : scene.components) {
        if (c.type == nullptr) continue;
        for (const ComponentType::ReferenceField& field : c.type->references) {
            if (c.find_reference(field) == nullptr)
                errors.push_back({scene.file, c.position,
                                  "component " + shorten_name(c.id) + ": reference " + field.name +
                                      " is not set"});
        }
    }
    return errors;
}

} // namespace cradle
