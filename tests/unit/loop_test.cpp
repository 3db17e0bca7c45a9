#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "../loop_cases.h"
#include "alloc_counter.h"
#include "engine/engine.h"
#include "fake_win32.h"

namespace {

const char PluginIni[] = "C:\\Game\\Plugins\\velbrook.ini";

// The values the platform's reader returns for the settings file beside the plugin.
void SetPluginSettings(const std::vector<IniValue>& values)
{
    for (const IniValue& v : values)
        fake::profile[std::string(PluginIni) + "|main|" + v.key] = static_cast<UINT>(v.value);
}

class LoopTest : public ::testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override { fake::Reset(); }
};

TEST_P(LoopTest, SendsTheCommandsAndWaitsOfEachPass)
{
    const LoopCase& c = GetParam();
    if (c.settingsFile)
        SetPluginSettings(c.settings);
    fake::keyScript = c.keys;
    fake::waitLimit = c.waits;

    fake::RunMain();

    EXPECT_EQ(fake::engineLog, c.expected);
    EXPECT_EQ(fake::keyQueriesOutOfRange, 0);

    // Each pass polls the three configured codes once each (0 for a missing setting), and nothing else.
    long polledTimes[256] = {};
    for (const char* key : {"right", "left", "moveto"}) {
        long value = 0;
        for (const IniValue& v : c.settings)
            if (c.settingsFile && std::string(v.key) == key)
                value = v.value;
        ++polledTimes[value & 0xFF];
    }
    long polls = 0;
    for (long n : fake::keyQueries)
        polls += n;
    ASSERT_EQ(polls % 3, 0);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(fake::keyQueries[code], polledTimes[code] * (polls / 3)) << "code " << code;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, LoopTest, ::testing::ValuesIn(LoopCases()),
                         [](const ::testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

TEST(Loop, ReadsTheFourSettingsOnceInOrderBeforeThePasses)
{
    fake::Reset();
    fake::waitLimit = 50;
    fake::RunMain();

    ASSERT_EQ(fake::profileReads.size(), 4u);
    const char* keys[] = {"right", "left", "moveto", "sensitivity"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fake::profileReads[i].key, keys[i]);
        EXPECT_EQ(fake::profileReads[i].section, "main");
        EXPECT_EQ(fake::profileReads[i].path, PluginIni);
        EXPECT_EQ(fake::profileReads[i].defaultValue, 0);
    }
}

TEST(Loop, PassesAllocateNothing)
{
    fake::Reset();
    fake::recording = false;
    SetPluginSettings(Keys(4));
    // All three keys toggle every few waits, so every branch of a pass is taken; the script repeats,
    // so that applying it stays cheap.
    for (int wait = 1; wait < 210; wait += 3) {
        fake::keyScript.push_back({wait, KeyRight, wait % 2 ? Down : Up});
        fake::keyScript.push_back({wait, KeyLeft, wait % 5 ? Down : Up});
        fake::keyScript.push_back({wait, KeyMove, wait % 7 ? Up : Down});
    }
    fake::keyScriptPeriod = 210;
    fake::waitLimit = 200000;

    static long atFirstWait;
    atFirstWait = -1;
    fake::onWait = [](long waits) {
        if (waits == 1)
            atFirstWait = AllocationCount();
    };
    fake::RunMain();

    ASSERT_GE(atFirstWait, 0);
    EXPECT_EQ(AllocationCount() - atFirstWait, 0);
    EXPECT_GT(fake::keyQueries[KeyMove], 50000);
}

// Read without the heap, so that measuring does not disturb what is measured.
long ResidentPages()
{
    char text[128] = {};
    const int fd = open("/proc/self/statm", O_RDONLY);
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    long size = 0, resident = -1;
    if (length > 0)
        std::sscanf(text, "%ld %ld", &size, &resident);
    return resident;
}

// Ten million passes through every branch: no allocation, and resident memory all but flat. The bound
// leaves room for the kernel's transparent huge pages (2 MiB each), which no allocation asks for.
TEST(Loop, SoakTenMillionPasses)
{
    fake::Reset();
    fake::recording = false;
    SetPluginSettings(Keys(2));
    // A 16-wait cycle: right, then right with move, then move alone (spent), then nothing.
    fake::keyScript = {{0, KeyRight, Down}, {4, KeyMove, Down},  {7, KeyRight, Up},
                       {10, KeyMove, Up},   {12, KeyLeft, Down}, {14, KeyLeft, Up}};
    fake::keyScriptPeriod = 16;
    fake::waitLimit = 16'000'000;  // a cycle of 16 waits holds 11 passes

    // Measured after a warm-up, and again inside the last wait.
    static long allocationsAtStart, pagesAtStart, allocationsAtEnd, pagesAtEnd;
    fake::onWait = [](long waits) {
        if (waits == 1'000'000) {
            allocationsAtStart = AllocationCount();
            pagesAtStart = ResidentPages();
        } else if (waits == fake::waitLimit) {
            allocationsAtEnd = AllocationCount();
            pagesAtEnd = ResidentPages();
        }
    };
    fake::RunMain();

    EXPECT_EQ(allocationsAtEnd - allocationsAtStart, 0);
    const long hugePages = 4, pagesPerHugePage = (2 << 20) / sysconf(_SC_PAGESIZE);
    EXPECT_LE(pagesAtEnd - pagesAtStart, hugePages * pagesPerHugePage)
        << "resident pages: " << pagesAtStart << " after warm-up, " << pagesAtEnd << " at the end";
    EXPECT_GE(fake::keyQueries[KeyMove], 10'000'000);  // the move key is polled once a pass
}

}  // namespace
