// velbrook-check's read-back after --set-keys, made to differ from what it wrote: linked in place of the real
// one (src/check/win32/read_back.cpp) into a stand-in checker, so that the tests see each put-back of the old
// file; never shipped. The setting that VELBROOK_READ_BACK_DIFFERS names (right, left, moveto, sensitivity)
// reads back as one more than the file holds.
#include <windows.h>

#include <string>

#include "check/win32/facts.h"
#include "control/control_settings.h"

FolderFacts ReadBack(const std::wstring& folder)
{
    FolderFacts facts = Gather(folder, std::wstring());
    char name[32] = "";
    GetEnvironmentVariableA("VELBROOK_READ_BACK_DIFFERS", name, sizeof name);
    for (int s = 0; s < ControlSettingCount; ++s)
        if (std::string(name) == ControlSettingKeys[s])
            ++facts.values[s];
    return facts;
}
