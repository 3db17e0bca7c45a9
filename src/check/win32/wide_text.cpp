/*
 * Converts between UTF-8 and UTF-16 in two passes: the first call measures the text, the second
 * fills a buffer of that size.
 */
#include "check/win32/wide_text.h"

#include "platform/win32.h"

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    // The length -1 makes the count include the terminator, which the resize below drops: "abc"
    // measures 4 and ends as 3.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size) - 1);
    return out;
}

std::wstring Wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), size);
    out.resize(static_cast<size_t>(size) - 1);
    return out;
}
