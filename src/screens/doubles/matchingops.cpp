// matchingops.cpp -- the pair profile's global operations and the game flow's names of the
// matching screen's operations
#include "displays/ingame/standins.h"
#include "screens/doubles/doubles.h"
#include "screens/doubles/matching.h"

namespace {

// Runs the callable on the live screen and does nothing when there is none, so the void operations
// may be called before the screen is created or after it is gone.
template <class F>
void With(F f)
{
    if (CDoublesMatching* s = DoublesMatching_Get()) {
        f(*s);
    }
}

} // namespace

int32_t DoublesMatching_StartProfile()
{
    CDoublesMatching* s = DoublesMatching_Get();
    return s != nullptr ? s->StartProfile() : 0;
}

int32_t DoublesMatching_GetDecision()
{
    const CDoublesMatching* s = DoublesMatching_Get();
    return s != nullptr ? s->GetDecision() : 0;
}

// Without a screen the result is -1, which DoublesMatching_GetCursor reads as nothing to send.
int32_t DoublesMatching_TakeSelection()
{
    CDoublesMatching* s = DoublesMatching_Get();
    return s != nullptr ? s->TakeSelection() : -1;
}

void DoublesMatching_SetRemoteSelection(int32_t packed)
{
    With([&](CDoublesMatching& s) { s.SetRemoteSelection(packed); });
}

void DoublesMatching_ApplyDecision(int32_t packed)
{
    With([&](CDoublesMatching& s) { s.ApplyDecision(packed); });
}

void DoublesMatching_RestartProfile()
{
    With([](CDoublesMatching& s) { s.RestartProfile(); });
}

int32_t DoublesMatching_Register()
{
    CDoublesMatching* s = DoublesMatching_Get();
    return s != nullptr ? s->Register() : 0;
}

void DoublesMatching_Select(int32_t packed)
{
    With([&](CDoublesMatching& s) { s.Select(packed); });
}

// ---- the game flow's names. Without a screen the flow's tests give the answers (the neutral
// values otherwise) and read what it was told.

float DoublesMatching_GetMatchingTime() { return DoublesMatching_GetTime(); }

// With a screen this reports its readiness, not its mere presence; without one it answers 1.
int32_t DoublesMatching_Exists() { return DoublesMatching_Get() == nullptr ? 1 : DoublesMatching_IsReady(); }

int32_t DoublesMatching_GetMode()
{
    return DoublesMatching_Get() != nullptr ? DoublesMatching_IsSearching()
                                            : StandIn_Answer("DoublesMatching_GetMode", 1);
}

// The time must be strictly above zero: 0.0 left already answers 0.
int32_t DoublesMatching_HasMatchingTime()
{
    return DoublesMatching_Get() != nullptr ? (DoublesMatching_GetTime() > 0.0f ? 1 : 0)
                                            : StandIn_Answer("DoublesMatching_HasMatchingTime", 0);
}

void DoublesMatching_HideConfirm() { DoublesMatching_CloseQuestion(); }

void DoublesMatching_SetResult(int32_t accepted) { DoublesMatching_SetPartnerAnswer(accepted, 0); }

void DoublesMatching_Resume() { DoublesMatching_Retry(); }

void DoublesMatching_Close() { DoublesMatching_End(); }

void DoublesMatching_Finish() { DoublesMatching_End(); }

void DoublesMatching_StartPairClass() { DoublesMatching_StartProfile(); }

// Returns 1 and fills the cursor when a selection was taken. A negative value, such as the -1
// given without a screen, returns 0 and leaves the caller's variable untouched.
int32_t DoublesMatching_GetCursor(int32_t* cursor)
{
    const int32_t v = DoublesMatching_TakeSelection();
    if (v < 0 || cursor == nullptr) {
        return 0;
    }
    *cursor = v;
    return 1;
}

void DoublesMatching_SetPartnerCursor(int32_t cursor) { DoublesMatching_SetRemoteSelection(cursor); }

// Only a decision made on this cabinet counts: m_iDecided is 2 when the partner's was applied, and
// that answers 0. Without a screen the answer is 1.
int32_t DoublesMatching_IsChoiceMade()
{
    const CDoublesMatching* s = DoublesMatching_Get();
    return s != nullptr ? (s->m_iDecided == 1 ? 1 : 0) : 1;
}

int32_t DoublesMatching_GetChoice()
{
    return DoublesMatching_Get() != nullptr ? DoublesMatching_GetDecision()
                                            : StandIn_Answer("DoublesMatching_GetChoice", 0);
}

// The flag bit picks the path: 0x10003 goes to Select, which applies without deciding, while 3
// goes to ApplyDecision. The flag is not stripped, so Select receives it within the packed value.
void DoublesMatching_ApplyPartnerChoice(int32_t choice)
{
    if (DoublesMatching_Get() == nullptr) {
        StandIn_Report("DoublesMatching_ApplyPartnerChoice", choice);
    } else if ((choice & DOUBLESMATCHING_APPLY_ONLY) != 0) {
        DoublesMatching_Select(choice);
    } else {
        DoublesMatching_ApplyDecision(choice);
    }
}

// The result of the registration is dropped here; a caller that needs it uses
// DoublesMatching_Register. Without a screen the call is only reported, as Register then just
// returns 0.
void DoublesMatching_Decide()
{
    if (DoublesMatching_Get() == nullptr) {
        StandIn_Report("DoublesMatching_Decide");
    }
    DoublesMatching_Register();
}

void DoublesMatching_RestartChoice() { DoublesMatching_RestartProfile(); }

// A missing screen counts as ended, so a flow that waits for the end is not held up.
int32_t DoublesMatching_IsEnd() { return DoublesMatching_Get() == nullptr ? 1 : DoublesMatching_IsFinished(); }

void Doubles_SetupDisplay(PnTask* parent) { DoublesStrongWeak_Create(parent); }
