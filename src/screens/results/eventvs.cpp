// eventvs.cpp -- the event versus panel CEvent_VS: the high or low risk choice of an event VS, its
// count-down, the exchange of both choices with the rival's cabinet and the panel's close
#include <algorithm>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/plates/titleplate.h"
#include "displays/widgets/itemmgr.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "game/partysession.h"
#include "graphicscore/jbmatrix.h"
#include "player/eventdata.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/internal/versusintro_internal.h"

namespace {

constexpr int32_t kRecvPerFrame = 24;
constexpr int32_t kChoiceLow = 0, kChoiceHigh = 1, kChoiceNone = 2;
constexpr float kExplainAfter = 120.0f;
constexpr float kExplainLimit = 600.0f;
constexpr float kNoChoiceFadeAt = 30.0f;
constexpr float kNoChoiceClose = 480.0f;
constexpr float kCountdownEnd = 610.0f; // the timer gauge's clip: a choice left open is low risk
constexpr float kDecidedFrames = 20.0f;
constexpr float kBothShown = 120.0f;
constexpr float kCpuClose = 30.0f;
constexpr int32_t kFloorNoChoiceBelow = 20;
constexpr int32_t kExplainedBit = 3; // of the card's EtcDispFlag: the explanation was shown
constexpr int32_t kNoRanking = -1;
constexpr int32_t kBreakThroughCode = 17; // the special match of breaking through a checkpoint

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0);
}

constexpr int32_t kLayer = 62;
constexpr char kChart[] = "vs4/PXC/Wzv2_Event_Vs";
constexpr char kTexture[] = "vs4/TEX/Wzv2_Event_Vs";
// Each part's animation (after "vs4/PXA/Event_VS_"), its priority below the base priority and the
// base element it hangs on (-1 none). The base of a panel without choice has no buttons.
struct PartRow {
    const char* anim;
    float below;
    int32_t element;
};
constexpr PartRow kParts[CEvent_VS::P_PARTS] = {
    {"Base", 50, -1},
    {"Timer", 80, 14},
    {"Botton", 120, 12},
    {"Botton", 120, 13},
    {"RiskPanel", 160, -1},
    {"RiskPanel", 160, -1},
    {"RiskIcon", 122, -1},
    {"RiskIcon", 122, -1},
    {"RiskIcon", 122, -1},
    {"RiskIcon", 122, -1},
    {"RiskIcon", 122, -1},
    {"RiskIcon", 122, -1},
    {"Details", 198, -1},
    {"Number_00000_00000_Large", 240, 4},
    {"Number_00000_00000_Large", 240, 5},
    {"Number_000_00_Lage", 240, 4},
    {"Number_000_00_Lage", 240, 5},
    {"Number_Ranking", 300, 16},
    {"Number_Ranking", 300, 17},
    {"Number_Floor", 300, 16},
    {"Number_Floor", 300, 17},
    {"Window", 400, -1},
    {"Button_Yes", 420, -1},
    {"ChackPointWin", 500, -1},
};
// Risk panel frame of a choice: high 0, low 1, none 2 (-1 hidden).
int32_t PanelFrame(int32_t choice) { return choice == 1 ? 0 : choice == 0 ? 1 : choice == 2 ? 2 : -1; }

using results::PlayOnceHide;
using results::RunClip;
using WzMisc::DrawSpriteCell;

// Ones first into consecutive clips up to the value's highest digit (0 one digit).
void Digits(CSprite* s, int32_t first, int32_t value, int32_t most)
{
    for (int32_t i = 0; i < most; ++i) {
        DrawSpriteCell(s, first + i, value % 10);
        if ((value /= 10) == 0) {
            break;
        }
    }
}

// The win rate (wins x 10000 / games) as the plate shows it: the hundredths in clips 1 and 2, the
// whole per cent in 3 and 4, 100.00 by clip 5.
void WinRate(CSprite* s, int32_t r)
{
    const int32_t a = r / 100, b = r % 100;
    if (a >= 100) {
        for (int32_t clip = 1; clip <= 4; ++clip) {
            DrawSpriteCell(s, clip, 0);
        }
        DrawSpriteCell(s, 5, 1);
    } else if (a > 9) {
        DrawSpriteCell(s, 1, b % 10);
        DrawSpriteCell(s, 2, b / 10);
        DrawSpriteCell(s, 3, a % 10);
        DrawSpriteCell(s, 4, a / 10);
    } else if (a <= 0 && b < 10) {
        DrawSpriteCell(s, 1, b);
        DrawSpriteCell(s, 2, 0);
        DrawSpriteCell(s, 3, 0);
    } else {
        DrawSpriteCell(s, 1, b % 10);
        DrawSpriteCell(s, 2, b / 10);
        DrawSpriteCell(s, 3, a);
    }
    DrawSpriteCell(s, 6, 0);
    RunClip(s, 0, -1, 1);
}

void DrawAt(CSprite* s, float x, float y)
{
    jbMatrix identity, m;
    jbIdentityMatrix(&identity);
    jbTranslateMatrixXYZ(&m, &identity, x, y, 0.0f);
    s->Draw(&m);
}

// Where element e of a part stands on the screen: its evaluated origin moved by the part's
// attachment to its parent's element (none without a parent), then by the part's own matrix. A
// button hangs on the base: its elements go where the base puts it.
void ElementOnScreen(const CSprite& part, const CSprite* parent, int32_t parentElement, int32_t e, float* x, float* y)
{
    const SpriteElementValues* v = part.GetElementValues(e);
    if (v == nullptr) {
        return;
    }
    jbMatrix attach, own, place;
    part.GetAttachMatrix(parent, parentElement, &attach);
    part.GetMatrix(&own);
    jbMultiplyMatrixAB(&place, &attach, &own);
    *x = place.m[0] * v->originX + place.m[4] * v->originY + place.m[12];
    *y = place.m[1] * v->originX + place.m[5] * v->originY + place.m[13];
}

// The rival's risk as the event's battle record keeps it: 2 high, 1 low, 0 none.
int32_t RiskOf(int32_t choice) { return choice == kChoiceHigh ? 2 : choice == kChoiceLow ? 1 : 0; }

} // namespace

int32_t EventVs_ReceiveRival(int32_t ownMember, EventVsRival* rival)
{
    int32_t taken = 0;
    for (int32_t n = 0; n < kRecvPerFrame; ++n) {
        int32_t w[3];
        if (PartySession_GetTMSequence(w) == 0) {
            return taken;
        }
        if (rival->done || uint32_t(w[0]) != EVENTVS_MARKER || w[1] == ownMember) {
            continue;
        }
        DebugLog("CEvent_VS RECV [%x][%x][%x]", unsigned(w[0]), unsigned(w[1]), unsigned(w[2]));
        rival->done = 1;
        rival->choice = w[2];
        rival->risk = RiskOf(w[2]);
        taken = 1;
    }
    DebugLog("CEvent_VS OVER RECV");
    return taken;
}

void EventVs_OwnFloor(int32_t* floor, int32_t* kind)
{
    const CEventData* e = Game_GetEventData();
    if (e == nullptr || e->m_pEvent == nullptr || e->m_pPlayer == nullptr) {
        *floor = 1;
        *kind = 0;
        return;
    }
    *floor = e->GetPlayerFloor();
    *kind = e->GetFloorCategory(*floor);
}

CEvent_VS::CEvent_VS(float basePriority) : m_fBasePriority(basePriority)
{
    EnterCounted(kStates, EVENTVS_OPEN); // its clock counts each frame before its step, this one the first
    m_iMyMemberNo = Game_GetMyMemberNo();
    m_iRivalNo = Game_GetVsRivalNo();
    int32_t floorKind = 0;
    EventVs_OwnFloor(&m_iFloor, &floorKind);
    if (const CEventData* e = Game_GetEventData()) {
        memcpy(m_aFloorRecord, e->GetFloorRecord(m_iFloor), sizeof m_aFloorRecord);
    }
    // The event VS counters: 0 high risk, 1 low risk, 2 a floor of kind 1, 3 a CPU rival, 4 a
    // floor below 20; the special ones by the match's codes 16 and 18.
    if (VsMgr_IsRivalCpu()) {
        m_iRivalRisk = 0;
        m_iNoChoice = m_iCpuRival = m_iOwnDone = m_iRivalDone = m_iAutoChosen = 1;
        CConfigMgr::CountEventVsStep(3);
    }
    RiskMoves(m_aHighMoves, m_aLowMoves);
    if (floorKind == 1) {
        m_iOwnChoice = kChoiceNone;
        m_iNoChoice = 1;
        m_iOwnDone = 1;
        Send(kChoiceNone, "SENDC1");
        CConfigMgr::CountEventVsStep(2);
    } else if (m_iFloor < kFloorNoChoiceBelow) {
        m_iOwnChoice = -1;
        m_iNoChoice = 1;
        m_iOwnDone = 1;
        Send(-1, "SENDC2");
        CConfigMgr::CountEventVsStep(4);
    }
    if (g_VsIntro.special == 16 || g_VsIntro.second == 16) {
        CConfigMgr::CountEventVsSide(0);
    }
    if (g_VsIntro.special == 18 || g_VsIntro.second == 18) {
        CConfigMgr::CountEventVsSide(1);
    }
    // The explanation once per card.
    if (CPlayerData* own = Game_GetMyPlayerData(); own != nullptr && !m_iNoChoice) {
        PlayerStatus& st = own->m_ICCardData.m_PlayerStatus;
        if (st.IsEtcDispFlag(kExplainedBit) == 0) {
            m_iExplain = 1;
            st.SetEtcDispFlag(kExplainedBit);
        }
    }
}

CEvent_VS::~CEvent_VS()
{
    TouchArea_Destroy(&m_Buttons);
    TouchArea_Destroy(&m_Explanation);
}

void CEvent_VS::Build()
{
    m_iBuilt = 1;
    TouchArea_Init(&m_Buttons);
    TouchArea_SetGroup(&m_Buttons, "vs/vs");
    TouchArea_Init(&m_Explanation);
    TouchArea_SetGroup(&m_Explanation, "vs/vs2");
    SetupParts();
}

void EventVs_WriteFigures(CSprite* wins, CSprite* rate, CSprite* rank, CSprite* floor, const EventPlayerData* event,
                          int32_t ranking)
{
    const EventPlayerData none = {};
    const EventPlayerData& e = event != nullptr ? *event : none;
    DrawSpriteCell(floor, 3, 0);
    Digits(floor, 0, std::clamp(e.FloorMax + 1, 0, 999), 3); // the highest floor reached + 1
    if (ranking + 1 < 1) {
        DrawSpriteCell(rank, 5, 0); // no ranking
    } else {
        Digits(rank, 0, std::min(ranking + 1, 99999), 5);
    }
    Digits(wins, 1, e.HumanWin, 5);
    Digits(wins, 6, e.HumanLose, 5);
    RunClip(wins, 0, -1, 1);
    WinRate(rate, e.GetHumanWinRate());
}

// The floor moves of both risks from the own current floor: against a human each risk's, against a
// CPU (the one set) the event's moves against a CPU in the player's area; none without an event.
void CEvent_VS::RiskMoves(int32_t high[3], int32_t low[3]) const
{
    const CEventData* e = Game_GetEventData();
    if (e == nullptr || e->m_pEvent == nullptr) {
        return;
    }
    if (m_iCpuRival) {
        e->GetCpuRiskMoves(e->m_pPlayer != nullptr ? e->m_pPlayer->GetArea() : 0, low);
        return;
    }
    e->GetHighRiskMoves(high);
    e->GetLowRiskMoves(low);
}

// The event ranking position of a side's event record (-1 unknown), as the tower's ranking counts.
int32_t EventVs_RankingOf(const EventPlayerData* event)
{
    const CEventData* e = Game_GetEventData();
    return e != nullptr && event != nullptr ? e->GetRankOf(event) : kNoRanking;
}

// Icon i showing the move m: its digits and sign, and where the move lands by that floor's kind.
void CEvent_VS::ShowMove(CSprite* icon, int32_t i, int32_t m) const
{
    const int32_t a = m < 0 ? -m : m;
    DrawSpriteCell(icon, 0, i);
    DrawSpriteCell(icon, 1, a % 10);
    if (a > 9) {
        DrawSpriteCell(icon, 2, a / 10);
    }
    DrawSpriteCell(icon, 3, m < 0 ? 1 : 0);
    const CEventData* e = Game_GetEventData();
    const int32_t d = m_iFloor + m;
    switch (e != nullptr && e->m_pEvent != nullptr ? e->GetFloorCategory(d) : 0) {
    case EVENTFLOOR_CHECKPOINT: DrawSpriteCell(icon, 5, 0); break;
    case EVENTFLOOR_BESTMARK:
        if (e->m_pPlayer != nullptr && d < e->m_pPlayer->FloorMax) {
            DrawSpriteCell(icon, 6, 0);
        } else {
            DrawSpriteCell(icon, 5, 1);
        }
        break;
    case EVENTFLOOR_SPECIAL: DrawSpriteCell(icon, 4, e->GetFloorRecord(d)[1]); break;
    default: DrawSpriteCell(icon, 6, 0); break;
    }
}

void CEvent_VS::SetupParts()
{
    char anim[96];
    for (int32_t i = 0; i < P_PARTS; ++i) {
        const char* name = i == P_BASE && m_iNoChoice ? "Base_NoBotton" : kParts[i].anim;
        snprintf(anim, sizeof anim, "vs4/PXA/Event_VS_%s", name);
        CSprite& p = m_Part[i];
        results::SetupSprite(&p, kChart, anim, kTexture, int32_t(m_fBasePriority - kParts[i].below));
        p.SetVisible(0);
    }
    const auto attach = [&](int32_t i, int32_t parent) {
        if (kParts[i].element >= 0) {
            m_Part[i].AttachTo(&m_Part[parent], kParts[i].element);
        }
    };
    RunClip(&m_Part[P_BASE], 0, 2, 0);
    m_Part[P_YES].AttachTo(&m_Part[P_WINDOW], 2);
    if (!m_iNoChoice) {
        RunClip(&m_Part[P_TIMER], 0, 2, 0);
        attach(P_TIMER, P_BASE);
        for (int32_t b = 0; b < 2; ++b) {
            CSprite& button = m_Part[P_HIGH + b];
            button.SetVisible(1);
            DrawSpriteCell(&button, 4, b);
            RunClip(&button, 0, 2, 0);
            attach(P_HIGH + b, P_BASE);
        }
    }
    CSprite& details = m_Part[P_DETAILS];
    details.SetVisible(1);
    DrawSpriteCell(&details, 3, m_iCpuRival ? 1 : 0);
    RunClip(&details, 0, 2, 0);
    // The risk icons: the first set the high risk's moves (the low risk's without a choice), the
    // second the low risk's, hidden without a choice.
    for (int32_t i = 0; i < 6; ++i) {
        CSprite& icon = m_Part[P_ICON + i];
        if (i >= 3 && m_iNoChoice) {
            continue;
        }
        icon.SetVisible(1);
        ShowMove(&icon, i % 3, i < 3 && !m_iNoChoice ? m_aHighMoves[i] : m_aLowMoves[i % 3]);
        icon.SetLoop(1);
    }
    const CPlayerData* players[2] = {Game_GetMyPlayerData(), Game_GetRivalPlayerData()};
    for (int32_t side = 0; side < 2; ++side) {
        const EventPlayerData* event = players[side] != nullptr ? &players[side]->m_ServData.m_Event[1] : nullptr;
        EventVs_WriteFigures(&m_Part[P_WINS_OWN + side], &m_Part[P_RATE_OWN + side], &m_Part[P_RANK_OWN + side],
                             &m_Part[P_FLOOR_OWN + side], event, EventVs_RankingOf(event));
        for (int32_t i : {P_WINS_OWN + side, P_RATE_OWN + side, P_RANK_OWN + side, P_FLOOR_OWN + side}) {
            m_Part[i].SetVisible(1);
            attach(i, P_DETAILS);
        }
    }
    if (g_VsIntro.special == kBreakThroughCode) {
        SetupCheckpoint();
    }
}

// The reward of breaking through the next checkpoint: the frame of its kinds (an item, a title, gold
// below class 40, else power), the item's text, the title's plate and the amount, hidden until the
// choices are shown.
void CEvent_VS::SetupCheckpoint()
{
    const CEventData* e = Game_GetEventData();
    int32_t gold = 0, power = 0, title = 0, item1 = 0, item2 = 0;
    if (e != nullptr) {
        e->GetCheckpointRewards(nullptr, &gold, &power, &title, &item1, &item2, 0);
    }
    const CPlayerData* own = Game_GetMyPlayerData();
    const bool goldSide = own == nullptr || own->m_ICCardData.m_PlayerStatus.RankV3 < 40;
    const int32_t flags = (item1 != 0 || item2 != 0 ? 1 : 0) | (title != 0 ? 2 : 0) | (goldSide ? 4 : 8);
    CSprite& part = m_Part[P_CHECKPOINT];
    EventVs_WriteCheckpoint(&part, flags, goldSide ? gold : power);
    m_PrizeText.Set(item1, item2);
    if (title != 0) {
        m_pCheckpointTitle = std::make_unique<CTitlePlate>();
        m_pCheckpointTitle->Set(title, 1, part.GetPriority() - 40, 1, 0);
    }
    RunClip(&part, 0, 2, 0);
    part.SetNextClipLoop(1);
    part.SetVisible(0);
}

void CEvent_VS::ShowRiskPanels()
{
    const int32_t choices[2] = {m_iOwnChoice, m_iRivalChoice};
    for (int32_t side = 0; side < 2; ++side) {
        CSprite& panel = m_Part[P_RISK_OWN + side];
        const int32_t frame = PanelFrame(choices[side]);
        if (frame < 0) {
            panel.SetVisible(0);
            continue;
        }
        panel.SetVisible(1);
        DrawSpriteCell(&panel, 3, frame);
        RunClip(&panel, 0, 2, 0);
    }
}

void CEvent_VS::Send(int32_t choice, const char* what)
{
    const SequenceRecord r = {{int32_t(EVENTVS_MARKER), m_iMyMemberNo, choice, 0, 0}};
    // A send the session did not queue is tried again on the next frame.
    if (PartySession_SendTMSequence(&r) != 0) {
        DebugLog("CEvent_VS %s [%x][%x][%x]", what, r.Value[0], r.Value[1], r.Value[2]);
        m_iPendingChoice = kNoPending;
    } else {
        DebugLog("CEvent_VS %s FAILED", what);
        m_iPendingChoice = choice;
        m_pPendingWhat = what;
    }
}

void CEvent_VS::Choose(int32_t high)
{
    m_Part[P_TIMER].SetVisible(0);
    RunClip(&m_Part[high ? P_HIGH : P_LOW], 3, -1, 0);
    CEventBattle::SetRisk(high ? 2 : 1);
    if (high) {
        PlaySe("se/hi_risk.adx", 413);
        PlayVoice("system_mirk/300000066.adx", 191);
    } else {
        PlaySe("se/lo_risk.adx", 442);
        PlayVoice("system_mirk/300000068.adx", 193);
    }
    CConfigMgr::CountEventVsStep(high ? 0 : 1);
    m_iOwnDone = 1;
    m_iOwnChoice = high ? kChoiceHigh : kChoiceLow;
    Send(m_iOwnChoice, "SEND");
}

void CEvent_VS::Update()
{
    if (!m_iBuilt) {
        return;
    }
    if (m_iPendingChoice != kNoPending) {
        Send(m_iPendingChoice, m_pPendingWhat);
    }
    if (m_pCheckpointTitle != nullptr) {
        if (DataBankMgr_IsLoaded("titleplate_b") != 0) {
            m_pCheckpointTitle->Update();
        } else {
            m_pCheckpointTitle.reset();
        }
    }
    if (!m_iAutoChosen && !m_iRivalDone && m_iCpuRival) {
        DebugLog("CEvent_VS AUTO SELECT DONE");
        m_iRivalRisk = 0;
        m_iRivalDone = 1;
        m_iRivalChoice = 1;
    }
    EventVsRival rival;
    rival.done = m_iRivalDone;
    if (EventVs_ReceiveRival(m_iMyMemberNo, &rival) != 0) {
        m_iRivalDone = 1;
        m_iRivalChoice = rival.choice;
        m_iRivalRisk = rival.risk;
    }
    RunRows(kStates);
    for (int32_t i = 0; i < P_PARTS; ++i) {
        const bool number = i >= P_RANK_OWN && i <= P_FLOOR_RIVAL;
        if (number && m_iCpuRival) {
            continue; // the ranking and floor figures only against a human
        }
        m_Part[i].UpdateScaled(1.0f);
        m_Part[i].Evaluate(0);
    }
}

// Each row: the state, its name, its frames (counted before its step as the panel's clock was: a
// wait for "the timer at T" is AtFrames(T)), the state after as a rule (a step's branch chooses its
// own), its step each frame.
const ScreenPhase<CEvent_VS> CEvent_VS::kStates[11] = {
    {EVENTVS_OPEN, "open", 0.0f, EVENTVS_COUNTDOWN, &CEvent_VS::Opening},
    {EVENTVS_EXPLAIN, "explain", AtFrames(kExplainLimit), EVENTVS_EXPLAIN_CLOSE, &CEvent_VS::Explaining, nullptr,
     &CEvent_VS::ExplainTaken},
    {EVENTVS_EXPLAIN_CLOSE, "explain close", AtFrames(60.0f), EVENTVS_EXPLAIN_CLOSE, &CEvent_VS::ExplainClose},
    {EVENTVS_EXPLAIN_CLOSED, "explain closed", AtFrames(30.0f), EVENTVS_OPEN, nullptr, nullptr,
     &CEvent_VS::ExplainClosed},
    {EVENTVS_COUNTDOWN, "countdown", AtFrames(kCountdownEnd), EVENTVS_DECIDED, &CEvent_VS::CountDown, nullptr,
     &CEvent_VS::Chosen},
    {EVENTVS_DECIDED, "decided", AtFrames(kDecidedFrames), EVENTVS_WAIT_RIVAL, nullptr},
    {EVENTVS_WAIT_RIVAL, "wait rival", 0.0f, EVENTVS_BOTH_SHOWN, &CEvent_VS::WaitForRival},
    {EVENTVS_BOTH_SHOWN, "both shown", AtFrames(kBothShown), EVENTVS_DONE, nullptr},
    {EVENTVS_CPU_CLOSE, "cpu close", AtFrames(kCpuClose), EVENTVS_DONE, nullptr},
    {EVENTVS_DONE, "done", 0.0f, EVENTVS_ENDED, &CEvent_VS::Done, &CEvent_VS::DoneRequested},
    {EVENTVS_ENDED, "ended", 0.0f, EVENTVS_ENDED, nullptr},
};

void CEvent_VS::To(int32_t state) { ChangePhase(kStates, state); }

void CEvent_VS::Opening()
{
    if (m_iExplain) {
        if (m_Phase.Frames() >= kExplainAfter) {
            PlaySe("se/Kikon.adx", 294);
            RunClip(&m_Part[P_WINDOW], 0, 2, 0);
            RunClip(&m_Part[P_YES], 0, 2, 0);
            To(EVENTVS_EXPLAIN);
        }
    } else if (m_iNoChoice) {
        if (m_Phase.Frames() >= kNoChoiceClose || m_iSkipRequest) {
            m_iCloseRequest = 1;
            To(m_iCpuRival ? EVENTVS_CPU_CLOSE : EVENTVS_WAIT_RIVAL);
            CEventBattle::SetRisk(0);
        }
    } else if (m_Phase.Frames() >= kNoChoiceFadeAt) {
        m_iCount = 0;
        GoOn(); // the count-down
    }
}

// A touch ends the explanation before its frames.
void CEvent_VS::Explaining()
{
    if (TouchPanel_IsTrigger() != 0 || TouchArea_HitTest(&m_Explanation) != 0) {
        GoOn();
    }
}

void CEvent_VS::ExplainTaken()
{
    PlaySe("se/20_Kettei.adx", 22);
    RunClip(&m_Part[P_YES], 4, -1, 0);
}

void CEvent_VS::ExplainClose()
{
    if (RowOver()) {
        PlayOnceHide(&m_Part[P_WINDOW], 1);
        PlayOnceHide(&m_Part[P_YES], 1);
        To(EVENTVS_EXPLAIN_CLOSED);
    }
}

// As the window has closed (the closed state's only way out): the explanation is over.
void CEvent_VS::ExplainClosed() { m_iExplain = 0; }

// A beep a second; a touch of a risk button chooses before the gauge's end.
void CEvent_VS::CountDown()
{
    const float counted = m_Phase.Frames(); // this frame's included: counted before the step
    while (m_iCount < 10 && counted > float(m_iCount) * 60.0f) {
        PlaySe(m_iCount < 7 ? "se/count_down1.adx" : "se/count_down2.adx", m_iCount < 7 ? 388 : 389);
        ++m_iCount;
    }
    int32_t hit = -1;
    if (TouchArea_HitTest(&m_Buttons) != 0 && TouchArea_GetHitId(&m_Buttons, "vs", &hit) != 0) {
        m_iTouchedHigh = hit == 0 ? 1 : 0; // id 0 high risk, any other low
        GoOn();
    }
}

// The choice touched, or low risk once the gauge has run out.
void CEvent_VS::Chosen() { Choose(m_iTouchedHigh); }

void CEvent_VS::WaitForRival()
{
    // The rival's record may never come (its cabinet gone): after the wait it counts as low.
    if (!m_iRivalDone && m_Phase.Frames() >= EVENTVS_RIVAL_WAIT) {
        DebugLog("CEvent_VS RIVAL TIME OUT");
        m_iRivalDone = 1;
        m_iRivalChoice = kChoiceLow;
        m_iRivalRisk = RiskOf(kChoiceLow);
        m_iTimedOut = 1;
    }
    if (m_iOwnDone && m_iRivalDone) {
        m_iCloseRequest = 1;
        To(EVENTVS_BOTH_SHOWN);
        ShowRiskPanels();
    }
}

// Both sides shown, or the CPU's panel closed: the intro is asked to go on.
void CEvent_VS::DoneRequested() { m_iDoneRequest = 1; }

void CEvent_VS::Done()
{
    GoOn();
    if (g_VsIntro.special == kBreakThroughCode) {
        CSprite& part = m_Part[P_CHECKPOINT];
        part.SetVisible(1);
        if (m_pCheckpointTitle != nullptr) {
            m_pCheckpointTitle->FadeIn(0);
        }
        PlaySe("se/slide_in.adx", 498);
    }
    CEventBattle::SetRivalRisk(m_iRivalRisk);
}

void CEvent_VS::Close()
{
    for (int32_t i : {int32_t(P_DETAILS), int32_t(P_BASE), int32_t(P_TIMER), int32_t(P_HIGH), int32_t(P_LOW)}) {
        if (i == P_TIMER && m_iNoChoice) {
            continue;
        }
        PlayOnceHide(&m_Part[i], 1);
    }
}

void CEvent_VS::SlideOut()
{
    if (m_Part[P_CHECKPOINT].IsVisible()) {
        PlayOnceHide(&m_Part[P_CHECKPOINT], 1);
    }
    if (m_pCheckpointTitle != nullptr) {
        m_pCheckpointTitle->FadeOut(0);
    }
    PlaySe("se/slide_out.adx", 499);
}

// The intro's main end: every part goes; the checkpoint's reward still comes with the
// announcement after it (the panel's state 50).
void CEvent_VS::HideAll()
{
    for (CSprite& p : m_Part) {
        p.SetVisible(0);
    }
}

void CEvent_VS::Draw()
{
    if (!m_iBuilt) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    const int32_t order[] = {P_BASE,       P_WINDOW,   P_YES,        P_RISK_OWN,  P_RISK_RIVAL,  P_ICON,
                             P_ICON + 1,   P_ICON + 2, P_ICON + 3,   P_ICON + 4,  P_ICON + 5,    P_HIGH,
                             P_LOW,        P_DETAILS,  P_TIMER,      P_WINS_OWN,  P_WINS_RIVAL,  P_RATE_OWN,
                             P_RATE_RIVAL, P_RANK_OWN, P_RANK_RIVAL, P_FLOOR_OWN, P_FLOOR_RIVAL, P_CHECKPOINT};
    for (int32_t i : order) {
        CSprite& part = m_Part[i];
        const bool number = i >= P_RANK_OWN && i <= P_FLOOR_RIVAL;
        const bool figures = i == P_DETAILS || i == P_TIMER || (i >= P_WINS_OWN && i <= P_FLOOR_RIVAL);
        if (!part.IsVisible() || (number && m_iCpuRival) || (figures && m_iAutoChosen)) {
            continue;
        }
        if (i >= P_ICON && i < P_ICON + 6) {
            // Without a choice the one set on the base's elements 14-16, else each set on elements
            // 13-15 of its button, in the alpha of that part (where it lacks the element, the icon
            // stands where it stands itself).
            const int32_t onPart = m_iNoChoice ? P_BASE : i < P_ICON + 3 ? P_HIGH : P_LOW;
            const CSprite& on = m_Part[onPart];
            float x = 0.0f, y = 0.0f;
            ElementOnScreen(on, onPart == P_BASE ? nullptr : &m_Part[P_BASE], kParts[onPart].element,
                            (m_iNoChoice ? 14 : 13) + (i - P_ICON) % 3, &x, &y);
            part.SetAlpha(on.GetAlpha());
            DrawAt(&part, x, y);
        } else if (i == P_RISK_OWN || i == P_RISK_RIVAL) {
            // Moved by its own element 3 (own panel) or 4 (rival's).
            const SpriteElementValues* e = part.GetElementValues(i == P_RISK_OWN ? 3 : 4);
            DrawAt(&part, e != nullptr ? e->x : 0.0f, e != nullptr ? e->y : 0.0f);
        } else {
            if (i >= P_WINS_OWN && i <= P_FLOOR_RIVAL) {
                part.SetAlpha(m_Part[P_DETAILS].GetAlpha());
            }
            part.Draw(nullptr);
        }
    }
    const CSprite& details = m_Part[P_DETAILS];
    if (details.IsVisible()) {
        FontPrint_Reset();
        FontPrint_SetLayer(kLayer);
        FontPrint_SetPriority(int32_t(m_fBasePriority) - 280);
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(1);
        FontPrint_SetScale(0.857143f, 0.857143f);
        // At the elements' places on the screen (their values are offsets from the part's root).
        const auto label = [&](int32_t element, const char* text) {
            float x = 0.0f, y = 0.0f;
            if (details.GetElementPlace(element, &x, &y)) {
                FontPrint_PrintfF(x + 2.0f, y + 1.0f, "%s", text);
            }
        };
        if (!m_iCpuRival) {
            label(18, "最高到達フロア");
        }
        label(6, "大会対人勝率（勝敗数）");
    }
    DrawCheckpoint();
    DrawLayer_Select(old);
}

// The reward's title plate at the part's element 12 (2 lower) and its item's text centred at
// element 10 (18 to the left), each 4 below the part.
void CEvent_VS::DrawCheckpoint()
{
    const CSprite& part = m_Part[P_CHECKPOINT];
    if (!part.IsVisible()) {
        return;
    }
    float x = 0.0f, y = 0.0f;
    if (m_pCheckpointTitle != nullptr && part.GetElementPlace(12, &x, &y)) {
        m_pCheckpointTitle->SetPriority(part.GetPriority() - 4);
        m_pCheckpointTitle->SetPos(x, y + 2.0f, 1.0f, 1.0f);
        m_pCheckpointTitle->Draw();
    }
    const SpriteElementValues* v = part.GetElementValues(10);
    if (m_PrizeText.Text()[0] == '\0' || v == nullptr || !part.GetElementPlace(10, &x, &y)) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetLayer(kLayer);
    FontPrint_SetPriority(part.GetPriority() - 4);
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_SetSizeF(32.0f * v->scaleX, 32.0f * v->scaleY);
    FontPrint_SetMaxColumns(23);
    FontPrint_PrintfF(x - 18.0f, y, "%s", m_PrizeText.Text());
}

void EventVs_WriteCheckpoint(CSprite* part, int32_t flags, int32_t amount)
{
    DrawSpriteCell(part, 8, EventVs_CheckpointFrame(flags));
    amount = std::clamp(amount, 0, 99999);
    DrawSpriteCell(part, 3, amount % 10);
    for (int32_t clip = 4, rest = amount / 10; clip <= 7 && rest != 0; ++clip, rest /= 10) {
        DrawSpriteCell(part, clip, rest % 10);
    }
}

int32_t EventVs_CheckpointFrame(int32_t flags)
{
    static constexpr int32_t kFrames[] = {7, 11, 3, 5, 9, 6, 10, 1, 2, 4, 8};
    for (int32_t i = 0; i < int32_t(sizeof kFrames / sizeof kFrames[0]); ++i) {
        if (kFrames[i] == flags) {
            return i;
        }
    }
    return 0;
}

void EventPrizeText::Set(int32_t kind, int32_t id)
{
    m_szText[0] = '\0';
    if (kind == 0 && id == 0) {
        return;
    }
    CPrizeItem prize;
    prize.Set(kind, id);
    snprintf(m_szText, sizeof m_szText, "%s", prize.GetName());
}

int32_t EventVs_GetState() { return g_VsIntro.eventPanel != nullptr ? g_VsIntro.eventPanel->m_Phase.Phase() : -1; }
int32_t EventVs_GetOwnChoice() { return g_VsIntro.eventPanel != nullptr ? g_VsIntro.eventPanel->m_iOwnChoice : -1; }
int32_t EventVs_GetRivalChoice() { return g_VsIntro.eventPanel != nullptr ? g_VsIntro.eventPanel->m_iRivalChoice : -1; }
