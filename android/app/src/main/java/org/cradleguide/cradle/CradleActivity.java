package org.cradleguide.cradle;

import org.libsdl.app.SDLActivity;

/**
 * The app's one activity: SDL's activity runs our library's main() on its own thread. Window,
 * input, lifecycle and the back key are SDL's and the native code's business, not this class's.
 */
public class CradleActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // The C++ runtime first (the app is built with c++_shared), then SDL, then the app, which
        // links SDL_ttf, libpng and the rest in statically.
        return new String[] {"c++_shared", "SDL2", "cradle"};
    }

    @Override
    protected String getMainFunction() {
        // app/main.cpp's main(): SDL.h renames it SDL_main on Android.
        return "SDL_main";
    }
}
