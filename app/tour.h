#pragma once

#include <string>
#include <vector>

namespace cradle {

// One picture of the tour: its file name and the script that leads there
// from launch.
struct TourStop {
    std::string name;
    std::string script;
};

// Every screen of the app, each reached the way a person would.
std::vector<TourStop> tour_stops();

} // namespace cradle
