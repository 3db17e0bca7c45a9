// The fixes the checks offer: a value that works for a setting and that no other setting has.
#pragma once

#include <optional>
#include <string>

#include "check/judge/view.h"
#include "check/words/message.h"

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
// The suggested edit and what it is: "{edit} (J) or another key's code (velbrook-check --codes lists them)";
// {edit} is filled from the finding's fix.
Message SuggestedEdit(const SettingsView& v, int setting);
// "Fix: write {edit} (J) or another key's code (...)."
Message WriteSuggestion(const SettingsView& v, int setting);
