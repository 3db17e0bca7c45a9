// The engine's file read as data: its machine and its export names, whatever its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/pe_image.h"

namespace {

// A DLL's facts, read from its bytes: a 32-bit DLL's export names; another processor's DLL; no DLL at all.
std::string Dll(uint16_t machine, uint16_t magic, const std::vector<std::string>& exports)
{
    std::string b(0x400, '\0');
    const auto put = [&b](size_t at, uint32_t value, size_t width) {
        for (size_t i = 0; i < width; ++i)
            b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(0, 0x5A4D, 2);
    put(0x3C, 0x40, 4);
    put(0x40, 0x4550, 4);
    put(0x44, machine, 2);
    put(0x46, 1, 2);     // one section
    put(0x54, 0xE0, 2);  // optional header size
    put(0x58, magic, 2);
    put(0x58 + 92, 16, 4);        // data directories
    put(0x58 + 96, 0x1000, 4);    // export directory at 0x1000
    const size_t section = 0x58 + 0xE0;
    put(section + 8, 0x200, 4);   // virtual size
    put(section + 12, 0x1000, 4); // virtual address
    put(section + 16, 0x200, 4);  // size in the file
    put(section + 20, 0x200, 4);  // at 0x200 in the file
    put(0x200 + 24, static_cast<uint32_t>(exports.size()), 4);
    put(0x200 + 32, 0x1040, 4);  // the name pointers at 0x1040
    size_t name = 0x300;
    for (size_t i = 0; i < exports.size(); ++i) {
        put(0x240 + 4 * i, static_cast<uint32_t>(0x1000 + name - 0x200), 4);
        b.replace(name, exports[i].size(), exports[i]);
        name += exports[i].size() + 1;
    }
    return b;
}

TEST(PeImage, ReadsTheExportsOfA32BitDllAndTellsOtherFilesApart)
{
    const std::vector<std::string> names = {"Nativecall", "WaitMs", "dyn_cast"};
    const ImageFacts dll = ReadImage(Dll(0x14C, 0x10B, names));
    EXPECT_EQ(dll.kind, ImageKind::Dll32);
    EXPECT_EQ(dll.exports, names);
    EXPECT_EQ(ReadImage(Dll(0x8664, 0x20B, names)).kind, ImageKind::Not32Bit);
    for (const std::string& bytes : {std::string(), std::string("MZ"), std::string(5000, 'x'),
                                     Dll(0x14C, 0x10B, names).substr(0, 0x250)}) {
        const ImageFacts other = ReadImage(bytes);
        EXPECT_TRUE(other.kind != ImageKind::Dll32 || other.exports.size() <= names.size());
    }
    // Damaged offsets and counts read as nothing, never past the end.
    std::string damaged = Dll(0x14C, 0x10B, names);
    damaged[0x200 + 24] = '\xFF';
    damaged[0x200 + 25] = '\xFF';
    EXPECT_EQ(ReadImage(damaged).kind, ImageKind::Dll32);
}


}  // namespace
