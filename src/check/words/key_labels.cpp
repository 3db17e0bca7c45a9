// The layout keys as the user's keyboard labels them (see check/words/key_labels.h).
#include "check/words/key_labels.h"
#include "check/words/key_names.h"
#include "check/words/say.h"
#include "check/words/text.h"

bool IsLayoutKey(int code)
{
    return (code >= 186 && code <= 192) || (code >= 219 && code <= 223) || code == 226;
}

bool IsDigitKey(int code)
{
    return code >= '0' && code <= '9';
}

// Blanks, control characters, 0x7F and 0x80 to 0x9F leave the text empty, which the other
// functions take as "label not known".
LayoutLabel LabelOfCharacter(unsigned long character, bool dead)
{
    LayoutLabel label;
    if (character > ' ' && character != 0x7F && (character < 0x80 || character >= 0xA0))
        AppendUtf8(label.text, UpperLetter(character));
    // Dead only with a text, so an unknown label never counts as a dead key.
    label.dead = dead && !label.text.empty();
    return label;
}

bool LabelDiffers(int code, const LayoutLabel& label)
{
    // IsLayoutKey comes first: it bounds the code to 226, so the cast to uint8_t cannot wrap.
    if (!IsLayoutKey(code) || label.text.empty() || KeyName(static_cast<uint8_t>(code)) == nullptr)
        return false;
    // The US label's first character is the one a US keyboard shows: "; :" for ';'.
    const std::string base = KeyBaseName(code);
    // The match must end at a blank or at the end of the name, so ";" matches "; :" but a mere
    // prefix of a longer word does not. A label longer than the name fails the compare, so the
    // index after it stays in range.
    const bool sameAsUs = base.compare(0, label.text.size(), label.text) == 0 &&
        (base.size() == label.text.size() || base[label.text.size()] == ' ');
    // A dead key differs even with the US character on it, since it types nothing by itself.
    return !sameAsUs || label.dead;
}

Message LayoutKeyMessage(int code, const LayoutLabel& label, bool shortName)
{
    // Checked before the cast, which would turn 321 into 65 and name the wrong key.
    const char* us = code >= 0 && code <= 255 ? KeyName(static_cast<uint8_t>(code)) : nullptr;
    // A digit key labelled with a letter too: the digit first, as its cap shows it ("2 é").
    if (IsDigitKey(code) && !label.text.empty() && label.text != std::string(1, static_cast<char>(code)))
        return std::string(1, static_cast<char>(code)) + " " + label.text;
    if (us == nullptr || !LabelDiffers(code, label))
        return KeyNameMsg(us, shortName ? Message::Shape::Short : Message::Shape::Whole);
    // The short shape, as this name goes inside brackets of its own.
    const Message base = KeyNameMsg(us, Message::Shape::Short);
    return label.dead
        ? Msg("{label} (a dead key on this keyboard; {us} on a US one)", {{"label", label.text}, {"us", base}})
        : Msg("{label} (this keyboard; {us} on a US one)", {{"label", label.text}, {"us", base}});
}

std::string LayoutKeyName(int code, const LayoutLabel& label, bool shortName)
{
    return Worded(LayoutKeyMessage(code, label, shortName));
}

const LayoutLabel& LabelOf(const std::vector<LayoutLabel>& labels, int code)
{
    // Static because a reference to it is returned; a reference into `labels` lasts only as long
    // as that vector is left unchanged.
    static const LayoutLabel none;
    return code >= 0 && static_cast<size_t>(code) < labels.size() ? labels[static_cast<size_t>(code)] : none;
}
