// Search over the shipped pages: making the index at the first search, with
// the pages' Markdown still to read or read already, and a query with the
// snippets of the results shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "bench/fixtures.h"
#include "runtime/load/screen_loader.h"
#include "runtime/runtime.h"
#include "search/page_index.h"
#include "search/words_alike.h"

namespace cradle::bench {

namespace {

std::vector<IndexedPage> indexed_pages(Runtime& runtime) {
    std::vector<IndexedPage> pages;
    for (const PageText& p : runtime.pages().all()) {
        IndexedPage& page = pages.emplace_back();
        page.title = p.title;
        for (const PageSection& s : p.sections) page.sections.push_back({s.heading, s.text});
    }
    return pages;
}

// The table of words alike as the search layer reads it: from the Search
// component's value, which the loader read from its file.
WordsAlike shipped_words_alike(const Runtime& runtime) {
    for (const ComponentDescription& c : runtime.description().components)
        for (const ValueSetting& v : c.values)
            if (c.id == "Search" && v.field->name == "words_alike") {
                std::vector<WordsAlikeProblem> problems;
                return read_words_alike(v.text, problems);
            }
    return {};
}

// What the first search costs: every page's words gathered (each page's
// Markdown read first unless `read` says it was) and the index made.
void BM_SearchIndexBuild(benchmark::State& state) {
    const bool read = state.range(0) != 0;
    NullTrace quiet;
    PageOptions options;
    options.reading = read ? PageReading::at_load : PageReading::when_shown;
    // Made and dropped with the clock stopped: only the index is timed.
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PageIndex> index;
    for (auto _ : state) {
        state.PauseTiming();
        index.reset();
        runtime.reset();
        LoadResult loaded = load_screens(shipped_screens(), app_components(), PictureCheck::header,
                                         system_files(), options);
        if (!loaded.ok()) {
            state.SkipWithError(describe(loaded.errors).c_str());
            break;
        }
        runtime = std::make_unique<Runtime>(std::move(loaded.scene), quiet);
        state.ResumeTiming();
        index = std::make_unique<PageIndex>(indexed_pages(*runtime), shipped_words_alike(*runtime));
        benchmark::DoNotOptimize(index->word_count());
    }
}
BENCHMARK(BM_SearchIndexBuild)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first six as before; then a typo corrected, a spelling and a saying
// from the table of words alike, and a word of nonsense long enough to be
// compared with every word of the pages.
const char* const queries[] = {"contr",      "folic acid", "baby",         "cafe",
                               "sleep feed", "xyzzy",      "contractoins", "labor",
                               "c-section",  "baby blues", "qwertyuiopas"};

// One query as the search layer runs it: the pages found, and the snippets of
// the first eight.
void BM_SearchQuery(benchmark::State& state) {
    const char* query = queries[state.range(0)];
    std::string error;
    const SceneDescription* scene = shipped_scene(error);
    if (scene == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    NullTrace quiet;
    Runtime runtime(*scene, quiet);
    const PageIndex index(indexed_pages(runtime), shipped_words_alike(runtime));
    std::size_t found = 0;
    for (auto _ : state) {
        const PageIndex::Found hits = index.find(query);
        found = hits.hits.size();
        for (std::size_t k = 0; k < std::min<std::size_t>(found, 8); ++k)
            benchmark::DoNotOptimize(index.snippet(hits.hits[k], hits).size());
    }
    state.SetLabel(std::string(query) + ": " + std::to_string(found) + " pages");
}
BENCHMARK(BM_SearchQuery)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace cradle::bench
