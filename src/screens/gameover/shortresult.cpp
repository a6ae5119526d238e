// shortresult.cpp -- the short results' window, values, title pages, extra presentations, save
// and countdown, and the states of the common (COM battle) and the easy (shortcut) form
#include "screens/gameover/shortresult.h"

#include <initializer_list>

#include <cstdio>

#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/itemget.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/items/itemget.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "screens/titlematch/resultsave.h"

using namespace gameover;

namespace {

// Shows the short result screen in two forms chosen by m_iEasy: a window of rank, gold or quiz
// power, league, prizes and new titles, then an extra presentation, a countdown and the close. The
// constructor requests the banks and reads the values; Update waits for the banks, lays out once
// and from the next frame on runs the state rows. The save runs beside those states: BeginSave
// lets it start, and AwaitSave holds the flow until it is done. Save and extra share one dialog
// pointer. The free functions create a form only while its pointer, g_com or g_easy, is null.
CShortResult* g_com = nullptr;
CShortResult* g_easy = nullptr;

// The constructor requests, BanksLoaded checks and the destructor frees exactly this list, so a
// bank added here is handled in all three.
const char* const kBanks[] = {"v2_gameresult_easy", "v2_event_totalresult", "titleplate_a"};
constexpr char kChart[] = "v2_gameresult_easy/PXC/Wzv2_TotalResult_Short";
constexpr char kTexture[] = "v2_gameresult_easy/TEX/Wzv2_TotalResult_Short";
constexpr char kScrollUp[] = "v2_gameresult_easy/PXA/TotalResult_Short_Button_Scroll_Up";
constexpr char kScrollDown[] = "v2_gameresult_easy/PXA/TotalResult_Short_Button_Scroll_Down";
constexpr char kEventChart[] = "v2_event_totalresult/PXC/Wzv2_Event_TotalResult";
constexpr char kEventTexture[] = "v2_event_totalresult/TEX/Wzv2_Event_TotalResult";
// Both in frames: at 60 frames a second the window stands one second before the save begins, and
// an extra is held for three.
constexpr float kWindowWait = 60.0f, kExtraHold = 180.0f;
// The countdown's ten seconds: its row ends it once its remaining time, which the bar shows, is below 0.
constexpr float kCountdownWait = 600.0f;
// Element numbers within the window sprite: Draw takes the position of the prize line from the
// first, and LoadLayout attaches the gain sprite to the second.
constexpr int32_t kPrizeElement = 43, kGainElement = 58;
constexpr int32_t kPlateElements[3] = {45, 47, 49};
// The limits match the places ShowWindow gives the gain: six digits for gold, four for quiz power.
constexpr int32_t kGainLimit = 999999, kPowerGainLimit = 9999;

// One sprite's set-up. The event flag picks the event bank's chart and texture instead of the
// short result's own; a priority of 0 becomes 5000 - 10 = 4990 in LoadLayout.
struct SpriteRow {
    const char* anim;
    int32_t clip, priority; // priority 0: the window's less 10
    bool event;
};
// LoadLayout uses one index for this table and for m_Sprites, so the rows must stay in the order
// of the SHORT_ values. The easy form stops before the licence rows at the end.
const SpriteRow kSprites[SHORT_SPRITES] = {
    {"v2_gameresult_easy/PXA/TotalResult_Short_Window", 2, 5000, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_AnswerRank", 2, 4998, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_Gold_Total", 2, 4998, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_QuizPower_Total", 2, 4998, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_Get_Gold", 0, 4998, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_Order", 2, 4998, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_LeagueMaster", 2, 4998, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_League_Icon", 2, 4996, false},
    {"v2_gameresult_easy/PXA/TotalResult_Short_League_Text", 2, 4998, false},
    {"v2_event_totalresult/PXA/Event_TotalResult_LicenceTest_01", 2, 4000, true},
    {"v2_event_totalresult/PXA/Event_TotalResult_TestShikakuNashi", 2, 0, true},
    {"v2_event_totalresult/PXA/Event_TotalResult_Licence_Hakudatsu", 0, 0, true},
};

// One voice for each of the levels 1 to 5; ShowLicenceTest plays none for other levels.
const char* const kComTestVoices[5] = {"system_mirk/400000203.adx", "system_mirk/400000204.adx",
                                       "system_mirk/400000205.adx", "system_mirk/400000206.adx",
                                       "system_mirk/400000207.adx"};

} // namespace

// Registers the object in its form's pointer, which is why the New functions can drop the result
// of new. The ring behind gotPrizes is kept by pointer and read again in Draw, so it must outlive
// the screen. SetData comes after the form, the ring and the extra are set, since it depends on
// them.
CShortResult::CShortResult(PnTask* parent, int32_t easy, int32_t skipExtra, BonusChanceResultRing* gotPrizes)
    : CPhaseTask(parent)
{
    m_iEasy = easy;
    for (CTitlePlate& p : m_Plates) {
        p.Init();
    }
    if (m_iEasy != 0) {
        EventTotalResult_Init(&m_Extra);
    }
    LeaguePlate_Init(&m_LeaguePlate);
    ScrollButton_Init(&m_ItemPager);
    ScrollButton_Init(&m_TitlePager);
    (m_iEasy != 0 ? g_easy : g_com) = this;
    for (const char* bank : kBanks) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    m_pGotPrizes = gotPrizes;
    m_iSkipExtra = skipExtra;
    SkipBar_Reset();
    if (m_iEasy != 0) {
        EventTotalResult_Reset(&m_Extra);
        EventTotalResult_SetSkip(&m_Extra, skipExtra);
    }
    ScrollButton_SetDefaultClips(&m_ItemPager);
    ScrollButton_SetDefaultClips(&m_TitlePager);
    SetData();
    // Opened only when part 0 is closed, so that a bar already open is not opened again.
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam zero{};
        GeneralBar_SendCommand(0, GENERALBAR_OPEN, &zero);
    }
    // The easy form leaves the music and the message of the bar as they are.
    if (m_iEasy == 0) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kResultBgm);
        const GeneralBarParam bar{9};
        GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
    }
}

CShortResult::~CShortResult()
{
    CloseDialog(&m_pDialog);
    const GeneralBarParam off{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &off);
    for (const char* bank : kBanks) {
        DataBankMgr_ReqFree(bank, 0);
    }
    CShortResult*& slot = m_iEasy != 0 ? g_easy : g_com;
    // The easy form gives up its pointer at its kill, so a newer screen may be registered by the
    // time this one is destroyed. The comparison keeps that one's pointer.
    if (slot == this) {
        slot = nullptr;
    }
    ScrollButton_Release(&m_ItemPager);
    ScrollButton_Release(&m_TitlePager);
    LeaguePlate_Release(&m_LeaguePlate);
    if (m_iEasy != 0) {
        EventTotalResult_Release(&m_Extra);
    }
    for (CTitlePlate& p : m_Plates) {
        p.Release();
    }
}

// One class, two screens of their own (the CPU battle's and the easy result): the easy one is
// forgotten at its kill, the CPU battle's at its delete or its deletion.
void CShortResult::Kill()
{
    CShortResult*& slot = m_iEasy != 0 ? g_easy : g_com;
    // From here on V2GameResultEasy_IsEnd answers 1 and a new easy screen can be created, even
    // before this one is deleted.
    if (m_iEasy != 0 && slot == this) {
        slot = nullptr;
    }
    PnTask::Kill();
}

// Compares the marks taken at the start of the game with the player's present values. It also
// changes the player: the common form grants unlocks, the easy form may raise the current title
// and add VIP days. It must therefore run once a screen, not as a refresh.
void CShortResult::SetData()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (m_pGotPrizes != nullptr) {
        // The prizes still unread in the ring; a negative difference counts as none.
        m_iPrizeCount = m_pGotPrizes->write - m_pGotPrizes->read;
        m_iPrizeCount = m_iPrizeCount < 0 ? 0 : m_iPrizeCount;
    }
    // Without a player, sample values fill the window: eight titles, for example, make three
    // pages. Nothing is granted on this path.
    if (p == nullptr) {
        static const uint16_t kSampleTitles[] = {721, 722, 723, 724, 725, 726, 731, 732};
        m_iRank = 46;
        m_iProRank = 6;
        m_iPowerRank = m_iEasy;
        m_qwExp = 777777777;
        m_dwPower = 230;
        m_iGain = m_iEasy != 0 ? 335 : 100;
        for (int32_t i = 0; i < 8; ++i) {
            m_Titles[i] = kSampleTitles[i];
        }
        m_iTitleCount = 8;
        m_iResultCode = 2;
        m_iLeague = 2;
        m_iRankChange = m_iExpChange = m_iPowerChange = 1;
        if (m_iEasy != 0) {
            m_iLeagueChange = 1;
            m_iHintCount = 5;
            m_iHintLeague = 6;
            m_iHintDirection = m_iHintShown = 1;
            EventTotalResult_SetData(&m_Extra);
        } else {
            V2GameResultCom_BuildUnlockList(&m_Unlocks, m_qwExp);
            m_iExtraKind = SHORT_EXTRA_TEST;
            m_iLicenceLevel = 3;
            m_iLeagueGroup = 3;
            m_iNotQualifiedLevel = 4;
        }
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    m_iRank = s.RankV3;
    // Counted from rank 40: rank 43 gives 3, and ranks below 40 give 0.
    m_iProRank = s.RankV3 >= 40 ? s.RankV3 - 40 : 0;
    m_qwExp = s.Exp;
    m_dwPower = s.Power;
    m_iLeagueGroup = s.GetLeagueGroup();
    // Only the easy form changes to quiz power from rank 40 on; the common form shows gold at
    // every rank.
    m_iPowerRank = m_iEasy != 0 && s.RankV3 >= 40 ? 1 : 0;
    if (m_iPowerRank != 0) {
        m_iGain = Clamp(int32_t(s.Power) - p->m_iPowerAtStart, -kPowerGainLimit, kPowerGainLimit);
    } else {
        // Subtracting the low words as unsigned numbers survives a wrap: from 0xFFFFFFF0 to 0x10
        // the difference is 32. It is then cut to the six digits of the counter.
        const int32_t diff = int32_t(s.GetExpLow() - uint32_t(p->m_qwExpAtStart));
        m_iGain = Clamp(diff, -kGainLimit, kGainLimit);
    }
    if (m_iEasy == 0) {
        // Built before the grant, because parts already held are left out of the list. The pager
        // and Draw go on using this list for the names.
        V2GameResultCom_BuildUnlockList(&m_Unlocks, m_qwExp);
        V2GameResultCom_GrantUnlocks(&m_Unlocks);
    }
    if (NickNameMgr_CollectNewTitles(p, m_Titles, 0) != 0) {
        m_iTitleCount = 0;
        // The titles end at the first 0 or at 64 entries, whichever comes first.
        while (m_iTitleCount < 64 && m_Titles[m_iTitleCount] != 0) {
            const int32_t t = m_Titles[m_iTitleCount++];
            // A new title replaces the current one only within the same ten: with 721 set, 723
            // takes its place (both give 72) and 731 does not. Over the loop the current title
            // rises to the highest new one of its ten.
            if (m_iEasy != 0 && p->GetNowTitle() / 10 == t / 10 && p->GetNowTitle() < t) {
                p->SetNowTitle(t);
            }
        }
        if (m_iEasy != 0) {
            // The title counts passed in this game: VIP days at every step's multiple not yet granted.
            const int32_t n = NickNameMgr_GetTitleCount(p);
            // With 12 titles now and 3 of them new, i runs over 10, 11 and 12, so a milestone
            // passed in the middle is not missed.
            for (int32_t i = n - m_iTitleCount + 1; i <= n; ++i) {
                const int32_t step = i < GameParam_GetVipCardParam1(1, 0)   ? GameParam_GetVipCardParam1(0, 1)
                                     : i < GameParam_GetVipCardParam1(2, 0) ? GameParam_GetVipCardParam1(1, 1)
                                                                            : GameParam_GetVipCardParam1(2, 1);
                // The test for a positive step also keeps i % step from dividing by zero. When
                // several counts qualify, the days are added for each, and the last one becomes
                // the milestone shown at the close.
                if (step > 0 && i % step == 0 && p->IsVipGetHisBelow(i) != 0) {
                    p->AddVipDays(GameParam_GetVipCardParam2(0), i);
                    m_iVipMilestone = i;
                }
            }
        }
    }
    m_iResultCode = p->m_ICCardData.m_PlayData.GetHistory(0);
    m_iLeagueMaster = Clamp(s.LeagueMaster, 0, 999);
    m_iLeague = Clamp(s.League, 0, 15);
    // The easy form's league hint (the common form shows none).
    const int32_t up = p->m_ICCardData.GetPromotionReach(), down = p->m_ICCardData.GetDemotionReach();
    if (m_iEasy == 0) {
        m_iHintShown = 0;
    } else if (up != -1) {
        // A reach of -1 means none. Promotion is tested first and wins when both are in reach. Its
        // counts are odd, 2 * up + 1 (0 gives 1, 2 gives 5), while demotion uses the even 2 *
        // down, so the two never share a frame below the limit of 7.
        m_iHintLeague = Clamp(s.UpperLeagueOf(), 0, 15);
        m_iHintDirection = 1;
        m_iHintCount = Clamp(2 * up + 1, 0, 7);
        m_iHintShown = 1;
    } else if (down != -1) {
        m_iHintLeague = Clamp(s.LowerLeagueOf(), 0, 15);
        m_iHintDirection = 0;
        m_iHintCount = Clamp(2 * down, 0, 7);
        m_iHintShown = 1;
    } else {
        m_iHintShown = 0;
    }
    // The results of these comparisons go to the value clips as frames in ShowWindow; the rank's
    // also chooses the sound after the extra.
    m_iRankChange = Change(p->m_iRankAtStart, s.RankV3);
    m_iExpChange = Change(int64_t(p->m_qwExpAtStart), int64_t(s.Exp));
    m_iPowerChange = Change(p->m_iPowerAtStart, int64_t(s.Power));
    m_iLeagueChange = Change(p->m_iLeagueAtStart, s.League);
    if (m_iEasy != 0) {
        DebugLog("[V2GameResultEasy]SetData m_StartFloor :%d", p->m_aEventFloorAtStart[0]);
        DebugLog("[V2GameResultEasy]SetData m_StartFloorMax :%d", p->m_aEventFloorAtStart[1]);
        EventTotalResult_SetData(&m_Extra);
        return;
    }
    // The order decides: a licence held now is either kept or newly won. Without one, a pending
    // test comes before the loss of the licence, which is left for players who began the game at
    // rank 40 or above.
    if (p->m_iLicenceAtStart != 0 && s.Licence != 0) {
        m_iExtraKind = SHORT_EXTRA_KEPT;
    } else if (p->m_iLicenceAtStart == 0 && s.Licence != 0) {
        m_iExtraKind = SHORT_EXTRA_TEST;
        m_iLicenceLevel = s.Licence;
    } else if (p->m_iLicencePending != 0) {
        m_iExtraKind = SHORT_EXTRA_NOT_QUALIFIED;
        m_iNotQualifiedLevel = p->m_iLicencePending;
    } else if (p->m_iRankAtStart >= 40) {
        m_iExtraKind = SHORT_EXTRA_STRIPPED;
    }
    DebugLog("[V2GameResultCom]SetData m_StartFloor :%d", p->m_aEventFloorAtStart[0]);
    DebugLog("[V2GameResultCom]SetData m_StartFloorMax :%d", p->m_aEventFloorAtStart[1]);
}

bool CShortResult::BanksLoaded() const
{
    for (const char* bank : kBanks) {
        if (DataBankMgr_IsLoaded(bank) == 0) {
            return false;
        }
    }
    return true;
}

// Runs once, after the banks are loaded, since it builds sprites from their charts and textures.
// m_iLaidOut then opens the way for the states and for Draw.
void CShortResult::LoadLayout()
{
    const int32_t sprites = m_iEasy != 0 ? SHORT_LICENCE_TEST : SHORT_SPRITES;
    for (int32_t i = 0; i < sprites; ++i) {
        const SpriteRow& r = kSprites[i];
        const char* anim = r.anim;
        // The same condition as power in ShowWindow. The two must agree, as it also decides
        // whether the gain has four or six places.
        if (i == SHORT_GAIN && m_iEasy != 0 && m_iRank >= 40) {
            anim = "v2_gameresult_easy/PXA/TotalResult_Short_Get_QuizPower";
        }
        const int32_t priority = r.priority != 0 ? r.priority : kSprites[SHORT_WINDOW].priority - 10;
        SetupSprite(&m_Sprites[i], r.event ? kEventChart : kChart, anim, r.event ? kEventTexture : kTexture, r.clip,
                    priority);
    }
    // The gain sprite hangs on the window's element 58 and moves with it, so both must be set up
    // before this line.
    m_Sprites[SHORT_GAIN].AttachTo(&m_Sprites[SHORT_WINDOW], kGainElement);
    if (m_iEasy != 0) {
        EventTotalResult_LoadLayout(&m_Extra);
    } else {
        LeaguePlate_Setup(&m_LeaguePlate, m_Sprites[SHORT_NOT_QUALIFIED].GetPriority() - 2);
    }
    ScrollButton_Setup(&m_ItemPager, "gameresult_easy/item_scrbtn", kChart, kTexture, kScrollUp, kScrollDown, 67, 68,
                       &m_Sprites[SHORT_WINDOW], m_iEasy != 0 ? m_iPrizeCount : m_Unlocks.count);
    // The page count is rounded up: 7 titles give (7 + 2) / 3 = 3 pages, 3 titles give 1, and none
    // give 0.
    ScrollButton_Setup(&m_TitlePager, "gameresult_easy/title_scrbtn", kChart, kTexture, kScrollUp, kScrollDown, 69, 70,
                       &m_Sprites[SHORT_WINDOW], (m_iTitleCount + 2) / 3);
    // Fills the plates of the first page now, before the window first appears.
    UpdateTitlePage();
    m_iLaidOut = 1;
}

// Each sprite but the gain follows one order: BeginShow, then its value clips, then Appear. The
// value clips hold the numbers and states, so they are set before the appear clip takes over.
void CShortResult::ShowWindow()
{
    PlaySe("se/yoro_window.adx", 516);
    CSprite* s = m_Sprites;
    const bool power = m_iEasy != 0 && m_iRank >= 40;
    BeginShow(&s[SHORT_WINDOW]);
    ValueClip(&s[SHORT_WINDOW], 3, power ? 1 : 0);
    Appear(&s[SHORT_WINDOW]);
    int32_t clip = 0, frame = 0;
    // The rank selects both the clip and the frame within it, so the two results must be used
    // together.
    RankClip(m_iRank, &clip, &frame);
    BeginShow(&s[SHORT_RANK]);
    ValueClip(&s[SHORT_RANK], clip, frame);
    ValueClip(&s[SHORT_RANK], 8, m_iRankChange);
    Appear(&s[SHORT_RANK]);
    if (power) {
        BeginShow(&s[SHORT_POWER]);
        // Six places from clip 3 occupy clips 3 to 8, which puts the change mark on clip 9.
        SpriteDigits_Set(&s[SHORT_POWER], 3, 6, m_dwPower);
        ValueClip(&s[SHORT_POWER], 9, m_iPowerChange);
        Appear(&s[SHORT_POWER]);
    } else {
        BeginShow(&s[SHORT_GOLD]);
        // Ten places from clip 3 occupy clips 3 to 12; clips 13 and 14 behind them are value clips
        // of their own.
        SpriteDigits_Set64(&s[SHORT_GOLD], 3, 10, m_qwExp);
        if (m_iEasy != 0) {
            ValueClip(&s[SHORT_GOLD], 13, 0);
        }
        ValueClip(&s[SHORT_GOLD], 14, m_iExpChange);
        Appear(&s[SHORT_GOLD]);
    }
    // The gain has no appear clip of its own here: it is made visible directly and kept looping.
    s[SHORT_GAIN].SetVisible(1);
    s[SHORT_GAIN].SetLoop(1);
    s[SHORT_GAIN].SetAutoHide(0);
    // The sign comes right after the places, on clip 4 for quiz power and on clip 6 for gold.
    SpriteDigits_SetSigned(&s[SHORT_GAIN], 0, power ? 4 : 6, m_iGain);
    BeginShow(&s[SHORT_ORDER]);
    ValueClip(&s[SHORT_ORDER], 3, m_iResultCode);
    Appear(&s[SHORT_ORDER]);
    // A count of 0 or 1 shows no master sprite. HideWindow tests the same condition, so the two
    // have to change together.
    if (m_iLeagueMaster > 1) {
        BeginShow(&s[SHORT_MASTER]);
        SpriteDigits_Set(&s[SHORT_MASTER], 3, 3, uint32_t(m_iLeagueMaster));
        Appear(&s[SHORT_MASTER]);
    }
    BeginShow(&s[SHORT_LEAGUE_ICON]);
    ValueClip(&s[SHORT_LEAGUE_ICON], 3, m_iLeague);
    ValueClip(&s[SHORT_LEAGUE_ICON], 4, m_iLeagueChange);
    Appear(&s[SHORT_LEAGUE_ICON]);
    if (m_iHintShown != 0) {
        BeginShow(&s[SHORT_LEAGUE_TEXT]);
        ValueClip(&s[SHORT_LEAGUE_TEXT], 3, m_iHintCount);
        ValueClip(&s[SHORT_LEAGUE_TEXT], 4, m_iHintLeague);
        ValueClip(&s[SHORT_LEAGUE_TEXT], 5, m_iHintDirection);
        Appear(&s[SHORT_LEAGUE_TEXT]);
    }
    ScrollButton_Show(&m_ItemPager);
    ScrollButton_Show(&m_TitlePager);
}

// Hides what ShowWindow showed under the same conditions. The gain is not in the list because it
// is attached to the window.
void CShortResult::HideWindow()
{
    CSprite* s = m_Sprites;
    const bool power = m_iEasy != 0 && m_iRank >= 40;
    for (int32_t i : {int32_t(SHORT_WINDOW), int32_t(SHORT_RANK), power ? int32_t(SHORT_POWER) : int32_t(SHORT_GOLD),
                      int32_t(SHORT_ORDER), int32_t(SHORT_LEAGUE_ICON)}) {
        Hide(&s[i]);
    }
    if (m_iLeagueMaster > 1) {
        Hide(&s[SHORT_MASTER]);
    }
    if (m_iHintShown != 0) {
        Hide(&s[SHORT_LEAGUE_TEXT]);
    }
    ScrollButton_Hide(&m_ItemPager);
    ScrollButton_Hide(&m_TitlePager);
    if (m_iTitleCount > 0) {
        for (CTitlePlate& p : m_Plates) {
            p.FadeOut(0);
        }
    }
}

// Three titles a page; the last page holds what remains.
void CShortResult::UpdateTitlePage()
{
    if (m_iTitleCount <= 0) {
        return;
    }
    const int32_t page = m_TitlePager.m_iPage;
    // The plates are set again only when the page changes; otherwise their fade-in would start
    // anew with each frame's call.
    if (page != m_iShownTitlePage) {
        m_iShownTitlePage = page;
        const int32_t first = 3 * page;
        const int32_t rest = m_iTitleCount % 3;
        // With 8 titles, page 2 starts at 6 and rest is 2, so end is 8 and the third plate is not
        // set. It keeps its earlier title, and Draw leaves it out by its own count.
        const int32_t end = rest > 0 && first == m_iTitleCount - rest ? first + rest : first + 3;
        for (int32_t k = 0; k < 3; ++k) {
            if (first + k < end) {
                m_Plates[k].Set(m_Titles[first + k], 0, 4998, 1, 0);
                m_Plates[k].FadeIn(0);
            }
        }
    }
    for (CTitlePlate& p : m_Plates) {
        p.Update();
    }
}

void CShortResult::ShowLicenceTest()
{
    m_iExtraShown = 1;
    const int32_t level = m_iLicenceLevel;
    if (level >= 1 && level <= 5) {
        // Level 3 plays the third voice with the number 530 + 3 = 533.
        PlayVoice(kComTestVoices[level - 1], 530 + level);
    }
    PlaySe("se/Extra_Challenge.adx", 240);
    CSprite* s = &m_Sprites[SHORT_LICENCE_TEST];
    BeginShow(s);
    ValueClip(s, 3, level - 1);
    int32_t c = 2;
    if (Game_GetMyPlayerData() != nullptr && g_pGameParam != nullptr) {
        c = Clamp(GameParam_GetLicenceTestContents(Clamp(level - 1, 0, 9)), 0, 9);
    }
    // The contents number is turned by five within ten frames: 2 gives frame 7, and 7 gives frame
    // 2. Without a player or parameters c stays at 2.
    ValueClip(s, 4, (c + 5) % 10);
    // Clip 0 starts from its first frame and runs once, with clip 2 queued behind it.
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetNextClip(2);
}

// The common form's own extra presentation, the steps of its extra state; 1 when done (its end's
// step run once, a frame after the change into it, with no box up).
int32_t CShortResult::UpdateExtra()
{
    // With the extra skipped or no player present, the steps do not run at all, and the flow can
    // go on in the same frame.
    if (m_iSkipExtra != 0 || Game_GetMyPlayerData() == nullptr) {
        return 1;
    }
    if (m_Step.Phase() == EXTRASTEP_BEGIN && m_iExtraKind == SHORT_EXTRA_NONE) {
        return 1;
    }
    // The end's frames are counted as its step's (it has no work of its own).
    const bool ending = m_Step.Phase() == EXTRASTEP_END;
    // The phase was read before this call, so a step that changes to the end in here still returns
    // 0. A box that is up, the save's included, also holds back the 1.
    RunSteps(kExtraSteps);
    return ending && m_pDialog == nullptr ? 1 : 0;
}

// A step's first run is the frame after its change (the extra's clock counted before its steps:
// the same frames); a row's work as its one frame ends is its leave.
// A step of 0 frames waits for its box to close or its sprite to slide out (begin branches at once).
const ScreenPhase<CShortResult> CShortResult::kExtraSteps[14] = {
    {EXTRASTEP_BEGIN, "begin", 0.0f, EXTRASTEP_END, &CShortResult::ExtraBegin},
    {EXTRASTEP_TEST_SHOW, "licence test", kNextFrame, EXTRASTEP_TEST_HOLD, nullptr, nullptr,
     &CShortResult::ShowLicenceTest},
    {EXTRASTEP_TEST_HOLD, "licence test held", kExtraHold, EXTRASTEP_TEST_DIALOG, nullptr, nullptr,
     &CShortResult::OpenExtraDialog},
    {EXTRASTEP_TEST_DIALOG, "licence test box", 0.0f, EXTRASTEP_TEST_OUT, &CShortResult::ExtraTestDialog},
    {EXTRASTEP_TEST_OUT, "licence test out", 0.0f, EXTRASTEP_END, &CShortResult::ExtraTestGone},
    {EXTRASTEP_KEPT_DIALOG, "licence kept", kNextFrame, EXTRASTEP_KEPT_CLOSED, nullptr, nullptr,
     &CShortResult::OpenExtraDialog},
    {EXTRASTEP_KEPT_CLOSED, "licence kept box", 0.0f, EXTRASTEP_END, &CShortResult::ExtraKeptClosed},
    {EXTRASTEP_NOT_QUALIFIED_SHOW, "not qualified", kNextFrame, EXTRASTEP_NOT_QUALIFIED_HOLD, nullptr, nullptr,
     &CShortResult::ExtraNotQualifiedShow},
    {EXTRASTEP_NOT_QUALIFIED_HOLD, "not qualified held", kExtraHold, EXTRASTEP_NOT_QUALIFIED_OUT, nullptr, nullptr,
     &CShortResult::ExtraNotQualifiedSlide},
    {EXTRASTEP_NOT_QUALIFIED_OUT, "not qualified out", 0.0f, EXTRASTEP_END, &CShortResult::ExtraNotQualifiedGone},
    {EXTRASTEP_STRIPPED_SHOW, "stripped", kNextFrame, EXTRASTEP_STRIPPED_HOLD, nullptr, nullptr,
     &CShortResult::ExtraStrippedShow},
    {EXTRASTEP_STRIPPED_HOLD, "stripped held", kExtraHold, EXTRASTEP_STRIPPED_OUT, nullptr, nullptr,
     &CShortResult::ExtraStrippedSlide},
    {EXTRASTEP_STRIPPED_OUT, "stripped out", 0.0f, EXTRASTEP_END, &CShortResult::ExtraStrippedGone},
    {EXTRASTEP_END, "end", 0.0f, EXTRASTEP_END, nullptr},
};

// Each kind of extra begins at its own first step.
void CShortResult::ExtraBegin()
{
    // Indexed by m_iExtraKind, so the entries must keep the order of the kinds: none, test, kept,
    // not qualified, stripped.
    static const int32_t kFirst[] = {EXTRASTEP_END, EXTRASTEP_TEST_SHOW, EXTRASTEP_KEPT_DIALOG,
                                     EXTRASTEP_NOT_QUALIFIED_SHOW, EXTRASTEP_STRIPPED_SHOW};
    ChangeStep(kFirst[m_iExtraKind]);
}

void CShortResult::OpenExtraDialog() { OpenDialog(&m_pDialog, 1, 55); }

// The box counts as closed when m_pDialog is null. The save uses the same pointer, so a box of its
// own delays the slide-out too.
void CShortResult::ExtraTestDialog()
{
    if (m_pDialog == nullptr) {
        SlideOut(&m_Sprites[SHORT_LICENCE_TEST]);
        StepOn();
    }
}

// SlideOut only starts the movement; the step goes on once the sprite has become invisible.
void CShortResult::ExtraWhenGone(int32_t sprite)
{
    if (m_Sprites[sprite].IsVisible() == 0) {
        StepOn();
    }
}

void CShortResult::ExtraKeptClosed()
{
    if (m_pDialog == nullptr) {
        StepOn();
    }
}

void CShortResult::ExtraNotQualifiedShow()
{
    m_iExtraShown = 1;
    PlaySe("se/slide_in.adx", 498);
    CSprite* q = &m_Sprites[SHORT_NOT_QUALIFIED];
    BeginShow(q);
    ValueClip(q, 3, m_iLeagueGroup);
    ValueClip(q, 4, m_iNotQualifiedLevel - 1);
    Appear(q);
    if (m_iNotQualifiedLevel != 0) {
        // Levels count from 1 and table rows from 0: level 4 reads row 3, with the index kept
        // within 0 to 9. Level 0 shows no plate.
        LeaguePlate_Show(&m_LeaguePlate, GameParam_GetLicenceTestMinLeague(TableIndex(m_iNotQualifiedLevel - 1, 0, 9)));
    }
}

void CShortResult::ExtraSlide(int32_t sprite) { SlideOut(&m_Sprites[sprite]); }

void CShortResult::ExtraStrippedShow()
{
    PlaySe("se/Extra_Shippai.adx", 244);
    CSprite* q = &m_Sprites[SHORT_STRIPPED];
    BeginShow(q);
    // The frame counts from rank 40: rank 43 gives frame 3.
    ValueClip(q, 3, m_iRank - 40);
    Appear(q);
}

// Advances the save by one call and gives nonzero when it has ended. Update calls it between
// BeginSave and that end, and not again afterwards.
int32_t CShortResult::UpdateSave() { return ResultSave_Step(&m_Save, &m_Commit, &m_pDialog, m_iEasy != 0); }

void CShortResult::SetSpChallengeFlag()
{
    if (MarkSpChallengeSeen() != 0) {
        // Remembered so that Finish clears the display flag only when this screen set it.
        m_iSpChallengeFlagSet = 1;
    }
}

// The states run before the save and the sprites, so a save begun or a sprite started by a state
// is advanced in the same frame. The layout takes a frame of its own, and the states start in the
// next one.
void CShortResult::Update()
{
    if (!BanksLoaded()) {
        return;
    }
    if (m_iLaidOut == 0) {
        LoadLayout();
        return;
    }
    RunStates();
    if (m_iSaving != 0 && m_iSaveDone == 0) {
        m_iSaveDone = UpdateSave();
    }
    for (int32_t i = 0; i < SHORT_SPRITES; ++i) {
        // The gain is left out: it follows the window it is attached to, and its digits were set
        // once in ShowWindow.
        if (i != SHORT_GAIN) {
            m_Sprites[i].UpdateScaled(1.0f);
            m_Sprites[i].Evaluate(0);
        }
    }
    if (m_iEasy != 0) {
        EventTotalResult_UpdateSprites(&m_Extra);
    } else {
        LeaguePlate_Update(&m_LeaguePlate);
    }
    ScrollButton_UpdateSprites(&m_ItemPager);
    ScrollButton_UpdateSprites(&m_TitlePager);
    ScrollButton_UpdateTouch(&m_ItemPager);
    ScrollButton_UpdateTouch(&m_TitlePager);
    // Comes after the touch check, so a page turned in this frame gets its plates at once.
    UpdateTitlePage();
    StepDialog(&m_pDialog);
}

// The states both forms share; from SHORTRESULT_CLOSE on each form goes its own way (the common
// form: the title-get and item-get screens end, then GAMEOVER2 is asked for; the easy form: the
// VIP-card get of a milestone, then the finished flag). A row's work as its frames end is its leave;
// a step's first run is the frame after its change (its state's "after a frame" already).
// Extra, saving and the ended rows wait for the extra, the save and the get screens to end.
const ScreenPhase<CShortResult> CShortResult::kSharedStates[6] = {
    {SHORTRESULT_OPEN, "open", kNextFrame, SHORTRESULT_SHOW, nullptr, nullptr, &CShortResult::OpenScreens},
    {SHORTRESULT_SHOW, "show", kNextFrame, SHORTRESULT_WAIT_SAVE, nullptr, nullptr, &CShortResult::ShowWindow},
    {SHORTRESULT_WAIT_SAVE, "wait save", kWindowWait, SHORTRESULT_EXTRA, nullptr, nullptr, &CShortResult::BeginSave},
    {SHORTRESULT_EXTRA, "extra", 0.0f, SHORTRESULT_SAVING, &CShortResult::ShowExtra},
    {SHORTRESULT_SAVING, "saving", 0.0f, SHORTRESULT_COUNTDOWN, &CShortResult::AwaitSave},
    {SHORTRESULT_COUNTDOWN, "countdown", kCountdownWait, SHORTRESULT_CLOSE, &CShortResult::CountDown, nullptr,
     &CShortResult::EndCountdown},
};
// The title screen is ended and deleted before the item screen is asked to end. Rows of 0 frames
// have no time limit and are left by GoOn in their own method; the last row leads to itself.
const ScreenPhase<CShortResult> CShortResult::kComStates[9] = {
    {SHORTRESULT_CLOSE, "close", kNextFrame, SHORTCOM_TITLE_END, nullptr, nullptr, &CShortResult::HideWindow},
    {SHORTCOM_TITLE_END, "title get end", kNextFrame, SHORTCOM_TITLE_ENDED, nullptr, nullptr,
     &CShortResult::EndTitleGet},
    {SHORTCOM_TITLE_ENDED, "title get ended", 0.0f, SHORTCOM_ITEM_FRAME, &CShortResult::TitleGetEnded},
    {SHORTCOM_ITEM_FRAME, "a frame", kNextFrame, SHORTCOM_ITEM_END, nullptr},
    {SHORTCOM_ITEM_END, "item get end", kNextFrame, SHORTCOM_ITEM_ENDED, nullptr, nullptr, &CShortResult::EndItemGet},
    {SHORTCOM_ITEM_ENDED, "item get ended", 0.0f, SHORTCOM_WAIT_FRAME, &CShortResult::ItemGetEnded},
    {SHORTCOM_WAIT_FRAME, "a frame", kNextFrame, SHORTCOM_NEXT_SEQUENCE, nullptr},
    {SHORTCOM_NEXT_SEQUENCE, "game over next", kWindowWait, SHORTCOM_DONE, nullptr, nullptr,
     &CShortResult::AskGameOver},
    {SHORTCOM_DONE, "done", 0.0f, SHORTCOM_DONE, nullptr}, // the flow deletes the screen
};
// The close row names itself as its successor because CloseWindowEasy picks the real one, the
// VIP-card get or the finish.
const ScreenPhase<CShortResult> CShortResult::kEasyStates[4] = {
    {SHORTRESULT_CLOSE, "close", kNextFrame, SHORTRESULT_CLOSE, &CShortResult::CloseWindowEasy},
    {SHORTEASY_VIP_CARD, "vip card get", 0.0f, SHORTEASY_FINISH, &CShortResult::VipCardEnded},
    {SHORTEASY_FINISH, "finish", kWindowWait, SHORTEASY_DONE, nullptr, nullptr, &CShortResult::Finish},
    {SHORTEASY_DONE, "done", 0.0f, SHORTEASY_DONE, nullptr}, // the caller deletes the screen
};

// The shared states' rows, then the form's own.
void CShortResult::RunStates()
{
    // SHORTRESULT_CLOSE is not among the shared rows. From there the lookup finds nothing, and the
    // form's own table takes over.
    if (FindPhaseRow(kSharedStates, m_Phase.Phase()) != nullptr) {
        RunRows(kSharedStates);
    } else if (m_iEasy != 0) {
        RunRows(kEasyStates);
    } else {
        RunRows(kComStates);
    }
}

void CShortResult::OpenScreens()
{
    // Only the common form opens these two screens, and only its own states end and delete them
    // again.
    if (m_iEasy == 0) {
        ItemGet_Create(this, 1, 0, 0);
        NickNameGet_CreateForResult(this);
    }
}

void CShortResult::BeginSave()
{
    if (m_iEasy != 0) {
        SetSpChallengeFlag();
    }
    // The play time, and the easy form's challenge flag above, are updated before m_iSaving lets
    // the save take its first step.
    Game_UpdatePlayTime();
    m_iSaving = 1;
}

// The pages can be turned only after the extra has ended, while the save may still be running
// behind it.
void CShortResult::ShowExtra()
{
    if ((m_iEasy != 0 ? EventTotalResult_UpdateExtra(&m_Extra) : UpdateExtra()) != 0) {
        ScrollButton_SetActive(&m_ItemPager, 1);
        ScrollButton_SetActive(&m_TitlePager, 1);
        PlayRankChangeSe(m_iRankChange);
        GoOn();
    }
}

void CShortResult::AwaitSave()
{
    // A save that ended during the extra passes here on the first call. The countdown opens only
    // now, so it cannot run out before the save is done.
    if (m_iSaveDone != 0) {
        OpenCountdown(&m_fRemain, &m_iCountSecond);
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        GoOn();
    }
}

// The seconds shown and their ticks; a skip ends the countdown early.
void CShortResult::CountDown()
{
    // The return value is not needed: the row's own 600 frames end the countdown.
    StepCountdown(&m_fRemain, &m_iCountSecond);
    if (SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

// Takes back the skip bar of AwaitSave and the paging of ShowExtra, so the page stays put while
// the window closes.
void CShortResult::EndCountdown()
{
    SkipBar_Close(0);
    ScrollButton_SetActive(&m_ItemPager, 0);
    ScrollButton_SetActive(&m_TitlePager, 0);
}

void CShortResult::EndTitleGet()
{
    // This only asks for the end, and only if there is a title; TitleGetEnded then waits and
    // deletes the screen.
    if (NickNameGet_HasTitle() != 0) {
        NickNameGet_RequestEnd();
    }
}

void CShortResult::TitleGetEnded()
{
    if (NickNameGet_IsEnd() != 0) {
        NickNameGet_Delete();
        GoOn();
    }
}

void CShortResult::EndItemGet()
{
    if (ItemGet_HasItem() != 0) {
        ItemGet_RequestEnd();
    }
}

void CShortResult::ItemGetEnded()
{
    if (ItemGet_IsEnd() != 0) {
        ItemGet_Delete();
        GoOn();
    }
}

void CShortResult::AskGameOver() { Game_SetNextSequence(GAMESEQ_GAMEOVER2); }

// Without a milestone the VIP-card get is passed over.
void CShortResult::CloseWindowEasy()
{
    // The row's method is called before its frame has passed, so without this test the window
    // would be hidden too early.
    if (!RowOver()) {
        return;
    }
    HideWindow();
    if (m_iVipMilestone != 0) {
        NickNameGet_Create(this, m_iVipMilestone, 0);
        ChangePhase(kEasyStates, SHORTEASY_VIP_CARD);
    } else {
        ChangePhase(kEasyStates, SHORTEASY_FINISH);
    }
}

void CShortResult::VipCardEnded()
{
    if (NickNameGet_IsEnd() != 0) {
        NickNameGet_Delete();
        GoOn();
    }
}

void CShortResult::Finish()
{
    // The object stays alive; V2GameResultEasy_IsEnd reports the end from this flag, and the
    // caller deletes the screen afterwards.
    m_iFinished = 1;
    if (m_iSpChallengeFlagSet != 0) {
        if (CPlayerData* p = Game_GetMyPlayerData()) {
            p->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(10);
        }
    }
}

void CShortResult::Draw()
{
    if (m_iLaidOut == 0) {
        return;
    }
    // The layer selected on entry is put back at the end, so that later drawing does not land on
    // the result layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    // The easy form stops before the licence sprites, which its layout did not set up.
    for (int32_t i = 0; i < (m_iEasy != 0 ? SHORT_LICENCE_TEST : SHORT_STRIPPED); ++i) {
        m_Sprites[i].Draw(nullptr);
    }
    if (m_iEasy != 0) {
        EventTotalResult_Draw(&m_Extra);
    } else {
        m_Sprites[SHORT_STRIPPED].Draw(nullptr);
        m_Sprites[SHORT_NOT_QUALIFIED].Draw(nullptr);
        DrawLeaguePlateOn(&m_LeaguePlate, m_Sprites[SHORT_NOT_QUALIFIED], 31, 37);
    }
    ScrollButton_Draw(&m_ItemPager);
    ScrollButton_Draw(&m_TitlePager);
    const CSprite& window = m_Sprites[SHORT_WINDOW];
    if (window.IsVisible() != 0) {
        FontPrint_Reset();
        FontPrint_SetPriority(4994);
        FontPrint_SetFont(1);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(32, 32);
        FontPrint_SetMaxColumns(47);
        FontPrint_SetHAlign(0);
        FontPrint_SetOverflow(0);
        const SpriteElementValues* at = window.GetElementValues(kPrizeElement);
        const int32_t count = m_iEasy != 0 ? m_iPrizeCount : m_Unlocks.count;
        // The line follows the window's element and disappears when the element is hidden, or when
        // there is no prize or item.
        if (at != nullptr && at->hide == 0 && count > 0) {
            const int32_t page = m_ItemPager.m_iPage;
            char name[128] = {};
            if (m_iEasy != 0) {
                // Page 0 is the entry at the ring's read position, page 1 the one after it.
                BonusChance_GetPrizeName(name, m_pGotPrizes->GetAt(m_pGotPrizes->read + page));
            } else {
                // The page goes through index to reach the unlocked entry, since entries also
                // holds parts that are not unlocked. The modulo keeps the page within the array.
                std::snprintf(name, sizeof name, "%s",
                              m_Unlocks.entries[m_Unlocks.index[page % GoldUnlockList::kEntries]].name);
            }
            char line[200];
            std::snprintf(line, sizeof line,
                          m_iEasy != 0 ? "「%s」を獲得しました！" : "新しいアイテム「%s」を獲得しました！", name);
            // The finished line is passed as an argument and not as the format, so a percent sign
            // in a name is printed as it stands.
            FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", line);
        }
        if (m_iTitleCount > 0) {
            // Before a page has been set its number is negative and counts as page 0. With 8
            // titles, page 2 starts at 6 and draws 8 - 6 = 2 plates.
            const int32_t first = 3 * (m_iShownTitlePage < 0 ? 0 : m_iShownTitlePage);
            const int32_t shown = m_iTitleCount - first < 3 ? m_iTitleCount - first : 3;
            for (int32_t k = 0; k < shown; ++k) {
                if (const SpriteElementValues* e = window.GetElementValues(kPlateElements[k])) {
                    m_Plates[k].SetPos(e->x, e->y, 1.0f, 1.0f);
                    m_Plates[k].Draw();
                }
            }
        }
    }
    // Drawn outside the window's condition, so a box still shows when the window is hidden.
    DrawDialog(m_pDialog);
    DrawLayer_Select(old);
}

// ---- free functions

void V2GameResultCom_New(PnTask* parent, const void* skipExtra)
{
    // One common screen at a time: a second call changes nothing. Of skipExtra only null or not
    // null counts; what it points to is not read.
    if (g_com == nullptr) {
        DebugLog("New V2GameResultCom");
        new CShortResult(parent, 0, skipExtra != nullptr ? 1 : 0, nullptr);
    }
}
void V2GameResultCom_Delete()
{
    if (g_com != nullptr) {
        DebugLog("Delete V2GameResultCom");
        g_com->Kill();
        // Kill leaves the common form's pointer alone, so it is cleared here and IsEnd answers 1
        // at once.
        g_com = nullptr;
    }
}
// The common form has no finished flag: it ends by being deleted, after it has asked for the next
// sequence.
int32_t V2GameResultCom_IsEnd() { return g_com == nullptr ? 1 : 0; }
CShortResult* V2GameResultCom_Get() { return g_com; }

void V2GameResultEasy_New(PnTask* parent, int32_t skipExtra, BonusChanceResultRing* gotPrizes)
{
    if (g_easy == nullptr) {
        DebugLog("New V2GameResultEasy");
        new CShortResult(parent, 1, skipExtra != 0 ? 1 : 0, gotPrizes);
    }
}
// Ended means finished or absent, so a caller that never created the screen does not wait.
int32_t V2GameResultEasy_IsEnd() { return g_easy == nullptr || g_easy->m_iFinished != 0 ? 1 : 0; }
void V2GameResultEasy_Delete()
{
    if (g_easy != nullptr) {
        DebugLog("Delete V2GameResultEasy");
        // No clearing is needed after this call, as Kill itself gives up g_easy.
        g_easy->Kill();
    }
}
CShortResult* V2GameResultEasy_Get() { return g_easy; }
