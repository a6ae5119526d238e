// dspvsresult.cpp -- the versus result's 3D finishing scene (display type 75): the shown player's
// pose from its costume, a partner in seat 2, the loser's tears and, after a loss, the lose camera
#include <cstring>
#include <initializer_list>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

constexpr char kBank[] = "vs_result_vb";
constexpr char kCamera[] = "camera_vs_rst";
constexpr char kScene2D[] = "camera_vs_rst_2d";
constexpr char kSceneCry[] = "vs_rst_lose_cry";
constexpr char kSceneLose[] = "camera_vs_rst_lose";
constexpr int32_t kQuizLayer = 49, kSpriteLayer = 61;
constexpr int32_t kElement = 1;
// The scene holds its end from these times: the lose camera's (mode 0 from step 6), the win's
// (modes 1 and 2 from step 4).
constexpr float kLoseHold = 149.0f, kWinHold = 239.0f;

// The order counts: VsResultUpdate compares steps with >=, so a step put in the middle changes
// when the holds apply. Modes 1 and 2 go from kMainPlays straight to kHeld; mode 0 passes through
// kLoseCamera and kLosePlays first.
enum Step : int32_t { kLoadMotions, kPartner, kPartnerReady, kTracks, kMainPlays, kLoseCamera, kLosePlays, kHeld };
// Indices into m_pCamVsResultTrack. kLoser serves twice: it holds the crying track while the main
// track plays, then the lose camera's track in mode 0.
enum Track : int32_t { kMain, kCamera2D, kLoser };

void ClearMotions()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
}

// The player shown: the rival (1) in mode 0 (seats swapped), else the own player (0).
int32_t ShownWho(int32_t mode) { return mode == 0 ? 1 : 0; }

// The card character record of the own player (0) or the rival (1); zero without one.
CICCardChrData ChrDataOf(int32_t who)
{
    const CICCardChrData* r = Game_GetCharaData(who == 0 ? Game_GetMyPlayerData() : Game_GetRivalPlayerData());
    return r != nullptr ? *r : CICCardChrData{};
}

// The pose block of the costume: the record's result output, the first record's when none has
// that costume; a fixed block (no motions, pose kind 0) without the table or an output.
AccessoryOutputEntry PoseOf(int32_t costume)
{
    int32_t count = 0;
    const AccessoryEntry* table = ChrMgr_GetCostumePoseTable(&count);
    if (table == nullptr || count <= 0) {
        return AccessoryOutputEntry{};
    }
    // The first record is taken before the search, so an unknown costume still gets a pose: with
    // records 2003 and 2009, costume 2005 ends up with the output of 2003.
    const AccessoryEntry* found = &table[0];
    for (int32_t i = 0; i < count; i++) {
        if (table[i].id == costume) {
            found = &table[i];
            break;
        }
    }
    return found->rst0 != nullptr ? *found->rst0 : AccessoryOutputEntry{};
}

} // namespace

// Runs every frame from VsResultUpdate and can also be called ahead of it. Each half does nothing
// once its model exists, so repeated calls only retry what is still null.
void ScrDspMgr::LoadVsResultModels()
{
    if (m_pCamVsResultModel[1] == nullptr) {
        if (!m_iVsResultBankHeld) {
            DataBankMgr_ReqLoad(kBank, 0, 0);
            m_iVsResultBankHeld = 1;
            // The model is built in this same call, so the bank is flushed here when the request
            // alone has not left it loaded.
            if (!DataBankMgr_IsLoaded(kBank)) {
                DataBankMgr_Flush();
            }
        }
        m_pCamVsResultModel[1] = qscene::BuildModel(kBank, kCamera, kBank);
        // The hold on the bank lasts for one build attempt. The flag pairs each request with one
        // free, and if the build gave null the next call requests the bank again.
        if (m_iVsResultBankHeld) {
            m_iVsResultBankHeld = 0;
            DataBankMgr_ReqFree(kBank, 0);
        }
    }
    if (m_pCamVsResultModel[0] == nullptr &&
        ChrMgr_LoadSeatMotion(m_iVsResultMode == 2 ? 4 : 3, 0, m_iVsResultCostume, 0)) {
        m_pCamVsResultModel[0] =
            qscene::BuildModelFrom(ChrMgr_GetSceneCameraSub(0), ChrMgr_GetSceneCamera(0), nullptr, "the result motion");
        ChrMgr_ReleaseMotions();
    }
}

// Tracks go before models, because each track was bound to one of these models.
void ScrDspMgr::ClearVsResultScene()
{
    qscene::DeleteTracks(m_pCamVsResultTrack);
    qscene::DeleteModels(m_pCamVsResultModel);
    ChrMgr_ReleaseMotions();
}

void ScrDspMgr::VsResultStart(ScrDspSlot* s)
{
    const int32_t v = s->m_aArg[0];
    m_fVsResultTime = 0.0f;
    m_iVsResultStep = kLoadMotions;
    // The thousands digit gives the mode and the hundreds digit the margin: 1100 is mode 1 with
    // margin 1, 2000 is mode 0 with margin 0, and 3000 is mode 2. Any other thousands value falls
    // to mode 0.
    m_iVsResultMode = v / 1000 == 1 ? 1 : v / 1000 == 3 ? 2 : 0;
    m_iVsResultMargin = (v % 1000) / 100 > 0 ? 1 : 0;
    CPlayerData* shown = nullptr;
    if (m_iVsResultMode == 0) {
        // Puts the rival on seat 0, so the rest of the scene can treat seat 0 as the shown player.
        // VsResultStop swaps back by the same m_iVsResultMode, so the mode must not change in
        // between.
        ChrMgr_SwapSeats(0, 1);
        shown = Game_GetRivalPlayerData();
    } else {
        shown = Game_GetMyPlayerData();
    }
    const CICCardChrData* chr = Game_GetCharaData(shown);
    // Narrowed to a signed 16-bit number; a player without a record gets costume 0, which PoseOf
    // then looks up like any other.
    m_iVsResultCostume = chr != nullptr ? int16_t(chr->Accessory) : 0;
    m_VsResultPose = PoseOf(m_iVsResultCostume);
    if (Runs(DSP_STAGE01)) {
        RequestWord(DSP_STAGE01, SCRDSP_CHANGE, 3);
    }
    ChrMgr_SetCharacter(0, nullptr);
    ChrMgr_SetCharacter(1, nullptr);
    ChrMgr_ReleaseScene(2);
    ClearMotions();
    // Drops models made for an earlier mode or costume, so the next update builds them from the
    // values set above.
    ClearVsResultScene();
    ChrMgr_SetSeatLighting(4, -1);
    // The slot's word changes meaning here. It brought the start value, and from now on it is 0
    // while the scene is loading and 1 once both models exist.
    s->m_aArg[0] = 0;
}

// Chooses who stands on seat 2. Pose kind 1 puts the shown player's own record there a second
// time, kinds 3 and 4 a stock character, and other kinds skip the wait for a partner and go
// straight to the tracks.
void ScrDspMgr::VsResultPartner()
{
    const int32_t kind = m_VsResultPose.flag;
    if (kind == 1) {
        const CICCardChrData r = ChrDataOf(ShownWho(m_iVsResultMode));
        ChrMgr_SetCustomData(2, &r);
    } else if (kind == 3 || kind == 4) {
        // A stock character beside the shown player, by kind and seat 0's sex.
        const bool male0 = ChrMgr_IsMale(0) != 0;
        // Kind 3 with a male on seat 0 gives n = 9, so byte 0 becomes 1 and bytes 1 and 9 become 9
        // % 5 + 1 = 5. Kind 3 with a female gives n = 2, so byte 0 is 0 and the other two are 3.
        // Kind 4 is the reverse.
        const int32_t n = (kind == 3 && male0) || (kind == 4 && !male0) ? 9 : 2;
        uint8_t r[28] = {};
        // The default record is filled in first, since the lines below overwrite single bytes of
        // it.
        ChrCosMgr_GetDefaultChrData(4, r);
        r[6] = 10;
        r[0] = n > 4 ? 1 : 0;
        r[1] = r[9] = uint8_t(n % 5 + 1);
        ChrMgr_SetCustomData(2, r);
    } else {
        m_iVsResultStep = kTracks;
        return;
    }
    ChrMgr_SetCharacter(2, nullptr);
    m_iVsResultStep = kPartnerReady;
}

void ScrDspMgr::VsResultMainTrack()
{
    m_fVsResultTime = 0.0f;
    const CICCardChrData a = ChrDataOf(ShownWho(m_iVsResultMode));
    const CICCardChrData b = ChrDataOf(1 - ShownWho(m_iVsResultMode));
    const int32_t subject = a.Sex != 0 ? 2 : 1;
    const int32_t face = a.Sex != 0 ? 201 : 101;
    int32_t other = b.Sex != 0 ? 4 : 3;
    int32_t value = 1, loser = 1, face80 = 1;
    // Mode 2 has nobody crying: other = -1 fails the test below, so the kLoser slot stays empty.
    if (m_iVsResultMode == 2) {
        value = 3;
        other = -1;
        loser = -1;
    } else {
        face80 = m_iVsResultMode == 1 ? 1 : 0;
        TableDspMgr_DeleteTables();
    }
    CAnimTrack* main = m_pCamVsResultTrack[kMain] = qscene::BindTrack(m_pCamVsResultModel[0], 0);
    // The slot stays null in this case, and VsResultStep counts a null track as ended, so the
    // scene moves on instead of waiting forever.
    if (main == nullptr) {
        return;
    }
    main->SetLayerActive(subject, 0);
    main->SetElementValue(subject, kElement, value);
    if (other > 0) {
        CAnimTrack* cry = m_pCamVsResultTrack[kLoser] =
            qscene::BindTrack(m_pCamVsResultModel[1], DataBankMgr_GetAnimIndex(kSceneCry));
        if (cry != nullptr) {
            cry->SetLayerActive(other, 0);
            cry->SetElementValue(other, kElement, loser);
        }
    }
    main->SetLayerActive(7, 0);
    main->SetLayerActive(face, 0);
    main->SetElementValue(face, kElement, value);
    main->SetLayerActive(80, 0);
    main->SetElementValue(80, kElement, face80);
    if (m_VsResultPose.flag == 1) {
        main->SetLayerActive(5, 0);
        main->SetElementValue(5, kElement, value);
    } else if (m_VsResultPose.flag == 2 && m_pStageBg != nullptr) {
        m_pStageBg->RestartLayer20(0);
    }
}

// Replaces the main scene after a loss. The layers follow the own player's sex although seat 0
// holds the rival, whose parts are hidden. A female own player with margin 1 gets value 2100 on
// layers 20, 70 and 202.
void ScrDspMgr::VsResultLoseCamera()
{
    const CICCardChrData own = ChrDataOf(0);
    const int32_t value = m_iVsResultMargin ? 2100 : 2000;
    CAnimTrack* t = m_pCamVsResultTrack[kLoser] =
        qscene::BindTrack(m_pCamVsResultModel[1], DataBankMgr_GetAnimIndex(kSceneLose));
    if (t == nullptr) {
        return;
    }
    ChrMgr_SetPartsVisible(0, 0);
    for (int32_t layer : {own.Sex != 0 ? 20 : 10, 70, own.Sex != 0 ? 202 : 102}) {
        t->SetLayerActive(layer, 0);
        t->SetElementValue(layer, kElement, value);
    }
}

// Takes at most one step per frame, since each case breaks after setting the next one.
void ScrDspMgr::VsResultStep()
{
    auto ended = [](CAnimTrack* t) { return t == nullptr || t->IsEnd(); };
    switch (m_iVsResultStep) {
    case kLoadMotions: {
        int32_t loaded = 1;
        for (int32_t seat = 0; seat < 2; seat++) {
            for (int32_t i = 0; i < 4; i++) {
                const int32_t id = m_VsResultPose.items[i].file;
                const int32_t option = int8_t(m_VsResultPose.items[i].colour & 0xFF);
                // The &= does not short-circuit, so all eight loads are asked for on every pass,
                // and the step moves on only when one pass finds them all done.
                loaded &= ChrMgr_LoadSceneMotion(id, option, seat) ? 1 : 0;
            }
        }
        if (loaded) {
            m_iVsResultStep = kPartner;
        }
        break;
    }
    case kPartner: VsResultPartner(); break;
    case kPartnerReady:
        if (ChrMgr_IsReady(2)) {
            m_iVsResultStep = kTracks;
        }
        break;
    case kTracks:
        ClearMotions();
        if (m_pCamVsResultTrack[kMain] == nullptr) {
            VsResultMainTrack();
        }
        if (m_pCamVsResultTrack[kCamera2D] == nullptr && m_iVsResultMode != 2) {
            m_pCamVsResultTrack[kCamera2D] =
                qscene::BindTrack(m_pCamVsResultModel[1], DataBankMgr_GetAnimIndex(kScene2D));
        }
        m_iVsResultStep = kMainPlays;
        break;
    case kMainPlays:
        if (ended(m_pCamVsResultTrack[kMain])) {
            m_iVsResultStep = m_iVsResultMode == 0 ? kLoseCamera : kHeld;
        }
        break;
    case kLoseCamera:
        // Both tracks are deleted before VsResultLoseCamera writes its own into the kLoser slot,
        // and the time restarts so that kLoseHold counts from the lose camera.
        qscene::Delete(m_pCamVsResultTrack[kMain]);
        qscene::Delete(m_pCamVsResultTrack[kLoser]);
        m_fVsResultTime = 0.0f;
        VsResultLoseCamera();
        m_iVsResultStep = kLosePlays;
        break;
    case kLosePlays:
        if (ended(m_pCamVsResultTrack[kLoser])) {
            m_iVsResultStep = kHeld;
        }
        break;
    default: break;
    }
}

void ScrDspMgr::VsResultUpdate(ScrDspSlot* s)
{
    LoadVsResultModels();
    if (m_pCamVsResultModel[0] == nullptr || m_pCamVsResultModel[1] == nullptr) {
        return; // waits for its scene
    }
    s->m_aArg[0] = 1;
    VsResultStep();
    m_fVsResultTime += FrameTimer_GetFrameDelta();
    float dt = FrameTimer_GetFrameDelta();
    const bool loseHeld = m_iVsResultMode == 0 && m_iVsResultStep >= kLosePlays && m_fVsResultTime >= kLoseHold;
    const bool winHeld = m_iVsResultMode != 0 && m_iVsResultStep >= kMainPlays && m_fVsResultTime >= kWinHold;
    // The step has already run and the time has been added, so the frame that reaches the limit is
    // itself held. The time keeps growing, while the tracks are still updated with a delta of 0
    // and stand still.
    if (loseHeld || winHeld) {
        dt = 0.0f;
    }
    qscene::UpdateByIn(m_pCamVsResultTrack[kMain], kQuizLayer, dt);
    qscene::UpdateByIn(m_pCamVsResultTrack[kCamera2D], kSpriteLayer, dt);
    qscene::UpdateByIn(m_pCamVsResultTrack[kLoser], kQuizLayer, dt);
}

void ScrDspMgr::VsResultDraw(ScrDspSlot*)
{
    qscene::DrawIn(m_pCamVsResultTrack[kMain], kQuizLayer);
    qscene::DrawIn(m_pCamVsResultTrack[kCamera2D], kSpriteLayer);
    qscene::DrawIn(m_pCamVsResultTrack[kLoser], kQuizLayer);
}

void ScrDspMgr::VsResultStop(ScrDspSlot* s)
{
    if (m_iVsResultMode == 0) {
        ChrMgr_SwapSeats(0, 1);
    }
    ChrMgr_ReleaseScene(2);
    ClearMotions();
    ClearVsResultScene();
    s->m_aArg[0] = 0;
}

void ScrDspMgr_LoadVsResultCamera()
{
    if (ScrDspMgr* m = ScrDspMgr_Get()) {
        m->LoadVsResultModels();
    }
}
