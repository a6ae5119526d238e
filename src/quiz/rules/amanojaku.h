// amanojaku.h -- CAmanojakuSystem: the rules of the four-player avoid-the-same-answer quiz: a board
// of 6, 8 or 10 places drawn from a multiple-answer question by the party's seed, one pick per
// member, the judging by how many members shared a correct pick, and the CPU's pick
//
//   m_pSystem = new CAmanojakuSystem(mode);          // a child task of the mode
//   m_pSystem->SetQuestion(&question, seed, tutorial); m_pSystem->ShowButtons();
//   ... SetSelectID(member, pick) for the others; CountUndecided() == 0 -> Judge();
//   m_pSystem->m_iResult[m] (1 wrong, 2 none, 3-6 correct by 4..1 pickers)
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

class CQuizQuestion;
class HyBase;

// One place of the board; it owns its picture and its credit line.
struct AmanojakuSlot {
    char m_szText[64];
    PnString m_pCredit;
    int32_t m_bCorrect;
    HyBase* m_pPicture;
};

class CAmanojakuSystem : public PnTask {
public:
    static constexpr int32_t SLOTS = 10;
    static constexpr int32_t NO_ANSWER = 10;

    explicit CAmanojakuSystem(PnTask* parent);
    ~CAmanojakuSystem() override;

    void Update() override;
    void Draw() override;
    // Builds the board's sprites (the constructor does).
    void LoadLayout();

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial);
    // Opens the own touch input.
    void ShowButtons();
    void SetSelectID(int32_t member, int32_t pick);
    int32_t GetSelectID(int32_t member) const;
    int32_t CountUndecided() const;
    // The own member's time ran out: the two sounds and the pick "no answer".
    void TimeUp();
    int32_t GetCPUSelectID(int32_t member);
    void Judge();
    // Members (that one included) holding the same pick: 1-4; 0 outside 0-3.
    int32_t GetSameAnswerNum(int32_t member) const;
    // 4 for no answer, else the member number of the leftmost position with the same pick.
    int32_t GetDispColorType(int32_t position) const;
    int32_t HasUniqueCorrect() const;
    const char* GetQuestionText() const { return m_szQuestion; }
    // A pick the board holds: a place or "no answer".
    int32_t IsPick(int32_t pick) const { return (pick >= 0 && pick < m_iSlotNum) || pick == NO_ANSWER; }

    // ---- the board's looks, in the order the mode calls them
    void ShowWait();
    void UpdateWaitCount();
    void CloseWait();
    void HideButtons();
    void ShowCards();
    void OpenAnnounce();
    void TurnCards();
    void ShowNoDup();
    void CloseAnnounce();
    void SettleNoDup();
    void ShowResultMarks();
    void CloseNoDup();
    void CloseCards();
    // The frame of clip 6 of an answer card for a colour class.
    static int32_t ColourFrame(int32_t colourClass);

    int32_t m_bLoaded = 0;
    int32_t m_bPicture = 0;
    CQuizQuestion* m_pQuestion = nullptr;
    char m_szQuestion[1024] = {};
    AmanojakuSlot m_Slot[SLOTS] = {};
    int32_t m_iPickWeight[64] = {};
    int32_t m_iSeed = 0;
    int32_t m_iSlotNum = 6;
    int32_t m_bTutorial = 0;
    int32_t m_bInputEnable = 0;
    int32_t m_iSelectID[4] = {-1, -1, -1, -1};
    int32_t m_iResult[4] = {};
    int32_t m_bCardsTurned = 0;
    int32_t m_bResultShown = 0;
    int32_t m_bQuestionSet = 0;
    CTouchArea m_TouchArea;
    // The screen: the picture board (layout row 71), the text board's base, button locators and
    // buttons, the question frame, the waiting sign, the card locators, cards, no-duplicate marks,
    // the announcement and the cards' picture frames.
    CSpriteGroup m_PicGroup;
    CSprite m_Base;
    CSprite m_PosButton;
    CSprite m_Button[SLOTS];
    CSprite m_Text;
    CSprite m_Wait;
    CSprite m_Pos;
    CSprite m_AnswerCard[4];
    CSprite m_NoDup[4];
    CSprite m_CardOpen;
    CSprite m_PicFrame[4];

private:
    void ShowPick(int32_t slot);
    void DrawButtonTexts();
    void DrawPictureButtons();
    void DrawCards();
};
