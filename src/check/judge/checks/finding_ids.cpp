// Every finding the checks can make, by id: the id stays when its words change, and what the rules over
// findings need to know of it is a field here, never a phrase of its text.
#include "check/judge/checks/checks.h"

namespace {

constexpr bool Unread = true;   // it says the plugin reads 0 for its setting
constexpr bool AllZero = true;  // it says the plugin uses 0 for every setting

}  // namespace

const FindingId FindingIds[] = {
    // Where the plugin is, and its copies (checks/placement.cpp).
    {"plugin.path-too-long", false, AllZero},
    {"plugin.path-not-ansi", false, AllZero},
    {"plugin.copies", false, false},
    {"plugin.copy-in-another-folder", false, false},
    {"plugin.foreign", false, false},
    {"plugin.not-asi", false, false},
    {"file.plugin-below", false, false},
    {"file.plugin-below-no-settings", false, false},
    {"file.plugin-in-a-mod-folder", false, false},
    {"file.no-plugin-near", false, false},
    {"file.nothing-here", false, false},
    {"file.look-alike-beside", false, false},
    {"file.missing", false, AllZero},
    {"file.virtual-store", false, false},
    // The engine (checks/engine.cpp).
    {"engine.unreadable", false, false},
    {"engine.not-a-32-bit-dll", false, false},
    {"engine.damaged", false, false},
    {"engine.incomplete", false, false},
    {"engine.download", false, false},
    {"engine.not-near", false, false},
    // The settings file and its sections (checks/file.cpp).
    {"file.is-a-folder", false, AllZero},
    {"file.held-open", false, AllZero},
    {"file.unopenable-but-read", false, false},
    {"file.binary", false, false},
    {"file.nul-bytes-read", false, false},
    {"file.nul-bytes-at-end", false, false},
    {"file.past-8-mb", false, false},
    {"file.bom-before-main", false, AllZero},
    {"file.empty", false, AllZero},
    {"file.no-main-in-8-mb", false, false},
    {"file.no-main", false, AllZero},
    {"file.main-twice", false, false},
    // A setting [main] lacks, in the order its rules are tried (checks/setting_missing.cpp).
    {"setting.under-a-second-main", Unread, false},
    {"setting.under-another-section", Unread, false},
    {"setting.misspelt", Unread, false},
    {"setting.after-another-setting", Unread, false},
    {"setting.without-equals", Unread, false},
    {"setting.commented-out", Unread, false},
    {"setting.in-a-look-alike", Unread, false},
    {"setting.not-set", Unread, false},
    // A setting's line: how the reader reads it, then what its code does (checks/setting_value.cpp).
    {"setting.no-value", Unread, false},
    {"setting.other-notation", Unread, false},
    {"setting.key-name", Unread, false},
    {"setting.key-name-taken", Unread, false},
    {"setting.typed-character", Unread, false},
    {"setting.not-a-number", Unread, false},
    {"setting.hexadecimal-letters", false, false},
    {"setting.rest-ignored", false, false},
    {"setting.no-key", false, false},
    {"setting.every-click", false, false},
    {"setting.takes-the-focus", false, false},
    {"setting.unusual-key", false, false},
    {"setting.out-of-range", false, false},
    {"setting.out-of-range-taken", false, false},
    {"setting.hexadecimal-throughout", false, false},
    {"setting.hexadecimal-hint", false, false},
    {"setting.step-turns-nothing", false, false},
    {"setting.step-out-of-range", false, false},
    {"setting.set-twice", false, false},
    // The keys together, and lines that are no setting (checks/keys.cpp).
    {"keys.turns-share-a-key", false, false},
    {"keys.ctrl-and-alt", false, false},
    {"keys.moveto-shares-a-turn-key", false, false},
    {"keys.numpad-needs-numlock", false, false},
    {"keys.numlock-turns-the-numpad-off", false, false},
    {"unknown.not-key-value", false, false},
    {"unknown.misspelt-beside-another-line", false, false},
    {"unknown.misspelt-and-differs", false, false},
    {"unknown.misspelt", false, false},
    {"unknown.not-a-setting", false, false},
    // The running programs (checks/running.cpp).
    {"running.settings-changed", false, false},
    {"running.copies-in-one-game", false, false},
    {"running.not-this-copy", false, false},
    {"running.access-denied", false, false},
};

const size_t FindingIdCount = sizeof FindingIds / sizeof FindingIds[0];

const FindingId* FindingIdOf(const std::string& id)
{
    for (const FindingId& row : FindingIds)
        if (id == row.id)
            return &row;
    return nullptr;
}
