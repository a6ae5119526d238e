// answertable.cpp -- the answer-table display manager: the four seats' tables by match kind, the
// monitor page a touch on a table switches, the life sounds and the doubles pair totals
#include "displays/widgets/answertable.h"

#include <algorithm>
#include <cstdio>

#include "app/debuglog.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/qualifystate.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/internal/answertableobj.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/tutorialstate.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "host/log/vqlog.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// The one live manager. The constructor registers it here, and both the destructor and
// delete_TableDspMgr clear it; the free functions below test it before they use it.
TableDspMgr* g_pMgr = nullptr;

constexpr int32_t kModeRoundEnd = 17;
constexpr char kDefaultName[] = "ＴＯＶＩ";
constexpr int32_t kNoBoard = 522;
// The page after each page on a touch (doubles count 0-3 instead).
constexpr int32_t kNextPage[9] = {1, 6, 3, 4, 5, 7, 2, 8, 0};

// Both ends count. The result decides whether a touch on page 4 goes to page 5 or skips it.
bool FourPlayerKind(int32_t kind) { return kind >= 16 && kind <= 28; }

bool Doubles() { return Game_GetGameType() == GAMETYPE_DOUBLES; }
// A doubles match at its round's end: the tables keep the final page.
bool DoublesRoundEnd() { return Doubles() && GameMgr2_GetMode() == kModeRoundEnd; }

// The seat's table, null for a seat outside 0-3 (checked before the array is indexed).
CAnswerTable* TableOf(int32_t seat) { return g_pMgr != nullptr ? g_pMgr->Table(seat) : nullptr; }

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

} // namespace

TableDspMgr* TableDspMgr_Get() { return g_pMgr; }

// Pure function of its arguments, so the page order can be checked without a manager. A negative
// page, the state before any page was shown, counts as page 1: the first touch then gives 6, or 2
// in doubles.
int32_t TableDspMgr_NextPage(int32_t page, int32_t doubles, int32_t round, int32_t fourPlayerKind)
{
    if (page < 0) {
        page = 1;
    }
    if (doubles) {
        int32_t next = page + 1 > 3 ? 0 : page + 1;
        // From round index 2 on, page 3 is left out of the cycle: page 2 gives next 3, which
        // becomes 0. In the earlier rounds 2 goes to 3 and 3 wraps to 0.
        if (round >= 2 && next >= 3) {
            next = 0;
        }
        return next;
    }
    // A page beyond the array is read as page 0 rather than indexing past its end.
    int32_t next = kNextPage[page >= 0 && page < 9 ? page : 0];
    // Page 5 belongs to the four-player kinds. For another kind its own successor is taken
    // instead, so page 4 leads to 7.
    if (!fourPlayerKind && next == 5) {
        next = kNextPage[5];
    }
    return next;
}

// The digit and wall sprites' bank stays while the manager lives.
TableDspMgr::TableDspMgr(PnTask* parent) : PnTask(parent)
{
    DataBankMgr_ReqLoad("v2_tablescore", 0, 0);
    g_pMgr = this;
}

TableDspMgr::~TableDspMgr()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        KillTable(seat);
    }
    // Balances the constructor's load request, after the tables have been told to go.
    DataBankMgr_ReqFree("v2_tablescore", 0);
    // delete_TableDspMgr clears the pointer itself, so by now it may already name a newer manager;
    // that registration must stay.
    if (g_pMgr == this) {
        g_pMgr = nullptr;
    }
}

// The seat is not checked here, so callers must pass 0-3. Clearing the entry lets a second call do
// nothing and lets NewTables fill the seat again.
void TableDspMgr::KillTable(int32_t seat)
{
    if (m_pTables[seat] != nullptr) {
        m_pTables[seat]->Kill();
        m_pTables[seat] = nullptr;
    }
}

// The page is shared by the four monitors, so a reset asked for one seat turns them all back. From
// page 0 the next touch goes to 1, whereas from the starting negative page it goes to 6. The
// doubles flag set here is dropped by TouchPage once the mode leaves the round's end.
void TableDspMgr::ResetMonitorPage()
{
    m_iMonitorPage = 0;
    if (DoublesRoundEnd()) {
        m_iDoublesFinal = 1;
    }
}

// A table that already exists is kept as it was built, even when the new kind differs. To change
// the kind of existing tables, call DeleteTables first, as TableDspMgr_RestoreMatchTables does.
// Kind and count are recorded for that later rebuild.
void TableDspMgr::NewTables(int32_t kind, int32_t count)
{
    m_iTableMode = kind;
    m_iMatchKind = kind;
    m_iMatchCount = count;
    for (int32_t seat = 0; seat < 4; seat++) {
        if (kind == 0) {
            // Two-player matches keep two seats, so tables left on the others by an earlier kind
            // are removed.
            if (seat != Game_GetMyMemberNo() && seat != Game_GetRivalSeat()) {
                KillTable(seat);
            } else if (m_pTables[seat] == nullptr) {
                m_pTables[seat] = new CAnswerTable(this, seat, 0, 0);
            }
        } else if (m_pTables[seat] == nullptr) {
            // Survival and doubles tables start from page 0; two-player and four-player tables
            // leave the current page alone.
            if (kind >= 2) {
                ResetMonitorPage();
            }
            // The count means lives, so it is passed on for survival and is 0 for the other kinds.
            m_pTables[seat] = new CAnswerTable(this, seat, kind, kind == 2 ? count : 0);
        }
    }
}

// Builds tables from given part ids instead of the players' own. It sets the draw mode but leaves
// m_iMatchKind and m_iMatchCount untouched, so the match's tables can still be restored
// afterwards.
void TableDspMgr::NewTablesTest(int32_t kind, const int32_t given[TABLEPARTS_NUM])
{
    m_iTableMode = kind;
    for (int32_t seat = 0; seat < 4; seat++) {
        int32_t ids[TABLEPARTS_NUM];
        for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
            ids[p] = given[p];
        }
        // In a four-player set, seats 1-3 with back board id 0 get kNoBoard, while seat 0 keeps
        // the 0. The change is made in the seat's own copy of the ids.
        if (kind == 1 && seat >= 1 && ids[TABLEPARTS_BACKBOARD] == 0) {
            ids[TABLEPARTS_BACKBOARD] = kNoBoard;
        }
        if (kind == 0 && seat != Game_GetMyMemberNo() && seat != Game_GetRivalSeat()) {
            KillTable(seat);
            continue;
        }
        if (m_pTables[seat] == nullptr) {
            if (kind >= 2) {
                ResetMonitorPage();
            }
            m_pTables[seat] = new CAnswerTable(this, seat, ids, kDefaultName, kind, 0, nullptr);
        }
    }
}

void TableDspMgr::DeleteTables()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        KillTable(seat);
    }
}

int32_t TableDspMgr::IsReady() const
{
    DebugLog("[TableDspMgr_IsReady]IsReady");
    // An empty seat does not count against readiness, so a manager without tables answers 1.
    for (CAnswerTable* t : m_pTables) {
        if (t != nullptr && !t->IsReady()) {
            return 0;
        }
    }
    return 1;
}

void TableDspMgr::DrawTables()
{
    for (CAnswerTable* t : m_pTables) {
        if (t != nullptr) {
            // The mode passed is the manager's current one, not the kind the table was built with;
            // TableDspMgr_SetDisplayMode can therefore place four-player tables as doubles boards.
            t->DrawTable(m_iTableMode);
        }
    }
}

// The touch is handled before the monitors are updated, so a page switched in this frame reaches
// the tables in the same frame.
void TableDspMgr::Update()
{
    // One word shared by the tables, taken by reference so that the reset below clears the
    // original. Two tables losing lives in one frame set the same bit and give one sound.
    int32_t& flags = AnswerTable_LifeFlags();
    if (flags & TABLE_LIFE_TAKEN) {
        PlaySe("se/510_life_bossyu.adx", 157);
    }
    if (flags & TABLE_LIFE_GIVEN) {
        PlaySe("se/510_life_haifu.adx", 158);
    }
    // Without this the life sounds would start again on each frame.
    flags = 0;
    TouchPage();
    if (Doubles()) {
        PairTotals();
    }
    for (CAnswerTable* t : m_pTables) {
        if (t != nullptr) {
            t->UpdateMonitor(m_iMonitorPage);
        }
    }
}

// The quiz kinds whose screens move a seat's table aside (right by a screen) while its seat is
// flagged, and those whose split views keep it to its position's quarter.
constexpr int32_t kShiftKinds[] = {16, 18, 20, 21, 22, 24, 28};
constexpr int32_t kQuarterKinds[] = {19, 25};
// Added to the seat's display position, so positions 0-3 read slots 97-100.
constexpr int32_t kSplitSlot = 97;

template <size_t N>
static bool OneOf(const int32_t (&kinds)[N], int32_t kind)
{
    for (int32_t k : kinds) {
        if (k == kind) {
            return true;
        }
    }
    return false;
}

// The table's touch area: the screen rectangle of two corners of the podium, taken through the
// table's last model matrix and projected with its layer's camera into the viewport of layer 61;
// *shift is what the current quiz kind moves it right by. false when the layer has no camera.
static bool TouchArea(const CAnswerTable* t, float* x0, float* y0, float* x1, float* y1, float* shift)
{
    // A negative layer means none was set on the table, and the default layer 49 is used.
    const int32_t layer = t->GetDrawLayer() >= 0 ? t->GetDrawLayer() : 49;
    const HyEnv* env = DrawLayer_Get(layer);
    const HyEnv* view = DrawLayer_Get(61);
    if (env == nullptr || env->m_pCamera == nullptr || view == nullptr || view->m_pScreen == nullptr) {
        return false;
    }
    static const jbVector kCorners[2] = {{-7.0f, 25.4f, -5.0f}, {14.0f, -8.0f, 0.0f}};
    float x[2] = {}, y[2] = {};
    for (int32_t k = 0; k < 2; k++) {
        // Projection may swap which corner is left or upper, so the edges are sorted with min and
        // max after the loop.
        jbVector4 w;
        jbTransformPoint(&w, &t->m_LastMatrix, &kCorners[k]);
        const jbVector p = {w.x, w.y, w.z};
        env->m_pCamera->ProjectPoint(&p, &x[k], &y[k], view->m_pScreen); // off-screen corners count too
    }
    *x0 = std::min(x[0], x[1]);
    *x1 = std::max(x[0], x[1]);
    *y0 = std::min(y[0], y[1]);
    *y1 = std::max(y[0], y[1]);
    *shift = 0.0f;
    // Seat and position differ: the seat indexes the tables, while the position picks the seat
    // flag, the split slot and the screen quarter.
    const int32_t kind = GameMgr2_GetQuizKind();
    const int32_t pos = Game_MemberNoToPos(t->m_iSeat);
    // Shifting and clipping exclude each other. Clipping keeps position 2 within x 512-768. An
    // area wholly outside its quarter ends with its left edge beyond its right one, and no touch
    // can match it.
    if (OneOf(kShiftKinds, kind) && QuizScreen_GetSeatFlag(pos)) {
        *shift = 1024.0f;
    } else if (OneOf(kQuarterKinds, kind) && ScrDspMgr_GetSlotState(kSplitSlot + pos) == 1) {
        *x0 = std::max(*x0, 256.0f * float(pos));
        *x1 = std::min(*x1, 256.0f * float(pos + 1));
    }
    return true;
}

// The eight floats are two rectangles, each as left, top, right, bottom with the edges included.
// With a second rectangle of 400, 350, 500, 450, a touch at 450, 400 is on an avatar.
static bool OnAvatar(float x, float y)
{
    float r[8];
    if (!ChrMgr_GetTouchExclusion(r)) {
        return false;
    }
    for (int32_t k = 0; k < 2; k++) {
        if (x >= r[4 * k] && x <= r[4 * k + 2] && y >= r[4 * k + 1] && y <= r[4 * k + 3]) {
            return true;
        }
    }
    return false;
}

void TableDspMgr::TouchPage()
{
    const int32_t type = Game_GetGameType();
    if ((type != GAMETYPE_FOUR && type != GAMETYPE_DOUBLES && type != GAMETYPE_SHOP4P) || Tutorial_IsQuizShown()) {
        return;
    }
    // Runs on each frame that gets this far, before the touch is read, so the final-page flag
    // falls without anyone touching the panel.
    if (type == GAMETYPE_DOUBLES && GameMgr2_GetMode() != kModeRoundEnd) {
        m_iDoublesFinal = 0;
    }
    float pos[4] = {};
    // While a qualifying result blocks touches the panel is not even asked for a position.
    if (!QualifyResult_AllowsTouch() || !TouchPanel_GetPos(pos)) { // a touch began this frame
        return;
    }
    bool hit = false;
    for (CAnswerTable* t : m_pTables) {
        if (t == nullptr) {
            continue;
        }
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, shift = 0.0f;
        const bool area = TouchArea(t, &x0, &y0, &x1, &y1, &shift);
        // The shift is applied to both sides: an area from x 340 to 585 becomes 1364 to 1609, out
        // of reach on a 1024-wide screen. An area whose top edge is at or above the screen's top
        // takes no touch.
        if (area && pos[0] >= x0 + shift && pos[0] <= x1 + shift && pos[1] >= y0 && pos[1] <= y1 && y0 > 0.0f) {
            hit = true;
        }
        // A touch on an avatar or a running round-point sequence holds the page.
        const bool avatar = hit && OnAvatar(pos[0], pos[1]);
        const bool adding = hit && t->IsAddRunning();
        if (VqTouchLog()) { // each table's area and what held the page
            std::fprintf(stderr, "answer table %d: touch at %d,%d area %s %d,%d-%d,%d shift %d%s%s%s\n", t->m_iSeat,
                         int32_t(pos[0]), int32_t(pos[1]), area ? "at" : "none", int32_t(x0), int32_t(y0), int32_t(x1),
                         int32_t(y1), int32_t(shift), hit ? " hit" : "", avatar ? ", held: on an avatar" : "",
                         adding ? ", held: round points adding" : "");
        }
        if (avatar || adding) {
            hit = false;
        }
    }
    if (!hit) {
        return;
    }
    const int32_t before = m_iMonitorPage;
    // One step per touch, however many tables the position falls on, since the page is changed
    // after the loop.
    m_iMonitorPage = TableDspMgr_NextPage(m_iMonitorPage, type == GAMETYPE_DOUBLES, GameMgr2_GetRound(),
                                          FourPlayerKind(GameMgr2_GetQuizKind()));
    if (VqTouchLog()) {
        std::fprintf(stderr, "answer tables: monitor page %d -> %d\n", before, m_iMonitorPage);
    }
    if (m_iMonitorPage != before) {
        PlaySe("se/446_info_switch.adx", 101);
    }
}

// A pair's total is what the two members' score plates of the quiz screen show, while both are up.
void TableDspMgr::PairTotals()
{
    // Pair 0 is seats 0 and 1, pair 1 is seats 2 and 3. Plates showing 30 and 12 put 42 on both
    // tables of the pair.
    for (int32_t pair = 0; pair < 2; pair++) {
        const int32_t a = pair * 2, b = pair * 2 + 1;
        const CNamePlateV2* plates[2] = {ScrDspMgr_FindNamePlate(a, 1), ScrDspMgr_FindNamePlate(b, 1)};
        // With either plate missing or not ready the pair is skipped, and its tables keep the
        // total they last showed.
        if (plates[0] == nullptr || plates[1] == nullptr || !plates[0]->IsReady() || !plates[1]->IsReady()) {
            continue;
        }
        const int32_t total = plates[0]->m_iScoreShown + plates[1]->m_iScoreShown;
        for (int32_t seat : {a, b}) {
            if (m_pTables[seat] != nullptr) {
                m_pTables[seat]->SetPairScore(total);
            }
        }
    }
}

// ======================================================================= free functions

void new_TableDspMgr(PnTask* parent)
{
    if (g_pMgr == nullptr) {
        // The result is not stored because the constructor registers the manager in g_pMgr. The
        // test above keeps a second call from replacing a live one.
        new TableDspMgr(parent);
        DebugLog("new_TableDspMgr");
    }
}

void delete_TableDspMgr()
{
    if (g_pMgr != nullptr) {
        g_pMgr->Kill();
        // Cleared at once, so later calls find no manager whenever the killed task is actually
        // destroyed.
        g_pMgr = nullptr;
    }
    DebugLog("delete_TableDspMgr");
}

void TableDspMgr_NewTables(int32_t kind, int32_t count)
{
    if (g_pMgr != nullptr) {
        g_pMgr->NewTables(kind, count);
        DebugLog("TableDspMgr_NewTables");
    }
}

void TableDspMgr_NewTables_TEST(int32_t kind, int32_t main, int32_t mark, int32_t back, int32_t mainBoard,
                                int32_t backBoard)
{
    if (g_pMgr != nullptr) {
        // The order here must match the TABLEPARTS indices, since NewTablesTest picks the back
        // board out by its index.
        const int32_t ids[TABLEPARTS_NUM] = {main, mark, back, mainBoard, backBoard};
        g_pMgr->NewTablesTest(kind, ids);
        DebugLog("TableDspMgr_NewTables_TEST");
    }
}

void TableDspMgr_DeleteTables()
{
    if (g_pMgr != nullptr) {
        g_pMgr->DeleteTables();
        DebugLog("TableDspMgr_DeleteTables");
    }
}

void TableDspMgr_RestoreMatchTables()
{
    // A negative kind means TableDspMgr_NewTables has not run yet, so there is no match set to
    // bring back.
    if (g_pMgr != nullptr && g_pMgr->m_iMatchKind >= 0) {
        // Needed first, because NewTables would otherwise keep the tables now standing.
        g_pMgr->DeleteTables();
        g_pMgr->NewTables(g_pMgr->m_iMatchKind, g_pMgr->m_iMatchCount);
        DebugLog("TableDspMgr_RestoreMatchTables");
    }
}

// Without a manager there is nothing to load, so a caller waiting for 1 is not held up.
int32_t TableDspMgr_IsReady() { return g_pMgr != nullptr ? g_pMgr->IsReady() : 1; }

void TableDspMgr_SetScore(int32_t seat, int32_t score)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->SetScore(score);
        DebugLog("TableDspMgr_SetScore");
    }
}

void TableDspMgr_SetRank(int32_t seat, int32_t rank)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->SetRank(rank);
        DebugLog("TableDspMgr_SetRank");
    }
}

void TableDspMgr_SetRankSleep(int32_t flag)
{
    if (g_pMgr == nullptr) {
        return;
    }
    // Reaches the tables that exist at this moment; one built later does not receive the flag from
    // here.
    for (CAnswerTable* t : g_pMgr->m_pTables) {
        if (t != nullptr) {
            t->m_iRankSleep = flag;
        }
    }
    DebugLog("TableDspMgr_SetRankSleep");
}

void TableDspMgr_SetRoundPoint(int32_t seat, int32_t value)
{
    if (CAnswerTable* t = TableOf(seat)) {
        g_pMgr->ResetMonitorPage();
        t->SetRoundPoint(value);
        DebugLog("TableDspMgr_SetRoundPoint");
    }
}

// The total is the value to end on and added is the part counted in. Total 2 with added -3 starts
// at 5 and shows 4, 3, 2. The page is reset first, and TouchPage then refuses a switch while a
// touched table's sequence runs.
void TableDspMgr_AddRoundPoint(int32_t seat, int32_t total, int32_t added, int32_t bonus)
{
    if (CAnswerTable* t = TableOf(seat)) {
        g_pMgr->ResetMonitorPage();
        t->StartAddSequence(total, added, bonus);
        DebugLog("TableDspMgr_AddRoundPoint");
    }
}

// Seat -1 addresses all the tables; other values outside 0-3 are turned away before the loop.
void TableDspMgr_SetWallEffect(int32_t seat, int32_t type, int32_t kind)
{
    if (g_pMgr == nullptr || seat < -1 || seat > 3) {
        return;
    }
    for (int32_t s = 0; s < 4; s++) {
        if ((seat == -1 || seat == s) && g_pMgr->m_pTables[s] != nullptr) {
            g_pMgr->m_pTables[s]->SetWallEffect(type, kind);
        }
    }
    DebugLog("TableDspMgr_SetWallEffect");
}

// Differs from TableDspMgr_InitPoint in the last argument of SetLives: 0 animates the change to
// the new count, 1 sets it at once.
void TableDspMgr_SetPoint(int32_t seat, int32_t lives)
{
    if (CAnswerTable* t = TableOf(seat)) {
        g_pMgr->ResetMonitorPage();
        t->SetLives(lives, 0);
    }
}

void TableDspMgr_InitPoint(int32_t seat, int32_t lives)
{
    if (CAnswerTable* t = TableOf(seat)) {
        g_pMgr->ResetMonitorPage();
        t->SetLives(lives, 1);
    }
}

void TableDspMgr_HoldLives(int32_t seat)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->HoldLives();
    }
}
void TableDspMgr_SetLifeOut(int32_t member) { TableDspMgr_HoldLives(member); }

// Goes to all the tables, but one whose lives are held by TableDspMgr_HoldLives does not play the
// animation.
void TableDspMgr_PlayLifeLoss(int32_t n)
{
    if (g_pMgr == nullptr) {
        return;
    }
    for (CAnswerTable* t : g_pMgr->m_pTables) {
        if (t != nullptr) {
            t->PlayLifeLoss(n);
        }
    }
}

// The word every table's draw takes as its mode: the qualifying-result cameras set 3 while they run
// and 0 when one stops.
void TableDspMgr_SetDisplayMode(int32_t mode)
{
    if (g_pMgr != nullptr) {
        g_pMgr->m_iTableMode = mode;
    }
}

// Unlike TableDspMgr_ResetMonitorPage this leaves the monitor page where it is; it touches just
// the draw mode and the final-page flag.
void TableDspMgr_PrepareForGame()
{
    if (g_pMgr != nullptr) {
        g_pMgr->m_iTableMode = 0;
        if (DoublesRoundEnd()) {
            g_pMgr->m_iDoublesFinal = 1;
        }
    }
}

void TableDspMgr_PlayLifeFull(int32_t seat)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->PlayLifeFull();
    }
}

void TableDspMgr_SetDropOut(int32_t seat)
{
    if (CAnswerTable* t = TableOf(seat)) {
        g_pMgr->ResetMonitorPage();
        t->SetDropOut();
    }
}

void TableDspMgr_SetPairScore(int32_t seat, int32_t value)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->SetPairScore(value);
    }
}

void TableDspMgr_ResetMonitorPage()
{
    if (g_pMgr != nullptr) {
        g_pMgr->ResetMonitorPage();
    }
}

void TableDspMgr_SetLightSet(int32_t set)
{
    if (g_pMgr != nullptr) {
        g_pMgr->m_iLightSet = set;
    }
}

void TableDspMgr_SetDrawLayer(int32_t seat, int32_t layer)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->SetDrawLayer(layer);
    }
}

// The -1 for a missing table needs no separate handling where a negative layer already stands for
// none.
int32_t TableDspMgr_GetDrawLayer(int32_t seat)
{
    const CAnswerTable* t = TableOf(seat);
    return t != nullptr ? t->GetDrawLayer() : -1;
}

void TableDspMgr_DrawTables()
{
    if (g_pMgr != nullptr) {
        g_pMgr->DrawTables();
    }
}

void TableDspMgr_SetOverlayHidden(int32_t seat, int32_t flag)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->m_iOverlayHidden = flag;
    }
}

void TableDspMgr_SetCutInMode(int32_t seat, int32_t flag)
{
    if (CAnswerTable* t = TableOf(seat)) {
        t->m_iCutIn = flag;
    }
}

// Points into the table itself, so the matrix changes with later draws and must not be kept past
// the table's deletion.
const jbMatrix* TableDspMgr_GetTableMatrix(int32_t seat)
{
    const CAnswerTable* t = TableOf(seat);
    return t != nullptr ? &t->m_LastMatrix : nullptr;
}

// This and the next two accept their calls and change nothing in the tables.
void TableDspMgr_EndRound(int32_t) {}
void TableDspMgr_NotifyQuiz() {}
void TableDspMgr_NotifySeat(int32_t) {}
