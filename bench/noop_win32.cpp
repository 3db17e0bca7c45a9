// A platform that does nothing but answer: key states from a table, one fixed module path, fixed settings.
#include <cstdlib>
#include <cstring>

#include "bench_platform.h"

uint8_t benchKeyState[256];

extern "C" {

SHORT GetKeyState(int virtualKey)
{
    return static_cast<SHORT>((benchKeyState[virtualKey] & 0x80) ? 0xFF80 : 0);
}

DWORD GetModuleFileNameA(HMODULE, LPSTR fileName, DWORD size)
{
    static const char path[] = "C:\\Games\\Example\\Data\\Plugins\\velbrook.asi";
    if (size < sizeof path)
        return 0;
    std::memcpy(fileName, path, sizeof path);
    return sizeof path - 1;
}

UINT GetPrivateProfileIntA(LPCSTR, LPCSTR keyName, INT defaultValue, LPCSTR)
{
    if (std::strcmp(keyName, "right") == 0)
        return BenchRightKey;
    if (std::strcmp(keyName, "left") == 0)
        return BenchLeftKey;
    if (std::strcmp(keyName, "moveto") == 0)
        return BenchMoveKey;
    if (std::strcmp(keyName, "sensitivity") == 0)
        return 4;
    return static_cast<UINT>(defaultValue);
}

// A single-byte code page, as on most systems.
BOOL IsDBCSLeadByte(BYTE)
{
    return FALSE;
}

// Linked in with the rest of the plugin, never called by the loop.
HMODULE LoadLibraryA(LPCSTR)
{
    return nullptr;
}

FARPROC GetProcAddress(HMODULE, LPCSTR)
{
    return nullptr;
}

int MessageBoxA(HWND, LPCSTR, LPCSTR, UINT)
{
    return 0;
}

void ExitProcess(UINT)
{
    std::abort();
}

}  // extern "C"
