// amanojaku4p.h -- CQuiz4PAmanojaku, the four-player avoid-the-same-answer quiz of kind 17
//
// Every seat picks one place of a multiple-answer board at once; a correct pick earns 10 and one
// nobody else made 10 more (1 + 1 in the final round). Each cabinet sends its own pick, the party
// master also the CPU seats'; every cabinet judges the four picks alike once it holds them all.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"
#include "quizdata/question.h"

class CAmanojakuSystem;

enum Amanojaku4PState : int32_t {
    AMANOJAKU_QUESTION = 122,
    AMANOJAKU_READY = 123,
    AMANOJAKU_SELECT = 124,
    AMANOJAKU_JUDGE = 125,
    AMANOJAKU_RESULT = 126,
    AMANOJAKU_FINISH = 127,
    AMANOJAKU_TUTORIAL_CHAPTER1 = 128,
};

class QuizComm;
class CQuiz4PAmanojaku : public CQuiz4PBase {
public:
    CQuiz4PAmanojaku(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PAmanojaku() override;

    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    void SendMessage(int32_t member, int32_t selection);
    void CheckMessage();
    // One message of another cabinet (or this one's own coming back), checked before use.
    void ApplyReceived(const QuizComm& m);
    // 1: the member's pick arrived (its speed class); 2: judged.
    void CharaAction(int32_t type, int32_t member);

    CQuizQuestion m_Question;
    CAmanojakuSystem* m_pSystem = nullptr;
    int32_t m_aiModeParams[15] = {};
    float m_fCpuPassTimer = 0.0f;
    int32_t m_aiSpeedClass[4] = {};
    float m_fSelectTimer = 0.0f;
    int32_t m_abHurryShown[4] = {};
    int32_t m_abCpuSent[4] = {};

private:
    float AnswerFrames();
    void UpdateSelect();
    void CpuPass();
    void UpdateJudge();
    void UpdateTutorial();
    void ScoreCorrect();
    void ScoreBonus();
    void RecordResult();
    // The judge's and the tutorial's steps.
    int32_t JudgeShowCards();
    int32_t JudgeAnnounce();
    int32_t JudgeTurn();
    int32_t JudgeNoDup();
    int32_t JudgeSettle();
    int32_t JudgeResults();
    int32_t JudgeBranch();
    int32_t JudgeBonus();
    int32_t JudgeBonusClose();
    int32_t JudgeClose();
    int32_t JudgeEnd();
    int32_t TutorialOpen();
    int32_t TutorialBalloon();
    int32_t TutorialPicks();
    int32_t TutorialJudge();
    int32_t TutorialAnnounce();
    int32_t TutorialSettle();
    int32_t TutorialResults();
    int32_t TutorialBonus();
    int32_t TutorialEnd();
};
