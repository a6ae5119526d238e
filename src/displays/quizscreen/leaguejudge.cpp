// leaguejudge.cpp -- the league judge: its bank and scenes, the track of each mode, the frame
#include "displays/quizscreen/leaguejudge.h"

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/quizscreen/screenhelpers.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

// Runs one 3D judge scene at a time for two display slots, with g_judge as the shared handle.
// Creating the judge requests its bank, and a start records the mode and drops the old track and
// model. Update then polls for the bank, builds the scene of the mode and binds its track, which
// the draw calls use. Values must be stored before Update builds, because BuildTrack reads them
// once. Deleting clears g_judge at once, so a new judge can be created before the old task is
// destroyed.
CLeagueJudge* g_judge = nullptr;

constexpr char kBank[] = "league_vs_judge";
constexpr const char* kScenes[3] = {nullptr, "league_vs_judge", "league_vs_rst"}; // by mode
constexpr int32_t kLayer = 49;
constexpr int32_t kElement = 1;
constexpr float kResultHold = 240.0f; // the result scene holds its pose from here
constexpr int32_t kResultLighting = 1;

// The result scene's values of the main layer (false) and the second layer (true) by kind.
int32_t ResultValue(int32_t kind, int32_t value, bool second)
{
    // Word 0x0302 is kind 2 with value 3 and gives 5 on both layers; value 2 would give 4. Kind 3
    // ignores the value and gives 6 and 1.
    switch (kind) {
    case 1: return value;
    case 2: return value == 3 ? 5 : 4;
    case 3: return second ? 1 : 6;
    default: return second ? 1 : 0;
    }
}

void ClearSeat0() { ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f); }

} // namespace

CLeagueJudge::CLeagueJudge(PnTask* parent) : PnTask(parent) { DataBankMgr_ReqLoad(kBank, 0, 0); }

CLeagueJudge::~CLeagueJudge()
{
    qscene::Delete(m_pTrack);
    if (m_pModel != nullptr) {
        DataBankMgr_ReqFree(kBank, 0);
        qscene::DeleteModel(m_pModel);
    }
    // LeagueJudge_Delete has already cleared the handle, and it may point to a newer judge by now,
    // so only a judge still registered clears it.
    if (g_judge == this) {
        g_judge = nullptr;
    }
}

void CLeagueJudge::Start(int32_t mode)
{
    // The track is bound to the model, so it goes first. Update rebuilds only while m_pModel is
    // null, which makes dropping the model the trigger for the new mode.
    m_iMode = mode;
    qscene::Delete(m_pTrack);
    qscene::DeleteModel(m_pModel);
}

void CLeagueJudge::BuildTrack()
{
    qscene::Delete(m_pTrack);
    const uint8_t* record = ChrMgr_GetCustomDataPtr(0);
    // The first byte of seat 0's record picks the layers: zero gives main layer 1, nonzero gives
    // 2. A missing record counts as zero.
    const int32_t female = record != nullptr && record[0] != 0 ? 1 : 0;
    const int32_t main = 1 + female;
    if (m_iMode == 1) {
        if (m_iJudgeValue == 0) {
            return; // nothing to judge: nothing shows
        }
        ClearSeat0();
        m_pTrack = qscene::BindTrack(m_pModel, 0);
        if (m_pTrack != nullptr) {
            m_pTrack->SetLayerActive(main, 0);
            m_pTrack->SetElementValue(main, kElement, m_iJudgeValue);
        }
        return;
    }
    // The camera display is stopped before the bind, so it stays stopped even when no track
    // results.
    const int32_t none[5] = {};
    ScrDspMgr_Request(DSP_CAMERA_QZ, SCRDSP_STOP, none);
    ClearSeat0();
    m_pTrack = qscene::BindTrack(m_pModel, 0);
    if (m_pTrack == nullptr) {
        return; // no track: nothing is started
    }
    // The second layer is 101 or 201, and kind 3 moves it up by one, to 102 or 202.
    const int32_t second = (female ? 201 : 101) + (m_iResultKind == 3 ? 1 : 0);
    const struct {
        int32_t layer, restart, value;
    } layers[3] = {
        {main, 0, ResultValue(m_iResultKind, m_iResultValue, false)},
        {second, 0, ResultValue(m_iResultKind, m_iResultValue, true)},
        {80, 1, 1},
    };
    for (const auto& l : layers) {
        m_pTrack->SetLayerActive(l.layer, l.restart);
        m_pTrack->SetElementValue(l.layer, kElement, l.value);
    }
}

void CLeagueJudge::Update()
{
    // Mode 0 has a null scene name, so it must not reach BuildModel. Once a model exists this
    // block is passed over, so a judge value of 0 is not tried again until a new start.
    if (m_pModel == nullptr && m_iMode != 0 && DataBankMgr_IsLoaded(kBank)) {
        // A bank without the mode's entries builds nothing and binds nothing.
        m_pModel = qscene::BuildModel(kBank, kScenes[m_iMode]);
        if (m_pModel != nullptr) {
            if (m_iMode == 2) {
                ChrMgr_SetSeatLighting(kResultLighting, -1);
            }
            BuildTrack();
        }
    }
    if (m_pTrack != nullptr) {
        float dt = FrameTimer_GetFrameDelta();
        m_fTime += dt;
        // The clock is advanced before the test, so the step that reaches 240 already passes zero:
        // from 239 with a delta of 1, the track stays at its pose. Updates go on with zero time.
        if (m_iMode == 2 && m_fTime >= kResultHold) {
            dt = 0.0f;
        }
        qscene::UpdateByIn(m_pTrack, kLayer, dt);
    }
}

void CLeagueJudge::Draw() { qscene::DrawIn(m_pTrack, kLayer); }

void CLeagueJudge::Draw2()
{
    if (m_pTrack != nullptr) {
        QuizDrawScope layer(kLayer);
        m_pTrack->Step();
    }
}

// ---- free functions ----

CLeagueJudge* LeagueJudge_Get() { return g_judge; }

void LeagueJudge_Create(PnTask* parent)
{
    // An existing judge is kept, so starting the other slot switches its mode instead of adding a
    // second task.
    if (g_judge == nullptr) {
        g_judge = new CLeagueJudge(parent);
    }
}

void LeagueJudge_StartJudge(int32_t value)
{
    if (g_judge != nullptr) {
        g_judge->m_iJudgeValue = value;
        g_judge->Start(1);
    }
}

void LeagueJudge_StartResult(int32_t kind, int32_t value)
{
    if (g_judge != nullptr) {
        g_judge->m_iResultKind = kind;
        g_judge->m_iResultValue = value;
        g_judge->Start(2);
    }
}

int32_t LeagueJudge_IsGone() { return g_judge == nullptr ? 1 : 0; }

void LeagueJudge_Delete()
{
    if (g_judge == nullptr) {
        return;
    }
    g_judge->Kill();
    g_judge = nullptr;
    DataBankMgr_ReqFree(kBank, 0);
    ClearSeat0();
}

// ---- the display slots 126 (judge) and 127 (result: kind in the low byte, value in the next) ----

void ScrDspMgr::JudgeStart(ScrDspSlot* s)
{
    LeagueJudge_Create(this);
    LeagueJudge_StartJudge(s->m_aArg[0]);
}

void ScrDspMgr::JudgeResultStart(ScrDspSlot* s)
{
    LeagueJudge_Create(this);
    // The word 0x0201 unpacks to kind 1 and value 2; higher bytes are ignored.
    LeagueJudge_StartResult(s->m_aArg[0] & 0xFF, (s->m_aArg[0] >> 8) & 0xFF);
}

void ScrDspMgr::JudgeStop(ScrDspSlot*) { LeagueJudge_Delete(); }

void ScrDspMgr::JudgeResultUpdate(ScrDspSlot*)
{
    // The judge can be deleted from outside this slot, so the slot checks each update and asks for
    // its own stop.
    if (LeagueJudge_IsGone()) {
        RequestWord(DSP_LEAGUE_VS_RST, SCRDSP_STOP, 0);
    }
}
