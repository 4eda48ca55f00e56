#pragma once

#include <filesystem>

namespace cradle {

// Where the shipped screens are: beside the installed program, else the
// source tree the program was built from.
std::filesystem::path default_screens_folder();

} // namespace cradle
