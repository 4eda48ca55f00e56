package org.cradleguide.cradle;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The app's one activity: SDL's activity runs our library's main() on its own thread. Window,
 * input, lifecycle and the back key are SDL's and the native code's business; this class adds
 * only what screen readers see of SDL's surface (ReaderBridge).
 */
public class CradleActivity extends SDLActivity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // SDL makes its surface in onCreate, unless its libraries did not load, when it shows
        // an error instead and there is nothing to read.
        if (mSurface != null) ReaderBridge.attach(mSurface);
    }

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
