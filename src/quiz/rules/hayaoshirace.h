// hayaoshirace.h -- CHayaoshiRace: the two-player press race of the buzzer quizzes: who pressed
// first, both press times in 1/100 s on the point panel, the press effects and the verdict
//
//   m_Hayaoshi.StartPlanned();           // the first race of a question (Start(elapsed) later ones)
//   each frame: m_Hayaoshi.Update();     // own press, rival or CPU press, decision
//   if (m_Hayaoshi.IsEnd()) ... m_Hayaoshi.m_iResult  (1 own, 2 rival, 3 nobody)
//
// Against a CPU (or nobody) the race decides itself: the lower time wins, equal times go to the
// own player. Against another cabinet the game master's quiz-finish synchronisation decides and
// both cabinets act on its verdict.
#pragma once

#include <cstdint>

#include "quiz/modes/quizparts.h"
#include "render/sprites/spritegroup.h"

// Race states.
enum HayaoshiRaceState : int32_t {
    HRACE_IDLE = 0,
    HRACE_RUNNING = 1,
    HRACE_REVEAL = 2,
    HRACE_REACTION = 3,
    HRACE_SHOW = 4,
    HRACE_TIMEOUT = 5,
    HRACE_DONE = 6,
};
// Press kinds.
enum HayaoshiPressKind : int32_t { HPRESS_SLOW = 0, HPRESS_FAST = 1, HPRESS_SWITCH = 2 };

class CHayaoshiRace : public CQuizPointPanel {
public:
    CHayaoshiRace();
    ~CHayaoshiRace();
    CHayaoshiRace(const CHayaoshiRace&) = delete;
    CHayaoshiRace& operator=(const CHayaoshiRace&) = delete;

    // A new race from elapsed frames of the question (a restart after a miss, or the next card).
    void Start(float elapsed);
    // The first race of a question: the CPU's press time planned for the quiz kind.
    void StartPlanned();
    void Update();
    void Draw();
    // The own side's time ran out without a press: told to the other cabinet once.
    void Timeout();
    // The press effect of side 0 (own) or 1 (rival), as the tutorial shows it.
    void ShowPressEffect(int32_t side);
    void EndInput();

    // A press of either side is registered, or the own touch is being classified.
    int32_t IsPressed() const { return (m_bPressed || m_bSelfDone || m_bRivalDone || m_bTouched) ? 1 : 0; }
    int32_t IsEnd() const { return m_bEnd; }

    CSpriteGroup m_Group; // layout row 20: 0 the own press flash, 1 the rival's
    int32_t m_iSelfTime = 0;
    int32_t m_iSelfResult = 0;
    int32_t m_bSelfDone = 0;
    int32_t m_iRivalTime = 0;
    int32_t m_iRivalResult = 0;
    int32_t m_bRivalDone = 0;
    int32_t m_iWinTime = -1;
    int32_t m_bPressed = 0;
    int32_t m_bEnd = 0;
    int32_t m_bTimeout = 0;
    int32_t m_bShowDiff = 0;
    int32_t m_bCpuByMode = 0;
    int32_t m_bCpuPress = 0;
    float m_fElapsed = 0.0f;
    int32_t m_iState = HRACE_IDLE;
    int32_t m_iResult = 0;
    float m_fStateTime = 0.0f;
    float m_fCpuLimit = 99999.0f;
    int32_t m_bTouched = 0;
    float m_fHoldWindow = 0.0f;
    int32_t m_bCpuAfterSelf = 0;
    int32_t m_bCpuCountdown = 0;
    int32_t m_iCpuCountdown = 0;
    int32_t m_bCpuHold = 0;
    int32_t m_bWin = 0;
    int32_t m_bLogged = 0;

private:
    void ClearRace();
    void OwnPress(float dt);
    void RivalPress();
    void DecideOwn(int32_t kind);
    void Decide();
    void PressEffect(int32_t side, int32_t kind);
    int32_t Shown(int32_t value) const;
    void SetState(int32_t state);
};

// The buzzer quiz's name of the race: its Start is StartPlanned, Restart is Start (elapsed) and
// TimeOver is Timeout.
using CBuzzerRace = CHayaoshiRace;
