#pragma once

#include <string>
#include <vector>

#include "runtime/scene/source_position.h"

namespace cradle {

// One figure of the week pages' table of the baby's size: a length (one
// number, or a range such as 2 to 3 mm) or a weight, as the table writes it,
// and the placeholder a week page shows it through.
struct SizeFigure {
    enum class Kind { length, weight };
    Kind kind = Kind::length;
    std::string name;     // the placeholder, "size-20-crown-rump"
    std::string low_text; // the numbers as written: "16.4"; "2" and "3"
    std::string high_text;
    std::string unit; // "mm" or "cm" for a length, "g" or "kg" for a weight
    double low = 0;   // in cm for a length, in grams for a weight
    double high = 0;  // the same as `low` unless a range
    SourcePosition position;
};

// How a figure is given: metric (the table's own words), US customary, or
// both while the reader's country is not known: "about 16.4 cm (6½ inches)".
enum class FigureUnits { metric, us, both };

// The figure's words, "about" included: "about 300 grams", "about 11 ounces",
// "less than an ounce", "about 2 to 3 mm (less than ¼ inch)".
std::string figure_words(const SizeFigure& figure, FigureUnits units);

// What the table names each measure in a week's row, and the placeholder
// part for it: "crown_to_rump" is "crown-rump". The growth and gain are
// a week's, as a page says "has grown by about 2 cm since last week".
struct MeasureName {
    const char* key;  // in the table
    const char* part; // in the placeholder's name
    SizeFigure::Kind kind;
};
const std::vector<MeasureName>& size_measures();

// The placeholder for week `week`'s figure `part`: "size-20-weight".
std::string size_placeholder(int week, const std::string& part);

} // namespace cradle
