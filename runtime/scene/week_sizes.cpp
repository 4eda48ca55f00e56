#include "runtime/scene/week_sizes.h"

#include <cmath>

namespace cradle {

namespace {

constexpr double cm_per_inch = 2.54;
constexpr double grams_per_ounce = 28.349523125;

// Inches as a reader takes them: under one, to the nearest quarter; under
// ten, to the nearest half; then whole. Zero when under an eighth.
std::string inches(double cm, bool& under_quarter) {
    const double in = cm / cm_per_inch;
    under_quarter = false;
    if (in < 0.875) {
        const int quarters = static_cast<int>(std::lround(in * 4));
        if (quarters == 0) {
            under_quarter = true;
            return "less than \xC2\xBC inch";
        }
        const char* const parts[] = {"", "\xC2\xBC", "\xC2\xBD", "\xC2\xBE"};
        return std::string(parts[quarters]) + " inch";
    }
    if (in < 10) {
        const long halves = std::lround(in * 2);
        const std::string whole = std::to_string(halves / 2);
        const std::string number =
            halves % 2 != 0 ? (halves < 2 ? "\xC2\xBD" : whole + "\xC2\xBD") : whole;
        return number + (halves == 2 ? " inch" : " inches");
    }
    return std::to_string(std::lround(in)) + " inches";
}

std::string us_length(const SizeFigure& f) {
    bool low_small = false, high_small = false;
    const std::string low = inches(f.low, low_small);
    const std::string high = inches(f.high, high_small);
    if (low == high) return low_small ? low : "about " + low;
    // "about 1 to 1½ inches": the unit said once, at the end.
    const std::string low_number = low.substr(0, low.find(' '));
    return "about " + low_number + " to " + high;
}

std::string us_weight(double grams) {
    const long ounces = std::lround(grams / grams_per_ounce);
    if (grams < grams_per_ounce) return "less than an ounce";
    if (ounces < 16)
        return "about " + std::to_string(ounces) + (ounces == 1 ? " ounce" : " ounces");
    const long pounds = ounces / 16, rest = ounces % 16;
    std::string words = "about " + std::to_string(pounds) + (pounds == 1 ? " pound" : " pounds");
    if (rest != 0) words += " " + std::to_string(rest) + (rest == 1 ? " ounce" : " ounces");
    return words;
}

std::string metric(const SizeFigure& f) {
    std::string number = f.low_text;
    if (f.high_text != f.low_text) number += " to " + f.high_text;
    if (f.unit == "g") return "about " + number + (f.high_text == "1" ? " gram" : " grams");
    return "about " + number + " " + f.unit;
}

} // namespace

std::string figure_words(const SizeFigure& figure, FigureUnits units) {
    const std::string us =
        figure.kind == SizeFigure::Kind::length ? us_length(figure) : us_weight(figure.low);
    if (units == FigureUnits::us) return us;
    const std::string own = metric(figure);
    if (units == FigureUnits::metric) return own;
    return own + " (" + (us.starts_with("about ") ? us.substr(6) : us) + ")";
}

const std::vector<MeasureName>& size_measures() {
    using Kind = SizeFigure::Kind;
    static const std::vector<MeasureName> names = {{"across", "across", Kind::length},
                                                   {"crown_to_rump", "crown-rump", Kind::length},
                                                   {"crown_to_heel", "crown-heel", Kind::length},
                                                   {"weight", "weight", Kind::weight},
                                                   {"weekly_growth", "growth", Kind::length},
                                                   {"weekly_gain", "gain", Kind::weight}};
    return names;
}

std::string size_placeholder(int week, const std::string& part) {
    return "size-" + std::to_string(week) + "-" + part;
}

} // namespace cradle
