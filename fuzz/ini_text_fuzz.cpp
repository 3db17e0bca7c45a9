// The text look at a settings file, and the edit --set-keys makes to it, on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "check/facts/ini_text.h"
#include "check/print/settings_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const IniText ini = ReadIniText(bytes);
    for (const IniEntry& e : ini.entries)
        if (e.line < 1 || e.line > ini.lines || e.section >= static_cast<int>(ini.sections.size()))
            std::abort();
    const uint8_t values[ControlSettingCount] = {74, 76, 75, 2};
    if (const auto edited = EditedSettings(bytes, values)) {
        // Editing what it wrote changes nothing more.
        if (EditedSettings(*edited, values) != edited)
            std::abort();
    }
    return 0;
}
