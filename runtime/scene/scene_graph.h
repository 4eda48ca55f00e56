#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene_object.h"
#include "runtime/scene/placeholder_words.h"
#include "runtime/scene/scene_description.h"

namespace cradle {

// The live elements: their own flags, tags and tree, in document order.
// Handles stay valid for the graph's life: a destroyed element keeps its
// slot, marked dead, so an old reference can tell it is gone.
class SceneGraph {
public:
    struct Element {
        std::string id;
        std::uint32_t parent = ElementHandle::none;
        std::vector<std::uint32_t> children;
        std::vector<std::string> tags;
        bool own_flag = true;
        bool destroyed = false;
    };

    explicit SceneGraph(const SceneDescription& scene);

    std::size_t size() const { return elements_.size(); }
    const Element& at(ElementHandle h) const { return elements_[h.index]; }

    // The element written with `id`, destroyed or not; none if no such id.
    ElementHandle find(std::string_view id) const;
    bool exists(ElementHandle h) const {
        return h.index < elements_.size() && !elements_[h.index].destroyed;
    }
    // The element's own flag and every ancestor's flag are set.
    bool is_active(ElementHandle h) const;
    void set_flag(ElementHandle h, bool on) {
        if (elements_[h.index].own_flag == on) return;
        elements_[h.index].own_flag = on;
        ++revision_;
    }
    // Changes whenever a flag changes or something is destroyed, so a view
    // knows when to lay out again.
    std::uint64_t revision() const { return revision_; }
    // Words a component put in place of the scene file's, or null while the
    // scene file's stand. A page's are Markdown, read into `changed_page`.
    const std::string* changed_text(ElementHandle h) const {
        auto it = changed_.find(h.index);
        return it == changed_.end() ? nullptr : &it->second.text;
    }
    const PageContent* changed_page(ElementHandle h) const {
        auto it = changed_.find(h.index);
        return it == changed_.end() || !it->second.is_page ? nullptr : &it->second.page;
    }
    // Changes each time the element's words change; 0 while they are the
    // scene file's. Lets a measure cache know its wrapping is out of date.
    std::uint64_t text_version(ElementHandle h) const {
        auto it = changed_.find(h.index);
        return it == changed_.end() ? 0 : it->second.version;
    }
    // New words for `h`; a page's are read by `reader` when next laid out.
    // Setting the words it already has changes nothing.
    void set_text(ElementHandle h, std::string_view text, const PageContent::Reader* reader);
    // A page a component asked to see at one of its headings; the view
    // scrolls to it when it next lays the page out, and takes the request.
    struct HeadingRequest {
        std::uint32_t page = ElementHandle::none;
        std::string heading;
    };
    void ask_for_heading(ElementHandle page, std::string_view heading) {
        heading_request_ = {page.index, std::string(heading)};
        ++revision_;
    }
    const HeadingRequest& heading_request() const { return heading_request_; }
    void take_heading_request() { heading_request_ = {}; }
    // A control a component asked the keyboard's focus to go to; the
    // screen moves the focus there once it is laid out, and takes it.
    void ask_for_focus(ElementHandle control) {
        focus_request_ = control.index;
        ++revision_;
    }
    std::uint32_t take_focus_request() {
        return std::exchange(focus_request_, ElementHandle::none);
    }
    // What pages' placeholders read as now. Giving one new words changes the
    // revision, so the pages are laid out again.
    const PlaceholderWords& placeholder_words() const { return placeholder_words_; }
    void set_placeholder_words(std::string_view name, std::string_view words) {
        if (placeholder_words_.set(name, words)) ++revision_;
    }
    void forget_placeholder_words(std::string_view name) {
        if (placeholder_words_.erase(name)) ++revision_;
    }
    // The first active element bearing `tag`, in document order, or none.
    ElementHandle first_active_with_tag(std::string_view tag) const;
    // Destroys `h` and everything beneath it.
    void destroy(ElementHandle h);

private:
    // Lets the maps be searched with a string_view, without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    template <class V>
    using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    struct ChangedText {
        std::string text;
        bool is_page = false;
        PageContent page;
        std::uint64_t version = 0;
    };

    std::vector<Element> elements_;
    std::uint64_t revision_ = 0;
    // Few elements ever change their words, so only those are kept.
    std::unordered_map<std::uint32_t, ChangedText> changed_;
    HeadingRequest heading_request_;
    std::uint32_t focus_request_ = ElementHandle::none;
    PlaceholderWords placeholder_words_;
    ByName<std::uint32_t> by_id_;
    // For each tag, its bearers in document order, so a lookup visits only them.
    ByName<std::vector<std::uint32_t>> by_tag_;
};

} // namespace cradle
