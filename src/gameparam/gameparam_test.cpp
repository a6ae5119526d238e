// gameparam_test.cpp -- the parameter object's layout, the file rules, the reload and the getters
#include "gameparam/gameparam.h"
#include "gameparam/gameparam_testing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

#include "gameparamwriter.h"
#include "host/sysroot.h"
#include "resource/inifile.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

// Checks the parameter object's memory layout, the rules for reading its file, the reload of a
// delivered file and the getters. Each test works in a scratch system root and starts without a
// parameter object. Init writes a generated file and reads it as the shipped one; Deliver only
// writes the delivered file, which takes effect at GameParam_Reload. Tests alter the generated
// file's constants or section bodies, then look at g_pGameParam and, where a message is expected,
// at captured stderr. Getter tests write known values straight into the live object.
class GameParamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The object is global, so one left by an earlier test would break the checks that expect
        // none before Init.
        GameParam_Finalize();
        SysRoot_MakeDirs("/home/disk1/share/conf/");
    }
    // Runs while m_root still exists, since the fixture's members are destroyed after TearDown.
    void TearDown() override { GameParam_Finalize(); }
    // The shipped file lies relative to the working directory: tests point the info at files here.
    void Init(const QuizPack::GameParamIni& shipped)
    {
        wztest::WriteFile(m_root.Host("/shipped.ini"), shipped.Build());
        // The result is kept, not asserted, because some tests expect the read to fail.
        m_shippedOk = paramtest::ReadShipped("/shipped.ini");
    }
    void Deliver(const QuizPack::GameParamIni& ini)
    {
        wztest::WriteFile(m_root.Host("/home/disk1//share/conf//gameparam35.ini"), ini.Build());
    }
    // Views the object as a flat run of 32-bit words, the unit in which section offsets and
    // capacities are counted. It needs a live object, so call Init first.
    int32_t Word(int32_t i) const { return reinterpret_cast<const int32_t*>(g_pGameParam)[i]; }
    int32_t SectionIndex(const char* name) const
    {
        for (int32_t i = 0; i < GAMEPARAM_SECTION_COUNT; i++) {
            if (std::string(GameParam_GetSection(i).name) == name) {
                return i;
            }
        }
        // No section has index -1, so callers can tell an unknown name from section 0.
        return -1;
    }

    wztest::ScopedSysRoot m_root;
    int32_t m_shippedOk = 0;
};

TEST_F(GameParamTest, LayoutFollowsTheSectionList)
{
    // Offsets in words from the section list's order and shapes.
    struct Case {
        const char* name;
        int32_t offset;
        int32_t capacity;
    } cases[] = {{"PenaltyParam_Tbl", 36, 2},  {"PartyJoinTimeOut4P_Tbl", 38, 36},    {"JoinWaitTime_Tbl", 252, 48},
                 {"QuizNumFour_Tbl", 513, 48}, {"QueLvRatioHayaoshi_Tbl", 6253, 108}, {"KakushiStop_Tbl", 13419, 4}};
    for (const Case& c : cases) {
        const int32_t i = SectionIndex(c.name);
        // An assertion rather than an expectation, so that -1 never reaches GameParam_GetSection.
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(GameParam_GetSection(i).offset, c.offset) << c.name;
        EXPECT_EQ(GameParam_GetSection(i).capacity, c.capacity) << c.name;
    }
    EXPECT_EQ(sizeof(GameParam), 13429u * 4);
    EXPECT_EQ(GameParam_GetSection(0).offset, 36);
    int32_t sum = 36;
    for (int32_t i = 0; i < GAMEPARAM_SECTION_COUNT; i++) {
        // The running sum shows that the sections lie without gaps or overlaps: the first starts
        // at word 36 and holds 2 words, so the next must start at 38.
        EXPECT_EQ(GameParam_GetSection(i).offset, sum) << GameParam_GetSection(i).name;
        sum += GameParam_GetSection(i).capacity;
    }
    // Six words follow the last section: KakushiStop_Tbl ends at 13419 + 4 = 13423, and the object
    // has 13429.
    EXPECT_EQ(sum + 6, GAMEPARAM_WORDS);

    GameParam p;
    GameParam_SetDefaults(&p);
    // Defaults are read by word position, not by member name, so a member that moved fails here as
    // well as a changed value.
    const int32_t* w = reinterpret_cast<const int32_t*>(&p);
    EXPECT_EQ(w[25], 3);
    EXPECT_EQ(w[26], 5);
    EXPECT_EQ(w[27], 1);
    EXPECT_EQ(w[13423], 7490);
    EXPECT_EQ(w[13425], 0);
    EXPECT_EQ(w[13426], 10);
    EXPECT_EQ(w[13427], 5);
    EXPECT_EQ(w[13428], 150);
}

TEST_F(GameParamTest, ShippedFileFillsEverySection)
{
    Init(QuizPack::GameParamIni());
    EXPECT_EQ(m_shippedOk, 1);
    for (int32_t i = 0; i < GAMEPARAM_SECTION_COUNT; i++) {
        const GameParamSection& s = GameParam_GetSection(i);
        EXPECT_EQ(Word(s.offset), QuizPack::GameParamValue(i, 0)) << s.name;
        // Checking the first and last word of each section catches one that is shifted or cut
        // short without comparing all its words.
        EXPECT_EQ(Word(s.offset + s.capacity - 1), QuizPack::GameParamValue(i, s.capacity - 1)) << s.name;
    }
    EXPECT_EQ(g_pGameParam->version[1], 500);
    EXPECT_EQ(g_pGameParam->leagueLow, 0);
    EXPECT_EQ(g_pGameParam->leagueHigh, 15);
    EXPECT_EQ(g_pGameParam->delivered, 0);
    EXPECT_EQ(g_pGameParamFileInfo->status[1][1], 6);
    EXPECT_EQ(g_pGameParamFileInfo->status[1][2], 6);
}

TEST_F(GameParamTest, ConstRules)
{
    QuizPack::GameParamIni ini;
    // 300 would be a legal time, but it is dropped together with 2500, while the leading 1 is
    // kept.
    ini.consts["maintetime"] = "1 2500 300";
    // Here the two values are judged apart: the bad first one reads 0 and the good second one
    // stays.
    ini.consts["reboot"] = "-1 2359";
    // The low end lies above the high end; both then read 0 instead of being swapped.
    ini.consts["leaguerange"] = "9 3";
    // Only the first value is given, and entries 1 and 2 are expected to read 5 and 1.
    ini.consts["ptssnparam"] = "7";
    Init(ini);
    EXPECT_EQ(g_pGameParam->maintetime[0], 1);
    EXPECT_EQ(g_pGameParam->maintetime[1], 0) << "both times must be below 2400";
    EXPECT_EQ(g_pGameParam->maintetime[2], 0);
    EXPECT_EQ(g_pGameParam->reboot[0], 0) << "-1 fails the unsigned test";
    EXPECT_EQ(g_pGameParam->reboot[1], 2359);
    EXPECT_EQ(g_pGameParam->leagueLow, 0);
    EXPECT_EQ(g_pGameParam->leagueHigh, 0);
    EXPECT_EQ(g_pGameParam->ptssnparam[1], 5);
    EXPECT_EQ(g_pGameParam->ptssnparam[2], 1);
}

TEST_F(GameParamTest, IncompleteConstStopsBeforeTheSections)
{
    QuizPack::GameParamIni ini;
    ini.omitConsts.insert("offsetdate");
    ini.consts["quiztime"] = "45";
    Init(ini);
    EXPECT_EQ(m_shippedOk, 0);
    // Constants that are present are stored although the read as a whole fails, so a result of 0
    // does not mean an untouched object.
    EXPECT_EQ(g_pGameParam->quiztime, 45);
    EXPECT_EQ(g_pGameParam->PenaltyParam_Tbl[1], 0) << "no section read";
}

TEST_F(GameParamTest, FieldsSizesAndRanges)
{
    QuizPack::GameParamIni ini;
    // The empty field between two blanks is a value.
    ini.bodies["PenaltyParam_Tbl"] = "type = 0 1 2\r\n0 = 1  2 3\r\n";
    // The type line announces two rows of three, with 0 and 100 as the range. Row 1 is left out,
    // so flat word 3, its first, must read 0.
    ini.bodies["FakeCpu_WinAv_Tbl"] = "type = 0 2 3 0 100\r\n0 = 1 2 3\r\n";
    // 11 and -1 both lie outside the range 0 to 10, so each is expected to log its own line.
    ini.bodies["FakeCpu_Num_Tbl"] = "type = 0 1 3 0 10\r\n0 = 1 11 -1\r\n";
    // Larger than the section's six words: refused, the next section untouched.
    ini.bodies["GP_PenaltyKeisu_Tbl"] = "type = 0 1 7\r\n0 = 1 2 3 4 5 6 7\r\n";
    // No columns and two billion rows: refused at once, not read row by row.
    ini.bodies["AnswerPlayerTime_Tbl"] = "type = 0 1999999999 0\r\n0 = 1\r\n";
    // The capture has to start before Init, because the messages are written during the read.
    wztest::StderrCapture err;
    Init(ini);
    const std::string log = err.Take();
    EXPECT_EQ(m_shippedOk, 0);
    EXPECT_EQ(g_pGameParam->PenaltyParam_Tbl[0], 1);
    // The line splits into 1, an empty field, 2 and 3; the section has two columns, so the empty
    // field is the second value and reads 0, not 2.
    EXPECT_EQ(g_pGameParam->PenaltyParam_Tbl[1], 0);
    EXPECT_EQ(g_pGameParam->FakeCpu_WinAv_Tbl[3], 0) << "missing row 1 reads 0";
    EXPECT_NE(log.find("Error gameparam : DefaultValue used [FakeCpu_WinAv_Tbl]"), std::string::npos);
    EXPECT_NE(log.find("Range Over [FakeCpu_Num_Tbl] 0 10 11"), std::string::npos);
    EXPECT_NE(log.find("Range Over [FakeCpu_Num_Tbl] 0 10 -1"), std::string::npos);
    EXPECT_EQ(g_pGameParam->FakeCpu_Num_Tbl[1], 11) << "stored anyway";
    EXPECT_EQ(g_pGameParam->GP_PenaltyKeisu_Tbl[0], 0);
    EXPECT_NE(log.find("Size Over [AnswerPlayerTime_Tbl] 1999999999 0"), std::string::npos);
    // The neighbour still holds the value the generator gave it, so none of the seven refused
    // words spilled over.
    EXPECT_EQ(g_pGameParam->GP_LeagueKeisu_Tbl[0], QuizPack::GameParamValue(SectionIndex("GP_LeagueKeisu_Tbl"), 0));
}

TEST_F(GameParamTest, MissingSectionKeepsItsValuesAndIsNoError)
{
    QuizPack::GameParamIni ini;
    ini.omitSections.insert("KakushiStop_Tbl");
    wztest::StderrCapture err;
    Init(ini);
    // The gap is logged but the read still succeeds, unlike the malformed sections in
    // FieldsSizesAndRanges.
    EXPECT_EQ(m_shippedOk, 1);
    EXPECT_NE(err.Take().find("Error gameparam : ないよ KakushiStop_Tbl"), std::string::npos);
}

// The hooks are plain functions with no access to the fixture, so their counts live at namespace
// scope.
int32_t g_transferLocks = 0;
int32_t g_transferUnlocks = 0;
int32_t CountLock() { return ++g_transferLocks; }
int32_t CountUnlock() { return ++g_transferUnlocks; }

TEST_F(GameParamTest, BothFilesAreReadUnderTheFileTransferLock)
{
    // The hooks are shared by the whole process; the old ones are saved here and put back before
    // the checks, so later tests do not run with the counters.
    const IniTransferHook lock = CIniFile_GetTransferLock();
    const IniTransferHook unlock = CIniFile_GetTransferUnlock();
    g_transferLocks = g_transferUnlocks = 0;
    CIniFile_SetTransferHooks(CountLock, CountUnlock);
    Init(QuizPack::GameParamIni());
    EXPECT_EQ(g_transferLocks, 1) << "the shipped file";
    Deliver(QuizPack::GameParamIni());
    const int32_t reloaded = GameParam_Reload();
    CIniFile_SetTransferHooks(lock, unlock);
    EXPECT_NE(reloaded, 0);
    EXPECT_EQ(g_transferLocks, 2) << "the delivered file";
    // As many unlocks as locks: the lock is released after each file.
    EXPECT_EQ(g_transferUnlocks, 2);
}

TEST_F(GameParamTest, ReloadTakesTheDeliveredFileAllOrNothing)
{
    Init(QuizPack::GameParamIni());
    const int32_t shipped = g_pGameParam->PenaltyParam_Tbl[0];

    QuizPack::GameParamIni bad;
    // The two words would fit the section, but the row and column counts differ from the shipped
    // ones, and that alone fails the file.
    bad.bodies["PenaltyParam_Tbl"] = "type = 0 2 1\r\n0 = 5\r\n1 = 6\r\n"; // another split
    // This section is well formed; it is here to show that a good part of a failed file is not
    // taken over either.
    bad.bodies["KakushiStop_Tbl"] = "type = 0 1 4\r\n0 = 9 9 9 9\r\n";
    Deliver(bad);
    wztest::StderrCapture err;
    EXPECT_EQ(GameParam_Reload(), 0);
    EXPECT_NE(err.Take().find("--- GameParam SectionStatus Failure. ---"), std::string::npos);
    EXPECT_EQ(g_pGameParam->PenaltyParam_Tbl[0], shipped);
    EXPECT_NE(g_pGameParam->KakushiStop_Tbl[0], 9) << "nothing of a failed file";

    QuizPack::GameParamIni good;
    good.maximum = 2000000000; // only the range differs from the shipped type lines
    good.bodies["KakushiStop_Tbl"] = "type = 0 1 4 0 10\r\n0 = 9 9 9 9\r\n";
    // An omitted section is allowed in a delivery, unlike one with another shape.
    good.omitSections.insert("PenaltyParam_Tbl");
    Deliver(good);
    EXPECT_NE(GameParam_Reload(), 0);
    EXPECT_EQ(g_pGameParam->KakushiStop_Tbl[3], 9);
    EXPECT_EQ(g_pGameParam->PenaltyParam_Tbl[0], shipped) << "a section the delivery lacks keeps its value";
    EXPECT_EQ(g_pGameParam->delivered, 1);

    QuizPack::GameParamIni other;
    other.consts["formatversion"] = "2";
    other.bodies["KakushiStop_Tbl"] = "type = 0 1 4\r\n0 = 1 1 1 1\r\n";
    Deliver(other);
    wztest::StderrCapture err3;
    // The return is nonzero although nothing was taken over, so it does not by itself show that
    // the delivered file is in use.
    EXPECT_EQ(GameParam_Reload(), 1) << "the live format version";
    EXPECT_EQ(err3.Take(), "") << "without a message";
    EXPECT_EQ(g_pGameParam->KakushiStop_Tbl[3], 9) << "another format version is not used";
}

TEST_F(GameParamTest, GettersFollowTheFamilyRule)
{
    // SetUp has removed the object and Init has not run yet, so these three calls see the
    // fallbacks.
    EXPECT_EQ(GameParam_GetStarProBonusKeisu(1, 1), 0) << "no object";
    EXPECT_EQ(GameParam_GetPartyJoinTimeOut4PRow(0), nullptr);
    EXPECT_EQ(GameParam_GetW_PairRankUpNeed(3), 1999999999);
    Init(QuizPack::GameParamIni());
    g_pGameParam->StarProBonusKeisu_Tbl[0][3] = 77;
    wztest::StderrCapture err;
    // The first index has two legal values, so 2 falls back to 0 while 3 is kept, and the read
    // lands on the 77 set above.
    EXPECT_EQ(GameParam_GetStarProBonusKeisu(2, 3), 77);
    EXPECT_NE(err.Take().find("This value is out of range!! 2, 0, 1"), std::string::npos);

    g_pGameParam->RankUpExp_Tbl[0] = 5;
    EXPECT_EQ(GameParam_GetRankUpExpForRank(g_pGameParam, 0), 0);
    wztest::StderrCapture err2;
    // Rank 51 becomes index 50, one past the end, and falls back to the first entry.
    EXPECT_EQ(GameParam_GetRankUpExpForRank(g_pGameParam, 51), 5);
    EXPECT_NE(err2.Take().find("This value is out of range!! 50, 0, 49"), std::string::npos);

    g_pGameParam->QueLvRatioHayaoshi_Tbl[2][3][4] = 41;
    EXPECT_EQ(GameParam_GetQueLvRatioHayaoshi(2, 3, 4), 41);
    EXPECT_EQ(GameParam_GetQueLvRatioKindRow(g_pGameParam, 11, 2, 3)[4], 41) << "kind outside 0-10: kind 0";
    // Comparing addresses shows that the row getter hands out the live table, not a copy.
    EXPECT_EQ(GameParam_GetBattleTypeLotRow(7), &g_pGameParam->BattleTypeLot_Tbl[0][0]);

    const int32_t row[6] = {0, 3, 0, 5, 0, 0};
    for (int32_t l = 0; l < 6; l++) {
        g_pGameParam->QueLvRatio4PNo2_Tbl[1][l] = row[l];
        // The other table gets a row without positive ratios, for the case where the level search
        // finds nothing.
        g_pGameParam->QueLvRatio4PNo3_Tbl[1][l] = 0;
    }
    // Type 18 minus 16 is table 2, whose positive levels are 1 and 3. GameParam_GetQueLvRatioRow
    // below reaches the same table as type 2.
    EXPECT_EQ(GameParam_GetQueLvRatio4PMaxLevel(18, 1), 3);
    EXPECT_EQ(GameParam_GetQueLvRatio4PMinLevel(18, 1), 1);
    EXPECT_EQ(GameParam_GetQueLvRatio4PMaxLevel(19, 1), 0);
    EXPECT_EQ(GameParam_GetQueLvRatioRow(2, 1)[3], 5);
    g_pGameParam->W_QueLvRatioNo14_Tbl[5][0] = 66;
    // Type 30 minus 16 is 14, the last doubles table, so this also checks the step across all of
    // them.
    EXPECT_EQ(GameParam_GetQueLvRatioRow(30, 5)[0], 66);

    // The weekly rewards: the weekly first's (column 1) and the top ten's (column 0) bonus power.
    g_pGameParam->ProRankBonusPow_Tbl[3][1] = 500;
    g_pGameParam->ProRankBonusPow_Tbl[3][0] = 120;
    EXPECT_EQ(GameParam_GetWeeklyReward(3, 1), 500);
    EXPECT_EQ(GameParam_GetWeeklyReward(3, 0), 120);
    wztest::StderrCapture err3;
    EXPECT_EQ(GameParam_GetWeeklyReward(6, 1), g_pGameParam->ProRankBonusPow_Tbl[0][1]) << "class outside 0-5: row 0";
    EXPECT_NE(err3.Take().find("This value is out of range!! 6, 0, 5"), std::string::npos);
}

TEST_F(GameParamTest, PRExpByRankScalesPositiveValues)
{
    Init(QuizPack::GameParamIni());
    // Covers a negative value and zero, which must pass unscaled, and two positive ones that are
    // scaled.
    const int32_t v[4] = {-1, 0, 200, 1500};
    for (int i = 0; i < 4; i++) {
        g_pGameParam->PRExp_Gold_Tbl[3][i] = v[i];
    }
    g_pGameParam->ComPowerKeisu_Tbl[2] = 800;
    int32_t out[4];
    // Grade 47 is the seventh table after the C-pro one and must land on PRExp_Gold_Tbl. Power
    // index 2 picks the factor 800: 200 becomes 160 and 1500 becomes 1200.
    GameParam_GetPRExpByRank(g_pGameParam, 47, 3, &out[0], &out[1], &out[2], &out[3], 2);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 160);
    EXPECT_EQ(out[3], 1200);
    // A lambda without captures converts to the plain function pointer the setter takes. A result
    // of 2 must turn all outputs to 0.
    GameParam_SetCpuBattleSource([] { return int32_t(2); });
    GameParam_GetPRExpByRank(g_pGameParam, 47, 3, &out[0], &out[1], &out[2], &out[3], 2);
    EXPECT_EQ(out[3], 0);
    // The source outlives this test, so the override is taken back for the tests that follow.
    GameParam_SetCpuBattleSource(nullptr);
}

// The build's development file: after the buzzer a player has time to read the choices and touch
// one (five seconds at least, in hundredths) in every league and quiz kind of each match.
TEST_F(GameParamTest, TheDevelopmentFileLeavesAPlayerSecondsToAnswerInEveryMatch)
{
    const std::string built = wztest::BuildPath("data/conf/gameparam35.ini");
    std::ifstream in(built);
    if (!in) {
        // A missing data file skips the test instead of failing it, so the suite also runs before
        // the data is built.
        GTEST_SKIP() << "the build's data folder is not written";
    }
    wztest::WriteFile(m_root.Host("/shipped.ini"), std::string(std::istreambuf_iterator<char>(in), {}));
    // Stops here when the file does not read, since the times checked below would mean nothing.
    ASSERT_EQ(paramtest::ReadShipped("/shipped.ini"), 1);
    const GameParam& p = *g_pGameParam;
    constexpr int32_t kReadAndTouch = 500;
    for (int league = 0; league < 6; league++) {
        for (int kind = 0; kind < 13; kind++) {
            EXPECT_GE(p.AnswerBaseTime_Tbl[league][kind], kReadAndTouch) << "two players, " << league << ", " << kind;
        }
        for (int kind = 0; kind < 16; kind++) {
            EXPECT_GE(p.AnswerBaseTime4P_Tbl[league][kind], kReadAndTouch)
                << "four players, " << league << ", " << kind;
        }
    }
    // These tables have no league dimension, so one pass over the kinds covers them.
    for (int kind = 0; kind < 13; kind++) {
        EXPECT_GE(p.AnswerBaseTimeShop_Tbl[kind], kReadAndTouch) << "the store, " << kind;
        EXPECT_GE(p.AnswerBaseTimeEvent_Tbl[kind], kReadAndTouch) << "the event, " << kind;
    }
    for (int kind = 0; kind < 15; kind++) {
        EXPECT_GE(p.W_AnswerBaseTime_Tbl[kind], kReadAndTouch) << "the doubles, " << kind;
    }
}

} // namespace
