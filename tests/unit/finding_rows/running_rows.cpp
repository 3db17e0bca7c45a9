// The findings of the running programs.
#include "finding_rows.h"

// Builds the rows for a game that is running while the folder is checked. GameRunning() supplies
// one process, pid 7, and the list of loaded copies decides the finding: a copy elsewhere, this
// folder's own by Here(), or both. Here() takes its folder from Facts(Good), so its path agrees
// with the facts that the row is checked against.
std::vector<FindingCase> RunningRows()
{
    // The last row passes no copies and denied as true, and GameRunning() then gives the bare name
    // game.exe instead of a full path, as the expected text shows.
    return {
        // The running game.
        {.name = "game_uses_a_copy_elsewhere",
         .check = "running",
         .finding = "running.not-this-copy",
         .ini = Good,
         .change = GameRunning({{"D:\\Old\\velbrook.asi", true, false}}),
         .severity = Severity::Warning,
         .says = "No running program has this folder's copy of the plugin loaded. Fix: check D:\\Old, whose copy "
                 "C:\\Games\\Example\\game.exe (pid 7) has loaded, and edit the velbrook.ini there."},
        {.name = "game_started_before_the_settings_changed",
         .check = "running",
         .finding = "running.settings-changed",
         .ini = Good,
         .change = GameRunning({{Here(), true, true, true}}),
         .severity = Severity::Warning,
         .says = "velbrook.ini changed after the game started: the game may be using the values it read"},
        {.name = "game_with_two_copies_loaded",
         .check = "running",
         .finding = "running.copies-in-one-game",
         .ini = Good,
         .change = GameRunning({{Here(), true, false, true}, {"D:\\Old\\velbrook.asi", true, false}}),
         .severity = Severity::Warning,
         .says = "(pid 7) has 2 copies of the plugin loaded: "},
        {.name = "a_game_that_may_not_be_looked_into",
         .check = "running",
         .finding = "running.access-denied",
         .ini = Good,
         .change = GameRunning({}, true),
         .severity = Severity::Note,
         .says = "This check may not look into a running program (access denied): game.exe."},
    };
}
