// Integer settings from the settings file beside the plugin's own DLL.
#pragma once

#include <cstdint>
#include <string>

extern const char SettingsFileName[];

// The start of path up to and including its last backslash; empty when it has none.
std::string ModuleDirectory(const char* path);

// The value the platform's profile reader finds, or defaultValue. Reads the file anew on every call.
uint32_t ReadSettingInt(const char* fileName, const char* section, const char* key, int defaultValue);
