#include "settings/settings.h"

#include <cstring>

#include "engine/engine.h"

const char SettingsFileName[] = "velbrook.ini";

std::string ModuleDirectory(const char* path)
{
    const char* lastBackslash = std::strrchr(path, '\\');
    if (lastBackslash == nullptr)
        return std::string();
    return std::string(path, lastBackslash + 1);
}

uint32_t ReadSettingInt(const char* fileName, const char* section, const char* key, int defaultValue)
{
    char modulePath[MAX_PATH];
    const DWORD length = GetModuleFileNameA(PluginModule, modulePath, MAX_PATH);
    // A failed or cut path would name the wrong folder, and a bare name is looked up in the Windows folder.
    if (length == 0 || length >= MAX_PATH)
        return static_cast<uint32_t>(defaultValue);

    const std::string settingsPath = ModuleDirectory(modulePath) + fileName;
    return GetPrivateProfileIntA(section, key, defaultValue, settingsPath.c_str());
}
