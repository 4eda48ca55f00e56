#include "runtime/sdl/platform/desktop_look.h"

#include <gio/gio.h>

#include <cmath>
#include <cstring>

namespace cradle {

Reading::SystemLook desktop_look() {
    Reading::SystemLook look;
    constexpr const char* schema_id = "org.gnome.desktop.interface";
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // GSettings ends the program on a schema that is not installed: asked first.
    GSettingsSchema* schema =
        source == nullptr ? nullptr : g_settings_schema_source_lookup(source, schema_id, TRUE);
    if (schema == nullptr) return look;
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
