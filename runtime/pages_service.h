#pragma once

#include <optional>
#include <vector>

#include "platform/pages.h"
#include "runtime/scene/scene_description.h"

namespace cradle {

// The words of the scene's Markdown pages by their headings, read from the
// pages' documents when first asked for; each page's element is a reference
// into `host`.
class PagesService final : public Pages {
public:
    PagesService(const SceneDescription& scene, SceneHost& host) : scene_(scene), host_(host) {}

    const std::vector<PageText>& all() override;

private:
    const SceneDescription& scene_;
    SceneHost& host_;
    std::optional<std::vector<PageText>> pages_;
};

} // namespace cradle
