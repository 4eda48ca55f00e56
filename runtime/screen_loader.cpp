/*
 * Turns the text of a scene file into a SceneDescription and gathers the problems it finds on the
 * way, instead of stopping at the first one. Control runs from load_screens, which reads the file,
 * to load_scene_text, which parses the YAML, and on to SceneReader, which walks the node tree.
 * Names of other elements and components are only noted during the walk and are looked up once
 * both sections have been read, so they may point forward in the file. Markdown pages are read
 * from disk during the walk but parsed at the end, on several threads when there is enough text.
 * The errors are then sorted by their place in the scene file.
 */
#include "runtime/screen_loader.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <unordered_map>

#include "runtime/bounded_file.h"
#include "runtime/element_types.h"
#include "runtime/markdown_reader.h"
#include "runtime/picture_check.h"
#include "runtime/style_reader.h"
#include "runtime/yaml_reader.h"

namespace cradle {

namespace fs = std::filesystem;

namespace {

// Each thread that allocates gets an allocator arena of its own, which
// reserves 64 MB of address space at once: under a limit of about a
// gigabyte or less the helpers would take the room the pages need.
bool under_tight_address_limit() {
    // A query that fails, or a process without a limit, counts as not tight. With a limit of 800
    // MB this is true and parse_content starts no helpers; at 2 GB it is false.
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           limit.rlim_cur < (rlim_t{1} << 30);
}

// A tap written as "Component.Operation", resolved once every component is known.
struct PendingTap {
    // An index and not a pointer, because the element list grows while the scene is read and moves
    // its contents.
    std::size_t element;
    std::string component;
    std::string operation;
    SourcePosition position;
};

// Serves two lists. An attachment from a component's 'element' key has a null `field`; an entry
// under 'refs' carries the field that the component's type declares for it.
struct PendingReference {
    std::size_t component;
    const ComponentType::ReferenceField* field;
    std::string element;
    SourcePosition position;
};

// Fills the scene and the error list of the LoadResult it is given. It keeps references to its
// constructor arguments, and pointers into the node tree passed to read, so all of them must
// outlive it. The calls go in one order: set_cut_end if the text ends without a line break, then
// read, then sort_errors, each once.
class SceneReader {
public:
    SceneReader(const std::string& file, const fs::path& content_root,
                const ComponentCatalog& catalog, PictureCheck pictures, const FileSource& files,
                LoadResult& result)
        : file_(file), content_root_(content_root), catalog_(catalog), pictures_(pictures),
          files_(files), result_(result), scene_(result.scene) {
        // Kept in the scene itself, so that a later check such as find_unfilled_references can
        // name the file in its errors.
        scene_.file = file;
    }

    // The order of steps matters. Looking up names needs the element and component indexes
    // complete, and report_missing needs the misses of all three lookups, because it decides from
    // their total whether to report one cause or each name. Parsing pages comes last and depends
    // on none of the lookups.
    void read(const YamlNode& root) {
        if (root.kind != YamlNode::Kind::mapping) {
            fail(root.position,
                 "the scene file must be a mapping with 'elements' and 'components'");
            return;
        }
        // Named styles first, wherever the file puts them: elements use them.
        if (const YamlNode* styles = root.find("styles")) read_styles(*styles);
        // 'elements' and 'components' may come in either order, since neither looks into the other
        // here. 'styles' is let through without a second reading.
        for (const YamlEntry& entry : root.entries) {
            if (entry.key.text == "elements") {
                read_element_list(entry.value, ElementDescription::no_parent);
            } else if (entry.key.text == "components") {
                read_components(entry.value);
            } else if (entry.key.text != "styles") {
                fail(entry.key.position, "unknown section " + quote_name(entry.key.text) +
                                             " (expected 'styles', 'elements' or 'components')");
            }
        }
        // A file without 'components' is no error by itself; report_missing brings it up only when
        // taps name components.
        if (root.find("elements") == nullptr)
            fail(root.position, "the scene file has no 'elements'");
        resolve_references();
        resolve_taps();
        resolve_chosen();
        report_missing(root);
        parse_content();
    }

    // Where the text ends when its last line has no line break: a file cut
    // short by a failed copy or write usually ends so.
    void set_cut_end(std::optional<SourcePosition> end) { cut_end_ = end; }

private:
    // ---- styles -----------------------------------------------------------

    void read_styles(const YamlNode& styles) {
        if (!expect(styles, YamlNode::Kind::mapping, "a mapping of style name: keys")) return;
        for (const YamlEntry& entry : styles.entries) {
            if (!is_identifier(entry.key.text)) {
                fail(entry.key.position, "style name " + quote_name(entry.key.text) +
                                             " may hold only letters, digits, '_' and '-'");
                continue;
            }
            if (!expect(entry.value, YamlNode::Kind::mapping,
                        "the keys of style " + entry.key.text))
                continue;
            // Checked here, once, where the style is written, whether or
            // not an element uses it.
            const std::string name = entry.key.text;
            // Puts the style's name in front of each message, since apply_style_key does not get
            // the name.
            auto report = [&](SourcePosition at, std::string message) {
                fail(at, "style " + name + ": " + std::move(message));
            };
            // The values set here are thrown away: this pass exists for its error messages. Each
            // element that uses the style applies the keys again to its own Style with the
            // messages silenced, so a mistake in a style used by ten elements is reported once.
            Style scratch;
            for (const YamlEntry& key : entry.value.entries) {
                if (!is_style_key(key.key.text)) {
                    report(key.key.position, "unknown key " + quote_name(key.key.text));
                    continue;
                }
                apply_style_key(key.key.text, key.value, scratch, report);
                // check_picture works on the value's text, so a list or mapping is kept from it.
                if ((key.key.text == "icon" || key.key.text == "source") &&
                    key.value.kind == YamlNode::Kind::scalar)
                    check_picture(key.value, "style " + name);
            }
            // A style with bad keys is still registered, so that elements naming it are not also
            // told it does not exist. The pointer leads into the node tree and nothing is copied.
            styles_.emplace(name, &entry.value);
        }
    }

    // Named styles in the order given, then the element's own keys.
    void read_element_style(const YamlNode& node, std::size_t index, const std::string& path) {
        ElementDescription& e = scene_.elements[index];
        // The element's kind picks the starting values, so read_element has to set it before
        // calling this. A button, for instance, starts with a min_height of 48 although no style
        // mentions one. Later keys overwrite earlier ones: defaults, then the named styles from
        // first to last, then the element's own.
        e.style = default_style(e.kind);
        auto report = [&](SourcePosition at, std::string message) {
            fail(at, "element " + path + ": " + std::move(message));
        };
        ElementKeys set_by;
        if (const YamlNode* names = node.find("style")) {
            std::vector<const YamlNode*> list;
            if (names->kind == YamlNode::Kind::scalar) {
                list.push_back(names);
            } else if (expect(*names, YamlNode::Kind::sequence, "a style name or a list of them")) {
                for (const YamlNode& n : names->items) list.push_back(&n);
            }
            // An unknown name is reported and skipped; the other styles in the list still apply.
            for (const YamlNode* name : list) {
                auto it = styles_.find(name->text);
                if (name->kind != YamlNode::Kind::scalar || it == styles_.end()) {
                    report(name->position, "no style named " + quote_name(name->text));
                    continue;
                }
                // Its problems were reported with the style itself.
                const StyleError quiet = [](SourcePosition, std::string) {};
                for (const YamlEntry& key : it->second->entries) {
                    apply_style_key(key.key.text, key.value, scene_.elements[index].style, quiet);
                    note_element_key(key, set_by);
                }
            }
        }
        // A second pass over the element's keys, so that they win over the named styles even when
        // the file writes them before 'style'. Keys that are not about style are left to
        // read_element.
        for (const YamlEntry& entry : node.entries) {
            if (is_style_key(entry.key.text)) {
                apply_style_key(entry.key.text, entry.value, scene_.elements[index].style, report);
                note_element_key(entry, set_by);
            }
        }
        Style& style = scene_.elements[index].style;
        // The node is null when the element has no such key of its own, which tells
        // resolve_picture that a file name, if there is one, came from a named style.
        resolve_picture(style.icon, node.find("icon"), path);
        resolve_picture(style.source, node.find("source"), path);
        // The element named may stand further down the file, so the lookup waits for
        // resolve_chosen. The position is that of the key that was set last; when it lies in a
        // shared style, several elements record the same position, and resolve_chosen relies on
        // that to report it once.
        if (!style.chosen_when.empty() && set_by.chosen_when != nullptr)
            chosen_.push_back({index, style.chosen_when, set_by.chosen_when->position});
        // This can be checked at once, because every element above this one already has its final
        // style.
        if (style.covers_window && set_by.covers_window != nullptr)
            check_covers_window(index, path, set_by.covers_window->position);
    }

    // The keys that name or need other elements: where each was last set,
    // by a style or the element, for their errors.
    struct ElementKeys {
        // Points into the node tree, at the value that was set last; null if neither a style nor
        // the element has the key.
        const YamlNode* chosen_when = nullptr;
        const YamlNode* covers_window = nullptr;
    };
    // Called right after each apply_style_key, in the same order, so the place noted is that of
    // the value that won.
    static void note_element_key(const YamlEntry& entry, ElementKeys& set_by) {
        if (entry.key.text == "chosen_when") set_by.chosen_when = &entry.value;
        if (entry.key.text == "covers_window") set_by.covers_window = &entry.value;
    }

    // What covers the window is placed apart from its parents, so they must
    // not give it a place of its own: every one of them lays its children
    // over each other and none scrolls.
    void check_covers_window(std::size_t index, const std::string& path, SourcePosition at) {
        // Climbs by parent index up to the top-level element and stops at the first one that
        // breaks the rule, so an element gets at most one such error however many of its parents
        // are unsuitable.
        for (std::size_t a = scene_.elements[index].parent; a != ElementDescription::no_parent;
             a = scene_.elements[a].parent) {
            const ElementDescription& above = scene_.elements[a];
            // The type is tested as well as the arrangement: a scroll starts out as a column, but
            // a style could set it to overlay, and it would still scroll.
            if (above.type == "scroll" || above.style.arrange != Arrange::overlay) {
                fail(at, "element " + path + ": covers_window needs every element above it to " +
                             "lay its children over each other, and " + above.id +
                             (above.type == "scroll" ? " scrolls"
                                                     : " places them side by side or in turn"));
                return;
            }
        }
    }

    // Pictures are named like content files and must exist inside the folder.
    void resolve_picture(std::string& file, const YamlNode* value, const std::string& path) {
        if (value == nullptr) {
            // Set by a named style: its own position is not the element's.
            if (!file.empty()) {
                // The picture was checked and its problems reported when the style was read, so
                // here the name is only turned into a path, without a message. A name that leads
                // outside the folder becomes empty.
                const std::optional<fs::path> target = inside_screens(file);
                file = target ? target->string() : std::string();
            }
            return;
        }
        // After an error the name is emptied, so the style does not keep a path that was refused.
        const std::optional<fs::path> target = check_picture(*value, "element " + path);
        file = target ? target->string() : std::string();
    }

    // The picture must be a PNG within the pixel budget (and, when the
    // screens are checked, decode), so that drawing it cannot flood memory.
    std::optional<fs::path> check_picture(const YamlNode& value, const std::string& owner) {
        std::optional<fs::path> target = checked_path(value, "picture");
        std::string error;
        // checked_path has already reported a path it refuses, so an empty target gets no second
        // message and the file is looked at only when its path is good.
        if (target && !check_picture_file(*target, pictures_, error, files_)) {
            fail(value.position, owner + ": picture " + quote_name(value.text) + " " + error);
            return std::nullopt;
        }
        return target;
    }

    // The file `relative_text` names, if it is inside the screens folder.
    // `why`, when given, gets the file system's reason when the path cannot
    // be followed at all (a folder without permission, a loop of links).
    std::optional<fs::path> inside_screens(const std::string& relative_text,
                                           std::string* why = nullptr) const {
        const fs::path relative(relative_text);
        if (relative_text.empty() || relative.is_absolute()) return std::nullopt;
        std::error_code ec;
        // Worked out at the first call and kept, which is why the member is mutable in a const
        // method. If it fails, the path stays empty and the next call tries again.
        if (canonical_root_.empty()) canonical_root_ = fs::weakly_canonical(content_root_, ec);
        if (ec) {
            if (why != nullptr) *why = ec.message();
            return std::nullopt;
        }
        const fs::path& root = canonical_root_;
        // Follows links and removes '..', but does not need the file to exist: a missing file
        // passes here and is reported when it is opened. Since links are followed, one inside the
        // folder that leads out of it is caught by the comparison below.
        const fs::path target = fs::weakly_canonical(content_root_ / relative, ec);
        if (ec) {
            if (why != nullptr) *why = ec.message();
            return std::nullopt;
        }
        // Compares whole path components, not characters. With a root of /a/screens, the name
        // "../screens2/x.png" gives /a/screens2/x.png: the two part at "screens" against
        // "screens2", the root is not used up, and the path is refused. A plain text prefix test
        // would have let it through.
        const auto [root_end, target_it] =
            std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (root_end != root.end()) return std::nullopt;
        // Read by the path the scene gives, from the root as the caller
        // named it: the file system follows it to the same file, and a
        // source that maps relative paths into an app package gets a path
        // it knows, where the resolved one would be absolute.
        return content_root_ / relative;
    }

    // A path that stays inside the screens folder, or an error at `value`.
    std::optional<fs::path> checked_path(const YamlNode& value, const char* what) {
        // inside_screens refuses these two cases as well, but without a reason; testing them first
        // gives the message that fits.
        if (value.text.empty() || fs::path(value.text).is_absolute()) {
            fail(value.position, std::string(what) + " path " + quote_name(value.text) +
                                     " must be relative to the screens folder");
            return std::nullopt;
        }
        // The file system would take the name only up to the NUL: another file.
        if (const std::size_t nul = value.text.find('\0'); nul != std::string::npos) {
            fail(value.position, std::string(what) + " path holds a NUL byte at character " +
                                     std::to_string(nul + 1) + ", which no file name may hold");
            return std::nullopt;
        }
        // Tells the two failures apart: it is filled only when the file system could not follow
        // the path, so an empty `why` with no target means that the path left the folder.
        std::string why;
        std::optional<fs::path> target = inside_screens(value.text, &why);
        if (!target && !why.empty())
            fail(value.position, std::string(what) + " path " + quote_name(value.text) +
                                     " cannot be followed: " + why);
        else if (!target)
            fail(value.position, std::string(what) + " path " + quote_name(value.text) +
                                     " leaves the screens folder");
        return target;
    }

    // ---- elements ---------------------------------------------------------

    void read_element_list(const YamlNode& list, std::size_t parent) {
        if (!expect(list, YamlNode::Kind::sequence, "a list of elements")) return;
        for (const YamlNode& item : list.items) read_element(item, parent);
    }

    // Adds the element before its children, so a parent has a lower index than anything below it.
    // A root holding A and C, with B inside A, gives root 0, A 1, B 2, C 3, and the root's
    // children are 1 and 3. Reading children grows the list and can move it, so a reference to an
    // element must not be held across that: the code goes through scene_.elements[index] each
    // time.
    void read_element(const YamlNode& node, std::size_t parent) {
        if (!expect(node, YamlNode::Kind::mapping, "an element (a mapping with 'id' and 'type')"))
            return;
        const std::size_t index = scene_.elements.size();
        scene_.elements.emplace_back();
        {
            // The block ends the reference's life before anything else can be added to the list.
            ElementDescription& e = scene_.elements.back();
            e.parent = parent;
            e.position = node.position;
        }
        if (parent != ElementDescription::no_parent)
            scene_.elements[parent].children.push_back(index);

        const YamlNode* id = node.find("id");
        const YamlNode* type = node.find("type");
        std::string path_prefix =
            parent == ElementDescription::no_parent ? "" : scene_.elements[parent].path + "/";
        // An element without a usable id stays in the scene with "?" in its path, so the rest of
        // it is still checked and errors below it read like "menu/?/title". It is not entered in
        // the index, so nothing can name it.
        if (id == nullptr) {
            fail(node.position, "element " + shorten_path(path_prefix) + "? has no 'id'");
            scene_.elements[index].path = path_prefix + "?";
        } else if (scalar(*id, "id")) {
            read_element_id(index, *id, path_prefix);
        } else {
            scene_.elements[index].path = path_prefix + "?";
        }
        // Only for messages: an element's path can be as long as the file.
        const std::string path = shorten_path(scene_.elements[index].path);

        // Stays null when the type is missing or unknown. The loop over the fields below then
        // accepts any field that some type could have, so one wrong type does not bring an error
        // for each of its fields.
        const ElementType* element_type = nullptr;
        if (type == nullptr) {
            fail(node.position, "element " + path + " has no 'type'");
        } else if (scalar(*type, "type")) {
            element_type = find_element_type(type->text);
            if (element_type == nullptr)
                fail(type->position, "element " + path + ": unknown element type " +
                                         quote_name(type->text) +
                                         " (known: " + std::string(element_type_names()) + ")");
            scene_.elements[index].type = type->text;
            if (element_type != nullptr) scene_.elements[index].kind = element_type->kind;
        }

        // The style is settled before the loop reaches 'children', wherever that key stands in the
        // mapping, because check_covers_window on a child looks at the arrangement of the elements
        // above it.
        read_element_style(node, index, path);
        for (const YamlEntry& entry : node.entries) {
            const std::string& key = entry.key.text;
            const YamlNode& value = entry.value;
            // These were dealt with above; without this line they would end up as unknown fields.
            if (key == "id" || key == "type" || key == "style" || is_style_key(key)) continue;
            if (key == "shown") {
                read_flag(value, path, scene_.elements[index].shown);
            } else if (key == "tags") {
                read_tags(value, index);
            } else if (key == "children" &&
                       (element_type == nullptr || element_type->has_children)) {
                read_element_list(value, index);
            } else if (key == "text" && (element_type == nullptr || element_type->has_text)) {
                if (scalar(value, "text")) scene_.elements[index].text = value.text;
            } else if (key == "content" && (element_type == nullptr || element_type->has_content)) {
                if (scalar(value, "content")) read_content(value, index);
            } else if (key == "tap" && (element_type == nullptr || element_type->has_taps)) {
                read_taps(value, index);
            } else {
                // Reached by unknown keys and also by known ones that this type does not take,
                // such as 'tap' on a type without taps.
                fail(entry.key.position,
                     "element " + path + ": unknown field " + quote_name(key) +
                         (element_type != nullptr ? " for a " + std::string(element_type->name)
                                                  : ""));
                // Children in the wrong place are still elements: reading them
                // keeps the ids they define from being reported as missing too.
                if (key == "children") read_element_list(value, index);
            }
        }
    }

    void read_element_id(std::size_t index, const YamlNode& id, const std::string& path_prefix) {
        ElementDescription& e = scene_.elements[index];
        e.id = id.text;
        e.path = path_prefix + id.text;
        // A malformed id is still registered, so that what names it is not
        // reported a second time as naming nothing.
        if (!is_identifier(id.text))
            fail(id.position, "element id " + quote_name(id.text) +
                                  " may hold only letters, digits, '_' and '-'");
        // The first element with an id keeps it. A later one with the same id stays in the scene,
        // but whatever names the id gets the first.
        auto [it, inserted] = element_index_.emplace(id.text, index);
        if (!inserted) {
            const SourcePosition first = scene_.elements[it->second].position;
            fail(id.position, "duplicate element id " + quote_name(id.text) +
                                  " (first used at line " + std::to_string(first.line) + ")");
        }
    }

    // Takes the listed words as they are spelled, in lower case and without quotes: yes is
    // accepted, Yes and "yes" are refused. After an error `out` keeps the value it had.
    void read_flag(const YamlNode& value, const std::string& path, bool& out) {
        if (!scalar(value, "shown")) return;
        static const std::pair<const char*, bool> words[] = {{"yes", true},  {"no", false},
                                                             {"true", true}, {"false", false},
                                                             {"on", true},   {"off", false}};
        if (!value.quoted) {
            for (const auto& [word, flag] : words) {
                if (value.text == word) {
                    out = flag;
                    return;
                }
            }
        }
        fail(value.position,
             "element " + path + ": 'shown' must be yes or no" +
                 (value.quoted ? " without quotes" : ", not " + quote_name(value.text)));
    }

    void read_tags(const YamlNode& value, std::size_t index) {
        if (value.kind == YamlNode::Kind::scalar) {
            add_tag(value, index);
            return;
        }
        if (!expect(value, YamlNode::Kind::sequence, "a tag or a list of tags")) return;
        for (const YamlNode& tag : value.items) {
            if (scalar(tag, "a tag")) add_tag(tag, index);
        }
    }

    // A malformed tag is reported and dropped, and the element keeps its other tags.
    void add_tag(const YamlNode& tag, std::size_t index) {
        if (!is_identifier(tag.text)) {
            fail(tag.position, "element " + shorten_path(scene_.elements[index].path) + ": tag " +
                                   quote_name(tag.text) +
                                   " may hold only letters, digits, '_' and '-'");
            return;
        }
        scene_.elements[index].tags.push_back(tag.text);
    }

    // Reads the page's text now, on the calling thread, and queues it for parse_content. The
    // helper threads therefore never touch files_, and a FileSource needs no locking on their
    // account.
    void read_content(const YamlNode& value, std::size_t index) {
        const fs::path relative(value.text);
        ElementDescription& e = scene_.elements[index];
        // Set before the checks, so the element keeps the name it was given even if the page
        // cannot be read.
        e.content_file = value.text;
        const std::optional<fs::path> checked = checked_path(value, "content");
        if (!checked) return;
        const fs::path& target = *checked;
        std::string text;
        std::string error;
        const MarkdownLimits limits;
        const FileRead read = files_.read(target, limits.max_bytes, text, error);
        if (read == FileRead::failed) {
            fail(value.position, "content file " + quote_name(value.text) + " " + error);
            return;
        }
        if (read == FileRead::too_large) {
            fail(value.position, "content file " + quote_name(value.text) + " is larger than " +
                                     std::to_string(limits.max_bytes) + " bytes");
            return;
        }
        // Names the page in its own errors. With a root of "screens" and a value of
        // "pages/./help.md" it is "screens/pages/help.md".
        const std::string label = (content_root_ / relative).lexically_normal().string();
        content_jobs_.push_back({index, label, std::move(text), value.position, {}, {}});
    }

    // The pages are independent of each other: they are parsed side by side,
    // then their problems are put where the scene names them.
    void parse_content() {
        // From here until the helpers are joined the job list must not grow or shrink, since they
        // hold references into it.
        const std::size_t jobs = content_jobs_.size();
        std::atomic<std::size_t> next{0};
        // Memory that runs out in a helper leaves its page to this thread,
        // once the helpers are done: an exception may not leave a thread,
        // and a helper's own allocator arena is what an address-space limit
        // refuses first.
        auto work = [&] {
            // fetch_add hands each index to exactly one thread, so two threads never work on the
            // same job and the jobs need no lock. A thread stops when it draws an index past the
            // end. Long and short pages even out, because a thread takes the next page as soon as
            // it is free.
            for (std::size_t i; (i = next.fetch_add(1)) < jobs;) {
                ContentJob& job = content_jobs_[i];
                try {
                    read_markdown(job.text, job.label, job.document, job.errors);
                } catch (const std::bad_alloc&) {
                    // Drops what was parsed so far, so that the second try starts from an empty
                    // document and does not add to half a page.
                    job.document = RichDocument{};
                    job.errors.clear();
                    job.out_of_memory = true;
                }
            }
        };
        // A thread costs more to start than a small page takes to parse: one
        // helper for each 16 KB of Markdown, three at most for a megabyte or
        // less (more were measured to gain nothing there), seven beyond.
        std::size_t bytes = 0;
        for (const ContentJob& job : content_jobs_) bytes += job.text.size();
        // The smallest of three bounds wins: the cores besides this one, the cap, and the helpers
        // the text is worth. On 8 cores, 100000 bytes give min(7, 3, 6) = 3 and 40000 bytes give
        // min(7, 3, 2) = 2; below 16 KB the result is 0 and this thread does everything.
        // hardware_concurrency may return 0 when it does not know, and max turns that into one
        // core, so the subtraction cannot wrap around.
        const std::size_t helpers =
            under_tight_address_limit()
                ? 0
                : std::min<std::size_t>(
                      {std::size_t{std::max(1u, std::thread::hardware_concurrency()) - 1},
                       std::size_t{bytes > (1u << 20) ? 7u : 3u}, bytes / (16 * 1024)});
        std::vector<std::thread> threads;
        // The room is taken before the first thread starts, so adding a thread never has to grow
        // the vector while others run.
        threads.reserve(helpers);
        // Short of memory or threads a helper cannot start: the ones that
        // did, and this thread, do its share.
        try {
            for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
        } catch (const std::system_error&) {
        }
        // This thread takes pages too, so the work gets done even when no helper could start.
        work();
        // Has to come before the jobs are looked at again: only after the join are the helpers'
        // documents, errors and out_of_memory flags complete and visible here.
        for (std::thread& t : threads) t.join();
        for (ContentJob& job : content_jobs_) {
            if (!job.out_of_memory) continue;
            // The second and last try, one page at a time with no helper running. If memory runs
            // out again, the page becomes an empty document with an error, and the rest of the
            // scene still loads.
            try {
                read_markdown(job.text, job.label, job.document, job.errors);
            } catch (const std::bad_alloc&) {
                job.document = RichDocument{};
                job.errors = {{job.label, {1, 1}, "not enough memory to read the page"}};
            }
            job.out_of_memory = false;
        }
        // Goes through the jobs in the order the scene names them, so the result does not depend
        // on which thread finished first.
        for (ContentJob& job : content_jobs_) {
            scene_.elements[job.element].content = std::move(job.document);
            for (LoadError& error : job.errors) {
                // Pushed directly and not through fail, because the error keeps its position
                // inside the page. Its anchor is the place in the scene file that names the page,
                // which is what sort_errors goes by.
                result_.errors.push_back(std::move(error));
                anchors_.push_back(job.position);
            }
        }
        content_jobs_.clear();
    }

    void read_taps(const YamlNode& value, std::size_t index) {
        if (value.kind == YamlNode::Kind::scalar) {
            add_tap(value, index);
            return;
        }
        if (!expect(value, YamlNode::Kind::sequence, "an operation or a list of operations"))
            return;
        for (const YamlNode& tap : value.items) {
            if (scalar(tap, "an operation")) add_tap(tap, index);
        }
    }

    void add_tap(const YamlNode& tap, std::size_t index) {
        // Splits at the first dot, so "Door.open.now" gives the component "Door" and the operation
        // "open.now". Both sides must hold something: in "Door." the dot is at 4 and the size is
        // 5, so dot + 1 equals the size and the tap is refused, as is ".open" with its dot at 0.
        const std::size_t dot = tap.text.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == tap.text.size()) {
            fail(tap.position, "tap " + quote_name(tap.text) + " must name Component.Operation");
            return;
        }
        taps_.push_back({index, tap.text.substr(0, dot), tap.text.substr(dot + 1), tap.position});
    }

    // ---- components -------------------------------------------------------

    void read_components(const YamlNode& list) {
        if (!expect(list, YamlNode::Kind::sequence, "a list of components")) return;
        for (const YamlNode& item : list.items) read_component(item);
    }

    void read_component(const YamlNode& node) {
        if (!expect(node, YamlNode::Kind::mapping, "a component (a mapping with 'id' and 'type')"))
            return;
        const std::size_t index = scene_.components.size();
        scene_.components.emplace_back();
        // Unlike in read_element, this reference can be held to the end: nothing called below adds
        // another component.
        ComponentDescription& c = scene_.components.back();
        c.position = node.position;

        const YamlNode* id = node.find("id");
        if (id == nullptr) {
            fail(node.position, "component has no 'id'");
        } else if (scalar(*id, "id")) {
            c.id = id->text;
            if (!is_identifier(id->text)) {
                fail(id->position, "component id " + quote_name(id->text) +
                                       " may hold only letters, digits, '_' and '-'");
            } else if (!component_index_.emplace(id->text, index).second) {
                fail(id->position, "duplicate component id " + quote_name(id->text));
            }
        }
        const YamlNode* type = node.find("type");
        if (type == nullptr) {
            fail(node.position, "component " + shorten_name(c.id) + " has no 'type'");
        } else if (scalar(*type, "type")) {
            // Stays null for an unknown type. The steps that need the type skip such a component
            // without a word, since the error here has already covered it.
            c.type = catalog_.find(type->text);
            if (c.type == nullptr)
                fail(type->position, "component " + shorten_name(c.id) +
                                         ": unknown component type " + quote_name(type->text));
        }
        const YamlNode* element = node.find("element");
        if (element == nullptr) {
            fail(node.position,
                 "component " + shorten_name(c.id) + " has no 'element' to be attached to");
        } else if (scalar(*element, "element")) {
            attachments_.push_back({index, nullptr, element->text, element->position});
        }

        // Runs after the type has been looked up, because the fields under 'refs' and 'values' are
        // checked against it, even when the file writes them first.
        for (const YamlEntry& entry : node.entries) {
            const std::string& key = entry.key.text;
            if (key == "id" || key == "type" || key == "element") continue;
            if (key == "refs") {
                read_references(entry.value, index);
            } else if (key == "values") {
                read_values(entry.value, index);
            } else {
                fail(entry.key.position, "component " + shorten_name(c.id) + ": unknown key " +
                                             quote_name(key) +
                                             " (expected id, type, element, refs, values)");
            }
        }
    }

    void read_references(const YamlNode& refs, std::size_t index) {
        if (!expect(refs, YamlNode::Kind::mapping, "a mapping of field: element id")) return;
        ComponentDescription& c = scene_.components[index];
        for (const YamlEntry& entry : refs.entries) {
            if (c.type == nullptr) continue; // already reported
            const std::string& name = entry.key.text;
            const ComponentType::ReferenceField* field = c.type->find_reference(name);
            if (field == nullptr) {
                fail(entry.key.position, unknown_field_message(c, name, "reference"));
                continue;
            }
            if (!scalar(entry.value, "component " + shorten_name(c.id) + ": " + name)) continue;
            // The field is checked now, while the element it names is looked up later, in
            // resolve_references.
            pending_.push_back({index, field, entry.value.text, entry.value.position});
        }
    }

    void read_values(const YamlNode& values, std::size_t index) {
        if (!expect(values, YamlNode::Kind::mapping, "a mapping of field: value")) return;
        ComponentDescription& c = scene_.components[index];
        for (const YamlEntry& entry : values.entries) {
            if (c.type == nullptr) continue;
            const std::string& name = entry.key.text;
            const ComponentType::ValueField* field = c.type->find_value(name);
            if (field == nullptr) {
                fail(entry.key.position, unknown_field_message(c, name, "value"));
                continue;
            }
            if (!scalar(entry.value, "component " + shorten_name(c.id) + ": " + name)) continue;
            // A field may come without a check. A check answers with an empty string when the text
            // will do; otherwise its answer ends the error message and the value is not stored.
            if (field->check != nullptr) {
                const std::string problem = field->check(entry.value.text);
                if (!problem.empty()) {
                    fail(entry.value.position,
                         "component " + shorten_name(c.id) + ": " + name + ": " + problem);
                    continue;
                }
            }
            c.values.push_back({field, entry.value.text, entry.value.position});
        }
    }

    // Needs c.type to be set; both callers skip components without one. It looks for the likeliest
    // mistake first: a field that is set at run time, then a field written in the wrong one of
    // 'refs' and 'values', and only then says that there is no such field.
    std::string unknown_field_message(const ComponentDescription& c, const std::string& name,
                                      const char* kind) const {
        const ComponentType& type = *c.type;
        if (type.find_state(name) != nullptr)
            return "component " + shorten_name(c.id) + ": " + type.name + "." + name +
                   " is set while the app runs, not by the scene file";
        // The string_view makes this compare the letters; two plain char pointers would be
        // compared by address.
        if (kind == std::string_view("reference") && type.find_value(name) != nullptr)
            return "component " + shorten_name(c.id) + ": " + type.name + "." + name +
                   " is a value; put it under 'values'";
        if (kind == std::string_view("value") && type.find_reference(name) != nullptr)
            return "component " + shorten_name(c.id) + ": " + type.name + "." + name +
                   " is a reference; put it under 'refs'";
        return "component " + shorten_name(c.id) + ": " + type.name + " has no " + kind +
               " field " + quote_name(name);
    }

    // ---- resolution -------------------------------------------------------

    void resolve_references() {
        // Names that lead nowhere go to miss and not to fail, here and in the two lookups below,
        // so that report_missing can weigh them together. An attachment that fails leaves the
        // component's element as it was.
        for (const PendingReference& p : attachments_) {
            auto it = element_index_.find(p.element);
            if (it == element_index_.end())
                miss(p.position, "component " + shorten_name(scene_.components[p.component].id) +
                                     " is attached to element " + quote_name(p.element) +
                                     ", which does not exist");
            else
                scene_.components[p.component].element = it->second;
        }
        for (const PendingReference& p : pending_) {
            ComponentDescription& c = scene_.components[p.component];
            auto it = element_index_.find(p.element);
            if (it == element_index_.end()) {
                miss(p.position, "component " + shorten_name(c.id) + ": " + p.field->name +
                                     " names element " + quote_name(p.element) +
                                     ", which does not exist");
                continue;
            }
            c.references.push_back({p.field, it->second, p.position});
        }
    }

    // A style used by several elements is reported once, where it names the
    // element.
    void resolve_chosen() {
        // If three elements use a style whose chosen_when names a missing element, they leave
        // three entries with the same position. The first is reported and the other two are
        // recognised here, so they do not swell the count in report_missing either.
        std::vector<SourcePosition> reported;
        for (const PendingChosen& c : chosen_) {
            auto it = element_index_.find(c.element);
            if (it != element_index_.end()) {
                scene_.elements[c.index].chosen_when = it->second;
                continue;
            }
            const bool again = std::any_of(reported.begin(), reported.end(), [&](SourcePosition p) {
                return p.line == c.position.line && p.column == c.position.column;
            });
            if (again) continue;
            reported.push_back(c.position);
            miss(c.position, "element " + shorten_path(scene_.elements[c.index].path) +
                                 ": chosen_when names element " + quote_name(c.element) +
                                 ", which does not exist");
        }
    }

    void resolve_taps() {
        for (const PendingTap& tap : taps_) {
            ElementDescription& e = scene_.elements[tap.element];
            auto it = component_index_.find(tap.component);
            if (it == component_index_.end()) {
                miss(tap.position, "element " + shorten_path(e.path) + ": tap names component " +
                                       quote_name(tap.component) + ", which does not exist");
                // Lets report_missing see whether the misses are nothing but taps without a
                // component.
                ++taps_missing_;
                continue;
            }
            const ComponentDescription& c = scene_.components[it->second];
            // The component exists but its type is unknown, which was reported where the type is
            // written; no operation can be looked up.
            if (c.type == nullptr) continue;
            const ComponentType::NamedOperation* op = c.type->find_operation(tap.operation);
            if (op == nullptr) {
                // An error right away and not a miss: the component was found, so a file cut short
                // or without 'components' is not the cause.
                fail(tap.position, "element " + shorten_path(e.path) + ": " + c.type->name +
                                       " has no operation " + quote_name(tap.operation));
                continue;
            }
            e.taps.push_back({it->second, op->name, op->call, tap.position});
        }
    }

    // A name that names nothing is reported where it is, unless the names
    // it could name were never read: a file cut short names many elements
    // and components it no longer holds, and one without 'components' has
    // every tap name something missing. Then the cause is reported, once.
    void report_missing(const YamlNode& root) {
        if (misses_.empty()) return;
        const Miss& first = misses_.front();
        const std::string count = std::to_string(misses_.size());
        const std::string at = std::to_string(first.position.line);
        // A missing last line break is no error by itself; it matters only once some names lead
        // nowhere. Twelve such names in a cut file then give one error at the cut, not twelve.
        if (cut_end_) {
            fail(*cut_end_, "the file ends in the middle of a line, as if cut short: " + count +
                                " names of elements or components in it name nothing (the "
                                "first at line " +
                                at + ")");
        } else if (root.find("components") == nullptr && misses_.size() == taps_missing_ &&
                   misses_.size() > 1) {
            // Used only if all the misses are taps and there are at least two. A single tap is
            // clearer reported on its own, and a missing element named by chosen_when has nothing
            // to do with 'components', so then each miss is listed.
            fail(root.position, "the scene file has no 'components', which " + count +
                                    " taps name (the first at line " + at + ")");
        } else {
            for (Miss& m : misses_) fail(m.position, std::move(m.message));
        }
        misses_.clear();
    }

    // ---- helpers ----------------------------------------------------------

    bool expect(const YamlNode& node, YamlNode::Kind kind, const std::string& what) {
        if (node.kind == kind) return true;
        fail(node.position, "expected " + what + ", found " + node.kind_name());
        return false;
    }

    bool scalar(const YamlNode& node, const std::string& what) {
        if (node.kind == YamlNode::Kind::scalar) return true;
        fail(node.position, what + " must be a single value, not " + node.kind_name());
        return false;
    }

    // Keeps result_.errors and anchors_ in step: the entry at an index in one belongs to the same
    // index in the other. Code that adds an error any other way must add its anchor too, as
    // parse_content does, or sort_errors will pair errors with the wrong places.
    void fail(SourcePosition at, std::string message) {
        result_.errors.push_back({file_, at, std::move(message)});
        anchors_.push_back(at);
    }

    struct Miss {
        SourcePosition position;
        std::string message;
    };
    // Holds the message back until report_missing decides whether to use it.
    void miss(SourcePosition at, std::string message) {
        misses_.push_back({at, std::move(message)});
    }

public:
    // Puts every problem in the order of the scene file, whenever it was
    // found; a content file's problems stand where the file is named.
    void sort_errors() {
        std::vector<std::size_t> order(result_.errors.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const SourcePosition pa = anchors_[a], pb = anchors_[b];
            return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
        });
        LoadErrors sorted;
        for (std::size_t i : order) sorted.push_back(std::move(result_.errors[i]));
        result_.errors = std::move(sorted);
    }

private:
    const std::string& file_;
    const fs::path& content_root_;
    const ComponentCatalog& catalog_;
    const PictureCheck pictures_;
    const FileSource& files_;
    LoadResult& result_;
    SceneDescription& scene_;
    // From an id to the place in scene_.elements of the first element that uses it. It is complete
    // only after the whole walk, which is why lookups wait for it.
    std::unordered_map<std::string, std::size_t> element_index_;
    std::unordered_map<std::string, std::size_t> component_index_;
    std::vector<PendingTap> taps_;
    std::vector<PendingReference> pending_;
    std::vector<PendingReference> attachments_;
    // A chosen_when waiting for its element: `index` is the element that has the key, `element`
    // the id it names.
    struct PendingChosen {
        std::size_t index;
        std::string element;
        SourcePosition position;
    };
    std::vector<PendingChosen> chosen_;
    // One page from read_content to parse_content. It owns its text and its results, so a thread
    // can work on it without touching anything else in the reader.
    struct ContentJob {
        std::size_t element;
        std::string label;
        std::string text;
        SourcePosition position;
        RichDocument document;
        LoadErrors errors;
        bool out_of_memory = false; // a helper could not finish it
    };
    std::vector<ContentJob> content_jobs_;
    std::vector<Miss> misses_;
    std::size_t taps_missing_ = 0; // of them, taps naming a component
    std::optional<SourcePosition> cut_end_;
    // For each error, where in the scene file it belongs.
    std::vector<SourcePosition> anchors_;
    // Points at each style's mapping in the node tree given to read, so the tree must stay alive
    // and unchanged while elements are read.
    std::unordered_map<std::string, const YamlNode*> styles_;
    // The screens folder as the file system has it, found once.
    mutable fs::path canonical_root_;
};

} // namespace

// Never touches the scene file on disk: the text comes from the caller, and `content_root` serves
// only for the pages and pictures it names. If the YAML cannot be read, the result holds those
// errors and no elements.
LoadResult load_scene_text(std::string_view text, const std::string& file_label,
                           const fs::path& content_root, const ComponentCatalog& catalog,
                           PictureCheck pictures, const FileSource& files) {
    LoadResult result;
    YamlNode root;
    if (!read_yaml(text, file_label, root, result.errors)) return result;
    SceneReader reader(file_label, content_root, catalog, pictures, files, result);
    if (!text.empty() && text.back() != '\n') {
        const std::size_t line_start = text.rfind('\n') + 1; // 0 when there is none
        const auto lines = std::count(text.begin(), text.end(), '\n');
        reader.set_cut_end(SourcePosition{static_cast<int>(lines) + 1,
                                          static_cast<int>(text.size() - line_start) + 1});
    }
    reader.read(root);
    reader.sort_errors();
    return result;
}

LoadResult load_screens(const fs::path& dir, const ComponentCatalog& catalog, PictureCheck pictures,
                        const FileSource& files) {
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
    return load_scene_text(text, label, dir, catalog, pictures, files);
}

// A check of its own that loading does not run, so a caller decides whether unset references
// matter. A reference whose element did not exist was never added to the component, so it counts
// as unset here too. Components of unknown type have no list of fields to compare with and are
// skipped.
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
