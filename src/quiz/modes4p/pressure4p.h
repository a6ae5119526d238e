// pressure4p.h -- CQuiz4PPressure, the four-player answer-speed quiz of kind 24, and its seat
// controller CQuiz4PPressureMember
//
// Every seat answers the same choice question at once: a correct answer earns 5 points, a wrong or
// missing one loses 5; the fastest correct answerer takes the challenge card, whose holder earns
// 15 at the next question when among the first N correct answerers and loses 10 otherwise (the
// quiz sub-manager keeps the card and N). CPU seats are played from their seeds on every cabinet
// alike; each cabinet sends only its own player's answer.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"
#include "render/sprites/spritegroup.h"

class QuizComm;

enum Pressure4PState : int32_t {
    PRES4P_INTRO = 153,
    PRES4P_PLATES = 154,
    PRES4P_ANSWERING = 155,
    PRES4P_OWN_ANSWER = 156,
    PRES4P_OWN_CORRECT = 157,
    PRES4P_OWN_WRONG = 158,
    PRES4P_WAITING = 159,
    PRES4P_RESULTS = 160,
    PRES4P_END = 162,
    PRES4P_TUTORIAL = 163,
};

// Seat results.
constexpr int32_t PRES4P_CORRECT = 1;
constexpr int32_t PRES4P_WRONG = 2;

class CQuiz4PPressure;

class CQuiz4PPressureMember : public CQuiz4PMember {
public:
    CQuiz4PPressureMember();
    ~CQuiz4PPressureMember() override = default;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;
    // Slot 8: the CPU plan from the seat's seed (both shared generators left as they were).
    virtual void DecideCpu();

    CQuiz4PPressure* Mode() const;

    CSpriteGroup m_SeatGroup; // row 60
    int32_t m_bCpuCorrect = 0;
    int32_t m_iCpuAnswerTime = -1;
    int32_t m_iAnswerTime = 0;
    int32_t m_iCorrectRank = -1;
    int32_t m_iSpeedRank = -1;
    int32_t m_iChoice = 0;
    int32_t m_iCardResult = -1;
};

class CQuiz4PPressure : public CQuiz4PBase {
public:
    CQuiz4PPressure(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PPressure() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // The answer display of a seat: the k-th seat to answer carries the bit 0x10000 << k.
    void ShowAnswered(int32_t seat);
    // How many other seats rank before the seat (all 0: only the correct ones).
    int32_t CalcSpeedRank(int32_t seat, int32_t all) const;
    void CheckMessage();
    // A message of another cabinet: dropped unless its sender is another seat 0-3; 1 when taken.
    int32_t ApplyReceived(const QuizComm& m);
    // A seat's challenge card value (above 0: it holds the card).
    static int32_t CardOf(int32_t position);

    CQuiz4PPressureMember* PMember(int32_t seat) const { return static_cast<CQuiz4PPressureMember*>(Member(seat)); }
    CQuiz4PPressureMember* Own() const { return static_cast<CQuiz4PPressureMember*>(m_pOwnMember); }

    CSpriteGroup m_MessageGroup; // row 60: items 0 and 1
    float m_fReachSoundWait = 0.0f;
    int32_t m_bTimeUp = 0;
    int32_t m_iAnsweredCount = 0;
    int32_t m_bOwnCorrect = 0;
    int32_t m_iOwnCardResult = 0;

private:
    void ApplyMessage(const QuizComm& m);
    void SendAnswer(int32_t code);
    void OpenAnswering();
    void SubmitOwnAnswer();
    void CloseAnswering();
    void UpdateResults();
    void ShowSeatResult(int32_t seat, int32_t correct, int32_t withPoints);
    void RecordResults();
    void UpdateTutorial();
    void ShowCardMessage(int32_t tutorialForm);
    void ForPlates(void (*fn)(class CNamePlateV2*));
    bool PlatesReady() const;
};
