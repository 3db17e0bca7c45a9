#include "engine/fatal.h"

#include "platform/win32.h"

static const char FatalCaption[] = "ScriptDragon plugin critical error";

void ReportFatalError(const char* message)
{
    MessageBoxA(nullptr, message, FatalCaption, MB_ICONERROR);
    ExitProcess(0);  // 0, not an error code: the engine's contract ends the game this way
}
