// configrecords_test.cpp -- record layouts field by field, and the default images
#include "app/config/configrecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Two Google Test cases pin the stored records down to the byte. The first builds a table of these
// rows, each pairing the offset the compiler gave a field with the number the layout calls for,
// and a single loop compares them all. The second takes the images a reset writes, the constant
// ConfigData and the BookkeepingData that a function fills in, and compares them byte by byte. The
// cases share no state and can run in either order.
struct FieldOffset {
    // Points at a string literal built by FIELD, so a row owns nothing and can be copied freely.
    const char* name;
    // The value offsetof yields in this build, so it follows the target's alignment rules as well
    // as the order of the members.
    size_t actual;
    size_t expected;
};

// Takes the field once and uses it for both the label and the offset, so the two cannot drift
// apart: FIELD(ConfigData, closeWeekday, 22) becomes the row "ConfigData.closeWeekday", its
// offsetof, 22. For an array member the offset is that of its first element. The last argument
// must be a non-negative constant, because brace initialization rejects a narrowing conversion
// from a run-time int to size_t.
#define FIELD(T, f, at)                                                                                                \
    FieldOffset { #T "." #f, offsetof(T, f), at }

// The static_asserts in the header pin only some members; this table also pins the ones between
// them. Unassigned bytes have no row, but the next field shows their size: lastWrite is 26 + 6 * 2
// = 38, two spare bytes follow, and operatingMs must be at 40. Array shapes show the same way:
// roundResult takes 2 * 6 * 16 * 4 * 3 * 2 = 4608 bytes, so vsResultByKind starts at 10972 + 4608
// = 15580. Offsets such as playMs at 44 also need int64_t members aligned to 4 bytes or less,
// since 44 is no multiple of 8.
TEST(ConfigRecords, FieldOffsets)
{
    // clang-format off
    const FieldOffset fields[] = {
        FIELD(ConfigData, clearFlag, 12), FIELD(ConfigData, difficulty, 13), FIELD(ConfigData, advertiseSound, 14),
        FIELD(ConfigData, offsetDate, 15), FIELD(ConfigData, storeMatchingOnly, 16), FIELD(ConfigData, autoPlay, 17),
        FIELD(ConfigData, debugPrint, 18), FIELD(ConfigData, storeMatchHandicap, 19), FIELD(ConfigData, closeMode, 20),
        FIELD(ConfigData, closeEveryDay, 21), FIELD(ConfigData, closeWeekday, 22),
        FIELD(ConfigData, touchCalibration, 30), FIELD(ConfigData, localEvent4P, 50),
        FIELD(ConfigData, localEvent2P, 51), FIELD(ConfigData, doublesContinueBonus, 52),
        FIELD(ConfigData, fourPLocalContinueBonus, 53),

        FIELD(PlayTimeData, date, 12), FIELD(PlayTimeData, operatingMs, 36), FIELD(PlayTimeData, playMs, 44),
        FIELD(PlayTimeData, games, 52), FIELD(PlayTimeData, firstPlays, 56), FIELD(PlayTimeData, firstContinues, 60),
        FIELD(PlayTimeData, continuePlays, 64), FIELD(PlayTimeData, bonusContinues, 68),
        FIELD(PlayTimeData, cardPlays, 72), FIELD(PlayTimeData, gameMs, 76), FIELD(PlayTimeData, netSingle, 84),
        FIELD(PlayTimeData, local2P, 96), FIELD(PlayTimeData, competition, 108), FIELD(PlayTimeData, netDoubles, 120),
        FIELD(PlayTimeData, netDoublesBonus, 132), FIELD(PlayTimeData, local4P, 136),
        FIELD(PlayTimeData, local4PBonus, 148),

        FIELD(BookkeepingData, fileWritten, 12), FIELD(BookkeepingData, start, 14),
        FIELD(BookkeepingData, lastWrite, 26), FIELD(BookkeepingData, operatingMs, 40),
        FIELD(BookkeepingData, games, 48), FIELD(BookkeepingData, playMs, 52), FIELD(BookkeepingData, firstPlays, 60),
        FIELD(BookkeepingData, firstContinues, 62), FIELD(BookkeepingData, continuePlays, 64),
        FIELD(BookkeepingData, playMsSum, 68), FIELD(BookkeepingData, longestMs, 100),
        FIELD(BookkeepingData, shortestMs, 108), FIELD(BookkeepingData, playMinutes, 116),
        FIELD(BookkeepingData, nameEntrySteps, 284), FIELD(BookkeepingData, tutorialSeconds, 326),
        FIELD(BookkeepingData, cardPaidPlays, 368), FIELD(BookkeepingData, cardScreenPass, 370),
        FIELD(BookkeepingData, networkDown, 372), FIELD(BookkeepingData, reflectDelay, 376),
        FIELD(BookkeepingData, touchEvent, 458), FIELD(BookkeepingData, quizSwitch, 462),
        FIELD(BookkeepingData, genre, 466), FIELD(BookkeepingData, quizKind, 486),
        FIELD(BookkeepingData, specialMatch, 502), FIELD(BookkeepingData, creditByHour, 540),
        FIELD(BookkeepingData, coinByHour, 588), FIELD(BookkeepingData, playByHour, 636),
        FIELD(BookkeepingData, quizRounds, 684), FIELD(BookkeepingData, quizRoundMs, 688),
        FIELD(BookkeepingData, quizRoundLongest, 696), FIELD(BookkeepingData, quizRoundShortest, 704),
        FIELD(BookkeepingData, modePlays, 712), FIELD(BookkeepingData, modePlayMs, 728),
        FIELD(BookkeepingData, matchPlayers, 784), FIELD(BookkeepingData, matchPlayersByHour, 792),
        FIELD(BookkeepingData, trainingByHour, 984), FIELD(BookkeepingData, trainingMsByHour, 1032),
        FIELD(BookkeepingData, lastResult, 1224), FIELD(BookkeepingData, quizKindRounds, 1240),
        FIELD(BookkeepingData, quizKindMs, 1272), FIELD(BookkeepingData, rankReached, 1528),
        FIELD(BookkeepingData, rankRecalc, 1628), FIELD(BookkeepingData, rankDown, 1728),
        FIELD(BookkeepingData, tutorialStarted, 1748), FIELD(BookkeepingData, tutorialCompleted, 1780),
        FIELD(BookkeepingData, playOffSelect, 1812), FIELD(BookkeepingData, matchSetup, 1814),
        FIELD(BookkeepingData, vsKind, 1816), FIELD(BookkeepingData, vsResultKind, 1848),
        FIELD(BookkeepingData, vsResultB, 1880), FIELD(BookkeepingData, auxiliary, 1882),
        FIELD(BookkeepingData, leagueUp, 1884), FIELD(BookkeepingData, leagueDown, 1886),
        FIELD(BookkeepingData, coinsAtStart, 1888), FIELD(BookkeepingData, nameEntryMs, 1892),
        FIELD(BookkeepingData, tutorialMs, 1900), FIELD(BookkeepingData, matchKind, 1908),
        FIELD(BookkeepingData, vsResult, 1924), FIELD(BookkeepingData, gameOver, 1940),
        FIELD(BookkeepingData, passwordEntry, 1942), FIELD(BookkeepingData, cardIssue, 1944),
        FIELD(BookkeepingData, cardPlayByAge, 1946), FIELD(BookkeepingData, gameByAge, 1966),
        FIELD(BookkeepingData, playMsByAge, 1988), FIELD(BookkeepingData, gamesByHourAge, 2148),
        FIELD(BookkeepingData, genreScreenByAge, 2628), FIELD(BookkeepingData, genreChoiceByAge, 2648),
        FIELD(BookkeepingData, genreScreenByLeague, 2668), FIELD(BookkeepingData, genreChoiceByLeague, 2680),
        FIELD(BookkeepingData, matchByPlayers, 2692), FIELD(BookkeepingData, trainingByLeague, 3844),
        FIELD(BookkeepingData, trainingMsByLeague, 3988), FIELD(BookkeepingData, modePlaysByLeague, 5140),
        FIELD(BookkeepingData, modePlayMsByLeague, 5224), FIELD(BookkeepingData, quizRoundsByLeague, 5560),
        FIELD(BookkeepingData, matchKindByLeague, 5752), FIELD(BookkeepingData, vsResultByLeague, 5848),
        FIELD(BookkeepingData, vsKindByLeague, 5944), FIELD(BookkeepingData, vsResultKindByLeague, 6136),
        FIELD(BookkeepingData, specialMatchByLeague, 6328), FIELD(BookkeepingData, playOffSelectByLeague, 6556),
        FIELD(BookkeepingData, matchSetupByLeague, 6568), FIELD(BookkeepingData, vsResultBByLeague, 6580),
        FIELD(BookkeepingData, leagueUpByArea, 6592), FIELD(BookkeepingData, leagueDownByArea, 6624),
        FIELD(BookkeepingData, leagueUpByArea2, 6656), FIELD(BookkeepingData, leagueDownByArea2, 6688),
        FIELD(BookkeepingData, leagueAuxiliary, 6720), FIELD(BookkeepingData, eventVsResult, 6732),
        FIELD(BookkeepingData, gameResultByLeague, 6796), FIELD(BookkeepingData, continueOffer, 6844),
        FIELD(BookkeepingData, eventStage, 6856), FIELD(BookkeepingData, gameEndResult, 6924),
        FIELD(BookkeepingData, storeFightChoice, 6972), FIELD(BookkeepingData, storeFightResult, 6986),
        FIELD(BookkeepingData, storeFightOpponent, 7000), FIELD(BookkeepingData, storeFightRecord, 7032),
        FIELD(BookkeepingData, modeSelect, 7090), FIELD(BookkeepingData, eventVsStep, 7230),
        FIELD(BookkeepingData, eventVsSide, 7240), FIELD(BookkeepingData, eventMatching, 7244),
        FIELD(BookkeepingData, eventMatchByHour, 7260), FIELD(BookkeepingData, eventMatchMsByHour, 7308),
        FIELD(BookkeepingData, eventMatchByLeague, 7692), FIELD(BookkeepingData, eventMatchMsByLeague, 7980),
        FIELD(BookkeepingData, eventResult, 10284), FIELD(BookkeepingData, fourPlayerRoundMs, 10332),
        FIELD(BookkeepingData, tutorialQuizKind, 10588), FIELD(BookkeepingData, tvFrameQuizKind, 10604),
        FIELD(BookkeepingData, fourPlayerRounds, 10620), FIELD(BookkeepingData, vsQuizzes, 10716),
        FIELD(BookkeepingData, vsQuizMs, 10748), FIELD(BookkeepingData, vsQuizzesByLeague, 10876),
        FIELD(BookkeepingData, roundResult, 10972), FIELD(BookkeepingData, vsResultByKind, 15580),
        FIELD(BookkeepingData, specialPrize, 15964), FIELD(BookkeepingData, storeFightMenu, 15966),
        FIELD(BookkeepingData, modeScreen, 15972), FIELD(BookkeepingData, gameStartByHour, 15984),
        FIELD(BookkeepingData, modeDecideCpu, 16008), FIELD(BookkeepingData, cpuBattleMs, 16012),
        FIELD(BookkeepingData, cpuBattle, 16020), FIELD(BookkeepingData, titleBonus, 16034),
        FIELD(BookkeepingData, nationalInLocalEvent, 16178), FIELD(BookkeepingData, reserved16180, 16180),
        FIELD(BookkeepingData, cpuBattle2, 16182), FIELD(BookkeepingData, creditSetting, 16196),
        FIELD(BookkeepingData, cardWrite, 16208), FIELD(BookkeepingData, cardRestore, 16212),
        FIELD(BookkeepingData, cardImage, 16216), FIELD(BookkeepingData, survivalMs, 16220),
        FIELD(BookkeepingData, battle2Ms, 16268), FIELD(BookkeepingData, survivalPlays, 16316),
        FIELD(BookkeepingData, battle2Plays, 16328), FIELD(BookkeepingData, survivalResult, 16340),
        FIELD(BookkeepingData, matchScore, 16620), FIELD(BookkeepingData, matching, 16972),
        FIELD(BookkeepingData, matchingByOpponents, 16996), FIELD(BookkeepingData, gameEnd, 17092),
        FIELD(BookkeepingData, lottery, 17116), FIELD(BookkeepingData, vsIntro, 17120),
        FIELD(BookkeepingData, doublesCardPlays, 17132), FIELD(BookkeepingData, doublesCardContinues, 17134),
        FIELD(BookkeepingData, doublesCardMs, 17136), FIELD(BookkeepingData, doublesGuestPlays, 17144),
        FIELD(BookkeepingData, doublesGuestContinues, 17146), FIELD(BookkeepingData, doublesGuestMs, 17148),
        FIELD(BookkeepingData, doublesByPartner, 17156), FIELD(BookkeepingData, doublesByLeague, 17170),
        FIELD(BookkeepingData, doublesCpu, 17182), FIELD(BookkeepingData, doublesCpuMs, 17188),
        FIELD(BookkeepingData, doublesTeamA, 17204), FIELD(BookkeepingData, doublesTeamB, 17212),
        FIELD(BookkeepingData, rouletteCancel, 17220), FIELD(BookkeepingData, doublesOutcome, 17222),
        FIELD(BookkeepingData, doublesOutcomeByKind, 17258), FIELD(BookkeepingData, doublesVs, 17288),
        FIELD(BookkeepingData, characterTouch, 17290), FIELD(BookkeepingData, lotteryDrawA, 17292),
        FIELD(BookkeepingData, lotteryDrawB, 17294), FIELD(BookkeepingData, bonusChance, 17296),
        FIELD(BookkeepingData, ladderSteps, 17298), FIELD(BookkeepingData, ladderUp, 17300),
        FIELD(BookkeepingData, ladderDown, 17302), FIELD(BookkeepingData, ladderLevel, 17304),
        FIELD(BookkeepingData, doublesContinueScreen, 17306), FIELD(BookkeepingData, doublesRounds, 17322),
        FIELD(BookkeepingData, doublesRoundMs, 17340), FIELD(BookkeepingData, doublesRoundsType2, 17412),
        FIELD(BookkeepingData, fourLocal, 17430), FIELD(BookkeepingData, fourLocalSeat, 17436),
        FIELD(BookkeepingData, fourLocalByLeague, 17444), FIELD(BookkeepingData, fourLocalMs, 17456),
        FIELD(BookkeepingData, fourLocalContinue, 17464), FIELD(BookkeepingData, titleEvent, 17466),
        FIELD(BookkeepingData, fourPlayerQuizKind, 17492),

        FIELD(CardBackupData, image, 12), FIELD(CardBackupData, time, 1036), FIELD(CardBackupData, cardId, 1044),
        FIELD(CardBackupData, playNumber, 1048), FIELD(CardBackupData, saveKind, 1052),
    };
    // clang-format on
    for (const FieldOffset& f : fields) {
        // EXPECT rather than ASSERT keeps the loop going, so one run lists every field that moved.
        // A member that changes size shifts the ones after it as well, so the first name reported
        // is the place to start: the cause lies just before that field.
        EXPECT_EQ(f.actual, f.expected) << f.name;
    }
    // The offsets say nothing of what follows the last row, so the sizes close each record. Here
    // the last row is at 53, its one byte ends at 54, and the two unassigned bytes bring the total
    // to 56.
    EXPECT_EQ(sizeof(ConfigData), 56u);
    // local4PBonus at 148 plus its 4 bytes gives 152, which leaves no room for tail padding.
    EXPECT_EQ(sizeof(PlayTimeData), 152u);
    // fourPlayerQuizKind at 17492 plus 16 * 2 bytes gives 17524. A longer last array would pass
    // every offset row and show only in the size.
    EXPECT_EQ(sizeof(BookkeepingData), 17524u);
    // saveKind at 1052 plus 4 bytes gives 1056.
    EXPECT_EQ(sizeof(CardBackupData), 1056u);
}

// Covers the content of the defaults where the other case covers the layout. Changing a default on
// purpose means changing the expected bytes here too.
TEST(ConfigRecords, DefaultImages)
{
    // Indexes are record offsets. The 12 header bytes are zero, so the default carries neither CRC
    // nor id. Then come clearFlag 0xFF at 12, difficulty 2 at 13 and advertiseSound 1 at 14. The
    // second row begins at 19 with storeMatchHandicap 1, closeMode 0, and closing code 20 eight
    // times: once for closeEveryDay at 21 and seven times for closeWeekday at 22..28. The third
    // row begins at 38, which puts its two ones at 52 and 53, the two continue bonuses.
    const uint8_t expected[56] = {0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0xFF, 2, 1, 0, 0, 0, 0,
                                  1, 0, 20, 20, 20, 20, 20, 20, 20, 20, 0, 0, 0,    0, 0, 0, 0, 0, 0,
                                  0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0,    0, 1, 1, 0, 0};
    // Comparing raw memory takes in the header and the unassigned bytes too, which a check field
    // by field would pass over. The 16-bit calibration values are all zero, so byte order has no
    // effect on the result.
    EXPECT_EQ(memcmp(&g_ConfigDataDefault, expected, sizeof(expected)), 0);

    // The bookkeeping default is zero but for bytes 14-25, 108-115 and 704-711.
    BookkeepingData book;
    // The fill is neither 0x00 nor 0xFF, the two values the loop accepts, so a byte the function
    // leaves unwritten fails the test. Without it, stack memory that happened to be zero could
    // hide such a gap.
    memset(&book, 0x5A, sizeof(book));
    ConfigMgr_MakeDefaultBookkeeping(&book);
    // Unsigned bytes matter here: through a signed type 0xFF would read as -1 and would not equal
    // the int 0xFF, which is 255.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&book);
    for (size_t i = 0; i < sizeof(book); ++i) {
        // The three ranges are start (six 16-bit values, 14 + 12 = 26, so the last byte is 25),
        // shortestMs and quizRoundShortest. Those fields use -1 for "none", because 0 would read
        // as a real length, and -1 has all bits set at either width. lastWrite, from byte 26,
        // stays zero although it has the same shape as start.
        const bool ff = (i >= 14 && i <= 25) || (i >= 108 && i <= 115) || (i >= 704 && i <= 711);
        // ASSERT ends the test at the first wrong byte; otherwise an image left unfilled would
        // report 17524 failures. The index printed is the record offset, to be looked up in the
        // struct.
        ASSERT_EQ(bytes[i], ff ? 0xFF : 0x00) << "byte " << i;
    }
    // Reads the day element, bytes 18 and 19, back through its type. The byte loop cannot see
    // signedness: as uint16_t the same bytes would give 65535, which is not -1.
    EXPECT_EQ(book.start[2], -1);
    // The eight 0xFF bytes at 108..115 must join into the single 64-bit marker for no shortest
    // play yet.
    EXPECT_EQ(book.shortestMs, -1);
}

} // namespace
