// screenhelpers.cpp -- the draw-layer switch and the animation-track holder
#include "displays/quizscreen/screenhelpers.h"

#include "anim/core/track.h"
#include "anim/draw/animmath.h"
#include "app/frametimer.h"
#include "graphics/hyattr.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"

void QuizDraw_SelectLayer(int32_t* saved, int32_t layer)
{
    *saved = DrawLayer_GetCurrentIndex();
    // saved is written before this test, so a layer that does not exist changes nothing and the
    // later restore selects the layer that is current anyway.
    if (HyEnv* env = DrawLayer_Select(layer)) {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        env->LoadMatrix(&identity);
    }
}

// Only the selection comes back; the identity loaded into the other layer's matrix stays there.
void QuizDraw_RestoreLayer(int32_t saved) { DrawLayer_Select(saved); }

void SceneCamera_Setup(int32_t camera, int32_t layer, const float position[3], const float target[3])
{
    // Both are looked up before anything is touched, so a missing camera or layer leaves the other
    // unchanged.
    HyCamera* c = CameraMgr_GetCamera(camera);
    HyEnv* env = DrawLayer_Get(layer);
    if (c == nullptr || env == nullptr) {
        return;
    }
    CameraMgr_Attach(env, camera);
    c->SetPosition(position[0], position[1], position[2]);
    c->SetTarget(target[0], target[1], target[2]);
    c->SetUpVector(0.0f, 1.0f, 0.0f);
    c->SetRoll(0);
    // Angles count 65536 to the full turn: 65 * 65536 / 360 = 11832.9, cut to 11832.
    c->SetFovy(11832); // 65 degrees
    c->SetNear(1.0f);
    c->SetFar(10000.0f);
    // Has to come before the fog is written: it gives the layer a render state of its own, so the
    // values below do not reach others that shared the old one.
    env->UniqueAttr();
    if (HyAttr* a = env->GetAttr()) {
        a->m_uFlags |= 0x40;
        a->m_fogColour = 0xFFFFFFFFu;
        a->m_fogFar = 10000.0f;
        a->m_fogNear = 1.0f;
        a->m_fogValueNear = 0.0f;
        a->m_fogValueFar = 1.0f;
    }
}

CAnimTrackHolder::CAnimTrackHolder(CModelObj* model, int32_t scene, void* userData)
{
    if (model == nullptr) {
        return;
    }
    m_pTrack = new CAnimTrack(1.0f); // from the runtime's heap; null when it is full
    if (m_pTrack != nullptr) {
        m_pTrack->Bind(model->m_pDataSet, scene, userData, model->m_pRegistry);
    }
}

// The holder owns the track alone. The model, whose data set and registry the track was bound to,
// is not freed here.
CAnimTrackHolder::~CAnimTrackHolder()
{
    delete m_pTrack;
    m_pTrack = nullptr;
}

void CAnimTrackHolder::SetMatrix(const jbMatrix* m)
{
    if (m_pTrack != nullptr) {
        AnimMatrix_Copy(&m_pTrack->m_env.matrix, m);
    }
}

void CAnimTrackHolder::SetElementValue(int32_t layerId, int32_t elementId, int32_t value)
{
    if (m_pTrack != nullptr) {
        m_pTrack->SetElementValue(layerId, elementId, value);
    }
}

int32_t CAnimTrackHolder::StartLayer(int32_t layerId, int32_t restart)
{
    return m_pTrack != nullptr ? m_pTrack->SetLayerActive(layerId, restart) : 0;
}

void CAnimTrackHolder::SuspendLayer(int32_t layerId)
{
    if (m_pTrack != nullptr) {
        m_pTrack->SuspendLayer(layerId);
    }
}

int32_t CAnimTrackHolder::Restart() { return m_pTrack != nullptr && m_pTrack->Rebind() ? 1 : 0; }

void CAnimTrackHolder::Update()
{
    // Suspending holds only Update, Step and Draw; the setters and StartLayer still reach the
    // track.
    if (m_pTrack != nullptr && !m_iSuspended) {
        m_pTrack->Update(FrameTimer_GetFrameDelta());
    }
}

void CAnimTrackHolder::Step()
{
    if (m_pTrack != nullptr && !m_iSuspended) {
        m_pTrack->Step();
    }
}

void CAnimTrackHolder::Draw()
{
    if (m_pTrack != nullptr && !m_iSuspended) {
        HyDrawModel(m_pTrack);
    }
}
