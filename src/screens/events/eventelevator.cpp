// eventelevator.cpp -- the own avatar riding the elevator from the last shown floor to the current
// one in front of the event area's background: the scenes it loads, the ride types and times, the
// area switch of an area-change ride, the arrival and the after-ride poses the tower display asks for
#include <algorithm>
#include <cstdlib>

#include "anim/core/track.h"
#include "anim/draw/animmath.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scenemodel.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/events/eventstage.h"
#include "screens/events/internal/stagesprites.h"

using evstage::Se;

namespace {

constexpr char kBank[] = "taikai";
constexpr int32_t kLayer = 49;
// Indexed by area, 0 to 4. Areas 0 and 1 use the same scene, so a ride from one to the other loads
// it twice, as AREA and as NEXT, each with its own track.
constexpr const char* kAreaScenes[5] = {"taikai_enkei00", "taikai_enkei00", "taikai_enkei01", "taikai_enkei02",
                                        "taikai_enkei03"};
constexpr char kSky[] = "taikai_enkei00_sky00";
constexpr char kCamera[] = "camera_taikai_elevator";
// Frames by ride type: 0 is no ride, 1 to 3 and 9 go up, 4 to 6 and 10 go down, and 7 and 8 belong
// to kinds 1 and 2. The order must match the types EventElevator_RideOf hands out.
constexpr int32_t kRideFrames[11] = {0, 120, 280, 420, 120, 280, 420, 280, 600, 170, 170};

// Switches the layer on before giving its element 1 the value. A null track is ignored, so callers
// can feed scenes that were not loaded for this area or kind.
void Feed(CAnimTrack* t, int32_t layer, int32_t value)
{
    if (t != nullptr) {
        t->SetLayerActive(layer, 0);
        t->SetElementValue(layer, 1, value);
    }
}

CModelObj* Load(const char* name) { return qscene::BuildModel(kBank, name, kBank); }
CAnimTrack* Bind(CModelObj* m, const char* scene)
{
    // A name with no animation gives a negative index; animation 0 is bound instead.
    const int32_t index = DataBankMgr_GetAnimIndex(scene);
    return qscene::BindTrack(m, index < 0 ? 0 : index);
}

} // namespace

// A type outside the table gives 0 frames, which RideHold treats as a ride that ends at its first
// step.
int32_t CEventElevator::RideFrames(int32_t type) { return type >= 0 && type <= 10 ? kRideFrames[type] : 0; }
// Types 0, 7 and 8 count as not down, so StartMove gives them the upward layers.
bool CEventElevator::RidesDown(int32_t t) { return (t >= 4 && t <= 6) || t == 10; }

// Turns the floor difference d into a ride type and a distance value. The distance is 1 to 10
// going up and 101 to 110 going down, capped at ten floors: d = 5 gives type 2 and distance 5, d =
// -2 gives type 10 and 102, d = 12 gives type 3 and 10. Kinds 1 and 2 ignore d; another kind, or
// kind 0 with d = 0, gives 0 and 0.
void EventElevator_RideOf(int32_t kind, int32_t d, int32_t* type, int32_t* distance)
{
    int32_t t = 0, v = 0;
    const int32_t a = std::abs(d);
    if (kind == 1) {
        t = 7, v = 200;
    } else if (kind == 2) {
        t = 8, v = 300;
    } else if (kind != 0 || d == 0) {
        t = 0, v = 0;
    } else if (d > 0) {
        t = d == 1 ? 1 : d <= 3 ? 9 : d <= 6 ? 2 : 3;
        v = std::min(d, 10);
    } else {
        t = a == 1 ? 4 : a <= 3 ? 10 : a <= 6 ? 5 : 6;
        v = 100 + std::min(a, 10);
    }
    *type = t;
    *distance = v;
}

CEventElevator::CEventElevator(PnTask* parent, int32_t previousFloor, int32_t currentFloor, int32_t kind,
                               int32_t background)
    : CScreenTask(parent), m_iBackground(background), m_iKind(kind), m_iPrevFloor(previousFloor),
      m_iCurFloor(currentFloor)
{
    // A negative previous floor starts the scenery at floor 0, but m_iPrevFloor keeps the raw
    // value, which Setup uses for the ride's difference.
    const int32_t prev = std::max(previousFloor, 0);
    m_iArea = EventFloor_GetArea(prev);
    // Area 0's scenery is lowered 3 units for each floor already climbed, so floor 10 starts at
    // -30. Other areas are not shifted. Draw applies this offset.
    m_fAreaOffset[1] = m_iArea == 0 ? -3.0f * float(prev) : 0.0f;
    m_fAreaOffset[3] = 1.0f;
    jbIdentityMatrix(&m_Base);
    const CPlayerData* me = Game_GetMyPlayerData();
    m_iFemale = me != nullptr && me->m_ICCardData.m_ICChrData.Sex == 1 ? 1 : 0;
}

CEventElevator::~CEventElevator()
{
    // The port is 0 or more only while a ride sound is held; this stops the sound if the task dies
    // in mid-ride.
    if (m_iRidePort >= 0) {
        SoundMgr_StopPort(m_iRidePort);
    }
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetSeatLighting(-1, 0);
    qscene::DeleteTracks(m_pTracks);
    qscene::DeleteModels(m_pModels);
}

// Picks the player's variant of an avatar layer: for the female one, layers below 60 move up by 1
// and the rest by 10. Layer(1, 40) then feeds layer 2, and Layer(61, 2) feeds layer 71.
void CEventElevator::Layer(int32_t male, int32_t value) { Camera(male + (m_iFemale ? male < 60 ? 1 : 10 : 0), value); }
void CEventElevator::Camera(int32_t layer, int32_t value) { Feed(m_pTracks[CAMERA], layer, value); }

void CEventElevator::Phase1Pre()
{
    // Tried again until both banks are loaded, then Setup runs once. Until then m_iActive stays 0
    // and Update and Draw do nothing.
    if (m_iSetUp || !DataBankMgr_IsLoaded("taikai") || !DataBankMgr_IsLoaded("taikai2")) {
        return;
    }
    m_iActive = m_iSetUp = 1;
    Setup();
}

void CEventElevator::Setup()
{
    m_pModels[CAMERA] = Load(kCamera);
    m_pTracks[CAMERA] = Bind(m_pModels[CAMERA], kCamera);
    m_pModels[AREA] = Load(kAreaScenes[m_iArea]);
    m_pTracks[AREA] = Bind(m_pModels[AREA], kAreaScenes[m_iArea]);
    // Only areas 0 and 1 have a separate sky: area 0's model again, bound to the sky animation.
    if (m_iArea <= 1) {
        m_pModels[SKY] = Load(kAreaScenes[0]);
        m_pTracks[SKY] = Bind(m_pModels[SKY], kSky);
    }
    // An area-change ride loads the next scene now, so that SwitchArea only has to change which
    // one is shown. Area 4 has no next scene. Area 1 still has a sky, hence the second one when
    // leaving area 0.
    if (m_iKind == 2 && m_iArea < 4) {
        if (m_iArea == 0) {
            m_pModels[SKY2] = Load(kAreaScenes[0]);
            m_pTracks[SKY2] = Bind(m_pModels[SKY2], kSky);
        }
        m_pModels[NEXT] = Load(kAreaScenes[m_iArea + 1]);
        m_pTracks[NEXT] = Bind(m_pModels[NEXT], kAreaScenes[m_iArea + 1]);
    }
    CPlayerData copy;
    if (Game_CopyMyPlayerData(&copy)) {
        ChrMgr_SetCustomData(0, &copy.m_ICCardData.m_ICChrData);
        ChrMgr_SetCharacter(0);
    }
    Layer(1, 40);
    Camera(6, 0);
    Camera(10 + m_iArea, 0);
    const CEventData* e = Game_GetEventData();
    // The stored floor counts from 0 and is shown from 1. Each digit has its own layer, and
    // leading zeros are left unfed: 105 feeds 1, 0 and 5 to layers 1100, 1010 and 1000, while 7
    // feeds only layer 1000.
    const int32_t n = e != nullptr ? e->GetPlayerFloor() + 1 : 1;
    if (n >= 100) {
        Camera(1100, (n / 100) % 10);
    }
    if (n >= 10) {
        Camera(1010, (n / 10) % 10);
    }
    Camera(1000, n % 10);
    if (m_iKind < 0 || m_iKind > 2) {
        DebugLog("[CEventElevator] kind %d out of range", m_iKind);
    }
    // Must come before StartMove, which reads the type and distance set here. A kind out of range
    // is logged above and goes on as type 0, a ride without time or ride sound.
    EventElevator_RideOf(m_iKind, m_iCurFloor - m_iPrevFloor, &m_iRideType, &m_iDistance);
    // One row per area, with -1 as padding; area 4 has no such layers.
    static constexpr int32_t kBackLayers[5][2] = {{7, 20}, {7, 21}, {22, 32}, {23, 33}, {-1, -1}};
    for (int32_t l : kBackLayers[m_iArea]) {
        if (l >= 0) {
            Feed(m_pTracks[AREA], l, 0);
        }
    }
    if (m_pTracks[SKY] != nullptr) {
        m_pTracks[SKY]->SetLayerActive(-1, 0);
    }
    PickIdleMotion(0);
    DrawLayer_ClearFlag();
    const float dt = FrameTimer_GetFrameDelta();
    // This first pass also takes in NEXT and SKY2, which Update then leaves alone until the
    // switch.
    for (int32_t i = 0; i < MODELS; ++i) {
        if (m_pTracks[i] != nullptr && (i == CAMERA || m_iBackground == 1)) {
            qscene::UpdateByIn(m_pTracks[i], kLayer, dt);
        }
    }
}

void CEventElevator::PickIdleMotion(int32_t afterSwitch)
{
    for (int32_t l = 100; l <= 113; ++l) {
        if (m_pTracks[CAMERA] != nullptr) {
            m_pTracks[CAMERA]->EndLayer(l, 0);
        }
    }
    // Below 0.5 the number picks one of five columns; from 0.5 up no motion plays. For example,
    // 0.23 gives column 2, which in area 2 is layer 107. A -1 in the table also means no motion.
    const float t = jbRandomFloat(1.0f);
    static constexpr int32_t kIdle[6][5] = {{111, -1, -1, -1, -1},     {-1, 103, 104, 109, 111},
                                            {100, 102, 107, 110, 113}, {100, 103, 107, 111, 112},
                                            {102, 105, 106, 107, 108}, {-1, -1, -1, -1, -1}};
    // m_iArea keeps the starting area even after the switch, so the new area's row is one further
    // on.
    const int32_t index = std::clamp(m_iArea + (afterSwitch ? 1 : 0), 0, 5);
    const int32_t band = t < 0.5f ? int32_t(t * 10.0f) : 5;
    if (band < 5 && kIdle[index][band] >= 0) {
        Camera(kIdle[index][band], 0);
    }
}

// Each state with its frames (the elevator's clock counts each frame before its step: "at n frames"
// is n reached), the state after, and what a command does as it enters or leaves the state. The ride
// holds the time of its type (its step says it: a row's frames are one number).
const ScreenPhase<CEventElevator> CEventElevator::kPhases[] = {
    {ELEV_IDLE, "idle", 0.0f, ELEV_IDLE, nullptr},
    {ELEV_RIDE, "ride", &CEventElevator::RideHold, ELEV_STOP, &CEventElevator::StepRide},
    {ELEV_STOP, "stop", AtFrames(30), ELEV_STOPPED, nullptr},
    {ELEV_STOPPED, "stopped", 0.0f, ELEV_STOPPED, nullptr},
    {ELEV_PRE_OPEN, "pre-open", AtFrames(60), ELEV_PRE_OPENED, nullptr, &CEventElevator::EnterPreOpen},
    {ELEV_PRE_OPENED, "pre-opened", 0.0f, ELEV_PRE_OPENED, nullptr},
    {ELEV_DOOR, "door", AtFrames(60), ELEV_DOOR_OPEN, nullptr, &CEventElevator::EnterDoor},
    {ELEV_DOOR_OPEN, "door open", 0.0f, ELEV_DOOR_OPEN, nullptr},
    {ELEV_FLASH, "flash pose", AtFrames(240), ELEV_FLASHED, &CEventElevator::StepPose, &CEventElevator::EnterFlash,
     &CEventElevator::LeaveFlash},
    {ELEV_FLASHED, "flash posed", 0.0f, ELEV_FLASHED, nullptr},
    {ELEV_BEST, "best pose", AtFrames(90), ELEV_BESTED, &CEventElevator::StepPose, &CEventElevator::EnterBest},
    {ELEV_BESTED, "best posed", 0.0f, ELEV_BESTED, nullptr},
};

void CEventElevator::StartMove()
{
    EnterCounted(kPhases, ELEV_RIDE); // the director's call
    // Set for each ride, but SwitchArea counts it down only for kind 2. That ride is type 8 with
    // 600 frames, so the scenery changes halfway.
    m_fSwitchCount = 300.0f;
    const int32_t t = m_iRideType;
    if (RidesDown(t)) {
        Layer(1, 10);
        Layer(61, 1);
    } else {
        Layer(1, 20);
        Layer(60, 1);
        Layer(62, 1);
    }
    Camera(10 + m_iArea, t);
    Camera(6, t);
    // Area 0's scene takes the distance on layer 20; areas 1 to 3 take the ride type on layers 21
    // to 23. Five floors up feeds 5 in area 0, but type 2 in area 2, on layer 22. Area 4 gets
    // nothing.
    if (m_iArea == 0) {
        Feed(m_pTracks[AREA], 20, m_iDistance);
    } else if (m_iArea <= 3) {
        Feed(m_pTracks[AREA], 20 + m_iArea, t);
    }
    // A ride of type 0 makes no ride sound and leaves the port unset.
    if (t != 0) {
        m_iRidePort = SoundMgr_GetPortSe();
        if (RidesDown(t)) {
            SoundMgr_PlayPort(m_iRidePort, "se/elev_down.adx", 2, 392, 512.0f, 0);
        } else {
            SoundMgr_PlayPort(m_iRidePort, "se/elev_up.adx", 2, 400, 512.0f, 0);
        }
    }
}

// Into the command's state: the flash pose ends as it is left, each command's pose as it is entered.
void CEventElevator::Command(int32_t state)
{
    EnterCounted(kPhases, state); // the tower display's call
}

// Camera layer 6 follows the whole sequence: 0 at setup, the ride type while moving, type plus 10
// at the stop, 100 here and 200 as the door opens.
void CEventElevator::EnterPreOpen() { Camera(6, 100); }

void CEventElevator::EnterDoor()
{
    Layer(1, 200);
    Camera(6, 200);
    Se("se/elev_open.adx", 397);
}

void CEventElevator::EnterFlash()
{
    Layer(1, 30);
    Layer(63, 1);
}

// Ends the layer EnterFlash started, both when the 240 frames run out and when another command
// cuts the pose short.
void CEventElevator::LeaveFlash() { Layer(63, 2); }

void CEventElevator::EnterBest()
{
    Layer(1, 50);
    Layer(64, 1);
}

// The ride's time by its type, reached (a ride of none goes on at its first step: the director's call
// counts its frame).
float CEventElevator::RideHold() const
{
    const int32_t frames = RideFrames(m_iRideType);
    return frames > 0 ? AtFrames(float(frames)) : kNextFrame;
}

// Once the ride's time has passed (or a skip came): the stop's poses, sounds and the ride sound's end.
void CEventElevator::StepRide()
{
    if (RowOver() || m_iSkip) {
        // Cleared here so that one skip request ends one ride only.
        m_iSkip = 0;
        const int32_t t = m_iRideType;
        if (RidesDown(t)) {
            Layer(61, 2);
        } else if (t == 1 || t == 2 || t == 3 || t == 9) {
            Layer(62, 2);
        }
        Se("se/elev_stop.adx", 398);
        Se("se/elev_touchaku.adx", 399);
        // The stop values are the ride values plus 10: type 3 becomes 13 here, and in area 0 a
        // distance of 5 becomes 15 and 105 becomes 115. As distances are capped at 10, the moving
        // and stopping values never overlap.
        Camera(10 + m_iArea, t + 10);
        Camera(6, t + 10);
        if (m_iArea == 0) {
            Feed(m_pTracks[AREA], 20, m_iDistance + 10);
        } else if (m_iArea <= 3) {
            Feed(m_pTracks[AREA], 20 + m_iArea, t + 10);
        }
        if (m_iRidePort >= 0) {
            SoundMgr_StopPort(m_iRidePort);
            // Marks the port as given up, so the destructor won't stop it a second time.
            m_iRidePort = -1;
        }
        GoOn();
    }
}

// A pose's one sound at its 20th frame: the command enters the pose with its frame counted, the
// steps count from the runner's first step in it, so 19 of theirs.
const ScreenPhase<CEventElevator> CEventElevator::kPoseSteps[2] = {
    {0, "posing", AtFrames(20 - 1), 1, nullptr, nullptr, &CEventElevator::PoseSound},
    {1, "sounded", 0.0f, 1, nullptr},
};

void CEventElevator::StepPose() { RunSteps(kPoseSteps); }

// Runs once per pose, on leaving the first pose step. Both poses share these steps, so the outer
// state decides which sound plays.
void CEventElevator::PoseSound()
{
    if (m_Phase.Phase() == ELEV_FLASH) {
        Se("se/Nick_Flash.adx", 317);
    } else {
        Se("se/JikoBest.adx", 281);
    }
}

// An area-change ride switches to the next area's scene 300 frames in. Its own countdown, not the
// state's clock: it starts with the ride and runs on through the stop and the commands after it.
void CEventElevator::SwitchArea()
{
    if (m_iKind != 2 || m_iArea >= 4 || m_iSwitched || m_fSwitchCount <= 0.0f) {
        return;
    }
    m_fSwitchCount -= FrameTimer_GetFrameDelta();
    if (m_fSwitchCount <= 0.0f) {
        m_iSwitched = 1;
        m_fSwitchCount = 0.0f;
        CAnimTrack* next = m_pTracks[NEXT];
        // Row i matches row i + 1 of kBackLayers in Setup, as these are the layers of the area
        // being entered. Change both tables together.
        static constexpr int32_t kNextLayers[4][2] = {{7, 21}, {22, 32}, {23, 33}, {-1, -1}};
        for (int32_t l : kNextLayers[m_iArea]) {
            if (l >= 0) {
                Feed(next, l, 0);
            }
        }
        if (m_iArea == 0 && m_pTracks[SKY2] != nullptr) {
            m_pTracks[SKY2]->SetLayerActive(-1, 0);
        }
        PickIdleMotion(1);
    }
}

void CEventElevator::Update()
{
    if (!m_iActive) {
        return;
    }
    // Comes before the track loop so that, in the frame of the switch, the new scenery is already
    // updated and the old one is skipped.
    SwitchArea();
    RunRows(kPhases);
    const bool background = m_iBackground == 1;
    for (int32_t i = 0; i < MODELS; ++i) {
        const bool before = i == AREA || i == SKY, after = i == NEXT || i == SKY2;
        // The camera track always runs. Scenery runs only with the background on: AREA and SKY
        // until the switch, NEXT and SKY2 from then on. Draw has the same test and must agree with
        // it.
        if (i != CAMERA && (!background || (before && m_iSwitched) || (after && !m_iSwitched))) {
            continue;
        }
        if (m_pTracks[i] != nullptr) {
            qscene::UpdateIn(m_pTracks[i], kLayer);
            if (m_pTracks[i]->IsEnd()) {
                qscene::Delete(m_pTracks[i]);
            }
        }
    }
}

void CEventElevator::Draw()
{
    if (!m_iActive) {
        return;
    }
    const bool background = m_iBackground == 1;
    for (int32_t i = 0; i < MODELS; ++i) {
        const bool before = i == AREA || i == SKY, after = i == NEXT || i == SKY2;
        if (i != CAMERA && (!background || (before && m_iSwitched) || (after && !m_iSwitched))) {
            continue;
        }
        // Area 0's scenery is moved to the starting floor's height by writing the matrix into its
        // track just before the draw.
        if (i == AREA && m_iArea == 0 && m_pTracks[i] != nullptr) {
            const jbVector v = {m_fAreaOffset[0], m_fAreaOffset[1], m_fAreaOffset[2]};
            jbMatrix identity, moved;
            jbIdentityMatrix(&identity);
            jbTranslateMatrix(&moved, &identity, &v);
            m_Base = moved;
            AnimMatrix_Copy(&m_pTracks[i]->m_env.matrix, &m_Base);
        }
        qscene::DrawIn(m_pTracks[i], kLayer);
    }
}

void CEventElevator::Draw2()
{
    // Unlike Draw, this steps every existing track, whatever the background setting or the switch.
    // The draw layer selected before is put back after each one.
    for (CAnimTrack* t : m_pTracks) {
        if (t != nullptr && m_iActive) {
            const int32_t old = DrawLayer_GetCurrentIndex();
            DrawLayer_Select(kLayer);
            t->Step();
            DrawLayer_Select(old);
        }
    }
}

int32_t EventElevator_Create(PnTask* parent, int32_t previousFloor, int32_t currentFloor, int32_t kind,
                             int32_t background)
{
    return evstage::CreateOne<CEventElevator>(parent, previousFloor, currentFloor, kind, background);
}

int32_t EventElevator_Kill() { return evstage::KillOne<CEventElevator>(); }

CEventElevator* EventElevator_Get() { return CEventElevator::Get(); }

// Only raises a flag that StepRide acts on at its next step. Returns the ride type during a ride,
// the state otherwise, and x when there is no elevator. Type 8 can't be skipped, but its type is
// still returned.
int32_t EventElevator_Skip(int32_t x)
{
    CEventElevator* e = CEventElevator::Get();
    if (e == nullptr) {
        return x;
    }
    if (e->m_Phase.Phase() == ELEV_RIDE) {
        if (e->m_iRideType != 8) {
            e->m_iSkip = 1;
        }
        return e->m_iRideType;
    }
    return e->m_Phase.Phase();
}

int32_t EventElevator_IsSkippable()
{
    const CEventElevator* e = CEventElevator::Get();
    // Also 1 when there is no elevator, so a caller isn't held up by a missing one; 0 in every
    // state but the ride.
    return e == nullptr || (e->m_Phase.Phase() == ELEV_RIDE && e->m_iRideType != 8) ? 1 : 0;
}

// The tower display's commands after the ride.
void EventElevator_PreOpen()
{
    if (CEventElevator* e = CEventElevator::Get()) {
        e->Command(ELEV_PRE_OPEN);
    }
}
// Like the other commands here, does nothing when no elevator exists.
void EventElevator_OpenDoor()
{
    if (CEventElevator* e = CEventElevator::Get()) {
        e->Command(ELEV_DOOR);
    }
}
void EventElevator_PoseFlash()
{
    if (CEventElevator* e = CEventElevator::Get()) {
        e->Command(ELEV_FLASH);
    }
}
void EventElevator_PoseBest()
{
    if (CEventElevator* e = CEventElevator::Get()) {
        e->Command(ELEV_BEST);
    }
}
