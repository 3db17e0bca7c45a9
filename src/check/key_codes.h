// The Windows virtual-key codes that the checker speaks of by name: one list, for every predicate and test.
#pragma once

namespace Vk {

constexpr int LeftMouse = 1, RightMouse = 2, ControlBreak = 3, MiddleMouse = 4, SideMouse1 = 5, SideMouse2 = 6;
constexpr int Backspace = 8, Tab = 9, Clear = 12, Enter = 13;
constexpr int Shift = 16, Ctrl = 17, Alt = 18, CapsLock = 20;
constexpr int ImeFirst = 21, ImeLast = 31;  // the input method keys; Esc (27) lies among them
constexpr int Esc = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr int LeftArrow = 37, UpArrow = 38, RightArrow = 39, DownArrow = 40;
constexpr int Insert = 45, Delete = 46;
constexpr int Digit0 = 48, Digit1 = 49, Digit4 = 52, Digit9 = 57;
constexpr int A = 65, J = 74, K = 75, L = 76, N = 78, Y = 89, Z = 90;
constexpr int LeftWindows = 91, RightWindows = 92, Apps = 93;  // Apps: the Menu key, which opens a context menu
constexpr int Numpad0 = 96, Numpad1 = 97, Numpad2 = 98, Numpad3 = 99, Numpad4 = 100, Numpad5 = 101, Numpad6 = 102;
constexpr int Numpad7 = 103, Numpad8 = 104, Numpad9 = 105, NumpadDecimal = 110, NumpadDivide = 111;
constexpr int F1 = 112, F12 = 123, F13 = 124, F24 = 135;
constexpr int NumLock = 144;
constexpr int LeftShift = 160, RightShift = 161, LeftCtrl = 162, RightCtrl = 163, LeftAlt = 164, RightAlt = 165;
constexpr int Process = 229;  // what an input method sends in place of the key while it composes

}  // namespace Vk
