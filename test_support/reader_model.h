// A model of the platform's profile reader for the host tests (the tests under Wine hold the checker to
// the real one).
#pragma once

#include <cctype>
#include <cstdint>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "check/facts/ini_text.h"
#include "check/judge/findings.h"

// The first [main], the first line of the key, and the number at the start of
// its value, wrapped to 32 bits as the reader does.
inline uint32_t ReaderValue(const std::string& ini, const std::string& key)
{
    // A line ends at CR, LF or both.
    std::string text = ini;
    for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
        text[at] = at + 1 < text.size() && text[at + 1] == '\n' ? ' ' : '\n';
    std::istringstream lines(text);
    std::string line;
    int mains = 0;
    bool inMain = false;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos)
            continue;
        line = line.substr(start);
        // A section's name runs to the last ']' of its line; a '[' line without one names no section.
        if (line[0] == '[' && line.find(']') != std::string::npos) {
            std::string name = line.substr(1, line.rfind(']') - 1);
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            inMain = SameIniName(name, "main") && ++mains == 1;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inMain)
            continue;
        // A line of the key without '=' is the key with no value: the default, and later lines are not read.
        if (equals == std::string::npos) {
            std::string bare = line;
            bare.erase(bare.find_last_not_of(" \t") + 1);
            if (SameIniName(bare, key))
                return 0;
            continue;
        }
        std::string name = line.substr(0, equals);
        name.erase(name.find_last_not_of(" \t") + 1);
        if (!SameIniName(name, key))
            continue;
        std::string value = line.substr(equals + 1);
        size_t at = value.find_first_not_of(" \t");
        if (at == std::string::npos)
            return 0;
        bool negative = false;
        if (value[at] == '-' || value[at] == '+')
            negative = value[at++] == '-';
        uint32_t number = 0;
        if (value.compare(at, 2, "0x") == 0) {  // a small x only, as Wine's reader
            for (at += 2; at < value.size() && std::isxdigit(static_cast<unsigned char>(value[at])); ++at)
                number = number * 16 + static_cast<uint32_t>(std::stoi(value.substr(at, 1), nullptr, 16));
        } else {
            for (; at < value.size() && std::isdigit(static_cast<unsigned char>(value[at])); ++at)
                number = number * 10 + static_cast<uint32_t>(value[at] - '0');
        }
        return negative ? 0u - number : number;
    }
    return 0;
}

// The same for a file of any encoding this project writes: UTF-16 LE with its byte order mark read as
// its ASCII letters, and so UTF-16 BE, as far as the model needs.
inline uint32_t ReaderValueOfBytes(const std::string& bytes, const std::string& key)
{
    const bool little = bytes.compare(0, 2, "\xFF\xFE") == 0, big = bytes.compare(0, 2, "\xFE\xFF") == 0;
    if (!little && !big)
        return ReaderValue(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes, key);
    std::string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const char low = bytes[i + (big ? 1 : 0)], high = bytes[i + (big ? 0 : 1)];
        text += high == 0 && static_cast<unsigned char>(low) < 0x80 ? low : '?';
    }
    return ReaderValue(text, key);
}

inline std::string TrimmedName(std::string name)
{
    name.erase(name.find_last_not_of(" \t") + 1);
    return name;
}

// The file with a finding's fix made, as a tool makes it from the --json edit alone: its lines removed and
// lines put in (both by the numbers the lines have before the edit), then its settings written into the
// first [main].
inline std::string AppliedFix(const std::string& ini, const Fix& fix)
{
    std::vector<std::string> before, lines;
    std::istringstream in(ini);
    for (std::string line; std::getline(in, line);)
        before.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
    for (size_t i = 0; i <= before.size(); ++i) {
        for (const auto& [above, text] : fix.insert)
            if (above == static_cast<int>(i) + 1)
                lines.push_back(text);
        if (i < before.size() &&
            std::find(fix.removeLines.begin(), fix.removeLines.end(), static_cast<int>(i) + 1) == fix.removeLines.end())
            lines.push_back(before[i]);
    }
    for (const auto& [key, value] : fix.write) {
        int main = -1;
        bool done = false;
        for (size_t i = 0; i < lines.size() && !done; ++i) {
            const std::string trimmed = lines[i].substr(std::min(lines[i].find_first_not_of(" \t"), lines[i].size()));
            if (!trimmed.empty() && trimmed[0] == '[' && trimmed.find(']') != std::string::npos) {
                if (main >= 0)
                    break;
                std::string name = trimmed.substr(1, trimmed.rfind(']') - 1);
                name.erase(0, name.find_first_not_of(" \t"));
                name.erase(name.find_last_not_of(" \t") + 1);
                if (SameIniName(name, "main"))
                    main = static_cast<int>(i);
            } else if (main >= 0 && SameIniName(TrimmedName(trimmed.substr(0, trimmed.find('='))), key)) {
                lines[i] = key + "=" + value;
                done = true;
            }
        }
        if (!done) {
            if (main < 0) {
                lines.insert(lines.begin(), "[main]");
                main = 0;
            }
            lines.insert(lines.begin() + main + 1, key + "=" + value);
        }
    }
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}
