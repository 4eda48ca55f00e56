#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/registration.h"
#include "search/page_index.h"
#include "search/page_openers.h"
#include "search/words_alike.h"

namespace cradle {

// Search across every page: a layer over the window with a field and its
// clear control, a line that says what was found, and a few result controls
// at a time (the next and earlier few a tap away), each showing a page's
// title, the heading the words stand under and a snippet with them in bold.
// Closing and opening again keeps the query and what it found; opening puts
// the keyboard's focus in the field.
// A result opens its page as the reader's own taps would (the operations
// `openers` lists for it) and then scrolls the page to that heading.
// Opening and closing the layer change nothing else, so closing leaves the
// reader where they were.
class Search : public Component {
public:
    static constexpr int result_slots = 8;

    SceneObject layer;
    SceneObject query;       // the field the reader types into
    SceneObject status;      // what was found, or what can be searched
    SceneObject suggestions; // a few topics, for an empty query or one that finds nothing
    SceneObject more;        // the next few results
    SceneObject earlier;     // the few before
    SceneObject result1, result2, result3, result4, result5, result6, result7, result8;
    SceneObject result1_text, result2_text, result3_text, result4_text, result5_text, result6_text,
        result7_text, result8_text;
    // One page a line: "PageId: Component.Operation ...", checked at load.
    std::string openers;
    // The table of words alike (words_alike.h), from its file.
    std::string words_alike;

    void open();
    void close();
    // Empties the field, back to the topics, the focus in the field.
    void clear();
    // Runs after every change to the field.
    void query_changed();
    void more_results();
    void earlier_results();
    void open_result_1();
    void open_result_2();
    void open_result_3();
    void open_result_4();
    void open_result_5();
    void open_result_6();
    void open_result_7();
    void open_result_8();

    static ComponentType registration();

    // The status line's words.
    static std::string nothing_found_text(std::string_view query);
    // `first` and `last` count from 1.
    static std::string found_text(std::size_t found, std::size_t first, std::size_t last);
    static std::string corrected_text(std::string_view corrected_query);
    static const char* empty_query_text;

private:
    struct SearchPage {
        SceneObject element;
        const PageOpener* opener = nullptr;
    };
    // Built at the first search: reads every page that is not read yet.
    void build_index();
    // The results from `first` on, as many as there are slots.
    void show_results(std::size_t first);
    void show_suggestions(const std::string& message);
    void hide_results();
    void open_result(int slot);
    SceneObject& slot(int k);
    SceneObject& slot_text(int k);

    std::vector<PageOpener> opener_list_;
    std::vector<SearchPage> pages_;
    std::unique_ptr<PageIndex> index_;
    // What the query found, and where the shown few begin in it.
    PageIndex::Found found_;
    std::size_t first_shown_ = 0;
};

// The loader's check of the table of words alike (words_alike.h).
std::vector<ComponentType::ValueProblem> words_alike_problems(std::string_view text,
                                                              const ComponentType::SceneNames&);

// The loader's check of `openers`: every line well formed, every page a
// Markdown page of the scene and listed once, every operation one the scene
// has. A page left out is not searched.
std::vector<ComponentType::ValueProblem> openers_problems(std::string_view text,
                                                          const ComponentType::SceneNames& scene);

} // namespace cradle
