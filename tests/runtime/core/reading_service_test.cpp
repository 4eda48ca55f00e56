// The reading service on its own: the text size held between 100 and 200,
// one `reading` line for each change naming both settings, and the size
// shown on a screen, which the banners' strip takes room from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ad_networks/simulated_ad_network.h"
#include "runtime/reading_service.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

TEST(ReadingService, TheSizeIsHeldInRangeAndOnlyAChangeIsTraced) {
    struct Case {
        const char* what;
        std::vector<int> asked;
        int size;
        Lines trace;
    };
    const Case cases[] = {
        {"nothing asked: the scene's own size", {}, 100, {}},
        {"in range", {150}, 150, {"reading 150 light"}},
        {"above the range", {250}, 200, {"reading 200 light"}},
        {"below the range is the size it already has", {50}, 100, {}},
        {"the same size again", {125, 125}, 125, {"reading 125 light"}},
        {"two sizes that clamp alike", {300, 201}, 200, {"reading 200 light"}},
        {"back down to the bottom", {175, 0}, 100, {"reading 175 light", "reading 100 light"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceRecorder trace;
        SimulatedAdNetwork ads(trace);
        ReadingService reading(trace, ads);
        for (int percent : c.asked) reading.set_text_size(percent);
        EXPECT_EQ(reading.text_size(), c.size);
        EXPECT_EQ(reading.shown_text_size(), c.size) << "no screen told: any size has room";
        EXPECT_EQ(trace.lines, c.trace);
    }
}

TEST(ReadingService, EachLineNamesTheWholeLook) {
    TraceRecorder trace;
    SimulatedAdNetwork ads(trace);
    ReadingService reading(trace, ads);
    reading.set_dark(false);
    reading.set_dark(true);
    reading.set_dark(true);
    reading.set_text_size(125);
    reading.set_dark(false);
    EXPECT_FALSE(reading.dark());
    EXPECT_EQ(trace.lines, (Lines{"reading 100 dark", "reading 125 dark", "reading 125 light"}));
}

TEST(ReadingService, TheShownSizeIsWhatTheScreenHasRoomFor) {
    struct Case {
        const char* what;
        int size;
        float width, height;
        bool banner;
        int shown;
    };
    // A 320-unit screen at 200% is 160 across, under the 170 a page needs;
    // at 175% it is 183 across and 325 tall, enough for a narrow screen.
    // 800 x 420 at 200% is 400 across and 210 tall, a wide screen's 200 and
    // more; the banner's 60-unit strip leaves 180, and 175% the room.
    const Case cases[] = {
        {"a phone at the largest size", 200, 320, 568, false, 175},
        {"a phone at a size it has room for", 150, 320, 568, false, 150},
        {"a large window", 200, 1000, 800, false, 200},
        {"a screen smaller than the smallest keeps 100", 200, 100, 100, false, 100},
        {"a screen of no width is not known yet", 200, 0, 568, false, 200},
        {"a screen of no height is not known yet", 200, 320, 0, false, 200},
        {"a short wide window without a banner", 200, 800, 420, false, 200},
        {"the same with the banner's strip taken", 200, 800, 420, true, 175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceRecorder trace;
        SimulatedAdNetwork ads(trace);
        if (c.banner) {
            ads.initialize("banner-unit", "interstitial-unit");
            ads.show_banner({320, 50, AdAnchor::bottom_center, 5, "defaultBanner"});
            ads.begin_frame();
            ASSERT_EQ(banner_strip(ads), 60);
        }
        ReadingService reading(trace, ads);
        reading.set_text_size(c.size);
        reading.set_screen(c.width, c.height);
        EXPECT_EQ(reading.shown_text_size(), c.shown);
        EXPECT_EQ(reading.text_size(), c.size) << "the reader's choice stays as it is";
    }
}

TEST(ReadingService, TheReadersChoiceComesBackWhenTheScreenGrows) {
    TraceRecorder trace;
    SimulatedAdNetwork ads(trace);
    ReadingService reading(trace, ads);
    reading.set_text_size(200);
    reading.set_screen(320, 568);
    EXPECT_EQ(reading.shown_text_size(), 175);
    reading.set_screen(1000, 800);
    EXPECT_EQ(reading.shown_text_size(), 200);
    EXPECT_EQ(trace.lines, (Lines{"reading 200 light"})) << "the screen's size is not traced";
}

} // namespace
} // namespace cradle
