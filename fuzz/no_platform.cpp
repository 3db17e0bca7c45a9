// The fuzz targets judge facts that they make themselves: the plugin's settings reader, linked in for its
// names, never runs, and these stand in for the platform calls it would make.
#include "platform/win32.h"

extern "C" {
DWORD GetModuleFileNameA(HMODULE, LPSTR, DWORD)
{
    return 0;
}
UINT GetPrivateProfileIntA(LPCSTR, LPCSTR, INT defaultValue, LPCSTR)
{
    return static_cast<UINT>(defaultValue);
}
BOOL IsDBCSLeadByte(BYTE)
{
    return FALSE;
}
}
