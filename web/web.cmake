# The browser build (the web preset, Emscripten's toolchain): where the wasm
# libraries are, and how the program becomes a page.
#
# scripts/install-web-deps builds SDL2, SDL2_ttf, FreeType, HarfBuzz, libpng,
# zlib, libyaml, cmark, libhyphen (with its en-US patterns) and libstemmer into
# a cache folder outside the tree; the same pkg_check_modules, find_package and
# find_library calls as the desktop's find them there.

if(DEFINED ENV{CRADLE_WEB_CACHE} AND NOT "$ENV{CRADLE_WEB_CACHE}" STREQUAL "")
    set(cradle_web_cache "$ENV{CRADLE_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cradle_web_cache "$ENV{XDG_CACHE_HOME}/cradle-web")
else()
    set(cradle_web_cache "$ENV{HOME}/.cache/cradle-web")
endif()
set(CRADLE_WEB_PREFIX "${cradle_web_cache}/prefix" CACHE PATH
    "Where scripts/install-web-deps installed the wasm libraries")
foreach(library libSDL2.a libSDL2_ttf.a libfreetype.a libharfbuzz.a libpng16.a libz.a
        libyaml.a libcmark.a libhyphen.a libstemmer.a ../share/hyphen/hyph_en_US.dic)
    if(NOT EXISTS "${CRADLE_WEB_PREFIX}/lib/${library}")
        message(FATAL_ERROR "${CRADLE_WEB_PREFIX}/lib/${library} is missing: "
            "run scripts/install-web-deps (CRADLE_WEB_CACHE names its folder)")
    endif()
endforeach()

# Emscripten's toolchain searches only its own sysroot; the prefix goes
# before it. The sysroot has an SDL2 package of its own, which stands for
# Emscripten's downloaded port (-sUSE_SDL=2): never that one.
list(PREPEND CMAKE_FIND_ROOT_PATH "${CRADLE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${CRADLE_WEB_PREFIX}")
set(SDL2_DIR "${CRADLE_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the web" FORCE)
set(ENV{PKG_CONFIG_LIBDIR} "${CRADLE_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Static libraries: what each needs in turn (libpng's zlib) comes along.
set(PKG_CONFIG_ARGN --static)

# Emscripten's optimiser, at link time, needs Debian's acorn (node-acorn),
# which a Node.js from elsewhere does not look for.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs")

# The runtime throws and catches (a null reference during an operation, a
# bad file); Emscripten leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The line of `text` (a file's) that `what` first appears on, for messages.
function(cradle_line_of text what result)
    string(FIND "${text}" "${what}" at)
    set(line 1)
    if(at GREATER 0)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX REPLACE "[^\n]" "" breaks "${before}")
        string(LENGTH "${breaks}" breaks)
        math(EXPR line "${breaks} + 1")
    endif()
    set(${result} ${line} PARENT_SCOPE)
endfunction()

# Where a file the page names comes from: the page's icons/NAME.png is
# data/icons/NAME/org.cradleguide.Cradle.png (drawn by scripts/draw-app-icon),
# and its screenshots/NAME.png is docs/screenshots/NAME.png (made by
# scripts/make-screenshots). tests/web/manifest_test.py reads them so too.
function(cradle_web_file_source name result)
    if(name MATCHES "^icons/([^.]+)\\.png$")
        set(from ${PROJECT_SOURCE_DIR}/data/icons/${CMAKE_MATCH_1}/org.cradleguide.Cradle.png)
    elseif(name MATCHES "^screenshots/([^/]+\\.png)$")
        set(from ${PROJECT_SOURCE_DIR}/docs/screenshots/${CMAKE_MATCH_1})
    else()
        set(${result} "" PARENT_SCOPE)
        return()
    endif()
    set(${result} ${from} PARENT_SCOPE)
endfunction()

# Every file the manifest names (its icons and screenshots) and every icon
# the page links to, each once; a name that is no such file, or one whose
# file is not in the tree, stops the configuring with the file and line
# that name it.
function(cradle_web_named_files result)
    set(manifest_file ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest)
    set(shell_file ${PROJECT_SOURCE_DIR}/web/shell.html)
    file(READ ${manifest_file} manifest)
    file(READ ${shell_file} shell)
    set(named "")
    set(where "")
    foreach(member icons screenshots)
        string(JSON count ERROR_VARIABLE error LENGTH "${manifest}" ${member})
        if(error)
            message(FATAL_ERROR "${manifest_file}: ${error}")
        endif()
        if(count EQUAL 0)
            continue()
        endif()
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON name ERROR_VARIABLE error GET "${manifest}" ${member} ${i} src)
            if(error)
                message(FATAL_ERROR "${manifest_file}: ${member}[${i}] has no src: ${error}")
            endif()
            cradle_line_of("${manifest}" "\"${name}\"" line)
            list(APPEND named ${name})
            list(APPEND where "${manifest_file}:${line}")
        endforeach()
    endforeach()
    string(REGEX MATCHALL "href=\"icons/[^\"]*\"" links "${shell}")
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^href=\"(.*)\"$" "\\1" name "${link}")
        cradle_line_of("${shell}" "${link}" line)
        list(APPEND named ${name})
        list(APPEND where "${shell_file}:${line}")
    endforeach()
    set(files "")
    foreach(name place IN ZIP_LISTS named where)
        cradle_web_file_source("${name}" from)
        if(from STREQUAL "")
            message(FATAL_ERROR "${place}: names ${name}, which is no file beside the page: "
                "those are icons/NAME.png (data/icons/NAME/org.cradleguide.Cradle.png) and "
                "screenshots/NAME.png (docs/screenshots/NAME.png)")
        endif()
        if(NOT EXISTS ${from})
            message(FATAL_ERROR "${place}: names ${name}, but ${from} is not there")
        endif()
        if(NOT name IN_LIST files)
            list(APPEND files ${name})
        endif()
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# The program as a page: cradle.html, cradle.js, cradle.wasm, and cradle.data
# with the screens at /screens and the fonts at /fonts, where the program
# looks for them in a page (app/screens_folder.cpp, runtime/sdl/render/fonts.cpp).
function(cradle_web_page target)
    set(web ${PROJECT_SOURCE_DIR}/web)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    target_link_options(${target} PRIVATE
        "SHELL:--shell-file ${web}/shell.html"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/screens@/screens"
        "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts"
        # Where the text layout reads the hyphenation patterns (CRADLE_HYPHEN_PATTERNS).
        "SHELL:--preload-file ${CRADLE_WEB_PREFIX}/share/hyphen/hyph_en_US.dic@/hyphen/hyph_en_US.dic"
        # The app keeps running after main returns: the browser calls its frames.
        -sEXIT_RUNTIME=0
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB
        # The values the reader keeps live in IndexedDB (web/shell.html).
        -lidbfs.js
        # Emscripten 3.1.6 calls htmlmin wrongly (a list inside its command).
        -sMINIFY_HTML=0)
    # Offline: the manifest and the files it and the page name beside the
    # page, and the service worker that keeps all but the screenshots,
    # written after each link.
    configure_file(${web}/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web}/shell.html)
    cradle_web_named_files(named)
    set(beside ${CMAKE_BINARY_DIR}/manifest.webmanifest)
    set(kept cradle.html cradle.js cradle.wasm cradle.data manifest.webmanifest)
    foreach(name IN LISTS named)
        cradle_web_file_source(${name} from)
        configure_file(${from} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
        list(APPEND beside ${CMAKE_BINARY_DIR}/${name})
        # The screenshots are for an install prompt, fetched by the browser
        # when it shows one; the app needs none of them offline, so a first
        # visit does not download them.
        if(NOT name MATCHES "^screenshots/")
            list(APPEND kept ${name})
        endif()
    endforeach()
    # One argument: the names, a comma between each.
    string(REPLACE ";" "," kept "${kept}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${web}/service-worker.js.in
            -DOUTPUT=${CMAKE_BINARY_DIR}/service-worker.js -DFOLDER=${CMAKE_BINARY_DIR}
            -DFILES=${kept} -P ${web}/service_worker.cmake
        COMMENT "Writing the service worker"
        VERBATIM)
    # The packed files are made at link time: a changed screen or page links again.
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/screens/*)
    # So do the files beside it, so that the service worker, written after the
    # link, always lists what the folder holds.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${packed}
        ${beside} ${web}/service-worker.js.in ${web}/service_worker.cmake)
endfunction()

# The page opened in headless Chromium, served from the build folder
# (ctest --preset web); the suite's own tests do not build for the browser.
enable_testing()
find_program(CRADLE_PYTHON python3 REQUIRED)
add_test(NAME web_first_frame
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/first_frame_test.py
        ${CMAKE_BINARY_DIR})
add_test(NAME web_page_input
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/page_input_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(web_first_frame web_page_input PROPERTIES TIMEOUT 180)
add_test(NAME web_offline
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/offline_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(web_offline PROPERTIES TIMEOUT 180)

# The page's pixels against the desktop program's --screenshot, when a
# desktop build is at hand (skipped otherwise).
set(CRADLE_DESKTOP_PROGRAM "${PROJECT_SOURCE_DIR}/build/debug/cradle" CACHE FILEPATH
    "The desktop build's program the page's pixels are compared with")
add_test(NAME web_same_pixels
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/same_pixels_test.py
        ${CMAKE_BINARY_DIR} ${CRADLE_DESKTOP_PROGRAM})
set_tests_properties(web_same_pixels PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
# The canvas at a phone's sizes, and below the smallest screen the app lays
# out, against the desktop's pictures; the page scrolled where it is small.
add_test(NAME web_page_size
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/page_size_test.py
        ${CMAKE_BINARY_DIR} ${CRADLE_DESKTOP_PROGRAM})
set_tests_properties(web_page_size PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME web_back_button
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/back_button_test.py
        ${CMAKE_BINARY_DIR} ${CRADLE_DESKTOP_PROGRAM})
set_tests_properties(web_back_button PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77)
add_test(NAME web_dial
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/dial_test.py
        ${CMAKE_BINARY_DIR} ${CRADLE_DESKTOP_PROGRAM})
set_tests_properties(web_dial PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77)
add_test(NAME web_headless_script
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/headless_script_test.py
        ${CMAKE_BINARY_DIR})
set_tests_properties(web_headless_script PROPERTIES TIMEOUT 300)
add_test(NAME web_kept_values
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/kept_values_test.py
        ${CMAKE_BINARY_DIR})
set_tests_properties(web_kept_values PROPERTIES TIMEOUT 180)
# The page's accessibility tree, as a screen reader reads it, from the app's
# mirror of its screen; the browser's dark mode, text size and less motion.
add_test(NAME web_reader
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/reader_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(web_reader PROPERTIES TIMEOUT 300)
# A phone's keyboard through the page's text input, into the search field.
add_test(NAME web_page_keys
    COMMAND ${CRADLE_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/page_keys_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(web_page_keys PROPERTIES TIMEOUT 180)
