// victorycamera.cpp -- the victory staging: its banks and models, the steps on their timers and
// the four tracks drawn on the screen-space layer (the overlay on the screen-text layer)
#include "displays/widgets/victorycamera.h"

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "player/playerdata.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// The one live instance. The constructor sets it, and the destructor or VictoryCamera_Delete
// clears it.
CVictoryCamera* g_victoryCamera = nullptr;

constexpr char kVictoryBank[] = "victory";
constexpr int32_t kModelLayer = 49, kOverlayLayer = 61;
constexpr int32_t kOverlayLightSet = 4, kStageLightSet = 3;
constexpr int32_t kBarPart = 3;
constexpr int16_t kLampPattern = 22;
constexpr int32_t kElement = 1;
constexpr int32_t kCommonLayer = 100;
constexpr int32_t kStageMarkedLayer = 7;
// The overlay's layers: the two the value goes into, and the title layers a skip switches off.
constexpr int32_t kOverlayValueLayers[2] = {10, 11};
constexpr int32_t kOverlaySkipLayers[2] = {11, 21};

// A stage: its bank, model files, scene and light scene, and the value its scenes add to the league.
struct VictoryStage {
    const char* bank;
    const char* scenePath;
    const char* resourcePath;
    const char* scene;
    const char* lightScene;
    // Added to the player's league in SetSceneValues: league 5 gives 4005 on stage01 and 1005 on
    // stage02.
    int32_t valueBase;
};
const VictoryStage kStages[2] = {
    {"stage01", "stage01/VBD/map_stage01", "stage01/VBR/map_stage01", "map_stage01", "wz_bt_map_stage01_light_rst_win",
     4000},
    {"stage02", "stage02/VBD/map_stage02", "stage02/VBR/map_stage02", "map_stage02", "wz_bt_map_stage02_light_victory",
     1000},
};

// The music by variant: 0 the usual, any other the second one.
constexpr int32_t kBgm[2] = {37, 90};
constexpr char kCheerSound[] = "se/Kansei_Long.adx";
constexpr int32_t kCheerColumn = 288;
constexpr char kAnnouncerVoice[] = "system_mirk/mirk_000000018.adx";
constexpr int32_t kAnnouncerColumn = 1301;

void SendBar(int32_t command)
{
    const GeneralBarParam p(1);
    GeneralBar_SendCommand(kBarPart, command, &p);
}

void ClearSeatMotions()
{
    // Only seats 0 and 1 are cleared. This happens both at set-up and in the destructor.
    for (int32_t seat = 0; seat < 2; ++seat) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
}

// A track of the model bound to the named scene of the loaded banks (null when either is missing).
CAnimTrack* SceneTrack(CModelObj* model, const char* scene)
{
    const int32_t index = DataBankMgr_GetAnimIndex(scene);
    return index < 0 ? nullptr : ModelObj_NewTrack(model, index);
}

// SceneTrack can return null, so this helper and the two after it skip a null track and their
// callers need no checks.
void UpdateOn(int32_t layer, CAnimTrack* track, float dt)
{
    if (track != nullptr) {
        QuizDrawScope scope(layer);
        track->Update(dt);
    }
}

void StepOn(int32_t layer, CAnimTrack* track)
{
    if (track != nullptr) {
        QuizDrawScope scope(layer);
        track->Step();
    }
}

void Queue(CAnimTrack* track)
{
    if (track != nullptr) {
        HyDrawModel(track);
    }
}

} // namespace

// Only requests the banks and reads the player's value; the models are built by SetUp once Update
// finds the banks loaded. Without player data the league counts as 1.
CVictoryCamera::CVictoryCamera(PnTask* parent, int32_t variant) : PnTask(parent), m_iVariant(variant)
{
    g_victoryCamera = this;
    DataBankMgr_ReqLoad(kVictoryBank, 0, 0);
    SoundMgr_StopBgm();
    DataBankMgr_ReqLoad(kStages[m_iStage].bank, 0, 0);
    const CPlayerData* own = Game_GetMyPlayerData();
    m_iPlayerValue = own != nullptr ? own->m_ICCardData.m_PlayerStatus.League : 1;
    Lamp_SetPattern(kLampPattern);
}

// Tracks are deleted before the model they were made from: the camera and overlay tracks share the
// camera model, the stage and light tracks the stage model. The banks are released only after the
// models built from them are gone.
CVictoryCamera::~CVictoryCamera()
{
    SendBar(GENERALBAR_CLOSE);
    ClearSeatMotions();
    ModelObj_DeleteTrack(m_pCameraTrack);
    ModelObj_DeleteTrack(m_pOverlayTrack);
    ModelObj_Delete(m_pCameraModel);
    ModelObj_DeleteTrack(m_pStageTrack);
    ModelObj_DeleteTrack(m_pLightTrack);
    ModelObj_Delete(m_pStageModel);
    LightSet_Reset();
    Lamp_Reset();
    if (m_iEffectPort >= 0) {
        SoundMgr_StopPort(m_iEffectPort);
    }
    Glare_Off();
    PostFilter_Off();
    DataBankMgr_ReqFree(kVictoryBank, 0);
    DataBankMgr_ReqFree(kStages[1].bank, 0);
    DataBankMgr_ReqFree(kStages[0].bank, 0);
    // If this instance is destroyed after VictoryCamera_Delete cleared the pointer, a newer one
    // may already be registered, and it must stay.
    if (g_victoryCamera == this) {
        g_victoryCamera = nullptr;
    }
}

// Asks for both the shared bank and the current stage's bank, since SetUp builds a model from
// each.
bool CVictoryCamera::BanksLoaded() const
{
    return DataBankMgr_IsLoaded(kVictoryBank) != 0 && DataBankMgr_IsLoaded(kStages[m_iStage].bank) != 0;
}

// Update calls this once, when the banks are in. It must run before step 0, because SetSceneValues
// writes into the tracks created here.
void CVictoryCamera::SetUp()
{
    CICCardChrData chr{};
    // Sex 1 selects layer 2. Any other value, or card data that cannot be read, selects layer 1.
    m_iSexLayer = ICCardChrData_Get(0, &chr) && chr.Sex == 1 ? 2 : 1;
    SendBar(GENERALBAR_OPEN);
    ClearSeatMotions();

    m_pCameraModel = ModelObj_FromBank("victory/VBD/camera_victory", "victory/VBR/camera_victory", nullptr);
    m_pCameraTrack = SceneTrack(m_pCameraModel, "camera_victory");
    DrawLayer_ClearFlag();
    PostFilter_SetStrength(0.0f);
    m_pOverlayTrack = SceneTrack(m_pCameraModel, "wz_bt_camera_victory_2d");

    const VictoryStage& stage = kStages[m_iStage];
    m_pStageModel = ModelObj_FromBank(stage.scenePath, stage.resourcePath, stage.bank);
    m_pStageTrack = SceneTrack(m_pStageModel, stage.scene);
    if (m_pStageTrack != nullptr) {
        // Only the stage track has this layer suspended; the light track made from the same model
        // does not.
        m_pStageTrack->SuspendLayer(kStageMarkedLayer);
    }
    m_pLightTrack = SceneTrack(m_pStageModel, stage.lightScene);

    SoundMgr_PlayBgm(kBgm[m_iVariant != 0 ? 1 : 0]);
    // The port is kept in a member so that the destructor can stop the cheer if it is still
    // sounding.
    m_iEffectPort = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(m_iEffectPort, kCheerSound, 2, kCheerColumn, 512.0f, 0);

    // From here on Draw queues the tracks and Update no longer calls SetUp.
    m_iSetUp = 1;
    ScreenFade_Start(1, 0, 256.0f);
}

// Passes the league on to the scenes as numbers. The overlay layers get the full value, while the
// camera track gets it on one layer and its thousands on two others.
void CVictoryCamera::SetSceneValues()
{
    const int32_t v = m_iPlayerValue + kStages[m_iStage].valueBase;
    DebugLog("%d", v);
    const int32_t layers[3] = {m_iSexLayer, kCommonLayer, m_iSexLayer + 4};
    // The division drops the remainder: league 5 on stage01 gives 4005, 4 and 4. With sex layer 2
    // these go to layers 2, 100 and 6, with sex layer 1 to layers 1, 100 and 5.
    const int32_t values[3] = {v, v / 1000, v / 1000};
    if (m_pCameraTrack != nullptr) {
        for (int32_t i = 0; i < 3; ++i) {
            m_pCameraTrack->SetLayerActive(layers[i], 0);
            m_pCameraTrack->SetElementValue(layers[i], kElement, values[i]);
        }
    }
    if (m_pOverlayTrack != nullptr) {
        for (int32_t layer : kOverlayValueLayers) {
            m_pOverlayTrack->SetLayerActive(layer, 0);
            m_pOverlayTrack->SetElementValue(layer, kElement, v);
        }
    }
}

// Clearing the time makes each wait count from the entry into its step, not from the start of the
// staging.
void CVictoryCamera::NextStep()
{
    ++m_iStep;
    m_fTime = 0.0f;
}

void CVictoryCamera::AddTime() { m_fTime += FrameTimer_GetFrameDelta(); }

void CVictoryCamera::UpdateTracks()
{
    const float dt = FrameTimer_GetFrameDelta();
    UpdateOn(kModelLayer, m_pCameraTrack, dt);
    UpdateOn(kModelLayer, m_pStageTrack, dt);
    UpdateOn(kModelLayer, m_pLightTrack, dt);
    UpdateOn(kOverlayLayer, m_pOverlayTrack, dt);
}

// Nothing runs until the banks are loaded, so loading time does not count toward the waits. The
// steps run before UpdateTracks, so the scene values are in place when the tracks first advance.
void CVictoryCamera::Update()
{
    if (!BanksLoaded()) {
        return;
    }
    if (!m_iSetUp) {
        SetUp();
    }
    switch (m_iStep) {
    case 0:
        SetSceneValues();
        NextStep();
        break;
    case 1:
        // AddTime runs at the end of each Update, including the one that entered this step, so
        // that frame's delta already counts toward the wait.
        if (m_fTime > VICTORYCAMERA_VOICE_WAIT) {
            SoundMgr_PlayPort(SoundMgr_GetPortVoice(), kAnnouncerVoice, 3, kAnnouncerColumn, 512.0f, 0);
            NextStep();
        }
        break;
    case 2:
        if (m_fTime > VICTORYCAMERA_FADE_WAIT) {
            // The screen and the sound start fading together; the music is stopped in the next
            // step, after a further wait.
            ScreenFade_Start(2, 0, 8.0f);
            SoundMgr_FadeOutAll(90.0f);
            NextStep();
        }
        break;
    case 3:
        if (m_fTime > VICTORYCAMERA_END_WAIT) {
            SoundMgr_StopBgm();
            // Only raises the flag that VictoryCamera_IsEnd reports. The step goes on to 4, where
            // no case does anything, and the tracks keep running until the task is deleted.
            m_iEnded = 1;
            NextStep();
        }
        break;
    default: break;
    }
    UpdateTracks();
    AddTime();
}

// Each track is queued in its own layer scope, the camera first, ahead of the stage and light
// tracks on the same layer.
void CVictoryCamera::Draw()
{
    if (!m_iSetUp) {
        return;
    }
    {
        QuizDrawScope scope(kModelLayer);
        Queue(m_pCameraTrack);
    }
    {
        QuizDrawScope scope(kOverlayLayer);
        LightSet_Apply(kOverlayLayer, kOverlayLightSet);
        Queue(m_pOverlayTrack);
    }
    {
        QuizDrawScope scope(kModelLayer);
        LightSet_Apply(kModelLayer, kStageLightSet);
        Queue(m_pStageTrack);
        // The model layer gets light set 4 back, so set 3 is in force only while the stage is
        // queued.
        LightSet_Apply(kModelLayer, kOverlayLightSet);
    }
    {
        QuizDrawScope scope(kModelLayer);
        Queue(m_pLightTrack);
    }
}

// The second pass needs no set-up test of its own, as StepOn passes over null tracks.
void CVictoryCamera::Draw2()
{
    StepOn(kModelLayer, m_pCameraTrack);
    StepOn(kModelLayer, m_pStageTrack);
    StepOn(kModelLayer, m_pLightTrack);
    StepOn(kOverlayLayer, m_pOverlayTrack);
}

// Returns 1 when there was an overlay to act on. The step and its timer are left alone, so a skip
// ends the title layers but does not shorten the staging.
int32_t CVictoryCamera::SkipOverlay()
{
    if (m_pOverlayTrack == nullptr) {
        return 0;
    }
    for (int32_t layer : kOverlaySkipLayers) {
        m_pOverlayTrack->EndLayer(layer, 0);
    }
    return 1;
}

void VictoryCamera_Create(PnTask* parent, int32_t variant)
{
    if (g_victoryCamera == nullptr) {
        // The result is not stored here because the constructor registers the instance itself.
        // While one is alive a further call does nothing and its variant is ignored.
        new CVictoryCamera(parent, variant);
    }
}

void VictoryCamera_Delete()
{
    if (g_victoryCamera != nullptr) {
        g_victoryCamera->Kill();
        // Cleared at once, so a new staging can be created without waiting for the old task's
        // destructor.
        g_victoryCamera = nullptr;
    }
}

// With no instance the answer is 0, so after a delete this reads as not ended.
int32_t VictoryCamera_IsEnd() { return g_victoryCamera != nullptr ? g_victoryCamera->IsEnded() : 0; }

void VictoryCamera_Skip()
{
    if (g_victoryCamera != nullptr) {
        DebugLog("SKIP");
        g_victoryCamera->SkipOverlay();
    }
}

CVictoryCamera* VictoryCamera_Get() { return g_victoryCamera; }
