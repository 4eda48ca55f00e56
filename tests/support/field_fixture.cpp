#include "tests/support/field_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_components.h"
#include "platform/component.h"
#include "platform/registration.h"

namespace cradle::testing {

namespace {

// Says what its field holds each time the field changes.
class FieldEcho : public Component {
public:
    SceneObject field;
    SceneObject box;

    void changed() { platform().feature_trace().write("echo [" + field.text() + "]"); }
    void pressed() { platform().feature_trace().write("pressed"); }
    void hide_box() { box.hide(); }

    static ComponentType registration() {
        return ComponentTable<FieldEcho>("FieldEcho")
            .ref<&FieldEcho::field>("field")
            .ref<&FieldEcho::box>("box")
            .op<&FieldEcho::changed>("changed")
            .op<&FieldEcho::pressed>("pressed")
            .op<&FieldEcho::hide_box>("hide_box");
    }
};

} // namespace

const ComponentCatalog& field_fixture_components() {
    static const ComponentCatalog catalog = [] {
        std::vector<ComponentType> types = app_components().types();
        types.push_back(FieldEcho::registration());
        return ComponentCatalog(std::move(types));
    }();
    return catalog;
}

std::unique_ptr<AppHarness> field_fixture(std::string_view scene) {
    LoadResult loaded =
        load_scene_text(scene, "field.yaml", shipped_screens(), field_fixture_components());
    for (const LoadError& e : loaded.errors) ADD_FAILURE() << e.format();
    if (!loaded.ok()) return nullptr;
    return AppHarness::from_scene(std::move(loaded.scene));
}

} // namespace cradle::testing
