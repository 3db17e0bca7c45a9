// Text between the checker's UTF-8 and Windows' UTF-16.
#pragma once

#include <string>

std::string Utf8(const std::wstring& wide);
std::wstring Wide(const std::string& utf8);
