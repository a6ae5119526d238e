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
// Each row: what the state does each frame, what it does as it is entered and as it is left. The
// state clock (m_fTimer) counts before the step; a state's steps also count in m_iSub and start the
// clock over, so it is the screen's own.

const ScreenPhase<CContinueMap> CContinueMap::kPhases[] = {
    {CMAP_MAP, "map", 0.0f, CMAP_LEVEL, &CContinueMap::MapShown, &CContinueMap::EnterMap},
    {CMAP_LEVEL, "level", 0.0f, CMAP_LEVEL_SHRINK, &CContinueMap::LevelShown, &CContinueMap::EnterLevel},
    {CMAP_LEVEL_SHRINK, "level shrink", 0.0f, CMAP_DEFEATED, &CContinueMap::LevelShrunk,
     &CContinueMap::EnterLevelShrink},
    {CMAP_DEFEATED, "defeated", 0.0f, CMAP_DEFEATED_HOLD, &CContinueMap::DefeatedShown, &CContinueMap::EnterDefeated},
    {CMAP_DEFEATED_HOLD, "defeated hold", 0.0f, CMAP_STAMPING_OPEN, &CContinueMap::DefeatedHeld},
    {CMAP_STAMPING_OPEN, "stamping open", 0.0f, CMAP_STAMPING, &CContinueMap::StampingOpened,
     &CContinueMap::EnterStamping},
    {CMAP_STAMPING, "stamping", 0.0f, CMAP_SERVICE, &CContinueMap::Stamping, &CContinueMap::EnterStamped,
     &CContinueMap::CloseSkipBar},
    {CMAP_SERVICE, "service panel", 0.0f, CMAP_SERVICE_ADD, &CContinueMap::ServicePanel,
     &CContinueMap::EnterServicePanel, &CContinueMap::LeaveServicePanel},
    {CMAP_SERVICE_ADD, "service stamps", 0.0f, CMAP_STAMP_INFO, &CContinueMap::AddServiceStamps},
    {CMAP_SAVE_WAIT, "save wait", 0.0f, CMAP_OFFER, &CContinueMap::SaveWait},
    {CMAP_OFFER, "offer", 0.0f, CMAP_DECISION, &CContinueMap::OfferStep, &CContinueMap::EnterOffer,
     &CContinueMap::LeaveOffer},
    {CMAP_DECISION, "decision", 0.0f, CMAP_CONTINUE_PANEL, &CContinueMap::Decided, &CContinueMap::EnterDecision,
     &CContinueMap::LeaveDecision},
    {CMAP_CONTINUE_PANEL, "continue panel", 0.0f, CMAP_CONTINUE_ADD, &CContinueMap::ServicePanel,
     &CContinueMap::EnterContinuePanel, &CContinueMap::LeaveServicePanel},
    {CMAP_CONTINUE_ADD, "continue stamps", 0.0f, CMAP_CLOSE, &CContinueMap::AddContinueStamps},
    {CMAP_CLOSE, "close", 0.0f, CMAP_CLOSE, &CContinueMap::Closing, &CContinueMap::EnterClose},
    {CMAP_SAVING, "saving", 0.0f, CMAP_SAVED, &CContinueMap::Saving},
    {CMAP_SAVED, "saved", 0.0f, CMAP_SAVED, &CContinueMap::Saved},
    {CMAP_BACKUP, "backup", 0.0f, CMAP_GUEST, &CContinueMap::DialogClosed, &CContinueMap::EnterBackUp},
    {CMAP_GUEST, "guest", 0.0f, CMAP_SAVED, &CContinueMap::DialogClosed, &CContinueMap::EnterGuest},
    {CMAP_INFO_DELAY, "info delay", 0.0f, CMAP_RIVAL_INFO, &CContinueMap::InfoDelay},
    {CMAP_RIVAL_INFO, "rival info", 0.0f, CMAP_RIVAL_INFO_OK, &CContinueMap::InfoShown, &CContinueMap::EnterInfo},
    {CMAP_RIVAL_INFO_OK, "rival info ok", 0.0f, CMAP_RIVAL_INFO_LEAVE, &CContinueMap::InfoOk,
     &CContinueMap::EnterInfoOk},
    {CMAP_RIVAL_INFO_LEAVE, "rival info leave", 0.0f, CMAP_SERVICE, &CContinueMap::RivalInfoDone,
     &CContinueMap::EnterInfoLeave},
    {CMAP_STAMP_INFO, "stamp info", 0.0f, CMAP_STAMP_INFO_OK, &CContinueMap::InfoShown, &CContinueMap::EnterInfo},
    {CMAP_STAMP_INFO_OK, "stamp info ok", 0.0f, CMAP_STAMP_INFO_LEAVE, &CContinueMap::InfoOk,
     &CContinueMap::EnterInfoOk},
    {CMAP_STAMP_INFO_LEAVE, "stamp info leave", 0.0f, CMAP_SAVE_WAIT, &CContinueMap::StampInfoDone,
     &CContinueMap::EnterInfoLeave},
    {CMAP_CARD_FULL, "card full", 0.0f, CMAP_FULL_BONUS, &CContinueMap::CardFullDelay, &CContinueMap::EnterCardFull},
    {CMAP_FULL_BONUS, "full bonus", 0.0f, CMAP_FULL_BONUS_END, &CContinueMap::FullBonus, &CContinueMap::EnterFullBonus},
    {CMAP_FULL_BONUS_END, "full bonus end", 0.0f, CMAP_SERVICE_ADD, &CContinueMap::CardFullStep,
     &CContinueMap::EnterFullBonusEnd, &CContinueMap::LeaveFullBonus},
    {CMAP_ANNOUNCE, "announce", 0.0f, CMAP_ANNOUNCE_AREA, &CContinueMap::Announce, &CContinueMap::EnterAnnounce},
    {CMAP_ANNOUNCE_AREA, "announce area", 0.0f, CMAP_ANNOUNCE_LEAVE, &CContinueMap::AnnounceArea,
     &CContinueMap::EnterAnnounceArea, &CContinueMap::CloseSkipBar},
    {CMAP_ANNOUNCE_LEAVE, "announce leave", 0.0f, CMAP_SUPER_CHANCE, &CContinueMap::AnnounceLeft,
     &CContinueMap::EnterConquestLeave},
    {CMAP_SUPER_CHANCE, "super chance", 0.0f, CMAP_ANNOUNCE, &CContinueMap::SuperChance,
     &CContinueMap::EnterSuperChance},
    {CMAP_VIP_CARD, "vip card", 0.0f, CMAP_ANNOUNCE, &CContinueMap::VipCard, &CContinueMap::EnterVipCard},
    {CMAP_REACH, "reach", 0.0f, CMAP_REACH_LEAVE, &CContinueMap::Reach, &CContinueMap::EnterReach,
     &CContinueMap::CloseSkipBar},
    {CMAP_REACH_LEAVE, "reach leave", 0.0f, CMAP_REACH, &CContinueMap::ReachLeft, &CContinueMap::EnterAnnounceLeave},
    {CMAP_REACH_STAMPED, "reach stamped", 0.0f, CMAP_SERVICE, &CContinueMap::StampedAfterAnnounce},
    {CMAP_END_MESSAGE, "end message", 0.0f, CMAP_SAVE_WAIT, &CContinueMap::DialogClosed,
     &CContinueMap::EnterEndMessage},
};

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
        const int32_t level = std::clamp(m_Stamps.GetLevel(), 0, 9);
        Voice(700000185 + level, 1043 + level);
        if (lap != 4) {
            WzMisc::DrawSpriteCell(&big, 3, lap);
        }
        OpenSkipBar();
    }
}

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
        WzMisc::DrawSpriteCell(&plate, m_aStatus[i] == 1 ? 3 : m_aStatus[i] == 2 ? 4 : 2, m_aArea[i]);
        WzMisc::DrawSpriteCell(&plate, 6, m_aRankMark[i]);
        plate.AttachTo(&base, 76 + i);
        CSprite& mark = m_Sprites[CM_GEKIHA_R + i];
        mark.SetVisible(1);
        mark.AttachTo(&base, 76 + i);
    }
    for (int32_t i = 0; i < m_iDefeated; ++i) {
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

void CContinueMap::EnterStamping()
{
    CSprite& base = m_Sprites[CM_GEKIHA_BASE];
    base.SetLoop(0);
    base.SetClip(3);
    base.SetFrame(0.0f);
    base.ClearNextClip();
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        CSprite& plate = m_Sprites[CM_PLATE_BASE + i];
        plate.ClearNextClip();
        plate.SetClip(5);
        plate.SetFrame(0.0f);
        plate.SetAutoHide(1);
        m_Sprites[CM_GEKIHA_R + i].SetVisible(0);
        m_aMotion[i].active = 0;
        m_aPlates[i].Release();
        m_aPlateOn[i] = 0;
    }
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

void CContinueMap::EnterClose()
{
    Dim(0);
    PlaySe("se/slide_out.adx", 499);
    Leave(&m_Sprites[CM_JP + m_iSmallLevel]);
    m_Map.CloseAll();
    m_Card.Close();
}

void CContinueMap::EnterBackUp() { ContinueSave_BackUp(&m_pDialog); }

void CContinueMap::EnterGuest()
{
    m_bICCardUser = 0;
    ContinueSave_MakeGuest(&m_Save, &m_pDialog);
}

void CContinueMap::EnterInfo()
{
    PlaySe("se/Kikon.adx", 294);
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

void CContinueMap::EnterAnnounce() { m_bAnnounced = 1; }

void CContinueMap::EnterAnnounceArea() { AnnounceStep(false); }

void CContinueMap::EnterSuperChance() { BonusChance_Create(this, 1); }

void CContinueMap::EnterVipCard() { NickNameGet_Create(this, 10000, GameParam_GetVipCardParam2(2)); }

void CContinueMap::EnterAnnounceLeave()
{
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
    CloseDialog(&m_pDialog);
    PlaySe("se/Kikon.adx", 294);
    Dim(1);
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, 1, m_iEndMessage, 2000, m_iEndMessage == 29 ? SysDialog_FormatAmPm() : nullptr, 0);
}

void CContinueMap::LeaveServicePanel()
{
    CSprite& panel = m_Sprites[CM_SERVICE];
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

void CContinueMap::MapShown()
{
    if (m_fTimer >= 30.0f) {
        Next(CMAP_LEVEL);
    }
}

void CContinueMap::LevelShown()
{
    if (MapStamp_IsLevelIntro() == 0) {
        if (m_fTimer >= 60.0f) {
            AfterLevel();
        }
    } else {
        CSprite& big = m_Sprites[CM_JP + m_iBigLevel];
        if (big.GetClip() == 2) {
            big.SetLoop(0);
        }
        if (m_fTimer >= 180.0f || IsSkipped()) {
            Next(CMAP_LEVEL_SHRINK);
        }
    }
}

void CContinueMap::LevelShrunk()
{
    if (m_fTimer >= 90.0f) {
        AfterLevel();
    }
}

void CContinueMap::DefeatedShown()
{
    if (m_fTimer >= 60.0f || IsSkipped()) {
        Next(CMAP_DEFEATED_HOLD);
    }
}

void CContinueMap::DefeatedHeld()
{
    if (m_fTimer >= 90.0f || IsSkipped()) {
        Next(CMAP_STAMPING_OPEN);
    }
}

void CContinueMap::StampingOpened()
{
    if (m_fTimer >= 90.0f || IsSkipped()) {
        Next(CMAP_STAMPING);
    }
}

void CContinueMap::Stamping()
{
    if (IsSkipped()) {
        m_Map.FinishStamping();
    }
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

void CContinueMap::ServicePanel()
{
    if (m_fTimer >= 150.0f || IsSkipped()) {
        OpenSkipBar();
        Next(m_Phase.Phase() + 1);
    }
}

void CContinueMap::AddServiceStamps()
{
    if (StampStep(m_iBonusStamps, 90.0f)) {
        m_iFullTarget = 1;
        Next(CMAP_CARD_FULL);
    } else if (m_iSub == 2) {
        CloseSkipBar();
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

void CContinueMap::Decided()
{
    if (m_fTimer >= 40.0f) {
        if (m_iDecision == 1) {
            g_continued = 1;
            Continue_SetContinued();
            Next(CMAP_CONTINUE_PANEL);
        } else {
            Next(CMAP_CLOSE);
        }
    }
}

void CContinueMap::Closing()
{
    if (m_fTimer >= 30.0f) {
        if (m_iDecision == 1) {
            Continuing();
        } else {
            Kill();
        }
    }
}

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
    if (m_pDialog == nullptr && m_fTimer >= 30.0f) {
        Kill();
    }
}

void CContinueMap::InfoDelay()
{
    if (m_fTimer > 90.0f) {
        Next(CMAP_RIVAL_INFO);
    }
}

void CContinueMap::InfoShown()
{
    if ((TouchArea_HitTest(&m_InfoTouch) != 0 && TouchArea_IsHit(&m_InfoTouch, "OK") != 0) ||
        TouchPanel_IsTrigger() != 0) {
        Next(m_Phase.Phase() + 1);
    } else if (m_fTimer > 420.0f) {
        Next(m_Phase.Phase() + 2);
    }
}

void CContinueMap::InfoOk()
{
    if (m_fTimer > 30.0f) {
        Next(m_Phase.Phase() + 1);
    }
}

void CContinueMap::RivalInfoDone()
{
    if (m_fTimer > 30.0f) {
        if (NewToAnnounce()) {
            Next(CMAP_ANNOUNCE);
        } else if (NoBonusStamps()) {
            ToTheEnd();
        } else {
            Next(CMAP_SERVICE);
        }
    }
}

void CContinueMap::StampInfoDone()
{
    if (m_fTimer > 30.0f) {
        ToTheEnd();
    }
}

void CContinueMap::CardFullDelay()
{
    if (m_fTimer >= 60.0f) {
        Next(CMAP_FULL_BONUS);
    }
}

void CContinueMap::FullBonus()
{
    if (m_fTimer >= 360.0f || IsSkipped()) {
        Next(CMAP_FULL_BONUS_END);
    }
}

void CContinueMap::Announce()
{
    if (m_fTimer >= 90.0f || TouchPanel_IsTrigger() != 0) {
        Next(CMAP_ANNOUNCE_AREA);
    }
}

void CContinueMap::AnnounceArea()
{
    if (m_fTimer >= 200.0f || IsSkipped()) {
        Next(CMAP_ANNOUNCE_LEAVE);
    }
}

void CContinueMap::AnnounceLeft()
{
    if (m_fTimer >= 40.0f) {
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

void CContinueMap::Reach()
{
    if (m_fTimer >= 180.0f || IsSkipped()) {
        Next(CMAP_REACH_LEAVE);
    }
}

void CContinueMap::ReachLeft()
{
    if (m_fTimer >= 40.0f) {
        Next(CMAP_REACH);
    }
}

void CContinueMap::StampedAfterAnnounce() { AfterStamping(true); }

void CContinueMap::DialogClosed()
{
    if (m_pDialog == nullptr) {
        if (m_Phase.Phase() == 17) {
            Next(CMAP_GUEST);
        } else if (m_Phase.Phase() == 18) {
            Next(CMAP_SAVED);
        } else if (m_iEndReason == CM_END_FULL || m_iEndReason == CM_END_CLOSING) {
            m_iDecision = 2;
            Next(CMAP_CLOSE);
        } else {
            Next(CMAP_SAVE_WAIT);
        }
    }
}

void CContinueMap::Step()
{
    RunPhases(kPhases);
    StepDialog(&m_pDialog);
}
