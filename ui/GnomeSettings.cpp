#include "ui/GnomeSettings.h"

#include <dlfcn.h>

namespace quorvel::ui {

namespace {

/// The few GIO functions the settings need, found in the library loaded at
/// run time: linking GIO would load it, and the libraries it brings, at every
/// start of the program, before its first line runs. The types are GIO's
/// own, seen through opaque pointers; gboolean is an int.
struct Gio {
    void* (*schemaSourceDefault)() = nullptr;
    void* (*lookUpSchema)(void* source, const char* id, int recursive) = nullptr;
    int (*schemaHasKey)(void* schema, const char* key) = nullptr;
    void (*unrefSchema)(void* schema) = nullptr;
    void* (*newSettings)(void* schema, void* backend, const char* path) = nullptr;
    void* (*settingValue)(void* settings, const char* key) = nullptr;
    void (*unrefObject)(void* object) = nullptr;
    int (*isOfType)(void* value, const char* type) = nullptr;
    int (*booleanOf)(void* value) = nullptr;
    const char* (*stringOf)(void* value, unsigned long* length) = nullptr;
    void (*unrefValue)(void* value) = nullptr;

    bool complete() const
    {
        return schemaSourceDefault && lookUpSchema && schemaHasKey && unrefSchema && newSettings && settingValue
               && unrefObject && isOfType && booleanOf && stringOf && unrefValue;
    }
};

template <typename Function>
void find(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

/// GIO, loaded once and kept to the end of the process (its types stay
/// registered); nullptr when it cannot be loaded.
const Gio* gio()
{
    static const Gio* const loaded = []() -> const Gio* {
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static Gio functions;
        find(library, functions.schemaSourceDefault, "g_settings_schema_source_get_default");
        find(library, functions.lookUpSchema, "g_settings_schema_source_lookup");
        find(library, functions.schemaHasKey, "g_settings_schema_has_key");
        find(library, functions.unrefSchema, "g_settings_schema_unref");
        find(library, functions.newSettings, "g_settings_new_full");
        find(library, functions.settingValue, "g_settings_get_value");
        find(library, functions.unrefObject, "g_object_unref");
        find(library, functions.isOfType, "g_variant_is_of_type");
        find(library, functions.booleanOf, "g_variant_get_boolean");
        find(library, functions.stringOf, "g_variant_get_string");
        find(library, functions.unrefValue, "g_variant_unref");
        return functions.complete() ? &functions : nullptr;
    }();
    return loaded;
}

/// Hands the value of \a key in \a schema to \a read, when the schema is
/// installed and has the key. Both are looked up first: GIO ends the
/// process when asked for a schema or a key it does not know.
template <typename Read>
auto withSetting(const char* schemaId, const char* key, Read read) -> decltype(read(nullptr, nullptr))
{
    const Gio* functions = gio();
    if (!functions)
        return std::nullopt;
    void* source = functions->schemaSourceDefault();
    void* schema = source ? functions->lookUpSchema(source, schemaId, 1) : nullptr;
    if (!schema)
        return std::nullopt;
    decltype(read(nullptr, nullptr)) result;
    if (functions->schemaHasKey(schema, key)) {
        void* settings = functions->newSettings(schema, nullptr, nullptr);
        void* value = functions->settingValue(settings, key);
        result = read(functions, value);
        functions->unrefValue(value);
        functions->unrefObject(settings);
    }
    functions->unrefSchema(schema);
    return result;
}

}  // namespace

std::optional<bool> gnomeBooleanSetting(const char* schema, const char* key)
{
    return withSetting(schema, key, [](const Gio* functions, void* value) -> std::optional<bool> {
        if (!functions->isOfType(value, "b"))
            return std::nullopt;
        return functions->booleanOf(value) != 0;
    });
}

std::optional<QString> gnomeStringSetting(const char* schema, const char* key)
{
    return withSetting(schema, key, [](const Gio* functions, void* value) -> std::optional<QString> {
        if (!functions->isOfType(value, "s"))
            return std::nullopt;
        unsigned long length = 0;
        const char* text = functions->stringOf(value, &length);
        return QString::fromUtf8(text, qsizetype(length));
    });
}

}  // namespace quorvel::ui
