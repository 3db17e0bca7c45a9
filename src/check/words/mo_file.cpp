#include "check/words/mo_file.h"

#include <cstdint>

namespace {

struct Mo {
    const unsigned char* data;
    size_t size;
    bool swapped;  // written on a machine of the other byte order
};

// The 32-bit number at `at`, or nothing past the end.
std::optional<uint32_t> Word(const Mo& mo, size_t at)
{
    if (at > mo.size || mo.size - at < 4)
        return std::nullopt;
    const unsigned char* p = mo.data + at;
    return mo.swapped ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                      : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The string of the table at `table`, entry `i`: its length and offset, checked against the file's end.
std::optional<std::string_view> Entry(const Mo& mo, uint32_t table, uint32_t i)
{
    const std::optional<uint32_t> length = Word(mo, size_t(table) + size_t(i) * 8);
    const std::optional<uint32_t> offset = Word(mo, size_t(table) + size_t(i) * 8 + 4);
    // Room for the string and its NUL, counted so that no sum can wrap where size_t is 32 bits.
    if (!length || !offset || *offset > mo.size || mo.size - *offset <= *length)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(mo.data) + *offset, *length);
}

}  // namespace

std::optional<std::string_view> MoLookUp(const unsigned char* data, size_t size, std::string_view key)
{
    Mo mo{data, size, false};
    const std::optional<uint32_t> magic = Word(mo, 0);
    if (!magic || (*magic != 0x950412deu && *magic != 0xde120495u))
        return std::nullopt;
    mo.swapped = *magic == 0xde120495u;
    const std::optional<uint32_t> count = Word(mo, 8), originals = Word(mo, 12), translations = Word(mo, 16);
    if (!count || !originals || !translations)
        return std::nullopt;
    // msgfmt writes the originals in byte order: a binary search finds the key.
    uint32_t low = 0, high = *count;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const std::optional<std::string_view> original = Entry(mo, *originals, middle);
        if (!original)
            return std::nullopt;
        // A plural entry's original is its singular, a NUL and its plural: it is found by the singular.
        const int order = original->substr(0, original->find('\0')).compare(key);
        if (order == 0)
            return Entry(mo, *translations, middle);
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

std::string_view MoPluralForm(std::string_view forms, int n)
{
    for (; n > 0; --n) {
        const size_t end = forms.find('\0');
        if (end == std::string_view::npos)
            break;
        forms.remove_prefix(end + 1);
    }
    return forms.substr(0, forms.find('\0'));
}
