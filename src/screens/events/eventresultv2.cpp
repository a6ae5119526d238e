// eventresultv2.cpp -- the event total result: values, states, stamps, bonus-chance rights, save,
// countdown and drawing
#include "screens/events/eventresultv2.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/chara/seats.h"
#include "displays/ingame/guide.h"
#include "displays/widgets/generalbar.h"
#include "game/cgame.h"
#include "game/events/eventdata.h"
#include "game/events/eventparam.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/entry/itemget.h"
#include "screens/events/eventfloor.h"
#include "screens/events/prorankingchallenge.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/items/nicknameget.h"
#include "screens/items/resultawards.h"

using gameover::Appear;
using gameover::BeginShow;
using gameover::Change;
using gameover::Clamp;
using gameover::Digits;
using gameover::PlaySe;
using gameover::ValueClip;

namespace {

// Shows the player's result for an event, adds stamps, saves, and then hands over to the next
// sequence. The constructor requests the bank and SetData copies the figures into members, clamped
// to what the digits can show. Update waits for the bank, calls LoadLayout once and from then on
// runs kPhases, whose steps open, show and close the parts. The save runs beside the phases, and
// the countdown does not open until it has finished. m_iPowerScale, set at grade 40 and above,
// switches the screen from gold to power and brings in the pro-ranking panel.
constexpr char kBank[] = "v2_event_totalresult";
constexpr char kChart[] = "v2_event_totalresult/PXC/Wzv2_Event_TotalResult";
constexpr char kTexture[] = "v2_event_totalresult/TEX/Wzv2_Event_TotalResult";
constexpr int32_t kLayer = 61;
constexpr int32_t kSequenceGameOver2 = 55;
constexpr int32_t kItemGetScene = 4; // V2ITEMGET_GETSCENE_EVENTRESULTT
// A bonus is clamped on both sides, so a loss keeps its sign; ShowResults and Draw then leave out
// whatever is not above 0.
constexpr int32_t kGoldBonusLimit = 999999, kPowerBonusLimit = 9999;
constexpr int64_t kGoldShown = 9999999999LL; // ten places
constexpr int32_t kPowerShown = 999999;      // six places
// Window elements.
constexpr int32_t kLabelElement = 19, kBonusElement = 20, kChanceElement = 21, kPictureElement = 22, kAreaElement = 23;

// One row per part, in the order of the EVRESULT_ indices. LoadLayout, ShowResults and Draw find a
// part by that index, so a row moved here has to move in the enum too.
struct PartRow {
    const char* anim;
    int32_t priority; // 0: the window's less 10
    int32_t clip;
};
const PartRow kParts[EVRESULT_PARTS] = {
    {"v2_event_totalresult/PXA/Event_TotalResult_Window", 5000, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_Grade", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_Gold_Total", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_QuizPower_Total", 4998, 2},
    {nullptr, 4998, 0}, // the bonus amounts: by the scale
    {nullptr, 4998, 0},
    {nullptr, 4998, 0},
    {nullptr, 4998, 0},
    {"v2_event_totalresult/PXA/Event_TotalResult_Ev_Floor", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_Ev_WinCount", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_Ev_WinParcent", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_Ev_Ranking", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_EvTotal_Floor", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_EvTotal_WinCount", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_EvTotal_WinParcent", 4998, 2},
    {"v2_event_totalresult/PXA/Event_TotalResult_BonusChance_Window", 0, 2},
};

// Returns the value clamped to lo-hi and logs one that lay outside. Both limits must fit in 32
// bits, as the result is cast down.
int32_t Logged(const char* what, int64_t v, int64_t lo, int64_t hi)
{
    if (v < lo || v > hi) {
        DebugLog("[CEventResultV2] %s %lld out of %lld-%lld", what, static_cast<long long>(v),
                 static_cast<long long>(lo), static_cast<long long>(hi));
    }
    return int32_t(gameover::Clamp64(v, lo, hi));
}

// Null stands for both a missing and a hidden element, so Draw can skip the text for either with
// one test.
const SpriteElementValues* Shown(const CSprite& s, int32_t element)
{
    const SpriteElementValues* v = s.GetElementValues(element);
    return v != nullptr && v->hide == 0 ? v : nullptr;
}

} // namespace

// Turns a grade into the clip that shows it and the frame within that clip. Grade 46 passes all
// four bands and gives clip 5, frame 6.
void EventResult_GradeClip(int32_t r, int32_t* clip, int32_t* frame)
{
    struct Band {
        int32_t below, clip, base, sign; // frame = base + sign * r
    };
    // The bands are tried from the lowest up and the first whose limit lies above the grade wins.
    // A sign of -1 counts frames down: grade 0 gives clip 3 frame 10, grade 9 frame 1. Grade 10
    // gives clip 4 frame 1. Clip 7 serves two bands: grades 20-29 use frames 10 down to 1, grades
    // 30-39 frames 11 up to 20.
    static const Band kBands[] = {{10, 3, 10, -1}, {20, 4, -9, 1}, {30, 7, 30, -1}, {40, 7, -19, 1}};
    for (const Band& b : kBands) {
        if (r < b.below) {
            *clip = b.clip;
            *frame = b.base + b.sign * r;
            return;
        }
    }
    *clip = 5;
    *frame = r - 40;
}

// Counts the thresholds passed on the way from start to now and gives the highest of them in last,
// or 0 if there is none. With 100, 200, 300, a start of 150 and a now of 300, it counts 200 and
// 300 and sets last to 300. A threshold equal to start does not count; one equal to now does.
int32_t EventResult_CountChances(const int32_t* thresholds, int32_t count, uint32_t start, uint32_t now, int32_t* last)
{
    // The first entry above a value; none when the value is at or above the last one.
    const auto next = [&](uint32_t v) -> int32_t {
        // Takes the first entry above v in list order, so the thresholds must ascend: with 300
        // before 200, the 200 would be passed over.
        for (int32_t i = 0; i < count; ++i) {
            if (uint32_t(thresholds[i]) > v) {
                return i;
            }
        }
        return -1;
    };
    int32_t n = 0;
    *last = 0;
    // Each round looks for an entry strictly above the last one counted, so equal thresholds count
    // once and the loop must end.
    for (int32_t i = next(start); i >= 0 && uint32_t(thresholds[i]) <= now; i = next(uint32_t(thresholds[i]))) {
        ++n;
        *last = thresholds[i];
    }
    return n;
}

// SetData runs here, before any layout, because LoadLayout needs m_iPowerScale to choose the bonus
// animation. It also grants the bonus chances, which therefore happens once per screen and ahead
// of the save.
CEventResultV2::CEventResultV2(PnTask* parent, int32_t startValue) : CScreenTask(parent), m_iStartValue(startValue)
{
    EventTotalResult_Init(&m_Extra);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    SkipBar_Reset();
    EventTotalResult_Reset(&m_Extra);
    SetData();
    // Part 0 of the bar is opened only when its state is 0, so a bar that is already up is left as
    // it is.
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam zero{0};
        GeneralBar_SendCommand(0, GENERALBAR_OPEN, &zero);
    }
    ChrTrunkMgr_Start(-1);
    const GeneralBarParam bar{9};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
    GuideMgr_SetErrorEnable(0);
}

// Gives back what the constructor took: the bank request, the bar parts and the guide errors. The
// dialog is closed too, since the save may have left one open.
CEventResultV2::~CEventResultV2()
{
    gameover::CloseDialog(&m_pDialog);
    const GeneralBarParam off{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &off);
    DataBankMgr_ReqFree(kBank, 0);
    GuideMgr_SetErrorEnable(1);
    EventTotalResult_Release(&m_Extra);
}

void CEventResultV2::SetData()
{
    CPlayerData* p = Game_GetMyPlayerData();
    CEventData* e = Game_GetEventData();
    EventPlayerData* rec = e != nullptr ? e->m_pPlayer : nullptr;
    // Without a player or an event record, fixed figures fill the screen, with the power scale on
    // to match grade 46. No bonus chances are counted on this path.
    if (p == nullptr || rec == nullptr) {
        // Sample figures.
        m_iGrade = 46;
        m_iBestFloor = 544;
        m_iRank = 12345;
        m_iPlayers = 22222;
        m_iTotalFloors = m_iTotalWins = 11111;
        m_iGradeChange = m_iGoldChange = m_iPowerChange = m_iNewBestFloor = m_iNewTotalFloors = 1;
        m_iPowerScale = 1;
        EventTotalResult_SetData(&m_Extra);
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    m_iGrade = s.RankV3;
    // The comparison is unsigned, so a very large Exp cannot turn negative and slip under the
    // limit.
    if (s.Exp > uint64_t(kGoldShown)) {
        DebugLog("[CEventResultV2] Exp %llu out of 0-%lld", static_cast<unsigned long long>(s.Exp),
                 static_cast<long long>(kGoldShown));
        m_qwGold = uint64_t(kGoldShown);
    } else {
        m_qwGold = s.Exp;
    }
    m_iPower = Logged("Power", int64_t(s.Power), 0, kPowerShown);
    for (int32_t i = 0; i < 4; ++i) {
        // The same limit of 40 decides m_iPowerScale below. The two must agree, or power amounts
        // would be shown with the gold sprites.
        m_aBonus[i] = m_iGrade < 40 ? Clamp(p->m_aEventExp[i], -kGoldBonusLimit, kGoldBonusLimit)
                                    : Clamp(p->m_aEventPow[i], -kPowerBonusLimit, kPowerBonusLimit);
    }
    m_iFirstReach = p->m_iEventBonusCount;
    // The record counts floors from 0 and the screen from 1: a FloorMax of 543 is shown as 544.
    // The rank below is raised by 1 in the same way.
    m_iBestFloor = Clamp(rec->FloorMax + 1, 1, 999);
    m_iArea = Clamp(rec->GetArea(), 0, 4);
    m_iWins = Clamp(rec->HumanWin, 0, 9999);
    m_iWinRate = Clamp(rec->GetHumanWinRate(), 0, 10000);
    m_iRank = Clamp(e->GetRank() + 1, 1, 99999);
    m_iPlayers = Clamp(e->GetPlayerCount(), 1, 99999);
    const int32_t startFloor = p->m_aEventFloorAtStart[0], startFloorMax = p->m_aEventFloorAtStart[1];
    // The start value also counts from 0, hence the + 1. With 9 at the start the old best is floor
    // 10, and only floor 11 or higher is marked new.
    m_iNewBestFloor = startFloorMax + 1 < m_iBestFloor ? 1 : 0;
    m_iNoTotals = p->m_iEventFirstFlag;
    if (m_iNoTotals == 0) {
        // This is a copy on purpose of the sums: adding the running event's wins, losses and draws
        // must not change the summary kept in the player data.
        EventSummary totals = p->m_ServData.m_EventSummary;
        totals.AddHumanWin(rec->HumanWin);
        totals.AddHumanLose(rec->HumanLose);
        totals.AddHumanDraw(rec->HumanDraw);
        m_iTotalFloors = int32_t(gameover::Clamp64(int64_t(totals.EventFloorMax) + m_iBestFloor, 1, 99999));
        m_iTotalWins = int32_t(gameover::Clamp64(int64_t(totals.HumanWin), 0, 99999));
        // Draws are left out of the rate. The product is formed in 64 bits, so a large win count
        // cannot overflow it.
        const uint64_t played = uint64_t(totals.HumanWin) + totals.HumanLose;
        // The rate is in hundredths of a percent: 7 wins and 3 losses give 7000, and 1 win in 3
        // gives 3333 because the division cuts off. With no decided match it is 0, which avoids
        // dividing by zero.
        m_iTotalWinRate =
            played == 0 ? 0 : int32_t(gameover::Clamp64(int64_t(uint64_t(totals.HumanWin) * 10000 / played), 0, 10000));
        m_iNewTotalFloors = int64_t(p->m_iEventSummaryWord) + startFloorMax + 1 < m_iTotalFloors ? 1 : 0;
    }
    m_iGradeChange = Change(p->m_iRankAtStart, m_iGrade);
    // Compares the raw Exp, not the clamped m_qwGold, so a change beyond the ten shown places is
    // still noticed.
    m_iGoldChange = Change(int64_t(p->m_qwExpAtStart), int64_t(s.Exp));
    m_iPowerChange = Change(p->m_iPowerAtStart, int64_t(s.Power));
    DebugLog("[CEventResultV2]SetData m_StartFloor :%d", int(startFloor));
    DebugLog("[CEventResultV2]SetData m_StartFloorMax :%d", int(startFloorMax));
    m_iPowerScale = m_iGrade >= 40 ? 1 : 0;
    EventTotalResult_SetData(&m_Extra);
    CountChances(p);
}

// Finds how many bonus chances the gold earned and adds them to the player's stack. It must run
// once per result, as a second call would add the same chances again.
void CEventResultV2::CountChances(CPlayerData* p)
{
    static const BonusChanceConditionList kNone = {};
    const BonusChanceConditionList* found = BonusChance_GetConditionList();
    const BonusChanceConditionList& list = found != nullptr ? *found : kNone;
    const uint32_t startGold = uint32_t(p->m_qwExpAtStart);
    // Counting begins at the higher of the two start values. With 500 in the player data and 800
    // passed in, a threshold of 600 is not counted.
    const uint32_t start = startGold > uint32_t(m_iStartValue) ? startGold : uint32_t(m_iStartValue);
    m_iChances = EventResult_CountChances(list.money, Clamp(list.count, 0, BONUSCHANCE_CONDITION_MAX), start,
                                          uint32_t(p->m_ICCardData.m_PlayerStatus.Exp), &m_iLastThreshold);
    if (m_iChances > 0) {
        uint8_t& stack = p->m_ICCardData.m_PlayerStatus.AnswerChanceStack;
        // The stack is one byte, so the sum is formed in 32 bits and capped: 250 plus 10 stays at
        // 255, where a plain byte would wrap to 4.
        stack = uint8_t(Clamp(int32_t(stack) + m_iChances, 0, 255));
    }
}

void CEventResultV2::AddStamps()
{
    CPlayerData* p = Game_GetMyPlayerData();
    CEventData* e = Game_GetEventData();
    EventPlayerData* rec = e != nullptr ? e->m_pPlayer : nullptr;
    if (p == nullptr || rec == nullptr) {
        return;
    }
    // The stamp count is kept before AddStamps raises it; after the call the old value would be
    // lost.
    p->m_bStartByte = uint8_t(rec->Stamp);
    if (g_pGame != nullptr && g_pGameParam != nullptr) {
        const int32_t first = g_pGame->m_FourFirstFlag;
        DebugLog("[CEventResultV2] AddStamp %d %d", int(first), int(g_pGameParam->StampNumEvent_Tbl[1]));
        rec->AddStamps(first != 0 ? g_pGameParam->StampNumEvent_Tbl[0] : g_pGameParam->StampNumEvent_Tbl[1]);
    }
}

void CEventResultV2::LoadLayout()
{
    for (int32_t i = 0; i < EVRESULT_PARTS; ++i) {
        const char* anim = kParts[i].anim;
        // The four bonus rows have no animation in the table, because it depends on whether the
        // amounts are gold or power.
        if (anim == nullptr) {
            anim = m_iPowerScale != 0 ? "v2_event_totalresult/PXA/Event_TotalResult_Get_QuizPower"
                                      : "v2_event_totalresult/PXA/Event_TotalResult_Get_Gold";
        }
        // A table priority of 0 means 10 below the window: 5000 - 10 gives 4990 for the chance
        // window.
        const int32_t priority = kParts[i].priority != 0 ? kParts[i].priority : kParts[EVRESULT_WINDOW].priority - 10;
        gameover::SetupSprite(&m_Parts[i], kChart, anim, kTexture, kParts[i].clip, priority);
    }
    EventTotalResult_LoadLayout(&m_Extra);
    // Set last, since Update and Draw do nothing with the parts until this flag is up.
    m_iLoaded = 1;
}

// Fills each part and lets it appear, in the order BeginShow, values, Appear. The digits take up
// consecutive clips from the given one, so the flags sit behind them: ten gold places from clip 3
// end at 12, and clips 13 and 14 are free for the rest.
void CEventResultV2::ShowResults()
{
    PlaySe("se/yoro_window.adx", 516);
    CSprite* s = m_Parts;
    BeginShow(&s[EVRESULT_WINDOW]);
    ValueClip(&s[EVRESULT_WINDOW], 3, m_iPowerScale);
    ValueClip(&s[EVRESULT_WINDOW], 4, m_iNoTotals != 0 ? 1 : 0);
    Appear(&s[EVRESULT_WINDOW]);
    int32_t clip = 0, frame = 0;
    EventResult_GradeClip(m_iGrade, &clip, &frame);
    BeginShow(&s[EVRESULT_GRADE]);
    ValueClip(&s[EVRESULT_GRADE], clip, frame);
    ValueClip(&s[EVRESULT_GRADE], 6, m_iGradeChange);
    Appear(&s[EVRESULT_GRADE]);
    if (m_iPowerScale != 0) {
        BeginShow(&s[EVRESULT_POWER]);
        Digits(&s[EVRESULT_POWER], m_iPower, 6, 3);
        ValueClip(&s[EVRESULT_POWER], 9, m_iPowerChange);
        Appear(&s[EVRESULT_POWER]);
    } else {
        BeginShow(&s[EVRESULT_GOLD]);
        Digits(&s[EVRESULT_GOLD], int64_t(m_qwGold), 10, 3);
        ValueClip(&s[EVRESULT_GOLD], 13, 0);
        ValueClip(&s[EVRESULT_GOLD], 14, m_iGoldChange);
        Appear(&s[EVRESULT_GOLD]);
        // Positive bonuses are packed without gaps: amounts of 500, 0, 300 and 0 go to the first
        // and second bonus sprite. Draw counts in the same way, for the sprites and for their
        // labels, so a change to this test has to be made in all three places.
        int32_t part = EVRESULT_BONUS0;
        for (int32_t k = 0; k < 4; ++k) {
            if (m_aBonus[k] <= 0) {
                continue;
            }
            BeginShow(&s[part]);
            s[part].AttachTo(&s[EVRESULT_WINDOW], kBonusElement);
            SpriteDigits_SetSigned(&s[part], 0, 6, m_aBonus[k]);
            Appear(&s[part]);
            ++part;
        }
    }
    BeginShow(&s[EVRESULT_FLOOR]);
    Digits(&s[EVRESULT_FLOOR], m_iBestFloor, 3, 3);
    ValueClip(&s[EVRESULT_FLOOR], 6, m_iArea);
    ValueClip(&s[EVRESULT_FLOOR], 7, m_iNewBestFloor);
    Appear(&s[EVRESULT_FLOOR]);
    BeginShow(&s[EVRESULT_WINS]);
    Digits(&s[EVRESULT_WINS], m_iWins, 4, 3);
    Appear(&s[EVRESULT_WINS]);
    const auto rate = [&](CSprite* part, int32_t value) {
        BeginShow(part);
        // These clips are set to 0 before Digits writes from clip 3 on; the other way round, the
        // zeros would wipe out the places just written.
        for (int32_t c = 3; c <= 5; ++c) {
            ValueClip(part, c, 0);
        }
        Digits(part, value, 5, 3);
        Appear(part);
    };
    rate(&s[EVRESULT_WINRATE], m_iWinRate);
    CEventData* e = Game_GetEventData();
    // Asks the event data again, because SetData clamps the player count to at least 1 and
    // m_iPlayers can no longer show the -1.
    if (e != nullptr && e->GetPlayerCount() == -1) {
        gameover::Hide(&s[EVRESULT_RANK]);
    } else {
        BeginShow(&s[EVRESULT_RANK]);
        Digits(&s[EVRESULT_RANK], m_iRank, 5, 3);
        Digits(&s[EVRESULT_RANK], m_iPlayers, 5, 8);
        Appear(&s[EVRESULT_RANK]);
    }
    if (m_iNoTotals == 0) {
        BeginShow(&s[EVRESULT_TOTAL_FLOORS]);
        Digits(&s[EVRESULT_TOTAL_FLOORS], m_iTotalFloors, 5, 3);
        ValueClip(&s[EVRESULT_TOTAL_FLOORS], 8, m_iNewTotalFloors);
        Appear(&s[EVRESULT_TOTAL_FLOORS]);
        BeginShow(&s[EVRESULT_TOTAL_WINS]);
        Digits(&s[EVRESULT_TOTAL_WINS], m_iTotalWins, 5, 3);
        Appear(&s[EVRESULT_TOTAL_WINS]);
        rate(&s[EVRESULT_TOTAL_WINRATE], m_iTotalWinRate);
    }
    if (m_iPowerScale != 0) {
        // Must follow Appear for the window. Draw prints its labels, area name and event picture
        // only while the window is visible, so they go away with it.
        s[EVRESULT_WINDOW].SetVisible(0); // the pro-ranking panel takes its place
    }
}

// The chance window is not in these lists because HideChances has dealt with it by then, and
// without chances it was not opened.
void CEventResultV2::CloseResults()
{
    const GeneralBarParam off{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &off);
    for (int32_t i : {EVRESULT_WINDOW, EVRESULT_GRADE, EVRESULT_GOLD, EVRESULT_FLOOR, EVRESULT_WINS, EVRESULT_WINRATE,
                      EVRESULT_RANK}) {
        gameover::Hide(&m_Parts[i]);
    }
    if (m_iPowerScale != 0) {
        gameover::Hide(&m_Parts[EVRESULT_POWER]);
    }
    if (m_iNoTotals == 0) {
        for (int32_t i : {EVRESULT_TOTAL_FLOORS, EVRESULT_TOTAL_WINS, EVRESULT_TOTAL_WINRATE}) {
            gameover::Hide(&m_Parts[i]);
        }
    }
}

int32_t CEventResultV2::SaveStep() { return ResultSave_Step(&m_Save, &m_Commit, &m_pDialog); }

// Jumps to a state other than the row's next one. ShowChances may use it because its row has no
// leave that would be missed.
void CEventResultV2::To(int32_t state) { ChangePhase(kPhases, state); }

// Each state with the frames it holds (more than them: a step reads the frames counted up to the
// frame before), the state after and its work as its frames end (its leave); the others wait for
// what their steps read. A row with a leave is left only to its state after.
const ScreenPhase<CEventResultV2> CEventResultV2::kPhases[17] = {
    {EVR_OPEN, "open", kNextFrame, EVR_SHOW, nullptr, nullptr, &CEventResultV2::OpenScreens},
    {EVR_SHOW, "show", 0.0f, EVR_STAMPS, &CEventResultV2::ShowOnceReady},
    {EVR_STAMPS, "stamps", 60.0f, EVR_CHANCE, nullptr, nullptr, &CEventResultV2::StampsAndSave},
    {EVR_CHANCE, "chance", 0.0f, EVR_CHANCE_SHOW, &CEventResultV2::ShowChances},
    {EVR_CHANCE_SHOW, "chance show", 180.0f, EVR_CHANCE_OUT, nullptr, nullptr, &CEventResultV2::HideChances},
    {EVR_CHANCE_OUT, "chance out", 30.0f, EVR_EXTRA, nullptr},
    {EVR_EXTRA, "extra", 0.0f, EVR_SAVED, &CEventResultV2::Extra},
    {EVR_SAVED, "saved", 0.0f, EVR_COUNTDOWN, &CEventResultV2::OpenCountdown},
    {EVR_COUNTDOWN, "countdown", 0.0f, EVR_CLOSE, &CEventResultV2::Countdown},
    {EVR_CLOSE, "close", kNextFrame, EVR_NICKNAME_END, nullptr, nullptr, &CEventResultV2::Close},
    {EVR_NICKNAME_END, "nickname end", kNextFrame, EVR_NICKNAME_WAIT, nullptr, nullptr, &CEventResultV2::EndNickname},
    {EVR_NICKNAME_WAIT, "nickname wait", 0.0f, EVR_ITEM, &CEventResultV2::DeleteNickname},
    {EVR_ITEM, "item", kNextFrame, EVR_ITEM_END, nullptr},
    {EVR_ITEM_END, "item end", kNextFrame, EVR_ITEM_WAIT, nullptr, nullptr, &CEventResultV2::EndItemGet},
    {EVR_ITEM_WAIT, "item wait", 0.0f, EVR_LEAVE, &CEventResultV2::DeleteItemGet},
    {EVR_LEAVE, "leave", kNextFrame, EVR_NEXT_SEQUENCE, nullptr},
    {EVR_NEXT_SEQUENCE, "next sequence", 60.0f, EVR_DONE, nullptr, nullptr, &CEventResultV2::NextSequence},
    // EVR_DONE: none; the flow takes the screen down.
};

void CEventResultV2::OpenScreens()
{
    // The item and nickname screens are made at the very start, though their turn to end comes
    // only after the results close. EndNickname and EndItemGet rely on them being there.
    ItemGet_Create(this, kItemGetScene, 0, 0);
    NickNameGet_CreateForResult(this);
    if (m_iPowerScale != 0) {
        ProRankingChallenge_Create(this, 0);
    }
}

void CEventResultV2::ShowOnceReady()
{
    // NextFrame is tested first, so ProRankingChallenge_Open is not called in the state's first
    // frame; after that it is asked each frame until it returns 1. On the gold scale there is no
    // panel to wait for.
    if (NextFrame() && (m_iPowerScale == 0 || ProRankingChallenge_Open() == 1)) {
        ShowResults();
        GoOn();
    }
}

// The save's first step runs in the same frame, after the runner's step.
void CEventResultV2::StampsAndSave()
{
    // Stamps and play time are brought up to date before the flag lets the save start, so that the
    // save can take them in.
    AddStamps();
    Game_UpdatePlayTime();
    m_iSaveRunning = 1;
}

void CEventResultV2::ShowChances()
{
    if (m_iChances <= 0) {
        // Without chances both the 180-frame showing and the 30-frame pause after it are skipped.
        To(EVR_EXTRA);
        return;
    }
    CSprite* w = &m_Parts[EVRESULT_CHANCE_WINDOW];
    BeginShow(w);
    SpriteDigits_SetReverse(w, 13, 10, uint32_t(m_iLastThreshold));
    Digits(w, m_iChances, 1, 3);
    Appear(w);
    PlaySe("se/527_zin_chance.adx", 171);
    GoOn();
}

void CEventResultV2::HideChances()
{
    gameover::Hide(&m_Parts[EVRESULT_CHANCE_WINDOW]);
    PlaySe("se/slide_out.adx", 499);
}

void CEventResultV2::Extra()
{
    // UpdateExtra stands on the left so that it runs in every frame of the state, including the
    // first, where NextFrame would hold it back.
    if (EventTotalResult_UpdateExtra(&m_Extra) == 1 && NextFrame()) {
        GoOn();
    }
}

void CEventResultV2::OpenCountdown()
{
    // Until the save reports a result there is neither a countdown nor a skip bar, so the player
    // cannot leave the screen ahead of it.
    if (m_iSaveFinished != 0) {
        gameover::OpenCountdown(&m_fCountdown, &m_iTicks);
        if (m_iPowerScale != 0) {
            ProRankingChallenge_ShowBonuses();
        }
        SkipBar_Open(gameover::kSkipPriority, gameover::kSkipX, gameover::kSkipY);
        GoOn();
    }
}

void CEventResultV2::Countdown()
{
    // The countdown is stepped before the skip is read, so it advances in the frame of a skip too.
    // Whichever comes first closes the bar and moves on.
    const int32_t over = gameover::StepCountdown(&m_fCountdown, &m_iTicks);
    if (SkipBar_CheckSkip() != 0 || over != 0) {
        SkipBar_Close(0);
        GoOn();
    }
}

void CEventResultV2::Close()
{
    if (m_iPowerScale != 0) {
        ProRankingChallenge_Close();
    }
    CloseResults();
}

void CEventResultV2::EndNickname()
{
    // The request is made only if there is a title to show. In both cases DeleteNickname then
    // waits for NickNameGet_IsEnd before it deletes the screen, and only after that does the item
    // screen get its turn.
    if (NickNameGet_HasTitle() != 0) {
        NickNameGet_RequestEnd();
    }
}

void CEventResultV2::DeleteNickname()
{
    if (NickNameGet_IsEnd() != 0) {
        NickNameGet_Delete();
        GoOn();
    }
}

void CEventResultV2::EndItemGet()
{
    // Works like EndNickname: a request only if there is an item, then DeleteItemGet waits for the
    // end.
    if (ItemGet_HasItem() != 0) {
        ItemGet_RequestEnd();
    }
}

void CEventResultV2::DeleteItemGet()
{
    if (ItemGet_IsEnd() != 0) {
        ItemGet_Delete();
        GoOn();
    }
}

void CEventResultV2::NextSequence() { Game_SetNextSequence(kSequenceGameOver2); }

void CEventResultV2::Update()
{
    // The frame that loads the layout returns as well, so the first phase starts one frame later,
    // with all the parts set up.
    if (m_iLoaded == 0) {
        if (DataBankMgr_IsLoaded(kBank) != 0) {
            LoadLayout();
        }
        return;
    }
    // The state's frames count after its step, the save and the sprites.
    RunRows(kPhases, [this] {
        // The save is stepped from the frame in which StampsAndSave sets the flag until it returns
        // something other than 0, whatever phase the screen is in. After that it is not called
        // again.
        if (m_iSaveRunning != 0 && m_iSaveFinished == 0) {
            m_iSaveFinished = SaveStep();
        }
        for (int32_t i = 0; i < EVRESULT_PARTS; ++i) {
            if (i >= EVRESULT_BONUS0 && i < EVRESULT_FLOOR) {
                continue; // the bonus amounts keep the frames their values set
            }
            // Evaluate comes before the advance, so the frame that a step has just set is applied
            // once before the clip moves on.
            m_Parts[i].Evaluate(0);
            m_Parts[i].UpdateScaled(1.0f);
        }
        EventTotalResult_UpdateSprites(&m_Extra);
    });
    // Stepped after the save, which uses the same dialog pointer, and outside the rows, so a
    // dialog keeps running in any phase.
    gameover::StepDialog(&m_pDialog);
}

void CEventResultV2::Draw()
{
    if (m_iLoaded == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    // Relies on the enum order: window to power come first, then the four bonuses, then the floor
    // and the rest. The bonuses are drawn apart because each needs its own offset.
    for (int32_t i = EVRESULT_WINDOW; i <= EVRESULT_POWER; ++i) {
        m_Parts[i].Draw(nullptr);
    }
    int32_t shown = 0;
    for (int32_t k = 0; k < 4; ++k) {
        if (m_aBonus[k] > 0) {
            jbMatrix m;
            jbIdentityMatrix(&m);
            // Each bonus shown moves down 24 from the one before, so the third sits at 48. The
            // labels below use the same step and would drift from their amounts if only one of the
            // two changed.
            const jbVector down{0.0f, 24.0f * float(shown), 0.0f};
            jbSetMatrixTranslation(&m, &down);
            m_Parts[EVRESULT_BONUS0 + shown].Draw(&m);
            ++shown;
        }
    }
    for (int32_t i = EVRESULT_FLOOR; i < EVRESULT_PARTS; ++i) {
        m_Parts[i].Draw(nullptr);
    }
    EventTotalResult_Draw(&m_Extra);
    const CSprite& window = m_Parts[EVRESULT_WINDOW];
    if (window.IsVisible() != 0) {
        char line[256];
        FontPrint_Reset();
        FontPrint_SetPriority(4994);
        FontPrint_SetFont(1);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetSize(20, 20);
        FontPrint_SetOverflow(1);
        if (const SpriteElementValues* at = Shown(window, kLabelElement)) {
            FontPrint_SetHAlign(1);
            int32_t row = 0;
            for (int32_t k = 0; k < 4; ++k) {
                if (m_aBonus[k] > 0) {
                    // The label goes by k, the kind of bonus, while the line goes by row, the
                    // number already printed. A skipped kind therefore leaves no blank line and
                    // does not shift the names.
                    EventBonus_Label(k, m_iFirstReach, line, sizeof line);
                    FontPrint_Printf(int32_t(at->x), int32_t(at->y) + 24 * row++, "%s", line);
                }
            }
        }
        CEventData* e = Game_GetEventData();
        if (const SpriteElementValues* at = Shown(window, kAreaElement)) {
            // The area text needs the raw FloorMax from the record, so it is left out when the
            // event data or its player is missing.
            if (e != nullptr && e->m_pPlayer != nullptr) {
                FontPrint_SetHAlign(0);
                FontPrint_SetVAlign(0);
                FontPrint_Printf(int32_t(at->x), int32_t(at->y) - 10, "%s", e->GetAreaText(e->m_pPlayer->FloorMax));
            }
        }
        if (const SpriteElementValues* at = Shown(window, kChanceElement)) {
            if (m_iChances > 0) {
                StrFormat(line, 200, "ジンガーチャンス×%d回の権利を獲得！", int(m_iChances));
                // Size, column limit and overflow are changed for this message only after the
                // labels and area name have been printed, so these keep the settings made above.
                FontPrint_SetSize(32, 32);
                FontPrint_SetMaxColumns(47);
                FontPrint_SetOverflow(0);
                FontPrint_SetHAlign(0);
                FontPrint_SetVAlign(1);
                FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", line);
            }
        }
        if (e != nullptr && e->m_pEvent != nullptr) {
            HyTexture* picture = CEventParam::GetEventTexture(e->m_pEvent, 0);
            const SpriteElementValues* at = window.GetElementValues(kPictureElement);
            if (picture != nullptr && at != nullptr) {
                // The picture is placed at the window's element and takes its priority from the
                // window, 2 lower, so it follows a change made there.
                WzMisc::DrawTexQuad(at->x, at->y, 224.0f, 70.0f, picture, window.GetPriority() - 2, 0xFFFFFFFFu, 0);
            }
        }
    }
    // Outside the window test, so a save dialog is still drawn on the power scale, where the
    // window is hidden. It must also come before the old layer is selected again.
    gameover::DrawDialog(m_pDialog);
    DrawLayer_Select(old);
}

CEventResultV2* EventTotalResult_Create(PnTask* parent, int32_t startValue)
{
    return new CEventResultV2(parent, startValue);
}

CEventResultV2* EventTotalResult_Get() { return CEventResultV2::Get(); }

void EventResultV2_Create(PnTask* parent, int32_t value) { EventTotalResult_Create(parent, value); }
