// quizstagebg.cpp -- the stage background: its bank, scene, layer sets and the event stage
//
// [the event stage] [the stage: construction, build, frame, layer sets, draw]
#include "displays/quizscreen/quizstagebg.h"

#include <cstdio>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/events/eventparam.h"
#include "graphics/hyenv.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"
#include "resource/rescache.h"

namespace {

constexpr char kDevice[] = "fsys+";
constexpr char kEventStage[] = "stage/stage_event";
// The layer in which the stage's track is updated and stepped. Drawing is separate: DrawInLayer
// takes any layer, which is how a second view shows the same scene.
constexpr int32_t kQuizLayer = 49;
constexpr int32_t kStageLights = 3;

// The scene's layers: the normal set (201 shows the variant), the tutorial set (203 the variant's,
// except on the stages 13 and 14) and the effect the versus result restarts.
enum : int32_t {
    kLayerEffect = 20,
    kLayerSet = 200,
    kLayerVariant = 201,
    kLayerTutorial = 202,
    kLayerTutorialVariant = 203,
};
constexpr int32_t kElement = 1;

// Where the event stage stands on the set: moved back and up, tilted about X by 5922 (about
// 32.5 degrees of the 65536 of a turn).
constexpr float kEventX = 0.0f, kEventY = 2.6f, kEventZ = -24.75f;
constexpr int32_t kEventTilt = 5922;

// Gives null for a missing cache, a refused slot and any state but loaded, so BuildInstance can
// ask again each frame without telling these cases apart.
HyBase* Loaded(CResCache* cache, int32_t slot)
{
    if (cache == nullptr || slot < 0 || cache->GetState(slot) != RESCACHE_LOADED) {
        return nullptr;
    }
    return static_cast<HyBase*>(cache->GetObject(slot));
}

// A missing cache is no failure: the texture cache exists only when the current event brings no
// picture. A negative slot does count as one.
bool Failed(CResCache* cache, int32_t slot)
{
    return cache != nullptr && (slot < 0 || cache->GetState(slot) == RESCACHE_FAILED);
}

} // namespace

// ---- the event stage ----

CQuizEventStage::CQuizEventStage() = default;

CQuizEventStage::~CQuizEventStage() { Release(); }

// Only starts the requests; BuildInstance picks up the results. The model always comes from the
// file, the texture from the current event if it has one, else from the file beside the model.
void CQuizEventStage::Load()
{
    char name[64];
    m_pModelCache = new CResCacheModel(1, 1);
    snprintf(name, sizeof name, "%s.lno", kEventStage);
    m_iModelSlot = m_pModelCache->Request(kDevice, name, 0);
    if (CEventParam* event = EventParamMgr_GetCurrentEvent()) {
        m_pEventTexture = CEventParam::GetEventTexture(event, QUIZSTAGE_EVENT_PICTURE);
    }
    if (m_pEventTexture == nullptr) {
        m_pTexCache = new CResCacheTexture(1, 1);
        snprintf(name, sizeof name, "%s.ddm", kEventStage);
        m_iTexSlot = m_pTexCache->Request(kDevice, name, 0);
    }
}

// Called every frame until m_iBuilt is set. Model and texture may arrive in either order; nothing
// is created until both are there.
void CQuizEventStage::BuildInstance()
{
    if (m_pModelCache != nullptr) {
        m_pModelCache->Update();
    }
    if (m_pTexCache != nullptr) {
        m_pTexCache->Update();
    }
    HyBase* model = Loaded(m_pModelCache, m_iModelSlot);
    // The texture cache decides the source: if it was made, the event had no picture and the
    // file's texture is awaited; if not, the event's texture is ready at once.
    HyBase* texture = m_pTexCache != nullptr ? Loaded(m_pTexCache, m_iTexSlot) : m_pEventTexture;
    if (model != nullptr && texture != nullptr && m_pInstance == nullptr) {
        m_pInstance = new HyObject(static_cast<HyModel*>(model), static_cast<HyTexture*>(texture));
        m_iBuilt = 1;
        return;
    }
    // A file that cannot be read leaves the plain set; said once.
    if (!m_iFailLogged && (Failed(m_pModelCache, m_iModelSlot) || Failed(m_pTexCache, m_iTexSlot))) {
        DebugLog("QuizStageBg: the event stage cannot be read; the plain stage shows");
        m_iFailLogged = 1;
    }
}

void CQuizEventStage::Draw()
{
    if (m_pInstance == nullptr) {
        return;
    }
    jbMatrix identity, moved, placed;
    jbIdentityMatrix(&identity);
    const jbVector at = {kEventX, kEventY, kEventZ};
    jbTranslateMatrix(&moved, &identity, &at);
    jbRotateMatrixXYZ(&placed, &moved, kEventTilt, 0, 0);
    if (HyEnv* env = DrawLayer_Get(-1)) {
        env->LoadMatrix(&placed);
    }
    m_pInstance->Draw();
}

// The instance goes before the caches, which hold the model and perhaps the texture it was made
// from. A texture taken from the event is left alone, as it was not loaded here.
void CQuizEventStage::Release()
{
    if (m_pInstance != nullptr) {
        m_pInstance->Release(); // the object manager's sweep deletes it
        m_pInstance = nullptr;
    }
    for (CResCache** cache : {&m_pModelCache, &m_pTexCache}) {
        if (*cache != nullptr) {
            (*cache)->ReleaseAll();
            qscene::Delete(*cache);
        }
    }
}

// ---- the stage ----

CQuizStageBg::CQuizStageBg(PnTask* parent, int32_t stage, int32_t tutorial)
    : PnTask(parent), m_iStage(stage), m_iTutorial(tutorial)
{
    // An invalid number falls back instead of failing: stage 99 becomes 0 and requests bank
    // stage00. From here on m_iStage must be used, not the parameter.
    if (stage < 0 || stage >= QUIZSTAGE_COUNT) {
        DebugLog("QuizStageBg: stage %d out of range; stage 0 shows", stage);
        m_iStage = 0;
    }
    snprintf(m_szBank, sizeof m_szBank, "stage%02d", m_iStage);
    DataBankMgr_ReqLoad(m_szBank, 0, 0);
    // Marks one outstanding request, which FreeBank gives back exactly once.
    m_iBankHeld = 1;
    if (m_iStage >= QUIZSTAGE_EVENT_FIRST && m_iStage <= QUIZSTAGE_EVENT_LAST) {
        m_pEventStage = new CQuizEventStage();
        m_pEventStage->Load();
    }
}

CQuizStageBg::~CQuizStageBg()
{
    // The manager forgets a part that goes without its displays.
    if (ScrDspMgr* m = ScrDspMgr_Get(); m != nullptr && m->m_pStageBg == this) {
        m->m_pStageBg = nullptr;
    }
    qscene::Delete(m_pEventStage);
    // The track is bound to the model, so it is deleted while the model still exists.
    qscene::Delete(m_pTrack);
    if (m_pModel != nullptr) {
        m_pModel->Release();
    }
    FreeBank(); // never built: the request goes
    qscene::Delete(m_pModel);
}

// Called by Build and again by the destructor; the flag turns the second call into nothing, so a
// request is never freed twice.
void CQuizStageBg::FreeBank()
{
    if (m_iBankHeld) {
        DataBankMgr_ReqFree(m_szBank, 0);
        m_iBankHeld = 0;
    }
}

// Runs once, when the bank is in: for stage 7 it builds scene map_stage07 from bank stage07.
// Freeing the bank clears m_iBankHeld, so Update does not come back here even if the scene was
// missing.
void CQuizStageBg::Build()
{
    char scene[32];
    snprintf(scene, sizeof scene, "map_stage%02d", m_iStage);
    m_pModel = qscene::BuildModel(m_szBank, scene);
    // The model object keeps its own copies of the data; a bank without the scene stays empty.
    FreeBank();
    if (m_pModel == nullptr) {
        return;
    }
    m_pTrack = qscene::BindTrack(m_pModel, DataBankMgr_GetAnimIndex(scene));
    ApplyInitialLayers();
}

void CQuizStageBg::Update()
{
    if (m_pTrack != nullptr) {
        qscene::UpdateIn(m_pTrack, kQuizLayer);
    } else if (m_pModel != nullptr) {
        ApplyInitialLayers();
    } else if (m_iBankHeld && DataBankMgr_IsLoaded(m_szBank)) {
        Build();
    }
    // Polled apart from the stage's own bank, so neither load waits for the other.
    if (m_pEventStage != nullptr && !m_pEventStage->m_iBuilt) {
        m_pEventStage->BuildInstance();
    }
}

void CQuizStageBg::Draw2()
{
    if (m_pTrack != nullptr) {
        DrawLayer_Select(kQuizLayer);
        m_pTrack->Step();
    }
}

// With variant 2, stage 5 gives layer 203 but stage 13 gives 202; with variant 0 every stage gives
// 202. The answer follows m_iVariant at the time of the call.
int32_t CQuizStageBg::TutorialLayer() const
{
    const bool ownVariant = m_iStage != 13 && m_iStage != 14;
    return m_iVariant != 0 && ownVariant ? kLayerTutorialVariant : kLayerTutorial;
}

// Does not check the track; each caller does so before it gets here.
void CQuizStageBg::Show(int32_t layer, int32_t value)
{
    m_pTrack->SetLayerActive(layer, 0);
    m_pTrack->SetElementValue(layer, kElement, value);
}

void CQuizStageBg::ApplyInitialLayers()
{
    if (m_pTrack == nullptr) {
        return;
    }
    Show(kLayerSet, 1);
    Show(kLayerVariant, 0);
    if (m_iTutorial) {
        Show(TutorialLayer(), 1);
        // The tutorial starts with the normal set ended, the same layers as SetMode(1), which is
        // why the mode is recorded as 1.
        m_pTrack->EndLayer(kLayerSet, 0);
        m_pTrack->EndLayer(kLayerVariant, 0);
        m_iMode = 1;
    }
}

// Mode 0 shows the normal set alone, 1 the tutorial set alone, 2 both with the tutorial at value
// 2. Before the track exists the call is dropped and m_iMode keeps its value; an unknown mode
// changes no layer but is still stored.
void CQuizStageBg::SetMode(int32_t mode)
{
    if (m_pTrack == nullptr) {
        return;
    }
    const int32_t tutorial = TutorialLayer();
    switch (mode) {
    case 0:
        Show(tutorial, 0);
        m_pTrack->EndLayer(tutorial, 0);
        Show(kLayerSet, 1);
        Show(kLayerVariant, m_iVariant);
        break;
    case 1:
        Show(tutorial, 1);
        m_pTrack->EndLayer(kLayerSet, 0);
        m_pTrack->EndLayer(kLayerVariant, 0);
        break;
    case 2:
        Show(tutorial, 2);
        Show(kLayerSet, 1);
        Show(kLayerVariant, m_iVariant);
        break;
    default: break;
    }
    m_iMode = mode;
}

// Without a track the value is only remembered. SetVariant(1) puts 1 on layer 201 now, but stores
// 2, so a following SetMode(0) puts 2 there.
void CQuizStageBg::SetVariant(int32_t value)
{
    if (m_pTrack != nullptr) {
        Show(kLayerSet, 1);
        Show(kLayerVariant, value);
    }
    // Variant 1 is shown as 2 by later mode switches.
    m_iVariant = value == 1 ? 2 : value;
}

void CQuizStageBg::RestartLayer20(int32_t flag)
{
    if (m_pTrack != nullptr) {
        m_pTrack->SetLayerActive(kLayerEffect, 1);
        // The flag is inverted: 0 sets the element to 1, anything else sets it to 0.
        m_pTrack->SetElementValue(kLayerEffect, kElement, flag == 0 ? 1 : 0);
    }
}

// Draws without stepping the track, so it can be called for several layers in a frame and each
// shows the same moment of the scene.
void CQuizStageBg::DrawInLayer(int32_t layer)
{
    if (m_pTrack == nullptr) {
        return;
    }
    // Lasts until the function returns, so the event stage below is drawn in the same layer as the
    // scene.
    QuizDrawScope scope(layer);
    LightSet_Apply(layer, kStageLights);
    HyDrawModel(m_pTrack);
    if (m_pEventStage != nullptr) {
        // Does nothing until the instance is built, so the plain stage shows meanwhile.
        m_pEventStage->Draw();
    }
}
