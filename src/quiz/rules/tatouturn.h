// tatouturn.h -- CTatouTurnSystem: the rules of the four-player turn survival quiz: a board of eight
// places, four of them correct, drawn by the party's seed; per member the turn's selection (a place
// or 8, the drop), result, turn points and out flag; the judging of the turn member and the CPU's
// selection
//
//   m_pSystem = new CTatouTurnSystem(mode);
//   m_pSystem->SetQuestion(&question, seed, tutorial); m_pSystem->ShowBoard();
//   each turn: SetTurn(member) ... SetSelectID(member, sel) -> Judge(); ApplyResult(); ClearPoints();
//   ResetTurn() while CountRemaining(0) > 0 && CountRemaining(1) > 0 && !IsDropped(-1)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "quiz/rules/internal/markboard.h"
#include "quiz/rules/internal/pickweight.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

class CQuizQuestion;
class CWordSelectPanel;

struct CTatouTurnChoice {
    char m_szText[64];
    int32_t m_iCorrect;
    int32_t m_iChoiceIndex;
    int32_t m_iOpened;
};

class CTatouTurnSystem : public PnTask, public rulepick::RuleBoardState<CTatouTurnChoice, 8> {
public:
    static constexpr int32_t DROP = 8;

    explicit CTatouTurnSystem(PnTask* parent);
    ~CTatouTurnSystem() override;

    void Update() override;
    void Draw() override;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial);
    void SetSelectID(int32_t member, int32_t selection);
    int32_t GetSelectID(int32_t member) const;
    int32_t GetCPUSelectID(int32_t member);
    // The own member's time ran out: a drop.
    void TimeUp();
    // Moves the turn marker to the member; the own member's turn voice.
    void SetTurn(int32_t member);
    void Judge();
    void ApplyResult();
    void ResetTurn();
    void ClearPoints();
    // Unopened places: kind -1 all, 0 wrong, 1 correct.
    int32_t CountRemaining(int32_t kind) const;
    // The member's out flag; any other value: 1 only when all four are out.
    int32_t IsDropped(int32_t member) const;
    int32_t CountSurvivors() const;
    // A selection the board takes: a place in use or the drop.
    int32_t IsSelection(int32_t selection) const
    {
        return selection == DROP || (selection >= 0 && selection < m_iChoiceNum);
    }
    const char* GetQuestionText() const { return m_szQuestion; }

    // ---- the board screen
    // Creates the sprites of the asset group "quiz_v2_tatou_turn"; m_iLoaded 1.
    void LoadLayout();
    void ShowBoard();
    void UpdateAnswerNum();
    void StartTouch();
    void StopTouch() { m_iTouchMode = 0; }
    void ShowWait();
    void HideWait();
    void ShowTextWindow();
    void HideTextWindow();
    void HideYourTurn();
    void ShowPointChance();
    void HidePointChance();
    void ShowEnd();
    void HideEnd();

    CWordSelectPanel* m_pWordPanel = nullptr; // a word-format question's sentence; owned
    int32_t m_iWordMode = 0;
    int32_t m_iPoint[4] = {};
    int32_t m_iDrop[4] = {};
    int32_t m_iResult[4] = {};
    int32_t m_iTurnMember = -1;
    // The turn marker's pair of display positions (slot 90 reads it).
    int32_t m_aiTurnPair[2] = {-1, -1};

    CSprite m_sprBase;
    CSprite m_sprPos; // places the buttons (elements 1-8) and the drop button (9); never drawn
    CSprite m_sprButton[SLOTS];
    CSprite m_sprDropButton;
    CSprite m_sprWait;
    CSprite m_sprAnswerNum;
    CSprite m_sprArrow;
    CSprite m_sprYourTurn;
    CSprite m_sprTextWindow;
    CSprite m_sprEnd;
    CSprite m_sprPointChance;
    CSprite m_sprBlack[4];

private:
    void AttachWordSprites();
    void BlackOut(int32_t member);
    void TouchStep();
};
