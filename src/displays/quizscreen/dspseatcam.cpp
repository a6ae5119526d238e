// dspseatcam.cpp -- the four-player seat cameras (display types 93-96 the buzzer variant, 97-100
// the reaction variant, two ways of driving one camera per seat): the seat's render target, the
// board and effect scenes of its command word, its lighting, the set model's seat parts and the
// cut-in camera's boards
#include "anim/core/track.h"
#include "anim/draw/animmath.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "app/sysinfo.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/internal/dsp4p.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/quizcutincamera.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "resource/databank.h"

namespace {

constexpr char kBank[] = "quiz_commonV2";
constexpr char kBoardScene[] = "camera_qz_4p_ita";
constexpr char kEffectScene[] = "camera_qz_4p_ef";
constexpr int32_t kBoard = 1, kEffect = 2; // the tracks of a seat's row
// Each seat has a layer of its own, 7 to 10 for seats 0 to 3, and layer 49 is the shared one that
// the answer tables return to when a seat stops.
constexpr int32_t kQuizLayer = 49, kFirstSeatLayer = 7;
constexpr int32_t kLightLayer = 50, kLightSet = 4;
constexpr int32_t kPanelLayer = 51, kSecondPanel = 10; // 61-64 beside 51-54 off the LIVE cabinet
constexpr int32_t kElement = 1;

// The command word: the code in bits 0-15, the board priority in 16-19, the lighting and set
// reaction in 21, the board in 22.
constexpr int32_t kLightBit = 0x200000, kBoardBit = 0x400000;
// Indexed by the position of the priority bit within bits 16-19, so 0x20000 selects the second
// entry, 210.
constexpr int32_t kPriorities[4] = {200, 210, 220, 230};

// The lowest set bit wins: a word with both 0x40000 and 0x10000 gives 200, not 220. A word with
// none of the four bits also gives 200.
int32_t BoardPriority(int32_t word)
{
    for (int32_t bit = 0; bit < 4; bit++) {
        if (word & (0x10000 << bit)) {
            return kPriorities[bit];
        }
    }
    return kPriorities[0];
}

// The cut-in board type of a buzzer code; -1 for a board command.
struct CodeValue {
    int32_t code, value;
};
// A board code that is absent here, such as 3100, is not taken by the cut-in camera and goes on to
// the seat's own board path in SeatCamCommand.
constexpr CodeValue kCutInTypes[] = {{2300, 0}, {2301, 0}, {2200, 1}, {2201, 1}, {2500, 1},
                                     {2100, 2}, {2101, 2}, {2400, 2}, {2600, 3}, {4501, 3}};
// The buzzer variant's board value (others: 10); the reaction variant always shows 30.
constexpr CodeValue kBoardValues[] = {{2101, 11}, {2201, 11}, {2301, 11}, {2600, 30}, {4501, 30}};
constexpr int32_t kPlainBoardValue = 10, kReactionBoardValue = 30;
// The lighting presets of the codes (others: 9, which the reaction variant leaves alone).
constexpr CodeValue kLightings[] = {{3600, 7}, {3611, 7}, {4900, 7}, {4901, 7}, {4911, 7},
                                    {3610, 8}, {4902, 8}, {4903, 8}, {4904, 8}, {4905, 8},
                                    {4906, 8}, {4907, 8}, {4908, 8}, {4909, 8}, {4910, 8}};
constexpr int32_t kOtherLighting = 9;
// The effect scene's layer by code, for seat 0 and for seats 1-3.
struct EffectLayer {
    int32_t code, seat0, others;
};
// A code that is absent here starts no effect scene. Code 2201 gives layer 31 on seat 0 and layer
// 32 on seat 2.
constexpr EffectLayer kEffectLayers[] = {{2100, 21, 22}, {2101, 21, 22}, {2600, 21, 22},
                                         {4501, 21, 22}, {2200, 31, 32}, {2201, 31, 32}};
// The codes that show the seat's view on the set's main track.
constexpr int32_t kMainViewCodes[] = {3100, 3110, 3120, 3200, 3210, 3220};
constexpr int32_t kTutorialBuzz = 4501, kTutorialBuzzAs = 2600;

// Returns the value of the first row with this code, or the caller's fallback. The fallback also
// serves as the "not listed" mark, so -1 works for the cut-in types only because their values
// start at 0.
template <size_t N>
int32_t Lookup(const CodeValue (&table)[N], int32_t code, int32_t otherwise)
{
    for (const CodeValue& r : table) {
        if (r.code == code) {
            return r.value;
        }
    }
    return otherwise;
}

template <size_t N>
bool OneOf(const int32_t (&codes)[N], int32_t code)
{
    for (int32_t c : codes) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

bool OffLive() { return SysInfo_GetMachineRole() != MACHINE_ROLE_LIVE; }

// Answer tables are addressed by member number while layers, tracks and avatars go by seat, so
// table calls must pass through here. Without a game the seat number is used as it is.
int32_t MemberOf(int32_t seat) { return Game_Exists() ? Game_PosToMemberNo2(seat) : seat; }

struct SeatCam {
    int32_t seat;
    bool buzzer;
};
// Both variants fold onto seats 0 to 3: type 98 gives (98 - 93) % 4 = 1 with buzzer false, the
// same seat as type 94. The two displays of a seat therefore share one row of tracks and one
// layer.
SeatCam SeatCamOf(int32_t slot) { return {(slot - DSP_CAMERA_QZ_4P_0) % 4, slot < DSP_CAMERA_QZ_4P_REACT_0}; }

} // namespace

// Both entries must be null afterwards: SeatCamStop looks for tracks that are left, and
// SeatCamCommand binds a new track only where it finds null.
void ScrDspMgr::ReleaseSeatTracks(int32_t seat)
{
    qscene::Delete(m_pCam4PTrack[seat][kBoard]);
    qscene::Delete(m_pCam4PTrack[seat][kEffect]);
}

void ScrDspMgr::SeatCamStart(ScrDspSlot* s)
{
    const SeatCam c = SeatCamOf(SlotOf(s));
    ChrMgr_SetMotion(c.seat, nullptr, 0.0f, 0.0f);
    // The buzzer variant skips its own models when a cut-in camera exists and no tutorial runs.
    // This is decided only here, so the cut-in camera has to be started before the seat camera for
    // the skip to apply.
    if (!c.buzzer || Tutorial_IsRunning() || m_pCutInCamera == nullptr) {
        const char* scenes[2] = {kBoardScene, kEffectScene};
        for (int32_t m = 0; m < 2 && DataBankMgr_IsLoaded(kBank); m++) {
            // The two models are shared by all seats; the first seat to start builds them and
            // later ones reuse them. If the bank is not loaded they stay null, and commands then
            // bind no tracks.
            if (m_pCam4PModel[m] == nullptr) {
                m_pCam4PModel[m] = qscene::BuildModel(kBank, scenes[m]);
            }
        }
    }
    // Clears what an earlier run of either variant left in this seat's row.
    ReleaseSeatTracks(c.seat);
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    HyScreen* view = CameraMgr_GetViewport(c.seat);
    if (view != nullptr) {
        view->SetViewport(0.0f, 0.0f, float(w), float(h));
        view->SetCenter(float(w) * 0.5f, float(h) * 0.5f);
    }
    const int32_t layer = kFirstSeatLayer + c.seat;
    DrawLayer_CreateTarget(layer, int32_t(w), int32_t(h), 0);
    // The layer draws through the seat's own viewport, set just above to the full render size with
    // its centre in the middle. If either the layer's environment or the viewport is missing, the
    // layer keeps the screen it has.
    if (HyEnv* env = DrawLayer_Get(layer); env != nullptr && view != nullptr) {
        env->m_pScreen = view;
    }
}

// Takes down one seat, then decides whether the state shared by the four seats goes as well.
void ScrDspMgr::SeatCamStop(ScrDspSlot* s)
{
    const SeatCam c = SeatCamOf(SlotOf(s));
    ReleaseSeatTracks(c.seat);
    DrawLayer_ReleaseTarget(kFirstSeatLayer + c.seat);
    TableDspMgr_SetDrawLayer(MemberOf(c.seat), kQuizLayer);
    ChrMgr_SetSeatLighting(7, c.seat);
    if (c.buzzer && !Tutorial_IsRunning() && m_pCutInCamera != nullptr) {
        m_pCutInCamera->HideBoard(c.seat);
    }
    // This seat's tracks are already released, so the scan finds only those of the other seats. It
    // counts tracks, not running displays.
    bool tracksLeft = false;
    for (const auto& row : m_pCam4PTrack) {
        for (const CAnimTrack* t : row) {
            tracksLeft = tracksLeft || t != nullptr;
        }
    }
    // A stop word other than 0 clears all four seats at once. With a stop word of 0 the shared
    // models and layers stay as long as some seat still has a track.
    if (s->m_aArg[0] != 0 || !tracksLeft) {
        for (int32_t seat = 0; seat < 4; seat++) {
            ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
        }
        // The tracks go before the models they were bound from.
        for (auto& row : m_pCam4PTrack) {
            qscene::DeleteTracks(row);
        }
        qscene::DeleteModels(m_pCam4PModel);
        for (int32_t i = 0; i < 5; i++) {
            m_aCam4PBoardPrio[i] = m_aCam4PSeatLayer[i] = m_aCam4PEffectLayer[i] = 0;
        }
        for (int32_t seat = 0; seat < 4; seat++) {
            DrawLayer_ReleaseTarget(kFirstSeatLayer + seat);
        }
        DrawLayer_ClearFlag();
    }
    if (m_pSetModel != nullptr) {
        m_pSetModel->HideSeatCloseUp(c.seat);
    }
}

void ScrDspMgr::SeatCamUpdate(ScrDspSlot* s)
{
    const SeatCam c = SeatCamOf(SlotOf(s));
    // Only a positive word is a pending command. SeatCamCommand sets it to -1 when done, so each
    // word is carried out once, while the tracks are stepped on the following frames too.
    if (s->m_aArg[0] > 0 && !SeatCamCommand(s, c.seat, c.buzzer)) {
        return; // a cut-in board: the tracks wait for the next frame
    }
    StepSeatTracks(c.seat, false);
}

void ScrDspMgr::SeatCamDraw(ScrDspSlot* s) { StepSeatTracks(SeatCamOf(SlotOf(s)).seat, true); }

// Carries out one command word. It returns false when the cut-in camera took over the board;
// otherwise it updates the seat's layer, lighting, set parts, tracks and avatar effect in that
// order and returns true.
bool ScrDspMgr::SeatCamCommand(ScrDspSlot* s, int32_t seat, bool buzzer)
{
    const int32_t word = s->m_aArg[0];
    const int32_t male = ChrMgr_IsMale(seat);
    const bool tutorial = Tutorial_IsRunning() != 0;
    int32_t code = word & 0xFFFF;
    if (tutorial && code == kTutorialBuzz) {
        // Board value 30 and the effect layers are the same for both codes, but the set model and
        // the avatar's reaction receive 2600.
        code = kTutorialBuzzAs;
    }
    const bool board = (word & kBoardBit) != 0, light = (word & kLightBit) != 0;
    CQuiz4PCutInCamera* cutIn = m_pCutInCamera;
    if (board && buzzer && !tutorial && cutIn != nullptr) {
        m_aCam4PBoardPrio[seat] = BoardPriority(word);
        if (const int32_t type = Lookup(kCutInTypes, code, -1); type >= 0) {
            cutIn->ShowBoard(seat, type, m_aCam4PBoardPrio[seat], OffLive() ? 1 : 0);
            if (m_pSetModel != nullptr) {
                m_pSetModel->HideSeatCloseUp(seat);
                m_pSetModel->SetSeatValue(seat, code);
            }
            // Marks the word as done, since the early return skips the same step at the end of the
            // method.
            s->m_aArg[0] = -1;
            return false;
        }
    }
    // Words without a board, and all words of the reaction variant, take the cut-in board away. A
    // buzzer board during a tutorial leaves the cut-in camera untouched.
    if ((!board || !buzzer) && cutIn != nullptr) {
        cutIn->HideBoard(seat);
    }
    int32_t value = 0;
    if (!board) {
        m_aCam4PSeatLayer[seat] = 0;
        m_aCam4PBoardPrio[seat] = kPriorities[0];
        ReleaseSeatTracks(seat);
    } else {
        value = buzzer ? Lookup(kBoardValues, code, kPlainBoardValue) : kReactionBoardValue;
        // Panel 51 to 54 for seats 0 to 3. Being nonzero is also the sign that the seat shows its
        // board, which StepSeatTracks and QuizScreen_GetSeatFlag test.
        m_aCam4PSeatLayer[seat] = kPanelLayer + seat;
        TableDspMgr_SetDrawLayer(MemberOf(seat), kFirstSeatLayer + seat);
        m_aCam4PBoardPrio[seat] = BoardPriority(word);
    }
    if (light) {
        const int32_t preset = Lookup(kLightings, code, kOtherLighting);
        // Code 1234 has no preset of its own: the buzzer variant then applies 9, while the
        // reaction variant keeps the lighting it has.
        if (preset != kOtherLighting || buzzer) {
            ChrMgr_SetSeatLighting(preset, seat);
        }
    }
    if (m_pSetModel != nullptr) {
        m_pSetModel->SetSeatValue(seat, code);
        // The main view codes take precedence over the close-up, even when the word also has the
        // board bit. Without the lighting bit neither branch runs and the set model only gets the
        // code.
        if (light && OneOf(kMainViewCodes, code)) {
            m_pSetModel->SetMainSeatView(seat, code);
            m_pSetModel->HideSeatCloseUp(seat);
        } else if (light && board) {
            if (!m_pSetModel->m_iSeatCloseUp[seat]) {
                m_pSetModel->ShowSeatCloseUp(seat);
            }
            m_pSetModel->SetSeatCloseUpValue(seat, code);
        }
    }
    const int32_t panel = m_aCam4PSeatLayer[seat];
    // A reference into the seat's row, so the binding below is stored there.
    CAnimTrack*& boardTrack = m_pCam4PTrack[seat][kBoard];
    // The track is bound by the first board command and kept for later ones, which only change its
    // value. Its panels are started once here: for seat 2 that is 53, and 63 as well off the LIVE
    // cabinet.
    if (boardTrack == nullptr && m_pCam4PModel[0] != nullptr && board) {
        boardTrack = qscene::BindTrack(m_pCam4PModel[0], DataBankMgr_GetAnimIndex(kBoardScene));
        if (boardTrack != nullptr) {
            boardTrack->SetLayerActive(panel, 0);
            if (OffLive()) {
                boardTrack->SetLayerActive(panel + kSecondPanel, 0);
            }
        }
    }
    if (boardTrack != nullptr) {
        boardTrack->SetElementValue(panel, kElement, value);
        if (OffLive()) {
            boardTrack->SetElementValue(panel + kSecondPanel, kElement, value);
        }
    }
    CAnimTrack*& effectTrack = m_pCam4PTrack[seat][kEffect];
    const int32_t effectValue = code == 3100 ? 2 : 1;
    // An existing effect track keeps the layer chosen when it was bound, whatever the new code.
    // After 2100 on seat 0, code 3100 still addresses layer 21 and only switches its value to 2.
    if (effectTrack != nullptr) {
        if (m_aCam4PEffectLayer[seat] >= 0) {
            effectTrack->SetElementValue(m_aCam4PEffectLayer[seat], kElement, effectValue);
        }
    } else if (m_pCam4PModel[1] != nullptr && board && buzzer) {
        // Set before the search so that an unlisted code leaves -1, which means no effect layer
        // and no track.
        m_aCam4PEffectLayer[seat] = -1;
        for (const EffectLayer& e : kEffectLayers) {
            if (e.code == code) {
                m_aCam4PEffectLayer[seat] = seat == 0 ? e.seat0 : e.others;
            }
        }
        if (m_aCam4PEffectLayer[seat] >= 0) {
            // The effect scene is bound under the board scene's number, as the data has it.
            effectTrack = qscene::BindTrack(m_pCam4PModel[1], DataBankMgr_GetAnimIndex(kBoardScene));
            if (effectTrack != nullptr) {
                effectTrack->SetLayerActive(m_aCam4PEffectLayer[seat], 0);
                effectTrack->SetElementValue(m_aCam4PEffectLayer[seat], kElement, effectValue);
            }
        }
    }
    ChrEffect_Play(seat, dsp4p::ReactionEffect(code, male));
    s->m_aArg[0] = -1;
    return true;
}

// Advances or draws the seat's board and effect tracks. Time moves only in the update pass, so
// drawing does not change the animation's speed. The layer that was current on entry is selected
// again at the end.
void ScrDspMgr::StepSeatTracks(int32_t seat, bool draw)
{
    const int32_t saved = DrawLayer_GetCurrentIndex();
    for (const int32_t i : {kBoard, kEffect}) {
        CAnimTrack* track = m_pCam4PTrack[seat][i];
        if (track == nullptr) {
            continue;
        }
        // The board is handled in layer 49. The effect goes to the seat's own layer while the seat
        // shows its board, and to 49 otherwise.
        const int32_t layer = i == kEffect && m_aCam4PSeatLayer[seat] != 0 ? kFirstSeatLayer + seat : kQuizLayer;
        HyEnv* env = DrawLayer_Select(layer);
        // Skipping before PushAttr keeps pushes and pops paired.
        if (env == nullptr) {
            continue;
        }
        env->PushAttr();
        if (!draw) {
            LightSet_Apply(kLightLayer, kLightSet);
            jbMatrix identity;
            jbIdentityMatrix(&identity);
            env->LoadMatrix(&identity);
            track->Update(FrameTimer_GetFrameDelta());
        } else {
            // The priority is written between PushAttr and PopAttr, so it applies to this track's
            // drawing. If the avatar has no matrix, the effect keeps the one it has.
            if (i == kBoard) {
                env->UniqueAttr();
                env->GetAttr()->m_priority = uint16_t(m_aCam4PBoardPrio[seat]);
            } else if (const jbMatrix* at = ChrMgr_GetSeatMatrix(seat)) {
                AnimMatrix_Copy(&track->m_env.matrix, at); // the effect stands at the avatar
            }
            LightSet_Apply(kLightLayer, kLightSet);
            HyDrawModel(track);
        }
        env->PopAttr();
    }
    DrawLayer_Select(saved);
}

// A position's seat record is flagged while its seat camera runs (started, not paused) and shows
// the seat's board: its answer table is then drawn into the seat's own layer, off the main view.
int32_t QuizScreen_GetSeatFlag(int32_t position)
{
    // IsSeat is tested before the position is used as an index. Only the buzzer types 93-96 are
    // asked, so a board of the reaction variant does not raise the flag.
    ScrDspMgr* m = ScrDspMgr_Get();
    return m != nullptr && dsp4p::IsSeat(position) && m->GetSlotState(DSP_CAMERA_QZ_4P_0 + position) == 1 &&
                   m->m_aCam4PSeatLayer[position] != 0
               ? 1
               : 0;
}

// Besides a running buzzer display this needs a board track, so it gives 0 before the first board
// command and after a stop of all seats has deleted the tracks.
int32_t ScrDspMgr_IsSeatCameraRunning(int32_t seat)
{
    ScrDspMgr* m = ScrDspMgr_Get();
    return m != nullptr && dsp4p::IsSeat(seat) && m->GetSlotState(DSP_CAMERA_QZ_4P_0 + seat) == 1 &&
                   m->m_pCam4PTrack[seat][kBoard] != nullptr
               ? 1
               : 0;
}
