// dspresult4p.cpp -- the four-player result scenes: the round result (display types 101-104 a
// seat's track of the object group, 105 its main track and the seats' lighting) and the store
// qualifying result's cameras (106-109 a seat's layer by sex, 110 the main one), each taking
// element values by change and sending the running stages back to their plain mode
#include "app/debuglog.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/quizobjgroup.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"

namespace {

constexpr int32_t kGameDoubles = 7;
constexpr int32_t kMain = 4; // the target of types 105 and 110
constexpr int32_t kConsumed = -1, kStopSelf = -2;
constexpr int32_t kStagePlain = 10; // the stage displays' command back to stage mode 0
constexpr int32_t kQuizLayer = 49;

// The round result's seat effects: value, male effect, female effect.
struct SeatEffect {
    int32_t value, male, female;
};
constexpr SeatEffect kSeatEffects[] = {
    {1, 48, 65},  {2, 49, 66},  {3, 50, 67},  {4, 51, 68},  {11, 47, 64},
    {21, 48, 65}, {22, 49, 66}, {23, 50, 67}, {24, 51, 68},
};
constexpr int32_t kResultLighting = 7, kRankLighting = 8;

constexpr char kResult4PBank[] = "vs_4pyosen_result";
constexpr char kResult4PScene[] = "camera_vs_result_4p";
constexpr int32_t kResult4PMainLayer = 10;
constexpr int32_t kTablesInResult = 3, kTablesPlain = 0;

void ClearMotion(int32_t seat) { ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f); }

// A display stops itself with the start's word 0.
void StopSelf(ScrDspMgr* m, int32_t type, int32_t word0) { m->RequestWord(type, SCRDSP_STOP, word0); }

} // namespace

// ---- the round result (101-105) ----

void ScrDspMgr::RoundResultStart(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s), t = type - DSP_ROUND_RESULT_0;
    if (m_pRoundResult == nullptr) {
        m_pRoundResult = new CQuizObjGroup(this, Game_GetGameType() == kGameDoubles ? 1 : 0);
    }
    if (!DataBankMgr_IsLoaded(m_pRoundResult->Bank())) {
        // The group's bank could not be loaded: nothing is made, the display ends at once.
        DebugLog("ScrDspMgr: round result off, no bank %s", m_pRoundResult->Bank());
        m_pRoundResult->Kill();
        m_pRoundResult = nullptr;
        StopSelf(this, type, s->m_aArg[0]);
        return;
    }
    if (t != kMain) {
        ClearMotion(t);
    }
    ChrMgr_SetSeatLighting(kResultLighting, t == kMain ? -1 : t);
}

void ScrDspMgr::RoundResultStop(ScrDspSlot* s)
{
    const int32_t t = SlotOf(s) - DSP_ROUND_RESULT_0;
    if (t != kMain) {
        ClearMotion(t);
    }
    if (m_pRoundResult == nullptr) {
        return;
    }
    m_pRoundResult->SetSeatPause(t, 1); // the main target 4 pauses nothing
    for (int32_t slot = DSP_ROUND_RESULT_0; slot <= DSP_ROUND_RESULT_MAIN; slot++) {
        if (m_aSlot[slot].m_iActive) {
            return;
        }
    }
    m_pRoundResult->Kill();
    m_pRoundResult = nullptr;
}

void ScrDspMgr::RoundResultUpdate(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s), t = type - DSP_ROUND_RESULT_0;
    const int32_t v = s->m_aArg[0];
    if (v == kStopSelf) {
        Request(type, SCRDSP_STOP, s->m_aArg);
        return;
    }
    if (v < 0) {
        return;
    }
    if (m_pRoundResult != nullptr) {
        if (t == kMain) {
            m_pRoundResult->SetMainValue(v);
        } else {
            m_pRoundResult->SetSeatValue(t, v);
        }
    }
    ChangeRunningStages(kStagePlain);
    if (t != kMain) {
        for (const SeatEffect& e : kSeatEffects) {
            if (e.value == v) {
                ChrEffect_Play(t, !ChrMgr_IsMale(t) && e.female != 0 ? e.female : e.male);
                break;
            }
        }
    } else if (v >= 101 && v <= 104) {
        ChrMgr_SetSeatLighting(kRankLighting, -1);
    } else if (v == 0) {
        ChrMgr_SetSeatLighting(kResultLighting, -1);
    }
    s->m_aArg[0] = kConsumed;
}

// ---- the qualifying result's cameras (106-110) ----

namespace {

// Seat t's layer by the sex on the card of the player at display position t; 10 for the main one.
int32_t Result4PLayer(int32_t t)
{
    if (t == kMain) {
        return kResult4PMainLayer;
    }
    CICCardChrData record{};
    const int32_t female = ICCardChrData_Get(t, &record) && record.Sex != 0 ? 1 : 0;
    return 2 * t + 1 + female;
}

} // namespace

void ScrDspMgr::Result4PStart(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s), t = type - DSP_VS_RESULT_4P_0;
    if (!DataBankMgr_IsLoaded(kResult4PBank)) {
        StopSelf(this, type, s->m_aArg[0]);
        return;
    }
    if (t != kMain) {
        ChrMgr_SetSeatEffectOn(t, 1);
    }
    RequestWord(DSP_SEAT_MOTION_0 + t, SCRDSP_STOP, 0); // the seat (or, for the main one, the set)
    if (t != kMain) {
        ClearMotion(t);
    }
    if (m_pVsResult4PModel == nullptr) {
        m_pVsResult4PModel = qscene::BuildModel(kResult4PBank, kResult4PScene);
    }
    qscene::Delete(m_pVsResult4PAnim[t]);
    TableDspMgr_SetDisplayMode(kTablesInResult);
}

void ScrDspMgr::Result4PStop(ScrDspSlot* s)
{
    const int32_t t = SlotOf(s) - DSP_VS_RESULT_4P_0;
    TableDspMgr_SetDisplayMode(kTablesPlain);
    if (t != kMain) {
        ClearMotion(t);
    }
    qscene::Delete(m_pVsResult4PAnim[t]);
    bool left = false;
    for (const CAnimTrackHolder* h : m_pVsResult4PAnim) {
        left = left || h != nullptr;
    }
    if (s->m_aArg[0] != 0 || !left) {
        for (int32_t seat = 0; seat < 4; seat++) {
            ClearMotion(seat);
        }
        for (CAnimTrackHolder*& h : m_pVsResult4PAnim) {
            qscene::Delete(h);
        }
        qscene::DeleteModel(m_pVsResult4PModel);
    }
}

void ScrDspMgr::Result4PUpdate(ScrDspSlot* s)
{
    const int32_t t = SlotOf(s) - DSP_VS_RESULT_4P_0;
    QuizDrawScope layer(kQuizLayer);
    const int32_t v = s->m_aArg[0];
    CAnimTrackHolder*& holder = m_pVsResult4PAnim[t];
    if (v >= 0) {
        const int32_t l = Result4PLayer(t);
        if (holder == nullptr && m_pVsResult4PModel != nullptr) {
            holder = new CAnimTrackHolder(m_pVsResult4PModel, 0, nullptr);
            holder->StartLayer(l, 0);
        }
        if (holder != nullptr) {
            holder->SetElementValue(l, 1, v);
        }
        ChangeRunningStages(kStagePlain);
        s->m_aArg[0] = kConsumed;
    }
    if (holder != nullptr) {
        holder->Update(); // 49 current, the identity in its matrix stack
    }
}

void ScrDspMgr::Result4PDraw(ScrDspSlot* s)
{
    if (CAnimTrackHolder* holder = m_pVsResult4PAnim[SlotOf(s) - DSP_VS_RESULT_4P_0]) {
        QuizDrawScope layer(kQuizLayer);
        holder->Draw();
    }
}
