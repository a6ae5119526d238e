// rankingfile.h -- the delivered ranking files: the record every ranking display shows, the
// 100-record table a file of one of the five kinds becomes, the display manager's pro and pair
// tables, and the value rules (rate text, shop lines, face and eye frames)
//
//   ranking::RankingTable table;
//   if (table.Load(ranking::RANKING_SHOP, 0, 1)) { ... table.records[i] ... }
//
// A ranking file is a property-tree text (framework/prop) in Shift-JIS:
//   AnyName {
//       DATEDATA { DATE(KIND = "date") { year, month, day }, },
//       ID { ID(KIND = "id") { id }, },                       kinds of three sections only
//       RANKDATA... { PLDATA(KIND = "<kind word>") { values by position }, ... },
//   }
// The types live in this namespace: the protocol client has a RankingRecord of its own.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"

class HyTexture;
class PnPropNode;

namespace ranking {

// One player line of a ranking, as every ranking display shows it.
struct RankingRecord {
    int32_t m_iPos;       // 0-based position in the list
    int32_t m_iLastPos;   // previous position, 1-based; -1 or 0 none
    int32_t m_iMaxPt;     // genre: best points; the event table: the floor
    int32_t m_iFloor;     // special-genre and event kinds: the floor reached
    int32_t m_iRank;      // the player's grade 0..50
    int64_t m_iPower;     // quiz power (store kind below grade 40: the gold)
    int32_t m_iGetPtRate; // rate in hundredths of a percent
    int32_t m_iPoint;     // challenge points
    char m_szName[128];
    char m_szPlace[128];
    char m_szShop[128];
    // Position and previous position the index, the other numbers -1, texts "---".
    void Reset(int32_t index);
};
static_assert(sizeof(RankingRecord) == 420, "the records as the displays share them (32-bit)");
// The ranking rows' name for it.
using RankingEntry = RankingRecord;

enum RankingKind : int32_t {
    RANKING_GENRE = 0,
    RANKING_SP_GENRE = 1,
    RANKING_EVENT = 2,
    RANKING_SHOP = 3,
    RANKING_CHALLENGE = 4,
    RANKING_KINDS = 5,
};

constexpr int32_t RANKINGTABLE_RECORDS = 100;

class RankingTable {
public:
    RankingTable();
    ~RankingTable() = default;
    RankingTable(const RankingTable&) = delete;
    RankingTable& operator=(const RankingTable&) = delete;

    // The kind's file (shipped: "data+" instead of "ranking+"; result: the closed ranking) into
    // the table; 1, or 0 with the table reset.
    int32_t Load(int32_t kind, int32_t shipped, int32_t result);
    // A whole file held in memory (NUL-terminated), of the table's kind.
    int32_t SetRanking_Data(const char* text);
    int32_t ReadGenreData(const PnPropNode* data);
    int32_t ReadEventData(const PnPropNode* data);
    int32_t ReadShopData(const PnPropNode* data);
    int32_t ReadChallengeData(const PnPropNode* data);
    // Every record's numbers into their ranges.
    void Clamp();
    void GetDate(int32_t* year, int32_t* month, int32_t* day) const;
    HyTexture* GetTexture(int32_t i) const;
    // The records, date and id as at construction.
    void ResetData();

    RankingRecord records[RANKINGTABLE_RECORDS];
    int32_t year, month, day;
    int32_t kind = RANKING_GENRE;
    char explanation[512];
    PnString description;
    int32_t id = -1;
    const char* title = nullptr;
    HyTexture* textures[3] = {};
    const char* placeId = nullptr;
    const char* shopName = nullptr;

private:
    // The store and challenge readers' shared count check and per-record checks.
    int32_t ReadTwoKinds(const PnPropNode* data, const char* node, const char* kindWord, int32_t shop);
};

// The event kinds' records of a data node (1 to 50 "evrank" records) into records 0...; the floor
// into m_iMaxPt (the event table) or m_iFloor. 0 after the kind's message.
int32_t ReadEventRecords(const PnPropNode* data, RankingRecord* records, int32_t floorIsMaxPt);

// A genre list's 1 to 10 "gnrank" records into records 0...; 0 after the message.
int32_t ReadGenreRecords(const PnPropNode* data, RankingRecord* records);
// The genre slot (0-9) of a genre list's section name; -1 for another name.
int32_t RankingGenre_Slot(const PnPropNode* data);

// The kind's name in log lines ("GENRE_RANKING" ...), "" outside 0-4.
const char* RankingKind_Name(int32_t kind);
// The file name a load opens: the result or interim name, the store kind's with the place id
// (at most 32 characters, its leading "0"s removed) put in.
void RankingKind_FileName(int32_t kind, int32_t result, const char* placeId, char* out, int32_t size);

// The rate text: the whole part (before the first ".", at most 8 characters) × 100 plus the
// fraction part read as a whole number (a later "." starts it again): "87.5" 8705, "87.50" 8750.
int32_t KingRank_ParseRate(const char* text);
inline int32_t Ranking_ParseRate(const char* text) { return KingRank_ParseRate(text); }
// Shop line 1 before the first "#", line 2 after the last (empty without "#"); 128 bytes each.
void Ranking_SplitShop(const char* text, char* line1, char* line2);
// Frames of a face icon's clips 0 (face with hair colour) and 1 (eyes).
int32_t Ranking_FaceFrame(int32_t character, int32_t colourId);
int32_t Ranking_EyeFrame(int32_t character, int32_t colourId);

// ---- the ranking display manager's files: the weekly pro result and the pair ranking ----

struct ProRankEntry {
    int32_t position, rate, power, faceFrame, eyeFrame;
    char place[128], shop1[128], shop2[128], name[128];
};
struct PairRankEntry {
    int32_t position, rate, grade;
    int32_t faceFrame1, eyeFrame1, faceFrame2, eyeFrame2;
    int32_t lastPosition, emblem;
    char place[128], shop1[128], shop2[128], name1[128], name2[128];
};
struct RankDate {
    int32_t year, month, day;
};

constexpr int32_t RANKING_PRO_TABLES = 6;
constexpr int32_t RANKING_PRO_ENTRIES = 10;
constexpr int32_t RANKING_PAIR_ENTRIES = 50;

// The tables the display manager shows, loaded once when it is made.
class RankingDspMgr {
public:
    // The reset, then "latestweeklyrankresult.txt" and "latestpairrank.txt" from "ranking+".
    void LoadAll();
    void ClearTables();
    // A whole file of the current kind (m_iFileKind: 0 pro, 1 pair); 1 when valid and filled.
    int32_t SetRanking_Data(const char* text);
    int32_t ReadProList(const PnPropNode* list);
    int32_t ReadPairList(const PnPropNode* list);

    ProRankEntry m_Pro[RANKING_PRO_TABLES][RANKING_PRO_ENTRIES];
    PairRankEntry m_Pair[RANKING_PAIR_ENTRIES];
    RankDate m_ProDate[3] = {};
    RankDate m_PairDate = {};
    int32_t m_iProId = 0;
    int32_t m_iProHasData[RANKING_PRO_TABLES] = {};
    int32_t m_iProLoaded = 0;
    int32_t m_iPairLoaded = 0;
    int32_t m_iPairHasData = 0;
    int32_t m_iFileKind = 0;

private:
    int32_t LoadFile(int32_t fileKind);
    void ClearPro();
    void ClearPair();
    int32_t m_iProList = 0; // the pro list the next list section fills
};

} // namespace ranking
