/*
 * Runs the dialogue that sets the plugin's keys as a state machine: console records go in, and the
 * text to print comes out. SetKeysStart gives the opening text and SetKeysInput takes each record
 * after it. The SetKeys passed along holds the state: the stage, the current and chosen values,
 * and the modifier being held. Key stages lead through ChooseKey to Next, which moves on, or to
 * Refused, which asks again. Nothing here writes the file: a yes leaves the stage at Write, and
 * CheckReadBack later compares what was read back with the choice. SetKeysFolder and OffersSetKeys
 * help decide beforehand where to set keys and whether to offer it.
 */
#include "check/print/set_keys.h"

#include <algorithm>

#include "check/facts/paths.h"
#include "check/judge/example_values.h"
#include "check/judge/key_predicates.h"
#include "check/print/wrap.h"
#include "check/words/key_labels.h"
#include "check/words/key_names.h"
#include "check/words/languages.h"
#include "check/words/say.h"
#include "check/words/text.h"
#include "control/commands.h"
#include "control/control_settings.h"

namespace {

// "{key} is already turn right: press another key.", for the setting that has the key.
std::string Already(int other, const std::string& key, bool shared)
{
    // shared is true where the two codes differ but go down together: with right kept at 17
    // (Ctrl), pressing Left Ctrl, 162, for left gets the longer text. The same code pressed twice
    // gets the short one.
    const Args args = {{"key", key}};
    switch (other) {
    case RightSetting:
        return shared ? Say("{key} is already used for turning right (the plugin sees the shared code as down while "
                            "either the left or the right key is down): press another key.",
                            args)
                      : Say("{key} is already used for turning right: press another key.", args);
    case LeftSetting:
        return shared ? Say("{key} is already used for turning left (the plugin sees the shared code as down while "
                            "either the left or the right key is down): press another key.",
                            args)
                      : Say("{key} is already used for turning left: press another key.", args);
    default:
        return shared ? Say("{key} is already used for moving to the player (the plugin sees the shared code as down "
                            "while either the left or the right key is down): press another key.",
                            args)
                      : Say("{key} is already used for moving to the player: press another key.", args);
    }
}

// The same for the key Enter keeps.
std::string AlreadyKept(int other, const std::string& key)
{
    const Args args = {{"key", key}};
    return other == RightSetting
        ? Say("Enter would keep {key}, which is already used for turning right: press another key.", args)
        : other == LeftSetting
        ? Say("Enter would keep {key}, which is already used for turning left: press another key.", args)
        : Say("Enter would keep {key}, which is already used for moving to the player: press another key.", args);
}

// The answer as typed, upper-cased ("Y", "Д"); a record with no character goes by its code (Y, N).
std::string AnswerLetter(const ConsoleInput& input)
{
    // A key with neither a character nor one of these two codes gives an empty text, which the
    // Confirm stage takes as no answer.
    if (input.character == 0)
        return input.virtualKey == Vk::Y ? "Y" : input.virtualKey == Vk::N ? "N" : "";
    std::string typed;
    AppendUtf8(typed, UpperLetter(input.character));
    return typed;
}

// What it answers to the last question: 1 yes, 0 no, -1 neither. Y and N in every language, and the
// language's own letters.
int Answer(const std::string& letter)
{
    // The letter arrives upper-cased from AnswerLetter, so a language's yes and no must be upper
    // case to match. Yes is tested first, so a language's no must not be Y.
    const Language& language = LanguageInUse();
    return letter == "Y" || letter == language.yes ? 1 : letter == "N" || letter == language.no ? 0 : -1;
}

// "192 Ö (this keyboard; ` ~ on a US one)", "74 J", "102 Numpad 6".
std::string ShortName(const SetKeys& keys, int code)
{
    return LayoutKeyName(code, LabelOf(keys.labels, code), true);
}

// "Ö", "J": within brackets of its own.
std::string BriefName(const SetKeys& keys, int code)
{
    const LayoutLabel& label = LabelOf(keys.labels, code);
    return LabelDiffers(code, label) ? label.text : KeyBaseNameShown(code);
}

std::string CodeAndName(const SetKeys& keys, int code)
{
    return std::to_string(code) + " " + ShortName(keys, code);
}

// A step that turns nothing is said in words, not as a number. The product is an int, so 4 gives
// 400 although the step itself is held in 8 bits.
std::string StepText(uint8_t step)
{
    return Turns(step) ? Say("turns by {turn}", {{"turn", step * 100}}) : Say("turns nothing");
}

// "right=74 (J), left=76 (L), moveto=75 (K), sensitivity=2 (turns by 200)"
std::string SettingsText(const SetKeys& keys, const uint8_t (&values)[ControlSettingCount])
{
    // The loop takes every setting before SensitivitySetting as a key, so sensitivity has to stay
    // the last one; its value is a step and is worded by StepText.
    std::string text;
    for (int s = 0; s < SensitivitySetting; ++s)
        text += std::string(ControlSettingKeys[s]) + "=" + std::to_string(values[s]) + " (" +
            BriefName(keys, values[s]) + "), ";
    return text + ControlSettingKeys[SensitivitySetting] + "=" + std::to_string(values[SensitivitySetting]) + " (" +
        StepText(values[SensitivitySetting]) + ")";
}

// The number of a key stage is also the index of its setting in current and chosen, and Next adds
// one to reach the following stage. Stages and settings must therefore keep the same order.
int Index(SetKeys::Stage stage)
{
    return static_cast<int>(stage);
}

// The question for the stage keys is in, ending in a space where the answer will be echoed. The
// first four show the current values; the last shows the chosen ones, so all four must be stored
// by then.
std::string Prompt(const SetKeys& keys)
{
    const int s = Index(keys.stage);
    // Past the key stages the index falls back to 0, which keeps it on a key's value; the texts of
    // those stages don't use these two arguments.
    const Args now = {{"code", int(keys.current[s < SensitivitySetting ? s : 0])},
                      {"key", BriefName(keys, keys.current[s < SensitivitySetting ? s : 0])}};
    if (keys.stage == SetKeys::Stage::Right)
        return Say("Turn right (now {code}, {key}):", now) + " ";
    if (keys.stage == SetKeys::Stage::Left)
        return Say("Turn left (now {code}, {key}):", now) + " ";
    if (keys.stage == SetKeys::Stage::Moveto)
        return Say("Move to the player (now {code}, {key}):", now) + " ";
    if (keys.stage == SetKeys::Stage::Step)
        return Say("Turn step, 1 to 4 (now {step}):", {{"step", int(keys.current[SensitivitySetting])}}) + " ";
    std::string out = "\n" + Wrap("", SettingsText(keys, keys.chosen), 0);
    // The prompt waits on its last line, after the path.
    out += Wrap("",
                Say("Write them to {path}? ({yes}/{no})",
                    {{"path", WholePath(keys.path)}, {"yes", LanguageInUse().yes}, {"no", LanguageInUse().no}}),
                0);
    // Puts a space in place of the line break that ends the wrapped text.
    out.back() = ' ';
    return out;
}

// The answer, and the next prompt.
std::string Next(SetKeys& keys, std::string answer, const std::string& note = "")
{
    // The answer follows its prompt where the line has room for it, else it goes below.
    if (CellWidth(Prompt(keys)) + CellWidth(answer) > ReportWidth)
        answer = "\n  " + answer;
    // The stage changes between the two uses of Prompt: above, it measures the question just
    // answered; below, it gives the next one. Callers store their choice before calling Next,
    // since the Confirm prompt prints it.
    keys.stage = static_cast<SetKeys::Stage>(Index(keys.stage) + 1);
    return answer + "\n" + (note.empty() ? "" : Wrap("  ", note, 2)) +
        (keys.stage == SetKeys::Stage::Step ? Say("The turn step: 1, 2, 3 or 4 turn by 100, 200, 300 or 400.") + "\n"
                                            : "") +
        Prompt(keys);
}

// The stage stays as it is, so the same question is asked again under the reason.
std::string Refused(const SetKeys& keys, const std::string& why)
{
    return "\n" + Wrap("  ", why, 2) + Prompt(keys);
}

// Ends the dialogue: at this stage SetKeysInput ignores further records. Values already chosen
// stay in keys, so the stage is what tells that they are not wanted.
std::string Cancelled(SetKeys& keys, const std::string& what)
{
    keys.stage = SetKeys::Stage::Cancelled;
    return what + "\n" + Say("Nothing written.") + "\n";
}

// A key, or a mouse button, for one of the three settings.
std::string ChooseKey(SetKeys& keys, int code, const std::string& note)
{
    // Valid in the three key stages, where the stage's number picks the setting. The tests below
    // run from particular reasons to general ones, and a refusal leaves chosen untouched.
    const int s = Index(keys.stage);
    if (IsClickButton(code))
        return Refused(keys,
                       Say("The left and right mouse buttons would act on every click: press a key, or the middle "
                           "or a side mouse button."));
    if (code == Vk::Apps)
        return Refused(keys,
                       Say("The Menu key opens a context menu, which takes the focus from the game: press "
                           "another key."));
    if (TakesTheFocus(code))
        return Refused(keys,
                       Say("The Windows keys open the Start menu, which takes the focus from the game: press "
                           "another key."));
    if (KeyName(static_cast<uint8_t>(code)) == nullptr)
        return Refused(
            keys,
            Say("That key sends code {code}, which is no key this check knows: press another.", {{"code", code}}));
    // Left and Right Shift are two keys to the plugin; the shared code is down with either side's.
    for (int other = 0; other < s; ++other)
        if (DownTogether(keys.chosen[other], code))
            return Refused(keys, Already(other, CodeAndName(keys, code), keys.chosen[other] != code));
    // Reached once every test has passed, so the settings before this one hold known keys that
    // don't go down together.
    keys.chosen[s] = static_cast<uint8_t>(code);
    return Next(keys, CodeAndName(keys, code), note);
}

std::string KeyStage(SetKeys& keys, const ConsoleInput& input)
{
    const int s = Index(keys.stage);
    const uint16_t code = input.virtualKey;
    // Done before any return below, so that Enter or a refused key counts too: otherwise releasing
    // the modifier afterwards would answer a question by itself.
    if (keys.modifier >= 0 && SidedCode(input) < 0)
        keys.modifierUsed = true;  // Shift+J is J
    if (code == Vk::Enter) {
        // The current value is compared with the new choices, not with the other old values. With
        // right=74 and left=76, pressing L (76) for right means that Enter can no longer keep 76
        // for left.
        const uint8_t now = keys.current[s];
        for (int other = 0; other < s; ++other)
            if (DownTogether(keys.chosen[other], now))
                return Refused(keys, AlreadyKept(other, CodeAndName(keys, now)));
        if (KeyName(now) == nullptr || IsClickButton(now))
            return Refused(keys, Say("There is no working key to keep ({code}): press a key.", {{"code", int(now)}}));
        if (TakesTheFocus(now))
            return ChooseKey(keys, now, "");  // kept, it would take the focus as pressed: refused alike
        keys.chosen[s] = now;
        return Next(keys, Say("Enter: keeps {key}", {{"key", CodeAndName(keys, now)}}));
    }
    if (code == Vk::Process)
        return Refused(keys,
                       Say("That is code 229, which an input method sends while it composes: it is no key. Turn the "
                           "input method off, or switch to a keyboard without one, and press the key again."));
    const int sided = SidedCode(input);
    if (sided >= 0) {
        // Held, it may be part of a chord: it answers only when it is released alone.
        if (keys.modifier == Vk::LeftCtrl && sided == Vk::RightAlt) {
            // AltGr arrives as Left Ctrl (162), then Right Alt (165). The second replaces the
            // first instead of marking it used, so the pair answers as one key, 165.
            keys.modifier = Vk::RightAlt;
            keys.altGr = true;
        } else if (keys.modifier >= 0) {
            // A second modifier makes a chord of the first, so the release answers for neither.
            keys.modifierUsed = true;
        } else {
            // A modifier pressed with none held starts afresh; what becomes of it is settled by
            // its release or by the next key.
            keys.modifier = sided;
            keys.modifierUsed = keys.altGr = false;
        }
        return "";
    }
    // Stored before ChooseKey runs, because the names in its answer or refusal are looked up in
    // keys.labels.
    if (IsLayoutKey(code))
        keys.labels[code] = RecordLabel(input, keys.labels);  // as the key pressed is labelled
    // Numpad 4 with NumLock off arrives as the Left arrow, 37. The choice is 37, the code
    // received, and the note tells that the same key sends 100 with NumLock on.
    const int numpad = NumpadKeyBehind(input);
    if (numpad >= 0)
        return ChooseKey(keys, code,
                         Say("That is {numpad_key} with NumLock off, or {key}: the plugin polls {code}. With NumLock "
                             "on, {numpad_key} sends {numpad}.",
                             {{"numpad_key", KeyBaseNameShown(numpad)},
                              {"key", KeyBaseNameShown(code)},
                              {"code", int(code)},
                              {"numpad", numpad}}));
    return ChooseKey(keys, code, "");
}

// The release of Shift, Ctrl or Alt: it answers where no other key was pressed while it was held.
std::string ModifierReleased(SetKeys& keys)
{
    // Copied out first, because the state is cleared before the answer is made.
    const int code = keys.modifier;
    const bool alone = !keys.modifierUsed, altGr = keys.altGr;
    // Cleared whatever the outcome: a refused modifier can be pressed again, and the second
    // release of an AltGr pair finds nothing held and stays silent.
    keys.modifier = -1;
    keys.modifierUsed = keys.altGr = false;
    if (!alone)
        return "";
    return ChooseKey(keys, code,
                     altGr ? Say("AltGr: Windows sends Left Ctrl with Right Alt, so the plugin sees Ctrl (17 and 162) "
                                 "down too while it is held.")
                           : "");
}

std::string StepStage(SetKeys& keys, const ConsoleInput& input)
{
    const uint16_t code = input.virtualKey;
    // 0 stands for no step pressed. Both rows of digits count: 3 is 51 - 48 on the top row and 99
    // - 96 on the Numpad.
    int step = 0;
    if (code >= Vk::Digit1 && code <= Vk::Digit4)
        step = code - Vk::Digit0;
    else if (code >= Vk::Numpad1 && code <= Vk::Numpad4)
        step = code - Vk::Numpad0;
    else if (NumpadKeyBehind(input) >= Vk::Numpad1 && NumpadKeyBehind(input) <= Vk::Numpad4)
        step = NumpadKeyBehind(input) - Vk::Numpad0;  // the Numpad with NumLock off
    const uint8_t now = keys.current[SensitivitySetting];
    // Enter keeps a step that turns. With any other current value it falls through to the refusal
    // below, whose text then leaves Enter out.
    if (code == Vk::Enter && Turns(now)) {
        keys.chosen[SensitivitySetting] = now;
        return Next(keys, Say("Enter: keeps {step} ({turns})", {{"step", int(now)}, {"turns", StepText(now)}}));
    }
    if (step == 0) {
        // Shift may be held to reach a digit on some layouts, so a modifier alone brings no
        // refusal.
        if (IsModifierKey(code))
            return "";
        return Refused(keys,
                       Turns(now) ? Say("Press 1, 2, 3 or 4, or Enter to keep it, or Esc to stop.")
                                  : Say("Press 1, 2, 3 or 4, or Esc to stop."));
    }
    keys.chosen[SensitivitySetting] = static_cast<uint8_t>(step);
    return Next(keys, std::to_string(step) + " (" + StepText(static_cast<uint8_t>(step)) + ")");
}

// The mouse button pressed in this record, or 0; the wheel and moves press none.
int PressedButton(SetKeys& keys, const ConsoleInput& input)
{
    // Where one record holds several new presses, the first in the list counts.
    const std::vector<int> pressed = NewlyPressedButtons(keys.buttons, input);
    return pressed.empty() ? 0 : pressed[0];
}

}  // namespace

// The folder whose velbrook.ini is to be set, or an empty text with the reason in why. The folder
// given wins if it holds the plugin or copies of it; next comes a single plugin folder below it.
// With several below, none is picked: the first merely serves as the example in the message.
std::string SetKeysFolder(const FolderFacts& facts, std::string& why)
{
    if (facts.pluginPresent || !facts.copies.empty())
        return facts.folder;
    const std::vector<std::string> folders = PluginFoldersBelow(facts);
    if (folders.size() == 1)
        return folders[0];
    if (folders.size() > 1) {
        why = Say("copies of the plugin are in {folders}: give the folder from which the engine loads its plugins, as "
                  "in velbrook-check --set-keys \"{folder}\"; nothing was written",
                  {{"folders", JoinList(folders)}, {"folder", folders[0]}});
        return std::string();
    }
    why = Say("no copy of velbrook.asi is in {folder} or the folders below it, so no plugin would read a velbrook.ini "
              "set here: velbrook.ini must go beside velbrook.asi, in the folder from which the engine loads its .asi "
              "plugins; give that folder",
              {{"folder", facts.folder}});
    return std::string();
}

// One bit for each setting whose choice equals its current value, bit s for setting s: the first
// and the fourth unchanged give 1 | 8 = 9.
unsigned UnchangedSettings(const SetKeys& keys)
{
    unsigned same = 0;
    for (int s = 0; s < ControlSettingCount; ++s)
        if (keys.chosen[s] == keys.current[s])
            same |= 1u << s;
    return same;
}

// Empty when each value read back matches its choice; restore is then not called. The first
// mismatch calls restore once and ends the comparison, so the message names that setting alone.
std::string CheckReadBack(const SetKeys& keys, const uint32_t (&readBack)[ControlSettingCount],
                          const std::function<bool()>& restore, const std::string& backup)
{
    for (int s = 0; s < ControlSettingCount; ++s) {
        // The plugin uses the low 8 bits: a kept sensitivity=258 reads back as the 2 it was.
        if (NarrowSetting(readBack[s]) == keys.chosen[s])
            continue;
        // Restoring comes before the message, which depends on its result: the backup's path is
        // given where the old file could not be put back.
        const bool restored = restore();
        const Args args = {{"setting", ControlSettingKeys[s]},
                           {"read", std::to_string(readBack[s])},
                           {"chosen", int(keys.chosen[s])},
                           {"backup", backup}};
        return restored ? Say("the values read from the file written are not the ones chosen ({setting} is {read}, "
                              "not {chosen}): the old file is back in place",
                              args)
                        : Say("the values read from the file written are not the ones chosen ({setting} is {read}, "
                              "not {chosen}): the old file is {backup}",
                              args);
    }
    return std::string();
}

// Expects keys at the first stage with the current values filled in, since it ends with the prompt
// of the stage it finds.
std::string SetKeysStart(SetKeys& keys)
{
    const Args where = {{"path", WholePath(keys.path)}, {"plugin", keys.pluginName}};
    return Wrap("",
                keys.pluginName.empty() ? Say("Sets the keys in {path}", where)
                                        : Say("Sets the keys in {path}, beside {plugin}", where),
                2) +
        (keys.note.empty() ? "" : Wrap("", keys.note, 0)) +
        Wrap(Labelled(Say("Now:")), SettingsText(keys, keys.current), CellWidth(Labelled(Say("Now:")))) +
        Wrap("", Say("Press the key for each; Enter keeps the current one, Esc stops and writes nothing."), 0) + "\n" +
        Prompt(keys);
}

// Takes one console record and returns the text to print, empty where the record changes nothing
// to see. The caller learns the end from keys.stage: Write after a yes, Cancelled after Esc or a
// no.
std::string SetKeysInput(SetKeys& keys, const ConsoleInput& input)
{
    if (keys.stage == SetKeys::Stage::Write || keys.stage == SetKeys::Stage::Cancelled)
        return "";
    if (input.kind == ConsoleInput::Kind::Mouse) {
        const int button = PressedButton(keys, input);
        // A click while a modifier is held makes a chord, as a key does, so the modifier's release
        // won't answer as well.
        keys.modifierUsed |= button != 0 && keys.modifier >= 0;
        return button != 0 && keys.stage <= SetKeys::Stage::Moveto ? ChooseKey(keys, button, "") : "";
    }
    const bool keyStage = keys.stage <= SetKeys::Stage::Moveto;
    // Releases, and whatever else is no new press, end here. Of these, the release of a Shift,
    // Ctrl or Alt matters, and just in a key stage with a modifier pending.
    if (!IsNewKeyPress(keys.held, input)) {
        const bool released = input.kind == ConsoleInput::Kind::Key && !input.keyDown && SidedCode(input) >= 0;
        return released && keyStage && keys.modifier >= 0 ? ModifierReleased(keys) : "";
    }
    const uint16_t code = input.virtualKey;
    // Tested ahead of the stages, so Esc stops at any question and cannot be chosen as a key.
    if (code == Vk::Esc)
        return Cancelled(keys, "Esc");

    switch (keys.stage) {
    case SetKeys::Stage::Right:
    case SetKeys::Stage::Left:
    case SetKeys::Stage::Moveto: return KeyStage(keys, input);
    case SetKeys::Stage::Step: return StepStage(keys, input);
    case SetKeys::Stage::Confirm:
        if (const std::string letter = AnswerLetter(input); Answer(letter) == 1) {
            // A signal to the caller, which has the writing still to do.
            keys.stage = SetKeys::Stage::Write;
            return letter + "\n";
        } else if (Answer(letter) == 0) {
            return Cancelled(keys, letter);
        }
        // Typing a capital Y starts with a press of Shift, which must not be refused as a wrong
        // answer.
        return IsModifierKey(code) ? ""
                                   : Refused(keys,
                                             Say("Press {yes} to write them, or {no} or Esc to write nothing.",
                                                 {{"yes", LanguageInUse().yes}, {"no", LanguageInUse().no}}));
    default: return "";
    }
}

// True where the plugin is in this folder and its settings are missing, don't work or drew a
// finding above a note.
bool OffersSetKeys(const Report& report)
{
    if (!report.pluginHere)
        return false;
    if (report.verdict == Verdict::NoSettings)
        return true;
    for (const SettingRow& row : report.rows) {
        const bool setting = row.key == "sensitivity";
        // The value the plugin uses decides, not the text written: a sensitivity must turn, and
        // any other row must have a known key.
        if (setting ? !Turns(row.uses) : KeyName(row.uses) == nullptr)
            return true;
    }
    for (const Finding& f : report.findings) {
        // The subject is a setting's name or the word keys; findings on other subjects, and notes,
        // don't lead to the offer.
        const bool aboutASetting = std::find(std::begin(ControlSettingKeys), std::end(ControlSettingKeys), f.subject) !=
                std::end(ControlSettingKeys) ||
            f.subject == "keys";
        if (aboutASetting && f.severity != Severity::Note)
            return true;
    }
    return false;
}
