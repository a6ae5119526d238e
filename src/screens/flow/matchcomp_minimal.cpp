// matchcomp_minimal.cpp -- the least of the match composition screen: its line of text, then its
// final state
#include "screens/flow/matchcomp.h"

#include "app/frametimer.h"
#include "screens/ingame/leastscreen.h"

namespace {
// Frames the composition shows before it reaches its final state.
constexpr float kShowFrames = 120.0f;
} // namespace

CMatchComp::CMatchComp(PnTask* parent) : PnTask(parent) {}
CMatchComp::~CMatchComp() = default;
// Minimal: the map, the members and their plates come with the screen; it stands for a while and
// then is at its end.
void CMatchComp::Update()
{
    m_fTimer += FrameTimer_GetFrameDelta();
    if (m_fTimer > kShowFrames) {
        m_iState = kFinalState;
    }
}
void CMatchComp::Draw() { LeastScreen_Print(0, "MATCH COMPOSITION"); }
