// The checker's command line, read without the platform (the tests under Wine run each form for real).
#include <gtest/gtest.h>

#include "check/command_line.h"

namespace {

// Parses each row once and compares all five fields of the result. A row that leaves a field at
// its default therefore also asserts that the parser did not set it: {"--Keys"} must give no
// targets, no error and neither flag.
TEST(CommandLine, EachFormAndWhatItAsksFor)
{
    using Action = CommandLine::Action;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Action action;
        // The fields from here on have defaults, so short rows can stop early. Rows are filled by
        // position: one that needs a later field must spell out those before it, as the "/JSON"
        // row does with false and "".
        std::vector<std::string> targets = {};
        bool noPause = false;
        std::string error = "";
        bool json = false;
    };
    // Rows with an error still pin the action reached. "--frobnicate" before "--help" leaves
    // Check, since reading stops there, while "/?" before it gives Help and no error.
    const Case cases[] = {
        {"nothing: its own folder", {}, Action::Check},
        {"a folder", {"C:\\Games\\Plugins"}, Action::Check, {"C:\\Games\\Plugins"}},
        {"cmd's quote after a trailing backslash", {"C:\\Games\\Plugins\""}, Action::Check, {"C:\\Games\\Plugins"}},
        {"--no-pause and its slash form", {"/no-pause", "x"}, Action::Check, {"x"}, true},
        {"--keys", {"--keys", "x"}, Action::Keys, {"x"}},
        {"/set-keys", {"/set-keys"}, Action::SetKeys},
        {"options in any case, as Windows tools take them", {"/SET-KEYS", "--No-Pause"}, Action::SetKeys, {}, true},
        {"--Keys", {"--Keys"}, Action::Keys},
        {"both key modes", {"--keys", "--set-keys"}, Action::SetKeys, {}, false, "give --keys or --set-keys, not both"},
        {"help answers whatever follows", {"/?", "--frobnicate"}, Action::Help},
        {"-h", {"-h"}, Action::Help},
        {"/version", {"x", "/version"}, Action::Version, {"x"}},
        {"--codes", {"--codes"}, Action::Codes},
        {"an unknown option stops at once",
         {"--frobnicate", "--help"},
         Action::Check,
         {},
         false,
         "unknown option --frobnicate (see --help)"},
        {"a path with blanks, unquoted: for the caller", {"C:\\My", "Games"}, Action::Check, {"C:\\My", "Games"}},
        {"a lone dash is a name", {"-"}, Action::Check, {"-"}},
        {"--json, in any case", {"/JSON", "x"}, Action::Check, {"x"}, false, "", true},
        {"--json is for the check",
         {"--json", "--set-keys"},
         Action::SetKeys,
         {},
         false,
         "--json is for the check itself, not for --set-keys",
         true},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // EXPECT, unlike ASSERT, lets the remaining fields and rows run after a mismatch, and the
        // row's name tells which one failed.
        EXPECT_EQ(line.action, c.action) << c.name;
        EXPECT_EQ(line.targets, c.targets) << c.name;
        EXPECT_EQ(line.noPause, c.noPause) << c.name;
        EXPECT_EQ(line.error, c.error) << c.name;
        EXPECT_EQ(line.json, c.json) << c.name;
    }
}

}  // namespace
