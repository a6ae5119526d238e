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
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

class CAnaumeQuestion;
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
    // "" for a fill-in-the-blank question.
    const char* GetQuestionText() const { return m_bAnaume ? "" : m_szQuestion; }
    // A selection a member may hold: a choice (an answer mask on a fill-in-the-blank question), the
    // pass or resting.
    int32_t IsSelection(int32_t v) const;
    int32_t PosToMemberNo(int32_t position) const;
    // The choices (of the first m_iChoiceNum) whose correct flag is v, and the n-th of them (0 when
    // there is none).
    int32_t CountChoicesByFlag(int32_t v) const;
    int32_t GetChoiceByFlag(int32_t v, int32_t n) const;
    int32_t CountWrongChoices() const { return CountChoicesByFlag(0); }
    int32_t GetWrongChoice(int32_t n) const { return GetChoiceByFlag(0, n); }
    // The question's candidates of kind v at the lowest weight level, and the n-th of them.
    int32_t CountLeastUsedCandidates(int32_t v) const;
    int32_t GetLeastUsedCandidate(int32_t v, int32_t n) const;

    // ---- the screen's looks, in the order the mode calls them
    void Draw() override;
    // Builds the sprites (the constructor does).
    void LoadLayout();
    void ShowScoreboard();
    void HideScoreboard();
    void ShowPoints();
    void ShowRule();
    void HideRule();
    // 1 when the chance (two resting) or the big chance (three) is announced.
    int32_t ShowChanceEmblem();
    void HideChanceEmblem();
    void ClosePoints();
    void ShowBase();
    void LayoutButtons();
    void ShowChoiceDecided(int32_t choice);
    void ShowPassDecided();
    void ShowDoubleUpDecided(int32_t doubled);
    void ShowDoubleUpChoice(int32_t tutorial);
    void ShowWait();
    void UpdateWait();
    void HideWait();
    void ShowDoubleUpEmblems();
    void CloseButtons();
    void ShowAnswerCards();
    void ShowResults();
    // 0 the double-up marks, 1 the failure marks, 2 the success marks.
    void CloseMemberMarks(int32_t kind);
    void ShowMiss();
    void ShowMissSilent();
    void HideMiss();
    void ShowShare();
    void ShowSplit(int32_t quiet);
    void ShowTokutenText();
    void SplitBalls();
    void MoveBalls(float elapsed);
    // 1 when some correct member doubled.
    int32_t UpdateDoubleUpEmblems();
    void HideBalls();
    void HideAnswerCards();
    void HidePoints();
    void HideTokutenText();
    void ShowPointsTutorial();
    void ShowNanidoUp();
    void CloseSuccessMarks();
    void ShowDoubleUpSuccess(int32_t position);
    void ShowDoubleUpFailure(int32_t position);
    void HideDoubleUpChoice();
    void ResetDoubleUpButtons();
    void DrawSprites();
    // Digit n (0 the ones) of a value, -1 when it has none.
    static int32_t GetDigit(int32_t value, int32_t n);
    // A value 0-99 digit by digit on the place clips (ones, tens).
    static void SetNumberCells(CSprite* sprite, int32_t value, const int32_t* placeClips, int32_t places,
                               int32_t showZero);

    int32_t m_bActive = 0;
    int32_t m_iSeed = 0;
    CAnaumeQuestion* m_pAnaume = nullptr; // owned
    CQuizQuestion* m_pQuestion = nullptr;
    char m_szQuestion[1024] = {};
    CDivideAlikeChoice m_Choice[CHOICES] = {};
    int32_t m_iPickWeight[64] = {};
    int32_t m_bAnaume = 0;
    int32_t m_iChoiceNum = 4;
    int32_t m_bTutorial = 0;
    int32_t m_iInputState = 0; // 0 nothing, 1 pick or pass, 2 keep or double
    int32_t m_iSelectID[4] = {-1, -1, -1, -1};
    int32_t m_iSelectDoubleUp[4] = {-1, -1, -1, -1};
    int32_t m_iResult[4] = {};
    int32_t m_bBallSound = 0;
    CTouchArea m_TouchArea;
    int32_t m_bCardsShown = 0;
    int32_t m_bResultShown = 0;
    int32_t m_iPoint = 0;
    int32_t m_bQuestionSet = 0;
    // The screen (asset group "quiz_divide").
    CSprite m_sprBase;
    CSprite m_sprNull; // element 1 the choice buttons' place, 2 the pass button's
    CSprite m_sprPass;
    CSprite m_sprButton[CHOICES];
    CSprite m_sprWait;
    CSprite m_sprPos; // elements 0-3 the cards' places and the balls' targets
    CSprite m_sprCard[4];
    CSprite m_sprMaru[4];
    CSprite m_sprBatu[4];
    CSprite m_sprScoreboard;
    CSprite m_sprPointNull; // element k the start of ball k
    CSprite m_sprPoint;
    CSprite m_sprBall[4];
    CSprite m_sprMiss;
    CSprite m_sprDoubleUp[2]; // keep, double
    CSprite m_sprMarkPos;     // element i places the marks of position i
    CSprite m_sprGuide;
    CSprite m_sprChance[4];
    CSprite m_sprSuccess[4];
    CSprite m_sprFailure[4];
    CSprite m_sprNanidoUp;
    CSprite m_sprRule;
    CSprite m_sprTextBegin;
    CSprite m_sprTextTokuten;

private:
    void SetOwnDoubleUpZero(int32_t member);
    void TouchChoices(int32_t own);
    void TouchAnaume(int32_t own);
    void TouchPass(int32_t own);
    // The member at position p when it is 0-3, else -1 (logged as GetSelectDoubleUp does).
    int32_t DoubleUpOf(int32_t position) const;
    // The position of the k-th correct member, -1 when there are fewer.
    int32_t CorrectPosition(int32_t k) const;
    void PlaceBall(int32_t k, float px, float py);
    void DrawTexts();
    void StepSprites();
    void SetTutorialSelects(const int32_t (&values)[3]);
    int32_t PickChoice(int32_t kind);
};
