// vsdetaillog.h -- CVsDetailLog: the binary report of every VS of a play (up to eight), sent to
// the store server as request-68 blocks (kinds 80-86) and request-66 event records
//
// Little-endian byte images, packed but for player block B:
//   play header     13  0 start time (s)  4 header value 1 (user id)  8 value 2 (mobile id)  12 kind
//   result section  31  0 r1 16  2 r2  3 r3 16  5 r4  6 winner id  7 4 x {id, 3 figures, 16-bit}
//   player block A 131  / B 140 (aligned): see VsDetailPlayerA / VsDetailPlayerB
//   summary         30  4 quiz kind  5-6 rival info  7-8 genre marks  9 VS no  10 10 x 16-bit titles
//   event line     240  "%x,%x," pairs, NUL-terminated
//   result block    45  0 outcome (255 open)  1 own  3 rival  5 12 x 16  29 4 x 16  37 4 x 16
//   outcome block    8  3 code 16  5 value  6 event flags  7 event values (low, high nibble)
//   store fight     30  0 8  1 32  5 32  9 8  10 8  11-15 5 x 8  16 32  20 32  24-29 6 x 8
// Blocks: 80 (1137) header, result section, A x 4, B x 4, VS count, 4 x 16-bit placing values;
// 81 (1274) header, summaries x 4, event lines x 4, results x 4, VS count; 85 (55) header, 0,
// 32-bit 0, outcome logging, outcomes x 4, VS count; 82 (133) header, store fights x 4; 83, 84
// and 86 are 80, 81 and 85 of slots 4-7.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t VSDETAIL_SLOTS = 8;
constexpr int32_t VSDETAIL_EVENTS = 64;
constexpr int32_t VSDETAIL_EVENT_LINE = 240;
constexpr int32_t VSDETAIL_RESULT_VALUES = 12;
constexpr int32_t VSDETAIL_TITLE_VALUES = 10;
constexpr int32_t VSDETAIL_STOREFIGHT_VALUES = 19;

// The fields of a player block, in order; block A packs them, block B aligns them.
#define VSDETAIL_PLAYER_FIELDS                                                                                         \
    uint32_t UserId, TeamId;                                                                                           \
    char Name[24], ShopName[48], TeamName[16];                                                                         \
    uint8_t League, RankV3;                                                                                            \
    uint32_t CardValue;                                                                                                \
    uint16_t Title;                                                                                                    \
    uint8_t StrongGenre;                                                                                               \
    uint16_t Spare1;                                                                                                   \
    uint32_t Stat[3];                                                                                                  \
    uint16_t Spare2, Stat100;                                                                                          \
    uint8_t AreaId;                                                                                                    \
    uint16_t ShopId;                                                                                                   \
    uint8_t CharaNo, Extra[3], Status;

#pragma pack(push, 1)
struct VsDetailHeader {
    uint32_t StartTime;
    uint32_t Value1, Value2;
    uint8_t MatchKind;
};
struct VsDetailPlacingGroup {
    uint8_t MemberId;
    uint8_t Figures[3];
    uint16_t Value1;
};
struct VsDetailResultSection {
    uint16_t Result1;
    uint8_t Result2;
    uint16_t Result3;
    uint8_t Result4;
    uint8_t WinnerId;
    VsDetailPlacingGroup Placing[4];
};
struct VsDetailPlayerA {
    VSDETAIL_PLAYER_FIELDS
};
struct VsDetailSummary {
    uint8_t Zero[4];
    uint8_t QuizKind, RivalInfo[2], GenreMark[2], VsNo;
    uint16_t Titles[VSDETAIL_TITLE_VALUES];
};
struct VsDetailResult {
    uint8_t Outcome;
    uint16_t Own, Rival;
    uint16_t Values[VSDETAIL_RESULT_VALUES];
    uint16_t OwnDetail[4], RivalDetail[4];
};
struct VsDetailOutcome {
    uint8_t Zero[3];
    uint16_t Code;
    uint8_t Value, EventFlags, EventValues;
};
struct VsDetailStoreFight {
    uint8_t V0;
    uint32_t V1, V2;
    uint8_t V3, V4, V5[5];
    uint32_t V6, V7;
    uint8_t V8[6];
};
#pragma pack(pop)

// Block B keeps the natural alignment of its fields.
struct VsDetailPlayerB {
    VSDETAIL_PLAYER_FIELDS
};

static_assert(sizeof(VsDetailHeader) == 13);
static_assert(sizeof(VsDetailResultSection) == 31);
static_assert(sizeof(VsDetailPlayerA) == 131 && offsetof(VsDetailPlayerA, CardValue) == 98 &&
              offsetof(VsDetailPlayerA, Stat) == 107 && offsetof(VsDetailPlayerA, AreaId) == 123 &&
              offsetof(VsDetailPlayerA, Status) == 130);
static_assert(sizeof(VsDetailPlayerB) == 140 && offsetof(VsDetailPlayerB, CardValue) == 100 &&
              offsetof(VsDetailPlayerB, Spare1) == 108 && offsetof(VsDetailPlayerB, Stat) == 112 &&
              offsetof(VsDetailPlayerB, AreaId) == 128 && offsetof(VsDetailPlayerB, ShopId) == 130 &&
              offsetof(VsDetailPlayerB, Status) == 136);
static_assert(sizeof(VsDetailSummary) == 30 && offsetof(VsDetailSummary, Titles) == 10);
static_assert(sizeof(VsDetailResult) == 45 && offsetof(VsDetailResult, OwnDetail) == 29);
static_assert(sizeof(VsDetailOutcome) == 8 && offsetof(VsDetailOutcome, Code) == 3);
static_assert(sizeof(VsDetailStoreFight) == 30 && offsetof(VsDetailStoreFight, V6) == 16 &&
              offsetof(VsDetailStoreFight, V8) == 24);

// One player of a VS as the game manager gathers it (the numbers are the positions of BeginVs's
// fifty values: player A 5-20 and 37-43, player B 21-36 and 44-50).
struct VsDetailPlayerArgs {
    int32_t userId, teamId;
    const char* name;
    const char* shopName;
    const char* teamName;
    int32_t league, rankV3, cardValue, title, strongGenre, spare1;
    int32_t stat[3];
    int32_t spare2, stat100;
    int32_t areaId, shopId, charaNo;
    int32_t extra[3];
    int32_t status;
};
struct VsDetailVsArgs {
    int32_t quizKind;     // 1
    int32_t rivalInfo[2]; // 2
    int32_t genreMark[2]; // 3
    int32_t vsNo;         // 4
    VsDetailPlayerArgs a, b;
};
// A placing slot of the end-of-play summary.
struct VsDetailPlacing {
    int32_t memberId;
    const int32_t* figures; // three values, their low bytes stored; null: 0
    int32_t value1, value2;
};

class CVsDetailLog {
public:
    struct EventRecord {
        uint8_t kind;
        uint16_t value;
    };
    struct Slot {
        VsDetailPlayerA a;
        VsDetailPlayerB b;
        VsDetailSummary summary;
        char eventLine[VSDETAIL_EVENT_LINE];
        VsDetailResult result;
        VsDetailOutcome outcome;
        VsDetailStoreFight storeFight;
    };

    void Begin(int32_t value1, int32_t value2, int32_t value3, int32_t matchKind);
    // 0 while a VS is open or when eight VS exist.
    int32_t BeginVs(const VsDetailVsArgs& args);
    int32_t AddEvent(int32_t code, int32_t value);
    int32_t AddResultValue(int32_t value);
    int32_t AddTitleValue(int32_t value);
    int32_t EndVs(int32_t outcome, int32_t own, int32_t rival, const int32_t ownDetail[4],
                  const int32_t rivalDetail[4]);
    void SetFlags(int32_t flagA, int32_t flagB);
    void SetMarks(int32_t a, int32_t b);
    void SetEventFlags(int32_t flags);
    void SetEventValues(int32_t a, int32_t b);
    void SetOutcome(int32_t code, int32_t value);
    int32_t AddTitleEvent(int32_t value);
    void SetStoreFight(const int32_t values[VSDETAIL_STOREFIGHT_VALUES]);
    void SetOutcomeLogging(int32_t value);
    // 0 when not enabled, else 1 (the log is disabled afterwards).
    int32_t Send(int32_t r1, int32_t r2, int32_t r3, int32_t r4, int32_t winner, const VsDetailPlacing placings[4]);

    int32_t IsEnabled() const { return m_iEnabled; }
    int32_t IsVsOpen() const { return m_iVsOpen; }
    int32_t GetVsCount() const { return m_iVsCount; }
    int32_t GetEventCount() const { return m_iEventCount; }
    const Slot& GetSlot(int32_t n) const { return m_Slots[n]; }

private:
    void AddEventRecord(int32_t kind, int32_t value);
    // Blocks of slots first..first+3; 0 when the send was refused.
    int32_t SendPlayers(int32_t kind, int32_t first);
    int32_t SendResults(int32_t kind, int32_t first);
    int32_t SendOutcomes(int32_t kind, int32_t first);
    int32_t SendBlock(int32_t kind, const uint8_t* data, int32_t length);

    int32_t m_iEnabled = 0;
    int32_t m_iVsOpen = 0;
    int32_t m_iVsCount = 0;
    int32_t m_iTitleCount = 0;
    int32_t m_iResultCount = 0;
    int32_t m_iOutcomeLogging = 0;
    int32_t m_iValue3 = 0;
    VsDetailHeader m_Header = {};
    VsDetailResultSection m_Result = {};
    uint16_t m_PlacingValue2[4] = {};
    Slot m_Slots[VSDETAIL_SLOTS] = {};
    EventRecord m_Events[VSDETAIL_EVENTS] = {};
    int32_t m_iEventCount = 0;
};

// The program-wide log.
CVsDetailLog& VsDetailLog();
// On the program-wide log: "%x,%x," into the open VS's event line; 0 when no VS is open or the
// pair and the terminator would not fit the 240 bytes.
int32_t VsDetailLog_AddEvent(int32_t code, int32_t value);
