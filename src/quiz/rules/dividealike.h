// dividealike.h -- CDivideAlikeSystem: the rules of the four-player divide-the-points quiz: 3, 4 or
// 5 choices, one of them correct, drawn by the party's seed; per member the selection (a choice,
// 254 pass, 255 resting), the double-up decision and the result; the CPU's selection and double-up
// (the round's resting marks and double-up chances are the kind's sub-manager's)
//
//   m_pSystem = new CDivideAlikeSystem(mode); m_pSystem->m_iPoint = 20;
//   m_pSystem->SetQuestion(&question, id, seed, tutorial);
//   ... SetSelectID / SetSelectDoubleUp per member; all known -> Judge();
//   m_pSystem->m_iResult[m] (1 wrong, 2 passed, 3 right, 4 rested)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "quiz/rules/touchedge.h"
#include "render/sprites/toucharea.h"

class CQuizQuestion;

struct CDivideAlikeChoice {
    char m_szText[64];
    int32_t m_bCorrect;
};

class CDivideAlikeSystem : public PnTask {
public:
    static constexpr int32_t CHOICES = 5;
    static constexpr int32_t PASS = 254;
    static constexpr int32_t REST = 255;

    explicit CDivideAlikeSystem(PnTask* parent);
    ~CDivideAlikeSystem() override;

    void Update() override;

    void SetQuestion(CQuizQuestion* question, int32_t questionId, int32_t seed, int32_t tutorial);
    void SetSelectID(int32_t member, int32_t selection);
    void SetSelectDoubleUp(int32_t member, int32_t value);
    int32_t GetSelectID(int32_t member) const;
    int32_t GetSelectDoubleUp(int32_t member) const;
    int32_t CountUndecidedSelections() const;
    int32_t CountUndecidedDoubleUps() const;
    void TimeUp();
    void TimeUpDoubleUp();
    int32_t GetCPUSelectID(int32_t member);
    int32_t GetCPUSelectDoubleUp(int32_t member);
    int32_t IsDoubleUpGuideNeeded() const;
    void Judge();
    int32_t CountResult(int32_t result) const;
    int32_t GetSameAnswerNum(int32_t member) const;
    int32_t GetDispColorType(int32_t position) const;
    void SetTutorialSelects1();
    void SetTutorialSelects2();
    void Reset();
    const char* GetQuestionText() const { return m_szQuestion; }
    // A selection a member may hold: a choice, the pass or resting.
    int32_t IsSelection(int32_t v) const { return (v >= 0 && v < m_iChoiceNum) || v == PASS || v == REST; }

    // ---- the screen's looks, in the order the mode calls them
    // Minimal: their sprites come with the screen; only the sounds, reactions and touch timers the
    // modes rely on are kept.
    void ShowScoreboard() {}
    void HideScoreboard() {}
    void ShowPoints() {}
    void ShowRule();
    void HideRule() {}
    // 1 when the chance (two resting) or the big chance (three) is announced.
    int32_t ShowChanceEmblem();
    void HideChanceEmblem() {}
    void ClosePoints() {}
    void ShowBase() {}
    void LayoutButtons() {}
    void ShowChoiceDecided(int32_t) {}
    void ShowPassDecided() {}
    void ShowDoubleUpDecided(int32_t) {}
    void ShowDoubleUpChoice(int32_t) {}
    void ShowWait() {}
    void UpdateWait() {}
    void HideWait() {}
    void ShowDoubleUpEmblems() {}
    void CloseButtons() {}
    void ShowAnswerCards() {}
    void ShowResults();
    void CloseMemberMarks(int32_t) {}
    void ShowMiss();
    void ShowMissSilent() {}
    void HideMiss() {}
    void ShowShare() {}
    void ShowSplit(int32_t quiet);
    void ShowTokutenText() {}
    void SplitBalls() {}
    void MoveBalls(float elapsed);
    // 1 when some correct member doubled.
    int32_t UpdateDoubleUpEmblems();
    void HideBalls() {}
    void HideAnswerCards() {}
    void HidePoints() {}
    void HideTokutenText() {}
    void ShowPointsTutorial() {}

    int32_t m_bActive = 0;
    int32_t m_iSeed = 0;
    CQuizQuestion* m_pQuestion = nullptr;
    char m_szQuestion[1024] = {};
    CDivideAlikeChoice m_Choice[CHOICES] = {};
    int32_t m_iPickWeight[64] = {};
    int32_t m_iChoiceNum = 4;
    int32_t m_bTutorial = 0;
    int32_t m_iInputState = 0; // 0 nothing, 1 pick or pass, 2 keep or double
    int32_t m_iSelectID[4] = {-1, -1, -1, -1};
    int32_t m_iSelectDoubleUp[4] = {-1, -1, -1, -1};
    int32_t m_iResult[4] = {};
    int32_t m_bBallSound = 0;
    CTouchArea m_TouchArea;
    RuleTouchEdge m_Touch;
    int32_t m_iPoint = 0;
    int32_t m_bQuestionSet = 0;

private:
    void SetOwnDoubleUpZero(int32_t member);
    void SetTutorialSelects(const int32_t (&values)[3]);
    int32_t PickChoice(int32_t kind);
};
