// The parser of Wine's relay trace, on lines as Wine 8 writes them: no Wine needed.
#include <gtest/gtest.h>

#include "../relay_trace.h"

namespace {

// A long download host gives a text that the trace cuts.
TEST(RelayTrace, ReadsWholeCutAndEscapedStringsWhateverTheCaseOfTheModule)
{
    const std::string cutText =
        "Can't load ScriptDragon.dll, download latest version from https://" + std::string(232, 'a');
    const std::string relay = "0024:Call user32.MessageBoxA(00000000,0063f680 \"" + cutText +
        "\"...,66aa71c0 \"ScriptDragon plugin critical error\",00000010) ret=66a8172d\n"
        "0024:Ret  user32.MessageBoxA() retval=ffffffff ret=66a8172d\n"
        "0030:Call USER32.MessageBoxA(00000001,0063f680 \"say \\\"hi\\\", \\\\ok\",66aa71c0 \"c\",00000030) ret=1\n";
    const std::vector<MessageBoxCall> boxes = MessageBoxes(relay);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].textCut);
    EXPECT_EQ(boxes[0].text, cutText);
    EXPECT_TRUE(ShowsText(boxes[0], cutText + std::string(700, 'a') + ".example.com/Files/tes/"));
    EXPECT_FALSE(ShowsText(boxes[0], "Can't load something else"));
    EXPECT_EQ(boxes[0].caption, "ScriptDragon plugin critical error");
    EXPECT_EQ(boxes[0].style, "00000010");
    EXPECT_FALSE(boxes[1].textCut);
    EXPECT_EQ(boxes[1].owner, "00000001");
    EXPECT_EQ(boxes[1].text, "say \"hi\", \\ok");
    EXPECT_FALSE(ShowsText(boxes[1], "say \"hi\", \\ok and more"));
    EXPECT_EQ(boxes[1].caption, "c");
    EXPECT_EQ(boxes[1].style, "00000030");
}

// The value 10 begins with the digit 1, so comparing only the start would take the THREAD_ATTACH
// line for a success.
TEST(RelayTrace, ReturnValueIsMatchedWhole)
{
    const std::string trace = "0024:Ret  PE DLL (proc=66A81390,module=66A80000 "
                              "L\"VELBROOK.ASI\",reason=THREAD_ATTACH,res=00000000) retval=10\n"
                              "0024:Ret  PE DLL (proc=66A81390,module=66A80000 "
                              "L\"velbrook.asi\",reason=THREAD_DETACH,res=00000000) retval=1\n";
    EXPECT_FALSE(PluginReturnedTrue(trace, "THREAD_ATTACH"));
    EXPECT_TRUE(PluginReturnedTrue(trace, "THREAD_DETACH"));
}

}  // namespace
