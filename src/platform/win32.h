// The few Win32 types and calls the plugin uses.
// Windows builds take them from <windows.h>; the host build gets our own declarations,
// which the unit tests satisfy with a scriptable stand-in.
#pragma once

#ifdef _WIN32

// No min and max macros: they would break std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#else

#include <cstdint>

typedef int BOOL;
typedef int INT;
typedef unsigned int UINT;
typedef uint32_t DWORD;
typedef short SHORT;
typedef unsigned char BYTE;
typedef void* LPVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef intptr_t (*FARPROC)();

#define WINAPI
#define __cdecl

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
#define MB_ICONERROR 0x00000010u

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

extern "C" {
HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
[[noreturn]] void ExitProcess(UINT exitCode);
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
SHORT GetKeyState(int virtualKey);
BOOL IsDBCSLeadByte(BYTE testChar);
}

#endif
