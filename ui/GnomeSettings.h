#pragma once

#include <QString>

#include <optional>

/// GNOME's settings, read in this process through GIO, as `gsettings get`
/// reads them (the user's dconf database, or the schema's default). GIO is
/// loaded on the first request, on whichever thread makes it, so that a
/// program that never asks pays nothing at start-up; a setting is read in
/// well under a millisecond once it is loaded.
namespace quorvel::ui {

/// The boolean setting \a key of \a schema; nothing when GIO cannot be
/// loaded, the schema is not installed, it has no such key, or the key is
/// not a boolean.
std::optional<bool> gnomeBooleanSetting(const char* schema, const char* key);

/// The string (or choice) setting \a key of \a schema; nothing as for
/// gnomeBooleanSetting().
std::optional<QString> gnomeStringSetting(const char* schema, const char* key);

}  // namespace quorvel::ui
