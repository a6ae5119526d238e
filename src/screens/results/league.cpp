// league.cpp -- the league details screen CLeague: the cross table of the four entrants, the
// win/loss counts and placings, the next VS announced, and the wait for the round's other VS
#include "screens/results/league.h"

#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/cabinet.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/guide.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/leaguetable.h"
#include "game/placing.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/notices/localevent.h"
#include "screens/results/internal/resultparts.h"
#include "screens/screentask.h"
#include "screens/titlematch/leaguedetail.h"

namespace {

const char* const kBanks[] = {"match", "v2_leaguedetails"};
constexpr int32_t kWorkingPhase = 3;   // of the load phase
constexpr float kElapsedWait = 420.0f; // modes 2 and 3 hold at least this long
constexpr float kFadeIn = 20.0f;
constexpr float kStartEnd = 740.0f;
constexpr float kRoundShown = 240.0f, kFinalShown = 3.0f;
constexpr int32_t kMusic = 107;
constexpr int32_t kMusicCountdown = 3;
constexpr int32_t kScoreMax = 999;
constexpr int32_t kMainLayout = 85, kRowLayout = 86;
constexpr int32_t kLayer = 61, kLayerAfter = 49;
constexpr float kRowOffset[4][2] = {{1352, 240}, {1352, 361}, {1352, 482}, {1352, 603}};
constexpr int32_t kHidden = -2, kUndecided = -1;
// The detail list's place and its tabs' touch areas.
constexpr float kDetailPriority = 5200.0f;
constexpr int32_t kDetailLayer = 61;
constexpr char kTabGroup[] = "league/league2";
const char* const kTabHits[3] = {"tab1", "tab2", "tab3"};

// Main items and row items.
enum { M_POS, M_COLOR, M_SELF, M_TABLE, M_NEXT_OWN, M_NEXT_RIVAL, M_NEXT2_A, M_NEXT2_B, M_MESSAGE, M_CLASS, M_MATCH };
enum {
    R_RESULT = 0,
    R_WINS = 3,
    R_LOSSES,
    R_DRAWS,
    R_SCORES = 6,
    R_SIGN = 33,
    R_DIGITS = 34,
    R_RANKING = 37,
    R_PLATE = 38,
    R_PLATES_END = 47
};

// Row j's three cells: their columns and the rounds of their VS.
constexpr int32_t kCellColumn[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
constexpr int32_t kCellRound[4][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0}};
// The element of row j's cell of round r (on main item 0).
int32_t CellElement(int32_t j, int32_t r)
{
    for (int32_t c = 0; c < 3; ++c) {
        if (kCellRound[j][c] == r) {
            return 9 * j + 2 + kCellColumn[j][c];
        }
    }
    return 9 * j + 2;
}
// A score pair's nine sprites by digit class: x from the cell (0: a digit the class leaves out).
constexpr float kPairX[3][9] = {
    {-57, -46, -31, -16, 1, 15, 26, 41, 56}, {-49, 0, -38, -23, 1, 23, 0, 34, 49}, {-42, 0, 0, -31, 1, 30, 0, 0, 41}};
int32_t DigitClass(int32_t v)
{
    const int32_t a = v < 0 ? -v : v;
    return a < 10 ? 2 : a < 100 ? 1 : 0;
}
// What the screen shows: the start's mode becomes the league's start on its first working frame;
// after rounds 1 and 2 the table with the next VS, after round 3 the short final wait.
enum LeagueMode : int32_t {
    LEAGUE_MODE_OPEN = 0,
    LEAGUE_MODE_START = 1,
    LEAGUE_MODE_ROUND_1 = 2,
    LEAGUE_MODE_ROUND_2 = 3,
    LEAGUE_MODE_FINAL = 4,
};
// The round a mode shows last (-1 none).
int32_t LastRound(int32_t mode) { return mode >= 2 ? mode - 2 : -1; }

using results::RunClip;
using WzMisc::DrawSpriteCell;

// The banks are the screen's own to free, after its sprite groups (and only asked for when not in).
class CLeague : public CScreenTask<CLeague> {
public:
    CLeague(PnTask* parent, int32_t type) : CScreenTask(parent), m_iType(std::clamp(type, 0, 3))
    {
        static constexpr int32_t kModeOfType[4] = {LEAGUE_MODE_OPEN, LEAGUE_MODE_ROUND_1, LEAGUE_MODE_ROUND_2,
                                                   LEAGUE_MODE_FINAL};
        ChangePhase(kModes, kModeOfType[m_iType]);
        DebugLog("CLeague Const %d %d", m_iType, Mode());
        GuideMgr_FadeOut();
        for (const char* b : kBanks) {
            if (DataBankMgr_IsLoaded(b) == 0) {
                DataBankMgr_ReqLoad(b, 0, 0);
            }
        }
        DataBankMgr_Flush();
        ChrMgr_SetPerSeatLayer(1);
        TouchArea_Init(&m_Touch);
    }
    ~CLeague() override
    {
        if (m_iLoadPhase >= kWorkingPhase) {
            ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
            ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
            DeleteDetail();
            results::ClearSeatAvatars();
        }
        TouchArea_Destroy(&m_Touch);
        Lamp_Stop();
        m_Main.Release();
        for (CSpriteGroup& g : m_Rows) {
            g.Release();
        }
        for (const char* b : kBanks) {
            DataBankMgr_ReqFree(b, 0);
        }
    }

    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        if (m_iLoadPhase < kWorkingPhase) {
            if (DataBankMgr_IsLoaded("match") == 0) {
                return;
            }
            if (++m_iLoadPhase < kWorkingPhase) {
                return;
            }
            SetRows();
            const CLeagueTable* t = Game_GetLeagueTable();
            if (Mode() == LEAGUE_MODE_FINAL && t != nullptr &&
                t->GetVs(CLeagueTable::GetEntrantVs(m_iRow[0], 2)).IsBattle()) {
                m_iLoadPhase = kWorkingPhase - 1; // the own last VS is still being played here
                return;
            }
            LoadLayout();
        }
        m_fElapsed += dt;
        MainStep(dt);
        if (m_iMusicCountdown != 0 && --m_iMusicCountdown == 0) {
            SoundMgr_StopBgm();
            SoundMgr_PlayBgm(kMusic);
        }
        if (m_pDetail != nullptr) {
            m_pDetail->Update();
        }
        for (CSpriteGroup* g : {&m_Main, &m_Rows[0], &m_Rows[1], &m_Rows[2], &m_Rows[3]}) {
            g->UpdateScaled(1.0f);
            g->Evaluate();
        }
        DrawLayer_Select(kLayerAfter);
    }

    void Draw() override
    {
        if (m_iLoadPhase < kWorkingPhase || m_iHidden || Mode() == LEAGUE_MODE_OPEN) {
            return;
        }
        DrawLayer_Select(kLayer);
        if (Mode() != LEAGUE_MODE_FINAL || RoundTwoDone()) {
            FontPrint_Reset();
            FontPrint_SetPriority(4972);
            FontPrint_SetHAlign(1);
            FontPrint_SetColorF(1.0f, 1.0f, 1.0f, m_fAlpha);
            for (int32_t j = 0; j < 4; ++j) {
                char name[32];
                results::PlainText(Game_GetSeatName(m_iRow[j]), name, sizeof name);
                for (int32_t k = 0; k < 2; ++k) {
                    // The column's name at size 20, the row's at 24.
                    if (const SpriteElementValues* e = Anchor(9 * j + 1 - k)) {
                        FontPrint_SetSize(k == 0 ? 20 : 24, k == 0 ? 20 : 24);
                        FontPrint_PrintfF(e->x, e->y, "%s", name);
                    }
                }
            }
        }
        if (m_pDetail != nullptr) {
            m_pDetail->Draw();
            DrawLayer_Select(kLayer);
        }
        m_Main.Draw();
        for (int32_t j = 0; j < 4; ++j) {
            CSprite* plate = Row(j, R_PLATE);
            for (int32_t i = 0; i < R_PLATE; ++i) {
                if (CSprite* s = Row(j, i); s != nullptr && s->IsVisible()) {
                    s->Draw(nullptr);
                }
            }
            jbMatrix at;
            jbIdentityMatrix(&at);
            jbTranslateMatrixXYZ(&at, &at, kRowOffset[j][0], kRowOffset[j][1], 0.0f);
            for (int32_t i = R_PLATE; i < R_PLATES_END; ++i) {
                if (CSprite* s = Row(j, i); s != nullptr && s->IsVisible()) {
                    s->Draw(&at);
                }
            }
            if (plate != nullptr && plate->IsVisible()) {
                if (const SpriteElementValues* e = plate->GetElementValues(26)) {
                    char name[32];
                    results::PlainText(Game_GetSeatName(m_iRow[j]), name, sizeof name);
                    FontPrint_Reset();
                    FontPrint_SetFont(1);
                    FontPrint_SetColor(0, 0, 0, 255);
                    FontPrint_SetSize(40, 40);
                    FontPrint_SetHAlign(1);
                    FontPrint_SetPriority(4660);
                    FontPrint_PrintfF(e->x + kRowOffset[j][0], e->y + kRowOffset[j][1], "%s", name);
                }
            }
        }
        DrawLayer_Select(kLayerAfter);
    }

    void Draw2() override { DrawLayer_Select(kLayerAfter); }

    int32_t Mode() const { return m_Phase.Phase(); }

    int32_t m_iType;
    int32_t m_iLoadPhase = 0;
    // The main timer is its own: read from outside (League_GetTimer), it runs in every mode and stands
    // at the hold while the round's VS are not in.
    float m_fTimer = 0.0f, m_fElapsed = 0.0f, m_fAlpha = 0.0f;
    int32_t m_iHidden = 0;
    int32_t m_iMusicCountdown = 0;
    int32_t m_iNextVsMarker = -1;
    int32_t m_iPlacingShown = 0;
    int32_t m_iRow[4] = {};
    // By row and round: kHidden, kUndecided, or the row entrant's LeagueVsResult.
    int32_t m_iCell[4][3] = {};
    int32_t m_iCellScore[4][3][2] = {};
    float m_fPrevCursorFrame = 0.0f;
    CSpriteGroup m_Main, m_Rows[4];
    CV2LeagueDetailList* m_pDetail = nullptr;
    int32_t m_iDetailMade = 0;
    int32_t m_iTab = 0;
    CTouchArea m_Touch;

private:
    CSprite* Main(int32_t i) { return m_Main.GetSprite(i); }
    CSprite* Row(int32_t j, int32_t i) { return m_Rows[j].GetSprite(i); }
    const SpriteElementValues* Anchor(int32_t element)
    {
        CSprite* pos = Main(M_POS);
        return pos != nullptr ? pos->GetElementValues(element) : nullptr;
    }
    // The sprite placed at the anchor element moved by (dx, dy).
    void PlaceAt(CSprite* s, int32_t element, float dx, float dy)
    {
        const SpriteElementValues* e = Anchor(element);
        if (s != nullptr) {
            results::Place(s, (e != nullptr ? e->x : 0.0f) + dx, (e != nullptr ? e->y : 0.0f) + dy);
        }
    }
    static int32_t LocalLeagueGroup(bool group)
    {
        const CPlayerData* p = Game_GetLocalPlayerData();
        if (LocalEventCtrl_GetActiveEvent() > 0) {
            return group ? 0 : 16;
        }
        if (p == nullptr) {
            return 0;
        }
        return group ? p->m_ICCardData.m_PlayerStatus.GetLeagueGroup() : p->m_ICCardData.m_PlayerStatus.League;
    }
    // The cell's icon and, once decided, its score pair (the row entrant's score first).
    void ShowCell(int32_t j, int32_t r)
    {
        CSprite* icon = Row(j, R_RESULT + r);
        const int32_t v = m_iCell[j][r];
        if (icon == nullptr) {
            return;
        }
        if (v == kHidden) {
            icon->SetVisible(0);
            return;
        }
        static constexpr int32_t kIconClip[4] = {4, 3, 5, 6}; // lost, won, drawn, undecided
        PlaceAt(icon, CellElement(j, r), 0.0f, 0.0f);
        RunClip(icon, kIconClip[v < 0 ? 3 : std::min(v, 3)], 2, 0);
        if (v < 0) {
            return;
        }
        const int32_t values[2] = {League_ShownScore(m_iCellScore[j][r][0]), League_ShownScore(m_iCellScore[j][r][1])};
        for (int32_t k = 0; k < 9; ++k) {
            CSprite* d = Row(j, R_SCORES + 9 * r + k);
            const int32_t side = k < 4 ? 0 : 1;
            const float x = kPairX[DigitClass(values[side])][k];
            if (d == nullptr || (x == 0.0f && k != 4)) {
                if (d != nullptr) {
                    d->SetVisible(0);
                }
                continue;
            }
            PlaceAt(d, CellElement(j, r), x, 0.0f);
            d->SetVisible(1);
            const int32_t a = values[side] < 0 ? -values[side] : values[side];
            const int32_t pos = k < 4 ? k : k - 5; // 0 the sign, 1 hundreds, 2 tens, 3 units
            static constexpr int32_t kPlace[4] = {0, 100, 10, 1};
            if (k == 4) {
                DrawSpriteCell(d, 6, 0); // the separator
            } else if (pos == 0) {
                DrawSpriteCell(d, values[side] < 0 ? 5 : 4, 0);
            } else {
                DrawSpriteCell(d, 3, a / kPlace[pos] % 10);
            }
        }
    }
    void ShowTotals(int32_t j)
    {
        const CLeagueTable* t = Game_GetLeagueTable();
        int32_t w = 0, l = 0, d = 0, diff = 0;
        if (t != nullptr) {
            t->GetWinLoss(m_iRow[j], &w, &l, &d, &diff);
        }
        const int32_t fig = 9 * j + 6;
        const int32_t items[3] = {R_WINS, R_LOSSES, R_DRAWS};
        const int32_t values[3] = {w, l, d};
        for (int32_t k = 0; k < 3; ++k) {
            CSprite* s = Row(j, items[k]);
            if (s == nullptr) {
                continue;
            }
            const bool hide = k == 2 && d == 0;
            s->SetVisible(hide ? 0 : 1);
            PlaceAt(s, fig, 0.0f, 0.0f);
            DrawSpriteCell(s, k == 2 ? 5 : (d != 0 ? 3 + k : 6 + k), values[k]);
        }
        diff = std::clamp(diff, -kScoreMax, kScoreMax);
        const int32_t a = diff < 0 ? -diff : diff;
        const int32_t digits = a >= 100 ? 3 : a >= 10 ? 2 : 1;
        static constexpr float kX[4][4] = {{0, 0, 0, 0}, {-11, 0, 0, 11}, {-22, 0, 0, 22}, {-33, -11, 11, 33}};
        CSprite* sign = Row(j, R_SIGN);
        if (sign != nullptr) {
            sign->SetVisible(1);
            PlaceAt(sign, fig + 1, kX[digits][0], 0.0f);
            DrawSpriteCell(sign, diff < 0 ? 5 : 4, 0);
        }
        // Digit items: hundreds, tens, units.
        const int32_t place[3] = {100, 10, 1};
        const float x3[3] = {kX[3][1], kX[3][2], kX[3][3]};
        const float x2[3] = {0, 0, kX[2][3]};
        for (int32_t k = 0; k < 3; ++k) {
            CSprite* s = Row(j, R_DIGITS + k);
            if (s == nullptr) {
                continue;
            }
            const bool shown = 3 - k <= digits;
            s->SetVisible(shown ? 1 : 0);
            const float x = digits == 3 ? x3[k] : digits == 2 ? (k == 1 ? 0.0f : x2[k]) : kX[1][3];
            PlaceAt(s, fig + 1, x, 0.0f);
            DrawSpriteCell(s, 3, a / place[k] % 10);
        }
        if (CSprite* rank = Row(j, R_RANKING)) {
            PlaceAt(rank, fig + 1, 0.0f, 40.0f * float(j));
            RunClip(rank, 4, -1, 0);
        }
    }
    // The cells of every row up to the mode's last round: DONE VS give their results. Returns the
    // rows with a cell newly decided.
    uint32_t ReadCells(bool all)
    {
        const CLeagueTable* t = Game_GetLeagueTable();
        uint32_t changed = 0;
        for (int32_t j = 0; j < 4; ++j) {
            for (int32_t r = 0; r < 3; ++r) {
                if (r > LastRound(Mode())) {
                    m_iCell[j][r] = kHidden;
                    continue;
                }
                if (!all && m_iCell[j][r] >= 0) {
                    continue;
                }
                const int32_t e = m_iRow[j];
                int32_t v = kUndecided;
                if (t != nullptr) {
                    const CLeagueVs& vs = t->GetVs(CLeagueTable::GetEntrantVs(e, r));
                    if (vs.IsDone()) {
                        v = vs.GetResult(e);
                        const int32_t other = vs.SideOf(e) == 0 ? 1 : 0;
                        m_iCellScore[j][r][0] = vs.GetScore(e);
                        m_iCellScore[j][r][1] = vs.GetScore(CLeagueTable::GetVsEntrant(vs.VsId, other));
                    }
                }
                if (all || v >= 0) {
                    m_iCell[j][r] = v;
                    ShowCell(j, r);
                    changed |= v >= 0 ? 1u << j : 0u;
                }
            }
        }
        return changed;
    }
    void ShowPlacings()
    {
        const CLeagueTable* t = Game_GetLeagueTable();
        int32_t points[4] = {}, diff[4] = {}, time[4] = {};
        for (int32_t e = 0; e < 4 && t != nullptr; ++e) {
            t->GetStanding(e, &points[e], &diff[e], &time[e]);
        }
        CPlacing placing;
        CalcPlacing(&placing, points[0], diff[0], time[0], points[1], diff[1], time[1], points[2], diff[2], time[2],
                    points[3], diff[3], time[3]);
        for (int32_t k = 0; k < 4; ++k) {
            int32_t member = 0, p = 0, q = 0, tm = 0;
            placing.GetRow(k, &member, &p, &q, &tm);
            for (int32_t j = 0; j < 4; ++j) {
                CSprite* badge = Row(j, R_RANKING);
                if (m_iRow[j] == member && badge != nullptr) {
                    PlaceAt(badge, 9 * j + 7, 0.0f, 40.0f * float(j));
                    RunClip(badge, 5 + k, -1, 0);
                }
            }
        }
    }

    void SetRows()
    {
        const int32_t own = Game_GetMyMemberNo() & 3;
        m_iRow[0] = own;
        const CLeagueTable* t = Game_GetLeagueTable();
        for (int32_t k = 1; k < 4; ++k) {
            if (t == nullptr) {
                m_iRow[k] = (own + k) % 4;
                continue;
            }
            const int32_t vs = CLeagueTable::GetEntrantVs(own, k - 1);
            const int32_t a = CLeagueTable::GetVsEntrant(vs, 0);
            m_iRow[k] = a == own ? CLeagueTable::GetVsEntrant(vs, 1) : a;
        }
    }

    void LoadLayout()
    {
        if (m_iType != 0) {
            ScreenFade_Start(1, 0, 25.6f);
        }
        m_fTimer = m_fElapsed = m_fAlpha = 0.0f;
        m_Main.Create(kMainLayout);
        for (CSpriteGroup& g : m_Rows) {
            g.Create(kRowLayout);
        }
        for (auto& row : m_iCell) {
            std::fill(std::begin(row), std::end(row), kHidden);
        }
        DeleteDetail();
        m_iDetailMade = 0;
        m_iTab = 0;
        TouchArea_SetGroup(&m_Touch, kTabGroup);
        if (m_iType <= 2) {
            const int32_t kind = Game_GetVsQuizKind(m_iType);
            m_iNextVsMarker = kind >= 0 ? kind * 256 + m_iType * 16 : -1;
        }
        SetMode(Mode() == LEAGUE_MODE_FINAL && !RoundTwoDone() ? LEAGUE_MODE_FINAL : Mode());
    }

    bool RoundTwoDone() const
    {
        const CLeagueTable* t = Game_GetLeagueTable();
        return t == nullptr || t->GetVs(4).IsDone() || t->GetVs(5).IsDone();
    }

    void SetMode(int32_t m)
    {
        ChangePhase(kModes, m);
        m_fTimer = 0.0f;
        m_iPlacingShown = 0;
        if (m >= 2) {
            m_iMusicCountdown = kMusicCountdown;
        }
        static const char* const kAnnounce[] = {"", "Set Match AnimBank FadeIn_1", "Set Match AnimBank FadeIn_2",
                                                "Set Match AnimBank FadeIn_3", "Set Match AnimBank FadeIn_Result"};
        if (m < 1) {
            return;
        }
        if (m == 1) {
            if (CSprite* msg = Main(M_MESSAGE)) {
                RunClip(msg, 0, -1, 0);
                msg->SetPriority(1998);
            }
        }
        if (CSprite* c = Main(M_COLOR)) {
            DrawSpriteCell(c, 3, LocalLeagueGroup(true));
            RunClip(c, 0, -1, 0);
        }
        if (CSprite* c = Main(M_SELF)) {
            DrawSpriteCell(c, 2, 0);
            RunClip(c, 0, -1, 0);
        }
        if (CSprite* c = Main(M_TABLE)) {
            RunClip(c, 0, -1, 0);
        }
        if (m <= 3) {
            // The cursors on the round's own VS and marks on its other VS.
            static constexpr int32_t kOthers[4][2] = {{0, 0}, {2, 3}, {1, 3}, {1, 2}};
            const int32_t round = m - 1;
            const auto mark = [&](int32_t item, int32_t j, int32_t r) {
                if (CSprite* c = Main(item)) {
                    PlaceAt(c, CellElement(j, r), 0.0f, 0.0f);
                    RunClip(c, 0, -1, 0);
                }
            };
            mark(M_NEXT_OWN, 0, round);
            mark(M_NEXT_RIVAL, m, round);
            mark(M_NEXT2_A, kOthers[m][0], round);
            mark(M_NEXT2_B, kOthers[m][1], round);
        }
        ReadCells(true);
        if (m != 4) {
            for (int32_t j = 0; j < 4; ++j) {
                ShowTotals(j);
            }
        }
        DeleteDetail();
        for (int32_t seat = 1; seat < 4; ++seat) {
            ChrMgr_ClearCharacter(seat);
        }
        if (CSprite* c = Main(M_CLASS); c != nullptr && !c->IsVisible()) {
            DrawSpriteCell(c, 3, LocalLeagueGroup(false));
            RunClip(c, 0, 2, 0);
        }
        DebugLog("%s", kAnnounce[m]);
        if (CSprite* c = Main(M_MATCH)) {
            RunClip(c, m <= 3 ? m - 1 : 0, -1, 0);
            c->SetVisible(m <= 3 ? 1 : 0);
        }
    }

    // Every VS of the round just played done (round 0 for the start's screen).
    bool RoundDone() const
    {
        const CLeagueTable* t = Game_GetLeagueTable();
        if (t == nullptr) {
            return true;
        }
        const int32_t round = m_iType == 0 ? 0 : m_iType - 1;
        for (int32_t e = 0; e < 4; ++e) {
            if (!t->GetVs(CLeagueTable::GetEntrantVs(e, round)).IsDone()) {
                return false;
            }
        }
        return true;
    }

    // The main timer runs in every mode but is held while the round's VS are not all in (modes 2
    // and 3 also for the first 420 frames), so the rounds' modes keep it; then the mode's step.
    void MainStep(float dt)
    {
        m_fTimer += dt;
        const int32_t mode = Mode();
        const bool hold = (mode >= LEAGUE_MODE_ROUND_1 && !RoundDone()) ||
                          ((mode == LEAGUE_MODE_ROUND_1 || mode == LEAGUE_MODE_ROUND_2) && m_fElapsed < kElapsedWait);
        if (hold && m_fTimer > LEAGUE_HOLD_FRAMES) {
            m_fTimer = LEAGUE_HOLD_FRAMES;
        }
        RunRows(kModes);
    }

    void Open() { SetMode(LEAGUE_MODE_START); }

    // The start: the window's sound after 3 frames, the texts fading in over 20, the end after 740.
    void StartStep()
    {
        if (!Shows()) {
            return;
        }
        const float t = m_Phase.Frames();
        if (t > 3.0f && t - FrameTimer_GetFrameDelta() <= 3.0f) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/window_hyouji.adx", 2, 515, 512.0f, 0);
        }
        m_fAlpha = t < kFadeIn ? t / kFadeIn : 1.0f;
        if (RowOver()) {
            Finish();
        }
    }

    // After a round: the texts fading in, the placings once the round is in (after rounds 1 and 2),
    // the end 20 frames after the table was shown its time.
    void RoundStep()
    {
        if (!Shows()) {
            return;
        }
        const int32_t mode = Mode();
        const float shown = mode == LEAGUE_MODE_FINAL ? kFinalShown : kRoundShown;
        m_fAlpha = m_fTimer < kFadeIn ? m_fTimer / kFadeIn : 1.0f;
        if ((mode == LEAGUE_MODE_ROUND_1 || mode == LEAGUE_MODE_ROUND_2) && !m_iPlacingShown && RoundDone()) {
            m_iPlacingShown = 1;
            ShowPlacings();
        }
        if (m_fTimer > shown + kFadeIn) {
            Finish();
        }
    }

    // What every working mode does each frame until the screen has finished (false once it has):
    // the league sound, the tabs, the one-shot starts, the detail list and the cells decided.
    bool Shows()
    {
        if (m_iDone) {
            return false;
        }
        const int32_t mode = Mode();
        // The league sound as the cursor reaches frame 20.
        if (CSprite* cursor = Main(M_NEXT_OWN); cursor != nullptr && mode <= LEAGUE_MODE_ROUND_2) {
            const float frame = cursor->IsVisible() ? cursor->GetFrame() : 0.0f;
            if (cursor->IsVisible() && frame >= 20.0f && m_fPrevCursorFrame < 20.0f) {
                SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/League_SE.adx", 2, 297, 512.0f, 0);
            }
            m_fPrevCursorFrame = frame;
        }
        SelectTab();
        // The one-shot starts loop their clip 2 once done; the message hides at its end.
        for (int32_t i = M_COLOR; i <= M_NEXT2_B; ++i) {
            CSprite* c = Main(i);
            if (c != nullptr && c->IsVisible() && c->GetClip() != 2 && c->IsEnd() != 0) {
                RunClip(c, 2, -1, 1);
            }
        }
        if (CSprite* msg = Main(M_MESSAGE); msg != nullptr && msg->IsVisible() && msg->IsEnd() != 0) {
            msg->SetVisible(0);
        }
        MakeDetail();
        if (mode != LEAGUE_MODE_FINAL || RoundTwoDone()) {
            const uint32_t changed = ReadCells(false);
            for (int32_t j = 0; j < 4 && mode < LEAGUE_MODE_FINAL; ++j) {
                if (changed >> j & 1u) {
                    ShowTotals(j);
                }
            }
        }
        return true;
    }

    void DeleteDetail()
    {
        delete m_pDetail;
        m_pDetail = nullptr;
    }

    // A touch on another tab than the current one brings it to the front.
    void SelectTab()
    {
        if (m_pDetail == nullptr || !TouchArea_HitTest(&m_Touch)) {
            return;
        }
        for (int32_t t = 0; t < 3; ++t) {
            if (TouchArea_IsHit(&m_Touch, kTabHits[t]) && t != m_iTab) {
                m_iTab = t;
                m_pDetail->SelectTab(t);
            }
        }
    }

    // The detail list, once the own VS of the round just played is decided: the rounds' kinds,
    // opponents and the played rounds' scores.
    void MakeDetail()
    {
        const int32_t mode = Mode();
        if (m_iDetailMade || mode < LEAGUE_MODE_START) {
            return;
        }
        if ((mode == LEAGUE_MODE_FINAL && !RoundTwoDone()) ||
            (mode >= LEAGUE_MODE_ROUND_1 && m_iCell[0][mode - LEAGUE_MODE_ROUND_1] < 0)) {
            return;
        }
        m_iDetailMade = 1;
        const int32_t played = mode - 1; // rounds played: 0-3
        for (int32_t r = 0; r < 3; ++r) {
            const int32_t scores[2] = {League_ShownScore(m_iCellScore[0][r][0]),
                                       League_ShownScore(m_iCellScore[0][r][1])};
            LeagueDetail_SetTab(r, Game_GetVsQuizKind(r), m_iRow[r + 1], r < played ? scores : nullptr);
        }
        LeagueDetail_SetPlayers();
        m_pDetail = new CV2LeagueDetailList(played, kDetailPriority, kDetailLayer, m_iRow[0]);
        m_iTab = mode == LEAGUE_MODE_START ? 0 : mode == LEAGUE_MODE_ROUND_1 ? 1 : 2;
    }

    void Finish()
    {
        m_iDone = 1;
        if (Mode() <= LEAGUE_MODE_ROUND_2 && m_iNextVsMarker >= 0) {
            m_iHidden = 1;
            results::ClearSeatAvatars();
        }
    }

    static const ScreenPhase<CLeague> kModes[5];
};

// Each mode's step: the start ends its frames after its table was set; the rounds' modes read the
// screen's own timer (held while the round's VS are not in).
const ScreenPhase<CLeague> CLeague::kModes[] = {
    {LEAGUE_MODE_OPEN, "open", 0.0f, LEAGUE_MODE_START, &CLeague::Open},
    {LEAGUE_MODE_START, "the league's start", kStartEnd, LEAGUE_MODE_START, &CLeague::StartStep},
    {LEAGUE_MODE_ROUND_1, "after round 1", 0.0f, LEAGUE_MODE_ROUND_1, &CLeague::RoundStep},
    {LEAGUE_MODE_ROUND_2, "after round 2", 0.0f, LEAGUE_MODE_ROUND_2, &CLeague::RoundStep},
    {LEAGUE_MODE_FINAL, "the final wait", 0.0f, LEAGUE_MODE_FINAL, &CLeague::RoundStep},
};

} // namespace

int32_t League_ShownScore(int32_t stored)
{
    const int32_t v = stored > 32768 ? stored - 65536 : stored;
    return std::clamp(v, -kScoreMax, kScoreMax);
}

int32_t League_Create(PnTask* parent, int32_t type) { return CLeague::Create(parent, type) != nullptr ? 1 : 0; }

int32_t League_IsEnd() { return CLeague::IsDone() ? 1 : 0; }

int32_t League_Delete()
{
    if (CLeague::Get() == nullptr) {
        return 0;
    }
    CLeague::Delete();
    return 1;
}

int32_t League_GetMode() { return CLeague::Get() != nullptr ? CLeague::Get()->Mode() : -1; }
const CV2LeagueDetailList* League_GetDetailList()
{
    return CLeague::Get() != nullptr ? CLeague::Get()->m_pDetail : nullptr;
}
float League_GetTimer() { return CLeague::Get() != nullptr ? CLeague::Get()->m_fTimer : -1.0f; }
const CSprite* League_GetRowSprite(int32_t row, int32_t item)
{
    CLeague* league = CLeague::Get();
    return league != nullptr && row >= 0 && row < 4 ? league->m_Rows[row].GetSprite(item) : nullptr;
}
