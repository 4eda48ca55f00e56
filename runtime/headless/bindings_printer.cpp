#include "runtime/headless/bindings_printer.h"

namespace cradle {

void print_bindings(const SceneDescription& scene, std::ostream& out) {
    for (const ElementDescription& e : scene.elements) {
        out << "element " << e.id << " parent "
            << (e.parent == ElementDescription::no_parent ? "-" : scene.elements[e.parent].id)
            << (e.shown ? " on" : " off");
        for (const std::string& tag : e.tags) out << " tag " << tag;
        out << '\n';
    }
    for (const ComponentDescription& c : scene.components) {
        out << "component " << c.id << ' ' << c.type->name << " on " << scene.elements[c.element].id
            << '\n';
        for (const ComponentType::ReferenceField& field : c.type->references) {
            const ReferenceSetting* setting = c.find_reference(field);
            out << "ref " << c.id << '.' << field.name << ' '
                << (setting != nullptr ? scene.elements[setting->element].id : "empty") << '\n';
        }
        for (const ComponentType::ValueField& field : c.type->values) {
            out << "value " << c.id << '.' << field.name << ' ';
            for (const ValueSetting& value : c.values) {
                if (value.field != &field) continue;
                // One fact a line: a value of several lines keeps its breaks as \n.
                for (char ch : value.text) {
                    if (ch == '\n')
                        out << "\\n";
                    else
                        out << ch;
                }
            }
            out << '\n';
        }
    }
    for (const ElementDescription& e : scene.elements) {
        for (const OperationBinding& binding : e.taps)
            out << "bind " << e.id << ' ' << scene.components[binding.component].id << '.'
                << binding.operation << '\n';
    }
}

} // namespace cradle
