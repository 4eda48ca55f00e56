#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace cradle::testing {

// A test that opens the app's real window: SDL, its fonts and the PNG reader
// started for each test and ended after it, under an X server (the window
// tests run under tests/e2e/under_xvfb.sh).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(SDL_getenv("DISPLAY"), nullptr) << "run under tests/e2e/under_xvfb.sh";
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    }
    void TearDown() override {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
};

} // namespace cradle::testing
