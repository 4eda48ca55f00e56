#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_object.h"
#include "runtime/scene/source_position.h"
#include "runtime/view/input/keyboard_focus.h"
#include "runtime/view/input/text_entry.h"

namespace cradle {

class Runtime;

// Presses a control as a finger does: down and up at the centre of where the
// control is laid out. The caller provides it, since laying out needs a text
// measurer and the real fonts are not this folder's to open.
class Presser {
public:
    virtual void press(ElementHandle control) = 0;
    // Tab or Enter as the window's keyboard takes them, on the screen as it
    // is laid out now.
    virtual void press_key(FocusKey key) = 0;
    // The field the presses and the keys type into.
    virtual TextEntry& text_entry() = 0;
    // What a screen reader's activate does to the thing named `target` (an
    // element id, or the words the reader hears for it).
    virtual void activate(std::string_view target) = 0;
    // A finger put on scroll view `view` and drawn `units` up it (down, when
    // negative), as a reader moves on down a page, then lifted still; what
    // runs by itself after it (the bars sliding) is let run to its end.
    virtual void drag(ElementHandle view, float units) = 0;

protected:
    ~Presser() = default;
};

// One line of a headless script.
struct ScriptCommand {
    enum class Kind {
        frame,
        tap,
        press,
        call,
        key_back,
        ads_fill,
        ads_ready,
        ads_close,
        phone_can_dial,
        destroy,
        dump,
        type,
        key_enter,
        key_backspace,
        key_tab,
        activate,
        drag
    };

    Kind kind = Kind::frame;
    int count = 1;           // frame; drag: the units the finger moves up
    std::string target;      // tap, press, destroy, drag: an element id; call: the component id
    std::string operation;   // call
    std::string text;        // type, activate: the rest of the line
    bool flag = false;       // ads fill, ads ready, phone can-dial
    SourcePosition position; // the command word
    SourcePosition target_position; // the element or Component.Operation it names
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

struct ScriptLimits {
    std::size_t max_bytes = 4 * 1024 * 1024;
    int max_frames_per_line = 100000;
    // All the frames of one script together: lines of many frames each would
    // otherwise add up to hours of work.
    long long max_frames = 1000000;
};

// Reads a script; every malformed line is reported.
bool parse_script(std::string_view text, const std::string& file_label, Script& out,
                  LoadErrors& errors, const ScriptLimits& limits = {});

// True when a line of the script presses a control or a key, or types,
// which needs a Presser.
bool script_presses(const Script& script);

// Checks that every element, component and operation the script names exists
// in the loaded scene, so that a script never stops half-way on a typo. A
// press is refused where no `presser` is given to run it.
bool check_script(const Script& script, const Runtime& runtime, LoadErrors& errors,
                  const Presser* presser = nullptr);

// Runs one command against a started runtime; a press goes to `presser`.
void run_command(const ScriptCommand& command, Runtime& runtime, Presser* presser = nullptr);

// Runs the script against a started runtime, until it ends or the app does.
void run_script(const Script& script, Runtime& runtime, Presser* presser = nullptr);

} // namespace cradle
