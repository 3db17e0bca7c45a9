#include "engine/fatal.h"

#include <cstdarg>
#include <cstdio>

#include "platform/win32.h"

static const char FatalCaption[] = "ScriptDragon plugin critical error";

void ReportFatalError(const char* format, ...)
{
    char message[FatalMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    MessageBoxA(nullptr, message, FatalCaption, MB_ICONERROR);
    ExitProcess(0);  // 0, not an error code: the engine's contract ends the game this way
}
