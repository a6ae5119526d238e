// tsumikasane.h -- CTsumikasaneSystem: the rules of the four-player multiple-answer count quiz: 8
// or 10 places of a multiple-answer question drawn by the party's seed, each member's decided bit
// mask, the count (0 as soon as one marked place is wrong), the places by count, the stacking order
// of each member's marks, the survival losers and the CPU's marks
//
//   m_pSystem = new CTsumikasaneSystem(mode);
//   m_pSystem->SetQuestion(&question, seed, tutorial); m_pSystem->ShowButtons();
//   ... SetSelectID(member, mask); CountUndecided() == 0 -> Judge();
//   m_pSystem->m_iResult[m] (1 a wrong mark, 2 nothing, 3-6 first to fourth by count)
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "graphicscore/jbvector.h"
#include "quiz/rules/internal/markboard.h"
#include "quiz/rules/internal/pickweight.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

class CQuizQuestion;
class CWordSelectPanel;
class HyBase;

// One place; in a picture question it owns its picture and its credit line.
struct CTsumikasaneChoice {
    char m_szText[64];
    int32_t m_iCorrect;
    int32_t m_iSelected;  // the own member's toggle
    int32_t m_iCpuPicked; // scratch of GetCPUSelectID
    HyBase* m_pPicture;
    PnString m_strCredit;
};

class CTsumikasaneSystem : public PnTask, public rulepick::MarkBoardState<CTsumikasaneChoice, 10> {
public:
    explicit CTsumikasaneSystem(PnTask* parent);
    ~CTsumikasaneSystem() override;

    void Update() override;
    void Draw() override;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial);
    // Toggles the own mark of a place.
    void SetSelect(int32_t button);
    int32_t GetSelectMask() const;
    void SetSelectID(int32_t member, int32_t mask);
    int32_t GetSelectID(int32_t member) const;
    // The own marks decided as they stand; with nothing marked the two time-out sounds.
    void TimeUp();
    int32_t GetCPUSelectID(int32_t member, int32_t* count);
    int32_t CountUndecided() const;
    void Judge();
    // The member's marked places; with stopAtWrong 0 as soon as one is wrong. 0 outside 0-3.
    int32_t GetCorrectCount(int32_t member, int32_t stopAtWrong) const;
    int32_t GetMaxCount(int32_t stopAtWrong) const;
    // The member's marked places of a kind (-1: all).
    int32_t CountSelected(int32_t member, int32_t kind) const;
    int32_t IsDraw() const;
    int32_t IsLoser(int32_t member) const;
    int32_t CountFinished() const;
    // A mask the board holds: bits of places in use only.
    int32_t IsMask(int32_t mask) const { return mask >= 0 && mask < (1 << m_iChoiceNum); }
    const char* GetQuestionText() const { return m_szQuestion; }

    // ---- the stacking screen (the asset group "quiz_v2_tsumikasane")
    void LoadLayout();
    void ShowButtons();
    void HideButtons();
    void ShowWait();
    void UpdateWait();
    void HideWait();
    void ShowOwnStack();
    void ShowStacks();
    // One level of every unfinished stack with its stacking sound.
    void StackStep(int32_t level);
    // Judges one level: circles and crosses, a stack stops at its first wrong mark.
    void RevealStep(int32_t level);
    void ShowResultNumbers();
    void PopResultNumbers();
    // 1 once the numbers have landed (20 frames).
    int32_t MoveResultNumbers();
    void ShowResultEffects();
    void ShowDraw();
    void HideDraw();
    void HidePerfect();
    void HideStacks();
    void HideResultNumbers();
    void SetDivider(int32_t on) { m_iDivider = on; }
    void ResetStacks();

    CWordSelectPanel* m_pWordPanel = nullptr; // a word-format question's sentence; owned
    int32_t m_iPictureMode = 0;
    int32_t m_iWordMode = 0;
    jbVector m_vStackPos[4][SLOTS] = {};   // by position and level: where the answer frame is drawn
    jbVector m_vStackSpeed[4][SLOTS] = {}; // collapse velocity
    int32_t m_iStackOrder[4][SLOTS] = {};
    int32_t m_iStackShown[4][SLOTS] = {}; // by position and level: stacked on screen
    int32_t m_iResult[4] = {};
    int32_t m_iStackStep = 0;
    int32_t m_iStopped[4] = {};
    int32_t m_iFinished[4] = {};
    int32_t m_iSitOut[4] = {};
    int32_t m_iDivider = 0;
    int32_t m_iQuestionSet = 0;
    float m_fNumberTime = 0.0f;
    jbVector m_vResultPos[4] = {};
    jbVector m_vResultSpeed[4] = {};
    float m_fResultDelay[4] = {};
    // The picture on each position's stack: the place (+100 a wrong answer), -1 none; the previous
    // one fading out with its alpha; the picture's smoothed y (-1 before its first frame).
    int32_t m_iPictureTop[4] = {-1, -1, -1, -1};
    int32_t m_iPictureFade[4] = {-1, -1, -1, -1};
    float m_fPictureAlpha[4] = {};
    int32_t m_iPictureY[4] = {-1, -1, -1, -1};
    // The picture decide button (the layout's item 20) was pressed.
    int32_t m_iPictureDecided = 0;

    CSpriteGroup m_grpPicture; // the picture-select layout (row 71)
    CSprite m_sprBase;
    CSprite m_sprText;
    CSprite m_sprPosButton; // places the buttons (elements 0-9) and the decide button (10)
    CSprite m_sprButton[SLOTS];
    CSprite m_sprDecide;
    CSprite m_sprWait;
    CSprite m_sprPosAnswer;
    CSprite m_sprPosResult;
    CSprite m_sprBoard[4];
    CSprite m_sprCountNumber[4];
    CSprite m_sprAnswerFrame[4][SLOTS];
    CSprite m_sprMaru[4][SLOTS];
    CSprite m_sprBatu[4][SLOTS];
    CSprite m_sprResultNumber[4];
    CSprite m_sprWinEffect[4];
    CSprite m_sprPerfect[4];
    CSprite m_sprDraw;
    CSprite m_sprPictureFrame[4]; // the frame of the picture on a stack

private:
    void UpdateScreen();
    void ShowStack(int32_t pos);
    int32_t IsOut(int32_t pos) const;
    int32_t Higher(int32_t member) const;
    int32_t Survivors() const;
    // The layout's decide button (item 20), null without the layout.
    CSprite* PictureDecide();
    void PictureDecideLook(int32_t any);
    // The picture on the position's stack starts fading out.
    void FadePicture(int32_t pos);
    // The pictures on the stacks and the fading ones, above the stack tops.
    void DrawStackPictures(const float* stackTop);
};

// The stacking sound of a stack level 0-9 ("se/k_tsumiage1.adx" ... "se/k_tsumiage10.adx"), shared
// by the four-player and the doubles stacking screens; other levels play level 0's.
void Tsumikasane_PlayStackSound(int32_t level);
