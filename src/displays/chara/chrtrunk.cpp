// chrtrunk.cpp -- the character trunk displays: build of the scene, momenta with their cool-down,
// the pending costume change, the touch reactions, start, end, pause and resume
#include "displays/chara/chrtrunk.h"

#include "anim/core/track.h"
#include "anim/draw/animmath.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbrandom.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

constexpr int32_t kLayer = 49;
// m_fCoolDown counts upwards in frame deltas, and Play wants strictly more than this: 30.0 is
// still refused, 30.5 passes.
constexpr float kCoolDown = 30.0f;
// Lies above kCoolDown, so the start momentum passes without being forced.
constexpr float kStartCoolDown = 60.0f;
// Also a strict limit: with a delta of 1.0 per update, the costume changes on the 24th.
constexpr float kPendingFrames = 23.0f;
constexpr int32_t kPartsFrames = 3;
constexpr int32_t kStartMomentum = 100, kCostumeMomentum = 101, kBuildValue = 100;
// Touch areas 0 to 3 map to 7000 to 7003, and 7004 is the rare one.
constexpr int32_t kTouchReaction = 7000, kRareReaction = 7004;
constexpr uint32_t kPauseBits = PNTASK_SKIP_P1 | PNTASK_SKIP_P2 | PNTASK_SKIP_P4 | PNTASK_SKIP_P1_CHILDREN |
                                PNTASK_SKIP_P2_CHILDREN | PNTASK_SKIP_P4_CHILDREN;
// The sequences whose screens let the avatar be touched.
constexpr int32_t kTouchSequences[] = {GAMESEQ_INFORMATION,   GAMESEQ_SELECT,    GAMESEQ_RESULT,
                                       GAMESEQ_DOUBLESRESULT, GAMESEQ_GAMEOVER2, GAMESEQ_SHOP4PGAMEOVER};

// Filled by the constructor and emptied by the destructor or by the functions that kill a display.
// An empty slot means that display does not exist.
CChrTrunkMgr* g_apTrunk[2] = {};

// Only these momenta restart the cool-down. After any other one the timer runs on, so the next
// request can pass at once.
bool ResetsCoolDown(int32_t id) { return id == 6 || id == 13 || id == 15; }

} // namespace

// The index must be 0 or 1, since it selects the slot unchecked. The bank is only requested here;
// Update builds the scene once it is loaded, and the destructor gives the bank back.
CChrTrunkMgr::CChrTrunkMgr(PnTask* parent, int32_t index) : PnTask(parent), m_iIndex(index)
{
    TouchArea_Init(&m_Touch);
    g_apTrunk[index] = this;
    DataBankMgr_ReqLoad(CHRTRUNK_BANK, 0, 0);
    DataBankMgr_Flush();
    TouchArea_SetGroup(&m_Touch, "modeselect/chrtrunk");
}

CChrTrunkMgr::~CChrTrunkMgr()
{
    // The track is bound to the scene, so it goes first; Build keeps the same order.
    qscene::Delete(m_pTrack);
    qscene::DeleteModel(m_pScene);
    DataBankMgr_ReqFree(CHRTRUNK_BANK, 0);
    for (int32_t seat = 0; seat < 4; seat++) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    for (CChrTrunkMgr*& p : g_apTrunk) {
        // Clears the slot only if it still holds this object. A killed display has already left
        // its slot, and a newer one may be standing there.
        if (p == this) {
            p = nullptr;
        }
    }
}

// Runs from Update once the bank is loaded. Both seats get their character even if only one
// display exists.
void CChrTrunkMgr::Build()
{
    for (int32_t seat = 0; seat < 2; seat++) {
        if (ChrMgr_IsReady(seat) == 0) {
            ChrMgr_SetCharacter(seat);
        }
    }
    m_iBodyLayer = ChrMgr_IsMale(Seat()) ? CHRTRUNK_LAYER_MALE : CHRTRUNK_LAYER_FEMALE;
    qscene::Delete(m_pTrack);
    qscene::DeleteModel(m_pScene);
    m_pScene = qscene::BuildModel(CHRTRUNK_BANK, CHRTRUNK_SCENES[m_iIndex]);
    m_pTrack = qscene::BindTrack(m_pScene, 0);
    if (m_pTrack != nullptr) {
        m_pTrack->SetLayerActive(CHRTRUNK_LAYER_IDLE_A, 0);
        m_pTrack->SetLayerActive(CHRTRUNK_LAYER_IDLE_B, 0);
        m_pTrack->SetElementValue(-1, 1, kBuildValue);
    }
    // Set even when the track is null. Otherwise Update would build again every frame and
    // ChrTrunkMgr_IsReady would never report this display.
    m_iReady = 1;
}

void CChrTrunkMgr::Update()
{
    if (!DataBankMgr_IsLoaded(CHRTRUNK_BANK)) {
        return;
    }
    if (!m_iReady) {
        Build();
        return;
    }
    // Start sets 3, so the parts come back on the third update. The first test keeps the counter
    // from going below zero.
    if (m_iPartsCountdown > 0 && --m_iPartsCountdown == 0) {
        ChrMgr_SetPartsVisible(0, 1);
        ChrMgr_SetPartsVisible(1, 1);
    }
    const float dt = FrameTimer_GetFrameDelta();
    if (m_pTrack != nullptr && m_iStarted) {
        QuizDrawScope scope(kLayer);
        m_pTrack->Update(dt);
        // The cool-down only advances while the display is started.
        m_fCoolDown += dt;
    }
    // Does not depend on m_iStarted, so a change that is pending when the display ends is still
    // carried out.
    if (m_iPendingCostume >= 0) {
        m_fPendingTimer += dt;
        if (m_fPendingTimer > kPendingFrames) {
            // Always seat 0, for display 1 too.
            CICCardChrData record;
            // The record is read, changed and written back before SetCharacter, which thus comes
            // after the new costume is stored.
            ChrMgr_GetCustomData(0, reinterpret_cast<uint8_t*>(&record));
            ChrCosMgr_ApplyCostume(&record, m_iPendingCostume, 1);
            ChrMgr_SetCustomData(0, &record);
            ChrMgr_SetCharacter(0);
            m_iPendingCostume = -1;
        }
    }
    UpdateTouch();
}

void CChrTrunkMgr::Draw()
{
    if (m_iReady && m_pTrack != nullptr && m_iStarted) {
        QuizDrawScope scope(kLayer);
        AnimMatrix_Identity(&m_pTrack->m_env.matrix);
        HyDrawModel(m_pTrack);
    }
}

void CChrTrunkMgr::Draw2()
{
    // No test of m_iReady is needed, since only Build makes a track.
    if (m_pTrack != nullptr && m_iStarted) {
        QuizDrawScope scope(kLayer);
        m_pTrack->Step();
    }
}

// Returns 1 if the momentum was played and 0 if the cool-down refused it. It uses m_pTrack
// unchecked; Request makes sure there is one.
int32_t CChrTrunkMgr::Play(int32_t id, int32_t value, int32_t force)
{
    if (!(m_fCoolDown > kCoolDown) && force == 0) {
        return 0;
    }
    m_iTouchEnable = 1;
    m_iMomentum = id;
    if (ResetsCoolDown(id)) {
        m_fCoolDown = 0.0f;
    }
    m_iBodyLayer = ChrMgr_IsMale(Seat()) ? CHRTRUNK_LAYER_MALE : CHRTRUNK_LAYER_FEMALE;
    // All three layers end first, because the previous momentum may have run on a different layer
    // from the one chosen below.
    for (int32_t layer : {CHRTRUNK_LAYER_MALE, CHRTRUNK_LAYER_FEMALE, CHRTRUNK_LAYER_ALT}) {
        m_pTrack->EndLayer(layer, 0);
    }
    // Ids 10 to 15 play on the male and the alternative layer whatever the body. Id 15 also sends
    // later momenta outside this range to the alternative layer, until Start or End resets that.
    if (id >= 10 && id <= 15) {
        for (int32_t layer : {CHRTRUNK_LAYER_MALE, CHRTRUNK_LAYER_ALT}) {
            m_pTrack->SetLayerActive(layer, 0);
            m_pTrack->SetElementValue(layer, 1, id);
        }
        if (id == 15) {
            m_iAltLayer = 1;
        }
    } else {
        const int32_t layer = m_iAltLayer ? CHRTRUNK_LAYER_ALT : m_iBodyLayer;
        m_pTrack->SetLayerActive(layer, 0);
        m_pTrack->SetElementValue(layer, 1, id);
        if (id == kCostumeMomentum) {
            // For this id the value is the costume, which Update applies after the delay. A value
            // of -1 leaves nothing pending and drops an earlier change.
            m_iPendingCostume = value;
            m_fPendingTimer = 0.0f;
        }
    }
    return 1;
}

// The result of Play is ignored, so the log line also appears for a momentum that the cool-down
// refused.
void CChrTrunkMgr::Request(int32_t id, int32_t value, int32_t force)
{
    if (m_pTrack == nullptr || !m_iStarted) {
        return;
    }
    Play(id, value, force);
    DebugLog("CChrTrunkMgr_SetMomentumID:%d\n", id);
}

void CChrTrunkMgr::UpdateTouch()
{
    // While momentum 6 is the last one played, touches are ignored.
    if (m_iMomentum == 6) {
        return;
    }
    const int32_t sequence = Game_GetSequence();
    bool accepting = false;
    for (int32_t s : kTouchSequences) {
        accepting = accepting || s == sequence;
    }
    int32_t area = 0;
    if (!accepting || TouchArea_HitTest(&m_Touch) == 0 ||
        TouchArea_GetHitId(&m_Touch, m_iIndex == 0 ? "touch" : "touch_2p", &area) == 0) {
        return;
    }
    // Touch mode 0 takes every area, mode 1 only areas up to 1, and any other mode none.
    if (m_iTouchEnable == 0 || (m_iTouchMode == 1 && area > 1) || (m_iTouchMode != 0 && m_iTouchMode != 1)) {
        return;
    }
    // Sounds before Request checks the cool-down, so a touch can be heard without a reaction
    // following.
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_08.adx", 1, 7, 512.0f, 0);
    int32_t id = -1;
    // The rare reaction is tried first and replaces that of any area. Without it, area 2 gives
    // 7002, and an area above 3 gives no momentum.
    if (jbRandomInt(100) < 5) {
        id = kRareReaction;
    } else if (area >= 0 && area <= 3) {
        id = kTouchReaction + area;
    }
    if (id >= 0) {
        Request(id, -1, 0);
    }
}

// ---- free functions

CChrTrunkMgr* ChrTrunkMgr_Get(int32_t index) { return index == 0 || index == 1 ? g_apTrunk[index] : nullptr; }

// Existing displays are left alone, so a later call with two set adds just the second one. The
// constructor enters each object in its slot.
void new_ChrTrunkMgr(PnTask* parent, int32_t two)
{
    if (g_apTrunk[0] == nullptr) {
        new CChrTrunkMgr(parent, 0);
    }
    if (two != 0 && g_apTrunk[1] == nullptr) {
        new CChrTrunkMgr(parent, 1);
    }
    DebugLog("new_ChrTrunkMgr\n");
}

void delete_ChrTrunkMgr()
{
    for (CChrTrunkMgr*& p : g_apTrunk) {
        if (p != nullptr) {
            p->Kill();
            // Emptying the slot at once lets a new display be made without waiting for the killed
            // one's destructor.
            p = nullptr;
            DebugLog("delete_ChrTrunkMgr\n");
        }
    }
}

void ChrTrunkMgr_Create(PnTask* parent, int32_t two) { new_ChrTrunkMgr(parent, two); }
void ChrTrunkMgr_Delete() { delete_ChrTrunkMgr(); }

void ChrTrunkMgr_KillSub()
{
    if (g_apTrunk[1] != nullptr) {
        g_apTrunk[1]->Kill();
        g_apTrunk[1] = nullptr;
    }
}
void ChrTrunkMgr_DeleteSub() { ChrTrunkMgr_KillSub(); }

// Takes 0 or 1 for one display and -1 for both. One that is already started or has no track is
// only logged.
void ChrTrunkMgr_Start(int32_t which)
{
    for (int32_t i = 0; i < 2; i++) {
        CChrTrunkMgr* t = g_apTrunk[i];
        if (t == nullptr || (which != i && which != -1)) {
            continue;
        }
        if (t->m_pTrack != nullptr && !t->m_iStarted) {
            // The started flag and the cool-down must be set before Request below, which would
            // otherwise do nothing or be refused.
            t->m_iStarted = 1;
            t->m_iAltLayer = 0;
            t->m_fCoolDown = kStartCoolDown;
            // Display 0 sets up seats 0 and 1, display 1 only seat 1. The parts stay hidden until
            // the countdown in Update runs out.
            if (i == 0) {
                ChrMgr_SetCharacter(0);
                ChrMgr_SetPartsVisible(0, 0);
            }
            ChrMgr_SetCharacter(1);
            ChrMgr_SetPartsVisible(1, 0);
            t->m_iPartsCountdown = kPartsFrames;
            t->Request(kStartMomentum, -1, 0);
        }
        DebugLog("ChrTrunkMgr_Start %d\n", i);
    }
}

void ChrTrunkMgr_End()
{
    for (CChrTrunkMgr* t : g_apTrunk) {
        if (t == nullptr) {
            continue;
        }
        if (t->m_pTrack != nullptr && t->m_iStarted) {
            // Must come before m_iStarted is cleared, or Request would return early. It is not
            // forced, so the cool-down can still refuse it.
            t->Request(kStartMomentum, -1, 0);
            t->m_iStarted = 0;
            t->m_iAltLayer = 0;
        }
        DebugLog("ChrTrunkMgr_End\n");
    }
}

void CChrTrunkMgr_SetMomentumID(int32_t id, int32_t value, int32_t force)
{
    if (g_apTrunk[0] != nullptr) {
        g_apTrunk[0]->Request(id, value, force);
    }
}

void CChrTrunkMgr_SetMomentumIDSub(int32_t id, int32_t value, int32_t force)
{
    if (g_apTrunk[1] != nullptr) {
        g_apTrunk[1]->Request(id, value, force);
    }
}

// A 0 lasts only until the next momentum is played, as Play sets the flag to 1 again.
void ChrTrunkMgr_SetTouchEnabled(int32_t value)
{
    for (CChrTrunkMgr* t : g_apTrunk) {
        if (t != nullptr) {
            t->m_iTouchEnable = value;
        }
    }
}

void ChrTrunkMgr_SetBusy(int32_t busy) { ChrTrunkMgr_SetTouchEnabled(busy != 0 ? 0 : 1); }

void ChrTrunkMgr_SetTouchMode(int32_t mode)
{
    if (g_apTrunk[0] != nullptr) {
        g_apTrunk[0]->m_iTouchMode = mode;
    }
}

// Built also when its scene or track could not be made: its start and momenta then do nothing.
int32_t ChrTrunkMgr_IsReady(int32_t n)
{
    // For n = 0 no display is needed and the answer is always yes; 1 asks for the first display,
    // and any other number for both.
    const auto built = [](const CChrTrunkMgr* t) { return t != nullptr && t->m_iReady != 0; };
    if (n == 0) {
        return 1;
    }
    if (n == 1) {
        return built(g_apTrunk[0]) ? 1 : 0;
    }
    return built(g_apTrunk[0]) && built(g_apTrunk[1]) ? 1 : 0;
}

void ChrTrunkMgr_Pause()
{
    for (CChrTrunkMgr* t : g_apTrunk) {
        if (t != nullptr) {
            t->OrTaskFlags(kPauseBits);
        }
    }
}

void ChrTrunkMgr_Resume()
{
    for (CChrTrunkMgr* t : g_apTrunk) {
        if (t != nullptr) {
            // Clears the same mask that Pause sets, so the two must keep using one constant.
            t->ClearTaskFlags(kPauseBits);
        }
    }
}

void ChrTrunk_Pause() { ChrTrunkMgr_Pause(); }
void ChrTrunk_Resume() { ChrTrunkMgr_Resume(); }
