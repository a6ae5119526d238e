// tatoudoubt.h -- CTatouDoubtSystem: the rules of the four-player bluffing multiple-answer quiz: six
// places of a multiple-answer question drawn by the party's seed; per member a decided bit mask and
// a doubt (the doubted member, its own number for none); each member's answer order, the opening
// of a judged member's answers and the judging code of every pair; the CPU's answer and doubt
//
//   m_pSystem = new CTatouDoubtSystem(mode);
//   m_pSystem->SetQuestion(&question, seed, tutorial); m_pSystem->m_iPhase = 1; StartSelect();
//   ... SetSelectID(member, mask); CountUndecided() == 0 -> BuildAnswerOrder();
//   m_iPhase = 2 ... SetDoubtSelectID(member, target); per seat: JudgeMember(seat), GetDoubtResult(a, b)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphicscore/jbvector.h"
#include "quiz/rules/internal/markboard.h"
#include "quiz/rules/internal/pickweight.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

class CQuizQuestion;

struct CTatouDoubtChoice {
    char m_szText[64];
    int32_t m_iCorrect;
    int32_t m_iSelected; // the own button is on
    int32_t m_iCpuPick;
};

class CTatouDoubtSystem : public PnTask, public rulepick::MarkBoardState<CTatouDoubtChoice, 6> {
public:
    explicit CTatouDoubtSystem(PnTask* parent);
    ~CTatouDoubtSystem() override;

    void Update() override;

    int32_t SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial);
    const char* GetQuestionText() const { return m_szQuestion; }
    void UpdateTouch();
    // Toggles the own button n as a touch on it does.
    void SetSelect(int32_t button);
    int32_t GetSelectMask() const;
    void SetSelectID(int32_t member, int32_t mask);
    int32_t GetSelectID(int32_t member) const;
    void TimeUp();
    void SetTouchMode(int32_t mode);
    void SetDoubtSelectID(int32_t member, int32_t target);
    int32_t GetDoubtSelectID(int32_t member) const;
    // The doubted member; -1 for none (the member's own number) or not decided.
    int32_t GetJudgeDoubtSelectID(int32_t member) const;
    int32_t IsDoubted(int32_t seat) const;
    void BuildAnswerOrder();
    void ShuffleOtherOrders();
    void ShowSameAnswers();
    void OpenMemberAnswers(int32_t seat);
    // Opens the member's answers one by one with their sounds; the number opened.
    int32_t JudgeMember(int32_t seat);
    int32_t GetDoubtResult(int32_t judged, int32_t other) const;
    int32_t GetAnswerNum(int32_t member, int32_t correctOnly) const;
    int32_t GetPointAnswerNum(int32_t member) const;
    int32_t GetMemberAnswerNum(int32_t member, int32_t value) const;
    int32_t GetCorrectNum() const;
    int32_t CountUndecided() const;
    int32_t GetCPUSelectID(int32_t member, int32_t* unused = nullptr);
    int32_t DecideCpuDoubt(int32_t member);
    void SetTutorialCase1();
    void SetTutorialCase2();
    void SetSeparator(int32_t on) { m_iSeparator = on; }
    // A mask the board holds.
    int32_t IsMask(int32_t mask) const { return mask >= 0 && mask < (1 << m_iChoiceNum); }

    // ---- the board (the asset group "quiz_tatou_doubt")
    void LoadLayout();
    void StartSelect();
    void EndSelect();
    void ShowOwnAnswers();
    void ShowMemberAnswers(int32_t seat);
    void HideMemberAnswers(int32_t seat);
    void ShowWait();
    void UpdateWait();
    void HideWait();
    void ShowDoubtButtons();
    void HideDoubtButtons();
    void PressDoubtButton(int32_t button);
    void MoveFocus(int32_t step);
    void ShowDoubtMark(int32_t seat, int32_t hit);
    int32_t ShowDoubtOutcome(int32_t seat, int32_t code);
    void HideDoubtMark(int32_t seat);
    void ShowAnswerResult(int32_t seat);
    void HideAnswerResult(int32_t seat);
    void UpdateFirstMarks();
    void HideFirstMarks();
    void UpdatePointsDisplay();
    void Draw() override;

    int32_t m_iPhase = 0;
    int32_t m_iInputEnable = 0;
    jbVector m_vAnswerPos[4][SLOTS] = {};     // by seat: where each answer place is (moves collapsing)
    jbVector m_vCollapseSpeed[4][SLOTS] = {}; // pixels per frame while collapsing
    int32_t m_iAnswerOrder[4][SLOTS] = {};
    int32_t m_iOpen[4][SLOTS] = {};
    int32_t m_iCollapse[4] = {};
    int32_t m_iSeparator = 0;
    int32_t m_iDoubtSelectID[4] = {-1, -1, -1, -1};
    int32_t m_iWrongAnswer[4] = {};
    int32_t m_iQuestionSet = 0;

    CSprite m_sprBase;
    CSprite m_sprText;
    CSprite m_sprScoreboard;
    CSprite m_sprPosButton; // places the buttons (elements 0-5) and the decide button (6)
    CSprite m_sprButton[SLOTS];
    CSprite m_sprDecide;
    CSprite m_sprWait;
    CSprite m_sprWaitButton;
    CSprite m_sprPosAnswer; // places the seats' columns
    CSprite m_sprSeatBase[4];
    CSprite m_sprCountNumber[4];
    CSprite m_sprAnswerFrame[4][SLOTS];
    CSprite m_sprCircle[4][SLOTS];
    CSprite m_sprCross[4][SLOTS];
    CSprite m_sprDoubtButton[4];
    CSprite m_sprAnswerResult[4];
    CSprite m_sprDoubtMark[4];
    CSprite m_sprTextTouch;
    CSprite m_sprPointsUp;
    CSprite m_sprJudg;
    CSprite m_sprFirst[4];

private:
    void UpdateSprites();
    void ShowPlaces(int32_t seat);
    void SetButtonLook(int32_t button);
    int32_t PickCpu(int32_t kind, int32_t* mask);
    int32_t CountPickers(int32_t slot) const;
    void SetTutorialBits();
};
