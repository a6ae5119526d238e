// netmsg_player.cpp -- the player-data messages of protocol 2: basic, application, genre and quiz
// records, rankings, differences, play, custom and operation data; tournament, special-challenge
// and weekly ranking records with their summaries and status fetches; the pair records
//
// Blocks a reply brings are unpacked into a scratch buffer and kept within their record's area.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/debuglog.h"
#include "app/sysinfo.h"
#include "netcmd/internal/netmsg.h"
#include "netcmd/playermsgs.h"
#include "network/system/net_pack.h"
#include "network/system/net_time.h"

namespace {

using Block = uint8_t[NET_PACK_BLOCK_MAX];

template <class R>
R& Rec(NetMsgCall& c)
{
    return *reinterpret_cast<R*>(c.w);
}

// At most max bytes of a block are kept; the kept length.
int32_t Keep(const uint8_t* scratch, int32_t length, int32_t max, void* area)
{
    const int32_t n = length < 0 ? 0 : length > max ? max : length;
    memcpy(area, scratch, size_t(n));
    return n;
}

// A statistics block: the inflated bytes and zeros after them, never what the buffer held before.
void KeepInflated(const uint8_t* scratch, int32_t length, uint8_t* area, int32_t size)
{
    const int32_t n = Keep(scratch, length, size, area);
    memset(area + n, 0, size_t(size - n));
}

// The reply code only, into its word.
template <class R, int32_t R::*Code>
int32_t ReplyCode(NetMsgCall& c)
{
    return NetMsg_Status(c.Recv("C", &(Rec<R>(c).*Code)));
}

// A reply of words and one block (Z inflated, B plain): the words land in their record fields, the
// reply code first; the block goes to its area cut to the area's size, with the kept length in a
// length field, or with zeros after it (a statistics block).
struct BlockReply {
    const char* format; // the words, then the block
    size_t words;
    uint16_t wordAt[9];
    uint16_t areaAt, areaSize;
    int16_t lengthAt; // -1: the kept length is not stored
    bool zeroRest;
};

template <const BlockReply& D, size_t... I>
int RecvBlockReply(NetMsgCall& c, int32_t* length, uint8_t* scratch, std::index_sequence<I...>)
{
    uint8_t* r = reinterpret_cast<uint8_t*>(c.w);
    return c.Recv(D.format, reinterpret_cast<int32_t*>(r + D.wordAt[I])..., length, static_cast<void*>(scratch));
}

template <const BlockReply& D>
int32_t ReplyBlock(NetMsgCall& c)
{
    Block scratch;
    int32_t length = 0;
    const int s = RecvBlockReply<D>(c, &length, scratch, std::make_index_sequence<D.words>{});
    uint8_t* r = reinterpret_cast<uint8_t*>(c.w);
    if (D.zeroRest) {
        KeepInflated(scratch, length, r + D.areaAt, D.areaSize);
    } else {
        const int32_t kept = Keep(scratch, length, D.areaSize, r + D.areaAt);
        if (D.lengthAt >= 0) {
            memcpy(r + D.lengthAt, &kept, sizeof(kept));
        }
    }
    return NetMsg_Status(s);
}

#define AT(R, F) uint16_t(offsetof(R, F))
#define AREA(R, F) AT(R, F), uint16_t(sizeof(R::F))
#define CODE_ONLY(R)                                                                                                   \
    1, { AT(R, ReplyCode) }
// The server's card image keeps its length, cut to the record's 1000 bytes.
constexpr BlockReply kBasicUpdate = {"CZ", CODE_ONLY(BasicDataRecord), AREA(BasicDataRecord, Image),
                                     AT(BasicDataRecord, ImageLength), false};
constexpr BlockReply kGenreUpdate = {"CZ", CODE_ONLY(GenreDataRecord), AREA(GenreDataRecord, Data), -1, true};
constexpr BlockReply kQuizUpdate = {"CZ", CODE_ONLY(QuizDataRecord), AREA(QuizDataRecord, Data), -1, true};
constexpr BlockReply kRanking = {"CB", CODE_ONLY(RankingRecord), AREA(RankingRecord, Result),
                                 AT(RankingRecord, ResultLength), false};
constexpr BlockReply kDefeatUpdate = {"CZ", CODE_ONLY(DefeatDataRecord), AREA(DefeatDataRecord, Data), -1, false};
constexpr BlockReply kCustomUpdate = {"CB", CODE_ONLY(CustomDataRecord), AREA(CustomDataRecord, Data),
                                      AT(CustomDataRecord, Length), false};
constexpr BlockReply kOperationUpdate = {"CB", CODE_ONLY(OperationDataRecord), AREA(OperationDataRecord, Data),
                                         AT(OperationDataRecord, Length), false};
constexpr BlockReply kFloorStatus = {
    "CLLZ",
    3,
    {AT(TaikaiFloorRecord, ReplyCode), AT(TaikaiFloorRecord, ValueA), AT(TaikaiFloorRecord, ValueB)},
    AREA(TaikaiFloorRecord, Block),
    AT(TaikaiFloorRecord, Length),
    false};
constexpr BlockReply kSpecialUpdate = {"CZ", CODE_ONLY(SpecialDataRecord), AREA(SpecialDataRecord, Data),
                                       AT(SpecialDataRecord, Length), false};
// Sector status: the reply code, six summary words F, two values, the sector block.
#define SECTOR(R, F)                                                                                                   \
    {                                                                                                                  \
        "CCHLCHLLLZ", 9,                                                                                               \
            {AT(R, ReplyCode),                                                                                         \
             AT(R, F),                                                                                                 \
             uint16_t(AT(R, F) + 4),                                                                                   \
             uint16_t(AT(R, F) + 8),                                                                                   \
             uint16_t(AT(R, F) + 12),                                                                                  \
             uint16_t(AT(R, F) + 16),                                                                                  \
             uint16_t(AT(R, F) + 20),                                                                                  \
             AT(R, ValueA),                                                                                            \
             AT(R, ValueB)},                                                                                           \
            AREA(R, Block), AT(R, Length), false                                                                       \
    }
constexpr BlockReply kSectorStatus = SECTOR(SpecialSectorRecord, Summary);
constexpr BlockReply kWeeklySector = SECTOR(WeeklySectorRecord, Values);
constexpr BlockReply kPairQuizUpdate = {"CZ", CODE_ONLY(PairQuizRecord), AREA(PairQuizRecord, Data), -1, true};
constexpr BlockReply kPairRanking = {"CB", CODE_ONLY(PairRankingRecord), AREA(PairRankingRecord, Result),
                                     AT(PairRankingRecord, ResultLength), false};

// --- basic, application, genre, quiz ----------------------------------------------------------

void LogBasicSent(NetMsgCall& c, int)
{
    const BasicDataRecord& r = Rec<BasicDataRecord>(c);
    DebugLog("CommitBasicData Req  : %d %.63s", int(r.UserId), r.Name);
}

int32_t ReplyBasicCommit(NetMsgCall& c)
{
    const int32_t s = ReplyCode<BasicDataRecord, &BasicDataRecord::ReplyCode>(c);
    DebugLog("CommitBasicData Recv : %d", Rec<BasicDataRecord>(c).ReplyCode);
    return s;
}

int32_t ReplyAppUpdate(NetMsgCall& c)
{
    AppDataRecord& r = Rec<AppDataRecord>(c);
    Block scratch;
    int32_t length = 0;
    if (c.Recv("CB", &r.ReplyCode, &length, scratch) != 1 || length > int32_t(sizeof(r.Data))) {
        return -1; // a block over 1000 bytes is refused whole
    }
    r.Length = Keep(scratch, length, int32_t(sizeof(r.Data)), r.Data);
    DebugLog("Application Data Size %x", r.Length);
    return 1;
}

// --- rankings, defeat, custom, operation --------------------------------------------------------

// --- tournament ---------------------------------------------------------------------------------

constexpr size_t kNickAt = sizeof(TaikaiDataRecord);
constexpr size_t kRegionAt = kNickAt + 64;
static_assert(kRegionAt + 4 <= sizeof(NetMsgCall::extra));

// The floor counts travel one higher than the cabinet keeps them: raised in the copy that is
// sent, so a record sent twice is not raised twice.
void PrepareTaikaiCommit(NetMsgCall& c)
{
    TaikaiDataRecord copy = Rec<TaikaiDataRecord>(c);
    ++copy.Floor;
    ++copy.FloorMax;
    int32_t floors[2];
    memcpy(floors, copy.Event + 8, sizeof(floors));
    ++floors[0];
    ++floors[1];
    memcpy(copy.Event + 8, floors, sizeof(floors));
    copy.BlockLength = copy.BlockLength < 0 ? 0 : copy.BlockLength > 70 ? 70 : copy.BlockLength;
    memcpy(c.extra, &copy, sizeof(copy));
    const char* nick = SysInfo_GetShopNickName();
    snprintf(reinterpret_cast<char*>(c.extra + kNickAt), 64, "%s", nick != nullptr ? nick : "");
    const char* region = SysInfo_GetRegion0();
    const int32_t regionNo = region != nullptr ? int32_t(strtol(region, nullptr, 10)) : 0;
    memcpy(c.extra + kRegionAt, &regionNo, sizeof(regionNo));
}

int32_t ReplyTaikaiUpdate(NetMsgCall& c)
{
    TaikaiDataRecord& r = Rec<TaikaiDataRecord>(c);
    Block scratch;
    int32_t length = 0;
    const int s = c.Recv("CZ", &r.ReplyCode, &length, scratch);
    const int32_t kept = Keep(scratch, length, int32_t(sizeof(r.Event)), r.Event);
    if (kept > 0) {
        int32_t floors[2];
        memcpy(floors, r.Event + 8, sizeof(floors));
        --floors[0];
        --floors[1];
        memcpy(r.Event + 8, floors, sizeof(floors));
    }
    return NetMsg_Status(s);
}

// One part of a summary: copied into its array at the size so far while the array stays below
// 1600 bytes; more parts follow while the index is below the count.
int32_t SummaryPart(int32_t status, int32_t index, int32_t count, int32_t array, const uint8_t* data, int32_t length,
                    SummaryArrays& a, int32_t& present, const char* finish)
{
    if (status == 0) {
        present = 0;
        return 1;
    }
    if (status != 1) {
        return 1;
    }
    if (array == 1 || array == 2) {
        int32_t& size = array == 1 ? a.Size1 : a.Size2;
        uint8_t* area = array == 1 ? a.Array1 : a.Array2;
        if (size >= 0 && length >= 0 && int64_t(size) + length < int64_t(sizeof(a.Array1))) {
            memcpy(area + (size & ~3), data, size_t(length));
            size += length;
        }
    }
    DebugLog("-- Volume Check %d %d", index, count);
    if (index < count) {
        return 2;
    }
    present = 1;
    DebugLog("%s", finish);
    return 1;
}

int32_t ReplyTaikaiSummary(NetMsgCall& c)
{
    TaikaiSummaryRecord& r = Rec<TaikaiSummaryRecord>(c);
    Block scratch;
    int32_t status = 0, index = 0, count = 0, array = 0, length = 0;
    if (c.Recv("CCCLLLLCZ", &status, &index, &count, &r.Values[0], &r.Values[1], &r.Values[2], &r.Values[3], &array,
               &length, scratch) != 1) {
        return -1;
    }
    return SummaryPart(status, index, count, array, scratch, length, r.A, r.Present, "-- Update Taikai Summary Finish");
}

template <int Finish>
int32_t ReplySummary(NetMsgCall& c)
{
    static const char* const kFinish[2] = {"-- Update SpCh Summary Finish", "-- Update Pro Ranking Summary Finish"};
    SummaryRecord& r = Rec<SummaryRecord>(c);
    Block scratch;
    int32_t status = 0, index = 0, count = 0, array = 0, length = 0;
    if (c.Recv("CCCCZ", &status, &index, &count, &array, &length, scratch) != 1) {
        return -1;
    }
    return SummaryPart(status, index, count, array, scratch, length, r.A, r.Present, kFinish[Finish]);
}

// --- special challenge and weekly ranking -------------------------------------------------------

// A received time (seconds since 1970) as the Japan date YYYYMMDD.
int32_t JapanDateWord(int32_t seconds)
{
    CNetTimeValue t;
    t.Set(seconds, 0);
    const NetTm tm = t.GetLocalTm();
    return tm.year * 10000 + (tm.mon + 1) * 100 + tm.mday0 + 1;
}

int32_t ReplyWeekly(NetMsgCall& c)
{
    WeeklyDataRecord& r = Rec<WeeklyDataRecord>(c);
    Block scratch;
    int32_t length = 0;
    int32_t start = 0, end = 0;
    int ok = 0;
    switch (c.kind) {
    case 143: ok = c.Recv("CHLLZ", &r.ReplyCode, &r.Word4, &start, &end, &length, scratch); break;
    case 144: ok = c.Recv("CLLLLZ", &r.ReplyCode, &r.Word3, &r.Word2, &start, &end, &length, scratch); break;
    default: ok = c.Recv("CLLLZ", &r.ReplyCode, &r.Word2, &start, &end, &length, scratch); break;
    }
    r.StartDate = JapanDateWord(start);
    r.EndDate = JapanDateWord(end);
    r.Length = Keep(scratch, length, int32_t(sizeof(r.Data)), r.Data);
    return NetMsg_Status(ok);
}

int32_t ReplyWeeklySectorNew(NetMsgCall& c)
{
    WeeklySectorRecord& r = Rec<WeeklySectorRecord>(c);
    // The sector block is 400 counts of 4 bytes: more plain bytes than a Z field's default area.
    Block border;
    uint8_t sectors[1600];
    int32_t borderLength = 0, length = 0;
    const int ok = c.Recv("CLLZ1600Z", &r.ReplyCode, &r.ValueA, &r.ValueB, &borderLength, border, &length, sectors);
    r.BorderLength = Keep(border, borderLength, int32_t(sizeof(r.Border)), r.Border);
    r.Length = Keep(sectors, length, int32_t(sizeof(r.Block)), r.Block);
    return NetMsg_Status(ok);
}

// --- pairs --------------------------------------------------------------------------------------

void LogPairBasicCommit(NetMsgCall& c, int)
{
    const PairBasicRecord& r = Rec<PairBasicRecord>(c);
    DebugLog("CommitPairBasicData Req  : %d %d %.63s %d size(%d)", int(r.UserId[0]), int(r.UserId[1]), r.Name, r.Value,
             r.Length);
}

int32_t ReplyPairBasicCommit(NetMsgCall& c)
{
    const int32_t s = ReplyCode<PairBasicRecord, &PairBasicRecord::ReplyCode>(c);
    DebugLog("CommitPairBasicData Recv : %d", Rec<PairBasicRecord>(c).ReplyCode);
    return s;
}

void LogPairBasicUpdate(NetMsgCall& c)
{
    const PairBasicRecord& r = Rec<PairBasicRecord>(c);
    DebugLog("UpdatePairBasicData Req  : %d %d", int(r.UserId[0]), int(r.UserId[1]));
}

// The name is unpacked beside the record: its terminator would land on the pair id.
int32_t ReplyPairBasicUpdate(NetMsgCall& c)
{
    PairBasicRecord& r = Rec<PairBasicRecord>(c);
    char name[65] = {};
    Block scratch;
    int32_t length = 0;
    const int s = c.Recv("CCL64SCZ", &r.ReplyCode, &r.Leader, &r.PairId, name, &r.Value, &length, scratch);
    memcpy(r.Name, name, sizeof(r.Name) - 1);
    r.Name[sizeof(r.Name) - 1] = '\0';
    r.Length = Keep(scratch, length, int32_t(sizeof(r.Data)), r.Data);
    DebugLog("UpdataPairBasicData Recv  : %d : %d %d %.63s %d size(%d)", r.ReplyCode, r.Leader, r.PairId, r.Name,
             r.Value, length);
    return NetMsg_Status(s);
}

void LogPairModeCommit(NetMsgCall& c, int)
{
    const PairModeRecord& r = Rec<PairModeRecord>(c);
    DebugLog("CommitPairModeData Req  : %d size(%d)", int(r.UserId), r.Length);
}

int32_t ReplyPairModeCommit(NetMsgCall& c)
{
    const int32_t s = ReplyCode<PairModeRecord, &PairModeRecord::ReplyCode>(c);
    DebugLog("CommitPairModeData Recv : %d", Rec<PairModeRecord>(c).ReplyCode);
    return s;
}

void LogPairModeUpdate(NetMsgCall& c) { DebugLog("UpdatePairModeData Req  : %d", int(Rec<PairModeRecord>(c).UserId)); }

int32_t ReplyPairModeUpdate(NetMsgCall& c)
{
    PairModeRecord& r = Rec<PairModeRecord>(c);
    Block scratch;
    int32_t length = 0;
    const int s = c.Recv("CHHZ", &r.ReplyCode, &r.Words[0], &r.Words[1], &length, scratch);
    Keep(scratch, length, int32_t(sizeof(r.Data)), r.Data);
    DebugLog("UpdataPairModeData Recv  : %d : %d %d size(%d)", r.ReplyCode, r.Words[0], r.Words[1], length);
    return NetMsg_Status(s);
}

#define CODE(R, F) ReplyCode<R, &R::F>

constexpr NetMsgDef kRows[] = {
    {95, 95, "L64SCZ", "1,2,18,19>21", ReplyBasicCommit, 0, 0, 0, LogBasicSent, nullptr},
    {96, 96, "L", "1", ReplyBlock<kBasicUpdate>, 0, 0, 0, nullptr, nullptr},
    {97, 97, "LB", "1,2>4", CODE(AppDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {98, 98, "L", "1", ReplyAppUpdate, 0, 0, 0, nullptr, nullptr},
    {99, 99, "LLLLZ", "1-4,6", CODE(GenreDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {100, 100, "LL", "1,2", ReplyBlock<kGenreUpdate>, 0, 0, 0, nullptr, nullptr},
    {102, 102, "LLZ", "1,2,4", CODE(QuizDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {103, 103, "LL", "1,2", ReplyBlock<kQuizUpdate>, 0, 0, 0, nullptr, nullptr},
    {105, 105, "L16S64SHCCCQLCCHL", "1,@8,@25,23-27,29-33", CODE(UserRankEntryBody, ReplyCode), 0, 0, 0, nullptr,
     nullptr},
    {106, 107, "LB", "1,2", ReplyBlock<kRanking>, 0, 0, 0, nullptr, nullptr},
    {121, 121, "LB", "1,2", CODE(ItemDiffRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {123, 123, "LB", "1,2", CODE(TitleDiffRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {124, 124, "L", "1", ReplyBlock<kDefeatUpdate>, 0, 0, 0, nullptr, nullptr},
    {125, 125, "LZ", "1,3", CODE(DefeatDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {126, 126, "L", "1", ReplyBlock<kCustomUpdate>, 0, 0, 0, nullptr, nullptr},
    {127, 127, "LB", "1,3", CODE(CustomDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {128, 128, "L", "1", ReplyBlock<kOperationUpdate>, 0, 0, 0, nullptr, nullptr},
    {129, 129, "LB", "1,3", CODE(OperationDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {130, 130, "LL64SCHHCBZ", "1,2,@260,@324,9-11,13,32", CODE(TaikaiDataRecord, ReplyCode), NETMSG_PACK_EXTRA, 0, 0,
     nullptr, PrepareTaikaiCommit},
    {131, 131, "LL", "1,2", ReplyTaikaiUpdate, 0, 0, 0, nullptr, nullptr},
    {132, 132, "HHHH", "1-4", ReplyBlock<kFloorStatus>, 0, 0, 0, nullptr, nullptr},
    {133, 133, "LLL", "1-3", ReplyTaikaiSummary, 0, 0, 0, nullptr, nullptr},
    {134, 134, "LH", "1,2", CODE(CloseFlagRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {135, 135, "LLLLHZ", "1,2,5-7,11", CODE(SpecialDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {136, 136, "LL", "1,2", ReplyBlock<kSpecialUpdate>, 0, 0, 0, nullptr, nullptr},
    {137, 137, "HHHLLB", "1-6", ReplyBlock<kSectorStatus>, 0, 0, 0, nullptr, nullptr},
    {138, 138, "LLL", "1-3", ReplySummary<0>, 0, 0, 0, nullptr, nullptr},
    {139, 139, "LH", "1,2", CODE(CloseFlagRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {142, 142, "LLLLHCZ", "1,2,5-7,3,11", CODE(WeeklyDataRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {143, 143, "LL", "1,2", ReplyWeekly, 0, 0, 0, nullptr, nullptr},
    {144, 145, "LC", "1,2", ReplyWeekly, 0, 0, 0, nullptr, nullptr},
    {146, 146, "LHHLLB", "1-6", ReplyBlock<kWeeklySector>, 0, 0, 0, nullptr, nullptr},
    {147, 147, "LHHL", "1-4", ReplyWeeklySectorNew, 0, 0, 0, nullptr, nullptr},
    {148, 148, "LLL", "1-3", ReplySummary<1>, 0, 0, 0, nullptr, nullptr},
    {149, 149, "LL", "1,2", CODE(CloseFlagRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {150, 150, "LL", "1,2", ReplyPairBasicUpdate, 0, 0, 0, nullptr, LogPairBasicUpdate},
    {151, 151, "LLL64SCZ", "1,2,19,3,20,21>24", ReplyPairBasicCommit, 0, 0, 0, LogPairBasicCommit, nullptr},
    {152, 152, "L", "1", ReplyPairModeUpdate, 0, 0, 0, nullptr, LogPairModeUpdate},
    {153, 153, "LZ", "1,2>6", ReplyPairModeCommit, 0, 0, 0, LogPairModeCommit, nullptr},
    {154, 154, "LLL", "1,2,4", ReplyBlock<kPairQuizUpdate>, 0, 0, 0, nullptr, nullptr},
    {155, 155, "LLLLZ", "1-4,6", CODE(PairQuizRecord, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {156, 156, "LLL64SHCCHH", "1-4,20-24", CODE(PairRankEntryBody, ReplyCode), 0, 0, 0, nullptr, nullptr},
    {157, 157, "LLB", "1-3", ReplyBlock<kPairRanking>, 0, 0, 0, nullptr, nullptr},
};

#undef CODE
#undef SECTOR
#undef CODE_ONLY
#undef AREA
#undef AT

} // namespace

const NetMsgDef* NetMsgPlayer_Find(int32_t kind)
{
    return NetMsg_FindIn(kRows, sizeof(kRows) / sizeof(kRows[0]), kind);
}
