// What the checks share: the table of the settings, the words for keys and codes, and the fixes they offer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "check/judge/findings.h"
#include "check/judge/message.h"
#include "check/judge/example_values.h"
#include "check/facts/typed_number.h"
#include "check/judge/view.h"
#include "control/commands.h"

constexpr size_t ValueShown = 24;  // characters of a written value that a finding quotes

// A written name or value as a finding quotes it.
std::string Shown(const std::string& written);

std::string Key(int setting);
bool IsKeySetting(int setting);

// "the plugin reads 0, which no key sends, so it never turns right": what a 0 read from a line does.
Message ZeroEffect(int setting);
// "The plugin uses 0 for right, which ...": what a setting not set does.
Message UnsetEffect(int setting);

// "Numpad 6, NumLock on", so that it can stand in brackets itself.
Message KeyText(uint8_t code);
// "102 (Numpad 6, NumLock on)", or "7 (no key)".
Message CodeText(uint8_t code);
// Whether a setting's code does what it is for: a key that some key sends, or a step that turns.
bool Works(int setting, uint8_t value);

// How the profile reader reads a value's text, as far as the checks need it to explain and to choose a
// fix: blanks, a sign, then 0x and hexadecimal digits or decimal digits; the rest is ignored.
struct ValueForm {
    bool number = false;     // it starts with a number
    bool negative = false;   // with a minus
    bool large = false;      // beyond 255
    bool hexPrefix = false;  // 0x...
    std::string digits;      // the number's digits, without sign or prefix
    std::string rest;        // what follows the number, trimmed
    long long estimate = 0;  // the number, as far as 64 bits hold it
};
ValueForm ReadForm(const std::string& text);

// The other key setting that already uses this code, or -1: a fix that wrote it would put two on one key.
int TakenByOther(const SettingsView& v, int setting, int code);

// A value that works for the setting, and that no other key setting uses: a key every keyboard has, or the
// example's Numpad key where the file already uses the Numpad.
std::string Suggested(const SettingsView& v, int setting);
// The value a line meant, in decimal ("0x4A" is 74), where it works for the setting and no other key
// setting already uses it (keeping it would put two settings on one key).
std::optional<std::string> KeptValue(const SettingsView& v, int setting, const std::string& written);
// The same for a number as it may have been typed or copied: in another script's digits, or with Unicode
// blanks and quotes around it (see ReadTypedNumber).
std::optional<std::string> MeantValue(const SettingsView& v, int setting, const std::string& written);
// Digits as a user may have typed or copied them, which the reader does not take: in another script or
// full-width (as an East Asian input method writes them), with a no-break space or typographic quotes around
// them (as a web page or a chat gives them), hexadecimal after a capital X, octal or binary.
struct MeantNumber {
    long long value = -1;
    const char* how = "";  // the finding's sentence: what the reader does not take ({lead}, {reads_zero})
};
MeantNumber ReadMeantNumber(const std::string& value);

// The suggested edit and what it is: "{edit} (J) or another key's code (velbrook-check --codes lists them)";
// {edit} is filled from the finding's fix.
Message SuggestedEdit(const SettingsView& v, int setting);
// "Fix: write {edit} (J) or another key's code (...)."
Message WriteSuggestion(const SettingsView& v, int setting);

// "3, 5, 6"
std::string LineList(const std::vector<int>& lines);

// A finding whose words for its fix come from the fix itself: "{edit}" in the text becomes the setting it
// writes ("right=74"), and "{lines}" the lines it removes ("line 3", "lines 3, 5"), so the two cannot part.
Finding Made(const char* id, Severity severity, const std::string& subject, Message message, Fix fix = {},
             int line = 0);
void Add(std::vector<Finding>& out, const char* id, Severity severity, const std::string& subject, Message message,
         Fix fix = {});
