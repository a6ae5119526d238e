// chrsurvival.h -- CChrMotion: the survival battle's reaction scenes (surprise, three grades of
// relief and of falling, each male and female) played once on a seat's avatar
//
//   ChrMotion_Create(match);                                  // the bank "survival_battle" asked for
//   ChrMotion_PlayMotion(seat, ChrMotion_GetMotionIndex(code, ChrMgr_IsMale(seat)));
//   ChrMotion_Destroy();                                      // the match's end
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrack;
class CModelObj;

constexpr const char* CHR_SURVIVAL_BANK = "survival_battle";
// Reaction indexes 0-14; 15 none.
constexpr int32_t CHR_SURVIVAL_REACTIONS = 15;
constexpr int32_t CHR_SURVIVAL_NONE = 15;

// The scene of a reaction index, null for an index without one (0, 2 and anything outside 0-14);
// "pm" the male, "pw" the female form (shared with the development data's writer).
inline const char* ChrMotion_SceneName(int32_t index)
{
    constexpr const char* kScenes[CHR_SURVIVAL_REACTIONS] = {
        nullptr,
        "wzv3_bt_chara_pm_4p_surprise_01",
        nullptr,
        "wzv3_bt_chara_pm_4p_relief_01",
        "wzv3_bt_chara_pw_4p_relief_01",
        "wzv3_bt_chara_pm_4p_relief_02",
        "wzv3_bt_chara_pw_4p_relief_02",
        "wzv3_bt_chara_pm_4p_relief_03",
        "wzv3_bt_chara_pw_4p_relief_03",
        "wzv3_bt_chara_pm_4p_fall_01",
        "wzv3_bt_chara_pw_4p_fall_01",
        "wzv3_bt_chara_pm_4p_fall_02",
        "wzv3_bt_chara_pw_4p_fall_02",
        "wzv3_bt_chara_pm_4p_fall_03",
        "wzv3_bt_chara_pw_4p_fall_03",
    };
    return index >= 0 && index < CHR_SURVIVAL_REACTIONS ? kScenes[index] : nullptr;
}

class CChrMotion : public PnTask {
public:
    explicit CChrMotion(PnTask* parent);
    ~CChrMotion() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;
    void Play(int32_t seat, int32_t index);

    CAnimTrack* m_apTrack[4] = {};
    CModelObj* m_apModel[CHR_SURVIVAL_REACTIONS] = {};
    int32_t m_iLoaded = 0;
};

CChrMotion* ChrMotion_Get();
int32_t ChrMotion_IsReady();
// The reaction of a request code (compared by tens) for a male or female seat, 15 for a code
// without one.
int32_t ChrMotion_GetMotionIndex(int32_t code, int32_t male);
// Starts the reaction on the seat (a playing one is replaced); nothing without the task, for a
// hidden seat, index 15 or an index without a scene.
void ChrMotion_PlayMotion(int32_t seat, int32_t index);
void ChrMotion_Destroy();
