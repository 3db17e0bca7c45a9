// The engine's file read as data: its machine and its export names, whatever its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/facts/pe_image.h"

namespace {

// A DLL's bytes: one section at file offset 0x200 (address 0x1000) that holds the export directory, the
// table of name pointers at `pointers` and the names at `names`; the file is `size` bytes long.
std::string Dll(uint16_t machine, uint16_t magic, const std::vector<std::string>& exports, size_t names = 0x300,
                size_t pointers = 0x240, size_t size = 0x400)
{
    std::string b(std::max<size_t>(size, 0x400), '\0');
    const auto put = [&b](size_t at, uint32_t value, size_t width) {
        for (size_t i = 0; i < width; ++i)
            b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto address = [](size_t offset) { return static_cast<uint32_t>(0x1000 + offset - 0x200); };
    put(0, 0x5A4D, 2);
    put(0x3C, 0x40, 4);
    put(0x40, 0x4550, 4);
    put(0x44, machine, 2);
    put(0x46, 1, 2);     // one section
    put(0x54, 0xE0, 2);  // optional header size
    put(0x58, magic, 2);
    put(0x58 + 92, 16, 4);      // data directories
    put(0x58 + 96, 0x1000, 4);  // export directory at 0x1000
    const size_t section = 0x58 + 0xE0;
    put(section + 8, 0x200, 4);    // virtual size
    put(section + 12, 0x1000, 4);  // virtual address
    put(section + 16, 0x200, 4);   // size in the file
    put(section + 20, 0x200, 4);   // at 0x200 in the file
    put(0x200 + 24, static_cast<uint32_t>(exports.size()), 4);
    put(0x200 + 32, address(pointers), 4);
    for (size_t i = 0; i < exports.size(); ++i) {
        put(pointers + 4 * i, address(names), 4);
        b.replace(names, exports[i].size(), exports[i]);
        names += exports[i].size() + 1;
    }
    b.resize(size);
    return b;
}

const std::vector<std::string> Names = {"Nativecall", "WaitMs", "dyn_cast"};

TEST(PeImage, ReadsTheExportsOfA32BitDllAndTellsOtherFilesApart)
{
    const ImageFacts dll = ReadImage(Dll(0x14C, 0x10B, Names));
    EXPECT_EQ(dll.kind, ImageKind::Dll32);
    EXPECT_EQ(dll.exports, Names);
    EXPECT_FALSE(dll.damaged);
    EXPECT_EQ(ReadImage(Dll(0x8664, 0x20B, Names)).kind, ImageKind::Not32Bit);
    for (const std::string& bytes : {std::string(), std::string("MZ"), std::string(5000, 'x')})
        EXPECT_EQ(ReadImage(bytes).kind, ImageKind::NotWindows);
    // The name table in the file's very last bytes is read whole.
    const ImageFacts atTheEnd = ReadImage(Dll(0x14C, 0x10B, Names, 0x260, 0x2F0, 0x2F0 + 4 * Names.size()));
    EXPECT_EQ(atTheEnd.exports, Names);
}

// Damaged offsets and counts: what cannot be read is absent, never a name read from offset 0 or past the end;
// a file whose headers or sections run past its end is damaged, as Windows' loader sees it.
TEST(PeImage, DamagedFilesReadAsFarAsTheyGo)
{
    const auto with = [](size_t at, std::string bytes) {
        std::string dll = Dll(0x14C, 0x10B, Names);
        dll.replace(at, bytes.size(), bytes);
        return dll;
    };
    struct Case {
        const char* name;
        std::string bytes;
        ImageKind kind;
        std::vector<std::string> exports;
        bool damaged = false;
    };
    const Case cases[] = {
        {"e_lfanew past the end", with(0x3C, std::string("\xFF\xFF\xFF\x7F", 4)), ImageKind::NotWindows, {}},
        {"the export directory in no section",
         with(0x58 + 96, std::string("\x00\x90\x00\x00", 4)),
         ImageKind::Dll32,
         {}},
        {"a name past the end",
         with(0x244, std::string("\x00\x00\x01\x00", 4)),
         ImageKind::Dll32,
         {"Nativecall", "dyn_cast"}},
        {"a name count in the millions", with(0x200 + 24, std::string("\x00\x00\x40\x00", 4)), ImageKind::Dll32, Names},
        {"the file cut inside the name table",
         Dll(0x14C, 0x10B, Names, 0x260, 0x2F0, 0x2F0 + 6),
         ImageKind::Dll32,
         {"Nativecall"},
         true},
        {"the file cut inside the last name",
         Dll(0x14C, 0x10B, Names).substr(0, 0x300 + 13),
         ImageKind::Dll32,
         {"Nativecall"},
         true},
        {"the file cut before its section", Dll(0x14C, 0x10B, Names).substr(0, 0x200), ImageKind::Dll32, {}, true},
        {"the file cut inside its section table",
         Dll(0x14C, 0x10B, Names).substr(0, 0x58 + 0xE0 + 20),
         ImageKind::Dll32,
         {},
         true},
        {"a section said to be larger than the file", with(0x58 + 0xE0 + 16, std::string("\x00\x10\x00\x00", 4)),
         ImageKind::Dll32, Names, true},
        {"the file cut inside its optional header",
         Dll(0x14C, 0x10B, Names).substr(0, 0x80),
         ImageKind::Dll32,
         {},
         true},
    };
    for (const Case& c : cases) {
        const ImageFacts facts = ReadImage(c.bytes);
        EXPECT_EQ(facts.kind, c.kind) << c.name;
        EXPECT_EQ(facts.damaged, c.damaged) << c.name;
        if (c.kind == ImageKind::Dll32 && c.exports.size() != Names.size()) {
            EXPECT_EQ(facts.exports, c.exports) << c.name;
        } else if (c.kind == ImageKind::Dll32) {
            // Past the real names, the pointers of a huge count read as nothing that is a name.
            ASSERT_GE(facts.exports.size(), Names.size()) << c.name;
            EXPECT_EQ(std::vector<std::string>(facts.exports.begin(), facts.exports.begin() + 3), Names) << c.name;
        }
    }
}

}  // namespace
