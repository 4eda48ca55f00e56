#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/component_catalog.h"
#include "runtime/io/bounded_file.h"
#include "runtime/io/picture_check.h"
#include "runtime/load/page_reading.h"
#include "runtime/scene/scene_description.h"
#include "runtime/scene/source_position.h"

namespace cradle {

// The scene file's name inside a screens folder.
inline constexpr const char* scene_file_name = "scene.yaml";

struct LoadResult {
    SceneDescription scene;
    LoadErrors errors;

    bool ok() const { return errors.empty(); }
};

// Reads `dir`/scene.yaml and every content file it names. Every problem is
// reported, each once, with file, line and column; the scene is usable only
// when there are none. Every picture's header is read and held to the pixel
// budget; with PictureCheck::decode every picture is decoded as well. Every
// file is read through `files`; paths stay checked against the file system.
// Pages' Markdown is read now, or when each is first shown (`pages`).
LoadResult load_screens(const std::filesystem::path& dir, const ComponentCatalog& catalog,
                        PictureCheck pictures = PictureCheck::header,
                        const FileSource& files = system_files(), const PageOptions& pages = {});

// The same for scene text held in memory; content paths are read relative
// to `content_root` and may not leave it.
LoadResult load_scene_text(std::string_view text, const std::string& file_label,
                           const std::filesystem::path& content_root,
                           const ComponentCatalog& catalog,
                           PictureCheck pictures = PictureCheck::header,
                           const FileSource& files = system_files(), const PageOptions& pages = {});

// Problems a loaded scene may run with but should not ship with: component
// references the scene file leaves empty.
LoadErrors find_unfilled_references(const SceneDescription& scene);

} // namespace cradle
