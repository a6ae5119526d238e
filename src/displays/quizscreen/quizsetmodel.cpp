// quizsetmodel.cpp -- the quiz set: loading, the main layer switch, the doubles cues and pose
// returns, the seats' layers and the frame's update, draw and step
#include "displays/quizscreen/quizsetmodel.h"

#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/answertable.h"
#include "game/game.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

// Plays the quiz set's model on a main track and one track per seat. The constructor only requests
// the bank; Update polls for it, and Load then builds the model and tracks, so the operations test
// the track pointers before using them. Each frame Update advances the tracks and clocks, Draw
// draws them and Draw2 steps them. In doubles, Update also runs timed cues and pose returns, both
// of which change a seat through SetSeatValue and so restart its clock. After Release these three
// frame methods do nothing.
struct SetAsset {
    const char* bank;
    const char* scene;
};
constexpr SetAsset kAssets[2] = {
    {"quiz_common_singles", "camera_qz_4p"},
    {"quiz_common_dbls_qz", "camera_qz_4p_doubles"},
};

// Every layer of the main track, in the order they are suspended.
constexpr int32_t kMainLayers[] = {101, 102, 103, 104, 11, 12, 13, 14, 15, 16, 17, 18, 10, 19, 20};
constexpr int32_t kElement = 1;
constexpr int32_t kQuizLayer = 49;
constexpr int32_t kSeatLayer0 = 7;
constexpr int32_t kCloseUpLights = 3;

// The doubles cue run: four cues at these frames, each giving the main cue layer 4701 + k and the
// seat's base layer 6801 + k.
constexpr float kCueTimes[4] = {0.0f, 45.0f, 80.0f, 110.0f};
// Cue k adds k to both values: the third cue, k = 2 at time 80, gives 4703 on the main track and
// 6803 on the seat.
constexpr int32_t kCueMainValue = 4701, kCueSeatValue = 6801;
constexpr float kCueSecondTime = 45.0f;

// A held pose of the doubles set returns to a standing pose after a while, by the avatar's sex.
struct PoseReturn {
    int32_t value;
    float after[2]; // male, female
    int32_t back[2];
};
// A male seat holding 9930 goes to 9921 once its time is past 150, a female one to 9924 past 160.
// None of the values returned to is itself a held pose in this table, so one return never sets off
// another.
constexpr PoseReturn kPoseReturns[] = {
    {9930, {150, 160}, {9921, 9924}}, {9931, {150, 160}, {9921, 9921}}, {9932, {150, 160}, {9921, 9921}},
    {9933, {150, 160}, {9921, 9924}}, {9934, {165, 165}, {9921, 9921}}, {9935, {165, 165}, {9921, 9921}},
    {9936, {165, 165}, {9924, 9924}}, {9937, {165, 165}, {9924, 9924}},
};

bool ValidSeat(int32_t seat) { return seat >= 0 && seat < 4; }
// 0 or 1, used both as the offset of a seat's layer and as the index into the male and female
// pairs of PoseReturn.
int32_t Female(int32_t seat) { return ChrMgr_IsMale(seat) ? 0 : 1; }

} // namespace

CQuizSetModel::CQuizSetModel(PnTask* parent, int32_t doubles) : PnTask(parent), m_iDoubles(doubles)
{
    // Made here and not in Load, because SetSeatValue writes to them without a test, even while
    // there are no tracks.
    for (SeatState*& s : m_pSeatState) {
        s = new SeatState();
    }
    DataBankMgr_ReqLoad(kAssets[m_iDoubles ? 1 : 0].bank, 0, 0);
}

CQuizSetModel::~CQuizSetModel()
{
    // The manager forgets a part that goes without its displays.
    if (ScrDspMgr* m = ScrDspMgr_Get(); m != nullptr && m->m_pSetModel == this) {
        m->m_pSetModel = nullptr;
    }
    if (!m_iReleased) {
        Release();
    }
    // Load gives the request back itself once the model is built, so it is freed here only when
    // Load never ran; that keeps one free for the one request.
    if (!m_iLoaded) {
        DataBankMgr_ReqFree(kAssets[m_iDoubles ? 1 : 0].bank, 0); // the request goes
    }
    for (SeatState*& s : m_pSeatState) {
        qscene::Delete(s);
    }
}

// May be called ahead of the destructor, and a second call does nothing. The tracks go before the
// model they were made with, while the seat states stay until the destructor.
void CQuizSetModel::Release()
{
    if (m_iReleased) {
        return;
    }
    qscene::Delete(m_pMainTrack);
    for (CAnimTrackHolder*& t : m_pSeatTrack) {
        qscene::Delete(t);
    }
    qscene::DeleteModel(m_pModel);
    for (int32_t seat = 0; seat < 4; seat++) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    m_iReleased = 1;
}

// Each block of seat layers takes eight numbers from first on: seat 3 gives first + 6 for a male
// and first + 7 for a female.
int32_t CQuizSetModel::SeatLayer(int32_t seat, int32_t first) const { return first + 2 * seat + Female(seat); }

// A seat in close-up gets a draw layer of its own, 7 to 10, so that Draw can give it separate
// lights and a background; the other seats share layer 49 with the main track.
int32_t CQuizSetModel::SeatDrawLayer(int32_t seat) const
{
    return m_iSeatCloseUp[seat] ? kSeatLayer0 + seat : kQuizLayer;
}

// Decides whether a seat's clock moves: pausing a seat also holds back its pose return.
bool CQuizSetModel::SeatRuns(int32_t seat) const
{
    return m_pSeatTrack[seat] != nullptr && !m_pSeatTrack[seat]->m_iSuspended;
}

void CQuizSetModel::Load()
{
    const SetAsset& a = kAssets[m_iDoubles ? 1 : 0];
    m_pModel = qscene::BuildModel(a.bank, a.scene);
    // Marks the load as done whatever BuildModel gave, so Update does not try again and the
    // destructor knows the request is already freed.
    m_iLoaded = 1;
    DataBankMgr_ReqFree(a.bank, 0);
    m_pMainTrack = new CAnimTrackHolder(m_pModel, 0, nullptr);
    m_pMainTrack->StartLayer(QUIZSET_LAYER_GENERAL, 1);
    for (int32_t seat = 0; seat < 4; seat++) {
        m_pSeatTrack[seat] = new CAnimTrackHolder(m_pModel, 0, nullptr);
        m_pSeatTrack[seat]->StartLayer(SeatLayer(seat, QUIZSET_SEAT_BASE), 0);
    }
}

// ---- seat and main operations ----

void CQuizSetModel::SetSeatValue(int32_t seat, int32_t value)
{
    if (!ValidSeat(seat)) {
        return;
    }
    if (m_pSeatTrack[seat] != nullptr) {
        m_pSeatTrack[seat]->SetElementValue(SeatLayer(seat, QUIZSET_SEAT_BASE), kElement, value);
    }
    SeatState& s = *m_pSeatState[seat];
    // The clock restarts even when the same value is set again: a male seat told 9930 again after
    // 140 waits another full 150 before its return.
    s.time = 0.0f;
    if (value != s.value) {
        s.value = value;
        s.prevTime = -1.0f;
    }
}

void CQuizSetModel::ShowSeatCloseUp(int32_t seat)
{
    if (!ValidSeat(seat)) {
        return;
    }
    if (m_pSeatTrack[seat] != nullptr) {
        m_pSeatTrack[seat]->StartLayer(SeatLayer(seat, QUIZSET_SEAT_CLOSEUP), 1);
    }
    m_iSeatCloseUp[seat] = 1;
    // Cleared so that the value of an earlier close-up does not carry over to this one.
    m_iSeatCloseValue[seat] = 0;
}

void CQuizSetModel::SetSeatCloseUpValue(int32_t seat, int32_t value)
{
    if (!ValidSeat(seat)) {
        return;
    }
    if (m_pSeatTrack[seat] != nullptr) {
        m_pSeatTrack[seat]->SetElementValue(SeatLayer(seat, QUIZSET_SEAT_CLOSEUP), kElement, value);
    }
    // Kept here as well as on the track, because Draw and HideTablesOnCloseUps choose by it.
    m_iSeatCloseValue[seat] = value;
}

void CQuizSetModel::HideSeatCloseUp(int32_t seat)
{
    if (!ValidSeat(seat)) {
        return;
    }
    if (m_pSeatTrack[seat] != nullptr) {
        // Only the close-up layer is suspended; clearing the flag below moves the seat's track
        // back to draw layer 49.
        m_pSeatTrack[seat]->SuspendLayer(SeatLayer(seat, QUIZSET_SEAT_CLOSEUP));
    }
    m_iSeatCloseUp[seat] = 0;
    m_iSeatCloseValue[seat] = 0;
}

void CQuizSetModel::SwitchMain(int32_t layer)
{
    // Asking for the current layer again changes nothing, so callers may repeat a view without
    // restarting the track.
    if (layer == m_iMainLayer) {
        return;
    }
    m_iMainLayer = layer;
    if (m_pMainTrack == nullptr) {
        return;
    }
    m_pMainTrack->Restart();
    // Whatever was on before is suspended by going through the whole list. A new main layer has to
    // be added to kMainLayers, or it would stay on beneath the next one.
    for (int32_t other : kMainLayers) {
        if (other != layer) {
            m_pMainTrack->SuspendLayer(other);
        }
    }
    m_pMainTrack->StartLayer(layer, 0);
}

// Sets the previous time to -1 so that the cue at time 0 falls inside the window when a run starts
// again.
void CQuizSetModel::EndCue()
{
    if (m_iCueMode != 0) {
        m_iCueMode = 0;
        m_fCueTime = 0.0f;
        m_fCuePrevTime = -1.0f;
    }
}

// A view chosen directly ends a cue run. If the mode were left set, a later StartSeatCue in the
// same mode would not restart its clock.
void CQuizSetModel::ShowMain(int32_t layer, int32_t value)
{
    SwitchMain(layer);
    if (m_pMainTrack != nullptr) {
        m_pMainTrack->SetElementValue(layer, kElement, value);
    }
    EndCue();
}

void CQuizSetModel::SetMainSeatView(int32_t seat, int32_t value)
{
    if (ValidSeat(seat)) {
        ShowMain(QUIZSET_LAYER_SEAT_VIEW + 2 * seat + Female(seat), value);
    }
}

void CQuizSetModel::PlayMainLayer10(int32_t value) { ShowMain(QUIZSET_LAYER_GENERAL, value); }
void CQuizSetModel::PlayMainLayer19(int32_t value) { ShowMain(QUIZSET_LAYER_VIEW_19, value); }
void CQuizSetModel::PlayMainLayer20(int32_t value) { ShowMain(QUIZSET_LAYER_VIEW_20, value); }

// Mode 0 sets the first cue's values at once and runs no clock, mode 2 starts at the second cue,
// and another mode plays all four from time 0. The clock is reset only when the mode changes, so a
// repeat in a running mode other than 2 carries on from where it is.
void CQuizSetModel::StartSeatCue(int32_t seat, int32_t mode)
{
    if (!ValidSeat(seat)) {
        return;
    }
    const int32_t layer = QUIZSET_LAYER_CUE + seat;
    if (mode != m_iCueMode) {
        m_fCueTime = 0.0f;
        m_iCueMode = mode;
        m_fCuePrevTime = -1.0f;
    }
    if (mode == 0) {
        if (m_pMainTrack != nullptr) {
            m_pMainTrack->SetElementValue(layer, kElement, kCueMainValue);
        }
        SetSeatValue(seat, kCueSeatValue);
    } else if (mode == 2) {
        // The second cue fires on the next frame.
        m_fCuePrevTime = kCueSecondTime;
        // Puts 45 inside the window 45 to 45.1, so the next StepCues sets 4702 and 6802 and the
        // run goes on to the cues at 80 and 110.
        m_fCueTime = kCueSecondTime + 0.1f;
    }
    SwitchMain(layer);
}

void CQuizSetModel::SetMainPause(int32_t flag)
{
    if (m_pMainTrack == nullptr) {
        return;
    }
    if (flag == 0 && m_pMainTrack->m_iSuspended) {
        m_iSeatCloseUp[0] = 0;
    }
    m_pMainTrack->m_iSuspended = flag;
}

void CQuizSetModel::SetSeatPause(int32_t seat, int32_t flag)
{
    if (ValidSeat(seat) && m_pSeatTrack[seat] != nullptr) {
        m_pSeatTrack[seat]->m_iSuspended = flag;
    }
}

// ---- the frame ----

void CQuizSetModel::StepCues()
{
    if (m_iMainLayer < QUIZSET_LAYER_CUE || m_iMainLayer > QUIZSET_LAYER_CUE + 3 || m_iCueMode == 0) {
        return;
    }
    const int32_t seat = m_iMainLayer - QUIZSET_LAYER_CUE;
    for (int32_t k = 0; k < 4; k++) {
        // The window includes the previous time but not the current one, so a cue fires once
        // however long the frames are: with 44 and 46 the cue at 45 fires, and the next window
        // starts at 46. A long frame can pass several cues; they fire in order and the last value
        // stands.
        if (m_fCuePrevTime <= kCueTimes[k] && kCueTimes[k] < m_fCueTime) {
            if (m_pMainTrack != nullptr) {
                m_pMainTrack->SetElementValue(m_iMainLayer, kElement, kCueMainValue + k);
            }
            SetSeatValue(seat, kCueSeatValue + k);
        }
    }
    // Tested after the loop, so the frame that passes 110 still fires the fourth cue before the
    // run ends. The values it set stay in place.
    if (m_fCueTime > kCueTimes[3]) {
        m_iCueMode = 0;
        m_fCueTime = 0.0f;
        m_fCuePrevTime = -1.0f;
    }
}

void CQuizSetModel::ReturnPoses()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        if (!SeatRuns(seat)) {
            continue;
        }
        const SeatState& s = *m_pSeatState[seat];
        for (const PoseReturn& r : kPoseReturns) {
            const int32_t f = Female(seat);
            // The time must be past the limit, not equal to it: at exactly 150 a male seat still
            // holds 9930. SetSeatValue then puts the clock back to 0 for the new pose.
            if (r.value == s.value && s.time > r.after[f]) {
                SetSeatValue(seat, r.back[f]);
                break;
            }
        }
    }
}

// The overlays are hidden only while all four seats are in close-up with the tables-off value; one
// seat that differs shows all of them. The flag is passed on in each doubles update, so they come
// back without a separate call.
void CQuizSetModel::HideTablesOnCloseUps()
{
    int32_t hidden = 1;
    for (int32_t seat = 0; seat < 4; seat++) {
        if (!m_iSeatCloseUp[seat] || m_iSeatCloseValue[seat] != QUIZSET_TABLES_OFF_VALUE) {
            hidden = 0;
        }
    }
    for (int32_t pos = 0; pos < 4; pos++) {
        TableDspMgr_SetOverlayHidden(Game_PosToMemberNo(pos), hidden);
    }
}

void CQuizSetModel::Update()
{
    if (m_iReleased) {
        return;
    }
    if (!m_iLoaded) {
        // Polled each frame until the bank is there; the frame that finds it loads and then goes
        // straight on to its first update.
        if (!DataBankMgr_IsLoaded(kAssets[m_iDoubles ? 1 : 0].bank)) {
            return;
        }
        Load();
    }
    for (int32_t seat = 0; seat < 4; seat++) {
        if (m_pSeatTrack[seat] != nullptr) {
            QuizDrawScope layer(SeatDrawLayer(seat));
            m_pSeatTrack[seat]->Update();
        }
    }
    if (m_pMainTrack != nullptr) {
        QuizDrawScope layer(kQuizLayer);
        m_pMainTrack->Update();
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t seat = 0; seat < 4; seat++) {
        // The seat clocks move before ReturnPoses compares them, so a pose is judged by this
        // frame's time.
        if (SeatRuns(seat)) {
            SeatState& s = *m_pSeatState[seat];
            s.prevTime = s.time;
            s.time += dt;
        }
    }
    if (m_iDoubles) {
        StepCues();
        ReturnPoses();
        HideTablesOnCloseUps();
    }
    // Moved on after StepCues, which therefore sees the window set up by the previous frame. A run
    // from the start has -1 and 0 in its first update, which fires nothing; the second has 0 and
    // one frame's delta, and fires the cue at 0.
    m_fCuePrevTime = m_fCueTime;
    m_fCueTime += dt;
}

void CQuizSetModel::Draw()
{
    if (m_iReleased) {
        return;
    }
    for (int32_t seat = 0; seat < 4; seat++) {
        if (m_pSeatTrack[seat] == nullptr) {
            continue;
        }
        const int32_t layer = SeatDrawLayer(seat);
        QuizDrawScope scope(layer);
        m_pSeatTrack[seat]->Draw();
        // A close-up gets its own lights and the stage background in the seat's layer, except with
        // the value that also hides the tables.
        if (m_iSeatCloseUp[seat] && m_iSeatCloseValue[seat] != QUIZSET_TABLES_OFF_VALUE) {
            LightSet_Apply(layer, kCloseUpLights);
            ScrDspMgr_DrawStageBg(layer);
        }
    }
    if (m_pMainTrack != nullptr) {
        QuizDrawScope scope(kQuizLayer);
        m_pMainTrack->Draw();
    }
}

void CQuizSetModel::Draw2()
{
    if (m_iReleased) {
        return;
    }
    for (int32_t seat = 0; seat < 4; seat++) {
        if (m_pSeatTrack[seat] != nullptr) {
            // The layer is worked out afresh from the close-up flag, by the same rule as in Update
            // and Draw, so the three passes agree as long as the flag does not change between
            // them.
            QuizDrawScope scope(SeatDrawLayer(seat));
            m_pSeatTrack[seat]->Step();
        }
    }
    if (m_pMainTrack != nullptr) {
        QuizDrawScope scope(kQuizLayer);
        m_pMainTrack->Step();
    }
}
