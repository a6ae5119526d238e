// entrydata.cpp -- the entry screens' sprites and touch groups
#include "tools/devdata/entrydata.h"

#include <algorithm>
#include <cstdio>
#include <string>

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
constexpr EntryBox kInvitation = {512, 340, 600, 300};

const char* const kButtonNames[8] = {
    "Wzv2_ModeSelect_WholeCountry",  "Wzv2_ModeSelect_Doubles",       "Wzv2_ModeSelect_Event",
    "Wzv2_ModeSelect_Shop_2p",       "Wzv2_ModeSelect_Shop_4p",       "Wzv2_ModeSelect_Com",
    "Wzv2_ModeSelect_StoreEvent_2P", "Wzv2_ModeSelect_StoreEvent_4P",
};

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
        Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Event_ButtonInfo", 3, kPlain, 14, {470, 560, 200, 24}));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Event_Invitation", 3, kPanel, 15, kInvitation));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Event_YesButton", 5, kPlain, 4, {0, 0, 160, 60}));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect__ComText", 3, kPlain, 15, {512, 320, 600, 160}));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Taijin_Button", 10, kPlain, 5, kLeftAnswer));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Otamesi_Button", 10, kPlain, 6, kRightAnswer));
    a.push_back(Row("v2_select", "Wzv2_Select_All", "Wzv2_ModeSelect_Com_Not_Play", 3, kPlain, 7, {690, 600, 200, 24}));
    // The special genre's question: its element 89 holds the challenge's picture.
    Anim base = Row("v2_select", "Wzv3_SpecialGenre_Select", "SpecialGenre_Select_Base", 13, kPanel, 15, kSpGenreBase);
    base.places = 92;
    a.push_back(base);
    a.push_back(Row("v2_select", "Wzv3_SpecialGenre_Select", "SpecialGenre_Select_Base_No", 4, kPlain, 5, kLeftAnswer));
    a.push_back(
        Row("v2_select", "Wzv3_SpecialGenre_Select", "SpecialGenre_Select_Base_Yes", 4, kPlain, 6, kRightAnswer));
    // The name entry's sheet: the panels carry the places their keys, frames and buttons attach to.
    const char* sheet = "Wzv2_NameEntry";
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_PwBase", 5, kPanel, 4, {512, 384, 900, 520}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_NameBase", 5, kPanel, 4, {512, 384, 900, 520}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_BirthBase", 5, kPanel, 4, {512, 384, 900, 520}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_nameEntry_KanjiBase", 6, kPanel, 5, {512, 384, 800, 400}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_SmallButton", 7, kQuizSpriteChoice, 6, {0, 0, 48, 48}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_NameWaku", 4, kPlain, 7, {0, 0, 48, 48}));
    for (const char* b :
         {"Wzv2_NameEntry_DelButton", "Wzv2_NameEntry_DecideButton", "Wzv2_NameEntry_NotesButton",
          "Wzv2_NameEntry_CansellButton", "Wzv2_NameEntry_BackButton", "Wzv2_NameEntry_Yes", "Wzv2_NameEntry_No"}) {
        a.push_back(Row("v2_nameentry", sheet, b, 6, kPlain, 8, {0, 0, 120, 56}));
    }
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_TagButton", 6, kPlain, 9, {0, 0, 96, 40}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_VcmButton", 6, kPlain, 10, {0, 0, 64, 40}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_ScrollBar", 6, kPlain, 11, {0, 0, 24, 40}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_ScrollButton_U", 6, kPlain, 11, {0, 0, 40, 40}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_ScrollButton_L", 6, kPlain, 11, {0, 0, 40, 40}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_DialogWindow1", 5, kPanel, 12, {512, 384, 600, 300}));
    a.push_back(Row("v2_nameentry", sheet, "Wzv2_NameEntry_DialogWindow2", 5, kPanel, 12, {512, 384, 600, 300}));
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
EntryBox PassDeleteBox() { return {300, 600, 160, 56}; }
EntryBox PassDecideBox() { return {724, 600, 160, 56}; }
EntryBox PassCancelBox() { return {955, 640, 120, 56}; }

EntryBox NameKeyBox(int32_t key)
{
    return {160.0f + float(key / 5) * 64.0f, 300.0f + float(key % 5) * 64.0f, 56.0f, 56.0f};
}
EntryBox NameTagBox(int32_t tag) { return {200.0f + float(tag) * 120.0f, 220.0f, 100.0f, 40.0f}; }
EntryBox NameCellBox(int32_t cell)
{
    return {250.0f + float(cell % 10) * 56.0f, 300.0f + float(cell / 10) * 56.0f, 52.0f, 52.0f};
}
EntryBox NameChangeBox(int32_t c) { return {780.0f + float(c) * 80.0f, 660.0f, 64.0f, 40.0f}; }
EntryBox BirthKeyBox(int32_t digit) { return {200.0f + float(digit) * 64.0f, 450.0f, 56.0f, 56.0f}; }
EntryBox NameButtonBox(const char* name)
{
    const std::string n = name;
    return n == "notes"      ? EntryBox{150, 660, 120, 48}
           : n == "delete"   ? EntryBox{400, 660, 160, 48}
           : n == "decide"   ? EntryBox{600, 660, 160, 48}
           : n == "back"     ? EntryBox{880, 300, 96, 48}
           : n == "scroll_u" ? EntryBox{880, 380, 48, 48}
           : n == "scroll_d" ? EntryBox{880, 540, 48, 48}
           : n == "no"       ? EntryBox{624, 520, 160, 56}
                             : EntryBox{400, 520, 160, 56}; // "yes"
}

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
        o->captions[kButtonNames[m]] = ButtonCaptions(kModeWords[m], kModeGrounds[m], {2, 3, 5}, {8, 9});
    }
    o->captions["Wzv2_CharaSelect_Kettei_Circle"] =
        ButtonCaptions(kModeSelectDecideWords, kModeSelectDecideGround, {2, 5}, {8}, kModeSelectDecideScale);
}

} // namespace

const char* ModeSelectWords(int32_t mode) { return kModeWords[mode < 0 || mode > 7 ? 0 : mode]; }
uint32_t ModeSelectGround(int32_t mode) { return kModeGrounds[mode < 0 || mode > 7 ? 0 : mode]; }

namespace {

// The limited match's panel: its words, its figures (elements 1-9) in two rows below them, the
// start's month, day, hour and 0, then the end's, and the least league right of them.
void AddLimitedMatchPanel(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    const char* name = "Wzv2_ModeSelect_GenteiInfo";
    o.elementPixels = int32_t(kGenteiNumberSide);
    o.captions[name][-1] = {kGenteiInfoWords, kGenteiInfoGround};
    o.numberWords[name] = {"", kGenteiNumberGround, kGenteiNumberScale};
    for (int32_t e = 1; e <= 9; ++e) {
        const float x = GenteiNumberX(e) - kModeSelectInfo.x, y = GenteiNumberY(e) - kModeSelectInfo.y;
        o.elementPlaces[name][e] = {x, y};
    }
    // Clips 3-11 only (the screen sets no other): a twelfth number would stand unplaced over the words.
    const Anim panel =
        Row("v2_select", "Wzv2_Select_All", name, 12, kQuizSpriteClipNumbers, kGenteiInfoCell, kModeSelectInfo);
    AddQuizSprites(drive, &panel, 1, o);
}

} // namespace

float GenteiNumberX(int32_t element)
{
    return element == 9 ? kModeSelectInfo.x + 140.0f : kModeSelectInfo.x - 120.0f + 60.0f * float((element - 1) % 4);
}
float GenteiNumberY(int32_t element)
{
    return kModeSelectInfo.y + (element == 9 ? 65.0f : element <= 4 ? 45.0f : 85.0f);
}

void AddEntryBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    std::vector<Anim> sprites = Sprites();
    sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                                 [](const Anim& a) { return std::string(a.name) == "Wzv2_ModeSelect_GenteiInfo"; }),
                  sprites.end());
    AddLimitedMatchPanel(drive, options);
    QuizBankOptions o = options;
    AddModeSelectCaptions(&o);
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
    QuizPack::TouchGroup invitation{"modeselect/eventinfo", {Rect("YES", 0, {512, 440, 160, 60})}};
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
            g.rects.push_back(Rect("key", k, NameKeyBox(int32_t(k))));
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
            confirm};
}

} // namespace wzdev
