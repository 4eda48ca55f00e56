#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace cradle {

// What the runtime knows of one component type: how to make one, which
// fields the screens fill and which operations controls may call. Each
// component type builds its table once, next to its class, with member
// pointers, so the compiler checks every entry:
//
//   ComponentTable<MenuPannel>("MenuPannel")
//       .start<&MenuPannel::start>()
//       .ref<&MenuPannel::menuPannel_1>("menuPannel_1")
//       .op<&MenuPannel::MenuButtonONE>("MenuButtonONE");
struct ComponentType {
    using Operation = void (*)(Component&);

    struct ReferenceField {
        std::string name;
        SceneObject& (*get)(Component&);
    };
    // What is wrong with a value's text, or nothing when it is fine.
    using ValueCheck = std::string (*)(std::string_view text);
    // What a value's check may ask of the scene being loaded.
    class SceneNames {
    public:
        // An element of the scene that is a Markdown page with a content file.
        virtual bool is_page(std::string_view element) const = 0;
        virtual bool has_operation(std::string_view component,
                                   std::string_view operation) const = 0;
        // The scene id of the component whose value is being checked.
        virtual std::string_view own_component() const = 0;

    protected:
        ~SceneNames() = default;
    };
    // One thing wrong with a value's text, on its line: 0 for the first.
    struct ValueProblem {
        int line = 0;
        std::string message;
    };
    // A check that needs the rest of the scene: what the value names.
    using SceneValueCheck = std::vector<ValueProblem> (*)(std::string_view text,
                                                          const SceneNames& scene);
    struct ValueField {
        std::string name;
        std::string& (*get)(Component&);
        // Run by the loader on the text the scene gives; may be left out.
        ValueCheck check = nullptr;
        // Run by the loader once every name of the scene is known.
        SceneValueCheck scene_check = nullptr;
        // The scene gives a file's path inside the screens folder, and the
        // value is that file's text; its problems are placed in that file.
        bool from_file = false;
    };
    struct NamedOperation {
        std::string name;
        Operation call;
    };

    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    Operation start = nullptr;
    Operation frame = nullptr;
    // Filled from the screens, in declared order.
    std::vector<ReferenceField> references;
    // Set while running, never by the screens; listed so the runtime can
    // attach them to the scene and name them in errors.
    std::vector<ReferenceField> state;
    std::vector<ValueField> values;
    std::vector<NamedOperation> operations;

    const ReferenceField* find_reference(std::string_view field) const;
    const ReferenceField* find_state(std::string_view field) const;
    const ValueField* find_value(std::string_view field) const;
    const NamedOperation* find_operation(std::string_view operation) const;
};

template <class T>
class ComponentTable {
public:
    explicit ComponentTable(std::string name) {
        type_.name = std::move(name);
        type_.create = [] { return std::unique_ptr<Component>(new T()); };
    }

    template <void (T::*Start)()>
    ComponentTable& start() {
        type_.start = [](Component& c) { (static_cast<T&>(c).*Start)(); };
        return *this;
    }
    template <void (T::*Frame)()>
    ComponentTable& frame() {
        type_.frame = [](Component& c) { (static_cast<T&>(c).*Frame)(); };
        return *this;
    }
    template <SceneObject T::*Field>
    ComponentTable& ref(std::string name) {
        type_.references.push_back({std::move(name), [](Component& c) -> SceneObject& {
                                        return static_cast<T&>(c).*Field;
                                    }});
        return *this;
    }
    // One of an array of references, as `Field`[`Index`]: a row of alike
    // controls named one by one in the scene.
    template <auto Field, std::size_t Index>
    ComponentTable& ref_at(std::string name) {
        type_.references.push_back({std::move(name), [](Component& c) -> SceneObject& {
                                        return (static_cast<T&>(c).*Field)[Index];
                                    }});
        return *this;
    }
    template <SceneObject T::*Field>
    ComponentTable& state(std::string name) {
        type_.state.push_back({std::move(name), [](Component& c) -> SceneObject& {
                                   return static_cast<T&>(c).*Field;
                               }});
        return *this;
    }
    // `check`, if given, is what the loader asks of the scene's text.
    template <std::string T::*Field>
    ComponentTable& value(std::string name, ComponentType::ValueCheck check = nullptr) {
        type_.values.push_back(
            {std::move(name),
             [](Component& c) -> std::string& { return static_cast<T&>(c).*Field; }, check});
        return *this;
    }
    // A value whose text names parts of the scene, checked by `check` at load.
    template <std::string T::*Field>
    ComponentTable& value(std::string name, ComponentType::SceneValueCheck check) {
        type_.values.push_back(
            {std::move(name),
             [](Component& c) -> std::string& { return static_cast<T&>(c).*Field; }, nullptr,
             check});
        return *this;
    }
    // A value the scene keeps in a file of its own, which the scene names;
    // `check` reads the file's text, its lines counted from 0.
    template <std::string T::*Field>
    ComponentTable& file_value(std::string name, ComponentType::SceneValueCheck check) {
        value<Field>(std::move(name), check);
        type_.values.back().from_file = true;
        return *this;
    }
    template <void (T::*Operation)()>
    ComponentTable& op(std::string name) {
        type_.operations.push_back(
            {std::move(name), [](Component& c) { (static_cast<T&>(c).*Operation)(); }});
        return *this;
    }

    operator ComponentType() const { return type_; }

private:
    ComponentType type_;
};

} // namespace cradle
