#!/usr/bin/env python3
"""Once opened, the page opens again with no server to load from.

    offline_test.py BUILD_DIR

Opens cradle.html in headless Chromium and waits until the service worker
controls the page, has kept the page's files and Chromium finds nothing that
stands in the way of installing it to a home screen, nor anything wrong in
its manifest. Then the web server is ended, and the page is loaded again,
bypassing the browser's HTTP cache: only the service worker can give it its
files. The app must reach its first frame again,
with no error on the console. Every icon the manifest names and every icon
the page links to must be among the kept files, and load offline; the
manifest's screenshots are beside the page but not kept, since only an
install prompt shows them.
"""

import sys
import urllib.request

import devtools

# Every icon the page's manifest names and every icon the page links to, as addresses.
NAMED = ("fetch('manifest.webmanifest').then(r => r.json()).then(m =>"
         " m.icons.map(i => new URL(i.src, location.href).href)"
         ".concat(Array.from(document.querySelectorAll("
         "'link[rel~=icon], link[rel~=apple-touch-icon]'), l => l.href)))")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = []
    with devtools.Page(sys.argv[1], "cradle.html") as page:
        if page.wait_for("Module.cradleFirstFrame === true") is not True:
            print("FAIL: no first frame with the server up")
            return 1
        controlled = page.wait_for(
            "navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)",
            30)
        if controlled is not True:
            print("FAIL: no service worker came to control the page")
            print(page.console)
            return 1
        # What Chromium would say stands in the way of installing the page to
        # a home screen (the manifest, its icons, the worker): nothing.
        errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
        if errors:
            problems.append(f"the page cannot be installed: {errors}")
        # What Chromium's own reading of the manifest finds wrong in it: nothing.
        said = page.call("Page.getAppManifest")["errors"]
        if said:
            problems.append(f"Chromium finds faults in the manifest: {said}")
        kept = page.wait_for(
            "caches.keys().then(names => Promise.all(names.map(n => caches.open(n)"
            ".then(c => c.keys())))).then(lists => lists.flat().map(r => r.url))", 30)
        print(f"kept: {sorted(url.rsplit('/', 1)[-1] for url in kept or [])}")
        named = page.evaluate(NAMED)
        if not named:
            problems.append("the manifest and the page name no files")
        for url in named or []:
            if url not in (kept or []):
                problems.append(f"{url} is named by the manifest or the page but not kept")
        shots = page.evaluate(
            "fetch('manifest.webmanifest').then(r => r.json()).then(m =>"
            " Promise.all((m.screenshots || []).map(i => new URL(i.src, location.href).href)"
            ".map(u => fetch(u).then(r => [u, r.ok && r.headers.get('content-type')]))))")
        for url, kind in shots or []:
            if kind != "image/png":
                problems.append(f"the manifest's screenshot {url} is not served as a PNG: {kind}")
            if url in (kept or []):
                problems.append(f"the screenshot {url} is kept for offline, which needs none")
        address = page.evaluate("location.origin")
        page.stop_server()
        try:
            urllib.request.urlopen(address, timeout=2).close()
            print(f"FAIL: {address} still answers after the server ended")
            return 1
        except OSError:
            pass
        page.console.clear()
        page.reload()
        again = page.wait_for(
            "typeof window.cradleBeforeReload === 'undefined' && Module.cradleFirstFrame === true",
            60)
        if again is not True:
            problems.append("with no server, the page did not reach its first frame again")
        else:
            loaded = page.evaluate(
                f"({NAMED}).then(urls => Promise.all(urls.map(u => fetch(u)"
                ".then(r => [u, r.ok && r.headers.get('content-type')], () => [u, false]))))")
            for url, kind in loaded or []:
                if kind != "image/png":
                    problems.append(f"offline, {url} did not load as a PNG: {kind}")
        for kind, text in page.console:
            if kind in ("error", "exception"):
                problems.append(f"console error offline: {text}")
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("the page opened again with no server")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
