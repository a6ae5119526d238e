// pairtsumikasane_test.cpp -- the doubles stacking quiz frame by frame: both turn orders, the first
// answerer keeping a shared pick, the CPU partner, the CPU selections against the generator's own
// sequence, a wrong pick voiding its answerer, the points, two cabinets agreeing, checked messages
// and a tutorial that sends and scores nothing
#include "quiz/modes4p/doubles/pairtsumikasane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/tatou.h"
#include "quiz/submgr/pairsubmgr.h"
#include "tools/devdata/matchstagedata.h"

namespace {

using modes4ptest::FourEnv;

// The shared generator's recurrence, written out: the oracle of every seeded draw.
struct Lcg {
    uint64_t s;
    uint32_t Int(uint32_t n)
    {
        if (n == 0) {
            return 0;
        }
        s = s * 0x5851F42D4C957F2DULL + 1u;
        return uint32_t(s >> 32 & 0x7FFFFFFFu) % n;
    }
};

struct Cpu {
    int32_t miss1 = 100, miss2 = 100, picks1 = 1, picks2 = 1; // parameters 129-132
};

class PairTsumikasaneMode : public testing::Test {
protected:
    // Own member `own` with the given player types; turn 0: members 0 and 2 answer first.
    void Make(int32_t own = 0, std::array<int32_t, 4> types = {1, 2, 3, 3}, int32_t turn = 0, Cpu cpu = {},
              int32_t tutorial = 0)
    {
        m_mode = nullptr;
        m_cpu.reset();
        m_env.reset();
        m_env = std::make_unique<FourEnv>(own, types, own == 0 ? 1 : 0);
        m_env->Game().m_MyMemberNo = own;
        m_env->Game().m_DoublesTurn = turn;
        m_cpu = std::make_unique<modes4ptest::CpuParams>(
            m_env->Panels().Top(),
            std::map<int32_t, int32_t>{{129, cpu.miss1}, {130, cpu.miss2}, {131, cpu.picks1}, {132, cpu.picks2}});
        Game_SetGameType(7);
        QuizPack::Question q;
        q.texts[0] = "Q";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back({i < 6 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 33;
        m_env->SetQuizKind(33);
        for (int32_t& t : g_pGameParam->W_AnswerBaseTime_Tbl) {
            t = 1000; // 600 frames
        }
        QuizMgr_CreateSubObject(33);
        m_mode = new CQuizPairTsumikasane(m_env->Mode(), 1000000, 77, tutorial);
    }
    void StepTo(int32_t state, int limit = 4000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    // The n-th correct (or wrong) choice of the loaded question, -1 when none.
    int32_t Choice(bool correct, int32_t n = 0)
    {
        for (int32_t i = 0; i < m_mode->m_iChoiceCount; i++) {
            if (m_mode->ChoiceCorrect(i) == correct && n-- == 0) {
                return i;
            }
        }
        return -1;
    }
    int32_t Mask(std::initializer_list<int32_t> choices)
    {
        int32_t m = 0;
        for (int32_t c : choices) {
            EXPECT_GE(c, 0) << "no such choice";
            m |= c >= 0 ? 1 << c : 0;
        }
        return m;
    }
    // The own player decides a mask.
    void Own(int32_t mask)
    {
        m_mode->Panel()->Select(mask);
        m_mode->Panel()->m_bDecided = 1;
        m_env->Step();
    }
    // A remote member's cabinet decides a mask.
    void Remote(int32_t member, int32_t mask, int32_t time = 400)
    {
        m_env->Party().Quiz(member, PAIRTSUMI_MSG_DECIDED, mask, time);
        m_env->Step();
    }
    // Runs the answering of both turns: the own player and the remote partner decide when their
    // turns come; the CPU opponents are simulated. Returns the states in order.
    std::vector<int32_t> Answer(int32_t ownMask, int32_t partnerMask, int32_t until = PAIRTSUMI_REVEAL)
    {
        std::vector<int32_t> states;
        bool ownDone = false, partnerDone = false;
        for (int i = 0; i < 6000 && m_mode->GetState() != until; i++) {
            const int32_t s = m_mode->GetState();
            if (states.empty() || states.back() != s) {
                states.push_back(s);
            }
            if (s == PAIRTSUMI_OWN_ANSWER && !ownDone && m_mode->GetStateTime() > 5.0f) {
                ownDone = true;
                Own(ownMask);
                continue;
            }
            if (s == PAIRTSUMI_PARTNER_ANSWER && !partnerDone && m_mode->GetStateTime() > 5.0f) {
                partnerDone = true;
                Remote(1 - (m_env->Game().m_MyMemberNo & 1) + (m_env->Game().m_MyMemberNo & 2), partnerMask);
                continue;
            }
            m_env->Step();
        }
        states.push_back(m_mode->GetState());
        return states;
    }
    // Runs the question to its end.
    void Finish(int limit = 3000)
    {
        for (int i = 0; i < limit; i++) {
            m_env->Step();
        }
    }
    std::map<int32_t, int32_t> Points()
    {
        std::map<int32_t, int32_t> p;
        for (const auto& s : m_env->Scores()) {
            p[s.seat] += s.points;
        }
        return p;
    }

    modes4ptest::AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    std::unique_ptr<modes4ptest::CpuParams> m_cpu;
    CQuizPairTsumikasane* m_mode = nullptr;
};

TEST_F(PairTsumikasaneMode, BothTurnOrdersRunTheirStatesInOrder)
{
    struct Case {
        int32_t turn;
        std::vector<int32_t> states;
    };
    const Case cases[] = {
        {0, {272, 273, 274, 277, 275, 276, 278, 279}}, // the own player answers first
        {1, {272, 275, 276, 277, 273, 274, 278, 279}}, // the partner does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        Make(0, {1, 2, 3, 3}, c.turn);
        m_env->Step(); // the first request
        ASSERT_GE(Choice(true, 1), 0);
        std::vector<int32_t> states = Answer(Mask({Choice(true, 0)}), Mask({Choice(true, 1)}));
        EXPECT_EQ(states, c.states);
    }
}

TEST_F(PairTsumikasaneMode, TheFirstAnswererKeepsASharedPick)
{
    for (int32_t turn : {0, 1}) {
        SCOPED_TRACE(turn);
        Make(0, {1, 2, 3, 3}, turn);
        m_env->Step();
        const int32_t shared = Choice(true, 0), ownOnly = Choice(true, 1), partnerOnly = Choice(true, 2);
        Answer(Mask({shared, ownOnly}), Mask({shared, partnerOnly}));
        const int32_t ownMark = turn == 0 ? 1 : 2, partnerMark = 3 - ownMark;
        EXPECT_EQ(m_mode->m_aPick[0][shared], 1) << "the first answerer's";
        EXPECT_EQ(m_mode->m_aPick[0][ownOnly], ownMark);
        EXPECT_EQ(m_mode->m_aPick[0][partnerOnly], partnerMark);
    }
}

// The partner is a CPU: 120 frames into its time limit this cabinet picks for it, shows the pick on
// its panel and sends it as code 1 with the partner's member number.
TEST_F(PairTsumikasaneMode, ACpuPartnerAnswersAt120FramesAndIsSentOnItsBehalf)
{
    Make(0, {1, 3, 3, 3}, 1, Cpu{0, 0, 2, 2}); // the partner answers first, always right, two picks
    StepTo(PAIRTSUMI_PARTNER_ANSWER);
    m_env->Party().ClearSent();
    int frames = 0;
    auto sent = [&] {
        for (const QuizComm& q : m_env->Party().SentQuiz()) {
            if (q.m_Code == PAIRTSUMI_MSG_SIMULATED) {
                return true;
            }
        }
        return false;
    };
    while (!sent() && frames < 400) {
        m_env->Step();
        frames++;
    }
    // StepTo ran the state's first frame: the pick goes out on its 121st, the first past 120.
    EXPECT_EQ(frames + 1, 121);
    const int32_t mask = m_mode->MaskOf(0, 1);
    bool found = false;
    for (const QuizComm& q : m_env->Party().SentQuiz()) {
        if (q.m_Code == PAIRTSUMI_MSG_SIMULATED) {
            found = true;
            EXPECT_EQ(q.m_ValueA, mask);
            EXPECT_EQ(q.m_ValueB & 0xFF, 1);
        }
    }
    ASSERT_TRUE(found);
    // A fresh pick state draws 0 first: the lowest correct choice, then the rest by the draws.
    EXPECT_EQ(__builtin_popcount(uint32_t(mask)), m_mode->Partner()->m_iCpuPicks1);
    EXPECT_TRUE(mask >> Choice(true, 0) & 1);
    EXPECT_EQ(m_mode->Panel()->GetSelect(), mask);
    EXPECT_EQ(m_mode->Partner()->m_iPhase, 3);
    auto* partner = m_mode->Partner();
    EXPECT_GE(partner->m_iAnswerTime, 800) << "its time stays the one drawn at Setup";
    EXPECT_LT(partner->m_iAnswerTime, 1400);
}

// The seat draws against the recurrence: time, the two hit flags, the two pick counts and the
// reaction variant, in that order from the seat seed; the shared state as it was.
TEST_F(PairTsumikasaneMode, SeatDrawsFollowTheSeatSeed)
{
    struct Case {
        int32_t seed;
        Cpu cpu;
        bool fromFiles; // the CPU files the writer makes for the development data: 20, 30, 3, 2
    };
    // Pick counts above 4 read as 4 (the parameter file's bounds).
    const Case cases[] = {{77, {50, 50, 3, 4}, false},
                          {-5, {30, 70, 0, 10}, false},
                          {123456789, {100, 0, 1, 0}, false},
                          {0, {0, 100, 7, 2}, false},
                          {31, {20, 30, 3, 2}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Make(0, {1, 2, 3, 3}, 0, c.cpu);
        if (c.fromFiles) {
            m_cpu.reset();
            m_env->CpuParams({});
        }
        auto* m = static_cast<CQuizPairTsumikasaneMember*>(m_mode->Member(2));
        jbSetRandomSeed(4242);
        m->Setup(m_mode, 2, 2, 1, 0, c.seed);
        EXPECT_EQ(jbSetRandomSeed(0), 4242u);
        Lcg g{uint64_t(int64_t(c.seed))};
        EXPECT_EQ(m->m_iAnswerTime, 800 + int32_t(g.Int(600)));
        EXPECT_EQ(m->m_bCpuHit1, int32_t(g.Int(100)) >= c.cpu.miss1 ? 1 : 0);
        EXPECT_EQ(m->m_bCpuHit2, int32_t(g.Int(100)) >= c.cpu.miss2 ? 1 : 0);
        const int32_t largest1 = std::min(c.cpu.picks1, 4), largest2 = std::min(c.cpu.picks2, 4);
        EXPECT_EQ(m->m_iCpuPicks1, largest1 != 0 ? int32_t(g.Int(uint32_t(largest1))) + 1 : 1);
        EXPECT_EQ(m->m_iCpuPicks2, largest2 != 0 ? int32_t(g.Int(uint32_t(largest2))) + 1 : 1);
        EXPECT_EQ(m->m_iTurnVariant, int32_t(g.Int(3)));
        EXPECT_EQ(m->m_qCpuRandom, 0u);
    }
}

TEST_F(PairTsumikasaneMode, CpuPicksByCase)
{
    Make();
    StepTo(PAIRTSUMI_OWN_ANNOUNCE);
    std::vector<int32_t> right, wrong;
    for (int32_t i = 0; i < m_mode->m_iChoiceCount; i++) {
        (m_mode->ChoiceCorrect(i) ? right : wrong).push_back(i);
    }
    ASSERT_GE(right.size(), 3u);
    ASSERT_GE(wrong.size(), 3u);
    auto* m = static_cast<CQuizPairTsumikasaneMember*>(m_mode->Member(3));
    auto reset = [&](int32_t hit, int32_t picks) {
        for (int32_t& k : m_mode->m_aPick[1]) {
            k = 0;
        }
        m->m_qCpuRandom = 0;
        m->m_bCpuHit1 = m->m_bCpuHit2 = hit;
        m->m_iCpuPicks1 = m->m_iCpuPicks2 = picks;
    };
    auto marked = [&](int32_t mark) {
        std::set<int32_t> s;
        for (int32_t i = 0; i < m_mode->m_iChoiceCount; i++) {
            if (m_mode->m_aPick[1][i] == mark) {
                s.insert(i);
            }
        }
        return s;
    };
    auto count = [](const std::set<int32_t>& s, const std::vector<int32_t>& of) {
        return int32_t(std::count_if(of.begin(), of.end(), [&](int32_t c) { return s.count(c) != 0; }));
    };
    {
        SCOPED_TRACE("a fresh hit turn: the lowest correct candidate first, then by the recurrence");
        reset(1, 3);
        jbSetRandomSeed(99);
        m_mode->CpuPick(m, 1, 1);
        EXPECT_EQ(jbSetRandomSeed(0), 99u) << "the shared state as it was";
        // The list after each take: the taken place gets the last element.
        std::vector<int32_t> list = right;
        Lcg g{0};
        std::set<int32_t> expected;
        for (int k = 0; k < 3; k++) {
            const uint32_t r = g.Int(uint32_t(list.size()));
            expected.insert(list[r]);
            list[r] = list.back();
            list.pop_back();
        }
        EXPECT_TRUE(expected.count(right[0]));
        EXPECT_EQ(marked(1), expected);
        EXPECT_EQ(m->m_qCpuRandom, g.s) << "the pick state goes on from where it stopped";
    }
    {
        SCOPED_TRACE("a hit asked for more than the correct candidates");
        reset(1, 10);
        m_mode->CpuPick(m, 1, 1);
        EXPECT_EQ(marked(1), std::set<int32_t>(right.begin(), right.end()));
    }
    {
        SCOPED_TRACE("a first miss with several wrong candidates never takes them all");
        reset(0, 10);
        m_mode->CpuPick(m, 1, 1);
        const std::set<int32_t> s = marked(1);
        EXPECT_EQ(count(s, wrong), int32_t(wrong.size()) - 1);
        EXPECT_EQ(count(s, right), int32_t(right.size()));
    }
    {
        SCOPED_TRACE("a second miss with one wrong candidate left: it and up to n - 1 correct ones");
        reset(0, 3);
        for (size_t i = 1; i < wrong.size(); i++) {
            m_mode->m_aPick[1][wrong[i]] = 1; // the first answerer took every other wrong choice
        }
        m_mode->CpuPick(m, 1, 2);
        const std::set<int32_t> s = marked(2);
        EXPECT_TRUE(s.count(wrong[0]));
        EXPECT_EQ(count(s, right), 2);
        EXPECT_EQ(s.size(), 3u);
    }
    {
        SCOPED_TRACE("a second hit with no correct candidate left takes a wrong one");
        reset(1, 4);
        for (int32_t c : right) {
            m_mode->m_aPick[1][c] = 1;
        }
        m_mode->CpuPick(m, 1, 2);
        const std::set<int32_t> s = marked(2);
        EXPECT_EQ(s.size(), 1u);
        EXPECT_EQ(count(s, wrong), 1);
    }
}

// Three correct picks and one wrong, the wrong one at each place in choice order: the answerer's
// blocks stop at the wrong one and fall, the count is 0, and the next step waits 150 frames.
TEST_F(PairTsumikasaneMode, OneWrongPickVoidsTheAnswerer)
{
    for (int32_t at = 0; at < 4; at++) {
        SCOPED_TRACE(at);
        Make(0, {1, 2, 3, 3}, 0, Cpu{0, 0, 1, 1}); // the other pair picks one correct choice a turn
        m_env->Step();
        // Three correct choices and one wrong one, the wrong one `at` places into the picks.
        std::vector<int32_t> picks;
        for (int32_t i = 0, r = 0; i < m_mode->m_iChoiceCount && picks.size() < 4; i++) {
            const bool takeWrong = int32_t(picks.size()) == at;
            if (m_mode->ChoiceCorrect(i) != takeWrong && (takeWrong || r++ < 3)) {
                picks.push_back(i);
            }
        }
        ASSERT_EQ(picks.size(), 4u);
        int32_t mask = 0;
        for (int32_t c : picks) {
            mask |= 1 << c;
        }
        Answer(mask, 0);
        ASSERT_EQ(m_mode->GetState(), PAIRTSUMI_REVEAL);
        // The own answerer's steps: `at` correct ones 31 frames apart, then the wrong one.
        std::vector<int> stepFrames;
        int32_t sub = m_mode->m_iSubStep;
        for (int frame = 0; frame < 2000 && m_mode->GetState() == PAIRTSUMI_REVEAL; frame++) {
            m_env->Step();
            if (m_mode->m_iSubStep != sub) {
                sub = m_mode->m_iSubStep;
                stepFrames.push_back(frame);
            }
        }
        ASSERT_GE(stepFrames.size(), size_t(at + 2));
        for (int32_t k = 1; k <= at; k++) {
            EXPECT_EQ(stepFrames[size_t(k)] - stepFrames[size_t(k - 1)], 31) << "step " << k;
        }
        EXPECT_EQ(stepFrames[size_t(at + 1)] - stepFrames[size_t(at)], 151) << "after the wrong one";
        EXPECT_EQ(m_mode->m_aFinal[0][0], 0);
        EXPECT_EQ(m_mode->m_aCorrectShown[0], at) << "revealed up to the wrong one";
        EXPECT_EQ(m_mode->m_aDrop[0][0], 4) << "all its blocks fall, revealed or not";
        for (int32_t c : picks) {
            EXPECT_EQ(m_mode->m_aPick[0][c], -1) << "voided";
        }
    }
}

// Points by outcome: the winners 5 each and 5 more for every answerer with a count; a tie nothing.
// The opponents are CPUs: parameters 129/130 at 100 always miss, at 0 always hit (one pick each).
TEST_F(PairTsumikasaneMode, WinsTiesAndBonusesScore)
{
    struct Case {
        const char* name;
        int32_t cpuMiss;
        int32_t ownRight, partnerRight; // 1: a correct pick, 0: a wrong one
        std::array<int32_t, 4> points;
    };
    const Case cases[] = {
        {"both answerers count", 100, 1, 1, {10, 10, 0, 0}},
        {"the partner voided", 100, 1, 0, {10, 5, 0, 0}},
        {"nothing stands anywhere", 100, 0, 0, {0, 0, 0, 0}},
        {"the other pair wins", 0, 1, 0, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(0, {1, 2, 3, 3}, 0, Cpu{c.cpuMiss, c.cpuMiss, 1, 1});
        m_env->Step();
        const int32_t own = Choice(c.ownRight != 0, 0), partner = Choice(c.partnerRight != 0, 1);
        Answer(Mask({own}), Mask({partner}));
        m_env->ClearScores();
        Finish();
        std::array<int32_t, 4> got{};
        for (const auto& [seat, p] : Points()) {
            got[size_t(seat)] = p;
        }
        EXPECT_EQ(got, c.points);
        for (const auto& s : m_env->Scores()) {
            EXPECT_TRUE((s.effect == 0 && s.display == 1) || (s.effect == -1 && s.display == 0))
                << "the win's 5 shown, the bonus's not";
        }
    }
}

TEST_F(PairTsumikasaneMode, AnswerTimesStatisticsAndThePlayLog)
{
    Make(0, {1, 2, 3, 3}, 0, Cpu{100, 100, 1, 1});
    m_env->Step();
    CPlayerData* data = Game_GetMyPlayerData();
    ASSERT_NE(data, nullptr);
    DoublesQuizPlayData& stats = data->m_ServData.m_Doubles[33 - 32];
    const int64_t picks = stats.KindNum[0].Value, hits = stats.KindNum[1].Value;
    const int32_t own = Choice(true, 0);
    // The own time runs out with one pick on the panel.
    for (int i = 0; i < 3000 && m_mode->GetState() != PAIRTSUMI_OWN_ANSWER; i++) {
        m_env->Step();
    }
    m_mode->Panel()->Select(Mask({own}));
    m_mode->m_fTimeLeft = 0.0f;
    Answer(0, Mask({Choice(true, 1)}));
    Finish();
    bool ownTime = false;
    for (const auto& t : m_env->AnswerTimes()) {
        ownTime = ownTime || (t.seat == 0 && t.centiseconds == PAIRTSUMI_TIMEOUT_TIME);
    }
    EXPECT_TRUE(ownTime);
    for (const auto& t : m_env->AnswerTimes()) {
        EXPECT_NE(t.seat, 1) << "a remote human reports its own time";
    }
    // Both answerers' selections and correct selections of the own pair (one and one each).
    EXPECT_EQ(stats.KindNum[0].Value - picks, 2);
    EXPECT_EQ(stats.KindNum[1].Value - hits, 2);
    const std::vector<std::string> lines = m_env->BookLines();
    EXPECT_EQ(m_env->Count(lines, "-R 0,0,1,1,1"), 1);
    EXPECT_EQ(m_env->Count(lines, "-R 1,1,0,1,1"), 1);
}

// Opponents of one human and one CPU: the turn ends wait (no time-out) until the human's cabinet
// has sent the human's decision and then the CPU's selection on its behalf.
TEST_F(PairTsumikasaneMode, TurnEndsWaitForTheRemoteOpponentsCabinet)
{
    Make(0, {1, 2, 2, 3}, 0);
    m_env->Step();
    const int32_t right = Choice(true, 0), wrong = Choice(false, 0);
    Answer(Mask({right}), 0, PAIRTSUMI_FIRST_END);
    m_env->Step(1200);
    EXPECT_EQ(m_mode->GetState(), PAIRTSUMI_FIRST_END) << "member 2 has not decided";
    Remote(2, Mask({wrong}));
    m_env->Step(2);
    EXPECT_EQ(m_mode->GetState(), PAIRTSUMI_PARTNER_ANNOUNCE);
    EXPECT_EQ(m_mode->m_aPick[1][wrong], 1);
    Answer(0, Mask({Choice(true, 1)}), PAIRTSUMI_SECOND_END);
    m_env->Step(1200);
    EXPECT_EQ(m_mode->GetState(), PAIRTSUMI_SECOND_END) << "member 3, member 2's CPU partner, is not known";
    m_env->Party().Quiz(2, PAIRTSUMI_MSG_SIMULATED, Mask({right}), 3);
    m_env->Step(3); // heard, seen by the state, the next state
    EXPECT_EQ(m_mode->GetState(), PAIRTSUMI_REVEAL);
    EXPECT_EQ(m_mode->m_aPick[1][right], 2);
}

// The hurry reaction comes once, past 75 % of the answer time, and the turn ends with 4600
// instead of 4400.
TEST_F(PairTsumikasaneMode, TheHurryReactionComesOnceAndChangesTheTurnOver)
{
    Make(0, {1, 2, 3, 3}, 0);
    StepTo(PAIRTSUMI_OWN_ANSWER);
    const int32_t variant = m_mode->Own()->m_iTurnVariant;
    m_env->Step(449); // 450 of 600 frames: not past yet
    auto count = [&](int32_t code) {
        const std::vector<int32_t> codes = m_env->Codes(70);
        return std::count(codes.begin(), codes.end(), code);
    };
    const int32_t hurry = 3200 + 10 * variant;
    EXPECT_EQ(count(hurry), 0);
    m_env->Step(100);
    EXPECT_EQ(count(hurry), 1);
    Own(Mask({Choice(true, 0)}));
    m_env->Step();
    EXPECT_EQ(count(hurry), 1);
    EXPECT_EQ(count(4600), 1);
    EXPECT_EQ(count(4400), 0);
}

// Event 1 adds a time of any sign to a running limit (1/100 s into frames); nothing without one.
TEST_F(PairTsumikasaneMode, ATimeEventAddsAnyTimeToARunningLimit)
{
    Make();
    StepTo(PAIRTSUMI_OWN_ANSWER);
    const std::pair<int32_t, float> cases[] = {{100, 60.0f}, {-50, -30.0f}, {0, 0.0f}};
    for (const auto& [centiseconds, frames] : cases) {
        const float before = m_mode->m_fTimeLeft;
        EXPECT_EQ(m_mode->OnEvent(1, centiseconds, 0), 0);
        EXPECT_FLOAT_EQ(m_mode->m_fTimeLeft - before, frames) << centiseconds;
    }
    m_mode->StopTimeLimit();
    const float stopped = m_mode->m_fTimeLeft;
    m_mode->OnEvent(1, 100, 0);
    EXPECT_FLOAT_EQ(m_mode->m_fTimeLeft, stopped);
}

// The cabinets of members 0 and 1 against two CPUs: each hears the other's decision; both reach
// the same marks, CPU picks and points.
TEST_F(PairTsumikasaneMode, TwoCabinetsAgree)
{
    struct Outcome {
        std::vector<int32_t> marks;
        std::map<int32_t, int32_t> points;
    };
    std::vector<Outcome> outcomes;
    for (int32_t own : {0, 1}) {
        SCOPED_TRACE(own);
        std::array<int32_t, 4> types = {2, 2, 3, 3};
        types[size_t(own)] = 1;
        Make(own, types, 0, Cpu{50, 50, 3, 3});
        m_env->Step();
        const int32_t first = Mask({Choice(true, 0), Choice(false, 0)});
        const int32_t second = Mask({Choice(true, 1), Choice(true, 2)});
        // Member 0 answers first on both cabinets.
        Answer(own == 0 ? first : second, own == 0 ? second : first);
        m_env->ClearScores();
        Outcome o;
        for (int32_t pair = 0; pair < 2; pair++) {
            for (int32_t i = 0; i < m_mode->m_iChoiceCount; i++) {
                o.marks.push_back(m_mode->m_aPick[pair][i]);
            }
        }
        Finish();
        o.points = Points();
        outcomes.push_back(o);
    }
    EXPECT_EQ(outcomes[0].marks, outcomes[1].marks);
    EXPECT_EQ(outcomes[0].points, outcomes[1].points);
    EXPECT_FALSE(outcomes[0].points.empty()) << "the question was scored";
}

// Four human cabinets, seen from members 0 and 2 (different pairs; members 0 and 2 answer first):
// each hears the other three's decisions and reaches the same counts and points.
TEST_F(PairTsumikasaneMode, TwoCabinetsOfDifferentPairsAgree)
{
    std::vector<std::array<int32_t, 4>> finals;
    std::vector<std::map<int32_t, int32_t>> points;
    for (int32_t own : {0, 2}) {
        SCOPED_TRACE(own);
        std::array<int32_t, 4> types = {2, 2, 2, 2};
        types[size_t(own)] = 1;
        Make(own, types, 0);
        m_env->Step();
        ASSERT_GE(Choice(true, 4), 0);
        // Member 1 shares member 0's first pick (it stays member 0's); member 2 has a wrong one.
        const int32_t masks[4] = {Mask({Choice(true, 0), Choice(true, 1)}), Mask({Choice(true, 0), Choice(true, 2)}),
                                  Mask({Choice(true, 3), Choice(false, 0)}), Mask({Choice(true, 4)})};
        const int32_t partner = own ^ 1, oppFirst = own ^ 2, oppSecond = oppFirst ^ 1;
        bool ownDone = false, partnerDone = false;
        for (int i = 0; i < 6000 && m_mode->GetState() != PAIRTSUMI_REVEAL; i++) {
            const int32_t s = m_mode->GetState();
            if (s == PAIRTSUMI_OWN_ANSWER && !ownDone && m_mode->GetStateTime() > 5.0f) {
                ownDone = true;
                m_env->Party().Quiz(oppFirst, PAIRTSUMI_MSG_DECIDED, masks[oppFirst], 300);
                m_env->Step();
                Own(masks[own]);
            } else if (s == PAIRTSUMI_PARTNER_ANSWER && !partnerDone && m_mode->GetStateTime() > 5.0f) {
                partnerDone = true;
                m_env->Party().Quiz(oppSecond, PAIRTSUMI_MSG_DECIDED, masks[oppSecond], 500);
                m_env->Step();
                Remote(partner, masks[partner], 450);
            } else {
                m_env->Step();
            }
        }
        ASSERT_EQ(m_mode->GetState(), PAIRTSUMI_REVEAL);
        m_env->ClearScores();
        Finish();
        std::array<int32_t, 4> f{};
        for (int32_t m = 0; m < 4; m++) {
            const CQuiz4PMember* c = m_mode->Member(m);
            f[size_t(m)] = m_mode->m_aFinal[m_mode->PairOf(c)][m_mode->IsFirst(c) ? 0 : 1];
        }
        finals.push_back(f);
        points.push_back(Points());
    }
    EXPECT_EQ(finals[0], (std::array<int32_t, 4>{2, 1, 0, 1}));
    EXPECT_EQ(finals[1], finals[0]);
    EXPECT_EQ(points[0], (std::map<int32_t, int32_t>{{0, 10}, {1, 10}}));
    EXPECT_EQ(points[1], points[0]);
}

TEST_F(PairTsumikasaneMode, ReceivedMessagesAreChecked)
{
    Make(0, {1, 2, 2, 2}, 0);
    StepTo(PAIRTSUMI_OWN_ANSWER);
    QuizComm m;
    auto apply = [&](int32_t sender, int32_t code, int32_t a, int32_t b) {
        m.m_Sender = uint8_t(sender);
        m.m_Code = uint8_t(code);
        m.m_ValueA = a;
        m.m_ValueB = b;
        m_mode->ApplyMessage(m);
    };
    // The partner's pointer: a choice of the board or nothing.
    for (int32_t hint : {0xFF, 10, 200, 0x7F}) {
        apply(1, PAIRTSUMI_MSG_HINT, hint, 0);
        EXPECT_EQ(m_mode->m_iPartnerHint, -1) << hint;
    }
    apply(2, PAIRTSUMI_MSG_HINT, 3, 0);
    EXPECT_EQ(m_mode->m_iPartnerHint, -1) << "only the partner points";
    apply(1, PAIRTSUMI_MSG_HINT, 3, 0);
    EXPECT_EQ(m_mode->m_iPartnerHint, 3);
    // A simulated seat's selection: a member of the party other than this cabinet's own.
    for (int32_t member : {4, 0xFF, 0x80, 0}) {
        apply(1, PAIRTSUMI_MSG_SIMULATED, 0x3FF, member);
    }
    apply(0, PAIRTSUMI_MSG_DECIDED, 0x3FF, 0);
    apply(7, PAIRTSUMI_MSG_DECIDED, 0x3FF, 0);
    for (int32_t i = 0; i < PAIRTSUMI_CHOICES; i++) {
        EXPECT_EQ(m_mode->m_aPick[0][i], 0) << i;
        EXPECT_EQ(m_mode->m_aPick[1][i], 0) << i;
    }
    EXPECT_NE(m_mode->Own()->m_iPhase, 3);
    // A good one: member 3 (second answerer) simulated by member 2's cabinet; bits beyond the
    // board stay off it.
    apply(2, PAIRTSUMI_MSG_SIMULATED, -1, 3);
    EXPECT_EQ(m_mode->Member(3)->m_iPhase, 3);
    for (int32_t i = 0; i < PAIRTSUMI_CHOICES; i++) {
        EXPECT_EQ(m_mode->m_aPick[1][i], i < m_mode->m_iChoiceCount ? 2 : 0) << i;
    }
    // The running selection only while the partner answers.
    m_mode->Panel()->Select(0);
    apply(1, PAIRTSUMI_MSG_RUNNING, 0x3, 0);
    EXPECT_EQ(m_mode->Panel()->GetSelect(), 0);
}

TEST_F(PairTsumikasaneMode, ChoiceCountsAreCutToTheBoard)
{
    const std::pair<int32_t, int32_t> cases[] = {{8, 8}, {10, 10}, {12, 10}, {32, 10}, {0, 0}};
    Make();
    m_env->Step();
    for (const auto& [n, held] : cases) {
        SCOPED_TRACE(n);
        m_mode->Panel()->m_Question.SetChoiceCount(n);
        m_mode->TakeChoiceCount();
        EXPECT_EQ(m_mode->m_iChoiceCount, held);
        QuizComm m;
        m.m_Sender = 2;
        m.m_Code = PAIRTSUMI_MSG_DECIDED;
        m.m_ValueA = -1;
        m_mode->ApplyMessage(m); // every bit set: only the board's choices are marked
        for (int32_t i = 0; i < PAIRTSUMI_CHOICES; i++) {
            EXPECT_EQ(m_mode->m_aPick[1][i] != 0, i < held) << i;
            m_mode->m_aPick[1][i] = 0;
        }
    }
}

// The development data's banks (our writer's) hold every animation the board and the sign name.
TEST_F(PairTsumikasaneMode, TheBoardAndTheSignFindTheirAnimations)
{
    Make();
    wzbank::Drive drive;
    wzdev::AddMatchStagingBanks(&drive);
    m_env->Panels().UseBanks(drive);
    // Made anew over the loaded banks.
    m_mode->Kill();
    QuizMgr_CreateSubObject(33);
    m_mode = new CQuizPairTsumikasane(m_env->Mode(), 1000000, 77, 0);
    for (int32_t i = 0; i < 85; i++) {
        EXPECT_GT(m_mode->m_Layout.GetSprite(i)->GetClipLength(), 0) << "item " << i;
    }
    auto* sign = dynamic_cast<CPairTsumikasaneSubMgr*>(m_env->Panels().Mgr()->m_pSubMgr);
    ASSERT_NE(sign, nullptr);
    EXPECT_GT(sign->m_TurnSprite.GetClipLength(), 0);
    // The stacks of the first turn: the own pair's blocks on the stack anchor, 40 apart.
    m_env->Step();
    ASSERT_GE(Choice(true, 1), 0);
    Answer(Mask({Choice(true, 0), Choice(true, 1)}), 0, PAIRTSUMI_PARTNER_ANNOUNCE);
    CSprite* block = m_mode->m_Layout.GetSprite(23);
    EXPECT_TRUE(block->IsVisible()) << "the second own block";
    jbMatrix m;
    block->GetMatrix(&m);
    EXPECT_FLOAT_EQ(m.m[13], -40.0f);
}

TEST_F(PairTsumikasaneMode, ATutorialSendsAndScoresNothing)
{
    tuttest::Run(1, 33);
    Make(0, {1, 2, 3, 3}, 0, {}, 1);
    std::vector<int32_t> states;
    for (int i = 0; i < 6000; i++) {
        if (states.empty() || states.back() != m_mode->GetState()) {
            states.push_back(m_mode->GetState());
        }
        m_env->Step();
    }
    EXPECT_EQ(states, (std::vector<int32_t>{0, 282, 283, 284, 285, 286}));
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
    EXPECT_TRUE(m_env->Scores().empty());
    // The scripted picks: own pair 5 and 7 first, 0, 1 and 3 second; the other pair 5, then 0, 1, 6, 9.
    EXPECT_EQ(m_mode->m_aPickCopy[0][5], 1);
    EXPECT_EQ(m_mode->m_aPickCopy[1][9], 2);
    tuttest::Run(0, 0);
}

} // namespace
