// The names of the keys: the names people write, every code a key sends, and the docs' tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/judge/key_reading.h"
#include "check/words/key_labels.h"
#include "check/words/key_names.h"
#include "check_fixture.h"

namespace {

TEST(KeyNames, KnowsKeysByTheNamesPeopleWrite)
{
    const std::pair<const char*, int> cases[] = {
        {"J", 74},     {"j", 74},   {"Numpad6", 102},    {"numpad 6", 102},  {"NUM6", 102},
        {"Space", 32}, {"F5", 116}, {"Left", 37},        {"Left arrow", 37}, {"PgUp", 33},
        {"Home", 36},  {"Esc", 27}, {"Left Shift", 160}, {"frobnicate", -1}, {"", -1},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(KeyCodeByName(name), code) << name;
}

// Codes that no key sends are errors in a report, so the table must not name them.
TEST(KeyNames, NamesEveryAssignedCodeAndNoOther)
{
    std::vector<int> unnamed;
    for (int code = 0; code < 256; ++code)
        if (KeyName(static_cast<uint8_t>(code)) == nullptr)
            unnamed.push_back(code);
    std::vector<int> expected = {0, 7, 10, 11, 14, 15, 94, 184, 185, 224, 232, 252, 255};
    const std::pair<int, int> unassigned[] = {{58, 64}, {136, 143}, {151, 159}, {193, 218}};
    for (const auto& [first, last] : unassigned)
        for (int code = first; code <= last; ++code)
            expected.push_back(code);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unnamed, expected);
    for (int i = 1; i < KeyNameCount; ++i)
        EXPECT_LT(KeyNames[i - 1].code, KeyNames[i].code);
}

// The part of a name before any remark in brackets: "Numpad 6 (NumLock on)" is "Numpad 6".
std::string BaseName(const std::string& name)
{
    return name.substr(0, name.find(" ("));
}

// Checks one "name  code" pair of a document against the table; "A to Z" with "65 to 90" checks both ends.
void ExpectAgrees(const std::string& where, const std::string& name, const std::string& code)
{
    const size_t nameTo = BaseName(name).find(" to "), codeTo = code.find(" to ");
    ASSERT_EQ(nameTo == std::string::npos, codeTo == std::string::npos) << where << ": " << name << " = " << code;
    std::vector<std::pair<std::string, int>> ends;
    if (codeTo == std::string::npos) {
        ends.push_back({BaseName(name), std::stoi(code)});
    } else {
        ends.push_back({BaseName(name).substr(0, nameTo), std::stoi(code.substr(0, codeTo))});
        ends.push_back({BaseName(name).substr(nameTo + 4), std::stoi(code.substr(codeTo + 4))});
    }
    for (const auto& [n, c] : ends) {
        const char* tableName = KeyName(static_cast<uint8_t>(c));
        ASSERT_NE(tableName, nullptr) << where << ": code " << c;
        EXPECT_EQ(n, BaseName(tableName)) << where << ": code " << c;
    }
}

// The README's key table: "| name | code |" cells after its heading, up to the first line that is not a row.
// A key is named as the user's layout labels it: a layout key by its label with the US one beside, a digit
// key that types a letter unshifted as its cap shows both (French: 2 and é), any other by its usual name.
TEST(KeyNames, ALayoutLabelNamesTheKeyAsItsCapShowsIt)
{
    struct Case {
        int code;
        std::string label;
        std::string name;
    };
    const Case cases[] = {
        {186, "\xC3\x96", "\xC3\x96 (this keyboard; ; : on a US one)"},
        {186, ";", "; : (US layout)"},
        {186, "", "; : (US layout)"},
        {50, "\xC3\xA9", "2 \xC3\xA9"},
        {48, "\xC3\xA0", "0 \xC3\xA0"},
        {50, "2", "2"},
        {50, "", "2"},
        {74, "\xC3\xA9", "J"},  // only layout and digit keys take a label
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutKeyName(c.code, LayoutLabel{c.label}), c.name) << c.code << " " << c.label;
}

TEST(KeyNames, TheReadmeTableAgrees)
{
    std::istringstream lines(ReadSource("README.md"));
    std::string line;
    while (std::getline(lines, line) && line.find("Common virtual-key codes") == std::string::npos) {
    }
    int pairs = 0;
    while (std::getline(lines, line)) {
        if (line.empty() && pairs == 0)
            continue;
        if (line.empty() || line[0] != '|')
            break;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(std::regex_replace(cell, std::regex("^ +| +$|`"), ""));
        if (cells[0] == "Key" || cells[0].find("---") != std::string::npos)
            continue;
        for (size_t i = 0; i + 1 < cells.size(); i += 2)
            if (!cells[i].empty()) {
                ExpectAgrees("README.md", cells[i], cells[i + 1]);
                ++pairs;
            }
    }
    EXPECT_GT(pairs, 20);
}

// The install text's key block: lines of "name  code" pairs after its heading, up to a blank line.
TEST(KeyNames, TheInstallTextAgrees)
{
    std::istringstream lines(ReadSource("docs/INSTALL.txt"));
    std::string line;
    while (std::getline(lines, line) && line.find("Common key codes") == std::string::npos) {
    }
    std::getline(lines, line);  // its underline
    const std::regex pair("(\\S(?:.*?\\S)?) {2,}(\\d+(?: to \\d+)?)(?= {2,}|\\r?$)");
    int pairs = 0;
    while (std::getline(lines, line) && !line.empty() && line != "\r") {
        for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it) {
            ExpectAgrees("INSTALL.txt", (*it)[1], (*it)[2]);
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 20);
}

}  // namespace
