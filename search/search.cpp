#include "search/search.h"

#include <algorithm>
#include <set>

namespace cradle {

namespace {

std::string_view trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool punctuation = (c >= '!' && c <= '/') || (c >= ':' && c <= '@') ||
                                 (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
        if (punctuation) out += '\\';
        out += c;
    }
    return out;
}

} // namespace

const char* Search::empty_query_text =
    "Search every page of the guide: each week of pregnancy, every topic and the help page. "
    "Type a word or two, such as \xE2\x80\x9Csleep\xE2\x80\x9D or \xE2\x80\x9C"
    "scan\xE2\x80\x9D, or start with a topic:";

std::string Search::nothing_found_text(std::string_view query) {
    return "Nothing found for \xE2\x80\x9C" + std::string(query) +
           "\xE2\x80\x9D. Try a shorter word, or one of these topics:";
}

std::string Search::found_text(std::size_t found, std::size_t first, std::size_t last) {
    if (found == 1) return "1 page found";
    std::string text = std::to_string(found) + " pages found";
    if (first > 1 || last < found)
        text += "; showing " + std::to_string(first) + " to " + std::to_string(last);
    return text;
}

std::string Search::corrected_text(std::string_view corrected_query) {
    return "Showing results for " + std::string(corrected_query);
}

void Search::open() {
    // What was found stays as it was left; the first opening has nothing yet.
    if (trimmed(query.text()).empty()) show_suggestions(empty_query_text);
    layer.show();
    query.focus();
}

void Search::close() { layer.hide(); }

void Search::clear() {
    query.set_text("");
    show_suggestions(empty_query_text);
    query.focus();
}

void Search::query_changed() {
    const std::string typed(trimmed(query.text()));
    if (typed.empty()) {
        show_suggestions(empty_query_text);
        return;
    }
    if (!index_) build_index();
    found_ = index_->find(typed);
    platform().feature_trace().write("search " + std::to_string(found_.hits.size()) + " " + typed);
    if (found_.hits.empty()) {
        show_suggestions(nothing_found_text(typed));
        return;
    }
    show_results(0);
}

void Search::more_results() {
    if (first_shown_ + result_slots >= found_.hits.size()) return;
    show_results(first_shown_ + result_slots);
    result1.focus(); // the next few start at the top, where the focus goes
}

void Search::earlier_results() {
    if (first_shown_ == 0) return;
    show_results(first_shown_ - std::min<std::size_t>(first_shown_, result_slots));
    result1.focus();
}

void Search::build_index() {
    std::vector<OpenerProblem> problems; // none: the loader checked the text
    opener_list_ = read_openers(openers, problems);
    std::vector<IndexedPage> indexed;
    for (const PageText& page : platform().pages().all()) {
        auto opener = std::find_if(opener_list_.begin(), opener_list_.end(),
                                   [&](const PageOpener& o) { return o.page == page.id; });
        if (opener == opener_list_.end()) continue;
        pages_.push_back({page.element, &*opener});
        IndexedPage& p = indexed.emplace_back();
        p.title = page.title;
        for (const PageSection& s : page.sections) p.sections.push_back({s.heading, s.text});
    }
    std::vector<WordsAlikeProblem> alike_problems; // none: the loader checked the table
    index_ = std::make_unique<PageIndex>(std::move(indexed),
                                         read_words_alike(words_alike, alike_problems));
}

void Search::show_results(std::size_t first) {
    suggestions.hide();
    const std::vector<PageIndex::Hit>& hits = found_.hits;
    first_shown_ = first;
    const std::size_t last = std::min<std::size_t>(hits.size(), first + result_slots);
    status.set_text(found_.corrected_query.empty() ? found_text(hits.size(), first + 1, last)
                                                   : corrected_text(found_.corrected_query));
    for (int k = 0; k < result_slots; ++k) {
        const std::size_t at = first + static_cast<std::size_t>(k);
        if (at >= last) {
            slot(k).hide();
            continue;
        }
        const PageIndex::Hit& hit = hits[at];
        const IndexedPage& page = index_->pages()[hit.page];
        const std::string& heading =
            hit.section < page.sections.size() ? page.sections[hit.section].heading : page.title;
        std::string markdown = "### " + escaped(page.title) + "\n\n";
        if (!heading.empty() && heading != page.title)
            markdown += "*Under \xE2\x80\x9C" + escaped(heading) + "\xE2\x80\x9D*\n\n";
        markdown += index_->snippet(hit, found_);
        slot_text(k).set_text(markdown);
        slot(k).show();
    }
    if (last < hits.size())
        more.show();
    else
        more.hide();
    if (first > 0)
        earlier.show();
    else
        earlier.hide();
}

void Search::show_suggestions(const std::string& message) {
    hide_results();
    status.set_text(message);
    suggestions.show();
}

void Search::hide_results() {
    found_ = {};
    first_shown_ = 0;
    for (int k = 0; k < result_slots; ++k) slot(k).hide();
    more.hide();
    earlier.hide();
}

void Search::open_result(int k) {
    const std::size_t at = first_shown_ + static_cast<std::size_t>(k);
    if (at >= found_.hits.size()) return;
    const PageIndex::Hit hit = found_.hits[at];
    const IndexedPage& page = index_->pages()[hit.page];
    SearchPage& target = pages_[hit.page];
    layer.hide();
    for (const PageOpener::Step& step : target.opener->steps)
        platform().operations().call(step.component, step.operation);
    const std::string heading =
        hit.section < page.sections.size() ? page.sections[hit.section].heading : std::string{};
    target.element.scroll_to_heading(heading);
}

void Search::open_result_1() { open_result(0); }
void Search::open_result_2() { open_result(1); }
void Search::open_result_3() { open_result(2); }
void Search::open_result_4() { open_result(3); }
void Search::open_result_5() { open_result(4); }
void Search::open_result_6() { open_result(5); }
void Search::open_result_7() { open_result(6); }
void Search::open_result_8() { open_result(7); }

SceneObject& Search::slot(int k) {
    SceneObject* slots[result_slots] = {&result1, &result2, &result3, &result4,
                                        &result5, &result6, &result7, &result8};
    return *slots[k];
}

SceneObject& Search::slot_text(int k) {
    SceneObject* texts[result_slots] = {&result1_text, &result2_text, &result3_text, &result4_text,
                                        &result5_text, &result6_text, &result7_text, &result8_text};
    return *texts[k];
}

std::vector<ComponentType::ValueProblem> openers_problems(std::string_view text,
                                                          const ComponentType::SceneNames& scene) {
    std::vector<OpenerProblem> malformed;
    const std::vector<PageOpener> openers = read_openers(text, malformed);
    std::vector<ComponentType::ValueProblem> problems;
    for (OpenerProblem& p : malformed) problems.push_back({p.line, std::move(p.message)});
    std::set<std::string, std::less<>> listed;
    for (const PageOpener& o : openers) {
        if (!scene.is_page(o.page))
            problems.push_back({o.line, "'" + o.page + "' is not a Markdown page of the scene"});
        else if (!listed.insert(o.page).second)
            problems.push_back({o.line, "page '" + o.page + "' is listed twice"});
        for (const PageOpener::Step& step : o.steps) {
            // A result that opens search again would open that result again,
            // for ever.
            if (step.component == scene.own_component())
                problems.push_back({o.line, "'" + step.component + "." + step.operation +
                                                "' is search's own operation: a page opens "
                                                "through the operations a reader's taps run"});
            else if (!scene.has_operation(step.component, step.operation))
                problems.push_back({o.line, "'" + step.component + "." + step.operation +
                                                "' is no operation of the scene"});
        }
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return problems;
}

std::vector<ComponentType::ValueProblem> words_alike_problems(std::string_view text,
                                                              const ComponentType::SceneNames&) {
    std::vector<WordsAlikeProblem> found;
    read_words_alike(text, found);
    std::vector<ComponentType::ValueProblem> problems;
    for (WordsAlikeProblem& p : found) problems.push_back({p.line, std::move(p.message)});
    return problems;
}

ComponentType Search::registration() {
    return ComponentTable<Search>("Search")
        .ref<&Search::layer>("layer")
        .ref<&Search::query>("query")
        .ref<&Search::status>("status")
        .ref<&Search::suggestions>("suggestions")
        .ref<&Search::more>("more")
        .ref<&Search::earlier>("earlier")
        .ref<&Search::result1>("result1")
        .ref<&Search::result2>("result2")
        .ref<&Search::result3>("result3")
        .ref<&Search::result4>("result4")
        .ref<&Search::result5>("result5")
        .ref<&Search::result6>("result6")
        .ref<&Search::result7>("result7")
        .ref<&Search::result8>("result8")
        .ref<&Search::result1_text>("result1_text")
        .ref<&Search::result2_text>("result2_text")
        .ref<&Search::result3_text>("result3_text")
        .ref<&Search::result4_text>("result4_text")
        .ref<&Search::result5_text>("result5_text")
        .ref<&Search::result6_text>("result6_text")
        .ref<&Search::result7_text>("result7_text")
        .ref<&Search::result8_text>("result8_text")
        .value<&Search::openers>("openers", openers_problems)
        .file_value<&Search::words_alike>("words_alike", words_alike_problems)
        .op<&Search::open>("open")
        .op<&Search::close>("close")
        .op<&Search::clear>("clear")
        .op<&Search::more_results>("more_results")
        .op<&Search::earlier_results>("earlier_results")
        .op<&Search::query_changed>("query_changed")
        .op<&Search::open_result_1>("open_result_1")
        .op<&Search::open_result_2>("open_result_2")
        .op<&Search::open_result_3>("open_result_3")
        .op<&Search::open_result_4>("open_result_4")
        .op<&Search::open_result_5>("open_result_5")
        .op<&Search::open_result_6>("open_result_6")
        .op<&Search::open_result_7>("open_result_7")
        .op<&Search::open_result_8>("open_result_8");
}

} // namespace cradle
