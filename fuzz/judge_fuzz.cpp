// The whole judge on any settings file: Analyze on the facts of a plugin folder that holds these bytes,
// then FormatReport, in the language the first byte picks. What must hold for any input in every language
// is checked; a breach aborts, and libFuzzer keeps it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/judge/report.h"
#include "check/print/finding_text.h"
#include "check/print/report_text.h"
#include "check/words/languages.h"
#include "check/words/text.h"
#include "check_fixture.h"
#include "engine/names.h"
#include "reader_model.h"

namespace {

[[noreturn]] void Breach(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "breach: %s\n%s\n", what, detail.c_str());
    std::abort();
}

int SettingOf(const std::string& subject)
{
    for (int s = 0; s < ControlSettingCount; ++s)
        if (subject == ControlSettingKeys[s])
            return s;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    // The file is the whole input; its first byte also picks the language, so that a file's findings meet
    // every catalogue.
    UseLanguage(size > 0 ? Languages[data[0] % LanguageCount] : English());
    const FolderFacts facts = Facts(std::string(reinterpret_cast<const char*>(data), size));
    const Report report = Analyze(facts);
    const std::string text = FormatReport(report, "title");

    // Every line within 80 cells but the folder's own (no other path here is long).
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (CellWidth(line) > 80 && line.find(facts.folder) == std::string::npos)
            Breach("a line over 80 cells", line);

    // The exit status and the verdict follow from the findings' severities.
    int status = 0;
    bool errors = false, warnings = false;
    for (const Finding& f : report.findings) {
        status = std::max(status, f.severity == Severity::Error ? 2 : f.severity == Severity::Warning ? 1 : 0);
        errors |= f.severity == Severity::Error;
        warnings |= f.severity == Severity::Warning;
    }
    if (report.exitStatus != status)
        Breach("exit status");
    const Verdict verdict = errors ? Verdict::Errors : warnings ? Verdict::Warnings : Verdict::AsWritten;
    if (report.verdict != verdict)
        Breach("verdict");

    // No finding says that a setting is missing or unread while the plugin's reader took a value for it.
    for (const Finding& f : report.findings) {
        const std::string plain = Unmarked(FindingText(f));
        const FindingId* row = FindingIdOf(f.id);
        if (row == nullptr) {
            Breach("a finding without a row", f.id);
            continue;
        }
        const int s = SettingOf(f.subject);
        if (s >= 0 && row->unread && facts.values[s] != 0)
            Breach("a setting said unread that the reader took", plain);
        if (row->everySettingZero)
            for (uint32_t value : facts.values)
                if (value != 0)
                    Breach("every setting said 0 while one is read", plain);
    }

    // Every fix, made, gives no new error and fixes what it writes. The model edits 8-bit text whose lines
    // end in LF or CR LF only: where a lone CR or a NUL is, it and the platform's reader may part.
    const std::string& bytes = facts.settingsBytes;
    // A byte order mark anywhere may start the file once a line is removed, and turn its encoding.
    for (const char* mark : {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"})
        if (bytes.find(mark) != std::string::npos)
            return 0;
    if (bytes.find('\0') != std::string::npos)
        return 0;
    for (size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', cr + 1))
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n')
            return 0;
    const std::set<std::string> before = ErrorSubjects(report);
    for (const Finding& f : report.findings) {
        if (f.fix.removeLines.empty() && f.fix.write.empty() && f.fix.insert.empty())
            continue;
        const Report fixed = Analyze(Facts(AppliedFix(facts.settingsBytes, f.fix)));
        // A [main] put in lets the settings under it be judged at last: what they then say is theirs, but the
        // finding itself must be gone.
        if (!f.fix.insert.empty()) {
            for (const Finding& left : fixed.findings)
                if (std::string(left.id) == f.id)
                    Breach("a fix that does not fix", Unmarked(FindingText(f)));
            continue;
        }
        for (const std::string& subject : ErrorSubjects(fixed))
            if (before.count(subject) == 0)
                Breach("a fix that makes a new error", Unmarked(FindingText(f)));
        for (const auto& [key, value] : f.fix.write)
            if (ErrorSubjects(fixed).count(key) != 0)
                Breach("a fix that does not fix", Unmarked(FindingText(f)));
    }
    return 0;
}
