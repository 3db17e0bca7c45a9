// The edit that --set-keys makes to the settings file: the four settings written, every other line kept.
// Plain code: bytes in, bytes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "control/control_settings.h"

// Whether a section line is one that the profile reader takes as "[main]": the name between the '[' and
// the last ']', blanks aside, in any case. "[main" and "[main]]" are not.
bool IsMainSectionLine(const std::string& trimmed);

// The file's bytes with right, left, moveto and sensitivity set to `values`: each in place of its first
// line in the first [main] (a changed line keeps the comment after its value), the missing ones right
// after that [main] line; without a [main] that the reader takes, a [main] block at the top. A setting
// whose bit is set in `keep` (1 << setting) is not touched. Every other line is kept byte for byte, and so
// are the encoding (ANSI or UTF-8, or UTF-16 LE with its byte order mark) and the line ends. Nothing for
// bytes it cannot edit as text (UTF-16 BE, NUL bytes in an 8-bit file).
std::optional<std::string> EditedSettings(const std::string& bytes, const uint8_t (&values)[ControlSettingCount],
                                          unsigned keep = 0);
