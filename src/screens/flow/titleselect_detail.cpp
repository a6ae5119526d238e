// titleselect_detail.cpp -- the title select panel's detail panel: the chosen title's set button, icons
// and level list, its progress number by the unit of its condition, and the texts it draws
#include "screens/flow/titleselect.h"

#include <algorithm>
#include <cstring>

#include "app/misc/text.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/text/fontprint.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/internal/titleselect_parts.h"
#include "screens/items/nicknamemgr.h"

using namespace titleselect;

namespace {

// Fills the detail panel from the title under the cursor and draws its texts. A refresh resolves
// the cursor to a slot, chooses the set button's clip, the icons and the previews, then stores the
// condition text, level names and progress in members. DrawTexts later prints from those members
// at positions read from the sprites, so it shows whatever the last refresh left. With the hint on
// or no slot at the cursor, the refresh runs with id 0 and not owned. The progress number comes
// from two free functions that need no panel.
constexpr char kHint[] = "画面内の「？？？」をタッチすると\n各タイトルの取得条件を確認できます。";
// Progress kinds by the unit of "nextstr2": the unit, the number's animation, its cap, its digits.
const struct {
    // A row's index is the kind. The digit and grade code tests for 5 (％) and 6 (位) by number, so
    // reordering the rows changes how those are shown.
    const char* unit;
    const char* anim;
    // Larger values show as the cap: 150 in レベル shows as 99.
    int32_t cap;
    int32_t digits;
} kKinds[8] = {
    {"pt", "v2_titleselect/PXA/TitleSelect_Number_pt", 999999, 6},
    {"Ｆ", "v2_titleselect/PXA/TitleSelect_Number_F", 99999, 5},
    {"回", "v2_titleselect/PXA/TitleSelect_Number_kai", 99999, 5},
    {"連続", "v2_titleselect/PXA/TitleSelect_Number_renzoku", 999, 3},
    {"レベル", "v2_titleselect/PXA/TitleSelect_Number_level", 99, 2},
    {"％", "v2_titleselect/PXA/TitleSelect_Number_percent", 99999, 5},
    {"位", "v2_titleselect/PXA/TitleSelect_Number_kurai", 999, 3},
    {"人", "v2_titleselect/PXA/TitleSelect_Number_Nin", 99999, 5},
};
// The level names' colours (red, green, blue) by position; 6-8 white.
constexpr float kLevelColours[7][3] = {{0.9f, 1.0f, 0.9f}, {0.9f, 0.9f, 1.0f}, {1.0f, 0.9f, 0.9f}, {1.0f, 0.95f, 0.9f},
                                       {0.9f, 0.9f, 0.9f}, {1.0f, 1.0f, 0.9f}, {1.0f, 1.0f, 1.0f}};
// The clip looped at once.
void Loop(CSprite* s, int32_t clip)
{
    s->SetVisible(1);
    // A queued clip or automatic hiding left from an earlier use would otherwise cut the loop
    // short.
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetLoop(1);
    FlowSprite_EvaluateAt(s, clip, 0.0f);
}

} // namespace

// ---- [SECTION] detail panel

void CV2TitleSelect::RefreshDetail()
{
    const TitleSelectSlot* slot = SlotAt(m_Cursor.tab, m_Cursor.row, m_Cursor.column);
    const int32_t owned = m_iHint || slot == nullptr ? 0 : slot->owned;
    const int32_t id = m_iHint || slot == nullptr ? 0 : slot->id;
    m_SetButton.SetVisible(1);
    const bool onEquipped =
        m_iShownTab == m_Equipped.tab && m_Cursor.column == m_Equipped.column && m_Cursor.row == m_Equipped.row;
    // m_iNothingEquipped overrules a position match, so the button never shows the equipped state
    // while nothing is worn.
    if (!onEquipped || m_iNothingEquipped) {
        // State 2 means the title can be set. It is not restarted when already on, so the button's
        // loop runs on while the cursor moves between owned titles.
        if (owned && m_iSetButtonState != 2) {
            m_iSetButtonState = 2;
            Loop(&m_SetButton, 3);
        } else if (!owned) {
            m_iSetButtonState = 3;
            Loop(&m_SetButton, 2);
        }
    } else {
        // State 6 marks the title already worn, state 3 the disabled button.
        m_iSetButtonState = owned ? 6 : 3;
        Loop(&m_SetButton, owned ? 4 : 2);
    }
    if (m_Equipped == m_Cursor) {
        FlowSprite_Open(&m_EquippedMark, 0, 2);
    } else {
        FlowSprite_Close(&m_EquippedMark, 1);
    }
    RefreshDetailIcons();
    m_PreviewA.FadeOut(0);
    m_PreviewB.FadeOut(0);
    // Id -1 stands for no preview, so a title not yet owned shows none.
    m_PreviewA.Set(owned ? id : -1, 1, m_iBasePriority - 8, 1, 0);
    m_PreviewB.Set(owned ? id : -1, 1, m_iBasePriority - 10, 1, 0);
    m_PreviewA.FadeIn(0);
    m_PreviewB.FadeIn(0);
    // The hint goes before any title text; an owned title shows its comment, any other the text on
    // how to earn it.
    const char* text = m_iHint ? kHint : owned ? NickNameMgr_GetSelCom(id) : NickNameMgr_GetSelPreCom(id);
    char taken[256];
    // Cuts the text to 255 bytes plus the terminator and turns a null into an empty text before
    // unescaping.
    snprintf(taken, sizeof taken, "%s", text != nullptr ? text : "");
    WzMisc::UnescapeText(taken, m_szCondition, sizeof m_szCondition);
    // Only the pointers are kept, and DrawTexts reads m_pNextStr1 on later frames, so the strings
    // must stay valid until the next refresh.
    m_pNextStr1 = NickNameMgr_GetNextStr1(id);
    m_pNextStr2 = NickNameMgr_GetNextStr2(id);
    int32_t grade = 0;
    if (const CPlayerData* p = Game_GetMyPlayerData()) {
        m_iProgress = NickNameMgr_GetTitleValue(id, p);
        grade = NickNameMgr_GetGrade(id, p);
    }
    RefreshLevelList(id, owned);
    // Must come before RefreshProgress, which picks its animation, cap and digits from this kind.
    m_iProgressKind = TitleSelect_ProgressKind(m_pNextStr2);
    RefreshProgress(m_iProgress, grade);
    FlowSprite_EvaluateAt(&m_Base, 8, m_iShownTab == 4 ? 1.0f : 0.0f);
    FlowSprite_EvaluateAt(&m_Base, 2, 0.0f);
}

void CV2TitleSelect::RefreshDetailIcons()
{
    const TitleSelectSlot* slot = SlotAt(m_Cursor.tab, m_Cursor.row, m_Cursor.column);
    // The new icon wins over the reach icon: the latter is hidden at once and its flag is not
    // looked at.
    if (m_Cursor.column != TITLESELECT_NO_TITLE && slot != nullptr && slot->isNew) {
        FlowSprite_Open(&m_DetailNew, 0, 2);
        // A flag, not a count: several requests before it is served still make one sound.
        m_iNewSoundRequest = 1;
        m_DetailReach.SetVisible(0);
        return;
    }
    FlowSprite_Close(&m_DetailNew, 1);
    if (slot != nullptr && slot->reach) {
        FlowSprite_Open(&m_DetailReach, 0, 2);
        m_iNewSoundRequest = 1;
    } else {
        FlowSprite_Close(&m_DetailReach, 1);
    }
}

void CV2TitleSelect::RefreshLevelList(int32_t id, int32_t owned)
{
    // The last decimal digit of an id is its level within the line, so id 243 is level 3 and gives
    // three entries.
    m_iLevelCount = id % 10;
    // Blanks every name first, so that a line not owned, which keeps its level count, prints
    // spaces instead of the previous title's names.
    for (const char*& name : m_pLevelNames) {
        name = " ";
    }
    if (m_iShownTab == 4) {
        for (CSprite* s : {&m_LevelList, &m_LevelListUpper}) {
            FlowSprite_EvaluateAt(s, 3, 0.0f);
            FlowSprite_Open(s, 0, 2);
        }
        return;
    }
    for (CSprite* s : {&m_LevelList, &m_LevelListUpper}) {
        FlowSprite_EvaluateAt(s, 3, owned ? float(m_iLevelCount) : 0.0f);
        s->SetLoop(1);
        FlowSprite_EvaluateAt(s, 2, 0.0f);
    }
    for (int32_t i = 0; owned && i < m_iLevelCount; ++i) {
        // Walks from the line's first level up to the title itself: for id 243 the names of 241,
        // 242 and 243.
        m_pLevelNames[i] = NickNameMgr_GetExName(id - m_iLevelCount + 1 + i);
    }
}

int32_t TitleSelect_ProgressKind(const char* nextStr2)
{
    // A null text or one that matches no unit ends up as kind 0, pt.
    for (int32_t k = 0; nextStr2 != nullptr && k < 8; ++k) {
        if (nextStr2[0] == kKinds[k].unit[0]) {
            return k;
        }
    }
    return 0;
}

int32_t TitleSelect_ProgressDigits(int32_t kind, int32_t value, TitleSelectDigit out[6])
{
    kind = std::clamp(kind, 0, 7);
    const int32_t v = std::clamp(value, 0, kKinds[kind].cap);
    int32_t d[6];
    // Lowest digit first: 150 gives 0, 5, 1, 0, 0, 0.
    for (int32_t i = 0, x = v; i < 6; ++i, x /= 10) {
        d[i] = x % 10;
    }
    int32_t zeros = 0;
    // Stops before d[0], so a value of 0 still shows one digit.
    for (int32_t i = 5; i > 0 && d[i] == 0; --i) {
        ++zeros;
    }
    // Kinds 5 and 6 drop at most two leading zeros, which leaves at least four places before the
    // limit below. A value of 5 in ％ shows as 0005, while 7 in 位, limited to three digits, shows
    // as 007.
    zeros = std::min(zeros, kind == 5 || kind == 6 ? 2 : 5);
    int32_t n = 0;
    for (int32_t j = 0; j <= 5 - zeros; ++j) {
        if (j < kKinds[kind].digits) {
            // Digit j goes to clip 3 + j, units at clip 3, and the frame is the digit itself.
            out[n++] = {3 + j, d[j]};
        }
    }
    return n;
}

void CV2TitleSelect::RefreshProgress(int32_t value, int32_t grade)
{
    const int32_t kind = std::clamp(m_iProgressKind, 0, 7);
    // The animation is set first, since the digit clips below belong to it.
    SetUp(&m_Progress, kKinds[kind].anim);
    TitleSelectDigit digits[6];
    const int32_t n = TitleSelect_ProgressDigits(kind, value, digits);
    for (int32_t i = 0; i < n; ++i) {
        FlowSprite_EvaluateAt(&m_Progress, digits[i].clip, float(digits[i].frame));
    }
    // 位 uses only clips 3 to 5 for its digits, which leaves clip 7 free for the grade; in a
    // five-digit kind clip 7 is the fifth digit. Grade -1 takes frame 5.
    if (kind == 6) {
        FlowSprite_EvaluateAt(&m_Progress, 7, grade == -1 ? 5.0f : float(grade));
    }
    m_Progress.SetPriority(m_iBasePriority - 8);
    FlowSprite_Open(&m_Progress, 0, 2);
}

void CV2TitleSelect::DrawTexts()
{
    // Every text is printed as it stands: a '%' in a title text is a plain character.
    if (const SpriteElementValues* e = m_Base.GetElementValues(91)) {
        FontPrint_Reset();
        FontPrint_SetPriority(m_iBasePriority - 10);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, m_fFade);
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(0);
        FontPrint_SetVAlign(0);
        FontPrint_SetOverflow(1);
        // Measured before the scale is set; the result is compared with the 42-column limit.
        const int32_t width = FontPrint_Measure("%s", m_szCondition);
        FontPrint_SetScale(22.0f / 28.0f, 22.0f / 28.0f);
        if (width >= 42) {
            FontPrint_SetMaxColumns(42);
            FontPrint_SetOverflow(0);
        }
        FontPrint_Printf(int32_t(e->x - 15.0f), int32_t(e->y - 11.0f), "%s", m_szCondition);
    }
    if (const SpriteElementValues* e = m_Base.GetElementValues(92)) {
        FontPrint_Reset();
        FontPrint_SetPriority(m_iBasePriority - 10);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, m_fFade);
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetScale(13.5f / 28.0f, 18.0f / 28.0f);
        FontPrint_Printf(int32_t(e->x), int32_t(e->y + 1.0f), "%s", m_pNextStr1 != nullptr ? m_pNextStr1 : "");
    }
    if (m_Cursor.tab == 4) {
        return;
    }
    for (int32_t i = 0; i < m_iLevelCount && i < TITLESELECT_LEVELS; ++i) {
        // The names' anchors are three elements apart: 13, 16, 19 and so on. A missing one skips
        // only that name.
        const SpriteElementValues* e = m_LevelList.GetElementValues(13 + 3 * i);
        if (e == nullptr) {
            continue;
        }
        const char* name = m_pLevelNames[i] != nullptr ? m_pLevelNames[i] : "";
        const float* rgb = kLevelColours[std::min(i, 6)];
        // Levels below the title's own are darkened: the first of three goes from 0.9, 1.0, 0.9 to
        // 0.5, 0.6, 0.5.
        const float dark = i < m_iLevelCount - 1 ? 0.4f : 0.0f;
        const size_t length = strlen(name);
        // Names over 8 bytes shrink in proportion, so one of 16 bytes is drawn at half scale.
        const float s = length > 8 ? 8.0f / float(length) : 1.0f;
        FontPrint_Reset();
        FontPrint_SetFont(3);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetColorF(rgb[0] - dark, rgb[1] - dark, rgb[2] - dark, m_fFade);
        if (i == m_iLevelCount - 1) {
            // The title's own level is larger and in front; a lower priority number lies nearer
            // the viewer.
            FontPrint_SetPriority(m_iBasePriority - 10);
            FontPrint_SetScale(s * 18.0f / 28.0f * 0.6786f, s * 18.0f / 28.0f * 0.6786f);
            FontPrint_Printf(int32_t(e->x), int32_t(e->y), "%s", name);
        } else {
            FontPrint_SetPriority(m_iBasePriority - 6);
            FontPrint_SetScale(s * 16.0f / 28.0f * 0.5714f, s * 16.0f / 28.0f * 0.5714f);
            FontPrint_Printf(int32_t(e->x), int32_t(e->y + 1.0f), "%s", name);
        }
    }
}

void CV2TitleSelect::SetMissionTitle()
{
    // Overwrites slot 11, which is row 3, column 2 of tab 3, as owned and new. Only the data and
    // the tab's new mark change here; nothing on screen is refreshed.
    m_Levels[kTabSeries[3]][11] = {TITLESELECT_MISSION_TITLE, 0, 1, 1, 0};
    m_iTabNew[3] = 1;
}
