// dspstage.cpp -- the stage background displays (display types 26-40, stage = type - 26): the
// stage task, the quiz cameras' stage layers, the mode commands and the stage with the answer
// tables drawn (a split view's second picture in layer 7 too)
#include "anim/core/track.h"
#include "app/debuglog.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"

namespace {

constexpr int32_t kQuizLayer = 49, kSecondView = 7;

// The layers each stage starts on the quiz cameras: the quiz camera's two, the split camera's
// own track's two and its rival track's one.
struct StageLayers {
    int32_t quiz[2];
    int32_t splitOwn[2];
    int32_t splitRival;
};
constexpr StageLayers kStageLayers[QUIZSTAGE_COUNT] = {
    {{100, 110}, {100, 110}, 100}, // 0
    {{101, 111}, {101, 111}, 111}, // 1
    {{102, 112}, {102, 112}, 102}, // 2
    {{101, 111}, {101, 111}, 111}, // 3
    {{101, 111}, {101, 111}, 111}, // 4
    {{101, 111}, {101, 111}, 111}, // 5
    {{101, 111}, {101, 111}, 111}, // 6
    {{101, 111}, {101, 111}, 111}, // 7
    {{101, 111}, {101, 111}, 111}, // 8
    {{0, 0}, {0, 0}, 0},           // 9
    {{0, 0}, {0, 0}, 0},           // 10
    {{0, 0}, {0, 0}, 0},           // 11
    {{101, 111}, {101, 111}, 111}, // 12
    {{0, 0}, {0, 0}, 0},           // 13
    {{0, 0}, {0, 0}, 0},           // 14
};

// The mode commands of a change: a stage mode, or (mode -1) variant 1.
struct StageCommand {
    int32_t word, mode;
};
constexpr StageCommand kCommands[] = {{10, 0}, {11, 1}, {12, 2}, {13, -1}};
constexpr int32_t kCloseUpCommand = 11;

void StartLayer(CAnimTrack* track, int32_t layer)
{
    if (track != nullptr) {
        track->SetLayerActive(layer, 0);
    }
}

} // namespace

void ScrDspMgr::StartStageBg(int32_t stage)
{
    // A stage replaces the one before: the old task is killed, not left running unseen.
    if (m_pStageBg != nullptr) {
        m_pStageBg->Kill();
    }
    m_pStageBg = new CQuizStageBg(this, stage, Tutorial_IsRunning());
    const StageLayers& l = kStageLayers[stage >= 0 && stage < QUIZSTAGE_COUNT ? stage : 0];
    StartLayer(m_pCamQzTrack, l.quiz[0]);
    StartLayer(m_pCamQzTrack, l.quiz[1]);
    StartLayer(m_pCamSplitTrack[0], l.splitOwn[0]);
    StartLayer(m_pCamSplitTrack[0], l.splitOwn[1]);
    StartLayer(m_pCamSplitTrack[1], l.splitRival);
}

void ScrDspMgr::StageStart(ScrDspSlot* s) { StartStageBg(SlotOf(s) - DSP_STAGE00); }

void ScrDspMgr::StageStop(ScrDspSlot*)
{
    if (m_pStageBg != nullptr) {
        m_pStageBg->Kill();
        m_pStageBg = nullptr;
    }
}

void ScrDspMgr::StageUpdate(ScrDspSlot* s)
{
    if (m_pSetModel != nullptr) {
        for (int32_t closeUp : m_pSetModel->m_iSeatCloseUp) {
            if (closeUp) {
                s->m_aArg[0] = kCloseUpCommand; // a close-up shows the tutorial set
            }
        }
    }
    if (m_pStageBg == nullptr) {
        return;
    }
    for (const StageCommand& c : kCommands) {
        if (c.word != s->m_aArg[0]) {
            continue;
        }
        if (c.mode >= 0) {
            m_pStageBg->SetMode(c.mode);
        } else {
            m_pStageBg->SetVariant(1);
        }
    }
    s->m_aArg[0] = -1;
}

void ScrDspMgr::DrawStageBg(int32_t layer)
{
    if (m_pStageBg != nullptr) {
        m_pStageBg->DrawInLayer(layer);
    }
}

bool ScrDspMgr::SplitViewShows()
{
    const struct {
        int32_t slot;
        CAnimTrack* second;
    } views[] = {
        {DSP_CAMERA_HAYAOSHI, m_pCamHayaoshiTrack[1]},
        {DSP_CAMERA_BUNKATU, m_pCamSplitTrack[1]},
        {DSP_CAMERA_BUNKATU_TUMIKASANE, m_pCamTsumiTrack[1]},
        {DSP_CAMERA_BUNKATU_CHIKIN, m_pCamSplitChikinTrack[1]},
    };
    for (const auto& v : views) {
        if (Runs(v.slot) && v.second != nullptr) {
            return true;
        }
    }
    return false;
}

void ScrDspMgr::DrawStageAndTables(ScrDspSlot*)
{
    DrawStageBg(kQuizLayer);
    if (!SplitViewShows()) {
        TableDspMgr_DrawTables();
        return;
    }
    // The second view shows the stage too, and the rival's table.
    const int32_t rival = Game_GetRivalSeat();
    const bool seated = rival >= 0 && rival <= 3;
    DrawStageBg(kSecondView);
    if (seated) {
        TableDspMgr_SetDrawLayer(rival, kSecondView);
    }
    TableDspMgr_DrawTables();
    if (seated) {
        TableDspMgr_SetDrawLayer(rival, kQuizLayer);
    }
}

void ScrDspMgr_DrawStageBg(int32_t layer)
{
    if (ScrDspMgr* m = ScrDspMgr_Get()) {
        m->DrawStageBg(layer);
    }
}
