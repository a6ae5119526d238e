// chrops.cpp -- the character manager's operations beyond the seats' records: its suspension and
// cache purge, one part rebuilt after a record changed, the expression's head swap, the avatars'
// motion switches and shadow alpha, the draw words, and the touch gesture on the avatars
//
// [life] suspend, purge   [parts] rebuilds, expression   [avatar] motion and alpha switches
// [draw] the draw words   [touch] exclusion rectangles and the gesture detector
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/frametimer.h"
#include "app/links.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtoon.h"
#include "displays/chara/costume.h"
#include "displays/chara/seats.h"
#include "framework/task/pntask.h"
#include "graphics/hyobject.h"
#include "resource/databank.h"
#include "resource/rescache.h"

namespace {

bool ValidSeat(int32_t seat) { return seat >= 0 && seat < 4; }
// One null check on the result covers both a bad seat and a missing manager, after which the seat
// can index the manager's arrays.
CChrMgr* Mgr(int32_t seat) { return ValidSeat(seat) ? ChrMgr_Get() : nullptr; }

// Suspend sets these bits and Resume clears the same set. Nothing is counted, so one Resume ends
// any number of Suspends, and it also clears a bit of this set that was raised elsewhere.
constexpr uint32_t kSuspendBits = PNTASK_SKIP_P1 | PNTASK_SKIP_P1_CHILDREN | PNTASK_SKIP_P2 | PNTASK_SKIP_P2_CHILDREN |
                                  PNTASK_SKIP_P4 | PNTASK_SKIP_P4_CHILDREN;

} // namespace

namespace {
ChrRequestHook g_request = nullptr;
} // namespace

// Returns the hook that was installed before, so a caller can put it back afterwards; null turns
// reporting off.
ChrRequestHook ChrMgr_SetRequestHook(ChrRequestHook hook)
{
    const ChrRequestHook old = g_request;
    g_request = hook;
    return old;
}

void ChrMgr_Report(const char* fn, int32_t a, int32_t b)
{
    if (g_request != nullptr) {
        g_request(fn, a, b);
    }
}

// ==== [life] =============================================================================================

void ChrMgr_Suspend()
{
    if (CChrMgr* m = ChrMgr_Get()) {
        m->OrTaskFlags(kSuspendBits);
    }
}

void ChrMgr_Resume()
{
    if (CChrMgr* m = ChrMgr_Get()) {
        m->ClearTaskFlags(kSuspendBits);
    }
}

void ChrMgr_Pause() { ChrMgr_Suspend(); }

// Needs both the manager and its resources; without either, the mask bank is not asked to be
// freed.
void ChrMgr_PurgeCaches()
{
    CChrMgr* m = ChrMgr_Get();
    if (m == nullptr || m->m_pResources == nullptr) {
        return;
    }
    for (CResCache* c : m->m_pResources->caches) {
        c->ReleaseKept();
    }
    m->m_pResources->data->ReleaseKept();
    DataBankMgr_ReqFree(CHR_MASK_BANK, 0);
}

// ==== [parts] ============================================================================================

namespace {

// Reloads one part of the seat's avatar from the seat's record: 0 loading, 1 done, 2 failed (after
// the part's default was tried once); 0 without an avatar.
int32_t Rebuild(int32_t seat, int32_t slot, CICCardChrData* (*reset)(CICCardChrData*))
{
    CChrMgr* m = Mgr(seat);
    CChrAvatar* a = m != nullptr ? m->m_apAvatar[seat] : nullptr;
    if (a == nullptr) {
        return 0;
    }
    // The avatar works on its own copy of the record. Taking it afresh drops a default that an
    // earlier failed load had put there.
    a->m_Custom = m->m_aCustom[seat];
    a->ReleasePart(slot);
    a->m_aParts[slot].state = 0;
    a->m_aParts[slot].fellBack = 0;
    // Three zero glass bytes mean no glasses: the slot counts as done with nothing loaded, and the
    // answer is 0 although no load is running.
    if (slot == CHR_SLOT_GLASSES && a->m_Custom.Glass[0] == 0 && a->m_Custom.Glass[1] == 0 &&
        a->m_Custom.Glass[2] == 0) {
        a->m_aParts[slot].state = 1;
        return 0;
    }
    int32_t answer = a->LoadPart(slot, 1);
    // The default replaces the choice in the avatar's copy only, so the seat's record keeps what
    // was asked for. The second load's answer stands even if it fails too, which rules out a loop.
    if (answer == CHR_LOAD_FAILED) {
        reset(&a->m_Custom);
        a->m_aParts[slot].fellBack = 1;
        answer = a->LoadPart(slot, 1);
    }
    return answer;
}

} // namespace

void ChrMgr_RebuildBody(int32_t seat) { Rebuild(seat, CHR_SLOT_COSTUME, ChrCosMgr_ResetCostume); }
void ChrMgr_RebuildFace(int32_t seat) { Rebuild(seat, CHR_SLOT_FACE, ChrCosMgr_ResetColourB); }
void ChrMgr_RebuildHand(int32_t seat) { Rebuild(seat, CHR_SLOT_HANDS, ChrCosMgr_ResetHand); }
int32_t ChrMgr_RebuildGlasses(int32_t seat) { return Rebuild(seat, CHR_SLOT_GLASSES, ChrCosMgr_ResetGlass); }

// Rebuilds the head and then the optional second head that ChrMgr_SetExpression swaps in. The
// first head's answer is dropped; the return value concerns the second one, or is a negative index
// when the record's head has no entry.
int32_t ChrMgr_RebuildHead(int32_t seat)
{
    if (ChrMgr_GetAvatar(seat) == nullptr) {
        return 0;
    }
    Rebuild(seat, CHR_SLOT_HEAD, ChrCosMgr_ResetHead);
    CChrAvatar* a = ChrMgr_GetAvatar(seat);
    ChrPartSlot& second = a->m_aParts[CHR_SLOT_HEAD2];
    a->ReleasePart(CHR_SLOT_HEAD2);
    // State 1 is set before the lookups so that each early return leaves the empty second slot as
    // done, not as waiting for a load.
    second.state = 1;
    // Looked up in the avatar's copy after the rebuild, so if the first head fell back to its
    // default, the second head follows that default's entry.
    const int32_t index = ChrCosMgr_GetHeadIndexOfChrData(&a->m_Custom);
    if (index < 0) {
        return index;
    }
    const HeadEntry* head = ChrCosMgr_GetHeadByIndex(index);
    if (head == nullptr || head->head_change == 0) {
        return 0;
    }
    second.state = 0;
    const int32_t answer = a->LoadPart(CHR_SLOT_HEAD2, 1);
    // A second head has no default to try. Its slot is closed as done, but the caller still gets
    // the failure.
    if (answer == CHR_LOAD_FAILED) {
        second.state = 1;
    }
    return answer;
}

// Swaps the two heads whenever the value differs from the last one; the value does not select a
// head. Going from 0 to 1 to 2 swaps twice and ends with the first head again. Returns 1 only when
// a swap took place.
int32_t ChrMgr_SetExpression(int32_t seat, int32_t value)
{
    CChrAvatar* a = ChrMgr_GetAvatar(seat);
    if (a == nullptr || a->m_iLastExpression == value) {
        return 0;
    }
    // Stored before the second head is checked, so a value that came while there was none counts
    // as handled.
    a->m_iLastExpression = value;
    ChrPartSlot& head = a->m_aParts[CHR_SLOT_HEAD];
    ChrPartSlot& second = a->m_aParts[CHR_SLOT_HEAD2];
    if (second.model == nullptr || second.textureSet == nullptr) {
        return 0;
    }
    // The incoming head takes the current head's pose (its eight bones).
    if (head.skin != nullptr && second.skin != nullptr && second.instance != nullptr) {
        // The smallest of the two node counts and 8 keeps the copy inside both skins: with 12 and
        // 6 nodes, 6 matrices are copied. This has to happen before the swap, while head is still
        // the one on show.
        const int32_t bones = std::min(std::min(head.skin->nodeCount, second.skin->nodeCount), 8);
        std::memcpy(second.skin->world, head.skin->world, size_t(bones) * sizeof(jbMatrix));
        second.instance->SetNodeMatrices(second.skin->world, second.skin->nodeCount);
    }
    // The resources and their slot numbers move together, so each part slot keeps describing what
    // it holds. The fellBack marks stay where they are.
    std::swap(head.state, second.state);
    std::swap(head.instance, second.instance);
    std::swap(head.model, second.model);
    std::swap(head.textureSet, second.textureSet);
    std::swap(head.modelSlot, second.modelSlot);
    std::swap(head.textureSlot, second.textureSlot);
    std::swap(head.skin, second.skin);
    return 1;
}

// Mgr checks seat a only, so b needs its own range check before it is used as an index.
int32_t ChrMgr_IsSameCustomData(int32_t a, int32_t b)
{
    CChrMgr* m = Mgr(a);
    return m != nullptr && ValidSeat(b) && ChrCosMgr_IsSameCostumePair(&m->m_aCustom[a], &m->m_aCustom[b]) ? 1 : 0;
}

// Stricter than ChrMgr_IsSameCustomData: a single differing byte anywhere in the record makes the
// answer 0.
int32_t ChrMgr_IsSameChrData(int32_t a, int32_t b)
{
    CChrMgr* m = Mgr(a);
    return m != nullptr && ValidSeat(b) && std::memcmp(&m->m_aCustom[a], &m->m_aCustom[b], sizeof(CICCardChrData)) == 0
               ? 1
               : 0;
}

const jbMatrix* ChrMgr_GetPlacementMatrix(int32_t seat) { return ChrMgr_GetSeatBaseMatrix(seat); }

// ==== [avatar] ===========================================================================================

void ChrMgr_StopMotion(int32_t seat) { ChrMgr_ResetMotion(seat); }

void ChrMgr_EnableMotion(int32_t seat)
{
    if (CChrAvatar* a = ChrMgr_GetAvatar(seat)) {
        a->m_iMotionEnabled = 1;
    }
}

void ChrMgr_DisableMotion(int32_t seat)
{
    if (CChrAvatar* a = ChrMgr_GetAvatar(seat)) {
        a->m_iMotionEnabled = 0;
    }
}

void ChrMgr_SetAvatarMatrix(int32_t seat, const jbMatrix* m) { ChrMgr_SetSeatMatrix(seat, m); }

CChrMotionNode* ChrMgr_GetAvatarAnim(int32_t seat)
{
    CChrAvatar* a = ChrMgr_GetAvatar(seat);
    return a != nullptr ? a->m_pMotionNode : nullptr;
}

void ChrMgr_ResetAlpha(int32_t seat)
{
    if (CChrAvatar* a = ChrMgr_GetAvatar(seat)) {
        a->m_fShadowAlpha = 1.0f;
    }
}

// Sets a fixed value just under 1 and does not count down, so repeated calls change nothing more;
// ChrMgr_ResetAlpha undoes it.
void ChrMgr_LowerAlpha(int32_t seat)
{
    if (CChrAvatar* a = ChrMgr_GetAvatar(seat)) {
        a->m_fShadowAlpha = 0.999f;
    }
}

// ==== [draw] =============================================================================================

// The four-player modes' name of the seat's hidden switch.
void ChrMgr_SetSeatMode2(int32_t seat, int32_t mode) { ChrMgr_SetSeatMode(seat, mode); }

void ChrMgr_SetSeatPriority(int32_t seat, int32_t value) { ChrMgr_SetSeatDrawFlags(seat, value); }

// No layer is passed or chosen; the seat is only marked as drawn.
void ChrMgr_BindSeatToLayer(int32_t seat) { ChrMgr_MarkSeatDrawn(seat); }

// What it switches is the manager's member framing, the outline fitting that ChrMgr_SetMemberMode
// asks for through it.
void ChrMgr_SetMemberLighting(int32_t on)
{
    if (CChrMgr* m = ChrMgr_Get()) {
        m->m_iMemberFraming = on;
    }
}

// The four-player members' seat controllers frame each seat's outline to its avatar.
void ChrMgr_SetMemberMode(int32_t value) { ChrMgr_SetMemberLighting(value); }

void ChrMgr_SetFrameFlag()
{
    if (CChrMgr* m = ChrMgr_Get()) {
        m->m_iFrameFlag = 1;
    }
}

// The four-player match marks the manager's frame.
void ChrMgr_SetMatchFlag() { ChrMgr_SetFrameFlag(); }

// Value 10 stands for "by character": characters below 5 give 0, the others 5. So (10, 3) gives 0
// and (10, 7) gives 5, while (4, 7) stays 4.
int32_t ChrMgr_MapPlateColour(int32_t value, int32_t character)
{
    if (value == 10) {
        return character < 5 ? 0 : 5;
    }
    return value;
}

int32_t ChrMgr_GetFaceRow(int32_t value, int32_t character) { return ChrMgr_MapPlateColour(value, character); }

// ==== [touch] ============================================================================================

namespace {

constexpr float kTapDistance = 15.0f;
constexpr float kRepressFrames = 30.0f;
// One code for each touch box of an avatar, all above the largest stroke code, 16, so that the sum
// can be split again: 516 is the second box, 512, with a downward stroke, 4.
constexpr int32_t kBoxCodes[3] = {256, 512, 1024};

// Rectangles are minimum x, minimum y, maximum x, maximum y, with the edges counted as inside.
bool Inside(const float r[4], float x, float y) { return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]; }

// The stroke's part of the code: tap 1, up 2, down 4, left 8, right 16.
int32_t StrokeCode(const float from[4], const float to[4])
{
    const float dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
    // The third component counts towards the length but not the direction. A move of exactly 15 is
    // already a stroke: dx 9 and dy 12 give 15, then about 53 degrees, so the code is 4, down.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kTapDistance) {
        return 1;
    }
    // The test for 0 avoids a division by zero. Taking the absolute value folds all directions
    // into 0 to 90 degrees, and the signs of dx and dy pick the side afterwards: dx -30 and dy 10
    // give about 18 degrees, so left, 8.
    const float angle = dx == 0.0f ? 90.0f : std::fabs(std::atan(dy / dx) * 180.0f / 3.14159265f);
    if (angle >= 45.0f) {
        return dy < 0.0f ? 2 : 4;
    }
    return dx < 0.0f ? 8 : 16;
}

} // namespace

// The eight floats are two rectangles in the layout Inside expects. They are copied, so the
// caller's array need not outlive the call.
void ChrMgr_SetTouchExclusion(const float rects[8])
{
    CChrMgr* m = ChrMgr_Get();
    if (m != nullptr && rects != nullptr) {
        std::memcpy(m->m_afTouchExclusion, rects, sizeof m->m_afTouchExclusion);
    }
}

int32_t ChrMgr_GetTouchExclusion(float out[8])
{
    const CChrMgr* m = ChrMgr_Get();
    if (m == nullptr || out == nullptr) {
        return 0;
    }
    std::memcpy(out, m->m_afTouchExclusion, sizeof m->m_afTouchExclusion);
    return 1;
}

// Meant to be polled: one call records a press and a later one reports the finished stroke. The
// return value is -1 only for a null argument or a missing manager. With nothing to report it is 0
// and both outputs are -1, so callers must look at the code.
int32_t ChrMgr_GetTouchGesture(int32_t* seat, int32_t* code)
{
    if (seat == nullptr || code == nullptr) {
        return -1;
    }
    *seat = *code = -1;
    CChrMgr* m = ChrMgr_Get();
    if (m == nullptr) {
        return -1;
    }
    // A stored code of -1 means no press is pending, and only then are the boxes tested.
    if (m->m_iGestureCode == -1) {
        for (int32_t s = 0; s < 4; s++) {
            const CChrAvatar* a = m->m_apAvatar[s];
            // An empty seat or an inactive avatar is tested with all-zero boxes. The seats are
            // tried in order, so where boxes overlap the lowest seat gets the press.
            TouchRect boxes[3] = {};
            if (a != nullptr && a->m_iActive) {
                std::memcpy(boxes, a->m_afTouch, sizeof boxes);
            }
            const int32_t hit = TouchPanel_HitTestRects(boxes, 3);
            if (hit < 0 || hit > 2) {
                continue;
            }
            float at[4] = {};
            TouchPanel_GetPos(at);
            // A press inside either exclusion rectangle ends the whole scan, so a later seat's box
            // can't claim it.
            if (Inside(&m->m_afTouchExclusion[0], at[0], at[1]) || Inside(&m->m_afTouchExclusion[4], at[0], at[1])) {
                return 0;
            }
            m->m_iGestureSeat = s;
            m->m_iGestureCode = kBoxCodes[hit];
            std::memcpy(m->m_afPress, at, sizeof at);
            m->m_fGestureTime = 0.0f;
            return 0;
        }
        return 0;
    }
    m->m_fGestureTime += FrameTimer_GetFrameDelta();
    float end[4] = {};
    // Beyond 30 on the gesture clock, a position from TouchPanel_GetRect ends the stroke too, and
    // the release is then not asked for. Up to that point only a release can end it.
    const bool again = m->m_fGestureTime > kRepressFrames && TouchPanel_GetRect(end) != 0;
    if (!again && TouchPanel_GetReleasePos(end) == 0) {
        return 0;
    }
    *seat = m->m_iGestureSeat;
    *code = m->m_iGestureCode + StrokeCode(m->m_afPress, end);
    // Clearing the pending press lets the next call look for a new one; the outputs already hold
    // this gesture.
    m->m_iGestureSeat = m->m_iGestureCode = -1;
    std::memset(m->m_afPress, 0, sizeof m->m_afPress);
    m->m_fGestureTime = 0.0f;
    return 0;
}

// The VS seats' lighting is the outline preset of the mode on all seats.
void SeatLight_Set(int32_t mode) { ChrMgr_SetOutlinePreset(mode, -1); }
