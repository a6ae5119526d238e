// doublescontinue.cpp -- the doubles and four-player continue: the group offer with a bar per
// member, the free-continue lottery every cabinet of the match draws alike, the solo offer after a
// declined group offer, the notices, the countdown, the credits and the decision
#include "screens/gameover/doublescontinue.h"

#include <algorithm>

#include "app/config/configmgr.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "app/misc/draw.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/touchpanel.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/internal/continuesave.h"
#include "screens/gameover/internal/resultkit.h"
#include "system/netmgr.h"

using namespace gameover;

namespace {

// Runs a continue screen as a table of phases. The constructor settles the kind of offer, whether
// the links are up and whether the free continue is won; Update then steps the phases from the
// bank's load through intro, notice, offer and countdown to the decision. A declined group offer
// loops back to the notice as a solo offer, so the offer's phases can run twice on one object and
// must reset what the first pass left. The outcome is kept in two file-level variables, because
// the task is gone by the time a caller reads it.
int32_t g_result = DOUBLESCONTINUE_NO;
int32_t g_freeUsed = 0;

constexpr char kBank[] = "continue_doubles";
// Caps the redraws in the four-player lottery, so the loop ends even when CPUs hold all the
// placings it can draw.
constexpr int32_t kRevengeDraws = 9999;
// Compared with the card's Rest in the solo path: above 290 a box opens before the solo offer, and
// at exactly 300 the limit notice takes the offer's place.
constexpr int32_t kRestLimit = 300, kRestWarn = 290;

// Indexed by DoublesContinueSprite, as is kPriorities below, so a new sprite needs its entry at
// the same position in both tables. Bars, credits, badges and shades repeat one animation four
// times, one for each possible member.
const char* const kAnims[DC_SPRITES] = {
    "Wzv3_Continue_Doubles_4P_Title",        "Wzv3_Continue_Doubles_4P_Title_Doubles",
    "Wzv3_Continue_Doubles_4P_Title_4P",     "Wzv3_Continue_Doubles_KojinJuni",
    "Wzv3_Continue_Doubles_4P_Message_01",   "Wzv3_Continue_Doubles_4P_Bar_Pos",
    "Wzv3_Continue_Doubles_4P_Bar",          "Wzv3_Continue_Doubles_4P_Bar",
    "Wzv3_Continue_Doubles_4P_Bar",          "Wzv3_Continue_Doubles_4P_Bar",
    "Wzv3_Continue_Doubles_4P_Bar_Credits",  "Wzv3_Continue_Doubles_4P_Bar_Credits",
    "Wzv3_Continue_Doubles_4P_Bar_Credits",  "Wzv3_Continue_Doubles_4P_Bar_Credits",
    "Wzv3_Continue_Doubles_4P_Bar_Bonus",    "Wzv3_Continue_Doubles_4P_Bar_Bonus",
    "Wzv3_Continue_Doubles_4P_Bar_Bonus",    "Wzv3_Continue_Doubles_4P_Bar_Bonus",
    "Wzv3_Continue_Doubles_4P_Bar_Darker",   "Wzv3_Continue_Doubles_4P_Bar_Darker",
    "Wzv3_Continue_Doubles_4P_Bar_Darker",   "Wzv3_Continue_Doubles_4P_Bar_Darker",
    "Wzv3_Continue_Doubles_4P_Window",       "Wzv3_Continue_Doubles_4P_Button_Yes",
    "Wzv3_Continue_Doubles_4P_Button_No",    "Wzv3_Continue_Doubles_4P_Continue_Ballon",
    "Wzv3_Continue_Doubles_4P_Bonus_Effect", "Wzv3_Continue_Doubles_4P_Timer",
    "Wzv3_Continue_Doubles_4P_InfoS",        "Wzv3_Continue_Doubles_4P_InfoD"};
const int32_t kPriorities[DC_SPRITES] = {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000,
                                         4998, 4998, 4998, 4998, 4996, 4996, 4996, 4996, 4994, 4994,
                                         4994, 4994, 5000, 4998, 4998, 4992, 4994, 4994, 4994, 4994};

bool IsCpu(int32_t member) { return Game_GetSeatPlayerType(member) == PLAYERTYPE_CPU; }

// Plays clip 0 from its start and queues clip 2 behind it. Auto-hide is left as it was, so a
// sprite that has been through Leave still carries that setting.
void EnterClip(CSprite* s)
{
    s->SetVisible(1);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
}

// Drops the queued clip first, since otherwise clip 2 would follow the leaving clip. Visibility is
// not touched, so calling this on a hidden sprite does not show it.
void Leave(CSprite* s)
{
    s->ClearNextClip();
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

void Channel(CSprite* s, int32_t clip, int32_t frame) { WzMisc::DrawSpriteCell(s, clip, frame); }

// The winner's and the revenge rules' switches: 2 on, 0 the operator's setting.
bool Switch(int32_t table, bool setting) { return table == 2 || (table == 0 && setting); }

// The own member's and the partner's placings, lowest first.
void PairPlacings(int32_t* lo, int32_t* hi)
{
    // Position 0 is the own member and position 1 the partner; they are turned into member numbers
    // because results are kept by member.
    const int32_t own = Game_Get4PResult(Game_PosToMemberNo(0));
    const int32_t partner = Game_Get4PResult(Game_PosToMemberNo(1));
    *lo = std::min(own, partner);
    *hi = std::max(own, partner);
}

} // namespace

// Answers for any placing, not just the own one: the constructor asks for the own placing and
// EnterOffer for every human's bar. Both get the same answer for the same placing, because each
// call starts again from the party seed and makes its draws in the same order.
int32_t DoublesContinue_DrawFree(int32_t kind, int32_t placing)
{
    const bool doubles = kind == DC_KIND_DOUBLES;
    if (doubles) {
        const int32_t partner = Game_PosToMemberNo(1);
        const CPlayerData* own = Game_GetMyPlayerData();
        const CPlayerData* other = Game_GetSeatPlayerData(partner);
        // Doubles qualify only with a human partner whose place id has the same low 16 bits. The
        // comparison is skipped when either player's data is null.
        if (IsCpu(partner) ||
            (own != nullptr && other != nullptr && uint16_t(own->m_iPlaceId) != uint16_t(other->m_iPlaceId))) {
            return 0;
        }
    } else {
        int32_t humans = 0;
        for (int32_t seat = 0; seat < 4; ++seat) {
            humans += Game_GetSeatPlayerType(seat) != PLAYERTYPE_CPU ? 1 : 0;
        }
        // The parameter must be exceeded, not just met: at 1, two humans are needed. This return
        // and the one above come before the seed is changed, so they have nothing to restore.
        if (humans <= GameParam_Get4Local_FreeContinueMustHum(0)) {
            return 0;
        }
    }
    // The match's own stream: every cabinet draws the same; the game's stream is put back after.
    const uint64_t saved = jbSetRandomSeed(Game_GetPartySeed());
    // Drawn before the branches, even if first place makes it needless, so that the later draws
    // fall at the same point of the stream whichever placing is asked about.
    const int32_t r = int32_t(jbRandomInt(100));
    const bool setting = (doubles ? CConfigMgr::GetDoublesContinueBonus() : CConfigMgr::Get4PLocalContinueBonus()) != 0;
    int32_t granted = 0;
    // First place is settled by its switch alone, without a rate. The revenge branch can't grant
    // placing 0: doubles require both placings to be non-zero and the four-player draw starts at
    // 1.
    if (placing == 0 &&
        Switch(doubles ? GameParam_GetW_1stFreeContinue(0) : GameParam_Get4Local_1stFreeContinue(0), setting)) {
        granted = 1;
    } else if (Switch(doubles ? GameParam_GetW_RevengeFreeContinue(0) : GameParam_Get4Local_RevengeFreeContinue(0),
                      setting) &&
               r < (doubles ? GameParam_GetW_RvngFreeContinueRate(0) : GameParam_Get4Local_RvngFreeContinueRate(0))) {
        if (doubles) {
            int32_t lo = 0, hi = 0;
            PairPlacings(&lo, &hi);
            // A pair gets a revenge chance only if neither member came first and the pair result
            // is not 1.
            if (lo != 0 && hi != 0 && Game_GetPairResult() != 1) {
                const int32_t k = int32_t(jbRandomInt(2));
                // One draw picks which of the pair wins. With placings 1 and 3, k = 0 grants
                // placing 1 and k = 1 grants placing 3, so the partners' screens agree on the
                // winner.
                granted = placing == (k == 0 ? lo : hi) ? 1 : 0;
            }
        } else {
            int32_t t = 0;
            for (int32_t n = 0; n < kRevengeDraws; ++n) {
                // The + 1 keeps first place out, leaving placings 1 to 3. If t = 2 belongs to a
                // CPU, the loop draws again until a human's placing comes up or the cap is
                // reached.
                t = int32_t(jbRandomInt(3)) + 1;
                int32_t member = 0;
                for (int32_t m = 0; m < 4; ++m) {
                    member = Game_Get4PResult(m) == t ? m : member;
                }
                if (!IsCpu(member)) {
                    break;
                }
            }
            granted = placing == t ? 1 : 0;
        }
    }
    // Puts the game's stream back where it was, so the lottery doesn't shift the random numbers
    // drawn elsewhere.
    jbSetRandomSeed(saved);
    return granted;
}

void DoublesContinue_Create(PnTask* parent) { CDoublesContinue::Create(parent); }
// The task's absence counts as the end, so this also returns 1 before the screen has been created;
// create it first, then poll.
int32_t DoublesContinue_IsEnd() { return CDoublesContinue::Get() == nullptr ? 1 : 0; }
int32_t DoublesContinue_GetResult() { return g_result; }
// Set only when a won free continue is accepted, and kept after the screen ends until it is
// cleared or the next screen is constructed.
int32_t DoublesContinue_IsFreeContinue() { return g_freeUsed; }
void DoublesContinue_ClearFreeContinue() { g_freeUsed = 0; }
CDoublesContinue* DoublesContinue_Get() { return CDoublesContinue::Get(); }

// Takes the match's results as they stand now: placings, members and the free grant are read once
// here, and the later phases work from these copies. Both results are reset first, so an early end
// reads as a no.
CDoublesContinue::CDoublesContinue(PnTask* parent) : CScreenTask(parent)
{
    TouchArea_Init(&m_Touch);
    CloseSkipBarAtKill();
    g_freeUsed = 0;
    g_result = DOUBLESCONTINUE_NO;
    m_bMaintenance = RebootScheduler_IsMainteTime() != 0 || RebootScheduler_IsCountdown() != 0 ? 1 : 0;
    // Maintenance or a running reboot countdown counts as offline even with the network up.
    // EnterNotice uses m_bMaintenance to tell the cases apart.
    m_bOffline = m_bMaintenance != 0 || NetMgr_GetNetStatus() != 2 || NetMgr_GetServerStatus() != 1 ? 1 : 0;
    m_iKind = Game_GetGameType() == GAMETYPE_SHOP4P ? DC_KIND_FOUR : DC_KIND_DOUBLES;
    m_iOwnPlacing = Game_GetMy4PResult();
    // The offline test comes first, so no lottery is held and no free continue counted without the
    // links.
    m_bFree = m_bOffline == 0 && DoublesContinue_DrawFree(m_iKind, m_iOwnPlacing) != 0 ? 1 : 0;
    if (m_bFree != 0) {
        // Counted when the grant is won, before the player has answered the offer.
        CConfigMgr::CountFreeContinue(m_iKind == DC_KIND_DOUBLES ? 1 : 0, m_iOwnPlacing != 0 ? 1 : 0);
    }
    TouchArea_SetGroup(&m_Touch, "gameover/continue_doubles");
    // The character trunk is created under the parent's parent where there is one, otherwise under
    // the parent itself.
    PnTask* grand = parent != nullptr && parent->GetParent() != nullptr ? parent->GetParent() : parent;
    if (m_iKind == DC_KIND_DOUBLES) {
        m_iTitle = DC_TITLE_DOUBLES;
        // First element of the DC_BARPOS sprite that holds a bar: two bars use elements 2 and 3,
        // four bars use 5 to 8.
        m_iFirstElement = 2;
        m_iCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            m_aMember[i] = Game_PosToMemberNo(i);
            m_aPlacing[i] = Game_Get4PResult(m_aMember[i]);
        }
        // Bars run from the better placing down. Index 0 starts as the own member, so a swap moves
        // the own bar to 1: own placing 2 and partner 0 give the partner bar 0 and the own member
        // bar 1.
        if (m_aPlacing[0] > m_aPlacing[1]) {
            std::swap(m_aPlacing[0], m_aPlacing[1]);
            std::swap(m_aMember[0], m_aMember[1]);
            m_iOwnBar = 1;
        }
        ChrTrunkMgr_Create(grand, 2);
    } else {
        m_iTitle = DC_TITLE_FOUR;
        ChrTrunkMgr_Delete();
        ChrTrunkMgr_Create(grand, 1);
        m_iFirstElement = 5;
        // With four bars the bar's index is the placing itself, so the own placing also names the
        // own bar.
        m_iOwnBar = m_iOwnPlacing;
        m_iCount = 4;
        for (int32_t i = 0; i < 4; ++i) {
            m_aPlacing[i] = i;
            // Member 0 stands in if no result matches this placing.
            m_aMember[i] = 0;
            for (int32_t m = 0; m < 4; ++m) {
                m_aMember[i] = Game_Get4PResult(m) == i ? m : m_aMember[i];
            }
        }
    }
    Go(DCSTATE_LOAD);
}

CDoublesContinue::~CDoublesContinue()
{
    CloseDialog(&m_pDialog);
    TouchArea_Destroy(&m_Touch);
}

// The base frees the bank and closes the skip bar.
void CDoublesContinue::Kill()
{
    CloseDialog(&m_pDialog);
    CScreenTask::Kill();
}

// Closes the dialog before opening another, because m_pDialog is the only pointer to it and
// overwriting it would lose the old one.
void CDoublesContinue::Box(int32_t number)
{
    CloseDialog(&m_pDialog);
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, 1, number, 3000, nullptr, 0);
}

// Must wait for the bank, since the sprites take their data from it. Update and Draw leave the
// sprites alone until m_bBuilt is set.
void CDoublesContinue::Build()
{
    for (int32_t i = 0; i < DC_SPRITES; ++i) {
        const std::string anim = std::string(kBank) + "/PXA/" + kAnims[i];
        SetupSprite(&m_Sprites[i], "continue_doubles/PXC/Wzv3_Continue_Doubles_4P", anim.c_str(),
                    "continue_doubles/TEX/Wzv3_Continue_Doubles_4P", 0, kPriorities[i]);
        m_Sprites[i].SetLoop(0);
    }
    m_bBuilt = 1;
}

// Also true for the solo offer with the links down: that offer can still be paid for, while an
// offline group offer can't be accepted. It therefore tells whether credits matter, not whether
// the network is up.
bool CDoublesContinue::Online() const { return m_bOffline == 0 || m_iKind == DC_KIND_SOLO; }

// ---- the states

// The rows of 0 frames wait: for the bank, a box's close, the decision, the fade.
const ScreenPhase<CDoublesContinue> CDoublesContinue::kPhases[] = {
    {DCSTATE_LOAD, "load", 0.0f, DCSTATE_INTRO, &CDoublesContinue::BankLoaded, &CDoublesContinue::LoadBank},
    {DCSTATE_INTRO, "intro", &CDoublesContinue::IntroFrames, DCSTATE_INTRO, &CDoublesContinue::IntroShown,
     &CDoublesContinue::EnterIntro},
    {DCSTATE_ANNOUNCEMENT, "announcement", 240.0f, DCSTATE_NOTICE, &CDoublesContinue::AnnouncementStep,
     &CDoublesContinue::EnterAnnouncement},
    {DCSTATE_OFFER, "offer", 10.0f, DCSTATE_DECIDE, nullptr, &CDoublesContinue::EnterOffer},
    {DCSTATE_NOTICE, "notice", 0.0f, DCSTATE_OFFER, &CDoublesContinue::NoticeShown, &CDoublesContinue::EnterNotice},
    {DCSTATE_DECIDE, "decide", 0.0f, DCSTATE_DECIDED, &CDoublesContinue::DecisionStep,
     &CDoublesContinue::StartCountdown},
    {DCSTATE_DECIDED, "decided", 60.0f, DCSTATE_LEAVE, nullptr, &CDoublesContinue::EnterDecided},
    {DCSTATE_LEAVE, "leave", 60.0f, DCSTATE_LEAVE, &CDoublesContinue::LeaveStep, &CDoublesContinue::EnterLeave},
    {DCSTATE_FADE, "fade", 0.0f, DCSTATE_FADE, &CDoublesContinue::FadeDone, &CDoublesContinue::StartFade},
    {DCSTATE_LIMIT_NOTICE, "limit notice", 0.0f, DCSTATE_LIMIT_NOTICE, &CDoublesContinue::LimitNoticeShown,
     &CDoublesContinue::OpenLimitNotice},
};

void CDoublesContinue::LoadBank() { HoldBank(kBank); }

// Polled each frame; the table's next phase, the intro, is the first that may build sprites.
void CDoublesContinue::BankLoaded()
{
    if (DataBankMgr_IsLoaded(kBank) != 0) {
        GoOn();
    }
}

void CDoublesContinue::EnterIntro()
{
    PlaySe("se/slide_in.adx", 498);
    const GeneralBarParam zero{}, off{-1};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &zero);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &off);
    Build();
    if (m_iKind == DC_KIND_DOUBLES) {
        EnterClip(&m_Sprites[DC_CAPTION]);
    }
    EnterClip(&m_Sprites[DC_BARPOS]);
    if (m_iKind != DC_KIND_SOLO) {
        for (int32_t i = 0; i < m_iCount; ++i) {
            CSprite& bar = m_Sprites[DC_BAR + i];
            bar.SetVisible(1);
            bar.SetClip(0);
            Channel(&bar, 1, i == m_iOwnBar ? 1 : 0);
            Channel(&bar, 2, m_aPlacing[i]);
            Channel(&m_Sprites[DC_CREDITS + i], 3, Credit_GetPlayCost(1));
            Channel(&m_Sprites[DC_BADGE + i], 3, BadgeVariant(m_aPlacing[i]));
            for (int32_t s : {DC_BAR, DC_CREDITS, DC_BADGE, DC_SHADE}) {
                // Ties the bar and its three companions to one element of the position sprite, so
                // they move together. In a four-player match bar 2 sits on element 7.
                m_Sprites[s + i].AttachTo(&m_Sprites[DC_BARPOS], i + m_iFirstElement);
            }
        }
    }
    EnterClip(&m_Sprites[m_iTitle]);
    CSprite& window = m_Sprites[DC_WINDOW];
    EnterClip(&window);
    // The kind counts from 1 and the cells from 0, so doubles show cell 0 and four players cell 1.
    Channel(&window, 3, m_iKind - 1);
    for (int32_t b : {DC_YES, DC_NO}) {
        CSprite& s = m_Sprites[b];
        s.SetVisible(1);
        s.SetClip(6);
        s.SetFrame(0.0f);
        s.SetNextClip(5);
        Channel(&s, 4, m_iKind == DC_KIND_SOLO ? 1 : 0);
    }
}

// Any placing below first gives 1; first place gives 0 in doubles and 2 otherwise.
// EnterAnnouncement picks the same numbers for its effect.
int32_t CDoublesContinue::BadgeVariant(int32_t placing) const
{
    return placing > 0 ? 1 : m_iKind == DC_KIND_DOUBLES ? 0 : 2;
}

// The bars stand longer before a free continue's announcement than before the notice.
float CDoublesContinue::IntroFrames() const { return m_bFree != 0 ? 120.0f : 60.0f; }

// The row names itself as its next phase, so the branch is taken here once its frames are over.
void CDoublesContinue::IntroShown()
{
    if (RowOver()) {
        Go(m_bFree != 0 ? DCSTATE_ANNOUNCEMENT : DCSTATE_NOTICE);
    }
}

void CDoublesContinue::EnterAnnouncement()
{
    CSprite& effect = m_Sprites[DC_BONUS_EFFECT];
    effect.SetVisible(1);
    effect.SetClip(0);
    effect.SetFrame(0.0f);
    if (m_iOwnPlacing == 0) {
        PlayVoice(m_iKind == DC_KIND_DOUBLES ? "system_mirk/800000116.adx" : "system_mirk/800000170.adx",
                  m_iKind == DC_KIND_DOUBLES ? 1237 : 1291);
        Channel(&effect, 6, m_iKind == DC_KIND_DOUBLES ? 0 : 2);
    } else {
        PlayVoice("system_mirk/800000118.adx", 1239);
        Channel(&effect, 6, 1);
    }
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(48);
    // Update counts this down whatever the phase. At 300 frames it outlasts the announcement's
    // 240, so the change to the next music comes about 60 frames into the phases that follow.
    m_fMusicDelay = 300.0f;
    CSprite& badge = m_Sprites[DC_BADGE + m_iOwnBar];
    EnterClip(&badge);
    // Holds the own badge back until 230 of the announcement's 240 frames are gone.
    badge.SetDelay(230.0f);
    Channel(&badge, 3, BadgeVariant(m_iOwnPlacing));
    Channel(&badge, 0, 0);
}

// The announcement's sound once more than 30 of its frames have passed, the chime once more than
// 210 have (its row holds the 240): the chime's step, entered after 31, waits more than 179 of its own.
const ScreenPhase<CDoublesContinue> CDoublesContinue::kAnnouncementSteps[3] = {
    {DCANNOUNCE_START, "start", 30.0f, DCANNOUNCE_SHOWN, nullptr, nullptr, &CDoublesContinue::AnnouncementSound},
    {DCANNOUNCE_SHOWN, "shown", 210.0f - 31.0f, DCANNOUNCE_CHIMED, nullptr, nullptr, &CDoublesContinue::Chime},
    {DCANNOUNCE_CHIMED, "chimed", 0.0f, DCANNOUNCE_CHIMED, nullptr},
};

void CDoublesContinue::AnnouncementStep() { RunSteps(kAnnouncementSteps); }

void CDoublesContinue::AnnouncementSound() { PlaySe("se/VS_Hyouji.adx", 362); }

void CDoublesContinue::Chime() { PlaySe("se/sentaku_touch.adx", 490); }

// Runs once for the group offer and again for the solo offer if the group one is declined.
void CDoublesContinue::EnterOffer()
{
    if (m_iKind == DC_KIND_SOLO) {
        PlaySe("se/slide_in.adx", 498);
    }
    // Clears the no left by a declined group offer; otherwise DecisionStep would end the solo
    // offer on its first frame.
    m_iDecision = 0;
    m_iCountdown = m_iKind == DC_KIND_SOLO ? 11 : 21;
    // Only a result of 2 counts as enough credit here. ShowBalloon also tells zero from non-zero,
    // to pick its cell.
    m_bCreditsReady = Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 1) == 2 ? 1 : 0;
    EnterClip(&m_Sprites[m_iTitle]);
    if (m_iKind == DC_KIND_SOLO) {
        for (int32_t b : {DC_WINDOW, DC_YES, DC_NO}) {
            EnterClip(&m_Sprites[b]);
            Channel(&m_Sprites[b], 4, 1);
        }
        // Asks the game type because m_iKind already says solo by now and no longer tells which
        // match was played.
        CSprite& info = m_Sprites[Game_GetGameType() == GAMETYPE_SHOP4P ? DC_INFOD : DC_INFOS];
        EnterClip(&info);
        // Set explicitly because EnterClip doesn't touch auto-hide and Leave turns it on.
        info.SetAutoHide(0);
    } else {
        if (m_bFree != 0) {
            CSprite& msg = m_Sprites[DC_MESSAGE];
            EnterClip(&msg);
            Channel(&msg, 3, m_iKind - 1);
        }
        for (int32_t b : {DC_YES, DC_NO}) {
            m_Sprites[b].SetClip(7);
            m_Sprites[b].SetFrame(0.0f);
            m_Sprites[b].SetNextClip(2);
        }
        // Offline there is no spoken invitation, as the group offer will be refused.
        if (m_bOffline == 0) {
            PlayVoice(m_iKind == DC_KIND_DOUBLES ? "system_mirk/800000109.adx" : "system_mirk/800000112.adx",
                      m_iKind == DC_KIND_DOUBLES ? 1230 : 1233);
        }
    }
    for (int32_t i = 0; i < m_iCount && m_iKind != DC_KIND_SOLO; ++i) {
        CSprite& credits = m_Sprites[DC_CREDITS + i];
        CSprite& badge = m_Sprites[DC_BADGE + i];
        m_aGranted[i] = 0;
        if (IsCpu(m_aMember[i]) || m_bOffline != 0) {
            credits.SetDrawEnable(0);
            badge.SetDrawEnable(0);
        } else {
            // Repeats the lottery for this bar's placing, which lets each cabinet show the other
            // members' grants without exchanging them.
            m_aGranted[i] = DoublesContinue_DrawFree(m_iKind, m_aPlacing[i]);
            if (m_aGranted[i] != 0) {
                // The own badge was already started by EnterAnnouncement; entering it again would
                // replay its opening.
                if (i != m_iOwnBar) {
                    EnterClip(&badge);
                }
                credits.SetDrawEnable(0);
            } else if (Credit_IsFreePlay() != 0) {
                credits.SetDrawEnable(0);
            } else {
                EnterClip(&credits);
            }
        }
        if (i != m_iOwnBar) {
            EnterClip(&m_Sprites[DC_SHADE + i]);
        }
    }
    // Credits are asked for only when the offer can be paid and isn't free. Yes then stays in clip
    // 5 until DecisionStep sees enough credit and moves it to clip 7.
    if (m_bCreditsReady == 0 && m_bFree == 0 && Online()) {
        CSprite& balloon = m_Sprites[DC_BALLOON];
        EnterClip(&balloon);
        balloon.SetAutoHide(0);
        ShowBalloon();
        m_Sprites[DC_YES].SetClip(5);
    } else if (m_bOffline != 0 && m_iKind != DC_KIND_SOLO) {
        m_Sprites[DC_YES].SetClip(5);
    }
}

// DecisionStep calls this each frame while credits are short, so the missing amount follows what
// is inserted.
void CDoublesContinue::ShowBalloon()
{
    CSprite& balloon = m_Sprites[DC_BALLOON];
    Channel(&balloon, 3, ContinueOffer_CreditsMissing());
    Channel(&balloon, 4, Credit_IsEnough(0, 1) != 0 ? 1 : 0);
}

// Opens at most one box, the offline one taking precedence over the card's warning. With neither,
// m_pDialog stays null and NoticeShown passes on at its next step.
void CDoublesContinue::EnterNotice()
{
    CloseDialog(&m_pDialog);
    const int32_t byKind = m_iKind == DC_KIND_FOUR ? 0 : m_iKind == DC_KIND_DOUBLES ? 1 : 2;
    const CPlayerData* own = Game_GetMyPlayerDataSafe();
    if (m_bOffline != 0) {
        PlaySe("se/Kikon.adx", 294);
        // Each cause has three boxes in a row, ordered four players, doubles, solo. Doubles with
        // only the network down give 97 + 1 = 98; solo during a reboot countdown gives 100 + 2 =
        // 102.
        const int32_t base = m_bMaintenance == 0 ? 97 : RebootScheduler_IsCountdown() != 0 ? 100 : 94;
        Box(base + byKind);
    } else if (m_iKind == DC_KIND_SOLO && own != nullptr && own->m_ICCardData.m_PlayerStatus.Rest > kRestWarn) {
        PlaySe("se/Kikon.adx", 294);
        Box(14);
    }
}

// A null dialog means closed or never opened. Update closes a finished dialog after the phases
// have run, so it is noticed here a frame later.
void CDoublesContinue::NoticeShown()
{
    if (m_pDialog == nullptr) {
        GoOn();
    }
}

void CDoublesContinue::StartCountdown()
{
    CSprite& timer = m_Sprites[DC_TIMER];
    timer.SetVisible(1);
    timer.SetClip(0);
    timer.SetFrame(0.0f);
    timer.SetLoop(0);
    Digits(&timer, m_iCountdown, 2, 2);
    Channel(&timer, 4, 60);
}

// Decision 1 is yes; anything else, a run-out countdown included, takes the no branch. The queued
// clip is cleared first so that the button's chosen clip isn't followed by clip 2.
void CDoublesContinue::EnterDecided()
{
    if (m_iDecision == 1) {
        PlaySe("se/20_Kettei.adx", 22);
        m_Sprites[DC_YES].ClearNextClip();
        m_Sprites[DC_YES].SetClip(3);
        m_Sprites[DC_YES].SetFrame(0.0f);
        CChrTrunkMgr_SetMomentumID(105, -1, 0);
        // The kind still tells which offer was accepted, since AfterLeave changes it only after a
        // declined group offer.
        g_result = m_iKind == DC_KIND_SOLO ? DOUBLESCONTINUE_ALONE : DOUBLESCONTINUE_GROUP;
        if (m_bFree != 0) {
            g_freeUsed = 1;
        }
    } else {
        PlaySe("se/Cancel.adx", 217);
        m_Sprites[DC_NO].ClearNextClip();
        m_Sprites[DC_NO].SetClip(3);
        m_Sprites[DC_NO].SetFrame(0.0f);
        // Provisional after a group offer: a yes to the solo offer that may follow replaces it.
        g_result = DOUBLESCONTINUE_NO;
    }
    Leave(&m_Sprites[DC_TIMER]);
}

void CDoublesContinue::EnterLeave()
{
    PlaySe("se/slide_out.adx", 499);
    Leave(&m_Sprites[m_iTitle]);
    Leave(&m_Sprites[DC_CAPTION]);
    if (m_iKind == DC_KIND_DOUBLES) {
        CChrTrunkMgr_SetMomentumID(6, -1, 0);
    }
    Leave(&m_Sprites[DC_BARPOS]);
    for (int32_t i = 0; i < m_iCount; ++i) {
        // Credits and badges of CPUs, and all of them offline, were switched off by EnterOffer and
        // have nothing to play out.
        if (!IsCpu(m_aMember[i]) && m_bOffline == 0) {
            Leave(&m_Sprites[DC_CREDITS + i]);
            Leave(&m_Sprites[DC_BADGE + i]);
        }
        Leave(&m_Sprites[DC_SHADE + i]);
    }
    for (int32_t s : {DC_MESSAGE, DC_WINDOW, DC_YES, DC_NO, DC_BALLOON, DC_INFOS, DC_INFOD}) {
        // Which of these were shown depends on the kind, the free grant and the credits, so only
        // the visible ones leave.
        if (m_Sprites[s].IsVisible() != 0) {
            Leave(&m_Sprites[s]);
        }
    }
}

// Phases run before the sprites are evaluated, so a clip or channel set by a phase shows in the
// same frame. The dialog comes last.
void CDoublesContinue::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    // Reaching zero starts the music once; the timer is then held at 0 so this block is skipped
    // until it is set again.
    if (m_fMusicDelay > 0.0f) {
        m_fMusicDelay -= dt;
        if (m_fMusicDelay <= 0.0f) {
            m_fMusicDelay = 0.0f;
            SoundMgr_PlayBgm(41);
        }
    }
    // The state's frames are counted after its step, which sees them counted up to the frame before;
    // a row's frames are its state's "after n frames".
    RunRows(kPhases);
    if (m_bBuilt != 0) {
        for (CSprite& s : m_Sprites) {
            s.UpdateScaled(1.0f);
            s.Evaluate(0);
        }
    }
    if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
        CloseDialog(&m_pDialog);
    }
}

// The bars follow their position's visibility as they leave.
void CDoublesContinue::LeaveStep()
{
    for (int32_t i = 0; i < m_iCount; ++i) {
        const int32_t v = m_Sprites[DC_BARPOS].IsVisible();
        for (int32_t s : {DC_BAR, DC_CREDITS, DC_BADGE}) {
            m_Sprites[s + i].SetVisible(v);
        }
    }
    // The row names itself as its next phase, so AfterLeave chooses where to go.
    if (RowOver()) {
        AfterLeave();
    }
}

void CDoublesContinue::StartFade()
{
    const GeneralBarParam off{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
    ScreenFade_Start(SCREENFADE_OUT, 1, 10.0f);
}

// The task stays alive until the fade is done; only then does Kill end it and make
// DoublesContinue_IsEnd return 1.
void CDoublesContinue::FadeDone()
{
    if (ScreenFade_IsDone() != 0) {
        Kill();
    }
}

// A card at its limit plays alone no more: its notice, then the end.
void CDoublesContinue::OpenLimitNotice()
{
    PlaySe("se/Kikon.adx", 294);
    Box(15);
}

void CDoublesContinue::LimitNoticeShown()
{
    if (m_pDialog == nullptr) {
        const GeneralBarParam off{-1};
        GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
        Kill();
    }
}

// A solo offer ends the screen whatever the answer, an accepted group offer goes to the fade, and
// a declined one becomes a solo offer, or the limit notice if the card's Rest is 300.
void CDoublesContinue::AfterLeave()
{
    if (m_iKind == DC_KIND_SOLO) {
        const GeneralBarParam off{-1};
        GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
        if (m_iDecision == 1) {
            SoundMgr_StopBgm();
            SoundMgr_PlayBgm(40);
            // Cancels a pending music change, which would otherwise replace the track just
            // started.
            m_fMusicDelay = 0.0f;
        }
        Kill();
        return;
    }
    if (m_iDecision == 1) {
        Go(DCSTATE_FADE);
        return;
    }
    const CPlayerData* own = Game_GetMyPlayerDataSafe();
    // The grant belonged to the group offer. Left set, it would let the solo yes go through unpaid
    // and be reported as a free continue.
    m_bFree = 0;
    // Changed before Go, because EnterNotice and EnterOffer choose boxes, countdown and sprites by
    // the kind.
    m_iKind = DC_KIND_SOLO;
    if (own != nullptr && own->m_ICCardData.m_PlayerStatus.Rest == kRestLimit) {
        g_result = DOUBLESCONTINUE_NO;
        Go(DCSTATE_LIMIT_NOTICE);
        return;
    }
    m_iTitle = DC_TITLE_SOLO;
    Go(DCSTATE_NOTICE);
}

// The countdown is looked at before the touch, so on the frame it runs out the answer is already
// no and a press isn't read.
void CDoublesContinue::DecisionStep()
{
    CSprite& timer = m_Sprites[DC_TIMER];
    if (ContinueOffer_CountdownStep(&timer, &m_iCountdown)) {
        m_iDecision = 2;
    }
    // A change in the credits gives the player time again, from 10 in the solo offer and 20 in the
    // group one. A free continue needs no credits and its countdown isn't restarted.
    if (m_bFree == 0 && Online() && Credit_IsTextChanged() != 0) {
        ContinueOffer_RestartCountdown(&timer, &m_iCountdown, m_iKind == DC_KIND_SOLO ? 10 : 20);
    }
    if (m_bCreditsReady == 0 && Online()) {
        // Taken once, as m_bCreditsReady then closes the outer test: the balloon leaves and Yes
        // becomes ready.
        if (m_bFree == 0 && (Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 1) == 2)) {
            m_bCreditsReady = 1;
            Leave(&m_Sprites[DC_BALLOON]);
            CSprite& yes = m_Sprites[DC_YES];
            yes.SetVisible(1);
            yes.ClearNextClip();
            yes.SetClip(7);
            yes.SetFrame(0.0f);
        } else {
            ShowBalloon();
        }
    }
    if (m_iDecision == 0) {
        m_iDecision = ContinueOffer_Decide(&m_Touch, [this] {
            const bool refused = m_bOffline != 0 && m_iKind != DC_KIND_SOLO;
            // The order matters, because Credit_Pay is the step that charges. It is reached only
            // when the offer isn't refused, isn't free and has the credits, and if it returns 0
            // the yes doesn't stand.
            return !refused && (m_bFree != 0 || (m_bCreditsReady != 0 && Credit_Pay(0, 1) != 0));
        });
    }
    if (m_iDecision != 0) {
        GoOn();
    }
}

void CDoublesContinue::Draw()
{
    if (m_bBuilt == 0) {
        return;
    }
    // Kept so that the caller's layer can be selected again at the end, after this method has used
    // two others.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    const CSprite& pos = m_Sprites[DC_BARPOS];
    for (int32_t i = 0; i < m_iCount && m_iKind != DC_KIND_SOLO; ++i) {
        const SpriteElementValues* at = pos.GetElementValues(i + m_iFirstElement);
        // Element 16 of the bar gives the name's offset from the bar's position; when it is null
        // the name is printed at the position itself.
        const SpriteElementValues* name = m_Sprites[DC_BAR + i].GetElementValues(16);
        if (at == nullptr) {
            continue;
        }
        // The top byte of the element's colour is its alpha, which the bar, credits, badge and
        // name all take so that they fade together. 0x80 gives 128, or about 0.5 for the sprites.
        const int32_t a = int32_t((at->colour >> 24) & 0xFF);
        for (int32_t s : {DC_BAR, DC_CREDITS, DC_BADGE}) {
            m_Sprites[s + i].SetAlpha(float(a) / 255.0f);
        }
        // Names are printed text, not sprites, so they need their own test to disappear with the
        // bars.
        if (pos.IsVisible() == 0) {
            continue;
        }
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(4996);
        FontPrint_SetFont(1);
        const int32_t member = m_aMember[i];
        if (IsCpu(member)) {
            // A CPU's name is printed black at a quarter of the alpha, 255 becoming 63.
            FontPrint_SetColor(0, 0, 0, a / 4);
        } else if (member == Game_PosToMemberNo(0)) {
            FontPrint_SetColor(255, 0, 177, a);
        } else {
            FontPrint_SetColor(0, 170, 255, a);
        }
        const CPlayerData* p = Game_GetSeatPlayerData(member);
        // Sixteen characters and a terminator: the loop stops at 16 even if the stored name has no
        // zero, and the cleared array ends the text.
        char text[17] = {};
        if (p != nullptr) {
            for (int32_t k = 0; k < 16 && p->m_ICCardData.m_PlayerStatus.Name[k] != 0; ++k) {
                text[k] = p->m_ICCardData.m_PlayerStatus.Name[k];
            }
        }
        const float x = at->x + (name != nullptr ? name->x : 0.0f);
        const float y = at->y + (name != nullptr ? name->y : 0.0f);
        FontPrint_Printf(int32_t(x), int32_t(y), "%s", p != nullptr ? text : "-");
    }
    for (int32_t i = 0; i < DC_SPRITES; ++i) {
        // The timer is left out here and drawn after the layer change below, with the dialog
        // following it.
        if (i != DC_TIMER && m_Sprites[i].IsVisible() != 0) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    DrawLayer_Select(64);
    if (m_Sprites[DC_TIMER].IsVisible() != 0) {
        m_Sprites[DC_TIMER].Draw(nullptr);
    }
    DrawDialog(m_pDialog);
    DrawLayer_Select(old);
}
