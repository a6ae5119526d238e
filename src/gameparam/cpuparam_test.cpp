// cpuparam_test.cpp -- the CPU parameter files, the bounded getters, the row picker and the answer
// plans, with files from tools/quizpack's writer and draws replayed in the stated order
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <string>
#include <vector>

#include "app/misc/mtrandom.h"
#include "app/misc/random.h"
#include "cpuparamwriter.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "host/sysroot.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

using QuizPack::CpuParamText;
using QuizPack::CpuSubParamText;
using QuizPack::CsvLine;

// The link hooks are plain function pointers, so their lambdas cannot capture and must read their
// answers from globals. SetUp resets these except g_attr2, which the plan fixture sets for its own
// question hook.
int32_t g_kind, g_my, g_rival, g_gameType, g_attr2;
// The tests fill byte 9, the genre, and byte 10, the question's level.
uint8_t g_record[16];

// Gives each test its own system root, task tree and link tables, so the parameter files and game
// state of one test cannot reach the next.
class CpuParamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char cwd[4096];
        // The working directory belongs to the whole process, so the old one is kept for TearDown
        // to return to.
        m_oldCwd = getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : ".";
        SysRoot_MakeDirs("/run/bin/");
        SysRoot_MakeDirs("/data/cpu/");
        SysRoot_MakeDirs("/home/disk1//share/cpu/");
        ASSERT_EQ(chdir((m_root.Path() + "/run/bin").c_str()), 0);
        g_kind = -1;
        g_my = g_rival = g_gameType = 0;
        memset(g_record, 0, sizeof(g_record));
        // Both link tables go back to their defaults before the hooks are set. An entry not
        // replaced here answers as without a game, so the current CPU is row 0.
        CpuParam_Links() = CpuParamLinks();
        CpuParam_Links().quizKind = [] { return g_kind; };
        CpuParam_Links().myScore = [] { return g_my; };
        CpuParam_Links().rivalScore = [] { return g_rival; };
        CpuParam_Links().indexRecord = [] { return (const uint8_t*)g_record; };
        GameParam_Links() = GameParamLinks();
        GameParam_Links().gameType = [] { return g_gameType; };
    }
    void TearDown() override
    {
        // The instance is a task under m_top, so it goes here, while the fixture's members still
        // exist.
        delete g_pCpuParam;
        CpuParam_Links() = CpuParamLinks();
        GameParam_Links() = GameParamLinks();
        if (chdir(m_oldCwd.c_str()) != 0) {
            m_oldCwd.clear();
        }
    }
    // The main and sub file of play kind 0, delivered or shipped; an empty text writes no file.
    void Write(bool delivered, const std::string& main, const std::string& sub)
    {
        const std::string dir = delivered ? m_root.Host("/home/disk1//share/cpu/") : m_root.Path() + "/data/cpu/";
        // Old files go first, because an empty text must mean a missing file. The header test's
        // last case relies on this: the delivered sub file of the case before it would otherwise
        // still be there.
        unlink((dir + "cpuparam35.ini").c_str());
        unlink((dir + "cpuparam_sub35.ini").c_str());
        if (!main.empty()) {
            wztest::WriteFile(dir + "cpuparam35.ini", main);
        }
        if (!sub.empty()) {
            wztest::WriteFile(dir + "cpuparam_sub35.ini", sub);
        }
    }
    CCpuParam* Create()
    {
        // Creation also loads the files: several tests read rows straight after it without calling
        // CpuParam_Load. The files must therefore be written first.
        CpuParam_Create(&m_top);
        return g_pCpuParam;
    }
    wztest::ScopedSysRoot m_root;
    std::string m_oldCwd;
    // Declared before m_top, which takes its address, so it is built first and destroyed last.
    PnTaskSystem m_tasks;
    PnTask m_top{&m_tasks};
};

// A stock sub file for tests that do not look at the adjustments.
std::string Sub() { return QuizPack::SampleCpuSubParam(2).Build(); }

TEST_F(CpuParamTest, HeaderVersionAndTheDeliveredPair)
{
    // The two pairs differ in row count, version and first name, so each case shows which one was
    // loaded: 5 rows, version 7 and CPU0 are the delivered pair, 2 rows, version 3 and SHIP0 the
    // shipped one. A longer header still passes, while a shorter one, version 0 or a missing sub
    // file turns down the whole delivered pair.
    CpuParamText shipped = QuizPack::SampleCpuParam(2, 3);
    shipped.names = {"SHIP0,S0", "SHIP1,S1"};
    struct Case {
        std::string header, version;
        bool deliveredSub;
        int32_t want, rows, version1;
        const char* name0;
    } cases[] = {
        {"CPUPARAM V3.50", "7", true, 1, 5, 7, "CPU0"},   {"CPUPARAM V3.50 and more", "7", true, 1, 5, 7, "CPU0"},
        {"CPUPARAM V3.5", "7", true, 1, 2, 3, "SHIP0"},   {"CPUPARAM V3.50", "0", true, 1, 2, 3, "SHIP0"},
        {"CPUPARAM V3.50", "7", false, 1, 2, 3, "SHIP0"},
    };
    for (const Case& c : cases) {
        CpuParamText delivered = QuizPack::SampleCpuParam(5, 9);
        delivered.header = c.header;
        delivered.version = c.version;
        Write(true, delivered.Build(), c.deliveredSub ? Sub() : "");
        Write(false, shipped.Build(), QuizPack::SampleCpuSubParam(4).Build());
        // A new instance for each case, since a load into an existing one can leave earlier values
        // in place.
        delete g_pCpuParam;
        Create();
        EXPECT_EQ(CpuParam_Load(0), c.want) << c.header << " " << c.version;
        EXPECT_EQ(CpuParam_GetRowCount(), c.rows) << c.header << " " << c.version;
        EXPECT_EQ(CpuParam_GetVersion(), c.version1) << c.header << " " << c.version;
        EXPECT_STREQ(CpuParam_GetRowName(0), c.name0) << c.header << " " << c.version;
    }
    // The instance still holds version 3 from the last case, so the 0 read below shows that a
    // failed load clears the version.
    Write(true, "", "");
    Write(false, "", "");
    EXPECT_EQ(CpuParam_Load(0), 0) << "no pair at all";
    EXPECT_EQ(CpuParam_GetVersion(), 0);
}

TEST_F(CpuParamTest, TheSampleSetsPlayTheDoublesQuizzes)
{
    // The doubles quizzes' parameters read back from the sample files, seconds as floats.
    Write(false, QuizPack::SampleCpuParam(4, 1).Build(), Sub());
    Create();
    ASSERT_EQ(CpuParam_Load(0), 1);
    struct Case {
        int32_t n;
        bool isFloat;
        float value;
    } cases[] = {{122, false, 80},  {123, false, 10},  {124, true, 1.2f}, {125, true, 1.5f}, {141, false, 20},
                 {142, true, 2.5f}, {143, true, 1.5f}, {144, false, 60},  {155, false, 60},  {156, false, 5}};
    for (int32_t set = 0; set < 4; set++) {
        for (const Case& c : cases) {
            // Read from the set itself, past the getters' adjustments and clamping. The word has
            // to be read by its kind: parameter 124 holds the bits of 1.2f, which as an integer
            // would be 1067030938.
            const int32_t w = g_pCpuParam->m_aSets[set].params[c.n];
            EXPECT_FLOAT_EQ(c.isFloat ? std::bit_cast<float>(w) : float(w), c.value) << "set " << set << " " << c.n;
        }
    }
}

TEST_F(CpuParamTest, SectionsRowsNamesAndIdentities)
{
    // Two files are loaded into one instance. The first fills row 0 with 9s, so that whatever the
    // shorter second file leaves untouched can be recognised.
    CpuParamText t;
    std::vector<double> full(96, 9.0);
    full[10] = 1.5;
    t.rows = {CsvLine(full)};
    t.names = {"FIRST,AFFILIATION"};
    t.sets = {CsvLine(std::vector<double>(159, 1.0))};
    Write(false, t.Build(), Sub());
    CCpuParam* c = Create();
    ASSERT_EQ(CpuParam_GetRowCount(), 1);
    EXPECT_EQ(CpuParam_GetRowValue(0, 10), 1) << "a float value truncates";
    EXPECT_FLOAT_EQ(CpuParam_GetRowValueF(0, 10), 1.5f);

    // A 40-field row keeps values 40-95 of the earlier file, its set number included.
    t.rows = {CsvLine(std::vector<double>(40, 2.0)), "4,,6"};
    // Three name lines for two rows: the third is there to be read as a parameter set once the
    // names have ended.
    t.names = {"NAME0,X", "NONAME", "77,1,2"};
    t.terminate[1] = false; // the comma-less name ends the names
    // With no sets of its own, the file can only get its one set from the leftover name line.
    t.sets = {};
    t.identities = {"1,2,GUEST", "3"};
    Write(false, t.Build(), Sub());
    EXPECT_EQ(CpuParam_Load(0), 1);
    EXPECT_EQ(CpuParam_GetRowValue(0, 39), 2);
    EXPECT_EQ(CpuParam_GetRowValue(0, 40), 9);
    EXPECT_EQ(c->m_aRows[0].set, 9) << "copied from value 68, whatever it holds";
    EXPECT_EQ(CpuParam_GetRowValue(1, 1), 0) << "an empty field is 0";
    EXPECT_EQ(CpuParam_GetRowValue(1, 2), 6);
    // One byte of affiliation: "ジンガー協会" in Shift-JIS.
    EXPECT_STREQ(CpuParam_GetRowText(0), "\x83\x57\x83\x93\x83\x4b\x81\x5b\x8b\xa6\x89\xef");
    EXPECT_STREQ(CpuParam_GetRowName(1), "NONAME");
    EXPECT_EQ(CpuParam_GetSetCount(), 1) << "the line after the comma-less name is the first set";
    EXPECT_EQ(c->m_aSets[0].params[0], 77);
    EXPECT_EQ(c->m_aSets[0].first, 77);
    EXPECT_EQ(CpuParam_GetIdentityCount(), 1) << "a line ending after its first field is not counted";
    EXPECT_STREQ(CpuParam_GetIdentity(0)->text, "GUEST");
    // Index 1 lies past the count of 1 and the getter still returns the entry, so a caller that
    // wants only counted identities must stay below CpuParam_GetIdentityCount.
    EXPECT_EQ(CpuParam_GetIdentity(1)->a, 3) << "what was read stays";
    EXPECT_EQ(CpuParam_GetValue(-10), CpuParam_GetRowValueF(0, 0));
    // 86 + 10 is value 96, one past the last, so it reads as 0. The two lines below do the same
    // for a row value and for parameter 159.
    EXPECT_EQ(CpuParam_GetValue(86), 0.0f);
    EXPECT_EQ(CpuParam_GetRowValue(0, 96), 0);
    EXPECT_EQ(CpuParam_GetInt(159), 0);
}

TEST_F(CpuParamTest, AFullSectionEndsWithoutItsTerminator)
{
    CpuParamText t;
    for (int32_t r = 0; r < 256; r++) {
        // Each row holds only its own number in value 0, which tells the rows apart.
        t.rows.push_back(std::to_string(r));
    }
    t.terminate[0] = false;
    t.names = {};          // the '@' after the rows ends the names at once
    t.sets = {"11", "12"}; // so these are sets
    t.identities = {"5,6,A"};
    Write(false, t.Build(), Sub());
    Create();
    EXPECT_EQ(CpuParam_GetRowCount(), 256);
    EXPECT_EQ(CpuParam_GetSetCount(), 2);
    EXPECT_EQ(CpuParam_GetIdentityCount(), 1);
    // Row 0 holds 0 and row 255 holds 255, so clamping to the last row instead would give 255
    // here.
    EXPECT_EQ(CpuParam_GetRowValue(300, 0), 0) << "beyond the rows: row 0";
    EXPECT_EQ(CpuParam_GetRowValue(255, 0), 255);
}

TEST_F(CpuParamTest, BoundsAndAdjustments)
{
    CpuParamText t;
    std::vector<double> row = QuizPack::CpuRow(0, 0, 0, 1.0);
    // The two keys select which adjustment rows take part for this CPU: a row of the sub file
    // counts only if its first field equals the key.
    row[66] = 2; // level key
    row[67] = 5; // score-gap key
    t.rows = {CsvLine(row)};
    std::vector<double> set = QuizPack::CpuSet(1234567);
    set[1] = 10;
    set[4] = 500;
    set[8] = 0.5;
    set[44] = 9.5;
    set[51] = 1.25;
    t.sets = {CsvLine(set)};
    CpuSubParamText sub;
    // key, threshold, adjustment of parameter 1 (field 2)
    sub.gap = {"5,-10,1", "6,-100,50", "5,0,2", "5,10,3"};
    std::vector<double> level(160, 0.0);
    level[0] = 2;
    level[1] = 3;
    level[2] = 20;
    // Fields 0 and 1 are the key and the threshold or level, so parameter n is adjusted by field n
    // + 1.
    level[52] = 0.5; // parameter 51, a float
    sub.level = {"2,4,100", CsvLine(level)};
    Write(false, t.Build(), sub.Build());
    Create();
    EXPECT_EQ(CpuParam_GetInt(0), 999999) << "no adjustments, clamped";
    EXPECT_EQ(CpuParam_GetInt(4), 100);
    EXPECT_FLOAT_EQ(CpuParam_GetFloat(8), 1.0f) << "float bounds 1-3";
    EXPECT_FLOAT_EQ(CpuParam_GetFloat(44), 2.5f);
    EXPECT_EQ(CpuParam_GetInt(44), 2) << "9 plus 0, clamped to 2.5, truncated";
    struct Case {
        int32_t my, rival, level, want;
    } cases[] = {
        {0, 0, 0, 12},                                 // a gap equal to a threshold selects that row
        {9, 0, 0, 12}, {10, 0, 0, 13}, {0, 11, 0, 11}, // none at most the gap: the first taking part
        {0, 0, 3, 32},                                 // plus the level row
    };
    for (const Case& c : cases) {
        g_my = c.my;
        g_rival = c.rival;
        // The gap is own score minus rival score. At gap 0 and level 3, parameter 1 is 10 + 2 from
        // the gap row + 20 from the level row = 32. Level 0 matches no level row and adds nothing.
        g_record[10] = uint8_t(c.level);
        EXPECT_EQ(CpuParam_GetInt(1), c.want) << c.my << "-" << c.rival << " level " << c.level;
    }
    g_record[10] = 3;
    EXPECT_FLOAT_EQ(CpuParam_GetFloat(51), 1.75f);
    // The integer form truncates the parameter before it adds the adjustment: 1.25 becomes 1, and
    // 1 + 0.5 gives 1.
    EXPECT_EQ(CpuParam_GetInt(51), 1) << "1 + 0.5 truncated";
}

TEST_F(CpuParamTest, PickerRanksFakesAndFallback)
{
    CpuParamText t;
    // Each pair is rank class and fake flag, stored as row values 6 and 69.
    const int32_t kRows[][2] = {{1, 0}, {2, 0}, {1, 1}, {1, 0}, {2, 0}, {999, 0}};
    for (const auto& r : kRows) {
        t.rows.push_back(CsvLine(QuizPack::CpuRow(70, r[0], r[1], 1.0)));
    }
    t.sets = {CsvLine(QuizPack::CpuSet(42))};
    Write(false, t.Build(), Sub());
    CCpuParam* c = Create();
    for (int32_t i = 0; i < 6; i++) {
        // Sets the order to the row numbers, so that a picked row equals its position and the
        // cursor can be followed.
        c->m_aOrder[i] = i;
    }
    EXPECT_EQ(CpuParam_PickRow(1, 0), 0);
    // The cursor stands after row 0. Row 1 has the wrong class and row 2 is a fake, so row 3 is
    // next.
    EXPECT_EQ(CpuParam_PickRow(1, 0), 3);
    EXPECT_EQ(CpuParam_PickRow(1, 0), 4) << "the class is behind the cursor: the next ordinary row";
    EXPECT_EQ(CpuParam_PickRow(1, 1), 5) << "no fake ahead, no class-1 row ahead: fallback";
    // Row 5 was also the pick before this one, so reaching the last row does not use up the list.
    EXPECT_EQ(CpuParam_PickRow(5, 0), 5) << "999 counts as class 5";
    c->m_iPickCursor = 0;
    // From the start again, the ordinary class-1 row 0 is passed over for the fake in row 2.
    EXPECT_EQ(CpuParam_PickRow(1, 1), 2);
    EXPECT_EQ(CpuParam_GetInt(0), 42) << "set 70 lies outside the sets: set 0";

    for (int32_t i = 0; i < 6; i++) {
        // With each row a fake, neither the class search nor the fallback can find an ordinary
        // CPU. The search must still end, and answers 0.
        c->m_aRows[i].values[69] = 1;
    }
    EXPECT_EQ(CpuParam_PickRow(3, 0), 0) << "only fake rows: the fallback ends";
    c->m_iRowCount = 0;
    EXPECT_EQ(CpuParam_PickRow(1, 0), 0);
}

// A CPU whose parameter set the plan tests fill word by word.
class CpuPlan : public CpuParamTest {
protected:
    void SetUp() override
    {
        // The base comes first because it resets the link tables; a question hook set earlier
        // would be lost.
        CpuParamTest::SetUp();
        m_cpu = new CCpuParam(&m_top);
        // No file is loaded, so the counts are set by hand to make row 0 and set 0 the loaded
        // ones.
        m_cpu->m_iRowCount = m_cpu->m_iSetCount = 1;
        Genre(1.0f);
        g_attr2 = 10; // reading time 60 frames
        CpuParam_Links().question = [](int32_t* attr2, int32_t* bytes) {
            *attr2 = g_attr2;
            *bytes = 0;
            return int32_t(1);
        };
        SeedShared();
    }
    void Genre(float factor)
    {
        for (int32_t g = 0; g < 8; g++) {
            // Row values 10 to 17 are the genre factors, stored as float bits.
            m_cpu->m_aRows[0].values[10 + g] = std::bit_cast<int32_t>(factor);
        }
    }
    // Stores an integer word, while SetF stores float bits. The choice must match the parameter's
    // kind, since the word carries no mark of it.
    void SetP(int32_t n, int32_t v) { m_cpu->m_aSets[0].params[n] = v; }
    void SetF(int32_t n, float v) { m_cpu->m_aSets[0].params[n] = std::bit_cast<int32_t>(v); }
    // A seed of the own cabinet's generator whose first draw below 100 is want.
    static uint32_t MtSeedFor(int32_t want)
    {
        // Tries seeds 1, 2, 3 and so on until one gives the wanted first draw.
        for (uint32_t seed = 1;; ++seed) {
            WzMisc::MtSeed(seed);
            if (WzMisc::MtRandom(100) == want) {
                // The trial used up that draw, so the generator is seeded again and the code under
                // test receives it.
                WzMisc::MtSeed(seed);
                return seed;
            }
        }
    }
    // Both shared streams: the integer one and the float one.
    static void SeedShared()
    {
        // Called before CpuParam_SetupQuiz and again after it, so the test can repeat the same
        // draws in the same order. A draw added, dropped or moved in the plan code changes the
        // expected times.
        jbSetRandomSeed(kShared);
        jbSetRandomFloatSeed(kShared);
    }
    static constexpr uint64_t kShared = 0xC0FFEE;
    CCpuParam* m_cpu = nullptr;
};

TEST_F(CpuPlan, BuzzerHoldsBackOrComesQuicker)
{
    g_kind = 0;
    SetP(1, 100);
    SetP(4, 20);
    SetP(5, 50);
    CpuParam_SetupQuiz(0);
    // The plan is one global record that later calls refill, so this pointer shows each new plan.
    const CpuBuzzerPlan* p = CpuParam_GetBuzzerPlan();
    SeedShared();
    EXPECT_EQ(p->state, 1) << "P1 = 100 decides whatever r";
    // Times are in frames: base 20 x 6 = 120, plus 6000 for holding back in place of the 60 of
    // reading time, plus a draw below 9.
    EXPECT_EQ(p->pressTime, 120.0f + 6000.0f + jbRandomFloat(9.0f));
    EXPECT_EQ(CpuParam_GetAnswerRate(), 50);

    // P2 = 30, P3 = 20, r = 40: 40 - 30 < 20 is quicker.
    SetP(1, 0);
    SetP(2, 30);
    SetP(3, 20);
    MtSeedFor(40);
    SeedShared();
    CpuParam_SetupQuiz(0);
    SeedShared();
    // The first draw shortens the base, which is truncated before scaling, and the second is the
    // spread. A first draw of 4.3 gives 15.7, so 15, and 15 x 6 + 60 = 150 before the spread.
    const int32_t base = int32_t(20.0f - jbRandomFloat(10.0f));
    EXPECT_EQ(p->state, 2);
    EXPECT_EQ(p->pressTime, float(base) * 6.0f + 60.0f + jbRandomFloat(9.0f));

    // Genre byte 86: no strength, so the base and the rate become 0.
    g_record[9] = 86;
    // With P1 to P3 all 0 the state is normal whatever r is, which leaves only the effect of the
    // genre.
    SetP(2, 0);
    SetP(3, 0);
    SeedShared();
    CpuParam_SetupQuiz(0);
    SeedShared();
    EXPECT_EQ(p->state, 0);
    EXPECT_EQ(p->pressTime, 60.0f + jbRandomFloat(9.0f));
    EXPECT_EQ(CpuParam_GetAnswerRate(), 0);

    // A rematch with base 3 gives -2, which the factor does not scale.
    g_record[9] = 0;
    g_gameType = 2;
    g_attr2 = 30;
    SetP(4, 3);
    // A factor of 0 makes the point visible: scaled, the base would be 0 and the -12 frames (-2 x
    // 6) would be missing. Attribute 30 gives the 180 frames of reading time.
    Genre(0.0f);
    SeedShared();
    CpuParam_SetupQuiz(0);
    SeedShared();
    EXPECT_EQ(p->pressTime, -12.0f + 180.0f + jbRandomFloat(9.0f));
}

TEST_F(CpuPlan, HastyRaceRateIsClampedTo95)
{
    g_kind = 2;
    Genre(5.0f);
    SetP(11, 0);
    // P12 = 100 selects the hasty state whatever the draw, so the own generator needs no seed
    // here.
    SetP(12, 100);
    CpuParam_SetupQuiz(0);
    EXPECT_EQ(CpuParam_GetRacePlan()->state, 4);
    EXPECT_EQ(CpuParam_GetAnswerRate(), 95) << "33 x 5 clamped";
    EXPECT_GE(CpuParam_GetRacePlan()->answerTime, 45.0f);
    // Moving to a kind without a plan must not leave the race's rate of 95 behind, so the rate
    // returns to -1.
    g_kind = 5;
    CpuParam_SetupQuiz(0);
    EXPECT_EQ(CpuParam_GetAnswerRate(), -1) << "a kind without a plan";
    EXPECT_EQ(CpuParam_GetRacePlan()->state, 4) << "other plans keep their contents";
}

TEST_F(CpuPlan, AssociationStages)
{
    g_kind = 7;
    SetF(44, 1.0f);
    SetP(41, 50);
    SetP(42, 60);
    struct Case {
        int32_t weights[9];
        int32_t first, second;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 99},   // the weights sum below r: stage 3; no weight for the second
        {{0, 0, 0, 0, 0, 0, 0, 0, 100}, 8, 99}, // first stage 8: about 200 seconds later
        {{100, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 9; i++) {
            // Parameters 32 to 40 weight stages 0 to 8. All nine are rewritten because the set
            // keeps the previous case's values.
            SetP(32 + i, c.weights[i]);
        }
        SeedShared();
        CpuParam_SetupQuiz(0);
        SeedShared();
        // These three draws must keep this order: the spread of the first time, that of the
        // second, then the least first time.
        const float a = WzMisc::RandomRangeF(0.5f, 1.5f);
        const float b = WzMisc::RandomRangeF(0.5f, 1.5f);
        const float least = (jbRandomFloat(1.0f) + 2.0f) * 60.0f;
        // A stage is worth two seconds plus 0.5 to 1.5, at 60 frames a second: stage 3 gives 390
        // to 450 frames.
        int32_t first = int32_t((float(2 * c.first) + a) * 60.0f);
        // The second time builds on the first before that is raised to its least value, so these
        // two lines cannot change places. For stage 0 the first is 30 to 90 frames and is raised
        // to between 120 and 180.
        const int32_t second = int32_t(float(first) + (float(2 * c.second) + b) * 60.0f);
        first = least > float(first) ? int32_t(least) : first;
        const CpuAssocPlan* p = CpuParam_GetAssocPlan();
        EXPECT_EQ(p->pass, 0);
        EXPECT_EQ(p->time[0], first) << c.first;
        EXPECT_EQ(p->time[1], second) << c.second;
        EXPECT_EQ(p->rate[0], 50);
        EXPECT_EQ(p->rate[1], 60);
        EXPECT_EQ(CpuParam_GetAnswerRate(), -1) << "the mode sets it per attempt";
    }
    // Parameter 43 is the chance of a pass; 100 makes it certain, and the second time becomes
    // 9999.
    SetP(43, 100);
    CpuParam_SetupQuiz(0);
    EXPECT_EQ(CpuParam_GetAssocPlan()->pass, 1);
    EXPECT_EQ(CpuParam_GetAssocPlan()->time[1], 9999);
}

TEST_F(CpuPlan, VisualTimeParameterByPattern)
{
    g_kind = 3;
    SetP(17, 70);
    SetP(19, 3);
    SetP(20, 4);
    // Both time parameters stay set during the loop, so using the wrong one shows: pattern 7 gives
    // 540 to 660 frames and pattern 8 gives 840 to 960.
    SetF(27, 10.0f);
    SetF(31, 15.0f);
    SetF(30, 1.0f);
    for (int32_t pattern : {7, 8}) {
        SeedShared();
        CpuParam_SetupQuiz(pattern);
        SeedShared();
        const float t = pattern == 7 ? 10.0f : 15.0f;
        const int32_t first = int32_t((t + jbRandomFloat(2.0f) - 1.0f) * 60.0f);
        const CpuVisualPlan* p = CpuParam_GetVisualPlan();
        EXPECT_EQ(p->time[0], first) << pattern;
        // The second time lies 300 to 720 frames after the first. Its draw follows the first's in
        // the same stream, so it has to come after the line that computes first.
        EXPECT_EQ(p->time[1], int32_t(jbRandomFloat(420.0f) + 300.0f + float(first))) << pattern;
        EXPECT_EQ(p->threshold[0], 3);
        EXPECT_EQ(p->delay[0], 4.0f);
        EXPECT_EQ(p->rate[0], 70);
    }
}

} // namespace

// The development cabinet's delivered CPU files (build/<preset>/share/cpu, tools/devdata): the rows
// of rank class 5, the one the development event's areas ask for, play the buzzer quiz without
// ever holding back their press and never answer right; every other row keeps the shipped
// sample's answer rate of 10 and its chance of holding back.
TEST_F(CpuParamTest, TheDevelopmentEventsCpuAlwaysPressesAndNeverAnswersRight)
{
    // These files come from the build tree, and a build without them skips the test instead of
    // failing it.
    const std::string main = wztest::BuildPath("share/cpu/cpuparam35.ini");
    const std::string sub = wztest::BuildPath("share/cpu/cpuparam_sub35.ini");
    if (access(main.c_str(), R_OK) != 0 || access(sub.c_str(), R_OK) != 0) {
        GTEST_SKIP() << "no development data in the build tree";
    }
    // This root gets no shipped pair, so a successful load can only be the delivered one.
    Write(true, wztest::ReadFile(main), wztest::ReadFile(sub));
    Create();
    ASSERT_EQ(CpuParam_Load(0), 1);
    ASSERT_EQ(CpuParam_GetRowCount(), 24);
    // Static, so that the lambda below can read it without a capture. The loop variable thereby
    // also selects the CPU that the getters and the plan use.
    static int32_t row;
    CpuParam_Links().rivalCpuRow = [] { return row; };
    g_kind = 0;
    int32_t eventRows = 0;
    for (row = 0; row < 24; ++row) {
        const bool event = CpuParam_GetRowValue(row, 6) == 5;
        eventRows += event ? 1 : 0;
        EXPECT_EQ(CpuParam_GetInt(5), event ? 0 : 10) << row;
        EXPECT_EQ(CpuParam_GetInt(1), event ? 0 : 10) << row;
        if (event) {
            EXPECT_EQ(CpuParam_GetRowValue(row, 69), 0) << "shown as a CPU: " << row;
            // The draws are not seeded, so the plan is drawn 50 times to check that the outcome
            // does not depend on them.
            for (int32_t q = 0; q < 50; ++q) {
                CpuParam_SetupQuiz(0);
                EXPECT_NE(CpuParam_GetBuzzerPlan()->state, 1) << row;
                // Holding back alone adds 6000 frames, so a time below that is a real press.
                EXPECT_LT(CpuParam_GetBuzzerPlan()->pressTime, 6000.0f) << row;
                EXPECT_EQ(CpuParam_GetAnswerRate(), 0) << row;
            }
        }
    }
    EXPECT_EQ(eventRows, 4);
    CpuParam_ShuffleRows();
    // The shuffle makes the row number unpredictable, so the picked row's class is checked
    // instead.
    EXPECT_EQ(CpuParam_GetRowValue(CpuParam_PickRow(5, 1), 6), 5) << "a wanted fake falls back to the class's CPUs";
}
