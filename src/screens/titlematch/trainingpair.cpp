// trainingpair.cpp -- the pair training of the quiz loop: the question the game master draws and
// both cabinets start, the results the two exchange, the pair gauge and the pair level-up
//
//   [records]  TM_SEQUENCE records in and out: checked, kept until the step that wants them
//   [phases]   the pair's question phases 0-2
//   [gauge]    points by the pair count, the overflow into the pair level-up, the gauge's sprites
//
// The master sends its question again every 10 frames until the partner's receipt (the same record
// under the partner's member number) comes back, and only then starts it: a question the relay
// loses is sent again, and both cabinets ask the same questions in the same order. A resend of a
// question already started is acknowledged again and not asked twice. Records that come while
// another one is awaited (the partner's result while the next question is, and back) are kept.
#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "game/game.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowsprites.h"
#include "screens/titlematch/training.h"
#include "screens/titlematch/trainingloop.h"

namespace {

constexpr int32_t kPairType = 42, kGenre = 9, kStartKind = 1, kStartLevel = 1;
constexpr float kResendFrames = 10.0f;
constexpr int32_t kSeedLimit = 240000000; // the quiz manager's seeds: 0 .. 239999999
constexpr int32_t kPairCountCap = 99999;
constexpr int32_t kGaugeFull = 1000; // per mille
constexpr float kPairLevelUpFrames = 180.0f;
constexpr int32_t kReactionLevelUp = 900;
constexpr int32_t kCountClip = 2, kCountLoopClip = 0, kPanelOutClip = 3;

int32_t SendRecord(uint32_t code, int32_t a, int32_t b)
{
    const SequenceRecord r = {{int32_t(code), a, b, 0, 0}};
    return PartySession_SendTMSequence(&r);
}

void DrawNewPairQuestion(uint32_t* id, uint32_t* seed)
{
    const int32_t s = QuizMgr_GetRandomSeed();
    *seed = uint32_t(s);
    *id = uint32_t(QuizMgr_LotQuiz(kPairType, -1, kGenre, kStartLevel, s, -1));
}

ServDoublesData* PairRecord()
{
    CPlayerData* p = Training_Module().player;
    return p != nullptr ? &p->m_ServData.m_DoublesData : nullptr;
}

// The pair record's gauge points in per mille of a full gauge; 0 without a full-scale constant.
int32_t GaugeOf(const ServDoublesData& d)
{
    const int32_t full = GameParam_GetW_AisyoUpNeed(0);
    return full > 0 ? int32_t(int64_t(d.LovePt) * kGaugeFull / full) : 0;
}

} // namespace

// ---- [records]

bool CTrainingQuizLoop::PairWithHuman() { return Game_GetRivalPlayerType() == PLAYERTYPE_HUMAN; }
bool CTrainingQuizLoop::PairFinishTask() { return QuizFinishTask_GetQuizNo() != -1; }

void CTrainingQuizLoop::TakePairRecords()
{
    int32_t w[3];
    while (PartySession_GetTMSequence(w) != 0) {
        const uint32_t code = uint32_t(w[0]);
        const bool question = (code & ~0xFFu) == TRPAIR_QUESTION;
        const int32_t member = question ? int32_t(code & 0xFFu) : w[1];
        bool ok = member >= 0 && member <= 3;
        if (question) {
            ok = ok && w[2] >= 0 && w[2] < kSeedLimit;
        } else if (code == TRPAIR_RESULT) {
            ok = ok && (w[2] == 1 || w[2] == 2);
        } else {
            ok = false;
        }
        if (!ok) {
            DebugLog("TRAINING PAIR RECORD DROPPED %08x %d %d", code, w[1], w[2]);
            continue;
        }
        if (member == m_iMember) {
            continue; // the own record, come back from the relay
        }
        if (question && uint32_t(w[1]) == m_uPairTakenId && uint32_t(w[2]) == m_uPairTakenSeed) {
            // A resend of the question started last: the receipt was lost, the partner sends it again.
            if (!Game_IsGameMaster()) {
                SendRecord(TRPAIR_QUESTION + uint32_t(m_iMember), w[1], w[2]);
            }
            continue;
        }
        if (m_iKept == TRPAIR_KEPT) {
            DebugLog("TRAINING PAIR RECORD LOST %08x", uint32_t(m_aKept[0].w[0]));
            std::copy(m_aKept + 1, m_aKept + TRPAIR_KEPT, m_aKept);
            --m_iKept;
        }
        std::copy(w, w + 3, m_aKept[m_iKept++].w);
    }
}

bool CTrainingQuizLoop::TakeKept(uint32_t code, int32_t member, int32_t out[3])
{
    for (int32_t i = 0; i < m_iKept; ++i) {
        const int32_t* k = m_aKept[i].w;
        const uint32_t c = uint32_t(k[0]);
        const bool question = code == TRPAIR_QUESTION;
        const bool match =
            question ? (c & ~0xFFu) == code && int32_t(c & 0xFFu) == member : c == code && k[1] == member;
        if (!match) {
            continue;
        }
        std::copy(k, k + 3, out);
        std::copy(m_aKept + i + 1, m_aKept + m_iKept, m_aKept + i);
        --m_iKept;
        return true;
    }
    return false;
}

// ---- [phases]

void CTrainingQuizLoop::InitPair()
{
    TrainingModule& m = Training_Module();
    m_iNoPairGain = Training_IsRewardLocked() || Game_GetRivalPlayerData() == nullptr ? 1 : 0;
    if (CSprite* marker = m_Hud.GetSprite(TRHUD_PAIR_MEMBER)) {
        marker->SetVisible(1);
        marker->SetClip(m_iMember % 2 == 0 ? 1 : 2);
        marker->SetLoop(1);
    }
    m.pairGaugeShown = m.pairGaugeTarget;
}

void CTrainingQuizLoop::StartPairQuestion(uint32_t id, uint32_t seed)
{
    m_uQuestionId = m_uPairTakenId = id;
    m_uQuestionSeed = m_uPairTakenSeed = seed;
    DebugLog("TRAINING PAIR QUESTION [%x,%x]", id, seed);
    // Results kept from before belong to questions already over.
    int32_t stale[3];
    while (TakeKept(TRPAIR_RESULT, Game_GetVsRivalNo(), stale)) {
        DebugLog("TRAINING PAIR RESULT LATE %d", stale[2]);
    }
    QuizFinishTask_Push(kStartKind, kPairType, kGenre, kStartLevel, int32_t(id), int32_t(seed));
    DataBankMgr_Flush();
    m_iPhase = TRQUESTION_READY;
}

void CTrainingQuizLoop::PairAsk()
{
    if (State() != TRLOOP_PLAYING) {
        return;
    }
    if (!PairFinishTask()) {
        m_iPhase = TRQUESTION_READY;
        return;
    }
    if (!PairWithHuman()) {
        uint32_t id, seed;
        DrawNewPairQuestion(&id, &seed);
        StartPairQuestion(id, seed);
        return;
    }
    TakePairRecords();
    const int32_t partner = Game_GetVsRivalNo();
    int32_t r[3];
    if (Game_IsGameMaster()) {
        if (m_uQuestionId == 0xFFFFFFFFu) {
            DrawNewPairQuestion(&m_uQuestionId, &m_uQuestionSeed);
        }
        while (TakeKept(TRPAIR_QUESTION, partner, r)) {
            if (uint32_t(r[1]) == m_uQuestionId && uint32_t(r[2]) == m_uQuestionSeed) {
                StartPairQuestion(m_uQuestionId, m_uQuestionSeed);
                return;
            }
        }
        if (m_fStartWait <= 0.0f) {
            SendRecord(TRPAIR_QUESTION + uint32_t(m_iMember), int32_t(m_uQuestionId), int32_t(m_uQuestionSeed));
            m_fStartWait = kResendFrames; // sent or not, again after 10 frames until the receipt
        }
        return;
    }
    while (TakeKept(TRPAIR_QUESTION, partner, r)) {
        if (QuizMgr_IsValidQuizId(r[1], 0) == 0) {
            DebugLog("TRAINING PAIR QUESTION NOT VALID %x", r[1]);
            continue;
        }
        SendRecord(TRPAIR_QUESTION + uint32_t(m_iMember), r[1], r[2]);
        StartPairQuestion(uint32_t(r[1]), uint32_t(r[2]));
        return;
    }
}

void CTrainingQuizLoop::PairReady()
{
    m_iPairResult = TRPAIR_TO_SEND;
    m_fStartWait = 0.0f;
    m_iJudged = 0;
    if (!PairFinishTask()) {
        m_iPhase = TRQUESTION_ASKED;
        return;
    }
    if (QuizMgr_IsQuestionReady() != 0) {
        FlowSound_PlaySe("se/06_Mondai.adx", 5);
        m_iPhase = TRQUESTION_ASKED;
    }
}

int32_t CTrainingQuizLoop::PairResult(int32_t judgement)
{
    if (!PairWithHuman()) {
        return judgement;
    }
    if (m_iPairResult == TRPAIR_TO_SEND && judgement != TRJUDGE_NONE && m_fStartWait <= 0.0f) {
        if (SendRecord(TRPAIR_RESULT, m_iMember, judgement) != 0) {
            m_iPairResult = TRPAIR_SENT;
        } else {
            m_fStartWait = kResendFrames;
        }
    }
    if (m_iPairResult == TRPAIR_SENT) {
        TakePairRecords();
        int32_t r[3];
        if (TakeKept(TRPAIR_RESULT, Game_GetVsRivalNo(), r)) {
            m_iPairResult = r[2];
        }
    }
    return m_iPairResult == TRJUDGE_CORRECT || m_iPairResult == TRJUDGE_WRONG ? m_iPairResult : TRJUDGE_NONE;
}

// ---- [gauge]

void CTrainingQuizLoop::PairGain()
{
    TrainingModule& m = Training_Module();
    ServDoublesData* d = PairRecord();
    if (d == nullptr || m_iNoPairGain) {
        return;
    }
    const int32_t points = GameParam_GetW_BonusAisyoPtOther(0) * ServDoublesData::LoveCoefficient(m.pairCount) / 10;
    // The record's own level counter rises with each full gauge.
    const int32_t ups = d->AddLovePoints(points);
    if (GameParam_GetW_AisyoUpNeed(0) != 0) {
        m.pairGaugeTarget = GaugeOf(*d);
    }
    if (ups > 0) {
        m.pairGaugeTarget = std::max(m.pairGaugeTarget, kGaugeFull);
    }
    DebugLog("TRAINING PAIR GAIN %d GAUGE %d", points, std::min(m.pairGaugeTarget, kGaugeFull));
    if (m.pairGaugeTarget < kGaugeFull) {
        StopGaugeSound();
        m_iGaugePort = SoundMgr_GetPortSe();
        SoundMgr_PlayPort(m_iGaugePort, "se/601_aisyo_gauge.adx", 2, 203, 512.0f, 0);
        return;
    }
    m.pairGaugeTarget = kGaugeFull;
    m_PairLevelUp.Start();
}

void CTrainingQuizLoop::StopGaugeSound()
{
    if (m_iGaugePort >= 0) {
        SoundMgr_StopPort(m_iGaugePort);
        m_iGaugePort = -1;
    }
}

void CTrainingQuizLoop::DrawPairGauge(bool count)
{
    const TrainingModule& m = Training_Module();
    if (CSprite* target = m_Hud.GetSprite(TRHUD_PAIR_TARGET)) {
        FlowSprite_EvaluateAt(target, 1, float(m.pairGaugeTarget / 10));
        target->SetVisible(1);
        target->SetSpeed(0.0f);
    }
    if (CSprite* shown = m_Hud.GetSprite(TRHUD_PAIR_SHOWN)) {
        FlowSprite_EvaluateAt(shown, 0, float(m.pairGaugeShown / 10));
        shown->SetVisible(1);
        shown->SetSpeed(0.0f);
    }
    if (CSprite* stopped = m_Hud.GetSprite(TRHUD_PAIR_STOPPED)) {
        stopped->SetVisible(m_iNoPairGain);
    }
    CSprite* counter = m_Hud.GetSprite(TRHUD_PAIR_COUNT);
    if (count && counter != nullptr) {
        int32_t v = m.pairCount;
        for (int32_t place = 0; place < 5; ++place) {
            FlowSprite_EvaluateAt(counter, 3 + place, float(v % 10));
            v /= 10;
            if (v == 0) {
                break;
            }
        }
        FlowSprite_PlayOnce(counter, kCountClip, kCountLoopClip, 1);
    }
}

void CTrainingQuizLoop::StepPair()
{
    TrainingModule& m = Training_Module();
    if (m.pairGaugeShown > m.pairGaugeTarget) {
        m.pairGaugeShown = m.pairGaugeTarget;
    } else if (m.pairGaugeShown < m.pairGaugeTarget) {
        m.pairGaugeShown += std::max(1, (m.pairGaugeTarget - m.pairGaugeShown) / 4);
        m.pairGaugeShown = std::min(m.pairGaugeShown, m.pairGaugeTarget);
        if (m.pairGaugeShown == m.pairGaugeTarget) {
            StopGaugeSound();
        }
    }
    if (State() >= TRLOOP_PLAYING && State() < TRLOOP_ENDING) {
        DrawPairGauge(false);
    }
    m_PairLevelUp.Update();
}

// The panel holds 180 frames before the count rises, and 180 frames more after it.
const ScreenPhase<CTrainingQuizLoop::CPairLevelUp> CTrainingQuizLoop::CPairLevelUp::kPhases[4] = {
    {TRPAIRUP_NONE, "none", 0.0f, TRPAIRUP_NONE, nullptr},
    {TRPAIRUP_WAIT, "waiting for the question's end", 0.0f, TRPAIRUP_PANEL, &CPairLevelUp::Wait},
    {TRPAIRUP_PANEL, "panel", AtFrames(kPairLevelUpFrames), TRPAIRUP_COUNTED, nullptr, nullptr, &CPairLevelUp::Count},
    {TRPAIRUP_COUNTED, "counted", AtFrames(kPairLevelUpFrames), TRPAIRUP_NONE, &CPairLevelUp::Retake, nullptr,
     &CPairLevelUp::Hide},
};

void CTrainingQuizLoop::CPairLevelUp::Wait()
{
    if (PairFinishTask() && QuizFinishTask_IsFinished() == 0) {
        return;
    }
    if (CSprite* panel = m_rLoop.m_Hud.GetSprite(TRHUD_PAIR_LEVEL_UP)) {
        panel->SetAutoHide(0);
        FlowSprite_PlayOnce(panel, 0, 1, 1);
    }
    FlowSound_PlaySe("se/mission_clear.adx", 443);
    FlowSound_PlayVoice("system_mirk/800000106.adx", 1227);
    m_rLoop.m_pScene->SetReaction(kReactionLevelUp, -1);
    m_rLoop.m_iPairGaugeRetaken = 0;
    GoOn();
}

void CTrainingQuizLoop::CPairLevelUp::Count()
{
    TrainingModule& m = Training_Module();
    m.pairCount = std::min(m.pairCount + 1, kPairCountCap);
    DebugLog("TRAINING PAIR LEVEL UP %d", m.pairCount);
    m_rLoop.DrawPairGauge(true);
    if (CSprite* panel = m_rLoop.m_Hud.GetSprite(TRHUD_PAIR_LEVEL_UP)) {
        FlowSprite_PlayOnce(panel, kPanelOutClip);
    }
    Game_CountPairLevelUp();
}

void CTrainingQuizLoop::CPairLevelUp::Retake()
{
    TrainingModule& m = Training_Module();
    const CSprite* counter = m_rLoop.m_Hud.GetSprite(TRHUD_PAIR_COUNT);
    if (!m_rLoop.m_iPairGaugeRetaken && (counter == nullptr || counter->GetClip() != kCountClip)) {
        // The count's clip has played: the gauge starts again from what the record kept.
        m_rLoop.m_iPairGaugeRetaken = 1;
        const ServDoublesData* d = PairRecord();
        m.pairGaugeTarget = d != nullptr ? GaugeOf(*d) : 0;
        m.pairGaugeShown = 0;
        DebugLog("TRAINING PAIR GAUGE %d", m.pairGaugeTarget);
        m_rLoop.DrawPairGauge(false);
        m_rLoop.StopGaugeSound();
    }
}

void CTrainingQuizLoop::CPairLevelUp::Hide()
{
    if (CSprite* panel = m_rLoop.m_Hud.GetSprite(TRHUD_PAIR_LEVEL_UP)) {
        panel->SetVisible(0);
    }
}
