// totalresultshort.cpp -- the short total result: states, panels, title pages, the data it gathers
// (titles and VIP days, league, the power gain, the weekly border) and its texts
#include "screens/titlematch/totalresultshort.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"
#include "screens/items/nicknameget.h"
#include "screens/items/resultawards.h"
#include "screens/titlematch/proborder.h"
#include "screens/titlematch/prorank.h"

using gameover::Change;
using gameover::Clamp;
using gameover::Digits;
using gameover::PlayRankChangeSe;
using gameover::ValueClip;

namespace {

// The bank's name is also the root of the chart, texture and scroll paths below, so nothing may be
// built from them until WaitForBank has seen this bank loaded. BuildLayout therefore runs only
// after the border phase, which follows the load.
constexpr char kBank[] = "totalresult_st";
constexpr char kChart[] = "totalresult_st/PXC/Wzv3_TotalResult_Short";
constexpr char kTexture[] = "totalresult_st/TEX/Wzv3_TotalResult_Short";
constexpr char kScrollUp[] = "totalresult_st/PXA/TotalResult_Short_Button_Scroll_Up";
constexpr char kScrollDown[] = "totalresult_st/PXA/TotalResult_Short_Button_Scroll_Down";
constexpr int32_t kLayer = 61;
// Added to a phase's frame count by Skip. It must stay above the limits of the phases that call
// Skip (30, 600 and 30 frames), so that one touch carries them past their end.
constexpr float kSkipped = 1000.0f;
// A timed phase holds its frames after its first one, the frame after its change.
constexpr float kBorderLimit = 3600.0f, kPanelsIn = 30.0f, kShowing = 600.0f, kPanelsOut = 30.0f, kClosing = 10.0f;
// Element numbers inside the window, sprite 0. They are places in the layout: the texts, the gain
// sprite and the plates take their positions from them, so they must change together with the
// layout data.
constexpr int32_t kPrizeElement = 43, kGainElement = 58, kPowerElement = 79, kBorderElement = 80;
constexpr int32_t kPlateElements[3] = {45, 47, 49};

// The panels' sprites (row 144).
const int32_t kPanelSprites[4][5] = {{0, 1, -1}, {2, 4, -1}, {3, 5, -1}, {6, 7, 8, 9, -1}};

} // namespace

// Prepares the pagers, plates and extra part, then gathers all data at once; the sprites come
// later, in BuildLayout. SetData hands data to m_Extra, so m_Extra must be initialised and reset
// before it. The prize ring is only pointed to and is read again while drawing, so it has to
// outlive this screen.
CTotalResultShort::CTotalResultShort(PnTask* parent, BonusChanceResultRing* prizes)
    : CScreenTask(parent), m_pPrizes(prizes)
{
    ScrollButton_Init(&m_ItemPager);
    ScrollButton_Init(&m_TitlePager);
    ScrollButton_SetDefaultClips(&m_ItemPager);
    ScrollButton_SetDefaultClips(&m_TitlePager);
    for (CTitlePlate& p : m_Plates) {
        p.Init();
    }
    EventTotalResult_Init(&m_Extra);
    EventTotalResult_Reset(&m_Extra);
    WeeklySectorStatus_Reset(&m_Req);
    HoldBank(kBank);
    SetData();
    // Must follow SetData, which fills m_iRank. Ranks 0-39 give 0 and ranks from 40 give 1: 39 /
    // 10 is 3, 40 / 10 is 4. The flag picks the exp or the power panel in RunCommands and the look
    // of the league sprites.
    m_iPro = m_iRank / 10 > 3 ? 1 : 0;
}

// Closes a dialog that the save may still have open, then releases the parts the constructor and
// BuildLayout set up.
CTotalResultShort::~CTotalResultShort()
{
    gameover::CloseDialog(&m_pDialog);
    EventTotalResult_Release(&m_Extra);
    for (CTitlePlate& p : m_Plates) {
        p.Release();
    }
    ScrollButton_Release(&m_ItemPager);
    ScrollButton_Release(&m_TitlePager);
    m_Sprites.Release();
}

void CTotalResultShort::SetExtraSkip(int32_t skip) { EventTotalResult_SetSkip(&m_Extra, skip != 0 ? 1 : 0); }

// Takes one snapshot of the player's results for the whole life of the screen; later phases read
// the members and not the player data. It also starts the weekly sector request that
// EstimateBorder polls.
void CTotalResultShort::SetData()
{
    // The ring's write and read positions give the number of prizes, never below 0: write 5 and
    // read 3 make 2. Without a ring the count is left alone. Prizes added later are not counted.
    if (m_pPrizes != nullptr) {
        m_iPrizeCount = m_pPrizes->write - m_pPrizes->read < 0 ? 0 : m_pPrizes->write - m_pPrizes->read;
    }
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        // Sample figures; no request: the border ends by the time limit.
        static const uint16_t kSampleTitles[] = {721, 722, 723, 724, 725, 726, 731, 732};
        m_iRank = 12;
        for (int32_t i = 0; i < 8; ++i) {
            m_aTitles[i] = kSampleTitles[i];
        }
        m_iTitleCount = 8;
        m_iResultCode = 2;
        m_iLeague = 2;
        m_iForecastStep = 5;
        m_iForecastLeague = 6;
        m_iForecastUp = m_iForecast = 1;
        m_iRankChange = m_iPowerChange = m_iLeagueChange = 1;
        EventTotalResult_SetData(&m_Extra);
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    m_iRank = s.RankV3;
    m_iPower = int32_t(s.Power);
    // Fills the title list and its count. The returned grant decides in PanelsOut whether the
    // title notice is opened before the screen closes.
    m_iVipGrant = ProResult_TakeTitles(p, m_aTitles, &m_iTitleCount);
    m_iResultCode = p->m_ICCardData.m_PlayData.GetHistory(0);
    m_iLeagueMaster = Clamp(s.LeagueMaster, 0, 999);
    m_iLeague = Clamp(s.League, 0, 15);
    // A forecast of -1 means there is none. Promotion is asked first, so it wins if both are
    // present.
    const int32_t up = p->GetPromotionForecast(), down = p->GetDemotionForecast();
    m_iForecast = 0;
    if (up != -1) {
        m_iForecastLeague = Clamp(s.UpperLeagueOf(), 0, 15);
        m_iForecastUp = 1;
        // Promotion takes the odd steps and demotion the even ones, so both share one clip: a
        // promotion forecast of 2 gives step 5, a demotion forecast of 2 gives step 4. The clamp
        // keeps the step within 0-7.
        m_iForecastStep = Clamp(2 * up + 1, 0, 7);
        m_iForecast = 1;
    } else if (down != -1) {
        m_iForecastLeague = Clamp(s.LowerLeagueOf(), 0, 15);
        m_iForecastUp = 0;
        m_iForecastStep = Clamp(2 * down, 0, 7);
        m_iForecast = 1;
    }
    // The changes compare the values kept at the start of the game with the present ones; they
    // later choose clip frames in RunPanel and, for the rank, the sound in Extra.
    m_iRankChange = Change(p->m_iRankAtStart, s.RankV3);
    m_iPowerChange = Change(p->m_iPowerAtStart, int64_t(s.Power));
    m_iLeagueChange = Change(p->m_iLeagueAtStart, s.League);
    const ProRankingData& pro = p->m_ServData.m_ProRanking;
    m_iWeeklyPower = int32_t(pro.Point);
    m_iPowerRate = ProRanking_GetPowerRate(p);
    m_iClass = pro.GetRankingNo();
    ProBorder_Targets(m_iClass, m_aTargets);
    // A sector width of 0 would divide by zero, so no request is prepared then and the border
    // phase runs to its time limit.
    if (ProRanking_GetSectorWidth() != 0) {
        // A weekly power below 1 counts as 1, and the player's sector is held within the 0-399
        // asked for. With a width of 500, a power of 12345 falls in sector 24; anything from
        // 200000 up falls in 399.
        const int32_t power = m_iWeeklyPower < 1 ? 1 : m_iWeeklyPower;
        WeeklySectorStatus_Prepare(&m_Req, ProRanking_GetRankingId(0), 0, 399,
                                   Clamp(power / ProRanking_GetSectorWidth(), 0, 399));
    }
    // Needs m_iPowerRate, so it comes after the rate has been read.
    CalcPowerGain(p);
    DebugLog("[V2GameResultEasy]SetData m_StartFloor :%d", int(p->m_aEventFloorAtStart[0]));
    DebugLog("[V2GameResultEasy]SetData m_StartFloorMax :%d", int(p->m_aEventFloorAtStart[1]));
    EventTotalResult_SetData(&m_Extra);
}

// Adds up the power earned in the game, applies the power rate, and adds the weekly points and the
// challenge bonus outside the rate. The sum is kept in 64 bits until the final clamp.
void CTotalResultShort::CalcPowerGain(CPlayerData* p)
{
    int32_t exp[4], pow[4];
    p->GetPlacingValues(exp, pow, Game_GetCpuNum());
    // A result outside 0-3 has no entry in the four placing values and counts as 0, which also
    // keeps the index inside the array.
    int64_t earned = p->m_iResult >= 0 && p->m_iResult <= 3 ? pow[p->m_iResult] : 0;
    // Bonus 13 is left out of this list because it is added on its own below; listing it here too
    // would count it twice.
    for (int32_t k : {1, 2, 3, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21}) {
        earned += p->GetBonusPow(k);
    }
    earned += p->GetBonusPow(13); // the highest bravo threshold reached, 0 for none
    // Only positive title bonuses count; a negative one does not lower the sum.
    for (const int32_t* title : p->m_aTitleBonus) {
        earned += title[2] > 0 ? title[2] : 0;
    }
    const int64_t extra = int64_t(p->m_WeeklyList.SumPoints()) + p->m_iSpChallengeBonus;
    // The rate is in tenths and multiplies gains only: earned 1000, extra 200 and rate 15 give 200
    // + 1500 = 1700. A loss is not multiplied: earned -300 and extra 200 give -100.
    const int64_t gain =
        earned <= 0 ? earned + extra : int64_t(float(extra) + (float(earned) * float(m_iPowerRate)) * 0.1f);
    m_iPowerGain = int32_t(gameover::Clamp64(gain, INT32_MIN, INT32_MAX));
}

// Called once a frame by Border until m_iBorderDone is set. Result 0 means the answer is still
// awaited, 1 that it has come. With any other result nothing is marked done, and the phase's time
// limit ends the wait.
void CTotalResultShort::EstimateBorder()
{
    if (m_Req.m_iResult == 0) {
        WeeklySectorStatus_Poll(&m_Req);
        return;
    }
    if (m_Req.m_iResult != 1) {
        return;
    }
    int32_t counts[WEEKLY_SECTORS];
    WeeklySectorBorder borders[WEEKLY_BORDERS];
    int32_t base = 0;
    // Both tables are needed for an estimate. If either is missing, the border counts as answered
    // but not valid, so the phase goes on at once instead of waiting out its limit.
    if (WeeklySectorStatus_GetCounts(&m_Req, counts) == 0 || WeeklySectorStatus_GetBorders(&m_Req, borders) == 0) {
        m_iValid = 0;
        m_iBorderPower = m_iPowerToBorder = m_iBorderPercent = m_iProvRank = -1;
        m_iBorderDone = 1;
        return;
    }
    WeeklySectorStatus_GetRankBase(&m_Req, &base);
    const ProBorder b = ProBorder_Estimate(counts, borders, base, m_iWeeklyPower, m_aTargets);
    // The number of players doubles as the valid flag: with 0 players DrawTexts shows neither a
    // rank nor the border line.
    m_iValid = b.players;
    m_iBorderPower = b.borderPower;
    m_iPowerToBorder = b.powerToBorder;
    m_iBorderPercent = b.borderPercent;
    m_iProvRank = b.rank; // estimated with or without a border
    m_iBorderDone = 1;
}

// Creates the sprites and sets the page counts, which rest on the totals from SetData.
// m_iLayoutReady is raised last, since Update and Draw touch the sprites only once it is set.
void CTotalResultShort::BuildLayout()
{
    m_Sprites.Create(TOTALRESULT_SHORT_LAYOUT);
    CSprite* window = m_Sprites.GetSprite(0);
    ScrollButton_Setup(&m_ItemPager, "gameresult_easy/item_scrbtn", kChart, kTexture, kScrollUp, kScrollDown, 67, 68,
                       window, m_iPrizeCount);
    // Three titles to a page, rounded up: 8 titles make (8 + 2) / 3 = 3 pages, 6 make 2. The item
    // pager has one page for each prize.
    ScrollButton_Setup(&m_TitlePager, "gameresult_easy/title_scrbtn", kChart, kTexture, kScrollUp, kScrollDown, 69, 70,
                       window, (m_iTitleCount + 2) / 3);
    EventTotalResult_LoadLayout(&m_Extra);
    if (m_iTitleCount > 0) {
        SetPlates();
    }
    m_iLayoutReady = 1;
}

// Puts the current page's titles on the plates. RunCommands calls it every frame while the plates
// are shown, so it returns early unless the page has changed; otherwise the plates would be set
// and faded in again each frame.
void CTotalResultShort::SetPlates()
{
    const int32_t page = m_TitlePager.m_iPage;
    if (page == m_iTitlePage) {
        return;
    }
    m_iTitlePage = page;
    const int32_t first = 3 * page;
    const int32_t rest = m_iTitleCount % 3;
    // Only the last page can be short. With 8 titles, page 2 starts at 6, which equals 8 - 2, so
    // two plates are set; with 6 titles the remainder is 0 and every page has three. An unused
    // plate keeps its former title, and Draw leaves it out by the same count.
    const int32_t onPage = rest > 0 && first == m_iTitleCount - rest ? rest : 3;
    for (int32_t k = 0; k < onPage && first + k < m_iTitleCount; ++k) {
        m_aPlateTitle[k] = m_aTitles[first + k];
        m_Plates[k].Set(m_aTitles[first + k], 0, 4998, 1, 0);
        m_Plates[k].FadeIn(0);
    }
}

// Plays one command on the sprites of a panel: 0 appears, 1 idles, 2 leaves, and any other value
// jumps to the end of leaving. Command 0 first fills in the panel's values. RunCommands passes
// only the four sprite panels; the plates are handled there.
void CTotalResultShort::RunPanel(int32_t panel, int32_t command)
{
    const auto apply = [&](CSprite* s) {
        switch (command) {
        case 0:
            s->SetVisible(1);
            s->SetClip(0);
            s->SetFrame(0.0f);
            s->SetLoop(0);
            break;
        case 1:
            // Puts the sprite on the last frame of the appearing clip before the idle clip starts,
            // so a skipped appearance still passes through its end. The clip must be selected
            // before its length is asked, because GetClipLength takes no clip number.
            s->SetClip(0);
            s->SetFrame(float(s->GetClipLength()));
            s->SetClip(2);
            s->SetFrame(0.0f);
            s->SetLoop(1);
            break;
        case 2:
            s->SetClip(1);
            s->SetFrame(0.0f);
            s->SetLoop(0);
            break;
        default:
            s->SetClip(1);
            s->SetFrame(float(s->GetClipLength()));
            break;
        }
    };
    const auto sprite = [&](int32_t i) { return m_Sprites.GetSprite(i); };
    if (command == 0) {
        // The value clips first, then the appearing clip.
        CSprite* s0 = sprite(0);
        CSprite* s1 = sprite(1);
        switch (panel) {
        case TSPANEL_RANK:
            if (s0 != nullptr && s1 != nullptr) {
                ValueClip(s0, 3, m_iPro);
                const int32_t tier = m_iRank / 10, step = m_iRank - 40;
                if (m_iPro != 0) {
                    // From rank 40 the step is the distance from 40: rank 43 selects value 3.
                    ValueClip(s1, 5, step);
                } else {
                    static const int32_t kTierClip[4] = {3, 4, 6, 7};
                    ValueClip(s1, kTierClip[Clamp(tier, 0, 3)], tier % 2 != 0 ? step + 1 : 10 - step);
                }
                ValueClip(s1, 8, m_iRankChange);
            }
            // A button is active only when there is something to turn to: two or more prizes, or
            // more than one page of three titles.
            ScrollButton_SetActive(&m_ItemPager, m_iPrizeCount > 1 ? 1 : 0);
            ScrollButton_SetActive(&m_TitlePager, m_iTitleCount > 3 ? 1 : 0);
            ScrollButton_Show(&m_ItemPager);
            ScrollButton_Show(&m_TitlePager);
            break;
        case TSPANEL_EXP:
        case TSPANEL_POWER: {
            const bool power = panel == TSPANEL_POWER;
            CSprite* total = sprite(power ? 3 : 2);
            CSprite* gain = sprite(power ? 5 : 4);
            if (total == nullptr || gain == nullptr) {
                break;
            }
            const int32_t value = power ? m_iPower : 0, delta = power ? m_iPowerGain : 0;
            if (power) {
                for (int32_t c = 3; c <= 8; ++c) {
                    ValueClip(total, c, 0);
                }
            }
            Digits(total, value, power ? 6 : 10, 3);
            ValueClip(total, power ? 9 : 13, m_iPowerChange);
            // The gain hangs on an element of the window, so it follows the window's movement
            // instead of having a place of its own.
            gain->AttachTo(s0, kGainElement);
            // The frame for the sign: 1 for a loss, 0 for a gain or no change.
            ValueClip(gain, power ? 4 : 6, delta < 0 ? 1 : 0);
            Digits(gain, delta, 10, 0);
            gain->SetSpeed(0.0f);
            break;
        }
        default:
            if (CSprite* code = sprite(6)) {
                ValueClip(code, 4, m_iPro);
                ValueClip(code, 3, m_iResultCode);
            }
            if (CSprite* master = sprite(7); master != nullptr && m_iLeagueMaster > 0) {
                ValueClip(master, 6, m_iPro);
                ValueClip(master, 3, 0);
                Digits(master, m_iLeagueMaster, 3, 3);
            }
            if (CSprite* league = sprite(8)) {
                ValueClip(league, 5, m_iPro);
                ValueClip(league, 3, m_iLeague);
                ValueClip(league, 4, m_iLeagueChange);
            }
            if (CSprite* forecast = sprite(9); forecast != nullptr && m_iForecast != 0) {
                ValueClip(forecast, 6, m_iPro);
                ValueClip(forecast, 3, m_iForecastStep);
                ValueClip(forecast, 4, m_iForecastLeague);
                ValueClip(forecast, 5, m_iForecastUp);
            }
            break;
        }
    }
    // The scroll buttons belong to the rank panel: command 0 shows them with it, and they have to
    // be hidden when it leaves.
    if (panel == TSPANEL_RANK && command == 2) {
        ScrollButton_Hide(&m_ItemPager);
        ScrollButton_Hide(&m_TitlePager);
    }
    // Each row of the sprite table ends with -1; a row without it would run on into the next one.
    for (const int32_t* i = kPanelSprites[panel]; *i >= 0; ++i) {
        CSprite* s = sprite(*i);
        // The league's master count and forecast appear only with their values.
        const bool unused = command == 0 && ((*i == 7 && m_iLeagueMaster <= 0) || (*i == 9 && m_iForecast == 0));
        // The unused sprites are passed over only on command 0. That is enough to keep them out of
        // sight, since later commands change their clips but only command 0 makes a sprite
        // visible.
        if (s != nullptr && !unused) {
            apply(s);
        }
    }
}

// Carries out what AllCommands has queued. A sprite panel's command runs once and is then cleared
// to -1, so calling this every frame does not restart the clips.
void CTotalResultShort::RunCommands()
{
    for (int32_t panel = TSPANEL_RANK; panel <= TSPANEL_LEAGUE; ++panel) {
        const int32_t c = m_aCommand[panel];
        // Exp and power exclude each other: with m_iPro set the exp panel's command is dropped,
        // otherwise the power panel's. The dropped command is cleared too, so that it cannot
        // linger.
        if (c < 0 || (panel == TSPANEL_EXP && m_iPro != 0) || (panel == TSPANEL_POWER && m_iPro == 0)) {
            m_aCommand[panel] = -1;
            continue;
        }
        RunPanel(panel, c);
        m_aCommand[panel] = -1;
    }
    // The plates keep a show or idle command: each frame they follow the title pages.
    const int32_t plates = m_aCommand[TSPANEL_PLATES];
    if (plates == 0 || plates == 1) {
        if (m_iTitleCount > 0) {
            SetPlates();
        }
        for (CTitlePlate& p : m_Plates) {
            p.Update();
        }
    } else if (plates == 2 || plates == 3) {
        if (m_iTitleCount > 0) {
            for (CTitlePlate& p : m_Plates) {
                p.FadeOut(plates == 3 ? 1 : 0);
            }
        }
        m_aCommand[TSPANEL_PLATES] = -1;
    }
}

void CTotalResultShort::MarkSpChallenge()
{
    if (gameover::MarkSpChallengeSeen() != 0) {
        m_iSpChallengeMarked = 1;
    }
}

// A touch on the skip bar after a phase's first frame ends its wait at once.
void CTotalResultShort::Skip()
{
    // The first frame is excluded because that is when a phase queues its commands; a touch must
    // not carry it past that work.
    if (SkipBar_CheckSkip() != 0 && !FirstStep()) {
        m_Phase.Add(kSkipped);
    }
}

// The timed phases do their first work in the frame after they are entered (FirstStep). The load,
// the extra and the save wait for the bank, the extra part and the save; the border, for the weekly
// distribution at most until 3600 frames have passed since the construction.
const ScreenPhase<CTotalResultShort> CTotalResultShort::kPhases[8] = {
    {TRS_LOAD, "load", 0.0f, TRS_BORDER, &CTotalResultShort::WaitForBank, nullptr, &CTotalResultShort::LoadDone},
    {TRS_BORDER, "border", &CTotalResultShort::BorderFrames, TRS_PANELS_IN, &CTotalResultShort::Border, nullptr,
     &CTotalResultShort::BorderDone},
    {TRS_PANELS_IN, "panels in", kPanelsIn, TRS_EXTRA, &CTotalResultShort::PanelsIn, nullptr,
     &CTotalResultShort::PanelsInEnd},
    {TRS_EXTRA, "extra", 0.0f, TRS_SAVE, &CTotalResultShort::Extra},
    {TRS_SAVE, "save", 0.0f, TRS_SHOWING, &CTotalResultShort::WaitForSave},
    {TRS_SHOWING, "showing", kShowing, TRS_PANELS_OUT, &CTotalResultShort::Showing, nullptr,
     &CTotalResultShort::ShowingEnd},
    {TRS_PANELS_OUT, "panels out", kPanelsOut, TRS_PANELS_OUT, &CTotalResultShort::PanelsOut},
    {TRS_CLOSING, "closing", kClosing, TRS_CLOSING, &CTotalResultShort::Closing},
};

// Only queues the command, for the plates as well as the panels. Nothing moves until RunCommands,
// so the phases call this first and RunCommands later in the same frame.
void CTotalResultShort::AllCommands(int32_t command)
{
    for (int32_t& c : m_aCommand) {
        c = command;
    }
}

void CTotalResultShort::WaitForBank()
{
    if (DataBankMgr_IsLoaded(kBank) != 0) {
        GoOn();
    }
}

// The load's frames with the one that ends it: the frames since the construction.
void CTotalResultShort::LoadDone() { m_fLoadFrames = m_Phase.Frames() + FrameTimer_GetFrameDelta(); }

// The border waits until 3600 frames have passed since the construction.
float CTotalResultShort::BorderFrames() const { return AtFrames(kBorderLimit - m_fLoadFrames); }

void CTotalResultShort::Border()
{
    // The second test is separate so that an answer found in this frame ends the phase in this
    // frame.
    if (m_iBorderDone == 0) {
        EstimateBorder();
    }
    if (m_iBorderDone != 0) {
        GoOn();
    }
}

// Without an answer by then, no border.
void CTotalResultShort::BorderDone()
{
    if (m_iBorderDone == 0) {
        // m_iValid at 0 is enough to keep the rank hidden, because DrawTexts passes -1 as the rank
        // without it; m_iProvRank needs no reset here.
        m_iValid = 0;
        m_iBorderPower = m_iPowerToBorder = m_iBorderPercent = -1;
        m_iBorderDone = 1;
    }
    // The layout is built here whether the answer came or the time ran out.
    BuildLayout();
}

void CTotalResultShort::PanelsIn()
{
    Skip();
    if (FirstStep()) {
        AllCommands(0);
    }
    RunCommands();
}

void CTotalResultShort::PanelsInEnd()
{
    MarkSpChallenge();
    Game_UpdatePlayTime();
    // Starts the save. Update then steps it every frame, so it runs alongside the extra phase, and
    // WaitForSave holds the screen only for what is left of it.
    m_iSaveRequested = 1;
}

void CTotalResultShort::Extra()
{
    // Polled each frame; the extra part decides how long this phase lasts, and the rank sound is
    // held back until it is over.
    if (EventTotalResult_UpdateExtra(&m_Extra) == 1) {
        ScrollButton_SetActive(&m_ItemPager, 1);
        ScrollButton_SetActive(&m_TitlePager, 1);
        PlayRankChangeSe(m_iRankChange);
        GoOn();
    }
}

void CTotalResultShort::WaitForSave()
{
    // Update refreshes this flag after the phases have run, so a save that finishes in one frame
    // is noticed here in the next.
    if (m_iSaveFinished != 0) {
        GoOn();
    }
}

void CTotalResultShort::Showing()
{
    Skip();
    if (FirstStep()) {
        SkipBar_Open(gameover::kSkipPriority, gameover::kSkipX, gameover::kSkipY);
        AllCommands(1);
    }
    RunCommands();
}

void CTotalResultShort::ShowingEnd() { SkipBar_Close(0); } // the bar is not left open behind the screen

// The table names this phase as its own successor, so running out of time does not leave it;
// ChangePhase does. With a grant, the title notice is opened on the first frame, and the screen
// goes on only after both the 30 frames and the notice have ended.
void CTotalResultShort::PanelsOut()
{
    Skip();
    if (FirstStep()) {
        if (m_iVipGrant != 0) {
            NickNameGet_Create(this, m_iVipGrant, 0);
        }
        AllCommands(2);
    } else if (RowOver()) {
        if (m_iVipGrant == 0) {
            ChangePhase(kPhases, TRS_CLOSING);
        } else if (NickNameGet_IsEnd() != 0) {
            NickNameGet_Delete();
            ChangePhase(kPhases, TRS_CLOSING);
        }
    }
    RunCommands();
}

// Sets every panel to the end of its leaving clip, waits out the 10 frames and raises m_iEnd. The
// screen does not remove itself here; the caller sees the end through TotalResultShort_IsEnd and
// then kills it.
void CTotalResultShort::Closing()
{
    if (FirstStep()) {
        AllCommands(3);
        RunCommands();
    } else if (RowOver()) {
        m_iEnd = 1;
    }
}

int32_t CTotalResultShort::SaveStep() { return ResultSave_Step(&m_Save, &m_Commit, &m_pDialog); }

// Phases run first, so the clips they choose are evaluated in the same frame. The save and its
// dialog stand outside the layout check, and the dialog is stepped last, after SaveStep may have
// opened it.
void CTotalResultShort::Update()
{
    RunRows(kPhases);
    if (m_iLayoutReady != 0) {
        m_Sprites.Evaluate();
        m_Sprites.UpdateScaled(1.0f);
        ScrollButton_UpdateTouch(&m_ItemPager);
        ScrollButton_UpdateTouch(&m_TitlePager);
        ScrollButton_UpdateSprites(&m_ItemPager);
        ScrollButton_UpdateSprites(&m_TitlePager);
        EventTotalResult_UpdateSprites(&m_Extra);
    }
    if (m_iSaveRequested != 0) {
        m_iSaveFinished = SaveStep();
    }
    gameover::StepDialog(&m_pDialog);
}

// Prints up to three texts at the window's elements: weekly power with rank, the power missing to
// the border, and the prize of the current page. A text whose element is missing is left out.
void CTotalResultShort::DrawTexts()
{
    CSprite* window = m_Sprites.GetSprite(0);
    if (window == nullptr) {
        return;
    }
    char line[256];
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_SetPriority(window->GetPriority() - 40);
    FontPrint_SetSizeF(24.0f, 24.0f);
    // -1 stands for no rank; it is used when there is no valid estimate or the estimate gave no
    // rank above 0.
    const int32_t rank = m_iProvRank > 0 && m_iValid != 0 ? m_iProvRank : -1;
    if (const SpriteElementValues* at = window->GetElementValues(kPowerElement); at != nullptr && m_iWeeklyPower >= 0) {
        ProBorder_PowerLine(m_iWeeklyPower, rank, line, sizeof line);
        FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", line);
    }
    // Only shown while at least 1 power is missing; once the border is reached, or with the -1 of
    // a failed estimate, the line is absent.
    if (const SpriteElementValues* at = window->GetElementValues(kBorderElement);
        at != nullptr && m_iValid != 0 && m_iPowerToBorder >= 1) {
        FontPrint_SetColor(223, 0, 0, 255);
        FontPrint_SetSizeF(21.0f, 21.0f);
        ProBorder_BorderLine(m_iPowerToBorder, m_iBorderPercent, line, sizeof line);
        FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", line);
    }
    if (const SpriteElementValues* at = window->GetElementValues(kPrizeElement); at != nullptr && m_iPrizeCount > 0) {
        // The lines above leave their colour, size and alignment set, so the prize text starts
        // again from a reset.
        FontPrint_Reset();
        FontPrint_SetPriority(4994);
        FontPrint_SetFont(1);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
        FontPrint_SetSize(32, 32);
        FontPrint_SetMaxColumns(47);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(0);
        FontPrint_SetVAlign(1);
        char name[128] = {};
        // The page counts from the ring's read position: read 3 and page 1 name the prize at
        // position 4. A count above 0 comes only from a ring, so the pointer is not null here.
        BonusChance_GetPrizeName(name, m_pPrizes->GetAt(m_pPrizes->read + m_ItemPager.m_iPage));
        FontPrint_Printf(int32_t(at->x), int32_t(at->y), "「%s」を獲得しました！", name);
    }
}

void CTotalResultShort::Draw()
{
    if (m_iLayoutReady == 0) {
        return;
    }
    // The layer in use is remembered and restored at the end, so whatever is drawn next is not put
    // on this screen's layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Sprites.Draw();
    ScrollButton_Draw(&m_ItemPager);
    ScrollButton_Draw(&m_TitlePager);
    EventTotalResult_Draw(&m_Extra);
    CSprite* window = m_Sprites.GetSprite(0);
    if (m_iTitleCount > 0 && window != nullptr && window->IsVisible() != 0) {
        const int32_t rest = m_iTitleCount % 3;
        const bool last = m_TitlePager.m_iPage == (m_iTitleCount + 2) / 3 - 1;
        // Must agree with the count in SetPlates: 8 titles show three plates on pages 0 and 1 and
        // two on page 2. Too high a count would draw a plate still holding the former page's
        // title.
        const int32_t shown = rest > 0 && last ? rest : 3;
        for (int32_t k = 0; k < shown; ++k) {
            if (const SpriteElementValues* e = window->GetElementValues(kPlateElements[k])) {
                // The place is read anew every frame, so the plates move with the window's
                // animation.
                m_Plates[k].SetPos(e->x, e->y, 1.0f, 1.0f);
                m_Plates[k].Draw();
            }
        }
    }
    DrawTexts();
    gameover::DrawDialog(m_pDialog);
    DrawLayer_Select(old);
}

// At most one screen is up at a time. If there is one already it is returned as it stands, and the
// skip flag and prize ring passed in are not used.
CTotalResultShort* TotalResultShort_Create(PnTask* parent, int32_t extraSkip, BonusChanceResultRing* prizes)
{
    if (CTotalResultShort* up = CTotalResultShort::Get()) {
        return up;
    }
    CTotalResultShort* s = CTotalResultShort::Create(parent, prizes);
    s->SetExtraSkip(extraSkip);
    return s;
}

// Without a screen the answer is 1, so a caller that waits for the end does not wait for a screen
// that is gone.
int32_t TotalResultShort_IsEnd() { return TotalResultShort_Get() != nullptr ? TotalResultShort_Get()->m_iEnd : 1; }

void TotalResultShort_Kill()
{
    if (CTotalResultShort* s = TotalResultShort_Get()) {
        s->Kill();
    }
}

CTotalResultShort* TotalResultShort_Get() { return CTotalResultShort::Get(); }

// The game result top's names.
void ProTotalResultShort_New(PnTask* parent, int32_t skipExtra, BonusChanceResultRing* got)
{
    TotalResultShort_Create(parent, skipExtra, got);
}
int32_t ProTotalResultShort_IsEnd() { return TotalResultShort_IsEnd(); }
void ProTotalResultShort_Delete() { TotalResultShort_Kill(); }
