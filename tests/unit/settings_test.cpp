/*
 * Checks how a module path is cut to its folder and how an integer setting is then read from an
 * ini file in that folder. The Windows calls go to in-memory fakes: a test sets the module path,
 * lead bytes and profile entries, calls the code, then checks the returned value and the recorded
 * calls. That state is global, so every test starts from fake::Reset, and a table test that
 * changes it resets again for each row.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "fake_win32.h"
#include "settings/settings.h"

namespace {

struct DirectoryCase {
    const char* path;
    // Keeps its closing backslash, so that a file name can be appended as it is.
    const char* directory;
};

TEST(ModuleDirectory, KeepsEverythingUpToTheLastBackslash)
{
    fake::Reset();
    // Only a backslash ends a folder: "C:\Games/Plugins/velbrook.asi" is cut right after "C:\",
    // and a path without one gives an empty string.
    const DirectoryCase cases[] = {
        {"C:\\Games\\Plugins\\velbrook.asi", "C:\\Games\\Plugins\\"},
        {"velbrook.asi", ""},
        {"C:\\Games\\Plugins\\", "C:\\Games\\Plugins\\"},
        {"C:/Games/Plugins/velbrook.asi", ""},
        {"C:\\Games/Plugins/velbrook.asi", "C:\\"},
        {"C:\\", "C:\\"},
        {"C:", ""},
        {"\\\\server\\share\\velbrook.asi", "\\\\server\\share\\"},
        {"", ""},
    };
    for (const DirectoryCase& c : cases)
        EXPECT_EQ(ModuleDirectory(c.path), c.directory) << "path: " << c.path;
}

// Code page 932: lead bytes 0x81-0x9F and 0xE0-0xFC; "\x83\x5C" is one character whose trail byte is a backslash.
void UseShiftJis()
{
    // Bytes 0xA0 to 0xDF stay out because they are whole characters in this code page; taken as
    // lead bytes, they would hide a backslash that follows them.
    for (int b = 0x81; b <= 0xFC; ++b)
        if (b <= 0x9F || b >= 0xE0)
            fake::leadBytes.insert(static_cast<uint8_t>(b));
}

TEST(ModuleDirectory, StepsOverDoubleByteCharactersOfTheAnsiCodePage)
{
    struct Case {
        const char* name;
        bool doubleByte;
        const char* path;
        const char* directory;
    };
    // The first row and the "same bytes" row share one path. With 0x83 as a lead byte, 0x5C
    // belongs to the letter and the cut falls after "Plugins\"; without it, 0x5C is a separator
    // and the folder ends in 0x83 and a backslash. A lead byte at the very end has no trail byte,
    // so the scan must still stop at the terminator.
    const Case cases[] = {
        {"trail backslash in the file name", true, "C:\\Game\\Plugins\\\x83\x5C.asi", "C:\\Game\\Plugins\\"},
        {"trail backslash in a folder name", true, "C:\\Game\\\x83\x5C\x83\x5C\\v.asi", "C:\\Game\\\x83\x5C\x83\x5C\\"},
        {"double-byte text without a trail backslash", true, "C:\\\x93\xFA\x96\x7B\\v.asi", "C:\\\x93\xFA\x96\x7B\\"},
        {"lead byte last", true, "C:\\Game\\\x83", "C:\\Game\\"},
        // An odd count of double-byte letters right before a backslash: a scan that skipped one byte too
        // many would take 0x5C as a trail byte, or the backslash itself.
        {"one letter, trail 0x5C, then the backslash", true, "C:\\Game\\\x95\x5C\\v.asi", "C:\\Game\\\x95\x5C\\"},
        {"three letters, then the backslash", true, "C:\\\x83\x51\x81\x5B\x83\x80\\v.asi",
         "C:\\\x83\x51\x81\x5B\x83\x80\\"},
        {"same bytes on a single-byte code page", false, "C:\\Game\\Plugins\\\x83\x5C.asi",
         "C:\\Game\\Plugins\\\x83\\"},
        {"single-byte high letters", false, "C:\\Spiele \xDC\\v.asi", "C:\\Spiele \xDC\\"},
    };
    for (const Case& c : cases) {
        // The single-byte rows come last and need the lead bytes of earlier rows gone.
        fake::Reset();
        if (c.doubleByte)
            UseShiftJis();
        EXPECT_EQ(ModuleDirectory(c.path), c.directory) << c.name;
    }
}

// The file beside the plugin, never the one a wrong cut of a double-byte path would name.
TEST(ReadSettingInt, ReadsBesideThePluginOnADoubleByteCodePage)
{
    struct Case {
        const char* name;
        const char* modulePath;
        const char* settings;
        // The file that a wrong cut would name. It gets an entry of its own, so a wrong read
        // returns 66 and a missed one 0.
        const char* decoy;
    };
    const Case cases[] = {
        {"renamed, trail 0x5C in its name", "C:\\Game\\Plugins\\\x83\x5C.asi", "C:\\Game\\Plugins\\velbrook.ini",
         "C:\\Game\\Plugins\\\x83\x5Cvelbrook.ini"},
        {"folder of one letter, trail 0x5C", "C:\\Game\\\x95\x5C\\velbrook.asi", "C:\\Game\\\x95\x5C\\velbrook.ini",
         "C:\\Game\\velbrook.ini"},
        {"folder of three letters", "C:\\Game\\\x83\x51\x81\x5B\x83\x80\\velbrook.asi",
         "C:\\Game\\\x83\x51\x81\x5B\x83\x80\\velbrook.ini", "C:\\Game\\velbrook.ini"},
    };
    for (const Case& c : cases) {
        fake::Reset();
        UseShiftJis();
        fake::modulePath = c.modulePath;
        // Entries are keyed by full path, section and key, joined with bars.
        fake::profile[std::string(c.settings) + "|main|right"] = 102;
        fake::profile[std::string(c.decoy) + "|main|right"] = 66;
        EXPECT_EQ(ReadSettingInt("velbrook.ini", "main", "right", 0), 102u) << c.name;
    }
}

class ReadSettingIntTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
};

TEST_F(ReadSettingIntTest, ReadsTheFileBesideThePluginWhateverTheWorkingFolder)
{
    fake::modulePath = "C:\\Games\\Plugins\\velbrook.asi";
    fake::profile["C:\\Games\\Plugins\\velbrook.ini|main|right"] = 68;

    // The working folder belongs to the whole process, so it is put back before the checks, where
    // a failed ASSERT would leave the test early.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const uint32_t value = ReadSettingInt("velbrook.ini", "main", "right", 7);
    std::filesystem::current_path(before);

    EXPECT_EQ(value, 68u);
    ASSERT_EQ(fake::modulePathQueries.size(), 1u);
    // The plugin's own handle matters: a null one would give the path of the game's executable.
    EXPECT_EQ(fake::modulePathQueries[0], fake::PluginHandle);
    ASSERT_EQ(fake::profileReads.size(), 1u);
    EXPECT_EQ(fake::profileReads[0].path, "C:\\Games\\Plugins\\velbrook.ini");
    EXPECT_EQ(fake::profileReads[0].section, "main");
    EXPECT_EQ(fake::profileReads[0].key, "right");
    EXPECT_EQ(fake::profileReads[0].defaultValue, 7);
}

TEST_F(ReadSettingIntTest, HandsBackTheWholeValueAndNothingIsCached)
{
    // No module path is set here, so this relies on the one fake::Reset leaves, in
    // C:\Game\Plugins. A value cut to its low byte would come back as 4.
    fake::profile["C:\\Game\\Plugins\\velbrook.ini|main|sensitivity"] = 0xFFFFFF04u;
    EXPECT_EQ(ReadSettingInt("velbrook.ini", "main", "sensitivity", 0), 0xFFFFFF04u);

    // The new folder has no entry, so the default 3 comes back; a remembered path or value would
    // give 0xFFFFFF04 again.
    fake::modulePath = "D:\\Other\\velbrook.asi";
    EXPECT_EQ(ReadSettingInt("velbrook.ini", "main", "sensitivity", 3), 3u);
    EXPECT_EQ(fake::modulePathQueries.size(), 2u);
    ASSERT_EQ(fake::profileReads.size(), 2u);
    EXPECT_EQ(fake::profileReads[1].path, "D:\\Other\\velbrook.ini");
}

TEST_F(ReadSettingIntTest, ModulePathWithoutBackslashGivesTheBareName)
{
    fake::modulePath = "velbrook.asi";
    ReadSettingInt("velbrook.ini", "main", "left", 0);
    ASSERT_EQ(fake::profileReads.size(), 1u);
    EXPECT_EQ(fake::profileReads[0].path, "velbrook.ini");
}

// 259 characters and the terminator fill the buffer: that path is whole. A failed call, or a path cut to
// the buffer, would name the wrong folder, and a bare name would be looked up in the Windows folder.
TEST_F(ReadSettingIntTest, OnlyAWholeModulePathIsRead)
{
    struct Case {
        const char* name;
        bool fails;
        size_t length;
        bool read;
    };
    // MAX_PATH is 260 and counts the terminator, so 259 characters is the longest path that fits.
    // The failing row uses a short path, leaving the failed call as the only reason to refuse it.
    const Case cases[] = {
        {"259 characters", false, MAX_PATH - 1, true},
        {"call fails", true, 20, false},
        {"fills the buffer exactly", false, MAX_PATH, false},
        {"longer than the buffer", false, MAX_PATH + 40, false},
    };
    for (const Case& c : cases) {
        fake::Reset();
        fake::modulePathFails = c.fails;
        // The fixed parts take 9 characters, 3 before the filler and 6 after, so length must be at
        // least 9. For 259 the folder name is 250 letters.
        fake::modulePath = "C:\\" + std::string(c.length - 9, 'd') + "\\v.asi";
        ASSERT_EQ(fake::modulePath.size(), c.length);
        // Drops "v.asi" and keeps the backslash. In the 259 row the settings path grows to 266
        // characters, past MAX_PATH, and must still be read whole.
        const std::string settings = fake::modulePath.substr(0, c.length - 5) + "velbrook.ini";
        fake::profile[settings + "|main|right"] = 68;
        // Shows up a fallback to the bare name: 99 would come back instead of the default 42.
        fake::profile["velbrook.ini|main|right"] = 99;
        EXPECT_EQ(ReadSettingInt("velbrook.ini", "main", "right", 42), c.read ? 68u : 42u) << c.name;
        // A refused path must end in no profile read at all, not in a read that happens to yield
        // the default.
        EXPECT_EQ(fake::profileReads.size(), c.read ? 1u : 0u) << c.name;
    }
}

}  // namespace
