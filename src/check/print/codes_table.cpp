/*
 * Builds the table as text, one line per entry of KeyNames in that array's order: the code in a
 * five-wide column, then the key's name by its label.
 */
#include "check/print/codes_table.h"

#include "check/print/wrap.h"
#include "check/words/key_names.h"
#include "check/words/say.h"

std::string FormatKeyCodes(const std::vector<LayoutLabel>& labels)
{
    std::string out = Say("Windows virtual-key codes, in decimal, for velbrook.ini:") + "\n\n";
    for (int i = 0; i < KeyNameCount; ++i)
        out += Column(std::to_string(KeyNames[i].code), 5, true) + "  " +
            LayoutKeyName(KeyNames[i].code, LabelOf(labels, KeyNames[i].code)) + "\n";
    out += "\n" + Say("Any other code from 0 to 255 is sent by no key.") + "\n";
    return out;
}
