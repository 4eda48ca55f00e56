#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene/source_position.h"
#include "runtime/scene/week_sizes.h"

namespace cradle {

// The last week the table gives a row to; every week from 1 has one.
inline constexpr int last_size_week = 39;

// Reads the week pages' size table: a YAML list with one mapping a week, in
// order from week 1 to `last_size_week`, each `week: N` and the figures the
// week's page gives (the lengths of size_measures(), in mm or cm, such as
// "16.4 cm" or "2 to 3 mm"; its weights in g or kg, such as "300 g" or
// "1.2 kg"); a week whose page gives none has its number
// only. Each problem goes to `errors` at its line in `file`; what is wrong
// with a row leaves that row out.
std::vector<SizeFigure> read_week_sizes(std::string_view text, const std::string& file,
                                        LoadErrors& errors);

class ContentFolder;
class Diagnostics;
struct YamlNode;

// The scene's `week_sizes: FILE`: the table read from FILE, inside the
// screens folder, into `figures`; a problem with the file is placed where
// the scene names it, and one inside it at its own line. `file` is the
// table's file as a problem names it.
void read_size_table(const YamlNode& value, const ContentFolder& folder, Diagnostics& diagnostics,
                     std::vector<SizeFigure>& figures, std::string& file);

} // namespace cradle
