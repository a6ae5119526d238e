// pairamanojaku.h -- CQuizPairAmanojaku, the doubles avoid-the-same-answer quiz of kind 32, and
// its seat controller CQuizPairAmanojakuMember
//
// One pair avoids, the other blocks (the side lives in kind 32's sub-manager and swaps from
// question to question). Each cabinet decides its own player's pick and sends it; CPU and dropped
// seats are played alike on every cabinet from the seat's seed; the reveal, the overlaps and the
// scores are computed locally from the same inputs, so no cabinet is master of the rules.
//
// Every doubles mode is built the same way: the mode derives from CQuiz4PBase, its controller from
// CQuiz4PMember (CreateMember makes it through CreateMemberOf), the mode applies one received
// message a frame after the base's Update, and the scores go through the controllers' events.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"
#include "render/sprites/spritegroup.h"

class CAnswerPanelTatou;
class QuizComm;

enum PairAmanojakuState : int32_t {
    PAIRAMA_BANNER = 222,
    PAIRAMA_PAUSE = 223,
    PAIRAMA_ANSWER = 224,
    PAIRAMA_WAIT = 225,
    PAIRAMA_CHECK = 226,
    PAIRAMA_SCORE = 227,
    PAIRAMA_TUTORIAL = 228,
};

// Controller events (type, a) of the mode; 17-19 are queries.
enum PairAmanojakuEvent : int32_t {
    PAIRAMA_EV_START = 3,
    PAIRAMA_EV_PAIR = 4,
    PAIRAMA_EV_COLOUR = 5,
    PAIRAMA_EV_SHOW_CARD = 6,
    PAIRAMA_EV_OPEN_CARD = 7,
    PAIRAMA_EV_BLOCKER_TURN = 8,
    PAIRAMA_EV_OVERLAP = 9,
    PAIRAMA_EV_BLOCK_HIT = 10,
    PAIRAMA_EV_BLOCK_MISS = 11,
    PAIRAMA_EV_REVEAL = 12,
    PAIRAMA_EV_JUDGE = 13,
    PAIRAMA_EV_POINTS = 14,
    PAIRAMA_EV_POINTS_CLOSE = 15,
    PAIRAMA_EV_CLOSE = 16,
    PAIRAMA_EV_GET_COLOUR = 17,
    PAIRAMA_EV_GET_PAIR = 18,
    PAIRAMA_EV_GET_OVERLAP = 19,
};

// Results of a seat.
constexpr int32_t PAIRAMA_CORRECT = 1;
constexpr int32_t PAIRAMA_WRONG = 2;
constexpr int32_t PAIRAMA_TIMEOVER = 3;

class CQuizPairAmanojaku;

class CQuizPairAmanojakuMember : public CQuiz4PMember {
public:
    CQuizPairAmanojakuMember();
    ~CQuizPairAmanojakuMember() override;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;

    // The sprites of the seat: 0 card, 1 pair mark, 2 overlapped, 3 not overlapped, 4 block success,
    // 5 block failure, 6 points; kind 0 open, 1 close, 2 a card variant (or the marks settled).
    void ShowMark(int32_t type, int32_t kind, int32_t variant);
    CQuizPairAmanojaku* Mode() const;
    bool TimedOut() const { return m_iParam == PAIRAMA_TIMEOVER; }
    bool Correct() const { return m_iParam == PAIRAMA_CORRECT; }
    // The choice as an index of the question (a remote index clamped), -1 without choices.
    int32_t ChoiceIndex() const;
    // The card's text: "TIME OVER", "？？？" while hidden from the other pair, else the choice.
    const char* AnswerText() const;

    CSpriteGroup m_Marks;
    int32_t m_iChoice = -1;
    int32_t m_iAnswerTime = 0; // 1/100 s
    int32_t m_iCardIndex = 0;
    int32_t m_bPairAnswer = 0;
    int32_t m_bOverlapped = 0;
    int32_t m_bHidden = 0;
    int32_t m_bShowText = 0;
    int32_t m_bAmaBonus = 0;
    int32_t m_bPairBonus = 0;
    int32_t m_bBlockSuccess = 0;
    int32_t m_bRepresentative = 0;
    int32_t m_bCpuCorrect = 0;
    float m_fCpuTime = 0.0f;    // 1/100 s
    float m_fCpuElapsed = 0.0f; // 1/100 s
    float m_fMarkTime = 0.0f;
    float m_fPairMarkTime = 0.0f;
    float m_fCardSettleTime = 0.0f;
    float m_fTextDelay = 0.0f;
    int32_t m_iPoints = 0;

private:
    void CpuAnswer();
    void Tick(float& timer, float d, void (CQuizPairAmanojakuMember::*done)());
    void SettleMarks();
    void ClosePairMark();
    void SettleCard();
    void ShowText();
};

class CQuizPairAmanojaku : public CQuiz4PBase {
public:
    CQuizPairAmanojaku(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizPairAmanojaku() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // At most one received answer message a frame.
    void ReceiveAnswers();
    // One received message, checked before use.
    void ApplyMessage(const QuizComm& m);
    // A reaction event (the table's code) for the seat of a member number.
    void RequestMemberReaction(int32_t member, int32_t event);
    // The side: 0 when the own pair avoids; anything else (-1 before a question start too) the
    // other pair avoids. Side() is 0 or 1, as the visit order and the bonus cells read it.
    int32_t SideQuery() const;
    int32_t Side() const { return SideQuery() == 0 ? 0 : 1; }
    CQuizPairAmanojakuMember* At(int32_t position) const;
    CQuizPairAmanojakuMember* Own() const;
    int32_t ChoiceCount() const;
    bool ChoiceCorrect(int32_t i) const;
    const char* ChoiceText(int32_t i) const;
    CAnswerPanelTatou* Panel() const;

    CSpriteGroup m_Layout;
    CSprite* m_pBanner = nullptr;
    int32_t m_iBlocker = 0;
    int32_t m_bOverlapScored = 0;
    int32_t m_bHurrySent = 0;

private:
    void Send(int32_t code, int32_t valueA);
    void UpdateBanner();
    void EnterAnswer();
    void UpdateAnswer();
    void UpdateWait();
    void EnterCheck(bool titled);
    void UpdateCheck();
    void Compare();
    void EnterScore();
    void UpdateScore();
    void ScoreSeats();
    void ScoreAvoiders();
    void CoverReaction();
    void RecordResult();
    void MarkPartner();
    void UpdateTutorial();
    void TutorialPick(int32_t set);
    void TutorialJudge(int32_t wrongPos);
    void TutorialBonus(int32_t item);
    void TutorialWalls(int32_t wrongPos);
    void TutorialBlockersMiss();
    void TutorialNoOverlap();
    // A pair's two positions: the avoiding pair (A) or the blocking one (B).
    void PairA(int32_t out[2]) const;
    void PairB(int32_t out[2]) const;
};
