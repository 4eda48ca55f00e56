#include "runtime/source_position.h"

namespace cradle {

std::string LoadError::format() const {
    return file + ":" + std::to_string(position.line) + ":" + std::to_string(position.column) +
           ": " + message;
}

} // namespace cradle
