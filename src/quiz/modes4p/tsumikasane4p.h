// tsumikasane4p.h -- CQuiz4PTsumikasane, the four-player multiple-answer count quiz of kind 19
//
// Every seat marks all the places it thinks correct at once; the marks are stacked one level at a
// time and the seats placed by how many correct places they marked (one wrong mark makes it 0).
// First 10, second 5, every correct place found 5 more; in a survival battle the seats below the
// survival line lose the quiz's points. Messages, waits and CPU seats as the avoid quiz's.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"
#include "quizdata/question.h"

class CTsumikasaneSystem;

enum Tsumikasane4PState : int32_t {
    TSUMIKASANE_QUESTION = 129,
    TSUMIKASANE_READY = 130,
    TSUMIKASANE_SELECT = 131,
    TSUMIKASANE_JUDGE = 132,
    TSUMIKASANE_RESULT = 133,
    TSUMIKASANE_FINISH = 134,
    TSUMIKASANE_TUTORIAL_CHAPTER1 = 135,
};

class QuizComm;
class CQuiz4PTsumikasane : public CQuiz4PBase {
public:
    CQuiz4PTsumikasane(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PTsumikasane() override;

    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    void SendMessage(int32_t member, int32_t mask);
    void CheckMessage();
    // One message of another cabinet (or this one's own coming back), checked before use.
    void ApplyReceived(const QuizComm& m);
    // 1: the member's marks arrived (its speed class); 2: judged.
    void CharaAction(int32_t type, int32_t member);

    CQuizQuestion m_Question;
    CTsumikasaneSystem* m_pSystem = nullptr;
    int32_t m_aiModeParams[15] = {};
    float m_fCpuPassTimer = 0.0f;
    int32_t m_iRevealCount = 0;
    int32_t m_aiSpeedClass[4] = {};
    float m_fSelectTimer = 0.0f;
    int32_t m_abHurryShown[4] = {};
    // The reveal loop's first and leaving steps and its waits (0: the judge's).
    int32_t m_iLoopFirst = 4, m_iLoopExit = 10;
    float m_fLoopWait = 0.0f;

private:
    float AnswerFrames();
    bool Survival() const;
    // Neither absent nor eliminated (a seat in the survival battle's play).
    bool Playing(int32_t member) const;
    void UpdateSelect();
    void CpuPass();
    void ScoreAll();
    void ScoreBonus();
    void RecordResult();
    void OpenJudgeDisplays();
    void SetTutorialSelections();
    // Steps of the judge and the tutorial.
    int32_t ShowStacks();
    int32_t LoopTest();
    int32_t LoopStack();
    int32_t LoopReveal();
    int32_t LoopNext();
    float LoopPause();
    float LoopShort();
    int32_t PopNumbers();
    int32_t WaitNumbers();
    int32_t ShowResults();
    int32_t CloseStacks();
    int32_t CloseDisplays();
    int32_t Score();
    int32_t ClosePerfect();
    int32_t BonusTest();
    int32_t Bonus();
    int32_t BonusClose();
    int32_t StopPlates();
    int32_t JudgeEnd();
    int32_t TutorialOpen();
    int32_t TutorialMark();
    int32_t TutorialBalloon();
    int32_t TutorialDecide();
    int32_t TutorialStacks();
    int32_t TutorialRank();
    int32_t TutorialRankMarks();
    int32_t TutorialClose();
    int32_t TutorialAgain();
    int32_t TutorialEnd();
};
