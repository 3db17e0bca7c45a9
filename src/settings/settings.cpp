#include "settings/settings.h"

#include <cstring>

#include "engine/engine.h"

static_assert(ModulePathSize == MAX_PATH, "the checker judges the plugin's path by this size");

std::string_view ModuleDirectory(const char* path)
{
    // Forward from the start, so that a lead byte always takes its trail byte with it.
    const char* folderEnd = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0')
            ++p;
        else if (*p == '\\')
            folderEnd = p + 1;
    }
    return std::string_view(path, static_cast<size_t>(folderEnd - path));
}

uint32_t ReadSettingIntBeside(const char* modulePath, DWORD pathLength, const char* fileName, const char* section,
                              const char* key, int defaultValue)
{
    // A failed or cut path would name the wrong folder, and a bare name is looked up in the Windows folder.
    if (pathLength == 0 || pathLength >= MAX_PATH)
        return static_cast<uint32_t>(defaultValue);

    // Built on the stack, so that a read can neither allocate nor fail: the folder is shorter than
    // MAX_PATH, and the file name is ours.
    char settingsPath[2 * MAX_PATH];
    const std::string_view folder = ModuleDirectory(modulePath);
    const size_t nameLength = std::strlen(fileName);
    if (folder.size() + nameLength >= sizeof settingsPath)
        return static_cast<uint32_t>(defaultValue);
    std::memcpy(settingsPath, folder.data(), folder.size());
    std::memcpy(settingsPath + folder.size(), fileName, nameLength + 1);
    return GetPrivateProfileIntA(section, key, defaultValue, settingsPath);
}

uint32_t ReadSettingInt(const char* fileName, const char* section, const char* key, int defaultValue)
{
    char modulePath[MAX_PATH];
    const DWORD length = GetModuleFileNameA(PluginModule, modulePath, MAX_PATH);
    return ReadSettingIntBeside(modulePath, length, fileName, section, key, defaultValue);
}
