# Read by cpack as it makes the .deb (CPACK_PROJECT_CONFIG_FILE). Every file
# in the package, and the package's own members, carry the source's date
# (cmake/release.cmake), which CPack's archives take from SOURCE_DATE_EPOCH:
# a package built again from the same source is the same, byte for byte.
if(CPACK_CRADLE_SOURCE_DATE_EPOCH STREQUAL "")
    message(FATAL_ERROR "no date for the package's files: configure with SOURCE_DATE_EPOCH "
        "set, in a git checkout, or with a dated entry at the top of debian/changelog")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_CRADLE_SOURCE_DATE_EPOCH}")
