// Pages read when they are first shown: the load reads only their bytes, a
// layout reads the pages it shows and no others, and a problem in a page's
// Markdown is logged once while the page shows what was kept of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"
#include "tests/support/even_measurer.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::EvenMeasurer;

// Richtext elements without a content file are left out, as they have no page to be read.
std::set<std::string> pages_read(const SceneDescription& scene) {
    std::set<std::string> read;
    for (const ElementDescription& e : scene.elements) {
        if (e.kind == ElementKind::richtext && !e.content_file.empty() && e.content.is_read())
            read.insert(e.id);
    }
    return read;
}

// The pages on screen: shown, and every element above them shown too.
std::set<std::string> pages_on_screen(Runtime& runtime) {
    // Takes richtext elements with or without a content file, while pages_read takes only those
    // with one. The two sets can be equal only while the richtext shown on the visited screens
    // comes from files.
    std::set<std::string> shown;
    for (const ElementDescription& e : runtime.description().elements) {
        if (e.kind == ElementKind::richtext &&
            runtime.graph().is_active(runtime.graph().find(e.id)))
            shown.insert(e.id);
    }
    return shown;
}

// Walks through the shipped screens with pages read on demand and compares the result with a
// second load that reads them at once.
TEST(PagesWhenShown, TheShippedPagesAreReadAsTheyComeOnScreenAndMatchAPageReadAtLoad) {
    // Loaded with the default options, which read the pages during the load; this scene is the
    // reference for the comparison at the end.
    const LoadResult eager = load_screens(testing::shipped_screens(), app_components());
    ASSERT_TRUE(eager.ok());
    PageOptions options;
    options.reading = PageReading::when_shown;
    std::vector<std::string> logged;
    // The callback holds a reference to the list and is called later, during layout, so the list
    // has to outlive the views and not just the load.
    options.log = [&](const LoadError& problem) { logged.push_back(problem.format()); };
    LoadResult lazy = load_screens(testing::shipped_screens(), app_components(),
                                   PictureCheck::header, system_files(), options);
    ASSERT_TRUE(lazy.ok());
    // The load has fetched the bytes of the pages but has not turned any of them into a document
    // yet.
    EXPECT_EQ(pages_read(lazy.scene), std::set<std::string>{});

    // No interstitial covers the screen and takes the taps.
    auto app = testing::AppHarness::from_scene(std::move(lazy.scene), AdNetworkChoice::none);
    app->start();
    app->frame();
    Runtime& runtime = app->runtime();
    EvenMeasurer measurer;
    View view(runtime.description(), measurer);
    std::set<std::string> seen;
    // Home, two topics, a week page, and home again.
    for (const char* control : {"", "Topic_ParentalCare", "HomeButton", "Topic_WeekByWeek",
                                "Week20_Select", "HomeButton"}) {
        SCOPED_TRACE(*control ? control : "home");
        // The empty string stands for the first screen, which is laid out without a tap.
        if (*control) {
            app->tap(control);
            app->frame();
        }
        view.update(runtime.graph(), runtime.ads(), 360, 720);
        const std::set<std::string> on_screen = pages_on_screen(runtime);
        // A page stays read after it leaves the screen, so the pages read are compared with all
        // those seen so far and not just the current ones. A page read too early, or one shown
        // without being read, fails at the step where it happens.
        seen.insert(on_screen.begin(), on_screen.end());
        EXPECT_EQ(pages_read(runtime.description()), seen);
    }
    // Pins down which pages the walk passes. Without this the comparison in the loop would also
    // hold if no page had ever come on screen.
    EXPECT_EQ(seen,
              (std::set<std::string>{"Guide_ParentalCare", "Guide_WeekByWeek", "Week20_Text"}));
    for (const std::string& id : seen) {
        SCOPED_TRACE(id);
        // The index found in the runtime's graph is also the element's position in the
        // description.
        const ElementDescription& read =
            runtime.description().elements[runtime.graph().find(id).index];
        const ElementDescription* peer = nullptr;
        for (const ElementDescription& e : eager.scene.elements) {
            if (e.id == id) peer = &e;
        }
        ASSERT_NE(peer, nullptr);
        // Rules out an empty page on both sides, which would pass the comparisons below without
        // showing anything.
        EXPECT_FALSE(read.content.document().blocks.empty());
        EXPECT_EQ(read.content.document().file, peer->content.document().file);
        EXPECT_EQ(read.content.document().plain_text(), peer->content.document().plain_text());
        EXPECT_EQ(read.content.document().blocks.size(), peer->content.document().blocks.size());
    }
    // The shipped pages hold no Markdown problem that reading them late would bring up.
    EXPECT_EQ(logged, std::vector<std::string>{});
}

// A folder whose one page is on screen from the start.
struct OnePage {
    // Has to be declared before page, whose initial value is built from it; members are
    // initialised in the order of their declaration.
    std::string dir = testing::make_temp_folder("pages_when_shown");
    std::string page = dir + "/content/page.md";

    explicit OnePage(const std::string& markdown) {
        testing::write_file(dir + "/scene.yaml", "elements:\n"
                                                 "  - id: App\n"
                                                 "    type: panel\n"
                                                 "    children:\n"
                                                 "      - id: Page\n"
                                                 "        type: richtext\n"
                                                 "        content: content/page.md\n");
        // Opening a file for writing does not create its folder, so this has to come before the
        // page is written.
        fs::create_directories(dir + "/content");
        testing::write_file(page, markdown);
    }
};

// Joins the text runs placed for element e, each followed by a space so that neighbours do not
// merge into one word. An element with no text block gives an empty string, in which no word is
// found.
std::string words_laid_out(const View& view, std::uint32_t e) {
    std::string words;
    if (const TextBlock* text = view.layout().at(e).text) {
        for (const PlacedRun& run : text->runs) words += run.text + " ";
    }
    return words;
}

// The same three pages are read in both ways: on demand the problems go to the log and the rest is
// shown, while a load that reads pages at once returns them as errors.
TEST(PagesWhenShown, AProblemFoundWhenShownIsLoggedOnceAndThePageShowsWhatWasKept) {
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += std::string(2 * static_cast<std::size_t>(i), ' ') + "- level\n";
    const struct Case {
        const char* name;
        std::string markdown;
        std::vector<std::string> logged; // after the page's path
        std::vector<const char*> kept, dropped;
    } cases[] = {
        {"a block of raw HTML",
         "# Feeding\n\nFirst words.\n\n<div>\nboxed\n</div>\n\nLast words.\n",
         {":5:1: raw HTML cannot be shown in content; use Markdown instead"},
         {"Feeding", "First", "Last"},
         {"boxed", "div"}},
        {"an image and inline HTML",
         "Before ![a cat](cat.png) after.\n\nA line<br>broken.\n",
         {":1:8: images cannot be placed inside content text",
          ":3:7: raw HTML cannot be shown in content; use Markdown instead"},
         {"Before", "after.", "broken."},
         {"<br>"}},
        {"lists nested too deep",
         "# Kept\n\n" + deep,
         {":19:33: content nested deeper than 32 levels"},
         {"Kept", "level"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnePage folder(c.markdown);
        std::vector<std::string> logged;
        PageOptions options;
        options.reading = PageReading::when_shown;
        options.log = [&](const LoadError& problem) { logged.push_back(problem.format()); };
        LoadResult loaded = load_screens(folder.dir, app_components(), PictureCheck::header,
                                         system_files(), options);
        // A problem in the Markdown does not fail this load, and the next line shows that it is
        // not logged yet either.
        ASSERT_TRUE(loaded.ok()) << loaded.errors[0].format();
        EXPECT_EQ(logged, std::vector<std::string>{});

        // Laid out again and again, at another scale, and from a copy of
        // the scene: the page is read once and its problems told once.
        const SceneDescription copy = loaded.scene;
        // The copy is made before this line, because the scene is moved into the app here and its
        // contents cannot be relied on afterwards.
        auto app = testing::AppHarness::from_scene(std::move(loaded.scene));
        Runtime& runtime = app->runtime();
        EvenMeasurer measurer;
        View view(runtime.description(), measurer);
        // The first layout shows the page, so this is where it is read and its problems reach the
        // log.
        view.update(runtime.graph(), runtime.ads(), 360, 720);
        std::vector<std::string> expected;
        for (const std::string& line : c.logged) expected.push_back(folder.page + line);
        EXPECT_EQ(logged, expected);
        // Three more layouts follow: one after a change of scale, one at another window size, and
        // one by a new view on the copied scene. The log must stay as it was, so the copy has to
        // share the result of the first reading.
        view.rescaled();
        view.update(runtime.graph(), runtime.ads(), 360, 720);
        view.update(runtime.graph(), runtime.ads(), 400, 800);
        View other(copy, measurer);
        other.update(runtime.graph(), runtime.ads(), 360, 720);
        EXPECT_EQ(logged, expected);

        const std::string words = words_laid_out(view, runtime.graph().find("Page").index);
        for (const char* word : c.kept) EXPECT_NE(words.find(word), std::string::npos) << word;
        // Words of a refused construct must not reach the layout, not even the plain text inside
        // an HTML block, such as "boxed".
        for (const char* word : c.dropped) EXPECT_EQ(words.find(word), std::string::npos) << word;

        // A check reads it at load, and the same problems stop the load.
        const LoadResult checked = load_screens(folder.dir, app_components());
        std::vector<std::string> errors;
        for (const LoadError& e : checked.errors) errors.push_back(e.format());
        // The errors are compared with the same list as the log, so both ways must give the same
        // text, positions and order.
        EXPECT_EQ(errors, expected);
    }
}

// These files fail before any Markdown is read, so reading on demand does not put the error off. A
// missing or oversized file is reported at the path in scene.yaml, bad bytes at their place in the
// page.
TEST(PagesWhenShown, AFileThatCannotBeReadAsTextIsStillALoadErrorAtItsPlace) {
    const struct Case {
        const char* name;
        // The row with the NUL gives its length, 24, since the constructor would otherwise stop at
        // the NUL. The oversized page has 1048577 bytes, one more than allowed.
        std::string markdown; // empty: no file at all
        std::string error;    // after the folder's path
    } cases[] = {
        {"a missing file", "",
         "/scene.yaml:7:18: content file 'content/page.md' cannot be read: No such file or "
         "directory"},
        {"a NUL byte", std::string("# Feeding\n\nEvery \0 hour\n", 24),
         "/content/page.md:3:7: the page holds a NUL byte"},
        {"bytes that are not UTF-8", "# Caf\xE9\n",
         "/content/page.md:1:6: the page holds invalid "
         "UTF-8 (byte 0xE9)"},
        {"a file past the limit", std::string(1024 * 1024 + 1, 'a'),
         "/scene.yaml:7:18: content file 'content/page.md' is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnePage folder(c.markdown);
        // The folder's constructor writes an empty page here too, so it is removed again to make
        // the file really missing.
        if (c.markdown.empty()) fs::remove(folder.page);
        std::vector<std::string> logged;
        PageOptions options;
        options.reading = PageReading::when_shown;
        options.log = [&](const LoadError& problem) { logged.push_back(problem.format()); };
        const LoadResult lazy = load_screens(folder.dir, app_components(), PictureCheck::header,
                                             system_files(), options);
        const LoadResult eager = load_screens(folder.dir, app_components());
        // Both loads must give the same single error, whichever way the pages are read.
        for (const LoadResult* loaded : {&lazy, &eager}) {
            ASSERT_EQ(loaded->errors.size(), 1u);
            EXPECT_EQ(loaded->errors[0].format(), folder.dir + c.error);
        }
        // What fails the load is returned as an error and must not be told a second time through
        // the log.
        EXPECT_EQ(logged, std::vector<std::string>{});
    }
}

// Follows one broken page through the program's own commands: --screenshot and --layout carry on,
// while --check refuses.
TEST(PagesWhenShown, TheProgramShowsABrokenPageAndTellsItOnceWhileCheckRefusesIt) {
    const OnePage folder("# Feeding\n\nFirst words.\n\n<div>\nboxed\n</div>\n");
    const std::string problem =
        folder.page + ":5:1: raw HTML cannot be shown in content; use Markdown instead\n";
    const std::string png = folder.dir + "/shot.png";
    const testing::ProgramResult shot =
        testing::run_cradle({"--screenshot", png, "--screens", folder.dir});
    EXPECT_EQ(shot.exit_code, 0) << shot.err;
    // Comparing the whole error output shows that the problem is told once and that nothing else
    // is written there.
    EXPECT_EQ(shot.err, problem);
    EXPECT_TRUE(fs::is_regular_file(png));

    const testing::ProgramResult layout =
        testing::run_cradle({"--layout", "--screens", folder.dir});
    EXPECT_EQ(layout.exit_code, 0) << layout.err;
    // The layout goes to standard output and still holds a rectangle for the page, while the
    // problem stays on the error output.
    EXPECT_NE(layout.out.find("rect Page "), std::string::npos) << layout.out;
    EXPECT_EQ(layout.err, problem);

    const testing::ProgramResult check = testing::run_cradle({"--check", "--screens", folder.dir});
    // The same page and the same message, but here the problem decides the exit code.
    EXPECT_EQ(check.exit_code, 1);
    EXPECT_EQ(check.err, problem);
}

} // namespace
} // namespace cradle
