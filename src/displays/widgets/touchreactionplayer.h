// touchreactionplayer.h -- plays the touch reactions a selection names on the seats' avatars:
// the action's motion, its effect scene around the avatar and one of its voices at its frame
#pragma once

#include <cstdint>

#include "displays/widgets/touchreaction.h"
#include "resource/rescache.h"

class CModelObj;
class HyMotion;

constexpr int32_t TOUCHPLAYER_IDLE = 12;

class CTouchReactionPlayer {
public:
    explicit CTouchReactionPlayer(const TouchActSelection& selection);
    ~CTouchReactionPlayer();
    CTouchReactionPlayer(const CTouchReactionPlayer&) = delete;
    CTouchReactionPlayer& operator=(const CTouchReactionPlayer&) = delete;

    void LoadAll();
    // Starts slot 0-11 on seat 0-3 (nothing while the entry's motion is not loaded).
    void Play(int32_t seat, int32_t slot);
    void Update();
    void Draw();
    void Step();

    int32_t ReleaseFailedMotion(int32_t seat, int32_t slot);
    int32_t ReleaseFailedScenes(int32_t seat, int32_t slot);
    void StepMotionRequest(int32_t seat, int32_t slot);
    void StepSceneRequest(int32_t seat, int32_t slot);

    // The slot seat 0-3 plays, TOUCHPLAYER_IDLE for none.
    int32_t GetCurrentSlot(int32_t seat) const { return seat >= 0 && seat < 4 ? m_aCurrent[seat] : TOUCHPLAYER_IDLE; }
    int32_t GetId(int32_t seat, int32_t slot) const { return m_Entries[seat][slot].id; }
    int32_t IsSettled() const { return m_pSceneCache == nullptr ? 1 : 0; }

    struct Entry {
        int32_t id;
        HyMotion* motion;
        CModelObj* model;
        int32_t motionRequest;
        int32_t sceneRequest;
        int32_t motionSlot;
        int32_t sceneResourceSlot;
        int32_t sceneDataSlot;
    };
    Entry m_Entries[4][TOUCHACT_SLOTS];
    CModelObj* m_pTrack[4] = {};
    CTouchReactionCustomDataMgr* m_pData = nullptr;
    int32_t m_aCurrent[4];
    float m_aElapsed[4] = {}, m_aPrevElapsed[4] = {};
    int32_t m_aVoice[4], m_aVoiceFrame[4] = {};
    int32_t m_aSnapshot[4];
    CResCacheMotion* m_pMotionCache = nullptr;
    CResCacheData* m_pSceneCache = nullptr;
    int32_t m_aMale[4] = {1, 1, 1, 1};

private:
    void ServiceLoads();
    // The draw (true) or the second-pass step of every playing seat's effect.
    void ForPlaying(bool draw);
    void Stop(int32_t seat);
};
