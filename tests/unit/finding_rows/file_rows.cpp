// The findings of the settings file and its sections.
#include "finding_rows.h"

// A row's ini is the content of the settings file, and its change then alters the facts made from
// it. Text with NUL bytes is built with an explicit length, since a plain literal would end at the
// first NUL: "\0garbage" with 8 is the NUL and seven letters. Sizes are set apart from the
// content, so no row has to hold megabytes of text.
std::vector<FindingCase> FileRows()
{
    return {
        {.name = "folder_in_its_place",
         .check = "settings-file",
         .finding = "file.is-a-folder",
         .ini = "",
         .change = SettingsFileIs(SettingsFile::Folder),
         .severity = Severity::Error,
         .says = "is a folder, not a file"},
        {.name = "held_open_so_nothing_is_read",
         .check = "settings-file",
         .finding = "file.held-open",
         .ini = "",
         .change =
             [](FolderFacts& f) {
                 // The state is the same as in unreadable_but_read; the ini tells them apart. Here
                 // it is empty, so Windows got nothing either and the finding is an error.
                 f.settings = SettingsFile::Unreadable;
                 // This text appears in the message as it stands, inside the brackets.
                 f.settingsError = "error 32: the file is in use";
             },
         .severity = Severity::Error,
         .says = "cannot be opened (error 32: the file is in use), and Windows read nothing"},
        {.name = "unreadable_but_read",
         .check = "settings-file",
         .finding = "file.unopenable-but-read",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // With Good as the ini, the values were read although this check could not open
                 // the file, so the finding drops to a warning.
                 f.settings = SettingsFile::Unreadable;
                 f.settingsError = "error 5";
             },
         .severity = Severity::Warning,
         .says = "cannot be opened by this check (error 5); the values shown are what Windows read from it"},
        {.name = "no_main_section",
         .check = "sections",
         .finding = "file.no-main",
         .ini = "[Main settings]\r\n[other]\r\nright=68\r\n",
         .severity = Severity::Error,
         .says = "no [main] section (its sections: [Main settings], [other])"},
        {.name = "main_without_its_bracket",
         .check = "sections",
         .finding = "file.no-main",
         .ini = "[main\r\n" + Three + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says =
             "no [main] section (it has no sections at all): the plugin uses 0 for every setting. Fix: rename [main on "
             "line 1 to [main]."},
        {.name = "main_past_the_first_8_mb",
         .check = "sections",
         .finding = "file.no-main-in-8-mb",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 // Replaces only the bytes this check looks at, 1000 semicolons with no section
                 // among them. The advice to add a [main] line is forbidden here, because the
                 // section may lie beyond the part that was looked at.
                 f.settingsBytes = std::string(1000, ';');  // the look was cut before [main]
                 // 10u << 20 is 10485760 bytes, above the 8388608 of 8 MB. The size is what tells
                 // a look that was cut from a whole file without [main], which is an error in the
                 // rows above.
                 f.settingsSize = 10u << 20;
             },
         .severity = Severity::Note,
         .says = "has no [main] in the first 8 MB that this check looks at",
         .never = "put a line [main]"},
        {.name = "a_file_past_8_mb_with_main_in_its_look",
         .check = "settings-file",
         .finding = "file.past-8-mb",
         .ini = Good,
         .change = [](FolderFacts& f) { f.settingsSize = 10u << 20; },
         .severity = Severity::Note,
         .says = "is 10485760 bytes long; only its first 8 MB were looked at here (the plugin reads it whole)."},
        {.name = "nul_after_a_whole_main_block",
         .check = "settings-file",
         .finding = "file.nul-bytes-read",
         .ini = Good + std::string("\0garbage", 8),
         .severity = Severity::Note,
         .says = "contains NUL bytes, so this check cannot show its lines"},
        {.name = "main_misspelt",
         .check = "sections",
         .finding = "file.no-main",
         .ini = "[mian]\r\n" + Three + "sensitivity=2\r\n",
         .severity = Severity::Error,
         .says = "Fix: rename [mian] on line 1 to [main]."},
        {.name = "no_sections",
         .check = "sections",
         .finding = "file.no-main",
         .ini = "right=68\r\n",
         .severity = Severity::Error,
         .says = "it has no sections at all"},
        {.name = "bom_then_main",
         .check = "settings-file",
         .finding = "file.bom-before-main",
         .ini = "\xEF\xBB\xBF" + Good,
         .severity = Severity::Error,
         .says = "byte order mark, and [main] is on its first line"},
        {.name = "binary_file",
         .check = "settings-file",
         .finding = "file.binary",
         .ini = std::string("\x01\x00\x02[main]", 8),
         .severity = Severity::Error,
         .says = "does not look like text"},
        {.name = "nul_bytes_at_the_end",
         .check = "settings-file",
         .finding = "file.nul-bytes-at-end",
         .ini = Good + std::string(4, '\0'),
         .severity = Severity::Note,
         .says = "velbrook.ini ends in NUL bytes, as an editor or a copy cut short may leave it: this check shows the "
                 "lines "
                 "before them",
         .never = "cannot show its lines"},
        {.name = "duplicate_section",
         .check = "sections",
         .finding = "file.main-twice",
         .ini = Good + "[MAIN]\r\n",
         .severity = Severity::Warning,
         .says = "[main] is on more than one line (lines 1, 6)"},
        {.name = "an_empty_file",
         .check = "sections",
         .finding = "file.empty",
         .ini = "",
         .change = [](FolderFacts& f) { f.settingsSize = 0; },
         .severity = Severity::Error,
         .says = "velbrook.ini is empty: the plugin uses 0 for every setting"},
    };
}
