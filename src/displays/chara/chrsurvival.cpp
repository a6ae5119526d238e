// chrsurvival.cpp -- the survival battle's reaction scenes: loaded once from "survival_battle",
// one playing per seat at its avatar, drawn on the seat's layer, dropped at their end
#include "displays/chara/chrsurvival.h"

#include <cstdio>
#include <cstring>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/seats.h"
#include "displays/quizscreen/scenemodel.h"
#include "graphics/hyenv.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

constexpr int32_t kMainLayer = 49;

// Request code / 10 -> the male and female reaction.
struct CodeRow {
    int32_t code, male, female;
};
// Rows match with the last digit dropped: 3749 / 10 is 374, the 3740 row, so a female seat gets 6.
// Rows giving 0 or 2 name an index without a scene, which Play ignores.
constexpr CodeRow kCodes[] = {
    {3700, 0, 0}, {3710, 1, 1}, {3720, 2, 2},  {3730, 3, 4},   {3740, 5, 6},
    {3750, 7, 8}, {3760, 0, 0}, {3770, 9, 10}, {3780, 11, 12}, {3790, 13, 14},
};

CChrMotion* g_motion = nullptr;

} // namespace

CChrMotion::CChrMotion(PnTask* parent) : PnTask(parent)
{
    DataBankMgr_ReqLoad(CHR_SURVIVAL_BANK, 0, 0);
    g_motion = this;
}

CChrMotion::~CChrMotion()
{
    // Tracks go before the models, since each was bound to a model's data set and registry; the
    // bank they were built from is released last.
    qscene::DeleteTracks(m_apTrack);
    for (CModelObj*& m : m_apModel) {
        qscene::DeleteModel(m);
    }
    DataBankMgr_ReqFree(CHR_SURVIVAL_BANK, 0);
    // After ChrMotion_Destroy a new task may already be registered here, and this one's end must
    // not clear it.
    if (g_motion == this) {
        g_motion = nullptr;
    }
}

void CChrMotion::Update()
{
    // Until the bank is in, every frame ends here; the models are then built in one pass and never
    // again.
    if (!m_iLoaded) {
        if (!DataBankMgr_IsLoaded(CHR_SURVIVAL_BANK)) {
            return;
        }
        for (int32_t i = 0; i < CHR_SURVIVAL_REACTIONS; i++) {
            if (ChrMotion_SceneName(i) != nullptr && m_apModel[i] == nullptr) {
                m_apModel[i] = qscene::BuildModel(CHR_SURVIVAL_BANK, ChrMotion_SceneName(i));
            }
        }
        m_iLoaded = 1;
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t s = 0; s < 4; s++) {
        CAnimTrack*& t = m_apTrack[s];
        if (t == nullptr) {
            continue;
        }
        // Copied each frame so the scene follows its avatar; without a seat matrix the track keeps
        // the last one.
        if (const jbMatrix* world = ChrMgr_GetSeatMatrix(s)) {
            std::memcpy(&t->m_env.matrix, world, sizeof(jbMatrix));
        }
        t->Update(dt);
        if (t->IsEnd()) {
            qscene::Delete(t);
        }
    }
}

void CChrMotion::Draw()
{
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    for (int32_t s = 0; s < 4; s++) {
        if (m_apTrack[s] != nullptr) {
            const int32_t bound = ChrMgr_GetBoundLayer(s);
            // A negative layer means the seat has no binding.
            DrawLayer_Select(bound >= 0 ? bound : kMainLayer);
            HyDrawModel(m_apTrack[s]);
        }
    }
    DrawLayer_Select(remembered);
}

void CChrMotion::Draw2()
{
    if (!m_iLoaded) {
        return;
    }
    for (CAnimTrack* t : m_apTrack) {
        if (t != nullptr) {
            t->Step();
        }
    }
}

void CChrMotion::Play(int32_t seat, int32_t index)
{
    // The null model check covers both a bank still loading and an index without a scene.
    if (seat < 0 || seat > 3 || !ChrMgr_IsSeatVisible(seat) || index < 0 || index >= CHR_SURVIVAL_REACTIONS ||
        m_apModel[index] == nullptr) {
        return;
    }
    CModelObj* m = m_apModel[index];
    // The old reaction is dropped before the new one binds, so a failed Bind leaves the seat with
    // none.
    qscene::Delete(m_apTrack[seat]);
    auto* track = new CAnimTrack(1.0f);
    if (!track->Bind(m->m_pDataSet, 0, ChrMgr_GetAvatarAnim(seat), m->m_pRegistry)) {
        delete track;
        return;
    }
    m_apTrack[seat] = track;
}

CChrMotion* ChrMotion_Get() { return g_motion; }

void ChrMotion_Create(PnTask* parent)
{
    if (g_motion == nullptr) {
        // The constructor registers the task in g_motion, so the pointer isn't kept here.
        new CChrMotion(parent);
    }
}

void ChrMotion_Destroy()
{
    if (g_motion != nullptr) {
        g_motion->Kill();
        // Cleared at once, so later requests are ignored and ChrMotion_Create can start a new
        // task.
        g_motion = nullptr;
    }
}

void ChrMotion_Delete() { ChrMotion_Destroy(); }

int32_t ChrMotion_IsReady() { return g_motion != nullptr && g_motion->m_iLoaded ? 1 : 0; }

int32_t ChrMotion_GetMotionIndex(int32_t code, int32_t male)
{
    for (const CodeRow& r : kCodes) {
        if (code / 10 == r.code / 10) {
            return male != 0 ? r.male : r.female;
        }
    }
    // 15 fails Play's range check, so callers can pass it on untested.
    return CHR_SURVIVAL_NONE;
}

void ChrMotion_PlayMotion(int32_t seat, int32_t index)
{
    if (g_motion != nullptr) {
        g_motion->Play(seat, index);
    }
}
