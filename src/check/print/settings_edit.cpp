#include "check/print/settings_edit.h"

#include <vector>

#include "check/facts/ini_text.h"
#include "check/words/text.h"

namespace {

// The text as 16-bit units, one per byte of an 8-bit file: the edit looks only at ASCII, so it never
// needs to know the code page, and every unit it does not touch goes back as it came.
struct Units {
    std::string prefix;  // a byte order mark
    std::wstring text;
    bool wide = false;
    std::string oddByte;  // a last byte that makes no whole UTF-16 unit
};

Units FromBytes(const std::string& bytes)
{
    Units u;
    u.wide = bytes.compare(0, 2, "\xFF\xFE") == 0;
    if (u.wide) {
        u.prefix = bytes.substr(0, 2);
        size_t i = 2;
        for (; i + 1 < bytes.size(); i += 2)
            u.text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        u.oddByte = bytes.substr(i);
        return u;
    }
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        u.prefix = bytes.substr(0, 3);
    for (size_t i = u.prefix.size(); i < bytes.size(); ++i)
        u.text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return u;
}

std::string ToBytes(const Units& u)
{
    std::string out = u.prefix;
    for (wchar_t c : u.text) {
        out += static_cast<char>(c & 0xFF);
        if (u.wide)
            out += static_cast<char>(c >> 8);
    }
    return out + u.oddByte;
}

// ASCII only; anything else is no letter of a name the edit looks for.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '\x7F';
    return out;
}

std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

struct Line {
    std::wstring content, end;
};

std::vector<Line> Lines(const std::wstring& text)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) {
            lines.push_back({text.substr(start), L""});
            break;
        }
        const size_t after = text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? end + 2 : end + 1;
        lines.push_back({text.substr(start, end - start), text.substr(end, after - end)});
        start = after;
    }
    return lines;
}

bool IsSectionLine(const std::string& trimmed)
{
    return SectionName(trimmed).has_value();
}

// The setting a line sets, or -1. A line of the key without '=' counts too: the reader stops there and
// takes the default, so that is the line the edit must replace.
int SettingOf(const std::string& trimmed)
{
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#' || trimmed[0] == '[')
        return -1;
    const std::string name = Trimmed(trimmed.substr(0, trimmed.find('=')));
    for (int s = 0; s < ControlSettingCount; ++s)
        if (SameIniName(name, ControlSettingKeys[s]))
            return s;
    return -1;
}

// The comment after a line's value, with the blanks before it: " ; Numpad 6" of "right=102 ; Numpad 6".
std::wstring TrailingComment(const std::wstring& content)
{
    const size_t equals = content.find(L'=');
    if (equals == std::wstring::npos)
        return std::wstring();
    size_t comment = content.find_first_of(L";#", equals + 1);
    if (comment == std::wstring::npos)
        return std::wstring();
    while (comment > equals + 1 && (content[comment - 1] == L' ' || content[comment - 1] == L'\t'))
        --comment;
    return content.substr(comment);
}

std::wstring SettingLine(int s, uint8_t value)
{
    return Widen(std::string(ControlSettingKeys[s]) + "=" + std::to_string(value));
}

}  // namespace

bool IsMainSectionLine(const std::string& trimmed)
{
    const std::optional<std::string> name = SectionName(trimmed);
    return name && SameIniName(*name, ControlSection);
}

std::optional<std::string> EditedSettings(const std::string& bytes, const uint8_t (&values)[ControlSettingCount],
                                          unsigned keep)
{
    if (bytes.compare(0, 2, "\xFE\xFF") == 0)
        return std::nullopt;
    Units u = FromBytes(bytes);
    if (!u.wide && u.text.find(L'\0') != std::wstring::npos)
        return std::nullopt;

    std::vector<Line> lines = Lines(u.text);
    // New lines end as the file's first line does; a file without line ends gets Windows ones.
    std::wstring eol = L"\r\n";
    for (const Line& l : lines)
        if (!l.end.empty()) {
            eol = l.end;
            break;
        }

    int main = -1;
    for (size_t i = 0; i < lines.size() && main < 0; ++i)
        if (IsMainSectionLine(Trimmed(Narrow(lines[i].content))))
            main = static_cast<int>(i);

    std::vector<Line> block;  // the settings that have no line of their own in the first [main]
    bool written[ControlSettingCount] = {};
    for (int s = 0; s < ControlSettingCount; ++s)
        written[s] = (keep & (1u << s)) != 0;
    if (main >= 0) {
        for (size_t i = static_cast<size_t>(main) + 1; i < lines.size(); ++i) {
            const std::string trimmed = Trimmed(Narrow(lines[i].content));
            if (IsSectionLine(trimmed))
                break;
            const int s = SettingOf(trimmed);
            if (s >= 0 && !written[s]) {
                lines[i].content = SettingLine(s, values[s]) + TrailingComment(lines[i].content);
                written[s] = true;
            }
        }
    } else {
        block.push_back({L"[main]", eol});
    }
    for (int s = 0; s < ControlSettingCount; ++s)
        if (!written[s])
            block.push_back({SettingLine(s, values[s]), eol});

    size_t at = 0;
    if (main >= 0) {
        at = static_cast<size_t>(main) + 1;
        if (lines[static_cast<size_t>(main)].end.empty() && !block.empty())
            lines[static_cast<size_t>(main)].end = eol;  // [main] was the last line, with no end
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
    // Windows does not see a section on the line that follows a UTF-8 byte order mark.
    if (u.prefix == "\xEF\xBB\xBF" && main <= 0)
        lines.insert(lines.begin(), Line{L"; velbrook settings", eol});

    u.text.clear();
    for (const Line& l : lines)
        u.text += l.content + l.end;
    return ToBytes(u);
}
