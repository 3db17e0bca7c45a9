// The layout keys as the user's keyboard labels them: the labels Windows gives, and a key's name by them.
#pragma once

#include <string>
#include <vector>

#include "check/words/message.h"

// What the user's keyboard layout prints on a key whose label depends on the layout (the OEM codes): its
// character, upper-cased ("Ö" for 186 on a German keyboard under Wine), and whether it is a dead key.
struct LayoutLabel {
    std::string text;  // UTF-8; empty where it is not known
    bool dead = false;
};

// The codes whose keys carry other labels on other layouts: 186 to 192, 219 to 223 and 226.
bool IsLayoutKey(int code);

// The top row's digit keys (48 to 57): a layout may type a letter on one unshifted (2 and é on a French
// keyboard), and its cap then shows both.
bool IsDigitKey(int code);

// The label of the key that typed this character (a console record's, or the layout's): upper-cased.
LayoutLabel LabelOfCharacter(unsigned long character, bool dead = false);

// Whether this keyboard labels a layout key otherwise than a US one does.
bool LabelDiffers(int code, const LayoutLabel& label);

// The key's name as this keyboard shows it: for a layout key whose label is not the US one's,
// "Ö (this keyboard; ; : on a US one)"; else its usual name, or "no key". Short: without the US table's
// bracket.
std::string LayoutKeyName(int code, const LayoutLabel& label, bool shortName = false);
// The same as data, for the judge to say and a printer to word.
Message LayoutKeyMessage(int code, const LayoutLabel& label, bool shortName = false);

// The label of a code among a keyboard's labels (256 of them, or none where the layout was not asked).
const LayoutLabel& LabelOf(const std::vector<LayoutLabel>& labels, int code);
