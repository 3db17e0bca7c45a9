// The settings file's name: the plugin reads it beside itself, the checker judges and sets it.
#pragma once

extern const char SettingsFileName[];

// The buffer for the plugin's own path, terminator included: the platform's MAX_PATH. A longer path is
// cut, and the plugin then reads no settings.
constexpr unsigned ModulePathSize = 260;
