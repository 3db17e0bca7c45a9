// The --codes table: every code some key sends, by the name this keyboard gives it.
#pragma once

#include <string>
#include <vector>

#include "check/words/key_labels.h"

// The layout keys named as this keyboard labels them, where its labels are known.
std::string FormatKeyCodes(const std::vector<LayoutLabel>& labels = {});
