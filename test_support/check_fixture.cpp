/*
 * Builds a healthy plugin folder in memory around a given settings text, so that a test's findings
 * come from that text alone. The other helpers reduce the resulting report to strings, subjects or
 * a status that a test can compare.
 */
#include "check_fixture.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/names.h"
#include "reader_model.h"
#include "check/paths.h"

std::string ReadSource(const std::string& path)
{
    // Binary mode keeps CR LF pairs as they are in the file; a file that can't be opened gives an
    // empty string.
    std::ifstream in(std::string(VELBROOK_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

FolderFacts Facts(const std::string& ini)
{
    FolderFacts f;
    f.folder = "C:\\Games\\Example\\Data\\Plugins";
    f.pluginPresent = true;
    f.pluginVersion = "1.1.0";
    f.copies = {{"velbrook.asi", "1.1.0"}};
    EngineFile engine;
    engine.folder = "C:\\Games\\Example";
    // Two levels up from Plugins: first Data, then Example, matching the folder above.
    engine.levelsUp = 2;
    engine.image.kind = ImageKind::Dll32;
    engine.image.exports.assign(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames));
    f.engines = {engine};
    f.settings = SettingsFile::Present;
    f.settingsBytes = ini;
    f.settingsSize = ini.size();
    // Each value sits at its ControlSetting index and comes from the same bytes as settingsBytes,
    // so the two can't disagree. With Good, values[RightSetting] is 68.
    for (int s = 0; s < ControlSettingCount; ++s)
        f.values[s] = ReaderValueOfBytes(ini, ControlSettingKeys[s]);
    return f;
}

const std::string Good = "[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";

std::string Describe(const Report& r)
{
    std::string text;
    for (const Finding& f : r.findings)
        text += std::string(f.severity == Severity::Error     ? "E "
                            : f.severity == Severity::Warning ? "W "
                                                              : "N ") +
                Unmarked(f.text) + "\n";
    return text;
}

bool Has(const Report& r, Severity severity, const std::string& part)
{
    // Severity and text must match in the same finding.
    for (const Finding& f : r.findings)
        if (f.severity == severity && Unmarked(f.text).find(part) != std::string::npos)
            return true;
    return false;
}

int StatusOf(Severity severity)
{
    return severity == Severity::Error ? 2 : severity == Severity::Warning ? 1 : 0;
}

std::set<std::string> ErrorSubjects(const Report& r)
{
    std::set<std::string> subjects;
    // The set merges several errors about one subject into a single entry.
    for (const Finding& f : r.findings)
        if (f.severity == Severity::Error)
            subjects.insert(f.subject);
    return subjects;
}
