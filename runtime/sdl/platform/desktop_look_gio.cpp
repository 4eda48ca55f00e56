#include "runtime/sdl/platform/desktop_look.h"

#include <X11/Xlib.h>
#include <gio/gio.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace cradle {

namespace {

// X's resources as a desktop without GNOME's settings leaves them: Xft.dpi
// is the text's dots an inch, 96 at 100%. None without an X display.
int xft_text_percent() {
    const char* where = std::getenv("DISPLAY");
    if (where == nullptr || *where == '\0') return 100;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 100;
    int percent = 100;
    if (const char* resources = XResourceManagerString(display)) {
        std::istringstream lines(resources);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Xft.dpi:", 0) != 0) continue;
            const double dpi = std::atof(line.c_str() + 8);
            if (dpi > 0) percent = static_cast<int>(std::lround(dpi * 100 / 96));
        }
    }
    XCloseDisplay(display);
    return percent;
}

} // namespace

Reading::SystemLook desktop_look() {
    Reading::SystemLook look;
    constexpr const char* schema_id = "org.gnome.desktop.interface";
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // GSettings ends the program on a schema that is not installed: asked first.
    GSettingsSchema* schema =
        source == nullptr ? nullptr : g_settings_schema_source_lookup(source, schema_id, TRUE);
    if (schema == nullptr) {
        look.text_percent = xft_text_percent();
        return look;
    }
    GSettings* settings = g_settings_new(schema_id);
    if (g_settings_schema_has_key(schema, "text-scaling-factor")) {
        const double factor = g_settings_get_double(settings, "text-scaling-factor");
        if (factor > 0) look.text_percent = static_cast<int>(std::lround(factor * 100));
    }
    if (g_settings_schema_has_key(schema, "color-scheme")) {
        gchar* scheme = g_settings_get_string(settings, "color-scheme");
        look.dark = std::strcmp(scheme, "prefer-dark") == 0;
        g_free(scheme);
    }
    g_object_unref(settings);
    g_settings_schema_unref(schema);
    return look;
}

} // namespace cradle
