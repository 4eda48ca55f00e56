# Writes service-worker.js beside the page, its cache named after a digest of
# the files it keeps (cmake -P, after the page is linked).
#   -DSOURCE=web/service-worker.js.in -DOUTPUT=build/web/service-worker.js -DFOLDER=build/web
set(digests "")
foreach(file cradle.html cradle.js cradle.wasm cradle.data manifest.webmanifest
        icons/128x128.png icons/192x192.png icons/256x256.png icons/512x512.png)
    file(SHA256 "${FOLDER}/${file}" digest)
    string(APPEND digests "${digest}")
endforeach()
string(SHA256 CRADLE_WEB_DIGEST "${digests}")
string(SUBSTRING "${CRADLE_WEB_DIGEST}" 0 16 CRADLE_WEB_DIGEST)
configure_file("${SOURCE}" "${OUTPUT}" @ONLY)
