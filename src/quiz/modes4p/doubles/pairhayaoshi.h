// pairhayaoshi.h -- CQuizPairHayaoshi, the doubles buzzer quiz of kinds 38 (plain), 39 (technical)
// and 40 (association), and its seat controller CQuizPairHayaoshiMember
//
// Two pairs race to the buzzer; only the first press gets the answer right. The question side
// (panel choice, reveal by variant, covers, the early-press change to typing), the seat displays,
// the lock-out and the CPU plans are the four-player buzzer's (quiz/modes4p/hayaoshi4p.h), so the
// mode and its controller derive from that quiz's and add the doubles rules: the win-through
// challenge, the final round's representatives, stars per pair. Press order comes from the
// answer-order keeper; quiz/modes4p/pressorder.h orders presses locally when every other member
// dropped, and settles two cabinets that both granted the first place.
//
// pairhayaoshi.cpp: set-up, states 236-252, messages; pairhayaoshi_react.cpp: the buzz
// announcements, reactions and their reset; pairhayaoshi_member.cpp: the seat controller;
// pairhayaoshi_tutorial.cpp: state 253.
#pragma once

#include <cstdint>

#include "quiz/modes4p/hayaoshi4p.h"

enum PairHayaoshiState : int32_t {
    PAIRHAYA_LOAD = 236,
    PAIRHAYA_PREPARE = 237,
    PAIRHAYA_QUESTION = 238,
    PAIRHAYA_PRESSED = 239,
    PAIRHAYA_OWN_FIRST = 241,
    PAIRHAYA_RIVAL_FIRST = 242,
    PAIRHAYA_ANSWER = 244,
    PAIRHAYA_WATCH = 245,
    PAIRHAYA_CHALLENGE_WIN = 246,
    PAIRHAYA_SENT = 247,
    PAIRHAYA_CORRECT = 248,
    PAIRHAYA_WRONG = 249,
    PAIRHAYA_CLOSE = 250,
    PAIRHAYA_JUDGE = 251,
    PAIRHAYA_END = 252,
    PAIRHAYA_TUTORIAL = 253,
};

// Seat events of the doubles controller beyond the four-player one's 3-13.
enum PairHayaoshiEvent : int32_t {
    PAIRHAYA_EV_START = 3,
    PAIRHAYA_EV_BUZZ = 4,
    PAIRHAYA_EV_WANT_ORDER = 5,
    PAIRHAYA_EV_FADE = 6,
    PAIRHAYA_EV_ANSWER = 7,
    PAIRHAYA_EV_CLOSE_TIME = 8,
    PAIRHAYA_EV_TEXT_ON = 9,
    PAIRHAYA_EV_JUDGED = 10,
    PAIRHAYA_EV_TEXT_OFF = 12,
    PAIRHAYA_EV_BADGES_OFF = 13,
    PAIRHAYA_EV_CLEAR = 14,
    PAIRHAYA_EV_CLOSED = 15,
    PAIRHAYA_EV_DIM = 16,
    PAIRHAYA_EV_LOCKED = 17,
};

// The pair index of event type 2 (member 0's view: 0 members 0 and 1, 1 members 2 and 3) in the
// view of the cabinet of member `own`: 0 the own pair, 1 the rival pair.
int32_t PairHayaoshi_OwnViewPair(int32_t pairFromMember0, int32_t own);

// A simulated doubles press's style from the seat's seed: a seed of four confident, else one of
// five late; any other keeps `style`. The buzzer and the hidden-word quiz press alike.
int32_t PairHayaoshi_CpuStyle(int32_t seed, int32_t style);

class CQuizPairHayaoshi;

class CQuizPairHayaoshiMember : public CQuiz4PHayaoshiMember {
public:
    ~CQuizPairHayaoshiMember() override;
    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;

    CQuizPairHayaoshi* Pair() const;
    int32_t m_iSitsOut = 0;
    int32_t m_iAnswerValue = 0;
    int32_t m_bDimOn = 0;
    float m_fDimAlpha = 0.0f;

protected:
    void PlayCpu(float d) override;
    // The plan of the doubles rows by kind and challenge (then the four-player clamps).
    HayaoshiCpuPlan PlanCpuPress() override;
    int32_t OutOfPlay() const override { return m_iSitsOut; }
    void PenaltyOverReaction() override;
    void CpuShownReaction() override {}
    void CpuPress() override;

private:
    // The confirmed rank or the local one; a rank beyond the right ends the seat's question.
    void TakeRank(int32_t rank);
};

class CQuizPairHayaoshi : public CQuiz4PHayaoshi {
public:
    CQuizPairHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizPairHayaoshi() override;

    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b) override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // ---- pairhayaoshi_react.cpp
    // The buzz announcement of member m (nothing beyond the fourth of a question).
    void ShowBuzzIn(int32_t member) override;
    // A reaction of kind k for member m's seat.
    void RequestSeatReaction(int32_t member, int32_t kind) override;
    // The reset of all reactions: (0, 0) ordinary, (1, 0) at the end of the buzz effect, (0, 1) in
    // Kill.
    void ResetSeatDisplays(int32_t buzzEnd, int32_t inKill) override;
    bool IsReadingState() const override { return GetState() == PAIRHAYA_QUESTION; }
    // A four-choice value is a choice 0-3, a typed one a key 0-4 in each 3-bit place.
    bool ValidAnswerValue(int32_t v) const override;
    void OwnOrderKnown(int32_t order) override;

    CQuizPairHayaoshiMember* PMember(int32_t member) const
    {
        return static_cast<CQuizPairHayaoshiMember*>(Member(member));
    }
    CQuizPairHayaoshiMember* PAt(int32_t position) const
    {
        return static_cast<CQuizPairHayaoshiMember*>(FindMember(position));
    }
    // The rank-0 seat in member order (null when none).
    CQuizPairHayaoshiMember* FirstRanked() const;
    bool PartnerFirst() const;
    // The pair of display position p is challenging.
    bool PairChallenging(int32_t position) const { return position < 2 ? m_bOwnChallenging : m_bRivalChallenging; }

    CSpriteGroup m_TurnGroup; // row 19
    CSprite m_PenaltyText;
    float m_fQuestionClock = 0.0f;
    int32_t m_bChallengeClose = 0;
    int32_t m_bChallenge = 0;
    int32_t m_bOwnChallenging = 0;
    int32_t m_bRivalChallenging = 0;
    int32_t m_iPairFlags = 0;
    int32_t m_iOwnResult = 0;
    int32_t m_iPartnerResult = 0;
    int32_t m_bAnnounced = 0;
    int32_t m_bReactionsPending = 0;
    int32_t m_bHurry = 0;
    int32_t m_bWatchOnce = 0;
    int32_t m_iAnswerer = -1; // the watched answerer's member number

private:
public:
    // The fast (own pair first) or slow announcement; also the tutorial's.
    void EnterFirst(int32_t own);
    void EnterAnswer(int32_t watch);
    void UpdateQuestion();
    void EnterQuestion();

private:
    void UpdateAnswer();
    void UpdateWatch();
    bool ChallengeWon(int32_t judgement) const;
    void EnterChallengeWin();
    void UpdateChallengeWin();
    void EnterWrong();
    void EnterOwnCorrect();
    void CloseBanners();
    void EnterClose();
    void UpdateClose();
    void EnterJudge();
    void UpdateJudge();
    void JudgeSeats();
    void EndQuiz();
    void SettleRanks() override;
    void ShowPenaltyText(int32_t position);
    void ChallengeBgm(int32_t answeringPosition);
    void SendPressTime(const CQuizPairHayaoshiMember* m);
    void NoteResult(int32_t position, int32_t result);
    void WriteBookLog();
    void RemoveCover();
    // pairhayaoshi_tutorial.cpp
    void SetUpPairTutorial();
    void StartPairTutorial();
    void UpdatePairTutorial();
    void TutorialPress(int32_t member, int32_t time, int32_t rank, bool first);
    void TutorialOutOf(int32_t member);
    void TutorialOwnAnswer();
    void ScriptPress(int32_t member, int32_t time, int32_t rank);
    void RestartForChallenge();
};
