// Screenshots through the program, at the scales phones have: the picture
// has the asked size, and text is drawn at that resolution, not enlarged.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface load_png(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (raw == nullptr) return Surface(nullptr, SDL_FreeSurface);
    Surface rgba(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return rgba;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The rect of `element` in pixels at `scale`, from --layout.
Box rect_of(const std::string& element, const std::string& scale) {
    const testing::ProgramResult r = testing::run_cradle({"--layout", "--scale", scale});
    std::istringstream in(r.out);
    std::string word, id;
    Box b;
    while (in >> word >> id >> b.x >> b.y >> b.w >> b.h) {
        if (id == element) return b;
    }
    ADD_FAILURE() << "no rect for " << element;
    return {};
}

// Of the pixels that differ from the background, how many are part-way
// between it and the ink: anti-aliased edges. Text drawn at its size keeps
// edges about a pixel wide, so the share falls as the scale grows; enlarged
// text keeps it the same.
double edge_share(const SDL_Surface& s, Box b) {
    const auto* pixels = static_cast<const std::uint8_t*>(s.pixels);
    auto lum = [&](int x, int y) {
        const std::uint8_t* p = pixels + y * s.pitch + x * 4;
        return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    };
    const double background = lum(b.x + 1, b.y + 1);
    double ink = background;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) ink = std::min(ink, lum(x, y));
    int marked = 0, edges = 0;
    for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x < b.x + b.w; ++x) {
            const double t = (background - lum(x, y)) / std::max(1.0, background - ink);
            if (t > 0.1) ++marked;
            if (t > 0.1 && t < 0.9) ++edges;
        }
    }
    return marked == 0 ? 1.0 : static_cast<double>(edges) / marked;
}

TEST(Screenshot, EachScaleGivesItsSizeAndSharpText) {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    const std::string dir = testing::make_temp_folder("scales");
    double shares[4] = {};
    for (int scale = 1; scale <= 3; ++scale) {
        SCOPED_TRACE(scale);
        const std::string file = dir + "/home@" + std::to_string(scale) + "x.png";
        const testing::ProgramResult r =
            testing::run_cradle({"--screenshot", file, "--scale", std::to_string(scale)});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        Surface png = load_png(file);
        ASSERT_TRUE(png) << IMG_GetError();
        EXPECT_EQ(png->w, 360 * scale);
        EXPECT_EQ(png->h, 720 * scale);
        const Box title = rect_of("HomeTitle", std::to_string(scale));
        ASSERT_GT(title.w, 0);
        shares[scale] = edge_share(*png, title);
    }
    // The same home at scale 1, merely enlarged twice, keeps its share: the
    // measure tells drawn-at-size from enlarged.
    Surface small = load_png(dir + "/home@1x.png");
    ASSERT_TRUE(small);
    Surface enlarged(
        SDL_CreateRGBSurfaceWithFormat(0, small->w * 2, small->h * 2, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    ASSERT_EQ(SDL_BlitScaled(small.get(), nullptr, enlarged.get(), nullptr), 0);
    Box title = rect_of("HomeTitle", "1");
    title = {title.x * 2, title.y * 2, title.w * 2, title.h * 2};
    EXPECT_NEAR(edge_share(*enlarged, title), shares[1], shares[1] * 0.1);
    EXPECT_LT(shares[2], shares[1] * 0.8) << shares[1] << " " << shares[2];
    EXPECT_LT(shares[3], shares[2] * 0.9) << shares[2] << " " << shares[3];
    IMG_Quit();
}

TEST(Screenshot, OtherSizesAndAScriptAreHonoured) {
    const std::string dir = testing::make_temp_folder("sizes");
    testing::write_file(dir + "/quit.script", "key back\nframe\n");
    const std::string file = dir + "/quit.png";
    const testing::ProgramResult r = testing::run_cradle(
        {"--screenshot", file, "--size", "412x915", "--script", dir + "/quit.script"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    Surface png = load_png(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 412);
    EXPECT_EQ(png->h, 915);
    // The quit panel is on the picture: --layout after the same script shows it.
    const testing::ProgramResult layout =
        testing::run_cradle({"--layout", "--size", "412x915", "--script", dir + "/quit.script"});
    EXPECT_NE(layout.out.find("rect QuitPanel "), std::string::npos);
    EXPECT_EQ(testing::run_cradle({"--screenshot", "/nonexistent/dir/x.png"}).exit_code, 1);
}

// The program draws and writes pictures with libpng itself: the dynamic
// loader's own account of a screenshot run names every library it loads.
TEST(Screenshot, IsWrittenWithoutLoadingSdlImage) {
    const std::string file = testing::make_temp_folder("libraries") + "/home.png";
    testing::RunEnvironment environment;
    environment.set = {{"LD_DEBUG", "files"}};
    const testing::GuardedResult r = testing::run_cradle({"--screenshot", file}, environment);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("libSDL2_ttf"), std::string::npos) << "the loader's account is there";
    EXPECT_NE(r.err.find("libpng16"), std::string::npos);
    EXPECT_EQ(r.err.find("libSDL2_image"), std::string::npos);
    Surface png = load_png(file);
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, 360);
}

TEST(Screenshot, TourWritesOnePicturePerScreen) {
    const std::string dir = testing::make_temp_folder("tour");
    const testing::ProgramResult r = testing::run_cradle({"--tour", dir});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        pictures += entry.path().extension() == ".png";
    // home, 13 topics, 39 weeks, 6 panels of the three pairs, help with calls
    // and without, its numbers' entry and its first aid, a search, the week
    // card's entry, a date it refused and Forget's question, the text size and
    // theme, quit, interstitial
    EXPECT_EQ(pictures, 1 + 13 + 39 + 6 + 2 + 2 + 2 + 2 + 1 + 1 + 1);
    for (const char* name :
         {"home", "topic-childbirth", "week-01", "week-39", "quit", "interstitial", "side-menu-two",
          "help", "help-without-calls", "help-your-numbers", "help-first-aid", "search",
          "week-card-entry", "week-card-refused", "week-card-forget", "text-size-and-theme"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/" + name + ".png")) << name;
}

} // namespace
} // namespace cradle
