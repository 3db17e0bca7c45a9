#include "check/win32/console.h"

bool IsConsole(DWORD which)
{
    // GetConsoleMode fails for a file or a pipe, which is how redirected output is told apart.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

void Print(DWORD which, const std::string& text)
{
    HANDLE handle = GetStdHandle(which);
    DWORD written = 0;
    if (IsConsole(which)) {
        const std::wstring wide = Wide(text);
        WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        // To a file or a pipe as a Windows program's text output goes: CRLF line ends (Notepad before 2019
        // shows LF alone as one line), UTF-8 without a BOM.
        std::string lines;
        lines.reserve(text.size() + text.size() / 32);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                lines += '\r';
            lines += text[i];
        }
        WriteFile(handle, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    }
}

bool OwnsItsConsole()
{
    // Two slots are enough: a shell that started the program is attached too and makes the count 2
    // or more.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

int Fail(const std::string& reason)
{
    Print(STD_ERROR_HANDLE, "velbrook-check: " + reason + "\n");
    return 3;
}

namespace {

ConsoleInput FromRecord(const INPUT_RECORD& record)
{
    ConsoleInput input;
    if (record.EventType == KEY_EVENT) {
        input.kind = ConsoleInput::Kind::Key;
        input.keyDown = record.Event.KeyEvent.bKeyDown != FALSE;
        input.virtualKey = record.Event.KeyEvent.wVirtualKeyCode;
        input.scanCode = record.Event.KeyEvent.wVirtualScanCode;
        input.controlState = record.Event.KeyEvent.dwControlKeyState;
        input.character = record.Event.KeyEvent.uChar.UnicodeChar;
    } else if (record.EventType == MOUSE_EVENT) {
        input.kind = ConsoleInput::Kind::Mouse;
        input.buttons = record.Event.MouseEvent.dwButtonState;
        input.mouseFlags = record.Event.MouseEvent.dwEventFlags;
    }
    return input;
}

// The console's input mode while the prompts read it, put back on every way out.
HANDLE input;
DWORD savedMode;
INPUT_RECORD records[16];
DWORD count = 0, next = 0;

BOOL WINAPI RestoreConsoleMode(DWORD)
{
    SetConsoleMode(input, savedMode);
    return FALSE;  // Ctrl+Break and closing the window still end the program
}

}  // namespace

bool BeginConsoleInput()
{
    input = GetStdHandle(STD_INPUT_HANDLE);
    if (!GetConsoleMode(input, &savedMode))
        return false;
    SetConsoleCtrlHandler(RestoreConsoleMode, TRUE);
    // With ENABLE_EXTENDED_FLAGS set and the QuickEdit flag left out, QuickEdit goes off.
    SetConsoleMode(input, ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
    return true;
}

bool NextConsoleInput(ConsoleInput& out)
{
    // Records are fetched up to 16 at a time and handed out singly; equal counters mean that the
    // batch is used up.
    if (next == count) {
        next = count = 0;
        if (!ReadConsoleInputW(input, records, 16, &count) || count == 0)
            return false;
    }
    out = FromRecord(records[next++]);
    return true;
}

void EndConsoleInput()
{
    SetConsoleMode(input, savedMode);
}
