// The user's keyboard layout, read only: what each layout key is labelled, and which key types a character.
#pragma once

#include <vector>

#include "check/facts/facts.h"

// The labels of the layout keys in the layout this program's input uses (256 entries).
std::vector<LayoutLabel> KeyboardLabels();

// The layout's labels, and the key that types each one-character value of the settings file.
void GatherKeyboard(FolderFacts& facts);
