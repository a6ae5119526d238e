// storefightpages.cpp -- the store-fight menu's presentation pages: the stage poses, name plates,
// record window and class marks, the match title (3), the round windows (5-9), the VS intro (10,
// 11), the total result (12), the class change (13), the closing poses (15) and the continue
// prompt (16)
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "anim/core/track.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/ingame/guide.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/localevent.h"
#include "screens/notices/storefight/storefightmenu.h"

namespace {

// EnterTitleData requests this bank once, UpdateTitleData waits for it and ExitTitle frees it.
// BuildTitleModels reads its scenes from it, so the title camera and fire have to be built between
// those points.
constexpr char kTitleBank[] = "storefight12mt";
constexpr int32_t kResultSlot = 62, kWinSlot = 63, kRoundTitleSlot = 76, kRoundSlot75 = 75;
constexpr int32_t kPlateKind = 8, kPlatePriority = 4992;

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void Voice(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0); }

void Display(int32_t slot, int32_t action, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0, int32_t e = 0)
{
    // Arguments left out go over as zeros. Five words are all this helper carries, so the round
    // title, which needs seven, is started through ScrDspMgr_RequestP instead.
    const int32_t w[5] = {a, b, c, d, e};
    ScrDspMgr_Request(slot, action, w);
}

// A store event number above 0 changes the total result page: it shows the name plates without the
// record window and offers the skip later.
bool StoreEvent() { return LocalEventCtrl_GetStoreEventNo() > 0; }

// The class voices.
const char* const kClassVoices[STOREFIGHT_CLASSES] = {
    "system_mirk/200000026.adx", "system_mirk/200000027.adx", "system_mirk/200000028.adx", "system_mirk/200000029.adx",
    "system_mirk/200000030.adx", "system_mirk/200000031.adx", "system_mirk/200000032.adx",
};
// The meeting voices of the match title, by meeting kind.
struct Line {
    const char* path;
    int32_t column;
};
// Indexed by m_iMeetingKind clamped to 0-4. The column repeats the last two digits of the file
// name, so kind 3 plays 200000038 with column 38.
const Line kMeetingVoices[5] = {{"system_mirk/200000033.adx", 33},
                                {"system_mirk/200000034.adx", 34},
                                {"system_mirk/200000035.adx", 35},
                                {"system_mirk/200000038.adx", 38},
                                {"system_mirk/200000039.adx", 39}};

} // namespace

// ---- shared presentation

void CStoreFightMenu::ReleasePlate(int32_t side)
{
    // Deleting a null plate does nothing, and clearing the pointer lets the exit handlers call
    // this again and lets CloseRecordWindow test which plates still exist.
    delete m_pPlates[side];
    m_pPlates[side] = nullptr;
}

// sides is a bit mask: 1 the left plate, 2 the right, 3 both, and 0 touches no plate and just
// stores the mode. Every chosen side gets its plate object deleted and built anew, so this belongs
// in enter handlers and one-time events, not in code that runs each frame.
void CStoreFightMenu::ShowNamePlates(int32_t mode, int32_t sides)
{
    m_iPlateMode = mode;
    for (int32_t side = 0; side < 2; ++side) {
        if ((sides & (1 << side)) == 0) {
            continue;
        }
        CSprite* anchor = Main(SFI_PLATE_L + side);
        Open(anchor);
        if ((side == 0 ? m_pOwn : m_pRival) != nullptr) {
            EvaluateClip(anchor, 2, 0.0f);
            if (anchor != nullptr) {
                anchor->SetClip(0);
                anchor->SetFrame(0.0f);
            }
        }
        // Mode 1 jumps to the last frame of the current clip, so on the VS pages the plates stand
        // in place at once instead of playing their opening.
        if (mode == 1 && anchor != nullptr) {
            anchor->SetFrame(float(anchor->GetClipLength()));
        }
        // Only mode 1 moves the plates sideways, mirrored by side. The right plate in mode 1 goes
        // to (-8, 80), in mode 2 to (0, 496) and in mode 0 to (0, -8).
        const float x = mode == 1 ? (side == 0 ? 8.0f : -8.0f) : 0.0f;
        const float y = mode == 1 ? 80.0f : mode == 2 ? 496.0f : -8.0f;
        PlaceAt(anchor, x, y);
        if (anchor != nullptr) {
            anchor->SetPriority(8000);
        }
        ReleasePlate(side);
        m_pPlates[side] = new CNamePlateV2();
        m_pPlates[side]->Init(kPlateKind);
        m_pPlates[side]->SetPlayer(side, 1, 0);
        m_pPlates[side]->SetPriority(kPlatePriority);
    }
}

// With windowOnly the bare window opens and the title, history and counters stay hidden. Either
// way both name plates are rebuilt in mode 0. Everything is hidden first, so a second call, as on
// the total result page at frame 120, plays the opening again.
void CStoreFightMenu::ShowRecordWindow(bool windowOnly)
{
    for (int32_t i : {SFI_RECORD_WINDOW, SFI_TITLE_FADE, SFI_HISTORY, SFI_WIN, SFI_LOSE, SFI_DRAW}) {
        Hide(Main(i));
    }
    Open(Main(SFI_RECORD_WINDOW));
    if (!windowOnly) {
        Open(Main(SFI_TITLE_FADE));
        CSprite* marks = Main(SFI_HISTORY);
        Open(marks);
        // Each history slot has its own clip from 4 up, and the stored mark is the frame in it:
        // slot 2 holding mark 1 evaluates clip 6 at frame 1.
        for (int32_t i = 0; i < STOREFIGHT_HISTORY_SLOTS; ++i) {
            EvaluateClip(marks, 4 + i, float(m_aHistory[i]));
        }
        // The counters have one clip for three counts and another for two. With 12 wins, 3 losses
        // and no draw, clip 7 is used and the draw counter stays hidden; one draw switches all
        // three to clip 8.
        const int32_t clip = m_Pairing.Draw > 0 ? 8 : 7;
        const int32_t counts[3] = {m_Pairing.Win, m_Pairing.Lose, m_Pairing.Draw};
        for (int32_t k = 0; k < 3; ++k) {
            CSprite* s = Main(SFI_WIN + k);
            if (k == 2 && counts[2] == 0) {
                Hide(s);
                continue;
            }
            Open(s);
            // The count is capped at 999 to fit the three digits asked for here; m_Pairing keeps
            // the real number.
            Digits(s, 4, 3, std::min(counts[k], 999));
            EvaluateClip(s, clip, 0.0f);
            if (s != nullptr) {
                s->SetClip(0);
                s->SetFrame(0.0f);
            }
        }
        for (int32_t i : {SFI_RECORD_WINDOW, SFI_TITLE_FADE, SFI_HISTORY}) {
            if (CSprite* s = Main(i)) {
                s->SetClip(0);
                s->SetFrame(0.0f);
            }
        }
    }
    ShowNamePlates(0, 3);
}

// With detailsOnly the window and the plates stay and just the title, history and counters go,
// which is how round 1 takes over the window the title page left open. Otherwise the plates'
// anchors close too, and the plate objects live on until ReleasePlate.
void CStoreFightMenu::CloseRecordWindow(bool detailsOnly)
{
    if (detailsOnly) {
        Close(Main(SFI_TITLE_FADE));
        // The loop relies on history, win, lose and draw being consecutive in the enum. Parts that
        // are not visible are passed over, so a draw counter hidden for a zero count does not
        // appear just to close.
        for (int32_t i = SFI_HISTORY; i <= SFI_DRAW; ++i) {
            if (CSprite* s = Main(i); Visible(s)) {
                s->SetClip(3);
                s->SetLoop(0);
                s->SetFrame(0.0f);
                State(s) = SFS_CLOSING;
            }
        }
        return;
    }
    for (int32_t i :
         {SFI_RECORD_WINDOW, SFI_TITLE_FADE, SFI_HISTORY, SFI_WIN, SFI_LOSE, SFI_DRAW, SFI_PLATE_L, SFI_PLATE_R}) {
        Close(Main(i));
    }
    ShowNamePlates(m_iPlateMode, 0);
    for (int32_t side = 0; side < 2; ++side) {
        if (m_pPlates[side] != nullptr) {
            m_pPlates[side]->Init(kPlateKind);
            m_pPlates[side]->SetPlayer(side, 1, 0);
            m_pPlates[side]->SetPriority(kPlatePriority);
        }
    }
}

void CStoreFightMenu::ShowClassMarks()
{
    for (int32_t i : {SFI_CLASS_L, SFI_CLASS_R, SFI_CLASS_RIVAL, SFI_CLASS_EXRIVAL}) {
        Hide(Main(i));
    }
    // Classes 0-4 show a pair whose frames add up to 4, so the two sides mirror each other: class
    // 1 gives the left mark frame 1 and the right mark frame 3. The classes beyond that range use
    // one shared mark instead of a pair.
    if (m_iClass >= 0 && m_iClass <= 4) {
        Open(Main(SFI_CLASS_L));
        EvaluateClip(Main(SFI_CLASS_L), 2, float(m_iClass));
        Open(Main(SFI_CLASS_R));
        EvaluateClip(Main(SFI_CLASS_R), 2, float(4 - m_iClass));
        for (int32_t i : {SFI_CLASS_L, SFI_CLASS_R}) {
            if (CSprite* s = Main(i)) {
                s->SetClip(0);
                s->SetFrame(0.0f);
            }
        }
    } else {
        CSprite* s = Main(m_iClass == STOREFIGHT_CLASS_RIVAL ? SFI_CLASS_RIVAL : SFI_CLASS_EXRIVAL);
        Open(s);
        if (s != nullptr) {
            s->SetPriority(5054);
        }
    }
}

void CStoreFightMenu::CloseClassMarks()
{
    for (int32_t i : {SFI_CLASS_L, SFI_CLASS_R, SFI_CLASS_RIVAL, SFI_CLASS_EXRIVAL}) {
        Close(Main(i));
    }
}

void CStoreFightMenu::DrawRecordTitle()
{
    CSprite* window = Main(SFI_RECORD_WINDOW);
    CSprite* fade = Main(SFI_TITLE_FADE);
    float x = 0.0f, y = 0.0f;
    // The text needs both the window and the title fade sprite. ShowRecordWindow(true) leaves the
    // fade hidden, so the rounds entered that way draw no title even though DrawRound calls this
    // each time.
    if (!Visible(window) || !Visible(fade) || m_pRival == nullptr || !ElementXY(window, 0, &x, &y)) {
        return;
    }
    const SpriteElementValues* v = fade->GetElementValues(0);
    // The text takes its alpha from the top byte of the fade sprite's colour, so it fades together
    // with the sprites around it: 0x80FFFFFF gives 128. Without element values it is drawn opaque.
    const int32_t alpha = v != nullptr ? int32_t((v->colour >> 24) & 0xFF) : 255;
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(48, 48);
    FontPrint_SetPriority(window->GetPriority() - 2);
    FontPrint_SetMaxColumns(23);
    FontPrint_SetColor(255, 255, 255, alpha);
    if (m_iCpuLevel >= 0) {
        FontPrint_Printf(x, y - 48.0f, "ＣＯＭとの対戦成績");
    } else {
        // The buffer is one byte longer than the copy limit and starts zeroed, so the name stays
        // terminated even when strncpy fills all STOREFIGHT_NAME_BYTES.
        char name[STOREFIGHT_NAME_BYTES + 1] = {};
        strncpy(name, StoreFight_NameOf(m_pRival), STOREFIGHT_NAME_BYTES);
        FontPrint_Printf(x, y - 48.0f, "%sとの対戦成績", name);
    }
}

// Called every frame of a page that can be skipped. The bar opens as the page time passes from,
// and presses count after that point. A skip moves the page clock forward to to, and callers pick
// a target just before their closing event so that the page still leaves with its normal
// animation.
void CStoreFightMenu::SkipAt(float from, float to)
{
    if (PageEvent(from)) {
        SkipBar_Open(2000, 932.0f, 688.0f);
    }
    if (m_fPageTime > from && SkipBar_CheckSkip() != 0) {
        // The larger of the two times is kept, so a press after the target does not turn the page
        // back and replay its events.
        m_fPageTime = std::max(m_fPageTime, to);
    }
}

// ---- page 1: the stage, page 2: the title data

void CStoreFightMenu::EnterMatchStage()
{
    LoadMatchModel();
    // Pose 0 puts value 1 on both stage tracks and resets the alpha of both characters, giving
    // later poses a known start.
    SetMatchPose(0);
}

void CStoreFightMenu::EnterTitleData()
{
    // The held flag pairs one request with one free: entering the page again while the bank is
    // held adds no second request, and ExitTitle frees it just when the flag is set.
    if (m_iTitleDataHeld == 0) {
        DataBankMgr_ReqLoad(kTitleBank, 0, 0);
        m_iTitleDataHeld = 1;
    }
}

void CStoreFightMenu::UpdateTitleData()
{
    if (DataBankMgr_IsLoaded(kTitleBank)) {
        // UpdateTitle waits for this flag in its step 1, so the title models are not built before
        // their bank is in.
        m_iTitleDataReady = 1;
        FinishPage(2, 1);
    }
}

// ---- page 3: the match title

void CStoreFightMenu::EnterTitle()
{
    LoadComRecord();
    ChrMgr_SetPerSeatLayer(0);
    ChrMgr_SetSeatLighting(0, -1);
    // This just picks each seat's motion set; the files themselves are asked for and polled by
    // MotionSetsLoaded from UpdateTitle.
    LoadMotionSets();
    ShowRecordWindow(false);
    if (HumanRival()) {
        m_iPanelIn = 0;
        // Two human players of meeting kind 0 get no class marks on the title page.
        if (m_iMeetingKind != 0) {
            ShowClassMarks();
        }
    }
    DeleteTitleModels();
    DeleteSeatModels();
    // m_iTitleStep runs 0 to 2: 0 waits for the seat scenes or their time limit, 1 waits for the
    // title data, 2 means the models are built and posed. The wait time starts over with it.
    m_iTitleStep = 0;
    m_fTitleWait = 0.0f;
    // The win rates and counts below compare two people, so a CPU rival, or a missing player, ends
    // the setup here and leaves the details board hidden.
    if (!HumanRival() || m_pOwn == nullptr || m_pRival == nullptr) {
        return;
    }
    CSprite* details = Item(SF_GROUP_LEAGUE, 0);
    Open(details);
    EvaluateClip(details, 3, 0.0f);
    CPlayerData* players[2] = {m_pOwn, m_pRival};
    for (int32_t side = 0; side < 2; ++side) {
        const StoreFight& r = players[side]->m_ICCardData.m_StoreFight;
        const int32_t matches = r.WinNum + r.LoseNum;
        // The rate is in hundredths of a percent and leaves draws out; no matches gives 0 instead
        // of a division by zero. 3 wins and 1 loss give 30000 / 4 = 7500, shown as 75.00.
        const int32_t rate = matches > 0 ? r.WinNum * 10000 / matches : 0;
        CSprite* rateItem = Item(SF_GROUP_LEAGUE, 1 + side);
        Open(rateItem);
        // Digits go from the lowest up, into clips 1-5. The first three are set whatever the rate,
        // so 0 reads 0.00; higher places need a rate that reaches them. 7500 sets the thousands
        // place but not the ten-thousands, which just a full 100.00 uses.
        for (int32_t p = 0, limit = 1, v = rate; p < 5; ++p, limit *= 10, v /= 10) {
            if (p < 3 || rate >= limit) {
                EvaluateClip(rateItem, 1 + p, float(v % 10));
            }
        }
        EvaluateClip(rateItem, 6, 0.0f);
        CSprite* counts = Item(SF_GROUP_LEAGUE, 3 + side);
        Open(counts);
        // Both counts stop at 9999 because each has four digit clips: 1-4 for wins and 6-9 for
        // losses, units first. 25 wins put frame 5 in clip 1 and frame 2 in clip 2, and the clips
        // for hundreds and thousands are left alone.
        const int32_t wins = std::min<int32_t>(r.WinNum, 9999), losses = std::min<int32_t>(r.LoseNum, 9999);
        for (int32_t p = 0, limit = 1; p < 4; ++p, limit *= 10) {
            if (p == 0 || wins >= limit) {
                EvaluateClip(counts, 1 + p, float(wins / limit % 10));
            }
            if (p == 0 || losses >= limit) {
                EvaluateClip(counts, 6 + p, float(losses / limit % 10));
            }
        }
    }
}

void CStoreFightMenu::UpdateTitle()
{
    // The seats' scenes first (a seat whose scene does not come within the wait goes without),
    // then, with the title data, the title camera and its fire.
    if (m_iTitleStep == 0) {
        m_fTitleWait += FrameTimer_GetFrameDelta();
        // Polled every frame because this call also issues the load requests. BuildSeatModels is
        // tried once the motions are in and returns false until its own scene files are loaded, so
        // step 0 repeats until both succeed or the time limit passes.
        const bool motions = MotionSetsLoaded();
        if ((motions && BuildSeatModels(5)) || m_fTitleWait >= kTitleSeatWaitLimit) {
            m_iTitleStep = 1;
        }
    }
    if (m_iTitleStep == 1 && m_iTitleDataReady != 0) {
        BuildTitleModels();
        // The order matters here: pose 7 starts layers on the seat and fire tracks, so both must
        // be built first. SF_NO_POSE beforehand sets the stage tracks to value 0, and pose 7 then
        // becomes the last pose, which puts the stage back among the tracks the model hooks run.
        SetMatchPose(SF_NO_POSE);
        SetMatchPose(7);
        ScreenFade_Start(1, 1, 8.0f);
        m_iTitleStep = 2;
    }
    if (!HumanRival()) {
        SkipAt(150.0f, 360.0f);
    }
    if (PageEvent(90.0f)) {
        Se("se/Bomb01.adx", 212);
        // 10 starts the camera layers and 20 at frame 390 sends them out. Against CPU level 5 the
        // remaining 18 - 5 = 13 levels split into digits, so layers 1000 and 1010 get 13 and 11
        // here, then 23 and 21. Against a human just the start does anything.
        TitleCameraLayers(10);
        if (HumanRival()) {
            const Line& v = kMeetingVoices[std::clamp(m_iMeetingKind, 0, 4)];
            Voice(v.path, v.column);
        }
    }
    if (PageEvent(141.0f)) {
        Se("se/shop_mt_hyoji.adx", 494);
    }
    if (PageEvent(390.0f)) {
        TitleCameraLayers(20);
        Close(Item(SF_GROUP_LEAGUE, 0));
    }
    // The rates and counts stand on the details board.
    CSprite* details = Item(SF_GROUP_LEAGUE, 0);
    if (Visible(details)) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Element positions are nested offsets, so the board's elements 0 and 1 are added to
        // element 29 or 30 of the side. This is repeated each frame so that the numbers follow the
        // board while it moves; rate and counts share one point.
        ElementXY(details, 0, &x0, &y0);
        ElementXY(details, 1, &x1, &y1);
        for (int32_t side = 0; side < 2; ++side) {
            float x = 0, y = 0;
            ElementXY(details, 29 + side, &x, &y);
            PlaceAt(Item(SF_GROUP_LEAGUE, 1 + side), x0 + x1 + x, y0 + y1 + y);
            PlaceAt(Item(SF_GROUP_LEAGUE, 3 + side), x0 + x1 + x, y0 + y1 + y);
        }
    }
    if (m_fPageTime >= 420.0f) {
        FinishPage(3, 1);
    }
}

void CStoreFightMenu::DrawTitle()
{
    CSprite* details = Item(SF_GROUP_LEAGUE, 0);
    if (!Visible(details)) {
        return;
    }
    float x = 0, y = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ElementXY(details, 0, &x0, &y0);
    ElementXY(details, 1, &x1, &y1);
    // The caption hangs on element 31 with the same two base offsets that UpdateTitle adds for the
    // numbers, so the two must be changed together.
    ElementXY(details, 31, &x, &y);
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetSize(26, 26);
    FontPrint_SetColor(0, 0, 0, 255);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(details->GetPriority() - 2);
    FontPrint_Printf(x0 + x1 + x, y0 + y1 + y, "店内対人勝率(勝敗数)");
}

void CStoreFightMenu::ExitTitle()
{
    if (!HumanRival()) {
        SkipBar_Close(0);
        GuideMgr_FadeOut();
    }
    // Clearing the flag makes the next match title wait for its own load. The title models outlive
    // the bank here; the round page that follows deletes them.
    m_iTitleDataReady = 0;
    if (m_iTitleDataHeld != 0) {
        DataBankMgr_ReqFree(kTitleBank, 0);
        m_iTitleDataHeld = 0;
    }
    for (int32_t i = 0; i < 5; ++i) {
        Hide(Item(SF_GROUP_LEAGUE, i));
    }
}

// ---- pages 5-9: the round windows

int32_t CStoreFightMenu::RoundKind() const
{
    // Pages 5-7 come before rounds 1-3 and give kinds 0-2. Pages 8 and 9 give 13 and 12, where the
    // tens mark a page with no round to follow. The last digit is how many rounds have been
    // played: 13 means three and 12 means two.
    constexpr int32_t kKinds[5] = {0, 1, 2, 13, 12};
    return m_iPage >= 5 && m_iPage <= 9 ? kKinds[m_iPage - 5] : 0;
}

void CStoreFightMenu::EnterRound()
{
    const int32_t k = RoundKind();
    // 0 means the timer is stopped. UpdateRound sets it to 0.01 when the rows slide, and it counts
    // up from there.
    m_fResendTimer = 0.0f;
    m_iRoundVariant = 0;
    m_iRoundInfoVariantDue = 0;
    Display(kRoundSlot75, SCRDSP_STOP);
    DeleteSeatModels();
    DeleteTitleModels();
    if (k != 0) {
        ShowRecordWindow(true);
        SoundMgr_PlayBgm(107);
    } else {
        CloseRecordWindow(true);
        // SF_NO_POSE makes ModelTracks leave the stage out, so the match stage is neither stepped
        // nor drawn behind the round window.
        SetMatchPose(SF_NO_POSE);
        ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
        ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
        Voice("system_mirk/200000088.adx", 89);
    }
    CSprite* info = Main(SFI_ROUND_INFO);
    Open(info);
    EvaluateClip(info, 2, 0.0f);
    if (info != nullptr) {
        info->SetClip(0);
        info->SetFrame(0.0f);
        info->SetDelay(30.0f);
    }
    Open(Main(SFI_ROUND_ASCII));
    Open(Main(SFI_ROUND_POS));
    BuildRoundIcons(k);
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t* r = GameMgr_GetStoreFightResult(i);
        // A result code of 3 in r[4] marks a round not played yet, which gets no score or frame.
        // The two scores are shown without their sign, three digits each.
        if (r != nullptr && r[4] != 3) {
            CSprite* score = Main(SFI_SCORE + i);
            Open(score);
            Digits(score, 2, 3, std::abs(r[0]));
            Digits(score, 5, 3, std::abs(r[1]));
            float x = 0, y = 0;
            ElementXY(Main(SFI_SCORE_POS), i, &x, &y);
            PlaceAt(score, x, y);
            Open(Main(SFI_SCORE_FRAME + i));
            PlaceAt(Main(SFI_SCORE_FRAME + i), x, y);
        }
    }
    CloseClassMarks();
    // Only kinds 0-2 lead into a round and need the match title's data. ExitRound frees the bank
    // under the same condition, so the two tests must stay alike.
    if (k <= 2) {
        DataBankMgr_ReqLoad("v2_matchtitle", 0, 0);
    }
}

// The mark of a round: 1 won, 2 lost, 3 draw, 0 not played.
int32_t CStoreFightMenu::RoundMark(int32_t round) const
{
    // The game manager's code is translated here: 0 is a loss (mark 2), 1 a win (mark 1), 2 a draw
    // (mark 3) and 3 not played (mark 0). The mask keeps any other code inside the table.
    constexpr int32_t kMarks[4] = {2, 1, 3, 0};
    const int32_t* r = GameMgr_GetStoreFightResult(round);
    return r != nullptr ? kMarks[r[4] & 3] : 0;
}

// The round rows: round 1's quiz kind with its mark, round 2's (still to come before round 1),
// round 3's question mark; the rounds' result icons after them; the genre warnings.
void CStoreFightMenu::BuildRoundIcons(int32_t k)
{
    CSprite* pos = Main(SFI_ROUND_POS);
    // Clips 2-4 are the slides of the three rounds. All are put back to frame 0, with clip 0 last,
    // and speed 0 holds the sprite there so that its elements serve as fixed row anchors until
    // SlideRound starts it.
    for (const int32_t clip : {2, 3, 4, 0}) {
        EvaluateClip(pos, clip, 0.0f);
    }
    if (pos != nullptr) {
        pos->SetSpeed(0.0f);
    }
    for (int32_t i = 0; i < SF_ROUND_ICONS; ++i) {
        Hide(Item(SF_GROUP_ICONS, i));
    }
    const auto open = [&](int32_t index, int32_t element, float delay) {
        CSprite* icon = Item(SF_GROUP_ICONS, index);
        Open(icon);
        float x = 0.0f, y = 0.0f;
        ElementXY(pos, element, &x, &y);
        PlaceAt(icon, x, y);
        if (icon != nullptr) {
            icon->SetDelay(delay);
        }
        return icon;
    };
    constexpr int32_t kMarkClips[4] = {0, 5, 7, 6};
    const int32_t first = RoundMark(0);
    // An icon's index is SF_ROUND_ROW times the round plus its quiz kind, so each round has a full
    // row of icons of which one opens, and its anchor element is the round plus 1.
    CSprite* one = open(Game_GetVsQuizKind(0), 1, 0.0f);
    if (first != 0) {
        // Clips 5, 7 and 6 stamp a win, a loss and a draw on round 1's icon, before clip 0 starts
        // the opening.
        EvaluateClip(one, kMarkClips[first], 0.0f);
        one->SetClip(0);
        one->SetFrame(0.0f);
    }
    CSprite* two = open(SF_ROUND_ROW + Game_GetVsQuizKind(1), 2, 10.0f);
    if (k == 0 && two != nullptr) {
        // Before round 1 the second icon goes straight to clip 4 at a very late frame, and the
        // waiting state keeps UpdateRoundIcons, which looks for opening icons, from switching it
        // to its loop.
        two->SetClip(4);
        two->SetFrame(999.0f);
        State(two) = SFS_WAITING;
    }
    open(SF_ROUND_QUESTION, 3, 20.0f);
    constexpr float kResultFrames[4] = {0.0f, 0.0f, 2.0f, 1.0f};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t mark = RoundMark(i);
        CSprite* result = Main(SFI_RESULT_ICON + i);
        if (mark == 0 || result == nullptr) {
            continue;
        }
        Open(result);
        EvaluateClip(result, 2, kResultFrames[mark]);
        result->SetClip(0);
        result->SetFrame(0.0f);
        result->SetDelay(30.0f + 10.0f * float(i));
    }
    const int32_t index = k % 10;
    for (int32_t i = 0; i < 2; ++i) {
        // A warning for quiz kind 3 appears just for rounds still to come. With k = 1, one round
        // is played, so round 1 fails 1 < 1 and round 2 passes 1 < 2. The third round's warning
        // waits for its quiz kind to show in UpdateRoundIcons.
        if (Game_GetVsQuizKind(i) == 3 && index < i + 1) {
            Open(Main(SFI_GENRE_WARNING + i));
            PlaceAt(Main(SFI_GENRE_WARNING + i), 0.0f, -90.0f);
        }
    }
}

// Each frame: the results sound as their icons come (only the round just played), the icons stand
// in their rows (the current round's on the slide's anchor once it is up), opened icons loop.
void CStoreFightMenu::UpdateRoundIcons(int32_t k)
{
    constexpr const char* kSounds[4] = {nullptr, "se/shop_win.adx", "se/shop_lose.adx", "se/shop_draw.adx"};
    constexpr int32_t kColumns[4] = {0, 495, 493, 492};
    const int32_t index = k % 10;
    for (int32_t i = 0; i < 3; ++i) {
        CSprite* result = Main(SFI_RESULT_ICON + i);
        // The icons come in 10 frames apart, and each is handled once, when its delay has run out,
        // because its state then turns idle. The sound goes to round index - 1, the latest played:
        // k = 12 sounds round 2 and leaves round 1 silent.
        if (Visible(result) && State(result) == SFS_OPENING && result->GetDelay() <= 0.0f) {
            const int32_t mark = RoundMark(i);
            if (i == index - 1 && mark != 0) {
                Se(kSounds[mark], kColumns[mark]);
            }
            State(result) = SFS_IDLE;
        }
    }
    CSprite* pos = Main(SFI_ROUND_POS);
    CSprite* anchor = Item(SF_GROUP_ICONS, SF_ROUND_ANCHOR);
    for (int32_t e = 0; e < 3; ++e) {
        // The slide anchor shares the icon group, so the last row is cut off before
        // SF_ROUND_ANCHOR to keep the anchor from being treated as an icon.
        for (int32_t i = SF_ROUND_ROW * e; i < std::min(SF_ROUND_ROW * (e + 1), SF_ROUND_ANCHOR); ++i) {
            CSprite* icon = Item(SF_GROUP_ICONS, i);
            if (!Visible(icon)) {
                continue;
            }
            float x = 0.0f, y = 0.0f;
            // The slide sprite counts its elements from the other end: round 1 uses element 2 of
            // it and round 3 element 0, against elements 1 and 3 of the resting rows. Kinds 12 and
            // 13 match no row, so their icons stay at rest.
            const bool onAnchor = Visible(anchor) && e == k;
            ElementXY(onAnchor ? anchor : pos, onAnchor ? 2 - e : e + 1, &x, &y);
            PlaceAt(icon, x, y);
            icon->SetPriority(e == k && icon->GetClip() == 2 ? 4000 : 4006);
            // The question marks (the last of each row) stand as they opened.
            if (i % SF_ROUND_ROW != SF_ROUND_ROW - 1 && State(icon) == SFS_OPENING && icon->IsEnd()) {
                icon->SetClip(3);
                icon->SetFrame(0.0f);
                icon->SetLoop(1);
                State(icon) = SFS_IDLE;
            }
        }
    }
    for (int32_t i = 0; i < 3; ++i) {
        CSprite* warning = Main(SFI_GENRE_WARNING + i);
        if (Visible(warning) && State(warning) == SFS_OPENING && warning->IsEnd()) {
            warning->SetPriority(4004);
            warning->SetClip(2);
            warning->SetFrame(0.0f);
            warning->SetLoop(1);
            State(warning) = SFS_IDLE;
        }
    }
    // Before the third round its quiz kind shows in place of the question mark.
    if ((k == 2 || k == 13) && PageEvent(150.0f)) {
        // The question mark takes the third row's place until frame 150, then closes and the icon
        // of the real quiz kind opens in that row.
        Close(Item(SF_GROUP_ICONS, SF_ROUND_QUESTION));
        const int32_t kind = Game_GetVsQuizKind(2);
        CSprite* three = Item(SF_GROUP_ICONS, 2 * SF_ROUND_ROW + kind);
        Open(three);
        if (kind == 3) {
            Open(Main(SFI_GENRE_WARNING + 2));
            PlaceAt(Main(SFI_GENRE_WARNING + 2), 0.0f, -90.0f);
        }
    }
}

// The rows slide: the current round's icon stays on the slide's anchor, the rest close.
void CStoreFightMenu::SlideRound(int32_t k)
{
    for (int32_t e = 0; e < 3; ++e) {
        for (int32_t i = SF_ROUND_ROW * e; i < std::min(SF_ROUND_ROW * (e + 1), SF_ROUND_ANCHOR); ++i) {
            CSprite* icon = Item(SF_GROUP_ICONS, i);
            if (!Visible(icon)) {
                continue;
            }
            // The playing state matters: UpdateRoundIcons moves opening icons on to their loop, so
            // this one can run its slide through clip 2 and keep the lower priority tied to that
            // clip.
            if (e == k) {
                icon->SetClip(2);
                icon->SetFrame(0.0f);
                icon->SetLoop(0);
                State(icon) = SFS_PLAYING;
            } else {
                Close(icon);
            }
        }
    }
    Se("se/VS_slide.adx", 364);
    if (CSprite* pos = Main(SFI_ROUND_POS)) {
        // Rounds 1-3 have slide clips 2-4, so k must be 0-2 here. The speed goes back to 1 because
        // BuildRoundIcons had stopped this sprite.
        pos->SetClip(k + 2);
        pos->SetFrame(0.0f);
        pos->SetSpeed(1.0f);
    }
    Open(Item(SF_GROUP_ICONS, SF_ROUND_ANCHOR));
    for (int32_t i = 0; i < 3; ++i) {
        Close(Main(SFI_GENRE_WARNING + i));
        Close(Main(SFI_SCORE + i));
    }
}

void CStoreFightMenu::UpdateRound()
{
    const int32_t k = RoundKind();
    if (m_fResendTimer != 0.0f) {
        const float before = m_fResendTimer;
        m_fResendTimer += FrameTimer_GetFrameDelta();
        // Comparing the time before and after the step fires this once, whatever the frame length.
        // Rounds 2 and 3 change the music just after the slide; round 1 leaves the music alone.
        if ((k == 1 || k == 2) && before <= 11.0f && m_fResendTimer > 11.0f) {
            SoundMgr_StopBgm();
            SoundMgr_PlayBgm(110);
        }
    }
    if (k < 10) {
        if (PageEvent(420.0f)) {
            SlideRound(k);
            m_fResendTimer = 0.01f;
            if (k <= 2) {
                const int32_t kind = Game_GetVsQuizKind(k);
                // The match title takes its record by address (title type 2, the round, the
                // quiz type, stage, number, 0, floor), read at once by its start.
                const int32_t title[7] = {2, k + 1, kind == 2 ? 0 : kind, 0, 0, 0, 0};
                ScrDspMgr_RequestP(kRoundTitleSlot, SCRDSP_START, title);
            }
        }
        // Pages that lead into a round stay 180 frames beyond the slide for the round title; the
        // closing kinds end at 420 without sliding. The flag is written from 0 only, so a value
        // set elsewhere is kept.
        if (m_fPageTime >= 600.0f && m_aPageDone[m_iPage] == 0) {
            m_aPageDone[m_iPage] = 1;
        }
    } else if (m_fPageTime >= 420.0f) {
        m_aPageDone[m_iPage] = 1;
    }
    UpdateRoundIcons(k);
    UpdateRoundInfo(k);
}

// The round info after its opening: the variant the results so far call for (8, 9, 10; after round
// 1 by its result, after round 2 by both), its clip 1, then the variant's sound and picture.
void CStoreFightMenu::UpdateRoundInfo(int32_t k)
{
    CSprite* info = Main(SFI_ROUND_INFO);
    if (!Visible(info)) {
        return;
    }
    if (State(info) == SFS_OPENING && info->GetFrame() >= 80.0f) {
        info->SetSpeed(1.0f);
        State(info) = SFS_IDLE;
        constexpr int32_t WON = 1, LOST = 2, DRAW = 3;
        const int32_t one = RoundMark(0), two = RoundMark(1);
        if (k == 1) {
            // A draw in round 1 keeps the variant at the 0 set on entry, and then neither a sound
            // nor a new picture follows clip 1.
            m_iRoundVariant = one == WON ? 8 : one == LOST ? 9 : m_iRoundVariant;
        } else if (k == 2) {
            struct Row {
                int32_t one, two, variant; // two 0: any other
            };
            constexpr Row kRows[] = {{LOST, DRAW, 9}, {LOST, 0, 8},    {WON, DRAW, 10},
                                     {WON, 0, 8},     {DRAW, WON, 10}, {DRAW, LOST, 9}};
            m_iRoundVariant = 8;
            for (const Row& r : kRows) {
                // The first matching row wins, so rows naming round 2's result stand before the
                // one that accepts any. Lost then draw gives 9, while lost then won falls to the
                // second row and gives 8. Two draws match no row and keep the default 8.
                if (r.one == one && (r.two == two || r.two == 0)) {
                    m_iRoundVariant = r.variant;
                    break;
                }
            }
        }
        info->SetClip(1);
        info->SetFrame(0.0f);
        info->SetLoop(0);
        // This flag separates the two stages: the new picture waits until clip 1 has ended and is
        // then set once.
        m_iRoundInfoVariantDue = 1;
    } else if (m_iRoundInfoVariantDue != 0 && info->GetClip() == 1 && info->IsEnd()) {
        m_iRoundInfoVariantDue = 0;
        if (m_iRoundVariant == 9) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_22.adx", 1, 21, 512.0f, 0);
        } else if (m_iRoundVariant == 8 || m_iRoundVariant == 10) {
            Se("se/PX_Title.adx", 214);
        }
        if (m_iRoundVariant >= 8 && m_iRoundVariant <= 10) {
            // Variants 8, 9 and 10 are frames 1, 2 and 3 of the picture clip, whose frame 0 was
            // set when the page opened. Clip 0 then plays from the start with the new picture.
            EvaluateClip(info, 2, float(m_iRoundVariant - 7));
            info->SetClip(0);
            info->SetFrame(0.0f);
        }
    }
}

void CStoreFightMenu::DrawRound() { DrawRecordTitle(); }

void CStoreFightMenu::ExitRound()
{
    // Both ranges depend on the enum order: history to draw, and round info to the third result
    // icon. A new item placed between those ends would be hidden here too.
    for (int32_t i = SFI_HISTORY; i <= SFI_DRAW; ++i) {
        Hide(Main(i));
    }
    for (int32_t i = SFI_ROUND_INFO; i <= SFI_RESULT_ICON + 2; ++i) {
        Hide(Main(i));
    }
    for (int32_t i = 0; i < SF_ROUND_ICONS; ++i) {
        Hide(Item(SF_GROUP_ICONS, i));
    }
    for (int32_t i : {SFI_RECORD_WINDOW, SFI_TITLE_FADE, SFI_PLATE_L, SFI_PLATE_R, SFI_CLASS_L, SFI_CLASS_R,
                      SFI_CLASS_RIVAL, SFI_CLASS_EXRIVAL}) {
        Hide(Main(i));
    }
    ReleasePlate(0);
    ReleasePlate(1);
    SetMatchPose(SF_NO_POSE);
    ChrMgr_SetPerSeatLayer(1);
    ChrMgr_ReleaseScene(2);
    // RoundKind is worked out again from m_iPage, so m_iPage must still name the round page when
    // this runs; otherwise the bank's request and free no longer match.
    if (RoundKind() <= 2) {
        Display(kRoundTitleSlot, SCRDSP_STOP);
        DataBankMgr_ReqFree("v2_matchtitle", 0);
    }
}

// ---- pages 10, 11: the VS intro

void CStoreFightMenu::EnterVsIntro()
{
    LoadComRecord();
    DataBankMgr_ReqLoad("vs3", 0, 0);
    ChrMgr_SetPerSeatLayer(0);
    ChrMgr_SetSeatLighting(1, -1);
    ShowNamePlates(1, 3);
    // Clearing this lets UpdateVsIntro set the scene up once more for this visit.
    m_iVsModelsReady = 0;
    DeleteSeatModels();
    LoadMotionSets();
}

void CStoreFightMenu::UpdateVsIntro()
{
    // Nothing starts until the VS data is in, and after one success the rest is skipped, so the
    // random choice below is made a single time per intro.
    if (m_iVsDataReady == 0 || m_iVsModelsReady != 0) {
        return;
    }
    const bool motions = MotionSetsLoaded();
    // The tests run in this order so that the seat scenes are asked for once the motions and both
    // characters are ready. Any failure simply retries next frame.
    if (!motions || !ChrMgr_IsReady(0) || !ChrMgr_IsReady(1) || !BuildSeatModels(2)) {
        return;
    }
    // Each seat's character layer (and its second one) with the motion variant: the own seat varies
    // half the time where its avatar can (the default scene of an avatar without accessory), the
    // rival's only where the own did not.
    const int32_t g = ChrMgr_UsesDefaultScene(0) == 0 ? 1 : jbRandomInt(100) < 50 ? 2 : 1;
    // At most one seat varies. If both use the default scene, the own seat gets variant 2 half the
    // time, the rival in about a quarter of intros, and neither in the remaining quarter.
    const int32_t h = ChrMgr_UsesDefaultScene(1) != 0 && jbRandomInt(100) <= 49 && g != 2 ? 2 : 1;
    const int32_t chara[2] = {Game_GetMyCharaNo(), Game_GetRivalCharaNo()};
    const int32_t values[2] = {g, h};
    for (int32_t seat = 0; seat < 2; ++seat) {
        CAnimTrack* t = m_pSeatTracks[seat];
        if (t == nullptr) {
            continue;
        }
        // Layers depend on the seat and on whether the character number is below 5. Character 3 in
        // seat 0 uses layers 1 and 11; character 7 in seat 1 uses 4 and 14. Layer 6 runs in both
        // seats.
        const int32_t first = chara[seat] < 5 ? 1 + 2 * seat : 2 + 2 * seat;
        const int32_t second = chara[seat] < 5 ? 11 + 2 * seat : 12 + 2 * seat;
        for (int32_t layer : {6, first, second}) {
            t->SetLayerActive(layer, 1);
        }
        t->SetElementValue(6, 1, 0);
        t->SetElementValue(first, 1, values[seat]);
        t->SetElementValue(second, 1, 0);
    }
    m_iVsModelsReady = 1;
}

void CStoreFightMenu::ExitVsIntro()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    ChrMgr_SetSeatLighting(0, -1);
    ChrMgr_SetPerSeatLayer(1);
    ChrMgr_ReleaseScene(2);
    DeleteSeatModels();
    DataBankMgr_ReqFree("vs3", 0);
    // Without this reset the next intro would build its scenes before its own bank had loaded.
    m_iVsDataReady = 0;
    Hide(Main(SFI_PLATE_L));
    Hide(Main(SFI_PLATE_R));
    ReleasePlate(0);
    ReleasePlate(1);
}

void CStoreFightMenu::EnterLeaveVs()
{
    // This takes the stage tracks with it. A later SetMatchPose loads the stage again by itself,
    // so the following pages need no separate step for it.
    DeleteMatchModel();
    LoadComRecord();
    ShowNamePlates(1, 3);
}

void CStoreFightMenu::ExitLeaveVs()
{
    Hide(Main(SFI_PLATE_L));
    Hide(Main(SFI_PLATE_R));
    ReleasePlate(0);
    ReleasePlate(1);
}

// ---- page 12: the total result

void CStoreFightMenu::ShowTotalResult()
{
    // The total page's parts and both display slots are stopped first, so the board and its marks
    // open from the beginning. The marks then come in 20 frames apart, starting at 45.
    for (int32_t i = 0; i < 4; ++i) {
        Hide(Item(SF_GROUP_TOTAL, i));
    }
    Display(kResultSlot, SCRDSP_STOP);
    Display(kWinSlot, SCRDSP_STOP);
    Open(Item(SF_GROUP_TOTAL, 0));
    constexpr float kDelays[3] = {45.0f, 65.0f, 85.0f};
    for (int32_t i = 0; i < 3; ++i) {
        CSprite* mark = Item(SF_GROUP_TOTAL, 1 + i);
        Open(mark);
        EvaluateClip(mark, m_aRoundMarks[i] + 2, 0.0f);
        if (mark != nullptr) {
            mark->SetClip(0);
            mark->SetFrame(0.0f);
            mark->SetDelay(kDelays[i]);
        }
    }
}

void CStoreFightMenu::EnterTotal()
{
    LoadComRecord();
    // A value above SF_DRAW means the match has not been decided, so it is worked out from the
    // round marks. It must be settled before the counters and before it indexes the pose table
    // below.
    if (m_iMatchResult > SF_DRAW) {
        m_iMatchResult = StoreFight_MatchResult(m_aRoundMarks);
    }
    CConfigMgr::CountStoreFightMenu(m_iMatchResult);
    for (int32_t i = 0; i < 3; ++i) {
        // Marks of 3 and up are rounds that were not played, so their quiz kind is not counted.
        if (m_aRoundMarks[i] < 3) {
            CConfigMgr::CountStoreFightOpponent(Game_GetVsQuizKind(i));
        }
    }
    if (!HumanRival()) {
        CConfigMgr::CountStoreFightRecord(m_iMatchResult, m_iCpuLevel);
    }
    ShowTotalResult();
    if (!StoreEvent()) {
        ShowRecordWindow(false);
    } else {
        ShowNamePlates(0, 3);
    }
    PrepareResultEntry();
    // Each row holds the own pose and the rival's. Row 0 gives poses 8 and 21, which SetMatchPose
    // turns into values 201 and 202; row 1 swaps those values and row 2 gives both sides 203.
    constexpr int32_t kPoses[3][2] = {{8, 21}, {9, 20}, {10, 22}};
    SetMatchPose(kPoses[m_iMatchResult][0]);
    SetMatchPose(kPoses[m_iMatchResult][1]);
    // A straight win or loss looks at the first two rounds alone, and the side that took both gets
    // the extra flag in its info window.
    const bool ownStraight = m_aRoundMarks[0] == SF_WON && m_aRoundMarks[1] == SF_WON;
    const bool rivalStraight = m_aRoundMarks[0] == SF_LOST && m_aRoundMarks[1] == SF_LOST;
    ShowInfoWindow(0, 0, ownStraight ? 1 : 0, 0);
    ShowInfoWindow(1, 0, rivalStraight ? 1 : 0, 1);
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
}

void CStoreFightMenu::UpdateTotal()
{
    for (int32_t i = 0; i < 4; ++i) {
        CSprite* s = Item(SF_GROUP_TOTAL, i);
        if (Visible(s) && State(s) == SFS_OPENING && s->IsEnd()) {
            s->SetClip(i == 0 ? 2 : 1);
            s->SetLoop(1);
            s->SetFrame(0.0f);
            State(s) = SFS_IDLE;
        }
    }
    // Each round's mark stands where the result's elements 0, b, b + 1 and b + 6 add up to (b = 1, 8, 15).
    for (int32_t i = 0; i < 3; ++i) {
        float x = 0.0f, y = 0.0f;
        // One missing element spoils the sum, so the mark keeps its former place for that frame
        // instead of jumping to a partial position.
        bool found = true;
        const int32_t b = 1 + 7 * i;
        for (const int32_t e : {0, b, b + 1, b + 6}) {
            float ex = 0.0f, ey = 0.0f;
            found = found && ElementXY(Item(SF_GROUP_TOTAL, 0), e, &ex, &ey);
            x += ex;
            y += ey;
        }
        if (found) {
            PlaceAt(Item(SF_GROUP_TOTAL, 1 + i), x, y);
        }
    }
    if (PageEvent(30.0f)) {
        Display(kResultSlot, SCRDSP_START, m_iMatchResult);
        if (m_iMatchResult == SF_WON) {
            Display(kWinSlot, SCRDSP_START, 1);
            QuizBgm_Play(9);
            // Set on a win only, this keeps the event at frame 300 from replacing the winner's
            // music with track 113. A draw starts the result display but not the win slot.
            m_iBgmStep = 1;
        } else if (m_iMatchResult == SF_LOST) {
            Display(kWinSlot, SCRDSP_START, 0);
            SoundMgr_PlayBgm(88);
        } else {
            SoundMgr_PlayBgm(94);
        }
    }
    if (!StoreEvent() && PageEvent(120.0f)) {
        ShowRecordWindow(false);
        Se("se/panel_open.adx", 456);
    }
    // The skip opens 12 frames after the record window, or at 300 in a store event. Its target of
    // 470 lies before the closing event at 480, so a skipped page still plays its way out until
    // 540.
    SkipAt(StoreEvent() ? 300.0f : 132.0f, 470.0f);
    if (PageEvent(300.0f) && m_iBgmStep == 0) {
        SoundMgr_PlayBgm(113);
    }
    if (PageEvent(480.0f)) {
        Close(Item(SF_GROUP_TOTAL, 0));
        Display(kResultSlot, SCRDSP_CHANGE, -1);
        Display(kWinSlot, SCRDSP_CHANGE, -1);
        CloseInfo(-1);
        Se("se/slide_out.adx", 499);
    }
    if (m_fPageTime >= 540.0f) {
        FinishPage(12, 1);
    }
}

void CStoreFightMenu::ExitTotal()
{
    SkipBar_Close(0);
    GuideMgr_FadeOut();
    for (int32_t i = 0; i < 4; ++i) {
        Hide(Item(SF_GROUP_TOTAL, i));
    }
    Display(kResultSlot, SCRDSP_STOP);
    Display(kWinSlot, SCRDSP_STOP);
    StoreFightMenu_HideHandicapWindows();
}

// ---- page 13: the class change

void CStoreFightMenu::EnterClassChange()
{
    const int32_t cls = StoreFight_Classify(m_Pairing.Win, m_Pairing.Lose, m_Pairing.Draw);
    Hide(Main(SFI_CLASSGET_BG));
    Hide(Main(SFI_CLASSGET));
    if (m_pNameTexture != nullptr) {
        TextTexture_Release(m_pNameTexture);
    }
    if (cls == m_iClass) {
        // An unchanged class jumps the clock straight to the value UpdateClassChange tests first,
        // so the page ends before any of its events. A page with a real change finishes at 360 and
        // does not get that far.
        m_fPageTime = 1359.0f;
        m_iPanelIn = 0;
        if (HumanRival()) {
            ShowClassMarks();
        }
        return;
    }
    m_iClass = cls;
    // The two rival classes place their title 88 lower. DrawClassChange adds the same 88 to the
    // name's height, from 282 to 370, and the two must agree or the name leaves its banner.
    const float y = cls >= STOREFIGHT_CLASS_RIVAL ? 88.0f : 0.0f;
    Open(Main(SFI_CLASSGET_BG));
    PlaceAt(Main(SFI_CLASSGET_BG), 0.0f, y);
    CSprite* get = Main(SFI_CLASSGET);
    Open(get);
    EvaluateClip(get, 2, float(StoreFight_TitleFrame(cls)));
    if (get != nullptr) {
        get->SetClip(0);
        get->SetFrame(0.0f);
    }
    PlaceAt(get, 0.0f, y);
    if (m_pNameTexture == nullptr) {
        m_pNameTexture = new CTextTexture{};
    }
    TextTexture_Init(m_pNameTexture, 480, 64);
    char name[STOREFIGHT_NAME_BYTES + 1] = {};
    strncpy(name, StoreFight_NameOf(m_pRival), STOREFIGHT_NAME_BYTES);
    TextTexture_SetText(m_pNameTexture, 1, name, 60.0f);
}

void CStoreFightMenu::UpdateClassChange()
{
    if (m_fPageTime >= 1359.0f) {
        FinishPage(13, 1);
        return;
    }
    if (PageEvent(150.0f)) {
        if (HumanRival()) {
            ShowClassMarks();
        }
        // File and column both go up with the class: class 3 plays 200000029 with column 29. The
        // clamp keeps a class outside 0-6 within the voice table.
        Voice(kClassVoices[std::clamp(m_iClass, 0, STOREFIGHT_CLASSES - 1)], 26 + std::clamp(m_iClass, 0, 6));
        Se("se/kaku_hendo.adx", 436);
    }
    if (PageEvent(330.0f)) {
        Close(Main(SFI_CLASSGET_BG));
        Close(Main(SFI_CLASSGET));
        m_iPanelIn = 0;
    }
    if (m_fPageTime >= 360.0f) {
        FinishPage(13, 1);
    }
    // The class title glints now and then once it stands.
    CSprite* get = Main(SFI_CLASSGET);
    // Each time the glint ends it is started over with a new pause of 30 to 59 frames. The closing
    // state is left out, so the clip played on the way out is not interrupted.
    if (Visible(get) && (State(get) == SFS_OPENING || State(get) == SFS_IDLE) && get->IsEnd()) {
        get->SetClip(3);
        get->SetFrame(0.0f);
        get->SetLoop(0);
        get->SetDelay(30.0f + float(jbRandomInt(30)));
        State(get) = SFS_IDLE;
    }
}

void CStoreFightMenu::DrawClassChange()
{
    CSprite* bg = Main(SFI_CLASSGET_BG);
    if (m_pNameTexture == nullptr || !Visible(bg)) {
        return;
    }
    const float lift = m_iClass >= STOREFIGHT_CLASS_RIVAL ? 88.0f : 0.0f;
    // The depth follows the banner's sprite priority in steps of 0.0001, which ties the text to
    // the banner: priority 54 gives -1.01 - 50 * 0.0001 = -1.015.
    const float depth = -1.01f - float(bg->GetPriority() - 4) * 0.0001f;
    TextTexture_Draw(m_pNameTexture, 512.0f, 282.0f + lift, depth, 1, 1, 0);
}

void CStoreFightMenu::ExitClassChange()
{
    Hide(Main(SFI_CLASSGET_BG));
    Hide(Main(SFI_CLASSGET));
    if (m_pNameTexture != nullptr) {
        TextTexture_Release(m_pNameTexture);
        delete m_pNameTexture;
        m_pNameTexture = nullptr;
    }
}

// ---- page 15: the closing poses, page 16: the continue prompt

void CStoreFightMenu::EnterClosing()
{
    // The own pose comes first, the rival's second. Row 0 plays values 211 and 212, row 1 the
    // reverse, and row 2 gives both 213.
    constexpr int32_t kPoses[3][2] = {{11, 24}, {12, 23}, {13, 25}};
    const int32_t r = std::clamp(m_iMatchResult, 0, 2);
    SetMatchPose(kPoses[r][0]);
    SetMatchPose(kPoses[r][1]);
    CloseClassMarks();
    CloseRecordWindow(false);
}

void CStoreFightMenu::ExitClosing()
{
    ShowRecordWindow(false);
    App_Links().ChrTrunkMgr_End();
    const int32_t r = std::clamp(m_iMatchResult, 0, 2);
    constexpr int32_t kFirst[3] = {14, 15, 16};
    SetMatchPose(kFirst[r]);
    // After beating a CPU with m_iComFlag at 0, pose 34 resets the rival's extra layers instead of
    // playing a losing pose, because EnterContinue puts the next CPU in that place. Otherwise the
    // rival gets value 222 after an own win, 221 after a loss and 223 after a draw.
    const int32_t second = r == 0 ? (HumanRival() || m_iComFlag != 0 ? 27 : 34) : r == 1 ? 26 : 28;
    SetMatchPose(second);
}

void CStoreFightMenu::EnterContinue()
{
    App_Links().ChrTrunkMgr_End();
    if (RivalIsCpu() && m_iComFlag == 0 && m_pOwn != nullptr && m_pRival != nullptr) {
        const int32_t level = StoreFight_CpuLevelOf(m_pOwn->m_ICCardData.m_StoreFight.CpuLevel);
        if (level != m_iCpuLevel) {
            // When the level stored in the own player's data no longer matches the one just
            // played, the rival is made anew at that level, so the plate built further down shows
            // the next opponent.
            m_pRival->MakeCpuPlayer(level);
        }
    }
    GuideMgr_FadeOut();
    m_iPanelIn = 1;
    const bool marks = Visible(Main(SFI_CLASS_L)) || Visible(Main(SFI_CLASS_R)) || Visible(Main(SFI_CLASS_RIVAL)) ||
                       Visible(Main(SFI_CLASS_EXRIVAL));
    // Marks that are already up are left alone, since showing them again would restart their
    // opening.
    if (!marks && HumanRival()) {
        ShowClassMarks();
    }
    const int32_t r = std::clamp(m_iMatchResult, 0, 2);
    if (HumanRival()) {
        Open(Main(SFI_CONT_CONTINUE));
        PlaceAt(Main(SFI_CONT_CONTINUE), 0.0f, -100.0f);
        const Line voices[3] = {
            {"system_mirk/200000065.adx", 65}, {"system_mirk/200000063.adx", 63}, {"system_mirk/200000064.adx", 64}};
        Voice(voices[r].path, voices[r].column);
        constexpr int32_t kItems[3] = {SFI_CONT_SMASH, SFI_CONT_REVENGE, SFI_CONT_DECISION};
        CSprite* s = Main(kItems[r]);
        Open(s);
        PlaceAt(s, 0.0f, -100.0f);
        if (s != nullptr) {
            s->SetDelay(40.0f);
        }
        return;
    }
    Voice("system_mirk/400000015.adx", 343);
    Open(Main(SFI_CONT_CPU));
    PlaceAt(Main(SFI_CONT_CPU), 0.0f, -36.0f);
    if (r == SF_WON && m_iComFlag == 0) {
        Open(Main(SFI_CONT_NEXTCPU));
        PlaceAt(Main(SFI_CONT_NEXTCPU), 48.0f, -128.0f);
        ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
        // The next CPU's character from the raised level.
        CpuParam_Load(1);
        uint8_t data[28] = {};
        ChrCosMgr_GetDefaultChrData(4, data);
        // The row comes from the level in the player's data, not from m_iCpuLevel, which still
        // holds the level just played.
        const int32_t row = m_pOwn != nullptr ? StoreFight_CpuLevelOf(m_pOwn->m_ICCardData.m_StoreFight.CpuLevel) : 0;
        const int32_t p = CpuParam_GetRowValue(row, 1);
        // The last digit of the row's value splits into a group (0-4 or 5-9) and a number from 1
        // to 5 within it. A value ending in 7 gives group 1 and number 3; one ending in 4 gives
        // group 0 and number 5.
        data[0] = uint8_t(p % 10 > 4 ? 1 : 0);
        data[1] = data[9] = uint8_t((p % 10) % 5 + 1);
        data[6] = 10;
        ChrMgr_SetCustomData(1, data);
        ChrMgr_SetCharacter(1);
        CpuParam_Load(0);
        // The mask 2 rebuilds the right plate alone, after the rival was replaced, and the own
        // plate keeps standing.
        ShowNamePlates(0, 2);
        // Pose 2 restarts the rival's stage layer for the new character and resets its alpha; pose
        // 34 then clears the extra layers left from the match. UpdateContinue brings the character
        // up with pose 33 at frame 20.
        SetMatchPose(2);
        SetMatchPose(34);
    }
}

void CStoreFightMenu::UpdateContinue()
{
    const int32_t r = std::clamp(m_iMatchResult, 0, 2);
    if (PageEvent(20.0f) && !HumanRival() && r == SF_WON && m_iComFlag == 0) {
        SetMatchPose(33);
        Se("se/Dodai_Up.adx", 231);
    }
    if (PageEvent(90.0f)) {
        // The winner gets value 231 and the loser 232; a draw gives both 233. When a next CPU
        // stands in the rival's place, just the own side moves, with value 241 from pose 32.
        if (r == SF_WON) {
            if (HumanRival() || m_iComFlag != 0) {
                SetMatchPose(17);
                SetMatchPose(30);
            } else {
                SetMatchPose(32);
            }
        } else if (r == SF_LOST) {
            SetMatchPose(18);
            SetMatchPose(29);
        } else {
            SetMatchPose(19);
            SetMatchPose(31);
        }
    }
    // The prompt answered: its parts close once (the flag then stays set as 2 until the page
    // changes); closed again every frame, the record window rebuilt both name plates each frame.
    if (m_iContinueClosed == 1) {
        m_iContinueClosed = 2;
        for (int32_t i :
             {SFI_CONT_CONTINUE, SFI_CONT_SMASH, SFI_CONT_REVENGE, SFI_CONT_DECISION, SFI_CONT_CPU, SFI_CONT_NEXTCPU}) {
            Close(Main(i));
        }
        CloseRecordWindow(false);
        m_iPanelIn = 0;
        CloseClassMarks();
    }
    CSprite* next = Main(SFI_CONT_NEXTCPU);
    if (Visible(next) && State(next) == SFS_OPENING && next->IsEnd()) {
        next->SetClip(2);
        next->SetLoop(0);
        next->SetFrame(0.0f);
        State(next) = SFS_IDLE;
    }
}

void CStoreFightMenu::ExitContinue()
{
    for (int32_t i :
         {SFI_CONT_CONTINUE, SFI_CONT_SMASH, SFI_CONT_REVENGE, SFI_CONT_DECISION, SFI_CONT_CPU, SFI_CONT_NEXTCPU}) {
        Hide(Main(i));
    }
}

// ---- the free functions of the pages

void StoreFightMenu_ShowNamePlate(int32_t side, int32_t close, CPlayerData* player)
{
    CStoreFightMenu* m = StoreFightMenu_Get();
    // Callers may come at a time when no menu exists or its sprites are not created yet; the call
    // then does nothing, as it does for a side other than 0 or 1.
    if (m == nullptr || m->m_iGroupsCreated == 0 || side < 0 || side > 1) {
        return;
    }
    if (player != nullptr) {
        (side == 0 ? m->m_pOwn : m->m_pRival) = player;
    }
    if (close != 0) {
        m->Close(m->Main(SFI_PLATE_L + side));
        m->ReleasePlate(side);
        return;
    }
    // Adding 1 turns the side into the mask ShowNamePlates expects: side 0 gives bit 1 and side 1
    // gives bit 2. That works for these two sides, so the range check above has to stay.
    m->ShowNamePlates(2, side + 1);
}
