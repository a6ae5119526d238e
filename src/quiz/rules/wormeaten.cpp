// wormeaten.cpp -- the hidden-panel quiz's system: the pattern files, the text and its eight panels
// laid from the quiz seed, the phases and touches, the open order, the weighted scores and the
// CPU's decision; its screen: the board, panels, cover, points, buttons, arrow and effects
//
// [rules] weights, pattern readers, construction, SetQuestion, SetupPanels, OpenPanel, Update
// [screen] LoadLayout, Draw, the display functions
// [free functions]
#include "quiz/rules/wormeaten.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "app/misc/fileholder.h"
#include "app/misc/random.h"
#include "devices/touchpanel.h"
#include "framework/task/pntask.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "host/log/vqlog.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/boardsprites.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "render/text/fontprint.h"

namespace {

// Characters per line. Panel starts are character indexes built as line * 15 + column, so the four
// lines that can hold panels span characters 0 to 59.
constexpr int32_t kLine = 15;
constexpr int32_t kLinesWithPanels = 4;
constexpr int32_t kRowsMax = 6;
// Bytes, not characters, with the terminator included. At most 511 bytes of text fit, so a length
// in characters is at most 255.
constexpr int32_t kTextMax = 512;
constexpr int32_t kLongText = 46; // from here a line of three panels takes the sets 5-8
const char kSampleText[] = "あいうえおかきくけこさしすせそたちつてとなにぬねの？";
const char kRowFile[] = "../../data/wormpanel/wormptn1.txt";
const char kSetFile[] = "../../data/wormpanel/wormptn2.txt";
const char kCannotOpen[] = "読み込みファイルが開けませんでした";

constexpr char kChart[] = "quiz_wormeaten/PXC/Wzv2_Quiz_WormEaten";
constexpr char kTexture[] = "quiz_wormeaten/TEX/Wzv2_Quiz_WormEaten";
const char* const kPanelAnims[] = {
    "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Panel_02", "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Panel_03",
    "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Panel_04", "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Panel_05",
    "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Panel_06"};
constexpr int32_t kPanelSpriteMin = 2, kPanelSpriteMax = 6;

// Both bounds are inclusive and compare against the two Shift-JIS bytes joined as lead << 8 |
// trail.
struct Range {
    uint16_t lo, hi;
    int32_t weight;
};
// The ranges do not overlap, so their order is free. A character outside them that is not kanji
// either, such as punctuation, weighs 0.
const Range kWeights[] = {
    {0x82A0, 0x82F1, 1}, // hiragana
    {0x8340, 0x8396, 2}, // katakana
    {0x824F, 0x8258, 2}, // full-width digits
};

// Judges by the lead byte alone, so a whole block counts as kanji whatever its trail byte is.
bool IsKanjiLead(uint8_t b)
{
    return (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) || (b >= 0xF0 && b <= 0xF3) || (b >= 0xFA && b <= 0xFC);
}

// Wider than IsKanjiLead: it accepts the lead byte of any double-byte character, kana and symbols
// included, and serves to measure the text.
bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The panels the last line holds for some lengths, replacing what the patterns put in slots 4-7
// (length 0: the slot keeps its panel).
struct FixedPanels {
    // Inclusive range of text lengths in characters. The ranges in kFixed do not overlap, so at
    // most one entry applies to a text.
    int32_t lo, hi;
    int32_t panel[4][2]; // slots 4-7: start, length
};
// For 24 characters slot 4 keeps its pattern panel, while slots 5 to 7 become 15-17, 18-19 and
// 20-22, all on the second line. Lengths not listed, such as 30 to 33, keep the patterns in all
// slots.
const FixedPanels kFixed[] = {
    {18, 18, {{0, 0}, {0, 0}, {0, 0}, {15, 2}}},    {19, 19, {{0, 0}, {0, 0}, {0, 0}, {16, 2}}},
    {20, 20, {{0, 0}, {0, 0}, {15, 2}, {17, 2}}},   {21, 21, {{0, 0}, {0, 0}, {15, 2}, {18, 2}}},
    {22, 22, {{0, 0}, {0, 0}, {15, 3}, {18, 3}}},   {23, 23, {{0, 0}, {0, 0}, {15, 3}, {19, 3}}},
    {24, 24, {{0, 0}, {15, 3}, {18, 2}, {20, 3}}},  {25, 25, {{0, 0}, {15, 3}, {19, 2}, {21, 3}}},
    {26, 26, {{0, 0}, {15, 3}, {19, 2}, {22, 3}}},  {27, 27, {{15, 3}, {18, 3}, {21, 2}, {23, 3}}},
    {28, 28, {{15, 3}, {18, 3}, {21, 3}, {24, 3}}}, {29, 29, {{15, 3}, {18, 3}, {22, 3}, {25, 3}}},
    {34, 34, {{0, 0}, {0, 0}, {0, 0}, {30, 3}}},    {35, 36, {{0, 0}, {0, 0}, {0, 0}, {31, 3}}},
    {37, 37, {{0, 0}, {0, 0}, {0, 0}, {31, 4}}},    {38, 38, {{0, 0}, {0, 0}, {0, 0}, {32, 4}}},
    {39, 39, {{0, 0}, {0, 0}, {30, 4}, {34, 4}}},   {40, 41, {{0, 0}, {0, 0}, {30, 4}, {35, 4}}},
    {42, 42, {{0, 0}, {0, 0}, {30, 4}, {35, 5}}},   {43, 44, {{0, 0}, {0, 0}, {30, 5}, {36, 5}}},
    {45, 45, {{0, 0}, {0, 0}, {30, 5}, {37, 5}}},   {50, 50, {{0, 0}, {0, 0}, {0, 0}, {45, 4}}},
    {51, 51, {{0, 0}, {0, 0}, {0, 0}, {45, 5}}},    {52, 52, {{0, 0}, {0, 0}, {0, 0}, {45, 6}}},
    {53, 53, {{0, 0}, {0, 0}, {0, 0}, {46, 6}}},    {54, 55, {{0, 0}, {0, 0}, {0, 0}, {47, 6}}},
    {56, 56, {{0, 0}, {0, 0}, {45, 5}, {50, 5}}},   {57, 57, {{0, 0}, {0, 0}, {45, 5}, {51, 5}}},
    {58, 58, {{0, 0}, {0, 0}, {46, 5}, {52, 5}}},   {59, 60, {{0, 0}, {0, 0}, {45, 6}, {52, 6}}},
};

// Reads records of n numbers; each stored record's numbers echoed comma-separated.
int32_t ReadRecords(FILE* fp, int8_t* out, int32_t n, int32_t max)
{
    // Counts complete records. Reading ends at max, at the end of the file or at the first
    // malformed number. A record cut short is dropped, while those before it stay stored.
    int32_t count = 0;
    while (count < max) {
        // Sized for the longest record, a set of 17 numbers; a larger n would run past it and past
        // the echo line below.
        int32_t v[17] = {};
        int32_t got = 0;
        for (int32_t i = 0; i < n; i++) {
            // The space before the comma in the format lets blanks or line ends stand in front of
            // it. The first number of a record expects no comma.
            if (fscanf(fp, i == 0 ? " %d" : " ,%d", &v[i]) != 1) {
                break;
            }
            got++;
        }
        if (got < n) {
            break;
        }
        // An int prints in at most 11 characters with its sign, plus one comma, so 12 for each
        // number and one byte for the terminator.
        char line[17 * 12 + 1] = {};
        size_t o = 0;
        for (int32_t i = 0; i < n; i++) {
            // The low byte alone is kept: 200 is stored as -56. RowOf compares lengths as unsigned
            // bytes for this reason.
            out[count * n + i] = int8_t(uint8_t(uint32_t(v[i]) & 0xFF));
            o += size_t(snprintf(line + o, sizeof line - o, i ? ",%d" : "%d", v[i]));
        }
        DebugLog("%s", line);
        count++;
    }
    return count;
}

} // namespace

// Gives a character's share of the score: 0x82 0xA0 falls in the first range and weighs 1. The two
// modes differ for kanji: the total takes any kanji lead byte, the open score the codes 0x889F to
// 0x9872. A kanji such as 0x989F therefore adds 3 to the total and 0 to the open score, which can
// stay below the total with all panels open.
int32_t WormEaten_CharWeight(uint8_t lead, uint8_t trail, int32_t forOpen)
{
    const uint16_t c = uint16_t(lead << 8 | trail);
    for (const Range& r : kWeights) {
        if (c >= r.lo && c <= r.hi) {
            return r.weight;
        }
    }
    if (forOpen ? (c >= 0x889F && c <= 0x9872) : IsKanjiLead(lead)) {
        return 3;
    }
    return 0;
}

int32_t WormEaten_ReadRows(FILE* fp, WormRowData* rows, int32_t max)
{
    // ReadRecords fills the structs as one flat byte array, so a padding byte or an added field
    // would shift all later numbers. The assertion stops the build in that case.
    static_assert(sizeof(WormRowData) == 5 * sizeof(int8_t));
    return fp != nullptr ? ReadRecords(fp, reinterpret_cast<int8_t*>(rows), 5, max) : 0;
}

int32_t WormEaten_ReadSets(FILE* fp, WormSetData* sets, int32_t max)
{
    // Same flat layout: a panel count and eight pairs of column and length make 17 bytes.
    static_assert(sizeof(WormSetData) == 17 * sizeof(int8_t));
    return fp != nullptr ? ReadRecords(fp, reinterpret_cast<int8_t*>(sets), 17, max) : 0;
}

// One board at a time, reached by the free functions through g_pWorm. Patterns, CPU values and
// sprites are loaded once at construction; SetQuestion then rebuilds text, panels and scores from
// m_iSeed. Update records selections and button choices, but panels are opened by calls from
// outside through OpenPanel.
class CWormEatenSystem : public PnTask {
public:
    explicit CWormEatenSystem(PnTask* parent);
    ~CWormEatenSystem() override;
    void Update() override;
    void Draw() override;

    void LoadPatterns();
    void InitCpu();
    void SetQuestion(const CQuizQuestion* q);
    void SetupPanels();
    int32_t RowOf(int32_t r) const;
    int32_t SetOf(int32_t count, int32_t k) const;
    void OpenPanel(int32_t n);
    int32_t Covered(int32_t index) const;
    int32_t Score(int32_t open) const;
    void LoadLayout();
    void SetupCover();
    void SetupPanelSprite(int32_t p);
    void ShowDigits();
    int32_t Rows() const { return m_iRows; }
    CSprite* Sprites(WormSprite which, int32_t index);

    // rules
    uint16_t m_iRows = 0;
    // Length in full-width characters: two half-width ones count as one. Row count, pattern lookup
    // and kFixed depend on it.
    uint16_t m_iCharaLength = 0;
    // Index of the first character covered, counted through the whole text. With m_aLength it
    // forms a half-open span.
    uint16_t m_aStart[WORM_PANELS] = {};
    uint16_t m_aLength[WORM_PANELS] = {};
    // Left, top, right and bottom on the screen, used for touches and by
    // WormEatenSystem_PanelRect.
    float m_aRect[WORM_PANELS][4] = {};
    int32_t m_aClosed[WORM_PANELS] = {};
    // Indexed by panel: the entry is the step at which OrderDiscover opens that panel, not the
    // panel to open at that step.
    int32_t m_aOrder[WORM_PANELS] = {};
    int32_t m_iStep = 0;
    char m_szText[kTextMax] = {};
    // Set by OpenPanel and cleared by SetPhase. It is what IsDecided reports in phases 1 and 2.
    int32_t m_bOpened = 0;
    uint16_t m_iSelect = WORM_NO_SELECT;
    int32_t m_bShown = 0;
    uint16_t m_iPhase = 0;
    int32_t m_iSeed = 0;
    int32_t m_iChoice = 0;
    int32_t m_bChoiceMade = 0;
    int32_t m_bButtons = 0;
    WormRowData m_Rows[WORM_ROW_RECORDS] = {};
    WormSetData m_Sets[WORM_SET_RECORDS] = {};
    int32_t m_iHoldBackPercent = 0;
    int32_t m_bHoldBack = 0;
    // Percentage of the total weight that must be exceeded before the CPU answers.
    int32_t m_iThreshold = 0;
    int32_t m_iCorrectRate = 0;
    // A larger factor makes the CPU hold back less often, answer with less text open and have a
    // higher correct rate.
    float m_fFactor = 1.0f;
    int32_t m_iTotalScore = 0;
    int32_t m_iOpenScore = 0;
    // screen
    CSprite m_sprBase;
    CSprite m_sprMessage;
    CSprite m_sprDigit[3];
    CSprite m_sprPanel[WORM_PANELS];
    CSprite m_sprCover;
    CSprite m_sprRival;
    CSprite m_sprAnswer;
    CSprite m_sprPass;
    CSprite m_sprArrow;
    CSprite m_sprRivalAll;
    CSprite m_sprOwnAll;
    CSprite m_sprTimer;
    CTouchArea m_Touch;
};

namespace {
// Set by the constructor. The free functions do nothing or return 0 or null while it is null.
CWormEatenSystem* g_pWorm;
} // namespace

// ---- [rules]

CWormEatenSystem::CWormEatenSystem(PnTask* parent) : PnTask(parent)
{
    g_pWorm = this;
    LoadPatterns();
    InitCpu();
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, "quiz/wormeaten");
    LoadLayout();
    m_iPhase = 1;
}

CWormEatenSystem::~CWormEatenSystem()
{
    TouchArea_Destroy(&m_Touch);
    // Delete_WormEatenSystem has cleared the pointer before this runs, and another board may have
    // registered itself since. The check keeps this object from clearing that one's pointer.
    if (g_pWorm == this) {
        g_pWorm = nullptr;
    }
}

void CWormEatenSystem::LoadPatterns()
{
    VqLogDebug("Reading...");
    CFilePtr rows;
    // A failed row file does not stop the set file from being tried. The table of a failed file
    // stays zero, so its patterns place no panel with a length, and the kFixed entries are then
    // the sole source of covered characters.
    if (!rows.Open(kRowFile, "r")) {
        VqLogDebug("%s", kCannotOpen);
    } else {
        WormEaten_ReadRows(rows.Get(), m_Rows, WORM_ROW_RECORDS);
    }
    CFilePtr sets;
    if (!sets.Open(kSetFile, "r")) {
        VqLogDebug("%s", kCannotOpen);
        return;
    }
    WormEaten_ReadSets(sets.Get(), m_Sets, WORM_SET_RECORDS);
}

void CWormEatenSystem::InitCpu()
{
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    const float v = CpuParam_GetValue(rec != nullptr ? rec[9] : 0);
    // The factor divides below, so zero and negative values are replaced by 1.
    m_fFactor = v > 0.0f ? v : 1.0f;
    // With a factor of 2, parameters of 40, 60 and 30 would give a hold-back of 20 percent, a
    // threshold of 30 and a correct rate of 60.
    m_iHoldBackPercent = int32_t(float(CpuParam_GetInt(46)) / m_fFactor);
    // Drawn once for the life of the board, so the CPU either holds back throughout or not at all.
    // The draw comes before SetupPanels seeds the generator and does not affect the layout.
    m_bHoldBack = int32_t(jbRandomInt(100)) < m_iHoldBackPercent ? 1 : 0;
    m_iThreshold = int32_t(float(CpuParam_GetInt(47)) / m_fFactor);
    m_iCorrectRate = int32_t(float(CpuParam_GetInt(48)) * m_fFactor);
    CpuParam_SetAnswerRate(m_iCorrectRate);
}

void CWormEatenSystem::SetQuestion(const CQuizQuestion* q)
{
    memset(m_szText, 0, sizeof m_szText);
    if (q != nullptr) {
        const char* t = q->GetText();
        int32_t o = 0;
        // Line breaks are dropped because the board breaks lines by itself every 15 characters,
        // and panel positions count on that. The buffer was cleared first, so the copy needs no
        // terminator of its own.
        for (int32_t i = 0; t[i] != 0 && i < kTextMax - 1; i++) {
            if (t[i] != '\n') {
                m_szText[o++] = t[i];
            }
        }
    } else {
        strcpy(m_szText, kSampleText);
    }
    // The half-width columns: a double-byte character counts 2.
    int32_t w = 0;
    // A lead byte at the very end has no partner and counts 1, which also keeps the index from
    // stepping over the terminator.
    for (int32_t i = 0; m_szText[i] != 0; i++) {
        if (IsLead(uint8_t(m_szText[i])) && m_szText[i + 1] != 0) {
            w += 2;
            i++;
        } else {
            w += 1;
        }
    }
    FontPrint_Reset();
    m_iCharaLength = uint16_t(w / 2);
    // Rounded up: 45 characters fill 3 rows and 46 need 4. An empty text still gets one row.
    int32_t rows = m_iCharaLength / kLine + (m_iCharaLength % kLine != 0 ? 1 : 0);
    m_iRows = uint16_t(rows < 1 ? 1 : rows > kRowsMax ? kRowsMax : rows);
    // The panels have to be laid before the open score is taken, since Score(1) leaves out the
    // characters under closed panels.
    SetupPanels();
    m_iTotalScore = Score(0);
    m_iOpenScore = Score(1);
}

int32_t CWormEatenSystem::RowOf(int32_t r) const
{
    // Finds the r-th record, counted from 0, of those for this text length; seen advances on
    // matching records alone. With too few matches the result is record 0, whatever length that
    // one is for.
    for (int32_t i = 0, seen = 0; i < WORM_ROW_RECORDS; i++) {
        if (uint8_t(m_Rows[i].length) == uint8_t(m_iCharaLength & 0xFF) && seen++ == r) {
            return i;
        }
    }
    return 0;
}

int32_t CWormEatenSystem::SetOf(int32_t count, int32_t k) const
{
    // Same search by panel count, with the same fall back to record 0.
    for (int32_t i = 0, seen = 0; i < WORM_SET_RECORDS; i++) {
        if (m_Sets[i].count == count && seen++ == k) {
            return i;
        }
    }
    return 0;
}

void CWormEatenSystem::SetupPanels()
{
    DebugLog("--------------------------------");
    // The same seed and length have to give the same board, so the draws below keep a fixed number
    // and order: the row, then one for each of the four lines. An extra draw or a changed order
    // would alter existing boards.
    jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    DebugLog("RandomSeed     :%d", m_iSeed);
    DebugLog("m_iCharaLength :%d", m_iCharaLength);
    // The patterns may fill fewer than eight slots, so leftovers of an earlier question must go.
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        m_aStart[p] = 0;
        m_aLength[p] = 0;
    }
    const int32_t r = int32_t(jbRandomInt(3));
    DebugLog("GetRowData:ram     :%d", r);
    const WormRowData& row = m_Rows[RowOf(r)];
    DebugLog("rowDataNo      :%d", RowOf(r));
    int32_t n = 0;
    for (int32_t line = 0; line < kLinesWithPanels; line++) {
        const int32_t c = row.count[line];
        DebugLog("panelNum%d     :%d", line, c);
        // A set is drawn even for a line without panels, which keeps later draws in step. Lines of
        // three panels pick from sets 0 to 4 in texts of up to 45 characters and from 5 to 8 in
        // longer ones; other counts pick from 0 to 8.
        const int32_t k = c == 3 ? (m_iCharaLength >= kLongText ? int32_t(jbRandomInt(4)) + 5 : int32_t(jbRandomInt(5)))
                                 : int32_t(jbRandomInt(9));
        const WormSetData& set = m_Sets[SetOf(c, k)];
        DebugLog("setDataNo%d    :%d", line, SetOf(c, k));
        // Pattern data with more than eight panels, or pairs leaving the line, is cut to what the
        // board can hold: no panel past the eighth, every panel inside its line.
        for (int32_t i = 0; i < c && i < WORM_PANELS && n + i < WORM_PANELS; i++) {
            const int32_t column = set.pair[i][0];
            int32_t length = set.pair[i][1];
            // The skipped slot stays at length 0, and the panels after it keep their numbers.
            if (column < 0 || column >= kLine) {
                continue;
            }
            // A length of 4 at column 13 is cut to 2, since columns 13 and 14 are all the line has
            // left.
            length = length < 0 ? 0 : length > kLine - column ? kLine - column : length;
            m_aStart[n + i] = uint16_t(line * kLine + column);
            m_aLength[n + i] = uint16_t(length);
        }
        // Slots run on from line to line: lines of 2 and 3 panels take slots 0-1 and 2-4. A
        // negative count must not move the slot number back.
        n += c > 0 ? c : 0;
    }
    WzMisc::RandomIndexTable(m_aOrder, WORM_PANELS);
    // Applied after the random choices and without drawing, so these entries replace panels but
    // leave the generator and the open order alone.
    for (const FixedPanels& f : kFixed) {
        if (m_iCharaLength < f.lo || m_iCharaLength > f.hi) {
            continue;
        }
        for (int32_t s = 0; s < 4; s++) {
            if (f.panel[s][1] > 0) {
                m_aStart[4 + s] = uint16_t(f.panel[s][0]);
                m_aLength[4 + s] = uint16_t(f.panel[s][1]);
            }
        }
    }
    // The cover's clip depends on the row count, which SetQuestion has stored before calling here.
    SetupCover();
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        const int32_t column = m_aStart[p] % kLine, line = m_aStart[p] / kLine;
        m_aRect[p][0] = float(column * 32 + 280);
        m_aRect[p][1] = float(line * 48 + 131);
        m_aRect[p][2] = float((column + m_aLength[p] % kLine) * 32 + 280);
        m_aRect[p][3] = float(line * 48 + 179);
        m_aClosed[p] = 1;
        // Animations exist for lengths 2 to 6, and SetupPanelSprite uses the length as a table
        // index. Other lengths must not reach it.
        if (m_aLength[p] >= kPanelSpriteMin && m_aLength[p] <= kPanelSpriteMax) {
            SetupPanelSprite(p);
        }
    }
    m_bShown = 1;
}

int32_t CWormEatenSystem::Covered(int32_t index) const
{
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        // Half-open span: start 15 and length 3 cover characters 15, 16 and 17.
        if (m_aClosed[p] && m_aStart[p] <= index && index < m_aStart[p] + m_aLength[p]) {
            return 1;
        }
    }
    return 0;
}

int32_t CWormEatenSystem::Score(int32_t open) const
{
    int32_t sum = 0;
    const int32_t len = int32_t(strlen(m_szText));
    // The text is read as pairs of bytes, so it is expected to be all double-byte. That is also
    // why i / 2 is the character index the panels use. An odd last byte is ignored.
    for (int32_t i = 0; i + 1 < len; i += 2) {
        if (open && Covered(i / 2)) {
            continue;
        }
        const int32_t w = WormEaten_CharWeight(uint8_t(m_szText[i]), uint8_t(m_szText[i + 1]), open);
        if (w > 0) {
            const char ch[3] = {m_szText[i], m_szText[i + 1], 0};
            VqLogDebug("%s:%d", ch, w);
        }
        sum += w;
    }
    VqLogDebug("score : %d", sum);
    return sum;
}

void CWormEatenSystem::OpenPanel(int32_t n)
{
    // A bad number returns before any state changes, so it cannot make the phase look decided.
    if (n < 0 || n >= WORM_PANELS) {
        return;
    }
    m_bOpened = 1;
    m_iSelect = WORM_NO_SELECT;
    // The flag has to drop before the score is taken again, because Covered reads it to decide
    // which characters now count.
    m_aClosed[n] = 0;
    board::Leave(&m_sprPanel[n], m_iPhase == 1 ? 4 : 5);
    m_iOpenScore = Score(1);
}

void CWormEatenSystem::Update()
{
    if (TouchArea_HitTest(&m_Touch)) {
        // In phase 1 a touch merely records which panel was meant; opening it is left to a later
        // OpenPanel. Opened panels no longer react.
        if (m_iPhase == 1) {
            // The highest closed panel under the touch wins.
            for (int32_t p = 0; p < WORM_PANELS; p++) {
                const float* r = m_aRect[p];
                if (m_aClosed[p] && TouchPanel_IsInRectXY(r[0], r[1], r[2], r[3])) {
                    m_iSelect = uint16_t(p);
                }
            }
        } else if (m_iPhase == 2) {
            if (TouchArea_IsHit(&m_Touch, "button")) {
                TouchPanel_Release(1);
            }
        } else if (m_iPhase == 3 && m_bButtons) {
            // Should both areas report a hit, answer wins. HideButtons later recognises the
            // pressed button by clip 3.
            const int32_t answer = TouchArea_IsHit(&m_Touch, "answer"), pass = TouchArea_IsHit(&m_Touch, "pass");
            if (answer || pass) {
                m_bChoiceMade = 1;
                m_iChoice = answer ? 1 : 0;
                CSprite* b = answer ? &m_sprAnswer : &m_sprPass;
                b->SetClip(3);
                b->SetNextClip(2);
            }
        } else {
            TouchPanel_Release(0);
        }
    }
    CSprite* order[] = {&m_sprBase};
    for (CSprite* s : order) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    for (CSprite& s : m_sprPanel) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
    // The message stands before the digits because they are attached to it, so their parent is
    // updated first.
    CSprite* rest[] = {&m_sprCover,  &m_sprMessage, &m_sprDigit[0], &m_sprDigit[1], &m_sprDigit[2], &m_sprRival,
                       &m_sprAnswer, &m_sprPass,    &m_sprTimer,    &m_sprRivalAll, &m_sprOwnAll,   &m_sprArrow};
    for (CSprite* s : rest) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
}

// ---- [screen]

namespace {

// Leaves the sprite posed at frame 0 of its clip but hidden; the Show functions make it visible
// later.
void SetupSprite(CSprite* s, const char* anim, int32_t clip, int32_t priority)
{
    board::Setup(s, kChart, anim, kTexture, priority);
    s->SetClip(clip);
    s->SetPriority(priority);
    s->SetFrame(0.0f);
    board::EvaluateNow(s);
    s->SetVisible(0);
}

// The clip for 1, 2, 3 (... 4) rows: first + rows - 1; other counts take last.
int32_t ByRows(int32_t rows, int32_t first, int32_t counted, int32_t last)
{
    // For the cover, called with 3, 3, 6: two rows give clip 4 and five rows give 6.
    return rows >= 1 && rows <= counted ? first + rows - 1 : last;
}

} // namespace

void CWormEatenSystem::LoadLayout()
{
    SetupSprite(&m_sprBase, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_QuestionBase", 0, 4998);
    SetupSprite(&m_sprRival, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_RivalChoice", 2, 4996);
    SetupSprite(&m_sprMessage, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_PtMessage", 2, 4996);
    for (int32_t i = 0; i < 3; i++) {
        board::Setup(&m_sprDigit[i], kChart, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Pts", kTexture, 4996);
        m_sprDigit[i].SetClip(0);
        // Digit 0 is the lowest place and takes attachment 5; the higher places take 4 and 3.
        m_sprDigit[i].AttachTo(&m_sprMessage, 5 - i);
        m_sprDigit[i].SetFrame(0.0f);
        m_sprDigit[i].SetVisible(0);
    }
    SetupSprite(&m_sprAnswer, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_AnswerButton", 2, 4992);
    SetupSprite(&m_sprPass, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_PassButton", 2, 4992);
    board::Setup(&m_sprTimer, kChart, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_TimerBase", kTexture, 5000);
    // The timer is posed twice: clip 3 at the frame given by the quiz parameter, then clip 0 at
    // its start. It stays hidden until ShowBoard.
    m_sprTimer.SetClip(3);
    m_sprTimer.SetFrame(float(QuizMgr_GetParam(12, 0)));
    board::EvaluateNow(&m_sprTimer);
    m_sprTimer.SetClip(0);
    m_sprTimer.SetPriority(5000);
    m_sprTimer.SetFrame(0.0f);
    board::EvaluateNow(&m_sprTimer);
    m_sprTimer.SetVisible(0);
    SetupSprite(&m_sprRivalAll, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_RivalOpenAll", 0, 1990);
    SetupSprite(&m_sprOwnAll, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_MyOpenAll", 0, 1990);
    SetupSprite(&m_sprArrow, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Arrow", 2, 4998);
}

void CWormEatenSystem::SetupCover()
{
    // Set up again for each question, since the clip follows the rows: 3 to 5 for one to three
    // rows, 6 for more. Priorities fall from the board to the cover: board 4998, text 4996, panels
    // 4994, cover 4992.
    SetupSprite(&m_sprCover, "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_QuestionCover", ByRows(m_iRows, 3, 3, 6),
                m_sprBase.GetPriority() - 6);
}

void CWormEatenSystem::SetupPanelSprite(int32_t p)
{
    // The length must lie within 2 to 6. Length 2 takes the first animation.
    SetupSprite(&m_sprPanel[p], kPanelAnims[m_aLength[p] - kPanelSpriteMin], 2, m_sprBase.GetPriority() - 4);
}

void CWormEatenSystem::ShowDigits()
{
    // The scale is shown in tenths: 1.5 becomes 15, so digit 0 shows 5, digit 1 shows 1 and digit
    // 2 is left as it was. Digit 0 is drawn even for zero, and a minus sign is not shown.
    const int32_t v = int32_t(QuizMgr_GetScoreScale() * 10.0f);
    const int32_t mag = v < 0 ? -v : v;
    for (int32_t i = 0, pow = 1; i < 3; i++, pow *= 10) {
        if (i != 0 && mag < pow) {
            continue;
        }
        CSprite* d = &m_sprDigit[i];
        d->SetVisible(1);
        d->ClearNextClip();
        d->SetAutoHide(0);
        // The remainder of a negative value is negative in C++, so the sign is removed before the
        // digit picks its cell, which lies two after its value.
        const int32_t digit = (v / pow) % 10;
        WzMisc::DrawSpriteCell(d, (digit < 0 ? -digit : digit) + 2, 0);
        d->SetClip(0);
        d->SetFrame(0.0f);
        d->SetLoop(0);
    }
}

void CWormEatenSystem::Draw()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_sprBase.Draw(nullptr);
    // One flag covers both panels and cover; the text below depends on the base sprite alone.
    if (m_bShown) {
        for (int32_t p = 0; p < WORM_PANELS; p++) {
            const int32_t column = m_aStart[p] % kLine, line = m_aStart[p] / kLine;
            jbMatrix m;
            jbIdentityMatrix(&m);
            jbTranslateMatrixXYZ(&m, &m, float((column - 7) * 32 + 512), float(line * 48 + 155), 0.0f);
            m_sprPanel[p].Draw(&m);
        }
        m_sprCover.Draw(nullptr);
    }
    CSprite* rest[] = {&m_sprMessage, &m_sprDigit[0], &m_sprDigit[1], &m_sprDigit[2], &m_sprRival, &m_sprAnswer,
                       &m_sprPass,    &m_sprTimer,    &m_sprOwnAll,   &m_sprRivalAll, &m_sprArrow};
    for (CSprite* s : rest) {
        s->Draw(nullptr);
    }
    FontPrint_Reset();
    FontPrint_SetMaxColumns(31);
    FontPrint_SetPriority(m_sprBase.GetPriority() - 2);
    FontPrint_SetOverflow(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(0);
    FontPrint_SetNewlineMode(1);
    FontPrint_SetPitchX(6);
    // With the size of 30 this makes 48, the line height the panels use. A different pitch would
    // let the text drift away from its panels.
    FontPrint_SetPitchY(18);
    FontPrint_SetSize(30, 30);
    if (m_sprBase.IsVisible()) {
        // The text goes in as an argument, so a percent sign in a question is printed and not read
        // as a format.
        FontPrint_Printf(523, 138, "%s", m_szText);
    }
}

CSprite* CWormEatenSystem::Sprites(WormSprite which, int32_t index)
{
    struct Entry {
        WormSprite which;
        CSprite* first;
        int32_t count;
    };
    // Single sprites accept index 0 alone. An index outside its entry, or an unknown kind, gives
    // null.
    const Entry table[] = {
        {WORM_SPR_BASE, &m_sprBase, 1},      {WORM_SPR_MESSAGE, &m_sprMessage, 1},
        {WORM_SPR_DIGIT, m_sprDigit, 3},     {WORM_SPR_PANEL, m_sprPanel, WORM_PANELS},
        {WORM_SPR_COVER, &m_sprCover, 1},    {WORM_SPR_RIVAL, &m_sprRival, 1},
        {WORM_SPR_ANSWER, &m_sprAnswer, 1},  {WORM_SPR_PASS, &m_sprPass, 1},
        {WORM_SPR_ARROW, &m_sprArrow, 1},    {WORM_SPR_RIVAL_ALL, &m_sprRivalAll, 1},
        {WORM_SPR_OWN_ALL, &m_sprOwnAll, 1}, {WORM_SPR_TIMER, &m_sprTimer, 1},
    };
    for (const Entry& e : table) {
        if (e.which == which) {
            return index >= 0 && index < e.count ? e.first + index : nullptr;
        }
    }
    return nullptr;
}

// ---- [free functions]

void New_WormEatenSystem(PnTask* parent)
{
    if (g_pWorm == nullptr) {
        DebugLog("[New_WormEatenSystem]");
        new CWormEatenSystem(parent);
    }
}

void Delete_WormEatenSystem()
{
    if (g_pWorm != nullptr) {
        DebugLog("[Delete_WormEatenSystem]");
        // The pointer is cleared here and not left to the destructor, so later calls find no board
        // at once and New_WormEatenSystem can make another.
        g_pWorm->Kill();
        g_pWorm = nullptr;
    }
}

void WormEatenSystem_SetQuestion(CQuizQuestion* question, int32_t seed)
{
    if (g_pWorm != nullptr) {
        // The seed must be stored first, because SetQuestion lays the panels from it. ShowBoard
        // comes last since it needs the new rows and closed flags.
        g_pWorm->m_iSeed = seed;
        g_pWorm->SetQuestion(question);
        WormEatenSystem_ShowBoard();
    }
}

void WormEatenSystem_SetSampleQuestion()
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_iSeed = 1;
        // A null question selects kSampleText, and the fixed seed gives the same panels on each
        // call.
        g_pWorm->SetQuestion(nullptr);
        WormEatenSystem_ShowBoard();
    }
}

void WormEatenSystem_SetPhase(int32_t phase)
{
    if (g_pWorm != nullptr) {
        // Entering a phase forgets the previous decision, so IsDecided starts at 0 again. The
        // selected panel and the button flag are kept; the selection is dropped by ClearSelect or
        // OpenPanel.
        g_pWorm->m_iPhase = uint16_t(phase);
        g_pWorm->m_bOpened = 0;
        g_pWorm->m_iChoice = 0;
        g_pWorm->m_bChoiceMade = 0;
    }
}

int32_t WormEatenSystem_IsDecided()
{
    const CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return 0;
    }
    // What counts as decided depends on the phase: a panel having opened in 1 and 2, a button
    // choice in 3 and 4.
    return s->m_iPhase == 1 || s->m_iPhase == 2   ? s->m_bOpened
           : s->m_iPhase == 3 || s->m_iPhase == 4 ? s->m_bChoiceMade
                                                  : 0;
}

// 1 stands for answer and 0 for pass, but 0 is also the value before a choice, so IsDecided has to
// be asked first.
int32_t WormEatenSystem_GetChoice() { return g_pWorm != nullptr ? g_pWorm->m_iChoice : 0; }

void WormEatenSystem_OpenPanel(int32_t n)
{
    if (g_pWorm != nullptr) {
        g_pWorm->OpenPanel(n);
    }
}

int32_t WormEatenSystem_IsClosed(int32_t n)
{
    return g_pWorm != nullptr && n >= 0 && n < WORM_PANELS ? g_pWorm->m_aClosed[n] : 0;
}

int32_t WormEatenSystem_GetClosedCount()
{
    int32_t n = 0;
    for (int32_t p = 0; g_pWorm != nullptr && p < WORM_PANELS; p++) {
        n += g_pWorm->m_aClosed[p] ? 1 : 0;
    }
    return n;
}

int32_t WormEatenSystem_IsAllOpen()
{
    for (int32_t p = 0; g_pWorm != nullptr && p < WORM_PANELS; p++) {
        if (g_pWorm->m_aClosed[p] == 1) {
            return 0;
        }
    }
    // Without a board the answer is 0, not "all open", although the loop found nothing closed.
    return g_pWorm != nullptr ? 1 : 0;
}

// Panel 0 and a missing board both give 0; HasSelect tells them apart.
int32_t WormEatenSystem_GetSelect() { return g_pWorm != nullptr ? g_pWorm->m_iSelect : 0; }

void WormEatenSystem_SetSelect(int32_t n)
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_iSelect = uint16_t(n);
    }
}

void WormEatenSystem_ClearSelect() { WormEatenSystem_SetSelect(WORM_NO_SELECT); }

int32_t WormEatenSystem_HasSelect() { return g_pWorm != nullptr && g_pWorm->m_iSelect != WORM_NO_SELECT ? 1 : 0; }

int32_t WormEatenSystem_IsCpuAnswer()
{
    const CWormEatenSystem* s = g_pWorm;
    if (s == nullptr || s->m_bHoldBack) {
        return 0;
    }
    // A text without weighted characters shows nothing more as panels open: the CPU answers
    // rather than divide by zero.
    if (s->m_iTotalScore <= 0) {
        return 1;
    }
    // Integer percent, and strictly more is needed: 30 of 50 is 60, which passes a threshold of 59
    // but not one of 60.
    return s->m_iOpenScore * 100 / s->m_iTotalScore > s->m_iThreshold ? 1 : 0;
}

int32_t WormEatenSystem_OrderDiscover()
{
    CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return 0;
    }
    DebugLog("[WormEatenSystem_OrderDiscover]");
    // Opens the panel whose entry equals the current step, then returns the number of steps taken
    // so far. When no entry matches, nothing opens but the step still advances. SetQuestion does
    // not rewind it.
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        if (s->m_aOrder[p] == s->m_iStep) {
            s->OpenPanel(p);
        }
    }
    return ++s->m_iStep;
}

void WormEatenSystem_SetPanelsShown(int32_t flag)
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_bShown = flag;
    }
}

void WormEatenSystem_ShowBoard()
{
    CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return;
    }
    // Clips 2 to 4 belong to one to three rows, 5 to more. The row clip is evaluated once, then
    // clip 0 plays with the row clip queued behind it.
    const int32_t r = ByRows(s->Rows(), 2, 3, 5);
    s->m_sprBase.SetFrame(0.0f);
    s->m_sprBase.SetVisible(1);
    s->m_sprBase.ClearNextClip();
    s->m_sprBase.SetAutoHide(0);
    s->m_sprBase.SetClip(r);
    board::EvaluateNow(&s->m_sprBase);
    s->m_sprBase.SetClip(0);
    s->m_sprBase.SetNextClip(r);
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        if (s->m_aClosed[p]) {
            board::Appear(&s->m_sprPanel[p]);
        }
    }
    s->m_sprMessage.SetFrame(0.0f);
    s->m_sprMessage.SetVisible(1);
    s->m_sprMessage.SetAutoHide(0);
    s->m_sprMessage.ClearNextClip();
    s->m_sprMessage.SetClip(3);
    // Here the row count picks a frame of clip 3, not a clip: one row is frame 0, four rows frame
    // 3.
    s->m_sprMessage.SetFrame(float(s->Rows() - 1));
    board::EvaluateNow(&s->m_sprMessage);
    s->m_sprMessage.SetClip(0);
    s->m_sprMessage.SetNextClip(2);
    s->ShowDigits();
    board::Appear(&s->m_sprTimer);
}

void WormEatenSystem_HideBoard()
{
    CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return;
    }
    // Just the visuals leave. Closed flags and scores stay readable, while cover, arrow and
    // buttons have hide calls of their own.
    CSprite* all[] = {&s->m_sprBase,     &s->m_sprMessage,  &s->m_sprDigit[0],
                      &s->m_sprDigit[1], &s->m_sprDigit[2], &s->m_sprTimer};
    for (CSprite* sp : all) {
        board::Leave(sp);
    }
    for (CSprite& sp : s->m_sprPanel) {
        board::Leave(&sp);
    }
}

namespace {

// The closed panels loop the turn's look.
void PanelsLoop(CWormEatenSystem* s, int32_t clip)
{
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        if (s->m_aClosed[p]) {
            CSprite* sp = &s->m_sprPanel[p];
            sp->SetFrame(0.0f);
            sp->ClearNextClip();
            sp->SetAutoHide(0);
            sp->SetLoop(1);
            sp->SetClip(clip);
        }
    }
}

} // namespace

void WormEatenSystem_ShowMyTurn()
{
    if (g_pWorm != nullptr) {
        // Changes the look alone; which touches count is set separately through SetPhase. The
        // rival's turn brings the cover back and loops clip 2 in place of 3.
        board::Leave(&g_pWorm->m_sprCover);
        PanelsLoop(g_pWorm, 3);
    }
}

void WormEatenSystem_ShowRivalTurn()
{
    if (g_pWorm != nullptr) {
        board::Appear(&g_pWorm->m_sprCover);
        PanelsLoop(g_pWorm, 2);
    }
}

void WormEatenSystem_ShowArrow()
{
    CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return;
    }
    CSprite* a = &s->m_sprArrow;
    a->SetFrame(0.0f);
    a->SetVisible(1);
    a->ClearNextClip();
    a->SetAutoHide(0);
    // One to four rows take clips 3 to 6. With more rows the arrow is evaluated in the clip it
    // already had.
    if (s->Rows() >= 1 && s->Rows() <= 4) {
        a->SetClip(2 + s->Rows());
    }
    board::EvaluateNow(a);
    a->SetClip(0);
    a->SetNextClip(2);
}

void WormEatenSystem_HideArrow()
{
    if (g_pWorm != nullptr) {
        board::Leave(&g_pWorm->m_sprArrow);
    }
}

void WormEatenSystem_ShowButtons()
{
    if (g_pWorm != nullptr) {
        // Opens the buttons to touches, which Update accepts in phase 3 alone.
        g_pWorm->m_bButtons = 1;
        QuizFx_PlaySe("se/Moji.adx", 309);
        board::Appear(&g_pWorm->m_sprAnswer);
        board::Appear(&g_pWorm->m_sprPass);
    }
}

void WormEatenSystem_HideButtons()
{
    if (g_pWorm == nullptr) {
        return;
    }
    // Cleared before the animations, so a button on its way out takes no more touches.
    g_pWorm->m_bButtons = 0;
    for (CSprite* b : {&g_pWorm->m_sprAnswer, &g_pWorm->m_sprPass}) {
        // Clip 3 means the button was pressed. Its queued clip 2 is replaced by 1 below, so it
        // goes away after the press and does not return to rest.
        if (b->GetClip() == 3) {
            // The press plays to its end before the button leaves.
            b->SetLoop(1);
            b->SetNextClip(1);
            b->SetAutoHide(1);
        } else {
            board::Leave(b);
        }
    }
}

void WormEatenSystem_PressButton(int32_t answer)
{
    if (g_pWorm != nullptr) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        // Shows the press without making a choice: m_bChoiceMade and m_iChoice are set by a touch
        // in Update.
        CSprite* b = answer ? &g_pWorm->m_sprAnswer : &g_pWorm->m_sprPass;
        b->SetFrame(0.0f);
        b->SetClip(3);
        b->SetNextClip(2);
    }
}

void WormEatenSystem_ShowRivalChoice()
{
    if (g_pWorm != nullptr) {
        board::Appear(&g_pWorm->m_sprRival);
    }
}

void WormEatenSystem_HideRivalChoice()
{
    if (g_pWorm != nullptr) {
        board::Leave(&g_pWorm->m_sprRival);
    }
}

// The whole text shows; the closed flags stay, since the opened count goes into the points.
void WormEatenSystem_ShowAllOpen(int32_t voice)
{
    if (g_pWorm == nullptr) {
        return;
    }
    if (voice) {
        QuizFx_PlayVoice("system_mirk/mirk_000000141.adx", 1369);
    }
    for (CSprite& sp : g_pWorm->m_sprPanel) {
        board::Leave(&sp);
    }
}

void WormEatenSystem_PlayOpenAll(int32_t side)
{
    if (g_pWorm == nullptr) {
        return;
    }
    QuizFx_PlaySe("se/open_all.adx", 452);
    // Side 0 is the rival and 1 the player. Any other value plays the sound without an effect.
    CSprite* e = side == 0 ? &g_pWorm->m_sprRivalAll : side == 1 ? &g_pWorm->m_sprOwnAll : nullptr;
    if (e != nullptr) {
        e->SetVisible(1);
        e->ClearNextClip();
        e->SetFrame(0.0f);
        e->SetLoop(0);
        e->SetClip(0);
        e->SetAutoHide(1);
    }
}

int32_t WormEatenSystem_View(WormView* out)
{
    const CWormEatenSystem* s = g_pWorm;
    // Without a board the caller's struct is left untouched, so the return value has to be
    // checked.
    if (s == nullptr) {
        return 0;
    }
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        out->start[p] = s->m_aStart[p];
        out->length[p] = s->m_aLength[p];
        out->closed[p] = s->m_aClosed[p];
        out->order[p] = s->m_aOrder[p];
    }
    out->openScore = s->m_iOpenScore;
    out->totalScore = s->m_iTotalScore;
    out->charaLength = s->m_iCharaLength;
    out->rows = s->m_iRows;
    out->holdBack = s->m_bHoldBack;
    out->threshold = s->m_iThreshold;
    return 1;
}

const CSprite* WormEatenSystem_Sprite(WormSprite which, int32_t index)
{
    return g_pWorm != nullptr ? g_pWorm->Sprites(which, index) : nullptr;
}

void WormEatenSystem_PanelRect(int32_t n, float out[4])
{
    for (int32_t i = 0; i < 4; i++) {
        // A missing board or a bad number gives four zeros, so out is filled in all cases.
        out[i] = g_pWorm != nullptr && n >= 0 && n < WORM_PANELS ? g_pWorm->m_aRect[n][i] : 0.0f;
    }
}

// Where the development touch group puts the buttons ("answer" and "pass" of "quiz/wormeaten").
void WormEatenSystem_ButtonRect(int32_t answer, float out[4])
{
    // Centres of two boxes 200 wide and 80 high: answer spans x 260 to 460 and pass 510 to 710,
    // both from y 413 to 493.
    const float x = answer ? 360.0f : 610.0f;
    out[0] = x - 100.0f;
    out[1] = 453.0f - 40.0f;
    out[2] = x + 100.0f;
    out[3] = 453.0f + 40.0f;
}
