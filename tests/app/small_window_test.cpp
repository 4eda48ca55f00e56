// The program in the smallest window it allows, with the largest text: the
// reader can still reach the text size controls and lower the size with
// them, is told why the text is smaller than chosen, and an interstitial's
// words stay inside its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/io/png_reader.h"
#include "tests/support/run_program.h"

namespace cradle {
namespace {

using testing::run_cradle;

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SmallWindow, TheTextSizeControlsCanBeReachedAndSayWhyTheTextIsSmaller) {
    const std::string folder = testing::make_temp_folder("small-window");
    const std::string script = folder + "/lower.script";
    // Presses are a finger's on the laid-out screen: each control is
    // scrolled into view and must be the one under the finger.
    testing::write_file(script, "ads fill no\nframe\npress SideMenuButtonTwo\nframe\n"
                                "press SourcesReadingButton\nframe\n"
                                "press TextSmaller\nframe\npress TextSize100\nframe\n");
    const auto run =
        run_cradle({"--headless", "--size", "320x360", "--text-size", "200", "--script", script});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> trace = testing::split_lines(run.out);
    for (const char* line : {"show TextSizeRoomNote", "reading 175 light", "reading 100 light",
                             "hide TextSizeRoomNote"})
        EXPECT_TRUE(has_line(trace, line)) << "no '" << line << "' in\n" << run.out;
    for (const std::string& line : trace)
        EXPECT_EQ(line.rfind("note tap-ignored", 0), std::string::npos) << line;

    // A phone's window has room for the chosen size: no note.
    const auto phone =
        run_cradle({"--headless", "--size", "412x915", "--text-size", "200", "--script", script});
    ASSERT_EQ(phone.exit_code, 0) << phone.err;
    EXPECT_FALSE(has_line(testing::split_lines(phone.out), "show TextSizeRoomNote")) << phone.out;
}

// The card is found by its colour; everything drawn outside it, below the
// close control's row, must be the scrim alone.
TEST(SmallWindow, AnInterstitialsWordsStayInItsCard) {
    const std::string folder = testing::make_temp_folder("small-interstitial");
    const std::string script = folder + "/ad.script";
    testing::write_file(script, "frame\ncall AdManager.ShowVideo\n");
    for (const char* size : {"320x360", "360x720"}) {
        SCOPED_TRACE(size);
        const std::string png = folder + "/ad-" + size + ".png";
        const auto run = run_cradle({"--screenshot", png, "--size", size, "--script", script});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        RgbaPicture picture;
        std::string error;
        ASSERT_TRUE(decode_png(testing::read_file(png), 1u << 22, picture, error)) << error;
        auto at = [&](int x, int y) {
            const std::uint8_t* p = &picture.pixels[(y * picture.width + x) * 4];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        const std::vector<int> card_fill{0xe9, 0xe9, 0xec};
        int top = picture.height, bottom = -1;
        for (int y = 0; y < picture.height; ++y) {
            if (at(picture.width / 2, y) == card_fill) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_LT(top, bottom) << "no card";
        const std::vector<int> scrim = at(2, picture.height - 2);
        // Below the close control (16 + 48 units, and a little).
        int spilt = 0;
        for (int y = 72; y < picture.height; ++y) {
            if (y >= top - 2 && y <= bottom + 2) continue;
            for (int x = 0; x < picture.width; ++x) spilt += at(x, y) != scrim ? 1 : 0;
        }
        EXPECT_EQ(spilt, 0) << "pixels drawn outside the card, which runs from " << top << " to "
                            << bottom;
    }
}

} // namespace
} // namespace cradle
