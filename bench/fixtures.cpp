#include "bench/fixtures.h"

#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "runtime/view/ad_geometry.h"

#ifndef CRADLE_SOURCE_DIR
#error "CRADLE_SOURCE_DIR must name the source tree"
#endif

namespace cradle::bench {

namespace fs = std::filesystem;

namespace {

bool read_text(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = std::move(s).str();
    return true;
}

bool write_text(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// One folder for everything generated in a run, made on first need.
fs::path& generated_root() {
    static fs::path root;
    return root;
}

bool make_generated_root(std::string& error) {
    if (!generated_root().empty()) return true;
    std::string pattern = (fs::temp_directory_path() / "cradle-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = pattern + ": cannot make a temporary folder";
        return false;
    }
    generated_root() = pattern;
    return true;
}

// The title line stays single: a page with its title repeated would read as
// several pages run together, not as one longer page.
std::string lengthen(const std::string& text, int times) {
    const std::size_t end_of_title = text.find('\n');
    if (end_of_title == std::string::npos) return text;
    const std::string title = text.substr(0, end_of_title + 1);
    std::string body = text.substr(end_of_title + 1);
    if (!body.empty() && body.back() != '\n') body += '\n';
    std::string out = title;
    for (int i = 0; i < times; ++i) {
        // A blank line keeps the last block of one copy apart from the first of the next.
        if (i > 0) out += '\n';
        out += body;
    }
    return out;
}

} // namespace

fs::path shipped_screens() { return fs::path(CRADLE_SOURCE_DIR) / "screens"; }

std::string describe(const LoadErrors& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.format() + "\n";
    return out.empty() ? "unknown load failure" : out;
}

const SceneDescription* shipped_scene(std::string& error) {
    static const LoadResult loaded = load_screens(shipped_screens(), app_components());
    if (!loaded.ok()) {
        error = describe(loaded.errors);
        return nullptr;
    }
    return &loaded.scene;
}

fs::path scaled_screens(int times, std::string& error) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(times); it != made.end()) return it->second;
    if (!make_generated_root(error)) return {};
    const fs::path dir = generated_root() / ("screens-x" + std::to_string(times));
    std::error_code ec;
    fs::copy(shipped_screens(), dir, fs::copy_options::recursive, ec);
    if (ec) {
        error = dir.string() + ": cannot copy the screens: " + ec.message();
        return {};
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir / "content")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".md") continue;
        std::string text;
        if (!read_text(entry.path(), text) || !write_text(entry.path(), lengthen(text, times))) {
            error = entry.path().string() + ": cannot be rewritten";
            return {};
        }
    }
    made.emplace(times, dir);
    return dir;
}

std::uintmax_t content_bytes(const fs::path& dir) {
    std::uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir / "content")) {
        if (entry.is_regular_file() && entry.path().extension() == ".md")
            total += entry.file_size();
    }
    return total;
}

void remove_generated_folders() {
    if (generated_root().empty()) return;
    std::error_code ec;
    fs::remove_all(generated_root(), ec);
    generated_root().clear();
}

bool scene_with_extra_panels(int extra, SceneDescription& out, std::string& error) {
    const fs::path file = shipped_screens() / scene_file_name;
    std::string text;
    if (!read_text(file, text)) {
        error = file.string() + ": cannot be read";
        return false;
    }
    // The new panel goes last in the element list, a second root beside the app's own.
    const std::size_t components = text.find("\ncomponents:");
    if (components == std::string::npos) {
        error = file.string() + ": no 'components:' section to insert the extra panels before";
        return false;
    }
    std::string panels = "\n  - id: BenchExtraPanels\n    type: panel\n    shown: no\n";
    if (extra > 0) panels += "    children:\n";
    for (int i = 0; i < extra; ++i)
        panels += "      - id: BenchPanel" + std::to_string(i) + "\n        type: panel\n";
    text.insert(components, panels);
    LoadResult loaded =
        load_scene_text(text, "(shipped scene plus " + std::to_string(extra) + " panels)",
                        shipped_screens(), app_components());
    if (!loaded.ok()) {
        error = describe(loaded.errors);
        return false;
    }
    out = std::move(loaded.scene);
    return true;
}

RunningApp::RunningApp(SceneDescription scene) : runtime(std::move(scene), trace) {
    runtime.start();
    runtime.ads().set_fill(false);
    runtime.frame();
}

bool RunningApp::tap(std::string_view id) {
    const ElementHandle control = runtime.graph().find(id);
    if (control.is_none()) return false;
    return runtime.tap(control) == Runtime::TapResult::delivered;
}

bool RunningApp::tap_and_frame(std::string_view id) {
    if (!tap(id)) return false;
    runtime.frame();
    return true;
}

void RunningApp::lay_out(Layout& layout) {
    layout.update(runtime.graph(), static_cast<float>(screen_width),
                  static_cast<float>(screen_height), banner_strip(runtime.ads()));
}

Canvas::Canvas() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

Canvas::~Canvas() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

std::uint32_t Canvas::pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool longest_topic_page(const SceneDescription& scene, TopicPage& out, std::string& error) {
    std::optional<std::size_t> longest;
    std::size_t longest_chars = 0;
    for (std::size_t e = 0; e < scene.elements.size(); ++e) {
        const ElementDescription& d = scene.elements[e];
        if (d.type != "richtext" || !d.content_file.starts_with("content/topics/")) continue;
        const std::size_t chars = d.content.document().plain_text().size();
        if (!longest || chars > longest_chars) {
            longest = e;
            longest_chars = chars;
        }
    }
    if (!longest) {
        error = "the scene has no topic page";
        return false;
    }
    const ElementDescription& guide = scene.elements[*longest];
    // The scene names a topic's parts alike: Guide_X in Scroll_X, opened by Topic_X.
    const std::string prefix = "Guide_";
    if (!guide.id.starts_with(prefix)) {
        error = "topic page " + guide.id + " is not named Guide_<topic>";
        return false;
    }
    out.control = "Topic_" + guide.id.substr(prefix.size());
    out.guide = static_cast<std::uint32_t>(*longest);
    for (std::size_t a = guide.parent; a != ElementDescription::no_parent;
         a = scene.elements[a].parent) {
        if (scene.elements[a].type == "scroll") {
            out.scroll = static_cast<std::uint32_t>(a);
            return true;
        }
    }
    error = "topic page " + guide.id + " is not inside a scroll view";
    return false;
}

WrapStyle wrap_style_of(const Style& s) {
    return {FontFace{s.font_size, s.weight, s.italic}, s.color, s.align, s.line_height};
}

} // namespace cradle::bench
