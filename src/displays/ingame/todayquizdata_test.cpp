// todayquizdata_test.cpp -- today's quiz data from the delivered day list and question file (or a
// team-quiz text), over a quiz pack made by the writers: the id of the day, the 512-line limit,
// unusable ids passed over, the question fields and when they are usable
#include "displays/ingame/todayquizdata.h"

#include <gtest/gtest.h>

#include <string>

#include "host/sysroot.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "testing/testing.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

using quiztest::QuizEnv;

// Writes day lists, question files and team-quiz texts into a temporary quiz environment and
// builds CTodayQuizData objects over them. The clock is held at noon of kToday, so the constructor
// that takes a text picks the same day on each run, while the other constructor names its day
// itself. The pack set up by the fixture decides which ids count as usable. Fields are then
// compared with what each source should give, including missing lines, sections and files.
constexpr int32_t kToday = 20261218;

// Gives each test a slot that is active with ten questions, so an id such as 1000008 is accepted
// while 1000040 lies past the count.
class TodayQuiz : public ::testing::Test {
protected:
    TodayQuiz() : m_clock(wztest::JapanMicro(2026, 12, 18, 12, 0, 0))
    {
        // Slot 1 holds ten questions; slot 2 is listed but disabled.
        m_env.WriteShippedList(QuizEnv::PackList(""));
        m_env.Mgr()->LoadPackList(1);
        QuizPack::QuizSet set = QuizPack::SampleSet(1, 3500, 10);
        QuizPack::WriteQuizSet(m_env.Shipped(), set);
        QuizSlotInfo& s = m_env.Mgr()->m_PackList.slots[0];
        s.active = 1;
        s.count = 10;
        // The directory must exist before a test writes its list or question file there.
        SysRoot_MakeDirs("/home/disk1/share/todays/");
    }
    void List(const std::string& text) { m_env.WriteIni(TODAYQUIZ_LIST_PATH, text); }
    void Questions(const std::string& text) { m_env.WriteIni(TODAYQUIZ_INI_PATH, text); }

    // Declared before m_env, so the clock is already fixed when the environment is built and is
    // released only after it is gone.
    wztest::ScopedManualClock m_clock;
    QuizEnv m_env;
};

TEST_F(TodayQuiz, TheDaysIdFromTheListAndItsDefault)
{
    const std::string today = std::to_string(kToday);
    std::string late;
    // Fills the scan's limit with lines of another day. Each line is 17 characters, so
    // late.substr(17) below drops exactly one and moves today's line from 513th to 512th.
    for (int i = 0; i < 512; ++i) {
        late += "20200101,1000001\n";
    }
    const struct {
        const char* name;
        std::string list;
        int32_t id;
    } cases[] = {
        {"today's line", "20261217,1000002\n" + today + ",1000003\n", 1000003},
        {"a disabled slot, then a usable id", today + ",2000001\n" + today + ",1000004\n", 1000004},
        {"an id past the slot's count", today + ",1000040\n", 1004603},
        {"a line that is not two numbers ends the scan", "x\n" + today + ",1000005\n", 1004603},
        {"the 513th line is not looked at", late + today + ",1000006\n", 1004603},
        {"the 512th line is", late.substr(17) + today + ",1000006\n", 1000006},
    };
    for (const auto& c : cases) {
        List(c.list);
        // Begun before the object is built, because the message about an unusable id is logged
        // during construction.
        wztest::StderrCapture log;
        CTodayQuizData d(nullptr);
        EXPECT_EQ(d.GetQuestionID(), c.id) << c.name;
        EXPECT_EQ(d.dayKey, kToday);
        if (c.id == 1000004) {
            const std::string text = log.Take();
            // Equal first and last positions mean at most one message; the check after it rules
            // out none at all, where both would be npos.
            EXPECT_EQ(text.find("QUIZ ID is not useable!!"), text.rfind("QUIZ ID is not useable!!")) << "once";
            EXPECT_NE(text.find("QUIZ ID is not useable!!"), std::string::npos);
        }
    }
    std::remove(SysRoot_Path(TODAYQUIZ_LIST_PATH).c_str());
    CTodayQuizData none(nullptr);
    EXPECT_EQ(none.GetQuestionID(), TODAYQUIZ_DEFAULT_ID) << "no list";
    // Another day's object picks that day's line.
    List("20261224,1000007\n");
    EXPECT_EQ(CTodayQuizData(20261224).GetQuestionID(), 1000007);
}

TEST_F(TodayQuiz, TheDaysQuestionAndWhenItIsUsable)
{
    List(std::to_string(kToday) + ",1000003\n");
    const std::string longQuestion(1500, 'q');
    // answer2 and correct are left out on purpose, to show their defaults of an empty text and
    // choice 1. The second section belongs to the next day and must not leak into this one.
    Questions("[20261218]\nspecial = 1\ntype = 1\neffect = 4\nquestion = " + longQuestion +
              "\nanswer1 = A\\nB\nanswer3 = C\nuser = 3\nusername = Taro\n"
              "[20261219]\ntexno1 = 3\n");
    CTodayQuizData d(nullptr);
    EXPECT_EQ(d.IsUsable(), 1) << "no pictures: usable without any archive";
    EXPECT_EQ(d.IsSpecial(), 1);
    EXPECT_EQ(d.type, 1);
    EXPECT_EQ(d.effect, 4);
    EXPECT_EQ(std::string(d.question), longQuestion.substr(0, 1023)) << "cut to 1023 bytes";
    EXPECT_STREQ(d.answers[0], "A\nB") << "escapes decoded";
    EXPECT_STREQ(d.answers[1], "");
    EXPECT_EQ(d.correct, 1) << "no key: choice 1";
    EXPECT_EQ(d.user, 3);
    EXPECT_STREQ(d.username, "Taro");
    EXPECT_EQ(d.GetQuestionID(), 1000003);
    CTodayQuizData next(20261219);
    EXPECT_EQ(next.IsUsable(), 0) << "picture 1 named, no archive holds it";
    // The file loads but has no such section, so usable keeps the 0 from Clear, while reading
    // again still answers 1.
    CTodayQuizData missing(20261220);
    EXPECT_EQ(missing.IsUsable(), 0) << "no section: cleared";
    EXPECT_EQ(missing.ReadIniFile(0, TODAYQUIZ_INI_PATH), 1);
    std::remove(SysRoot_Path(TODAYQUIZ_INI_PATH).c_str());
    // The check that the file opens comes before the shared load, so the removal shows even though
    // the file was read earlier.
    EXPECT_EQ(missing.ReadIniFile(0, TODAYQUIZ_INI_PATH), 0) << "no file";
}

TEST_F(TodayQuiz, ATeamQuizTextIsReadWhateverTheDay)
{
    List(std::to_string(kToday) + ",1000008\n");
    Questions("[20261218]\nquestion = from the file\n");
    // The text also holds a section named after today, and the question file has one too; neither
    // may be taken in place of teamquiz.
    CTodayQuizData d("[teamquiz]\nquestion = from the team\ncorrect = 2\n[20261218]\nquestion = no\n");
    EXPECT_STREQ(d.question, "from the team");
    EXPECT_EQ(d.correct, 2);
    EXPECT_EQ(d.GetQuestionID(), 1000008) << "the id still from today's line";
    // A text without a teamquiz section does not fall back to the question file: the question
    // stays empty although the file has one for today.
    CTodayQuizData other("[other]\nquestion = x\n");
    EXPECT_STREQ(other.question, "");
    EXPECT_EQ(other.IsUsable(), 0);
}

} // namespace
