// quizdraw.cpp -- quiz preparation, start and end, question loading and the question draws
#include <cstdio>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/misc/namecheck.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/packfile.h"
#include "quizdata/question.h"
#include "quizdata/quizindex.h"
#include "quizdata/quizmgr.h"

namespace {

// Draws question ids for a quiz kind, loads questions, remembers recent ones and starts or ends
// the quiz task. LotQuiz takes the kind's row from kDrawKinds, settles format, genre and level,
// chooses a slot, then filters drawn ids by index record and by QuestionFits. An id is the slot
// number times 1000000 plus the position in the slot. PrepareQuestion enters the question in the
// recent list that later draws avoid, so it has to run between draws to hold back repeats.
constexpr int32_t kFallbackId = 2000000;
// Redraws of recent or deleted questions in a row before one counts as a try.
constexpr int32_t kFreeRedraws = 1000;

// How a kind picks the answer format a caller left open (-1).
enum class FormatRoll : uint8_t {
    Default,          // the row's format
    HayaoshiImage,    // 13 by the buzzer table's answer-type column (arg), else the row's format
    Choices,          // 1 or 7 by the choices table's row (arg)
    Visual,           // 6 or 5 by the visual answer ratio
    CardDashImage,    // 8 by the card-dash image rate of genre and level, else 2
    AmanojakuImage,   // 8 by the amanojaku image rate for a genre and a level 1-5
    TsumikasaneImage, // 8 by the tsumikasane image rate for a genre and a level 1-5
    BombRatio,        // 15 or 16 by the bomb ratio of the game league
    BombHalf,         // 15 or 16 with equal chance
};

// What the genre and level of a kind become before the draw.
enum class GenreRule : uint8_t {
    Asked,       // as asked
    Any,         // any genre
    AnyRemapped, // any genre; the level mapped onto the visual levels 1-3
};

// The question text a kind needs: none, a plain text of 18-60 characters (at least minChars) with
// an answer group, or the same that the typing panel can show.
enum class TextRule : uint8_t { None, Plain, Typing };

// Checks of a drawn question, by kind.
enum : uint8_t {
    CHECK_SELECT = 1,       // format 2: a select question whose choices are plain text
    CHECK_CHOICE_LEVEL = 2, // not four or fewer choices at quiz level 2 (format 15 excepted)
    CHECK_KANJI_KEY = 4,    // a kanji key not used yet, on the side the genre names
    CHECK_SHORT_ANSWER = 8, // at quiz level 0 a first choice of at most four bytes
};

// kDrawKinds is indexed by the kind number itself, so each row must stand at its own position,
// with empty rows filling the gaps.
struct DrawKind {
    int8_t secondText; // 1: a second question text is allowed
    int8_t format;     // 0: the kind has no row and is never drawn
    FormatRoll roll;
    int8_t rollArg;
    int8_t overrideFormat; // the format the format override forces (0: none)
    // Kind 19 goes to format 14 for overrides 1 and 2 but rolls as usual for 3; kind 24, with 0
    // here, goes to 15 for any nonzero override.
    int8_t overrideLow;    // 1: only override values 1 and 2 force it
    GenreRule genre;
    int8_t soejiColumn; // column of the answer-reading table, -1 none
    int8_t divergent;   // 1: the serial-divergence rule applies
    TextRule text;
    int8_t minChars;
    uint8_t checks;
};

using FR = FormatRoll;
using GR = GenreRule;
using TR = TextRule;
// clang-format off
const DrawKind kDrawKinds[45] = {
    //  2nd fmt roll                 arg ovr low genre            soeji div text       min checks
    {1, 4,  FR::HayaoshiImage,    0, 0,  0, GR::Asked,       0,  1, TR::None,    0, 0},                  // 0
    {0, 2,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 1
    {1, 1,  FR::Choices,          1, 15, 0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 2
    {0, 6,  FR::Visual,           0, 0,  0, GR::AnyRemapped, -1, 0, TR::None,    0, 0},                  // 3
    {0, 2,  FR::CardDashImage,    0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, CHECK_SELECT},       // 4
    {0, 4,  FR::Default,          0, 0,  0, GR::Asked,       2,  0, TR::Plain,   18, 0},                 // 5
    {0, 2,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 6
    {0, 9,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 7
    {0, 10, FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 8
    {0, 11, FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 9
    {0, 4,  FR::Default,          0, 0,  0, GR::Asked,       1,  0, TR::Typing,  18, 0},                 // 10
    {}, {}, {}, {}, {},                                                                                  // 11-15
    {1, 4,  FR::HayaoshiImage,    1, 0,  0, GR::Asked,       0,  1, TR::None,    0, 0},                  // 16
    {0, 2,  FR::AmanojakuImage,   0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 17
    {0, 11, FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 18
    {0, 2,  FR::TsumikasaneImage, 0, 14, 1, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 19
    {0, 9,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 20
    {0, 6,  FR::Visual,           0, 0,  0, GR::AnyRemapped, -1, 0, TR::None,    0, 0},                  // 21
    {0, 4,  FR::Default,          0, 0,  0, GR::Asked,       1,  0, TR::Typing,  18, 0},                 // 22
    {0, 2,  FR::Default,          0, 14, 1, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 23
    {0, 1,  FR::Choices,          2, 15, 0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 24
    {0, 2,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 25
    {0, 1,  FR::Default,          0, 15, 0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 26
    {0, 1,  FR::Default,          0, 15, 0, GR::Asked,       -1, 0, TR::None,    0, CHECK_CHOICE_LEVEL}, // 27
    {0, 2,  FR::CardDashImage,    0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, CHECK_SELECT},       // 28
    {0, 12, FR::Default,          0, 0,  0, GR::Any,         -1, 0, TR::None,    0, CHECK_KANJI_KEY},    // 29
    {}, {},                                                                                              // 30-31
    {0, 2,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 32
    {1, 2,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 33
    {0, 15, FR::BombRatio,        0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 34
    {1, 17, FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 35
    {1, 4,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::Plain,   40, 0},                 // 36
    {0, 6,  FR::Default,          0, 0,  0, GR::AnyRemapped, -1, 0, TR::None,    0, CHECK_SHORT_ANSWER}, // 37
    {1, 4,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 38
    {1, 4,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::Typing,  18, 0},                 // 39
    {1, 9,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 40
    {0, 1,  FR::Choices,          1, 0,  0, GR::Asked,       0,  0, TR::None,    0, 0},                  // 41
    {0, 15, FR::BombHalf,         0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 42
    {0, 2,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, CHECK_SELECT},       // 43
    {0, 1,  FR::Default,          0, 0,  0, GR::Asked,       -1, 0, TR::None,    0, 0},                  // 44
};
// clang-format on

uint32_t Serial(const uint8_t* r)
{
    // Bytes 4-7 are little-endian: 2C 01 00 00 gives 300. The casts come before the shifts so that
    // a high byte is not shifted into an int's sign bit.
    return uint32_t(r[4]) | uint32_t(r[5]) << 8 | uint32_t(r[6]) << 16 | uint32_t(r[7]) << 24;
}

// Folds levels 0-5 onto 1-3. Levels 2 and 4 lie between two targets and take either by an even
// roll, so repeated calls can differ; other values, such as -1 for any level, pass through.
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

const QuizRateTable& RateTable(const CQuizMgr& m)
{
    return QuizMgr_Links().gameType() == 5 ? m.m_PackList.eventRate : m.m_PackList.quizRate;
}

int32_t ActiveCount(const CQuizMgr& m, int32_t i)
{
    const QuizSlotInfo& s = m.m_PackList.slots[i];
    // An inactive slot counts as empty, so the walks that subtract these counts step over it and
    // stay in line with ActiveTotal.
    return s.active ? s.count : 0;
}

int32_t ActiveTotal(const CQuizMgr& m)
{
    int32_t n = 0;
    // Index 63, the special-genre slot, is left out; DrawQuestionId reaches it by its own branch.
    for (int32_t i = 0; i < 63; i++) {
        n += ActiveCount(m, i);
    }
    return n;
}

bool HasCharClass(const char* text, uint32_t classes)
{
    return text != nullptr && (QuizMgr_Links().charClasses(text) & classes) != 0;
}

} // namespace

// ---- recent questions and kanji keys

void CQuizMgr::AddRecent(uint32_t serial)
{
    // Serials are kept without their last two digits, so 12300 to 12399 share one entry and
    // drawing one holds back the others. The array is a ring: the 8193rd entry overwrites the
    // oldest.
    m_aRecent[m_iRecentCount % 8192] = int32_t(serial / 100);
    m_iRecentCount++;
}

int32_t CQuizMgr::IsRecent(uint32_t serial) const
{
    // Before the ring fills, only the entries written so far are compared.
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
    if (key == nullptr || key[0] == 0) {
        return;
    }
    m_aKanjiKeys[m_iKanjiCount % 64] = key;
    m_iKanjiCount++;
}

int32_t CQuizMgr::IsKanjiKeyUsed(const char* key) const
{
    // A question without a key is never treated as used.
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

std::string QuizMgr_GetKanjiKey(CQuizQuestion* q, int32_t mode)
{
    if (mode == -1) {
        mode = QuizMgr_Links().quizSubMode();
    }
    // Both choices of the group must exist; otherwise GetChoiceInGroup would fall back to the
    // question's first choice and the key would come from the wrong text.
    if (q == nullptr || q->CountChoices(0x30000) < 2) {
        return "";
    }
    // Mode 0 reads the second choice of the group and any other mode the first.
    const char* text = q->GetChoiceInGroup(0x30000, mode != 0 ? 0 : 1)->GetText();
    const char* bar = strchr(text, '|');
    if (bar == nullptr) {
        return "";
    }
    // The key stands between the first two bars: "a|key|b" gives "key". Without a second bar it
    // runs to the end of the text.
    const char* end = strchr(bar + 1, '|');
    return end != nullptr ? std::string(bar + 1, end) : std::string(bar + 1);
}

// ---- loading

int32_t CQuizMgr::LoadQuestion(int32_t id, CQuizQuestion* q, int32_t withImage)
{
    // Id 12000345 is position 345 of slot 12. Slot 99 stands for news questions, which have their
    // own loader.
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
        // A question object can be loaded again for another id, so an image from the earlier one
        // is dropped here.
        q->ReleaseImage();
    }
    return 1;
}

int32_t QuizMgr_LoadQuestion(int32_t id, CQuizQuestion* q, int32_t withImage)
{
    return g_pQuizMgr != nullptr ? g_pQuizMgr->LoadQuestion(id, q, withImage) : 0;
}

// ---- preparation, start, end

void CQuizMgr::PrepareQuestion(int32_t kind, int32_t id)
{
    m_iQuizKind = kind;
    // The record stays in m_aCurIndex for QuizMgr_GetCurIndexRecord; if it cannot be read, nothing
    // enters the recent list.
    if (QuizMgr_GetIndexRecord(m_aCurIndex, id)) {
        AddRecent(Serial(m_aCurIndex));
    }
    if (kind == QUIZKIND_KANJI) {
        CQuizQuestion q;
        if (LoadQuestion(id, &q, 0)) {
            // The keys of both sides are entered, so the question is held back whichever side is
            // asked next.
            AddKanjiKey(QuizMgr_GetKanjiKey(&q, 0).c_str());
            AddKanjiKey(QuizMgr_GetKanjiKey(&q, 1).c_str());
        }
    }
}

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
    g_pQuizMgr->EndQuizTask(); // the kind's sub object lives on through the round's questions
    return 1;
}

int32_t QuizMgr_IsQuizEnd() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_iQuizEnded : 0; }

// A readied quiz keeps the end flag clear until it ends.
int32_t QuizMgr_IsQuestionReady() { return g_pQuizMgr != nullptr && g_pQuizMgr->m_iQuizEnded == 0 ? 1 : 0; }

// The bound fits in int32_t, so the cast cannot turn the seed negative.
int32_t QuizMgr_GetRandomSeed() { return g_pQuizMgr != nullptr ? int32_t(jbRandomInt(240000000u)) : 0; }

const uint8_t* QuizMgr_GetCurIndexRecord() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_aCurIndex : nullptr; }

int32_t QuizMgr_GetCurQuestionReading(int32_t* attr2, int32_t* textBytes)
{
    // The question is loaded afresh into a local, and both outputs stay untouched when that fails.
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
    // Level 0 during the tutorial also brings in the short-answer check of QuestionFits and rules
    // out its level 2 check.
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
    // News ids are accepted before the slot tests, since slot 99 is not in the pack list.
    if (slot == 99) {
        return 1;
    }
    if (slot < 1 || slot > 64 || p < 0) {
        return 0;
    }
    const QuizSlotInfo& s = m->m_PackList.slots[slot - 1];
    // Positions count from 0, so a slot with 3 questions accepts 0 to 2; an inactive one accepts
    // none.
    if (!s.defined || p >= (s.active ? s.count : 0)) {
        return 0;
    }
    if (slotOnly) {
        return 1;
    }
    uint8_t r[16];
    // Only this full check reads the index record and consults the deleted questions.
    return QuizMgr_GetIndexRecord(r, id) && !QuizMgr_IsDeletedQuestion(int32_t(Serial(r))) ? 1 : 0;
}

int32_t QuizMgr_GetQuestionIdBySerial(uint32_t serial)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    const CQuizIndexCache indexCopies; // every record of the slots: each file read once
    // Unlike ActiveTotal, this search includes index 63, the special-genre slot. The first match
    // wins, and 0 can mean not found because ids start at 1000000.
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
    // Kinds 40-44 can be drawn but get -1 from both slot choosers, so LotQuiz draws them over all
    // active slots together.
    if (kind < 0 || kind > 39) {
        return -1;
    }
    const QuizRateTable* t = &RateTable(*this);
    if (QuizMgr_Links().gameType() == 5) {
        const int32_t a = QuizMgr_Links().eventArea();
        // An enabled event area replaces the general event table with its own.
        if (a >= 0 && a <= 4 && m_PackList.areaEnabled[a]) {
            t = &m_PackList.areaRate[a];
        }
    }
    int64_t sum = 0;
    // Row r belongs to slot index r - 1, with its switch in column 0 and the kind's weight in
    // column 2 + kind. Row 0 belongs to no slot: when it is picked the result is -1 and LotQuiz
    // turns to ChooseSlotByCount.
    for (int32_t r = 0; r <= 64; r++) {
        const int32_t w = t->rows[r][2 + kind];
        if (t->rows[r][0] != 0 && w > 0 && (r == 0 || m_PackList.slots[r - 1].active)) {
            sum += w;
        }
    }
    if (sum <= 0) {
        return -1;
    }
    // A weighted pick: with weights 30, 50 and 20, x = 60 fails against 30, leaves 30 and stops at
    // the second row.
    int64_t x = jbRandomInt(uint32_t(sum));
    int32_t r = 0;
    while (r <= 64) {
        const int32_t w = t->rows[r][2 + kind];
        if (t->rows[r][0] != 0 && x < w) {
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
    // The loop is bounded because every slot may be rated, which leaves nothing to return.
    for (int32_t n = 0; n < 9999; n++) {
        int32_t x = WzMisc::MtRandom(total);
        int32_t s = 0;
        for (; s < 63; s++) {
            if (x < ActiveCount(*this, s)) {
                break;
            }
            x -= ActiveCount(*this, s);
        }
        // Slots with a rate for this kind are left to ChooseSlotByRate. A weight of 0 counts as
        // rated, so it bars the slot here too; a negative weight or a switched-off row leaves it
        // in.
        const bool rated = t.rows[s + 1][0] != 0 && t.rows[s + 1][2 + kind] >= 0;
        if (!rated && IsSlotUsable(s)) {
            return s;
        }
    }
    return -1;
}

int32_t CQuizMgr::DrawQuestionId(int32_t special, int32_t s)
{
    int32_t id = -1;
    for (int32_t n = 0; n < 50000; n++) {
        const QuizSlotInfo& sp = m_PackList.slots[63];
        // The special genre wins over a given slot, but only while it is enabled and its slot is
        // active; otherwise the draw goes on as an ordinary one.
        if (special && m_SpGenre.enabled && sp.active) {
            id = 64000000 + WzMisc::MtRandom(sp.count);
        } else if (s < 0) {
            const int32_t total = ActiveTotal(*this);
            if (total <= 0) {
                return 0;
            }
            // Each question of the active slots has the same chance. With counts 10 and 5, x = 12
            // passes the first slot and leaves 2, giving id 2000002.
            int32_t x = WzMisc::MtRandom(total);
            for (int32_t i = 0; i < 63; i++) {
                if (x < ActiveCount(*this, i)) {
                    id = (i + 1) * 1000000 + x;
                    break;
                }
                x -= ActiveCount(*this, i);
            }
        } else {
            // LotQuiz takes -1 as a sign to give this slot up and draw over all slots.
            if (s > 63 || !m_PackList.slots[s].active || m_PackList.slots[s].count <= 0) {
                return -1;
            }
            id = (s + 1) * 1000000 + WzMisc::MtRandom(m_PackList.slots[s].count);
        }
        // IsSlotUsable counts from 0, hence the - 1. After 50000 draws without a usable slot the
        // last id is returned as it is.
        if (IsSlotUsable(id / 1000000 - 1)) {
            break;
        }
    }
    return id;
}

// ---- the draw

namespace {

bool Roll(int32_t rate) { return WzMisc::RandomPercent(rate) != 0; }

bool Overridden(const DrawKind& row, int32_t override)
{
    return row.overrideFormat != 0 && (row.overrideLow ? override == 1 || override == 2 : override != 0);
}

// What one draw asks, after the kind's genre and level rules.
struct DrawAsk {
    int32_t kind;
    bool special;
    int32_t genre;
    int32_t level;
    int32_t league;     // the league row of the tables, 0-5
    int32_t gameLeague; // the game's own league, as the bomb ratio reads it
    int32_t override;   // the format override of the quiz events
};

// The answer format of a draw whose caller left it open.
int32_t RollFormat(const DrawKind& row, const DrawAsk& d)
{
    const int32_t def = row.format;
    switch (row.roll) {
    case FormatRoll::Default: return Overridden(row, d.override) ? row.overrideFormat : def;
    case FormatRoll::HayaoshiImage:
        return Roll(d.special ? QuizMgr_GetSpGenreImageRate(d.kind)
                              : GameParam_GetHayaoshi_AnsTypeLot(d.league, row.rollArg))
                   ? 13
                   : def;
    case FormatRoll::Choices: {
        // A special genre with a rate of its own skips the format override as well; a negative
        // rate falls through to the table.
        if (d.special && QuizMgr_GetSpGenreImageRate(d.kind) >= 0) {
            return Roll(QuizMgr_GetSpGenreImageRate(d.kind)) ? 7 : 1;
        }
        // The table's rate is the chance of format 1, while the special genre's rate above is the
        // chance of format 7.
        const int32_t f = Roll(GameParam_GetQuizChoicesRate2(row.rollArg, d.league)) ? 1 : 7;
        return Overridden(row, d.override) ? row.overrideFormat : f;
    }
    case FormatRoll::Visual: {
        int32_t w6 = d.league > 5 ? 50 : GameParam_GetVisualAnsRatio(d.league, 0);
        int32_t w5 = d.league > 5 ? 50 : GameParam_GetVisualAnsRatio(d.league, 1);
        if (d.special) {
            // With no weight for 6, a special genre yields format 5.
            w6 = 0;
        }
        // Two zero weights would leave jbRandomInt an empty range, so format 5 is given the only
        // weight.
        if (w5 + w6 == 0) {
            w5 = 1;
            w6 = 0;
        }
        // Weights of 30 for 6 and 70 for 5 make the values 0-29 choose format 6.
        return int32_t(jbRandomInt(uint32_t(w5 + w6))) < w6 ? 6 : 5;
    }
    case FormatRoll::CardDashImage:
        // The clamps let open values read the table: genre 9 reads entry 7 and level -1 reads
        // entry 0.
        return Roll(d.special ? QuizMgr_GetSpGenreImageRate(d.kind)
                              : GameParam_GetCardDashGazouRate(Clamp(d.genre, 0, 7), Clamp(d.level, 0, 5)))
                   ? 8
                   : 2;
    case FormatRoll::AmanojakuImage:
    case FormatRoll::TsumikasaneImage: {
        if (d.special) {
            return Roll(QuizMgr_GetSpGenreImageRate(d.kind)) ? 8 : def;
        }
        // Special genres have returned by now, so the override does not reach them here.
        if (Overridden(row, d.override)) {
            return row.overrideFormat;
        }
        const auto rate = row.roll == FormatRoll::AmanojakuImage ? GameParam_GetAmanojakuGazouRate
                                                                 : GameParam_GetTsumikasaneGazouRate;
        const bool rated = d.genre != 9 && d.level >= 1 && d.level <= 5;
        return rated && Roll(rate(Clamp(d.genre, 0, 7), d.league)) ? 8 : def;
    }
    case FormatRoll::BombRatio: {
        // b is the share of format 15 as a whole percent: a = 1 and b = 2 give 200 / 3 = 66. The
        // 64-bit step keeps the product from overflowing.
        const int32_t a = GameParam_GetW_BombQuizRatio(d.gameLeague, 0);
        const int32_t b = GameParam_GetW_BombQuizRatio(d.gameLeague, 1);
        // Both rates 0 would divide by zero: such a table asks for no bomb questions.
        return a + b != 0 && Roll(int32_t(int64_t(b) * 100 / (int64_t(a) + b))) ? 15 : 16;
    }
    case FormatRoll::BombHalf: return Roll(50) ? 15 : 16;
    }
    return def;
}

// Whether a drawn question suits the kind (loaded only when a check needs its text).
bool QuestionFits(CQuizMgr& m, const DrawKind& row, int32_t id, int32_t recordFormat, int32_t format,
                  int32_t askedGenre, bool readingCheck)
{
    const QuizMgrLinks& links = QuizMgr_Links();
    CQuizQuestion q;
    bool loaded = false;
    // The checks below share one load, and checks run only while ok holds, so a refused question
    // costs no further work.
    auto load = [&] {
        if (!loaded) {
            loaded = m.LoadQuestion(id, &q, 0) != 0;
        }
        return loaded;
    };
    bool ok = true;
    if (row.text != TextRule::None) {
        load();
        const int32_t chars = WzMisc::CountChars(q.GetText());
        // Lengths are characters, not bytes. The upper limit is 60, or 42 when the sub query
        // answers 0; kind 36, with a minimum of 40, then accepts only 40 to 42.
        ok = (row.text == TextRule::Plain || links.isTypingText(q.GetText())) && q.GetText1()[0] == 0 && chars >= 18 &&
             chars <= 60 && q.HasGroup(0x10000) && chars >= row.minChars &&
             (QuizMgr_SubQuery(13, 1, 0) != 0 || chars <= 42);
    }
    if (ok && readingCheck) {
        load();
        // An answer that is not basic kana still passes when the question has neither text 2 nor
        // text 3.
        ok = links.isBasicKanaAnswer(&q, 1) || (q.GetText2()[0] == 0 && q.GetText3()[0] == 0);
    }
    if (ok && (row.checks & CHECK_SELECT) && recordFormat == 2) {
        load();
        ok = WzMisc::TrimSelectQuestion(q.GetText(), nullptr, 0) != 0;
        for (int32_t i = 0; ok && i < q.GetChoiceCount(); i++) {
            ok = !HasCharClass(q.GetChoice(i)->GetText(), 32 | 64 | 128 | 256);
        }
    }
    if (ok && (row.checks & CHECK_CHOICE_LEVEL) && format != 15) {
        load();
        ok = !(q.GetChoiceCount() <= 4 && QuizMgr_GetQuizLevel() == 2);
    }
    if (ok && (row.checks & CHECK_KANJI_KEY)) {
        load();
        // The key is read for the current sub mode (-1). The asked genre decides the side because
        // the kind's genre rule has already turned the working genre into 9. Flag bit 0 bars a
        // question for a nonzero genre, bit 1 for genre 0.
        ok = !m.IsKanjiKeyUsed(QuizMgr_GetKanjiKey(&q, -1).c_str()) &&
             (askedGenre != 0 ? (q.m_iFlags & 1) == 0 : (q.m_iFlags & 2) == 0);
    }
    if (ok && (row.checks & CHECK_SHORT_ANSWER) && QuizMgr_GetQuizLevel() == 0) {
        load();
        ok = q.GetChoiceCount() > 0 && strlen(q.GetChoice(0)->GetText()) <= 4;
    }
    // Kinds without a second text load the question here at the latest, so for them a question
    // that cannot be loaded is refused.
    if (ok && !(row.secondText || format == 14 || format == 15)) {
        ok = load() && q.GetText1()[0] == 0;
    }
    return ok;
}

} // namespace

// Returns the drawn id with its record in m_aCurIndex, or kFallbackId. The result is not entered
// in the recent list here. pass has no effect on the draw and is only handed on to the retries.
int32_t CQuizMgr::LotQuiz(int32_t kind, int32_t format, int32_t genre, int32_t level, int32_t pass, int32_t fallback,
                          int32_t spGenre)
{
    const CQuizIndexCache indexCopies; // each index file read once per draw
    if (kind == -1) {
        kind = QUIZKIND_TRAINING;
    }
    if (kind < 0 || kind > 44 || kDrawKinds[kind].format == 0) {
        DebugLog("[CQuizMgr::LotQuiz] kind %d cannot be drawn", kind);
        return kFallbackId;
    }
    const DrawKind& row = kDrawKinds[kind];
    // The retries at the end start from the caller's values, because format, genre and level are
    // rewritten below.
    const int32_t askedFormat = format, askedGenre = genre, askedLevel = level;
    const QuizMgrLinks& links = QuizMgr_Links();
    int32_t league = links.gameSequence() == 20 ? (links.ownLeagueGroup() & 0xFF) : links.gameLeague();
    if (league < 0 || league > 5) {
        DebugLog("This value is out of range!! %d, %d, %d", league, 0, 5);
        league = 0;
    }
    // 0: no rule; 1: serials off the hundreds; 2: serials on the hundreds.
    int32_t divergence = 0;
    // A negative rate means no rule; otherwise it is the percent chance of rule 1, and rule 2
    // takes the rest.
    if (row.divergent && g_pGameParam != nullptr && g_pGameParam->QueDivergentRate_Tbl[league] >= 0) {
        divergence = WzMisc::RandomPercent(g_pGameParam->QueDivergentRate_Tbl[league]) ? 1 : 2;
    }
    // Genre 8 asks for the special genre; records are then compared with spGenre, or with any
    // genre (9) when it is negative.
    const bool special = genre == 8;
    if (special) {
        genre = spGenre < 0 ? 9 : spGenre;
    }
    const bool readingCheck =
        row.soejiColumn >= 0 && fallback == 0 && GameParam_GetQuizSoejiEnable(league, row.soejiColumn) != 0;
    if (row.genre != GenreRule::Asked) {
        genre = 9;
        if (row.genre == GenreRule::AnyRemapped) {
            level = LevelMap(level);
        }
    }
    if (format == -1) {
        // The roll comes after the genre and level rules because the image rates depend on both.
        format = RollFormat(row, {kind, special, genre, level, league, links.gameLeague(), m_iFormatOverride});
    }
    // Format 8 uses the folded levels 1-3. Of the others only format 4 keeps level 0; the rest
    // start at 1.
    if (format == 8) {
        level = LevelMap(level);
    } else if (format != 4 && level == 0) {
        level = 1;
    }
    // -1 opens the level, so records of every level but 255 can match.
    if (format == 7 && (level == 4 || level == 5)) {
        level = -1;
    }

    const int32_t total = QuizMgr_GetTotalCount(0);
    // An ordinary draw tries a quarter as many ids as there are questions, 2000 for 8000; the last
    // resort tries the full number.
    const int32_t tries = fallback == 1 ? total : total / 4;
    int32_t slot = ChooseSlotByRate(kind);
    // A slot chosen by rate is kept for all tries, while one chosen by count is chosen again
    // before each try.
    bool roaming = false;
    if (slot < 0) {
        slot = ChooseSlotByCount(kind);
        roaming = true;
    }
    const bool needsReload = format == 5 || format == 6 || format == 7 || format == 8 || format == 12 || format == 13 ||
                             format == 14 || format == 15;
    int32_t freeRedraws = 0;
    // The header does not advance t: restarts set it back to 0 and redraws of recent questions
    // leave it alone.
    for (int32_t t = 0; t < tries;) {
        // Widens the search one step at a time. With preSearchCount 30, tries 0 to 30 must fail
        // before the slot is given up for all slots; format 8 then drops its level and after that
        // becomes format 2, and formats 14 and 15 drop their level. No step can repeat, so the
        // restarts come to an end.
        if (t > m_PackList.preSearchCount) {
            bool restart = false;
            if (slot >= 0 && !special) {
                slot = -1;
                roaming = false;
                restart = true;
            } else if (format == 8) {
                if (level != -1) {
                    level = -1;
                } else {
                    format = 2;
                }
                restart = true;
            } else if ((format == 14 || format == 15) && level != -1) {
                level = -1;
                restart = true;
            }
            if (restart) {
                t = 0;
                continue;
            }
        }
        if (roaming) {
            slot = ChooseSlotByCount(kind);
        }
        int32_t id = DrawQuestionId(special, slot);
        // These formats redraw up to 19 times to get away from slots 2 and 3. If the slot is fixed
        // to one of them, the last id is used all the same.
        for (int32_t n = 1; needsReload && n < 20 && (id / 1000000 == 2 || id / 1000000 == 3); n++) {
            id = DrawQuestionId(special, slot);
        }
        // The slot cannot be drawn from: go on over all slots, or stop if that was already the
        // case.
        if (id == -1) {
            if (slot < 0) {
                break;
            }
            slot = -1;
            roaming = false;
            t++;
            continue;
        }
        uint8_t r[16];
        // An unreadable record costs a try, so a broken index cannot hold the loop forever.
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
        const int32_t recordFormat = r[8], recordGenre = r[9], recordLevel = r[10];
        // Genres 9 and -1 accept every genre, and a level outside 0-5 accepts every level except
        // 255, which is never drawn.
        if (recordFormat != format || (recordGenre != genre && genre != 9 && genre != -1) || recordLevel == 255 ||
            (recordLevel != level && level >= 0 && level < 6)) {
            continue;
        }
        // Rule 1 keeps serial 12345 and refuses 12300; rule 2 does the reverse. t was already
        // advanced above, hence t - 1, and after 2500 tries the rule is dropped so that it cannot
        // empty the draw.
        if (divergence != 0 && t - 1 < 2500 && ((serial % 100 != 0) != (divergence == 1))) {
            continue;
        }
        // This check comes last because it may have to load the question from its pack.
        if (!QuestionFits(*this, row, id, recordFormat, format, askedGenre, readingCheck)) {
            continue;
        }
        memcpy(m_aCurIndex, r, sizeof(r));
        return id;
    }
    // Nothing found: relax the ask step by step (special genre, level, genre), then the fallback id.
    if (fallback == 1) {
        return kFallbackId;
    }
    // At most three draws follow one another: as asked, then without spGenre or level, then with
    // any genre. The level goes together with spGenre, so the second call moves straight on to the
    // third.
    if (spGenre >= 0) {
        return LotQuiz(kind, askedFormat, askedGenre, -1, pass, 0, -1);
    }
    if (askedLevel != -1) {
        return LotQuiz(kind, askedFormat, askedGenre, -1, pass, 0, spGenre);
    }
    // Genre 9 in place of 8 also leaves the special slot, and fallback 1 switches the reading
    // check off and ends the recursion.
    return LotQuiz(kind, askedFormat, 9, -1, pass, 1, spGenre);
}

int32_t QuizMgr_LotQuiz(int32_t kind, int32_t format, int32_t genre, int32_t level, int32_t pass, int32_t spGenre)
{
    return g_pQuizMgr != nullptr ? g_pQuizMgr->LotQuiz(kind, format, genre, level, pass, 0, spGenre) : 0;
}

int32_t QuizMgr_LotQuizSpGenre(int32_t kind, int32_t format, int32_t spGenre, int32_t level, int32_t pass)
{
    return QuizMgr_LotQuiz(kind, format, 8, level, pass, spGenre);
}

int32_t CQuizQuestion::LoadTodaysQuiz(int32_t n)
{
    CQuizMgr* m = g_pQuizMgr;
    QuizTodaysCopy rec;
    // copyTodaysQuiz fills a local record, so a failed or invalid copy leaves the question as it
    // was.
    if (m == nullptr || m->m_pTodaysQuiz == nullptr || !QuizMgr_Links().copyTodaysQuiz(m->m_pTodaysQuiz, n, &rec) ||
        !rec.valid) {
        return 0;
    }
    return ApplyTodaysCopy(rec);
}

int32_t CQuizQuestion::ApplyTodaysCopy(const QuizTodaysCopy& rec)
{
    if (!rec.valid) {
        return 0;
    }
    // Texts 1-3, the items and the image keep what they held; a reused question needs Clear first.
    SetText(rec.question.c_str());
    const int32_t count = rec.threeChoices ? 3 : 2;
    SetChoiceCount(count);
    if (rec.threeChoices) {
        m_iAttr3 = 1;
    } else {
        m_iAttr3 = 7;
        // The record's flags are taken over for two choices only; with three, m_iFlags keeps its
        // value.
        m_iFlags = rec.flags;
    }
    // Kind 0 passes null, which clears the sub text; the sub value is 1 for kind 3 alone.
    SetSubText(rec.subTextKind != 0 ? rec.subText.c_str() : nullptr, rec.subTextKind == 3 ? 1 : 0);
    // The record counts choices from 1, so 2 marks index 1. Zero or less marks the first choice,
    // and a number above the count marks none.
    const int32_t correct = rec.correct < 1 ? 0 : rec.correct - 1;
    for (int32_t i = 0; i < count; i++) {
        CQuizChoice* c = GetChoice(i);
        c->SetText(rec.choiceText[i].c_str());
        c->m_iImageNo = rec.imageNo[i];
        c->m_iImageSlot = rec.imageSlot[i];
        c->m_iValue = rec.value[i];
        // Writing the whole word leaves every choice in group 0 without the take-first bit.
        c->m_uFlags = i == correct ? CQuizChoice::kCorrect : 0;
    }
    return 1;
}
