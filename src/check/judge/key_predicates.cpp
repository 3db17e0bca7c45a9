// What kind of key a code is: the rules the checks and --set-keys share, over the named codes.
#include "check/judge/key_predicates.h"
#include "check/words/key_names.h"

bool IsNumLockKey(uint8_t code)
{
    return (code >= Vk::Numpad0 && code <= Vk::Numpad9) || code == Vk::NumpadDecimal;
}

bool IsUnusualKey(uint8_t code)
{
    // Besides the named ones, codes that ordinary keyboards do not send: Select, Print and Execute (41 to 43),
    // Help (47), Sleep (95), the OEM and reserved codes (146 to 150, 223, 225, 227 and up).
    return IsClickButton(code) || code == Vk::ControlBreak || (code >= Vk::ImeFirst && code <= Vk::ImeLast) ||
        (code >= 41 && code <= 43) || code == 47 || code == 95 || (code >= Vk::F13 && code <= Vk::F24) ||
        (code >= 146 && code <= 150) || code == 223 || code == 225 || code >= 227;
}

bool IsEverydayKey(uint8_t code)
{
    return code == Vk::Tab || code == Vk::Enter || (code >= Vk::Space && code <= Vk::DownArrow) || code == Vk::Insert ||
        code == Vk::Delete || (code >= Vk::Digit0 && code <= Vk::Digit9) || (code >= Vk::A && code <= Vk::Z) ||
        (code >= Vk::Numpad0 && code <= Vk::F12);
}

int KeyFamily(int code)
{
    switch (code) {
    case Vk::LeftShift:
    case Vk::RightShift: return Vk::Shift;
    case Vk::LeftCtrl:
    case Vk::RightCtrl: return Vk::Ctrl;
    case Vk::LeftAlt:
    case Vk::RightAlt: return Vk::Alt;
    }
    return code;
}

bool DownTogether(int a, int b)
{
    const auto shared = [](int code) { return code == Vk::Shift || code == Vk::Ctrl || code == Vk::Alt; };
    return a == b || (KeyFamily(b) == a && shared(a)) || (KeyFamily(a) == b && shared(b));
}

bool IsClickButton(int code)
{
    return code == Vk::LeftMouse || code == Vk::RightMouse;
}

bool TakesTheFocus(int code)
{
    return code == Vk::LeftWindows || code == Vk::RightWindows || code == Vk::Apps;
}

bool IsModifierKey(int code)
{
    return KeyFamily(code) != code || code == Vk::Shift || code == Vk::Ctrl || code == Vk::Alt ||
        code == Vk::CapsLock || code == Vk::LeftWindows || code == Vk::RightWindows;
}

int KeyGroup(int code)
{
    return code >= Vk::Numpad0 && code <= Vk::NumpadDivide ? 1
        : code >= Vk::LeftArrow && code <= Vk::DownArrow   ? 2
        : code >= Vk::F1 && code <= Vk::F24                ? 3
                                                           : 0;
}
