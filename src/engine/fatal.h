// The plugin's one failure path: a message box, then the end of the host process.
#pragma once

#include <cstddef>

constexpr std::size_t FatalMessageSize = 1024;  // terminator included

// Always called with one of our own format constants; the compiler checks the arguments.
[[noreturn]] void ReportFatalError(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
