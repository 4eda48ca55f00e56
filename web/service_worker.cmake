# Writes service-worker.js beside the page, its cache named after a digest of
# the files it keeps (cmake -P, after the page is linked).
#   -DSOURCE=web/service-worker.js.in -DOUTPUT=build/web/service-worker.js -DFOLDER=build/web
#   -DFILES=cradle.html,cradle.js,...   the files it keeps, a comma between each
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(CRADLE_WEB_FILES "")
foreach(file IN LISTS files)
    if(NOT EXISTS "${FOLDER}/${file}")
        message(FATAL_ERROR "${FOLDER}/${file}: the service worker is to keep it, and it is not there")
    endif()
    file(SHA256 "${FOLDER}/${file}" digest)
    string(APPEND digests "${digest}")
    if(NOT CRADLE_WEB_FILES STREQUAL "")
        string(APPEND CRADLE_WEB_FILES ",\n")
    endif()
    string(APPEND CRADLE_WEB_FILES "  '${file}'")
endforeach()
string(SHA256 CRADLE_WEB_DIGEST "${digests}")
string(SUBSTRING "${CRADLE_WEB_DIGEST}" 0 16 CRADLE_WEB_DIGEST)
configure_file("${SOURCE}" "${OUTPUT}" @ONLY)
