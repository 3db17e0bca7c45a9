// What the checks share: the settings' names, the messages for keys, codes and a 0 read, and making a finding.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "check/facts/typed_number.h"
#include "check/judge/example_values.h"
#include "check/judge/findings.h"
#include "check/judge/view.h"
#include "check/words/message.h"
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

// "3, 5, 6"
std::string LineList(const std::vector<int>& lines);

// A finding whose words for its fix come from the fix itself: "{edit}" in the text becomes the setting it
// writes ("right=74"), and "{lines}" the lines it removes ("line 3", "lines 3, 5"), so the two cannot part.
Finding Made(const char* id, Severity severity, const std::string& subject, Message message, Fix fix = {},
             int line = 0);
void Add(std::vector<Finding>& out, const char* id, Severity severity, const std::string& subject, Message message,
         Fix fix = {});
