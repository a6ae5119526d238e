// resultplates.cpp -- the name plates of the card holder's pair during the doubles result
#include "displays/plates/nameplate.h"
#include "game/game.h"
#include "screens/doubles/doublesresult.h"

namespace {

// Keeps up to two name plates, one for the local player and one for the member at position 1.
// Update builds them once the data bank is loaded, then passes its own update on to them, and Draw
// puts them at fixed places. The free functions reach the task through Get(), so Show and
// CloseDetail do nothing while no task exists.
constexpr int32_t kKind = 8, kPriority = 4992;
constexpr float kX[2] = {140.0f, 880.0f}, kY = 575.0f;

} // namespace

CDoublesResultPlates::CDoublesResultPlates(PnTask* parent) : CScreenTask(parent) {}

CDoublesResultPlates::~CDoublesResultPlates()
{
    for (CNamePlateV2*& p : m_pPlates) {
        if (p != nullptr) {
            // Release comes before delete because the plate is gone afterwards; the slot is then
            // cleared.
            p->Release();
            delete p;
            p = nullptr;
        }
    }
}

void CDoublesResultPlates::Update()
{
    if (m_iBuilt == 0 && m_Bank.IsLoaded()) {
        const CPlayerData* data[2] = {Game_GetMyPlayerData(), Game_GetSeatPlayerData(Game_PosToMemberNo(1))};
        for (int32_t i = 0; i < 2; ++i) {
            if (data[i] == nullptr) {
                // Missing player data leaves a null slot, which is why the other loops test for
                // null.
                continue;
            }
            m_pPlates[i] = new CNamePlateV2();
            m_pPlates[i]->Init(kKind);
            m_pPlates[i]->SetData(i, data[i]);
            m_pPlates[i]->SetPriority(kPriority);
            m_pPlates[i]->m_iDetailRequest = 0;
        }
        // Set even when a slot stayed empty, so a missing player is not looked up again later.
        m_iBuilt = 1;
    }
    for (CNamePlateV2* p : m_pPlates) {
        if (p != nullptr) {
            p->Update();
        }
    }
}

void CDoublesResultPlates::Draw()
{
    for (int32_t i = 0; i < 2; ++i) {
        if (m_pPlates[i] != nullptr) {
            m_pPlates[i]->Draw(jbVector{kX[i], kY, 0.0f});
        }
    }
}

void DoublesResultPlates_Create(PnTask* parent) { CDoublesResultPlates::Create(parent); }

int32_t DoublesResultPlates_IsReady()
{
    const CDoublesResultPlates* plates = CDoublesResultPlates::Get();
    // With no task the answer is 1, the same as for plates that are built.
    return plates == nullptr ? 1 : plates->m_iBuilt;
}

void DoublesResultPlates_Show()
{
    CDoublesResultPlates* plates = CDoublesResultPlates::Get();
    if (plates == nullptr) {
        return;
    }
    for (CNamePlateV2* p : plates->m_pPlates) {
        if (p != nullptr) {
            p->Restart();
            p->m_iDetailRequest = 1;
        }
    }
}

void DoublesResultPlates_CloseDetail()
{
    CDoublesResultPlates* plates = CDoublesResultPlates::Get();
    if (plates == nullptr) {
        return;
    }
    for (CNamePlateV2* p : plates->m_pPlates) {
        if (p != nullptr) {
            p->CloseDetail();
        }
    }
}
