// devdata_test.cpp -- the development data's quiz files (written by the build from the question
// texts of tools/devdata) under a quiz manager: slots, special genre, news quiz and deleted list
// load and pass their checks, and every quiz kind draws a question of its format; the question
// text writer refuses what the files cannot hold
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/misc/mtrandom.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "questiontext.h"
#include "quizdata/packfile.h"
#include "quizdata/question.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "testing/paths_testing.h"

namespace {

using quiztest::QuizEnv;

// The writer reads UTF-8 (the sources' own literals are the game's Shift-JIS).
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Questions of a question text: its "question" lines.
int32_t CountQuestions(const std::string& source)
{
    std::ifstream in(wztest::SourcePath(source));
    std::string line;
    int32_t n = 0;
    while (std::getline(in, line)) {
        n += line.rfind("question ", 0) == 0 ? 1 : 0;
    }
    return n;
}

class DevelopmentQuizData : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat st;
        if (stat(wztest::BuildPath("data/quiz/default/quiz0001.dat").c_str(), &st) != 0) {
            GTEST_SKIP() << "no quiz files in the build's data folder";
        }
        m_env = std::make_unique<QuizEnv>();
        // As scripts/devroot.sh lays it out: the shipped folder and a copy of the delivered share.
        const std::string cmd = "cp -R '" + wztest::BuildPath("data/quiz/.") + "' '" + m_env->Shipped() +
                                "../' && cp -R '" + wztest::BuildPath("share/.") + "' '" +
                                m_env->Host("/home/disk1/share") + "/'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        g_pGameParam = new GameParam();
        QuizMgr_Reload();
        // The draws are random: the same seeds every run. A draw may fall back by chance (its tries
        // are limited), so a change to the questions can need another seed.
        jbSetRandomSeed(0x5EED);
        WzMisc::MtSeed(9);
    }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
        m_env.reset();
    }
    std::unique_ptr<QuizEnv> m_env;
};

TEST_F(DevelopmentQuizData, SlotsSpecialGenreNewsAndDeletedListAreInPlace)
{
    EXPECT_EQ(QuizMgr_GetSlotCount(0), CountQuestions("tools/devdata/quiz/quiz0001.txt"));
    EXPECT_EQ(QuizMgr_GetSlotCount(2), CountQuestions("tools/devdata/quiz/quiz0010.txt")) << "the delivered pack";
    EXPECT_EQ(QuizMgr_GetSlotCount(63), CountQuestions("tools/devdata/quiz/quiz8001.txt")) << "the special genre";
    EXPECT_EQ(QuizMgr_GetSpGenreCode(1), 8001);
    EXPECT_STREQ(QuizMgr_GetSpGenreName(), "星と宇宙");
    EXPECT_EQ(QuizMgr_GetNewsQuizCount(), 4);
    EXPECT_EQ(QuizMgr_IsDeletedQuestion(1000004), 1);
    EXPECT_EQ(QuizMgr_IsDeletedQuestion(1000003), 0);
    char credit[4096];
    ASSERT_EQ(QuizMgr_GetCreditText(1, 1, credit), 1);
    EXPECT_STREQ(credit, "開発用の問題（このリポジトリで作成）");

    // A question reads back with its Shift-JIS texts, its right choice and its reading (group 1).
    CQuizQuestion q;
    ASSERT_EQ(QuizMgr_LoadQuestion(1000000, &q, 0), 1);
    EXPECT_STREQ(q.GetText(), "日本でいちばん高い山はどれ？");
    ASSERT_EQ(q.GetChoiceCount(), 4);
    EXPECT_STREQ(q.GetChoice(0)->GetText(), "富士山");
    EXPECT_EQ(q.GetChoice(0)->m_uFlags, 1u);
    EXPECT_EQ(q.GetChoice(1)->m_uFlags, 0u);
}

TEST_F(DevelopmentQuizData, EveryQuizKindDrawsAQuestionOfItsFormat)
{
    // Every kind that may be drawn and its default answer format.
    const struct {
        int32_t kind, format;
    } kKinds[] = {{0, 4},  {1, 2},  {2, 1},  {3, 6},   {4, 2},   {5, 4},   {6, 2},  {7, 9},   {8, 10},  {9, 11},
                  {10, 4}, {16, 4}, {17, 2}, {18, 11}, {19, 2},  {20, 9},  {21, 6}, {22, 4},  {23, 2},  {24, 1},
                  {25, 2}, {26, 1}, {27, 1}, {28, 2},  {29, 12}, {32, 2},  {33, 2}, {34, 15}, {35, 17}, {36, 4},
                  {37, 6}, {38, 4}, {39, 4}, {40, 9},  {41, 1},  {42, 15}, {43, 2}, {44, 1}};
    for (const auto& k : kKinds) {
        const int32_t id = QuizMgr_LotQuiz(k.kind, k.format, 9, -1, 0);
        EXPECT_NE(id, 2000000) << "kind " << k.kind << " fell back";
        ASSERT_NE(QuizMgr_GetCurIndexRecord(), nullptr);
        EXPECT_EQ(QuizMgr_GetCurIndexRecord()[8], k.format) << "kind " << k.kind;
        EXPECT_NE(QuizMgr_LotQuiz(k.kind, -1, 9, -1, 0), 2000000) << "kind " << k.kind << " with its drawn format";
    }
    // The formats the draws pick by rates have questions of their own too.
    for (int32_t format : {5, 7, 8, 13, 14, 16}) {
        EXPECT_NE(QuizMgr_LotQuiz(1, format, 9, -1, 0), 2000000) << "format " << format;
        EXPECT_EQ(QuizMgr_GetCurIndexRecord()[8], format);
    }
}

// The four-player association round may draw the news question of the association (its news
// format 1), which the board then plays as an association question: its hints are its group-3
// choices (a question without them would show its first choice, the answer, on every panel) and
// the typing panel takes its reading (group 1).
TEST_F(DevelopmentQuizData, TheAssociationsNewsQuestionCarriesHintsAndAReading)
{
    int32_t genre = 9;
    const int32_t id = QuizMgr_LotNewsQuiz(20, &genre);
    ASSERT_EQ(id / 1000000, 99) << "a news question for the association round";
    CQuizQuestion q;
    ASSERT_EQ(QuizMgr_LoadQuestion(id, &q, 0), 1);
    EXPECT_GE(q.CountChoices(0x30000), 3) << "hints for the board's three ranges";
    ASSERT_EQ(q.CountChoices(0x10000), 1);
    EXPECT_STREQ(q.GetChoiceInGroup(0x10000, 0)->GetText(), "せつぶん");
    EXPECT_EQ(q.GetChoiceInGroup(0x10000, 0)->m_uFlags & 1u, 1u) << "the reading is right";
}

// The closest-number race reads its question's first choice as its record ("0,answer,step,highest
// top,lowest start,fixed start,decimals"). A question asked makes its serial's hundred recent: the
// race's questions each have a hundred of their own, so that the race still draws one of them once
// any other question has been asked. The second shipped file is drawn only while no delivered pack
// stands in the slot after it: the first file, which the draws always reach, has them in every
// genre.
TEST_F(DevelopmentQuizData, TheClosestNumberQuestionsCarryTheRaceRecordEachInAHundredOfItsOwn)
{
    const auto serial = [](const uint8_t* r) { return uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24); };
    std::map<uint32_t, int32_t> hundreds; // of every question of the three files: how many share it
    std::vector<int32_t> races;
    std::set<int32_t> genres; // of the first file's race questions
    uint8_t r[16];
    for (int32_t slot : {0, 1, 2}) {
        for (int32_t i = 0; i < QuizMgr_GetSlotCount(slot); i++) {
            const int32_t id = (slot + 1) * 1000000 + i;
            ASSERT_TRUE(QuizMgr_GetIndexRecord(r, id));
            ++hundreds[serial(r) / 100];
            if (r[8] == 11) {
                races.push_back(id);
                if (slot == 0) {
                    genres.insert(r[9]);
                }
            }
        }
    }
    EXPECT_EQ(genres, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (int32_t id : races) {
        SCOPED_TRACE("question " + std::to_string(id));
        ASSERT_TRUE(QuizMgr_GetIndexRecord(r, id));
        EXPECT_EQ(hundreds[serial(r) / 100], 1) << "serial " << serial(r);
        CQuizQuestion q;
        ASSERT_EQ(QuizMgr_LoadQuestion(id, &q, 0), 1);
        ASSERT_GE(q.GetChoiceCount(), 1);
        std::istringstream record(q.GetChoice(0)->GetText());
        std::vector<int32_t> fields;
        for (std::string field; std::getline(record, field, ',');) {
            fields.push_back(std::atoi(field.c_str()));
            EXPECT_EQ(field.find_first_not_of("-0123456789"), std::string::npos) << q.GetChoice(0)->GetText();
        }
        ASSERT_EQ(fields.size(), 7u) << q.GetChoice(0)->GetText();
        EXPECT_GT(fields[1], 0) << "the answer";
        EXPECT_GE(fields[2], 1) << "the step";
        EXPECT_STREQ(q.GetText1(), "") << "a second text keeps a question from the race";
    }
    // The first question of the file asked (its hundred recent): the race of a genre and level that
    // no question has still draws one of them.
    ASSERT_TRUE(QuizMgr_GetIndexRecord(r, 1000000));
    QuizMgr_AddRecentQuestion(serial(r));
    EXPECT_EQ(std::count(races.begin(), races.end(), QuizMgr_LotQuiz(9, -1, 2, 1, -1)), 1);
}

// Draws of quiz kind `kind` in every genre (the special genre's too) and level over seeds 1-100, with
// the cabinet's random state of the moment (its seeds come from the clock; `before` runs before each
// draw): how many gave the fallback question or a question of another format than `format`.
template <typename Before>
int32_t FallbacksOverSeeds(int32_t kind, int32_t format, Before before, int32_t* draws)
{
    int32_t fallbacks = 0;
    for (uint32_t seed = 1; seed <= 100; seed++) {
        for (int32_t genre = 0; genre <= 8; genre++) {
            for (int32_t level = 0; level < 6; level++) {
                jbSetRandomSeed(uint64_t(seed) * 0x9E3779B97F4A7C15ull + uint64_t(genre * 6 + level));
                WzMisc::MtSeed(seed * 54 + uint32_t(genre * 6 + level));
                g_pQuizMgr->ClearHistory();
                before();
                const int32_t id = QuizMgr_LotQuiz(kind, -1, genre, level, 0);
                ++*draws;
                if (id == 2000000 || QuizMgr_GetCurIndexRecord()[8] != format) {
                    ++fallbacks;
                }
            }
        }
    }
    return fallbacks;
}

// After the race's tutorial asked one of its questions, the race of every genre and level draws a
// closest-number question (format 11), never the fallback question (a four-choice one the race
// cannot show), whatever the seeds.
TEST_F(DevelopmentQuizData, TheRaceDrawsAClosestNumberQuestionWhateverTheSeeds)
{
    int32_t draws = 0;
    const int32_t fallbacks = FallbacksOverSeeds(
        9, 11,
        [] {
            const int32_t tutorial = QuizMgr_LotQuiz(9, -1, 9, 0, -1); // as the tutorial draws it
            g_pQuizMgr->PrepareQuestion(9, tutorial);
        },
        &draws);
    EXPECT_EQ(fallbacks, 0) << "of " << draws << " draws";
}

// The one-against-one stacking quiz (kind 6) draws its select question (format 2) of the VS's genre
// in every genre and level, whatever the seeds, never the fallback question (a four-choice one whose
// text the stacking board has no choices for).
TEST_F(DevelopmentQuizData, TheStackingQuizDrawsASelectQuestionWhateverTheSeeds)
{
    int32_t draws = 0;
    const int32_t fallbacks = FallbacksOverSeeds(
        6, 2, [] {}, &draws);
    EXPECT_EQ(fallbacks, 0) << "of " << draws << " draws";
}

// A question asked (prepared, as the game does before asking it) stays out of the draws as a recent
// one, and the draws take recent serials by their hundreds: every question of the development files
// stands in a hundred of its own, so that asking one leaves the others of its kind to draw, not the
// fallback question (a four-choice one, whose panel a multiple-answer or association quiz has not
// loaded). Kinds with two or three questions of their format.
TEST_F(DevelopmentQuizData, AQuestionAskedLeavesTheOtherQuestionsOfItsKindToDraw)
{
    const struct {
        int32_t kind, format;
    } kKinds[] = {{7, 9}, {6, 2}, {16, 4}, {2, 1}, {8, 10}, {9, 11}};
    for (const auto& k : kKinds) {
        const int32_t first = QuizMgr_LotQuiz(k.kind, k.format, 9, -1, 0);
        ASSERT_NE(first, 2000000) << "kind " << k.kind;
        g_pQuizMgr->PrepareQuestion(k.kind, first);
        const int32_t second = QuizMgr_LotQuiz(k.kind, k.format, 9, -1, 0);
        EXPECT_NE(second, 2000000) << "kind " << k.kind << " fell back after asking " << first;
        EXPECT_NE(second, first) << "kind " << k.kind;
        ASSERT_NE(QuizMgr_GetCurIndexRecord(), nullptr);
        EXPECT_EQ(QuizMgr_GetCurIndexRecord()[8], k.format) << "kind " << k.kind;
    }
}

// A pair's blank as its board reads it: a "|" list of the blank's row and column, the right word
// and at least two wrong ones (a plain choice's text has no such list).
bool IsBlankList(const char* text)
{
    std::vector<std::string> fields(1);
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '|') {
            fields.emplace_back();
        } else {
            fields.back() += *c;
        }
    }
    return fields.size() >= 5 && !fields[2].empty() && !fields[3].empty();
}

// The pair training draws its questions (kind 42, formats 15 and 16 by turns) one after another
// as it asks them; the pair's board fills its two halves from the question's first two choices.
// Every question drawn is a pair's (two blanks), none is the fallback question (which no board can
// read), and a question asked is not drawn again.
TEST_F(DevelopmentQuizData, APairsTrainingDrawsTwoBlankQuestionsOneAfterAnother)
{
    std::vector<int32_t> asked;
    for (int32_t n = 0; n < 8; n++) {
        SCOPED_TRACE("question " + std::to_string(n + 1));
        const int32_t id = QuizMgr_LotQuiz(42, n % 2 == 0 ? 16 : 15, 9, 1, -1);
        ASSERT_NE(id, 2000000) << "the fallback question";
        EXPECT_EQ(std::count(asked.begin(), asked.end(), id), 0) << "asked before";
        asked.push_back(id);
        CQuizQuestion q;
        ASSERT_EQ(QuizMgr_LoadQuestion(id, &q, 0), 1);
        ASSERT_GE(q.GetChoiceCount(), 2);
        EXPECT_TRUE(IsBlankList(q.GetChoice(0)->GetText()) && IsBlankList(q.GetChoice(1)->GetText()))
            << "format " << int(QuizMgr_GetCurIndexRecord()[8]) << ": " << q.GetChoice(0)->GetText();
        g_pQuizMgr->PrepareQuestion(42, id); // asked
    }
}

TEST_F(DevelopmentQuizData, ADamagedShippedArchiveLeavesItsSlotOutOfTheDraws)
{
    ASSERT_EQ(truncate((m_env->Shipped() + "quiz0001.dat").c_str(), 300), 0);
    EXPECT_EQ(QuizMgr_CheckSlot(1, 0), 2) << "the checksum test fails";
    EXPECT_EQ(QuizMgr_GetSlotCount(0), 0) << "defined, not active";
    for (int n = 0; n < 20; n++) {
        const int32_t id = QuizMgr_LotQuiz(1, 2, 9, -1, 0);
        EXPECT_EQ(id / 1000000, 3) << "the delivered pack's questions of format 2";
    }
    EXPECT_EQ(QuizMgr_LotQuiz(29, 12, 9, -1, 0), 2000000) << "no kanji question left: the fallback id";
}

// ---- the question text writer

TEST(QuestionText, RefusesWhatTheFilesCannotHoldNamingTheLine)
{
    std::string hundred;
    for (int i = 0; i < 101; i++) {
        hundred += "wrong x\n";
    }
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } kCases[] = {
        {"NoShiftJis", U8(u8"question 1 0 1\ntext 絵文字\U0001F600です\n"),
         "line 2: \"\xF0\x9F\x98\x80\" has no Shift-JIS"},
        {"UnknownWord", "question 1 0 1\nanswer 1\n", "line 2: unknown keyword \"answer\""},
        {"GenreEight", "question 1 8 1\n", "line 1: question FORMAT"},
        {"LevelSix", "question 1 0 6\n", "line 1: question FORMAT"},
        {"BeforeAQuestion", "text a\n", "line 1: \"text\" before the first question"},
        {"SerialTwice", "question 1 0 1\nserial 2\nquestion 1 0 1\n", "questions 1 and 2 have the serial 2"},
        {"TooLong", "question 1 0 1\ntext " + std::string(1024, 'a') + "\n", "line 2: a text of 1024 Shift-JIS bytes"},
        {"TooManyChoices", "question 1 0 1\n" + hundred, "line 102: more than 100 choices"},
        {"NoSuchPicture", "question 5 0 1\nimage hexagon\n", "line 2: no picture \"hexagon\""},
        {"NoQuestion", "# nothing\n", "no question"},
    };
    for (const auto& c : kCases) {
        QuizPack::QuizSet set;
        std::string error;
        EXPECT_FALSE(QuizPack::ReadQuestionText(c.text, &set, &error)) << c.name;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
    }
}

TEST(QuestionText, ChoicesCarryTheirGroupsValuesAndPictures)
{
    QuizPack::QuizSet set;
    set.base = 500;
    std::string error;
    ASSERT_TRUE(QuizPack::ReadQuestionText(U8(u8"question 11 2 3\ntext 高さは？\nnumber 3776 メートル\n"
                                              u8"question 12 7 255\nkanji 山|やま\nreading やま\nhint ヒント\n"
                                              u8"wrongpic star:red ほし\nrightpic star:red ほし\n"),
                                           &set, &error))
        << error;
    ASSERT_EQ(set.questions.size(), 2u);
    const QuizPack::Question& a = set.questions[0];
    EXPECT_EQ(a.texts[0], "高さは？");
    ASSERT_EQ(a.choices.size(), 1u);
    EXPECT_EQ(a.choices[0].value, 3776);
    EXPECT_EQ(a.choices[0].flags, 1u);
    const QuizPack::Question& b = set.questions[1];
    // A hint is an association hint: group 3, as the hint boards read them.
    const uint32_t want[5] = {0x30001u, 0x10001u, 0x30000u, 0u, 1u};
    ASSERT_EQ(b.choices.size(), 5u);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(b.choices[size_t(i)].flags, want[i]) << i;
    }
    EXPECT_EQ(b.choices[0].text, "山|やま");
    EXPECT_EQ(b.choices[3].imageNo, 0);
    EXPECT_EQ(b.choices[4].imageNo, 0) << "one picture drawn once";
    EXPECT_EQ(set.imageFiles.size(), 1u);
    // Index records: serial = base + position, format, genre, level.
    ASSERT_EQ(set.index.size(), 2u);
    EXPECT_EQ(set.index[1][4] | set.index[1][5] << 8, 501);
    EXPECT_EQ(set.index[1][8], 12);
    EXPECT_EQ(set.index[1][9], 7);
    EXPECT_EQ(set.index[1][10], 255);
}

} // namespace
