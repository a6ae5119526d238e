// configrecords.h -- the backup records of the configuration manager, byte for byte
//
// Every record starts with the 12-byte header the platform library fills and checks:
//   off size field
//     0    4 CRC-32/JAMCRC of bytes 4 .. end, little-endian
//     4    8 id "KXTQ" and four NUL bytes
//    12    . payload (offsets below count from the start of the record)
// Counters are unsigned and wrap at their width; ms64 fields are signed sums of milliseconds.
// Shapes are outer index first: [league 6][hour 24] is element league * 24 + hour.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int CONFIG_HEADER_SIZE = 12;
constexpr int CONFIG_LEAGUES = 6; // league groups 0..5
constexpr int CONFIG_AGES = 20;   // age classes 0..18, 19 = unknown
constexpr int CONFIG_AGE_UNKNOWN = 19;
constexpr int CONFIG_AREAS = 16;
constexpr int CONFIG_HOURS = 24;
constexpr int CONFIG_MODE_KINDS = 6; // play-accounting mode kinds 0..5

// Operator settings (EEPROM), 56 bytes.
struct ConfigData {
    uint8_t header[12];
    uint8_t clearFlag;               // 12: non-zero at load resets every record
    uint8_t difficulty;              // 13: 0..4
    uint8_t advertiseSound;          // 14
    uint8_t offsetDate;              // 15
    uint8_t storeMatchingOnly;       // 16
    uint8_t autoPlay;                // 17
    uint8_t debugPrint;              // 18
    uint8_t storeMatchHandicap;      // 19
    uint8_t closeMode;               // 20: 0 every day, 1 per weekday, other none
    uint8_t closeEveryDay;           // 21: closing-time code
    uint8_t closeWeekday[7];         // 22..28: Sunday first
    uint8_t unassigned29;            // 29
    uint16_t touchCalibration[10];   // 30..49: reference (x, y), then four corners (x, y)
    uint8_t localEvent4P;            // 50
    uint8_t localEvent2P;            // 51
    uint8_t doublesContinueBonus;    // 52
    uint8_t fourPLocalContinueBonus; // 53
    uint8_t unassigned54[2];         // 54..55
};
static_assert(sizeof(ConfigData) == 56);
static_assert(offsetof(ConfigData, clearFlag) == 12);
static_assert(offsetof(ConfigData, closeWeekday) == 22);
static_assert(offsetof(ConfigData, touchCalibration) == 30);
static_assert(offsetof(ConfigData, localEvent4P) == 50);
static_assert(offsetof(ConfigData, fourPLocalContinueBonus) == 53);

// Games and time of one play-accounting mode kind in PlayTimeData.
struct PlayTimeModeTotals {
    uint32_t games;
    int64_t ms;
};
static_assert(sizeof(PlayTimeModeTotals) == 12);

// Play statistics since the last BACKUP DATA CLEAR (SRAM), 152 bytes.
struct PlayTimeData {
    uint8_t header[12];
    int32_t date[6];                // 12..35: year - 1900, month 1-12, day, hour, minute, second
    int64_t operatingMs;            // 36: operating clock 1
    int64_t playMs;                 // 44
    uint32_t games;                 // 52
    uint32_t firstPlays;            // 56
    uint32_t firstContinues;        // 60
    uint32_t continuePlays;         // 64
    uint32_t bonusContinues;        // 68
    uint32_t cardPlays;             // 72
    int64_t gameMs;                 // 76
    PlayTimeModeTotals netSingle;   // 84
    PlayTimeModeTotals local2P;     // 96
    PlayTimeModeTotals competition; // 108
    PlayTimeModeTotals netDoubles;  // 120
    uint32_t netDoublesBonus;       // 132
    PlayTimeModeTotals local4P;     // 136
    uint32_t local4PBonus;          // 148
};
static_assert(sizeof(PlayTimeData) == 152);
static_assert(offsetof(PlayTimeData, operatingMs) == 36);
static_assert(offsetof(PlayTimeData, gameMs) == 76);
static_assert(offsetof(PlayTimeData, netDoublesBonus) == 132);
static_assert(offsetof(PlayTimeData, local4PBonus) == 148);

// One business day of bookkeeping counters (SRAM, current and previous day), 17524 bytes.
struct BookkeepingData {
    uint8_t header[12];
    uint16_t fileWritten;                    // 12: previous-day record: daily file made
    int16_t start[6];                        // 14: day start (year - 1900, month, day, h, m, s); -1 none
    int16_t lastWrite[6];                    // 26
    uint8_t unassigned38[2];                 // 38
    int64_t operatingMs;                     // 40: operating clock 2
    uint16_t games;                          // 48
    uint8_t unassigned50[2];                 // 50
    int64_t playMs;                          // 52
    uint16_t firstPlays;                     // 60
    uint16_t firstContinues;                 // 62: continue plays (first continue of a credit)
    uint16_t continuePlays;                  // 64: plays begun by a continue
    uint8_t unassigned66[2];                 // 66
    int64_t playMsSum[4];                    // 68: whole, less name entry, less tutorial, less both
    int64_t longestMs;                       // 100
    int64_t shortestMs;                      // 108: -1 none
    uint16_t playMinutes[4][21];             // 116: histograms of the four play lengths
    uint16_t nameEntrySteps[21];             // 284: 15-second steps
    uint16_t tutorialSeconds[21];            // 326
    uint16_t cardPaidPlays;                  // 368
    uint16_t cardScreenPass;                 // 370
    uint16_t networkDown[2];                 // 372: all, in sequence 22 or 44
    uint16_t reflectDelay[41];               // 376: 50 ms bins
    uint16_t touchEvent[2];                  // 458
    uint16_t quizSwitch[2];                  // 462
    uint16_t genre[10];                      // 466
    uint8_t quizKind[16];                    // 486
    uint16_t specialMatch[19];               // 502
    uint16_t creditByHour[24];               // 540
    uint16_t coinByHour[24];                 // 588
    uint16_t playByHour[24];                 // 636
    uint32_t quizRounds;                     // 684
    int64_t quizRoundMs;                     // 688
    int64_t quizRoundLongest;                // 696
    int64_t quizRoundShortest;               // 704: -1 none
    uint16_t modePlays[7];                   // 712
    uint8_t unassigned726[2];                // 726
    int64_t modePlayMs[7];                   // 728
    uint16_t matchPlayers[4];                // 784
    uint16_t matchPlayersByHour[24][4];      // 792
    uint16_t trainingByHour[24];             // 984
    int64_t trainingMsByHour[24];            // 1032
    uint16_t lastResult[8];                  // 1224
    uint8_t quizKindRounds[32];              // 1240
    int64_t quizKindMs[32];                  // 1272
    uint16_t rankReached[50];                // 1528
    uint16_t rankRecalc[50];                 // 1628
    uint16_t rankDown[10];                   // 1728: classes 39..48
    uint8_t tutorialStarted[32];             // 1748
    uint8_t tutorialCompleted[32];           // 1780
    uint16_t playOffSelect;                  // 1812
    uint16_t matchSetup;                     // 1814
    uint8_t vsKind[32];                      // 1816
    uint8_t vsResultKind[32];                // 1848
    uint16_t vsResultB;                      // 1880
    uint16_t auxiliary;                      // 1882
    uint16_t leagueUp;                       // 1884
    uint16_t leagueDown;                     // 1886
    uint16_t coinsAtStart;                   // 1888
    uint8_t unassigned1890[2];               // 1890
    int64_t nameEntryMs;                     // 1892
    int64_t tutorialMs;                      // 1900
    uint8_t matchKind[16];                   // 1908
    uint8_t vsResult[16];                    // 1924
    uint16_t gameOver;                       // 1940
    uint16_t passwordEntry;                  // 1942
    uint16_t cardIssue;                      // 1944
    uint8_t cardPlayByAge[20];               // 1946
    uint8_t gameByAge[20];                   // 1966
    uint8_t unassigned1986[2];               // 1986
    int64_t playMsByAge[20];                 // 1988
    uint8_t gamesByHourAge[24][20];          // 2148
    uint8_t genreScreenByAge[20];            // 2628
    uint8_t genreChoiceByAge[20];            // 2648
    uint16_t genreScreenByLeague[6];         // 2668
    uint16_t genreChoiceByLeague[6];         // 2680
    uint8_t matchByPlayers[2][6][24][4];     // 2692: [event member][league][hour][players]
    uint8_t trainingByLeague[6][24];         // 3844
    int64_t trainingMsByLeague[6][24];       // 3988
    uint16_t modePlaysByLeague[7][6];        // 5140
    int64_t modePlayMsByLeague[7][6];        // 5224
    uint8_t quizRoundsByLeague[6][32];       // 5560
    uint8_t matchKindByLeague[6][16];        // 5752
    uint8_t vsResultByLeague[6][16];         // 5848
    uint8_t vsKindByLeague[6][32];           // 5944
    uint8_t vsResultKindByLeague[6][32];     // 6136
    uint16_t specialMatchByLeague[6][19];    // 6328
    uint16_t playOffSelectByLeague[6];       // 6556
    uint16_t matchSetupByLeague[6];          // 6568
    uint16_t vsResultBByLeague[6];           // 6580
    uint16_t leagueUpByArea[16];             // 6592
    uint16_t leagueDownByArea[16];           // 6624
    uint16_t leagueUpByArea2[16];            // 6656
    uint16_t leagueDownByArea2[16];          // 6688
    uint16_t leagueAuxiliary[6];             // 6720
    uint16_t eventVsResult[16][2];           // 6732
    uint16_t gameResultByLeague[6][4];       // 6796
    uint16_t continueOffer[6];               // 6844
    uint16_t eventStage[5][2];               // 6856
    uint8_t unassigned6876[48];              // 6876
    uint16_t gameEndResult[6][4];            // 6924
    uint8_t storeFightChoice[2][7];          // 6972
    uint8_t storeFightResult[2][7];          // 6986
    uint8_t storeFightOpponent[32];          // 7000
    uint8_t storeFightRecord[3][19];         // 7032
    uint8_t unassigned7089;                  // 7089
    uint16_t modeSelect[10][7];              // 7090
    uint16_t eventVsStep[5];                 // 7230
    uint16_t eventVsSide[2];                 // 7240
    uint16_t eventMatching[8];               // 7244: member counts 2..9
    uint8_t eventMatchByHour[2][24];         // 7260
    int64_t eventMatchMsByHour[2][24];       // 7308
    uint8_t eventMatchByLeague[2][6][24];    // 7692
    int64_t eventMatchMsByLeague[2][6][24];  // 7980
    uint16_t eventResult[2][12];             // 10284: [a][b * 6 + band]
    int64_t fourPlayerRoundMs[2][16];        // 10332: [outcome 2][kind - 16]
    uint8_t tutorialQuizKind[16];            // 10588
    uint8_t tvFrameQuizKind[16];             // 10604
    uint8_t fourPlayerRounds[6][16];         // 10620
    uint16_t vsQuizzes[16];                  // 10716
    int64_t vsQuizMs[16];                    // 10748
    uint8_t vsQuizzesByLeague[6][16];        // 10876
    uint16_t roundResult[2][6][16][4][3];    // 10972: [outcome 2][league][kind][rank][place - 1]
    uint16_t vsResultByKind[6][16][2];       // 15580
    uint8_t specialPrize[2];                 // 15964
    uint16_t storeFightMenu[3];              // 15966
    uint16_t modeScreen[6];                  // 15972
    uint8_t gameStartByHour[24];             // 15984
    uint16_t modeDecideCpu;                  // 16008
    uint8_t unassigned16010[2];              // 16010
    int64_t cpuBattleMs;                     // 16012
    uint16_t cpuBattle[7];                   // 16020: league groups, then no card
    uint16_t titleBonus[8][9];               // 16034
    uint16_t nationalInLocalEvent;           // 16178
    uint16_t reserved16180;                  // 16180
    uint16_t cpuBattle2[7];                  // 16182
    uint8_t creditSetting[12];               // 16196
    uint16_t cardWrite[2];                   // 16208
    uint16_t cardRestore[2];                 // 16212
    uint16_t cardImage[2];                   // 16216
    int64_t survivalMs[6];                   // 16220
    int64_t battle2Ms[6];                    // 16268
    uint16_t survivalPlays[6];               // 16316
    uint16_t battle2Plays[6];                // 16328
    uint16_t survivalResult[2][7][10];       // 16340: [type / 2][a][b]
    uint16_t matchScore[16][11];             // 16620
    uint16_t matching[6][2];                 // 16972
    uint16_t matchingByOpponents[6][2][4];   // 16996
    uint16_t gameEnd[6][2];                  // 17092: [league][kind 1, kind 0]
    uint16_t lottery[2];                     // 17116
    uint16_t vsIntro[6];                     // 17120
    uint16_t doublesCardPlays;               // 17132
    uint16_t doublesCardContinues;           // 17134
    int64_t doublesCardMs;                   // 17136
    uint16_t doublesGuestPlays;              // 17144
    uint16_t doublesGuestContinues;          // 17146
    int64_t doublesGuestMs;                  // 17148
    uint16_t doublesByPartner[7];            // 17156
    uint16_t doublesByLeague[6];             // 17170
    uint16_t doublesCpu[2];                  // 17182
    uint8_t unassigned17186[2];              // 17186
    int64_t doublesCpuMs[2];                 // 17188
    uint16_t doublesTeamA[4];                // 17204
    uint16_t doublesTeamB[4];                // 17212
    uint16_t rouletteCancel;                 // 17220
    uint16_t doublesOutcome[6][3];           // 17222
    uint16_t doublesOutcomeByKind[15];       // 17258
    uint16_t doublesVs;                      // 17288
    uint16_t characterTouch;                 // 17290
    uint16_t lotteryDrawA;                   // 17292
    uint16_t lotteryDrawB;                   // 17294
    uint16_t bonusChance;                    // 17296
    uint16_t ladderSteps;                    // 17298
    uint16_t ladderUp;                       // 17300
    uint16_t ladderDown;                     // 17302
    uint16_t ladderLevel;                    // 17304
    uint16_t doublesContinueScreen[2][2][2]; // 17306: [declined][partner][game over]
    uint16_t doublesRounds[9];               // 17322: quiz kinds 32..40
    int64_t doublesRoundMs[9];               // 17340
    uint16_t doublesRoundsType2[9];          // 17412
    uint16_t fourLocal[3];                   // 17430: all, guest, card
    uint16_t fourLocalSeat[4];               // 17436
    uint16_t fourLocalByLeague[6];           // 17444
    int64_t fourLocalMs;                     // 17456
    uint16_t fourLocalContinue;              // 17464
    uint16_t titleEvent[13];                 // 17466
    uint16_t fourPlayerQuizKind[16];         // 17492
};
static_assert(sizeof(BookkeepingData) == 17524);
static_assert(offsetof(BookkeepingData, fileWritten) == 12);
static_assert(offsetof(BookkeepingData, operatingMs) == 40);
static_assert(offsetof(BookkeepingData, shortestMs) == 108);
static_assert(offsetof(BookkeepingData, quizRoundShortest) == 704);
static_assert(offsetof(BookkeepingData, coinsAtStart) == 1888);
static_assert(offsetof(BookkeepingData, matchByPlayers) == 2692);
static_assert(offsetof(BookkeepingData, eventMatchMsByLeague) == 7980);
static_assert(offsetof(BookkeepingData, roundResult) == 10972);
static_assert(offsetof(BookkeepingData, cpuBattleMs) == 16012);
static_assert(offsetof(BookkeepingData, doublesCpuMs) == 17188);
static_assert(offsetof(BookkeepingData, fourPlayerQuizKind) == 17492);

// The counters the screens and managers name that BookkeepingData has no field for (SRAM, a
// current and a previous day beside the day records), 512 bytes. The day record's layout is the
// one the daily report and the operator's tools know, so it stays as it is: these live in a record
// of their own, with the same header and CRC, started, moved to the previous day and written when
// the day record is, and reported after the day record's lines. A cabinet without one starts it
// at zero. Every counter is 16-bit and wraps, as the day record's do; the reserve is zero and
// takes later counters without moving these.
struct BookkeepingExtData {
    uint8_t header[12];
    uint16_t specialQuizCredit[2];  // 12: credits without (0) and with (1) the special quiz
    uint16_t touchOptOut;           // 16: the character touch switched off by its hidden hold
    uint16_t spGenre[2];            // 18: the special genre offered: chosen (0), a regular one (1)
    uint16_t spGenreByKind[2][16];  // 22: the same by four-player quiz kind 16..31
    uint16_t comPlay[2][7];         // 86: COM plays, first (0) and continued (1), by league group, 6 no card
    uint16_t teamPlay[2];           // 114: plays of team members; of them COM plays of CPU battle 1
    uint16_t teamEventPlay;         // 118: event plays of team members
    uint16_t playOffCardUser;       // 120: play-offs begun by a card player
    uint16_t eventVsFloor[2][2][5]; // 122: event VS outcomes [flag][won, lost][floor band]
    uint16_t vsDraw;                // 162: drawn VSs
    uint16_t vsDrawByLeague[6];     // 164
    uint16_t cpuMatchResult[6][4];  // 176: matches against CPUs shown as players: [league][result code]
    uint16_t guestContinue;         // 224: continues played on as a guest after a failed card write
    uint16_t fakeCpuPlay[6];        // 226: plays against a CPU shown as a player, by league group
    uint16_t freeContinue[2][2];    // 238: free continues [doubles, four-player][winner, revenge]
    uint16_t pairRankGap;           // 246: doubles VSs whose own pair stands above the other
    uint16_t bonusChance[2];        // 248: bonus chances by index
    uint16_t pairChance;            // 252
    uint16_t pairPresent;           // 254
    uint16_t penalty[2];            // 256: penalty games applied (0) and forgiven (1)
    uint16_t pairLookBonus;         // 260: partners of the same look
    uint16_t pairRankDown;          // 262: doubles pair levels lost
    uint16_t proRankingMatch[6];    // 264: rematches of two pros of one ranking class, by league group
    uint8_t reserve[236];           // 276
};
static_assert(sizeof(BookkeepingExtData) == 512);
static_assert(offsetof(BookkeepingExtData, specialQuizCredit) == 12);
static_assert(offsetof(BookkeepingExtData, comPlay) == 86);
static_assert(offsetof(BookkeepingExtData, eventVsFloor) == 122);
static_assert(offsetof(BookkeepingExtData, cpuMatchResult) == 176);
static_assert(offsetof(BookkeepingExtData, freeContinue) == 238);
static_assert(offsetof(BookkeepingExtData, proRankingMatch) == 264);
static_assert(offsetof(BookkeepingExtData, reserve) == 276);

constexpr int CARD_BACKUP_IMAGE_SIZE = 1024;
// The IC-card image (CICCardData of the player data) as stored: 980 bytes.
constexpr int CARD_IMAGE_SIZE = 980;
constexpr int CARD_BACKUP_REISSUE = 99;
constexpr int CARD_BACKUP_NEW_CARD = 100;

// Copy of the last card image before a card write (SRAM), 1056 bytes.
struct CardBackupData {
    uint8_t header[12];
    uint8_t image[CARD_BACKUP_IMAGE_SIZE]; // 12: the card image, zero after its own bytes
    int64_t time;                          // 1036: seconds since 1970
    uint32_t cardId;                       // 1044: 0 = no data
    uint32_t playNumber;                   // 1048: 16-bit field at byte 86 of the image
    int32_t saveKind;                      // 1052: 0 save, 99 reissue, 100 new card
};
static_assert(sizeof(CardBackupData) == 1056);
static_assert(offsetof(CardBackupData, time) == 1036);
static_assert(offsetof(CardBackupData, saveKind) == 1052);

// The images a reset writes.
extern const ConfigData g_ConfigDataDefault;
void ConfigMgr_MakeDefaultBookkeeping(BookkeepingData* image);
