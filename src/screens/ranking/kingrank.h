// kingrank.h -- the King of Kings list: the national top 50 with each player's character and
// costume, read from "latestrank.txt" on "ranking+" or else the shipped "defaultrank.txt" on
// "data+", and the range checks the screens apply before they show a record
//
//   KingRank_Load();
//   for (KingRankRecord& r : g_KingRankTable) r.Check();
//
// The file: a first node of two sections, "DATEDATA" (one "DATE") and "RANKDATA" (1 to 50
// "PLDATA"(KIND = "twrank") entries of exactly 21 values: name, place, shop ("#" a line break),
// gold (unsigned decimal), rate text, king count, grade, character, costume type and colour, head
// type and colour, hand type and colour, hair colour, eye colour, glasses type and colour,
// accessory, days as king, previous position).
#pragma once

#include <cstdint>

struct KingRankRecord {
    char m_szName[128];
    char m_szPlace[128];
    char m_szShop[128];
    int32_t m_iRank;
    int32_t m_iGetPtRate;
    int32_t m_iDayOfKing;
    int32_t m_iLastPos;
    int32_t m_iKingCnt;
    uint64_t m_ullPower;
    int32_t m_iPos;
    int32_t m_iCharaId;
    int32_t m_iClotheType;
    int32_t m_iClotheColor;
    int32_t m_iHeadType;
    int32_t m_iHeadColor;
    int32_t m_iHandType;
    int32_t m_iHandColor;
    int32_t m_iHairColor;
    int32_t m_iEyeColor;
    int32_t m_iGlassType;
    int32_t m_iGlassColor;
    uint16_t m_iAccessory;

    // As the load resets it: texts "---", numbers 0, the character and four colours 1, the
    // position the index.
    void Reset(int32_t index);
    // Every value into its range, with the log lines of each correction.
    void Check();
};
static_assert(sizeof(KingRankRecord) == 464, "the record (32-bit)");

constexpr int32_t KINGRANK_RECORDS = 50;
extern KingRankRecord g_KingRankTable[KINGRANK_RECORDS];

// Resets the table and the shared ranking date, then reads the delivered file, else the shipped
// one; a file refused part-way leaves the table as reset.
void KingRank_Load();
// One file image; 1, or 0 after the error's line.
int32_t KingRank_ReadText(const char* text);
