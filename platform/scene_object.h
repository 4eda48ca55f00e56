#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/null_reference.h"

namespace cradle {

// Index of an element in the scene that owns it. Elements are never reused
// after destruction, so a handle either names its element or a dead slot.
struct ElementHandle {
    static constexpr std::uint32_t none = UINT32_MAX;
    std::uint32_t index = none;

    bool is_none() const { return index == none; }
    friend bool operator==(ElementHandle, ElementHandle) = default;
};

// What a scene object reference needs from the scene that holds its element.
class SceneHost {
public:
    virtual void show(ElementHandle element) = 0;
    virtual void hide(ElementHandle element) = 0;
    // Reports (and may record) whether `element` still exists; `element`
    // may be none.
    virtual bool is_alive(ElementHandle element) = 0;
    virtual bool exists(ElementHandle element) const = 0;
    // What a text, a button's label, a field or a page (as Markdown) says.
    virtual std::string text_of(ElementHandle element) const = 0;
    virtual void set_text(ElementHandle element, std::string_view text) = 0;
    virtual void scroll_to_heading(ElementHandle page, std::string_view heading) = 0;
    // The keyboard's focus goes to `element` once it is laid out on screen
    // (a field takes the typing), as if Tab had reached it.
    virtual void focus(ElementHandle element) = 0;

protected:
    ~SceneHost() = default;
};

// A reference to one element of the screens. Copying copies the reference,
// never the element. Using a reference that names nothing throws
// NullReference, so the caller's operation stops at that step.
class SceneObject {
public:
    SceneObject() = default;
    SceneObject(SceneHost* host, ElementHandle element) : host_(host), element_(element) {}

    // Sets the element's own flag. Showing a shown element changes nothing.
    void show() { host_or_throw().show(element_); }
    // Clears the element's own flag.
    void hide() { host_or_throw().hide(element_); }

    // What the element says now: a text's or a button's words, what was typed
    // into a field (never its hint), a page's Markdown once a component gave it
    // one.
    std::string text() const { return host_or_throw().text_of(element_); }
    // Puts new words in the element; a page takes Markdown. The screen is laid
    // out again around them.
    void set_text(std::string_view text) { host_or_throw().set_text(element_, text); }

    // Asks for this page to be scrolled, in the scroll view that holds it, so
    // that its first heading that reads `heading` is at the top, when it is
    // next shown; a page without such a heading is scrolled to its top.
    void scroll_to_heading(std::string_view heading) {
        host_or_throw().scroll_to_heading(element_, heading);
    }

    // The liveness test: whether this names an element that still exists.
    // A reference that was never attached to a scene is simply not alive.
    // The keyboard's focus comes here when next laid out: a field opens
    // ready for typing.
    void focus() { host_or_throw().focus(element_); }

    bool alive() const { return host_ != nullptr && host_->is_alive(element_); }

    SceneHost* host() const { return host_; }
    ElementHandle element() const { return element_; }

private:
    SceneHost& host_or_throw() const {
        if (host_ == nullptr || !host_->exists(element_)) throw NullReference(this);
        return *host_;
    }

    SceneHost* host_ = nullptr;
    ElementHandle element_;
};

} // namespace cradle
