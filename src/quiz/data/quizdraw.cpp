// quizdraw.cpp -- quiz preparation, start and end, question loading and the question draws
#include <cstdio>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/misc/namecheck.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "game/param/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/packfile.h"
#include "quiz/data/question.h"
#include "quiz/data/quizindex.h"
#include "quiz/data/quizmgr.h"

namespace {

// Slot number 2, position 0: the id handed out when a kind cannot be drawn or the last pass of
// LotQuiz finds nothing. LotQuiz leaves m_aCurIndex alone in that case; QuizMgr_QuizGetReady reads
// the record by id.
constexpr int32_t kFallbackId = 2000000;
// Redraws of recent or deleted questions in a row before one counts as a try.
constexpr int32_t kFreeRedraws = 1000;

// secondText is 1 where a question may carry a non-empty GetText1(); with 0 LotQuiz rejects such
// questions, except in formats 14 and 15.
struct DrawKind {
    int32_t secondText;
    int32_t format; // 0: the kind has no row and is never drawn
};
// Indexed by the kind LotQuiz gets, so the order of the rows is fixed and a new kind also needs
// the range check there widened. The format is the default, used when the caller passes -1 and no
// roll picks another.
const DrawKind kDrawKinds[45] = {
    {1, 4}, {0, 2}, {1, 1}, {0, 6}, {0, 2}, {0, 4},  {0, 2},  {0, 9}, {0, 10}, {0, 11}, {0, 4},  {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 4}, {0, 2},  {0, 11}, {0, 2}, {0, 9},  {0, 6},  {0, 4},  {0, 2},
    {0, 1}, {0, 2}, {0, 1}, {0, 1}, {0, 2}, {0, 12}, {0, 0},  {0, 0}, {0, 2},  {1, 2},  {0, 15}, {1, 17},
    {1, 4}, {0, 6}, {1, 4}, {1, 4}, {1, 9}, {0, 1},  {0, 15}, {0, 2}, {0, 1},
};

// The serial sits in bytes 4 to 7 of an index record, low byte first; putting it together bytewise
// works at any alignment.
uint32_t Serial(const uint8_t* r)
{
    return uint32_t(r[4]) | uint32_t(r[5]) << 8 | uint32_t(r[6]) << 16 | uint32_t(r[7]) << 24;
}

// Folds levels 0 to 5 onto 1 to 3, splitting the even steps by chance: 2 gives 1 or 2, 4 gives 2
// or 3. Other values pass through, so -1 (any level) survives.
int32_t LevelMap(int32_t l)
{
    switch (l) {
    case 0:
    case 1: return 1;
    case 2: return WzMisc::RandomPercent(50) ? 1 : 2;
    case 3: return 2;
    case 4: return WzMisc::RandomPercent(50) ? 2 : 3;
    case 5: return 3;
    default: return l;
    }
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Game type 5 draws by the event rates, every other type by the normal ones.
const QuizRateTable& RateTable(const CQuizMgr& m)
{
    return QuizMgr_Links().gameType() == 5 ? m.m_PackList.eventRate : m.m_PackList.quizRate;
}

// The index i is zero-based, one less than the slot number in a question id. An inactive slot
// counts as empty whatever its stored count.
int32_t ActiveCount(const CQuizMgr& m, int32_t i)
{
    const QuizSlotInfo& s = m.m_PackList.slots[i];
    return s.active ? s.count : 0;
}

// Sums the first 63 slots only. The last one, index 63, is drawn from by the special genre branch
// of DrawQuestionId and must stay out of the general draw, whose loops stop at 63 as well.
int32_t ActiveTotal(const CQuizMgr& m)
{
    int32_t n = 0;
    for (int32_t i = 0; i < 63; i++) {
        n += ActiveCount(m, i);
    }
    return n;
}

// True when the text holds at least one character of any of the given classes; a null text has
// none.
bool HasCharClass(const char* text, uint32_t classes)
{
    return text != nullptr && (QuizMgr_Links().charClasses(text) & classes) != 0;
}

} // namespace

// ---- recent questions and kanji keys

void CQuizMgr::AddRecent(uint32_t serial)
{
    // A ring of 8192 entries: the count keeps rising and its remainder picks the place, so the
    // oldest entry is overwritten. The last two digits of the serial are dropped, so 123401 and
    // 123499 both store 1234 and block each other.
    m_aRecent[m_iRecentCount % 8192] = int32_t(serial / 100);
    m_iRecentCount++;
}

int32_t CQuizMgr::IsRecent(uint32_t serial) const
{
    // Until the ring has filled once, only the entries written so far may be compared; the rest
    // hold no question.
    const int32_t n = m_iRecentCount < 8192 ? m_iRecentCount : 8192;
    for (int32_t i = 0; i < n; i++) {
        if (m_aRecent[i] == int32_t(serial / 100)) {
            return 1;
        }
    }
    return 0;
}

void CQuizMgr::AddKanjiKey(const char* key)
{
    // An empty key would say nothing about the question, so it takes no place in the ring of 64.
    if (key == nullptr || key[0] == 0) {
        return;
    }
    m_aKanjiKeys[m_iKanjiCount % 64] = key;
    m_iKanjiCount++;
}

int32_t CQuizMgr::IsKanjiKeyUsed(const char* key) const
{
    // A question without a key never counts as used, which lets it through the check in LotQuiz.
    if (key == nullptr || key[0] == 0) {
        return 0;
    }
    const int32_t n = m_iKanjiCount < 64 ? m_iKanjiCount : 64;
    for (int32_t i = 0; i < n; i++) {
        if (strcmp(m_aKanjiKeys[i].GetText(), key) == 0) {
            return 1;
        }
    }
    return 0;
}

// Returns the part between the first two bars of a choice's text: "a|bc|d" gives "bc", and "a|bc"
// gives "bc" too. Without a bar, or with fewer than two choices in the group, the key is empty.
// Mode -1 stands for the current sub mode.
std::string QuizMgr_GetKanjiKey(CQuizQuestion* q, int32_t mode)
{
    if (mode == -1) {
        mode = QuizMgr_Links().quizSubMode();
    }
    if (q == nullptr || q->CountChoices(0x30000) < 2) {
        return "";
    }
    // The order is reversed: mode 0 reads the second choice of the group, any other mode the
    // first.
    const char* text = q->GetChoiceInGroup(0x30000, mode != 0 ? 0 : 1)->GetText();
    const char* bar = strchr(text, '|');
    if (bar == nullptr) {
        return "";
    }
    const char* end = strchr(bar + 1, '|');
    return end != nullptr ? std::string(bar + 1, end) : std::string(bar + 1);
}

// ---- loading

int32_t CQuizMgr::LoadQuestion(int32_t id, CQuizQuestion* q, int32_t withImage)
{
    // An id is the slot number times 1000000 plus the position in the slot: 3000012 is position 12
    // of slot number 3. Number 99 is the news questions, which have a loader of their own.
    const int32_t slot = id / 1000000;
    if (slot == 99) {
        return LoadNewsQuestion(id, q);
    }
    if (q == nullptr || id < 0 || SlotFileNumber(slot) < 0) {
        return 0;
    }
    CPackFile f;
    if (!f.OpenRead(GetFilePath(slot, 0)) || !f.ReadQuestion(uint32_t(id % 1000000), q)) {
        return 0;
    }
    if (q->m_iImageNo >= 0 && withImage) {
        q->SetImage(QuizMgr_GetQuizImage(slot, q->m_iImageNo));
    } else {
        // A question object may be reused, so an image from an earlier load must not stay on it.
        q->ReleaseImage();
    }
    return 1;
}

int32_t QuizMgr_LoadQuestion(int32_t id, CQuizQuestion* q, int32_t withImage)
{
    return g_pQuizMgr != nullptr ? g_pQuizMgr->LoadQuestion(id, q, withImage) : 0;
}

// ---- preparation, start, end

int32_t QuizMgr_QuizGetReady(int32_t id, int32_t seed, int32_t kind, int32_t, int32_t last)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    // A task left over from the previous quiz is killed first, since the pointer is about to be
    // replaced.
    if (m->m_pQuizTask != nullptr) {
        DebugLog("[CQuizMgr::QuizGetReady] m_pQuizTask is not Empty!");
        m->m_pQuizTask->Kill();
        m->m_pQuizTask = nullptr;
    }
    m->m_iQuizKind = kind;
    // The record of the question about to be played replaces the one LotQuiz left, and its serial
    // enters the recent ring here, not at the draw. A question drawn but never prepared can
    // therefore be drawn again.
    if (QuizMgr_GetIndexRecord(m->m_aCurIndex, id)) {
        m->AddRecent(Serial(m->m_aCurIndex));
    }
    // Both modes' keys are stored, so a later draw of kind 29 avoids this question's key whichever
    // sub mode is then current.
    if (kind == 29) {
        CQuizQuestion q;
        if (m->LoadQuestion(id, &q, 0)) {
            m->AddKanjiKey(QuizMgr_GetKanjiKey(&q, 0).c_str());
            m->AddKanjiKey(QuizMgr_GetKanjiKey(&q, 1).c_str());
        }
    }
    m->m_pQuizTask = m->CreateQuizTask(kind, id, seed, last);
    m->m_iQuizEnded = 0;
    memset(m->m_aAccum, 0, sizeof(m->m_aAccum));
    // The new task is held with all its work skipped until QuizMgr_QuizStart clears the same
    // flags.
    if (m->m_pQuizTask != nullptr) {
        m->m_pQuizTask->OrTaskFlags(PNTASK_SKIP_ALL);
    }
    return 1;
}

// Needs QuizMgr_QuizGetReady before it: without a prepared task it logs, changes nothing and
// returns 0.
int32_t QuizMgr_QuizStart()
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    if (m->m_pQuizTask == nullptr) {
        DebugLog("[CQuizMgr::QuizStart] m_pQuizTask is Empty!");
        return 0;
    }
    m->m_iEvent1 = 0;
    m->m_pQuizTask->ClearTaskFlags(PNTASK_SKIP_ALL);
    m->ClearTaskFlags(0x0ED00000u);
    CpuParam_SetupQuiz(0);
    return 1;
}

int32_t QuizMgr_QuizEnd()
{
    if (g_pQuizMgr == nullptr) {
        return 0;
    }
    g_pQuizMgr->EndQuiz();
    return 1;
}

int32_t QuizMgr_IsQuizEnd() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_iQuizEnded : 0; }

int32_t QuizMgr_GetRandomSeed() { return g_pQuizMgr != nullptr ? int32_t(jbRandomInt(240000000u)) : 0; }

const uint8_t* QuizMgr_GetCurIndexRecord() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_aCurIndex : nullptr; }

// Reads the current question from its file again into a local object. The two outputs are written
// only on success, and the length is in bytes, not characters.
int32_t QuizMgr_GetCurQuestionReading(int32_t* attr2, int32_t* textBytes)
{
    CQuizQuestion q;
    if (g_pQuizMgr == nullptr || !g_pQuizMgr->LoadQuestion(g_pQuizMgr->m_iQuestionId, &q, 1)) {
        return 0;
    }
    *attr2 = q.m_iAttr2;
    *textBytes = q.GetText() != nullptr ? int32_t(strlen(q.GetText())) : 0;
    return 1;
}

void QuizMgr_AddRecentQuestion(uint32_t serial)
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->AddRecent(serial);
    }
}

int32_t QuizMgr_GetQuizLevel()
{
    // A running tutorial counts as level 0 whatever level is stored, which also affects the level
    // checks for kinds 27 and 37 in LotQuiz.
    if (g_pQuizMgr == nullptr || QuizMgr_Links().tutorialRunning()) {
        return 0;
    }
    return g_pQuizMgr->m_iQuizLevel;
}

// ---- ids

int32_t QuizMgr_IsValidQuizId(int32_t id, int32_t slotOnly)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    const int32_t slot = id / 1000000;
    const int32_t p = id - slot * 1000000;
    // News ids are accepted unchecked; they have no entry in the slot table.
    if (slot == 99) {
        return 1;
    }
    // This must come before the table access below, which uses slot - 1 as its index. Negative ids
    // end here too, as their slot number is 0 or less.
    if (slot < 1 || slot > 64 || p < 0) {
        return 0;
    }
    const QuizSlotInfo& s = m->m_PackList.slots[slot - 1];
    if (!s.defined || p >= (s.active ? s.count : 0)) {
        return 0;
    }
    // With slotOnly the position within the slot's count is enough; otherwise the index record
    // must be readable and the question not deleted.
    if (slotOnly) {
        return 1;
    }
    uint8_t r[16];
    return QuizMgr_GetIndexRecord(r, id) && !QuizMgr_IsDeletedQuestion(int32_t(Serial(r))) ? 1 : 0;
}

// Walks the records of all usable slots in order and returns the first match. 0 means not found
// and cannot be mistaken for an id, since those start at 1000000.
int32_t QuizMgr_GetQuestionIdBySerial(uint32_t serial)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    const CQuizIndexCache indexCopies; // every record of the slots: each file read once
    for (int32_t i = 0; i < 64; i++) {
        const QuizSlotInfo& s = m->m_PackList.slots[i];
        if (!s.defined || !m->IsSlotUsable(i) || !s.active || s.count <= 0) {
            continue;
        }
        for (int32_t p = 0; p < s.count; p++) {
            uint8_t r[16];
            const int32_t id = (i + 1) * 1000000 + p;
            if (QuizMgr_GetIndexRecord(r, id) && Serial(r) == serial) {
                return id;
            }
        }
    }
    return 0;
}

// ---- slot choice

int32_t CQuizMgr::ChooseSlotByRate(int32_t kind)
{
    // The rate tables have columns for kinds 0 to 39 only. For kinds 40 to 44 the result is -1,
    // and LotQuiz turns to ChooseSlotByCount.
    if (kind < 0 || kind > 39) {
        return -1;
    }
    const QuizRateTable* t = &RateTable(*this);
    if (QuizMgr_Links().gameType() == 5) {
        const int32_t a = QuizMgr_Links().eventArea();
        // In game type 5 an enabled area's own table takes the place of the general event table.
        if (a >= 0 && a <= 4 && m_PackList.areaEnabled[a]) {
            t = &m_PackList.areaRate[a];
        }
    }
    int64_t sum = 0;
    // Row 0 belongs to no slot and row r to slot index r - 1. Column 0 switches a row on, and the
    // kind's weight is in column 2 + kind.
    for (int32_t r = 0; r <= 64; r++) {
        const int32_t w = t->rows[r][2 + kind];
        if (t->rows[r][0] != 0 && w > 0 && (r == 0 || m_PackList.slots[r - 1].active)) {
            sum += w;
        }
    }
    if (sum <= 0) {
        return -1;
    }
    int64_t x = jbRandomInt(uint32_t(sum));
    int32_t r = 0;
    while (r <= 64) {
        const int32_t w = t->rows[r][2 + kind];
        if (t->rows[r][0] != 0 && x < w) {
            // Winning row 0 gives -1, which sends the caller to the draw by count. With weights 30
            // for row 0 and 70 for row 1, a draw of 45 passes row 0, leaves 15 and stops at row 1,
            // slot index 0.
            return r - 1;
        }
        x -= w;
        do {
            r++;
        } while (r <= 64 && !IsSlotUsable(r - 1));
    }
    return -1;
}

int32_t CQuizMgr::ChooseSlotByCount(int32_t kind)
{
    if (kind < 0 || kind > 39) {
        return -1;
    }
    const int32_t total = ActiveTotal(*this);
    if (total <= 0) {
        return -1;
    }
    const QuizRateTable& t = RateTable(*this);
    // The tries are capped because every slot with questions may be rated for this kind, and then
    // none would ever be accepted.
    for (int32_t n = 0; n < 9999; n++) {
        // The slots are laid end to end, so a slot's chance follows its number of questions. With
        // counts 100 and 50, a draw of 120 passes the first slot, leaves 20 and lands in the
        // second.
        int32_t x = WzMisc::MtRandom(total);
        int32_t s = 0;
        for (; s < 63; s++) {
            if (x < ActiveCount(*this, s)) {
                break;
            }
            x -= ActiveCount(*this, s);
        }
        // A slot with a switched-on row and a rate of 0 or more is left to ChooseSlotByRate; a
        // rate of 0 thus keeps it out of both draws. The + 1 skips row 0.
        const bool rated = t.rows[s + 1][0] != 0 && t.rows[s + 1][2 + kind] >= 0;
        if (!rated && IsSlotUsable(s)) {
            return s;
        }
    }
    return -1;
}

// A negative s draws from all of the first 63 slots, otherwise s is a zero-based slot index. -1
// reports that the given slot has no questions, and LotQuiz then lets go of that slot.
int32_t CQuizMgr::DrawQuestionId(int32_t special, int32_t s)
{
    int32_t id = -1;
    for (int32_t n = 0; n < 50000; n++) {
        const QuizSlotInfo& sp = m_PackList.slots[63];
        // The special genre takes its questions from the last slot, and s is ignored while that
        // slot is active.
        if (special && m_SpGenre.enabled && sp.active) {
            id = 64000000 + WzMisc::MtRandom(sp.count);
        } else if (s < 0) {
            const int32_t total = ActiveTotal(*this);
            if (total <= 0) {
                return 0;
            }
            int32_t x = WzMisc::MtRandom(total);
            for (int32_t i = 0; i < 63; i++) {
                if (x < ActiveCount(*this, i)) {
                    // What remains of x is the position within the slot, so one random number
                    // picks both and every question is equally likely.
                    id = (i + 1) * 1000000 + x;
                    break;
                }
                x -= ActiveCount(*this, i);
            }
        } else {
            if (s > 63 || !m_PackList.slots[s].active || m_PackList.slots[s].count <= 0) {
                return -1;
            }
            id = (s + 1) * 1000000 + WzMisc::MtRandom(m_PackList.slots[s].count);
        }
        if (IsSlotUsable(id / 1000000 - 1)) {
            break;
        }
    }
    return id;
}

// ---- the draw

int32_t CQuizMgr::LotQuiz(int32_t K, int32_t F, int32_t G, int32_t L, int32_t pass, int32_t B, int32_t E)
{
    // Lives for the whole call, as the loop below may look up thousands of records.
    const CQuizIndexCache indexCopies; // each index file read once per draw
    if (K == -1) {
        K = 41;
    }
    if (K < 0 || K > 44 || kDrawKinds[K].format == 0) {
        DebugLog("[CQuizMgr::LotQuiz] kind %d cannot be drawn", K);
        return kFallbackId;
    }
    // The arguments are rewritten below, but the retries at the end need them as given; a format
    // of -1, for instance, is rolled anew there.
    const int32_t F0 = F, G0 = G, L0 = L;
    const QuizMgrLinks& links = QuizMgr_Links();
    int32_t league = links.gameSequence() == 20 ? (links.ownLeagueGroup() & 0xFF) : links.gameLeague();
    if (league < 0 || league > 5) {
        DebugLog("This value is out of range!! %d, %d, %d", league, 0, 5);
        league = 0;
    }
    const int32_t gameLeague = links.gameLeague();
    // 0: no rule; 1: serials off the hundreds; 2: serials on the hundreds.
    int32_t divergence = 0;
    // The rate is the percentage of draws that ask for a serial off the hundreds; a negative rate
    // switches the rule off.
    if ((K == 0 || K == 16) && g_pGameParam != nullptr && g_pGameParam->QueDivergentRate_Tbl[league] >= 0) {
        divergence = WzMisc::RandomPercent(g_pGameParam->QueDivergentRate_Tbl[league]) ? 1 : 2;
    }
    // Genre 8 is a marker for the special genre, not a value to match. The genre really wanted
    // comes in E, and without one 9 accepts every genre.
    const bool special = G == 8;
    if (special) {
        G = E < 0 ? 9 : E;
    }
    int32_t soejiColumn = -1;
    if (K == 0 || K == 16 || K == 41) {
        soejiColumn = 0;
    } else if (K == 10 || K == 22) {
        soejiColumn = 1;
    } else if (K == 5) {
        soejiColumn = 2;
    }
    // The last pass (B is 1) drops this check so that it has more questions to find.
    const bool extraCheck = soejiColumn >= 0 && B == 0 && GameParam_GetQuizSoejiEnable(league, soejiColumn) != 0;
    if (K == 3 || K == 21 || K == 37) {
        G = 9;
        L = LevelMap(L);
    } else if (K == 29) {
        G = 9;
    }
    const int32_t def = kDrawKinds[K].format;
    if (F == -1) {
        auto roll = [](int32_t rate) { return WzMisc::RandomPercent(rate) != 0; };
        switch (K) {
        case 0:
        case 16:
            F = roll(special ? QuizMgr_GetSpGenreImageRate(K)
                             : GameParam_GetHayaoshi_AnsTypeLot(league, K == 0 ? 0 : 1))
                    ? 13
                    : def;
            break;
        case 2:
        case 24:
        case 41:
            if (special && QuizMgr_GetSpGenreImageRate(K) >= 0) {
                // The special genre's rate is the chance of format 7, while the general rate below
                // is the chance of format 1, so the two results stand in opposite order.
                F = roll(QuizMgr_GetSpGenreImageRate(K)) ? 7 : 1;
            } else {
                F = roll(GameParam_GetQuizChoicesRate2(K == 24 ? 2 : 1, league)) ? 1 : 7;
                if (K != 41 && m_iFormatOverride != 0) {
                    F = 15;
                }
            }
            break;
        case 3:
        case 21: {
            int32_t w6 = league > 5 ? 50 : GameParam_GetVisualAnsRatio(league, 0);
            int32_t w5 = league > 5 ? 50 : GameParam_GetVisualAnsRatio(league, 1);
            if (special) {
                w6 = 0;
            }
            // Keeps the random range above zero; format 5 wins then. Otherwise the weights share
            // the draw: w6 = 30 and w5 = 70 give format 6 for 30 values out of 100.
            if (w5 + w6 == 0) {
                w5 = 1;
                w6 = 0;
            }
            F = int32_t(jbRandomInt(uint32_t(w5 + w6))) < w6 ? 6 : 5;
            break;
        }
        case 4:
        case 28:
            F = roll(special ? QuizMgr_GetSpGenreImageRate(K)
                             : GameParam_GetCardDashGazouRate(Clamp(G, 0, 7), Clamp(L, 0, 5)))
                    ? 8
                    : 2;
            break;
        case 17:
            if (special) {
                F = roll(QuizMgr_GetSpGenreImageRate(17)) ? 8 : def;
            } else if (G != 9 && L >= 1 && L <= 5) {
                F = roll(GameParam_GetAmanojakuGazouRate(Clamp(G, 0, 7), league)) ? 8 : def;
            } else {
                F = def;
            }
            break;
        case 19:
            if (special) {
                F = roll(QuizMgr_GetSpGenreImageRate(19)) ? 8 : def;
            } else if (m_iFormatOverride == 1 || m_iFormatOverride == 2) {
                F = 14;
            } else if (G != 9 && L >= 1 && L <= 5 && roll(GameParam_GetTsumikasaneGazouRate(Clamp(G, 0, 7), league))) {
                F = 8;
            } else {
                F = def;
            }
            break;
        case 23: F = m_iFormatOverride == 1 || m_iFormatOverride == 2 ? 14 : def; break;
        case 26:
        case 27: F = m_iFormatOverride != 0 ? 15 : def; break;
        case 34: {
            const int32_t a = GameParam_GetW_BombQuizRatio(gameLeague, 0);
            const int32_t b = GameParam_GetW_BombQuizRatio(gameLeague, 1);
            // Both rates 0 would divide by zero: such a table asks for no bomb questions.
            F = a + b != 0 && roll(int32_t(int64_t(b) * 100 / (int64_t(a) + b))) ? 15 : 16;
            break;
        }
        case 42: F = roll(50) ? 15 : 16; break;
        default: F = def; break;
        }
    }
    // Questions of format 8 are looked for on the folded levels 1 to 3. Elsewhere level 0 is
    // raised to 1, except in format 4, which keeps it.
    if (F == 8) {
        L = LevelMap(L);
    } else if (F != 4 && L == 0) {
        L = 1;
    }
    // -1 switches the level test off, so format 7 accepts any level in place of 4 and 5.
    if (F == 7 && (L == 4 || L == 5)) {
        L = -1;
    }

    const int32_t total = QuizMgr_GetTotalCount(0);
    // Ordinary passes try a quarter of the question total, the last pass all of it: with 40000
    // questions, 10000 and then 40000 tries.
    const int32_t N = B == 1 ? total : total / 4;
    int32_t S = ChooseSlotByRate(K);
    // A slot won by rate is kept for the following tries; without one, roaming picks a slot by
    // count anew before each try.
    bool roaming = false;
    if (S < 0) {
        S = ChooseSlotByCount(K);
        roaming = true;
    }
    const bool needsReload = F == 5 || F == 6 || F == 7 || F == 8 || F == 12 || F == 13 || F == 14 || F == 15;
    int32_t freeRedraws = 0;
    for (int32_t t = 0; t < N;) {
        // After preSearchCount tries without a hit the search is widened one step at a time: first
        // the slot is dropped, then the level, then format 8 gives way to 2. Each step resets t
        // and cannot recur, so the loop still ends.
        if (t > m_PackList.preSearchCount) {
            bool restart = false;
            if (S >= 0 && !special) {
                S = -1;
                roaming = false;
                restart = true;
            } else if (F == 8) {
                if (L != -1) {
                    L = -1;
                } else {
                    F = 2;
                }
                restart = true;
            } else if ((F == 14 || F == 15) && L != -1) {
                L = -1;
                restart = true;
            }
            if (restart) {
                t = 0;
                continue;
            }
        }
        if (roaming) {
            S = ChooseSlotByCount(K);
        }
        int32_t id = DrawQuestionId(special, S);
        // For these formats, ids from slot numbers 2 and 3 are redrawn up to 19 times; after that
        // such an id is taken all the same.
        for (int32_t n = 1; needsReload && n < 20 && (id / 1000000 == 2 || id / 1000000 == 3); n++) {
            id = DrawQuestionId(special, S);
        }
        // The chosen slot is empty: go on over all slots, or give up if that was already the case.
        if (id == -1) {
            if (S < 0) {
                break;
            }
            S = -1;
            roaming = false;
            t++;
            continue;
        }
        uint8_t r[16];
        if (!QuizMgr_GetIndexRecord(r, id)) {
            t++;
            continue;
        }
        const uint32_t serial = Serial(r);
        if (IsRecent(serial) || QuizMgr_IsDeletedQuestion(int32_t(serial))) {
            // Redrawn for free, but a set of nothing else must still end.
            if (++freeRedraws >= kFreeRedraws) {
                freeRedraws = 0;
                t++;
            }
            continue;
        }
        freeRedraws = 0;
        t++;
        const int32_t format = r[8], genre = r[9], level = r[10];
        // These tests need only the index record, so they come before anything that loads the
        // question from its file. Level 255 is never drawn, and genre 9 or -1 matches all.
        if (format != F || (genre != G && G != 9 && G != -1) || level == 255 || (level != L && L >= 0 && L < 6)) {
            continue;
        }
        // Divergence 1 keeps serials such as 123401, 2 keeps those such as 123400. The rule is
        // given up after 2500 tries, so it cannot block a draw for good.
        if (divergence != 0 && t - 1 < 2500 && ((serial % 100 != 0) != (divergence == 1))) {
            continue;
        }
        CQuizQuestion q;
        bool loaded = false;
        // Several checks below need the question's text; the flag makes them share one successful
        // load per candidate.
        auto load = [&] {
            if (!loaded) {
                loaded = LoadQuestion(id, &q, 0) != 0;
            }
            return loaded;
        };
        bool ok = true;
        if (K == 5 || K == 10 || K == 22 || K == 36 || K == 39) {
            load();
            const int32_t chars = WzMisc::CountChars(q.GetText());
            // The length is counted in characters: 18 to 60, at least 40 for kind 36, and at most
            // 42 when the sub query gives 0. Kind 36 is then left with 40 to 42.
            ok = (K == 5 || K == 36 || links.isTypingText(q.GetText())) && q.GetText1()[0] == 0 && chars >= 18 &&
                 chars <= 60 && q.HasGroup(0x10000) && (K != 36 || chars >= 40) &&
                 (QuizMgr_SubQuery(13, 1, 0) != 0 || chars <= 42);
        }
        if (ok && extraCheck) {
            load();
            ok = links.isBasicKanaAnswer(&q, 1) || (q.GetText2()[0] == 0 && q.GetText3()[0] == 0);
        }
        if (ok && (K == 4 || K == 28 || K == 43) && format == 2) {
            load();
            ok = WzMisc::TrimSelectQuestion(q.GetText(), nullptr, 0) != 0;
            for (int32_t i = 0; ok && i < q.GetChoiceCount(); i++) {
                ok = !HasCharClass(q.GetChoice(i)->GetText(), 32 | 64 | 128 | 256);
            }
        }
        if (ok && K == 27 && F != 15) {
            load();
            ok = !(q.GetChoiceCount() <= 4 && QuizMgr_GetQuizLevel() == 2);
        }
        if (ok && K == 29) {
            load();
            // The key is compared for the current sub mode. G0 is used because G was set to 9
            // above: genre 0 needs flag bit 1 clear, any other genre bit 0.
            ok = !IsKanjiKeyUsed(QuizMgr_GetKanjiKey(&q, -1).c_str()) &&
                 (G0 != 0 ? (q.m_iFlags & 1) == 0 : (q.m_iFlags & 2) == 0);
        }
        if (ok && K == 37 && QuizMgr_GetQuizLevel() == 0) {
            load();
            // The limit is 4 bytes, not characters.
            ok = q.GetChoiceCount() > 0 && strlen(q.GetChoice(0)->GetText()) <= 4;
        }
        if (ok && !(kDrawKinds[K].secondText || F == 14 || F == 15)) {
            // A question that fails to load is rejected here too.
            ok = load() && q.GetText1()[0] == 0;
        }
        if (!ok) {
            continue;
        }
        // Keeps the record of the drawn question for QuizMgr_GetCurIndexRecord.
        memcpy(m_aCurIndex, r, sizeof(r));
        return id;
    }
    // The passes loosen in order: first the level and the special genre number go, then the genre,
    // with B set to 1. At most two more passes follow the first, and the fallback id ends the
    // chain.
    if (B == 1) {
        return kFallbackId;
    }
    if (E >= 0) {
        return LotQuiz(K, F0, G0, -1, pass, 0, -1);
    }
    if (L0 != -1) {
        return LotQuiz(K, F0, G0, -1, pass, 0, E);
    }
    return LotQuiz(K, F0, 9, -1, pass, 1, E);
}

int32_t QuizMgr_LotQuiz(int32_t kind, int32_t format, int32_t genre, int32_t level, int32_t pass, int32_t spGenre)
{
    return g_pQuizMgr != nullptr ? g_pQuizMgr->LotQuiz(kind, format, genre, level, pass, 0, spGenre) : 0;
}

int32_t QuizMgr_LotQuizSpGenre(int32_t kind, int32_t format, int32_t spGenre, int32_t level, int32_t pass)
{
    // Genre 8 makes LotQuiz take the genre from spGenre.
    return QuizMgr_LotQuiz(kind, format, 8, level, pass, spGenre);
}

int32_t CQuizQuestion::LoadTodaysQuiz(int32_t n)
{
    CQuizMgr* m = g_pQuizMgr;
    QuizTodaysCopy rec;
    if (m == nullptr || m->m_pTodaysQuiz == nullptr || !QuizMgr_Links().copyTodaysQuiz(m->m_pTodaysQuiz, n, &rec) ||
        !rec.valid) {
        return 0;
    }
    SetText(rec.question.c_str());
    const int32_t count = rec.threeChoices ? 3 : 2;
    SetChoiceCount(count);
    if (rec.threeChoices) {
        m_iAttr3 = 1;
    } else {
        m_iAttr3 = 7;
        m_iFlags = rec.flags;
    }
    SetSubText(rec.subTextKind != 0 ? rec.subText.c_str() : nullptr, rec.subTextKind == 3 ? 1 : 0);
    // The stored answer number counts from 1: 2 marks choice index 1. Zero or less marks the first
    // choice.
    const int32_t correct = rec.correct < 1 ? 0 : rec.correct - 1;
    for (int32_t i = 0; i < count; i++) {
        CQuizChoice* c = GetChoice(i);
        c->SetText(rec.choiceText[i].c_str());
        c->m_iImageNo = rec.imageNo[i];
        c->m_iImageSlot = rec.imageSlot[i];
        c->m_iValue = rec.value[i];
        c->m_uFlags = i == correct ? CQuizChoice::kCorrect : 0;
    }
    return 1;
}
