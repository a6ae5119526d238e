// chreffect.h -- the character effects task CChrEffect: 24 effect models from the base banks and
// the tracks that play their scenes on the seats' avatars
//
//   ChrEffect_Create(root);   ChrEffect_Play(seat, 14);   // a thinking cloud over the seat
//   ChrEffect_Play(seat, -1);                              // its main, fire and extra tracks stop
//
// The free functions are declared in chara.h and charaflow.h; this header is the task's inside,
// for its tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "displays/chara/chreffectnames.h"
#include "framework/task/pntask.h"

class CAnimTextureSet;
class CAnimTrack;
class CModelObj;

constexpr int32_t CHR_EFFECT_MODELS = 24;
constexpr int32_t CHR_EFFECT_FIRST = -3;
constexpr int32_t CHR_EFFECT_NONE = -4;

class CChrEffect : public PnTask {
public:
    explicit CChrEffect(PnTask* parent);
    ~CChrEffect() override;
    void UpdatePost() override;
    void Draw() override;
    void Draw2() override;

    void BuildModels();
    // Seat 0-3, id -3..73.
    void Play(int32_t seat, int32_t id);
    // A track on the model's scene (null when the model is missing or the scene does not bind).
    CAnimTrack* Start(int32_t model, int32_t scene, int32_t seat, bool withAvatar);
    // The player icon (model 3) shows the name tag: its texture slots the data leaves open take
    // draw layer 24's render target (nothing without the model or the target).
    void BindNameTexture();

    CModelObj* m_apModel[CHR_EFFECT_MODELS] = {};
    CAnimTrack* m_apMain[4] = {};
    CAnimTrack* m_apFire[4] = {};
    CAnimTrack* m_apMask[4] = {};
    CAnimTrack* m_apIcon[1] = {};
    CAnimTrack* m_apExtra[4] = {};
    CAnimTrack* m_apReaction[4] = {};
    float m_fFireTime = 0.0f;
    int32_t m_iModelsBuilt = 0;
    char m_acName[32];
    int32_t m_iShowName = 0;
    // Layer 24's target as a texture resource of the icon model (owned; the GL texture is the
    // layer's); null until the icon first plays.
    CAnimTextureSet* m_pNameTexture = nullptr;
    // The effect each seat was last asked to play (CHR_EFFECT_NONE before any), with or without
    // a model to play it.
    int32_t m_aiRequested[4] = {CHR_EFFECT_NONE, CHR_EFFECT_NONE, CHR_EFFECT_NONE, CHR_EFFECT_NONE};

private:
    // Each running track placed on its seat (the update's order, or the draws'), then fn(slot).
    template <class Fn>
    void EachTrack(bool drawOrder, Fn fn);
};

CChrEffect* ChrEffect_Get();
// Model 0-23's bank and name (null and "" outside), id 0-73's scene name (null for 31-46).
void ChrEffect_ModelName(int32_t model, const char** bank, char name[64]);
const char* ChrEffect_SceneName(int32_t id);
