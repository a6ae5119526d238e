// quizobjgroup.h -- CQuizObjGroup: the four-player and doubles round-result scene, one camera and
// set model played on a main track and a track per display seat in the quiz layer 49, fed with
// element values by the round-result displays (types 101-105)
//
//   auto* g = new CQuizObjGroup(scrDspMgr, doubles);   // its bank loaded at once, the model built
//   g->SetSeatValue(1, 3);  g->SetSeatPause(1, 1);  g->Kill();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrackHolder;
class CModelObj;

class CQuizObjGroup : public PnTask {
public:
    CQuizObjGroup(PnTask* parent, int32_t doubles);
    ~CQuizObjGroup() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    void SetMainPause(int32_t flag);
    void SetMainValue(int32_t value);
    // Seats outside 0-3 are ignored.
    void SetSeatPause(int32_t seat, int32_t flag);
    void SetSeatValue(int32_t seat, int32_t value);
    // The bank of the scene (four-player or doubles).
    const char* Bank() const;

    int32_t m_iDoubles;
    int32_t m_iLoaded = 0;
    CModelObj* m_pModel = nullptr;
    CAnimTrackHolder* m_pMainTrack = nullptr;
    CAnimTrackHolder* m_pSeatTrack[4] = {};

private:
    int32_t SeatLayer(int32_t seat) const;
};
