// quizsetmodel.h -- CQuizSetModel: the four-player and doubles quiz set, one scene played on a
// main track and a track per seat, each seat drawn in the shared quiz layer 49 or, in close-up,
// in its own layer 7-10 with the stage behind it
//
//   auto* set = new CQuizSetModel(scrDspMgr, doubles);  // the bank of its set is requested
//   set->SetSeatValue(2, 9930);                         // seat 2's base layer, element 1
//   set->StartSeatCue(1, 1);                            // doubles: cues at 0, 45, 80, 110 frames
//   set->Release();  set->Kill();                        // its owner's stop
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrackHolder;
class CModelObj;

// The main track's layers: 10 the general view, 11 + 2 x seat + female a seat's view, 19 and 20
// two further views, 101 + seat the seat's cue view.
enum QuizSetLayer : int32_t {
    QUIZSET_LAYER_GENERAL = 10,
    QUIZSET_LAYER_SEAT_VIEW = 11,
    QUIZSET_LAYER_VIEW_19 = 19,
    QUIZSET_LAYER_VIEW_20 = 20,
    QUIZSET_LAYER_CUE = 101,
};
// A seat track's base layer is 1 + 2 x seat + female, its close-up layer 11 + 2 x seat + female.
constexpr int32_t QUIZSET_SEAT_BASE = 1;
constexpr int32_t QUIZSET_SEAT_CLOSEUP = 11;
// The close-up value on which all four seats hide the answer tables (doubles).
constexpr int32_t QUIZSET_TABLES_OFF_VALUE = 3800;

class CQuizSetModel : public PnTask {
public:
    // A seat's base value, the frames since it was set and those of the frame before (-1.0 after a
    // change).
    struct SeatState {
        int32_t value = 0;
        float time = 0.0f;
        float prevTime = 0.0f;
    };

    CQuizSetModel(PnTask* parent, int32_t doubles);
    ~CQuizSetModel() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // Once: tracks, model and the avatars' motions go; the object then does nothing.
    void Release();
    // Seats outside 0-3 are ignored by every seat operation.
    void SetSeatValue(int32_t seat, int32_t value);
    void ShowSeatCloseUp(int32_t seat);
    void SetSeatCloseUpValue(int32_t seat, int32_t value);
    void HideSeatCloseUp(int32_t seat);
    void SetMainSeatView(int32_t seat, int32_t value);
    void PlayMainLayer10(int32_t value);
    void PlayMainLayer19(int32_t value);
    void PlayMainLayer20(int32_t value);
    // Mode 0 sets the first cue's values; doubles sets run the cues of modes 1 and 2.
    void StartSeatCue(int32_t seat, int32_t mode);
    void SetMainPause(int32_t flag);
    void SetSeatPause(int32_t seat, int32_t flag);

    CModelObj* m_pModel = nullptr;
    CAnimTrackHolder* m_pMainTrack = nullptr;
    CAnimTrackHolder* m_pSeatTrack[4] = {};
    int32_t m_iLoaded = 0;
    int32_t m_iReleased = 0;
    int32_t m_iDoubles;
    int32_t m_iSeatCloseUp[4] = {};
    int32_t m_iSeatCloseValue[4] = {};
    int32_t m_iMainLayer = -1;
    int32_t m_iCueMode = 0; // 0 none, 1 from the start, 2 from 45 frames
    float m_fCueTime = 0.0f;
    float m_fCuePrevTime = 0.0f;
    SeatState* m_pSeatState[4] = {};

private:
    void Load();
    // Layer l of the main track shown: the others suspended, the track from its start (only when
    // l is not shown already).
    void SwitchMain(int32_t layer);
    // Main layer l with the value, and a cue run ended.
    void ShowMain(int32_t layer, int32_t value);
    void EndCue();
    void StepCues();
    void ReturnPoses();
    void HideTablesOnCloseUps();
    int32_t SeatLayer(int32_t seat, int32_t first) const;
    int32_t SeatDrawLayer(int32_t seat) const;
    bool SeatRuns(int32_t seat) const;
};
