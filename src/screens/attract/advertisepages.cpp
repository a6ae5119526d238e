// advertisepages.cpp -- the attract task's pages: the title with the cycle start and its board ids,
// the attract and scheduled movies, the demo plays, the advertisement logo, the ranking pages,
// today's quiz and the advert icons
#include <cstdio>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/errors/errormgr.h"
#include "app/frametimer.h"
#include "app/sysinfo.h"
#include "devices/touchpanel.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/itemmgr.h"
#include "displays/widgets/touchreaction.h"
#include "game/events/eventparam.h"
#include "gameparam/gameparam.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "netcmd/wallmsg.h"
#include "quiz/modes/todaysquiz.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/sprites/draw2d.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"
#include "resource/sofdecmgr.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/attract/advertisetask.h"
#include "screens/attract/advlogo.h"
#include "screens/attract/attractpages.h"
#include "screens/attract/internal/advertise_internal.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/tutorial.h"
#include "screens/items/titles.h"
#include "screens/notices/localevent.h"
#include "screens/notices/picture.h"
#include "screens/ranking/eventrankingdsp.h"
#include "screens/ranking/genreranking.h"
#include "screens/ranking/kingofkings.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/rankingdspmgr.h"
#include "screens/ranking/storeranking.h"
#include "system/downloadctl.h"
#include "system/downloadsub.h"
#include "system/kestrel.h"
#include "system/netmgr.h"
#include "system/transfer.h"

namespace {

// Runs the pages of the attract cycle for the CAdvertise task. An enter method prepares a page and
// creates its screen, and the matching step method watches for the end. Most pages end in one of
// two ways: the finished screen runs a table of end steps until m_iPageDone is set, or PageMustEnd
// cuts the page short. The screen is then killed before EndPage names the next page. Flags such as
// m_iPageDone and m_aEarlyKill are shared between pages, so a page clears them on entry, and the
// alive flags tell Advertise_KillPageScreens what is left to take down.
constexpr float kMediaEndFrames = 240.0f;
constexpr float kDemoTitleFrames = 180.0f;
// The match title's record: title type, round, quiz type, stage, number, (0), floor.
struct DemoTitleRecord {
    // EnterDemo fills this by position and passes its address on, so a change of field order has
    // to be made there too.
    int32_t type, round, quizType, stage, number, zero, floor;
};
constexpr float kRankingShortEnd = 120.0f;
constexpr float kEarlyKillFrames = 30.0f;
constexpr float kLogoFadeFrames = 1408.0f;
constexpr int32_t kTitleBgm = 27, kLogoBgm = 57;
constexpr int32_t kTitleLayer = 61, kTextLayer = 64;
constexpr int32_t kSpritePriority = 5000;

// The title's cues, each once at its frame of ADVTITLE_STEP_FRAMES (the last: the title ends).
enum TitleCue : int32_t {
    // The values index both m_aTitleStep and ADVTITLE_STEP_FRAMES, so the order here must match
    // the order of the frame table.
    TITLECUE_WARNING = 0,
    TITLECUE_WARNING_FADE = 1,
    TITLECUE_BGM = 2,
    TITLECUE_MAKER = 3,
    TITLECUE_MAKER_FADE = 4,
    TITLECUE_SERVICE = 5,
    TITLECUE_SERVICE_FADE = 6,
    TITLECUE_END = 7,
};
// The boards' ids under the title (m_sBoardAlphaMode).
enum BoardAlpha : int16_t {
    // The modes run in a ring: the maker logo's cue starts the fade in, its fade cue starts the
    // fade out, and StepTitle moves on to shown or hidden when the alpha passes its limit.
    BOARD_HIDDEN = 0,
    BOARD_FADING_IN = 1,
    BOARD_SHOWN = 2,
    BOARD_FADING_OUT = 3,
};
// A demo page's phases (its steps): the quiz type's title, the fade in, the play until the
// tutorial has finished, and the play's frames after it.
enum DemoPhase : int32_t {
    // The order matters as well as the values: StepDemo treats anything below DEMO_PLAY as having
    // no play to take down.
    DEMO_TITLE = 0,
    DEMO_FADE_IN = 1,
    DEMO_PLAY = 2,
    DEMO_RUNNING = 3,
};
// The steps of a page's end wait (kEndSteps).
enum PageEndStep : int32_t {
    PAGEEND_SHOWING = 0,
    PAGEEND_FINISHED = 1,
    // Only the short table passes through this step; kEndSteps goes straight from finished to
    // over.
    PAGEEND_KILLED = 2,
    PAGEEND_OVER = 3,
};

// Starts at -1 so that the first title page counts it up to 0; after that it runs 0 to 5 and round
// again.
int32_t g_cycleCounter = -1;
// One count per cycling logo track. No page resets them, so a new logo page carries on the layer
// pattern where the last one left it.
int32_t g_logoCounters[2] = {};

bool NetUp() { return NetMgr_GetNetStatus() == 2; }
// The network status is read when the page ends, not when it begins, so a network lost during the
// last demo still sends the cycle back to the title.
int32_t DemoSuccessor(int32_t state) { return Advertise_Successor(state, NetMgr_GetNetStatus()); }

void OpenBarPart0()
{
    // The command is sent only while the part's state is 0, so a bar that is already open is not
    // opened a second time.
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam zero;
        GeneralBar_SendCommand(0, GENERALBAR_OPEN, &zero);
    }
}

void BarParts7To10(int32_t command)
{
    const GeneralBarParam zero;
    for (int32_t part = 7; part <= 10; ++part) {
        GeneralBar_SendCommand(part, command, &zero);
    }
}

void PlayAttractMovie()
{
    // EnterTitle calls this ahead of the movie page, which then finds the player busy and only has
    // to call SofdecMgr_Start.
    SofdecMgr_SetVolumeLevel(1);
    SofdecMgr_Play(0, SofdecMgr_SelectAdv(), 1, 0, 64, 0, 0);
}

void TitleSprite(CSprite* s, const char* name)
{
    char sheet[64], anim[64];
    // The sheet name is the animation name with a prefix: "Adv_Warning" gives the sheet
    // "Wz_Adv_Warning" and the animation "Adv_Warning".
    std::snprintf(sheet, sizeof sheet, "Wz_%s", name);
    std::snprintf(anim, sizeof anim, "%s", name);
    Advertise_SetupSprite(s, Advertise_LogoGroup(), sheet, anim, 1, kSpritePriority);
    Advertise_PlayClip(s, 2, -1);
    // The sprite is fully set up but hidden; its cue in StepTitle makes it visible.
    s->SetVisible(0);
}

void ShowTitleSprite(CSprite* s, int32_t clip)
{
    // The warning sprite comes through here twice, with clip 2 and then clip 1, so the frame and
    // any queued clip are cleared before the new clip is set.
    s->SetFrame(0.0f);
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetVisible(1);
}

} // namespace

// ---- the title and the cycle start (states 1 and 2) ----

void CAdvertise::EnterTitle(int32_t state)
{
    if (Kestrel_CheckEth0Address() == 0) {
        ErrorMgr_SetError(5);
    }
    SoundMgr_StopBgm();
    m_iPromptShown = 1;
    NetMgr_SetMode(2);
    // The lock is held until Transfer_Unlock further down. An early return placed between the two
    // would leave it held; the one for a finished title comes after the unlock.
    Transfer_Lock();
    const bool live = Advertise_IsLive();
    if (state == ADVSTATE_TITLE) {
        // Only page 1 moves the counter; the title before the rankings shares this method but must
        // not count the same cycle twice.
        g_cycleCounter = (g_cycleCounter + 1) % 6;
        WallMsg_SendAttractStart(Advertise_GetDemoIndex(), g_cycleCounter);
        if (live || !NetUp()) {
            // Setting the index to its own value is not idle: it runs the search again, so an
            // index whose quiz type has gone out of use moves on to the next type in use.
            Advertise_SetDemoIndex(Advertise_GetDemoIndex());
            TodaysQuiz_SetDate(g_cycleCounter);
            Advertise_SetTodaysQuizSample(TodaysQuiz_GetLine(), TodaysQuiz_GetQuizId());
        }
    }
    NetMgr_ReadSignature();
    if (NetUp()) {
        DownloadSub_UploadLogs();
    }
    // The LIVE leaves its game and event parameters alone while a transfer is pending; other
    // machines reload them whatever the transfer state.
    const bool free = !live || Transfer_GetPending() == 0;
    if (free) {
        GameParam_Reload();
    }
    // Tested after the reload so that the newest parameters decide. A program is requested only
    // when their game version is higher than the one running and baseimagever is 0.
    if (g_pGameParam != nullptr && g_pGameParam->baseimagever == 0 &&
        g_pGameParam->gameversion > SysInfo_GetVersion()) {
        char url[1000];
        DeliverUrl_GameId(g_pGameParam->gameversion, url, sizeof url);
        Deliver_RequestUrl(url);
    }
    if (free) {
        EventParamMgr_Reload();
    }
    // The delivered data of the cycle: quiz lists, item and costume packages, touch reactions,
    // pictures.
    QuizMgr_RefreshDataLists();
    ItemMgr_CheckAndRequest();
    CChrCosMgrInterface::CheckAndRequest();
    if (CTouchReactionCustomDataMgr* touch = TouchReaction_GetMgr()) {
        touch->CheckDownload();
    }
    Picture_UpdateNeedList();
    // The pending count is asked for again instead of reusing free, because requests may have been
    // made since it was taken.
    if (live && Picture_HasNeedList() != 0 && Transfer_GetPending() == 0) {
        Picture_RequestNeeded();
    }
    SofdecMgr_CheckConfig();
    if (live && Transfer_GetPending() == 0 && SofdecMgr_GetMissingDownload() != 0) {
        char url[255];
        DeliverUrl_Move(SofdecMgr_GetMissingDownload(), url, sizeof url);
        Deliver_RequestUrl(url);
    }
    DeliverCtl_RefreshFetching();
    m_fTitleStart = ADVTITLE_MARKER_START;
    if (state == ADVSTATE_TITLE) {
        // A movie left over from an earlier page is stopped first, so that PlayAttractMovie
        // selects afresh for this cycle.
        if (SofdecMgr_IsPlaying(0)) {
            SofdecMgr_Stop(0);
        }
        PlayAttractMovie();
    }
    LocalEventCtrl_Reload();
    Transfer_Unlock();
    Advertise_ResetTodaysQuiz();
    // The flag is shared with EnterLogo, which makes the request itself if it has not been made by
    // then.
    if (state == ADVSTATE_TITLE && !live && m_iTitleabRequested == 0) {
        DataBankMgr_ReqLoad("titleab", 0, 0);
        m_iTitleabRequested = 1;
    }
    // With the title already done there is nothing to show: the fade, the cues and the sprites are
    // skipped, and StepTitle leaves the page on its first call.
    if (m_iTitleDone != 0) {
        return;
    }
    Fade(SCREENFADE_IN, 8.0f);
    for (int32_t& f : m_aTitleStep) {
        f = 0;
    }
    if (Advertise_MarkerExists()) {
        m_fTitleStart = ADVTITLE_MARKER_START;
        m_iTitlePhase = ADVTITLE_MAKER;
        // The marker means the warning has been shown, so its two cues are ticked off in advance
        // and the title opens with the music and the maker's logo.
        m_aTitleStep[0] = m_aTitleStep[1] = 1;
        PromptActive();
    } else {
        m_fTitleStart = 0.0f;
        m_iTitlePhase = ADVTITLE_WARNING;
    }
    m_pMainBoardId = SysInfo_GetMainBoardId();
    m_pBaseBoardId = SysInfo_GetBaseBoardId();
    m_sBoardAlphaMode = BOARD_HIDDEN;
    m_fBoardAlpha = 0.0f;
    TitleSprite(&m_Warning, "Adv_Warning");
    TitleSprite(&m_MakerLogo, "Adv_Logo_Tovi");
    TitleSprite(&m_ServiceLogo, "Adv_Logo_Kestrel");
}

// Works in a fixed order: leave if the title was done, give at most one cue, advance the sprites,
// move the board ids' alpha, then decide about the end. The end only sets m_iTitleDone unless a
// jump is pending, so the page change is requested on the following call.
void CAdvertise::StepTitle()
{
    // The title's time with this frame counted.
    const float titleTime = TitleTime() + FrameTimer_GetFrameDelta();
    if (TitleTime() >= ADVTITLE_START_GATE && m_iFirstAttract != 0) {
        m_iFirstAttract = 0;
    }
    if (m_iTitleDone != 0) {
        PromptIdle(0);
        // An accepted start overrides the cycle: the movie is stopped and the game start page
        // comes next instead of the title's usual successor.
        if (m_iStartAccepted != 0) {
            SofdecMgr_Stop(0);
            m_iNextState = ADVSTATE_GAMESTART;
        } else {
            m_iNextState = m_Phase.Phase() == ADVSTATE_TITLE2 ? ADVSTATE_NATIONAL : ADVSTATE_MOVIE;
        }
        m_bChangeRequest = 1;
        return;
    }
    for (int32_t i = 0; i < ADVTITLE_STEPS; ++i) {
        // Takes the first cue that is due and not yet given. After a long frame that passes two
        // cue times, the second one follows on the next call, so cues are neither lost nor
        // reordered.
        if (m_aTitleStep[i] != 0 || titleTime < ADVTITLE_STEP_FRAMES[i]) {
            continue;
        }
        m_aTitleStep[i] = 1;
        switch (i) {
        case TITLECUE_WARNING:
            m_iTitlePhase = ADVTITLE_WARNING;
            ShowTitleSprite(&m_Warning, 2);
            BarParts7To10(GENERALBAR_PAUSE);
            break;
        case TITLECUE_WARNING_FADE:
            // The marker is made when the warning fades, not when it appears, so a title left
            // during the warning shows it again next time.
            Advertise_MakeMarker();
            m_iTitlePhase = ADVTITLE_WARNING_FADING;
            ShowTitleSprite(&m_Warning, 1);
            m_Warning.SetAutoHide(1);
            m_Warning.SetLoop(0);
            Fade(SCREENFADE_SOLID, 10.0f);
            BarParts7To10(GENERALBAR_RESUME);
            break;
        case TITLECUE_BGM:
            SoundMgr_PlayBgm(kTitleBgm);
            ScreenFade_Start(SCREENFADE_SOLID, 1, 0.0f);
            break;
        case TITLECUE_MAKER:
            Fade(SCREENFADE_IN, 8.0f);
            PromptActive();
            m_iTitlePhase = ADVTITLE_MAKER;
            ShowTitleSprite(&m_MakerLogo, 2);
            m_sBoardAlphaMode = BOARD_FADING_IN;
            break;
        case TITLECUE_MAKER_FADE:
            m_iTitlePhase = ADVTITLE_MAKER_FADING;
            Fade(SCREENFADE_OUT, 8.0f);
            m_sBoardAlphaMode = BOARD_FADING_OUT;
            break;
        case TITLECUE_SERVICE:
            m_iTitlePhase = ADVTITLE_SERVICE;
            // The maker's logo stays visible through its fade out and is hidden only now, just
            // before the next logo fades in.
            m_MakerLogo.SetVisible(0);
            ShowTitleSprite(&m_ServiceLogo, 2);
            Fade(SCREENFADE_IN, 8.0f);
            break;
        case TITLECUE_SERVICE_FADE:
            m_iTitlePhase = ADVTITLE_SERVICE_FADING;
            Fade(SCREENFADE_OUT, 8.0f);
            break;
        default: // TITLECUE_END
            // With a start accepted the phase stays as it is, and the title then ends through
            // StartIsOld below. The cue is already ticked off, so it is not tried again.
            if (m_iStartAccepted == 0) {
                m_iTitlePhase = ADVTITLE_DONE;
            }
            break;
        }
        break; // one step a frame
    }
    for (CSprite* s : {&m_Warning, &m_MakerLogo, &m_ServiceLogo}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    switch (m_sBoardAlphaMode) {
    case BOARD_HIDDEN: m_fBoardAlpha = 0.0f; break;
    case BOARD_FADING_IN:
        // The limit is tested before the step is added, so the alpha can run a little past 1 for
        // one call before it is set back. The step is fixed per call, which makes the fade in
        // about 20 calls and the fade out about 10.
        if (m_fBoardAlpha > 1.0f) {
            m_fBoardAlpha = 1.0f;
            m_sBoardAlphaMode = BOARD_SHOWN;
        } else {
            m_fBoardAlpha += 0.05f;
        }
        break;
    case BOARD_SHOWN: m_fBoardAlpha = 1.0f; break;
    default: // BOARD_FADING_OUT
        if (m_fBoardAlpha < 0.0f) {
            m_fBoardAlpha = 0.0f;
            m_sBoardAlphaMode = BOARD_HIDDEN;
        } else {
            m_fBoardAlpha -= 0.1f;
        }
        break;
    }
    if (m_iTitlePhase == ADVTITLE_DONE || StartIsOld()) {
        if (m_iJumpPending != 0) {
            EndPage(ADVSTATE_MOVIE);
        } else {
            m_iTitleDone = 1;
        }
    } else if (m_iJumpPending != 0) {
        EndPage(ADVSTATE_MOVIE);
    }
}

void CAdvertise::DrawTitle()
{
    if (m_iTitleDone != 0) {
        return;
    }
    // The current layer is remembered and selected again after the sprites, so the board ids below
    // are not printed with the title layer selected.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kTitleLayer);
    jbMatrix unit;
    jbIdentityMatrix(&unit);
    for (CSprite* s : {&m_Warning, &m_MakerLogo, &m_ServiceLogo}) {
        if (s->IsVisible()) {
            s->Draw(&unit);
        }
    }
    DrawLayer_Select(old);
    FontPrint_Reset();
    FontPrint_SetPriority(4000);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(40, 40);
    FontPrint_SetMaxColumns(38);
    FontPrint_SetFont(1);
    FontPrint_SetOverflow(0);
    // The fades can overshoot slightly, for example to 1.05 or below 0, so the alpha is held to 0
    // to 1 before it is used as a colour. At 0 the text is not printed at all.
    const float a = m_fBoardAlpha < 0.0f ? 0.0f : m_fBoardAlpha > 1.0f ? 1.0f : m_fBoardAlpha;
    if (a > 0.0f) {
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, a);
        FontPrint_Printf(ADVTITLE_BOARD_X, ADVTITLE_MAIN_Y, "MAIN BD ID %s", m_pMainBoardId);
        FontPrint_Printf(ADVTITLE_BOARD_X, ADVTITLE_BASE_Y, "BASE BD ID %s", m_pBaseBoardId);
    }
}

// ---- the movies (states 3 and 4) ----

void CAdvertise::EnterMovie()
{
    SoundMgr_StopBgm();
    m_iEndFade = 0;
    Fade(SCREENFADE_IN, 8.0f);
    m_iPromptShown = 0;
    // Coming from the title, the movie is normally in the player already; it is set going here
    // only when the page was reached without one.
    if (!SofdecMgr_IsPlaying(0)) {
        PlayAttractMovie();
    }
    SofdecMgr_Start(0);
    WallMsg_SendAttractStep(15);
    m_iPageDone = 0;
    m_aEarlyKill[0] = 0; // the movie's fade once-flag
}

void CAdvertise::StepMovie()
{
    PromptTimer();
    // A player that has stopped marks the movie's end. An accepted start suspends this check, so
    // the page then leaves only through PageMustEnd.
    if (m_iStartAccepted == 0 && !SofdecMgr_IsPlaying(0)) {
        SofdecMgr_Stop(0);
        if (m_aEarlyKill[0] == 0) {
            m_aEarlyKill[0] = 1;
            Fade(SCREENFADE_SOLID, 8.0f);
        }
        // Called on each frame after the movie's end, since the table advances only when it is
        // run; once it has counted out the wait, m_iPageDone ends the page.
        RunSteps(kEndSteps);
    }
    if (m_iPageDone != 0 || PageMustEnd()) {
        PromptIdle(0);
        EndPage(ADVSTATE_LOGO);
    }
}

void CAdvertise::EnterScheduled()
{
    SoundMgr_FadeOutAll(60.0f);
    Fade(SCREENFADE_SOLID, 8.0f);
    m_iPromptShown = 0;
    m_iPageDone = 0;
    // Player 0 is shared with the attract movie, which has to stop before the scheduled one can be
    // set up in it.
    if (SofdecMgr_IsPlaying(0)) {
        SofdecMgr_Stop(0);
    }
    SofdecMgr_SetVolumeLevel(1);
    // The movie is chosen five seconds ahead and put in the player now; StepScheduled holds back
    // SofdecMgr_Start until its time has come.
    SofdecMgr_Play(0, Advertise_ScheduledMovieAt(5), 1, 0, 64, 0, 0);
}

void CAdvertise::StepScheduled()
{
    bool end = false;
    // While waiting, a movie due at this moment starts the player. If none is due now and none is
    // due in five seconds either, the schedule has passed by and the page ends without playing.
    // Ids up to SOFDEC_MOVIE_DUMMY count as no movie.
    if (m_iScheduledWait != 0) {
        if (Advertise_ScheduledMovieAt(0) > SOFDEC_MOVIE_DUMMY) {
            m_iScheduledWait = 0;
            ScreenFade_Start(SCREENFADE_IN, 1, 3.0f);
            SofdecMgr_Start(0);
        } else if (Advertise_ScheduledMovieAt(5) <= SOFDEC_MOVIE_DUMMY) {
            end = true;
        }
    }
    PromptTimer();
    // The wait has to be over before a silent player may be taken as the movie's end; otherwise a
    // movie not yet started would finish the page.
    if (!end && m_iScheduledWait == 0 && m_iStartAccepted == 0 && !SofdecMgr_IsPlaying(0)) {
        SofdecMgr_Stop(0);
        ScreenFade_Start(SCREENFADE_SOLID, 1, 8.0f);
        RunSteps(kEndSteps);
        end = m_iPageDone != 0;
    }
    if (end || PageMustEnd()) {
        // Cleared on a forced end too, so that a wait broken off by a jump or a start is not left
        // standing.
        m_iScheduledWait = 0;
        PromptIdle(0);
        EndPage(ADVSTATE_LOGO);
    }
}

// ---- the demo plays (states 5-7) ----

void CAdvertise::EnterDemo()
{
    Fade(SCREENFADE_IN, 8.0f);
    // The quiz type's title for 180 frames: title type 4 (the attract's), stage 10.
    const DemoTitleRecord title = {4, 0, Advertise_DemoQuizType(Advertise_GetDemoIndex()), 10, 0, 0, 0};
    ScrDspMgr_RequestP(DSP_MATCH_TITLE, SCRDSP_START, &title);
    SkipBar_Open(2000, 932.0f, 688.0f);
    // DemoTitleClosed waits for this flag to drop, so the play cannot begin while the title is up.
    m_iDemoTitleUp = 1;
    // Seats 0 to 3 take the default character records 5 to 8, with the buffer zeroed afresh for
    // each seat.
    for (int32_t seat = 0; seat < 4; ++seat) {
        uint8_t record[28] = {};
        ChrCosMgr_GetDefaultChrData(5 + seat, record);
        ChrMgr_SetCustomData(seat, record);
        ChrMgr_SetCharacter(seat, nullptr);
    }
}

void CAdvertise::StepDemo()
{
    if (m_iDemoTitleUp != 0) {
        // The title is up from the page's entry: its frames are the page's, this one counted.
        if (m_Phase.Frames() + FrameTimer_GetFrameDelta() > kDemoTitleFrames) {
            // Closing the bar and dropping the flag go together here and in the early exit below,
            // so the bar is closed once.
            SkipBar_Close(0);
            m_iDemoTitleUp = 0;
        }
    }
    // From DEMO_PLAY on, StepDemoPlay and StepDemoRunning ask PageMustEnd themselves, because they
    // have a tutorial and tables to take down through EndDemoPlay.
    if (m_Step.Phase() < DEMO_PLAY && PageMustEnd()) {
        // Before the play began: only the title to close.
        if (m_iDemoTitleUp != 0) {
            SkipBar_Close(0);
            m_iDemoTitleUp = 0;
        }
        SoundMgr_StopBgm();
        PromptIdle(0);
        EndPage(DemoSuccessor(m_Phase.Phase()));
        return;
    }
    RunSteps(kDemoSteps);
}

// The demo's phases: the title until it has closed, the fade in's 140 frames, then the play.
const ScreenPhase<CAdvertise> CAdvertise::kDemoSteps[4] = {
    {DEMO_TITLE, "title", 0.0f, DEMO_FADE_IN, &CAdvertise::DemoTitleClosed},
    {DEMO_FADE_IN, "fade in", 140.0f, DEMO_PLAY, nullptr, nullptr, &CAdvertise::BeginDemoPlay},
    {DEMO_PLAY, "play", 0.0f, DEMO_RUNNING, &CAdvertise::StepDemoPlay},
    {DEMO_RUNNING, "running", AtFrames(kMediaEndFrames), DEMO_RUNNING, &CAdvertise::StepDemoRunning},
};

void CAdvertise::DemoTitleClosed()
{
    // The step table runs this on each frame of the title phase, and nothing happens until
    // StepDemo has closed the title after 180 frames or so.
    if (m_iDemoTitleUp == 0) {
        StepOn();
        Fade(SCREENFADE_IN, 16.0f);
    }
}

void CAdvertise::BeginDemoPlay()
{
    ScreenFade_Start(SCREENFADE_OUT, 1, 16.0f);
    StartDemoPlay();
}

void CAdvertise::StartDemoPlay()
{
    m_iPromptShown = 0;
    // An end left over from an earlier round could match this page's number and cut the play short
    // in StepDemoRunning.
    Advertise_SetLiveDemoEnd(0);
    m_Phase.Go(m_Phase.Phase()); // the play's time in state starts anew (no change: the page's enter not again)
    m_iEndFade = 0;
    m_iDemoAlive = 1;
    // The LIVE creates no item manager here. Advertise_DeleteDemoScreens tests the same condition,
    // and the two must stay alike.
    if (!Advertise_IsLive()) {
        new_ItemMgr(this);
    }
    new_TableDspMgr(this);
    TableDspMgr_PrepareForGame();
    // The search is repeated because the game parameters may have been reloaded since the index
    // was stored.
    const int32_t index = Advertise_FindDemoIndex(Advertise_GetDemoIndex());
    Tutorial_Create(this, Advertise_DemoQuizType(index), 1, 0, 1);
    NetMgr_SetMode(2);
    // Moves on for the next demo page, wrapping from 20 to 0. The title in EnterDemo read the
    // index before this step, so title and play agree on the quiz type.
    Advertise_SetDemoIndex(g_pGameParam != nullptr ? Advertise_FindDemoIndex((index + 1) % 21) : (index + 1) % 21);
}

void CAdvertise::StepDemoPlay()
{
    PromptTimer();
    bool end = false;
    // A pending start keeps the phase from moving on, and the page then ends through PageMustEnd.
    if (Tutorial_IsFinished() != 0 && m_iStartKind == 0) {
        StepOn(); // the play's frames after the tutorial count from here
    } else if (m_iStartAccepted == 0 && RowOver()) {
        // A tutorial that never ends would hold the attract on this page for good.
        DebugLog("ADV DEMO %d: the tutorial did not end, the play gives up", m_Phase.Phase());
        end = true;
    }
    // Asked even when the play has given up by itself, because a forced end also stops the music.
    const bool forced = PageMustEnd();
    if (end || forced) {
        EndDemoPlay(forced ? 1 : 0);
    }
}

void CAdvertise::StepDemoRunning()
{
    PromptTimer();
    bool end = false;
    if (m_iStartAccepted == 0) {
        // Pages 5, 6 and 7 become 1, 2 and 3, the numbering used by Advertise_SetLiveDemoEnd.
        const int32_t page = m_Phase.Phase() - 4; // 1-3
        if (!Advertise_IsLive()) {
            // From 60 frames after the tutorial on the LIVE's end of this page ends it too.
            if (m_Step.Frames() >= 60.0f && Advertise_GetLiveDemoEnd() == page) {
                ScreenFade_Start(SCREENFADE_SOLID, 1, 8.0f);
                end = true;
            } else {
                end = StepOver();
            }
        } else if (StepOver()) {
            // The LIVE follows its own time alone and sends the page number when it is up.
            WallMsg_SendRankingPage(page);
            end = true;
        }
    }
    const bool forced = PageMustEnd();
    if (end || forced) {
        EndDemoPlay(forced ? 1 : 0);
    }
}

// Takes down what StartDemoPlay built, then moves on. The composed textures of a seat are released
// before its character is cleared. The music plays on from one demo to the next and stops after
// the third, or at once when the page is cut short.
void CAdvertise::EndDemoPlay(int32_t byJumpOrStart)
{
    m_iDemoAlive = 0;
    ScrDspMgr_Clear();
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_ReleaseComposedTextures(seat);
        ChrMgr_ClearCharacter(seat);
    }
    Advertise_DeleteDemoScreens();
    if (byJumpOrStart != 0 || m_Phase.Phase() == ADVSTATE_DEMO3) {
        SoundMgr_StopBgm();
    }
    PromptIdle(0);
    EndPage(DemoSuccessor(m_Phase.Phase()));
}

// Deletes in the reverse order of StartDemoPlay: the tutorial first, then the tables it was
// created on top of, and the item manager last where there is one.
void Advertise_DeleteDemoScreens()
{
    Tutorial_Kill();
    delete_TableDspMgr();
    if (!Advertise_IsLive()) {
        delete_ItemMgr();
    }
}

// ---- the advertisement logo (state 8) ----

void CAdvertise::EnterLogo()
{
    m_iPromptShown = 1;
    PromptIdle(0);
    SoundMgr_StopBgm();
    Fade(SCREENFADE_IN, 8.0f);
    m_iPageDone = 0;
    // The sounds, the music and the maker's mark are tied to times that stay passed once reached,
    // so StepLogo needs these flags to start each of them once.
    m_iMakerMarkShown = m_iLogoSound = m_iMonthSound = m_iBgm57 = 0;
    for (int32_t& k : m_aEarlyKill) {
        k = 0;
    }
    m_fVersionAlpha = 0.0f;
    if (GeneralBar_GetPartState(0) != 0) {
        const GeneralBarParam zero;
        GeneralBar_SendCommand(0, GENERALBAR_CLOSE, &zero);
    }
    m_iLogoAlive = 1;
    if (m_iTitleabRequested == 0) {
        DataBankMgr_ReqLoad("titleab", 0, 0);
        m_iTitleabRequested = 1;
    }
    if (!DataBankMgr_IsLoaded("titleab")) {
        DataBankMgr_Flush();
    }
    // The pointers are about to be overwritten, so a model and tracks still held from an earlier
    // logo page are freed first.
    FreeLogo();
    m_pLogoModel = ModelObj_FromData(AdvLogo_GetFile(0), AdvLogo_GetFile(1), "");
    for (int32_t i = 0; i < 4; ++i) {
        m_pLogoTracks[i] = ModelObj_NewTrack(m_pLogoModel, i);
    }
    // The last two tracks are the cycling ones. They begin with layers 1 and 2, and m_aLogoLayer
    // records which layer CycleLogoLayers has to watch.
    for (int32_t i = 0; i < 2; ++i) {
        m_aLogoLayer[i] = i + 1;
        if (CAnimTrack* t = m_pLogoTracks[2 + i]) {
            t->SetLayerActive(i + 1, 1);
            t->SetElementValue(i + 1, 1, 1);
        }
    }
    Fade(SCREENFADE_IN, 8.0f);
    WallMsg_SendDemoQuiz(Advertise_GetDemoIndex());
}

// The tracks were made from the model, so they are deleted before it. They are set to null as
// well, which lets EnterLogo call this again after StepLogo has already freed them.
void CAdvertise::FreeLogo()
{
    for (CAnimTrack*& t : m_pLogoTracks) {
        delete t;
        t = nullptr;
    }
    ModelObj_Delete(m_pLogoModel);
}

void Advertise_ReactLogo(CAnimTrack* track)
{
    track->SetLayerActive(2, 1);
    track->SetElementValue(2, 1, 0);
}

// Works on the counter's remainder by 12. Remainder 1 starts layer track + 3; the others start the
// base layer track + 1, and remainders 3, 5, 7 and 9 add layer track + m + 2. For track 0, counter
// 3 gives layers 1 and 5, counter 9 gives 1 and 11, and counter 13 gives 3 again. When one layer
// is returned, out[1] is -1.
int32_t Advertise_LogoLayersToStart(int32_t track, int32_t counter, int32_t out[2])
{
    const int32_t m = counter % 12;
    out[0] = m == 1 ? track + 3 : track + 1;
    out[1] = m == 3 || m == 5 || m == 7 || m == 9 ? track + m + 2 : -1;
    return out[1] >= 0 ? 2 : 1;
}

void CAdvertise::CycleLogoLayers()
{
    for (int32_t i = 0; i < 2; ++i) {
        CAnimTrack* t = m_pLogoTracks[2 + i];
        // A track is left alone while its watched layer still runs, so the counter goes up once
        // per finished layer and not once per frame.
        if (t == nullptr || t->IsLayerRunning(m_aLogoLayer[i]) != 0) {
            continue;
        }
        int32_t layers[2];
        const int32_t n = Advertise_LogoLayersToStart(i, ++g_logoCounters[i], layers);
        for (int32_t k = 0; k < n; ++k) {
            t->SetLayerActive(layers[k], 1);
            t->SetElementValue(layers[k], 1, 1);
        }
        // Only the first layer started is watched; a second one runs alongside without deciding
        // when the next round begins.
        m_aLogoLayer[i] = layers[0];
    }
}

void CAdvertise::StepLogo()
{
    const float dt = FrameTimer_GetFrameDelta();
    const float t = m_Phase.Frames() + dt; // frames since the entry, this one counted
    const float msg = float(AdvLogo_GetTitleMsgFrame());
    if (t >= msg && m_iMakerMarkShown == 0) {
        m_iMakerMarkShown = 1;
        m_MakerMark.SetVisible(1);
        PromptIdle(1);
    }
    // The version text fades in over 20 frames from the message frame: ten frames after it the
    // alpha is 0.5, and from twenty on it stays 1.
    m_fVersionAlpha = t <= msg ? 0.0f : t < msg + 20.0f ? (t - msg) / 20.0f : 1.0f;
    if (t >= 360.0f && m_iBgm57 == 0) {
        m_iBgm57 = 1;
        SoundMgr_PlayBgm(kLogoBgm);
    }
    if (t >= 12.0f && m_iLogoSound == 0) {
        m_iLogoSound = 1;
        Advertise_PlaySe(kAdvLogoSound, 0);
    }
    const int32_t month = AdvLogo_GetMonthSeFrame();
    // A month frame of 0 means there is no such sound, so it must not be read as a sound due at
    // the start.
    if (month != 0 && t >= float(month) && m_iMonthSound == 0) {
        m_iMonthSound = 1;
        Advertise_PlaySe(kAdvMonthSound, 0);
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    if (m_iMakerMarkShown != 0) {
        DrawLayer_Select(kTextLayer);
        m_MakerMark.UpdateScaled(1.0f);
        m_MakerMark.Evaluate(0);
        m_MakerMark.SetPriority(1996);
        jbMatrix m;
        jbIdentityMatrix(&m);
        if (Advertise_IsLive()) {
            jbMatrix a = m, b;
            // On the LIVE the mark is scaled, moved and scaled again; the two factors multiply to
            // 0.9375, while the move stands between them, so the steps cannot be swapped freely.
            jbScaleMatrix(&b, &a, 0.625f, 0.625f, 1.0f);
            const jbVector by = {-270.0f, -395.0f, 0.0f};
            jbTranslateMatrix(&a, &b, &by);
            jbScaleMatrix(&m, &a, 1.5f, 1.5f, 1.0f);
        }
        if (m_MakerMark.IsVisible()) {
            m_MakerMark.Draw(&m);
        }
    }
    // Tracks 1 and 2, then the cycling of tracks 3 and 4, which run and draw like track 2.
    for (int32_t i = 0; i < 4; ++i) {
        // The cycling runs just before track index 2 is updated, so layers started in this frame
        // are already advanced and drawn in it.
        if (i == 2) {
            CycleLogoLayers();
        }
        if (CAnimTrack* track = m_pLogoTracks[i]) {
            const int32_t layer = i == 0 ? 58 : kTitleLayer;
            if (HyEnv* env = DrawLayer_Select(layer)) {
                jbMatrix unit;
                jbIdentityMatrix(&unit);
                env->LoadMatrix(&unit);
            }
            LightSet_Apply(layer, 4);
            track->Update(dt);
            HyDrawModel(track);
            // Light set 4 is applied for the model alone; set 0 follows so that later drawing on
            // the layer does not inherit it.
            LightSet_Apply(layer, 0);
        }
    }
    DrawLayer_Select(old);
    FontPrint_Reset();
    FontPrint_SetLayer(kTextLayer);
    FontPrint_SetPriority(4000);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(24, 24);
    FontPrint_SetMaxColumns(64);
    FontPrint_SetFont(1);
    FontPrint_SetOverflow(0);
    if (m_fVersionAlpha > 0.0f) {
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, m_fVersionAlpha);
        const bool live = Advertise_IsLive();
        FontPrint_Printf(live ? 391.0f : 588.0f, live ? 434.0f : 726.0f, "Ver. %d.%d", ADVLOGO_VERSION_MAJOR,
                         ADVLOGO_VERSION_MINOR);
    }
    // Undoes FontPrint_SetLayer above, so the text layer does not stay set for whatever prints
    // next.
    FontPrint_ClearLayer();
    const bool timeUp = RowOver();
    // An old start or a pending jump ends the page at any time. Running out of time ends it only
    // when no start was accepted; an accepted start holds the logo until StartIsOld.
    if ((timeUp && (m_iStartAccepted == 0 || StartIsOld())) || (!timeUp && StartIsOld()) || m_iJumpPending != 0) {
        PromptIdle(0);
        m_iLogoAlive = 0;
        // The model and tracks are freed before the change, and the return keeps the fade below
        // from starting on a page that has ended.
        FreeLogo();
        EndPage(ADVSTATE_DEMO1);
        return;
    }
    if (m_Phase.Frames() > kLogoFadeFrames && m_iEndFade == 0) {
        m_iEndFade = 1;
        Fade(SCREENFADE_OUT, 8.0f);
    }
}

// ---- the ranking pages (states 9-14) ----

void CAdvertise::EnterRanking(int32_t state)
{
    SoundMgr_StopBgm();
    m_iPromptShown = 0;
    OpenBarPart0();
    m_iPageDone = 0;
    const bool live = Advertise_IsLive();
    if (state == ADVSTATE_EVENTRANK) {
        if (CEventParam* e = EventParamMgr_GetCurrentEvent()) {
            (void)e;
            if (live) {
                DeliverStatus_SetValue(4, EventParamMgr_GetCurrentEventId());
            }
        }
        // No screen is created for a skipped event page and its alive flag is not set here. This
        // return also lies before Transfer_Lock, so there is nothing to unlock.
        if (IsDspChack() == 0) {
            m_iPageDone = 2; // skipped: the next update goes on to the store's page
            return;
        }
    }
    if (state == ADVSTATE_STORE4) {
        SpChallengeInfo info;
        const int32_t vol = SpChallenge_GetInfo(0, &info);
        if (vol > 0 && live) {
            DeliverStatus_SetValue(5, vol - 100);
        }
    }
    // Held while the ranking screen is created and released right after the switch, whose cases
    // must therefore break and not return.
    Transfer_Lock();
    switch (state) {
    case ADVSTATE_NATIONAL:
        TotalRanking_Create(this);
        m_iNationalAlive = 1;
        WallMsg_SyncSettings();
        break;
    case ADVSTATE_RANKDSP:
        RankingDspMgr_Create(this);
        m_iRankMgrAlive = 1;
        WallMsg_SendAttractStep(4);
        break;
    case ADVSTATE_GENRERANK:
        GenreRanking_Create(this);
        m_iGenreAlive = 1;
        WallMsg_SendAttractStep(5);
        break;
    case ADVSTATE_EVENTRANK:
        new_v2_rankeventdsp(this);
        m_iEventAlive = 1;
        WallMsg_SendAttractStep(7);
        break;
    default:
        // Both store pages share one screen and one alive flag: page 13 creates it with 4 and page
        // 14 with 3.
        StoreRanking_Create(this, state == ADVSTATE_STORE4 ? 4 : 3);
        m_iStoreAlive = 1;
        WallMsg_SendAttractStep(state == ADVSTATE_STORE4 ? 8 : 9);
        break;
    }
    Transfer_Unlock();
    if (state != ADVSTATE_STORE4 && state != ADVSTATE_STORE3) {
        Fade(SCREENFADE_IN, 8.0f);
    }
    if (state == ADVSTATE_NATIONAL && (!live || Transfer_GetPending() == 0)) {
        GameParam_Reload();
    }
}

void CAdvertise::KillRankingScreen(int32_t state)
{
    // The short pages come here twice, from KillEarly and again when the page ends, so these kill
    // calls have to accept a screen that is already gone.
    switch (state) {
    case ADVSTATE_NATIONAL:
        TotalRanking_Kill();
        m_iNationalAlive = 0;
        break;
    case ADVSTATE_RANKDSP:
        RankingDspMgr_Kill();
        m_iRankMgrAlive = 0;
        break;
    case ADVSTATE_GENRERANK:
        GenreRanking_Kill();
        m_iGenreAlive = 0;
        break;
    case ADVSTATE_EVENTRANK:
        delete_v2_rankeventdsp();
        m_iEventAlive = 0;
        break;
    default:
        StoreRanking_Kill();
        m_iStoreAlive = 0;
        break;
    }
}

// The end waits count from the frame that saw the page's screen (or media) finished: N frames
// after it, that frame counted, the row holds N - 1 (then the next step's, entered at the change,
// hold their frames one to one).
const ScreenPhase<CAdvertise> CAdvertise::kEndSteps[3] = {
    {PAGEEND_SHOWING, "showing", 0.0f, PAGEEND_FINISHED, &CAdvertise::ScreenFinished},
    {PAGEEND_FINISHED, "finished", AtFrames(kMediaEndFrames - 1.0f), PAGEEND_OVER, nullptr},
    {PAGEEND_OVER, "over", 0.0f, PAGEEND_OVER, nullptr, &CAdvertise::EndWaitOver},
};
// The rows hold 29 and 90 frames, which with the finishing frame itself makes 120 from the
// screen's end, half of what kEndSteps waits. KillEarly takes the screen down about 30 frames in,
// while the page goes on for the rest.
const ScreenPhase<CAdvertise> CAdvertise::kShortEndSteps[4] = {
    {PAGEEND_SHOWING, "showing", 0.0f, PAGEEND_FINISHED, &CAdvertise::ScreenFinished},
    {PAGEEND_FINISHED, "finished", AtFrames(kEarlyKillFrames - 1.0f), PAGEEND_KILLED, nullptr, nullptr,
     &CAdvertise::KillEarly},
    {PAGEEND_KILLED, "killed", AtFrames(kRankingShortEnd - kEarlyKillFrames), PAGEEND_OVER, nullptr},
    {PAGEEND_OVER, "over", 0.0f, PAGEEND_OVER, nullptr, &CAdvertise::EndWaitOver},
};

// A short ranking page's screen, killed before the page's end; the genre and event rankings fade out.
void CAdvertise::KillEarly()
{
    const int32_t state = m_Phase.Phase();
    KillRankingScreen(state);
    if (state == ADVSTATE_GENRERANK || state == ADVSTATE_EVENTRANK) {
        Fade(SCREENFADE_OUT, 8.0f);
    }
}

void CAdvertise::StepRanking()
{
    const int32_t state = m_Phase.Phase();
    // The value 2 marks the event page that EnterRanking skipped. It is tested first, because
    // there is no screen to ask or to kill, and the next page is the store's whatever the network
    // status.
    if (state == ADVSTATE_EVENTRANK && m_iPageDone == 2) {
        if (m_iJumpPending != 0) {
            EndPage(ADVSTATE_STORE4);
        } else {
            m_iNextState = ADVSTATE_STORE4;
            m_bChangeRequest = 1;
        }
        return;
    }
    PromptTimer();
    if (m_iStartAccepted == 0) {
        int32_t finished = 0;
        switch (state) {
        case ADVSTATE_NATIONAL: finished = TotalRanking_IsFinished(); break;
        case ADVSTATE_RANKDSP: finished = RankingDspMgr_IsFinished(); break;
        case ADVSTATE_GENRERANK: finished = GenreRanking_IsEnd(); break;
        case ADVSTATE_EVENTRANK: finished = isend_v2_rankeventdsp(); break;
        default: finished = StoreRanking_IsEnd(); break;
        }
        // Relies on the enum order: pages 11 to 14 take the short wait, pages 9 and 10 the long
        // one. The steps advance only in frames where finished is non-zero, so the end queries
        // must keep saying so after KillEarly.
        if (finished != 0 && state >= ADVSTATE_GENRERANK) {
            RunSteps(kShortEndSteps);
        } else if (finished != 0) {
            RunSteps(kEndSteps);
        }
    }
    if (m_iPageDone != 0 || PageMustEnd()) {
        KillRankingScreen(state);
        PromptIdle(0);
        if ((state == ADVSTATE_STORE4 || state == ADVSTATE_STORE3) && !NetUp()) {
            DebugLog("NetMgr_GetNetStatus ERROR ADVSET_LOGO");
        }
        // With the network down the table leads back to the title, so the remaining ranking pages
        // are left out.
        EndPage(Advertise_Successor(state, NetMgr_GetNetStatus()));
    }
}

// ---- today's quiz (state 15) ----

void CAdvertise::EnterTodaysQuiz()
{
    SoundMgr_StopBgm();
    m_aEarlyKill[0] = 0;
    m_iPromptShown = 0;
    Fade(SCREENFADE_IN, 8.0f);
    m_iTodaysAlive = 1;
    int32_t line = 0, quizId = 0;
    Advertise_GetTodaysQuizSample(&line, &quizId);
    TodaysQuiz_SetSeed(quizId);
    TodaysQuiz_SetQuestionId(line);
    // Published as the page opens, so the pair other code reads is the one taken for this page and
    // not a sample set later.
    Advertise_PublishTodaysQuiz();
    TodaysQuiz_Create(this);
    WallMsg_SendAttractStep(17);
    m_iPageDone = 0;
    if (!SofdecMgr_IsPlaying(0)) {
        PlayAttractMovie();
    }
}

void CAdvertise::StepTodaysQuiz()
{
    PromptTimer();
    if (m_iStartAccepted == 0) {
        // Two signals come from the screen: closing starts the fade out once, guarded by
        // m_aEarlyKill[0], and the end starts the wait in kEndSteps.
        if (TodaysQuiz_IsEnd() != 0) {
            RunSteps(kEndSteps);
        } else if (TodaysQuiz_IsClosing() != 0 && m_aEarlyKill[0] == 0) {
            m_aEarlyKill[0] = 1;
            Fade(SCREENFADE_OUT, 8.0f);
        }
    }
    if (m_iPageDone != 0 || PageMustEnd()) {
        TodaysQuiz_Destroy();
        m_iTodaysAlive = 0;
        PromptIdle(0);
        EndPage(ADVSTATE_CYCLEEND);
    }
}

// ---- the advert icons (states 16 and 17) ----

void CAdvertise::EnterAdIcon(int32_t state)
{
    SoundMgr_StopBgm();
    m_aEarlyKill[0] = 0;
    Fade(SCREENFADE_SOLID, 8.0f);
    m_iPromptShown = 1;
    PromptActive();
    OpenBarPart0();
    m_iAdIconAlive = 1;
    AdIcon_Create(this);
    m_iPageDone = 0;
    WallMsg_SendAttractStep(state == ADVSTATE_ADICON1 ? 13 : 14);
}

void CAdvertise::StepAdIcon()
{
    PromptTimer();
    if (m_iStartAccepted == 0) {
        if (AdIcon_IsFinished() != 0) {
            // There is no end wait on this page: a finished icon screen ends it in the same call.
            // The earlier done signal only starts the fade out.
            m_iPageDone = 1;
        } else if (AdIcon_IsDone() != 0 && m_aEarlyKill[0] == 0) {
            m_aEarlyKill[0] = 1;
            Fade(SCREENFADE_OUT, 8.0f);
        }
    }
    if (m_iPageDone != 0 || PageMustEnd()) {
        AdIcon_Kill();
        m_iAdIconAlive = 0;
        PromptIdle(0);
        // With the network up, page 16 leads to the title before the rankings and page 17 to
        // today's quiz; without it both return to the title.
        EndPage(Advertise_Successor(m_Phase.Phase(), NetMgr_GetNetStatus()));
    }
}

// Kills the screens whose alive flags are set, whichever page was showing. The flags are not
// cleared here, and the demo and the logo are not covered.
void Advertise_KillPageScreens(CAdvertise* a)
{
    if (a->m_iNationalAlive != 0) {
        TotalRanking_Kill();
    }
    if (a->m_iRankMgrAlive != 0) {
        RankingDspMgr_Kill();
    }
    if (a->m_iGenreAlive != 0) {
        GenreRanking_Kill();
    }
    if (a->m_iEventAlive != 0) {
        delete_v2_rankeventdsp();
    }
    if (a->m_iStoreAlive != 0) {
        StoreRanking_Kill();
    }
    if (a->m_iAdIconAlive != 0) {
        AdIcon_Kill();
    }
    if (a->m_iTodaysAlive != 0) {
        TodaysQuiz_Destroy();
    }
}

// ---- the store-event code ----

void Advertise_MakeCodeTexture(CTextTexture** texture, int32_t code)
{
    // The texture is created on the first call and kept, so later calls only replace its text. It
    // belongs to the caller's pointer until Advertise_ReleaseCodeTexture.
    if (*texture == nullptr) {
        *texture = new CTextTexture;
        TextTexture_Init(*texture, 256, 64);
    }
    char text[16];
    // Pads to four digits, so 42 becomes "0042". A longer number is printed in full, and 16
    // characters hold any 32-bit value with its sign.
    std::snprintf(text, sizeof text, "%04d", code);
    TextTexture_SetText(*texture, 1, text, 50.0f);
}

void Advertise_ReleaseCodeTexture(CTextTexture** texture)
{
    // A null pointer is accepted, and the pointer is set back to null after the delete, so a
    // second release does nothing and the next use creates a new texture.
    if (*texture != nullptr) {
        TextTexture_Release(*texture);
        delete *texture;
        *texture = nullptr;
    }
}

void Advertise_DrawCodeBox(const CTextTexture* texture, bool live)
{
    const float cx = live ? 64.0f : 80.0f, cy = live ? 420.0f : 690.0f;
    const float w = live ? 82.5f : 110.0f, h = live ? 36.0f : 48.0f;
    const float scale = live ? 0.75f : 1.0f;
    // Positions are worked out from the box's centre, with the frame reaching 2 pixels beyond it
    // on each side. Off the LIVE the box is 110 by 48 at 25, 666 and the frame 114 by 52 at 23,
    // 664. On the LIVE the casts drop the fractions, so 22.75 becomes 22.
    Draw2D_FillRect(int32_t(cx - w / 2 - 2), int32_t(cy - h / 2 - 2), int32_t(w + 4), int32_t(h + 4), 0x80FFFFFFu,
                    2024);
    Draw2D_FillRect(int32_t(cx - w / 2), int32_t(cy - h / 2), int32_t(w), int32_t(h), 0x80010101u, 2022);
    // Scale and colours are set on local copies, which leaves the caller's texture unchanged. The
    // copies serve for drawing and must not be released.
    CTextTexture shown = *texture;
    shown.scaleX = shown.scaleY = scale / 2.0f;
    shown.colourA = 0xFFFFFFFFu;
    shown.colourB = 0xFFD2D2D2u;
    CTextTexture shadow = shown;
    shadow.colourA = shadow.colourB = 0xFF404040u;
    // The shadow is drawn first and 2 pixels down and to the right, the number itself after it at
    // the true position.
    TextTexture_Draw(&shadow, cx + 2.0f, cy + 9.0f * scale + 2.0f, 0.0f, 1, 1, 0);
    TextTexture_Draw(&shown, cx, cy + 9.0f * scale, 0.0f, 1, 1, 0);
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetPriority(2000);
    FontPrint_SetHAlign(1);
    FontPrint_SetSizeF(16.0f * scale, 16.0f * scale);
    FontPrint_Printf(cx + 1.0f, cy - 13.0f * scale, "SETTING NUMBER");
}

int32_t Advertise_ScheduledMovieAt(int32_t seconds) { return SofdecMgr_SelectTimeSignal(seconds); }
