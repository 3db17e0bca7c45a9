/*
 * Judges the settings file in two steps: CheckSettingsFile asks whether it can be opened and read
 * as text, and CheckSections asks whether it has one usable [main]. Both set the text as parsed
 * here against the values that Windows' own reader returned, and where the two differ, the
 * reader's values decide what the plugin is said to use. CheckSections makes at most one finding,
 * while CheckSettingsFile can make several for a file that is present.
 */
#include <algorithm>

#include "check/facts/ini_text.h"
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/words/text.h"
#include "settings/file_name.h"

void CheckSettingsFile(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    const std::string name = SettingsFileName;
    // Only a file that is present goes on past the switch. The other states return, because the
    // tests below are about the file's text and size.
    switch (facts.settings) {
    case SettingsFile::Missing: return;  // said with the plugin's place
    case SettingsFile::Folder:
        Add(out, "file.is-a-folder", Severity::Error, "file",
            Sentences({MsgIn("file.is-a-folder",
                             "velbrook.ini here is a folder, not a file: the plugin uses 0 for every setting."),
                       Msg("Fix: remove or rename that folder and put the settings file in its place.")}));
        return;
    case SettingsFile::Unreadable: {
        // Windows' reader opens it as this check does: where it read nothing either, the plugin reads nothing.
        bool readNothing = true;
        // One value other than 0 is enough to show that Windows got through: values of 0, 0, 74
        // and 0 lead to the warning, and four zeros to the error.
        for (uint32_t value : facts.values)
            readNothing &= value == 0;
        if (readNothing)
            Add(out, "file.held-open", Severity::Error, "file",
                Sentences({MsgIn("file.held-open",
                                 "velbrook.ini cannot be opened ({error}), and Windows read nothing from "
                                 "it either: while that lasts, the plugin uses 0 for every setting, so no key does "
                                 "anything.",
                                 {{"error", facts.settingsError}}),
                           Msg("Fix: close the program that has the file open (an editor or a sync tool, say), check "
                               "that you have permission to read it, and restart the game.")}));
        else
            Add(out, "file.unopenable-but-read", Severity::Warning, "file",
                Sentences({MsgIn("file.unopenable-but-read",
                                 "velbrook.ini cannot be opened by this check ({error}); the values shown are what "
                                 "Windows read from it, and the plugin may not get them while another program has "
                                 "the file open.",
                                 {{"error", facts.settingsError}}),
                           Msg("Fix: close the program that has the file open, and check that you have permission to "
                               "read it.")}));
        return;
    }
    case SettingsFile::Present: break;
    }

    // NUL bytes: an error where Windows' reader made nothing of the file, else only context.
    bool readSomething = false;
    // Zero counts as nothing read here too. The result separates a file with NUL bytes that the
    // reader could not use, an error, from one that it read anyway, a note.
    for (uint32_t value : facts.values)
        readSomething |= value != 0;
    if (v.ini.encoding == TextEncoding::Binary && !readSomething)
        Add(out, "file.binary", Severity::Error, "file",
            Sentences({MsgIn("file.binary",
                             "velbrook.ini does not look like text (it contains NUL bytes): the values shown are what "
                             "Windows read from it."),
                       Msg("Fix: replace it with the velbrook.ini from the downloaded zip.")}));
    else if (v.ini.encoding == TextEncoding::Binary)
        Add(out, "file.nul-bytes-read", Severity::Note, "file",
            MsgIn("file.nul-bytes-read",
                  "velbrook.ini contains NUL bytes, so this check cannot show its lines; Windows read the values "
                  "shown, and they are what the plugin uses."));
    if (v.ini.nulsAtEnd)
        Add(out, "file.nul-bytes-at-end", Severity::Note, "file",
            MsgIn("file.nul-bytes-at-end",
                  "velbrook.ini ends in NUL bytes, as an editor or a copy cut short may leave it: this check shows the "
                  "lines before them; Windows read the values shown, and they are what the plugin uses."));
    // A file of exactly the limit is still looked at whole, so only a larger one gets the note.
    if (facts.settingsSize > MaxTextLook)
        Add(out, "file.past-8-mb", Severity::Note, "file",
            MsgIn("file.past-8-mb",
                  "velbrook.ini is {size} bytes long; only its first 8 MB were looked at here (the plugin reads it "
                  "whole).",
                  {{"size", std::to_string(facts.settingsSize)}}));
    if (v.ini.encoding == TextEncoding::Utf8Bom && !v.mainSections.empty() &&
        v.ini.sections[static_cast<size_t>(v.mainSections[0])].line == 1)
        Add(out, "file.bom-before-main", Severity::Error, "file",
            Sentences({MsgIn("file.bom-before-main",
                             "velbrook.ini starts with a UTF-8 byte order mark, and [main] is on its first line: "
                             "Windows does not see that line as [main], so the plugin uses 0 for every setting (even "
                             "where this check's platform reads it)."),
                       Msg("Fix: save the file as ANSI, or put a comment line (; ...) above [main].")}));
}

void CheckSections(const SettingsView& v, Findings& out)
{
    const IniText& ini = v.ini;
    // This has to come before the test for a missing [main]: in a file that was cut, [main] may
    // lie past the part looked at, and an error would then contradict the values that Windows
    // read.
    if (v.mainSections.empty() && v.facts.settingsSize > MaxTextLook) {
        // The text look was cut: what the reader took, the Uses column shows; nothing here may say otherwise.
        Add(out, "file.no-main-in-8-mb", Severity::Note, "file",
            MsgIn("file.no-main-in-8-mb",
                  "velbrook.ini has no [main] in the first 8 MB that this check looks at, so it cannot show the lines "
                  "the plugin reads; the Uses column is what Windows read from the whole file."));
        return;
    }
    // An empty file has no [main] either, so it is taken out here to get its own words and a fix
    // that supplies the settings, where a lone [main] line would not help.
    if (v.ini.encoding == TextEncoding::Empty) {
        Add(out, "file.empty", Severity::Error, "file",
            Sentences(
                {MsgIn("file.empty",
                       "velbrook.ini is empty: the plugin uses 0 for every setting, so no key does anything."),
                 Msg("Fix: run velbrook-check --set-keys to write the settings, or copy the velbrook.ini from the "
                     "downloaded zip.")}));
        return;
    }
    if (v.mainSections.empty()) {
        std::vector<std::string> present;
        Message meant;
        int meantLine = 0;
        // Only the first five sections are listed and compared, which keeps the message short in a
        // file with many.
        for (size_t i = 0; i < ini.sections.size() && i < 5; ++i) {
            present.push_back("[" + Ascii(ini.sections[i].name, ValueShown) + "]");
            // Up to two edits count as a slip, so [man], one letter short, is taken to mean
            // [main]. The first such section wins, since later ones find the message already
            // filled.
            if (IsEmpty(meant) && EditDistance(ini.sections[i].name, ControlSection) <= 2) {
                meant = Msg("[{section}] on line {line}",
                            {{"section", Ascii(ini.sections[i].name, ValueShown)}, {"line", ini.sections[i].line}});
                meantLine = ini.sections[i].line;
            }
        }
        if (ini.sections.size() > 5)
            present.push_back("...");
        // A line the reader takes for no section at all: "[main", with no closing bracket.
        for (const IniEntry& e : ini.entries)
            if (IsEmpty(meant) && !e.assigned && e.key[0] == '[' &&
                EditDistance(e.key.substr(1), ControlSection) <= 2) {
                // Without its bracket, "[main" leaves "main", at distance 0. This is used only
                // when no proper section came close.
                meant = Msg("{text} on line {line}", {{"text", Ascii(e.key, ValueShown)}, {"line", e.line}});
                meantLine = e.line;
            }
        // The edit: the line meant becomes [main]; else [main] goes above the first line of a setting (or of any
        // key=value line), so the settings from there on are under it.
        int above = 0;
        // Stops at the first line in the file that sets a known setting, whichever setting it is,
        // because the inner loop no longer runs once a line is found.
        for (const IniEntry& e : ini.entries)
            for (int s = 0; s < ControlSettingCount && above == 0; ++s)
                above = e.assigned && SameIniName(e.key, Key(s)) ? e.line : 0;
        // With no known setting, the first key=value line of any name is taken instead. If there
        // is none, the value stays 0.
        for (const IniEntry& e : ini.entries)
            above = above == 0 && e.assigned ? e.line : above;
        Fix fix;
        if (meantLine > 0)
            fix.removeLines.push_back(meantLine);
        fix.insert.push_back({meantLine > 0 ? meantLine : std::max(above, 1), "[main]"});
        Add(out, "file.no-main", Severity::Error, "file",
            Sentences({present.empty()
                           ? MsgIn("file.no-main",
                                   "velbrook.ini has no [main] section (it has no sections at all): the plugin uses 0 "
                                   "for every setting.")
                           : MsgIn("file.no-main",
                                   "velbrook.ini has no [main] section (its sections: {sections}): the plugin uses 0 "
                                   "for every setting.",
                                   {{"sections", JoinList(present)}}),
                       IsEmpty(meant) ? Msg("Fix: put a line [main] above the settings.")
                                      : Msg("Fix: rename {meant} to [main].", {{"meant", meant}})}),
            fix);
        return;
    }
    if (v.mainSections.size() > 1) {
        std::vector<int> at;
        for (int i : v.mainSections)
            at.push_back(ini.sections[static_cast<size_t>(i)].line);
        Add(out, "file.main-twice", Severity::Warning, "file",
            Sentences({MsgIn("file.main-twice",
                             "[main] is on more than one line (lines {lines_list}): Windows reads only the first, and "
                             "nothing under the others.",
                             {{"lines_list", LineList(at)}}),
                       Msg("Fix: keep one [main], with all four settings in it.")}));
    }
}
