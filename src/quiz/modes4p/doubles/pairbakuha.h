// pairbakuha.h -- CQuizPairBakuha, the doubles explosion race of kind 34, and its seat controller
// CQuizPairBakuhaMember
//
// Both pairs answer the same question; the difference of the pairs' finishing times moves the
// flame of the explosion field (quiz/submgr/pairbakuha.h) towards the slower pair. Every cabinet
// simulates the race; it commits the flame only once every other seat is known up to the last
// time stamp it sent (message code 5 on request). The party master broadcasts the final scores.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"

class CAnswerPanelPairTraining;
class QuizComm;

enum PairBakuhaState : int32_t {
    PAIRBAKUHA_START = 315,
    PAIRBAKUHA_RACE = 316,
    PAIRBAKUHA_BLAST = 317,
    PAIRBAKUHA_NOPOINTS = 318,
    PAIRBAKUHA_END = 319,
};

class CQuizPairBakuhaMember : public CQuiz4PMember {
public:
    static constexpr int32_t kNever = 9999999;
    static constexpr int32_t kPass = 999999999;
    static constexpr int32_t kQueue = 4;

    ~CQuizPairBakuhaMember() override;
    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override {}
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;

    // Points added after a delay (frames), so the score follows the effects.
    void Queue(int32_t points, float delay);

    int32_t m_iCpuTime = 0;
    int32_t m_bCpuCorrect = 0;
    int32_t m_iReactionDraw = 0;
    int32_t m_iScoring = -1;
    int32_t m_aiQueued[kQueue] = {};
    float m_afQueueDelay[kQueue] = {};
    float m_fReactionDelay = 0.0f;
    int32_t m_iPendingReaction = 0;
    int32_t m_iDispPos = 0;

private:
    void Decide(int32_t passAllowed);
    void React(int32_t code);
    void AddPoints(int32_t points);
    void Wrong();
};

class CQuizPairBakuha : public CQuiz4PBase {
public:
    struct BakuhaSeat {
        int32_t m_iSeatResult = 0; // 0 none yet, 1 correct, 2 wrong, 3 time over
        int32_t m_iSeatTime = 0;   // 1/100 s
        int32_t m_bSeatBlastSeen = 0;
        int32_t m_iSeatFinalScore = 0;
    };
    struct BakuhaPhase {
        int32_t m_iPhase = 0;
        float m_fPhaseClock = 0.0f;
        float m_fPhasePrevClock = -1.0f;
        void Set(int32_t p)
        {
            m_iPhase = p;
            m_fPhaseClock = 0.0f;
            m_fPhasePrevClock = -1.0f;
        }
        bool Entry() const { return m_fPhasePrevClock <= 0.0f && m_fPhaseClock > 0.0f; }
        bool Passed(float n) const { return m_fPhasePrevClock <= n && m_fPhaseClock > n; }
        void Advance(float d)
        {
            m_fPhasePrevClock = m_fPhaseClock;
            m_fPhaseClock += d;
        }
    };

    CQuizPairBakuha(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizPairBakuha() override;

    void Update() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // The outcome of a pair (0 own, 1 rival): 0 unfinished, 1 both correct, 2 both wrong, 3 a
    // time-out, 4 one of each.
    int32_t GetPairOutcome(int32_t pair) const;
    int32_t GetPairTime(int32_t pair) const;
    // The flame move of the table for outcomes, times, the gauge unit and the settled flag.
    static int32_t MoveOf(int32_t oa, int32_t ob, int32_t ta, int32_t tb, int32_t unit, int32_t settled);
    int32_t GetFireMove() const;
    int32_t GetFireTarget(int32_t now) const;
    bool IsKnownUntil(int32_t time) const;
    // One received message, checked before use.
    void ApplyMessage(const QuizComm& m);
    int32_t Elapsed() const { return int32_t(GetStateTime() * 100.0f / 60.0f); }
    CQuizPairBakuhaMember* At(int32_t position) const;
    CAnswerPanelPairTraining* Panel() const;

    int32_t m_iTimeLimit = 1000;
    BakuhaSeat m_Seat[4];
    BakuhaPhase m_OwnPair, m_RivalPair, m_Blast;
    int32_t m_iFireMove = 0;
    int32_t m_iLastTargetReply = 1;
    int32_t m_bStampRequest = 0;
    int32_t m_iStampRequestTime = 0;
    int32_t m_iLastStamp = 0;
    int32_t m_iTutorialPass = 0;
    int32_t m_bSettled = 0;
    int32_t m_bScoresReceived = 0;
    int32_t m_bHangRaised = 0;

private:
    void Send(int32_t code, int32_t a, int32_t b);
    void NoteStamp(int32_t time);
    void StoreFinalScores(const QuizComm& m);
    void AdoptFinalScores();
    bool AllResults() const;
    bool IsCpuLike(int32_t position) const;
    void UpdateRace();
    void UpdateCpuAnswers(int32_t elapsed);
    void UpdateOwnAnswer(int32_t elapsed);
    void ReceiveMessages();
    void ApplyCrossing(int32_t reply);
    void UpdatePairState(int32_t pair);
    void UpdateBlast();
    void RecordResults();
    void Replay();
    int32_t MoveFor(int32_t ta, int32_t tb) const;
};
