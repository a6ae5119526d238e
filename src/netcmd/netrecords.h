// netrecords.h -- request records of the kinds whose callers fill them by name
//
// A request record is a run of 32-bit words owned by the caller; word 0 is the status word
// (0 queued, 1 done, 2 more parts follow, -1 failed). Numbers land in whole words; S areas hold
// their text and the terminator the unpacking adds, which the next field then overwrites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// PARTYSESSION_JOIN (kind 89): the 420-byte join block and its reply.
struct PartyJoinRecord {
    int32_t Status;      // 0
    int32_t Domain;      // 1: 2 SELF, 1 LOCAL, else WIDE
    int32_t UserId;      // 2
    int32_t MobileId;    // 3
    int32_t TeamId;      // 4
    int32_t PlaceId;     // 5
    int32_t League;      // 6
    int32_t MemberNum;   // 7: members wanted
    int32_t CpuNum;      // 8
    int32_t VsNum;       // 9
    int32_t VsSec;       // 10
    int32_t Param[2];    // 11-12
    int32_t Range1[6];   // 13-18
    int32_t Range2[6];   // 19-24
    int32_t Timeout[6];  // 25-30: seconds per stage of the match server
    int32_t HumanNum[6]; // 31-36
    int32_t Version[8];  // 37-44
    char String[128];    // 45-76: matching conditions
    int32_t Result;      // 77: 1 formed; the caller presets 2
    int32_t SessionId;   // 78
    int32_t Members;     // 79: 0-4
    int32_t Human[4];    // 80-83
    int32_t Order[4];    // 84-87
    int32_t ArcadeId[4]; // 88-91
    int32_t Cabinet[4];  // 92-95
    int32_t Seed[8];     // 96-103: a 64-bit seed per member
    int32_t MyIndex;     // 104: the member that is this cabinet, -1 none
};
static_assert(sizeof(PartyJoinRecord) == 420);
static_assert(offsetof(PartyJoinRecord, String) == 45 * 4);
static_assert(offsetof(PartyJoinRecord, Result) == 77 * 4);
static_assert(offsetof(PartyJoinRecord, ArcadeId) == 88 * 4);
static_assert(offsetof(PartyJoinRecord, MyIndex) == 104 * 4);

// PARTYSESSION_REFSEND and _ZIPPED (kinds 93, 94): the reflect block and the reply code.
struct PartyReflectRecord {
    int32_t Status;      // 0
    int32_t SessionId;   // 1
    int32_t Mask;        // 2: bit n = member n
    int32_t Length;      // 3: data length + 12
    uint8_t Block[2060]; // 4-518: session id, sequence, 16 zero bits, reflect kind, data
    int32_t Result;      // 519
};
static_assert(offsetof(PartyReflectRecord, Result) == 519 * 4);

// GET_MOBILE_PROPERTY (kind 115).
struct MobilePropertyRecord {
    int32_t Status;          // 0
    uint32_t AccessCode;     // 1
    int32_t Result;          // 2
    int32_t MobileId;        // 3
    int32_t TableCore;       // 4
    int32_t TableFrame;      // 5
    int32_t TableMark;       // 6
    int32_t BoardFrame;      // 7
    int32_t TeamId;          // 8
    char TeamName[32];       // 9-16
    int32_t EmblemFrame;     // 17
    int32_t TeamEmblem;      // 18
    int32_t TeamQueNum;      // 19
    int32_t TeamQueId;       // 20
    int32_t TeamQueSize;     // 21: set only when the question was copied
    char TeamQuestion[1500]; // 22-396
    int32_t Custom0Length;   // 397
    uint8_t Custom0[40];     // 398-407
    int32_t Custom1Length;   // 408
    uint8_t Custom1[40];     // 409-418
    int32_t Custom2Length;   // 419
    uint8_t Custom2[40];     // 420-429
};
static_assert(offsetof(MobilePropertyRecord, TeamName) == 9 * 4);
static_assert(offsetof(MobilePropertyRecord, TeamQuestion) == 22 * 4);
static_assert(offsetof(MobilePropertyRecord, Custom0Length) == 397 * 4);
static_assert(offsetof(MobilePropertyRecord, Custom2) == 420 * 4);
static_assert(sizeof(MobilePropertyRecord) == 430 * 4);

// GAIN_PLAY_BONUS0 (kind 140).
struct GainPlayBonusRecord {
    int32_t Status;       // 0
    int32_t UserId;       // 1
    int32_t MobileId;     // 2
    int32_t TeamId;       // 3
    int32_t LeagueGroup;  // 4
    int32_t PlayNum;      // 5: 1
    int32_t ChampNum;     // 6
    int32_t Doubles;      // 7
    int32_t Prize[2];     // 8-9: 64 bits, low word first
    int32_t ContiDays;    // 10
    int32_t Result;       // 11
    int32_t PlayBonus;    // 12
    int32_t ChampBonus;   // 13
    int32_t DoublesBonus; // 14
    int32_t Keisu;        // 15

    // The game's experience sum, a 32-bit value, sign-extended.
    void SetPrize(int32_t expSum)
    {
        const int64_t v = expSum;
        memcpy(Prize, &v, sizeof(v));
    }
    int64_t GetPrize() const
    {
        int64_t v;
        memcpy(&v, Prize, sizeof(v));
        return v;
    }
};
static_assert(offsetof(GainPlayBonusRecord, Prize) == 8 * 4);
static_assert(offsetof(GainPlayBonusRecord, Keisu) == 15 * 4);

// UPDATE_ITEM_DATA and UPDATE_TITLE_DATA (kinds 120, 122): the list arrives in up to ten parts,
// each kept in a buffer of its own that the request hands to its caller.
struct NetListPart {
    int32_t Count; // 16-bit values that follow
    uint16_t Values[1126];
};
static_assert(sizeof(NetListPart) == 2256);
struct NetListRecord {
    int32_t Status;         // 0
    int32_t UserId;         // 1
    int32_t Present;        // 2: preset 2; 0 no list, 1 list present or complete
    int32_t PartCount;      // 3: kept when 10 or less
    NetListPart* Parts[10]; // 4-13: part 1 ... part 10, the caller's to free

    // Drops the buffers of a previous answer (before asking again, and when the caller goes).
    void FreeParts()
    {
        for (NetListPart*& p : Parts) {
            delete p;
            p = nullptr;
        }
        PartCount = 0;
    }
};
static_assert(offsetof(NetListRecord, Parts) == 4 * 4);
static_assert(sizeof(NetListRecord) == 14 * 4);
