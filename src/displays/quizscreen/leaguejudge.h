// leaguejudge.h -- CLeagueJudge: the league match's 3D judge on the quiz layer 49, in judge mode
// (display type 126) or result mode (127, frozen once 240 frames were counted)
//
//   LeagueJudge_Create(scrDspMgr);  LeagueJudge_StartResult(2, 3);   // kind 2, value 3
//   ... LeagueJudge_Delete();                                          // bank freed, seat 0 still
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrack;
class CModelObj;

class CLeagueJudge : public PnTask {
public:
    explicit CLeagueJudge(PnTask* parent);
    ~CLeagueJudge() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // A new start: the track and model go, the next update builds them in the new mode.
    void Start(int32_t mode);

    CAnimTrack* m_pTrack = nullptr;
    CModelObj* m_pModel = nullptr;
    int32_t m_iMode = 0; // 0 nothing, 1 judge, 2 result
    int32_t m_iJudgeValue = 0;
    int32_t m_iResultKind = 0;
    int32_t m_iResultValue = 0;
    float m_fTime = 0.0f; // counted while a track exists; not reset by a new start

private:
    void BuildTrack();
};

void LeagueJudge_Create(PnTask* parent);
void LeagueJudge_StartJudge(int32_t value);
void LeagueJudge_StartResult(int32_t kind, int32_t value);
// 1 when no judge exists.
int32_t LeagueJudge_IsGone();
void LeagueJudge_Delete();
CLeagueJudge* LeagueJudge_Get();
