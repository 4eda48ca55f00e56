// Random taps, back keys and frames mixed with window resizes of every
// shape: the layout stays finite and whatever a tap can reach is shown.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

#include "runtime/sdl/render/fonts.h"
#include "runtime/view/view.h"
#include "tests/support/app_harness.h"

namespace cradle {
namespace {

TEST(ResizeMonkey, LayoutHoldsThroughRandomResizesAndInput) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        const char* given = std::getenv("CRADLE_MONKEY_SEED");
        const unsigned seed =
            given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20261223u;
        std::cout << "resize monkey seed " << seed << '\n';
        std::mt19937 random(seed);
        FontLibrary fonts(default_font_folder());
        auto app = testing::AppHarness::shipped();
        app->runtime().ads().set_fill(false);
        app->start();
        View view(app->runtime().description(), fonts);
        const Layout& layout = view.layout();
        const auto count = static_cast<std::uint32_t>(app->runtime().graph().size());
        float w = 360, h = 720;
        int event = 0;
        for (; event < 3000 && !app->runtime().ended(); ++event) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " event " + std::to_string(event));
            switch (random() % 4) {
            case 0:
                w = static_cast<float>(200 + random() % 1000);
                h = static_cast<float>(200 + random() % 1800);
                fonts.set_scale(static_cast<float>(1 + random() % 3));
                view.rescaled();
                break;
            case 1: {
                // Not the ways out: the run is about staying in.
                const std::uint32_t control = static_cast<std::uint32_t>(random() % count);
                const std::string& id = app->runtime().graph().at({control}).id;
                if (id != "QuitYes" && id != "ExitButton") app->runtime().tap({control});
                break;
            }
            case 2: app->runtime().press_back(); break;
            default: app->runtime().frame(); break;
            }
            app->take();
            view.update(app->runtime().graph(), app->runtime().ads(), w, h);
            for (std::uint32_t e = 0; e < layout.size(); ++e) {
                const Layout::Placed& p = layout.at(e);
                if (!p.visible) continue;
                ASSERT_TRUE(std::isfinite(p.rect.x) && std::isfinite(p.rect.y) &&
                            std::isfinite(p.rect.w) && std::isfinite(p.rect.h))
                    << app->runtime().graph().at({e}).id;
                ASSERT_GE(p.rect.w, 0);
                ASSERT_GE(p.rect.h, 0);
            }
            const float x = static_cast<float>(random() % static_cast<unsigned>(w));
            const float y = static_cast<float>(random() % static_cast<unsigned>(h));
            if (const auto target = view.hit(x, y)) {
                EXPECT_TRUE(app->runtime().graph().is_active({*target}));
                EXPECT_TRUE(layout.at(*target).clip.contains(x, y));
            }
        }
        std::cout << "resize monkey: " << event << " events\n";
        EXPECT_EQ(event, 3000);
    }
    TTF_Quit();
}

} // namespace
} // namespace cradle
