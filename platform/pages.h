#pragma once

#include <string>
#include <vector>

#include "platform/scene_object.h"

namespace cradle {

// One part of a page: the heading it stands under and its words as plain
// text, blocks one a line. Words before a page's first heading make a part
// with no heading.
struct PageSection {
    std::string heading;
    std::string text;
};

// A page of the scene as words, for a feature that reads every page.
struct PageText {
    SceneObject element;
    std::string id;    // the element's id in the scene file
    std::string title; // its first level-1 heading, or else its first heading, or its id
    std::vector<PageSection> sections;
};

// Every Markdown page the scene file gives a content file, in the order the
// file lists them. Pages not read yet are read on the first call, so the
// first call costs what reading them costs; later calls return the same list.
class Pages {
public:
    virtual const std::vector<PageText>& all() = 0;

protected:
    ~Pages() = default;
};

} // namespace cradle
