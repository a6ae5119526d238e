// tatou.h -- CAnswerPanelTatou: the multiple-answer panel (eight or ten answer buttons, several of
// them correct; the player picks a set). Its selection is a bit mask (bit i = choice i), or in the
// doubles single-pick layout the one chosen index.
//
//   panel = new CAnswerPanelTatou(mode);        // the layout from the current quiz kind
//   panel->LoadQuestion(id, int64_t(seed));     // the number of correct choices drawn from the seed
//   panel->Command(ANSCMD_CHOICES_ON, 0, 0); panel->Command(ANSCMD_INPUT_ON, 0, 0);
//   ... panel->m_bDecided, panel->Judge() (1 correct so far, 2 a wrong one, 3 complete)
#pragma once

#include <cstdint>

#include "quiz/modes/quizparts.h"
#include "quiz/panels/answerpanel.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

// Layouts by the quiz kind.
enum TatouLayout : int32_t { TLAYOUT_PAIR_COUNT = 0, TLAYOUT_STANDARD = 1, TLAYOUT_SINGLE_PICK = 2 };

// Display states of a choice button.
enum TatouState : int32_t {
    TSTATE_NONE = 0,
    TSTATE_HIDDEN = 1,
    TSTATE_APPEAR = 2,
    TSTATE_OPEN = 3,
    TSTATE_OPEN_OFF = 4,
    TSTATE_TAKEN = 5,
    TSTATE_DISABLED = 6,
    TSTATE_SELECTED = 7,
    TSTATE_SELECTED_HELD = 8,
    TSTATE_LEAVE = 9,
};

// Commands of this panel beyond the base's.
enum TatouCommand : int32_t {
    TATOUCMD_POINT = 16,
    TATOUCMD_TOUCHED_OFF = 17,
    TATOUCMD_DECIDE = 19,
    TATOUCMD_SELECT_NUM = 20,
    TATOUCMD_HIT_NUM = 21,
    TATOUCMD_MISS_NUM = 22,
    TATOUCMD_CORRECT_OPEN = 23,
    TATOUCMD_CORRECT_NUM = 24,
    TATOUCMD_BALLOON = 35,
};

constexpr int32_t TATOU_CHOICES = 10;

class CAnswerPanelTatou : public CAnswerPanel {
public:
    explicit CAnswerPanelTatou(PnTask* parent);
    ~CAnswerPanelTatou() override;

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override;
    void ResetSelect() override;
    int32_t IsInputDone() override { return m_bChanged; }
    int32_t Judge() override;
    int32_t GetSelect() override;
    void Select(int32_t value) override;
    void DisableChoices(int32_t mask) override;
    void SetRemoteSelect(int32_t mask) override;
    void CpuSelect() override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    // The number of correct choices a question gets: by the quiz kind, level and league's table, and
    // the seed (the same on every cabinet).
    static int32_t DrawCorrectNum(int32_t kind, int32_t level, int32_t league, uint64_t seed);

    // The open, correct-open, hit and miss counts over the choices in use, as the judge takes them.
    void Recount();
    void SetChoiceState(int32_t i, int32_t state);
    void SetDecideState(int32_t state);
    // The slot position of choice i (0 when the layout has no such element).
    void SlotPos(int32_t i, int32_t* x, int32_t* y);

    CPressHint m_Pointer;
    CTouchArea m_TouchArea;
    CSpriteGroup m_Group;
    int32_t m_iLayout = TLAYOUT_STANDARD;
    float m_fBlinkClock = 0.0f;
    int32_t m_iOpenNum = 0;
    int32_t m_iSelectMax = 3;
    int32_t m_iSelectRest = 0;
    int32_t m_iCorrectOpen = 0;
    int32_t m_iCorrectNum = 0;
    int32_t m_iChoiceNumInit = 8;
    int32_t m_iChoiceNum = 8;
    int32_t m_iSelectNum = 0;
    int32_t m_iHitNum = 0;
    int32_t m_iMissNum = 0;
    int32_t m_bEnable[TATOU_CHOICES] = {};
    int32_t m_bSelect[TATOU_CHOICES] = {};
    int32_t m_iChoiceState[TATOU_CHOICES] = {};
    int32_t m_iDecideState = 0;
    int32_t m_bChanged = 0;
    int32_t m_bFrameOpen = 0;
    int32_t m_bResultOpen = 0;
    int32_t m_bGuideOpen = 0;
    int32_t m_bBalloonOpen = 0;
    int32_t m_iBalloonNo = 0;
    int32_t m_bCpuFirstDone = 0;
    int32_t m_bSinglePick = 0;
    int32_t m_bCpuPrepared = 0;
    int32_t m_iCpuPickNum = 0;
    int32_t m_iCpuPick[TATOU_CHOICES] = {};
    int32_t m_iTouchedOff = -1;
    int32_t m_iPointed = -1;
    int32_t m_iTouchWait = 0;

private:
    CSprite* Button(int32_t i) { return m_Group.GetSprite(kFirstButton + i); }
    CSprite* DecideButton() { return m_Group.GetSprite(kDecideButton); }
    bool IsCorrect(int32_t i);
    // The open look of a deselected enabled choice: input on or off.
    int32_t OpenState() const { return m_bInputActive ? TSTATE_OPEN : TSTATE_OPEN_OFF; }
    void SelectChoice(int32_t i);
    void DeselectChoice(int32_t i);
    void TouchChoice(int32_t i);
    void DecideNow();
    void RefreshCounter();
    void ShowFrame(int32_t open);
    void ShowInputGuide(int32_t on);
    void ShowResult(int32_t open, int32_t value);
    void CloseResult();
    void OpenBalloon(int32_t n);
    void CloseBalloon();
    void DrawChoices();
    int32_t CpuPickNumber(int32_t open, int32_t offset);
    int32_t CpuDrawChoice(int32_t first, int32_t success);
    void CpuShuffle();

    static constexpr int32_t kFirstButton = 6;
    static constexpr int32_t kDecideButton = 16;
};
