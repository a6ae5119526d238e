// quizcutincamera.cpp -- the four-player cut-in camera: the sixteen targets, the shots one a frame
// with their body, face and common layers, the answer table and stage drawn behind each shot, and
// the seat boards in layer 50
#include "displays/quizscreen/quizcutincamera.h"

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "player/playerdata.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "resource/databank.h"

namespace {

// Photographs four seats' avatars into sixteen render targets, one shot a frame, and then stays
// alive to show the seat boards. Update waits for the bank and the characters, builds both scenes,
// and from then on poses one shot per call; Draw renders that pose into the shot's layer and Draw2
// steps the track. The seat and shot counters chosen in Update decide the layer that Draw and
// Draw2 use, so the three belong to the same frame. Boards have their own model and tracks and
// outlast the shooting; Release ends both halves.
constexpr char kBank[] = "quiz_commonV2";
constexpr char kShotScene[] = "camera_qz_4p_Hayaoshi_CutIn";
constexpr char kBoardScene[] = "camera_qz_4p_Hayaoshi_CutIn_ita";
constexpr int32_t kShotViewport = 5;
constexpr int32_t kBoardLayer = 50, kBoardLightSet = 4, kTableLayer = 49;
constexpr int32_t kShotLighting = 9;
constexpr int32_t kElement = 1;
// A shot's layers: the body (1, 3, 5, 7 for seats 0-3, + 1 female), the face, the common one.
constexpr int32_t kFaceLayer[2] = {10, 20}; // male, female
constexpr int32_t kCommonLayer = 100;
constexpr int32_t kExpression[4] = {3, 2, 1, 4}; // by shot
// The board's value by board type 0-3 (any other: 0), on panel layer 51 + seat (and 61 + seat).
constexpr int32_t kBoardValue[4] = {30, 20, 10, 40};
constexpr int32_t kPanelLayer = 51, kSecondPanelLayer = 61;

bool IsSeat(int32_t seat) { return seat >= 0 && seat < 4; }

// The seat motion displays 70-73 paused (4) or resumed (5).
void PauseSeatMotions(int32_t action)
{
    const int32_t none[5] = {};
    for (int32_t slot = DSP_SEAT_MOTION_0; slot <= DSP_SEAT_MOTION_3; slot++) {
        ScrDspMgr_Request(slot, action, none);
    }
}

void StopAvatarMotions()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
}

// Returns exactly 0 or 1, since the result is both added to a body layer number and used as the
// index into kFaceLayer. A seat without a card record counts as 0.
int32_t IsFemaleCard(int32_t seat)
{
    CICCardChrData record{};
    return ICCardChrData_Get(seat, &record) && record.Sex != 0 ? 1 : 0;
}

} // namespace

CQuiz4PCutInCamera::CQuiz4PCutInCamera(PnTask* parent, int32_t doubles) : PnTask(parent), m_iDoubles(doubles)
{
    for (int32_t l = 0; l < QUIZCUTIN_SHOTS; l++) {
        DrawLayer_ReleaseTarget(QUIZCUTIN_FIRST_LAYER + l);
    }
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    HyScreen* view = CameraMgr_GetViewport(kShotViewport);
    for (int32_t l = 0; l < QUIZCUTIN_SHOTS; l++) {
        // The shot takes the right quarter of a screen-wide view.
        if (view != nullptr) {
            // With a 1280-wide screen the view starts at x = -960 and ends at 320, so only its
            // last 320 pixels fall inside the 320-wide target created below.
            view->SetViewport(-0.75f * float(w), 0.0f, float(w), float(h));
            view->SetCenter(0.5f * float(w), 0.5f * float(h));
        }
        const int32_t layer = QUIZCUTIN_FIRST_LAYER + l;
        DrawLayer_CreateTarget(layer, int32_t(0.25f * float(w)), int32_t(h), 0);
        if (HyEnv* env = DrawLayer_Get(layer); env != nullptr && view != nullptr) {
            env->m_pScreen = view;
        }
    }
    ChrMgr_SetPerSeatLayer(1);
}

CQuiz4PCutInCamera::~CQuiz4PCutInCamera() { Release(); }

// Runs its body once, so an explicit call followed by the destructor is harmless. The flag also
// turns Update, Draw, Draw2 and ShowBoard into no-ops while the task still exists.
void CQuiz4PCutInCamera::Release()
{
    if (m_iReleased) {
        return;
    }
    m_iReleased = 1;
    // Only this state has something to undo: PREPARING has not paused anything yet, and EndShots
    // has already resumed everything by DONE.
    if (m_iState == QUIZCUTIN_SHOOTING) {
        // Ended before its last shot: the motion displays and the avatars' poses come back.
        PauseSeatMotions(SCRDSP_RESUME);
        ChrMgr_SetShotMode(0);
    }
    qscene::Delete(m_pShotTrack);
    qscene::DeleteModel(m_pModel);
    StopAvatarMotions();
    for (int32_t l = 0; l < QUIZCUTIN_SHOTS; l++) {
        DrawLayer_ReleaseTarget(QUIZCUTIN_FIRST_LAYER + l);
    }
    qscene::DeleteTracks(m_pBoardTrack);
    qscene::DeleteModel(m_pBoardModel);
}

// The track is tested as well as the state because a failed rebind in ShootNext leaves SHOOTING
// set for one more frame without a track. Draw and Draw2 use the track and the seat unchecked
// after this.
bool CQuiz4PCutInCamera::Shooting() const
{
    return m_iState == QUIZCUTIN_SHOOTING && m_pShotTrack != nullptr && IsSeat(m_iShotSeat);
}

void CQuiz4PCutInCamera::Update()
{
    if (m_iReleased) {
        return;
    }
    if (m_iState == QUIZCUTIN_PREPARING) {
        // Needs the bank and four ready characters in the same frame; the loop stops at the first
        // seat that is not ready, and the test is repeated next frame.
        bool ready = DataBankMgr_IsLoaded(kBank) && m_pModel == nullptr;
        for (int32_t seat = 0; ready && seat < 4; seat++) {
            ready = ChrMgr_IsReady(seat) != 0;
        }
        if (ready) {
            m_pModel = qscene::BuildModel(kBank, kShotScene);
            m_pShotTrack = qscene::BindTrack(m_pModel, 0);
            // If the shot model fails to build, the state stays PREPARING and this block runs
            // again, so a board model that was already built is kept.
            if (m_pBoardModel == nullptr) {
                m_pBoardModel = qscene::BuildModel(kBank, kBoardScene);
            }
        }
        if (m_pModel != nullptr) {
            m_iState = QUIZCUTIN_SHOOTING;
            PauseSeatMotions(SCRDSP_PAUSE);
            ChrMgr_SetSeatLighting(kShotLighting, -1);
            ChrMgr_SetShotMode(1);
        }
    }
    // Also reached in the frame that entered SHOOTING, so the first shot is posed at once. Sixteen
    // calls pose shots and the seventeenth returns false, which means DONE is set only after the
    // last shot has been through Draw.
    if (m_iState == QUIZCUTIN_SHOOTING && !ShootNext()) {
        EndShots();
    }
    QuizDrawScope layer(kBoardLayer);
    LightSet_Apply(kBoardLayer, kBoardLightSet);
    for (CAnimTrack* t : m_pBoardTrack) {
        if (t != nullptr) {
            t->Update(FrameTimer_GetFrameDelta());
        }
    }
}

bool CQuiz4PCutInCamera::ShootNext()
{
    if (m_pShotTrack == nullptr) {
        // A shot scene that does not bind would hold the motion displays paused for good.
        DebugLog("QuizCutIn: no shot track, the shots end");
        return false;
    }
    // Seat -1 marks that nothing was shot yet. Shots run fastest: seat 0 fills layers 25, 29, 33
    // and 37, then seat 1 starts at 26. After seat 3's shot 3 (layer 40) the seat becomes 4 and
    // the sequence ends.
    if (m_iShotSeat < 0) {
        m_iShotSeat = 0;
        m_iShot = 0;
    } else if (++m_iShot > 3) {
        m_iShot = 0;
        m_iShotSeat++;
    }
    if (m_iShotSeat > 3) {
        return false;
    }
    StopAvatarMotions();
    QuizDrawScope layer(ShotLayer());
    // A new track is bound for each shot so that the layers and values set for the previous seat
    // and expression do not carry over.
    qscene::Delete(m_pShotTrack);
    m_pShotTrack = qscene::BindTrack(m_pModel, 0);
    if (m_pShotTrack == nullptr) {
        return true; // the next frame ends the shots
    }
    const int32_t female = IsFemaleCard(m_iShotSeat);
    const int32_t value = kExpression[m_iShot];
    // In doubles the fourth shot leaves out body and face and sets only the common layer.
    // Otherwise a female card in seat 2 uses body layer 1 + 4 + 1 = 6 and face layer 20, both with
    // the shot's value, for example 2 for shot 1.
    if (!(m_iDoubles && m_iShot == 3)) {
        for (const int32_t l : {1 + 2 * m_iShotSeat + female, kFaceLayer[female]}) {
            m_pShotTrack->SetLayerActive(l, 0);
            m_pShotTrack->SetElementValue(l, kElement, value);
        }
    }
    m_pShotTrack->SetLayerActive(kCommonLayer, 0);
    m_pShotTrack->SetElementValue(kCommonLayer, kElement, value);
    m_pShotTrack->Update(FrameTimer_GetFrameDelta());
    return true;
}

// Drops the shot scene but leaves the sixteen targets, which hold the finished pictures until
// Release. The board model stays too, because ShowBoard binds its tracks from it.
void CQuiz4PCutInCamera::EndShots()
{
    m_iState = QUIZCUTIN_DONE;
    PauseSeatMotions(SCRDSP_RESUME);
    ChrMgr_SetShotMode(0);
    qscene::Delete(m_pShotTrack);
    qscene::DeleteModel(m_pModel);
    StopAvatarMotions();
}

void CQuiz4PCutInCamera::Draw()
{
    if (m_iReleased) {
        return;
    }
    if (Shooting()) {
        const int32_t target = ShotLayer();
        QuizDrawScope layer(target);
        // The seat's answer table in front of the avatar, drawn into the shot.
        const int32_t member = Game_PosToMemberNo(m_iShotSeat);
        // The table is switched to cut-in mode and the shot's layer for this one draw and then put
        // back on layer 49; without the last two calls its later draws would still go to the
        // shot's target. Tables are addressed by member number, not by seat.
        TableDspMgr_SetCutInMode(member, 1);
        TableDspMgr_SetDrawLayer(member, target);
        TableDspMgr_DrawTables();
        TableDspMgr_SetDrawLayer(member, kTableLayer);
        TableDspMgr_SetCutInMode(member, 0);
        ScrDspMgr_DrawStageBg(target);
        HyDrawModel(m_pShotTrack);
    }
    QuizDrawScope layer(kBoardLayer);
    HyEnv* env = DrawLayer_Get(kBoardLayer);
    for (int32_t seat = 0; seat < 4; seat++) {
        if (m_pBoardTrack[seat] == nullptr || env == nullptr) {
            continue;
        }
        // Push and pop keep the priority change to this one board. The value is cut to 16 bits, so
        // priorities have to stay within 0 to 65535.
        env->PushAttr();
        env->UniqueAttr();
        env->GetAttr()->m_priority = uint16_t(m_iBoardPrio[seat]);
        HyDrawModel(m_pBoardTrack[seat]);
        env->PopAttr();
    }
}

void CQuiz4PCutInCamera::Draw2()
{
    if (m_iReleased) {
        return;
    }
    if (Shooting()) {
        QuizDrawScope layer(ShotLayer());
        m_pShotTrack->Step();
    }
    QuizDrawScope layer(kBoardLayer);
    for (CAnimTrack* t : m_pBoardTrack) {
        if (t != nullptr) {
            t->Step();
        }
    }
}

void CQuiz4PCutInCamera::ShowBoard(int32_t seat, int32_t type, int32_t priority, int32_t secondLayer)
{
    if (!IsSeat(seat)) {
        DebugLog("QuizCutIn: board of seat %d refused", seat);
        return;
    }
    // Until Update has built the board model a request is dropped without a log line and is not
    // remembered; the caller has to ask again.
    if (m_pBoardModel == nullptr || m_iReleased) {
        return;
    }
    const int32_t value = type >= 0 && type < 4 ? kBoardValue[type] : 0;
    CAnimTrack*& track = m_pBoardTrack[seat];
    // Panel layers are chosen only when the track is first bound. A call for a board already shown
    // changes its value and priority, for example type 1 to value 20.
    if (track == nullptr) {
        track = qscene::BindTrack(m_pBoardModel, DataBankMgr_GetAnimIndex(kBoardScene));
        if (track != nullptr) {
            track->SetLayerActive(kPanelLayer + seat, 0);
            if (secondLayer) {
                track->SetLayerActive(kSecondPanelLayer + seat, 0);
            }
        }
        ChrMgr_SetSeatCutIn(seat, 1);
    }
    if (track != nullptr) {
        track->SetElementValue(kPanelLayer + seat, kElement, value);
        if (secondLayer) {
            track->SetElementValue(kSecondPanelLayer + seat, kElement, value);
        }
    }
    m_iBoardPrio[seat] = priority;
}

// Clears the seat's cut-in mark that ShowBoard set, whether or not the seat has a board at the
// moment.
void CQuiz4PCutInCamera::HideBoard(int32_t seat)
{
    if (!IsSeat(seat)) {
        DebugLog("QuizCutIn: board of seat %d refused", seat);
        return;
    }
    ChrMgr_SetSeatCutIn(seat, 0);
    qscene::Delete(m_pBoardTrack[seat]);
}

int32_t CQuiz4PCutInCamera::IsBoardShown(int32_t seat) const
{
    // The range test comes first so that a bad seat gives 0 and never indexes the array.
    return IsSeat(seat) && m_pBoardTrack[seat] != nullptr ? 1 : 0;
}
