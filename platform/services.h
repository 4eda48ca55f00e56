#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/civil_date.h"

#include "platform/scene_object.h"

namespace cradle {

// Finds elements by tag.
class SceneQuery {
public:
    // One active element that bears `tag`, or an empty reference.
    virtual SceneObject find_with_tag(std::string_view tag) = 0;

protected:
    ~SceneQuery() = default;
};

// Key codes the app asks about. The back key is reported as the escape key.
enum class Key : int { back = 27 };

class KeyInput {
public:
    // Whether `key` went down during the current frame.
    virtual bool went_down(Key key) = 0;

protected:
    ~KeyInput() = default;
};

class Lifecycle {
public:
    // Asks the app to end; it ends at the end of the current frame.
    virtual void quit() = 0;
    // Withdraws a quit that has not taken effect yet.
    virtual void cancel_quit() = 0;
    // Keeps `object` when the scene changes.
    virtual void keep(const SceneObject& object) = 0;

protected:
    ~Lifecycle() = default;
};

// Places phone calls, on a device that can.
class Phone {
public:
    // Whether this device can place a call at all (a phone, not a desktop).
    virtual bool can_dial() = 0;
    // Starts a call to `number`, digits and + only. Does nothing where
    // can_dial() is false.
    virtual void dial(std::string_view number) = 0;

protected:
    ~Phone() = default;
};

// Runs another component's operation, as a tap on a control bound to it
// would, so that what a feature does shows in the trace as the same steps.
class Operations {
public:
    // False when no component `component` has an operation `operation`.
    virtual bool call(std::string_view component, std::string_view operation) = 0;

protected:
    ~Operations() = default;
};

// The reader's calendar.
class Calendar {
public:
    // Today, where the reader is.
    virtual CivilDate today() = 0;

protected:
    ~Calendar() = default;
};

// The few values the reader asked the app to keep on this device, by name.
// A value set here is written at once; with none left, nothing is kept at
// all. Names are lower-case words joined by '-'; values one line of text.
class KeptValues {
public:
    virtual std::optional<std::string> get(std::string_view name) = 0;
    virtual void set(std::string_view name, std::string_view value) = 0;
    virtual void erase(std::string_view name) = 0;
    // How many changes since the start could not be saved on the device, and
    // how many values could not be deleted from it (they hold for this run
    // only), so that the reader can be told.
    virtual int failed_saves() = 0;
    virtual int failed_deletes() = 0;
    // Another run of the app on this device keeps them: they are read, but
    // what changes here is not saved.
    virtual bool held_elsewhere() = 0;

protected:
    ~KeptValues() = default;
};

// Lines of the app's own features in the trace (docs/headless.md lists
// them), so that scripts can check what a feature did.
class FeatureTrace {
public:
    // Writes `line` as one line of the trace, as it stands.
    virtual void write(std::string_view line) = 0;

protected:
    ~FeatureTrace() = default;
};

// How the reader wants pages drawn: the text's size and a light or dark
// look. The device keeps nothing itself; whoever keeps the reader's choice
// sets it again at start-up.
class Reading {
public:
    // Text drawn at `percent` of its size in the scene, held between 100
    // and 200; everything that holds text grows with it.
    virtual void set_text_size(int percent) = 0;
    virtual int text_size() = 0;
    // The size text is drawn at: text_size(), or less while the screen has
    // no room for it (a small window at a large size). The reader's choice
    // stays as it is and comes back when there is room.
    virtual int shown_text_size() = 0;
    // The dark palette instead of the light one.
    virtual void set_dark(bool dark) = 0;
    virtual bool dark() = 0;

    // What the device's own settings ask for (its dark mode, its text
    // size), where the platform can tell; a reader who chose in the app
    // keeps their choice.
    struct SystemLook {
        int text_percent = 100;
        bool dark = false;
    };
    virtual SystemLook system_look() = 0;

protected:
    ~Reading() = default;
};

// Where the reader lives, as far as this run knows, and the words pages
// show for it. The device keeps nothing itself; whoever keeps the reader's
// choice sets it again at start-up.
class Region {
public:
    // The reader's country: "GB", "US", "IE", "CA", "AU", "NZ" or "other"
    // (anywhere else); empty while it is not known.
    virtual std::string country() = 0;
    virtual void set_country(std::string_view code) = 0;
    // The device's own language and region setting as it gives it
    // ("en_GB.UTF-8", "en-US"); empty when it gives none.
    virtual std::string system_locale() = 0;
    // Every page's placeholder `name` reads `words` from now on.
    virtual void set_placeholder_words(std::string_view name, std::string_view words) = 0;

    // Which units the pages give the baby's size in: the country's (US
    // customary in the US, metric in any other country, both while none is
    // known), or the reader's own choice of metric or US.
    enum class Units { by_country, metric, us };
    virtual void set_units(Units units) = 0;
    virtual Units units() = 0;

protected:
    ~Region() = default;
};

class Log {
public:
    virtual void info(std::string_view text) = 0;

protected:
    ~Log() = default;
};

} // namespace cradle
