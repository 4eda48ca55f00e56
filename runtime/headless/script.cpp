#include "runtime/headless/script.h"

#include <charconv>

#include "runtime/load/yes_no.h"
#include "runtime/runtime.h"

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
    if (verb == "press") return "press CONTROL";
    return "destroy ELEMENT";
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
    int line_number = 0;
    long long frames = 0;
    bool over_total = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        const std::vector<Word> words = split_words(line);
        if (words.empty()) continue;

        auto fail = [&](const Word& at, std::string message) {
            errors.push_back({file_label, {line_number, at.column}, std::move(message)});
        };
        ScriptCommand command;
        command.position = {line_number, words[0].column};
        const std::string_view verb = words[0].text;
        const std::size_t args = words.size() - 1;
        auto want_args = [&](std::size_t min, std::size_t max, const char* usage) {
            if (args >= min && args <= max) return true;
            // Point at the first word too many, or at the command that lacks one.
            fail(args > max ? words[max + 1] : words[0], std::string("usage: ") + usage);
            return false;
        };

        if (verb == "frame") {
            if (!want_args(0, 1, "frame [N]")) continue;
            command.kind = ScriptCommand::Kind::frame;
            if (args == 1) {
                const std::string_view n = words[1].text;
                int value = 0;
                auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
                if (ec != std::errc() || ptr != n.data() + n.size() || value < 1 ||
                    value > limits.max_frames_per_line) {
                    fail(words[1], "frame count must be a whole number from 1 to " +
                                       std::to_string(limits.max_frames_per_line));
                    continue;
                }
                command.count = value;
            }
            frames += command.count;
            // Reported once, at the line that goes over; the lines after it
            // are still read for their own mistakes.
            if (frames > limits.max_frames && !over_total) {
                over_total = true;
                fail(args == 1 ? words[1] : words[0], "the script runs more than " +
                                                          std::to_string(limits.max_frames) +
                                                          " frames in all");
            }
        } else if (verb == "tap" || verb == "press" || verb == "destroy") {
            if (!want_args(1, 1, element_usage(verb))) continue;
            command.kind = verb == "tap"     ? ScriptCommand::Kind::tap
                           : verb == "press" ? ScriptCommand::Kind::press
                                             : ScriptCommand::Kind::destroy;
            command.target = words[1].text;
            command.target_position = {line_number, words[1].column};
        } else if (verb == "call") {
            if (!want_args(1, 1, "call COMPONENT.OPERATION")) continue;
            const std::string_view what = words[1].text;
            const std::size_t dot = what.find('.');
            if (dot == std::string_view::npos || dot == 0 || dot + 1 == what.size()) {
                fail(words[1], "call needs COMPONENT.OPERATION");
                continue;
            }
            command.kind = ScriptCommand::Kind::call;
            command.target_position = {line_number, words[1].column};
            command.target = what.substr(0, dot);
            command.operation = what.substr(dot + 1);
        } else if (verb == "key") {
            if (!want_args(1, 1, "key back")) continue;
            if (words[1].text != "back") {
                fail(words[1], "the only key is 'back'");
                continue;
            }
            command.kind = ScriptCommand::Kind::key_back;
        } else if (verb == "ads") {
            if (args == 0) {
                fail(words[0], "usage: ads fill yes|no, ads ready yes|no or ads close");
                continue;
            }
            const std::string_view what = words[1].text;
            if (what == "close") {
                if (!want_args(1, 1, "ads close")) continue;
                command.kind = ScriptCommand::Kind::ads_close;
            } else if (what == "fill" || what == "ready") {
                if (!want_args(2, 2, what == "fill" ? "ads fill yes|no" : "ads ready yes|no"))
                    continue;
                if (!parse_yes_no(words[2].text, command.flag)) {
                    fail(words[2], "expected yes or no");
                    continue;
                }
                command.kind =
                    what == "fill" ? ScriptCommand::Kind::ads_fill : ScriptCommand::Kind::ads_ready;
            } else {
                fail(words[1], "unknown ads command '" + std::string(what) + "'");
                continue;
            }
        } else if (verb == "phone") {
            if (!want_args(2, 2, "phone can-dial yes|no")) continue;
            if (words[1].text != "can-dial") {
                fail(words[1], "unknown phone command '" + std::string(words[1].text) + "'");
                continue;
            }
            if (!parse_yes_no(words[2].text, command.flag)) {
                fail(words[2], "expected yes or no");
                continue;
            }
            command.kind = ScriptCommand::Kind::phone_can_dial;
        } else if (verb == "dump") {
            if (!want_args(0, 0, "dump")) continue;
            command.kind = ScriptCommand::Kind::dump;
        } else {
            fail(words[0], "unknown command '" + std::string(verb) + "'");
            continue;
        }
        out.commands.push_back(std::move(command));
    }
    return errors.size() == errors_before;
}

bool script_presses(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (command.kind == ScriptCommand::Kind::press) return true;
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
    case ScriptCommand::Kind::tap: runtime.tap(runtime.graph().find(command.target)); break;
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
