// doublesroundresult.cpp -- the doubles round result: the round title, then the winning pair (its
// win animation and its round-point stars) or a draw (both pairs' draw stars), the one-time
// explanation of doubles round points, the stars flying up into the pairs' answer tables while
// they count up, and the four ranks
//
//   won or lost: 0 1 (192) 2 (30) 3 [4] 5 (150) 6 (90) 12 (282) 13 (60) 14 Kill
//   drawn:       0 1 (240) 7 (156) 8 [9] 10 (150) 11 (90) 12 13 14 Kill
#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/roundresult.h"
#include "screens/results/roundresult_internal.h"

namespace {

constexpr int32_t kRowResult = 75;
constexpr int32_t kLayer = 61;
constexpr int32_t kExplainBit = 14;
// Counted in frames by LoadStep; past this the whole result screen is dropped and just the tables
// are set.
constexpr int32_t kBankWaitLimit = 600;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
// Items of the row group. The gaps hold runs: I_RANK + member takes 3 to 6, and I_PAIR + pair
// takes 7 and 8.
enum : int32_t { I_BASE = 0, I_TITLE = 1, I_RANK = 3, I_PAIR = 7, I_ANCHOR = 14, I_INFO = 15 };
enum : int32_t { DSP_START = 1, DSP_STOP = 2, DSP_DATA = 3, DSP_PAUSE = 4 };
// The result as seen by the pair at positions 0 and 1. ShowWinResult turns it into the winners'
// first position, and UpdateStars into the side that counts.
enum : int32_t { WON = 0, LOST = 1, DRAWN = 2 };
// Distances subtracted from a star row's y, so a larger value ends higher on the screen.
constexpr float kWinRise = 350.0f, kDrawRise = 250.0f;

// Order matters: LoadStep waits for all entries but the last, while the constructor requests and
// the destructor frees the full list.
const char* const kBanks[] = {"nameplateV2_d", "nameplateV2_e", "titleplate_c", "round_result", "quiz_common"};

using results::PlaySe;
using roundresult::Open;
using roundresult::Out;
constexpr auto Request = results::RequestDisplay;

// A null sprite or an absent element gives 0, 0 as well as false, so the callers here that ignore
// the result still work with defined numbers.
bool ElementXY(CSprite* s, int32_t e, float* x, float* y)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(e) : nullptr;
    *x = v != nullptr ? v->x : 0.0f;
    *y = v != nullptr ? v->y : 0.0f;
    return v != nullptr;
}

void ForPlates(int32_t group, void (CNamePlateV2::*op)())
{
    // A member without a plate in this group is skipped, so the callers need not know which plates
    // exist.
    for (int32_t m = 0; m < 4; ++m) {
        if (CNamePlateV2* p = ScrDspMgr_FindNamePlate(m, group)) {
            (p->*op)();
        }
    }
}

// A row of n stars around (x, y) rising by h.
void SetupRow(CRoundResultStar* stars, int32_t n, float x, float y, float h)
{
    for (int32_t i = 0; i < n; ++i) {
        CRoundResultStar& s = stars[i];
        s.start[0] = roundresult::RowStartX(x, n, i);
        s.start[1] = y;
        // The starts are spread along the row but the ends share one x, so the stars converge on
        // the point above the row's centre.
        s.end[0] = x;
        s.end[1] = y - h;
        results::Place(&s.sprite, s.start[0], s.start[1]);
        // Staggers the stars' animations: the delays are 0, 3, 6 and so on from the first star.
        s.sprite.SetDelay(3.0f * float(i));
    }
}

void ShowRow(CRoundResultStar* stars, int32_t n)
{
    // Just the first n stars become visible; the rest of the array keeps the hidden state from
    // Setup, although it is updated and drawn with them.
    for (int32_t i = 0; i < n; ++i) {
        stars[i].SetState(CRoundResultStar::SHOWN);
        stars[i].sprite.SetVisible(1);
        stars[i].sprite.SetFrame(0.0f);
    }
}

} // namespace

void CRoundResultStar::Fly()
{
    jbMatrix m;
    // The stars leave one after another, 12 frames apart, and fly for 30. For index 3 the ratio is
    // 0 at timer 36 and reaches 1 at 66; before 36 it is negative.
    const bool arrived = roundresult::FlightMatrix(start, end, (timer - 12.0f * float(index)) / 30.0f, &m);
    sprite.SetMatrix(&m);
    // Clip 1 is the landing clip, so testing for it keeps the sound and the change to LANDED from
    // repeating. A hidden star does not land and so adds no point.
    if (arrived && sprite.IsVisible() != 0 && sprite.GetClip() != 1) {
        sprite.SetClip(1);
        sprite.SetFrame(0.0f);
        sprite.SetAutoHide(1);
        PlaySe("se/335_star_add.adx", 25);
        SetState(LANDED);
    }
}

CRoundResult::CRoundResult(PnTask* parent) : CPhaseTask(parent)
{
    for (const char* b : kBanks) {
        DataBankMgr_ReqLoad(b, 0, 0);
    }
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, "vs_result/star_explain");
    for (int32_t i = 0; i < kStars; ++i) {
        // The index sets a star's place in the flight order, used by both Fly and SkipFlight. The
        // three rows are numbered alike, so both pairs' draw stars fly in step.
        m_Win[i].index = m_Draw[0][i].index = m_Draw[1][i].index = i;
    }
    roundresult::Register(this);
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetExpression(seat, 0);
    }
    // The round is zero-based here: CheckExplain takes 0 as the first one. The clamped value also
    // selects the sprite cells for the round number.
    m_iRound = std::clamp(GameMgr2_GetRound(), 0, 99);
    // Asked for the member at position 0: 1 means that pair won, 0 that it lost, and other values
    // count as a draw.
    switch (GameMgr2_ComparePairs(m_iRound, Game_PosToMemberNo(0))) {
    case 1: m_iResult = WON; break;
    case 0: m_iResult = LOST; break;
    default: m_iResult = DRAWN; break;
    }
    // Numbers of stars to show for a win and for a draw. The points added to the tables come from
    // the same parameters, read again in UpdateStars.
    m_iWin = roundresult::ShownOfRow(GameParam_GetW_RoundPointYosen(1, 0), "win stars");
    m_iDraw = roundresult::ShownOfRow(GameParam_GetW_RoundPointYosen(2, 0), "draw stars");
    SkipBar_Create(this);
    CharaTouch_SetMode(1, 0);
    CharaTouch_SetEnable(0);
    EnterCounted(kPhases, DROUND_LOAD); // the bank wait counts from here, as a change's frame
}

// Hands the displays, plates and touch back and gives up the banks. It also runs when the load
// timed out and Setup did not, so it relies on nothing that Setup creates, such as the plates,
// being there.
CRoundResult::~CRoundResult()
{
    roundresult::Unregister(this);
    SoundMgr_StopBgm();
    for (int32_t slot = 101; slot <= 104; ++slot) {
        Request(slot, DSP_DATA, 0);
    }
    for (int32_t m = 0; m < 4; ++m) {
        for (int32_t group = 0; group < 2; ++group) {
            if (CNamePlateV2* p = ScrDspMgr_FindNamePlate(m, group)) {
                p->SetPos(nullptr);
            }
        }
    }
    for (int32_t slot = 82; slot <= 89; ++slot) {
        Request(slot, DSP_STOP, 0);
    }
    // Must follow the loop above, which stops 82 to 89. The outcome is 82 to 85 stopped, the slots
    // Setup started by member number, and 86 to 89 running.
    for (int32_t slot = 86; slot <= 89; ++slot) {
        Request(slot, DSP_START, 0);
    }
    for (int32_t slot = 70; slot <= 73; ++slot) {
        Request(slot, DSP_DATA, 1100);
    }
    CharaTouch_SetOption(0);
    CharaTouch_SetMode(0, 0);
    CharaTouch_SetEnable(1);
    // The sprites let go of their animations before the banks holding them are asked to be freed
    // at the end.
    m_Result.SetAnimation(nullptr);
    m_Explain.SetAnimation(nullptr);
    for (int32_t i = 0; i < kStars; ++i) {
        for (CRoundResultStar* s : {&m_Win[i], &m_Draw[0][i], &m_Draw[1][i]}) {
            s->sprite.SetAnimation(nullptr);
        }
    }
    m_Group.Release();
    TouchArea_Destroy(&m_Touch);
    // One free for each request made in the constructor, the last bank included.
    for (const char* b : kBanks) {
        DataBankMgr_ReqFree(b, 0);
    }
}

void CRoundResult::SetState(int32_t s) { ChangePhase(kPhases, s); }

bool CRoundResult::Crossed(float x) const
{
    // True on the one frame whose step carries the clock past x. With steps of 1, Crossed(120)
    // holds at 121 and not at 120, and Crossed(0) holds on a state's first step. As the lower
    // bound is included, a clock set exactly to x still crosses it on the next frame.
    const float t = m_Phase.Frames();
    return t - FrameTimer_GetFrameDelta() <= x && x < t;
}

void CRoundResult::Setup()
{
    // Runs once, from LoadStep, when the awaited banks are in.
    m_bSetUp = true;
    m_Rank = roundresult::Ranking::Read();
    m_Group.Create(kRowResult);
    CSprite* anchor = m_Group.GetSprite(I_ANCHOR);
    if (anchor != nullptr) {
        anchor->SetVisible(1);
        anchor->SetClip(1); // the doubles anchors
        // The loop below reads element places from this sprite, so clip 1 has to be evaluated
        // first.
        anchor->Evaluate(0);
    }
    for (int32_t i = 0; i < 4; ++i) {
        // Places go by position and plates by member number. Position i takes its x from anchor
        // element 5 + i, and ShowRanks hangs the rank on the same element.
        const int32_t b = Game_PosToMemberNo(i);
        float x = 0.0f, y = 0.0f;
        ElementXY(anchor, 5 + i, &x, &y);
        Request(82 + b, DSP_START, 0);
        const float plate1[4] = {x, 523.0f, 0.0f, 1.0f}, plate0[4] = {x, 646.0f, 0.0f, 1.0f};
        if (CNamePlateV2* p = ScrDspMgr_FindNamePlate(b, 1)) {
            p->SetPos(plate1);
        }
        if (CNamePlateV2* p = ScrDspMgr_FindNamePlate(b, 0)) {
            p->SetPos(plate0);
        }
    }
    // All three rows are set up to their full length whatever the result, because UpdateStars and
    // Draw run over all of them. The priorities step by 2, from 3920 for the first star.
    for (int32_t i = 0; i < kStars; ++i) {
        for (CRoundResultStar* s : {&m_Win[i], &m_Draw[0][i], &m_Draw[1][i]}) {
            results::SetupSprite(&s->sprite, "round_result/PXC/Wzv2_4P_RoundResult",
                                 "round_result/PXA/Wzv2_4P_RoundResult_PtIcon", "round_result/TEX/Wzv2_4P_RoundResult",
                                 3920 + 2 * i);
            s->sprite.SetLoop(0);
            s->sprite.SetVisible(0);
        }
    }
    // Only hidden here: its animation depends on the result and is chosen later, and m_bResult
    // keeps it out of Update and Draw until then.
    m_Result.SetVisible(0);
    results::SetupSprite(&m_Explain, "round_result/PXC/Wzv3_1stInfo_Doubles_RoundPoint",
                         "round_result/PXA/1stInfo_Doubles_RoundPoint",
                         "round_result/TEX/Wzv3_1stInfo_Doubles_RoundPoint", 2900);
    m_Explain.SetVisible(0);
    m_Explain.SetClip(0);
    // From here Update runs UpdateExplain each frame; while the sprite is hidden that returns
    // before handling input.
    m_bExplainSet = true;
}

void CRoundResult::ShowWinResult()
{
    CSprite* info = m_Group.GetSprite(I_INFO);
    Open(info, 0, 4);
    if (info != nullptr) {
        info->Evaluate(0);
    }
    // First position of the winning pair: the winners stand at 0 and 1, or at 2 and 3.
    const int32_t a = m_iResult == WON ? 0 : 2;
    // The winning pair's class plate: a pair of players from different shops shows no relationship.
    if (const CPlayerData* winner = Game_GetPosPlayerData(a)) {
        const ServDoublesData& d = winner->m_ServData.m_DoublesData;
        const int32_t relation =
            Game_IsDifferentShopPlayer(winner, Game_GetPosPlayerData(a + 1)) != 0 ? -1 : int32_t(d.Relation);
        // The plate is opened only if Set accepts the pair's values; otherwise the result goes on
        // without it.
        if (m_PairClass.Set(PAIRCLASS_ROUND, int32_t(d.PairRank), int32_t(d.PairRankLv), relation, 5000) != 0) {
            m_PairClass.SetPriority(4000);
            m_PairClass.Open(0);
        }
    }
    float x = 0.0f, y = 0.0f;
    ElementXY(m_Group.GetSprite(I_ANCHOR), 14, &x, &y);
    if (CSprite* pair = m_Group.GetSprite(I_PAIR)) {
        Open(pair, 0, 2);
        results::Place(pair, x, y);
    }
    // This only places the stars. They stay hidden until WinStep shows them 30 frames later.
    SetupRow(m_Win, m_iWin, x, y, kWinRise);
    if (CSprite* base = m_Group.GetSprite(I_BASE)) {
        base->SetVisible(1);
        WzMisc::DrawSpriteCell(base, 3, m_iRound);
        Open(base, 0, 2);
    }
    results::SetupSprite(&m_Result, "quiz_common/PXC/Wz_Quiz_Result", "quiz_common/PXA/Wzv3_Quiz_DoublesResult_Win",
                         "quiz_common/TEX/Wz_Quiz_Result", 3000);
    Open(&m_Result, 0, 2);
    m_bResult = true;
    // A mixed pair gets codes 41 and 42, a pair of the same sex 43 and 44. For a mixed pair at
    // positions 2 and 3, slot 103 gets 41 and slot 104 gets 42.
    const int32_t code = (ChrMgr_IsMale(a) != 0) != (ChrMgr_IsMale(a + 1) != 0) ? 41 : 43;
    Request(101 + a, DSP_DATA, code);
    Request(102 + a, DSP_DATA, code + 1);
    PlaySe("se/416_1rank_bonus.adx", 74);
    PlaySe("se/09_Yorokobi.adx", 10);
}

void CRoundResult::ShowDrawResult()
{
    for (int32_t k = 0; k < 2; ++k) {
        float x = 0.0f, y = 0.0f;
        // Pair 0 stands at anchor element 15 and pair 1 at 16, each with its own pair sprite and
        // star row.
        ElementXY(m_Group.GetSprite(I_ANCHOR), 15 + k, &x, &y);
        if (CSprite* pair = m_Group.GetSprite(I_PAIR + k)) {
            Open(pair, 0, 2);
            results::Place(pair, x, y);
        }
        SetupRow(m_Draw[k], m_iDraw, x, y, kDrawRise);
    }
    CSprite* info = m_Group.GetSprite(I_INFO);
    Open(info, 0, 4);
    if (info != nullptr) {
        info->Evaluate(0);
    }
    // Unlike a win, the rows appear at once: DrawStep has already waited out the draw animation.
    ShowRow(m_Draw[0], m_iDraw);
    ShowRow(m_Draw[1], m_iDraw);
    PlaySe("se/335_star_add.adx", 25);
}

void CRoundResult::ShowRanks()
{
    // Clears the won or lost code that LoadStep gave this slot.
    Request(105, DSP_DATA, 0);
    ForPlates(0, &CNamePlateV2::OpenDetail);
    ForPlates(1, &CNamePlateV2::Open);
    CSprite* anchor = m_Group.GetSprite(I_ANCHOR);
    for (int32_t m = 0; m < 4; ++m) {
        const int32_t p = std::clamp(Game_MemberNoToPos(m), 0, 3);
        // A negative rank counts as 0, so the codes below start at 21. Rank 3 gives 24 and cell 3.
        const int32_t rank = std::max(m_Rank.RankOfMember(m), 0);
        Request(101 + p, DSP_DATA, 21 + rank);
        if (CSprite* r = m_Group.GetSprite(I_RANK + m)) {
            r->SetVisible(1);
            // The rank sprite is chosen by member but hung by position, so it lines up with that
            // member's plates.
            r->AttachTo(anchor, p + 5);
            WzMisc::DrawSpriteCell(r, 3, rank);
            Open(r, 0, 2);
        }
    }
    if (CSprite* info = m_Group.GetSprite(I_INFO)) {
        Open(info, 1, 5);
        info->Evaluate(0);
    }
    CharaTouch_SetEnable(1);
    CharaTouch_SetMode(0, 0);
    CharaTouch_SetOption(1);
    PlaySe("se/Rank_2nd.adx", 337);
}

// Returns 0 to stay, 1 to branch to the explanation and -1 to go on to the flight.
// ExplainCheckStep turns this into a state.
int32_t CRoundResult::CheckExplain()
{
    CPlayerData* own = Game_GetMyPlayerData();
    // The explanation is due only in the first round and only while the card's bit is clear. No
    // own player data means no explanation.
    if (m_iRound == 0 && own != nullptr && own->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(kExplainBit) == 0) {
        if (m_Phase.Frames() <= 180.0f) {
            // Returning here leaves the skip bar closed during the wait, so a first explanation
            // cannot be skipped past.
            return 0;
        }
        // Set as the explanation starts, not when it is closed, so the test above fails from now
        // on.
        own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(kExplainBit);
        m_Explain.SetVisible(1);
        m_Explain.SetFrame(0.0f);
        m_Explain.SetClip(0);
        m_Explain.SetLoop(0);
        m_Explain.SetAutoHide(0);
        // Clip 0 plays once and runs into the looping clip 2. UpdateExplain takes input and counts
        // its wait only in clip 2.
        m_Explain.SetNextClip(2);
        m_Explain.SetNextClipLoop(1);
        m_Explain.Evaluate(0);
        m_fExplainWait = 0.0f;
        SkipBar_Open(2000, kSkipX, kSkipY);
        PlaySe("se/Kikon.adx", 294);
        return 1;
    }
    if (Crossed(1.0f)) {
        SkipBar_Open(2000, kSkipX, kSkipY);
    }
    const float t = m_Phase.Frames();
    // A skip counts only strictly between 60 and 300 frames; it moves the clock to the row's end
    // instead of changing state here, so the closing below is shared by both ways out.
    if (SkipBar_CheckSkip() != 0 && t > 60.0f && t < 300.0f) {
        ClockTo(300.0f);
    }
    if (RowOver()) {
        SkipBar_Close(0);
        return -1;
    }
    return 0;
}

void CRoundResult::StartFlight(CRoundResultStar* stars, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        stars[i].SetState(CRoundResultStar::FLYING);
    }
}

void CRoundResult::SkipFlight(CRoundResultStar* stars, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        // Landed stars are left alone, as their timer now decides when they are counted.
        if (stars[i].state == CRoundResultStar::FLYING) {
            // Adding the star's own lead plus the flight time brings the ratio in Fly to at least
            // 1, so all flying stars land together. Index 4 at timer 10 goes to 88, and (88 - 48)
            // / 30 is 1.33.
            stars[i].timer += 12.0f * float(stars[i].index) + 30.0f;
        }
    }
}

// ---- the states
//
// A state's frames count from its change, each frame's before its step (the load's from the
// construction); a timed state's step does its work once they have passed (RowOver) and skips move
// them on (ClockTo). A win and a draw run the same steps in their own states. The explanation's check
// goes to the flight after its frames; a first explanation due branches to it at 180 instead.

const ScreenPhase<CRoundResult> CRoundResult::kPhases[] = {
    {DROUND_LOAD, "load", 0.0f, DROUND_TITLE, &CRoundResult::LoadStep},
    {DROUND_TITLE, "title", 0.0f, DROUND_WIN, &CRoundResult::TitleStep},
    {DROUND_WIN, "win", 30.0f, DROUND_WIN_EXPLAIN_CHECK, &CRoundResult::WinStep},
    {DROUND_WIN_EXPLAIN_CHECK, "win explain check", 300.0f, DROUND_WIN_FLIGHT, &CRoundResult::ExplainCheckStep},
    {DROUND_WIN_EXPLAIN, "win explain", 0.0f, DROUND_WIN_FLIGHT, &CRoundResult::ExplainStep},
    {DROUND_WIN_FLIGHT, "win flight", 150.0f, DROUND_WIN_END, &CRoundResult::FlightStep},
    {DROUND_WIN_END, "win end", 90.0f, DROUND_RANKS, &CRoundResult::FlightEnd},
    {DROUND_DRAW, "draw", 156.0f, DROUND_DRAW_EXPLAIN_CHECK, &CRoundResult::DrawStep},
    {DROUND_DRAW_EXPLAIN_CHECK, "draw explain check", 300.0f, DROUND_DRAW_FLIGHT, &CRoundResult::ExplainCheckStep},
    {DROUND_DRAW_EXPLAIN, "draw explain", 0.0f, DROUND_DRAW_FLIGHT, &CRoundResult::ExplainStep},
    {DROUND_DRAW_FLIGHT, "draw flight", 150.0f, DROUND_DRAW_END, &CRoundResult::FlightStep},
    {DROUND_DRAW_END, "draw end", 90.0f, DROUND_RANKS, &CRoundResult::FlightEnd},
    {DROUND_RANKS, "ranks", 282.0f, DROUND_CLOSE, &CRoundResult::RanksStep},
    {DROUND_CLOSE, "close", 60.0f, DROUND_DONE, nullptr},
    {DROUND_DONE, "done", 0.0f, DROUND_DONE, &CRoundResult::Kill},
};

void CRoundResult::LoadStep()
{
    const float t = m_Phase.Frames();
    if (!std::all_of(std::begin(kBanks), std::end(kBanks) - 1,
                     [](const char* b) { return DataBankMgr_IsLoaded(b) != 0; })) {
        // No stars will fly, so the tables get the full tallies directly. The state stays at load,
        // which keeps Update and Draw away from sprites that were not set up.
        if (t >= float(kBankWaitLimit)) {
            DebugLog("[RoundResult] banks not loaded after %d frames, the round result is left out", kBankWaitLimit);
            for (int32_t m = 0; m < 4; ++m) {
                TableDspMgr_SetRoundPoint(m, GameMgr2_GetPairTally(m));
            }
            Kill();
        }
        return;
    }
    // Has to be done by the time the state is title: Update goes on to the group and the stars in
    // this same frame.
    Setup();
    SetState(DROUND_TITLE);
    Request(74, DSP_PAUSE, 0);
    Request(105, DSP_START, 0);
    for (int32_t slot = 70; slot <= 73; ++slot) {
        Request(slot, DSP_PAUSE, 0);
    }
    for (int32_t slot = 101; slot <= 104; ++slot) {
        Request(slot, DSP_START, 0);
    }
    SoundMgr_PlayBgm(108);
    if (CSprite* title = m_Group.GetSprite(I_TITLE)) {
        title->SetLoop(0);
        Open(title, 0, 2);
        WzMisc::DrawSpriteCell(title, 3, m_iRound);
    }
    if (m_iResult != DRAWN) {
        // In a draw slot 105 gets no code; 105 stands for a win of the pair at positions 0 and 1,
        // and 106 for a loss.
        Request(105, DSP_DATA, m_iResult == WON ? 105 : 106);
    }
}

void CRoundResult::TitleStep()
{
    const float t = m_Phase.Frames();
    // The title leaves and the music changes at 120, well before either result begins at 192 or
    // 240.
    if (Crossed(120.0f)) {
        if (CSprite* title = m_Group.GetSprite(I_TITLE)) {
            Out(title);
        }
        PlaySe("se/slide_out.adx", 499);
        SoundMgr_PlayBgm(107);
    }
    // The draw animation is started here, but the pairs, stars and info wait for the end of
    // DrawStep. The winners' display starts in full except for its stars.
    if (m_iResult == DRAWN && t > 240.0f) {
        SetState(DROUND_DRAW);
        results::SetupSprite(&m_Result, "quiz_common/PXC/Wz_Quiz_Result", "quiz_common/PXA/Quiz_Result_Draw",
                             "quiz_common/TEX/Wz_Quiz_Result", 3000);
        m_Result.SetVisible(1);
        m_Result.SetFrame(0.0f);
        m_Result.SetClip(0);
        m_Result.SetLoop(0);
        m_Result.SetAutoHide(1);
        m_bResult = true;
        // Decides which pair gets which codes: 37 and 38 go to slots 101 and 102 with 39 and 40 to
        // 103 and 104, or the other way round.
        const bool swap = jbRandomInt(100) > 49;
        const int32_t codes[4] = {swap ? 39 : 37, swap ? 40 : 38, swap ? 37 : 39, swap ? 38 : 40};
        for (int32_t k = 0; k < 4; ++k) {
            Request(101 + k, DSP_DATA, codes[k]);
        }
    } else if (m_iResult != DRAWN && t > 192.0f) {
        SetState(DROUND_WIN);
        ShowWinResult();
    }
}

void CRoundResult::WinStep()
{
    if (RowOver()) {
        ShowRow(m_Win, m_iWin);
        PlaySe("se/335_star_add.adx", 25);
        SetState(DROUND_WIN_EXPLAIN_CHECK);
    }
}

void CRoundResult::ExplainCheckStep()
{
    const int32_t e = CheckExplain();
    if (e != 0) {
        // Relies on check, explanation and flight being numbered in sequence in both runs: from 3
        // this gives 4 or 5, from 8 it gives 9 or 10. A state put between them would break it.
        SetState(m_Phase.Phase() + (e > 0 ? 1 : 2));
    }
}

void CRoundResult::ExplainStep()
{
    // Set by UpdateExplain, which runs after the states in Update, so the change comes one frame
    // after the closing clip ends.
    if (m_bExplainDone) {
        SetState(m_Phase.Phase() + 1);
    }
}

void CRoundResult::FlightStep()
{
    const bool win = m_Phase.Phase() == DROUND_WIN_FLIGHT;
    // True on the first step of the state, so the flight, its sound and the skip bar start once.
    if (Crossed(0.0f)) {
        if (win) {
            StartFlight(m_Win, m_iWin);
        } else {
            StartFlight(m_Draw[0], m_iDraw);
            StartFlight(m_Draw[1], m_iDraw);
        }
        PlaySe("se/334_get_stars.adx", 24);
        if (CSprite* info = m_Group.GetSprite(I_INFO)) {
            info->SetClip(2);
            info->SetFrame(0.0f);
            info->ClearNextClip();
            info->SetLoop(0);
            info->SetAutoHide(1);
        }
        SkipBar_Open(2000, kSkipX, kSkipY);
    }
    if (SkipBar_CheckSkip() != 0) {
        if (CSprite* info = m_Group.GetSprite(I_INFO)) {
            info->SetVisible(0);
        }
        if (win) {
            SkipFlight(m_Win, m_iWin);
        } else {
            SkipFlight(m_Draw[0], m_iDraw);
            SkipFlight(m_Draw[1], m_iDraw);
        }
        // Added rather than set: a skip at frame 40 gives 190, past the row's 150, so the state
        // can end in this same step. The stars still land and count afterwards, since UpdateStars
        // does not depend on the state.
        m_Phase.Add(150.0f);
        SkipBar_Close(0);
    }
    if (RowOver()) {
        SetState(win ? DROUND_WIN_END : DROUND_DRAW_END);
        Out(m_Group.GetSprite(I_PAIR));
        if (win) {
            m_PairClass.Close(0);
            Out(&m_Result);
        } else {
            Out(m_Group.GetSprite(I_PAIR + 1));
        }
    }
}

// The wait before this leaves the last stars time to land and count before the ranks appear.
void CRoundResult::FlightEnd()
{
    if (RowOver()) {
        SetState(DROUND_RANKS);
        ShowRanks();
    }
}

void CRoundResult::DrawStep()
{
    if (Crossed(60.0f)) {
        SkipBar_Open(2000, kSkipX, kSkipY);
    }
    if (SkipBar_CheckSkip() != 0) {
        ClockTo(156.0f);
        // Hidden by hand because a skip cuts the animation short, before its auto-hide at the end.
        m_Result.SetVisible(0);
    }
    if (RowOver()) {
        SetState(DROUND_DRAW_EXPLAIN_CHECK);
        ShowDrawResult();
        SkipBar_Close(0);
    }
}

void CRoundResult::RanksStep()
{
    const float t = m_Phase.Frames();
    if (Crossed(1.0f)) {
        SkipBar_Open(2000, kSkipX, kSkipY);
    }
    if (SkipBar_CheckSkip() != 0 && t > 60.0f && t < 240.0f) {
        // Goes to 240, not to the row's end, so the closing below still runs: its Crossed holds on
        // the next frame. A jump to 282 would pass it by and leave the ranks and plates open.
        ClockTo(240.0f);
    }
    // The 42 frames left of the row's 282 are for these closing animations.
    if (Crossed(240.0f)) {
        SkipBar_Close(0);
        if (CSprite* info = m_Group.GetSprite(I_INFO)) {
            info->SetClip(3);
            info->SetFrame(0.0f);
            info->ClearNextClip();
            info->SetLoop(0);
            info->SetAutoHide(1);
        }
        for (int32_t m = 0; m < 4; ++m) {
            Out(m_Group.GetSprite(I_RANK + m));
        }
        ForPlates(1, &CNamePlateV2::Close);
        ForPlates(0, &CNamePlateV2::CloseDetail);
    }
    if (RowOver()) {
        SetState(DROUND_CLOSE);
    }
}

void CRoundResult::UpdateState() { RunRows(kPhases); }

void CRoundResult::UpdateStars()
{
    const float dt = FrameTimer_GetFrameDelta();
    const auto count = [this](int32_t side, bool drawStars) {
        const int32_t award = drawStars ? GameParam_GetW_RoundPointYosen(2, 0) : GameParam_GetW_RoundPointYosen(1, 0);
        // Stars counted so far for this side: side 0 is positions 0 and 1, side 1 is 2 and 3.
        ++m_iCount[side];
        for (int32_t d = side * 2; d < side * 2 + 2; ++d) {
            const int32_t member = Game_PosToMemberNo(d);
            const int32_t result = GameMgr2_ComparePairs(m_iRound, member);
            const int32_t got = result == (drawStars ? 2 : 1) ? award : 0;
            // The tally already holds this round's award, so it is taken off and given back star
            // by star. With a tally of 5 and an award of 3, the table shows 3, 4 and 5 as the
            // stars land.
            TableDspMgr_SetRoundPoint(member, GameMgr2_GetPairTally(member) + m_iCount[side] - got);
        }
    };
    const auto step = [&](CRoundResultStar& s, int32_t side, bool drawStars) {
        // Comes before the timer moves, so a star that lands here already meets the count test
        // below as LANDED.
        if (s.state == CRoundResultStar::FLYING) {
            s.Fly();
        }
        s.sprite.Evaluate(0);
        s.sprite.Update(dt);
        s.previous = s.timer;
        s.timer += dt;
        // True only on the step that carries the timer across zero, so a landed star is not
        // counted again as its timer runs on.
        if (s.state == CRoundResultStar::LANDED && s.previous <= 0.0f && 0.0f < s.timer) {
            count(side, drawStars);
        }
    };
    // Pair 0 is also given in a draw, without effect: the win stars are not started then and so do
    // not land.
    const int32_t winSide = m_iResult == LOST ? 1 : 0;
    for (int32_t i = 0; i < kStars; ++i) {
        step(m_Win[i], winSide, false);
    }
    for (int32_t k = 0; k < 2; ++k) {
        for (int32_t i = 0; i < kStars; ++i) {
            step(m_Draw[k][i], k, true);
        }
    }
}

void CRoundResult::UpdateExplain()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_Explain.Update(dt);
    m_Explain.Evaluate(0);
    if (m_Explain.IsVisible() == 0 || m_bExplainDone) {
        return;
    }
    // The clips run 0, then 2 looping, then 1 to close, with 3 in between when the player
    // confirms. Touches during the opening clip are ignored.
    if (m_Explain.GetClip() == 2) {
        m_fExplainWait += dt;
        // Without input the window closes itself after 240 frames of clip 2, straight through clip
        // 1.
        if (m_fExplainWait > 240.0f) {
            m_Explain.SetClip(1);
            m_Explain.ClearNextClip();
            m_Explain.SetFrame(0.0f);
            m_Explain.SetLoop(0);
        } else if ((TouchArea_HitTest(&m_Touch) != 0 && TouchArea_IsHit(&m_Touch, "OK") != 0) ||
                   TouchPanel_IsTrigger() != 0) {
            m_Explain.SetClip(3);
            m_Explain.SetFrame(0.0f);
            m_Explain.SetLoop(0);
            // The confirming clip leads into the same closing clip, so both ways end in the test
            // for clip 1 below.
            m_Explain.SetNextClip(1);
            m_Explain.SetNextClipLoop(0);
            PlaySe("se/20_Kettei.adx", 22);
            SkipBar_Close(0);
        }
    } else if (m_Explain.GetClip() == 1 && m_Explain.IsEnd() != 0) {
        // Lets ExplainStep go on to the flight, and stops the handling above from running again.
        m_bExplainDone = true;
    }
}

void CRoundResult::Update()
{
    // The states run first, so sprites they start or place are evaluated in the same frame, and
    // the test below sees the state just entered.
    UpdateState();
    if (m_Phase.Phase() < DROUND_TITLE) {
        return;
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
    UpdateStars();
    if (m_bResult) {
        m_Result.Evaluate(0);
        m_Result.Update(FrameTimer_GetFrameDelta());
    }
    if (m_bExplainSet) {
        UpdateExplain();
    }
    m_PairClass.Update();
}

void CRoundResult::Draw()
{
    if (m_Phase.Phase() < DROUND_TITLE) {
        return;
    }
    // The caller's layer is kept and selected again at the end, so later drawing is not moved to
    // this one.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Group.Draw();
    for (int32_t i = 0; i < kStars; ++i) {
        m_Win[i].sprite.Draw(nullptr);
    }
    for (int32_t k = 0; k < 2; ++k) {
        for (int32_t i = 0; i < kStars; ++i) {
            m_Draw[k][i].sprite.Draw(nullptr);
        }
    }
    if (m_bResult) {
        m_Result.Draw(nullptr);
    }
    if (m_bExplainSet) {
        m_Explain.Draw(nullptr);
    }
    m_PairClass.Draw(nullptr);
    DrawLayer_Select(old);
}
