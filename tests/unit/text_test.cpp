// The text helpers' one rule for each: names in the reader's case, paths as the file system compares them.
#include <gtest/gtest.h>

#include <utility>

#include "check/facts/paths.h"
#include "check/words/text.h"

namespace {

TEST(Text, PathsCompareAsTheFileSystemDoes)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"velbrook - Copy.ASI", "velbrook - copy.asi", true},
        {"C:\\Games\\", "c:\\games", true},
        {"C:\\", "c:\\", true},
        {"D:\\Jeux\\\xC3\x89T\xC3\x89", "d:\\jeux\\\xC3\xA9t\xC3\xA9", true},            // ÉTÉ, été
        {"\xD0\x98\xD0\x93\xD0\xA0\xD0\xAB", "\xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B", true},  // ИГРЫ, игры
        {"velbrook.asi", "velbrook.asi.dll", false},
        {"C:\\Games\\A", "C:\\Games\\B", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SamePath(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(Text, NamesFoldAsTheReaderComparesThem)
{
    EXPECT_EQ(FoldedName("SensITIVity"), "sensitivity");
    EXPECT_EQ(FoldedName("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // the reader folds ASCII letters only
    EXPECT_EQ(EditDistance("Rigth", "right"), 2u);
    EXPECT_EQ(JoinList({"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Ascii("caf\xC3\xA9\n", 10), "caf\xC3\xA9?");                         // as written, the line break aside
    EXPECT_EQ(Ascii("\xC3(\xE9\x01", 10), "?(??");                                 // broken sequences and controls
    EXPECT_EQ(Ascii("\xEF\xBC\x97\xEF\xBC\x94", 24), "\xEF\xBC\x97\xEF\xBC\x94");  // full-width digits
    // A capital's small letter (É é, Ж ж, Ё ё, Ā ā, Ĺ ĺ); a small letter or a sign stays.
    for (const auto& [capital, small] : {std::pair{0xC9ul, 0xE9ul},
                                         {0x416ul, 0x436ul},
                                         {0x401ul, 0x451ul},
                                         {0x100ul, 0x101ul},
                                         {0x139ul, 0x13Aul},
                                         {0xE9ul, 0xE9ul},
                                         {0xD7ul, 0xD7ul}})
        EXPECT_EQ(LowerLetter(capital), small) << capital;
}

}  // namespace
