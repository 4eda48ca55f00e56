#pragma once

#include <string>
#include <string_view>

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

class Log {
public:
    virtual void info(std::string_view text) = 0;

protected:
    ~Log() = default;
};

} // namespace cradle
