// Types keys into a console for the key test and --set-keys of velbrook-check, for tests only; never shipped.
// usage: console_keys [--press KEYS] [--hold FILE] CHECKER [ARGUMENTS...]
// KEYS: codes separated by commas, each pressed and released: "74" a key, "102n" with NumLock on, "39e" an
// enhanced key, "16r" the right Shift (Ctrl, Alt), "m4" a mouse button by its code (4, 5, 6; 1 and 2);
// "17d" only its key-down, "17u" only its key-up, for chords ("17d,67,17u" is Ctrl+C); "192:27:f6" with scan
// code 0x27 and the character U+00F6 that the layout typed, both in hexadecimal; "89:15:layout" with the
// small letter that the keyboard layout in use types on that key.
// Without --press it types the key test's own keys. --hold opens FILE without sharing it, as an editor may.
// It restarts itself with CREATE_NO_WINDOW (Wine then gives it a console with no window), writes key and
// mouse records into that console's input, runs CHECKER ARGUMENTS with the console as its input and a
// pipe as its output, and copies that output to its own. It ends with the checker's exit status, or 124
// when the checker did not end within a minute (it is stopped then): the first call of a prefix that needs
// Wine's window system starts its desktop process, which takes seconds on a busy machine.
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring Quoted(const std::wstring& arg)
{
    return L"\"" + arg + L"\"";
}

INPUT_RECORD Key(WORD code, WORD scan, DWORD state, bool down)
{
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = code;
    r.Event.KeyEvent.wVirtualScanCode = scan;
    r.Event.KeyEvent.dwControlKeyState = state;
    return r;
}

INPUT_RECORD Mouse(DWORD buttons, DWORD flags)
{
    INPUT_RECORD r{};
    r.EventType = MOUSE_EVENT;
    r.Event.MouseEvent.dwButtonState = buttons;
    r.Event.MouseEvent.dwEventFlags = flags;
    return r;
}

// The keys the test presses, each down and then up.
std::vector<INPUT_RECORD> Records()
{
    std::vector<INPUT_RECORD> r;
    const auto press = [&r](WORD code, WORD scan, DWORD state) {
        r.push_back(Key(code, scan, state, true));
        r.push_back(Key(code, scan, state, false));
    };
    press(VK_NUMPAD6, 0x4D, NUMLOCK_ON);
    r.push_back(Key('J', 0x24, NUMLOCK_ON, true));
    r.push_back(Key('J', 0x24, NUMLOCK_ON, true));  // auto-repeat while held
    r.push_back(Key('J', 0x24, NUMLOCK_ON, false));
    press(VK_RIGHT, 0x4D, 0);             // Numpad 6 with NumLock off
    press(VK_RIGHT, 0x4D, ENHANCED_KEY);  // the arrow key itself
    press(VK_F5, 0x3F, 0);
    press(VK_SHIFT, 0x36, SHIFT_PRESSED);  // the right Shift
    r.push_back(Mouse(0, MOUSE_MOVED));
    r.push_back(Mouse(FROM_LEFT_3RD_BUTTON_PRESSED, 0));
    r.push_back(Mouse(0, 0));
    r.push_back(Mouse(0x00780000, MOUSE_WHEELED));
    press(VK_ESCAPE, 0x01, 0);
    return r;
}

std::vector<INPUT_RECORD> Pressed(const std::wstring& keys)
{
    std::vector<INPUT_RECORD> r;
    size_t start = 0;
    while (start < keys.size()) {
        size_t end = keys.find(L',', start);
        if (end == std::wstring::npos)
            end = keys.size();
        const std::wstring key = keys.substr(start, end - start);
        start = end + 1;
        if (!key.empty() && key[0] == L'm') {
            const int code = _wtoi(key.c_str() + 1);
            const DWORD bit = code == 1 ? 0x1 : code == 2 ? 0x2 : code == 4 ? 0x4 : code == 5 ? 0x8 : 0x10;
            r.push_back(Mouse(bit, 0));
            r.push_back(Mouse(0, 0));
            continue;
        }
        const WORD code = static_cast<WORD>(_wtoi(key.c_str()));
        DWORD state = 0;
        WORD scan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        WCHAR character = 0;
        const size_t scanAt = key.find(L':');
        if (scanAt != std::wstring::npos) {
            scan = static_cast<WORD>(wcstoul(key.c_str() + scanAt + 1, nullptr, 16));
            const size_t charAt = key.find(L':', scanAt + 1);
            if (charAt != std::wstring::npos && key.compare(charAt + 1, std::wstring::npos, L"layout") == 0) {
                // The small letter the keyboard layout in use types on this key, as a real key press carries.
                const UINT typed = MapVirtualKeyExW(code, MAPVK_VK_TO_CHAR, GetKeyboardLayout(0)) & 0xFFFF;
                character = static_cast<WCHAR>(
                    reinterpret_cast<UINT_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(typed)))));
            } else if (charAt != std::wstring::npos) {
                character = static_cast<WCHAR>(wcstoul(key.c_str() + charAt + 1, nullptr, 16));
            }
        }
        bool down = true, up = true;
        for (wchar_t flag : key.substr(0, scanAt)) {
            if (flag == L'd')
                up = false;
            else if (flag == L'u')
                down = false;
            else if (flag == L'n')
                state |= NUMLOCK_ON;
            else if (flag == L'e')
                state |= ENHANCED_KEY;
            else if (flag == L'r' && code == VK_SHIFT)
                scan = 0x36;
            else if (flag == L'r')
                state |= ENHANCED_KEY | (code == VK_CONTROL ? RIGHT_CTRL_PRESSED : RIGHT_ALT_PRESSED);
        }
        INPUT_RECORD record = Key(code, scan, state, true);
        record.Event.KeyEvent.uChar.UnicodeChar = character;
        if (down)
            r.push_back(record);
        record.Event.KeyEvent.bKeyDown = FALSE;
        if (up)
            r.push_back(record);
    }
    return r;
}

int InConsole(int argc, wchar_t** argv)
{
    int first = 2;
    std::wstring keys;
    bool pressGiven = false;
    HANDLE held = INVALID_HANDLE_VALUE;
    while (first + 1 < argc && (std::wstring(argv[first]) == L"--press" || std::wstring(argv[first]) == L"--hold")) {
        if (std::wstring(argv[first]) == L"--press") {
            keys = argv[first + 1];
            pressGiven = true;
        } else {
            held = CreateFileW(argv[first + 1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (held == INVALID_HANDLE_VALUE)
                return 3;
        }
        first += 2;
    }
    if (first >= argc)
        return 2;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE console = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return 3;
    const std::vector<INPUT_RECORD> records = pressGiven ? Pressed(keys) : Records();
    DWORD written = 0;
    WriteConsoleInputW(console, records.data(), static_cast<DWORD>(records.size()), &written);

    HANDLE readEnd = nullptr, writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::wstring command = Quoted(argv[first]);
    for (int i = first + 1; i < argc; ++i)
        command += L" " + Quoted(argv[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = console;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 3;
    CloseHandle(writeEnd);
    DWORD status = 124;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 124);
    char buffer[4096];
    DWORD got = 0;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        WriteFile(out, buffer, got, &written, nullptr);
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    return static_cast<int>(status);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 3 && std::wstring(argv[1]) == L"--in-console")
        return InConsole(argc, argv);
    if (argc < 2)
        return 2;
    // Restarted without a console window of its own; standard output goes on to ours.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = Quoted(self) + L" --in-console";
    for (int i = 1; i < argc; ++i)
        command += L" " + Quoted(argv[i]);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    SetHandleInformation(out, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return 3;
    DWORD status = 124;
    if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 124);
    return static_cast<int>(status);
}
