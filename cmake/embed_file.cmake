# embed_file(<target> <file> <symbol>): compiles <file>'s bytes into <target>
# as `extern const unsigned char <symbol>[]` and `<symbol>_size`, so a
# program carries a small asset without a path to find it by at run time.
# The C++ file is written again when the asset changes.
function(embed_file target file symbol)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
        bytes "${bytes}")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
    set(text "// Made by cmake/embed_file.cmake from ${file}.\n#include <cstddef>\n")
    string(APPEND text "extern const unsigned char ${symbol}[];\n")
    string(APPEND text "extern const std::size_t ${symbol}_size;\n")
    string(APPEND text "const unsigned char ${symbol}[] = {\n${bytes}\n};\n")
    string(APPEND text "const std::size_t ${symbol}_size = ${size};\n")
    if(EXISTS ${out})
        file(READ ${out} old)
    endif()
    if(NOT "${old}" STREQUAL "${text}")
        file(WRITE ${out} "${text}")
    endif()
    target_sources(${target} PRIVATE ${out})
endfunction()
