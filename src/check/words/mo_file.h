// A reader of the compiled gettext catalogue (.mo), as GNU gettext documents it: a header of 32-bit
// numbers, then two tables of (length, offset) pairs, the originals sorted.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The translation of `key` ("msgid", or "context\4msgid"), or nothing where the catalogue has none or is
// not a sound .mo file. For a plural entry the forms follow one another, each ended by a NUL.
std::optional<std::string_view> MoLookUp(const unsigned char* mo, size_t size, std::string_view key);

// The n-th of the NUL-separated forms of a plural translation; the last one where there are fewer.
std::string_view MoPluralForm(std::string_view forms, int n);
