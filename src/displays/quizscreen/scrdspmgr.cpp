// scrdspmgr.cpp -- the display slot manager: requests, the frame's handler passes, the sprite
// groups it shares, clearing and the free functions on the one manager
//
// [creation and the singleton] [requests] [update, draw, second draw] [parts] [free functions]
#include "displays/quizscreen/scrdspmgr.h"

#include <cstring>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "displays/chara/chara.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/genreball.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/leaguejudge.h"
#include "displays/quizscreen/matchtitle.h"
#include "displays/quizscreen/quizcutincamera.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/screenhelpers.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

// Runs the quiz screen's 128 display slots. A request enters through the free functions, passes
// the hook and reaches Request, which fills the slot's record and calls the start or stop handler
// at once; a change or pause only marks the record. Each frame Update scans the slots and runs
// their update handlers, Draw does the same for drawing, and Draw2 steps the camera tracks. The
// load state gates all three: 0 without banks, 1 once they are seen, 2 when the sprite groups
// exist. This pointer is how the free functions find the manager.
ScrDspMgr* g_mgr = nullptr;
ScrDspRequestHook g_requestHook = nullptr;

constexpr char kBankCommon[] = "quiz_common";
constexpr char kBankCommonV2[] = "quiz_commonV2";

// The layout row of each fixed group; group 12 is never built.
constexpr int32_t kGroupRows[SCRDSP_GROUPS] = {17, 18, 26, 22, 99, 100, 104, 112, 113, 114, 115, 116, -1, 117};
constexpr int32_t kSpriteLayer = 61;
constexpr int32_t kGradationLayer = 59;
constexpr int32_t kQuizLayer = 49;

// Render targets of the split views and the viewports they render through.
struct TargetView {
    int32_t layer, viewport;
};
// Layers 42 and 43 share viewport 4. The constructor sizes viewports 1-4 before it attaches them
// here.
constexpr TargetView kTargetViews[] = {{8, 1}, {9, 2}, {10, 3}, {42, 4}, {43, 4}};

bool BanksLoaded() { return DataBankMgr_IsLoaded(kBankCommon) && DataBankMgr_IsLoaded(kBankCommonV2); }

using qscene::Delete;
using qscene::DeleteModel;
using qscene::DeleteTracks;

} // namespace

// ---- creation and the singleton ----

ScrDspMgr::ScrDspMgr(PnTask* parent) : PnTask(parent)
{
    // The handlers are copied from the type table into per-slot arrays, so the frame's loops index
    // them directly. Each record starts zeroed, which means idle.
    for (int32_t i = 0; i < SCRDSP_SLOTS; i++) {
        const ScrDspTypeRow& row = ScrDspMgr_GetTypeRow(i);
        m_aStartHandler[i] = row.start;
        m_aStopHandler[i] = row.stop;
        m_aUpdateHandler[i] = row.update;
        m_aDrawHandler[i] = row.draw;
        m_aSlot[i] = ScrDspSlot{};
    }
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    for (int32_t v = 1; v <= 4; v++) {
        if (HyScreen* screen = CameraMgr_GetViewport(v)) {
            screen->SetViewport(0.0f, 0.0f, float(w), float(h));
            // Integer halves: a width of 1365 gives a centre of 682.
            screen->SetCenter(float(w / 2), float(h / 2));
        }
    }
    for (const TargetView& t : kTargetViews) {
        DrawLayer_CreateTarget(t.layer, int32_t(w), int32_t(h), 0);
        if (HyEnv* env = DrawLayer_Get(t.layer)) {
            env->m_pScreen = CameraMgr_GetViewport(t.viewport);
        }
    }
    g_mgr = this;
}

ScrDspMgr::~ScrDspMgr()
{
    // Only the parts go here; no stop handlers run, unlike in Clear.
    ReleaseParts();
    for (int32_t seat = 0; seat < 4; seat++) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    LeagueJudge_Delete();
    // A killed manager may be destroyed after a new one has registered itself. Without this test
    // it would wipe the newcomer's pointer.
    if (g_mgr == this) {
        g_mgr = nullptr;
    }
}

ScrDspMgr* ScrDspMgr_Get() { return g_mgr; }

// ---- requests ----

// One handler call, kept out of line: the loops stay plain scans of the slots.
__attribute__((noinline)) void ScrDspMgr::Run(ScrDspHandler handler, ScrDspSlot* slot) { (this->*handler)(slot); }

int32_t ScrDspMgr::MakeReady()
{
    // Serves a start that arrives before Update has built the groups. If the banks are still
    // missing after the flush, the load state stays as it was and the start is refused.
    if (!BanksLoaded()) {
        DataBankMgr_Flush();
        if (!BanksLoaded()) {
            return 0;
        }
    }
    CreateGroups();
    return 1;
}

void ScrDspMgr::CreateGroups()
{
    for (int32_t g = 0; g < SCRDSP_GROUPS; g++) {
        if (kGroupRows[g] >= 0) {
            m_aGroup[g].Create(kGroupRows[g]);
        }
    }
    // Set last: from here on Update runs the handlers and Draw draws.
    m_iLoadState = 2;
}

int32_t ScrDspMgr::LacksSprites(int32_t slot)
{
    for (const ScrDspNeed& need : ScrDspMgr_GetTypeRow(slot).needs) {
        // Answers 1 at the first sprite that is missing or has too few clips. A need with first 3,
        // count 2 and clips 4 asks that items 3 and 4 have at least clips 0-3, and the log would
        // name clip 3. A negative group marks an unused need, and the loop condition tests it
        // before Item is called.
        for (int32_t i = need.first; need.group >= 0 && i < need.first + need.count; i++) {
            const CSprite* s = Item(need.group, i);
            const CSpriteScene* scene = s != nullptr ? s->GetAnimation() : nullptr;
            if (scene == nullptr || SpriteScene_GetClipCount(scene) < need.clips) {
                const SpriteGroupItem* items = m_aGroup[need.group].m_pItems;
                DebugLog("ScrDspMgr: display %d off, %s lacks clip %d", slot,
                         items != nullptr && items[i].clipPath != nullptr ? items[i].clipPath : "(unnamed)",
                         need.clips - 1);
                return 1;
            }
        }
    }
    return 0;
}

int32_t ScrDspMgr::Request(int32_t slot, int32_t action, const int32_t given[5])
{
    int32_t words[5]; // the caller may pass a slot's own words
    // GetSlot hands out a slot's own m_aArg, so store could otherwise copy that array onto itself,
    // which memcpy does not allow.
    memcpy(words, given, sizeof words);
    if (slot < 0 || slot >= SCRDSP_SLOTS) {
        DebugLog("ScrDspMgr req refused: slot %d", slot);
        return 0;
    }
    ScrDspSlot& s = m_aSlot[slot];
    auto store = [&](int32_t phase) {
        s.m_iPhase = phase;
        memcpy(s.m_aArg, words, sizeof s.m_aArg);
    };
    switch (action) {
    case SCRDSP_NONE: return 1;
    case SCRDSP_START:
        // MakeReady comes first because LacksSprites reads the groups it creates. A refused start
        // leaves the record untouched, so a display already running in the slot keeps its words.
        if ((m_iLoadState < 2 && !MakeReady()) || LacksSprites(slot)) {
            return 0;
        }
        s.m_iPaused = 0;
        s.m_iActive = 1;
        // The record is complete before the handler runs, so the handler can read its words from
        // the slot. A start on a running slot is not refused: the start handler runs again with no
        // stop in between, and has to cope with the parts it built before.
        store(1);
        Run(m_aStartHandler[slot], &s);
        DebugLog("ScrDspMgr req (%d, %d, %d)", slot, action, words[0]);
        return 1;
    case SCRDSP_STOP:
        if (!s.m_iActive) {
            return 0;
        }
        store(3);
        // Cleared before the handler runs, so a stop of the same slot from inside its handler is
        // refused instead of recursing.
        s.m_iActive = 0;
        s.m_iPaused = 0;
        Run(m_aStopHandler[slot], &s);
        DebugLog("ScrDspMgr req (%d, %d, %d)", slot, action, words[0]);
        return 1;
    case SCRDSP_CHANGE:
        if (!s.m_iActive) {
            return 0;
        }
        // No handler is called. The update handler finds phase 2 and the new words in its next
        // pass, and of two changes before that pass only the last is seen.
        store(2);
        return 1;
    case SCRDSP_PAUSE:
    case SCRDSP_RESUME:
        if (s.m_iActive) {
            // Phase and words stay as they are, so a change made before or during a pause is still
            // there when the slot resumes.
            s.m_iPaused = action == SCRDSP_PAUSE;
        }
        return 0;
    default: DebugLog("ScrDspMgr req refused: slot %d action %d", slot, action); return 0;
    }
}

int32_t ScrDspMgr::RequestWord(int32_t slot, int32_t action, int32_t word0)
{
    const int32_t words[5] = {word0, 0, 0, 0, 0};
    return Request(slot, action, words);
}

int32_t ScrDspMgr::GetSlotState(int32_t slot) const
{
    if (slot < 0 || slot >= SCRDSP_SLOTS || !m_aSlot[slot].m_iActive) {
        return 0;
    }
    return m_aSlot[slot].m_iPaused ? 2 : 1;
}

int32_t* ScrDspMgr::GetSlot(int32_t slot) { return m_aSlot[slot >= 0 && slot < SCRDSP_SLOTS ? slot : 0].m_aArg; }

const jbMatrix* ScrDspMgr::GetSlotMatrix(const ScrDspSlot* slot)
{
    // One matrix serves all callers: the result holds until the next call, so copy it to keep two
    // slots' matrices at once.
    static jbMatrix shared;
    shared = dsp::Placed(dsp::F(slot->m_aArg[1]), dsp::F(slot->m_aArg[2]), dsp::F(slot->m_aArg[3]));
    return &shared;
}

// ---- update, draw, second draw ----

void ScrDspMgr::Update()
{
    // When the banks go, the running slots keep their records but get neither updates nor draws.
    // Their return takes three updates: the first sets state 1, the second builds the groups, the
    // third runs the handlers again.
    if (!BanksLoaded()) {
        m_iLoadState = 0;
        return;
    }
    if (m_iLoadState == 0) {
        m_iLoadState = 1;
        return;
    }
    if (m_iLoadState == 1) {
        CreateGroups();
        return;
    }
    bool ran = false;
    // The record is read when the loop reaches it: a handler's request to a higher slot acts in
    // this pass, one to a lower slot in the next frame.
    for (int32_t i = 0; i < SCRDSP_SLOTS; i++) {
        ScrDspSlot& s = m_aSlot[i];
        if (s.m_iActive && !s.m_iPaused) {
            Run(m_aUpdateHandler[i], &s);
            ran = true;
        }
    }
    // The cues advance even when no slot ran; the sprite groups below do not.
    m_cues.Update();
    PauseSetTracks();
    if (ran) {
        StepGroups();
    }
}

void ScrDspMgr::PauseSetTracks()
{
    // The set model exists only once something has built it; without one there are no tracks to
    // pause.
    if (m_pSetModel == nullptr) {
        return;
    }
    m_pSetModel->SetMainPause(m_aSlot[DSP_QUIZ_SET].m_iPaused);
    // A seat's track runs exactly while one of its seat-motion and seat-camera displays runs
    // unpaused.
    for (int32_t seat = 0; seat < 4; seat++) {
        // Starts paused, so a seat with none of its three displays active stays still.
        int32_t pause = 1;
        const ScrDspSlot& motion = m_aSlot[DSP_SEAT_MOTION_0 + seat];
        if (motion.m_iActive) {
            pause = motion.m_iPaused & 1;
        }
        // For seat 2 these are slots 95 and 99.
        for (int32_t camera : {DSP_CAMERA_QZ_4P_0 + seat, DSP_CAMERA_QZ_4P_REACT_0 + seat}) {
            if (m_aSlot[camera].m_iActive) {
                // One unpaused display is enough to clear the flag: with the seat motion paused
                // (1) and a camera running (0), 1 & 0 = 0 and the track runs.
                pause &= m_aSlot[camera].m_iPaused;
            }
        }
        m_pSetModel->SetSeatPause(seat, pause);
    }
}

void ScrDspMgr::StepGroups()
{
    // This includes group 12, which is never created, so both calls must accept an empty group.
    for (CSpriteGroup& g : m_aGroup) {
        g.UpdateScaled(1.0f);
        g.Evaluate();
    }
    for (CSpriteGroup* g : {m_pExplosionGroup, m_pFastTechGroup}) {
        if (g != nullptr) {
            g->UpdateScaled(1.0f);
            g->Evaluate();
        }
    }
}

void ScrDspMgr::Draw()
{
    // Draw does not look at the banks itself; it relies on the state the last Update left.
    if (m_iLoadState != 2) {
        return;
    }
    bool ran = false;
    for (int32_t i = 0; i < SCRDSP_SLOTS; i++) {
        ScrDspSlot& s = m_aSlot[i];
        if (s.m_iActive && !s.m_iPaused) {
            Run(m_aDrawHandler[i], &s);
            ran = true;
        }
    }
    // With every active slot paused nothing ran, so the groups and the cues are not drawn either.
    if (ran) {
        DrawGroups();
    }
}

void ScrDspMgr::DrawGroups()
{
    DrawLayer_Select(kSpriteLayer);
    m_cues.Draw();
    m_aGroup[0].Draw();
    // Group 1 is left out here because it belongs to the gradation layer and is drawn there last.
    for (int32_t g = 2; g < SCRDSP_GROUPS; g++) {
        m_aGroup[g].Draw();
    }
    for (CSpriteGroup* g : {m_pExplosionGroup, m_pFastTechGroup}) {
        if (g != nullptr) {
            g->Draw();
        }
    }
    DrawLayer_Select(kGradationLayer);
    m_aGroup[1].Draw();
}

namespace {

// Steps a camera track in a layer, with the identity loaded into the layer first (or not).
void StepTrack(CAnimTrack* track, int32_t layer, bool loadIdentity = true)
{
    if (loadIdentity) {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        if (HyEnv* env = DrawLayer_Get(layer)) {
            env->LoadMatrix(&identity);
        }
    }
    // The layer is selected even for a missing track, so it is the current one after the call in
    // both cases.
    DrawLayer_Select(layer);
    if (track != nullptr) {
        track->Step();
    }
}

} // namespace

void ScrDspMgr::Draw2()
{
    if (m_iLoadState != 2) {
        return;
    }
    // State 1 exactly: a paused camera counts as not running and is not stepped.
    auto runs = [&](int32_t slot) { return GetSlotState(slot) == 1; };
    // The split cameras (49, the second view in 7, 49) of types 21, 22, 23 and 25.
    auto split = [&](CAnimTrack* const(&t)[3]) {
        StepTrack(t[0], kQuizLayer);
        StepTrack(t[1], 7);
        StepTrack(t[2], kQuizLayer);
    };
    // The plain camera gives way to types 22-25, which step their own tracks in layer 49;
    // otherwise both would drive the same layer. If such a camera is paused, the plain one steps
    // again.
    if (runs(DSP_CAMERA_QZ) && !runs(DSP_CAMERA_BUNKATU) && !runs(DSP_CAMERA_BUNKATU_TUMIKASANE) &&
        !runs(DSP_CAMERA_QZ_CHIKIN) && !runs(DSP_CAMERA_BUNKATU_CHIKIN)) {
        StepTrack(m_pCamQzTrack, kQuizLayer);
    }
    if (runs(DSP_CAMERA_TAIKAI_VS_RST)) {
        StepTrack(m_pCamTaikaiTrack, kQuizLayer);
    }
    if (runs(DSP_CAMERA_HAYAOSHI)) {
        split(m_pCamHayaoshiTrack);
    }
    if (runs(DSP_CAMERA_BUNKATU)) {
        split(m_pCamSplitTrack);
    }
    if (runs(DSP_CAMERA_BUNKATU_TUMIKASANE)) {
        split(m_pCamTsumiTrack);
    }
    if (runs(DSP_CAMERA_BUNKATU_CHIKIN)) {
        split(m_pCamSplitChikinTrack);
    }
    if (runs(DSP_CAMERA_QZ_CHIKIN)) {
        StepTrack(m_pCamChikinTrack, kQuizLayer);
    }
    const int32_t saved = DrawLayer_GetCurrentIndex();
    if (runs(DSP_VS_RESULT)) {
        // These three continue on the matrix their layer already holds, since no identity is
        // loaded.
        StepTrack(m_pCamVsResultTrack[0], kQuizLayer, false);
        StepTrack(m_pCamVsResultTrack[1], kSpriteLayer, false);
        StepTrack(m_pCamVsResultTrack[2], kQuizLayer, false);
    }
    for (int32_t slot = DSP_CAMERA_QZ_4P_0; slot <= DSP_CAMERA_QZ_4P_REACT_3; slot++) {
        if (!runs(slot)) {
            continue;
        }
        // Both camera sets share four rows of tracks: slots 94 and 98 both give n = 1. If both
        // were running, that row would step twice in one frame.
        const int32_t n = (slot - DSP_CAMERA_QZ_4P_0) % 4;
        for (int32_t i = 0; i < 3; i++) {
            if (m_pCam4PTrack[n][i] == nullptr) {
                continue;
            }
            // The middle track stays in layer 49. The outer two move to the seat's own layer when
            // its flag is set: for n = 1 that is layer 8.
            const int32_t layer = i != 1 && m_aCam4PSeatLayer[n] != 0 ? 7 + n : kQuizLayer;
            HyEnv* env = DrawLayer_Select(layer);
            // The attributes are pushed before the light set is applied and popped after the step,
            // so these lights do not carry over to whatever else uses the layer.
            env->PushAttr();
            LightSet_Apply(50, 4);
            m_pCam4PTrack[n][i]->Step();
            env->PopAttr();
        }
    }
    for (int32_t slot = DSP_VS_RESULT_4P_0; slot <= DSP_VS_RESULT_4P_MAIN; slot++) {
        if (runs(slot) && m_pVsResult4PAnim[slot - DSP_VS_RESULT_4P_0] != nullptr) {
            // The scope ends with each pass, so the layer current before it is back for the next
            // slot.
            QuizDrawScope layer(kQuizLayer);
            m_pVsResult4PAnim[slot - DSP_VS_RESULT_4P_0]->Step();
        }
    }
    DrawLayer_Select(saved);
}

// ---- parts ----

void ScrDspMgr::Clear()
{
    // Deleted and nulled before the stops, so the stop handlers below find these rows empty.
    for (auto& row : m_pCam4PTrack) {
        DeleteTracks(row);
    }
    for (int32_t i = 0; i < SCRDSP_SLOTS; i++) {
        // Idle slots refuse the stop, so only the running ones get their stop handler, with zero
        // words.
        RequestWord(i, SCRDSP_STOP, 0);
    }
    m_cues.ClearSetUp();
    // Comes after the stops, because a stop handler may still use the parts.
    ReleaseParts();
}

void ScrDspMgr::ReleaseParts()
{
    // Runs from Clear and again from the destructor, so each pointer must be null once its part is
    // gone.
    for (auto& group : m_pNamePlate) {
        for (CNamePlateV2*& plate : group) {
            if (plate != nullptr) {
                plate->Release();
                Delete(plate);
            }
        }
    }
    for (CModelObj** m :
         {&m_pCamQzModel, &m_pCamTaikaiModel, &m_pCamHayaoshiModel, &m_pCamChikinModel, &m_pVsResult4PModel}) {
        DeleteModel(*m);
    }
    // Each of these arrays holds two models.
    for (CModelObj** pair :
         {m_pCamSplitModel, m_pCamTsumiModel, m_pCamSplitChikinModel, m_pCam4PModel, m_pCamVsResultModel}) {
        DeleteModel(pair[0]);
        DeleteModel(pair[1]);
    }
    Delete(m_pCamQzTrack);
    Delete(m_pCamTaikaiTrack);
    Delete(m_pCamChikinTrack);
    DeleteTracks(m_pCamHayaoshiTrack);
    DeleteTracks(m_pCamSplitTrack);
    DeleteTracks(m_pCamTsumiTrack);
    DeleteTracks(m_pCamSplitChikinTrack);
    DeleteTracks(m_pCamVsResultTrack);
    for (auto& row : m_pCam4PTrack) {
        DeleteTracks(row);
    }
    for (CAnimTrackHolder*& holder : m_pVsResult4PAnim) {
        Delete(holder);
    }
    Delete(m_pExplosionGroup);
    Delete(m_pFastTechGroup);
    Delete(m_pQuizWindow);
    Delete(m_pSokuhouSprite);
    for (CSprite*& star : m_pStarSprite) {
        Delete(star);
    }
    Delete(m_pStarWindow);
    Delete(m_pFocusSprite);
    if (m_pStageBg != nullptr) {
        // The background is ended with Kill rather than delete, and the pointer is dropped at once
        // so that nothing here uses it again. The match title below goes the same way.
        m_pStageBg->Kill();
        m_pStageBg = nullptr;
    }
    Delete(m_pGenreBallDsp);
    if (m_pMatchTitle != nullptr) {
        m_pMatchTitle->Kill();
        m_pMatchTitle = nullptr;
    }
}

CNamePlateV2* ScrDspMgr::FindNamePlate(int32_t memberId, int32_t group) const
{
    if (group < 0 || group > 1) {
        return nullptr;
    }
    // The first plate with this id wins if two share it.
    for (CNamePlateV2* plate : m_pNamePlate[group]) {
        if (plate != nullptr && plate->m_iMemberId == memberId) {
            return plate;
        }
    }
    return nullptr;
}

// ---- free functions ----

int32_t ScrDspMgr_Create(PnTask* parent)
{
    if (g_mgr != nullptr) {
        return 0;
    }
    // The result is not kept here: the constructor registers the manager itself, and
    // ScrDspMgr_Delete later ends it as a task.
    new ScrDspMgr(parent);
    return 1;
}

int32_t ScrDspMgr_Delete()
{
    if (g_mgr == nullptr) {
        return 0;
    }
    // Clear runs while g_mgr is still set, so stop handlers that call the free functions reach
    // this manager. Forgetting it right after Kill lets a new one be created straight away.
    g_mgr->Clear();
    g_mgr->Kill();
    g_mgr = nullptr;
    return 1;
}

void ScrDspMgr_Clear()
{
    if (g_mgr != nullptr) {
        g_mgr->Clear();
    }
}

namespace {
constexpr uint32_t kSuspendBits = PNTASK_SKIP_P1 | PNTASK_SKIP_P1_CHILDREN | PNTASK_SKIP_P2 | PNTASK_SKIP_P2_CHILDREN |
                                  PNTASK_SKIP_P4 | PNTASK_SKIP_P4_CHILDREN;
}

void ScrDspMgr_Suspend()
{
    if (g_mgr != nullptr) {
        // Requests are direct calls, not task phases: start and stop handlers still run while the
        // manager is suspended.
        g_mgr->OrTaskFlags(kSuspendBits);
    }
}

void ScrDspMgr_Resume()
{
    if (g_mgr != nullptr) {
        // The bits are not counted, so one resume undoes any number of suspends.
        g_mgr->ClearTaskFlags(kSuspendBits);
    }
}

ScrDspRequestHook ScrDspMgr_SetRequestHook(ScrDspRequestHook hook)
{
    const ScrDspRequestHook old = g_requestHook;
    g_requestHook = hook;
    return old;
}

int32_t ScrDspMgr_Request(int32_t slot, int32_t action, const int32_t words[5])
{
    ScrDspRequestCall call{slot, action, {}};
    // Copied before the hook runs. If the caller passed a slot's own words and the hook changed
    // them, the manager would still get what was asked.
    memcpy(call.words, words, sizeof call.words);
    if (g_requestHook != nullptr) {
        g_requestHook(call);
    }
    return g_mgr != nullptr ? g_mgr->Request(slot, action, call.words) : 0;
}

int32_t ScrDspMgr_RequestV(int32_t slot, int32_t action, int32_t first, const int32_t rest[4])
{
    const int32_t words[5] = {first, rest[0], rest[1], rest[2], rest[3]};
    return ScrDspMgr_Request(slot, action, words);
}

int32_t ScrDspMgr_RequestP(int32_t slot, int32_t action, const void* value)
{
    // The slot keeps just this word, not the record behind it, so the record must last as long as
    // a handler may read it.
    const int32_t words[5] = {dsp::Word(value), 0, 0, 0, 0};
    return ScrDspMgr_Request(slot, action, words);
}

int32_t ScrDspMgr_GetSlotState(int32_t slot) { return g_mgr != nullptr ? g_mgr->GetSlotState(slot) : 0; }

int32_t* ScrDspMgr_GetSlot(int32_t slot) { return g_mgr != nullptr ? g_mgr->GetSlot(slot) : nullptr; }

void ScrDspMgr_LoadBanks()
{
    DataBankMgr_ReqLoad(kBankCommon, 0, 0);
    DataBankMgr_ReqLoad(kBankCommonV2, 0, 0);
}

void ScrDspMgr_FreeBanks()
{
    DataBankMgr_ReqFree(kBankCommon, 1);
    DataBankMgr_ReqFree(kBankCommonV2, 1);
    if (g_mgr != nullptr) {
        // The cues' set-up is dropped at once, while running slots are not stopped; they stand
        // still when Update finds the banks gone.
        g_mgr->m_cues.ClearSetUp();
    }
}

int32_t ScrDspMgr_AreBanksLoaded() { return BanksLoaded() ? 1 : 0; }

CQuizWindow* ScrDspMgr_GetQuizWindow() { return g_mgr != nullptr ? g_mgr->m_pQuizWindow : nullptr; }

void QuizWindow_SetPriority(int32_t priority)
{
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(priority);
    }
}
CGenreBallDsp* ScrDspMgr_GetGenreBallDsp() { return g_mgr != nullptr ? g_mgr->m_pGenreBallDsp : nullptr; }

void ScrDspMgr_CloseMatchTitle()
{
    if (g_mgr != nullptr && g_mgr->m_pMatchTitle != nullptr) {
        // Only a flag for the title to act on; it is not ended or released here.
        g_mgr->m_pMatchTitle->m_iSkip = 1;
    }
}
// No display builds these parts.
void* ScrDspMgr_GetPart77() { return nullptr; }
void* ScrDspMgr_GetPart79() { return nullptr; }

CNamePlateV2* ScrDspMgr_FindNamePlate(int32_t memberId, int32_t group)
{
    return g_mgr != nullptr ? g_mgr->FindNamePlate(memberId, group) : nullptr;
}

void ScrDspMgr_SetSetModelDirty()
{
    if (g_mgr != nullptr) {
        g_mgr->m_iSetModelDirty = 1;
    }
}

int32_t ScrDspMgr_IsCutInCameraDone()
{
    if (g_mgr == nullptr) {
        // Without a manager the answer is done, so a caller waiting for the camera does not wait
        // for good. With a manager but no cut-in camera it is 0.
        return 1;
    }
    return g_mgr->m_pCutInCamera != nullptr && g_mgr->m_pCutInCamera->m_iState == QUIZCUTIN_DONE ? 1 : 0;
}

int32_t ScrDspMgr_SetStarMemberOrder(int32_t position, int32_t member)
{
    if (g_mgr == nullptr) {
        return member;
    }
    // A member of -1 is accepted and leaves the position empty. A bad member at a good position
    // empties it too: position 2 with member 5 stores -1 there and returns 5. A bad position
    // changes nothing. The return value is the member in each case, so it does not tell a refusal.
    if (position < 0 || position > 3 || member < -1 || member > 3) {
        // The order comes from the party: nothing is indexed past the four seats.
        DebugLog("ScrDspMgr: star position %d member %d refused", position, member);
        if (position >= 0 && position < 4) {
            g_mgr->m_aStarMemberOrder[position] = -1;
        }
        return member;
    }
    g_mgr->m_aStarMemberOrder[position] = member;
    return member;
}

int32_t ScrDspMgr_GetTurnValue() { return g_mgr != nullptr ? g_mgr->m_iTurnValue : 0; }
