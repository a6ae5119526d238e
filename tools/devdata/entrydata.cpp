// entrydata.cpp -- the entry screens' sprites and touch groups
#include "tools/devdata/entrydata.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "tools/devdata/widgetsdata.h"

namespace wzdev {

namespace {

using Anim = QuizSpriteAnim;
constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kPanel = kQuizSpritePanel;

// The mode buttons, two columns below the TV; the store-event buttons over the first row.
const EntryBox kButtons[8] = {
    {470, 420, 200, 72}, {470, 510, 200, 72}, {470, 600, 200, 72}, {690, 420, 200, 72},
    {690, 510, 200, 72}, {690, 600, 200, 72}, {470, 420, 200, 72}, {690, 420, 200, 72},
};
constexpr EntryBox kDecide = {900, 510, 120, 120};
// The questions' buttons (the trial's versus and trial, the special genre's no and yes).
constexpr EntryBox kLeftAnswer = {400, 500, 200, 80}, kRightAnswer = {624, 500, 200, 80};

const char* const kButtonNames[8] = {
    "Wzv2_ModeSelect_WholeCountry",  "Wzv2_ModeSelect_Doubles",       "Wzv2_ModeSelect_Event",
    "Wzv2_ModeSelect_Shop_2p",       "Wzv2_ModeSelect_Shop_4p",       "Wzv2_ModeSelect_Com",
    "Wzv2_ModeSelect_StoreEvent_2P", "Wzv2_ModeSelect_StoreEvent_4P",
};

// The name entry's bases: the elements the parts are attached to (the keyboard's keys at 41-105,
// its tags at 106-110, notes, delete and decide at 111-113, the name's frames at 114-119, the
// change keys at 120-122; the kanji list's cells at 27-80, back and the scroll buttons at 81-83,
// the scroll bar's ends at 84 and 85; the birthday's frames at 27-34, its digits 1-9 at 35-43 and
// 0 at 44, notes, delete and decide at 45-47; the windows' question at 21, yes and no at 22 and
// 23, the notes window's yes at 23).
constexpr int32_t kNameBaseElements = 122, kKanjiBaseElements = 85;
int32_t NameKeyElement(int32_t k)
{
    const int32_t column = k / 5, row = k % 5;
    return (column < 6 ? 41 + 11 * column : 46 + 11 * (column - 6)) + row;
}
int32_t KanjiCellElement(int32_t i) { return 27 + 11 * (i / 10) + i % 10; }
int32_t BirthKeyElement(int32_t d) { return d == 0 ? 44 : 34 + d; }

// The buttons: their animations, sizes, words and grounds, the clips they cannot be touched in and
// those after their touch.
struct NameButton {
    const char* anim;
    float w, h;
    const char* words;
    uint32_t ground;
    std::initializer_list<int32_t> off, chosen;
    float scale;
};
const NameButton kNameButtons[] = {
    {"Wzv2_NameEntry_DelButton", 150, 48, kNameDeleteWords, 0xFF503020u, {5}, {}, 1.0f},
    {"Wzv2_NameEntry_DecideButton", 150, 48, kNameDecideWords, 0xFF603000u, {4}, {3}, 1.0f},
    {"Wzv2_NameEntry_NotesButton", 150, 48, kNameNotesWords, 0xFF204060u, {}, {3}, 1.0f},
    {"Wzv2_NameEntry_CansellButton", 120, 56, "キャンセル", 0xFF602030u, {}, {3, 4}, 0.625f},
    {"Wzv2_NameEntry_BackButton", 90, 48, kNameBackWords, 0xFF404060u, {}, {3}, 1.0f},
    {"Wzv2_NameEntry_Yes", 160, 56, kNameYesWords, 0xFF205030u, {}, {4}, 1.0f},
    {"Wzv2_NameEntry_No", 160, 56, kNameNoWords, 0xFF503030u, {}, {4}, 1.0f},
    {"Wzv2_NameEntry_ScrollButton_U", 48, 40, "▲", 0xFF303060u, {}, {3, 5}, 1.0f},
    {"Wzv2_NameEntry_ScrollButton_L", 48, 40, "▼", 0xFF303060u, {}, {3, 5}, 1.0f},
};
// The tags' and the change keys' labels: a plate on the key's middle, the frame of its clip 5
// picking the words; the key's rim shows its state (the chosen page's gold, a change key that
// cannot be used grey).
const char* const kTagWords[5] = {"ひらがな", "カタカナ", "漢字", "英字", "記号"};
const char* const kChangeWords[3] = {"゛", "゜", "小"};
constexpr uint32_t kTagGround = 0xFF183048u, kChangeGround = 0xFF301848u;

Anim Row(const char* bank, const char* sheet, const char* name, int32_t clips, QuizSpriteKind kind, int32_t cell,
         const EntryBox& b)
{
    return {bank, sheet, name, clips, kind, cell, b.x, b.y, b.w, b.h};
}

std::vector<Anim> Sprites()
{
    std::vector<Anim> a;
    for (int32_t m = 0; m < 8; ++m) {
        // Clips 0-9 and the kind mark in cell clip 11.
        a.push_back(Row("v2_select", "Wzv2_Select_All", kButtonNames[m], 12, kPlain, 4 + m, kButtons[m]));
    }
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_CharaSelect_Kettei_Circle", 10, kPlain, 12, kDecide));
    // The limited match's info in a cell of its own; the challenge's info a panel whose elements
    // 62 and 92 hold its text and picture (ModeSelectEntryOptions).
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_GenteiInfo", 13, kQuizSpriteClipNumbers,
                    kGenteiInfoCell, kModeSelectInfo));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_EventInfo", 13, kPlain, 13, kModeSelectInfo));
    Anim challenge =
        Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_ChallengeInfo", 13, kPanel, 13, kModeSelectInfo);
    challenge.places = 92;
    a.push_back(challenge);
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_StoreEventInfo", 13, kPlain, 13, kModeSelectInfo));
    a.push_back(
        Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Event_ButtonInfo", 3, kPlain, 14, kModeSelectEventNote));
    a.push_back(
        Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Event_Invitation", 3, kPanel, 15, kModeSelectInvitation));
    const EntryBox& yes = kModeSelectInvitationYes;
    a.push_back(
        Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Event_YesButton", 5, kPlain, 4, {0, 0, yes.w, yes.h}));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect__ComText", 3, kPlain, 15, {512, 320, 600, 160}));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Taijin_Button", 10, kPlain, kTrialVersusCell,
                    kLeftAnswer));
    a.push_back(
        Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Otamesi_Button", 10, kPlain, kTrialTryCell, kRightAnswer));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Com_Not_Play", 3, kPlain, 7, {690, 600, 200, 24}));
    // The special genre's question: its element 89 holds the challenge's picture.
    Anim base = Row("v2_select", "Wzv3_SpecialGenre_Select", "SpecialGenre_Select_Base", 13, kPanel, 15, kSpGenreBase);
    base.places = 92;
    a.push_back(base);
    a.push_back(Row("v2_select", "Wzv3_SpecialGenre_Select", "SpecialGenre_Select_Base_No", 4, kPlain, kSpGenreNoCell,
                    kLeftAnswer));
    a.push_back(Row("v2_select", "Wzv3_SpecialGenre_Select", "SpecialGenre_Select_Base_Yes", 4, kPlain, kSpGenreYesCell,
                    kRightAnswer));
    // The name entry's sheet: the bases carry the places their keys, frames and buttons attach to
    // (NameEntryOptions); the parts stand at the middle of their sprites, where the screen prints
    // a key's character (its element 8).
    const char* sheet = "Wzv2_NameEntry";
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_PwBase", 5, kPanel, 4, kPassBase));
    Anim names = Row("v2_nameentry", sheet, "Wzv2_NameEntry_NameBase", 5, kPanel, 4, kNameBase);
    names.places = kNameBaseElements;
    a.push_back(names);
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_BirthBase", 5, kPanel, 4, kNameBase));
    Anim kanji = Row("v2_nameentry", sheet, "Wzv2_nameEntry_KanjiBase", 6, kPanel, 5, kNameKanjiBase);
    kanji.places = kKanjiBaseElements;
    a.push_back(kanji);
    a.push_back(
        Row("v2_nameentry", sheet, "Wzv2_NameEntry_SmallButton", 7, kQuizSpriteChoice, kEntryKeyCell, {0, 0, 56, 56}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_NameWaku", 4, kPlain, 0, {0, 0, 52, 52}));
    for (const NameButton& b : kNameButtons) {
        a.push_back(Row("v2_nameentry", sheet, b.anim, 6, kPlain, 8, {0, 0, b.w, b.h}));
    }
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_TagButton", 6, kPlain, 9, {0, 0, 112, 40}));
    const EntryBox change = NameChangeBox(0);
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_VcmButton", 6, kPlain, 9, {0, 0, change.w, change.h}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_ScrollBar", 6, kPlain, 15, {0, 0, 24, 40}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_DialogWindow1", 5, kPanel, 12, kNameWindow));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_DialogWindow2", 5, kPanel, 10, kNameWindow));
    // The item get screen's plate, panel (its layouts in clips 3-5) and countdown panel.
    a.push_back(Row("v2_itemget", "Wzv2_ItemGet", "ItemGet_plate", 3, kPlain, 4, {512, 200, 700, 80}));
    a.push_back(Row("v2_itemget", "Wzv2_ItemGet", "ItemGet_Base", 6, kPanel, 5, {512, 420, 760, 400}));
    a.push_back(Row("v2_itemget", "Wzv2_ItemGet", "ItemGet_Base02", 6, kPlain, 6, {512, 640, 300, 80}));
    // The ranking costume get screen's mark of a costume lost, on the panel's element 20.
    a.push_back(Row("v2_itemget", "Wzv2_ItemGet", "ItemGet_NoItem", 3, kPlain, 7, {0, 0, 200, 60}));
    return a;
}

QuizPack::TouchRect Rect(const char* name, uint32_t id, const EntryBox& b)
{
    QuizPack::TouchRect r;
    r.name = name;
    r.id = id;
    r.left = int32_t(b.x - b.w / 2);
    r.top = int32_t(b.y - b.h / 2);
    r.right = int32_t(b.x + b.w / 2) - 1;
    r.bottom = int32_t(b.y + b.h / 2) - 1;
    return r;
}

} // namespace

EntryBox PassKeyBox(int32_t key)
{
    return {140.0f + float(key % 13) * 62.0f, 420.0f + float(key / 13) * 80.0f, 56.0f, 72.0f};
}
EntryBox PassFrameBox(int32_t k) { return {302.0f + float(k) * 60.0f, 250.0f, 52.0f, 52.0f}; }
EntryBox PassDeleteBox() { return {300, 600, 160, 56}; }
EntryBox PassDecideBox() { return {724, 600, 160, 56}; }
EntryBox PassCancelBox() { return {955, 640, 120, 56}; }

EntryBox NameKeyBox(int32_t key)
{
    return {171.0f + float(key / 5) * 62.0f, 270.0f + float(key % 5) * 60.0f, 56.0f, 56.0f};
}
EntryBox NameTagBox(int32_t tag) { return {272.0f + float(tag) * 120.0f, 205.0f, 112.0f, 40.0f}; }
EntryBox NameCellBox(int32_t cell)
{
    return {250.0f + float(cell % 10) * 58.0f, 282.0f + float(cell / 10) * 60.0f, 52.0f, 52.0f};
}
// On the kana pages the change keys stand in columns 9-11 over rows 3 and 4, whose keys are not
// drawn there.
EntryBox NameChangeBox(int32_t c)
{
    const EntryBox row3 = NameKeyBox(5 * (9 + c) + 3), row4 = NameKeyBox(5 * (9 + c) + 4);
    return {row3.x, (row3.y + row4.y) / 2.0f, row3.w, row4.y - row3.y + row4.h};
}
EntryBox BirthKeyBox(int32_t digit) { return {233.0f + float(digit) * 62.0f, 380.0f, 56.0f, 56.0f}; }
EntryBox NameFrameBox(int32_t k) { return {362.0f + float(k) * 60.0f, 140.0f, 52.0f, 52.0f}; }
// yyyy mm dd, a gap between them.
EntryBox BirthFrameBox(int32_t k)
{
    return {272.0f + float(k) * 60.0f + (k >= 4 ? 30.0f : 0.0f) + (k >= 6 ? 30.0f : 0.0f), 250.0f, 52.0f, 52.0f};
}
EntryBox NameButtonBox(const char* name)
{
    const std::string n = name;
    return n == "notes"      ? EntryBox{140, 600, 150, 48}
           : n == "delete"   ? EntryBox{380, 600, 150, 48}
           : n == "decide"   ? EntryBox{560, 600, 150, 48}
           : n == "back"     ? EntryBox{kNameScrollX, 282, 90, 48}
           : n == "scroll_u" ? EntryBox{kNameScrollX, 345, 48, 40}
           : n == "scroll_d" ? EntryBox{kNameScrollX, 520, 48, 40}
           : n == "no"       ? EntryBox{624, 480, 160, 56}
                             : EntryBox{400, 480, 160, 56}; // "yes"
}
const char* NameTagWords(int32_t tag) { return kTagWords[tag < 0 || tag > 4 ? 0 : tag]; }
const char* NameChangeWords(int32_t c) { return kChangeWords[c < 0 || c > 2 ? 0 : c]; }

EntryBox ModeSelectButtonBox(int32_t mode) { return kButtons[mode < 0 || mode > 7 ? 0 : mode]; }
EntryBox ModeSelectDecideBox() { return kDecide; }

namespace {

const char* const kModeWords[8] = {"全国対戦",     "ダブルス",   "イベント",     "店内対戦２Ｐ",
                                   "店内対戦４Ｐ", "ＣＯＭ対戦", "店内大会２Ｐ", "店内大会４Ｐ"};
constexpr uint32_t kModeGrounds[8] = {0xFF203060u, 0xFF205030u, 0xFF503060u, 0xFF602030u,
                                      0xFF306020u, 0xFF304050u, 0xFF602030u, 0xFF306020u};

// The mode buttons' and the decide circle's plates by the clips the screen plays: off (2, 5 and the
// off button's close 3), chosen (8, 9), on in the others.
void AddModeSelectCaptions(QuizBankOptions* o)
{
    for (int32_t m = 0; m < 8; ++m) {
        o->captions[kButtonNames[m]] = ButtonCaptions(kModeWords[m], kModeGrounds[m], {}, {8, 9});
        for (int32_t clip : {2, 3, 5}) {
            o->captions[kButtonNames[m]][clip] = {ModeSelectLockedWords(m), kCaptionOff, kModeSelectLockedScale};
        }
    }
    o->captions["Wzv2_ModeSelect_Event_ButtonInfo"][-1] = {kModeSelectEventNoteWords, kModeSelectEventNoteGround,
                                                           kModeSelectLockedScale};
    o->captions["Wzv2_CharaSelect_Kettei_Circle"] =
        ButtonCaptions(kModeSelectDecideWords, kModeSelectDecideGround, {2, 5}, {8}, kModeSelectDecideScale);
    // The invitation's yes where it is touched (the answer plays its clip 4).
    o->screenPlaces["Wzv2_ModeSelect_Event_Invitation"][52] = {kModeSelectInvitationYes.x, kModeSelectInvitationYes.y};
    o->captions["Wzv2_ModeSelect_Event_YesButton"] =
        ButtonCaptions(kModeSelectInvitationYesWords, kModeSelectInvitationYesGround, {}, {4});
    o->captions["Wzv2_ModeSelect__ComText"][-1] = {kTrialQuestionWords, kTrialQuestionGround};
    o->captions["Wzv2_ModeSelect_Taijin_Button"] = ButtonCaptions(kTrialVersusWords, kTrialVersusGround, {}, {8, 9});
    o->captions["Wzv2_ModeSelect_Otamesi_Button"] = ButtonCaptions(kTrialTryWords, kTrialTryGround, {}, {8, 9});
}

} // namespace

const char* ModeSelectWords(int32_t mode) { return kModeWords[mode < 0 || mode > 7 ? 0 : mode]; }
std::string ModeSelectLockedWords(int32_t mode) { return std::string(ModeSelectWords(mode)) + kModeSelectLockedReason; }
uint32_t ModeSelectGround(int32_t mode) { return kModeGrounds[mode < 0 || mode > 7 ? 0 : mode]; }

namespace {

// The limited match's panel: its words, its figures (elements 1-9) in two rows below them, the
// start's month, day, hour and 0, then the end's, and the least league right of them.
void AddLimitedMatchPanel(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    const char* name = "Wzv2_ModeSelect_GenteiInfo";
    o.elementSizes[name] = {kGenteiNumberW, kGenteiNumberH};
    o.captions[name][-1] = {kGenteiInfoWords, kGenteiInfoGround};
    o.numberWords[name] = {"", kGenteiNumberGround, kGenteiNumberScale};
    for (int32_t e = 1; e <= 9; ++e) {
        const float x = GenteiNumberX(e) - kModeSelectInfo.x, y = GenteiNumberY(e) - kModeSelectInfo.y;
        o.elementPlaces[name][e] = {x, y};
        o.numberFormats[name][e] = kGenteiNumberFormats[e - 1];
    }
    // Clips 3-11 only (the screen sets no other): a twelfth number would stand unplaced over the words.
    const Anim panel =
        Row("v2_select", "Wzv2_Select_All", name, 12, kQuizSpriteClipNumbers, kGenteiInfoCell, kModeSelectInfo);
    AddQuizSprites(drive, &panel, 1, o);
}

} // namespace

float GenteiNumberX(int32_t element)
{
    return element == 9 ? kModeSelectInfo.x : kModeSelectInfo.x - 132.0f + 88.0f * float((element - 1) % 4);
}
float GenteiNumberY(int32_t element)
{
    return kModeSelectInfo.y + (element == 9 ? -65.0f : element <= 4 ? 45.0f : 85.0f);
}

namespace {

// The password keypad's base: its elements where its keys, frames and buttons are touched, its
// heading.
void AddPassEntryOptions(QuizBankOptions* o)
{
    std::map<int32_t, std::pair<float, float>>& base = o->screenPlaces["Wzv2_NameEntry_PwBase"];
    const auto at = [&base](int32_t element, const EntryBox& b) { base[element] = {b.x, b.y}; };
    at(24, PassDeleteBox());
    at(25, PassDecideBox());
    for (int32_t k = 0; k < 26; ++k) {
        at(26 + k, PassKeyBox(k));
    }
    for (int32_t k = 0; k < 8; ++k) {
        at(53 + k, PassFrameBox(k));
    }
    o->captions["Wzv2_NameEntry_PwBase"][-1] = {kPassHeadingWords, kPassHeadingGround, kPassHeadingScale,
                                                kPassHeadingTop};
}

// The name entry's parts where they are touched: each base's elements at its parts' boxes, the
// buttons' words, the labels of the tags and change keys, the rims of the chosen, the cursor's
// frame and the digits that cannot be typed.
void AddNameEntryOptions(QuizBankOptions* o)
{
    const auto at = [o](const char* base, int32_t element, const EntryBox& b) {
        o->screenPlaces[base][element] = {b.x, b.y};
    };
    const char* names = "Wzv2_NameEntry_NameBase";
    for (int32_t k = 0; k < 60; ++k) {
        at(names, NameKeyElement(k), NameKeyBox(k));
    }
    for (int32_t t = 0; t < 5; ++t) {
        at(names, 106 + t, NameTagBox(t));
    }
    at(names, 111, NameButtonBox("notes"));
    at(names, 112, NameButtonBox("delete"));
    at(names, 113, NameButtonBox("decide"));
    for (int32_t k = 0; k < 6; ++k) {
        at(names, 114 + k, NameFrameBox(k));
    }
    for (int32_t c = 0; c < 3; ++c) {
        at(names, 120 + c, NameChangeBox(c));
    }
    const char* kanji = "Wzv2_nameEntry_KanjiBase";
    for (int32_t i = 0; i < 50; ++i) {
        at(kanji, KanjiCellElement(i), NameCellBox(i));
    }
    at(kanji, 81, NameButtonBox("back"));
    at(kanji, 82, NameButtonBox("scroll_u"));
    at(kanji, 83, NameButtonBox("scroll_d"));
    at(kanji, 84, {kNameScrollX, kNameScrollTop, 0, 0});
    at(kanji, 85, {kNameScrollX, kNameScrollBottom, 0, 0});
    const char* birth = "Wzv2_NameEntry_BirthBase";
    for (int32_t k = 0; k < 8; ++k) {
        at(birth, 27 + k, BirthFrameBox(k));
    }
    for (int32_t d = 0; d < 10; ++d) {
        at(birth, BirthKeyElement(d), BirthKeyBox(d));
    }
    at(birth, 45, NameButtonBox("notes"));
    at(birth, 46, NameButtonBox("delete"));
    at(birth, 47, NameButtonBox("decide"));
    // The heading: a figure of the base in the clips it is shown in (coming in, resting), every
    // figure its words.
    o->clipDigits[birth] = {{0, kBirthHeadingElement, true}, {2, kBirthHeadingElement, true}};
    o->elementPlaces[birth][kBirthHeadingElement] = {0.0f, kBirthHeadingY - kNameBase.y}; // from the base's middle
    o->elementSizes[birth] = {int32_t(kBirthHeadingW), int32_t(kBirthHeadingH)};
    o->numberWords[birth] = {"", kBirthHeadingGround};
    for (int32_t n = 0; n < 100; ++n) {
        o->numberTexts[birth][n] = kBirthHeadingWords;
    }
    at("Wzv2_NameEntry_DialogWindow1", 23, NameButtonBox("yes"));
    const char* confirm = "Wzv2_NameEntry_DialogWindow2";
    at(confirm, 21, {kNameWindow.x, kNameQuestionY + 32.0f, 0, 0});
    at(confirm, 22, NameButtonBox("yes"));
    at(confirm, 23, NameButtonBox("no"));
    o->captions["Wzv2_NameEntry_DialogWindow1"][-1] = {kNameNotesText, 0xFF203040u, 0.75f};

    for (const NameButton& b : kNameButtons) {
        o->captions[b.anim] = ButtonCaptions(b.words, b.ground, b.off, b.chosen, b.scale);
    }
    // A key's plate shows its state in its clips: the birthday's digits that cannot be typed grey
    // (clip 5), the frame of the next character grey (clip 3); the characters are the screen's.
    o->clipCells["Wzv2_NameEntry_SmallButton"][5] = 11;
    o->clipCells["Wzv2_NameEntry_NameWaku"][3] = 11;
    struct Labels {
        const char* anim;
        const char* const* words;
        int32_t count;
        uint32_t ground;
        std::pair<int32_t, int32_t> plate;
        float scale;
        std::initializer_list<int32_t> rimClips;
        int32_t rimCell;
    };
    const Labels labels[] = {{"Wzv2_NameEntry_TagButton", kTagWords, 5, kTagGround, {100, 30}, 0.7f, {3, 4}, 15},
                             {"Wzv2_NameEntry_VcmButton", kChangeWords, 3, kChangeGround, {48, 48}, 1.0f, {4}, 11}};
    for (const Labels& l : labels) {
        o->clipDigits[l.anim] = {{5, 1}};
        o->elementPlaces[l.anim][1] = {0.0f, 0.0f};
        o->elementSizes[l.anim] = l.plate;
        o->numberWords[l.anim] = {"", l.ground, l.scale};
        for (int32_t n = 0; n < 100; ++n) {
            if (n < l.count) {
                o->numberTexts[l.anim][n] = l.words[n];
            } else {
                o->numberBlanks[l.anim].insert(n);
            }
        }
        for (int32_t clip : l.rimClips) {
            o->clipCells[l.anim][clip] = l.rimCell;
        }
    }
}

} // namespace

void AddEntryBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    std::vector<Anim> sprites = Sprites();
    sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                                 [](const Anim& a) { return std::string(a.name) == "Wzv2_ModeSelect_GenteiInfo"; }),
                  sprites.end());
    AddLimitedMatchPanel(drive, options);
    QuizBankOptions o = options;
    AddModeSelectCaptions(&o);
    AddNameEntryOptions(&o);
    AddPassEntryOptions(&o);
    const EntryBox& info = kModeSelectInfo;
    o.elementPlaces["Wzv2_ModeSelect_ChallengeInfo"][62] = {kChallengeTextX - info.x, kChallengeTextY - info.y};
    o.elementPlaces["Wzv2_ModeSelect_ChallengeInfo"][92] = {kChallengePictureX - info.x, kChallengePictureY - info.y};
    o.elementPlaces["SpecialGenre_Select_Base"][89] = {kSpGenrePictureX - kSpGenreBase.x,
                                                       kSpGenrePictureY - kSpGenreBase.y};
    // The item get's panel: its prize's picture and texts where they show.
    std::map<int32_t, std::pair<float, float>>& itemGet = o.anchors["ItemGet_Base"];
    itemGet[9] = {kItemGetPictureX, kItemGetPictureY};
    itemGet[10] = {kItemGetPictureX, kItemGetNameY};
    itemGet[11] = {kItemGetTextX, kItemGetTextY};
    itemGet[15] = {kItemGetNoteX, kItemGetNoteY};
    itemGet[18] = {kItemGetPairLeftX, kItemGetPictureY};
    itemGet[19] = {kItemGetPairLeftX, kItemGetNameY};
    itemGet[20] = {kItemGetPairRightX, kItemGetPictureY};
    itemGet[21] = {kItemGetPairRightX, kItemGetNameY};
    AddQuizSprites(drive, sprites.data(), sprites.size(), o);
    // What the reissue loads beside its keypad (it only waits for it).
    AddQuizSheet(drive, "unibutton", "Wzv2_UniButton");
}

std::vector<QuizPack::TouchGroup> EntryTouchGroups()
{
    QuizPack::TouchGroup modes{"modeselect/v2_modeselect", {}};
    for (uint32_t m = 0; m < 6; ++m) {
        modes.rects.push_back(Rect("button", m, kButtons[m]));
    }
    modes.rects.push_back(Rect("decide", 0, kDecide));
    QuizPack::TouchGroup local{
        "modeselect/v2_modeselect_localevent",
        {Rect("button", 6, kButtons[6]), Rect("button", 7, kButtons[7]), Rect("decide", 0, kDecide)}};
    QuizPack::TouchGroup trial{"modeselect/v2_otameshi_select",
                               {Rect("KESTREL", 0, kLeftAnswer), Rect("LOCAL", 0, kRightAnswer)}};
    QuizPack::TouchGroup genre{"modeselect/modeselect3", {Rect("no", 0, kLeftAnswer), Rect("yes", 0, kRightAnswer)}};
    QuizPack::TouchGroup invitation{"modeselect/eventinfo", {Rect("YES", 0, kModeSelectInvitationYes)}};
    QuizPack::TouchGroup pass{"modeselect/v2_passentry", {}};
    for (uint32_t k = 0; k < 26; ++k) {
        pass.rects.push_back(Rect("key", k, PassKeyBox(int32_t(k))));
    }
    pass.rects.push_back(Rect("delete", 0, PassDeleteBox()));
    pass.rects.push_back(Rect("decide", 0, PassDecideBox()));
    pass.rects.push_back(Rect("cancel", 0, PassCancelBox()));
    // The name entry's keyboards: kana pages (with the change keys), the other pages, the kanji
    // list, the birthday keypad, the notes window and the confirmation.
    const auto keyboard = [](const char* name, bool change) {
        QuizPack::TouchGroup g{name, {}};
        for (uint32_t t = 0; t < 5; ++t) {
            g.rects.push_back(Rect("tag", t, NameTagBox(int32_t(t))));
        }
        for (uint32_t k = 0; k < 60; ++k) {
            if (!change || k / 5 < 9 || k % 5 < 3) { // the change keys' place on the kana pages
                g.rects.push_back(Rect("key", k, NameKeyBox(int32_t(k))));
            }
        }
        for (const char* b : {"notes", "delete", "decide"}) {
            g.rects.push_back(Rect(b, 0, NameButtonBox(b)));
        }
        for (uint32_t c = 0; change && c < 3; ++c) {
            g.rects.push_back(Rect("change", c, NameChangeBox(int32_t(c))));
        }
        return g;
    };
    QuizPack::TouchGroup kanji{"modeselect/v2_nameentry2", {}};
    for (uint32_t t = 0; t < 5; ++t) {
        kanji.rects.push_back(Rect("tag", t, NameTagBox(int32_t(t))));
    }
    for (uint32_t i = 0; i < 50; ++i) {
        kanji.rects.push_back(Rect("key", i, NameCellBox(int32_t(i))));
    }
    for (const char* b : {"back", "scroll_u", "scroll_d", "notes", "delete", "decide"}) {
        kanji.rects.push_back(Rect(b, 0, NameButtonBox(b)));
    }
    QuizPack::TouchGroup birth{"modeselect/v2_nameentry4", {}};
    for (uint32_t d = 0; d < 10; ++d) {
        birth.rects.push_back(Rect("key", d, BirthKeyBox(int32_t(d))));
    }
    for (const char* b : {"notes", "delete", "decide"}) {
        birth.rects.push_back(Rect(b, 0, NameButtonBox(b)));
    }
    QuizPack::TouchGroup notes{"modeselect/v2_nameentry3", {Rect("yes", 0, NameButtonBox("yes"))}};
    QuizPack::TouchGroup confirm{"modeselect/v2_nameentry5",
                                 {Rect("yes", 0, NameButtonBox("yes")), Rect("no", 0, NameButtonBox("no"))}};
    // The item get cuts its presentation short through the skip bar (a touch anywhere); its area
    // stands over the skip bar's hint, the first operation guide.
    QuizPack::TouchGroup itemGet{"item/itemget", {SkipGuideTouchRect()}};
    return {modes,
            local,
            trial,
            genre,
            invitation,
            pass,
            keyboard("modeselect/v2_nameentry", true),
            keyboard("modeselect/v2_nameentry1", false),
            kanji,
            birth,
            notes,
            confirm,
            itemGet};
}

} // namespace wzdev
