#pragma once

#include <string>
#include <unordered_map>

#include "runtime/component_catalog.h"
#include "runtime/load/content_folder.h"
#include "runtime/load/diagnostics.h"
#include "runtime/load/draft_scene.h"
#include "runtime/load/yaml_reader.h"

namespace cradle {

// What the parts of the parse step share: the draft they fill, where
// problems go, and the named styles, read before any element uses them.
struct ParseContext {
    DraftScene& draft;
    Diagnostics& diagnostics;
    const ComponentCatalog& catalog;
    const ContentFolder& folder;
    std::unordered_map<std::string, const YamlNode*> styles;
};

// A part of the parse step, with the checks every part makes of a node.
class ParseStep {
protected:
    explicit ParseStep(ParseContext& context)
        : context_(context), draft_(context.draft), scene_(context.draft.scene) {}

    void fail(SourcePosition at, std::string message) {
        context_.diagnostics.fail(at, std::move(message));
    }
    // The node is of `kind`; else a problem that says `what` was expected.
    bool expect(const YamlNode& node, YamlNode::Kind kind, const std::string& what);
    // The node is a single value; else a problem that names it `what`.
    bool scalar(const YamlNode& node, const std::string& what);

    ParseContext& context_;
    DraftScene& draft_;
    SceneDescription& scene_;
};

} // namespace cradle
