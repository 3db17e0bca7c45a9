// The findings of where the plugin and its settings are, its copies and the VirtualStore.
#include "finding_rows.h"

// Builds the table of test cases for where velbrook.asi and velbrook.ini lie. A row pairs a
// settings text with a change that edits a FolderFacts in place, then gives the check, the
// finding, its severity, words expected in the message and sometimes words that must stay out of
// it. Folders, copies and look-alike names are plain facts here, so the table itself opens no path
// it mentions. Neighbouring rows often differ in one or two facts, and that difference is what
// moves the outcome from one finding to another. The lambdas capture nothing and the vector is
// built anew on a call, so rows share no state.
std::vector<FindingCase> PlacementRows()
{
    // Designated initializers must follow the order in which FindingCase declares its members, so
    // a new row keeps name, check, finding, ini, change, severity, says, never. A member left out
    // gets its default. The look-alike rows for the settings file work as a set: velbrook.ini.txt
    // brings the hint that Explorer hides the last ending, while "velbrook (1).ini", a trailing
    // blank and a trailing dot have .never = "Explorer", since hidden endings do not explain those
    // names.
    return {
        // The file and its place.
        {.name = "no_settings_file",
         .check = "settings-place",
         .finding = "file.missing",
         .ini = "",
         .change = SettingsFileIs(SettingsFile::Missing),
         .severity = Severity::Error,
         .says = "There is no velbrook.ini beside velbrook.asi: the plugin uses 0 for every setting"},
        {.name = "only_the_backup_left",
         .check = "settings-place",
         .finding = "file.missing",
         .ini = "",
         .change =
             [](FolderFacts& f) {
                 // The file's absence is a fact of its own, set here and not left to follow from
                 // the row's text.
                 f.settings = SettingsFile::Missing;
                 // This one fact changes the advice: the fix becomes renaming velbrook.ini.bak or
                 // running --set-keys, and the hint about the downloaded zip must not appear,
                 // because the user's own old file is at hand.
                 f.backupPresent = true;
             },
         .severity = Severity::Error,
         .says = "velbrook.ini.bak, the old file that velbrook-check --set-keys kept, is here. Fix: rename it "
                 "to velbrook.ini to put it back, or run velbrook-check --set-keys",
         .never = "from the downloaded zip"},
        {.name = "another_copy_in_the_game",
         .check = "game-copies",
         .finding = "plugin.copy-in-another-folder",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 GameCopy copy;
                 // The path lies in the same game but above the folder under test, which other
                 // rows show to be C:\Games\Example\Data\Plugins. That makes it another copy in
                 // the game, not a second copy in the folder.
                 copy.path = "C:\\Games\\Example\\velbrook.asi";
                 copy.settingsPresent = true;
                 // The order is right, left, moveto, sensitivity, as the expected "(right=70,
                 // left=65, moveto=77, sensitivity=2)" shows. Only right differs from the row's
                 // own settings, where it is 68, so a report that printed the wrong file's values
                 // would not match.
                 const uint32_t other[ControlSettingCount] = {70, 65, 77, 2};
                 // A built-in array cannot be assigned from another, hence the element copy. It
                 // writes ControlSettingCount values, so the target must have room for that many.
                 std::copy(std::begin(other), std::end(other), copy.values);
                 // One entry gives the singular wording, "another copy of the plugin"; the next
                 // row has two and gets the count and a list.
                 f.gameCopies = {copy};
             },
         .severity = Severity::Warning,
         .says =
             "This game has another copy of the plugin, in another of its folders: C:\\Games\\Example\\velbrook.asi "
             "(right=70, left=65, moveto=77, sensitivity=2). The engine may load both, and then both sets of keys act. "
             "Fix: remove the copy that is not meant."},
        {.name = "other_copies_in_the_game",
         .check = "game-copies",
         .finding = "plugin.copy-in-another-folder",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // The entries must exist before they are indexed below, and resize makes them
                 // with default members. Their settingsPresent and values are left alone, which is
                 // why the message says of the first copy that no velbrook.ini is beside it and
                 // that its settings are 0.
                 f.gameCopies.resize(2);
                 f.gameCopies[0].path = "C:\\Games\\Example\\velbrook.asi";
                 // The second path checks that the list goes on after a semicolon, in the order of
                 // the vector.
                 f.gameCopies[1].path = "C:\\Games\\Example\\mods\\velbrook.asi";
             },
         .severity = Severity::Warning,
         .says = "This game has 2 other copies of the plugin, in other folders of its own: "
                 "C:\\Games\\Example\\velbrook.asi "
                 "(no velbrook.ini beside it: every setting 0); C:\\Games\\Example\\mods\\velbrook.asi"},
        {.name = "a_mod_managers_copy",
         .check = "settings-place",
         .finding = "file.plugin-in-a-mod-folder",
         .ini = "",
         .change =
             [](FolderFacts& f) {
                 // With neither plugin nor settings in the folder, the facts would also fit
                 // file.nothing-here. The copy added below must win over that, and .never holds
                 // the opening words of that other message to prove it.
                 WithoutPlugin(f);
                 f.settings = SettingsFile::Missing;
                 f.modCopies.resize(1);
                 // The fix names the folder to check, C:\Games\mods\SomeMod, which is this path
                 // without its last part.
                 f.modCopies[0].path = "C:\\Games\\mods\\SomeMod\\velbrook.asi";
                 // Set so that the message prints the copy's four values; a copy without settings
                 // beside it is worded differently, as the row before shows.
                 f.modCopies[0].settingsPresent = true;
                 // All three keys differ from the 68, 65 and 77 that other rows use, so the
                 // printed values can only come from this copy.
                 const uint32_t keys[ControlSettingCount] = {74, 76, 75, 2};
                 std::copy(std::begin(keys), std::end(keys), f.modCopies[0].values);
             },
         .severity = Severity::Warning,
         .says = "The plugin is not in this folder or a folder below it, but in a mod manager's folder: "
                 "C:\\Games\\mods\\SomeMod\\velbrook.asi (right=74, left=76, moveto=75, sensitivity=2). A manager that "
                 "shows "
                 "its mods to the game through a virtual folder loads that copy only when the game is started from the "
                 "manager. Fix: check that folder (velbrook-check \"C:\\Games\\mods\\SomeMod\"), or run velbrook-check "
                 "from "
                 "the manager as one of its programs.",
         .never = "Neither the plugin nor"},
        {.name = "a_virtual_store_copy_with_other_keys",
         .check = "virtual-store",
         .finding = "file.virtual-store",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // VirtualStore stands in for protected places such as Program Files, so the
                 // folder moves there. The store's path below repeats the folder's path without
                 // the drive: C:\Program Files\Game\plugins becomes ...\VirtualStore\Program
                 // Files\Game\plugins.
                 f.folder = "C:\\Program Files\\Game\\plugins";
                 // Once this path is set, the row's ini text stands for the copy in the store, and
                 // the folder's own file is described by folderSettings and folderValues. The
                 // message therefore gives 68, 65, 77, 2 for the copy.
                 f.virtualStore =
                     "C:\\Users\\me\\AppData\\Local\\VirtualStore\\Program Files\\Game\\plugins\\velbrook.ini";
                 f.folderSettings = SettingsFile::Present;
                 // These differ from the copy's values in all four places, down to sensitivity 3
                 // against 2, so a message that swapped the two files would show.
                 const uint32_t other[ControlSettingCount] = {74, 76, 75, 3};
                 std::copy(std::begin(other), std::end(other), f.folderValues);
             },
         .severity = Severity::Warning,
         .says =
             "(right=68, left=65, moveto=77, sensitivity=2), and gives that copy, not C:\\Program "
             "Files\\Game\\plugins\\"
             "velbrook.ini (right=74, left=76, moveto=75, sensitivity=3), to a game run without administrator rights, "
             "so such a game uses the copy's keys: this report is about the copy. Fix: delete the copy in the "
             "VirtualStore"},
        {.name = "a_virtual_store_copy_with_the_same_keys",
         .check = "virtual-store",
         .finding = "file.virtual-store",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 f.virtualStore = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\x\\velbrook.ini";
                 // Without this the folder's file counts as not there, which is the case of the
                 // next row: its message says that a game run as administrator uses 0 for every
                 // setting.
                 f.folderSettings = SettingsFile::Present;
                 // The values are taken from f.values as they stand when the change runs, so both
                 // files agree without the numbers being repeated. Here the warning stays, but its
                 // reason shifts from different keys to later edits that such a game would not
                 // see.
                 std::copy(std::begin(f.values), std::end(f.values), f.folderValues);
             },
         .severity = Severity::Warning,
         .says = "both have the same values now, but a change to this folder's file is not seen by such a game"},
        {.name = "a_virtual_store_copy_of_a_file_not_here",
         .check = "virtual-store",
         .finding = "file.virtual-store",
         .ini = Good,
         .change =
             [](FolderFacts& f) { f.virtualStore = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\x\\velbrook.ini"; },
         .severity = Severity::Warning,
         .says = "so this report is about the copy; C:\\Games\\Example\\Data\\Plugins\\velbrook.ini itself is not "
                 "there, so a "
                 "game run as administrator uses 0 for every setting"},
        // The copy is judged as the file a game without administrator rights reads: its own faults show, though
        // the folder's file is good.
        {.name = "a_virtual_store_copy_without_main",
         .check = "sections",
         .finding = "file.no-main",
         .ini = "[mian]\r\n" + Three + "sensitivity=2\r\n",
         .change =
             [](FolderFacts& f) {
                 f.virtualStore = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\x\\velbrook.ini";
                 // The folder's file is present and, with the values below, has nothing to
                 // complain of. The expected error about [mian] can then come only from the text
                 // of the copy.
                 f.folderSettings = SettingsFile::Present;
                 // The same four values as a sound file has. Giving bad ones would leave it open
                 // which of the two files was judged.
                 const uint32_t good[ControlSettingCount] = {68, 65, 77, 2};
                 std::copy(std::begin(good), std::end(good), f.folderValues);
             },
         .severity = Severity::Error,
         .says = "velbrook.ini has no [main] section (its sections: [mian]): the plugin uses 0 for every setting. "
                 "Fix: rename [mian] on line 1 to [main]."},
        {.name = "settings_with_an_extra_ending",
         .check = "settings-place",
         .finding = "file.missing",
         .ini = "",
         .change = MissingWith({"velbrook.ini.txt"}),
         .severity = Severity::Error,
         .says = "\"velbrook.ini.txt\" is here. Fix: rename it to velbrook.ini (Explorer hides a file's last ending"},
        {.name = "settings_copy_name",
         .check = "settings-place",
         .finding = "file.missing",
         .ini = "",
         .change = MissingWith({"velbrook (1).ini"}),
         .severity = Severity::Error,
         .says = "\"velbrook (1).ini\" is here. Fix: rename it to velbrook.ini.",
         .never = "Explorer"},
        {.name = "settings_name_with_a_trailing_blank",
         .check = "settings-place",
         .finding = "file.missing",
         .ini = "",
         .change = MissingWith({"velbrook.INI "}),
         .severity = Severity::Error,
         .says = "\"velbrook.INI \" is here. Fix: rename it to velbrook.ini.",
         .never = "Explorer"},
        {.name = "settings_one_folder_up",
         .check = "settings-place",
         .finding = "file.missing",
         .ini = "",
         .change =
             [](FolderFacts& f) {
                 f.settings = SettingsFile::Missing;
                 // One level above the folder under test: the file is in Data, the plugin in
                 // Data\Plugins. The entry is the file's full path, which the message quotes
                 // whole. The fix is to move the file, since its name is already right.
                 f.settingsAbove = {"C:\\Games\\Example\\Data\\velbrook.ini"};
             },
         .severity = Severity::Error,
         .says = "A velbrook.ini is in C:\\Games\\Example\\Data\\velbrook.ini, where the plugin does not look: it "
                 "reads only "
                 "the file beside itself. Fix: move it into this folder."},
        {.name = "settings_name_with_a_trailing_dot",
         .check = "settings-place",
         .finding = "file.missing",
         .ini = "",
         .change = MissingWith({"velbrook.ini."}),
         .severity = Severity::Error,
         .says = "\"velbrook.ini.\" is here. Fix: rename it to velbrook.ini.",
         .never = "Explorer"},
        {.name = "a_settings_copy_is_no_plugin_look_alike",
         .check = "settings-place",
         .finding = "file.nothing-here",
         .ini = "",
         .change =
             [](FolderFacts& f) {
                 // Taking the plugin away is what separates this from the earlier row with the
                 // same look-alike name. There the finding is file.missing with a rename as the
                 // fix; here it is file.nothing-here, and only a warning.
                 WithoutPlugin(f);
                 f.settings = SettingsFile::Missing;
                 // The name starts with velbrook but ends in .ini. It must not be taken for a
                 // plugin with a wrong ending, whose message says that the engine "does not load"
                 // it, so .never holds those words.
                 f.otherFiles = {"velbrook (1).ini"};
             },
         .severity = Severity::Warning,
         .says = "Neither the plugin nor velbrook.ini is in this folder.",
         .never = "does not load"},
        // The plugin's path, its copies and its place.
        {.name = "path_too_long",
         .check = "plugin-path",
         .finding = "plugin.path-too-long",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // State and length are two separate facts and have to agree; no path of that
                 // length is built in this row.
                 f.pluginPath = PluginPath::TooLong;
                 // The first length that is too long. Windows' MAX_PATH is 260 with the closing
                 // null, which leaves 259 characters for the path itself, so 260 tests the edge.
                 f.pluginPathLength = 260;
             },
         .severity = Severity::Error,
         .says = "length in characters is 260, and Windows gives a plugin at most 259"},
        {.name = "path_not_ansi",
         .check = "plugin-path",
         .finding = "plugin.path-not-ansi",
         .ini = Good,
         .change = [](FolderFacts& f) { f.pluginPath = PluginPath::NotAnsi; },
         .severity = Severity::Error,
         .says = "characters that the system's ANSI code page cannot write"},
        {.name = "another_plugin_given_by_its_path",
         .check = "plugin-copies",
         .finding = "plugin.foreign",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 WithoutPlugin(f);
                 // A file the user named that is not velbrook goes in its own fact, not in the
                 // list of copies. The message can then say two things at once: this file is
                 // another plugin, and no copy of velbrook is here.
                 f.foreignPlugin = "other.asi";
             },
         .severity = Severity::Error,
         .says =
             "\"other.asi\" is not velbrook: neither its version information nor its name says so, so it is another "
             "plugin, and it does not read velbrook.ini. No copy of velbrook is in this folder."},
        {.name = "two_copies",
         .check = "plugin-copies",
         .finding = "plugin.copies",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // An entry is a file name and a version. The name velbrook.ASI.asi still ends in
                 // .asi, so it counts as a second copy and not as a file with a wrong ending. The
                 // message lists names only, in this order.
                 f.copies = {{"velbrook.asi", "1.1.0"}, {"velbrook.ASI.asi", ""}};
             },
         .severity = Severity::Warning,
         .says = "2 copies of the plugin are in this folder: velbrook.asi, velbrook.ASI.asi."},
        {.name = "three_copies",
         .check = "plugin-copies",
         .finding = "plugin.copies",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // The count in the message follows the list: three entries give "3 copies". This
                 // row also pins the consequence, that a key acts once per copy, so one press
                 // would act three times here.
                 f.copies = {{"velbrook - Copy.asi", ""}, {"velbrook.asi", ""}, {"velbrook_old.asi", ""}};
             },
         .severity = Severity::Warning,
         .says = "3 copies of the plugin are in this folder: velbrook - Copy.asi, velbrook.asi, velbrook_old.asi. An "
                 "engine "
                 "that loads every .asi file runs each copy, so each key acts once per copy."},
        {.name = "plugin_with_an_extra_ending",
         .check = "plugin-copies",
         .finding = "plugin.not-asi",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 WithoutPlugin(f);
                 // The last ending decides: velbrook.asi.dll ends in .dll, so it belongs among the
                 // other files and not among the copies. Compare velbrook.ASI.asi above, which
                 // loads.
                 f.otherFiles = {"velbrook.asi.dll"};
             },
         .severity = Severity::Error,
         .says = "The engine loads only files that end in .asi, so it does not load \"velbrook.asi.dll\". A file named "
                 "\"velbrook.asi.dll\" is here. Fix: rename it to velbrook.asi (Explorer hides"},
        {.name = "plugin_in_a_folder_below",
         .check = "settings-place",
         .finding = "file.plugin-below",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // The folder must move up to the game folder. The plugin's path below is under
                 // C:\Games\Example, but it is not under the usual C:\Games\Example\Data\Plugins.
                 f.folder = "C:\\Games\\Example";
                 WithoutPlugin(f);
                 // Entries here hold the full path, unlike the bare names in copies, because the
                 // message needs the place. The fix names C:\Games\Example\plugins, the path
                 // without the file name.
                 f.copiesBelow = {{"C:\\Games\\Example\\plugins\\velbrook.asi", "1.1.0"}};
             },
         .severity = Severity::Error,
         .says = "The plugin is not in this folder but in C:\\Games\\Example\\plugins\\velbrook.asi, so no plugin "
                 "reads this "
                 "velbrook.ini: the plugin reads only the velbrook.ini beside itself. Fix: move this velbrook.ini into "
                 "C:\\Games\\Example\\plugins, and check that folder."},
        {.name = "the_game_folder_without_settings_and_the_plugin_below",
         .check = "settings-place",
         .finding = "file.plugin-below-no-settings",
         .ini = "",
         .change =
             [](FolderFacts& f) {
                 f.folder = "C:\\Games\\Example";
                 WithoutPlugin(f);
                 // The only fact that differs from the row before. With a velbrook.ini here that
                 // no plugin reads, the finding is an error and the fix moves the file; with none
                 // here, nothing is misplaced, so a note that points to the right folder is
                 // enough.
                 f.settings = SettingsFile::Missing;
                 f.copiesBelow = {{"C:\\Games\\Example\\plugins\\velbrook.asi", "1.1.0"}};
             },
         .severity = Severity::Note,
         .says =
             "The plugin is not in this folder but in C:\\Games\\Example\\plugins\\velbrook.asi: check that folder."},
        {.name = "no_plugin_near",
         .check = "settings-place",
         .finding = "file.no-plugin-near",
         .ini = Good,
         .change = WithoutPlugin,
         .severity = Severity::Warning,
         .says = "No copy of the plugin is in this folder or a folder below it, so nothing reads this"},
        {.name = "a_look_alike_beside_the_settings",
         .check = "settings-place",
         .finding = "file.look-alike-beside",
         .ini = Good,
         .change = [](FolderFacts& f) { f.otherFiles = {"velbrook.ini.txt"}; },
         .severity = Severity::Note,
         .says = "A file named \"velbrook.ini.txt\" is here too: the plugin reads only velbrook.ini."},
    };
}
