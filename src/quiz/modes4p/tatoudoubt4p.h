// tatoudoubt4p.h -- CQuiz4PTatouDoubt, the four-player bluffing multiple-answer quiz of kind 25
//
// Every seat selects any set of six choices (a wrong one among them is a bluff), then may doubt one
// opponent. Judged seat by seat: an honest answer scores 3 a choice and each doubter loses 5; a
// bluff nobody doubted scores 3 a choice plus 10; a caught bluff scores nothing and each doubter
// gains 5. Each cabinet sends its own selection and doubt, the party master the CPU seats'.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"

class CTatouDoubtSystem;

enum TatouDoubt4PState : int32_t {
    TATOU_DOUBT_QUESTION = 178,
    TATOU_DOUBT_READY = 179,
    TATOU_DOUBT_SELECT = 180,
    TATOU_DOUBT_DOUBTSELECT = 181,
    TATOU_DOUBT_JUDGE = 182,
    TATOU_DOUBT_RESULT = 183,
    TATOU_DOUBT_FINISH = 184,
    TATOU_DOUBT_TUTORIAL_CHAPTER1 = 185,
};

class QuizComm;
class CQuiz4PTatouDoubt : public CQuiz4PBase {
public:
    CQuiz4PTatouDoubt(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PTatouDoubt() override;

    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    virtual void SendMessage(int32_t member, int32_t value);
    void SendMessage2(int32_t member, int32_t value);
    void CheckMessage();
    // One message of another cabinet (or this one's own coming back), checked before use.
    void ApplyReceived(const QuizComm& m);
    void CharaAction(int32_t type, int32_t member);
    // The award of kind t (1-7) to the member at display position k.
    void Award(int32_t t, int32_t k);

    CTatouDoubtSystem* m_pDoubtSystem = nullptr;
    int32_t m_aiModeParams[15] = {};
    float m_afCpuTime[4] = {};
    int32_t m_iJudgePos = 0;
    int32_t m_iDoubterPos = 0;
    int32_t m_aiSpeedClass[4] = {};
    float m_fTimer = 0.0f;
    int32_t m_abHurryShown[4] = {};
    float m_fAnswerFrames = 0.0f;
    float m_fDoubtFrames = 0.0f;
    int32_t m_bPlateEffectsOn = 0;
    int32_t m_abCpuSent[4] = {};

private:
    // The seat displays' words: the gauge's reset, the seat judged, the seat done.
    static constexpr int32_t kGaugeReset = 6296356, kSeatFocus = 6296268, kSeatDone = 6296269;
    void LoadQuestion();
    void RestorePlates();
    void StopPlates();
    void EnterSelect();
    void EnterDoubt();
    void OpenDoubtSeat(int32_t p);
    void EnterJudge();
    void UpdateSelect();
    void UpdateDoubt();
    void CpuSelections();
    void CpuDoubts();
    void RecordResult();
    // The member at a display position, and a member's position.
    int32_t At(int32_t position) const;
    int32_t Pos(int32_t member) const;
    // Steps of the judge and the tutorial.
    int32_t JudgeRestore();
    int32_t JudgeSeat();
    int32_t JudgeOpen();
    int32_t JudgeDoubters();
    int32_t JudgeShowResult();
    float JudgeResultWait();
    int32_t JudgeOutcome();
    int32_t JudgeAwards();
    int32_t JudgeOwnAward();
    int32_t JudgeCloseSeat();
    int32_t JudgeCloseAll();
    int32_t JudgeEnd();
    int32_t TutorialBalloon();
    int32_t TutorialToggle();
    int32_t TutorialBluff();
    int32_t TutorialDecide();
    int32_t TutorialDoubtOpen();
    int32_t TutorialSameMessage();
    int32_t TutorialSame();
    int32_t TutorialHideMessage();
    int32_t TutorialDoubtMessage();
    int32_t TutorialPress();
    int32_t TutorialDoubtClose();
    int32_t TutorialJudgeCards();
    int32_t TutorialCaughtMessage();
    int32_t TutorialDoubters();
    int32_t TutorialOpenOwn();
    int32_t TutorialOutcome();
    int32_t TutorialAwards();
    int32_t TutorialCloseOwn();
    int32_t TutorialSecond();
    int32_t TutorialDoubtAwards();
    int32_t TutorialBonusMessage();
    int32_t TutorialOwnAward();
    int32_t TutorialEndClose();
    int32_t TutorialEnd();
};
