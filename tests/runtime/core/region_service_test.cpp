// The region service on its own: one `country` line for each change of
// country and none for the same one again, and placeholder words given to
// the scene's pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/region_service.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

TEST(RegionService, EachChangeOfCountryIsTracedOnce) {
    struct Case {
        const char* what;
        std::vector<const char*> set;
        const char* country;
        Lines trace;
    };
    const Case cases[] = {
        {"never set", {}, "", {}},
        {"unknown again", {""}, "", {}},
        {"one country", {"GB"}, "GB", {"country GB"}},
        {"the same country twice", {"GB", "GB"}, "GB", {"country GB"}},
        {"another one", {"GB", "US"}, "US", {"country GB", "country US"}},
        {"back to unknown", {"IE", ""}, "", {"country IE", "country none"}},
        {"anywhere else", {"other", "other"}, "other", {"country other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceRecorder trace;
        SceneDescription scene;
        SceneGraph graph(scene);
        RegionService region(trace, graph, scene.size_figures);
        for (const char* code : c.set) region.set_country(code);
        EXPECT_EQ(region.country(), c.country);
        EXPECT_EQ(trace.lines, c.trace);
    }
}

TEST(RegionService, TheLocaleIsTheDevicesAndWordsGoToThePages) {
    TraceRecorder trace;
    SceneDescription scene;
    SceneGraph graph(scene);
    RegionService region(trace, graph, scene.size_figures);
    EXPECT_EQ(region.system_locale(), "");
    region.set_system_locale("en_GB.UTF-8");
    EXPECT_EQ(region.system_locale(), "en_GB.UTF-8");

    const std::uint64_t before = graph.revision();
    region.set_placeholder_words("emergency_number", "999");
    ASSERT_NE(graph.placeholder_words().find("emergency_number"), nullptr);
    EXPECT_EQ(*graph.placeholder_words().find("emergency_number"), "999");
    EXPECT_NE(graph.revision(), before) << "the pages are laid out again";
    const std::uint64_t given = graph.revision();
    region.set_placeholder_words("emergency_number", "999");
    EXPECT_EQ(graph.revision(), given) << "the same words again change nothing";
    EXPECT_TRUE(trace.lines.empty()) << "neither is traced";
}

} // namespace
} // namespace cradle
