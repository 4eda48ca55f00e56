// Pages of one letter followed by twenty thousand characters that take next
// to no room, laid out with the real fonts. Joiners are cut into pieces the
// font shapes quickly, and every piece, measured again by SDL_ttf as it is
// drawn, ends inside the line; accents piled on the letter are cut to the
// few that are drawn, and the line holds them.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "runtime/load/markdown_reader.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/graphemes.h"
#include "runtime/view/text_layout.h"

namespace cradle {
namespace {

// The real measurer, with the longest text it was handed.
class Watched final : public TextMeasurer {
public:
    explicit Watched(FontLibrary& fonts) : fonts_(fonts) {}
    float width(std::string_view text, const FontFace& face) override {
        longest = std::max(longest, text.size());
        return fonts_.width(text, face);
    }
    float line_height(const FontFace& face) override { return fonts_.line_height(face); }
    float pixel() override { return fonts_.pixel(); }
    std::size_t longest = 0;

private:
    FontLibrary& fonts_;
};

TEST(LongWordFit, AccentedLetterPageFitsItsLinesWithTheRealFont) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        FontLibrary fonts{default_font_folder()};
        const struct Case {
            const char* name;
            std::string after;
            // How many of what follows the letter are drawn.
            std::size_t drawn;
        } cases[] = {
            {"joiners", "\xE2\x80\x8D", 20'000},
            {"accents", "\xCC\x81", static_cast<std::size_t>(max_drawn_marks)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::string page = "Before it: ";
            std::string word = "a";
            for (int i = 0; i < 20'000; ++i) word += c.after;
            page += word + " and after.\n";
            RichDocument doc;
            LoadErrors errors;
            ASSERT_TRUE(read_markdown(page, "long.md", doc, errors));
            const float max_width = 320;
            Watched measurer(fonts);
            const TextBlock block = lay_out_document(
                doc, WrapStyle{FontFace{17}, Color{}, TextAlign::left, 1.4f}, max_width, measurer);
            EXPECT_LE(measurer.longest, 256u);
            std::string joined;
            float bottom = 0;
            for (const PlacedRun& run : block.runs) {
                joined += run.text;
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(fonts.font(run.face), run.text.c_str(), &w, &h), 0);
                EXPECT_LE(run.x + static_cast<float>(w), max_width) << run.text.size() << " bytes";
                bottom = std::max(bottom, run.y + run.height);
            }
            // Every character drawn is drawn once; a space where a line
            // breaks is not.
            std::string expected =
                "Before it: " + word.substr(0, 1 + c.drawn * c.after.size()) + " and after.";
            std::erase(expected, ' ');
            std::erase(joined, ' ');
            EXPECT_TRUE(joined == expected)
                << joined.size() << " bytes drawn of " << expected.size();
            EXPECT_LE(bottom, block.height + 1e-3f);
        }
    }
    TTF_Quit();
}

} // namespace
} // namespace cradle
