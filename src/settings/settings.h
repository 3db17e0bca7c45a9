// Integer settings from the settings file beside the plugin's own DLL.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win32.h"
#include "settings/file_name.h"

// The start of path up to and including its last backslash; empty when it has none.
// A trail byte of a double-byte character in the system's ANSI code page is not a backslash.
std::string_view ModuleDirectory(const char* path);

// The value the platform's profile reader finds in the file beside the plugin, or defaultValue.
// Reads the file anew on every call.
uint32_t ReadSettingInt(const char* fileName, const char* section, const char* key, int defaultValue);

// The same read for a plugin whose own path is modulePath, with the length the module-path call gave
// for it: 0 when it failed, MAX_PATH or more when the path was cut.
uint32_t ReadSettingIntBeside(const char* modulePath, DWORD pathLength, const char* fileName, const char* section,
                              const char* key, int defaultValue);
