// The checker's console: its output in any language, whether it owns its window, and the input records
// that the key prompts read.
#pragma once

#include <string>

#include "check/console_input.h"
#include "check/win32/wide_text.h"
#include "platform/win32.h"

bool IsConsole(DWORD which);

// To a console as UTF-16, so that any folder name shows; elsewhere as UTF-8 bytes.
void Print(DWORD which, const std::string& text);

// A console window that this program alone uses was opened for it: it closes when the program ends.
bool OwnsItsConsole();

// The reason the check could not run, as one line on standard error; the exit status for it.
int Fail(const std::string& reason);

// Reads the console's own input, one record at a time, with mouse input on and everything else off
// (QuickEdit, line input, echo, Ctrl+C), so that each key and click arrives as it is. Records already
// waiting are read first, in order. The input mode is put back at the end and on Ctrl+Break.
bool BeginConsoleInput();
bool NextConsoleInput(ConsoleInput& input);
void EndConsoleInput();
