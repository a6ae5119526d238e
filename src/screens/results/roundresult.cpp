// roundresult.cpp -- the round result's entry points, the ranking both round results read, and the
// four-player round result: round title, first place (winner's name, title, first-place bonus),
// the ranks, the round points flying into the answer tables (the survival battle: lives into the
// gauges) and the one-time explanation of round points
//
//   normal:   1 (120) 2 (80) 3 (180) [4 (180)] 5 (30) 6 (120) 7 (90) [11 12 13] 8 (10) 9 10 (90) Kill
//   survival: 1 (120) 2 (60) 6 (10) 7 (90) 8 (10) 9 10 (90) Kill
#include "screens/results/roundresult.h"

#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmath.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/localevent.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/roundresult_internal.h"

namespace {

// The one round result on show. CRoundResultSub registers itself here when constructed and leaves
// when destroyed; creation, killing and the finished query all go by this pointer.
PnTask* g_pRoundResult = nullptr;

constexpr int32_t kLayer = 61;
constexpr int32_t kRowResult = 75, kRowExplain = 76, kRowExplainShop = 77;
// Has to cover the item indices below, since a skip hides the group's sprites by counting up to
// it.
constexpr int32_t kItems = 16;
// Rank sprites go by member but point bases by display position; convert with Game_MemberNoToPos
// or Game_PosToMemberNo before mixing the two.
enum : int32_t {
    I_BASE = 0,
    I_TITLE = 1,
    I_INFO = 2,
    I_RANK = 3,   // 3-6 by member
    I_PTBASE = 7, // 7-10 by display position
    I_FIRST_BASE = 11,
    I_FIRST = 12,
    I_BONUS = 13,
    I_ANCHOR = 14,
};
// The player's display flag that StepPoints tests and sets around the round-point explanation.
constexpr int32_t kExplainBit = 8;
// Frames the screen waits for its banks before it gives up and lets the match go on.
constexpr int32_t kBankWaitLimit = 600;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
constexpr float kBaseY = 523.0f, kTableY = 269.0f, kPlate0Y = 646.0f;
// 65536 units make a full turn, so 90 degrees come to 16384.
constexpr float kDegree = 182.04445f; // 16-bit angle units per degree

// Setup waits for all four, but the screen itself requests and frees the last three; round_result
// has to be loaded from elsewhere.
const char* const kBanks[] = {"round_result", "nameplateV2_d", "nameplateV2_e", "titleplate_c"};

using results::PlaySe;
constexpr auto Request = results::RequestDisplay;

enum : int32_t { DSP_START = 1, DSP_STOP = 2, DSP_DATA = 3, DSP_PAUSE = 4, DSP_RESUME = 5 };

// One missing bank is enough to hold Setup back.
bool BanksLoaded()
{
    for (const char* b : kBanks) {
        if (DataBankMgr_IsLoaded(b) == 0) {
            return false;
        }
    }
    return true;
}

// Tolerates a missing sprite, as do Open and Out, so a state can work on group items without
// checking each one.
void Cell(CSprite* s, int32_t clip, int32_t frame)
{
    if (s != nullptr) {
        WzMisc::DrawSpriteCell(s, clip, frame);
    }
}

const SpriteElementValues* Element(CSprite* s, int32_t e) { return s != nullptr ? s->GetElementValues(e) : nullptr; }

// Gives 0 when the sprite or the element is missing.
float ElementX(CSprite* s, int32_t e)
{
    const SpriteElementValues* v = Element(s, e);
    return v != nullptr ? v->x : 0.0f;
}

// Calls one plate method on the four members' plates of a group, passing over members without a
// plate.
void Plates(int32_t group, void (CNamePlateV2::*op)())
{
    for (int32_t m = 0; m < 4; ++m) {
        if (CNamePlateV2* p = ScrDspMgr_FindNamePlate(m, group)) {
            (p->*op)();
        }
    }
}

void PlacePlate(int32_t member, int32_t group, float x, float y)
{
    if (CNamePlateV2* p = ScrDspMgr_FindNamePlate(member, group)) {
        const float at[4] = {x, y, 0.0f, 1.0f};
        p->SetPos(at);
    }
}

// Clears the position of both plate groups, the ones Setup places through PlacePlate.
void UnplacePlates()
{
    for (int32_t m = 0; m < 4; ++m) {
        for (int32_t group = 0; group < 2; ++group) {
            if (CNamePlateV2* p = ScrDspMgr_FindNamePlate(m, group)) {
                p->SetPos(nullptr);
            }
        }
    }
}

bool Shop4P() { return Game_GetGameType() == GAMETYPE_SHOP4P; }
bool LocalEvent() { return LocalEventCtrl_GetActiveEvent() > 0; }

} // namespace

// ---- shared by both round results

namespace roundresult {

PnTask* Current() { return g_pRoundResult; }

// Shows the sprite and plays the clip from its start, with another queued behind it.
void Open(CSprite* s, int32_t clip, int32_t next)
{
    if (s != nullptr) {
        s->SetVisible(1);
        s->SetClip(clip);
        s->SetNextClip(next);
        s->SetFrame(0.0f);
    }
}

// Clip 1 is the closing clip on these sprites. The queued clip has to go, or the sprite would run
// on into what Open queued instead of ending and being hidden by auto-hide.
void Out(CSprite* s)
{
    if (s != nullptr) {
        s->SetClip(1);
        s->ClearNextClip();
        s->SetFrame(0.0f);
        s->SetAutoHide(1);
    }
}
void Register(PnTask* screen) { g_pRoundResult = screen; }
// Clears the pointer only if it still names this screen, so a late destructor cannot drop another
// one's registration.
void Unregister(PnTask* screen)
{
    if (g_pRoundResult == screen) {
        g_pRoundResult = nullptr;
    }
}

// Builds the ranking from the round's placing rows. Ranks are recomputed from the scores, the rank
// stored in the row being read and dropped.
Ranking Ranking::Read()
{
    Ranking r;
    r.round = std::clamp(GameMgr2_GetRound(), 0, 99);
    for (int32_t p = 0; p < 4; ++p) {
        // Preset so that a row the query leaves untouched stands for member p with no score.
        int32_t rank = p, member = p, score = 0;
        GameMgr2_GetRoundPlacingRow(r.round, p, &rank, &member, &score);
        r.member[p] = std::clamp(member, 0, 3);
        r.score[p] = score;
    }
    // Equal scores share the rank of the first of them: 30, 20, 20, 10 gives ranks 0, 1, 1, 3.
    // This compares neighbours, so it relies on the rows coming in score order.
    for (int32_t p = 0; p < 4; ++p) {
        int32_t k = p;
        while (k > 0 && r.score[k - 1] == r.score[p]) {
            --k;
        }
        r.rank[p] = k;
        // Takes the first row that belongs to the local player; own stays negative if there is
        // none.
        if (r.own < 0 && Game_GetSeatPlayerType(r.member[p]) == PLAYERTYPE_MINE) {
            r.own = p;
        }
    }
    for (int32_t m = 0; m < 4; ++m) {
        r.firsts += r.RankOfMember(m) <= 0 ? 1 : 0; // a member missing from the ranking counts
    }
    // The own player is named winner even when sharing first place. Otherwise a sole leader is
    // named by display position, and a tie among others leaves winnerPos unset, which makes the
    // screen pass over its winner part.
    if (r.OwnFirst()) {
        r.winnerPos = 0;
    } else if (r.firsts < 2) {
        r.winnerPos = Game_MemberNoToPos(r.member[0]);
    }
    return r;
}

// Returns -1 for a member not in the ranking; callers turn that into rank 0 before using it as a
// frame or index.
int32_t Ranking::RankOfMember(int32_t m) const
{
    for (int32_t p = 0; p < 4; ++p) {
        if (member[p] == m) {
            return rank[p];
        }
    }
    return -1;
}

// The points, or lives in a survival battle, that rank k earns. Survival is tested first, so it
// takes precedence over the shop's own table, and its bonus table is read from index k + 2.
int32_t PointsOfRank(int32_t round, int32_t k)
{
    if (Game_IsBattleSurvival()) {
        return GameParam_GetStart_Bonus_PtSV(round, k + 2);
    }
    if (Shop4P()) {
        return GameParam_Get4Local_RoundPoint(k);
    }
    return GameParam_GetRoundPoint(Game_GetGameLeague(), k);
}

// A seat without player data counts as still in.
bool IsOut(int32_t member)
{
    const CPlayerData* p = Game_GetSeatPlayerData(member);
    return p != nullptr && p->m_iActive == 0;
}

// Limits how many icons a row shows, not how many points are awarded: Setup keeps the full number
// in m_iPoints, and EnterEnd writes the real total.
int32_t ShownOfRow(int32_t n, const char* what)
{
    if (n > 12) {
        DebugLog("[RoundResult] %d %s, only 12 shown", n, what);
    }
    return std::clamp(n, 0, 12);
}

// Centres a row of n icons on x and tightens the spacing as n grows. One icon gets offset 72 - 72,
// exactly x; four get a step of 48, from x - 72 to x + 72; twelve get a step of 13, from x - 72 to
// x + 71.
float RowStartX(float x, int32_t n, int32_t j)
{
    n = std::clamp(n, 0, 99);
    // The lower bound of 2 keeps the divisor from reaching 0 for a row of none or one.
    const int32_t s = std::clamp(144 / (std::clamp(n, 2, 99) - 1), 1, 48);
    const int32_t o = std::clamp(96 - 24 * n, 0, 9999);
    return x + float(o) - 72.0f + float(s * j);
}

// Puts an icon at progress u of its flight and reports whether it has arrived. Below 0 it waits at
// the start, so callers may pass a time before departure; from 1 on it sits exactly on the end
// point.
bool FlightMatrix(const float start[2], const float end[2], float u, jbMatrix* out)
{
    const float v = std::clamp(u, 0.0f, 1.0f);
    float x = start[0], y = start[1];
    if (u >= 1.0f) {
        x = end[0];
        y = end[1];
    } else if (u > 0.0f) {
        // e eases the path out, fast first and slow at the end; h is a bulge that is zero at both
        // ends. From (100, 523) to (100, 269) at u = 0.5, e is 0.707 and h is 1: the eased point
        // (100, 343) is pushed to (40, 597), so the icon swings away from the table before
        // reaching it.
        const float e = jbSin(int32_t(90.0f * u * kDegree));
        const float h = jbSin(int32_t(180.0f * u * kDegree));
        x = start[0] * (1.0f - e) + end[0] * e;
        y = start[1] * (1.0f - e) + end[1] * e;
        y -= h * (end[1] - start[1]);
        x -= h * (60.0f - start[0] + end[0]);
    }
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbTranslateMatrixXYZ(&m, &m, x, y, 0.0f);
    // One full turn over the flight. It uses the clamped progress, so a waiting icon does not spin
    // and a landed one stands upright.
    jbRotateMatrixXYZ(out, &m, 0, 0, int32_t(360.0f * v * kDegree));
    return v >= 1.0f;
}

} // namespace roundresult

using roundresult::Open;
using roundresult::Out;
using roundresult::Ranking;

// Refuses a second screen while one is registered. Doubles get their own class; other game types,
// the survival battle included, get the four-player screen.
void RoundResult_Create(PnTask* parent, int32_t flag)
{
    if (g_pRoundResult != nullptr) {
        DebugLog("[RoundResult] a round result already shows, none made");
        return;
    }
    if (Game_GetGameType() == GAMETYPE_DOUBLES) {
        new CRoundResult(parent);
    } else {
        new CRoundResultSub(parent, flag);
    }
}

// Leaves the pointer alone; it is cleared on destruction, so RoundResult_IsFinished turns 1 when
// the screen is really gone.
void RoundResult_Kill()
{
    if (g_pRoundResult != nullptr) {
        g_pRoundResult->Kill();
    }
}

// Also 1 when no round result was ever made.
int32_t RoundResult_IsFinished() { return g_pRoundResult == nullptr ? 1 : 0; }

// Stops the display slots the round result starts and resumes those it pauses (70 to 74). The
// four-player screen's destructor sends none of these stops or resumes, so this has to be called
// separately.
void RoundResult_ClearDisplays()
{
    Request(105, DSP_STOP, 0);
    for (int32_t slot : {101, 102, 103}) {
        Request(slot, DSP_STOP, 0);
    }
    Request(104, DSP_STOP, 1);
    Request(74, DSP_RESUME, 0);
    for (int32_t slot = 70; slot <= 73; ++slot) {
        Request(slot, DSP_RESUME, 0);
    }
    for (int32_t slot = 82; slot <= 85; ++slot) {
        Request(slot, DSP_STOP, 0);
    }
}

// Takes a display position, not a member number. A member missing from the ranking is given the
// points of first rank.
int32_t RoundResult_GetRoundPoint(int32_t pos)
{
    const Ranking r = Ranking::Read();
    const int32_t rank = r.RankOfMember(Game_PosToMemberNo(pos));
    return roundresult::PointsOfRank(r.round, rank < 0 ? 0 : rank);
}

// The bonus needs a sole first place by the own player with a score above 0, outside survival,
// shop and local-event play. The test of own has to precede its use as an index.
int32_t RoundResult_IsFirstBonus()
{
    const Ranking r = Ranking::Read();
    return !Game_IsBattleSurvival() && !Shop4P() && r.firsts <= 1 && r.own >= 0 && r.rank[r.own] == 0 &&
                   r.score[r.own] > 0 && !LocalEvent()
               ? 1
               : 0;
}

// ---- the four-player round result

CRoundResultSub::CRoundResultSub(PnTask* parent, int32_t) : CPhaseTask(parent)
{
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, "vs_result/star_explain");
    // Registered from construction on, so RoundResult_Create refuses a second screen even while
    // this one still waits for its banks.
    roundresult::Register(this);
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetExpression(seat, 0);
    }
    for (const char* b : {"nameplateV2_d", "nameplateV2_e", "titleplate_c"}) {
        DataBankMgr_ReqLoad(b, 0, 0);
    }
    m_Title.Init();
    // The round's titles are collected here; Setup later picks the one to show and does the
    // giving.
    m_bTitlesEarned = NickNameMgr_CheckRoundGet(m_Titles, 1, nullptr) != 0;
    m_bSurvival = Game_IsBattleSurvival() != 0;
}

// Also runs when Setup never finished, as after the bank timeout, so it must not assume that the
// sprites or the winner text exist.
CRoundResultSub::~CRoundResultSub()
{
    roundresult::Unregister(this);
    UnplacePlates();
    CharaTouch_SetMode(0, 0);
    CharaTouch_SetOption(0);
    // Only the normal course starts music here, so the survival battle's music is left playing.
    if (!m_bSurvival) {
        SoundMgr_StopBgm();
    }
    for (int32_t slot = 101; slot <= 104; ++slot) {
        Request(slot, DSP_DATA, 0);
    }
    for (const char* b : {"nameplateV2_d", "nameplateV2_e", "titleplate_c"}) {
        DataBankMgr_ReqFree(b, 0);
    }
    // Gives back what the screen switched off: character touches in EnterTitle and guide errors in
    // Setup. A kill halfway through would otherwise leave them off.
    CharaTouch_SetEnable(1);
    GuideMgr_SetErrorEnable(1);
    // The texture exists only once Setup has got as far as creating it.
    if (m_bWinnerText) {
        TextTexture_Release(&m_Winner);
    }
    m_Title.Release();
    for (auto& row : m_Icon) {
        for (CSprite& s : row) {
            s.SetAnimation(nullptr);
        }
    }
    m_Explain.Release();
    m_Group.Release();
    TouchArea_Destroy(&m_Touch);
}

// Meant to be called again until the banks are in; the flag makes later calls do nothing. Until
// then Update, UpdatePost and Draw return at once, so no state runs on missing sprites.
void CRoundResultSub::Setup()
{
    if (m_bSetUp) {
        return;
    }
    if (!BanksLoaded()) {
        if (++m_iBankWait >= kBankWaitLimit) {
            // The match must go on: the tables show the totals the screen would have counted up to.
            DebugLog("[RoundResult] banks not loaded after %d frames, the round result is left out", kBankWaitLimit);
            for (int32_t m = 0; m < 4 && !m_bSurvival; ++m) {
                TableDspMgr_SetRoundPoint(m, GameMgr2_GetCarriedPoint(m));
            }
            Kill();
        }
        return;
    }
    m_bSetUp = true;
    m_Rank = Ranking::Read();
    for (int32_t m = 0; m < 4; ++m) {
        // Members already out of a survival battle do not get their display started.
        if (!(m_bSurvival && roundresult::IsOut(m))) {
            Request(82 + m, DSP_START, 0);
        }
    }
    m_Group.Create(kRowResult);
    CSprite* anchor = m_Group.GetSprite(I_ANCHOR);
    if (anchor != nullptr) {
        anchor->SetVisible(1);
        // Evaluated right away because the ElementX calls below take the columns' x positions from
        // it.
        anchor->Evaluate(0);
    }
    m_Explain.Create(Shop4P() ? kRowExplainShop : kRowExplain);
    m_bTicker = false;
    m_iTickerCount = 0;
    m_fTickerAcc = 0.0f;
    m_bWinnerShown = false;

    const int32_t lifeMax = GameMgr2SV_GetMaxLife();
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t member = m_Rank.member[i];
        const int32_t pos = Game_MemberNoToPos(member);
        const float x = ElementX(anchor, pos + 1);
        const int32_t n = roundresult::PointsOfRank(m_Rank.round, m_Rank.rank[i]);
        // The full number of points is kept beside the capped number of icons, because the table
        // arithmetic in Fly needs the real one.
        m_iPoints[i] = n;
        m_iIcons[i] = roundresult::ShownOfRow(n, "round points");
        for (int32_t j = 0; j < kIcons; ++j) {
            CSprite& icon = m_Icon[i][j];
            if (m_bSurvival) {
                results::SetupSprite(&icon, "survival_battle/PXC/Wzv3_SurvivalBattleNew",
                                     "survival_battle/PXA/Wzv3_SB_LifeIcon_ALL",
                                     "survival_battle/TEX/Wzv3_SurvivalBattleNew", 3920 + 2 * j);
            } else {
                results::SetupSprite(&icon, "round_result/PXC/Wzv2_4P_RoundResult",
                                     "round_result/PXA/Wzv2_4P_RoundResult_PtIcon",
                                     "round_result/TEX/Wzv2_4P_RoundResult", 3920 + 2 * j);
            }
            icon.SetLoop(0);
            icon.SetVisible(0);
            m_Start[i][j][0] = roundresult::RowStartX(x, n, j);
            m_Start[i][j][1] = kBaseY;
            if (!m_bSurvival) {
                // In the normal course the member's icons all fly to one point, the answer table.
                m_End[i][j][0] = x;
                m_End[i][j][1] = kTableY;
            } else {
                // At least 1, so that the clamp below has a valid upper bound even if no maximum
                // is set.
                const int32_t L = std::max(lifeMax, 1);
                // The gauge cell this life will fill; lives beyond the maximum aim at the last
                // cell. With 6 cells, a score of 4 and j = 1, k is 5: column 2 and row 1 give dx =
                // 48 and dy = 24.
                const int32_t k = std::clamp(GameMgr2_GetScore(member) + j, 0, L - 1);
                float dx, dy;
                // Each gauge size has its own grid: 3, 5, 6 or 4 cells to a row, centred on the
                // gauge.
                switch (L) {
                case 6: dx = float(k % 3 - 1) * 48.0f, dy = (float(k / 3) - 0.5f) * 48.0f; break;
                case 10: dx = float(k % 5 - 2) * 33.6f, dy = (float(k / 5) - 0.5f) * 33.6f; break;
                case 12: dx = (float(k % 6) - 2.5f) * 24.0f, dy = (float(k / 6) - 0.5f) * 24.0f; break;
                default: dx = (float(k % 4) - 1.5f) * 36.0f, dy = (float(k / 4) - 0.5f) * 36.0f; break;
                }
                m_End[i][j][0] = x + dx;
                m_End[i][j][1] = 210.0f + dy;
            }
            results::Place(&icon, m_Start[i][j][0], m_Start[i][j][1]);
            // Each icon of a row starts 3 frames after the one before it.
            icon.SetDelay(3.0f * float(j));
        }
        // The largest award of the four sets how long the counting sound in Update goes on.
        m_iTickerCount = std::max(m_iTickerCount, n);
        if (CSprite* base = m_Group.GetSprite(I_PTBASE + std::clamp(pos, 0, 3))) {
            base->SetClip(0);
            base->SetNextClip(2);
            results::Place(base, x, kBaseY);
        }
    }
    for (int32_t p = 0; p < 4; ++p) {
        const float x = ElementX(anchor, p + 1);
        const int32_t member = Game_PosToMemberNo(p);
        PlacePlate(member, 1, x, kBaseY);
        PlacePlate(member, 0, x, kPlate0Y);
    }
    // These slots are addressed by display position, while 82 to 85 above go by member.
    for (int32_t slot = 70; slot <= 73; ++slot) {
        Request(slot, DSP_DATA, 1100);
    }
    Request(74, DSP_PAUSE, 0);
    Request(105, DSP_START, 0);
    for (int32_t k = 0; k < 4; ++k) {
        if (!m_bSurvival) {
            Request(70 + k, DSP_PAUSE, 0);
            Request(101 + k, DSP_START, 0);
        } else {
            Request(101 + k, DSP_DATA, 0);
        }
    }
    m_bBonus = RoundResult_IsFirstBonus() != 0;
    // EnterTitle relies on the ranking and the sprite group made above. The title to show is
    // settled below, which is early enough because EnterWinner is the first entry to read it.
    SetState(ROUNDRESULT_TITLE);

    m_iTitle = -1;
    // Titles are picked and given only when the own player came first; the first non-zero id is
    // the one shown.
    if (m_Rank.OwnFirst()) {
        if (m_bTitlesEarned) {
            for (uint16_t id : m_Titles) {
                if (id != 0) {
                    m_iTitle = id;
                    break;
                }
            }
        }
        NickNameMgr_GiveRoundTitles(Game_GetMyPlayerData(), 0);
    }
    TextTexture_Init(&m_Winner, 512, 512);
    m_bWinnerText = true;
    char name[64] = "";
    // The name stays empty in a survival battle and when no single winner was settled; a winner
    // without player data is shown as a dash.
    if (!m_bSurvival && m_Rank.winnerPos >= 0 && m_Rank.winnerPos <= 3) {
        const CPlayerData* w = Game_GetSeatPlayerData(Game_PosToMemberNo(m_Rank.winnerPos));
        if (w != nullptr) {
            results::PlainText(w->m_ICCardData.m_PlayerStatus.Name, name,
                               std::min(sizeof name, sizeof w->m_ICCardData.m_PlayerStatus.Name + 1));
        } else {
            name[0] = '-';
            name[1] = '\0';
        }
    }
    TextTexture_SetText(&m_Winner, 1, name, 64.0f);
    m_bTitlePending = false;
    // The title is prepared now but stays pending until StepWinner fades it in.
    if (m_iTitle > 0) {
        m_Title.Set(m_iTitle, 2, 2990, 1, 0);
        m_Title.SetPos(512.0f, 545.0f, 1.0f, 1.0f);
        m_bTitlePending = true;
    }
    GuideMgr_SetErrorEnable(0);
}

void CRoundResultSub::SetState(int32_t s) { ChangePhase(kPhases, s); }

// ---- the states
//
// Each row: the frames the state waits (over once more than these have passed: the state clock counts
// after the step), the state after, what it does each frame (a skip, a touch or the other battle's wait
// goes on early or elsewhere) and as it is entered. A skip of the flight adds to its frames; the end
// kills the screen.

const ScreenPhase<CRoundResultSub> CRoundResultSub::kPhases[] = {
    {ROUNDRESULT_TITLE, "title", 120.0f, ROUNDRESULT_TITLE_OUT, nullptr, &CRoundResultSub::EnterTitle},
    {ROUNDRESULT_TITLE_OUT, "title out", 80.0f, ROUNDRESULT_WINNER, &CRoundResultSub::StepTitleOut,
     &CRoundResultSub::EnterTitleOut},
    {ROUNDRESULT_WINNER, "winner", 180.0f, ROUNDRESULT_WINNER_OUT, &CRoundResultSub::StepWinner,
     &CRoundResultSub::EnterWinner},
    {ROUNDRESULT_BONUS, "bonus", 180.0f, ROUNDRESULT_WINNER_OUT, &CRoundResultSub::Skippable,
     &CRoundResultSub::EnterBonus},
    {ROUNDRESULT_WINNER_OUT, "winner out", 30.0f, ROUNDRESULT_RANKS, nullptr, &CRoundResultSub::EnterWinnerOut},
    {ROUNDRESULT_RANKS, "ranks", 120.0f, ROUNDRESULT_POINTS, &CRoundResultSub::StepRanks, &CRoundResultSub::EnterRanks},
    {ROUNDRESULT_POINTS, "points", 90.0f, ROUNDRESULT_POINTS_WAIT, &CRoundResultSub::StepPoints,
     &CRoundResultSub::EnterPoints},
    {ROUNDRESULT_POINTS_WAIT, "points wait", 10.0f, ROUNDRESULT_FLY, nullptr},
    {ROUNDRESULT_FLY, "fly", 0.0f, ROUNDRESULT_END, &CRoundResultSub::StepFly, &CRoundResultSub::EnterFly},
    {ROUNDRESULT_END, "end", 90.0f, ROUNDRESULT_END, &CRoundResultSub::StepEnd, &CRoundResultSub::EnterEnd},
    {ROUNDRESULT_EXPLAIN, "explain", 420.0f, ROUNDRESULT_EXPLAIN_CLOSE, &CRoundResultSub::StepExplain,
     &CRoundResultSub::EnterExplain},
    {ROUNDRESULT_EXPLAIN_OK, "explain ok", 30.0f, ROUNDRESULT_EXPLAIN_CLOSE, nullptr, &CRoundResultSub::EnterExplainOk},
    {ROUNDRESULT_EXPLAIN_CLOSE, "explain close", 30.0f, ROUNDRESULT_POINTS_WAIT, nullptr,
     &CRoundResultSub::EnterExplainClose},
};

void CRoundResultSub::EnterTitle()
{
    const bool normal = !m_bSurvival;
    if (normal) {
        SkipBar_Open(2000, kSkipX, kSkipY);
        SoundMgr_PlayBgm(108);
        // After 120 frames Update changes from this opening music to the one that follows.
        m_fMusic = 120.0f;
        if (Item(I_TITLE) != nullptr) {
            Item(I_TITLE)->SetLoop(0);
            Open(Item(I_TITLE));
            Cell(Item(I_TITLE), 3, m_Rank.round);
        }
    } else {
        // The round in the low byte, its cue above (no cue of its own yet: 0).
        Request(118, DSP_START, m_Rank.round & 0xFF);
    }
    PlaySe("se/slide_in.adx", 498);
    // With a winner to present, character touches are off until EnterRanks turns them on again; a
    // skip goes through EnterRanks too.
    if (normal && m_Rank.winnerPos >= 0) {
        Request(105, DSP_DATA, 101 + m_Rank.winnerPos);
        CharaTouch_SetMode(1, 0);
        CharaTouch_SetEnable(0);
    }
}

void CRoundResultSub::EnterTitleOut()
{
    if (Item(I_TITLE) != nullptr) {
        Item(I_TITLE)->SetLoop(0);
    }
    Out(Item(I_TITLE));
    PlaySe("se/slide_out.adx", 499);
}

void CRoundResultSub::EnterWinner()
{
    const bool normal = !m_bSurvival;
    SkipBar_Open(2000, kSkipX, kSkipY);
    PlaySe("se/416_1rank_bonus.adx", 74);
    // Lets Draw put the winner's name on the plate; EnterWinnerOut and the skip in UpdateState
    // take it off.
    m_bWinnerShown = true;
    if (normal && m_Rank.OwnFirst()) {
        Lamp_SetPattern(20);
    }
    if (Item(I_BASE) != nullptr) {
        Item(I_BASE)->SetVisible(1);
        Cell(Item(I_BASE), 3, m_Rank.round);
        Open(Item(I_BASE));
    }
    if (Item(I_FIRST_BASE) != nullptr) {
        Item(I_FIRST_BASE)->SetVisible(1);
        // The plate's layout: frame 1 with a title, else 0 with a bonus, else 2. A title takes
        // precedence over the bonus.
        Cell(Item(I_FIRST_BASE), 3, m_iTitle > 0 ? 1 : m_bBonus ? 0 : 2);
        Open(Item(I_FIRST_BASE));
    }
    Open(Item(I_FIRST));
    if (m_bBonus && Item(I_BONUS) != nullptr) {
        CSprite* b = Item(I_BONUS);
        b->SetVisible(1);
        const CPlayerData* own = Game_GetMyPlayerData();
        const int32_t score = m_Rank.own >= 0 ? m_Rank.score[m_Rank.own] : 0;
        // The rate is in tenths: a score of 30 at rate 15 shows 45. Without player data the rate
        // is 10, which leaves the score as it is.
        const int32_t rate = own != nullptr ? own->GetBonusExp(6) : 10;
        Cell(b, 3, m_iTitle > 0 ? 1 : 0);
        Cell(b, 8, Game_GetGameLeague());
        Cell(b, 12, 1);
        WzMisc::DrawNumber(b, 9, score, 3);
        WzMisc::DrawNumber(b, 5, rate, 3);
        WzMisc::DrawNumber(b, 13, score * rate / 10, 5);
        Open(b);
        b->Evaluate(0);
        // Update plays the bonus sound 20 frames from now.
        m_fBonusSound = 20.0f;
    }
    Request(101 + std::clamp(m_Rank.winnerPos, 0, 3), DSP_DATA, 1);
    PlaySe("se/09_Yorokobi.adx", 10);
}

void CRoundResultSub::EnterBonus()
{
    SkipBar_Open(2000, kSkipX, kSkipY);
    PlaySe("se/363_bankbook_enter.adx", 47);
    if (CSprite* b = Item(I_BONUS)) {
        b->SetLoop(0);
        // Brings the current clip to its last frame before clip 4 opens, since a skip can lead
        // here before it has played out.
        b->SetFrame(float(b->GetClipLength()));
        b->Evaluate(0);
        Open(b, 4, 2);
    }
}

void CRoundResultSub::EnterWinnerOut()
{
    SkipBar_Close(0);
    Out(Item(I_FIRST_BASE));
    Out(Item(I_FIRST));
    m_Title.FadeOut(0);
    m_bWinnerShown = false;
    if (m_bBonus && Item(I_BONUS) != nullptr) {
        CSprite* b = Item(I_BONUS);
        // Sets the bonus to the end of clip 4 whether or not that has finished, so the closing
        // clip starts from its final picture.
        b->SetClip(4);
        b->SetFrame(float(b->GetClipLength()));
        b->Evaluate(0);
        Out(b);
    }
}

// Reached in turn, from the title when there is no winner part, or by a skip, so it sets up what
// the ranks need without relying on EnterWinnerOut having run.
void CRoundResultSub::EnterRanks()
{
    const bool normal = !m_bSurvival;
    SkipBar_Open(2000, kSkipX, kSkipY);
    Request(105, DSP_DATA, 0);
    // Ends the lock on character touches that EnterTitle may have set.
    CharaTouch_SetEnable(1);
    Plates(0, &CNamePlateV2::OpenDetail);
    if (normal) {
        Plates(1, &CNamePlateV2::Open);
        CharaTouch_SetMode(1, 0);
        for (int32_t m = 0; m < 4; ++m) {
            CSprite* r = Item(I_RANK + m);
            if (r == nullptr) {
                continue;
            }
            r->SetVisible(1);
            // The anchor's elements 5 to 8 hold the rank sprites by display position, hence the
            // conversion from the member.
            r->AttachTo(Item(I_ANCHOR), std::clamp(Game_MemberNoToPos(m), 0, 3) + 5);
            Cell(r, 3, std::max(m_Rank.RankOfMember(m), 0));
            Open(r);
            // Must follow Open, which makes the sprite visible; StepRanks shows it when the panels
            // change.
            r->SetVisible(0);
        }
    } else {
        for (int32_t p = 0; p < 4; ++p) {
            // Members already out get no life plate.
            if (!roundresult::IsOut(Game_PosToMemberNo(p)) && Item(I_PTBASE + p) != nullptr) {
                Item(I_PTBASE + p)->SetClip(3);
                Item(I_PTBASE + p)->SetFrame(0.0f);
                Item(I_PTBASE + p)->SetVisible(1);
            }
        }
    }
}

// Starts the icons and the counting sound. The icons were placed in Setup, and their delays make
// each row appear one after another.
void CRoundResultSub::EnterPoints()
{
    const bool normal = !m_bSurvival;
    for (int32_t i = 0; i < 4; ++i) {
        if (m_bSurvival && roundresult::IsOut(m_Rank.member[i])) {
            continue;
        }
        for (int32_t j = 0; j < m_iIcons[i]; ++j) {
            m_Icon[i][j].SetVisible(1);
            m_Icon[i][j].SetFrame(0.0f);
        }
    }
    m_bTicker = true;
    for (int32_t m = 0; m < 4; ++m) {
        Out(Item(I_RANK + m));
    }
    if (normal) {
        Open(Item(I_INFO));
        for (int32_t p = 0; p < 4; ++p) {
            if (Item(I_PTBASE + p) != nullptr) {
                Item(I_PTBASE + p)->SetVisible(1);
                Item(I_PTBASE + p)->SetClip(3);
                Item(I_PTBASE + p)->SetFrame(0.0f);
            }
        }
        Plates(1, &CNamePlateV2::Close);
    } else {
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t p = std::clamp(Game_MemberNoToPos(m_Rank.member[i]), 0, 3);
            // A member still in who gains no life has nothing to show, so the plate closes.
            if (!roundresult::IsOut(m_Rank.member[i]) && m_iPoints[i] < 1) {
                Out(Item(I_PTBASE + p));
            }
        }
    }
}

// Clears away the plate and the info line before the icons take off; StepFly moves the icons.
void CRoundResultSub::EnterFly()
{
    SkipBar_Open(2000, kSkipX, kSkipY);
    if (Item(I_BASE) != nullptr) {
        Item(I_BASE)->SetLoop(0);
    }
    Out(Item(I_BASE));
    Out(Item(I_INFO));
}

void CRoundResultSub::EnterEnd()
{
    const bool normal = !m_bSurvival;
    SkipBar_Close(0);
    // Writes the full totals, which Fly may not reach because a row has at most 12 icons: with 40
    // carried and 15 points, the last icon leaves the table at 37, and this makes it 40.
    for (int32_t m = 0; m < 4 && normal; ++m) {
        TableDspMgr_SetRoundPoint(m, GameMgr2_GetCarriedPoint(m));
    }
    for (int32_t p = 0; p < 4; ++p) {
        Out(Item(I_PTBASE + p));
    }
    Plates(0, &CNamePlateV2::CloseDetail);
    Out(Item(I_INFO));
}

void CRoundResultSub::EnterExplain()
{
    CSprite* explain = m_Explain.GetSprite(0);
    PlaySe("se/Kikon.adx", 294);
    Open(explain);
}

// Runs when the player confirms; if the explanation's time runs out, the course goes straight to
// EnterExplainClose.
void CRoundResultSub::EnterExplainOk()
{
    CSprite* explain = m_Explain.GetSprite(0);
    PlaySe("se/20_Kettei.adx", 22);
    if (explain != nullptr) {
        explain->SetClip(3);
        explain->SetFrame(0.0f);
        explain->SetLoop(0);
    }
}

void CRoundResultSub::EnterExplainClose()
{
    CSprite* explain = m_Explain.GetSprite(0);
    if (explain != nullptr) {
        explain->SetClip(1);
        explain->SetFrame(0.0f);
        explain->SetAutoHide(1);
    }
}

// The step of states a skip merely shortens; others call it as part of their own step.
void CRoundResultSub::Skippable()
{
    if (m_bSkip) {
        GoOn();
    }
}

// The winner's own and the survival battle's wait: 60 frames, then the ranks.
void CRoundResultSub::StepTitleOut()
{
    // With a winner to present, the row's 80 frames run on to the winner state. Without one, or in
    // a survival battle, this leaves at 60 frames, before that row ends, and goes directly to the
    // ranks.
    if (!m_bSurvival && m_Rank.winnerPos >= 0) {
        Skippable();
    } else if (m_Phase.Frames() > 60.0f) {
        Plates(0, &CNamePlateV2::OpenDetail);
        SetState(ROUNDRESULT_RANKS);
    }
}

void CRoundResultSub::StepWinner()
{
    // Fades the title in once. It is called at 60 frames and again on leaving, so a state cut
    // short still reveals it.
    const auto reveal = [this] {
        if (m_bTitlePending) {
            m_bTitlePending = false;
            m_Title.FadeIn(0);
            PlaySe("se/Rank_2nd.adx", 337);
        }
    };
    if (m_Phase.Frames() > 60.0f) {
        reveal();
    }
    // Checks the end of the row itself, because with a bonus the state must go to the bonus and
    // not to the row's own successor.
    if (RowOver() || m_bSkip) {
        reveal();
        if (m_bBonus) {
            SetState(ROUNDRESULT_BONUS);
        } else {
            GoOn();
        }
    }
}

// The survival battle's ranks hold 10 frames.
void CRoundResultSub::StepRanks()
{
    const bool normal = !m_bSurvival;
    const float t = m_Phase.Frames();
    // The counter lets the timed change happen once, at 20 frames. A skip makes the change at
    // once, so the displays receive their ranks even when the state is left in the same frame.
    if ((t > 20.0f && m_iPanelChanges == 0) || m_bSkip) {
        if (normal) {
            PlaySe("se/333_panel_change.adx", 23);
            for (int32_t m = 0; m < 4; ++m) {
                if (CSprite* r = m_Group.GetSprite(I_RANK + m)) {
                    r->SetVisible(1);
                }
                CharaTouch_SetMode(0, 0);
                CharaTouch_SetOption(1);
                Request(101 + std::clamp(Game_MemberNoToPos(m), 0, 3), DSP_DATA,
                        21 + std::max(m_Rank.RankOfMember(m), 0));
            }
        }
        ++m_iPanelChanges;
    }
    if ((m_bSurvival && t > 10.0f) || m_bSkip) {
        GoOn();
    }
}

// The first round's points show the explanation once to a player who has not seen it.
void CRoundResultSub::StepPoints()
{
    // Waits for the end of the row here, since the successor depends on whether the explanation is
    // due.
    if (!RowOver() && !m_bSkip) {
        return;
    }
    CPlayerData* own = Game_GetMyPlayerData();
    if (m_Rank.round == 0 && own != nullptr && own->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(kExplainBit) == 0 &&
        !m_bSurvival) {
        // Set before the explanation opens, so that the test above fails from then on and it is
        // not shown again.
        own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(kExplainBit);
        SetState(ROUNDRESULT_EXPLAIN);
    } else {
        GoOn();
    }
}

void CRoundResultSub::StepFly()
{
    if (m_bSkip) {
        // The last of 12 icons leaves at frame 132 and lands at 162, so 1000 more frames put them
        // all past their arrival. Added before Fly, it makes them land in this same frame.
        m_Phase.Add(1000.0f);
    }
    Fly();
    // A landed icon stays visible until its closing clip ends, so the state waits for those clips
    // too. With no icons at all it goes on immediately.
    bool any = false;
    for (auto& row : m_Icon) {
        for (CSprite& s : row) {
            any = any || s.IsVisible() != 0;
        }
    }
    if (!any) {
        GoOn();
    }
}

void CRoundResultSub::StepEnd()
{
    if (RowOver()) {
        Kill();
    }
}

void CRoundResultSub::StepExplain()
{
    // Either the OK area or a fresh touch on the panel confirms.
    if ((TouchArea_HitTest(&m_Touch) != 0 && TouchArea_IsHit(&m_Touch, "OK") != 0) || TouchPanel_IsTrigger() != 0) {
        SetState(ROUNDRESULT_EXPLAIN_OK);
    }
}

void CRoundResultSub::UpdateState()
{
    // Read once a frame and shared by the steps, which test the flag rather than ask the skip bar
    // again.
    m_bSkip = SkipBar_CheckSkip() != 0;
    // In the normal course a skip before the ranks jumps right to them. The comparison is numeric,
    // so the states of the title and winner part must keep values below ROUNDRESULT_RANKS.
    if (m_bSkip && m_Phase.Phase() < ROUNDRESULT_RANKS && !m_bSurvival) {
        for (int32_t i = 0; i < kItems; ++i) {
            if (CSprite* s = m_Group.GetSprite(i)) {
                s->SetVisible(0);
            }
        }
        m_bWinnerShown = false;
        SetState(ROUNDRESULT_RANKS);
        m_Title.FadeOut(0);
        m_bSkip = false; // the touch that jumped to the ranks is used up
    }
    RunRows(kPhases);
}

// Moves the icons and adds each one to its table as it lands, so the shown number counts up with
// the arrivals.
void CRoundResultSub::Fly()
{
    const int32_t lifeMax = GameMgr2SV_GetMaxLife();
    bool landed = false;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t member = m_Rank.member[i];
        if (m_bSurvival && roundresult::IsOut(member)) {
            continue;
        }
        for (int32_t j = 0; j < m_iIcons[i]; ++j) {
            CSprite& icon = m_Icon[i][j];
            jbMatrix m;
            // Icon j leaves 12 frames after the one before it and flies for 30: at frame 39, icon
            // 2 is at (39 - 24) / 30 = 0.5.
            const bool arrived = roundresult::FlightMatrix(m_Start[i][j], m_End[i][j],
                                                           (m_Phase.Frames() - 12.0f * float(j)) / 30.0f, &m);
            icon.SetMatrix(&m);
            // Clip 1 marks an icon that has landed; without this test it would be counted again
            // each frame until hidden.
            if (!arrived || icon.IsVisible() == 0 || icon.GetClip() == 1) {
                continue;
            }
            icon.SetClip(1);
            icon.SetFrame(0.0f);
            icon.SetAutoHide(1);
            if (!m_bSurvival) {
                // The carried total already includes this round, so its points are taken off
                // first: with 25 carried and 5 points, the third icon (j = 2) shows 23.
                TableDspMgr_SetRoundPoint(member, GameMgr2_GetCarriedPoint(member) - m_iPoints[i] + j + 1);
            } else if (GameMgr2_GetScore(member) + j < lifeMax) {
                TableDspMgr_SetPoint(member, GameMgr2_GetScore(member) + j + 1);
            } else {
                TableDspMgr_PlayLifeFull(member);
            }
            // Several icons can land in one frame, above all after a skip; the sound is played
            // once for them.
            if (!landed) {
                landed = true;
                PlaySe("se/335_star_add.adx", 25);
            }
        }
    }
}

// Runs the states, then the three timers they start: the counting sound, the change of music and
// the bonus sound.
void CRoundResultSub::Update()
{
    if (!m_bSetUp) {
        return;
    }
    UpdateState();
    const float dt = FrameTimer_GetFrameDelta();
    if (m_bTicker) {
        m_fTickerAcc += dt;
        if (m_fTickerAcc >= 6.0f) {
            // One sound stands for two points, 6 frames apart: 12 points give six sounds and 5
            // points give three. Subtracting 6 from the accumulator, rather than clearing it,
            // carries the left-over time on.
            m_iTickerCount -= 2;
            m_fTickerAcc -= 6.0f;
            PlaySe("se/334_get_stars.adx", 24);
            if (m_iTickerCount < 1) {
                m_bTicker = false;
            }
        }
    }
    // The timer ends at or below 0, so the change of music happens once.
    if (m_fMusic > 0.0f) {
        m_fMusic -= dt;
        if (m_fMusic <= 0.0f) {
            SoundMgr_PlayBgm(107);
        }
    }
    if (m_fBonusSound > 0.0f) {
        m_fBonusSound -= dt;
        if (m_fBonusSound <= 0.0f) {
            PlaySe("se/349_bonus.adx", 34);
            m_fBonusSound = 0.0f;
        }
    }
}

void CRoundResultSub::UpdatePost()
{
    if (!m_bSetUp) {
        return;
    }
    // Sprites are evaluated after the states have run, so a clip set this frame is taken up before
    // drawing.
    for (CSpriteGroup* g : {&m_Group, &m_Explain}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
    m_Title.Update();
    const float dt = FrameTimer_GetFrameDelta();
    for (auto& row : m_Icon) {
        for (CSprite& s : row) {
            s.Evaluate(0);
            s.Update(dt);
        }
    }
}

// Draws on the screen's own layer and selects the previous one again at the end, so what is drawn
// afterwards is not moved to it.
void CRoundResultSub::Draw()
{
    if (!m_bSetUp) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    CSprite* first = m_Group.GetSprite(I_FIRST_BASE);
    if (m_bWinnerShown && m_bWinnerText) {
        const SpriteElementValues* a = Element(first, 23);
        const SpriteElementValues* at = Element(first, 47);
        // The name takes its alpha from the plate's element 23, so it fades along with the plate;
        // the colour bits stay white. A missing element means fully opaque.
        m_Winner.colourA = ((a != nullptr ? a->colour >> 24 : 0xFFu) << 24) | 0x00FFFFFFu;
        TextTexture_Draw(&m_Winner, at != nullptr ? at->x : 0.0f, at != nullptr ? at->y : 0.0f, -1.31f, 1, 1, 0);
        const SpriteElementValues* plate = Element(first, 10);
        // The title follows the plate's element 10 from frame to frame, replacing the position
        // Setup gave it.
        m_Title.SetPos(plate != nullptr ? plate->x : 0.0f, plate != nullptr ? plate->y : 0.0f, 1.0f, 1.0f);
    }
    m_Group.Draw();
    m_Explain.Draw();
    m_Title.Draw();
    for (auto& row : m_Icon) {
        for (CSprite& s : row) {
            s.Draw(nullptr);
        }
    }
    DrawLayer_Select(old);
}
