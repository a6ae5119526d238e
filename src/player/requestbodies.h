// requestbodies.h -- request records the player fills for the server: the ranking entries and
// the customisation commit, laid out as the protocol client sends them
//
// Word 0 is the request's status word; numbers fill whole words; an S area holds its text and
// the terminator; B areas are a length word and their bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// COMMIT_RANKING_ENTRY (kind 105).
struct UserRankEntryBody {
    int32_t Status;    // word 0
    uint32_t UserId;   // word 1
    char Name[17];     // bytes 8-24: 16 characters and the terminator
    char ShopName[65]; // bytes 25-89
    uint8_t pad[2];
    int32_t PlaceId;    // word 23
    int32_t Region;     // 24: the prefecture number
    int32_t PrefRegion; // 25: its region
    int32_t CharaNo;    // 26
    uint32_t Exp[2];    // 27-28, low word first
    uint32_t Power;     // 29
    int32_t League;     // 30
    int32_t Rank;       // 31
    int32_t RecentRate; // 32
    int32_t Zero;       // 33
    int32_t ReplyCode;  // 34
};
static_assert(offsetof(UserRankEntryBody, Name) == 8 && offsetof(UserRankEntryBody, ShopName) == 25);
static_assert(offsetof(UserRankEntryBody, PlaceId) == 23 * 4 && offsetof(UserRankEntryBody, ReplyCode) == 34 * 4);

// COMMIT_PAIR_RANKING_ENTRY (kind 156): 104 bytes.
struct PairRankEntryBody {
    int32_t Status;         // 0
    uint32_t UserId;        // 1
    uint32_t PartnerUserId; // 2: 0 without a partner
    int32_t PairId;         // 3
    char ShopName[64];      // 4-19: 63 characters and the terminator
    int32_t PlaceId;        // 20
    int32_t Region;         // 21
    int32_t PairRank;       // 22
    int32_t PairRankLv;     // 23
    int32_t WinRate;        // 24
    int32_t ReplyCode;      // 25
};
static_assert(sizeof(PairRankEntryBody) == 104 && offsetof(PairRankEntryBody, PlaceId) == 20 * 4);

// COMMIT_CUSTOM_DATA's customisation: the eleven values (44 bytes) and, for a known equipped
// title, its group (48 bytes).
struct CustomDataBody {
    int32_t Length;
    int32_t Values[11];
    int32_t TitleGroup;
};
static_assert(offsetof(CustomDataBody, TitleGroup) == 48);

// UPDATE_CUSTOM_DATA's answer as the load hands it over.
struct MobileCustomAnswer {
    int32_t Success; // the reply code was 1
    int32_t Values[11];
    int32_t TitleGroup; // 0 none
};
