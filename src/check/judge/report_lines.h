// What the report says beside its findings, as data: the lead, the header's facts and a row for each setting.
#pragma once

#include <utility>
#include <vector>

#include "check/judge/report.h"
#include "check/judge/view.h"
#include "check/words/message.h"

// The header: the folder, the plugin, the settings file and the engine, each a label and its text.
std::vector<std::pair<Message, Message>> Header(const SettingsView& v);
// A row a setting: its line, what is written, what the plugin uses, the key's name and what it does.
std::vector<SettingRow> Rows(const SettingsView& v);
// Said first where the file judged is not the folder given's own: the user must see whose settings these are.
Message Lead(const FolderFacts& facts);
