// quizcutincamera.h -- CQuiz4PCutInCamera: the four-player buzzer quiz's cut-in pictures, each
// seat's avatar photographed in four expressions into sixteen small render targets (layers
// 25-40, one shot a frame, the seat-motion slots 70-73 paused meanwhile), and the seat boards
// that mark a seat in the cut-in (layer 50)
//
//   auto* cam = new CQuiz4PCutInCamera(scrDspMgr, doubles);   // display type 69's start
//   ... cam->m_iState == QUIZCUTIN_DONE                        // the shots are in their targets
//   cam->ShowBoard(2, 2, 210, 1);  cam->HideBoard(2);          // the seat cameras' boards
//   cam->Release();  cam->Kill();                              // its display's stop
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrack;
class CModelObj;

enum QuizCutInState : int32_t {
    QUIZCUTIN_PREPARING = 0,
    QUIZCUTIN_SHOOTING = 1,
    QUIZCUTIN_DONE = 2,
};

// The target of seat s's shot k (0-3): layer 25 + s + 4 k.
constexpr int32_t QUIZCUTIN_FIRST_LAYER = 25;
constexpr int32_t QUIZCUTIN_SHOTS = 16;
constexpr int32_t QuizCutIn_ShotLayer(int32_t seat, int32_t shot) { return QUIZCUTIN_FIRST_LAYER + seat + 4 * shot; }

class CQuiz4PCutInCamera : public PnTask {
public:
    CQuiz4PCutInCamera(PnTask* parent, int32_t doubles);
    ~CQuiz4PCutInCamera() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // Seat 0-3 (others are refused with a log line): the board of the type (0-3) with its draw
    // priority, the second panel layer too when asked; a seat that has its board takes the value.
    void ShowBoard(int32_t seat, int32_t type, int32_t priority, int32_t secondLayer);
    void HideBoard(int32_t seat);
    int32_t IsBoardShown(int32_t seat) const;
    // Once: shots, boards, models and the sixteen targets go (the motion slots resume when it was
    // shooting); the object then does nothing until its owner's kill is swept.
    void Release();

    CModelObj* m_pModel = nullptr;
    CAnimTrack* m_pShotTrack = nullptr;
    int32_t m_iShot = 0;
    int32_t m_iShotSeat = -1;
    int32_t m_iState = QUIZCUTIN_PREPARING;
    CModelObj* m_pBoardModel = nullptr;
    CAnimTrack* m_pBoardTrack[4] = {};
    int32_t m_iBoardPrio[4] = {};
    int32_t m_iDoubles;
    int32_t m_iReleased = 0;

private:
    // The next shot into its target: false once seat 3's fourth shot was taken.
    bool ShootNext();
    void EndShots();
    int32_t ShotLayer() const { return QuizCutIn_ShotLayer(m_iShotSeat, m_iShot); }
    bool Shooting() const;
};
