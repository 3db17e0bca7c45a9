/*
 * Folds paths to one case so that they can be compared, and adds or strips the marks around a path
 * in a text.
 */
#include "check/facts/paths.h"

#include "check/words/text.h"

std::string FoldedPath(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
        // Two- and three-byte letters are folded; anything else, valid or not, is kept as it is.
        if (b(0) >= 0xC2 && b(0) < 0xE0 && i + 1 < utf8.size() && (b(1) & 0xC0) == 0x80) {
            // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9 before the case is folded.
            AppendUtf8(out, UpperLetter(((b(0) & 0x1Ful) << 6) | (b(1) & 0x3Ful)));
            i += 2;
        } else if (b(0) < 0x80) {
            out += static_cast<char>(UpperLetter(b(0)));
            ++i;
        } else {
            out += utf8[i++];
        }
    }
    // A lone backslash stays, so the root never folds to an empty path.
    while (out.size() > 1 && out.back() == '\\')
        out.pop_back();
    return out;
}

bool SamePath(const std::string& a, const std::string& b)
{
    return FoldedPath(a) == FoldedPath(b);
}

std::string WholePath(const std::string& path)
{
    return PathStart + path + PathEnd;
}

std::string Unmarked(std::string text)
{
    std::erase(text, PathStart);
    std::erase(text, PathEnd);
    return text;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    // "C:\\a.ini" gives "C:", and a bare file name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
