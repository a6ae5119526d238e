// continuemap_states.cpp -- the continue map's states: the table of its phases, what each does as it is
// entered and left, and its steps each frame
#include "screens/gameover/continuemap.h"

#include <algorithm>

#include "app/misc/draw.h"
#include "app/services/credit.h"
#include "devices/touchpanel.h"
#include "game/cgame.h"
#include "gameparam/gameparam.h"
#include "graphics/hycamera.h"
#include "render/modules/modelobj.h"
#include "screens/gameover/internal/continuemap_parts.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/items/bonuschancescreen.h"
#include "screens/items/nicknameget.h"
#include "screens/notices/notices.h"

using namespace gameover;
using namespace continuemap;

// ---- the states
//
// Each row: the state's frames and the state after them, what it does each frame (a skip or a
// touch going on sooner, a branch once its frames have passed, a wait for something else), what it
// does as it is entered and as it is left. The screen counted its clock before its step and waited
// for "at n frames" (AtFrames(n)) or "more than n" (n); its first state is entered counted, at the
// set-up. The stamp steps restart the clock within their state.

const ScreenPhase<CContinueMap> CContinueMap::kPhases[] = {
    {CMAP_MAP, "map", AtFrames(30), CMAP_LEVEL, nullptr, &CContinueMap::EnterMap},
    // 60 frames without the level's introduction, 180 with it; its step says what follows.
    {CMAP_LEVEL, "level", &CContinueMap::LevelFrames, CMAP_LEVEL, &CContinueMap::LevelShown, &CContinueMap::EnterLevel},
    {CMAP_LEVEL_SHRINK, "level shrink", AtFrames(90), CMAP_DEFEATED, &CContinueMap::LevelShrunk,
     &CContinueMap::EnterLevelShrink},
    {CMAP_DEFEATED, "defeated", AtFrames(60), CMAP_DEFEATED_HOLD, &CContinueMap::SkipOn, &CContinueMap::EnterDefeated},
    {CMAP_DEFEATED_HOLD, "defeated hold", AtFrames(90), CMAP_STAMPING_OPEN, &CContinueMap::SkipOn},
    {CMAP_STAMPING_OPEN, "stamping open", AtFrames(90), CMAP_STAMPING, &CContinueMap::SkipOn,
     &CContinueMap::EnterStamping},
    {CMAP_STAMPING, "stamping", 0.0f, CMAP_SERVICE, &CContinueMap::Stamping, &CContinueMap::EnterStamped,
     &CContinueMap::CloseSkipBar},
    {CMAP_SERVICE, "service panel", AtFrames(150), CMAP_SERVICE_ADD, &CContinueMap::SkipOn,
     &CContinueMap::EnterServicePanel, &CContinueMap::LeaveServicePanel},
    {CMAP_SERVICE_ADD, "service stamps", 0.0f, CMAP_STAMP_INFO, &CContinueMap::AddServiceStamps,
     &CContinueMap::StartSteps},
    {CMAP_SAVE_WAIT, "save wait", AtFrames(60), CMAP_OFFER, &CContinueMap::SaveWait, &CContinueMap::StartSteps},
    {CMAP_OFFER, "offer", 0.0f, CMAP_DECISION, &CContinueMap::OfferStep, &CContinueMap::EnterOffer,
     &CContinueMap::LeaveOffer},
    {CMAP_DECISION, "decision", AtFrames(40), CMAP_CONTINUE_PANEL, &CContinueMap::Decided, &CContinueMap::EnterDecision,
     &CContinueMap::LeaveDecision},
    {CMAP_CONTINUE_PANEL, "continue panel", AtFrames(150), CMAP_CONTINUE_ADD, &CContinueMap::SkipOn,
     &CContinueMap::EnterContinuePanel, &CContinueMap::LeaveServicePanel},
    {CMAP_CONTINUE_ADD, "continue stamps", 0.0f, CMAP_CLOSE, &CContinueMap::AddContinueStamps,
     &CContinueMap::StartSteps},
    {CMAP_CLOSE, "close", AtFrames(30), CMAP_CLOSE, &CContinueMap::Closing, &CContinueMap::EnterClose},
    {CMAP_SAVING, "saving", 0.0f, CMAP_SAVED, &CContinueMap::Saving},
    // 30 frames once no message box is open.
    {CMAP_SAVED, "saved", AtFrames(30), CMAP_SAVED, &CContinueMap::Saved},
    {CMAP_BACKUP, "backup", 0.0f, CMAP_GUEST, &CContinueMap::DialogClosed, &CContinueMap::EnterBackUp},
    {CMAP_GUEST, "guest", 0.0f, CMAP_SAVED, &CContinueMap::DialogClosed, &CContinueMap::EnterGuest},
    {CMAP_INFO_DELAY, "info delay", 90.0f, CMAP_RIVAL_INFO, nullptr},
    {CMAP_RIVAL_INFO, "rival info", 420.0f, CMAP_RIVAL_INFO_LEAVE, &CContinueMap::InfoShown, &CContinueMap::EnterInfo},
    {CMAP_RIVAL_INFO_OK, "rival info ok", 30.0f, CMAP_RIVAL_INFO_LEAVE, nullptr, &CContinueMap::EnterInfoOk},
    {CMAP_RIVAL_INFO_LEAVE, "rival info leave", 30.0f, CMAP_SERVICE, &CContinueMap::RivalInfoDone,
     &CContinueMap::EnterInfoLeave},
    {CMAP_STAMP_INFO, "stamp info", 420.0f, CMAP_STAMP_INFO_LEAVE, &CContinueMap::InfoShown, &CContinueMap::EnterInfo},
    {CMAP_STAMP_INFO_OK, "stamp info ok", 30.0f, CMAP_STAMP_INFO_LEAVE, nullptr, &CContinueMap::EnterInfoOk},
    {CMAP_STAMP_INFO_LEAVE, "stamp info leave", 30.0f, CMAP_SAVE_WAIT, &CContinueMap::StampInfoDone,
     &CContinueMap::EnterInfoLeave},
    {CMAP_CARD_FULL, "card full", AtFrames(60), CMAP_FULL_BONUS, nullptr, &CContinueMap::EnterCardFull},
    {CMAP_FULL_BONUS, "full bonus", AtFrames(360), CMAP_FULL_BONUS_END, &CContinueMap::SkipOn,
     &CContinueMap::EnterFullBonus},
    {CMAP_FULL_BONUS_END, "full bonus end", AtFrames(60), CMAP_STAMPING, &CContinueMap::CardFullStep,
     &CContinueMap::EnterFullBonusEnd, &CContinueMap::LeaveFullBonus},
    {CMAP_ANNOUNCE, "announce", AtFrames(90), CMAP_ANNOUNCE_AREA, &CContinueMap::Announce,
     &CContinueMap::EnterAnnounce},
    {CMAP_ANNOUNCE_AREA, "announce area", AtFrames(200), CMAP_ANNOUNCE_LEAVE, &CContinueMap::SkipOn,
     &CContinueMap::EnterAnnounceArea, &CContinueMap::CloseSkipBar},
    {CMAP_ANNOUNCE_LEAVE, "announce leave", AtFrames(40), CMAP_SUPER_CHANCE, &CContinueMap::AnnounceLeft,
     &CContinueMap::EnterConquestLeave},
    {CMAP_SUPER_CHANCE, "super chance", 0.0f, CMAP_ANNOUNCE, &CContinueMap::SuperChance,
     &CContinueMap::EnterSuperChance},
    {CMAP_VIP_CARD, "vip card", 0.0f, CMAP_ANNOUNCE, &CContinueMap::VipCard, &CContinueMap::EnterVipCard},
    {CMAP_REACH, "reach", AtFrames(180), CMAP_REACH_LEAVE, &CContinueMap::SkipOn, &CContinueMap::EnterReach,
     &CContinueMap::CloseSkipBar},
    {CMAP_REACH_LEAVE, "reach leave", AtFrames(40), CMAP_REACH, nullptr, &CContinueMap::EnterAnnounceLeave},
    {CMAP_REACH_STAMPED, "reach stamped", 0.0f, CMAP_SERVICE, &CContinueMap::StampedAfterAnnounce},
    {CMAP_END_MESSAGE, "end message", 0.0f, CMAP_SAVE_WAIT, &CContinueMap::DialogClosed,
     &CContinueMap::EnterEndMessage},
};

// The stamp steps and the save's wait start from their first.
void CContinueMap::StartSteps() { m_iSub = 0; }

// A skip goes on before the state's frames have passed.
void CContinueMap::SkipOn()
{
    // Once the row's frames have passed, the table itself moves to the next state, so a skip
    // counts only before that and GoOn is not called on top of that change.
    if (!RowOver() && IsSkipped()) {
        GoOn();
    }
}

// Builds one plate per defeated member, with m_aPlateOn marking those in use until EnterStamping
// releases them; with none defeated the loop does nothing. The map is handed the address of m_Card
// as its gauge, so the card has to stay in place for as long as the map uses it.
void CContinueMap::EnterMap()
{
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        m_aPlates[i].Init(8);
        m_aPlates[i].SetPriority(2000);
        m_aPlates[i].SetPlayer(MapStamp_GetDefeatedMember(i), 0, 1);
        m_aPlateOn[i] = 1;
    }
    m_Map.LoadLayout();
    m_Map.SetMode(1);
    m_Map.InitFromPlayer(1);
    m_Map.SetGauge(&m_Card);
    m_Card.Load();
    m_Card.Open();
    EnterAt(&m_Sprites[CM_JP], 0, 2);
}

// With no introduction the small level goes straight to clip 2. With one, the big level is shown
// first and the small one waits for EnterLevelShrink. Lap 4 draws no lap cell on either sprite.
void CContinueMap::EnterLevel()
{
    const int32_t lap = m_Stamps.GetLap();
    if (MapStamp_IsLevelIntro() == 0) {
        CSprite& small = m_Sprites[CM_JP + m_iSmallLevel];
        BeginShow(&small);
        small.SetClip(2);
        if (lap != 4) {
            WzMisc::DrawSpriteCell(&small, 3, lap);
        }
    } else {
        PlaySe("se/536_seihasiro_logo_appear.adx", 179);
        CSprite& big = m_Sprites[CM_JP + m_iBigLevel];
        EnterAt(&big, 0, 2);
        big.SetLoop(1);
        // The clamp keeps both voice numbers within their ten consecutive entries: level 3 gives
        // 700000188 and 1046, and a level of 12 is taken as 9, giving 700000194 and 1052.
        const int32_t level = std::clamp(m_Stamps.GetLevel(), 0, 9);
        Voice(700000185 + level, 1043 + level);
        if (lap != 4) {
            WzMisc::DrawSpriteCell(&big, 3, lap);
        }
        OpenSkipBar();
    }
}

// Reached only through the introduction, so it closes the skip bar EnterLevel opened and swaps the
// big level for the small one, which stays until EnterClose.
void CContinueMap::EnterLevelShrink()
{
    CloseSkipBar();
    PlaySe("se/536_seihasiro_logo_shrink.adx", 180);
    Leave(&m_Sprites[CM_JP + m_iBigLevel]);
    CSprite& small = m_Sprites[CM_JP + m_iSmallLevel];
    EnterAt(&small, 0, 2);
    if (m_Stamps.GetLap() != 4) {
        WzMisc::DrawSpriteCell(&small, 3, m_Stamps.GetLap());
    }
}

// Lays out the defeated members: the base sprite shows their number, and each plate and its mark
// hang from the same point of the base, 76 + i, so that the two move together. The layout handles
// one, two or three members.
void CContinueMap::EnterDefeated()
{
    PlaySe("se/yoro_window.adx", 516);
    Voice(700000170, 1028);
    Dim(1);
    CSprite& base = m_Sprites[CM_GEKIHA_BASE];
    EnterAt(&base, 0, 2);
    WzMisc::DrawSpriteCell(&base, 4, m_iDefeated);
    base.Evaluate(0);
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        CSprite& plate = m_Sprites[CM_PLATE_BASE + i];
        EnterAt(&plate, 0, 1);
        // Status 1 draws the area in cell 3, status 2 in cell 4, and any other status in cell 2.
        WzMisc::DrawSpriteCell(&plate, m_aStatus[i] == 1 ? 3 : m_aStatus[i] == 2 ? 4 : 2, m_aArea[i]);
        WzMisc::DrawSpriteCell(&plate, 6, m_aRankMark[i]);
        plate.AttachTo(&base, 76 + i);
        CSprite& mark = m_Sprites[CM_GEKIHA_R + i];
        mark.SetVisible(1);
        mark.AttachTo(&base, 76 + i);
    }
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        // The plates are spread evenly about x = 512: one stands at 512, two at 332 and 692, three
        // at 258, 512 and 766. The same sum places m_aPlatePos below, so a change to one has to be
        // made to both.
        const int32_t x = m_iDefeated == 1 ? 512 : m_iDefeated == 2 ? 332 + 360 * i : 258 + 254 * i;
        StartDefeatMotion(i, x, 336);
    }
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        m_aPlatePos[i][0] = float(m_iDefeated == 1 ? 512 : m_iDefeated == 2 ? 332 + 360 * i : 258 + 254 * i);
        m_aPlatePos[i][1] = 540.0f;
        m_aPlates[i].OpenDetail();
    }
    OpenSkipBar();
}

// Puts away what EnterDefeated showed and starts the map's stamping. The stamping begins here, a
// state before Stamping() first asks whether it is done, so it has already been running while the
// plates close.
void CContinueMap::EnterStamping()
{
    CSprite& base = m_Sprites[CM_GEKIHA_BASE];
    base.SetLoop(0);
    base.SetClip(3);
    base.SetFrame(0.0f);
    base.ClearNextClip();
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        CSprite& plate = m_Sprites[CM_PLATE_BASE + i];
        // The following clip is cleared so that nothing set up by the entrance takes over from
        // clip 5; the plate then hides itself when that clip is through.
        plate.ClearNextClip();
        plate.SetClip(5);
        plate.SetFrame(0.0f);
        plate.SetAutoHide(1);
        m_Sprites[CM_GEKIHA_R + i].SetVisible(0);
        // Each motion is stopped and each plate released in the same pass that clears m_aPlateOn,
        // so the flag never stays set on a released plate.
        m_aMotion[i].active = 0;
        m_aPlates[i].Release();
        m_aPlateOn[i] = 0;
    }
    // The statuses are copied into a zero-filled array of three, so m_iDefeated must not exceed 3;
    // with fewer, the remaining kinds are 0.
    int32_t kinds[3] = {};
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        kinds[i] = m_aStatus[i];
    }
    m_Map.StartStamping(m_iDefeated, m_aArea, kinds);
    OpenSkipBar();
}

void CContinueMap::EnterStamped()
{
    Leave(&m_Sprites[CM_GEKIHA_BASE]);
    Dim(0);
    m_Map.m_fHold = 0.0f;
}

// m_iAdded is cleared here and not in StartSteps, so coming back to the stamp state after a full
// card does not lose the count of stamps already added. The panel kind is 0 for the first play
// service and 2 without it; EnterContinuePanel uses 1.
void CContinueMap::EnterServicePanel()
{
    m_iAdded = 0;
    if (m_bFirstPlayService != 0) {
        PlaySe("se/service_stamp.adx", 491);
        Voice(200000092, 93);
    } else {
        PlaySe("se/552_zannen.adx", 188);
        Voice(500000028, 573);
    }
    EnterPanel(m_iBonusStamps, m_bFirstPlayService != 0 ? 0 : 2);
    OpenSkipBar();
}

// Decision 1 is yes; anything else is shown as no. Only the chosen button changes to clip 3, but
// both restart from frame 0.
void CContinueMap::EnterDecision()
{
    if (m_iDecision == 1) {
        PlaySe("se/20_Kettei.adx", 22);
        m_Sprites[CM_YES].SetClip(3);
    } else {
        PlaySe("se/Cancel.adx", 217);
        m_Sprites[CM_NO].SetClip(3);
    }
    m_Sprites[CM_YES].SetFrame(0.0f);
    m_Sprites[CM_NO].SetFrame(0.0f);
}

void CContinueMap::EnterContinuePanel()
{
    m_iAdded = 0;
    Voice(200000093, 94);
    PlaySe("se/Levelup_Logo.adx", 302);
    EnterPanel(m_iContinueStamps, 1);
    OpenSkipBar();
}

// Both answers pass through here, as does an end message that rules out continuing; Closing()
// tells them apart by m_iDecision once the frames have passed.
void CContinueMap::EnterClose()
{
    Dim(0);
    PlaySe("se/slide_out.adx", 499);
    Leave(&m_Sprites[CM_JP + m_iSmallLevel]);
    m_Map.CloseAll();
    m_Card.Close();
}

// The box, if one is opened, is held in m_pDialog, and DialogClosed moves on when that pointer is
// null.
void CContinueMap::EnterBackUp() { ContinueSave_BackUp(&m_pDialog); }

void CContinueMap::EnterGuest()
{
    m_bICCardUser = 0;
    ContinueSave_MakeGuest(&m_Save, &m_pDialog);
}

void CContinueMap::EnterInfo()
{
    PlaySe("se/Kikon.adx", 294);
    // Both explanations share their enter, OK and leave functions, which tell them apart by the
    // phase number. Counting the rows of kPhases from 0, the rival's are 20 to 22 and the stamps'
    // 23 to 25, so moving those states means changing the numbers compared here.
    EnterAt(&m_Sprites[m_Phase.Phase() == 20 ? CM_INFO_RIVAL : CM_INFO_STAMP], 0, 2);
}

void CContinueMap::EnterInfoOk()
{
    PlaySe("se/20_Kettei.adx", 22);
    CSprite& panel = m_Sprites[m_Phase.Phase() == 21 ? CM_INFO_RIVAL : CM_INFO_STAMP];
    panel.ClearNextClip();
    panel.SetLoop(0);
    panel.SetClip(3);
    panel.SetFrame(0.0f);
}

void CContinueMap::EnterInfoLeave() { Leave(&m_Sprites[m_Phase.Phase() == 22 ? CM_INFO_RIVAL : CM_INFO_STAMP]); }

// The black is raised from 3950 to 3996 for the full card and its bonus; LeaveFullBonus sets it
// back.
void CContinueMap::EnterCardFull()
{
    CloseSkipBar();
    m_Sprites[CM_BLACK].SetPriority(3996);
}

void CContinueMap::EnterFullBonus()
{
    m_fBonusSoundDelay = 90.0f;
    if (LimitedSpMatch_IsOpen() != 0) {
        CSprite& panel = m_Sprites[CM_BONUS_GENTEI];
        EnterAt(&panel, 0, 2);
        MapStamp_ShowLimitedMatchDates(&panel, 11, 3);
    } else {
        EnterAt(&m_Sprites[CM_BONUS_SPMATCH], 0, 2);
    }
}

void CContinueMap::EnterFullBonusEnd()
{
    // Whichever panel is visible is taken away, without asking again whether the limited match is
    // open. A skip may have cut its entrance short, so it is brought to its last frame and
    // evaluated before it leaves.
    for (int32_t s : {CM_BONUS_GENTEI, CM_BONUS_SPMATCH}) {
        CSprite& panel = m_Sprites[s];
        if (panel.IsVisible() != 0) {
            panel.JumpToEnd();
            panel.Evaluate(0);
            Leave(&panel);
        }
    }
    CloseSkipBar();
}

// From here on Stamping() no longer dims the screen for a full card or a new level.
void CContinueMap::EnterAnnounce() { m_bAnnounced = 1; }

void CContinueMap::EnterAnnounceArea() { AnnounceStep(false); }

void CContinueMap::EnterSuperChance()
{
    // SuperChance() uses m_iSub as its reward flag. The announcements can loop through this state
    // more than once, and a 1 left from the previous chance would keep the next reward from being
    // counted.
    m_iSub = 0;
    BonusChance_Create(this, 1);
}

void CContinueMap::EnterVipCard() { NickNameGet_Create(this, 10000, GameParam_GetVipCardParam2(2)); }

void CContinueMap::EnterAnnounceLeave()
{
    // Relies on the sprite numbers from CM_JP + 9 to CM_JP_WORLD being consecutive; a sprite
    // numbered between them would be sent away too.
    for (int32_t s = CM_JP + 9; s <= CM_JP_WORLD; ++s) {
        Leave(&m_Sprites[s]);
    }
}

void CContinueMap::EnterConquestLeave()
{
    FadeSuccessEffects();
    EnterAnnounceLeave();
}

void CContinueMap::EnterReach() { AnnounceStep(true); }

void CContinueMap::EnterEndMessage()
{
    // Any box still held is closed first, since the pointer to it is about to be overwritten by
    // the new one.
    CloseDialog(&m_pDialog);
    PlaySe("se/Kikon.adx", 294);
    Dim(1);
    m_pDialog = new CSysDialog{};
    // Only message 29 is given the formatted time text; the others are opened without one.
    SysDialog_Open(m_pDialog, 1, m_iEndMessage, 2000, m_iEndMessage == 29 ? SysDialog_FormatAmPm() : nullptr, 0);
}

// The panel leaves from its last frame and the skip bar opens again for the stamps.
void CContinueMap::LeaveServicePanel()
{
    OpenSkipBar();
    CSprite& panel = m_Sprites[CM_SERVICE];
    // A skip can end the panel's state early, so the sprite is moved to the end and evaluated
    // first; otherwise it would leave from a half-finished entrance.
    panel.JumpToEnd();
    panel.Evaluate(0);
    Leave(&panel);
}

void CContinueMap::LeaveOffer() { Leave(&m_Sprites[CM_TIMER]); }

void CContinueMap::LeaveDecision()
{
    Dim(0);
    for (int32_t s : {CM_BASE, CM_CONTINUE_BASE, CM_YES, CM_NO, CM_DAY_BONUS}) {
        Leave(&m_Sprites[s]);
    }
    m_TitlePlate.FadeOut(0);
}

void CContinueMap::LeaveFullBonus() { m_Sprites[CM_BLACK].SetPriority(3950); }

float CContinueMap::LevelFrames() const { return AtFrames(MapStamp_IsLevelIntro() != 0 ? 180.0f : 60.0f); }

// The level's introduction (skippable) shrinks its big level; the level alone goes on.
void CContinueMap::LevelShown()
{
    const bool intro = MapStamp_IsLevelIntro() != 0;
    if (intro) {
        CSprite& big = m_Sprites[CM_JP + m_iBigLevel];
        // EnterLevel set the big level looping; the loop is turned off once clip 2 is the one
        // playing.
        if (big.GetClip() == 2) {
            big.SetLoop(0);
        }
    }
    // The row names its own state as the next, so the way out is chosen here: the introduction
    // ends on its frames or on a skip, the plain level on its frames alone.
    if (intro && (RowOver() || IsSkipped())) {
        Next(CMAP_LEVEL_SHRINK);
    } else if (!intro && RowOver()) {
        AfterLevel();
    }
}

void CContinueMap::LevelShrunk()
{
    if (RowOver()) {
        AfterLevel();
    }
}

// Watches the stamping started in EnterStamping. A skip finishes it at once, and as the check for
// its end comes later in the same step, the state can change in that very frame.
void CContinueMap::Stamping()
{
    if (IsSkipped()) {
        m_Map.FinishStamping();
    }
    // A full card takes the higher priority even when the level went up as well. This repeats each
    // frame until an announcement has been made.
    if ((CardFull() || m_Map.IsLevelUp() != 0) && m_bAnnounced == 0) {
        Dim(1);
        m_Sprites[CM_BLACK].SetPriority(CardFull() ? 3996 : 3950);
    }
    if (m_Map.IsStampingDone() != 0) {
        if (NewToAnnounce()) {
            Next(CMAP_ANNOUNCE);
        } else {
            AfterStamping(false);
        }
    }
}

// StampStep returning true means the card filled up, and this is tested before the finished step
// (m_iSub of 2), so a card filled by the last stamp still gets its bonus. m_iFullTarget notes
// which stamps were interrupted: 1 for these, 2 for the continue's.
void CContinueMap::AddServiceStamps()
{
    if (StampStep(m_iBonusStamps, 90.0f)) {
        m_iFullTarget = 1;
        Next(CMAP_CARD_FULL);
    } else if (m_iSub == 2) {
        CloseSkipBar();
        // Only the first play service leads to the explanation of the stamps; otherwise the screen
        // heads for its end.
        if (m_bFirstPlayService != 0) {
            Next(CMAP_STAMP_INFO);
        } else {
            ToTheEnd();
        }
    }
}

void CContinueMap::AddContinueStamps()
{
    if (StampStep(m_iContinueStamps, 90.0f)) {
        m_iFullTarget = 2;
        Next(CMAP_CARD_FULL);
    } else if (m_iSub == 2) {
        CloseSkipBar();
        Next(CMAP_CLOSE);
    }
}

// The answer takes effect only after the button's 40 frames. For a yes, the continue is recorded
// before its stamps are shown, so it already stands while they are added.
void CContinueMap::Decided()
{
    if (!RowOver()) {
        return;
    }
    if (m_iDecision == 1) {
        g_continued = 1;
        Continue_SetContinued();
        Next(CMAP_CONTINUE_PANEL);
    } else {
        Next(CMAP_CLOSE);
    }
}

// The row leads back to itself, so this step has to end the state: decision 1 goes on to
// Continuing(), any other removes the screen.
void CContinueMap::Closing()
{
    if (!RowOver()) {
        return;
    }
    if (m_iDecision == 1) {
        Continuing();
    } else {
        Kill();
    }
}

// Asked each frame until the save reports a result; any other answer keeps the state. A failure
// takes the longer way, through the backup and guest boxes, and meets the successful save again in
// CMAP_SAVED.
void CContinueMap::Saving()
{
    switch (ContinueSave_Step(&m_Save, &m_pDialog)) {
    case SAVE_WRITTEN: Next(CMAP_SAVED); break;
    case SAVE_FAILED: Next(CMAP_BACKUP); break;
    default: break;
    }
}

void CContinueMap::Saved()
{
    if (m_pDialog == nullptr && RowOver()) {
        Kill();
    }
}

// A touch takes the explanation (its OK state); its frames passed, it leaves untaken.
void CContinueMap::InfoShown()
{
    // A touch on the OK area or a trigger anywhere on the panel will do, so the player need not
    // hit the button itself.
    if ((TouchArea_HitTest(&m_InfoTouch) != 0 && TouchArea_IsHit(&m_InfoTouch, "OK") != 0) ||
        TouchPanel_IsTrigger() != 0) {
        // Adding 1 works only while each explanation's OK state is numbered right after it: 20
        // goes to 21, and 23 to 24.
        Next(m_Phase.Phase() + 1);
    }
}

// An announcement comes before the service stamps, and the service panel is passed over when there
// are no bonus stamps to give.
void CContinueMap::RivalInfoDone()
{
    if (!RowOver()) {
        return;
    }
    if (NewToAnnounce()) {
        Next(CMAP_ANNOUNCE);
    } else if (NoBonusStamps()) {
        ToTheEnd();
    } else {
        Next(CMAP_SERVICE);
    }
}

void CContinueMap::StampInfoDone()
{
    if (RowOver()) {
        ToTheEnd();
    }
}

void CContinueMap::Announce()
{
    if (TouchPanel_IsTrigger() != 0) {
        GoOn();
    }
}

void CContinueMap::AnnounceLeft()
{
    if (RowOver()) {
        // Both conditions are needed for the VIP card: announcement 9 on an earlier lap, or
        // another announcement on lap 4, still leads to the super chance.
        Next(m_iAnnounce == 9 && m_Stamps.GetLap() == 4 ? CMAP_VIP_CARD : CMAP_SUPER_CHANCE);
    }
}

void CContinueMap::SuperChance()
{
    // The super chance: m_iSub is the reward-shown flag. A chance that made no screen, or whose
    // screen went before a box was chosen, still counts its reward (its prize was granted).
    if (m_iSub == 0 && (BonusChance_IsDecided() != 0 || BonusChance_IsEnd() != 0)) {
        m_iSub = 1;
        Reward();
    }
    // Tested after the reward and not as its alternative, so a chance that is already over on the
    // first look counts its reward and moves on in the same step.
    if (BonusChance_IsEnd() != 0) {
        Next(CMAP_ANNOUNCE);
    }
}

void CContinueMap::VipCard()
{
    // The whole country's VIP card (its reward was the region's that completed it).
    if (NickNameGet_IsEnd() != 0) {
        NickNameGet_Delete();
        Next(CMAP_ANNOUNCE);
    }
}

void CContinueMap::StampedAfterAnnounce() { AfterStamping(true); }

// Shared by the three states that wait for a box. The backup leads to the guest save and the guest
// save to CMAP_SAVED; what remains is the end message, where m_iEndReason decides.
void CContinueMap::DialogClosed()
{
    if (m_pDialog == nullptr) {
        if (m_Phase.Phase() == 17) {
            Next(CMAP_GUEST);
        } else if (m_Phase.Phase() == 18) {
            Next(CMAP_SAVED);
        } else if (m_iEndReason == CM_END_FULL || m_iEndReason == CM_END_CLOSING) {
            // Full or closing allows no continue, so the answer is set to no without an offer and
            // Closing() will remove the screen. For other reasons the screen goes on to the save
            // wait.
            m_iDecision = 2;
            Next(CMAP_CLOSE);
        } else {
            Next(CMAP_SAVE_WAIT);
        }
    }
}

void CContinueMap::Step()
{
    // The row runs before the box is stepped, so a box that goes away in StepDialog is noticed by
    // the waiting state on the next frame.
    RunRows(kPhases);
    StepDialog(&m_pDialog);
}
