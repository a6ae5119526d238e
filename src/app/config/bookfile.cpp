// bookfile.cpp -- the bookkeeping report: its text, zlib, the pieces, the delays, the day change
//
// [SECTION] the report table
// [SECTION] walking the table
// [SECTION] text, compression and pieces
// [SECTION] delays
// [SECTION] the day change and the daily check
#include "app/config/bookkeeping.h"

#include <zlib.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/config/configmgr.h"
#include "app/config/internal/config_internal.h"
#include "app/debuglog.h"
#include "app/links.h"
#include "app/sysinfo.h"
#include "graphicscore/jbrandom.h"
#include "host/sysroot.h"
#include "platform/am_credit.h"

// ---- [SECTION] the report table ----
//
// The report is a header line, 177 lines of values and a trailer line, then the extension
// record's lines (the counters the day record has no field for). Each value is printed
// "%d," (milliseconds "%lld,"), each line ends in a newline. Offsets are bytes of the record.
//   u8/u16/u32   unsigned counters
//   sec          a ms64 in whole seconds (unsigned division, printed as a 32-bit number)
//   secOrNone    the same, 0 for -1 (a shortest time never set)
//   avg16/avg8   a ms64 over a 16-bit or 8-bit count, in seconds; 0 for a zero count
//   ms           a ms64 in milliseconds
//   zero         a run of zeros
//   version      the game version, no comma after it
//   coins        the platform's total coins minus the day's start value at 1888, no comma
//   group        the next `items` items, `count` times, each stepping by its element size

namespace {

enum ItemKind : uint8_t { U8, U16, U32, SEC, SEC_OR_NONE, AVG16, AVG8, MS, ZERO, VERSION, COINS, GROUP, EOL };

struct ReportItem {
    ItemKind kind;
    uint16_t offset;
    uint16_t count;
    uint16_t countOffset; // averages: where the counts start; group: how many items follow
    uint8_t countStride;  // averages: bytes between counts (0: one count for all)
};

constexpr ReportItem u8(uint16_t off, uint16_t n = 1) { return {U8, off, n, 0, 0}; }
constexpr ReportItem u16(uint16_t off, uint16_t n = 1) { return {U16, off, n, 0, 0}; }
constexpr ReportItem u32(uint16_t off) { return {U32, off, 1, 0, 0}; }
constexpr ReportItem sec(uint16_t off, uint16_t n = 1) { return {SEC, off, n, 0, 0}; }
constexpr ReportItem secOrNone(uint16_t off) { return {SEC_OR_NONE, off, 1, 0, 0}; }
constexpr ReportItem avg16(uint16_t off, uint16_t n, uint16_t counts, uint8_t stride = 2)
{
    return {AVG16, off, n, counts, stride};
}
constexpr ReportItem avg8(uint16_t off, uint16_t n, uint16_t counts) { return {AVG8, off, n, counts, 1}; }
constexpr ReportItem ms(uint16_t off, uint16_t n = 1) { return {MS, off, n, 0, 0}; }
constexpr ReportItem zero(uint16_t n) { return {ZERO, 0, n, 0, 0}; }
constexpr ReportItem version() { return {VERSION, 0, 1, 0, 0}; }
constexpr ReportItem coins() { return {COINS, 0, 1, 0, 0}; }
constexpr ReportItem group(uint16_t repeat, uint16_t items) { return {GROUP, 0, repeat, items, 0}; }
constexpr ReportItem eol() { return {EOL, 0, 0, 0, 0}; }

// Lines 2 .. 178, in order.
// clang-format off
const ReportItem kReport[] = {
    u16(48), u16(60), u16(64), sec(40), sec(52), avg16(68, 4, 48, 0), sec(100), secOrNone(108), version(), eol(),
    u16(116, 21), eol(),
    u16(158, 21), eol(),
    u16(200, 21), eol(),
    u16(242, 21), eol(),
    u16(284, 21), eol(),
    u16(326, 21), eol(),
    eol(),
    u16(368, 4), eol(),
    u16(376, 41), eol(),
    eol(),
    eol(),
    u16(458, 4), eol(),
    u16(466, 10), eol(),
    u8(486, 16), eol(),
    u16(784, 4), eol(),
    u16(502, 19), eol(),
    u16(540, 24), eol(),
    u16(588, 24), eol(),
    u16(636, 24), eol(),
    eol(),
    u32(684), sec(688), sec(696), secOrNone(704), eol(),
    u16(792, 96), eol(),
    avg16(1032, 24, 984), eol(),
    u16(1224, 8), eol(),
    eol(),
    eol(),
    u16(1528, 50), eol(),
    u16(1628, 50), eol(),
    u16(1728, 10), eol(),
    u8(1748, 32), eol(),
    u8(1780, 32), eol(),
    u16(1812, 2), eol(),
    u8(1816, 32), eol(),
    u8(1848, 32), eol(),
    u16(1880, 4), coins(), eol(),
    u16(712, 7), eol(),
    sec(728, 7), eol(),
    avg16(728, 7, 712), eol(),
    avg8(1272, 32, 1240), eol(),
    sec(1892, 2), eol(),
    u8(1908, 16), eol(),
    u8(1924, 16), eol(),
    u8(1240, 32), eol(),
    u8(2628, 20), eol(),
    u8(2648, 20), eol(),
    u16(2668, 6), eol(),
    u16(2680, 6), eol(),
    u16(1940, 3), eol(),
    u8(1946, 20), eol(),
    u8(1966, 20), eol(),
    zero(20), eol(),
    avg8(1988, 20, 1966), eol(),
    zero(20), eol(),
    eol(),
    eol(),
    eol(),
    u8(5752, 96), eol(),
    eol(),
    u8(5848, 96), eol(),
    eol(),
    eol(),
    u8(2148, 120), eol(),
    u8(2268, 120), eol(),
    u8(2388, 120), eol(),
    u8(2508, 120), eol(),
    u8(2692, 1152), eol(),
    u16(6656, 16), eol(),
    u16(6688, 16), eol(),
    u16(6720, 6), eol(),
    avg8(3988, 144, 3844), eol(),
    u16(5140, 6), eol(),
    u16(5152, 6), eol(),
    u16(5164, 6), eol(),
    u16(5176, 6), eol(),
    u16(5188, 6), eol(),
    u16(5200, 6), eol(),
    u16(5212, 6), eol(),
    sec(5224, 6), eol(),
    sec(5272, 6), eol(),
    sec(5320, 6), eol(),
    sec(5368, 6), eol(),
    sec(5416, 6), eol(),
    sec(5464, 6), eol(),
    sec(5512, 6), eol(),
    avg16(5224, 6, 5140), eol(),
    avg16(5272, 6, 5152), eol(),
    avg16(5320, 6, 5164), eol(),
    avg16(5368, 6, 5176), eol(),
    avg16(5416, 6, 5188), eol(),
    avg16(5464, 6, 5200), eol(),
    avg16(5512, 6, 5212), eol(),
    u8(5560, 192), eol(),
    u8(5944, 192), eol(),
    u8(6136, 192), eol(),
    u16(6328, 114), eol(),
    u16(6556, 6), eol(),
    u16(6568, 6), eol(),
    u16(6580, 6), eol(),
    u16(6592, 16), eol(),
    u16(6624, 16), eol(),
    u16(6732, 74), zero(118), eol(),
    u16(6924, 24), eol(),
    u8(6972, 14), eol(),
    u8(6986, 14), eol(),
    u8(7000, 32), eol(),
    u8(7032, 57), eol(),
    eol(),
    u16(7090, 7), eol(),
    u16(7104, 7), eol(),
    u16(7118, 7), eol(),
    u16(7132, 7), eol(),
    u16(7146, 7), eol(),
    u16(7160, 7), eol(),
    u16(7174, 7), eol(),
    u16(7188, 7), eol(),
    u16(7202, 7), eol(),
    u16(7216, 7), eol(),
    u16(7230, 5), eol(),
    u16(7240, 10), eol(),
    avg8(7308, 48, 7260), eol(),
    avg8(7980, 288, 7692), eol(),
    u16(10284, 24), eol(),
    eol(),
    zero(32), eol(),
    u8(10588, 16), eol(),
    u8(10604, 16), eol(),
    u8(10620, 96), eol(),
    u16(10716, 16), eol(),
    avg16(10748, 16, 10716), eol(),
    u8(10876, 96), eol(),
    u16(10972, 2304), eol(),
    u16(15580, 192), eol(),
    eol(),
    u8(15964, 2), eol(),
    eol(),
    u16(15966, 3), eol(),
    u16(15972, 6), eol(),
    u8(15984, 24), eol(),
    u16(16008), eol(),
    ms(16012), eol(),
    u16(16020, 7), eol(),
    u16(16034, 72), eol(),
    u16(16178, 2), eol(),
    u16(16182, 7), eol(),
    u8(16196, 12), eol(),
    u16(16208, 6), eol(),
    ms(16220, 12), eol(),
    u16(16316, 12), eol(),
    u16(16340, 70), eol(),
    u16(16480, 70), eol(),
    u16(16620, 176), eol(),
    u16(16972, 12), eol(),
    u16(16996, 48), eol(),
    u16(17092, 12), eol(),
    u16(17116, 2), eol(),
    u16(17120, 6), eol(),
    u16(17132, 2), ms(17136), eol(),
    u16(17144, 2), ms(17148), eol(),
    u16(17156, 7), eol(),
    u16(17170, 6), eol(),
    u16(17182), ms(17188), u16(17184), ms(17196), eol(),
    u16(17204, 3), eol(),
    u16(17212, 4), eol(),
    u16(17220), eol(),
    u16(17222, 18), eol(),
    u16(17258, 15), eol(),
    u16(17288, 2), eol(),
    u16(17292, 7), eol(),
    u16(17306, 8), eol(),
    group(9, 3), u16(17322), ms(17340), u16(17412), eol(),
    u16(17430, 3), eol(),
    u16(17436, 4), eol(),
    u16(17444, 6), eol(),
    ms(17456), u16(17464), eol(),
    u16(17466, 13), eol(),
    u16(17492, 16), eol(),
};

// The extension record's lines, after the trailer: one line a counter group, in the record's
// order (offsets of BookkeepingExtData).
const ReportItem kExtReport[] = {
    u16(12, 2), eol(),   // credits without and with the special quiz
    u16(16), eol(),      // the character touch switched off
    u16(18, 2), eol(),   // the special genre chosen, a regular one instead
    u16(22, 32), eol(),  // the same by four-player quiz kind
    u16(86, 14), eol(),  // COM plays, first and continued, by league group
    u16(114, 2), eol(),  // team members' plays, their COM plays
    u16(118), eol(),     // team members' event plays
    u16(120), eol(),     // play-offs begun by a card player
    u16(122, 20), eol(), // event VS outcomes by floor band
    u16(162, 7), eol(),  // drawn VSs, then by league group
    u16(176, 24), eol(), // matches against CPUs shown as players
    u16(224), eol(),     // guest continues after a failed card write
    u16(226, 6), eol(),  // plays against a CPU shown as a player
    u16(238, 4), eol(),  // free continues
    u16(246), eol(),     // doubles VSs of a pair ranked above the other
    u16(248, 4), eol(),  // bonus chances, pair chances, pair presents
    u16(256, 2), eol(),  // penalty games applied and forgiven
    u16(260, 2), eol(),  // partners of the same look, pair levels lost
    u16(264, 6), eol(),  // rematches of two pros of one ranking class
    u16(276, 16), eol(), // tutorials against a CPU rival by two-player quiz kind
    u16(308, 16), eol(), // the same in the store fight
};
// clang-format on

// ---- [SECTION] walking the table ----

enum class Emit { Value, Millis, LastValue, EndLine };

int ElementSize(ItemKind k)
{
    switch (k) {
    case U8: return 1;
    case U16: return 2;
    case U32: return 4;
    default: return 8;
    }
}

uint64_t ReadUnsigned(const uint8_t* record, uint32_t offset, int size)
{
    uint64_t v = 0;
    memcpy(&v, record + offset, size_t(size)); // little-endian host
    return v;
}

int64_t ReadMs(const uint8_t* record, uint32_t offset) { return int64_t(ReadUnsigned(record, offset, 8)); }

int32_t Seconds(int64_t ms) { return int32_t(uint32_t(uint64_t(ms) / 1000)); }

int32_t Average(int64_t ms, uint64_t count) { return count ? int32_t(uint32_t(uint64_t(ms) / count / 1000)) : 0; }

// Emits the values of one item, element by element, with its offset moved by `shift` elements.
template <typename Visit>
void EmitItem(const uint8_t* record, const ReportItem& it, uint32_t shift, uint32_t totalCoins, Visit& visit)
{
    const int size = ElementSize(it.kind);
    for (uint32_t i = 0; i < it.count; ++i) {
        const uint32_t off = it.offset + (shift + i) * uint32_t(size);
        switch (it.kind) {
        case U8:
        case U16:
        case U32: visit(Emit::Value, int64_t(int32_t(uint32_t(ReadUnsigned(record, off, size))))); break;
        case SEC: visit(Emit::Value, Seconds(ReadMs(record, off))); break;
        case SEC_OR_NONE: {
            const int64_t v = ReadMs(record, off);
            visit(Emit::Value, v == -1 ? 0 : Seconds(v));
            break;
        }
        case AVG16:
        case AVG8: {
            const uint32_t countAt = it.countOffset + (shift + i) * it.countStride;
            const uint64_t count = ReadUnsigned(record, countAt, it.kind == AVG16 ? 2 : 1);
            visit(Emit::Value, Average(ReadMs(record, off), count));
            break;
        }
        case MS: visit(Emit::Millis, ReadMs(record, off)); break;
        case ZERO: visit(Emit::Value, 0); break;
        case VERSION: visit(Emit::LastValue, SysInfo_GetVersion()); break;
        case COINS: visit(Emit::LastValue, int32_t(totalCoins - uint32_t(ReadUnsigned(record, 1888, 2)))); break;
        default: break;
        }
    }
}

template <typename Visit, size_t N>
void WalkTable(const void* rec, const ReportItem (&table)[N], Visit visit)
{
    amCreditCounters counters{};
    amCreditGetCounters(&counters);
    const uint8_t* record = static_cast<const uint8_t*>(rec);
    const ReportItem* kReport = table;
    for (size_t i = 0; i < N; ++i) {
        const ReportItem& it = kReport[i];
        if (it.kind == EOL) {
            visit(Emit::EndLine, 0);
        } else if (it.kind == GROUP) {
            for (uint32_t r = 0; r < it.count; ++r) {
                for (size_t j = 1; j <= it.countOffset; ++j) {
                    EmitItem(record, kReport[i + j], r, counters.counter[4], visit);
                }
            }
            i += it.countOffset;
        } else {
            EmitItem(record, it, 0, counters.counter[4], visit);
        }
    }
}

template <typename Visit>
void WalkReport(const BookkeepingData* rec, Visit visit)
{
    WalkTable(rec, kReport, visit);
}

// ---- [SECTION] text, compression and pieces ----

class ReportText {
public:
    explicit ReportText(char* buffer) : m_buf(buffer) { memset(m_buf, 0, BOOK_TEXT_SIZE); }
    // A piece that would make the text 32766 characters or longer is refused.
    void Append(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        char piece[512];
        va_list ap;
        va_start(ap, fmt);
        const int n = vsnprintf(piece, sizeof(piece), fmt, ap);
        va_end(ap);
        if (n < 0 || m_len + size_t(n) >= BOOK_TEXT_SIZE - 2) {
            m_overflow = true;
            return;
        }
        memcpy(m_buf + m_len, piece, size_t(n));
        m_len += size_t(n);
    }
    bool Overflow() const { return m_overflow; }

private:
    char* m_buf;
    size_t m_len = 0;
    bool m_overflow = false;
};

const char* OrDefault(const char* text, const char* fallback) { return text && text[0] ? text : fallback; }

// A piece is synced under a temporary name and renamed into place before the day is marked
// reported: a power cut must not leave an empty piece behind a "written" mark. The temporary
// name does not end in ".bin", so the uploader never sends a half-written piece.
bool WriteWhole(const std::string& path, const void* data, size_t size)
{
    return SysRoot_WriteFileAtomic(path, data, size) == 0;
}

// "%s/bk_%d_%s_%d.bin" in the book folder; the folder ends in a slash, so the name follows a
// double slash.
std::string PiecePath(int32_t piece, const char* boardId, int32_t kind)
{
    char safe[64];
    Bookkeeping_FileNamePart(boardId, safe, sizeof(safe));
    char path[512];
    snprintf(path, sizeof(path), "%s/bk_%d_%s_%d.bin", BOOK_FOLDER, piece, safe, kind);
    return path;
}

// ---- [SECTION] delays ----

struct Delay {
    int64_t start;    // framework microseconds
    int64_t lengthMs; // 0: not armed
};
Delay g_daily;
Delay g_temp;
int32_t g_tempWritten = 0;

constexpr int64_t kDailyUnitMs = 12000;
constexpr int64_t kTempUnitMs = 18000;

// The decimal number at characters 8 to 11 of the id: an optional sign and digits.
int32_t BoardNumber(const char* id)
{
    char part[5] = {};
    if (strlen(id) > 8) {
        strncpy(part, id + 8, 4);
    }
    const char* p = part;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    int32_t v = 0;
    while (isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + (*p++ - '0');
    }
    return negative ? -v : v;
}

bool Elapsed(const Delay& d) { return CConfigMgr::NowMicro() - d.start > d.lengthMs * 1000; }

} // namespace

int32_t Bookkeeping_CheckDelay(int64_t* startMicro, int64_t* lengthMs, int64_t unitMs)
{
    if (*lengthMs != 0) {
        return 1;
    }
    *startMicro = CConfigMgr::NowMicro();
    uint32_t r = jbRandomInt(100);
    const char* id = SysInfo_GetMainBoardId();
    if (id == nullptr || id[0] == '\0') {
        DebugLog("CHECK WRITE DELAY RANDOM 1");
    } else {
        const int32_t rem = BoardNumber(id) % 100;
        if (rem < 0 || rem >= 100) {
            DebugLog("CHECK WRITE DELAY RANDOM 2");
            r = jbRandomInt(100);
        } else {
            r = uint32_t(rem);
        }
    }
    *lengthMs = int64_t(r + 1) * unitMs;
    DebugLog("CHECK WRITE DELAY [%d]SEC", int(*lengthMs / 1000));
    return 0;
}

int32_t Bookkeeping_CheckWriteDelay()
{
    return Bookkeeping_CheckDelay(&g_daily.start, &g_daily.lengthMs, kDailyUnitMs);
}
int32_t Bookkeeping_CheckTempDelay() { return Bookkeeping_CheckDelay(&g_temp.start, &g_temp.lengthMs, kTempUnitMs); }

int64_t Bookkeeping_DelayLength(int which) { return which == 0 ? g_daily.lengthMs : g_temp.lengthMs; }

void Bookkeeping_ResetState()
{
    g_daily = Delay{};
    g_temp = Delay{};
    g_tempWritten = 0;
}

void Bookkeeping_FileNamePart(const char* id, char* out, size_t size)
{
    size_t n = 0;
    for (const char* p = id ? id : ""; *p && n + 1 < size; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        out[n++] = isalnum(c) || c == '-' || c == '_' || c == '.' ? char(c) : '_';
    }
    out[n] = '\0';
}

bool Bookkeeping_BuildText(const BookkeepingData* record, const BookkeepingExtData* ext, int32_t kind,
                           const ConfigTime& t, char* buffer)
{
    ReportText text(buffer);
    text.Append("BK,%d,%04d,%02d,%02d,%02d,%02d,%02d,%s,%s,%s,%s,\n", kind, t.year, t.month, t.day, t.hour, t.minute,
                t.second, OrDefault(SysInfo_GetMainBoardId(), "DevelopMainBoardId"),
                OrDefault(SysInfo_GetPlaceId(), "DevelopPlaceID"), OrDefault(SysInfo_GetShopName(), "DevelopShopName"),
                OrDefault(SysInfo_GetRegion0(), "DevelopRegion0"));
    const auto print = [&text](Emit e, int64_t v) {
        switch (e) {
        case Emit::Value: text.Append("%d,", int32_t(v)); break;
        case Emit::Millis: text.Append("%lld,", static_cast<long long>(v)); break;
        case Emit::LastValue: text.Append("%d", int32_t(v)); break;
        case Emit::EndLine: text.Append("\n"); break;
        }
    };
    WalkReport(record, print);
    text.Append("%04d,%02d,%02d,%02d,%02d,%02d\n", t.year, t.month, t.day, t.hour, t.minute, t.second);
    if (ext != nullptr) {
        WalkTable(ext, kExtReport, print);
    }
    return !text.Overflow();
}

bool Bookkeeping_WritePieces(const char* boardId, int32_t kind, const uint8_t* data, size_t size)
{
    bool all = true;
    const size_t pieces = size / BOOK_PIECE_SIZE + 1;
    for (size_t i = 0; i < pieces; ++i) {
        const size_t at = i * BOOK_PIECE_SIZE;
        const size_t n = size - at < BOOK_PIECE_SIZE ? size - at : BOOK_PIECE_SIZE;
        all = WriteWhole(PiecePath(int32_t(i), boardId, kind), data + at, n) && all;
    }
    return all;
}

bool Bookkeeping_MakeFileChecked(CConfigMgr* mgr, int32_t kind)
{
    if (mgr == nullptr) {
        return false;
    }
    static char text[BOOK_TEXT_SIZE];
    static uint8_t out[BOOK_OUT_SIZE];
    const ConfigTime now = ConfigMgr_LocalTime();
    const BookkeepingData* record = kind == 1 ? mgr->m_pBookPrev : mgr->m_pBook;
    const BookkeepingExtData* ext = kind == 1 ? mgr->m_pBookExtPrev : mgr->m_pBookExt;
    const char* boardId = SysInfo_GetMainBoardId();
    memset(out, 0, sizeof(out));
    if (!Bookkeeping_BuildText(record, ext, kind, now, text)) {
        static const char kOver[] = "BUFFER_OVER";
        return WriteWhole(PiecePath(0, boardId, 2), kOver, sizeof(kOver));
    }
    uLongf n = sizeof(out);
    const int rc = compress2(out, &n, reinterpret_cast<const Bytef*>(text), sizeof(text), 9);
    if (rc == Z_BUF_ERROR || rc == Z_MEM_ERROR) {
        static const char kBuf[] = "Z_BUF_ERROR";
        static const char kMem[] = "Z_MEM_ERROR";
        memcpy(out, rc == Z_BUF_ERROR ? kBuf : kMem, sizeof(kBuf));
        n = sizeof(kBuf);
    }
    return Bookkeeping_WritePieces(boardId, kind, out, n);
}

void Bookkeeping_MakeFile(CConfigMgr* mgr, int32_t kind) { Bookkeeping_MakeFileChecked(mgr, kind); }

int32_t CConfigMgr::GetBookkeepingValues(int64_t* destination, int32_t capacity)
{
    const CConfigMgr* m = Get();
    if (m == nullptr) {
        return 0;
    }
    int32_t n = 0;
    WalkReport(m->m_pBook, [&](Emit e, int64_t v) {
        if (e != Emit::EndLine) {
            if (destination && n < capacity) {
                destination[n] = v;
            }
            ++n;
        }
    });
    return n;
}

// ---- [SECTION] the day change and the daily check ----

void CConfigMgr::StartBookkeepingDay(CConfigMgr* mgr, const ConfigTime& t)
{
    if (mgr == nullptr) {
        return;
    }
    mgr->m_iWriteRequest = 0;
    BookkeepingData& b = *mgr->m_pBook;
    ConfigMgr_MakeDefaultBookkeeping(&b);
    const int16_t fields[6] = {int16_t(t.year - 1900), int16_t(t.month),  int16_t(t.day),
                               int16_t(t.hour),        int16_t(t.minute), int16_t(t.second)};
    memcpy(b.start, fields, sizeof(fields));
    memcpy(b.lastWrite, fields, sizeof(fields));
    mgr->WriteRecord(CONFIG_REC_BOOK);
    memset(mgr->m_pBookExt, 0, sizeof(BookkeepingExtData));
    mgr->WriteRecord(CONFIG_REC_BOOK_EXT);
    mgr->m_Clock[1] = ConfigOperatingClock{NowMs() - b.operatingMs, 0, 0};
    g_tempWritten = 0;
    amCreditCounters counters{};
    amCreditGetCounters(&counters);
    b.coinsAtStart = uint16_t(counters.counter[4] & 0xFFFF);
}

namespace {

void MovePreviousDay(CConfigMgr& m)
{
    memcpy(m.m_pBookPrev, m.m_pBook, sizeof(BookkeepingData));
    m.WriteRecord(CONFIG_REC_BOOK_PREV);
    memcpy(m.m_pBookExtPrev, m.m_pBookExt, sizeof(BookkeepingExtData));
    m.WriteRecord(CONFIG_REC_BOOK_EXT_PREV);
}

// The previous day's file: once made, the record says so; a report that did not reach the book
// folder leaves the record unmarked, so it is made again later.
void MakeDailyFile(CConfigMgr& m)
{
    if (!Bookkeeping_MakeFileChecked(&m, 1)) {
        return;
    }
    m.m_pBookPrev->fileWritten = 1;
    m.WriteRecord(CONFIG_REC_BOOK_PREV);
    DebugLog("WRITE FILE EXEC");
}

void CheckOn(CConfigMgr& m)
{
    if (!m.m_iLoaded) {
        return;
    }
    const ConfigTime t = ConfigMgr_LocalTime();
    const int32_t hour = t.hour > 23 ? 23 : t.hour;
    if (hour < 7) {
        return;
    }
    const int16_t day = m.m_pBook->start[2];
    if (day < 0) {
        CConfigMgr::StartBookkeepingDay(&m, t);
        MovePreviousDay(m);
    } else if (day != t.day) {
        // A previous day that was never reported is reported now, before it is replaced.
        if (m.m_pBookPrev->fileWritten == 0 && m.m_pBookPrev->start[2] >= 0) {
            MakeDailyFile(m);
        }
        MovePreviousDay(m);
        CConfigMgr::StartBookkeepingDay(&m, t);
    } else if (m.m_pBookPrev->fileWritten == 0) {
        if (Bookkeeping_CheckWriteDelay() && Elapsed(g_daily)) {
            g_daily = Delay{};
            MakeDailyFile(m);
        }
    }

    if (hour != 23 || g_tempWritten) {
        return;
    }
    if (!Bookkeeping_CheckTempDelay()) {
        return;
    }
    if (Elapsed(g_temp)) {
        g_temp = Delay{};
        g_tempWritten = 1;
        Bookkeeping_MakeFile(&m, 0);
        DebugLog("WRITE FILE TEMP EXEC");
    }
}

} // namespace

void Bookkeeping_WriteFile(int32_t force)
{
    CConfigMgr* m = CConfigMgr::Get();
    if (m == nullptr) {
        return;
    }
    if (force) {
        g_tempWritten = 1;
        Bookkeeping_MakeFile(m, 0);
        DebugLog("WRITE FILE TEMP EXEC");
        return;
    }
    CheckOn(*m);
}

void Bookkeeping_CheckWrite()
{
    if (CConfigMgr::Get() == nullptr || SysInfo_GetMachineRole() == 1 || App_Links().NetMgr_GetServerStatus() == 0) {
        return;
    }
    Bookkeeping_WriteFile(0);
}
