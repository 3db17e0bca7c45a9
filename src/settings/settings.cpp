#include "settings/settings.h"

#include "engine/engine.h"

const char SettingsFileName[] = "velbrook.ini";

std::string ModuleDirectory(const char* path)
{
    // Forward from the start, so that a lead byte always takes its trail byte with it.
    const char* folderEnd = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0')
            ++p;
        else if (*p == '\\')
            folderEnd = p + 1;
    }
    return std::string(path, folderEnd);
}

uint32_t ReadSettingIntBeside(const char* modulePath, DWORD pathLength, const char* fileName, const char* section,
                              const char* key, int defaultValue)
{
    // A failed or cut path would name the wrong folder, and a bare name is looked up in the Windows folder.
    if (pathLength == 0 || pathLength >= MAX_PATH)
        return static_cast<uint32_t>(defaultValue);

    const std::string settingsPath = ModuleDirectory(modulePath) + fileName;
    return GetPrivateProfileIntA(section, key, defaultValue, settingsPath.c_str());
}

uint32_t ReadSettingInt(const char* fileName, const char* section, const char* key, int defaultValue)
{
    char modulePath[MAX_PATH];
    const DWORD length = GetModuleFileNameA(PluginModule, modulePath, MAX_PATH);
    return ReadSettingIntBeside(modulePath, length, fileName, section, key, defaultValue);
}
