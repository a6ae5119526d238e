// spgenre_test.cpp -- special genre by hour, news quiz windows and draws, deleted lists
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/frameclock.h"
#include "network/system/net_time.h"
#include "quizdata/question.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "testing/testing.h"

namespace {

using quiztest::QuizEnv;

// Runs the quiz manager's special genre, news quiz and deleted list code against ini text that
// each test writes itself. The usual path is to write the text into the test environment, call the
// matching load function on the manager, then ask the free QuizMgr_ functions for the outcome.
// Opening hours and date windows depend on the current time, so a manual clock holds Japan time at
// a chosen moment. Loads within one test share one manager, which lets a later load show what is
// left of an earlier one.
constexpr char kSpGenre[] = "/home/disk1//share/event/chevent35_base.ini";
constexpr char kNews[] = "/home/disk1//share/quiz/ini/newsquiz35.ini";
constexpr char kDeleted[] = "/home/disk1//share/quiz/ini/quizdeleted35.ini";

// The head continues the [SpecialGenre] section, so it carries that section's keys and must end in
// a newline, or [QuizPercentage] would be glued to its last line. The second text comes after the
// rates and opens sections of its own.
std::string Genre(const std::string& head, const std::string& more = "")
{
    return "[SpecialGenre]\nFormatVersion = 100\nEnable = 1\nTargetVersion = 0\nGenreName = Tea\n" + head +
           "[QuizPercentage]\nQuizRate03 = 40\nGazouRate03 = 15\n" + more;
}

// Hour flags from 07:00: every hour open but the given ones.
std::string Hours(std::initializer_list<int> closed)
{
    std::string t(24, 'o');
    for (int h : closed) {
        // The text starts at 07:00, so hour 12 becomes (12 + 24 - 7) % 24 = 5 and hour 3 becomes
        // 20. Adding 24 first keeps the hours before 07:00 from giving a negative index.
        t[size_t((h + 24 - 7) % 24)] = '.';
    }
    return t;
}

class SpGenreTest : public ::testing::Test {
protected:
    void Load(const std::string& ini)
    {
        m_env.WriteIni(kSpGenre, ini);
        m_env.Mgr()->LoadSpGenre();
        // The genre code also depends on this slot: with it cleared even a forced query answers 0,
        // so the load helper switches it on.
        m_env.Mgr()->m_PackList.slots[63].active = 1;
    }
    void At(int hour) { Now(wztest::JapanMicro(2009, 3, 5, hour, 30, 0)); }
    // The old frozen clock lets go before the new one takes hold.
    void Now(int64_t micro)
    {
        m_clock.reset();
        m_clock = std::make_unique<wztest::ScopedManualClock>(micro);
    }

    // Declared before the environment, so the frozen time is in place while the environment is
    // built and still there while it is torn down.
    std::unique_ptr<wztest::ScopedManualClock> m_clock =
        std::make_unique<wztest::ScopedManualClock>(wztest::JapanMicro(2009, 3, 5, 12, 0, 0));
    QuizEnv m_env;
};

TEST_F(SpGenreTest, CodeFollowsTheHourOfTheDaysEntry)
{
    // The every-day entry 0 is open all day, yet 12:30 must be closed, which shows that the dated
    // entry wins over it. The entry for the 6th is one character short of 24.
    Load(Genre("QuizPack = 8123\nStartDate = 20090301\nEndDate = 20090331\n",
               "[OpenInfo]\n0 = " + Hours({}) + "\n20090305 = " + Hours({3, 12}) +
                   "\n20090306 = " + std::string(23, 'o') + "\n"));
    const QuizSpGenre& g = m_env.Mgr()->m_SpGenre;
    EXPECT_EQ(g.enabled, 1);
    EXPECT_STREQ(QuizMgr_GetSpGenreName(), "Tea");
    struct Case {
        int hour; // Japan time on 2009-03-05 (before 07:00 the game day is the 4th)
        // The first value is expected with a last argument of 0, where the hour counts; the second
        // with 1, which passes over the hour.
        int32_t code, forced;
    } cases[] = {{12, 0, 8123}, {13, 8123, 8123}, {23, 8123, 8123}, {8, 8123, 8123}};
    for (const Case& c : cases) {
        At(c.hour);
        EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 0), c.code) << c.hour;
        EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 1), c.forced) << c.hour;
    }
    // 03:00 on the 6th is still the game day of the 5th: its '.' at 03:00 closes the genre.
    Now(wztest::JapanMicro(2009, 3, 6, 3, 10, 0));
    EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 0), 0);
    EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 1), 8123);
    // With the first argument set instead of the second, the closed hour does not matter either.
    EXPECT_EQ(QuizMgr_GetSpGenreCode(1, 0, 0), 8123) << "pack only";
    m_env.Mgr()->m_PackList.slots[63].active = 0;
    EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 1), 0) << "slot 64 not active";
}

// In lock-step the hour is the program's calendar, which the frames move on: the machine's clock,
// held in the closed hour 12, says nothing.
TEST_F(SpGenreTest, InLockStepTheHourIsTheCalendarsTheFramesMove)
{
    Load(Genre("QuizPack = 8123\nStartDate = 20090301\nEndDate = 20090331\n",
               "[OpenInfo]\n20090305 = " + Hours({12}) + "\n"));
    // The machine's clock stands at 12:30, a closed hour, so an open answer below can only come
    // from the calendar.
    At(12);
    // The frame clock's state outlives a test, so the destructor puts it back on leaving the
    // scope, in the reverse order of the start.
    struct LockStep {
        LockStep()
        {
            FrameClock_Start();
            FrameClock_SetCalendar(true);
        }
        ~LockStep()
        {
            FrameClock_SetCalendar(false);
            FrameClock_Stop();
        }
    } lockStep;
    FrameClock_SetCalendarAt(wztest::JapanMicro(2009, 3, 5, 11, 59, 30));
    EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 0), 8123) << "11:59:30, open";
    // At 60 frames a second, 3600 frames are 60 seconds, which carries 11:59:30 over the border
    // into the closed hour.
    FrameClock_Pass(60 * 60); // a minute of frames: 12:00:30
    EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 0), 0) << "12:00:30, closed";
    FrameClock_Pass(60 * 60 * 60); // an hour more: 13:00:30
    EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 0), 8123) << "13:00:30, open";
}

TEST_F(SpGenreTest, ShortOpeningTextsAreIgnoredAndDotsCloseTheDay)
{
    // The dated text has 23 characters and is dropped, so its place in the table stays unused and
    // the 24 dots of the every-day entry decide.
    Load(Genre("QuizPack = 8123\nStartDate = 20090301\nEndDate = 20090331\n",
               "[OpenInfo]\n0 = " + std::string(24, '.') + "\n20090305 = " + std::string(23, '.') + "\n"));
    EXPECT_EQ(m_env.Mgr()->m_SpGenre.open[1].used, 0);
    EXPECT_EQ(QuizMgr_GetSpGenreCode(0, 1, 0), 0) << "the every-day entry closes all hours";
}

TEST_F(SpGenreTest, SwitchRules)
{
    struct Case {
        const char* what;
        std::string ini;
        // The two flags part ways on the date: valid says that the settings were accepted, enabled
        // also needs today to lie inside the range. A genre that starts on 1 April is therefore 0
        // and 1 on 5 March.
        int32_t enabled, valid;
    } cases[] = {
        {"pack 7999", Genre("QuizPack = 7999\nStartDate = 20090301\nEndDate = 20090331\n"), 0, 0},
        {"format 101", "[SpecialGenre]\nFormatVersion = 101\nEnable = 1\nQuizPack = 8100\nEndDate = 20091231\n", 0, 0},
        {"end date 0", Genre("QuizPack = 8100\nStartDate = 20090301\n"), 0, 0},
        {"starts later", Genre("QuizPack = 8100\nStartDate = 20090401\nEndDate = 20090430\n"), 0, 1},
        // A file that cannot be read leaves no genre of the previous one behind.
        {"format 101 after a valid genre",
         "[SpecialGenre]\nFormatVersion = 101\nEnable = 1\nQuizPack = 8100\nEndDate = 20091231\n", 0, 0},
        {"in date", Genre("QuizPack = 8100\nStartDate = 20090301\nEndDate = 20090305\n"), 1, 1},
    };
    // The order of the cases matters. The refused format comes right after a case that leaves
    // valid at 1, so stale data would show, and the accepted case comes last because the rate
    // checks below read what it loaded. Its end date is the frozen day itself, so the last day
    // still counts.
    for (const Case& c : cases) {
        Load(c.ini);
        EXPECT_EQ(m_env.Mgr()->m_SpGenre.enabled, c.enabled) << c.what;
        EXPECT_EQ(m_env.Mgr()->m_SpGenre.valid, c.valid) << c.what;
    }
    EXPECT_EQ(m_env.Mgr()->m_SpGenre.quizRate[3], 40);
    // The rate queries consult these link functions, so both the challenge state and the game type
    // have to be supplied here; game type 4 turns the 40 into 0.
    QuizMgr_Links().spChallengeOpen = [] { return int32_t(1); };
    EXPECT_EQ(QuizMgr_GetSpGenreQuizRate(3), 40);
    EXPECT_EQ(QuizMgr_GetSpGenreImageRate(3), 15);
    QuizMgr_Links().gameType = [] { return int32_t(4); };
    EXPECT_EQ(QuizMgr_GetSpGenreQuizRate(3), 0) << "not in store four-player games";
}

TEST_F(SpGenreTest, PreviousPacks)
{
    // In each line the first number is the pack's value and the last its expected version. 8050
    // has ones in between and is listed for checking; 8060 has zeros and is not, so the list to
    // check ends after one entry.
    Load(Genre("QuizPack = 8100\nStartDate = 20090301\nEndDate = 20090331\n",
               "[PrevPackInfo]\n8050 = 3 1 1 3500\n8060 = 4 0 0 0\n"));
    EXPECT_EQ(QuizMgr_GetPrevPackCount(), 2);
    EXPECT_EQ(QuizMgr_IsPrevPack(8060), 1);
    EXPECT_EQ(QuizMgr_GetPrevPackValue(8060), 4);
    EXPECT_EQ(QuizMgr_GetPrevPackValue(8070), -1);
    EXPECT_EQ(QuizMgr_GetPrevPackToCheck(0), 8050);
    EXPECT_EQ(QuizMgr_GetPrevPackToCheck(1), -1);
    EXPECT_EQ(QuizMgr_GetPrevPack(0)->expectedVersion, 3500);
    EXPECT_EQ(QuizMgr_GetPrevPack(16), nullptr);
}

// The count is written as given and not taken from the body, so a test can announce more questions
// than it supplies.
std::string News(int count, const std::string& body)
{
    return "[NewsQuiz]\nVersion = 12\nVersionSub = 3\nQuizCount = " + std::to_string(count) + "\n" + body;
}

TEST_F(SpGenreTest, NewsQuizWindowsAndFormats)
{
    // Info starts with the format and the genre and ends with the first and last day. The second
    // question is marked deleted: it still counts towards the total of 2 but is not drawn, which
    // makes the result of each draw certain.
    m_env.WriteIni(kNews, News(2, "[Quiz001]\nInfo = 1 3 0 20090301 20090331\nBody = What\\nnow?\n"
                                  "Answers = Yes~1|No~0\n"
                                  "[Quiz002]\nInfo = 1 3 0 20090301 20090331\nDeleted = 1\n"));
    CQuizMgr& m = *m_env.Mgr();
    ASSERT_EQ(m.LoadNews(), 1);
    EXPECT_EQ(QuizMgr_GetNewsQuizCount(), 2);
    EXPECT_EQ(QuizMgr_GetNewsQuizVersion(), 12);
    int32_t genre = 3;
    // Section Quiz001 answers to serial 99000001.
    EXPECT_EQ(QuizMgr_LotNewsQuiz(7, &genre), 99000001);
    // Genre 9 accepts a question of another genre, and the draw then writes the question's own
    // genre, 3, back through the pointer.
    genre = 9;
    EXPECT_EQ(QuizMgr_LotNewsQuiz(20, &genre), 99000001);
    EXPECT_EQ(genre, 3);
    genre = 2;
    EXPECT_EQ(QuizMgr_LotNewsQuiz(7, &genre), -1) << "another genre";
    genre = 3;
    EXPECT_EQ(QuizMgr_LotNewsQuiz(0, &genre), -1) << "kind 0 wants format 0";
    EXPECT_EQ(QuizMgr_LotNewsQuiz(5, &genre), -1) << "kind 5 has no news format";
    // One day past the window, with the kind and genre that succeeded before, so the date alone
    // makes the draw fail.
    Now(wztest::JapanMicro(2009, 4, 1, 12, 0, 0));
    EXPECT_EQ(QuizMgr_LotNewsQuiz(7, &genre), -1) << "after the window";

    CQuizQuestion q;
    // The clock still stands after the window: loading by serial works where drawing does not.
    ASSERT_EQ(m.LoadNewsQuestion(99000001, &q), 1);
    // The ini holds a backslash and an n, which the loader turns into a real line break.
    EXPECT_STREQ(q.GetText(), "What\nnow?");
    ASSERT_EQ(q.GetChoiceCount(), 2);
    EXPECT_STREQ(q.GetChoice(0)->GetText(), "Yes");
    // The number after the tilde becomes the choice's flags, so "Yes~1" carries 1.
    EXPECT_EQ(q.GetChoice(0)->m_uFlags, 1u);
    EXPECT_EQ(m.LoadNewsQuestion(3000001, &q), 0);

    // A count of 101 is refused as a whole, and the earlier news goes with it: the version reads
    // -1, neither the old nor the new 12.
    m_env.WriteIni(kNews, News(101, ""));
    EXPECT_EQ(m.LoadNews(), 0);
    EXPECT_EQ(QuizMgr_GetNewsQuizCount(), 0);
    EXPECT_EQ(QuizMgr_GetNewsQuizVersion(), -1);
}

TEST_F(SpGenreTest, NewsDrawLooksAtThePlayers)
{
    m_env.WriteIni(kNews, News(1, "[Quiz001]\nInfo = 2 1 0 0 0\n"));
    ASSERT_EQ(m_env.Mgr()->LoadNews(), 1);
    // Static storage lets the lambda below reach both without a capture, and the test can change
    // them between draws.
    static int32_t ownVersion;
    static uint8_t seen[13];
    QuizMgr_Links().ownNews = [](int32_t* v, const uint8_t** s) {
        *v = ownVersion;
        *s = seen;
        return int32_t(1);
    };
    int32_t genre = 9;
    ownVersion = 0;
    EXPECT_EQ(QuizMgr_LotNewsQuiz(1, &genre), -1) << "own player without a news version";
    ownVersion = 12;
    EXPECT_EQ(QuizMgr_LotNewsQuiz(1, &genre), 99000001);
    // Marks the first question as seen by the own player; being the sole question, it leaves
    // nothing to draw.
    seen[0] = 1;
    EXPECT_EQ(QuizMgr_LotNewsQuiz(1, &genre), -1) << "seen already";
    // The array keeps its contents if the test is run again in the same process, so the mark is
    // taken back.
    seen[0] = 0;
}

TEST_F(SpGenreTest, DeletedListsWithContinuationsAndStickySlots)
{
    // Plain numbers are serials, P lines name pack slots counted from 1, and C asks for the next
    // numbered file. The serials are out of order on purpose.
    m_env.WriteIni(kDeleted, "QUIZDELETED V1.00\n900\n5\nP5\nP0\nP65\n300\nC\n");
    m_env.WriteIni("/home/disk1//share/quiz/ini/quizdeleted35_01.ini", "QUIZDELETED V1.00\n42\nP1\nC\n");
    CQuizMgr& m = *m_env.Mgr();
    // Four serials are counted: 900, 5 and 300 from the first file and 42 from the second. The P
    // lines do not count.
    EXPECT_EQ(m.LoadDeleted(), 4) << "the missing second continuation keeps what was read";
    for (int32_t serial : {5, 42, 300, 900}) {
        EXPECT_EQ(QuizMgr_IsDeletedQuestion(serial), 1) << serial;
    }
    for (int32_t serial : {4, 6, 301, 1000}) {
        EXPECT_EQ(QuizMgr_IsDeletedQuestion(serial), 0) << serial;
    }
    // P5 sets bit 4 and P1 bit 0; P0 and P65 lie outside the 64 slots and set nothing.
    EXPECT_EQ(m.m_PackList.disabledSlots, (uint64_t(1) << 4) | 1u);

    // A new list replaces the serials, while the slots switched off earlier remain off.
    m_env.WriteIni(kDeleted, "QUIZDELETED V1.00\n7\n");
    EXPECT_EQ(m.LoadDeleted(), 1);
    EXPECT_EQ(QuizMgr_IsDeletedQuestion(900), 0);
    EXPECT_EQ(m.m_PackList.disabledSlots & (uint64_t(1) << 4), uint64_t(1) << 4) << "P5 stays";

    // A file whose first line is not the header is refused, named with the reason: the first file's
    // refusal leaves nothing deleted, a continuation's keeps what the files before it gave.
    const struct {
        const char* first;
        const char* next;
        int32_t count;
        const char* refused;
    } damaged[] = {
        {"QUIZDELETED V1.01\n7\n", "", 0, kDeleted},
        {"\x9c\x03QUIZDELETED V1.00\n7\n", "", 0, kDeleted},
        {"QUIZDELETED V1.00\n7\n8\nC\n9\n", "\xf1\x17\x80garbage\n42\n", 2,
         "/home/disk1//share/quiz/ini/quizdeleted35_01.ini"},
    };
    for (const auto& d : damaged) {
        m_env.WriteIni(kDeleted, d.first);
        // Written in every round, because the continuation from the start of the test would
        // otherwise still be there.
        m_env.WriteIni("/home/disk1//share/quiz/ini/quizdeleted35_01.ini", d.next);
        wztest::StderrCapture log;
        // In the last case 7 and 8 count, but the 9 after the C line does not, which gives 2.
        EXPECT_EQ(m.LoadDeleted(), d.count) << d.first;
        EXPECT_EQ(QuizMgr_IsDeletedQuestion(42), 0);
        EXPECT_TRUE(
            log.Contains(std::string("QuizMgr ") + d.refused + " refused: its first line is not \"QUIZDELETED V1.00\""))
            << log.Text();
    }
}

TEST_F(SpGenreTest, LargeUnsortedDeletedList)
{
    std::string text = "QUIZDELETED V1.00\n";
    for (int32_t i = 0; i < 3000; i++) {
        // 7919 shares no factor with 3000, so the remainders take each value from 0 to 2999 once.
        // For i = 1 the line is 1919 * 2 = 3838.
        text += std::to_string((i * 7919) % 3000 * 2) + "\n"; // even numbers, scrambled
    }
    m_env.WriteIni(kDeleted, text);
    ASSERT_EQ(m_env.Mgr()->LoadDeleted(), 3000);
    // The step is odd, so the samples alternate between even serials, which are listed, and odd
    // ones, which are not: 0, 97, 194.
    for (int32_t s = 0; s < 6000; s += 97) {
        EXPECT_EQ(QuizMgr_IsDeletedQuestion(s), s % 2 == 0 ? 1 : 0) << s;
    }
}

} // namespace
