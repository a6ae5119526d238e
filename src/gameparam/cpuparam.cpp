// cpuparam.cpp -- the CPU parameter files, the bounded getters of the current CPU and the row picker
//
// Main file ("CPUPARAM V3.50"):  header line, version line, then four sections, each ended by the
// end of the file, a line starting with '@' or its capacity:
//   rows        up to 256 lines of up to 96 fields (row values, typed by kRowFloat)
//   names       up to 256 lines "name,affiliation" (a line without a comma ends the section)
//   sets        up to 64 lines of up to 159 fields (parameters, typed by kParamFloat)
//   identities  up to 256 lines "int,int,text" (a line ending early ends the section, uncounted)
// Sub file ("CPUSUBPARAM V3.50"): header, version, the score-gap and the level sections, each up to
// 64 lines of up to 160 fields: key, threshold or level, then the adjustment of parameter 1..158.
#include "gameparam/cpuparam.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"

// Loads the tables that steer the CPU opponents and answers questions about the CPU now playing.
// One CCpuParam, reached through g_pCpuParam, holds rows, parameter sets and adjustments read from
// a main and a sub file. A parameter is found by resolving the current row, following it to its
// set, adding the score-gap and level adjustments and limiting the sum. The state of the match
// comes in through CpuParam_Links. CpuParam_Create has to run first, then loads and shuffles;
// without the object the getters return neutral values. Opponents are drawn by walking the
// shuffled order with a cursor.
CCpuParam* g_pCpuParam = nullptr;

namespace {

constexpr char kDelivered[] = "/home/disk1//share/cpu/";
constexpr char kShipped[] = "../../data/cpu/";
// The array index is the kind given to CpuParam_Load; main and sub names at the same index form a
// pair.
constexpr const char* kMainFile[2] = {"cpuparam35.ini", "cpuparam_store35.ini"};
constexpr const char* kSubFile[2] = {"cpuparam_sub35.ini", "cpuparam_sub_store35.ini"};
constexpr char kMainHeader[] = "CPUPARAM V3.50";
constexpr char kSubHeader[] = "CPUSUBPARAM V3.50";
// "Jinga Association" in Shift-JIS: the affiliation of a row whose own is missing.
constexpr char kDefaultText[] = "ジンガー協会";
// Size of both the line and the field buffers, so a field cut from a line fits. fgets takes at
// most 1023 bytes, and the rest of a longer line would be read as a line of its own.
constexpr int32_t kLine = 1024;

// Both ends of each range are included.
bool IsIn(int32_t n, std::initializer_list<std::pair<int32_t, int32_t>> ranges)
{
    for (const auto& r : ranges) {
        if (n >= r.first && n <= r.second) {
            return true;
        }
    }
    return false;
}

// Decides at load whether a field is parsed as a float and at every read how its word is
// interpreted. Changing a range therefore changes both sides together, which they need to stay in
// agreement.
bool RowIsFloat(int32_t v) { return IsIn(v, {{8, 8}, {10, 17}, {28, 28}, {31, 65}, {73, 95}}); }

// The same role for parameter numbers, used for the sets and, shifted by one, for the adjustment
// rows.
bool ParamIsFloat(int32_t n)
{
    return IsIn(n, {{8, 8},
                    {27, 31},
                    {44, 45},
                    {51, 51},
                    {68, 70},
                    {73, 73},
                    {89, 90},
                    {93, 94},
                    {97, 98},
                    {101, 102},
                    {105, 106},
                    {124, 125},
                    {128, 128},
                    {142, 143},
                    {146, 151}});
}

struct Bounds {
    float lo, hi;
};

// Gives the limits of a parameter after adjustment. The first matching range wins and an unlisted
// number gets 0 to 100: parameter 29 is held to 0 to 20, parameter 1 to 0 to 100.
Bounds ParamBounds(int32_t n)
{
    static const struct {
        int32_t from, to;
        Bounds b;
    } kTable[] = {
        {0, 0, {0, 999999}}, {4, 4, {-100, 100}}, {15, 15, {-100, 100}}, {8, 8, {1, 3}},      {27, 31, {0, 20}},
        {45, 45, {0, 20}},   {69, 69, {0, 20}},   {73, 73, {0, 20}},     {44, 44, {0, 2.5f}}, {51, 51, {0, 2.5f}},
        {83, 83, {0, 10}},   {134, 134, {0, 10}}, {138, 138, {0, 10}},   {143, 143, {0, 10}}, {85, 86, {0, 9}},
        {89, 90, {0, 15}},   {93, 94, {0, 15}},   {97, 98, {0, 15}},     {101, 102, {0, 15}}, {105, 106, {0, 15}},
        {142, 142, {0, 15}}, {156, 156, {0, 15}}, {110, 111, {0, 40}},   {114, 114, {0, 8}},  {124, 125, {0, 4}},
        {131, 132, {0, 4}},  {128, 128, {0, 30}}, {146, 151, {0, 30}},
    };
    for (const auto& e : kTable) {
        if (n >= e.from && n <= e.to) {
            return e.b;
        }
    }
    return {0, 100};
}

// Float fields live as raw bits in int32_t words so that one array can hold both kinds; these two
// convert without changing a bit. Treating such a word as a number instead would give nonsense:
// 1.0f is the word 0x3F800000.
float AsFloat(int32_t w) { return std::bit_cast<float>(w); }
int32_t FromFloat(float f) { return std::bit_cast<int32_t>(f); }

// Toward zero; values outside the integer range saturate (a plain conversion would be undefined).
int32_t Trunc(float f)
{
    // Only NaN differs from itself, and it would slip through both comparisons below.
    if (!(f == f)) {
        return 0;
    }
    // INT32_MAX has no exact float; the literal rounds to 2147483648, the first value that no
    // longer fits, so the test has to include equality.
    if (f >= 2147483647.0f) {
        return INT32_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT32_MIN;
    }
    return int32_t(f);
}

// atof and atoi give 0 for an empty or non-numeric field, so a bad field does not stop the load.
int32_t Word(const char* field, bool isFloat) { return isFloat ? FromFloat(float(atof(field))) : atoi(field); }

// A line of the file, 1024 bytes at most; false at the end.
bool ReadLine(FILE* f, char* line) { return fgets(line, kLine, f) != nullptr; }

// The marker line has been consumed when this is asked, so the next section starts on the line
// after it.
bool EndsSection(const char* line) { return line[0] == '@'; }

// Splits a line into at most max words typed by isFloat(field number); returns the field count.
template <typename Kind>
int32_t SplitWords(char* line, int32_t* out, int32_t max, Kind isFloat)
{
    char field[kLine];
    int32_t pos = 0, n = 0;
    // A negative position tells that the field just read was the last. Even an empty line thus
    // sets out[0], while words behind the last field keep what they held.
    while (pos >= 0 && n < max) {
        pos = WzMisc::GetCsvField(line, field, ',', pos, sizeof(field), 0xFF);
        out[n] = Word(field, isFloat(n));
        n++;
    }
    return n;
}

// The header line and the version below it; a file that fails them is refused, named with the
// reason (the next pair is then read).
bool Header(FILE* f, const char* header, int32_t* version, const std::string& path)
{
    char line[kLine];
    const size_t n = strlen(header);
    // Only the beginning of the line is compared, so a line end or other text after the header
    // does no harm.
    if (!ReadLine(f, line) || strlen(line) < n || strncmp(line, header, n) != 0) {
        DebugLog_Refused("CpuParam", path.c_str(), "its first line is not \"%s\"", header);
        return false;
    }
    if (!ReadLine(f, line)) {
        DebugLog_Refused("CpuParam", path.c_str(), "no version line");
        return false;
    }
    *version = atoi(line);
    // This also catches a line that is no number, since atoi gives 0 for it.
    if (*version < 1) {
        DebugLog_Refused("CpuParam", path.c_str(), "version %d, below 1", int(*version));
        return false;
    }
    return true;
}

int32_t ReadAdjust(FILE* f, CpuParamAdjust* rows)
{
    char line[kLine];
    int32_t count = 0;
    // The capacity is tested before the read, so a full section leaves the next line in the file
    // for whatever is read after it.
    while (count < CPUPARAM_ADJUST_ROWS && ReadLine(f, line) && !EndsSection(line)) {
        CpuParamAdjust& r = rows[count++];
        // Fields 0 and 1 are the integer key and the threshold or level; field j from 2 on adjusts
        // parameter j - 1 and takes its type. Field 9, for example, belongs to parameter 8 and is
        // a float.
        SplitWords(line, r.fields, CPUPARAM_ADJUST_FIELDS, [](int32_t j) { return j >= 2 && ParamIsFloat(j - 1); });
        r.first = r.fields[0];
    }
    return count;
}

// Copies at most keep bytes and adds the closing zero, so dst needs room for keep + 1.
void CopyText(char* dst, const char* src, size_t keep)
{
    const size_t n = strnlen(src, keep);
    memcpy(dst, src, n);
    dst[n] = 0;
}

// unique_ptr calls this only for a non-null pointer, so a file that failed to open is never passed
// to fclose.
struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File OpenIn(const char* dir, const char* name)
{
    return File(fopen(SysRoot_Path(std::string(dir) + name).c_str(), "r"));
}

} // namespace

// Starts with zeroed tables and registers itself as the current object, which is why the creators
// below do not store the result of new.
CCpuParam::CCpuParam(PnTask* parent) : PnTask(parent)
{
    memset(m_aRows, 0, sizeof(m_aRows));
    memset(m_aSets, 0, sizeof(m_aSets));
    memset(m_aGapRows, 0, sizeof(m_aGapRows));
    memset(m_aLevelRows, 0, sizeof(m_aLevelRows));
    memset(m_aIdentities, 0, sizeof(m_aIdentities));
    memset(m_aOrder, 0, sizeof(m_aOrder));
    g_pCpuParam = this;
}

CCpuParam::~CCpuParam()
{
    // Only the registered object clears the pointer; destroying another one must not unhook it.
    if (g_pCpuParam == this) {
        g_pCpuParam = nullptr;
    }
}

// Reads main and sub file in section order and returns 1 only when both are accepted. The tables
// are filled directly while reading, so after a 0 they may hold part of the refused pair;
// CpuParam_Load relies on the next pair to overwrite that.
int32_t CCpuParam::LoadFile(const char* dir, int32_t kind)
{
    File f = OpenIn(dir, kMainFile[kind]);
    if (!f || !Header(f.get(), kMainHeader, &m_iVersion, std::string(dir) + kMainFile[kind])) {
        return 0;
    }
    char line[kLine];
    char field[kLine];
    int32_t rows = 0;
    while (rows < CPUPARAM_ROWS && ReadLine(f.get(), line) && !EndsSection(line)) {
        CpuParamRow& r = m_aRows[rows++];
        SplitWords(line, r.values, CPUPARAM_ROW_VALUES, RowIsFloat);
        // Value 68 picks the parameter set; SetOf checks it at use, because the sets have not been
        // read yet.
        r.set = r.values[68];
    }
    m_iRowCount = rows;
    // Names are matched to rows purely by position: the n-th line here names the n-th row above.
    for (int32_t i = 0; i < CPUPARAM_ROWS && ReadLine(f.get(), line) && !EndsSection(line); i++) {
        int32_t pos = WzMisc::GetCsvField(line, field, ',', 0, sizeof(field), 0xFF);
        CopyText(m_aRows[i].name, field, 30);
        if (pos < 0) {
            break;
        }
        WzMisc::GetCsvField(line, field, ',', pos, 41, 0xFF);
        // An affiliation of fewer than two bytes counts as missing and gets the default text.
        CopyText(m_aRows[i].text, strlen(field) < 2 ? kDefaultText : field, 40);
    }
    int32_t sets = 0;
    while (sets < CPUPARAM_SETS && ReadLine(f.get(), line) && !EndsSection(line)) {
        CpuParamSet& s = m_aSets[sets++];
        SplitWords(line, s.params, CPUPARAM_PARAMS, ParamIsFloat);
        s.first = s.params[0];
    }
    m_iSetCount = sets;
    int32_t ids = 0;
    while (ids < CPUPARAM_IDENTITIES && ReadLine(f.get(), line) && !EndsSection(line)) {
        // The entry is written in place but counted only after its third field, so a line that
        // breaks off is not part of m_iIdentityCount.
        CpuParamIdentity& e = m_aIdentities[ids];
        int32_t pos = WzMisc::GetCsvField(line, field, ',', 0, sizeof(field), 0xFF);
        e.a = atoi(field);
        if (pos < 0) {
            break;
        }
        pos = WzMisc::GetCsvField(line, field, ',', pos, sizeof(field), 0xFF);
        e.b = atoi(field);
        if (pos < 0) {
            break;
        }
        WzMisc::GetCsvField(line, field, ',', pos, sizeof(field), 0xFF);
        CopyText(e.text, field, 40);
        ids++;
    }
    m_iIdentityCount = ids;

    File sub = OpenIn(dir, kSubFile[kind]);
    f.reset();
    if (!sub || !Header(sub.get(), kSubHeader, &m_iSubVersion, std::string(dir) + kSubFile[kind])) {
        return 0;
    }
    // Both sections come from the same stream, so the score-gap rows must be read before the level
    // rows.
    m_iGapCount = ReadAdjust(sub.get(), m_aGapRows);
    m_iLevelCount = ReadAdjust(sub.get(), m_aLevelRows);
    return 1;
}

namespace {

// Chooses between the per-seat links and the my/rival links. Either the game type or a quiz kind
// from 16 to 40 is enough.
bool IsFourPlayerPlay()
{
    const int32_t type = GameParam_Links().gameType();
    const int32_t kind = CpuParam_Links().quizKind();
    return type == 6 || type == 7 || (kind >= 16 && kind <= 40);
}

// CpuParam_SetSeat stores its number unchecked; the limit to 0 to 3 is applied here, at each use.
int32_t Seat(const CCpuParam* c) { return c->m_iSeat < 0 ? 0 : c->m_iSeat > 3 ? 3 : c->m_iSeat; }

// Rows the player data's tests keep changing after handing them over (see CpuParam_SetRows).
const float (*g_testRows)[96] = nullptr;

// Converts one row of plain floats to the typed words a loaded file would have given, and
// refreshes the set index along with them.
void CopyTestRow(CCpuParam* c, int32_t r)
{
    for (int32_t v = 0; v < CPUPARAM_ROW_VALUES; v++) {
        c->m_aRows[r].values[v] = RowIsFloat(v) ? FromFloat(g_testRows[r][v]) : Trunc(g_testRows[r][v]);
    }
    c->m_aRows[r].set = c->m_aRows[r].values[68];
}

// Row r resolved: beyond the loaded rows row 0; below 0 the current CPU's.
const CpuParamRow& Row(CCpuParam* c, int32_t r)
{
    if (r < 0) {
        r = IsFourPlayerPlay() ? CpuParam_Links().seatCpuRow(Seat(c)) : CpuParam_Links().rivalCpuRow();
    }
    // Checked after the current CPU has been looked up, so a row number from the links that is out
    // of range also ends at row 0.
    r = r >= 0 && r < c->m_iRowCount ? r : 0;
    // The test rows are copied again at every access, which makes later changes by the caller
    // visible. The count is checked once more because with no rows loaded r is still 0.
    if (g_testRows != nullptr && r < c->m_iRowCount) {
        CopyTestRow(c, r);
    }
    return c->m_aRows[r];
}

const CpuParamSet& SetOf(const CCpuParam* c, const CpuParamRow& row)
{
    // An unknown set number falls back to set 0, so a row always leads to usable parameters.
    return c->m_aSets[row.set >= 0 && row.set < c->m_iSetCount && row.set < CPUPARAM_SETS ? row.set : 0];
}

// Reads a value as float whatever its stored type; RowValueI does the same for integers and drops
// the fraction of a float.
float RowValueF(const CpuParamRow& row, int32_t v)
{
    return RowIsFloat(v) ? AsFloat(row.values[v]) : float(row.values[v]);
}

int32_t RowValueI(const CpuParamRow& row, int32_t v)
{
    return RowIsFloat(v) ? Trunc(AsFloat(row.values[v])) : row.values[v];
}

int32_t ScoreGap(CCpuParam* c)
{
    const CpuParamLinks& l = CpuParam_Links();
    if (!IsFourPlayerPlay()) {
        // Positive while the player leads: 300 against 200 gives 100.
        return l.myScore() - l.rivalScore();
    }
    int32_t lowest = 99999;
    for (int32_t s = 0; s < 4; s++) {
        // Seats of player type 3 do not take part in the search for the lowest score; if no seat
        // qualifies, the starting value 99999 remains.
        if (l.seatPlayerType(s) != 3 && l.seatScore(s) < lowest) {
            lowest = l.seatScore(s);
        }
    }
    const int64_t d = int64_t(lowest) - l.seatScore(Seat(c));
    // The last round counts tenfold: a lowest score of 120 against the CPU's 150 gives -30, and
    // -300 in the last round. The 64-bit arithmetic keeps this from overflowing before the result
    // is limited to int32_t.
    const int64_t scaled = l.isLastRound() ? d * 10 : d;
    return int32_t(scaled < INT32_MIN ? INT32_MIN : scaled > INT32_MAX ? INT32_MAX : scaled);
}

// Finds the adjustment for the current score gap among the rows that carry the key in row value
// 67. The last row whose threshold is not above the gap wins, so the file has to list thresholds
// ascending. With -50, 0 and 50, a gap of 20 takes the row of 0; a gap of -80 lies below all of
// them and takes the first, that of -50.
const CpuParamAdjust* GapRow(CCpuParam* c, const CpuParamRow& row)
{
    const int32_t key = RowValueI(row, 67);
    const int32_t d = ScoreGap(c);
    const CpuParamAdjust* first = nullptr;
    const CpuParamAdjust* chosen = nullptr;
    for (int32_t i = 0; i < c->m_iGapCount; i++) {
        const CpuParamAdjust& a = c->m_aGapRows[i];
        if (a.fields[0] != key) {
            continue;
        }
        if (first == nullptr) {
            first = &a;
        }
        if (a.fields[1] <= d) {
            chosen = &a;
        }
    }
    return chosen != nullptr ? chosen : first;
}

const CpuParamAdjust* LevelRow(CCpuParam* c, const CpuParamRow& row)
{
    // Without a record there is no level to compare, and the parameter simply gets no level
    // adjustment.
    const uint8_t* rec = CpuParam_Links().indexRecord();
    if (rec == nullptr) {
        return nullptr;
    }
    const int32_t key = RowValueI(row, 66);
    for (int32_t i = 0; i < c->m_iLevelCount; i++) {
        const CpuParamAdjust& a = c->m_aLevelRows[i];
        // Key and level must both match exactly; unlike the score gap, there is no nearest row to
        // fall back on.
        if (a.fields[0] == key && a.fields[1] == rec[10]) {
            return &a;
        }
    }
    return nullptr;
}

// Parameter n of the current CPU; asFloat chooses the getter's arithmetic for a float parameter.
float Param(int32_t n, bool asFloat)
{
    CCpuParam* c = g_pCpuParam;
    const CpuParamRow& row = Row(c, -1);
    const int32_t base = SetOf(c, row).params[n];
    const CpuParamAdjust* adj[2] = {nullptr, nullptr};
    // Parameter 0 is never adjusted: its field would be fields[1], which holds the threshold or
    // level.
    if (n >= 1) {
        adj[0] = GapRow(c, row);
        adj[1] = LevelRow(c, row);
    }
    const Bounds b = ParamBounds(n);
    if (!ParamIsFloat(n)) {
        // Summed in 64 bits, so extreme file values cannot overflow before the limits apply. A
        // base of 60 with adjustments of 30 and 20 makes 110 and is held to 100 under the default
        // bounds. The bounds stay below 2^24, so the float result is exact.
        int64_t sum = base;
        for (const CpuParamAdjust* a : adj) {
            sum += a != nullptr ? a->fields[n + 1] : 0;
        }
        const int64_t lo = int64_t(b.lo), hi = int64_t(b.hi);
        return float(sum < lo ? lo : sum < hi ? sum : hi);
    }
    // The integer getter drops the fraction of the base but not that of the adjustments: base 2.7
    // plus 0.5 gives 2.5 and then 2 there, while the float getter gives 3.2.
    float sum = asFloat ? AsFloat(base) : float(Trunc(AsFloat(base)));
    for (const CpuParamAdjust* a : adj) {
        sum += a != nullptr ? AsFloat(a->fields[n + 1]) : 0.0f;
    }
    return sum < b.lo ? b.lo : (sum < b.hi ? sum : b.hi);
}

} // namespace

// One shared set of callbacks, built at the first call and returned by reference, so that a link
// replaced through it takes effect in every getter.
CpuParamLinks& CpuParam_Links()
{
    static CpuParamLinks links;
    return links;
}

void CpuParam_Create(PnTask* parent)
{
    // A second call keeps the existing object with its tables, its cursor and the current plans.
    if (g_pCpuParam != nullptr) {
        return;
    }
    new CCpuParam(parent);
    *CpuParam_GetBuzzerPlan() = {};
    *CpuParam_GetRacePlan() = {};
    *CpuParam_GetVisualPlan() = {};
    *CpuParam_GetAssocPlan() = {};
    // Has to come before the shuffle, which covers as many rows as were loaded.
    CpuParam_Load(0);
    CpuParam_ShuffleRows();
}

void CpuParam_Destroy()
{
    if (g_pCpuParam != nullptr) {
        // The pointer is not cleared here; the destructor does that.
        g_pCpuParam->Kill();
    }
}

int32_t CpuParam_Load(int32_t kind)
{
    CCpuParam* c = g_pCpuParam;
    // The kind indexes the file name tables, so anything but 0 or 1 is refused before a file is
    // touched.
    if (c == nullptr || kind < 0 || kind > 1) {
        return 0;
    }
    // Reset first, so a load that finds no file does not go on reporting the versions of the
    // previous one. The row order is not rebuilt here; CpuParam_Create calls the shuffle
    // afterwards.
    c->m_iVersion = c->m_iSubVersion = 0;
    // A delivered main file counts only with its delivered sub file: the shipped pair overwrites it.
    return c->LoadFile(kDelivered, kind) ? 1 : c->LoadFile(kShipped, kind);
}

int32_t CpuParam_GetVersion() { return g_pCpuParam != nullptr ? g_pCpuParam->m_iVersion : 0; }
int32_t CpuParam_GetSubVersion() { return g_pCpuParam != nullptr ? g_pCpuParam->m_iSubVersion : 0; }
int32_t CpuParam_GetRowCount() { return g_pCpuParam != nullptr ? g_pCpuParam->m_iRowCount : 0; }
int32_t CpuParam_GetSetCount() { return g_pCpuParam != nullptr ? g_pCpuParam->m_iSetCount : 0; }
int32_t CpuParam_GetIdentityCount() { return g_pCpuParam != nullptr ? g_pCpuParam->m_iIdentityCount : 0; }

const CpuParamIdentity* CpuParam_GetIdentity(int32_t i)
{
    // The limit is the capacity of the table, not the loaded count, so a non-null result alone
    // does not mean that the entry came from the file.
    return g_pCpuParam != nullptr && i >= 0 && i < CPUPARAM_IDENTITIES ? &g_pCpuParam->m_aIdentities[i] : nullptr;
}

void CpuParam_ShuffleRows()
{
    CCpuParam* c = g_pCpuParam;
    if (c != nullptr) {
        c->m_iPickCursor = 0;
        WzMisc::RandomIndexTable(c->m_aOrder, c->m_iRowCount);
    }
}

// Draws the next opponent row in shuffled order and moves the cursor behind it, so successive
// calls do not repeat a row until the order is used up. A rankClass outside 0 to 5 accepts every
// rank. With fake equal to 1, rows whose value 69 is above 0 are tried first, then ordinary ones.
int32_t CpuParam_PickRow(int32_t rankClass, int32_t fake)
{
    CCpuParam* c = g_pCpuParam;
    if (c == nullptr || c->m_iRowCount <= 0) {
        return 0;
    }
    const int32_t count = c->m_iRowCount;
    auto accepts = [&](int32_t row, bool wantFake) {
        const CpuParamRow& r = Row(c, row);
        // Ranks outside the range join the nearest class, so a row of rank 7 is found under class
        // 5.
        const int32_t rank = WzMisc::Clamp(RowValueI(r, 6), 0, 5);
        const int32_t flag = RowValueI(r, 69);
        return (rankClass < 0 || rankClass > 5 || rank == rankClass) && (wantFake ? flag > 0 : flag == 0);
    };
    auto orderAt = [&](int32_t pos) {
        const int32_t row = c->m_aOrder[pos];
        // An entry that does not fit the current row count stands for row 0.
        return row >= 0 && row < count ? row : 0;
    };
    // The second pass starts from the same cursor, as the first moves it only on success. Neither
    // pass wraps, so rows before the cursor are not considered until the fallback below.
    for (bool wantFake : {fake == 1, false}) {
        for (int32_t pos = c->m_iPickCursor < 0 ? 0 : c->m_iPickCursor; pos < count; pos++) {
            if (accepts(orderAt(pos), wantFake)) {
                c->m_iPickCursor = pos + 1;
                return orderAt(pos);
            }
        }
        if (!wantFake) {
            break;
        }
    }
    // Any rank, not shown as human; bounded, so a file of only such rows still ends (at row 0).
    int32_t pos = ((c->m_iPickCursor % count) + count) % count;
    for (int32_t tries = 0; tries < count; tries++) {
        const int32_t row = orderAt(pos);
        pos = (pos + 1) % count;
        // Moved before the test, so the next draw also starts behind the rows rejected here. The
        // position wraps: with three rows, a cursor of 3 starts again at 0.
        c->m_iPickCursor = pos;
        if (RowValueI(Row(c, row), 69) <= 0) {
            return row;
        }
    }
    return 0;
}

void CpuParam_SetSeat(int32_t seat)
{
    if (g_pCpuParam != nullptr) {
        g_pCpuParam->m_iSeat = seat;
    }
}

int32_t CpuParam_GetAnswerRate() { return g_pCpuParam != nullptr ? g_pCpuParam->m_iAnswerRate : -1; }

void CpuParam_SetAnswerRate(int32_t rate)
{
    if (g_pCpuParam != nullptr) {
        g_pCpuParam->m_iAnswerRate = rate;
    }
}

int32_t CpuParam_GetInt(int32_t n)
{
    // Param indexes its tables without a check of its own, so the object and the parameter number
    // are verified here, as in CpuParam_GetFloat.
    return g_pCpuParam != nullptr && n >= 0 && n < CPUPARAM_PARAMS ? Trunc(Param(n, false)) : 0;
}

float CpuParam_GetFloat(int32_t n)
{
    return g_pCpuParam != nullptr && n >= 0 && n < CPUPARAM_PARAMS ? Param(n, true) : 0.0f;
}

float CpuParam_GetValue(int32_t n)
{
    // The number is offset by ten from the row value: -10 reads value 0, -4 reads value 6 and 85
    // reads value 95.
    return g_pCpuParam != nullptr && n >= -10 && n <= 85 ? RowValueF(Row(g_pCpuParam, -1), n + 10) : 0.0f;
}

// Row -1 stands for the current CPU, which Row looks up through the links.
int32_t CpuParam_GetCurRowValue(int32_t v) { return CpuParam_GetRowValue(-1, v); }
float CpuParam_GetCurRowValueF(int32_t v) { return CpuParam_GetRowValueF(-1, v); }

int32_t CpuParam_GetRowValue(int32_t row, int32_t v)
{
    return g_pCpuParam != nullptr && v >= 0 && v < CPUPARAM_ROW_VALUES ? RowValueI(Row(g_pCpuParam, row), v) : 0;
}

float CpuParam_GetRowValueF(int32_t row, int32_t v)
{
    return g_pCpuParam != nullptr && v >= 0 && v < CPUPARAM_ROW_VALUES ? RowValueF(Row(g_pCpuParam, row), v) : 0.0f;
}

// The pointer leads into the row table itself, so the text changes when the tables are loaded or
// set again.
const char* CpuParam_GetRowName(int32_t row) { return g_pCpuParam != nullptr ? Row(g_pCpuParam, row).name : nullptr; }
const char* CpuParam_GetRowText(int32_t row) { return g_pCpuParam != nullptr ? Row(g_pCpuParam, row).text : nullptr; }

// ---- rows for the player data's tests

namespace {
PnTaskSystem* TestTasks()
{
    static PnTaskSystem system;
    return &system;
}
} // namespace

void CpuParam_SetRows(const float (*rows)[96], int32_t count)
{
    static PnTask* top = nullptr;
    // Only the pointer is kept, so the caller's array must stay alive until another call replaces
    // it or passes null.
    g_testRows = rows;
    if (rows == nullptr) {
        // The destructor clears g_pCpuParam, so a later call with rows builds a fresh object.
        delete g_pCpuParam;
        return;
    }
    if (top == nullptr) {
        top = new PnTask(TestTasks());
    }
    if (g_pCpuParam == nullptr) {
        new CCpuParam(top);
    }
    CCpuParam* c = g_pCpuParam;
    c->m_iRowCount = count < 0 ? 0 : count > CPUPARAM_ROWS ? CPUPARAM_ROWS : count;
    for (int32_t r = 0; r < c->m_iRowCount; r++) {
        CopyTestRow(c, r);
        // The order is left unshuffled, which makes CpuParam_PickRow go through the rows in the
        // order given.
        c->m_aOrder[r] = r;
    }
    c->m_iPickCursor = 0;
}

void CpuParam_SetRowTexts(const char* const* names, const char* const* texts)
{
    CCpuParam* c = g_pCpuParam;
    // Needs CpuParam_SetRows or a load first, as the row count sets how many entries are read from
    // each array. A null array empties that text in every row.
    for (int32_t r = 0; c != nullptr && r < c->m_iRowCount; r++) {
        CopyText(c->m_aRows[r].name, names != nullptr ? names[r] : "", 30);
        CopyText(c->m_aRows[r].text, texts != nullptr ? texts[r] : "", 40);
    }
}
