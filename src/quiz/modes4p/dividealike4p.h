// dividealike4p.h -- CQuiz4PDivideAlike, the four-player divide-the-points quiz of kind 27
//
// Every seat picks one of 3-5 choices or passes; the right ones share a pot of 20 (integer
// division); a wrong one sits the next question out; once a round a seat may double up after
// choosing: twice its share when right, half its score off when wrong. Each cabinet sends its own
// choice and double-up, the party master the CPU seats'; the round's sit-outs and chances are the
// kind's sub-manager's.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"

class CDivideAlikeSystem;

enum DivideAlike4PState : int32_t {
    DIVIDE_ALIKE_QUESTION = 186,
    DIVIDE_ALIKE_READY = 187,
    DIVIDE_ALIKE_SELECT = 188,
    DIVIDE_ALIKE_JUDGE = 189,
    DIVIDE_ALIKE_RESULT = 190,
    DIVIDE_ALIKE_FINISH = 191,
    DIVIDE_ALIKE_TUTORIAL_CHAPTER1 = 192,
};

class QuizComm;
class CQuiz4PDivideAlike : public CQuiz4PBase {
public:
    CQuiz4PDivideAlike(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PDivideAlike() override;

    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    virtual void SendMessage(int32_t member, int32_t value);
    void SendMessage_DoubleUp(int32_t member, int32_t value);
    void CheckMessage();
    // One message of another cabinet (or this one's own coming back), checked before use.
    void ApplyReceived(const QuizComm& m);
    void CharaAction(int32_t type, int32_t member);

    CDivideAlikeSystem* m_pDivideSystem = nullptr;
    int32_t m_aiSpeedClass[4] = {};
    float m_fAnswerTimer = 0.0f;
    int32_t m_abHurryShown[4] = {};
    int32_t m_bDrawQuestion = 0;
    float m_afCpuTime[4] = {};

private:
    // The kind's sub-manager codes: sit-out flag, next-question status, punch marks, sit-out marks,
    // used-chance marks; the query of a member's sit-out flag.
    static constexpr int32_t kSitOut = 71, kNextQuiz = 72, kPunch = 73, kSitOutMarks = 74, kUsedMarks = 75;
    static constexpr int32_t kSitOutQuery = 38;
    float AnswerFrames();
    int32_t Count(int32_t result) const;
    void EnterSelect();
    void UpdateSelect();
    void CpuDecisions();
    void Penalties();
    void ClearSitOuts();
    void SharePoints();
    void RecordResult();
    void UpdateResult();
    void ResetPlates();
    // A step that needs the rule system: without it logged and passed over.
    bool NoSystem(const char* step);
    // Steps of the ready, select, judge and tutorial scripts.
    int32_t ReadyPoints();
    int32_t ReadyRule();
    int32_t ReadyHideRule();
    int32_t ReadyChance();
    int32_t ReadyHideChance();
    int32_t ReadyButtons();
    int32_t ReadyEnd();
    int32_t SelectBranch();
    int32_t SelectOwn();
    int32_t SelectSend();
    int32_t SelectDoubleUpOpen();
    int32_t SelectDoubleUp();
    int32_t SelectSendDoubleUp();
    int32_t SelectWait();
    int32_t SelectEnd();
    int32_t JudgeCards();
    int32_t JudgeResults();
    int32_t JudgePenalties();
    int32_t JudgePunch();
    int32_t JudgeHit();
    int32_t JudgeMarks();
    int32_t JudgeMiss();
    int32_t JudgeShare();
    int32_t JudgeSplit();
    int32_t JudgeBalls();
    void JudgeMoveBalls();
    int32_t JudgeDoubled();
    int32_t JudgePoints();
    int32_t JudgeMistake();
    int32_t JudgeClose();
    int32_t JudgeEnd();
    int32_t TutorialOpen();
    int32_t TutorialOthers();
    int32_t TutorialBalloon();
    int32_t TutorialHideBalloon();
    int32_t TutorialPick();
    int32_t TutorialKeep();
    int32_t TutorialJudge();
    int32_t TutorialCards();
    int32_t TutorialResults();
    int32_t TutorialPenalties();
    int32_t PunchWrong();
    int32_t HitWrong();
    int32_t TutorialMarks();
    int32_t TutorialReset();
    int32_t TutorialSecond();
    int32_t TutorialPick2();
    int32_t TutorialDouble();
    int32_t TutorialJudge2();
    int32_t TutorialShare();
    int32_t TutorialSplit();
    int32_t TutorialBalls();
    int32_t TutorialDoubled();
    int32_t TutorialClose();
    int32_t TutorialEnd();
};
