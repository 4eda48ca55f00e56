#include "runtime/headless/script.h"

#include <charconv>

#include "runtime/load/yes_no.h"
#include "runtime/runtime.h"
#include "runtime/view/input/typed_text.h"

namespace cradle {

namespace {

struct Word {
    std::string_view text;
    int column;
};

std::vector<Word> split_words(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '#')
            ++i;
        words.push_back({line.substr(begin, i - begin), static_cast<int>(begin) + 1});
    }
    return words;
}

const char* element_usage(std::string_view verb) {
    if (verb == "tap") return "tap ELEMENT";
    if (verb == "press") return "press CONTROL|enter|backspace|tab";
    return "destroy ELEMENT";
}

} // namespace

namespace {

// Reads one line's words into a command; every problem is reported at the
// word it is about. A line that goes wrong is left out of the script.
class LineReader {
public:
    LineReader(const std::string& file_label, LoadErrors& errors, const ScriptLimits& limits)
        : file_label_(file_label), errors_(errors), limits_(limits) {}

    bool read(std::string_view line, const std::vector<Word>& words, int line_number,
              ScriptCommand& command);

private:
    const Word& word(std::size_t i) const { return (*words_)[i]; }
    std::size_t args() const { return words_->size() - 1; }
    bool fail(const Word& at, std::string message);
    bool want_args(std::size_t min, std::size_t max, const char* usage);
    bool read_yes_no(const Word& at, bool& flag);
    bool read_frame(ScriptCommand& command);
    bool read_target(ScriptCommand& command);

    // Everything after `type` and the one space or tab after it is typed,
    // `#` and spaces included; only the line's end (a CR before the LF) is
    // not. `activate` names its target the same way, as names have spaces.
    bool read_rest(std::string_view line, ScriptCommand& command);
    bool read_call(ScriptCommand& command);
    bool read_drag(ScriptCommand& command);
    bool read_key(ScriptCommand& command);
    bool read_ads(ScriptCommand& command);
    bool read_phone(ScriptCommand& command);

    const std::string& file_label_;
    LoadErrors& errors_;
    const ScriptLimits& limits_;
    const std::vector<Word>* words_ = nullptr;
    int line_ = 0;
    long long frames_ = 0;
    bool over_total_ = false;
};

bool LineReader::read(std::string_view line, const std::vector<Word>& words, int line_number,
                      ScriptCommand& command) {
    words_ = &words;
    line_ = line_number;
    command.position = {line_number, words[0].column};
    const std::string_view verb = words[0].text;
    if (verb == "frame") return read_frame(command);
    if (verb == "tap" || verb == "press" || verb == "destroy") return read_target(command);
    if (verb == "call") return read_call(command);
    if (verb == "type" || verb == "activate") return read_rest(line, command);
    if (verb == "key") return read_key(command);
    if (verb == "ads") return read_ads(command);
    if (verb == "phone") return read_phone(command);
    if (verb == "drag") return read_drag(command);
    if (verb == "dump") {
        command.kind = ScriptCommand::Kind::dump;
        return want_args(0, 0, "dump");
    }
    return fail(words[0], "unknown command '" + std::string(verb) + "'");
}

bool LineReader::fail(const Word& at, std::string message) {
    errors_.push_back({file_label_, {line_, at.column}, std::move(message)});
    return false;
}

bool LineReader::want_args(std::size_t min, std::size_t max, const char* usage) {
    if (args() >= min && args() <= max) return true;
    // Point at the first word too many, or at the command that lacks one.
    return fail(args() > max ? word(max + 1) : word(0), std::string("usage: ") + usage);
}

bool LineReader::read_yes_no(const Word& at, bool& flag) {
    return parse_yes_no(at.text, flag) || fail(at, "expected yes or no");
}

bool LineReader::read_frame(ScriptCommand& command) {
    if (!want_args(0, 1, "frame [N]")) return false;
    command.kind = ScriptCommand::Kind::frame;
    if (args() == 1) {
        const std::string_view n = word(1).text;
        int value = 0;
        auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
        if (ec != std::errc() || ptr != n.data() + n.size() || value < 1 ||
            value > limits_.max_frames_per_line)
            return fail(word(1), "frame count must be a whole number from 1 to " +
                                     std::to_string(limits_.max_frames_per_line));
        command.count = value;
    }
    frames_ += command.count;
    // Reported once, at the line that goes over; the lines after it are
    // still read for their own mistakes.
    if (frames_ > limits_.max_frames && !over_total_) {
        over_total_ = true;
        fail(args() == 1 ? word(1) : word(0),
             "the script runs more than " + std::to_string(limits_.max_frames) + " frames in all");
    }
    return true;
}

bool LineReader::read_target(ScriptCommand& command) {
    const std::string_view verb = word(0).text;
    if (!want_args(1, 1, element_usage(verb))) return false;
    command.kind = verb == "tap"     ? ScriptCommand::Kind::tap
                   : verb == "press" ? ScriptCommand::Kind::press
                                     : ScriptCommand::Kind::destroy;
    // The keys' names go before any element's.
    const std::string_view what = word(1).text;
    if (command.kind == ScriptCommand::Kind::press) {
        if (what == "enter") command.kind = ScriptCommand::Kind::key_enter;
        if (what == "backspace") command.kind = ScriptCommand::Kind::key_backspace;
        if (what == "tab") command.kind = ScriptCommand::Kind::key_tab;
    }
    command.target = what;
    command.target_position = {line_, word(1).column};
    return true;
}

bool LineReader::read_rest(std::string_view line, ScriptCommand& command) {
    const std::string_view verb = word(0).text;
    const bool typing = verb == "type";
    const std::size_t after = static_cast<std::size_t>(word(0).column - 1) + verb.size();
    std::string_view text = line.substr(std::min(after, line.size()));
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.size() < 2 || (text[0] != ' ' && text[0] != '\t'))
        return fail(word(0), typing ? "usage: type TEXT" : "usage: activate ELEMENT|NAME");
    text.remove_prefix(1);
    const int column = word(0).column + static_cast<int>(verb.size()) + 1;
    if (!clean_typed_text(text))
        return fail({text, column}, std::string(verb) + ": the text is not valid UTF-8");
    command.kind = typing ? ScriptCommand::Kind::type : ScriptCommand::Kind::activate;
    command.text = text;
    command.target_position = {line_, column};
    return true;
}

bool LineReader::read_drag(ScriptCommand& command) {
    if (!want_args(2, 2, "drag SCROLL-VIEW UNITS")) return false;
    const std::string_view n = word(2).text;
    int value = 0;
    const char* begin = n.data() + (n.starts_with('-') ? 1 : 0);
    auto [ptr, ec] = std::from_chars(begin, n.data() + n.size(), value);
    if (ec != std::errc() || ptr != n.data() + n.size() || value < 1 || value > 4000)
        return fail(word(2), "drag: the units must be a whole number from 1 to 4000, or "
                             "from -1 to -4000 to drag down");
    command.kind = ScriptCommand::Kind::drag;
    command.count = n.starts_with('-') ? -value : value;
    command.target = word(1).text;
    command.target_position = {line_, word(1).column};
    return true;
}

bool LineReader::read_call(ScriptCommand& command) {
    if (!want_args(1, 1, "call COMPONENT.OPERATION")) return false;
    const std::string_view what = word(1).text;
    const std::size_t dot = what.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == what.size())
        return fail(word(1), "call needs COMPONENT.OPERATION");
    command.kind = ScriptCommand::Kind::call;
    command.target_position = {line_, word(1).column};
    command.target = what.substr(0, dot);
    command.operation = what.substr(dot + 1);
    return true;
}

bool LineReader::read_key(ScriptCommand& command) {
    if (!want_args(1, 1, "key back")) return false;
    if (word(1).text != "back") return fail(word(1), "the only key is 'back'");
    command.kind = ScriptCommand::Kind::key_back;
    return true;
}

bool LineReader::read_ads(ScriptCommand& command) {
    if (args() == 0) return fail(word(0), "usage: ads fill yes|no, ads ready yes|no or ads close");
    const std::string_view what = word(1).text;
    if (what == "close") {
        command.kind = ScriptCommand::Kind::ads_close;
        return want_args(1, 1, "ads close");
    }
    if (what != "fill" && what != "ready")
        return fail(word(1), "unknown ads command '" + std::string(what) + "'");
    if (!want_args(2, 2, what == "fill" ? "ads fill yes|no" : "ads ready yes|no") ||
        !read_yes_no(word(2), command.flag))
        return false;
    command.kind = what == "fill" ? ScriptCommand::Kind::ads_fill : ScriptCommand::Kind::ads_ready;
    return true;
}

bool LineReader::read_phone(ScriptCommand& command) {
    if (!want_args(2, 2, "phone can-dial yes|no")) return false;
    if (word(1).text != "can-dial")
        return fail(word(1), "unknown phone command '" + std::string(word(1).text) + "'");
    command.kind = ScriptCommand::Kind::phone_can_dial;
    return read_yes_no(word(2), command.flag);
}

} // namespace

bool parse_script(std::string_view text, const std::string& file_label, Script& out,
                  LoadErrors& errors, const ScriptLimits& limits) {
    out.file = file_label;
    out.commands.clear();
    const std::size_t errors_before = errors.size();
    if (text.size() > limits.max_bytes) {
        errors.push_back(
            {file_label,
             {1, 1},
             "the script is larger than " + std::to_string(limits.max_bytes) + " bytes"});
        return false;
    }
    // An editor's byte-order mark is not part of the first command; it is
    // invisible, so the columns counted after it are the ones a reader sees.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    LineReader reader(file_label, errors, limits);
    int line_number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::vector<Word> words = split_words(line);
        start = end + 1;
        ++line_number;
        if (words.empty()) continue;
        ScriptCommand command;
        if (reader.read(line, words, line_number, command))
            out.commands.push_back(std::move(command));
    }
    return errors.size() == errors_before;
}

bool script_presses(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        switch (command.kind) {
        case ScriptCommand::Kind::press:
        case ScriptCommand::Kind::type:
        case ScriptCommand::Kind::activate:
        case ScriptCommand::Kind::drag:
        case ScriptCommand::Kind::key_enter:
        case ScriptCommand::Kind::key_backspace:
        case ScriptCommand::Kind::key_tab: return true;
        default: break;
        }
    }
    return false;
}

bool check_script(const Script& script, const Runtime& runtime, LoadErrors& errors,
                  const Presser* presser) {
    const std::size_t errors_before = errors.size();
    for (const ScriptCommand& command : script.commands) {
        auto fail = [&](std::string message) {
            errors.push_back({script.file, command.target_position, std::move(message)});
        };
        switch (command.kind) {
        case ScriptCommand::Kind::type:
        case ScriptCommand::Kind::activate:
        case ScriptCommand::Kind::key_enter:
        case ScriptCommand::Kind::key_backspace:
        case ScriptCommand::Kind::key_tab:
            if (presser == nullptr)
                errors.push_back({script.file, command.position,
                                  "typing and keys need a laid-out screen, and this run lays out "
                                  "none (run it with --headless)"});
            break;
        case ScriptCommand::Kind::press:
            if (presser == nullptr) {
                errors.push_back({script.file, command.position,
                                  "press needs a laid-out screen, and this run lays out none "
                                  "(run it with --headless, or use tap)"});
                break;
            }
            [[fallthrough]];
        case ScriptCommand::Kind::tap:
        case ScriptCommand::Kind::destroy:
            if (runtime.graph().find(command.target).is_none())
                fail("no element '" + command.target + "' in the scene");
            break;
        case ScriptCommand::Kind::drag: {
            const ElementHandle view = runtime.graph().find(command.target);
            if (presser == nullptr)
                errors.push_back({script.file, command.position,
                                  "drag needs a laid-out screen, and this run lays out none "
                                  "(run it with --headless)"});
            else if (view.is_none())
                fail("no element '" + command.target + "' in the scene");
            else if (runtime.description().elements[view.index].kind != ElementKind::scroll)
                fail("'" + command.target + "' is no scroll view to drag");
            break;
        }
        case ScriptCommand::Kind::call: {
            const Runtime::ComponentInstance* c = runtime.find_component(command.target);
            if (c == nullptr)
                fail("no component '" + command.target + "' in the scene");
            else if (c->type->find_operation(command.operation) == nullptr)
                fail(c->type->name + " has no operation '" + command.operation + "'");
            break;
        }
        default: break;
        }
    }
    return errors.size() == errors_before;
}

void run_command(const ScriptCommand& command, Runtime& runtime, Presser* presser) {
    switch (command.kind) {
    case ScriptCommand::Kind::frame:
        for (int i = 0; i < command.count && !runtime.ended(); ++i) runtime.frame();
        break;
    // A tap on a destroyed control is a tap on something no longer shown.
    case ScriptCommand::Kind::tap: {
        const ElementHandle target = runtime.graph().find(command.target);
        // A field takes the typing focus, which lives where the keys go.
        if (presser != nullptr && !target.is_none() &&
            runtime.description().elements[target.index].kind == ElementKind::field)
            presser->text_entry().tap(target.index);
        else
            runtime.tap(target);
        break;
    }
    // check_script refuses a press where there is no presser.
    case ScriptCommand::Kind::press:
        if (presser != nullptr) presser->press(runtime.graph().find(command.target));
        break;
    case ScriptCommand::Kind::call: runtime.call(command.target, command.operation); break;
    case ScriptCommand::Kind::key_back: runtime.press_back(); break;
    case ScriptCommand::Kind::ads_fill: runtime.ads().set_fill(command.flag); break;
    case ScriptCommand::Kind::ads_ready: runtime.ads().set_ready(command.flag); break;
    case ScriptCommand::Kind::ads_close: runtime.ads().close(); break;
    case ScriptCommand::Kind::phone_can_dial: runtime.set_can_dial(command.flag); break;
    case ScriptCommand::Kind::destroy: runtime.destroy(runtime.graph().find(command.target)); break;
    case ScriptCommand::Kind::dump: runtime.dump(); break;
    // check_script refuses these where there is no presser.
    case ScriptCommand::Kind::type:
        if (presser != nullptr) presser->text_entry().commit(command.text);
        break;
    case ScriptCommand::Kind::key_backspace:
        if (presser != nullptr) presser->text_entry().backspace();
        break;
    case ScriptCommand::Kind::key_enter:
        if (presser != nullptr) presser->press_key(FocusKey::activate);
        break;
    case ScriptCommand::Kind::key_tab:
        if (presser != nullptr) presser->press_key(FocusKey::next);
        break;
    case ScriptCommand::Kind::activate:
        if (presser != nullptr) presser->activate(command.text);
        break;
    case ScriptCommand::Kind::drag:
        if (presser != nullptr)
            presser->drag(runtime.graph().find(command.target), static_cast<float>(command.count));
        break;
    }
}

void run_script(const Script& script, Runtime& runtime, Presser* presser) {
    for (const ScriptCommand& command : script.commands) {
        if (runtime.ended()) return;
        run_command(command, runtime, presser);
    }
    runtime.finish();
}

} // namespace cradle
