# What a release build says of itself: the program's version, the package's,
# and the date every file of a package carries.
#
# CRADLE_VERSION: in the project's own git checkout, what `git describe`
# says of the commit built, without the tag's v: 0.2.0 at the tag v0.2.0,
# 0.2.0-3-gabc1234 three commits after it, the declared version and the
# commit (0.2.0-gabc1234) where no release tag is reachable. Without a
# checkout of its own (a source tarball, or a tree git will not read), the
# version project() declares. Changes not committed are not counted: a
# commit or a checkout configures the build again, an edit does not.
#
# CRADLE_PACKAGE_VERSION: CRADLE_VERSION as a Debian version, sorting after
# the release it follows (0.2.0+3.gabc1234).
#
# CRADLE_SOURCE_DATE_EPOCH: SOURCE_DATE_EPOCH where the environment sets it
# (dpkg-buildpackage does, from debian/changelog), else the last commit's
# time, else the time of debian/changelog's top entry.

set(CRADLE_VERSION "${PROJECT_VERSION}")
set(CRADLE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT CRADLE_SOURCE_DATE_EPOCH MATCHES "^([0-9]+)?$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${CRADLE_SOURCE_DATE_EPOCH}', not a number of seconds")
endif()

# Only the project's own checkout: a tarball unpacked inside another
# repository must not take that repository's history for its own.
set(cradle_git_checkout FALSE)
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE cradle_git_top OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE cradle_git_failed ERROR_QUIET)
    if(NOT cradle_git_failed)
        file(REAL_PATH "${cradle_git_top}" cradle_git_top)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" cradle_here)
        if(cradle_git_top STREQUAL cradle_here)
            set(cradle_git_checkout TRUE)
        endif()
    endif()
endif()

if(cradle_git_checkout)
    execute_process(COMMAND "${GIT_EXECUTABLE}" describe --tags --match "v[0-9]*" HEAD
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE cradle_described OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE cradle_git_failed ERROR_QUIET)
    if(NOT cradle_git_failed)
        string(REGEX REPLACE "^v" "" CRADLE_VERSION "${cradle_described}")
        # A release tag that says another version than the tree it tags
        # would give a program and a package that disagree.
        if(NOT CRADLE_VERSION MATCHES "-[0-9]+-g[0-9a-f]+$" AND
           NOT CRADLE_VERSION STREQUAL PROJECT_VERSION)
            message(FATAL_ERROR "the tag ${cradle_described} is on a tree whose project() "
                "declares version ${PROJECT_VERSION}")
        endif()
    else()
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short HEAD
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE cradle_commit OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE cradle_git_failed ERROR_QUIET)
        if(NOT cradle_git_failed)
            set(CRADLE_VERSION "${PROJECT_VERSION}-g${cradle_commit}")
        endif()
    endif()
    if(CRADLE_SOURCE_DATE_EPOCH STREQUAL "")
        execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct HEAD
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE CRADLE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
    # A new commit or checkout configures again, and so takes its version.
    execute_process(COMMAND "${GIT_EXECUTABLE}" symbolic-ref -q HEAD
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE cradle_branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(cradle_watched HEAD packed-refs)
    if(cradle_branch)
        list(APPEND cradle_watched "${cradle_branch}")
    endif()
    foreach(ref IN LISTS cradle_watched)
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --git-path "${ref}"
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE cradle_ref_file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        get_filename_component(cradle_ref_file "${cradle_ref_file}" ABSOLUTE
            BASE_DIR "${PROJECT_SOURCE_DIR}")
        if(EXISTS "${cradle_ref_file}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${cradle_ref_file}")
        endif()
    endforeach()
endif()

# A tarball's date: its changelog's top entry, " -- NAME <MAIL>  DATE".
if(CRADLE_SOURCE_DATE_EPOCH STREQUAL "")
    file(STRINGS "${PROJECT_SOURCE_DIR}/debian/changelog" cradle_signed
        REGEX "^ -- .*  [A-Z][a-z][a-z], " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*  " "" cradle_changelog_date "${cradle_signed}")
    if(NOT cradle_changelog_date STREQUAL "")
        execute_process(COMMAND date -u -d "${cradle_changelog_date}" +%s
            OUTPUT_VARIABLE CRADLE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
    if(NOT CRADLE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(WARNING "no date for a package's files: no git history, and no date in "
            "debian/changelog's top entry ('${cradle_changelog_date}'); set SOURCE_DATE_EPOCH")
        set(CRADLE_SOURCE_DATE_EPOCH "")
    endif()
endif()

string(REGEX REPLACE "^([^-]+)-" "\\1+" CRADLE_PACKAGE_VERSION "${CRADLE_VERSION}")
string(REPLACE "-" "." CRADLE_PACKAGE_VERSION "${CRADLE_PACKAGE_VERSION}")
message(STATUS "cradle ${CRADLE_VERSION} (package ${CRADLE_PACKAGE_VERSION}), files dated "
    "${CRADLE_SOURCE_DATE_EPOCH}")
