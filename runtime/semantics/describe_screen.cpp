#include "runtime/semantics/describe_screen.h"

#include <algorithm>
#include <utility>

#include "runtime/semantics/page_semantics.h"
#include "runtime/view/ad_geometry.h"
#include "runtime/view/reading_order.h"

namespace cradle {

namespace {

using Role = ReaderHint::Role;

Rect bounds(const Rect& a, const Rect& b) {
    if (a.w <= 0 && a.h <= 0) return b;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

// A page's blocks one after another, as a name is read: each its own
// sentence.
std::string sentences(const RichDocument& document) {
    std::string said;
    for (const RichBlock& block : document.blocks) {
        const std::string text = block.plain_text();
        if (text.empty()) continue;
        if (!said.empty()) said += said.back() == '.' ? " " : ". ";
        said += text;
    }
    return said;
}

// Walks the laid-out element tree, a node for each thing shown, not
// covered and worth telling, children in reading order.
class Describer {
public:
    explicit Describer(Screen& screen)
        : screen_(screen), scene_(screen.view().scene()), layout_(screen.view().layout()),
          graph_(screen.runtime().graph()) {}

    SemanticsTree describe();

private:
    // An interstitial the app draws covers everything, and only its close
    // control can be acted on; one a device's SDK draws is that SDK's to tell.
    void interstitial();

    // `elements`, siblings, in reading order at `depth`. A panel that is
    // nothing to a reader gives its own children to the order, so that what
    // sits beside a part (a corner's button by a bar) is read beside it.
    void children(const std::vector<std::uint32_t>& elements, int depth);

    void gather(const std::vector<std::uint32_t>& elements,
                std::vector<std::pair<std::uint32_t, Rect>>& items) const;

    // One node (or none, or a page's blocks) for each kind of element.
    void element(std::uint32_t e, int depth);
    void control(std::uint32_t e, int depth);
    void text(std::uint32_t e, int depth);
    void scroll(std::uint32_t e, int depth);
    void panel(std::uint32_t e, int depth);

    SemanticNode& add(SemanticRole role, std::uint32_t e, int depth, std::string name);

    // Drawn over where it shows (its middle, or its clip's where it is
    // scrolled out) by something later in the scene with a fill: a layer,
    // the quit question's dimmed window.
    bool covered(std::uint32_t e) const;

    const RichDocument& page_of(std::uint32_t e) const;

    // What the reader sees it say: the words a component gave it, or the
    // scene's; for a field, the hint.
    std::string words(std::uint32_t e) const;
    std::string changed_words(std::uint32_t e) const;

    // The words of what a control holds (a search result's page), one
    // after another.
    std::string words_inside(std::uint32_t e) const;

    static std::vector<std::uint32_t> as_vector(const std::vector<std::size_t>& ids);

    Screen& screen_;
    const SceneDescription& scene_;
    Layout& layout_;
    const SceneGraph& graph_;
    SemanticsTree out_;
};

SemanticsTree Describer::describe() {
    SemanticNode root;
    root.role = SemanticRole::screen;
    root.name = "Cradle";
    root.rect = {0, 0, layout_.width(), layout_.height()};
    out_.nodes.push_back(root);
    if (screen_.runtime().ads().covering()) {
        interstitial();
        return std::move(out_);
    }
    std::vector<std::uint32_t> roots;
    for (std::uint32_t e = 0; e < layout_.size(); ++e)
        if (scene_.elements[e].parent == ElementDescription::no_parent) roots.push_back(e);
    children(roots, 1);
    return std::move(out_);
}

void Describer::interstitial() {
    if (!screen_.runtime().ads().paints_its_ads()) return;
    SemanticNode dialog;
    dialog.role = SemanticRole::alert_dialog;
    dialog.depth = 1;
    dialog.name = "Advertisement";
    dialog.rect = out_.nodes[0].rect;
    out_.nodes.push_back(dialog);
    SemanticNode close;
    close.role = SemanticRole::button;
    close.depth = 2;
    close.name = "Close advertisement";
    close.rect = interstitial_close(layout_);
    close.actions = action_activate;
    close.focused = screen_.focus().ad_close_focused();
    out_.nodes.push_back(close);
}

void Describer::children(const std::vector<std::uint32_t>& elements, int depth) {
    std::vector<std::pair<std::uint32_t, Rect>> items;
    gather(elements, items);
    reading_order(items);
    for (const auto& [e, rect] : items) element(e, depth);
}

void Describer::gather(const std::vector<std::uint32_t>& elements,
                       std::vector<std::pair<std::uint32_t, Rect>>& items) const {
    for (std::uint32_t e : elements) {
        const ElementDescription& d = scene_.elements[e];
        const Layout::Placed& p = layout_.at(e);
        if (!p.visible || d.reader.role == Role::none) continue;
        if (d.kind == ElementKind::panel && d.reader.role == Role::automatic)
            gather(as_vector(d.children), items);
        else
            items.emplace_back(e, p.rect);
    }
}

void Describer::element(std::uint32_t e, int depth) {
    const ElementDescription& d = scene_.elements[e];
    const Layout::Placed& p = layout_.at(e);
    switch (d.kind) {
    case ElementKind::button:
    case ElementKind::field: control(e, depth); return;
    case ElementKind::text: text(e, depth); return;
    case ElementKind::richtext:
        if (!covered(e)) {
            const auto link = screen_.focus().focused_link();
            describe_page(page_of(e), p, graph_.placeholder_words(), e, depth, out_,
                          link && link->page == e ? std::optional(link->index) : std::nullopt);
        }
        return;
    case ElementKind::image:
        // A picture without a description is the look of what it is in.
        if (!d.reader.label.empty() && !covered(e))
            add(SemanticRole::image, e, depth, d.reader.label);
        return;
    case ElementKind::scroll: scroll(e, depth); return;
    case ElementKind::panel: panel(e, depth); return;
    }
}

void Describer::control(std::uint32_t e, int depth) {
    const ElementDescription& d = scene_.elements[e];
    if (!screen_.focus().reachable(e)) return;
    const bool field = d.kind == ElementKind::field;
    SemanticNode& node = add(field ? SemanticRole::text_field : SemanticRole::button, e, depth,
                             d.reader.label.empty() ? words(e) : d.reader.label);
    if (node.name.empty()) node.name = words_inside(e);
    node.actions = action_activate | action_focus;
    node.focused = screen_.focus().focused() == e;
    if (field) {
        node.actions |= action_set_text;
        node.editing = screen_.entry().focused() == e;
        node.value = node.editing ? screen_.entry().typed() : changed_words(e);
    }
    if (d.chosen_when != ElementDescription::no_parent) {
        node.role = SemanticRole::toggle;
        node.checkable = true;
        node.checked = graph_.is_active({static_cast<std::uint32_t>(d.chosen_when)});
    }
}

void Describer::text(std::uint32_t e, int depth) {
    const ElementDescription& d = scene_.elements[e];
    const std::string said = d.reader.label.empty() ? words(e) : d.reader.label;
    if (said.empty() || covered(e)) return;
    SemanticNode& node =
        add(d.reader.role == Role::heading ? SemanticRole::heading : SemanticRole::text, e, depth,
            said);
    node.level = d.reader.role == Role::heading ? d.reader.level : 0;
}

void Describer::scroll(std::uint32_t e, int depth) {
    const Layout::ScrollState* state = layout_.scroll_state(e);
    if (state == nullptr || state->max_offset() <= 0) {
        children(as_vector(scene_.elements[e].children), depth);
        return;
    }
    if (covered(e)) return;
    const std::size_t at = out_.nodes.size();
    SemanticNode& node =
        add(SemanticRole::scroll_region, e, depth, scene_.elements[e].reader.label);
    if (state->offset > 0) node.actions |= action_scroll_up;
    if (state->offset < state->max_offset()) node.actions |= action_scroll_down;
    children(as_vector(scene_.elements[e].children), depth + 1);
    if (out_.nodes.size() == at + 1) out_.nodes.pop_back(); // nothing in it to read
}

void Describer::panel(std::uint32_t e, int depth) {
    const ElementDescription& d = scene_.elements[e];
    const auto kids = as_vector(d.children);
    SemanticRole role = SemanticRole::region;
    switch (d.reader.role) {
    case Role::region: break;
    case Role::dialog: role = SemanticRole::dialog; break;
    case Role::alert_dialog: role = SemanticRole::alert_dialog; break;
    default: children(kids, depth); return; // gathered by its parent already
    }
    const std::size_t at = out_.nodes.size();
    add(role, e, depth, d.reader.label);
    children(kids, depth + 1);
    if (out_.nodes.size() == at + 1) {
        out_.nodes.pop_back(); // nothing in it is shown: nothing to tell
        return;
    }
    // A dialog is named by its question, the first heading in it.
    if (out_.nodes[at].name.empty()) {
        for (std::size_t i = at + 1; i < out_.nodes.size(); ++i) {
            if (out_.nodes[i].role != SemanticRole::heading) continue;
            out_.nodes[at].name = out_.nodes[i].name;
            break;
        }
    }
}

SemanticNode& Describer::add(SemanticRole role, std::uint32_t e, int depth, std::string name) {
    SemanticNode node;
    node.role = role;
    node.depth = depth;
    node.element = e;
    node.name = std::move(name);
    node.rect = layout_.at(e).rect;
    out_.nodes.push_back(std::move(node));
    return out_.nodes.back();
}

bool Describer::covered(std::uint32_t e) const {
    const Layout::Placed& p = layout_.at(e);
    Rect seen = intersect(p.rect, p.clip);
    // Scrolled out of its view: what covers the view covers it. Out of
    // the window and in no view, nobody can see it.
    for (std::size_t a = scene_.elements[e].parent;
         (seen.w <= 0 || seen.h <= 0) && a != ElementDescription::no_parent;
         a = scene_.elements[a].parent) {
        if (scene_.elements[a].kind != ElementKind::scroll) continue;
        const Layout::Placed& view = layout_.at(static_cast<std::uint32_t>(a));
        seen = intersect(view.rect, view.clip);
    }
    if (seen.w <= 0 || seen.h <= 0) return true;
    return screen_.view().drawn_over(e, seen.x + seen.w / 2, seen.y + seen.h / 2).has_value();
}

const RichDocument& Describer::page_of(std::uint32_t e) const {
    const PageContent* changed = graph_.changed_page({e});
    return (changed ? *changed : scene_.elements[e].content).document();
}

std::string Describer::words(std::uint32_t e) const {
    const ElementDescription& d = scene_.elements[e];
    if (d.kind == ElementKind::field) return d.text;
    const std::string* changed = graph_.changed_text({e});
    return changed ? *changed : d.text;
}

std::string Describer::changed_words(std::uint32_t e) const {
    const std::string* changed = graph_.changed_text({e});
    return changed ? *changed : std::string();
}

std::string Describer::words_inside(std::uint32_t e) const {
    std::string said;
    for (std::size_t child : scene_.elements[e].children) {
        const auto c = static_cast<std::uint32_t>(child);
        if (!layout_.at(c).visible) continue;
        std::string part =
            scene_.elements[c].kind == ElementKind::richtext ? sentences(page_of(c)) : words(c);
        if (part.empty()) part = words_inside(c);
        if (part.empty()) continue;
        if (!said.empty()) said += ' ';
        said += part;
    }
    return said;
}

std::vector<std::uint32_t> Describer::as_vector(const std::vector<std::size_t>& ids) {
    std::vector<std::uint32_t> out;
    out.reserve(ids.size());
    for (std::size_t id : ids) out.push_back(static_cast<std::uint32_t>(id));
    return out;
}

} // namespace

SemanticsTree describe_screen(Screen& screen) {
    SemanticsTree tree = Describer(screen).describe();
    // A list holds the room of its items.
    for (std::size_t i = tree.nodes.size(); i-- > 0;) {
        SemanticNode& node = tree.nodes[i];
        if (node.role != SemanticRole::list) continue;
        for (std::size_t j = i + 1; j < tree.nodes.size() && tree.nodes[j].depth > node.depth; ++j)
            node.rect = bounds(node.rect, tree.nodes[j].rect);
    }
    return tree;
}

} // namespace cradle
