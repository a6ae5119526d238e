// weeklyresultdist.cpp -- the distribution notice of a closed week: construction (date, top-ten
// bonus, rate and borders), the request, the graph, the five phases with their countdowns, the texts
//
// [construction] [graph] [phases] [drawing] [free functions]
#include "screens/titlematch/weeklyresultdist.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/text.h"
#include "displays/chara/chrtrunk.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/weeklyranking_local.h"

using namespace weekly;

namespace {

constexpr char kBank[] = "proranking_weeklyresult";
constexpr int32_t kLayoutRow = 146;
constexpr int32_t kLayer = 61;
constexpr int32_t kTextPriority = 4000, kGraphPriority = 4996;
// Ranking ids carry the class in their last two digits, and 99 there stands for no class, for
// which TableOf returns null.
constexpr int32_t kNoClass = 99;

// The sprites of the layout row.
enum DistSprite : int32_t {
    SPR_WINDOW = 0,
    SPR_POWER = 1,
    SPR_POSITION = 2,
    SPR_PLAYER = 3,
    SPR_UPPER = 4,
    SPR_LOWER = 5,
    SPR_MESSAGE1 = 6, // reached border, top ten
    SPR_MESSAGE2 = 7, // rate, top-ten bonus
    SPR_MESSAGE3 = 8, // missed border
    SPR_COUNT = 9,
};

// The fetch limit is tested by Fetch itself, because its row in kPhases has a length of 0; the
// other three are the lengths of their rows.
constexpr float kFetchLimit = 3600.0f, kShowFrames = 90.0f, kBonusFrames = 600.0f, kCloseFrames = 30.0f;
// Both run down in Countdowns by the frame delta, independently of the phase's own frame count.
constexpr float kTopTenCountdown = 220.0f, kSoundDelay = 16.0f;
// Screen y grows downwards, so the curve spans x from 389 to 873 and rises from y 445 up to 356
// for the fullest sector.
constexpr float kGraphLeft = 389.0f, kGraphWidth = 484.0f, kGraphBase = 445.0f, kGraphHeight = 89.0f;
constexpr uint32_t kGraphColour = 0xFFBFBF00u;
constexpr int32_t kCloseBalloons = 30;

constexpr Cue kOpenVoice = {"system_mirk/800000101.adx", 3, 1222};
constexpr Cue kWindowCue = {"se/yoro_window.adx", 2, 516};
constexpr Cue kSlideInCue = {"se/slide_in.adx", 2, 498};
constexpr Cue kSlideOutCue = {"se/slide_out.adx", 2, 499};
constexpr Cue kBoxCue = {"se/Kikon.adx", 2, 294};
constexpr Cue kReachedCue = {"se/412_results.adx", 2, 70};
constexpr Cue kShownCue = {"se/window_hyouji.adx", 2, 515};
constexpr Cue kFirstVoice = {"system_mirk/800000068.adx", 3, 1214};
constexpr Cue kTopTenVoice = {"system_mirk/800000070.adx", 3, 1216};
constexpr Cue kTopTenCue = {"se/Extra_Shoukaku.adx", 2, 245};

void Play(const Cue& c, bool voice = false) { PlayCue(c, voice); }

constexpr char kFailedText[] = "通信障害のため成績分布データを\n取得できませんでした";
constexpr char kEmptyText[] = "現在表示できる\n成績分布はありません";

// The one living notice, set by the constructor and cleared by the destructor. The free functions
// at the end all work through it.
CWeeklyResultDist* g_pDist = nullptr;

// The class's bonus table, none for "no class".
BonusTable TableOf(int32_t rankingId)
{
    // For example, ranking id 1203 gives class 3.
    const int32_t cls = rankingId % 100;
    return cls == kNoClass ? nullptr : ClassBonusTable(cls);
}

// Tells whether a percentage is one of the class's bonus borders. Row 0 of the table holds the
// percentages and row 1 the rates, ten columns each; without a table nothing matches.
bool IsTableBorder(BonusTable table, int32_t percent)
{
    if (table == nullptr || percent < 1 || percent > 99) {
        return false;
    }
    for (int32_t n = 0; n < 10; ++n) {
        if (table(0, n) != 0 && table(0, n) == percent) {
            return true;
        }
    }
    return false;
}

// A number on digit clips: the first clip of each digit count given.
void DrawDigits(CSprite* s, const int32_t firstClips[4], int32_t value)
{
    // The digit count indexes four clips, so the value has to be within 0 to 9999; callers clamp
    // it first.
    const int32_t n = Digits(value);
    WzMisc::DrawNumber(s, firstClips[n - 1], value, n);
}

} // namespace

// ---- [construction] ----------------------------------------------------------------------------

CWeeklyResultDist::CWeeklyResultDist(PnTask* parent, int32_t rankingId, int32_t award, int32_t power, int32_t position,
                                     int32_t ratio, int32_t percentile, int32_t startDate, int32_t endDate)
    : CPhaseTask(parent), m_iRankingId(rankingId), m_iAward(award), m_iPower(power), m_iPosition(position),
      m_iRatio(ratio), m_iStartDate(startDate), m_iEndDate(endDate), m_iPercentile(percentile)
{
    g_pDist = this;
    WeeklySectorStatus_Reset(&m_SectorReq);
    const CPlayerData* me = Game_GetMyPlayerData();
    // Decides only which message the top-ten box shows, see OpenTopTenBox. Missing player data
    // counts as no licence.
    m_bLicence = me != nullptr && me->HasLicence() && LicenceAtStart(*me) > 1 ? 1 : 0;

    char date[128], wide[1024];
    // The dates are packed decimals: 20240315 gives 2024 by / 10000, 3 by / 100 % 100 and 15 by %
    // 100.
    snprintf(date, sizeof date, "%d/%d/%d ～ %d/%d/%d", startDate / 10000, startDate / 100 % 100, startDate % 100,
             endDate / 10000, endDate / 100 % 100, endDate % 100);
    WzMisc::ToFullWidth(date, wide, sizeof wide, 0);
    if (wide[0] != '\0') {
        m_DateText = wide;
    }

    // The own sector as the power gives it, also past the 400 asked for (the server places it).
    const int32_t width = ProRanking_GetSectorWidth();
    // Asks for all sectors from 0 to the last one. The width is tested first, so a width of 0
    // gives sector 0 instead of a division by zero; with a width of 50, a power of 1234 falls into
    // sector 24.
    WeeklySectorStatus_Prepare(&m_SectorReq, rankingId, 0, WEEKLY_SECTORS - 1, width != 0 ? power / width : 0);

    // The top-ten bonus needs a RankV3 of at least 40 as well as a place from 1 to 10. Otherwise
    // no amount is set here, and a bonus of 0 or less later skips the box, the voice and the bonus
    // message.
    if (me != nullptr && me->m_ICCardData.m_PlayerStatus.RankV3 >= 40) {
        const int32_t cls = Clamp(rankingId % 100, 0, 5);
        if (position == 1) {
            m_iTopTenBonus = GameParam_GetProRankBonusPow(cls, 1);
        } else if (position >= 2 && position <= 10) {
            m_iTopTenBonus = GameParam_GetProRankBonusPow(cls, 0);
        }
    }
    if (const BonusTable table = TableOf(rankingId)) {
        // Walks the table from its last column to its first and stops at the first border that
        // covers the percentile with a rate above 10. With percentile 12 and columns met in the
        // order 5%/30, 10%/20, 20%/15, the first two are missed and leave 10 as the missed border;
        // the third is reached, giving border 20 and rate 15.
        for (int32_t n = 9; n >= 0; --n) {
            const int32_t g = table(0, n), h = table(1, n);
            if (g == 0) {
                continue;
            }
            if (g >= percentile && h > m_iRate && h > 10) {
                m_iReachedBorder = g;
                m_iRate = h;
                break;
            }
            // Keeps the largest percentage passed over, that is, the missed border nearest to
            // being reached. It is shown only if no border is reached.
            m_iMissedBorder = g > m_iMissedBorder ? g : m_iMissedBorder;
        }
    }
    EnterCounted(kPhases, WDIST_FETCH); // the frame of the construction counts in the fetch
}

CWeeklyResultDist::~CWeeklyResultDist()
{
    // The box may still be open if the notice is ended from outside, so it is closed and freed
    // here as well as in WaitForBox.
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        delete m_pDialog;
    }
    // Not on the screen base: its end is reported only once it is destroyed, not at its kill.
    if (g_pDist == this) {
        g_pDist = nullptr;
    }
}

// Can be reached from the close phase and from WeeklyResultDist_Kill, so a second call must do
// nothing: the free below balances the single load of RequestBank.
void CWeeklyResultDist::Kill()
{
    if (IsKilled()) {
        return; // the bank was given back already
    }
    DataBankMgr_ReqFree(kBank, 0);
    PnTask::Kill();
}

int32_t CWeeklyResultDist::Class() const { return m_iRankingId % 100; }

// ---- [graph] -----------------------------------------------------------------------------------

void CWeeklyResultDist::BuildGraph(const WeeklySectorBorder (&borders)[WEEKLY_BORDERS])
{
    // The fullest sector scales the height of the curve and the last filled one its width, so
    // empty sectors at the top end take no room.
    m_iMaxCount = 0;
    m_iLastSector = 0;
    for (int32_t i = 0; i < WEEKLY_SECTORS; ++i) {
        m_iMaxCount = m_aSectorCount[i] > m_iMaxCount ? m_aSectorCount[i] : m_iMaxCount;
        m_iLastSector = m_aSectorCount[i] != 0 ? i : m_iLastSector;
    }
    const BonusTable table = TableOf(m_iRankingId);
    m_Lower = m_Upper = WeeklyDistBorder{};
    // Finds the nearest border on each side of the own power. With power 5200 and borders at 4000,
    // 5000, 6000 and 9000, the lower one is 5000 and the upper one 6000. The start values also
    // shut out a border of 0 and one at WEEKLY_POWER_MAX or above.
    uint32_t lower = 0, upper = WEEKLY_POWER_MAX;
    const uint32_t power = uint32_t(m_iPower);
    for (const WeeklySectorBorder& b : borders) {
        // Only borders of kind 2 whose percentage is in the class's bonus table take part, so
        // without a table both sides keep kind 0, which the drawing reads as no border.
        if (b.kind != 2 || !IsTableBorder(table, b.id)) {
            continue;
        }
        const uint32_t v = uint32_t(b.value);
        if (v < power && v > lower) {
            lower = v;
            m_Lower = {b.kind, b.id, b.value};
        }
        // A border exactly at the own power counts as the upper one, so the same border never
        // lands on both sides.
        if (v >= power && v < upper) {
            upper = v;
            m_Upper = {b.kind, b.id, b.value};
        }
    }
    // The last sector is also 0 when only sector 0 is filled. That counts as empty too, since the
    // points below and the balloons divide by it.
    if (m_iLastSector == 0 || m_iMaxCount == 0) {
        m_iMessage = WDIST_MSG_EMPTY;
        return;
    }
    for (int32_t i = 0; i <= m_iLastSector; ++i) {
        // Offsets are cut to whole pixels before the origin is added. With last sector 40, sector
        // 10 lies at 389 + 121 = 510; with 25 entrants against a maximum of 50, y is 445 - 44 =
        // 401.
        m_aGraph[i][0] = float(int32_t(float(i) / float(m_iLastSector) * kGraphWidth)) + kGraphLeft;
        m_aGraph[i][1] = kGraphBase - float(int32_t(float(m_aSectorCount[i]) / float(m_iMaxCount) * kGraphHeight));
    }
}

// ---- [phases] ----------------------------------------------------------------------------------

// Each phase with its frames (the notice's clock counts each frame before its step), the phase
// after, its step and what it does as it is entered. The fetch ends on the answer (or its time-out,
// which its step tells apart), the box on its close; the close ends the notice once its frames
// have passed.
const ScreenPhase<CWeeklyResultDist> CWeeklyResultDist::kPhases[5] = {
    {WDIST_FETCH, "fetch", 0.0f, WDIST_SHOW, &CWeeklyResultDist::Fetch, &CWeeklyResultDist::RequestBank},
    {WDIST_SHOW, "show", kShowFrames, WDIST_BONUS, nullptr, &CWeeklyResultDist::OpenWindow},
    {WDIST_BONUS, "bonus", kBonusFrames, WDIST_TOP_TEN, &CWeeklyResultDist::ShowBonus,
     &CWeeklyResultDist::ShowBonusMessages},
    {WDIST_TOP_TEN, "top ten", 0.0f, WDIST_CLOSE, &CWeeklyResultDist::WaitForBox, &CWeeklyResultDist::OpenTopTenBox},
    {WDIST_CLOSE, "close", kCloseFrames, WDIST_CLOSE, &CWeeklyResultDist::Close, &CWeeklyResultDist::SlideOut},
};

// Paired with the free in Kill.
void CWeeklyResultDist::RequestBank() { DataBankMgr_ReqLoad(kBank, 0, 0); }

void CWeeklyResultDist::OpenWindow()
{
    Play(kOpenVoice, true);
    Play(kWindowCue);
    Play(kSlideInCue);
    // The layout needs its bank, which is certain here because Fetch does not go on before the
    // bank is loaded. From now on m_bSprites lets Update and Draw touch the sprites.
    m_Sprites.Create(kLayoutRow);
    m_bSprites = true;
    CSprite* s = m_Sprites.GetSprite(SPR_WINDOW);
    s->PlayFromStart(0, 2);
    WzMisc::DrawSpriteCell(s, 3, Class());
    ShowFigures();
    // The balloon positions are divided by the last sector, so they are left out when there is no
    // curve.
    if (m_iMessage == WDIST_MSG_GRAPH && m_iLastSector > 0) {
        ShowBalloons();
    }
}

void CWeeklyResultDist::OpenTopTenBox()
{
    // Closed before the bonus is tested, so that both ways out of the bonus phase leave no skip
    // bar behind.
    SkipBar_Close();
    if (m_iTopTenBonus <= 0) {
        Enter(WDIST_CLOSE);
        return;
    }
    Play(kBoxCue);
    m_pDialog = new CSysDialog{};
    // Message 93 goes to players without the licence flag, 90 to first place and 91 to places 2 to
    // 10. If the box can't be opened, the pointer goes back to null and WaitForBox goes on at
    // once.
    if (SysDialog_Open(m_pDialog, 1, !m_bLicence ? 93 : m_iPosition == 1 ? 90 : 91, 3000, nullptr, 0) == 0) {
        DebugLog("WeeklyResultDist: message box missing\n");
        delete m_pDialog;
        m_pDialog = nullptr;
    }
}

void CWeeklyResultDist::SlideOut()
{
    Play(kSlideOutCue);
    // Runs over all sprites, including messages that were never shown, so it needs no record of
    // which are visible.
    for (int32_t i = 0; i < SPR_COUNT; ++i) {
        m_Sprites.GetSprite(i)->PlayFromStart(1, -1, 1);
    }
}

void CWeeklyResultDist::ShowFigures()
{
    CSprite* p = m_Sprites.GetSprite(SPR_POWER);
    const int32_t power = m_iPower;
    // The number is split at 10000, because the layout writes the part above it separately. 123456
    // puts 3456 on clip 9 and 12 on clip 14; 54321 puts 4321 on clip 9 and 5 on clip 13. Below
    // 1000 the clip depends on the digit count.
    if (power < 1000) {
        static constexpr int32_t kFirst[3] = {3, 4, 6};
        WzMisc::DrawNumber(p, kFirst[Digits(power < 0 ? 0 : power) - 1], power, Digits(power < 0 ? 0 : power));
    } else {
        WzMisc::DrawNumber(p, 9, power % 10000, 4);
        if (power > 99999) {
            WzMisc::DrawNumber(p, 14, power / 10000, 2);
        } else if (power >= 10000) {
            WzMisc::DrawNumber(p, 13, power / 10000, 1);
        }
    }
    // Picks the arrangement that fits: 0 without an upper part, 1 with one upper digit, 2 with
    // two.
    WzMisc::DrawSpriteCell(p, 16, power < 10000 ? 0 : power <= 99999 ? 1 : 2);
    static constexpr int32_t kPositionClips[4] = {4, 5, 7, 10};
    DrawDigits(m_Sprites.GetSprite(SPR_POSITION), kPositionClips, Clamp(m_iPosition, 0, 9999));
    // The two counters are made invisible with the others: with their digits set they show.
    p->SetVisible(1);
    m_Sprites.GetSprite(SPR_POSITION)->SetVisible(1);
}

void CWeeklyResultDist::ShowBalloons()
{
    // Starts a balloon and moves it along the graph by choosing a frame, where 100 is the last
    // filled sector. A value of 1030 lies in sector 20; with last sector 40 that is frame 50. The
    // frame is returned so that the two border balloons can be compared.
    auto place = [this](int32_t sprite, int32_t value) {
        CSprite* s = m_Sprites.GetSprite(sprite);
        s->PlayFromStart(0, 2);
        const float frame = float(value / 50) * 100.0f / float(m_iLastSector);
        WzMisc::DrawSpriteCellF(s, 3, frame);
        return frame;
    };
    float upper = 0.0f, lower = 0.0f;
    if (m_Upper.kind != 0) {
        upper = place(SPR_UPPER, m_Upper.power);
    }
    if (m_Lower.kind != 0) {
        lower = place(SPR_LOWER, m_Lower.power);
    }
    place(SPR_PLAYER, m_iPower);
    const float d = upper - lower;
    // Border balloons less than 30 frames apart, in either order, both switch cell 4 to 1. Frames
    // 50 and 70 do so, 50 and 80 do not. With only one border there is nothing to compare.
    if (m_Upper.kind != 0 && m_Lower.kind != 0 && d < float(kCloseBalloons) && -d < float(kCloseBalloons)) {
        WzMisc::DrawSpriteCell(m_Sprites.GetSprite(SPR_UPPER), 4, 1);
        WzMisc::DrawSpriteCell(m_Sprites.GetSprite(SPR_LOWER), 4, 1);
    }
}

void CWeeklyResultDist::ShowBonusMessages()
{
    // Places 1 to 10 first see the border messages; ShowTopTen replaces them when this countdown
    // ends.
    if (m_iPosition >= 1 && m_iPosition <= 10) {
        m_fTopTenCountdown = kTopTenCountdown;
    }
    // Takes the clip for two digits; the one for a single digit is the clip before it.
    auto border = [](CSprite* s, int32_t value, int32_t twoDigits) {
        if (value >= 10) {
            WzMisc::DrawNumber(s, twoDigits, value, 2);
        } else {
            WzMisc::DrawNumber(s, twoDigits - 1, value, 1);
        }
    };
    // Only one of the two border messages appears, and a reached border takes precedence. Either
    // one starts the delay after which Countdowns plays its sound.
    if (m_iReachedBorder > 0) {
        CSprite* s = m_Sprites.GetSprite(SPR_MESSAGE1);
        s->PlayFromStart(0, 2);
        WzMisc::DrawSpriteCell(s, 3, 0);
        border(s, m_iReachedBorder, 5);
        m_fSoundDelay = kSoundDelay;
    } else if (m_iMissedBorder > 0) {
        CSprite* s = m_Sprites.GetSprite(SPR_MESSAGE3);
        s->PlayFromStart(0, 2);
        border(s, m_iMissedBorder, 4);
        m_fSoundDelay = kSoundDelay;
    }
    // The rate is shown as two separate digits: 15 puts 1 in cell 4 and 5 in cell 5.
    if (m_iRate > 10) {
        CSprite* s = m_Sprites.GetSprite(SPR_MESSAGE2);
        s->PlayFromStart(0, 2);
        WzMisc::DrawSpriteCell(s, 3, 0);
        WzMisc::DrawSpriteCell(s, 5, m_iRate % 10);
        WzMisc::DrawSpriteCell(s, 4, m_iRate / 10);
    }
    // With a top-ten message still to come the skip bar is held back, and ShowTopTen opens it
    // instead.
    if (m_fTopTenCountdown <= 0.0f) {
        SkipBar_Open(2000, 932.0f, 688.0f);
    }
}

// Second half of the bonus phase for the top ten, called once by Countdowns. It restarts the
// sprites of the reached border and the rate with their top-ten cells and sends the missed-border
// message off.
void CWeeklyResultDist::ShowTopTen()
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    if (m_iPosition <= 10) {
        CSprite* s = m_Sprites.GetSprite(SPR_MESSAGE1);
        s->PlayFromStart(0, 2);
        WzMisc::DrawSpriteCell(s, 3, 1);
        WzMisc::DrawSpriteCell(s, 14, m_iPosition == 1 ? 2 : 1);
        WzMisc::DrawSpriteCell(s, 7, Class());
        if (m_iReachedBorder >= 10) {
            WzMisc::DrawNumber(s, 5, m_iReachedBorder, 2);
        } else {
            WzMisc::DrawNumber(s, 4, m_iReachedBorder, 1);
        }
        const int32_t award = Clamp(m_iAward, 0, 999);
        static constexpr int32_t kAwardClips[4] = {8, 9, 11, 11};
        const int32_t n = Digits(award);
        WzMisc::DrawNumber(s, kAwardClips[n - 1], award, n);
        // Combines place and award length into one cell: even cells are for first place, odd ones
        // for the others, with two cells per digit count. Third place with an award of 250 gives 1
        // + 2 * 2 = 5.
        WzMisc::DrawSpriteCell(s, 15, (m_iPosition != 1 ? 1 : 0) + 2 * (n - 1));
        s->SetVisible(1);
    }
    // A top-ten place can come without a bonus, for instance with RankV3 below 40; then the
    // placing above appears without this message, voice and sound.
    if (m_iTopTenBonus > 0) {
        CSprite* s = m_Sprites.GetSprite(SPR_MESSAGE2);
        s->PlayFromStart(0, 2);
        WzMisc::DrawSpriteCell(s, 3, 1);
        static constexpr int32_t kBonusClips[4] = {6, 7, 9, 12};
        DrawDigits(s, kBonusClips, Clamp(m_iTopTenBonus, 0, 9999));
        s->SetVisible(1);
        CChrTrunkMgr_SetMomentumID(109, -1, 0);
        Play(m_iPosition == 1 ? kFirstVoice : kTopTenVoice, true);
        Play(kTopTenCue);
    }
    // The same call as in SlideOut; without it the missed-border message would stay up beside the
    // top-ten ones.
    m_Sprites.GetSprite(SPR_MESSAGE3)->PlayFromStart(1, -1, 1);
}

void CWeeklyResultDist::Countdowns()
{
    const float dt = FrameTimer_GetFrameDelta();
    // The outer test makes each countdown fire once: it acts in the frame that takes it to 0 or
    // below, and the stored 0 keeps it idle afterwards.
    if (m_fTopTenCountdown > 0.0f) {
        m_fTopTenCountdown -= dt;
        if (m_fTopTenCountdown <= 0.0f) {
            ShowTopTen();
            m_fTopTenCountdown = 0.0f;
        }
    }
    if (m_fSoundDelay > 0.0f) {
        m_fSoundDelay -= dt;
        if (m_fSoundDelay <= 0.0f) {
            m_fSoundDelay = 0.0f;
            // The delay is shared by both border messages, so the sound is chosen only now, by
            // whether a border was reached.
            Play(m_iReachedBorder > 0 ? kReachedCue : kShownCue);
        }
    }
}

void CWeeklyResultDist::Update()
{
    // The sprites move on before countdowns and phases run, so a clip started in this frame is not
    // advanced by this call until the next. Before OpenWindow there are none to move.
    if (m_bSprites) {
        m_Sprites.Evaluate();
        m_Sprites.UpdateScaled(1.0f);
    }
    Countdowns();
    // Runs last, because the close phase may kill the notice in it.
    RunRows(kPhases);
}

void CWeeklyResultDist::Fetch()
{
    // Nothing else happens before the bank is there, not even the test of the time limit, since
    // the next phase builds its sprites from it.
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    const int32_t result = WeeklySectorStatus_Poll(&m_SectorReq);
    WeeklySectorBorder borders[WEEKLY_BORDERS];
    // A result of 1 is the answer and 0 means still waiting. An answer whose counts or borders
    // can't be read falls to the branch below and is treated as failed.
    if (result == 1 && WeeklySectorStatus_GetCounts(&m_SectorReq, m_aSectorCount) == 1 &&
        WeeklySectorStatus_GetBorders(&m_SectorReq, borders) == 1) {
        // Set before BuildGraph, which replaces it with the empty message when there is nothing to
        // draw.
        m_iMessage = WDIST_MSG_GRAPH;
        BuildGraph(borders);
        GoOn();
    } else if (result != 0 || m_Phase.Frames() > kFetchLimit) {
        // A failure doesn't end the notice: the window still opens with the player's own figures,
        // and a text takes the place of the graph.
        m_iMessage = WDIST_MSG_FAILED;
        GoOn();
    }
}

// The skip bar is asked until the bonus's last frame (not in the frame its frames end).
void CWeeklyResultDist::ShowBonus()
{
    if (!RowOver() && SkipBar_CheckSkip()) {
        GoOn();
    }
}

void CWeeklyResultDist::WaitForBox()
{
    // No box, because it could not be opened, counts as a closed one. Otherwise the phase waits
    // until the update returns something other than 0.
    if (m_pDialog == nullptr || SysDialog_Update(m_pDialog) != 0) {
        if (m_pDialog != nullptr) {
            SysDialog_Close(m_pDialog);
            delete m_pDialog;
            // Draw and the destructor both test this pointer, so it must not keep the freed box.
            m_pDialog = nullptr;
        }
        GoOn();
    }
}

void CWeeklyResultDist::Close()
{
    // The close row names itself as the phase after, so only this call ends the notice.
    if (RowOver()) {
        Kill();
    }
}

// ---- [drawing] ---------------------------------------------------------------------------------

void CWeeklyResultDist::Draw()
{
    if (!m_bSprites) {
        return;
    }
    // The layer applies until the end of the function, so the texts and the box are drawn on it
    // along with the sprites.
    QuizDrawScope layer(kLayer);
    m_Sprites.Draw();
    DrawTexts();
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
}

void CWeeklyResultDist::DrawTexts()
{
    CSprite* window = m_Sprites.GetSprite(SPR_WINDOW);
    // Returns a copy of an element's values, or all zeros if the sprite has none, so callers need
    // no null test. For the window's colour that means alpha 0, an invisible text.
    auto element = [](const CSprite* s, int32_t e) {
        const SpriteElementValues* v = s->GetElementValues(e);
        static const SpriteElementValues kNone{};
        return v != nullptr ? *v : kNone;
    };
    // The top byte of the colour is the alpha, so date and ratio fade with the window.
    const int32_t alpha = int32_t(element(window, 0).colour >> 24);
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(kTextPriority);
    FontPrint_SetColor(0, 0, 0, alpha);
    FontPrint_SetPitchX(-3);
    FontPrint_SetScale(0.75f, 0.75f);
    const SpriteElementValues date = element(window, 33);
    FontPrint_Printf(int32_t(date.x), int32_t(date.y), "%s", m_DateText.GetText());
    FontPrint_SetScale(0.8f, 0.7f);
    const SpriteElementValues ratio = element(window, 34);
    // The ratio is in hundredths of a percent: 1234 prints as 12.34, and 1205 as 12.05 thanks to
    // the padded second part.
    FontPrint_Printf(int32_t(ratio.x), int32_t(ratio.y), "%3d.%02d％", m_iRatio / 100, m_iRatio % 100);

    // The notices and the curve have fixed screen positions and would not follow a moving window,
    // so they are drawn only while it plays clip 2.
    const bool open = window->GetClip() == 2;
    if ((m_iMessage == WDIST_MSG_FAILED || m_iMessage == WDIST_MSG_EMPTY) && open) {
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(kTextPriority);
        FontPrint_SetMaxColumns(32);
        FontPrint_Printf(631, 400, "%s", m_iMessage == WDIST_MSG_FAILED ? kFailedText : kEmptyText);
    }
    if (m_iMessage == WDIST_MSG_GRAPH && m_iLastSector > 0) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetPriority(kGraphPriority);
        if (open) {
            // Each band joins a point to the next, so the loop stops one short: last sector 40
            // gives 40 bands from points 0 to 40.
            for (int32_t i = 0; i < m_iLastSector; ++i) {
                DrawBand(int32_t(m_aGraph[i][0]), int32_t(m_aGraph[i][1]), int32_t(m_aGraph[i + 1][0]),
                         int32_t(m_aGraph[i + 1][1]), kGraphColour, -1.41f);
            }
        }
        // Not tied to the open window, since these texts take position, size and alpha from their
        // balloon.
        if (m_Upper.kind != 0) {
            DrawBorderTexts(SPR_UPPER, m_Upper);
        }
        if (m_Lower.kind != 0) {
            DrawBorderTexts(SPR_LOWER, m_Lower);
        }
    }
}

// Writes the percentage and the power of a border onto its balloon. All four elements are needed,
// so if one is missing the texts are left out entirely.
void CWeeklyResultDist::DrawBorderTexts(int32_t sprite, const WeeklyDistBorder& border)
{
    const CSprite* s = m_Sprites.GetSprite(sprite);
    const SpriteElementValues* base = s->GetElementValues(0);
    const SpriteElementValues* scale = s->GetElementValues(4);
    const SpriteElementValues* label = s->GetElementValues(9);
    const SpriteElementValues* value = s->GetElementValues(10);
    if (base == nullptr || scale == nullptr || label == nullptr || value == nullptr) {
        return;
    }
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetColor(0, 0, 0, int32_t(base->colour >> 24));
    FontPrint_SetMaxColumns(14);
    FontPrint_SetPitchX(-3);
    char text[64], wide[128];
    // The balloon's own scale is multiplied in, so the text grows and shrinks with it.
    FontPrint_SetScale(scale->scaleX * 0.5f, scale->scaleY * 0.5f);
    snprintf(text, sizeof text, "上位%d％", border.percent);
    WzMisc::ToFullWidth(text, wide, sizeof wide, 0);
    FontPrint_Printf(int32_t(label->x), int32_t(label->y), "%s", wide);
    FontPrint_SetScale(scale->scaleX * 0.65f, scale->scaleY * 0.65f);
    // Power counts in units of 万, and 10000 of them make one 億. 9500 prints as 9500万, 20000 as 2億
    // and 23456 as 2億3456万; an even multiple leaves out the 万 part.
    const int32_t p = border.power;
    if (p < 10000) {
        snprintf(text, sizeof text, "%d万パワー", p);
    } else if (p % 10000 == 0) {
        snprintf(text, sizeof text, "%d億パワー", p / 10000);
    } else {
        snprintf(text, sizeof text, "%d億%d万パワー", p / 10000, p % 10000);
    }
    WzMisc::ToFullWidth(text, wide, sizeof wide, 0);
    FontPrint_Printf(int32_t(value->x), int32_t(value->y), "%s", wide);
}

// ---- [free functions] --------------------------------------------------------------------------

void WeeklyResultDist_Create(PnTask* parent, int32_t rankingId, int32_t award, int32_t power, int32_t position,
                             int32_t entrants, int32_t ratio, int32_t percentile, int32_t startDate, int32_t endDate)
{
    (void)entrants; // not shown
    // A second request while a notice exists is dropped, along with its figures. The new object
    // isn't stored here because its constructor enters itself in g_pDist.
    if (g_pDist == nullptr) {
        new CWeeklyResultDist(parent, rankingId, award, power, position, ratio, percentile, startDate, endDate);
    }
}

// True before the first notice as well. After a kill it stays false until the object is destroyed,
// and so does the block on creating a new one.
bool WeeklyResultDist_IsEnd() { return g_pDist == nullptr; }

void WeeklyResultDist_Kill()
{
    if (g_pDist != nullptr) {
        g_pDist->Kill();
    }
}

// Null while no notice exists, so callers have to test it.
CWeeklyResultDist* WeeklyResultDist_Get() { return g_pDist; }
