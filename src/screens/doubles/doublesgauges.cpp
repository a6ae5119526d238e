// doublesgauges.cpp -- the doubles result's gauge page: the 20 pieces and the rank markers, the
// pair points poured with a tone per point, the grade changes, the mission panel, the affinity
// gauge with its level-ups and chances, and the closing
#include <algorithm>

#include <cstdio>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/lamp.h"
#include "displays/chara/chrtrunk.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/doubles/doublesresult.h"
#include "screens/doubles/internal/doublesresult_internal.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/resultawards.h"

using namespace dresult;

namespace {

// Shows the result's gauges by moving m_Before step by step toward m_After and redrawing the
// sprites from it. GaugePage lays out the starting picture; the pouring methods then run once a
// frame and leave through ChangeState when a boundary, a full level or the target is reached.
// m_Pos is the pair's shown class and level: the grade methods move it, and the badges, base frame
// and markers are drawn from it. The mission panel runs on its own clock, apart from the state
// time.
constexpr int32_t kPieces = 20, kFirstPiece = 7;
// Indexed by points modulo 20, so entry 0 belongs to the twentieth piece: 47 points use entry 7,
// column 478, and 40 points use entry 0, column 473.
constexpr int32_t kToneColumns[20] = {473, 461, 472, 474, 475, 476, 477, 478, 479, 480,
                                      462, 463, 464, 465, 466, 467, 468, 469, 470, 471};

} // namespace

// Classes 0 and 1 share frame 0, and classes 2 and 3 share frame 2; other classes use their own
// number.
int32_t CDoublesResult::ClassFrame() const { return m_Pos.c == 1 ? 0 : m_Pos.c == 3 ? 2 : m_Pos.c; }

void CDoublesResult::ShowLevel()
{
    CSprite* s = S(28);
    // The stored level counts from 0 and the shown one from 1. Digits go from the ones upward into
    // cells 3 to 7, and the loop stops before leading zeros: stored 122 shows 123, with 3 in cell
    // 3, 2 in cell 4 and 1 in cell 5.
    const int32_t level = m_Before.affinityLevel + 1;
    Stamp(s, 3, level % 10);
    for (int32_t i = 1, ten = 10; i < 5 && level >= ten; ++i, ten *= 10) {
        Stamp(s, 3 + i, level / ten % 10);
    }
}

void CDoublesResult::GaugePage()
{
    Select(S(0), 0, 0.0f);
    CSprite* base = S(6);
    Select(base, 3, float(ClassFrame()));
    Select(base, 0, 0.0f);
    for (int32_t k = 0; k < kPieces; ++k) {
        CSprite* piece = S(kFirstPiece + k);
        piece->SetVisible(1);
        piece->AttachTo(base, kFirstPiece + k);
        Select(piece, 0, 0.0f);
    }
    const int32_t p = m_Before.pairPoints;
    LightPieces(p, m_Before.missionSet == 1);
    // With a mission set, a full row stays on its own window. At 20 points all pieces are lit and
    // the markers are placed for 19, window 0 to 20, instead of the following one. At 0 points, -1
    // / 20 truncates to 0, so the window is still the first.
    PlaceMarkers(m_Before.missionSet == 1 ? p - 1 : p);
    S(28)->SetVisible(1);
    ShowLevel();
    Select(S(28), 0, 0.0f);
    if (m_iChances > 0) {
        // The cell's frames count from 0, so one chance is frame 0.
        Stamp(S(31), 3, m_iChances - 1);
        Select(S(31), 0, 0.0f);
    }
    S(30)->SetVisible(1);
    Stamp(S(30), 4, 0);
    S(30)->SetClip(0);
    Select(S(29), 0, 0.0f);
    S(29)->SetClip(2);
    ShowAffinityGauge(float(m_Before.affinityPoints));
    // The badge sits where element 5 of the base is; without that element it goes to 0, 0.
    const SpriteElementValues* at = base->GetElementValues(5);
    m_BadgeA.SetPos(at != nullptr ? at->x : 0.0f, at != nullptr ? at->y : 0.0f, 1.0f, 1.0f);
    m_BadgeA.Open(0);
    if (m_iBonusGain != 0) {
        Select(S(4), 23, 0.0f);
    }
    Select(S(4), 4, 0.0f);
    S(0)->SetClip(1);
    S(0)->SetFrame(0.0f);
    if (m_Before.missionSet == 1) {
        Select(S(5), 1, 0.0f);
    }
    // Only lines at fade 1 move on to fade 2, with their clock restarted; lines in another fade
    // keep their time.
    for (Line& l : m_Lines) {
        if (l.fade == 1) {
            l.fade = 2;
            l.time = 0.0f;
        }
    }
    Se("se/slide_out.adx", 499);
}

// Lights the pieces reached inside the current twenty: 47 points light 7. An exact multiple such
// as 40 leaves the row empty, or full when flag is set; 0 points stay empty either way.
void CDoublesResult::LightPieces(int32_t points, bool flag)
{
    const int32_t lit = points % kPieces;
    const bool full = flag && points != 0 && lit == 0;
    for (int32_t k = 0; k < kPieces; ++k) {
        CSprite* piece = S(kFirstPiece + k);
        if (k < lit || full) {
            Stamp(piece, 2, 0);
            Stamp(piece, 1, 1);
        } else {
            Stamp(piece, 1, 0);
        }
        piece->SetClip(0);
    }
}

void CDoublesResult::ShowAffinityGauge(float points)
{
    // Turns points into a frame from 0 to 100, so 30 points of 120 give frame 25. perAffinityLevel
    // must not be 0. Both sprites get the same frame here, while PourAffinityFrame sets them
    // apart.
    const float frame = points * 100.0f / float(m_Rules.perAffinityLevel);
    WzMisc::DrawSpriteCellF(S(29), 3, frame);
    WzMisc::DrawSpriteCellF(S(30), 4, frame);
}

// The threshold marks of the 20-point window holding the points.
void CDoublesResult::PlaceMarkers(int32_t points)
{
    DoublesPairPos walk = DoublesPairRules::Step(m_Pos, -1);
    int32_t first = 0;
    // No position lies below class 0, level 0, so marker 0 is hidden and the walk starts at m_Pos
    // itself with marker 1.
    if (m_Pos.c == 0 && m_Pos.l == 0) {
        walk = {0, 0};
        first = 1;
        m_Markers[0].sprite.SetVisible(0);
    }
    // 47 points give window 2 and end 60, so thresholds from 40 to 60 are shown, both ends
    // included.
    const int32_t window = points / kPieces, end = window * kPieces + kPieces;
    const bool top = m_Pos.c == DoublesPairRules::kTopClass && m_Pos.l >= DoublesPairRules::kTopLevelMax;
    for (int32_t m = first; m < kMarkers; ++m) {
        CSprite& s = m_Markers[m].sprite;
        int32_t t = m_Rules.Threshold(walk);
        // Marker 0 is drawn one piece lower unless its threshold falls on a multiple of 20: 45
        // becomes 44. Moving a multiple down would push it into the window before.
        if (m == 0 && t % kPieces != 0) {
            t -= 1;
        }
        if (t / kPieces == window || t == end) {
            // Elements 28 to 47 are the places inside the window and 48 is its far end. In window
            // 40 to 60, threshold 45 goes to 33 and threshold 60 to 48.
            s.AttachTo(m_Markers[m].parent, t == end ? 48 : 28 + t % kPieces);
            const int32_t mission = m_Rules.Mission(walk);
            if (m == 0) {
                s.SetVisible(1);
                Stamp(&s, 1, 1);
                Stamp(&s, 2, 0);
            } else if (top) {
                s.SetVisible(0);
            } else {
                s.SetVisible(1);
                Stamp(&s, 1, mission > 0 ? 2 : 0);
                Stamp(&s, 2, mission > 0 ? mission + 1 : 0);
            }
        } else {
            s.SetVisible(0);
        }
        // The walk advances for hidden markers too, otherwise the later markers would take the
        // wrong position.
        walk = DoublesPairRules::Step(walk, 1);
    }
}

void CDoublesResult::StepPoints() { m_Before.pairPoints += m_iFalling != 0 ? -1 : 1; }

void CDoublesResult::PieceTone(int32_t points)
{
    // Negative points are silent. A multiple of 20 plays a sound of its own while falling, and the
    // twentieth tone while rising.
    if (points < 0) {
        return;
    }
    const int32_t k = points % kPieces;
    char path[32];
    if (k == 0 && m_iFalling != 0) {
        Se("se/chikin_over.adx", 380);
        return;
    }
    std::snprintf(path, sizeof path, "se/race%d.adx", k == 0 ? 20 : k);
    Se(path, kToneColumns[k]);
}

void CDoublesResult::PourPairGauge()
{
    int32_t& p = m_Before.pairPoints;
    const bool missionAfter = m_After.missionSet == 1;
    // Tested before the skip and before any step, so the points halt on a boundary until state 14
    // has taken over. A skip that stops on a boundary also gets here, one frame later.
    if (m_Rules.IsBoundary(p, m_Pos, m_iFalling != 0, missionAfter)) {
        SkipBar_Close(0);
        ChangeState(14);
        return;
    }
    const int32_t target = m_After.pairPoints, stop = m_After.pairPoints + m_iWithheld;
    if (Skip(false)) {
        SkipBar_Close(0);
        JumpToEnd(S(4), S(4)->GetClip());
        // Steps point by point instead of jumping to the target, so a boundary on the way is not
        // passed over. The direction in m_iFalling has to lead to the target, the stop or a
        // boundary, or the loop would not end.
        while (p != target && p != stop) {
            if (m_Rules.IsBoundary(p, m_Pos, m_iFalling != 0, missionAfter)) {
                Stamp(S(27), 0, 0);
                Stamp(S(28), 0, 0);
                ShowGainCounter(Remaining(p));
                LightPieces(p, true);
                return;
            }
            StepPoints();
        }
        Stamp(S(27), 0, 0);
        Stamp(S(28), 0, 0);
        ShowGainCounter(Remaining(p));
        LightPieces(p, missionAfter);
        return;
    }
    // d is the count now and e the count after the next point. From 30 to 29 both sprites roll;
    // from 29 to 28 only S(27) does, because the tens stay. The roll starts 10 frames into the
    // cycle, so state time 25 gives frame 15.
    const int32_t d = Remaining(p), e = Remaining(p + (m_iFalling != 0 ? -1 : 1));
    const int32_t x = std::max(0, int32_t(m_fStateTime - 10.0f));
    Stamp(S(27), 0, d != e ? x : 0);
    Stamp(S(28), 0, d != e && d / 10 != e / 10 ? x : 0);
    // The counter already shows the next value during the roll, while the points themselves change
    // at frame 35.
    if (Crossed(21.0f)) {
        ShowGainCounter(e);
    }
    if (!At(35.0f)) {
        return;
    }
    m_fStateTime = 0.0f;
    if (p != target && Remaining(p) != 0) {
        // Rising, the row is lit for the old points and the new piece plays its own clip: from 4
        // to 5, pieces 0 to 3 are lit and sprite 11 plays. From 20 to 21 this also empties the
        // full row. Falling, the row is lit for one point fewer at once.
        LightPieces(m_iFalling != 0 && p != 0 ? p - 1 : p, false);
        StepPoints();
        ShowGainCounter(Remaining(p));
        PieceTone(p);
        if (m_iFalling == 0) {
            CSprite* piece = S(kFirstPiece + (p - 1 + kPieces) % kPieces);
            Select(piece, 2, 0.0f);
        }
    } else {
        ChangeState(18);
    }
}

void CDoublesResult::GradeUp()
{
    Select(S(32), 0, 0.0f);
    // m_Pos must move before badge B is set, since the badge takes the new class and level from
    // it; NewClassShown later gives badge A the same position.
    m_Pos = DoublesPairRules::Step(m_Pos, 1);
    m_BadgeB.Set(PAIRCLASS_GRADE_UP, m_Pos.c, m_Pos.l, m_iRelationship, 2780);
    m_BadgeB.Open(0);
    m_BadgeA.Close(0);
    ChrTrunkMgr_SetTouchEnabled(0);
    CChrTrunkMgr_SetMomentumID(8002, -1, 0);
    CChrTrunkMgr_SetMomentumIDSub(8003, -1, 0);
    SoundMgr_PlayBgm(51);
    Uncover(&m_PairCover, -1, 0);
    Lamp_SetPattern(24);
}

// Moves m_Pos one level down and swaps badge A for badge B, which already carries the lower
// position.
void CDoublesResult::GradeDown()
{
    S(33)->SetVisible(1);
    m_Pos = DoublesPairRules::Step(m_Pos, -1);
    m_BadgeB.Set(PAIRCLASS_GRADE_DOWN, m_Pos.c, m_Pos.l, m_iRelationship, 2780);
    m_BadgeB.Open(0);
    m_BadgeA.Close(0);
    Select(S(33), 0, 0.0f);
    SoundMgr_PlayBgm(50);
    CChrTrunkMgr_SetMomentumID(6000, -1, 0);
    CChrTrunkMgr_SetMomentumIDSub(6000, -1, 0);
}

void CDoublesResult::NewClassShown()
{
    Select(S(6), 3, float(ClassFrame()));
    m_BadgeA.Set(PAIRCLASS_INTEGRATED, m_Pos.c, m_Pos.l, m_iRelationship, 4978);
    m_BadgeB.Close(0);
    m_BadgeA.Open(0);
    S(6)->SetClip(2);
    Select(S(1), 1, 0.0f);
    PlaceMarkers(m_Before.pairPoints);
    // Lit without the flag, so at an exact multiple the row starts empty: 40 points now stand at
    // the beginning of window 40 to 60.
    LightPieces(m_Before.pairPoints, false);
}

void CDoublesResult::StartPanel(int32_t kind)
{
    // Without its bank the panel does not start, and its kind, state and clock stay as they were.
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    m_iPanelKind = kind;
    SetUp(&m_MissionCard, "doubles_result/PXA/WzV3_Doubles_Missions", 3000);
    m_MissionCard.SetVisible(1);
    Stamp(&m_MissionCard, 6, m_iMissionTarget - m_iProgressBefore);
    Select(&m_MissionCard, kind, 0.0f);
    m_MissionCard.SetLoop(0);
    SetUp(&m_MissionBack, "doubles_result/PXA/WzV3_Doubles_Background", 3002);
    Select(&m_MissionBack, 0, 0.0f);
    m_MissionBack.SetLoop(0);
    Se("se/Extra_Challenge.adx", 240);
    // A call while the panel is running sets up the sprites again but lets the clock run on.
    if (m_iPanelState != 1) {
        m_iPanelState = 1;
        m_fPanelTime = 0.0f;
        m_fPanelPrev = -1.0f;
    }
}

void CDoublesResult::RunPanel()
{
    // True in the one frame whose step passes t, whatever the frame delta: from 19.5 to 20.5 fires
    // mark 20, and the next frame starts at 20.5 and no longer does.
    const auto crossed = [this](float t) { return m_fPanelPrev <= t && t < m_fPanelTime; };
    if (m_iPanelState == 1) {
        if (crossed(20.0f)) {
            SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/800000007.adx", 3, 1153, 512.0f, 0);
        }
        if (crossed(120.0f)) {
            SkipBar_Open(2000, 932.0f, 688.0f);
        }
        // A skip ends the panel at once; marks not yet reached, such as the outcome's stamp, sound
        // and momentum, are left out.
        if (Skip(false)) {
            SkipBar_Close(0);
            m_iPanelState = 2;
        } else {
            if (crossed(130.0f)) {
                if (m_iOutcome == 0) {
                    m_MissionStamp.SetVisible(0);
                } else {
                    SetUp(&m_MissionStamp,
                          m_iOutcome == 1 ? "doubles_result/PXA/WzV3_Doubles_Missions_Tatusei"
                                          : "doubles_result/PXA/WzV3_Doubles_Missions_siltupai",
                          3000);
                    Select(&m_MissionStamp, 0, 0.0f);
                    m_MissionStamp.SetLoop(0);
                }
                if (m_iPanelKind == 1 && m_iOutcome != 2) {
                    // The card first shows what was left before this result, now what is left
                    // after it: target 10 with progress 6, then 8, changes 4 to 2.
                    Stamp(&m_MissionCard, 6, m_iMissionTarget - m_iProgressAfter);
                }
                if (m_iOutcome == 2) {
                    CChrTrunkMgr_SetMomentumID(3000, -1, 0);
                    CChrTrunkMgr_SetMomentumIDSub(3000, -1, 0);
                }
            }
            if (crossed(145.0f) && m_iOutcome != 0) {
                Se(m_iOutcome == 1 ? "se/Extra_Shoukaku.adx" : "se/Extra_Shippai.adx", m_iOutcome == 1 ? 245 : 244);
            }
            if (crossed(280.0f)) {
                if (m_iOutcome != 0) {
                    Select(&m_MissionStamp, 2, 0.0f);
                    m_MissionStamp.SetLoop(0);
                } else {
                    m_MissionStamp.SetVisible(0);
                }
            }
            if (m_fPanelTime > 300.0f) {
                SkipBar_Close(0);
                m_iPanelState = 2;
            }
        }
    }
    for (CSprite* s : {&m_MissionCard, &m_MissionStamp, &m_MissionBack}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    // The old time is kept before the clock advances, so the next call's marks cover exactly the
    // span between the two calls.
    m_fPanelPrev = m_fPanelTime;
    m_fPanelTime += FrameTimer_GetFrameDelta();
}

void CDoublesResult::PourAffinity()
{
    const int32_t current = m_Rules.AffinityTotal(m_Before.affinityLevel, m_Before.affinityPoints);
    const int32_t target = m_Rules.AffinityTotal(m_After.affinityLevel, m_After.affinityPoints);
    // Compares totals across levels, because equal points on different levels are still a gain.
    // With nothing to pour, neither sound nor skip bar starts.
    if (current == target) {
        ChangeState(27);
        return;
    }
    ShowAffinityCounter(target - current);
    if (m_iGaugePort != -1) {
        SoundMgr_StopPort(m_iGaugePort);
    }
    // The port is remembered so that the gauge sound can be stopped later, by the next pour or by
    // AffinityChance.
    m_iGaugePort = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(m_iGaugePort, "se/601_aisyo_gauge.adx", 2, 203, 512.0f, 0);
    SkipBar_Open(2000, 932.0f, 688.0f);
}

void CDoublesResult::PourAffinityFrame()
{
    const int32_t n = m_Rules.perAffinityLevel;
    int32_t& level = m_Before.affinityLevel;
    int32_t& points = m_Before.affinityPoints;
    const bool sameLevel = level == m_After.affinityLevel;
    const auto counter = [&] {
        ShowAffinityCounter(m_Rules.AffinityTotal(m_After.affinityLevel, m_After.affinityPoints) -
                            m_Rules.AffinityTotal(level, points));
    };
    if (Skip(false)) {
        // A skip fills only the current level, so each level-up on the way still gets its state.
        points = sameLevel ? m_After.affinityPoints : n;
        ShowAffinityGauge(float(points));
        counter();
    }
    if (points < n) {
        // The target measured from the start of the shown level: with 100 per level, two levels to
        // go and 20 points at the end, it is 220. It can equal the points only on the final level,
        // where state 26 follows. The 64-bit product avoids overflow.
        const int64_t local = int64_t(n) * (m_After.affinityLevel - level) + m_After.affinityPoints;
        if (local != points) {
            points = m_Rules.AffinityStep(level, points, m_After.affinityLevel, m_After.affinityPoints);
            counter();
            WzMisc::DrawSpriteCellF(S(29), 3, float(points) * 100.0f / float(n));
            // S(30) shows at once how far this level will fill, while S(29) creeps up to it.
            WzMisc::DrawSpriteCellF(S(30), 4, float(sameLevel ? m_After.affinityPoints : n) * 100.0f / float(n));
            return;
        }
        SkipBar_Close(0);
        ChangeState(26);
        return;
    }
    // Reached with the level full, be it by pouring or by a skip.
    SkipBar_Close(0);
    ChangeState(24);
}

void CDoublesResult::AffinityChance()
{
    if (m_iGaugePort != -1) {
        SoundMgr_StopPort(m_iGaugePort);
        m_iGaugePort = -1;
    }
    // The kind of the next chance the result pages queued (a pair present won or not), 0 without one.
    BonusChanceResultRing* ring = BonusChance_GetResultRing();
    // The current entry is read only while the ring holds an unread one.
    m_iChanceKind = ring != nullptr && ring->read < ring->write ? ring->GetCurrent()->kind : 0;
    const int32_t clip = m_iChanceKind == 3 ? 0 : 1;
    if (m_iChances > 0) {
        Select(S(38), clip, 0.0f);
        CSprite* count = S(31);
        if (m_iChances <= 1) {
            count->SetFrame(0.0f);
            count->SetLoop(0);
            count->SetDelay(60.0f);
            count->SetClip(1);
        } else {
            // Shows the count with one chance taken off, in frames counting from 0: 3 chances give
            // frame 1, which stands for 2. m_iChances itself is not changed here.
            Stamp(count, 3, m_iChances - 2);
        }
    } else {
        Select(S(37), clip, 0.0f);
        Uncover(&m_AffinityCover, 2, 1);
    }
    CChrTrunkMgr_SetMomentumID(20, -1, 0);
    Se("se/item_get.adx", 422);
}

void CDoublesResult::Closing()
{
    // The base, level and gauge sprites start clip 1 from its first frame, while the pieces and
    // markers are hidden at once.
    for (int32_t i : {4, 6, 28, 29, 30}) {
        CSprite* s = S(i);
        s->SetClip(1);
        s->SetFrame(0.0f);
        s->Evaluate(0);
    }
    for (int32_t k = 0; k < kPieces; ++k) {
        S(kFirstPiece + k)->SetVisible(0);
    }
    PlayOnceAndHide(&m_PairCover, 1);
    PlayOnceAndHide(&m_AffinityCover, 1);
    m_BadgeA.Close(0);
    CChrTrunkMgr_SetMomentumIDSub(6, -1, 0);
    for (Marker& m : m_Markers) {
        m.sprite.SetVisible(0);
    }
    DoublesResultPlates_CloseDetail();
}
