// The plugin's one failure path: a message box, then the end of the host process.
#pragma once

#include <cstddef>

constexpr std::size_t FatalMessageSize = 1024;  // terminator included

// Shows `message`, one of the texts fixed when building, and ends the process.
[[noreturn]] void ReportFatalError(const char* message);
