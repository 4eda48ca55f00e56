# The Android build, included by the top-level CMakeLists.txt when the NDK's
# toolchain is in use (Gradle runs it: android/app/build.gradle). The
# libraries the desktop takes from Debian are built here from source trees
# whose paths Gradle passes in; the app becomes libcradle.so, the library
# SDL's Java activity loads and enters. docs/android.md says which releases.

if(NOT ANDROID)
    message(FATAL_ERROR "CRADLE_AD_SDK=android builds only with the Android NDK's toolchain, through Gradle: see docs/android.md")
endif()

set(CRADLE_SDL2_SOURCE "" CACHE PATH "SDL 2.26.5 source tree")
set(CRADLE_SDL2_TTF_SOURCE "" CACHE PATH "SDL_ttf 2.20.1 source tree with external/freetype and external/harfbuzz")
set(CRADLE_LIBPNG_SOURCE "" CACHE PATH "libpng 1.6.39 source tree")
set(CRADLE_LIBYAML_SOURCE "" CACHE PATH "libyaml 0.2.5 source tree")
set(CRADLE_CMARK_SOURCE "" CACHE PATH "cmark 0.30.2 source tree")
# Each cache variable and the Gradle property that sets it.
foreach(tree SDL2:sdl2Source SDL2_TTF:sdl2TtfSource LIBPNG:libpngSource
             LIBYAML:libyamlSource CMARK:cmarkSource)
    string(REPLACE ":" ";" tree "${tree}")
    list(GET tree 0 name)
    list(GET tree 1 property)
    if(NOT EXISTS "${CRADLE_${name}_SOURCE}/CMakeLists.txt")
        message(FATAL_ERROR "CRADLE_${name}_SOURCE is \"${CRADLE_${name}_SOURCE}\", which holds no CMakeLists.txt: set the Gradle property cradle.${property} to that source tree (docs/android.md)")
    endif()
endforeach()

# The sub-builds' own options, set in the cache so that their option() calls
# keep them whatever policies those projects ask for.
function(cradle_force name value)
    set(${name} ${value} CACHE BOOL "set by android/cradle.cmake" FORCE)
endfunction()

# The rest of the build links the names the desktop's lookups give
# (SDL2::SDL2, PkgConfig::YAML, ...). Each is made here from the first of the
# sub-builds' own targets that exists; the names differ between releases.
function(cradle_provide name candidates)
    if(TARGET ${name})
        return()
    endif()
    foreach(candidate IN LISTS candidates)
        if(TARGET ${candidate})
            add_library(${name} INTERFACE IMPORTED GLOBAL)
            target_link_libraries(${name} INTERFACE ${candidate})
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "none of the targets ${candidates} was made by the source trees, so ${name} cannot be provided: check the releases against docs/android.md")
endfunction()

# Each source tree is added as SYSTEM (CMake 3.25), so that its headers are
# system headers to our code, as Debian's are on the desktop: our warnings,
# errors here, are not for their code.

# SDL as a shared library: its Java classes call into libSDL2.so by name.
cradle_force(SDL_SHARED ON)
cradle_force(SDL_STATIC OFF)
cradle_force(SDL_TEST OFF)
add_subdirectory(${CRADLE_SDL2_SOURCE} ${CMAKE_BINARY_DIR}/deps/sdl2 EXCLUDE_FROM_ALL SYSTEM)
# Before SDL_ttf: it looks for SDL only when this target is missing.
cradle_provide(SDL2::SDL2 "SDL2")

# Everything else is static, inside libcradle.so.
cradle_force(BUILD_SHARED_LIBS OFF)
cradle_force(SDL2TTF_VENDORED ON)
cradle_force(SDL2TTF_HARFBUZZ ON)
cradle_force(SDL2TTF_SAMPLES OFF)
cradle_force(SDL2TTF_INSTALL OFF)
add_subdirectory(${CRADLE_SDL2_TTF_SOURCE} ${CMAKE_BINARY_DIR}/deps/sdl2_ttf EXCLUDE_FROM_ALL SYSTEM)

# libpng reads the pictures (their check at load, and decoding them to draw)
# and writes screenshots; the NDK provides zlib.
cradle_force(PNG_SHARED OFF)
cradle_force(PNG_STATIC ON)
cradle_force(PNG_TESTS OFF)
cradle_force(PNG_EXECUTABLES OFF)
cradle_force(SKIP_INSTALL_ALL ON)
add_subdirectory(${CRADLE_LIBPNG_SOURCE} ${CMAKE_BINARY_DIR}/deps/libpng EXCLUDE_FROM_ALL SYSTEM)

cradle_force(CMARK_SHARED OFF)
cradle_force(CMARK_STATIC ON)
cradle_force(CMARK_TESTS OFF)
add_subdirectory(${CRADLE_LIBYAML_SOURCE} ${CMAKE_BINARY_DIR}/deps/libyaml EXCLUDE_FROM_ALL SYSTEM)
add_subdirectory(${CRADLE_CMARK_SOURCE} ${CMAKE_BINARY_DIR}/deps/cmark EXCLUDE_FROM_ALL SYSTEM)

cradle_provide(SDL2_ttf::SDL2_ttf "SDL2_ttf::SDL2_ttf-static;SDL2_ttf")
cradle_provide(PkgConfig::PNG "png_static;PNG::PNG;png")
cradle_provide(PkgConfig::YAML "yaml_static;yaml")
cradle_provide(PkgConfig::CMARK "cmark::cmark_static;libcmark_static;cmark_static")
# Their headers, where the sub-builds do not pass them on: libpng's
# pnglibconf.h and cmark's export header are generated in the build tree.
target_include_directories(PkgConfig::PNG INTERFACE
    ${CRADLE_LIBPNG_SOURCE} ${CMAKE_BINARY_DIR}/deps/libpng)
target_include_directories(PkgConfig::YAML INTERFACE ${CRADLE_LIBYAML_SOURCE}/include)
target_compile_definitions(PkgConfig::YAML INTERFACE YAML_DECLARE_STATIC)
target_include_directories(PkgConfig::CMARK INTERFACE
    ${CRADLE_CMARK_SOURCE}/src ${CMAKE_BINARY_DIR}/deps/cmark/src)
target_compile_definitions(PkgConfig::CMARK INTERFACE CMARK_STATIC_DEFINE)

# The app as SDL's activity loads it: app/main.cpp's main() (SDL_main once
# SDL.h has renamed it) in libcradle.so.
add_library(cradle_android SHARED app/main.cpp)
set_target_properties(cradle_android PROPERTIES OUTPUT_NAME cradle)
target_link_libraries(cradle_android PRIVATE cradle_app cradle_warnings)

# The ad network's Android SDK, over JNI (android/app/.../AdBridge.java).
if(CRADLE_AD_SDK STREQUAL "android")
    target_sources(cradle_sdl_platform PRIVATE ${PROJECT_SOURCE_DIR}/runtime/sdl/platform/android_ad_sdk.cpp)
    target_compile_definitions(cradle_sdl_platform PUBLIC CRADLE_AD_SDK_ANDROID)
endif()

# Screen readers (TalkBack) over the screen's semantics tree, and the
# device's font scale and dark mode at start-up, over JNI
# (android/app/.../ReaderBridge.java). Every Android build has them.
target_sources(cradle_sdl_platform PRIVATE
    ${PROJECT_SOURCE_DIR}/runtime/sdl/platform/android_reader.cpp
    ${PROJECT_SOURCE_DIR}/runtime/sdl/platform/java_text.cpp)
target_compile_definitions(cradle_sdl_platform PUBLIC CRADLE_ANDROID_READER)

# The command-line program is built here too (not by Gradle), for running
# headless scripts on a device over adb (docs/android.md). It keeps an
# ordinary main(), which SDL.h would otherwise rename to SDL_main.
target_compile_definitions(cradle PRIVATE SDL_MAIN_HANDLED)
