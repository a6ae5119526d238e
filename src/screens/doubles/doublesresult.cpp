// doublesresult.cpp -- the doubles result page: construction from the two snapshots, the state
// table, the result panel and the bonus list, and the drawing; the gauges and missions are in
// doublesgauges.cpp
#include "screens/doubles/doublesresult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/text.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/doubles/doublespages.h"
#include "screens/doubles/internal/doublesresult_internal.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/items/resultawards.h"

using namespace dresult;

namespace {

// Compares the two characters' data records byte for byte, so a single differing field means no
// match. A player or record that is missing also counts as no match, which keeps the look bonus
// from being given when one side has no data.
bool SameLook(CPlayerData* a, CPlayerData* b)
{
    const CICCardChrData* x = a != nullptr ? Game_GetCharaData(a) : nullptr;
    const CICCardChrData* y = b != nullptr ? Game_GetCharaData(b) : nullptr;
    return x != nullptr && y != nullptr && std::memcmp(x, y, sizeof *x) == 0;
}

// Walks five threshold/amount pairs: table row 0 holds the touches needed, row 1 the points. The
// last threshold reached wins, so the table has to be in rising order. With thresholds 5, 10 and
// 20, a count of 12 gets the second amount. A threshold of 0 marks an empty entry; without that
// test it would match any count.
int32_t TouchBonus(int32_t touches)
{
    int32_t bonus = 0;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t t = GameParam_GetW_BonusAisyoPtTouch(0, i);
        if (t != 0 && touches >= t) {
            bonus = GameParam_GetW_BonusAisyoPtTouch(1, i);
        }
    }
    return bonus;
}

} // namespace

namespace dresult {

void Stamp(CSprite* s, int32_t clip, int32_t frame)
{
    if (s != nullptr) {
        WzMisc::DrawSpriteCell(s, clip, frame);
    }
}

// Callers select several clips of one sprite in a row, so each clip is evaluated here before the
// next call replaces it. The frame is set after the clip because it belongs to that clip.
void Select(CSprite* s, int32_t clip, float frame)
{
    if (s != nullptr) {
        s->SetVisible(1);
        s->SetClip(clip);
        s->SetFrame(frame);
        s->Evaluate(0);
    }
}

// The clip has to be set first, as the length is read from the current clip. Visibility is left
// alone: a caller whose sprite may be hidden sets it visible itself, as RunClass does for S(1).
void JumpToEnd(CSprite* s, int32_t clip)
{
    if (s != nullptr) {
        s->SetClip(clip);
        s->SetFrame(float(s->GetClipLength()));
        s->Evaluate(0);
    }
}

// Clears the queued clip because Uncover may have queued a looping one. With that still queued the
// cover would have a clip to go on to instead of ending here. Visibility is not touched, so a
// hidden sprite stays hidden.
void PlayOnceAndHide(CSprite* s, int32_t clip)
{
    if (s != nullptr) {
        s->SetFrame(0.0f);
        s->ClearNextClip();
        s->SetAutoHide(1);
        s->SetClip(clip);
        s->SetLoop(0);
    }
}

// Puts a cover on screen: it becomes visible, plays clip 0 once and keeps standing, since
// auto-hide is turned off again after an earlier PlayOnceAndHide. A negative next queues no
// following clip; otherwise that clip loops after clip 0. Unlike the helpers above, it does not
// accept a null sprite.
void Uncover(CSprite* s, int32_t next, int32_t stamp)
{
    s->SetVisible(1);
    s->SetFrame(0.0f);
    s->SetAutoHide(0);
    s->SetClip(0);
    s->SetLoop(0);
    if (next >= 0) {
        s->SetNextClip(next);
        s->SetNextClipLoop(1);
    }
    Stamp(s, 3, stamp);
}

// Looks its data up by name in the loaded banks, so it is called from Build, once RunLoad has seen
// the bank arrive. The sprite starts hidden and stays so until a state shows it.
void SetUp(CSprite* s, const char* anim, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, priority);
    s->SetVisible(0);
}

} // namespace dresult

CDoublesResult::CDoublesResult(PnTask* parent, const DoublesPairSnapshot& before, const DoublesPairSnapshot& after)
    : CScreenTask(parent)
{
    m_Sprites.Init();
    SkipBar_Reset();
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad("nameplateV2_e", 0, 0);
    m_Before = before;
    m_After = after;
    // Fixed here for the page's whole life: it later picks the grade-down state over the grade-up
    // one, and sprite 33 over 32.
    m_iFalling = after.pairPoints < before.pairPoints ? 1 : 0;
    m_Rules.Load();
    if (CPlayerData* p = Game_GetMyPlayerData()) {
        // 2 is a draw, 1 a win and 0 a loss; another value is shown as a plain win. For a win or a
        // loss, a rank gap other than zero picks the special variant. The kind is later used
        // directly as a frame number of the panel's clip 6, so the order of these constants
        // matters.
        switch (p->m_iResult2) {
        case 2: m_iResultKind = DRAWN; break;
        case 1: m_iResultKind = Game_GetOwnPairRankGap() != 0 ? WON_HIGHER : WON; break;
        case 0: m_iResultKind = Game_GetRivalPairRankGap() != 0 ? LOST_LOWER : LOST; break;
        default: m_iResultKind = WON; break;
        }
        m_iBaseGain = p->m_DoublesEval.PairPoints;
        m_iBonusGain = p->m_DoublesEval.PositionBonus;
        m_iRelationship = int32_t(p->m_ServData.m_DoublesData.Relation);
        m_iChances = p->m_DoublesEval.LoveLevelUps;
        ReadLines(p);
    }
    // Needs both the lines from ReadLines and the loaded rules, as it converts levels to points
    // with perAffinityLevel. Without player data there are no lines and it does nothing.
    Rescale();
    m_Before.pairPoints = std::max(m_Before.pairPoints, 0);
    m_After.pairPoints = std::max(m_After.pairPoints, 0);
    // While a mission runs, the class is looked up for one point less, so a total of 1000 is
    // looked up as 999. A pair standing exactly on a class boundary is thereby still placed below
    // it until the mission is decided. The points are clamped to 0 before this.
    m_Pos = m_Rules.ClassOf(m_Before.missionSet == 1 ? m_Before.pairPoints - 1 : m_Before.pairPoints);
    // The part of the announced gain that did not reach the pair's points. With base 30, bonus 5
    // and points going from 100 to 120, 35 were announced, 20 arrived and 15 are withheld. It is 0
    // while a mission runs. Remaining and the tests for an unfinished gauge build on it.
    m_iWithheld =
        m_Before.missionSet == 1 ? 0 : m_iBaseGain + m_iBonusGain - (m_After.pairPoints - m_Before.pairPoints);
    m_iNewPair = m_Before.pairPoints == 0 ? 1 : 0;
}

// A port of -1 means no gauge sound is playing. The sprites are released before the banks their
// data came from, and the two frees match the two load requests of the constructor.
CDoublesResult::~CDoublesResult()
{
    if (m_iGaugePort != -1) {
        SoundMgr_StopPort(m_iGaugePort);
    }
    m_Sprites.Release();
    DataBankMgr_ReqFree("nameplateV2_e", 0);
    DataBankMgr_ReqFree(kBank, 0);
}

CDoublesResult* DoublesResult_Get() { return CDoublesResult::Get(); }

// A bonus text is cut to the line's field on a character boundary: a lead byte whose trail byte
// would not fit is left out.
void CDoublesResult::SetLineText(int32_t line, const char* text)
{
    char* out = m_Lines[line].text;
    // One byte is kept back for the terminator.
    const int32_t room = int32_t(sizeof m_Lines[line].text) - 1;
    int32_t n = 0;
    while (text[n] != '\0') {
        // A lead byte counts as two only if a byte follows it, so a text ending in a lone lead
        // byte cannot carry the loop past its terminator. With room for 5 bytes, three double-byte
        // characters are cut to two, 4 bytes in all.
        const int32_t len = WzMisc::GetCharClass(text + n, nullptr) == 2 && text[n + 1] != '\0' ? 2 : 1;
        if (n + len > room) {
            break;
        }
        n += len;
    }
    std::memcpy(out, text, size_t(n));
    out[n] = '\0';
}

// Builds the bonus lines in a fixed order and drops those worth 0, so the shown list has no gaps.
// The amounts here are the nominal ones from the game parameters; Rescale fits them to the
// affinity really gained. The player must not be null.
void CDoublesResult::ReadLines(const CPlayerData* p)
{
    const CPlayerData::DoublesEval& e = p->m_DoublesEval;
    char format[128], text[128];
    // The clamp is for the printed text alone, which then has at most two digits. The bonus itself
    // is worked out below from the unclamped count.
    const int32_t touches = std::clamp(e.TouchCount, 0, 99);
    std::snprintf(format, sizeof format, "Ｗタッチ%d回", touches);
    WzMisc::ToFullWidth(format, text, sizeof text, 0);
    struct Kind {
        const char* text;
        int32_t amount;
    };
    // The parameter numbers don't run in step with the LoveEvent flags: flags 0, 1 and 2 use
    // parameters 1, 3 and 4, and parameter 2 belongs to the look bonus. The entries point into the
    // local text buffer, which is fine because SetLineText copies the characters before this
    // method returns.
    const Kind kinds[5] = {
        {"ペアルック賞", SameLook(Game_GetMyPlayerData(), Game_GetSeatPlayerData(Game_PosToMemberNo(1)))
                             ? GameParam_GetW_BonusAisyoPtOther(2)
                             : 0},
        {text, TouchBonus(e.TouchCount)},
        {"同ジャンル選択", e.LoveEvent[0] != 0 ? GameParam_GetW_BonusAisyoPtOther(1) : 0},
        {"ラウンド１勝利", e.LoveEvent[1] != 0 ? GameParam_GetW_BonusAisyoPtOther(3) : 0},
        {"ラウンド２勝利", e.LoveEvent[2] != 0 ? GameParam_GetW_BonusAisyoPtOther(4) : 0},
    };
    for (const Kind& k : kinds) {
        if (k.amount != 0 && m_iLineCount < kLines) {
            SetLineText(m_iLineCount, k.text);
            m_Lines[m_iLineCount++].amount = k.amount;
        }
    }
}

// The lines' amounts rescaled to the affinity the game actually gave, the remainder to line 0.
void CDoublesResult::Rescale()
{
    int64_t sum = 0;
    for (int32_t i = 0; i < m_iLineCount; ++i) {
        sum += m_Lines[i].amount;
    }
    if (m_iLineCount == 0 || sum <= 0) {
        return;
    }
    // The gain in points across level borders. With 100 points to a level, going from level 3 with
    // 80 points to level 4 with 10 gives 100 + (10 - 80) = 30.
    const int64_t gain = int64_t(m_After.affinityLevel - m_Before.affinityLevel) * m_Rules.perAffinityLevel +
                         (int64_t(m_After.affinityPoints) - m_Before.affinityPoints);
    int64_t given = 0;
    for (int32_t i = 0; i < m_iLineCount; ++i) {
        m_Lines[i].amount = int32_t(int64_t(m_Lines[i].amount) * gain / sum);
        given += m_Lines[i].amount;
    }
    m_Lines[0].amount += int32_t(gain - given);
}

// What the gain counter still shows when the gauge stands at the given points. With an end total
// of 120 and 15 withheld, 100 gives 35 and 110 gives 25. At 120 the formula would leave the
// withheld 15, so reaching the end total is answered with 0 directly. In a fall the result is
// negative and rises to 0.
int32_t CDoublesResult::Remaining(int32_t points) const
{
    return points == m_After.pairPoints ? 0 : m_After.pairPoints + m_iWithheld - points;
}

void CDoublesResult::Se(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0);
}

// With latch set, one skip closes the skip bar and then holds for the following states too, so a
// single press runs through the panel, typing, points and bonus states. FirstInfo clears the latch
// when it puts up a page. Without latch the answer counts for this frame alone, and bar and latch
// are left as they are.
bool CDoublesResult::Skip(bool latch)
{
    const bool skip = SkipBar_CheckSkip() != 0;
    if (!latch) {
        return skip;
    }
    if (skip) {
        SkipBar_Close(0);
        m_iSkipLatch = 1;
    }
    return m_iSkipLatch != 0;
}

// The previous state is noted before the change because FirstInfo and RunFirstInfo choose their
// page and successor by it. The screen's own clock restarts only when the state really differs.
// Entry methods may call this again to pass over their state, as EnterBonus does without a bonus;
// they must return right after it, or they would go on drawing for a state already left.
void CDoublesResult::ChangeState(int32_t n)
{
    m_iPrevState = m_Phase.Phase();
    if (n != m_Phase.Phase()) {
        m_fStateTime = 0.0f;
        m_fPrevStateTime = -1.0f;
    }
    ChangePhase(kPhases, n);
}

// Writes sign, ones and tens as separate cells of the panel sprite. The value is capped at two
// digits: -7 stamps the minus cell and a 7 with no tens, and 123 is shown as 99.
void CDoublesResult::ShowCounter(int32_t signClip, int32_t onesClip, int32_t tensClip, int32_t value)
{
    CSprite* s = S(4);
    const int32_t a = std::min(value < 0 ? -value : value, 99);
    Stamp(s, signClip, value < 0 ? 1 : 0);
    Stamp(s, onesClip, a % 10);
    if (a > 9) {
        Stamp(s, tensClip, a / 10);
    }
    // The range test relies on the states from the panel to the bonus total being numbered without
    // gaps; a state inserted among them gets clip 2 as well.
    Stamp(s, m_Phase.Phase() >= DRESULT_PANEL && m_Phase.Phase() <= DRESULT_BONUS_TOTAL ? 2 : 3, 0);
}

void CDoublesResult::ShowGainCounter(int32_t v) { ShowCounter(15, 16, 17, v); }

void CDoublesResult::ShowAffinityCounter(int32_t v) { ShowCounter(19, 20, 21, v); }

// Runs once, from RunLoad, and ends by leaving the load state. The sprite row has to be created
// first, because S() is used right after it for the markers' parent and the entry of the panel
// state draws into those sprites.
void CDoublesResult::Build()
{
    DoublesResultPlates_Show();
    m_Sprites.Create(kRow);
    ChrTrunkMgr_Start(-1);
    CChrTrunkMgr_SetMomentumID(1000, -1, 0);
    m_BadgeA.Set(PAIRCLASS_INTEGRATED, m_Pos.c, m_Pos.l, m_iRelationship, 4978);
    for (Marker& m : m_Markers) {
        m.parent = S(6);
        SetUp(&m.sprite, "doubles_result/PXA/WzV3_Doubles_Result_Pair_RankBar", 4976);
    }
    SetUp(&m_PairCover, "doubles_result/PXA/WzV3_Doubles_Result_PairGaugeBaseCover", 3800);
    SetUp(&m_AffinityCover, "doubles_result/PXA/WzV3_Doubles_Result_AffinityGaugeBaseCover", 3800);
    Stamp(&m_PairCover, 3, 1);
    Stamp(&m_AffinityCover, 3, 0);
    ChangeState(DRESULT_PANEL);
}

// Sets every part of the panel to its starting frame. It shows the base gain alone; the position
// bonus is added later by EnterBonus, and the affinity counter starts at 0.
void CDoublesResult::ResultPanel()
{
    CSprite* panel = S(4);
    Select(panel, 0, 0.0f);
    Select(S(0), 0, 0.0f);
    m_iShownGain = m_iBaseGain;
    Select(panel, 6, float(m_iResultKind));
    ShowCounter(13, 11, 12, m_iShownGain);
    const int32_t tens = (m_iShownGain < 0 ? -m_iShownGain : m_iShownGain) / 10;
    if (tens > 0) {
        Stamp(panel, 12, tens);
    }
    ShowGainCounter(m_iShownGain);
    ShowAffinityCounter(0);
    for (int32_t c : {22, 5, 7}) {
        Select(panel, c, 0.0f);
    }
    Select(panel, 10, m_iFalling != 0 ? 2.0f : 0.0f);
    for (int32_t c : {9, 14, 18, 19}) {
        Select(panel, c, 0.0f);
    }
    // Clip 0 is selected once more because the length read on the next line is that of the current
    // clip, and the calls before have moved it on to others.
    Select(panel, 0, 0.0f);
    m_fPanelFrames = float(panel->GetClipLength()) + 90.0f;
    Select(S(3), 0, 0.0f);
    if (m_Before.missionSet == 1) {
        Select(S(5), 0, 0.0f);
    }
    Se("se/362_bankbook_shine.adx", 46);
    SkipBar_Open(2000, 932.0f, 688.0f);
}

// Brings the panel to its finished look whether its time ran out or the player skipped, so the
// following states start from the same picture either way.
void CDoublesResult::FinishPanel()
{
    CSprite* panel = S(4);
    // Has to come before the jump below: that sets the panel to clip 0, and the test of which clip
    // it was on would then hold in all cases.
    S(0)->SetFrame(float(panel->GetClip() == 0 ? panel->GetClipLength() : 0));
    JumpToEnd(panel, 0);
    Select(panel, 2, 0.0f);
    S(3)->SetVisible(1);
    JumpToEnd(S(3), 0);
    // With a mission running, the typing, outcome and points states are passed over, so what they
    // would have left on the panel is set here: a gain of 0 and clip 14 at its end.
    if (m_Before.missionSet == 1) {
        S(5)->SetVisible(1);
        JumpToEnd(S(5), 0);
        ShowGainCounter(0);
        JumpToEnd(panel, 14);
    }
}

// Starts one line's fade-in and adds its amount to the running affinity counter: amounts 7, 12 and
// 12 make it read 7, 19 and 31. A number past the end is stored as the line count, which tells
// BonusListFrame that the list is finished.
void CDoublesResult::ShowLine(int32_t line)
{
    m_iLastLine = std::min(line, m_iLineCount);
    if (m_iLastLine >= m_iLineCount) {
        return;
    }
    Line& l = m_Lines[m_iLastLine];
    l.fade = 1;
    l.time = 0.0f;
    l.prevTime = -1.0f;
    Se("se/typing.adx", 514);
    m_iAffinitySum += l.amount;
    ShowAffinityCounter(m_iAffinitySum);
}

// Shows the lines in pages of three. Inside a page the next line follows after 15 frames; a full
// page stands until 90, fades, and the next one starts at 100.
void CDoublesResult::BonusListFrame()
{
    const int32_t n = m_iLineCount;
    const int32_t l = m_iLastLine;
    const bool more = l < n - 1;
    const bool skip = Skip(true);
    // Skipped with lines still to come: all are added at once, and a time of 30 puts them past
    // their fade-in. The last line becomes n, so the list goes on to the total on the next frame.
    if (skip && more) {
        Se("se/typing.adx", 514);
        for (int32_t i = l + 1; i < n; ++i) {
            m_Lines[i].fade = 1;
            m_Lines[i].time = 30.0f;
            m_iAffinitySum += m_Lines[i].amount;
            ShowAffinityCounter(m_iAffinitySum);
        }
        m_iLastLine = n;
        const int32_t lastPage = (n - 1) / 3 * 3;
        for (int32_t i = 0; i < lastPage; ++i) {
            if (m_Lines[i].fade == 1) {
                m_Lines[i].fade = 2;
                m_Lines[i].time = 30.0f;
            }
        }
        m_fStateTime = 0.0f;
    } else if (skip || l >= n) {
        ChangeState(DRESULT_BONUS_TOTAL);
    } else if (l % 3 != 2) {
        if (At(15.0f)) {
            ShowLine(l + 1);
            m_fStateTime = 0.0f;
        }
    } else {
        // The fade takes about 7 frames (255 / 40), so the rows are empty before the next page is
        // started at 100. The last page is not faded and stays on the panel.
        if (Crossed(90.0f) && more) {
            for (int32_t i = l - 2; i <= l; ++i) {
                m_Lines[i].fade = 2;
                m_Lines[i].time = 0.0f;
            }
        }
        if (At(100.0f)) {
            if (more) {
                ShowLine(l + 1);
                m_fStateTime = 0.0f;
            } else {
                ChangeState(DRESULT_BONUS_TOTAL);
            }
        }
    }
}

// The first-information page of a new pair (the pair page after the bonus points, the affinity
// page after the bonus list); the flag of the first doubles result is the pair's being new.
void CDoublesResult::FirstInfo()
{
    const bool due = Game_GetMyPlayerData() == nullptr || m_iNewPair == 1;
    if (!due) {
        ChangeState(m_iPrevState == DRESULT_BONUS ? DRESULT_BONUS_LIST : DRESULT_PAGE);
        return;
    }
    m_iSkipLatch = 0;
    DoublesFirstInfo_Create(this, m_iPrevState == DRESULT_BONUS ? FIRSTINFO_PAIR : FIRSTINFO_AFFINITY);
}

// ---- the states
//
// Each row: what the state does each frame and what it does as it is entered (also when it is entered
// again). A timed row's step does its work and goes on once its frames have passed (RowOver); its
// frames count after the step, as the states' times do. The bonus list, the pouring of the gauges
// and the marks a state crosses on its way read the screen's own clock (m_fStateTime,
// m_fPrevStateTime the frame before), which their pages move themselves.

const ScreenPhase<CDoublesResult> CDoublesResult::kPhases[] = {
    {DRESULT_LOAD, "load", 0.0f, DRESULT_PANEL, &CDoublesResult::RunLoad},
    {DRESULT_PANEL, "panel", &CDoublesResult::PanelFrames, DRESULT_PANEL, &CDoublesResult::RunResultPanel,
     &CDoublesResult::ResultPanel},
    {DRESULT_TYPING, "typing", 20.0f, DRESULT_TYPING2, &CDoublesResult::RunTyping, &CDoublesResult::EnterTyping},
    {DRESULT_TYPING2, "typing2", 20.0f, DRESULT_OUTCOME, &CDoublesResult::RunTyping, &CDoublesResult::EnterTyping2},
    {DRESULT_OUTCOME, "outcome", 60.0f, DRESULT_POINTS, &CDoublesResult::RunOutcome, &CDoublesResult::EnterOutcome},
    {DRESULT_POINTS, "points", 60.0f, DRESULT_BONUS, &CDoublesResult::RunPoints, &CDoublesResult::EnterPoints},
    {DRESULT_FIRST_INFO, "first info", 0.0f, DRESULT_PAGE, &CDoublesResult::RunFirstInfo, &CDoublesResult::FirstInfo},
    {DRESULT_BONUS_LIST, "bonus list", 0.0f, DRESULT_BONUS_TOTAL, &CDoublesResult::BonusListFrame,
     &CDoublesResult::EnterBonusList},
    {DRESULT_BONUS, "bonus", 60.0f, DRESULT_FIRST_INFO, &CDoublesResult::RunBonus, &CDoublesResult::EnterBonus},
    {DRESULT_BONUS_TOTAL, "bonus total", 120.0f, DRESULT_FIRST_INFO, &CDoublesResult::RunBonusTotal,
     &CDoublesResult::EnterBonusTotal},
    {DRESULT_PAGE, "page", 240.0f, DRESULT_GAUGE_PAGE, &CDoublesResult::RunPage, &CDoublesResult::EnterPage},
    {DRESULT_GAUGE_PAGE, "gauge page", 60.0f, DRESULT_GAUGE_OPEN, &CDoublesResult::RunGaugePage,
     &CDoublesResult::GaugePage},
    {DRESULT_GAUGE_OPEN, "gauge open", 15.0f, DRESULT_PAIR_GAUGE, &CDoublesResult::RunGaugeOpen,
     &CDoublesResult::EnterGaugeOpen},
    {DRESULT_PAIR_GAUGE, "pair gauge", 0.0f, DRESULT_CLASS, &CDoublesResult::PourPairGauge,
     &CDoublesResult::EnterPairGauge},
    {DRESULT_CLASS, "class", 30.0f, DRESULT_GRADE_UP, &CDoublesResult::RunClass, &CDoublesResult::EnterClass},
    {DRESULT_GRADE_UP, "grade up", 290.0f, DRESULT_NEW_CLASS, &CDoublesResult::RunGradeUp, &CDoublesResult::GradeUp},
    {DRESULT_GRADE_DOWN, "grade down", 290.0f, DRESULT_NEW_CLASS, &CDoublesResult::RunGradeUp,
     &CDoublesResult::GradeDown},
    {DRESULT_NEW_CLASS, "new class", 60.0f, DRESULT_MISSION_NEW, &CDoublesResult::RunNewClass,
     &CDoublesResult::NewClassShown},
    {DRESULT_MISSION_NEW, "mission new", 0.0f, DRESULT_AFFINITY, &CDoublesResult::RunMissionNew,
     &CDoublesResult::EnterMissionNew},
    {DRESULT_MISSION, "mission", 0.0f, DRESULT_PAIR_GAUGE, &CDoublesResult::RunMissionNew,
     &CDoublesResult::EnterMission},
    {DRESULT_AFFINITY, "affinity", 40.0f, DRESULT_CHANCES, &CDoublesResult::RunAffinity,
     &CDoublesResult::EnterAffinity},
    {DRESULT_CHANCES, "chances", 60.0f, DRESULT_AFFINITY_CHANCE, &CDoublesResult::RunChances,
     &CDoublesResult::EnterChances},
    {DRESULT_AFFINITY_GAUGE, "affinity gauge", 0.0f, DRESULT_GAUGE_STOP, &CDoublesResult::PourAffinityFrame,
     &CDoublesResult::PourAffinity},
    {DRESULT_AFFINITY_CHANCE, "affinity chance", 300.0f, DRESULT_BONUS_CHANCE, &CDoublesResult::RunAffinityChance,
     &CDoublesResult::AffinityChance},
    {DRESULT_BONUS_CHANCE, "bonus chance", 0.0f, DRESULT_CHANCES, &CDoublesResult::RunBonusChance,
     &CDoublesResult::EnterBonusChance},
    {DRESULT_GAUGE_STOP, "gauge stop", 150.0f, DRESULT_CLOSING, &CDoublesResult::RunGaugeStop,
     &CDoublesResult::EnterGaugeStop},
    {DRESULT_CLOSING, "closing", 150.0f, DRESULT_DONE, &CDoublesResult::RunClosing, &CDoublesResult::Closing},
    {DRESULT_DONE, "done", 0.0f, DRESULT_DONE, nullptr},
};

void CDoublesResult::EnterTyping()
{
    CSprite* panel = S(4);
    Select(panel, 5, 0.0f);
    Se("se/typing.adx", 514);
}

void CDoublesResult::EnterTyping2()
{
    CSprite* panel = S(4);
    Se("se/typing.adx", 514);
    Select(panel, 7, 0.0f);
}

// A draw passes over this state, so neither clip 9 nor its sound is played.
void CDoublesResult::EnterOutcome()
{
    CSprite* panel = S(4);
    if (m_iResultKind == DRAWN) {
        ChangeState(DRESULT_POINTS);
        return;
    }
    Select(panel, 9, 0.0f);
    Se("se/typing.adx", 514);
}

void CDoublesResult::EnterPoints()
{
    CSprite* panel = S(4);
    Select(panel, 14, 0.0f);
    Se("se/412_results.adx", 70);
}

// Without a bonus the state is passed over. Otherwise the counter moves from the base gain to the
// sum, for example from 12 to 15 with a bonus of 3, and the bonus serves directly as the frame
// number of clip 26.
void CDoublesResult::EnterBonus()
{
    CSprite* panel = S(4);
    if (m_iBonusGain == 0) {
        ChangeState(DRESULT_FIRST_INFO);
        return;
    }
    m_iShownGain += m_iBonusGain;
    ShowGainCounter(m_iShownGain);
    Select(panel, 26, float(m_iBonusGain));
    JumpToEnd(panel, 22);
    Se("se/yoro_window.adx", 516);
}

// Goes on from the last line shown; before the first one that number is negative, which is also
// how DrawLines knows there is nothing to draw. With no lines the counter still reads 0 before the
// total follows.
void CDoublesResult::EnterBonusList()
{
    ShowAffinityCounter(0);
    if (m_iLineCount == 0) {
        ChangeState(DRESULT_BONUS_TOTAL);
        return;
    }
    ShowLine(m_iLastLine + 1);
}

void CDoublesResult::EnterBonusTotal()
{
    CSprite* panel = S(4);
    Select(panel, 18, 0.0f);
    Se("se/412_results.adx", 70);
}

void CDoublesResult::EnterPage() { SkipBar_Close(0); }

void CDoublesResult::EnterGaugeOpen() { Uncover(&m_AffinityCover, 2, 0); }

// The gauge is poured only if there is something left to move. The second test covers a total
// already standing at the end points plus the withheld part; on the first entry without a mission
// that means an announced gain of 0. RunNewClass uses the same pair of tests, and the two should
// be kept alike.
void CDoublesResult::EnterPairGauge()
{
    if (m_Before.pairPoints != m_After.pairPoints && m_Before.pairPoints != m_After.pairPoints + m_iWithheld) {
        SkipBar_Open(2000, 932.0f, 688.0f);
        ShowGainCounter(Remaining(m_Before.pairPoints));
    } else {
        ChangeState(DRESULT_MISSION_NEW);
    }
}

void CDoublesResult::EnterClass() { Select(S(1), 0, 0.0f); }

// Opens the mission panel only if the match has just set a mission, with progress 0 on both sides.
// In other cases no panel is started, and RunMissionNew goes on to the affinity.
void CDoublesResult::EnterMissionNew()
{
    if (m_After.missionSet == 1 && m_Before.missionSet == 0) {
        m_iOutcome = 0;
        m_iMissionTarget = m_Rules.Mission(m_Pos);
        m_iProgressBefore = m_iProgressAfter = 0;
        StartPanel(0);
    }
}

void CDoublesResult::EnterMission()
{
    const bool ended = m_Before.missionSet == 1 && m_After.missionSet == 0;
    // 0 while the mission still runs, 1 if it ended with more points than before, 2 if it ended
    // otherwise. From 100 points, 120 gives 1, while 90 or an unchanged 100 gives 2.
    m_iOutcome = ended ? (m_Before.pairPoints < m_After.pairPoints ? 1 : 2) : 0;
    m_iMissionTarget = m_Rules.Mission(m_Pos);
    m_iProgressBefore = m_Before.missionProgress;
    // A cleared mission is shown filled up to its target instead of with the progress stored in
    // the later snapshot.
    m_iProgressAfter = m_iOutcome == 1 ? m_iMissionTarget : m_After.missionProgress;
    StartPanel(1);
}

void CDoublesResult::EnterAffinity()
{
    if (m_iShownGain == 0 && m_iChances == 0) {
        // The amount must be at least the frames of this state's row in kPhases, so that RowOver
        // holds at the next step. If the row's time is raised, this has to follow.
        m_Phase.Add(40.0f); // its wait over at once
    }
}

// The head of the chance loop: while chances are left it leads through the affinity chance and the
// bonus chance and back here; with none left it goes to the gauge.
void CDoublesResult::EnterChances()
{
    if (m_iChances <= 0) {
        S(31)->SetVisible(0);
        ChangeState(DRESULT_AFFINITY_GAUGE);
    }
}

// A lottery is created for the kinds 2 and 3 alone. For the others none exists, so RunBonusChance
// finds nothing to wait for and moves on.
void CDoublesResult::EnterBonusChance()
{
    if (m_iChanceKind == 2 || m_iChanceKind == 3) {
        BonusChance_Create(this, 0);
    }
    ShowAffinityGauge(float(m_Before.affinityPoints));
}

void CDoublesResult::EnterGaugeStop()
{
    // Resetting the port to -1 keeps the destructor from stopping the same port a second time.
    if (m_iGaugePort != -1) {
        SoundMgr_StopPort(m_iGaugePort);
        m_iGaugePort = -1;
    }
}

void CDoublesResult::RunLoad()
{
    if (DataBankMgr_IsLoaded(kBank)) {
        Build();
    }
}

// The panel stands its clip 0 and 90 frames more (or until a skip), then the mission's list or the typing.
float CDoublesResult::PanelFrames() const { return m_fPanelFrames; }

void CDoublesResult::RunResultPanel()
{
    if (RowOver() || Skip(true)) {
        FinishPanel();
        ChangeState(m_Before.missionSet == 1 ? DRESULT_BONUS_LIST : DRESULT_TYPING);
    }
}

// Serves both typing states: the first finishes clip 5, the second clip 7. The step to the next
// state by adding 1 needs typing, typing2 and outcome to be numbered in a row.
void CDoublesResult::RunTyping()
{
    CSprite* panel = S(4);
    if (RowOver() || Skip(true)) {
        const int32_t clip = m_Phase.Phase() == DRESULT_TYPING ? 5 : 7;
        JumpToEnd(panel, clip);
        if (clip == 5) {
            panel->Evaluate(0);
        }
        Select(panel, 2, 0.0f);
        ChangeState(m_Phase.Phase() + 1);
    }
}

void CDoublesResult::RunOutcome()
{
    CSprite* panel = S(4);
    if (RowOver() || Skip(true)) {
        JumpToEnd(panel, 9);
        Select(panel, 2, 0.0f);
        ChangeState(DRESULT_POINTS);
    }
}

void CDoublesResult::RunPoints()
{
    CSprite* panel = S(4);
    if (RowOver() || Skip(true)) {
        ChangeState(DRESULT_BONUS);
        JumpToEnd(panel, 14);
        Select(panel, 2, 0.0f);
    }
}

void CDoublesResult::RunBonus()
{
    CSprite* panel = S(4);
    if (RowOver() || Skip(true)) {
        Select(panel, 26, float(m_iBonusGain));
        JumpToEnd(panel, 22);
        ChangeState(DRESULT_FIRST_INFO);
    }
}

// Polls the page FirstInfo created and removes it once it has ended. The kill comes before the
// state change because a new pair gets a second page later, and there is one such page at a time.
void CDoublesResult::RunFirstInfo()
{
    if (DoublesFirstInfo_IsEnd() != 0) {
        DoublesFirstInfo_Kill();
        if (m_iPrevState == 8) {
            SkipBar_Open(2000, 932.0f, 688.0f);
            ChangeState(DRESULT_BONUS_LIST);
        } else {
            ChangeState(DRESULT_PAGE);
        }
    }
}

void CDoublesResult::RunBonusTotal()
{
    CSprite* panel = S(4);
    if (RowOver() || Skip(true)) {
        JumpToEnd(panel, 18);
        ChangeState(DRESULT_FIRST_INFO);
    }
}

// Entering closed the skip bar, and it returns at 72 frames. The skip is not latched, so the press
// that ended the earlier figures doesn't cut this page short; since an unlatched skip leaves the
// bar open, it is closed here.
void CDoublesResult::RunPage()
{
    if (Crossed(72.0f)) {
        SkipBar_Open(2000, 932.0f, 688.0f);
    }
    if (Skip(false) || RowOver()) {
        SkipBar_Close(0);
        ChangeState(DRESULT_GAUGE_PAGE);
    }
}

void CDoublesResult::RunGaugePage()
{
    CSprite* panel = S(4);
    // On leaving, the clips this page moved are brought to their last frames, so the gauges stand
    // complete even if the final frame was never reached.
    if (RowOver()) {
        JumpToEnd(S(0), S(0)->GetClip());
        for (int32_t i : {6, 28, 29}) {
            JumpToEnd(S(i), 0);
        }
        JumpToEnd(S(0), 1);
        Select(S(0), 2, 0.0f);
        S(0)->SetVisible(0);
        JumpToEnd(panel, 23);
        JumpToEnd(panel, 4);
        Select(panel, 3, 0.0f);
        ChangeState(DRESULT_GAUGE_OPEN);
    } else {
        // Clip 23 is shown at the same frame as the panel's running clip and only if there was a
        // bonus. Clip 4 is set again afterwards, so the panel goes on with it instead of staying
        // on 23.
        if (m_iBonusGain != 0) {
            Select(panel, 23, panel->GetFrame());
        }
        panel->SetClip(4);
    }
}

// A running mission shows its panel first; RunMissionNew then leads from there to the pair gauge,
// so both ways meet again.
void CDoublesResult::RunGaugeOpen()
{
    if (RowOver() || Skip(false)) {
        if (m_Before.missionSet == 1) {
            S(5)->SetVisible(1);
            JumpToEnd(S(5), 1);
            ChangeState(DRESULT_MISSION);
        } else {
            ChangeState(DRESULT_PAIR_GAUGE);
        }
    }
}

void CDoublesResult::RunClass()
{
    if (RowOver()) {
        S(1)->SetVisible(1);
        JumpToEnd(S(1), 0);
        for (Marker& m : m_Markers) {
            m.sprite.SetVisible(0);
        }
        ChangeState(m_iFalling != 0 ? DRESULT_GRADE_DOWN : DRESULT_GRADE_UP);
    }
}

// Shared by grade up and grade down, which use sprites 32 and 33. Taking off the pair gauge's
// cover at 70 frames and enabling touch at the end belong to the way up alone.
void CDoublesResult::RunGradeUp()
{
    CSprite* grade = S(m_Phase.Phase() == DRESULT_GRADE_UP ? 32 : 33);
    if (m_Phase.Phase() == DRESULT_GRADE_UP && Crossed(70.0f)) {
        PlayOnceAndHide(&m_PairCover, 1);
    }
    if (RowOver()) {
        if (m_Phase.Phase() == DRESULT_GRADE_UP) {
            ChrTrunkMgr_SetTouchEnabled(1);
        }
        ChangeState(DRESULT_NEW_CLASS);
    } else if (grade->GetFrame() > 200.0f) {
        grade->SetClip(2);
    }
}

void CDoublesResult::RunNewClass()
{
    CSprite* grade = S(m_iFalling != 0 ? 33 : 32);
    grade->SetClip(1);
    if (RowOver()) {
        JumpToEnd(grade, 1);
        grade->SetClip(2);
        JumpToEnd(S(1), S(1)->GetClip());
        SoundMgr_PlayBgm(41);
        // Points still to be moved send the page back to the pair gauge, so the round of gauge,
        // class, grade and new class can run more than once for one result.
        const int32_t p = m_Before.pairPoints;
        ChangeState(p != m_After.pairPoints && p != m_After.pairPoints + m_iWithheld ? DRESULT_PAIR_GAUGE
                                                                                     : DRESULT_MISSION_NEW);
    }
}

// Waits for the mission panel, whose state is 1 while it is up. Both mission states use this step
// and differ only in where they go: a new mission to the affinity, a running one to the pair
// gauge.
void CDoublesResult::RunMissionNew()
{
    if (m_iPanelState != 1) {
        ChangeState(m_Phase.Phase() == DRESULT_MISSION_NEW ? DRESULT_AFFINITY : DRESULT_PAIR_GAUGE);
    }
}

// Swaps the covers: the one over the affinity gauge plays out and hides, and the pair gauge is
// covered in its place.
void CDoublesResult::RunAffinity()
{
    if (RowOver()) {
        PlayOnceAndHide(&m_AffinityCover, 1);
        Uncover(&m_PairCover, -1, 1);
        ChangeState(DRESULT_CHANCES);
    }
}

void CDoublesResult::RunChances()
{
    if (RowOver()) {
        ChangeState(DRESULT_AFFINITY_CHANCE);
    }
}

void CDoublesResult::RunAffinityChance()
{
    if (m_iChances == 0 && Crossed(90.0f)) {
        PlayOnceAndHide(&m_AffinityCover, 1);
    }
    if (RowOver()) {
        JumpToEnd(S(37), S(37)->GetClip());
        S(37)->SetVisible(0);
        ChangeState(DRESULT_BONUS_CHANCE);
    }
}

void CDoublesResult::RunBonusChance()
{
    if (BonusChance_IsNone() == 0) {
        return; // the chance's lottery runs
    }
    // With no chances left the level goes up by one and its points restart at 0. The earlier
    // snapshot is changed on purpose here: it doubles as the value on display, so the gauge goes
    // on from the new level.
    if (m_iChances <= 0) {
        m_Before.affinityLevel += 1;
        m_Before.affinityPoints = 0;
        ShowLevel();
        S(29)->SetClip(2);
        ChangeState(DRESULT_AFFINITY_GAUGE);
    } else {
        m_iChances -= 1;
        ChangeState(DRESULT_CHANCES);
    }
}

void CDoublesResult::RunGaugeStop()
{
    ShowAffinityGauge(float(m_Before.affinityPoints));
    S(29)->SetClip(2);
    if (RowOver()) {
        ChangeState(DRESULT_CLOSING);
    }
}

void CDoublesResult::RunClosing()
{
    if (RowOver()) {
        ChangeState(DRESULT_DONE);
        SkipBar_Close(0);
    }
}

void CDoublesResult::Run() { RunRows(kPhases); }

// The state's step runs before the clock moves, so a step sees the times left by the last frame.
// The earlier time is saved just before the advance; the pair spans one frame, which is what a
// test for a crossed mark needs.
void CDoublesResult::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    Run();
    m_fPrevStateTime = m_fStateTime;
    m_fStateTime += dt;
    for (Line& l : m_Lines) {
        if (l.fade == 0) {
            continue;
        }
        // Looks one frame ahead and turns a line off as soon as its next alpha would be 0. With a
        // step of 1, a line at time 5 goes on with 15 left, and one at 6 is switched off. Lines
        // sent off by a skip with time 30 go at once.
        if (l.fade == 2 && std::clamp(int32_t(255.0f - 40.0f * (l.time + dt)), 0, 255) == 0) {
            l.fade = 0;
            l.time = 0.0f;
            l.prevTime = -1.0f;
            continue;
        }
        l.prevTime = l.time;
        l.time += dt;
    }
    for (CSprite* c : {&m_PairCover, &m_AffinityCover}) {
        c->Update(dt);
        c->Evaluate(0);
    }
    RunPanel();
    m_BadgeA.Update();
    m_BadgeB.Update();
    // The sprite row exists only after Build, so nothing is evaluated while the bank is loading.
    if (m_Sprites.m_iCreated != 0) {
        m_Sprites.Evaluate();
        m_Sprites.UpdateScaled(1.0f);
    }
}

void CDoublesResult::Draw()
{
    // The caller's layer is put back at the end, so the drawing after this page is not moved to
    // layer 61.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    if (m_Phase.Phase() != DRESULT_LOAD) {
        DrawLines();
        m_Sprites.Draw();
        m_BadgeA.Draw(nullptr);
        m_BadgeB.Draw(nullptr);
    }
    for (Marker& m : m_Markers) {
        m.sprite.Draw(nullptr);
    }
    if (m_iPanelState == 1) {
        m_MissionCard.Draw(nullptr);
        m_MissionStamp.Draw(nullptr);
        m_MissionBack.Draw(nullptr);
    }
    m_PairCover.Draw(nullptr);
    m_AffinityCover.Draw(nullptr);
    DrawLayer_Select(old);
}

// Text and amount positions are taken from elements of the panel sprite, so the lines move with
// it. All six are read before anything is printed; if one is missing no line is drawn.
void CDoublesResult::DrawLines()
{
    if (m_iLastLine < 0) {
        return;
    }
    CSprite* panel = S(4);
    constexpr int32_t kText[3] = {5, 8, 16}, kAmount[3] = {6, 9, 17};
    float text[3][2], amount[3][2];
    for (int32_t r = 0; r < 3; ++r) {
        const SpriteElementValues* t = panel->GetElementValues(kText[r]);
        const SpriteElementValues* a = panel->GetElementValues(kAmount[r]);
        if (t == nullptr || a == nullptr) {
            return;
        }
        text[r][0] = t->x;
        text[r][1] = t->y;
        amount[r][0] = a->x;
        amount[r][1] = a->y;
    }
    FontPrint_Reset();
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetPriority(3998);
    for (int32_t i = 0; i < std::min(m_iLineCount, kLines); ++i) {
        const Line& l = m_Lines[i];
        if (l.fade == 0) {
            continue;
        }
        // Fading in reaches full alpha after 13 frames, with 100 at time 5; fading out is twice as
        // fast, with 135 left at time 3.
        const int32_t alpha =
            l.fade == 1 ? std::min(255, int32_t(l.time * 20.0f)) : std::max(0, int32_t(255.0f - l.time * 40.0f));
        FontPrint_SetColor(0, 0, 0, alpha);
        const int32_t r = i % 3;
        FontPrint_SetHAlign(0);
        FontPrint_SetSize(24, 24);
        FontPrint_PrintfF(text[r][0], text[r][1], "%s", l.text);
        // The longest 32-bit amount with its unit takes 13 characters, which fits here and, at two
        // bytes each, in the wide buffer as well.
        char value[16], wide[32];
        std::snprintf(value, sizeof value, "%dpt", l.amount);
        WzMisc::ToFullWidth(value, wide, sizeof wide, 0);
        FontPrint_SetHAlign(2);
        FontPrint_SetSize(18, 24);
        FontPrint_PrintfF(amount[r][0], amount[r][1], "%s", wide);
    }
}

// Does nothing if a result page is already up or there is no parent. The two arrays must each hold
// at least a whole DoublesPairSnapshot in its layout, since they are copied byte for byte. A null
// one counts as all zeros, so a missing earlier snapshot makes the pair a new one. The page is
// reached through Get() from then on and removed by DoublesResult_Kill.
void DoublesResult_Create(PnTask* parent, const int32_t* before, const int32_t* after)
{
    if (CDoublesResult::Get() != nullptr || parent == nullptr) {
        return;
    }
    DoublesPairSnapshot b{}, a{};
    if (before != nullptr) {
        std::memcpy(&b, before, sizeof b);
    }
    if (after != nullptr) {
        std::memcpy(&a, after, sizeof a);
    }
    new CDoublesResult(parent, b, a);
}

// No page counts as ended, so a caller that polls after the kill, or before a page was created, is
// not left waiting.
int32_t DoublesResult_IsEnd()
{
    const CDoublesResult* screen = CDoublesResult::Get();
    return screen == nullptr || screen->m_Phase.Phase() == DRESULT_DONE ? 1 : 0;
}

void DoublesResult_Kill()
{
    if (CDoublesResult* screen = CDoublesResult::Get()) {
        screen->Kill();
    }
}
