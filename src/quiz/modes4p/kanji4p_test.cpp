// kanji4p_test.cpp -- the four-player kanji quiz: the question set and its key records (shared
// characters, look-alikes, fillers, six characters, the kana builder for readings, the same on every
// cabinet), the own answering to the eighth judgement, placing and points, the CPU's wrong keys,
// the cabinets' messages, the time change, the records and the lesson's script
#include "quiz/modes4p/kanji4p.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/modes4p_testing.h"

namespace {

using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;
using modes4ptest::Sjis;

// The limit of 3 keeps the read inside the key's array, and an unset key gives an empty string.
std::string Chars(const KanjiKeyRecord& r, int32_t k) { return std::string(r.chars[k], strnlen(r.chars[k], 3)); }

// Tests call Items and then Make, and step the environment until the mode reaches the state they
// examine. Tests needing other seats call Build again first. Build doesn't renew m_mode, so Make
// must follow it.
class Kanji4P : public testing::Test {
protected:
    // Seat 0 is the own seat (type 1), seat 1 another player's (type 2), and seats 2 and 3 are
    // CPUs (type 3).
    void SetUp() override { Build(0, {1, 2, 3, 3}); }
    void TearDown() override
    {
        // Also called from Build, so it must work when nothing exists yet and when run twice.
        // Resetting an empty pointer and deleting null do nothing, and g_pGameParam is cleared so
        // it can't be deleted again.
        m_env.reset();
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    void Build(int32_t own, std::array<int32_t, 4> types)
    {
        TearDown();
        m_env = std::make_unique<FourEnv>(own, types, 1);
        g_pGameParam = new GameParam();
        m_env->Panels().Mgr()->m_iQuizKind = 29;
        m_env->Match()->m_QuizGenre = 1; // a writing quiz
    }
    // Group-3 instructions and group-5 items as a question of the quiz file.
    void Items(const std::vector<std::string>& items)
    {
        QuizPack::Question q;
        q.choices.push_back({0x30000, -1, 0, "次の|地名|を漢字に直しなさい。"});
        q.choices.push_back({0x30000, -1, 0, "次の|地名|の読み方を答えなさい。"});
        for (const std::string& i : items) {
            q.choices.push_back({0x50000, -1, 0, i});
        }
        m_env->Questions({q}, {1});
    }
    // Items must be in place beforehand unless tutorial is set, since the lesson brings its own
    // texts. The ended flag is cleared because some tests step until it becomes 1.
    CQuiz4PKanji* Make(int32_t seed = 1000, int32_t tutorial = 0)
    {
        m_mode = new CQuiz4PKanji(m_env->Mode(), 1000000, seed, tutorial);
        m_env->Panels().Mgr()->m_iQuizEnded = 0;
        return m_mode;
    }
    // Returns without stepping if the state is already reached. A failed ASSERT leaves only this
    // helper, so the calling test goes on in the wrong state and may report further failures.
    void StepTo(int32_t state, int limit = 3000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CQuiz4PKanjiMember* M(int32_t seat) { return m_mode->KMember(seat); }
    std::vector<std::array<int32_t, 3>> ScoreCalls()
    {
        std::vector<std::array<int32_t, 3>> out;
        for (const auto& c : m_env->Scores()) {
            out.push_back({c.seat, c.points, c.effect});
        }
        return out;
    }

    std::unique_ptr<FourEnv> m_env;
    CQuiz4PKanji* m_mode = nullptr;
};

// Three characters but two distinct ones, with look-alikes 岳 and 峰 for the first, 河 for the second
// and none for the third. That makes five keys and leaves three for fillers.
const std::string kRepeat = "山と川。|__|||やまかわやま|||山川山||岳,峰|河|";
// Seven characters without look-alikes, one more than a record holds. 一 is also among the fillers,
// so this item checks that a filler already on a key is skipped.
const std::string kLong = "長い。|__|||いちにさん|||一二三四五六七|";
// The flags X_ bar it from writing and allow it as a reading question.
const std::string kNoWriting = "読みだけ。|X_|||よみ|||読|";

// Two of the three items suit a writing quiz, so slots 0 and 1 are drawn and slot 2 shows what the
// first fill left there.
TEST_F(Kanji4P, WritingKeysShareRepeatedCharactersTakeLookAlikesThenFillers)
{
    Items({kRepeat, kLong, kNoWriting});
    Make(77);
    StepTo(KANJI4P_START, 400);
    const Kanji4PQuestionSet& set = m_mode->m_Set;
    EXPECT_EQ(std::string(set.instruction.GetText()), "次の\x1E"
                                                      "5地名\x1E"
                                                      "7を漢字に直しなさい。");
    // Two usable items in the seed's order, then the first fill (data order) for the rest.
    std::set<std::string> firstTwo = {set.answers[0].GetText(), set.answers[1].GetText()};
    // Compared as a set because the seed decides which of the two comes first.
    EXPECT_EQ(firstTwo, (std::set<std::string>{Sjis(u8"山川山"), Sjis(u8"一二三四五六七")}));
    EXPECT_STREQ(set.items[2].GetText(), kNoWriting.c_str()) << "an unusable item stays from the first fill";
    for (int32_t q = 0; q < 2; q++) {
        const KanjiKeyRecord& r = set.keys[q];
        // Eight two-byte texts that are still eight after going through a set prove that every key
        // is filled and none repeats.
        std::set<std::string> texts;
        for (int32_t k = 0; k < 8; k++) {
            EXPECT_EQ(Chars(r, k).size(), 2u) << "every key set";
            texts.insert(Chars(r, k));
        }
        EXPECT_EQ(texts.size(), 8u) << "no two keys alike";
        if (std::string(set.answers[q].GetText()) == Sjis(u8"山川山")) {
            EXPECT_EQ(r.count, 3);
            EXPECT_EQ(r.keyOf[0], r.keyOf[2]) << "one key for the repeated character";
            EXPECT_EQ(Chars(r, r.keyOf[0]), Sjis(u8"山"));
            EXPECT_EQ(Chars(r, r.keyOf[1]), Sjis(u8"川"));
            // Two answer characters and three look-alikes take five of the eight keys, so all
            // three must be present whatever the shuffle.
            for (const char8_t* a : {u8"岳", u8"峰", u8"河"}) {
                EXPECT_EQ(texts.count(Sjis(a)), 1u) << "the look-alikes before any filler";
            }
        } else {
            EXPECT_EQ(r.count, 6) << "six characters at most";
            // The last stored position is the sixth character. 七 is cut off.
            EXPECT_EQ(Chars(r, r.keyOf[5]), Sjis(u8"六"));
        }
    }
    // rfind with position 0 can only match at the start, so this tests for the prefix.
    EXPECT_EQ(std::string(set.hints[0].GetText()).rfind(Sjis(u8"ヒント："), 0), 0u);
}

// Builds the same questions once as seat 0 and once as seat 2 with equal seeds. The records must
// not depend on whose cabinet builds them.
TEST_F(Kanji4P, EveryCabinetBuildsByteIdenticalKeyRecords)
{
    std::vector<uint8_t> first;
    for (int32_t own : {0, 2}) {
        std::array<int32_t, 4> types = {2, 2, 2, 2};
        types[size_t(own)] = 1;
        Build(own, types);
        Items({kRepeat, kLong, kRepeat, kLong, kRepeat, kLong, kRepeat, kLong, kRepeat});
        Make(424242);
        // Puts the shared stream in a known state and keeps the former one, which goes back at the
        // end of the pass.
        const uint64_t before = jbSetRandomSeed(0x99);
        jbSetRandomSeed(0x99);
        StepTo(KANJI4P_START, 400);
        // Compares the raw memory of the whole key array, so bytes past a record's count must
        // agree as well as the visible characters.
        const uint8_t* b = reinterpret_cast<const uint8_t*>(m_mode->m_Set.keys);
        std::vector<uint8_t> bytes(b, b + sizeof(m_mode->m_Set.keys));
        // The first pass only provides the reference. The real comparison happens in the second.
        if (first.empty()) {
            first = bytes;
        }
        EXPECT_EQ(bytes, first) << "own member " << own;
        jbSetRandomSeed(before);
    }
}

// The seed 5 passed to Make must not reorder the items here, though it still decides the key
// slots. The lesson switch set at the start is undone at the end so it doesn't reach later tests.
TEST_F(Kanji4P, TheLessonAsksTheBuiltInItemsInOrderAsWriting)
{
    tuttest::Run(1, 29);
    Make(5, 1);
    StepTo(KANJI4P_TUTORIAL, 200);
    const Kanji4PQuestionSet& set = m_mode->m_Set;
    EXPECT_EQ(m_mode->m_bReading, 0);
    EXPECT_EQ(std::string(set.answers[0].GetText()), Sjis(u8"相模原"));
    EXPECT_EQ(std::string(set.shown[0].GetText()), Sjis(u8"さがみはら"));
    EXPECT_EQ(std::string(set.after[0].GetText()), Sjis(u8"市"));
    EXPECT_EQ(std::string(set.answers[1].GetText()), Sjis(u8"喜連瓜破"));
    // Slot 6 is choice 8 of the lesson's question, which takes text 8 - 5 = 3, the fourth.
    EXPECT_EQ(std::string(set.answers[6].GetText()), Sjis(u8"天誅")) << "the fourth item once more";
    const KanjiKeyRecord& r = set.keys[0];
    // Three distinct answer characters leave five keys, and twelve distinct look-alikes are on
    // offer, so no filler may appear.
    const std::set<std::string> lookAlikes = {Sjis(u8"差"), Sjis(u8"作"), Sjis(u8"総"), Sjis(u8"左"),
                                              Sjis(u8"紙"), Sjis(u8"神"), Sjis(u8"髪"), Sjis(u8"上"),
                                              Sjis(u8"腹"), Sjis(u8"派"), Sjis(u8"葉"), Sjis(u8"波")};
    for (int32_t k = 0; k < 8; k++) {
        const bool answer = k == r.keyOf[0] || k == r.keyOf[1] || k == r.keyOf[2];
        if (!answer) {
            EXPECT_EQ(lookAlikes.count(Chars(r, k)), 1u) << "key " << k;
        }
    }
    // Seat 3 of the lesson answers wrong after 192 frames, passes after 402 and ends at 630.
    M(3)->m_iPhase = 0;
    M(3)->PlanCpu();
    EXPECT_EQ(M(3)->m_aiPlannedTime[0], 192);
    EXPECT_EQ(M(3)->m_aiPlannedTime[1], 402);
    // Lies far beyond the finish time of 630, so no third answer comes.
    EXPECT_EQ(M(3)->m_aiPlannedTime[2], 99999);
    EXPECT_FLOAT_EQ(M(3)->m_fFinishTime, 630.0f);
    tuttest::Run(0, -1);
}

// The genre is set before the mode is made. Both items are usable here, because the second is
// barred only from writing.
TEST_F(Kanji4P, AReadingQuestionGetsTheKanaKeysOfItsAnswer)
{
    m_env->Match()->m_QuizGenre = 0; // a reading quiz
    Items({"都市。|__||市|さがみはら|さがみ|すもうはら,そうまくはら|相模原||", kNoWriting});
    Make(31);
    StepTo(KANJI4P_START, 400);
    const Kanji4PQuestionSet& set = m_mode->m_Set;
    ASSERT_EQ(m_mode->m_bReading, 1);
    EXPECT_EQ(std::string(set.instruction.GetText()), "次の\x1E"
                                                      "5地名\x1E"
                                                      "7の読み方を答えなさい。");
    for (int32_t q = 0; q < 2; q++) {
        const KanjiKeyRecord& r = set.keys[q];
        const std::string answer = set.answers[q].GetText();
        // さがみはら is ten bytes, so five positions, and よみ gives two. Both stay under the limit of
        // six.
        EXPECT_EQ(r.count, std::min(int32_t(answer.size() / 2), 6));
        std::string spelt;
        for (int32_t p = 0; p < r.count; p++) {
            spelt += Chars(r, r.keyOf[p]);
        }
        // Reading the keys through keyOf must give back the answer, which checks the positions and
        // the characters together.
        EXPECT_EQ(spelt, answer.substr(0, size_t(r.count) * 2)) << "the keys spell the reading";
    }
}

// Passes all eight questions with time to spare, so only the number of judgements can end the
// answering.
TEST_F(Kanji4P, EightJudgementsEndTheOwnAnswering)
{
    Items({kRepeat, kLong});
    Make();
    StepTo(KANJI4P_QUESTION, 800);
    for (int32_t q = 0; q < 8; q++) {
        StepTo(KANJI4P_QUESTION, 200);
        // Renewed in each round so the clock can't run out during the steps.
        m_mode->m_fTimeLeft = 10000.0f; // time enough
        m_env->Step(40);                // the keys' start delays
        m_mode->m_pKeys->PressKey(KANA_PASS);
        StepTo(KANJI4P_PASS, 20);
    }
    StepTo(KANJI4P_WAITING, 100);
    EXPECT_GT(m_mode->m_fTimeLeft, 0.0f) << "with time left";
    EXPECT_EQ(M(0)->m_iPasses, 8);
    EXPECT_EQ(M(0)->m_iAnswered, 8);
    const std::vector<QuizComm> sent = m_env->Party().SentQuiz();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().m_Code, 2) << "finished";
    // The low byte holds the question index counted from 0, so the eighth question is 7.
    EXPECT_EQ(sent.back().m_ValueA & 0xFF, 7);
    int32_t answers = 0;
    for (const QuizComm& m : sent) {
        // An answer message has code 1, with the question in the lowest byte of m_ValueA and the
        // result in the next, where 2 is a pass. A pass carries -1 in place of packed keys.
        answers += m.m_Code == 1 && ((m.m_ValueA >> 8) & 0xFF) == 2 && m.m_ValueB == -1 ? 1 : 0;
    }
    EXPECT_EQ(answers, 8) << "eight passes sent with keys -1";
}

// A placing is the number of seats with more correct answers, so 5, 5, 3, 0 gives 0, 0, 2, 3.
// Placings 0, 1 and 2 earn 15, 10 and 5 points. The last place earns none, nor does a seat without
// a correct answer, even when all tie for first.
TEST_F(Kanji4P, PlacingsTieUpwardAndOnlyCorrectAnswersScore)
{
    struct Case {
        std::array<int32_t, 4> correct;
        std::array<int32_t, 4> placing;
        std::vector<std::array<int32_t, 3>> scores;
    } cases[] = {
        {{5, 5, 3, 0}, {0, 0, 2, 3}, {{0, 15, 0}, {1, 15, 0}, {2, 5, 0}}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {}},
        {{1, 2, 3, 4}, {3, 2, 1, 0}, {{1, 5, 0}, {2, 10, 0}, {3, 15, 0}}},
    };
    for (const Case& c : cases) {
        // A fresh environment for each case keeps the score calls and reactions of the one before
        // out of the counts.
        Build(0, {1, 2, 3, 3});
        Items({kRepeat});
        Make();
        StepTo(KANJI4P_QUESTION, 800);
        for (int32_t s = 0; s < 4; s++) {
            // The counts are written directly and the verdict is requested, so the result doesn't
            // depend on what the seats answered while stepping.
            M(s)->m_iCorrect = c.correct[size_t(s)];
        }
        m_mode->RequestState(KANJI4P_VERDICT, 1);
        StepTo(KANJI4P_SCORE, 300);
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_EQ(M(s)->m_iPlacing, c.placing[size_t(s)]) << "seat " << s;
        }
        for (int i = 0; i < 400 && m_env->Panels().Mgr()->m_iQuizEnded == 0; i++) {
            m_env->Step();
        }
        EXPECT_EQ(m_env->Panels().Mgr()->m_iQuizEnded, 1);
        EXPECT_EQ(ScoreCalls(), c.scores);
        int32_t none = 0;
        for (int32_t p = 0; p < 4; p++) {
            for (int32_t code : m_env->Codes(70 + p)) {
                none += code == 8120 ? 1 : 0;
            }
        }
        // In the third case seat 0 has a correct answer but comes last, so it reacts as well: four
        // seats less three scores leaves one.
        EXPECT_EQ(none, 4 - int32_t(c.scores.size())) << "the seats without points react so";
    }
}

// Tries 200 seeds on both items. 山川山 matters here because two of its positions share a key.
TEST_F(Kanji4P, ACpuWrongAnswerDiffersInAtLeastOneKey)
{
    Items({kRepeat, kLong});
    Make();
    StepTo(KANJI4P_START, 400);
    for (int32_t seed = 0; seed < 200; seed++) {
        M(2)->m_iSeed = seed * 7919;
        for (int32_t q = 0; q < 2; q++) {
            const KanjiKeyRecord& r = m_mode->m_Set.keys[q];
            const int32_t keys = M(2)->WrongKeys(q);
            bool differs = false;
            for (int32_t p = 0; p < r.count; p++) {
                // Keys are packed three bits to a position, the first lowest: 5, 2, 5 is 5 + 2 * 8
                // + 5 * 64 = 341. Three bits are enough for key numbers 0 to 7.
                differs = differs || ((keys >> (3 * p)) & 7) != r.keyOf[p];
            }
            EXPECT_TRUE(differs) << "seed " << seed << " question " << q;
        }
    }
}

// Sends eight messages, of which the first three count. Rejected ones must leave the counters of
// seat 1 as they were, which the totals after the loop check.
TEST_F(Kanji4P, MessagesFromOtherSeatsCountTheirAnswersAndBadOnesAreDropped)
{
    Items({kRepeat});
    Make();
    StepTo(KANJI4P_QUESTION, 800);
    struct Case {
        int32_t sender, code, b4, b5;
        int32_t taken;
    } cases[] = {
        {1, 1, 0, 1, 1}, {1, 1, 1, 0, 1},   {1, 1, 2, 2, 1}, // correct, wrong, pass
        {1, 1, 8, 1, 0}, {1, 1, 200, 1, 0},                  // a question outside 0-7
        {1, 1, 3, 5, 0},                                     // a result outside 0-2
        {0, 1, 3, 1, 0}, {6, 1, 3, 1, 0},                    // the own seat, no seat
    };
    for (const Case& c : cases) {
        QuizComm m;
        m.m_Sender = uint8_t(c.sender);
        m.m_Code = uint8_t(c.code);
        // The question goes in the lowest byte and the result in the next: question 2 passed gives
        // 2 + 2 * 256 + 65536 = 66050. Results are 0 wrong, 1 correct and 2 pass.
        m.m_ValueA = c.b4 | c.b5 << 8 | 1 << 16;
        m.m_ValueB = 0;
        EXPECT_EQ(m_mode->ApplyReceived(m), c.taken) << c.sender << "/" << c.b4 << "/" << c.b5;
    }
    EXPECT_EQ(M(1)->m_iAnswered, 3);
    EXPECT_EQ(M(1)->m_iCorrect, 1);
    EXPECT_EQ(M(1)->m_iPasses, 1);
    EXPECT_EQ(M(1)->m_aiAnswerKind[1], KANJI4P_WRONG_ANSWER);
}

// The change is scaled by 0.6: -100 takes 60 off and 50 gives 30 back, which leaves 30 less than
// at the start. Nothing is stepped between the events, so the clock itself takes no time away.
TEST_F(Kanji4P, ATimeChangeOfZeroOrLessNeverRefills)
{
    Items({kRepeat});
    Make();
    StepTo(KANJI4P_QUESTION, 800);
    m_mode->m_fTimeLeft = 1000.0f;
    const float left = m_mode->m_fTimeLeft;
    m_mode->OnEvent(1, 0, 0);
    EXPECT_FLOAT_EQ(m_mode->m_fTimeLeft, left);
    m_mode->OnEvent(1, -100, 0);
    EXPECT_FLOAT_EQ(m_mode->m_fTimeLeft, left - 60.0f);
    m_mode->OnEvent(1, 50, 0);
    EXPECT_FLOAT_EQ(m_mode->m_fTimeLeft, left - 30.0f);
}

TEST_F(Kanji4P, TheReportLogsEverySeat)
{
    Build(0, {1, 2, 2, 2}); // no CPU answering meanwhile
    Items({kRepeat});
    Make();
    StepTo(KANJI4P_QUESTION, 800);
    // Each row is answered, correct and passes for one seat.
    const int32_t counts[4][3] = {{8, 8, 0}, {6, 3, 2}, {2, 0, 1}, {5, 5, 0}};
    for (int32_t s = 0; s < 4; s++) {
        M(s)->m_iAnswered = counts[s][0];
        M(s)->m_iCorrect = counts[s][1];
        M(s)->m_iPasses = counts[s][2];
    }
    m_mode->RequestState(KANJI4P_VERDICT, 1);
    StepTo(KANJI4P_SCORE, 300);
    m_env->Step();
    // The fourth number is the seat counted from 1 and the fifth the value: 1501 correct, 1502
    // answered, 1503 passes, 1504 the placing counted from 1. Seat 1 with 3 correct is behind 8
    // and 5, so it logs 3. Only the own seat has a 1505 record.
    const std::vector<PlayRecord> want = {
        {1501, 1, 1, 1, 8}, {1502, 1, 1, 1, 8}, {1503, 1, 1, 1, 0}, {1504, 1, 1, 1, 1}, {1505, 1, 1, 1, 0},
        {1501, 1, 1, 2, 3}, {1502, 1, 1, 2, 6}, {1503, 1, 1, 2, 2}, {1504, 1, 1, 2, 3}, {1501, 1, 1, 3, 0},
        {1502, 1, 1, 3, 2}, {1503, 1, 1, 3, 1}, {1504, 1, 1, 3, 4}, {1501, 1, 1, 4, 5}, {1502, 1, 1, 4, 5},
        {1503, 1, 1, 4, 0}, {1504, 1, 1, 4, 2},
    };
    EXPECT_EQ(m_env->PlayRecords(), want);
}

// Runs the lesson to its end without any key pressed by the test, so the own seat's correct answer
// and pass come from the script.
TEST_F(Kanji4P, TheLessonPlaysItsScriptAndSendsNothing)
{
    tuttest::Run(1, 29);
    Make(5, 1);
    // The limit keeps a lesson that never ends from hanging the test. The check after the loop
    // then fails instead.
    for (int i = 0; i < 3000 && m_env->Panels().Mgr()->m_iQuizEnded == 0; i++) {
        m_env->Step();
    }
    EXPECT_EQ(m_env->Panels().Mgr()->m_iQuizEnded, 1);
    EXPECT_EQ(M(0)->m_iCorrect, 1);
    EXPECT_EQ(M(0)->m_iPasses, 1);
    EXPECT_EQ(M(3)->m_iAnswered, 2);
    EXPECT_EQ(M(3)->m_iPasses, 1);
    EXPECT_EQ(M(2)->m_iPlannedCount, 3) << "seat 2's three answers lie within 600 frames";
    // The lesson must leave no trace outside itself, neither messages to other cabinets nor
    // points.
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
    EXPECT_TRUE(m_env->Scores().empty());
    tuttest::Run(0, -1);
}

} // namespace
