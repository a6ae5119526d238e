// amanojaku4p_test.cpp -- the four-player avoid-the-same-answer quiz frame by frame: scores and
// the unique bonus (final round too), the skipped bonus steps, records and book lines, the one
// statistic of a unique answer, the own time-out, the party master's CPU timing and the hurry
#include "quiz/modes4p/amanojaku4p.h"

#include <gtest/gtest.h>

#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/amanojaku.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::CpuParams;
using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

class Amanojaku4P : public testing::Test {
protected:
    // devices: the touch comes through the panel's driver (a touch begins, then is held).
    void Make(std::array<int32_t, 4> types, int32_t master = 1, bool devices = false)
    {
        m_mode = nullptr;
        m_env.reset(); // one environment at a time: they share the process's singletons
        m_env = std::make_unique<FourEnv>(0, types, master, GAMETYPE_FOUR, devices);
        QuizPack::Question q;
        q.texts[0] = "Q";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 17;
        QuizMgr_SetQuizLevel(0);
        m_env->SetQuizKind(17);
        for (auto& row : g_pGameParam->AmanojakuParam_Tbl) {
            row[0] = 100; // three correct places of six
        }
        m_mode = new CQuiz4PAmanojaku(m_env->Mode(), 1000000, 77, 0);
        StepTo(AMANOJAKU_SELECT);
    }
    void StepTo(int32_t state, int limit = 3000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CAmanojakuSystem* Sys() { return m_mode->m_pSystem; }
    // A correct (or wrong) place of the board, the n-th of its kind.
    int32_t Place(bool correct, int32_t n = 0)
    {
        for (int32_t s = 0; s < Sys()->m_iSlotNum; s++) {
            if ((Sys()->m_Slot[s].m_bCorrect != 0) == correct && n-- == 0) {
                return s;
            }
        }
        return -1;
    }
    void TouchPlace(int32_t i)
    {
        m_env->Panels().Touch(float(QuizPack::FOURP_PLACE_X + QuizPack::FOURP_PLACE_DX * (i % 2) + 20),
                              float(QuizPack::FOURP_PLACE_Y + QuizPack::FOURP_PLACE_DY * (i / 2) + 20));
        m_env->Step();
        m_env->Panels().Untouch();
        m_env->Step();
    }
    // The selection messages this cabinet sent for a member.
    std::vector<int32_t> SentFor(int32_t member)
    {
        std::vector<int32_t> out;
        for (const QuizComm& m : m_env->Party().SentQuiz()) {
            if (m.m_Code == 3 && m.m_ValueA == member) {
                out.push_back(m.m_ValueB);
            }
        }
        return out;
    }
    int32_t ScoreOf(int32_t seat) { return m_env->Score(seat); }

    AnswerTime m_time{1000}; // T = 600 frames
    std::unique_ptr<FourEnv> m_env;
    CQuiz4PAmanojaku* m_mode = nullptr;
};

TEST_F(Amanojaku4P, SharedCorrectScoresTenAUniqueOneTwentyAndTheRecordsFollow)
{
    struct Case {
        const char* name;
        int32_t finalRound;
        std::array<int32_t, 4> picks; // 'A' 'B' correct places, 'w' a wrong one, 'n' no answer
        std::array<int32_t, 4> scores;
        std::array<int64_t, 4> records;
        bool bonus;
    };
    const Case cases[] = {
        {"unique", 0, {'A', 'A', 'B', 'w'}, {10, 10, 20, 0}, {702, 702, 701, 703}, true},
        {"final", 1, {'A', 'A', 'B', 'w'}, {1, 1, 2, 0}, {702, 702, 701, 703}, true},
        {"none unique", 0, {'A', 'A', 'w', 'w'}, {10, 10, 0, 0}, {702, 702, 704, 704}, false},
        {"no answer", 0, {'B', 'A', 'A', 'n'}, {20, 10, 10, 0}, {701, 702, 702, 705}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({1, 2, 2, 2});
        m_env->Match().SetFinal(c.finalRound != 0);
        auto value = [&](int32_t p) {
            return p == 'A' ? Place(true, 0) : p == 'B' ? Place(true, 1) : p == 'w' ? Place(false, 0) : 10;
        };
        Sys()->SetSelectID(0, value(c.picks[0]));
        for (int32_t m = 1; m < 4; m++) {
            m_env->Party().Quiz(m, 3, m, value(c.picks[size_t(m)]));
            m_env->Step();
        }
        StepTo(AMANOJAKU_FINISH);
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(ScoreOf(m), c.scores[size_t(m)]) << "member " << m;
        }
        int32_t bonusEffects = 0;
        for (const auto& s : m_env->Scores()) {
            bonusEffects += s.effect == 19 ? 1 : 0;
            if (c.finalRound) {
                EXPECT_TRUE(s.effect == 18 || s.effect == 19) << s.effect;
            } else {
                EXPECT_EQ(s.effect, 0);
            }
        }
        EXPECT_EQ(bonusEffects, c.finalRound && c.bonus ? 1 : 0);
        EXPECT_EQ(m_env->Played("se/349_bonus.adx"), c.bonus ? 1u : 0u) << "no unique answer: no bonus steps";
        const std::vector<PlayRecord> records = m_env->PlayRecords();
        ASSERT_EQ(records.size(), 4u);
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(records[size_t(m)], (PlayRecord{c.records[size_t(m)], c.finalRound ? 3 : 1, 1, m + 1, 0}))
                << "member " << m << ": the round (the final is the third), the quiz, the seat";
        }
    }
}

TEST_F(Amanojaku4P, AUniqueCorrectAnswerCountsOnceInTheOwnStatistics)
{
    Make({1, 2, 2, 2});
    Sys()->SetSelectID(0, Place(true, 0));
    for (int32_t m = 1; m < 4; m++) {
        m_env->Party().Quiz(m, 3, m, Place(false, m - 1));
    }
    StepTo(AMANOJAKU_FINISH);
    EXPECT_EQ(Match_StandIn().CallsOf("GameMgr2_BeginQuizRecord").size(), 1u) << "one correct answer";
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-O1"), 1);
    const std::vector<PlayRecord> records = m_env->PlayRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].code, 701);
}

TEST_F(Amanojaku4P, TheOwnTimeOutIsNoAnswerSentOnTheNextFrame)
{
    Make({1, 2, 3, 3});
    const size_t timeouts = m_env->Played("se/timeout.adx");
    m_mode->m_fTimeLeft = 0.0f;
    m_env->Step();
    EXPECT_EQ(Sys()->GetSelectID(0), CAmanojakuSystem::NO_ANSWER);
    EXPECT_EQ(m_env->Played("se/timeout.adx") - timeouts, 1u);
    EXPECT_EQ(m_env->Played("se/11_Zannen.adx"), 1u);
    EXPECT_TRUE(SentFor(0).empty()) << "not in the frame of the time-out";
    m_env->Step();
    EXPECT_EQ(SentFor(0), std::vector<int32_t>{CAmanojakuSystem::NO_ANSWER});
    m_env->Step(30);
    EXPECT_EQ(SentFor(0).size(), 1u) << "sent once";
}

TEST_F(Amanojaku4P, TheOwnTouchPicksAPlaceAndTheHurryComesOnceAt180FramesLeft)
{
    Make({1, 2, 3, 3});
    TouchPlace(3);
    EXPECT_EQ(Sys()->GetSelectID(0), 3);
    m_env->Step(2);
    EXPECT_EQ(SentFor(0), std::vector<int32_t>{3});
    // Member 1 has not picked: its hurry reaction once from 180 frames left.
    m_mode->m_fSelectTimer = 181.5f;
    m_env->Step();
    auto hurries = [&] {
        int32_t n = 0;
        for (int32_t code : m_env->Codes(71)) {
            n += code == 3500 || code == 3510 || code == 3520 ? 1 : 0; // with its variant
        }
        return n;
    };
    EXPECT_EQ(hurries(), 0);
    m_env->Step(3);
    EXPECT_EQ(hurries(), 1);
    m_env->Step(10);
    EXPECT_EQ(hurries(), 1);
}

// The own pick is the place where a touch begins, in that frame: a touch that begins beside the
// board and slides onto a place picks nothing; a tap released at once picks its place.
TEST_F(Amanojaku4P, TheOwnTouchPicksThePlaceWhereItBegins)
{
    Make({1, 2, 3, 3}, 1, true);
    wztest::ScreenEnv& panel = m_env->Panels().Screen();
    const float x = float(QuizPack::FOURP_PLACE_X + QuizPack::FOURP_PLACE_DX + 20);
    const float y = float(QuizPack::FOURP_PLACE_Y + QuizPack::FOURP_PLACE_DY + 20);
    panel.Touch(x, 20.0f);
    m_env->Step(2);
    panel.MoveTouch(x, y);
    m_env->Step(3);
    panel.Release();
    m_env->Step(2);
    EXPECT_EQ(Sys()->GetSelectID(0), -1) << "slid onto place 3";
    panel.Touch(x, y);
    m_env->Step();
    panel.Release();
    m_env->Step(2);
    EXPECT_EQ(Sys()->GetSelectID(0), 3) << "a tap";
}

TEST_F(Amanojaku4P, ThePartyMasterAnswersForPlainCpusFrom240AndFakeHumansFrom420Frames)
{
    Make({1, 2, 3, 3});
    CpuParams cpu(m_env->Panels().Top(), {{78, 100}});
    m_env->Game().m_Seat[3].m_iFakeCpu = 1;
    // The frame of SELECT in which each CPU's answer went out (the selection countdown tells).
    std::array<int32_t, 4> at = {-1, -1, -1, -1};
    for (int32_t frame = 0; frame < 600 && (at[2] < 0 || at[3] < 0); frame++) {
        m_env->Step();
        for (int32_t m = 2; m < 4; m++) {
            if (at[size_t(m)] < 0 && m_mode->m_abCpuSent[m]) {
                at[size_t(m)] = int32_t(600.0f - m_mode->m_fSelectTimer + 0.5f);
            }
        }
    }
    ASSERT_GT(at[2], 0);
    ASSERT_GT(at[3], 0);
    EXPECT_GE(at[2], 240) << "a plain CPU not before 40 % of T";
    EXPECT_GE(at[3], 420) << "a CPU shown as a human not before 70 %";
    for (const auto& t : m_env->AnswerTimes()) {
        if (t.seat == 2) {
            EXPECT_EQ(t.centiseconds, at[2] * 100 / 77) << "plain: elapsed x 100 / 77";
        } else if (t.seat == 3) {
            EXPECT_EQ(t.centiseconds, at[3] * 100 / 60) << "shown as a human: x 100 / 60";
        }
    }
    EXPECT_EQ(SentFor(2).size(), 1u);
    EXPECT_EQ(SentFor(3).size(), 1u);
    EXPECT_TRUE(SentFor(1).empty()) << "a remote human is its own cabinet's";
}

} // namespace
