#pragma once

#include "platform/component.h"
#include "platform/registration.h"

namespace cradle {

// Which units the week pages give the baby's size in, beside the reading
// settings in the side menu: by the reader's country (the app's own
// choice), metric, or US. The setting lives with the platform (`Region`),
// which gives the pages their words; this component changes it, keeps the
// reader's choice on the device, and marks the option that matches. Each
// mark is an element shown only while its option is the setting.
class UnitsSetting : public Component {
public:
    SceneObject by_country_on;
    SceneObject metric_on;
    SceneObject us_on;

    // Sets what was kept on the device from an earlier run; a kept value
    // that names no option is passed over.
    void start();
    void by_country();
    void metric();
    void us();

    static ComponentType registration();

    static constexpr const char* kept_units = "units";

private:
    void choose(Region::Units units);
    void mark();
};

} // namespace cradle
