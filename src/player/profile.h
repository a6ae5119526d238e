// profile.h -- CPlayerProfile: the 1048-byte profile the cabinets of a party exchange, and the
// 300-byte summary inside it
//
// Both ends are this program: the byte layout below is the contract between cabinets.
//   off    size  field                      off    size  field
//   0x000     8  quiz-set mask (low, high)  0x0B9    64  shop name
//   0x008     4  news-quiz number           0x0F9     4  area, two bytes, card kind
//   0x00C     4  ProfileKind 0-3            0x104   300  summary
//   0x010    56  place, words, access code, 0x234    20  Exp, Power, UserId, TodaysQuizTime
//                mobile id, rankings        0x248     8  shop, area, display flags
//   0x048     8  word, terminal, CPU id     0x250    32  tutorial marks, name, status bytes
//   0x050    18  genre games 0-8            0x270    80  customisation, character
//   0x062    72  title count and 35 ids     0x2C0    28  title, news-quiz values
//   0x0AA    14  summary flag, words, VIP   0x2DC    60  custom data
//   0x0B2     7  pro ranking, flag          0x318   256  the kind's block
#pragma once

#include <cstddef>
#include <cstdint>

class CPlayerData;

enum ProfileKind : int32_t { PROFILE_NONE = 0, PROFILE_SHOP2P = 1, PROFILE_EVENT = 2, PROFILE_DOUBLES = 3 };

// Kind 0 and 2: the card's play data, then the kind's own values.
struct ProfilePlayBlock {
    uint8_t PlayData[166];
    uint8_t pad0[2];
    uint32_t Word0; // kind 0: Training_CorrectCntMax
    int32_t Word1;  // kind 0: m_iThirdRank
    uint8_t rest[256 - 176];
};
static_assert(sizeof(ProfilePlayBlock) == 256 && offsetof(ProfilePlayBlock, Word0) == 0xA8);

struct ProfileEventBlock {
    uint8_t PlayData[166];
    uint8_t pad0[2];
    uint16_t HumanWin, HumanLose, HumanDraw;
    uint8_t pad1[2];
    uint32_t Floor, FloorMax;
    uint16_t Stamp; // sent as 1
    uint16_t Zero;
    int32_t EventValue;
    uint8_t rest[256 - 192];
};
static_assert(sizeof(ProfileEventBlock) == 256 && offsetof(ProfileEventBlock, Floor) == 0xB0);
static_assert(offsetof(ProfileEventBlock, EventValue) == 0xBC);

struct ProfileShopBlock {
    uint8_t StoreFight[192];
    uint16_t WinNum, LoseNum, DrawNum; // StoreFight bytes 198-203
    uint8_t rest[256 - 198];
};
static_assert(sizeof(ProfileShopBlock) == 256);

struct ProfileDoublesBlock {
    int32_t PairUserId[2];
    uint16_t NameChg;
    uint8_t pad0[2];
    int32_t Win, Lose, Draw;
    uint16_t Relation, PairRank, PairRankLv, PairPosition;
    int32_t WinContiNow;
    char PairName[64];
    uint8_t History[5];
    uint8_t PairByte;
    int16_t PairRankPosition;
    uint16_t PartIds[64];
    int32_t PairWin, PairLose, PairDraw;
    uint8_t RestData8[4];
    int32_t LoveLevel;
};
static_assert(sizeof(ProfileDoublesBlock) == 256);
static_assert(offsetof(ProfileDoublesBlock, WinContiNow) == 0x20 && offsetof(ProfileDoublesBlock, History) == 0x64);
static_assert(offsetof(ProfileDoublesBlock, PartIds) == 0x6C && offsetof(ProfileDoublesBlock, PairWin) == 0xEC);
static_assert(offsetof(ProfileDoublesBlock, LoveLevel) == 0xFC);

class CPlayerProfile {
public:
    static constexpr int32_t TITLE_MAX = 35;
    uint32_t QuizSetMaskLow;
    uint32_t QuizSetMaskHigh;
    int32_t NewsQuizNum;
    int32_t ProfileKind;
    int32_t PlaceId;
    int32_t ProfWord0;
    uint32_t AccessCode;
    int32_t MobileId;
    int32_t NationalRank;
    int32_t SubRank;
    int32_t GenreRank[8];
    uint32_t ProfWord3;
    uint16_t TerminalNo;
    int16_t CpuId;
    uint16_t GenreGame[9];
    uint16_t TitleNum;
    uint16_t TitleIds[TITLE_MAX];
    int16_t SummaryValid;
    uint16_t ProfWord2;
    uint16_t TitleCount;
    uint16_t VipLimit;
    uint8_t ProRankingNo;
    uint8_t ProRankingClass;
    uint8_t ProRankingFlags; // bit 0 extra, bit 1 MVP, bit 2 best ten
    uint8_t pad0;
    uint16_t ProRankingWord;
    uint8_t ProfFlag;
    char ShopName[64];
    uint8_t AreaId;
    uint8_t ProfByte0;
    uint8_t CardKind;
    uint8_t ProfByte1;
    uint8_t MemberNo;      // whose profile it is
    uint8_t HiddenCommand; // 0, 16, 33-35
    uint8_t EventQuizMode;
    uint16_t MatchingTime; // seconds
    uint8_t EventQuizValue;
    uint8_t pad1[1];
    uint8_t Summary[300];
    uint8_t pad2[4];
    uint64_t Exp;
    uint32_t Power;
    uint32_t UserId;
    uint32_t TodaysQuizTime;
    uint16_t ShopId;
    uint16_t AreaIdCard;
    uint16_t EtcDispFlag;
    uint8_t pad3[2];
    uint8_t TutorialDisp[5];
    char Name[16];
    uint8_t SpPlayerId;
    uint8_t BirthMonth;
    uint8_t BirthDay;
    uint8_t League;
    uint8_t LeagueMaster;
    uint8_t Rank;
    uint8_t Licence;
    uint8_t StrongGenre;
    uint8_t WeakGenre;
    uint16_t reserved;
    uint8_t Customize[52];
    uint8_t ChrData[28];
    uint16_t NowTitle;
    uint8_t pad4[2];
    uint8_t NewsQuizFlag[13];
    uint8_t pad5[3];
    uint32_t NewsQuizVer;
    uint32_t NewsQuizNumApp;
    uint8_t CustomData[60];
    union {
        uint8_t KindBlock[256];
        ProfilePlayBlock Play;
        ProfileShopBlock Shop;
        ProfileEventBlock Event;
        ProfileDoublesBlock Doubles;
    };

    // Every field zero, the character and custom-data records at their empty values.
    CPlayerProfile();
};
static_assert(sizeof(CPlayerProfile) == 1048);
static_assert(offsetof(CPlayerProfile, GenreRank) == 0x028 && offsetof(CPlayerProfile, ProfWord3) == 0x048);
static_assert(offsetof(CPlayerProfile, GenreGame) == 0x050 && offsetof(CPlayerProfile, TitleNum) == 0x062);
static_assert(offsetof(CPlayerProfile, TitleIds) == 0x064 && offsetof(CPlayerProfile, SummaryValid) == 0x0AA);
static_assert(offsetof(CPlayerProfile, VipLimit) == 0x0B0 && offsetof(CPlayerProfile, ProRankingWord) == 0x0B6);
static_assert(offsetof(CPlayerProfile, ShopName) == 0x0B9 && offsetof(CPlayerProfile, AreaId) == 0x0F9);
static_assert(offsetof(CPlayerProfile, ProfByte1) == 0x0FC && offsetof(CPlayerProfile, Summary) == 0x104);
static_assert(offsetof(CPlayerProfile, Exp) == 0x234 && offsetof(CPlayerProfile, ShopId) == 0x248);
static_assert(offsetof(CPlayerProfile, TutorialDisp) == 0x250 && offsetof(CPlayerProfile, Name) == 0x255);
static_assert(offsetof(CPlayerProfile, SpPlayerId) == 0x265 && offsetof(CPlayerProfile, WeakGenre) == 0x26D);
static_assert(offsetof(CPlayerProfile, Customize) == 0x270 && offsetof(CPlayerProfile, ChrData) == 0x2A4);
static_assert(offsetof(CPlayerProfile, NowTitle) == 0x2C0 && offsetof(CPlayerProfile, NewsQuizFlag) == 0x2C4);
static_assert(offsetof(CPlayerProfile, NewsQuizVer) == 0x2D4 && offsetof(CPlayerProfile, CustomData) == 0x2DC);
static_assert(offsetof(CPlayerProfile, KindBlock) == 0x318);

// Fills prof from pd for profile kind 0-3.
void GetfromPlParam(CPlayerProfile* prof, const CPlayerData* pd, int32_t kind);
// Fills pd from a received profile; counts are clamped and texts end inside their fields.
void SettoPlParam(const CPlayerProfile* prof, CPlayerData* pd);

// The summary block (300 bytes).
struct PlayerSummary {
    int16_t KindAverage[14]; // channel 40 of kinds 16-29
    uint8_t KindGrade[14];   // 0-4, 0xFF none
    int16_t KindRate[14];    // -1 without questions of the kind
    uint8_t pad[2];
    int32_t HumanPlays, HumanWins, HumanLosses, HumanDraws;
    int16_t TopTwoRate;
    int16_t WinRate[11]; // channel 27 of kinds 0-10
    int16_t Answer1[11];
    int16_t Answer2[11];
    uint8_t reserved[144];
};
static_assert(sizeof(PlayerSummary) == 300);
static_assert(offsetof(PlayerSummary, KindGrade) == 28 && offsetof(PlayerSummary, KindRate) == 42);
static_assert(offsetof(PlayerSummary, HumanPlays) == 72 && offsetof(PlayerSummary, TopTwoRate) == 88);
static_assert(offsetof(PlayerSummary, WinRate) == 90 && offsetof(PlayerSummary, Answer1) == 112);
static_assert(offsetof(PlayerSummary, Answer2) == 134 && offsetof(PlayerSummary, reserved) == 156);

// Summary accessors (the caller keeps the index in range): four-player kind k 16-29, two-player
// kind k 0-10.
int32_t Summary_GetKindAverage(const uint8_t* summary, int32_t k);
int32_t Summary_GetKindGrade(const uint8_t* summary, int32_t k);
int32_t Summary_GetKindRate(const uint8_t* summary, int32_t k);
int32_t Summary_GetWinRate(const uint8_t* summary, int32_t k);
int32_t Summary_GetAnswer1(const uint8_t* summary, int32_t k);
int32_t Summary_GetAnswer2(const uint8_t* summary, int32_t k);
