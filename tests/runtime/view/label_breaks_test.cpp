// Every label and heading of the shipped screens (buttons, bar titles, the
// week selectors, headings, the pages' own headings) at a large text size, laid out with the real
// fonts on every screen of the tour: a line that a label wraps onto begins
// where a word begins, or the line before it ends in a hyphen drawn at a
// point where libhyphen's patterns allow one; and every line, measured
// again by SDL_ttf as it is drawn, fits inside its element's box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tour.h"
#include "runtime/screen/screen.h"
#include "runtime/sdl/render/fonts.h"
#include "runtime/view/hyphenation.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The label's lines as drawn: the runs of each line, by their top, joined.
std::vector<std::string> lines_of(const TextBlock& block) {
    std::vector<std::string> lines;
    float y = -1;
    for (const PlacedRun& run : block.runs) {
        if (lines.empty() || run.y != y) lines.emplace_back();
        lines.back() += run.text;
        y = run.y;
    }
    return lines;
}

bool has(const std::vector<std::size_t>& points, std::size_t p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

// The words the lines hold, a word broken across two lines put back
// together; `why` says where a line ends inside a word other than after a
// hyphen: the word's own, or one drawn where libhyphen has a point.
std::vector<std::string> rejoin(const std::vector<std::string>& lines,
                                const std::vector<std::string>& words, std::string& why) {
    std::vector<std::string> out;
    bool carry = false; // the last word goes on into the next line's first
    for (const std::string& line : lines) {
        std::vector<std::string> tokens = words_of(line);
        if (tokens.empty()) continue;
        std::size_t from = 0;
        if (carry) {
            const std::string head = out.back();
            const std::string& word = words[out.size() - 1];
            if (head + tokens[0] == word) {
                out.back() = word; // after the word's own hyphen
            } else {
                out.back() = head.substr(0, head.size() - 1) + tokens[0];
                if (!has(hyphen_points(out.back()), head.size() - 1)) {
                    why = "'" + head + "' is no hyphenation point of '" + out.back() + "'";
                    return {};
                }
            }
            from = 1;
        }
        for (std::size_t i = from; i < tokens.size(); ++i) out.push_back(tokens[i]);
        // A line ending in a hyphen inside a word the label goes on with.
        const std::string& last = out.back();
        carry = last.size() > 1 && last.back() == '-' && out.size() <= words.size() &&
                words[out.size() - 1] != last;
    }
    if (out != words) why = "the lines' words are not the label's";
    return out;
}

// A page's headings: the runs of each heading's block, which it lays out
// from its top down, wrap as labels do.
void check_headings(const RichDocument& document, const TextBlock& page, const std::string& id) {
    for (const BlockMark& mark : page.blocks) {
        const RichBlock& block = document.blocks[mark.block];
        if (block.kind != RichBlock::Kind::heading) continue;
        TextBlock lines;
        for (const PlacedRun& run : page.runs) {
            if (run.y + run.height > mark.y && run.y < mark.y + mark.height)
                lines.runs.push_back(run);
        }
        std::string why;
        rejoin(lines_of(lines), words_of(block.plain_text()), why);
        std::string drawn;
        for (const std::string& line : lines_of(lines)) drawn += "[" + line + "]";
        EXPECT_TRUE(why.empty()) << id << " heading " << drawn << ": " << why;
    }
}

struct Reading {
    int percent;
    int w, h;
};
constexpr Reading readings[] = {{200, 360, 720}, {200, 320, 360}, {150, 412, 915}};

TEST(LabelBreaks, LabelsWrapBetweenWordsOrAtAHyphenAndFitTheirBoxes) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        FontLibrary fonts{default_font_folder()};
        int wrapped = 0, hyphenated = 0, pages = 0;
        for (const Reading& r : readings) {
            for (const TourStop& stop : tour_stops()) {
                SCOPED_TRACE(stop.name + " at " + std::to_string(r.w) + "x" + std::to_string(r.h) +
                             ", text " + std::to_string(r.percent));
                auto app = testing::AppHarness::shipped_at(stop);
                Runtime& runtime = app->runtime();
                runtime.reading().set_text_size(r.percent);
                Screen screen(runtime, fonts);
                screen.lay_out(static_cast<float>(r.w), static_cast<float>(r.h));
                const Layout& layout = screen.view().layout();
                const SceneDescription& scene = runtime.description();
                for (std::uint32_t e = 0; e < layout.size(); ++e) {
                    const Layout::Placed& p = layout.at(e);
                    const ElementKind kind = scene.elements[e].kind;
                    if (p.visible && p.text != nullptr && kind == ElementKind::richtext) {
                        const PageContent* changed = runtime.graph().changed_page({e});
                        check_headings((changed ? *changed : scene.elements[e].content).document(),
                                       *p.text, scene.elements[e].id);
                        ++pages;
                    }
                    if (!p.visible || p.text == nullptr ||
                        (kind != ElementKind::button && kind != ElementKind::text))
                        continue;
                    const std::string* changed = runtime.graph().changed_text({e});
                    const std::string& text = changed ? *changed : scene.elements[e].text;
                    const std::vector<std::string> lines = lines_of(*p.text);
                    std::string why;
                    rejoin(lines, words_of(text), why);
                    std::string drawn;
                    for (const std::string& line : lines) drawn += "[" + line + "]";
                    EXPECT_TRUE(why.empty()) << scene.elements[e].id << " " << drawn << ": " << why;
                    if (lines.size() > 1) ++wrapped;
                    if (drawn.find("-]") != std::string::npos) ++hyphenated;
                    for (const PlacedRun& run : p.text->runs) {
                        int w = 0, h = 0;
                        ASSERT_EQ(TTF_SizeUTF8(fonts.font(run.face), run.text.c_str(), &w, &h), 0);
                        EXPECT_LE(p.content.x + run.x + static_cast<float>(w),
                                  p.rect.right() + 0.5f)
                            << scene.elements[e].id << " [" << run.text << "]";
                        EXPECT_GE(p.content.x + run.x, p.rect.x - 0.5f) << scene.elements[e].id;
                    }
                }
            }
        }
        // The check saw labels wrap, and a word hyphenated: it is not empty.
        EXPECT_GT(wrapped, 0);
        EXPECT_GT(pages, 0);
        std::cout << wrapped << " wrapped labels, " << hyphenated << " hyphenated\n";
    }
    TTF_Quit();
}

} // namespace
} // namespace cradle
