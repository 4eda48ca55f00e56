#include "runtime/load/yaml_reader.h"

#include <yaml.h>

#include <memory>
#include <optional>
#include <unordered_map>

namespace cradle {

const YamlNode* YamlNode::find(std::string_view key) const {
    for (const YamlEntry& entry : entries) {
        if (entry.key.text == key) return &entry.value;
    }
    return nullptr;
}

const char* YamlNode::kind_name() const {
    switch (kind) {
    case Kind::scalar: return "a single value";
    case Kind::sequence: return "a list";
    case Kind::mapping: return "a mapping";
    }
    return "?";
}

namespace {

SourcePosition position_of(const yaml_mark_t& mark) {
    return {static_cast<int>(mark.line) + 1, static_cast<int>(mark.column) + 1};
}

SourcePosition position_at_offset(std::string_view text, std::size_t offset) {
    SourcePosition at{1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// Builds the tree from libyaml's event stream with an explicit stack, so
// deep input cannot exhaust ours.
class TreeBuilder {
public:
    TreeBuilder(const std::string& file, LoadErrors& errors, const YamlReadLimits& limits,
                YamlReadWork& work)
        : file_(file), errors_(errors), limits_(limits), work_(work) {}

    ~TreeBuilder() {
        if (parser_ready_) yaml_parser_delete(&parser_);
    }

    YamlRead run(std::string_view text, YamlNode& out);

private:
    // Each event kind's step returns how reading ends when it ends there,
    // nothing when it goes on to the next event.
    using Step = std::optional<YamlRead>;

    bool start(std::string_view text);
    void fail_to_parse(std::string_view text);
    Step take(const yaml_event_t& event);
    Step end_stream();
    Step start_document(const yaml_event_t& event);
    Step take_alias(const yaml_event_t& event);
    Step take_scalar(const yaml_event_t& event);

    // A block scalar's mark is its indicator (`|`); its text, which the
    // places of what is wrong in it count from, begins on the next line, at
    // its first character.
    SourcePosition block_start(const yaml_mark_t& indicator) const;
    Step open_collection(const yaml_event_t& event);
    Step close_collection();

    // Compares two keys, and counts that it did.
    struct KeysEqual {
        std::size_t* count;
        bool operator()(const std::string& a, const std::string& b) const {
            ++*count;
            return a == b;
        }
    };
    using KeySet =
        std::unordered_map<std::string, SourcePosition, std::hash<std::string>, KeysEqual>;

    struct Open {
        explicit Open(std::size_t* comparisons)
            : keys(0, std::hash<std::string>(), {comparisons}) {}
        YamlNode node;
        bool have_key = false;
        YamlNode key;
        // A mapping's keys so far, where each was written: a key written
        // twice is found in one look, however long the mapping.
        KeySet keys;
    };

    bool add(YamlNode node);
    void fail(SourcePosition at, std::string message);

    const std::string& file_;
    LoadErrors& errors_;
    const YamlReadLimits& limits_;
    YamlReadWork& work_;
    std::string_view text_; // the whole input, for the places of block scalars
    yaml_parser_t parser_{};
    bool parser_ready_ = false;
    YamlNode* out_ = nullptr;
    bool have_document_ = false;
    std::vector<Open> stack_;
    // How reading stopped, when it stops short of the end.
    YamlRead stop_;
};

YamlRead TreeBuilder::run(std::string_view text, YamlNode& out) {
    out_ = &out;
    text_ = text;
    if (!start(text)) return stop_;
    for (;;) {
        yaml_event_t event;
        if (!yaml_parser_parse(&parser_, &event)) {
            fail_to_parse(text);
            return stop_;
        }
        std::unique_ptr<yaml_event_t, void (*)(yaml_event_t*)> guard(&event, yaml_event_delete);
        if (const Step end = take(event)) return *end;
    }
}

bool TreeBuilder::start(std::string_view text) {
    if (text.size() > limits_.max_bytes) {
        fail({1, 1}, "the file is larger than " + std::to_string(limits_.max_bytes) + " bytes");
        return false;
    }
    if (!yaml_parser_initialize(&parser_)) {
        fail({1, 1}, "the YAML parser could not start");
        return false;
    }
    parser_ready_ = true;
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    return true;
}

void TreeBuilder::fail_to_parse(std::string_view text) {
    SourcePosition at = position_of(parser_.problem_mark);
    // Encoding errors come with a byte offset instead of a mark.
    if (parser_.error == YAML_READER_ERROR) at = position_at_offset(text, parser_.problem_offset);
    std::string what = parser_.problem != nullptr ? parser_.problem : "syntax error";
    if (parser_.context != nullptr) what = std::string(parser_.context) + ": " + what;
    fail(at, "YAML syntax error: " + what);
}

TreeBuilder::Step TreeBuilder::take(const yaml_event_t& event) {
    switch (event.type) {
    case YAML_STREAM_END_EVENT: return end_stream();
    case YAML_DOCUMENT_START_EVENT: return start_document(event);
    case YAML_ALIAS_EVENT: return take_alias(event);
    case YAML_SCALAR_EVENT: return take_scalar(event);
    case YAML_SEQUENCE_START_EVENT:
    case YAML_MAPPING_START_EVENT: return open_collection(event);
    case YAML_SEQUENCE_END_EVENT:
    case YAML_MAPPING_END_EVENT: return close_collection();
    default: return std::nullopt;
    }
}

TreeBuilder::Step TreeBuilder::end_stream() {
    if (!have_document_) *out_ = YamlNode{YamlNode::Kind::mapping, {}, false, {1, 1}, {}, {}};
    return YamlRead{YamlRead::End::document, {}};
}

TreeBuilder::Step TreeBuilder::start_document(const yaml_event_t& event) {
    if (have_document_)
        return YamlRead{YamlRead::End::second_document, position_of(event.start_mark)};
    have_document_ = true;
    return std::nullopt;
}

TreeBuilder::Step TreeBuilder::take_alias(const yaml_event_t& event) {
    fail(position_of(event.start_mark), "YAML aliases are not supported");
    return stop_;
}

TreeBuilder::Step TreeBuilder::take_scalar(const yaml_event_t& event) {
    YamlNode node;
    node.kind = YamlNode::Kind::scalar;
    node.text.assign(reinterpret_cast<const char*>(event.data.scalar.value),
                     event.data.scalar.length);
    node.quoted = event.data.scalar.style == YAML_SINGLE_QUOTED_SCALAR_STYLE ||
                  event.data.scalar.style == YAML_DOUBLE_QUOTED_SCALAR_STYLE;
    node.position = position_of(event.start_mark);
    if (event.data.scalar.style == YAML_LITERAL_SCALAR_STYLE ||
        event.data.scalar.style == YAML_FOLDED_SCALAR_STYLE)
        node.position = block_start(event.start_mark);
    if (!add(std::move(node))) return stop_;
    return std::nullopt;
}

SourcePosition TreeBuilder::block_start(const yaml_mark_t& indicator) const {
    const SourcePosition at = position_of(indicator);
    const std::size_t line_end = text_.find('\n', indicator.index);
    if (line_end == std::string_view::npos) return at;
    const std::size_t first = text_.find_first_not_of(' ', line_end + 1);
    if (first == std::string_view::npos || text_[first] == '\n') return at;
    return {at.line + 1, static_cast<int>(first - line_end)};
}

TreeBuilder::Step TreeBuilder::open_collection(const yaml_event_t& event) {
    if (stack_.size() >= limits_.max_depth) {
        fail(position_of(event.start_mark),
             "nested deeper than " + std::to_string(limits_.max_depth) + " levels");
        return stop_;
    }
    Open open(&work_.key_comparisons);
    open.node.kind = event.type == YAML_SEQUENCE_START_EVENT ? YamlNode::Kind::sequence
                                                             : YamlNode::Kind::mapping;
    open.node.position = position_of(event.start_mark);
    stack_.push_back(std::move(open));
    return std::nullopt;
}

TreeBuilder::Step TreeBuilder::close_collection() {
    Open done = std::move(stack_.back());
    stack_.pop_back();
    if (stack_.empty()) {
        *out_ = std::move(done.node);
    } else if (!add(std::move(done.node))) {
        return stop_;
    }
    return std::nullopt;
}

bool TreeBuilder::add(YamlNode node) {
    // A value outside any collection is the whole document: reading
    // stops there, for the caller to word.
    if (stack_.empty()) {
        stop_ = {YamlRead::End::single_value, node.position};
        return false;
    }
    Open& parent = stack_.back();
    if (parent.node.kind == YamlNode::Kind::sequence) {
        parent.node.items.push_back(std::move(node));
        return true;
    }
    if (!parent.have_key) {
        if (node.kind != YamlNode::Kind::scalar) {
            fail(node.position, "a mapping key must be a single value");
            return false;
        }
        const auto [first, added] = parent.keys.try_emplace(node.text, node.position);
        if (!added) {
            fail(node.position, "key " + quote_name(node.text) + " appears twice in this mapping" +
                                    " (first at line " + std::to_string(first->second.line) + ")");
            return false;
        }
        parent.key = std::move(node);
        parent.have_key = true;
        return true;
    }
    parent.node.entries.push_back({std::move(parent.key), std::move(node)});
    parent.have_key = false;
    return true;
}

void TreeBuilder::fail(SourcePosition at, std::string message) {
    errors_.push_back({file_, at, std::move(message)});
}

} // namespace

YamlRead read_yaml(std::string_view text, const std::string& file_label, YamlNode& out,
                   LoadErrors& errors, const YamlReadLimits& limits, YamlReadWork* work) {
    YamlReadWork unused;
    TreeBuilder builder(file_label, errors, limits, work != nullptr ? *work : unused);
    return builder.run(text, out);
}

} // namespace cradle
