// quizbase_test.cpp -- the quiz-mode base frame by frame: state requests and their lock, the
// answer-timing steps, the time limit's warnings and display, the judge effects by code, the
// answer time and typing rate of the quiz kind, the sequence time-out and the answer exchange
#include "quiz/modes/quizbase.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/gamemgr_testing.h"

#include <cstring>
#include <string>
#include <vector>

#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/partysession_testing.h"
#include "gameparam/gameparam.h"
#include "netcmd/netport.h"
#include "player/playerdata.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/panels/panels_testing.h"

namespace {

using paneltest::PanelEnv;

// A mode that logs its state slots; InitState of a state in m_chain requests the next one.
class LogMode : public CQuizBase {
public:
    explicit LogMode(PnTask* parent, int32_t tutorial = 0) : CQuizBase(parent, 1000000, 77, tutorial) {}
    void InitState() override
    {
        // The number logged is what GetState gives inside the slot, so the log also shows when the
        // id changes: a switch from 3 to 6 must give "exit 3" and then "init 6".
        log.push_back("init " + std::to_string(GetState()));
        // The chained request is made while the base is still switching states, which is the case
        // the lock test needs. The -1 in chainFrom matches none of the state ids and leaves
        // chaining off.
        if (GetState() == chainFrom) {
            RequestState(chainTo, 0);
        }
    }
    void UpdateState() override
    {
        // The state time is cut to whole frames, so "at 0" marks the first update after a state
        // was entered or restarted.
        log.push_back("update " + std::to_string(GetState()) + " at " + std::to_string(int(GetStateTime())));
        // The order of the conditions matters: UpdateAnswerTiming runs only when timing is set,
        // and it goes on being called after it has reported its end. Testing timingDoneAt last
        // keeps the first such frame.
        if (timing && UpdateAnswerTiming() && timingDoneAt < 0) {
            timingDoneAt = frame;
        }
        // Counted after the check, so timingDoneAt is a zero-based index: the value 234 means the
        // 235th update.
        frame++;
    }
    void ExitState() override { log.push_back("exit " + std::to_string(GetState())); }
    std::vector<std::string> log;
    int32_t chainFrom = -1, chainTo = 0;
    bool timing = false;
    int32_t frame = 0, timingDoneAt = -1;
};

// A panel whose input is done with a fixed selection; it keeps what another cabinet sent.
class FixedPanel : public CAnswerPanel {
public:
    using CAnswerPanel::CAnswerPanel;
    int32_t IsInputDone() override { return 1; }
    int32_t Judge() override { return JUDGE_OPEN; }
    // SendAnswer is expected to put this 2 into the third word of the display record.
    int32_t GetSelect() override { return 2; }
    void Select(int32_t) override {}
    // Stored instead of applied, so a test can count the answers that ReceiveAnswer let through
    // and see their values.
    void SetRemoteSelect(int32_t s) override { remote.push_back(s); }
    void CpuSelect() override {}
    // Logs the call and still hands it to the base panel, so the caller gets the base's return
    // value.
    int32_t Command(int32_t code, int32_t a, int32_t b) override
    {
        commands.push_back({code, a, b});
        return CAnswerPanel::Command(code, a, b);
    }
    std::vector<int32_t> remote;
    std::vector<std::vector<int32_t>> commands;
};

// Sets up a human rival and a one-against-one match for each test. Tests that need game parameters
// allocate g_pGameParam themselves, and TearDown frees it.
class QuizBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        m_env.Rival().m_iPlayerType = 2; // a human at the rival cabinet
    }
    void TearDown() override
    {
        // The match goes first, while m_env still exists, since members are destroyed only after
        // TearDown. Deleting g_pGameParam is harmless in tests that left it null, and resetting it
        // keeps a freed pointer from reaching the next test.
        m_mgr.reset();
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    PanelEnv m_env;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr; // a one-against-one match exists
};

// Requests are only noted until the next step. Unlocked ones overwrite each other, while a locked
// one refuses later requests, locked or not, until it has been applied.
TEST_F(QuizBaseTest, StateRequestsFollowTheLockRule)
{
    auto* m = new LogMode(m_env.Mode());
    m->RequestState(1, 0);
    m->RequestState(2, 0);
    m_env.Step();
    EXPECT_EQ(m->GetState(), 2) << "of two unlocked requests the second";
    m->RequestState(3, 1);
    m->RequestState(4, 0);
    m->RequestState(5, 1);
    m_env.Step();
    EXPECT_EQ(m->GetState(), 3) << "the first locked request wins";

    m->chainFrom = 6;
    m->chainTo = 7;
    // Accepted although the last applied request, for state 3, was locked: the lock ends with the
    // switch it protected.
    m->RequestState(6, 0);
    m->log.clear();
    m_env.Step();
    EXPECT_EQ(m->GetState(), 6);
    m_env.Step();
    EXPECT_EQ(m->GetState(), 7) << "a request in InitState applies a frame later";
    EXPECT_EQ(m->log,
              (std::vector<std::string>{"exit 3", "init 6", "update 6 at 0", "exit 6", "init 7", "update 7 at 0"}));

    // Lets the time of state 7 run past 0, so that "update 7 at 0" after the next request proves
    // that the state time was reset.
    m_env.Step(3);
    m->log.clear();
    m->RequestState(7, 0);
    m_env.Step();
    EXPECT_EQ(m->log, (std::vector<std::string>{"exit 7", "init 7", "update 7 at 0"}))
        << "the current state again restarts it";
}

TEST_F(QuizBaseTest, AnswerTimingEndsAfter234Frames)
{
    auto* m = new LogMode(m_env.Mode());
    m->RequestState(1, 0);
    m->timing = true;
    m_env.Step(240);
    // Four spans add up to 234 frames; the 240 steps above leave a few frames to spare, so a late
    // end would show as a larger number and not as -1.
    EXPECT_EQ(m->timingDoneAt, 54 + 54 + 54 + 72);
}

TEST_F(QuizBaseTest, A600FrameLimitWarnsSixTimesAndShowsItsTime)
{
    auto* m = new LogMode(m_env.Mode());
    auto* panel = new FixedPanel(m);
    // The panel has to be attached before StartTimeLimit, which tells it the limit through
    // ANSCMD_TIME.
    m->m_pPanel = panel;
    m->StartTimeLimit(600.0f, 1, 1, -1);
    EXPECT_EQ(panel->commands.back(), (std::vector<int32_t>{ANSCMD_TIME, 600, 0}));
    EXPECT_EQ(m_env.Played("se/12_Countdown_Long.adx").size(), 1u);
    std::vector<int32_t> warnedAt;
    // Runs 20 frames past the limit, so a warning after time-up would add a negative entry to
    // warnedAt.
    for (int32_t frame = 1; frame <= 620; frame++) {
        const size_t before = m_env.Played("se/LastCount.adx").size();
        // Emptied before every step, so the two requests checked at frame 1 come from that step
        // alone.
        PanelEnv::Requests().clear();
        m_env.Step();
        if (m_env.Played("se/LastCount.adx").size() > before) {
            // The frames left after this step: a warning at step 421 is noted as 179, the first
            // value below 180.
            warnedAt.push_back(600 - frame);
        }
        if (frame == 1) {
            ASSERT_EQ(PanelEnv::Requests().size(), 2u);
            EXPECT_EQ(PanelEnv::Requests()[1].slot, 68);
            // 599 frames at 60 per second are 9.983 s, shown as 998 because the fraction is
            // dropped.
            EXPECT_EQ(PanelEnv::Requests()[1].data[0], 998) << "599 frames in 1/100 s";
            // The request carries the address of the gauge record, not the ratio itself, so the
            // number is turned back into a pointer before reading.
            const auto* gauge = reinterpret_cast<const QuizTimerGauge*>(intptr_t(PanelEnv::Requests()[0].data[0]));
            EXPECT_FLOAT_EQ(gauge->ratio, 599.0f / 600.0f);
        }
    }
    // The remaining frames when each warning sounded: just below 180, 120, 60, 45, 30, 15.
    EXPECT_EQ(warnedAt, (std::vector<int32_t>{179, 119, 59, 44, 29, 14}));
    const SoundPlayCall warn = m_env.Played("se/LastCount.adx")[0];
    // Row and column are folded into one number: row 2, column 295 gives 2295.
    EXPECT_EQ(warn.row * 1000 + warn.column, 2295);
    EXPECT_FLOAT_EQ(warn.pan, 512.0f);
    EXPECT_EQ(m->IsTimeUp(), 1);
}

TEST_F(QuizBaseTest, PlayerTimesAddToALimitAndCountDown)
{
    auto* m = new LogMode(m_env.Mode());
    // Set before StartTimeLimit, which adds the time of the player it is given: 100 + 30 = 130
    // frames.
    m->m_fPlayerTime[0] = 30.0f;
    m->StartTimeLimit(100.0f, 0, 0, 0);
    EXPECT_FLOAT_EQ(m->m_fTimeLeft, 130.0f);
    EXPECT_FLOAT_EQ(m->m_fTimeTotal, 130.0f);
    m_env.Step(110);
    // 130 - 110 leaves 20 frames, less than the player's 30, so the stored time has come down to
    // 20.
    EXPECT_FLOAT_EQ(m->m_fPlayerTime[0], 20.0f) << "the player's time follows the remaining time down";
    m->StartTimeLimit(100.0f, 0, 0, -1);
    EXPECT_FLOAT_EQ(m->m_fTimeLeft, 100.0f) << "no player, nothing added";
    // On a full limit the refill changes nothing; the second one, ten frames later, brings 90 back
    // to 100.
    m->OnEvent(1, 0, 0);
    m_env.Step(10);
    m->OnEvent(1, 0, 0);
    EXPECT_FLOAT_EQ(m->m_fTimeLeft, 100.0f) << "event 1 with 0 refills to the total";
    // The argument is in 1/100 s: 50 is half a second, or 30 frames. The sum of 130 may exceed the
    // 100 frames the limit started with.
    m->OnEvent(1, 50, 0);
    EXPECT_FLOAT_EQ(m->m_fTimeLeft, 130.0f) << "0.5 s more";
    // Stopping keeps the remaining time, so 130 is still there to compare after the ignored event.
    m->StopTimeLimit();
    m->OnEvent(1, 0, 0);
    EXPECT_FLOAT_EQ(m->m_fTimeLeft, 130.0f) << "a stopped limit ignores it";
}

struct Heard {
    std::string path;
    int32_t row, column;
    bool operator==(const Heard& o) const { return path == o.path && row == o.row && column == o.column; }
};
// Lets gtest print a mismatch as path and row/column. It has to stay in the namespace of Heard for
// argument-dependent lookup to find it.
std::ostream& operator<<(std::ostream& os, const Heard& h) { return os << h.path << " " << h.row << "/" << h.column; }

TEST_F(QuizBaseTest, JudgeEffectsByCode)
{
    enum G { J, M, T };
    const Heard joy = {"se/09_Yorokobi.adx", 2, 10}, sorry = {"se/11_Zannen.adx", 2, 12};
    // One row per effect code: the sprite group and index, the clip it starts, the clip queued
    // after it (-1 for none) and the sounds in order. An empty training list is only read for
    // codes 0-3; later codes are held to the first list in all sequences.
    struct Case {
        int32_t code;
        G group;
        int32_t sprite, clip, next;
        std::vector<Heard> sounds;   // outside training
        std::vector<Heard> training; // in sequences 20 and 37
    } cases[] = {
        {0, J, 0, 0, -1, {{"se/08_Seikai.adx", 2, 8}, joy}, {{"se/08_Seikai.adx", 2, 8}}},
        {1, J, 1, 0, -1, {{"se/10_Fuseikai.adx", 2, 11}, sorry}, {{"se/10_Fuseikai.adx", 2, 11}}},
        {2, J, 0, 1, -1, {{"se/475_kanji_correct.adx", 2, 127}, joy}, {{"se/475_kanji_correct.adx", 2, 127}}},
        {3, J, 1, 1, -1, {{"se/10_Fuseikai.adx", 2, 11}, sorry}, {{"se/10_Fuseikai.adx", 2, 11}}},
        {4, J, 2, 0, -1, {{"se/timeout.adx", 2, 510}, sorry}, {{"se/timeout.adx", 2, 510}, sorry}},
        {5, J, 5, 0, -1, {joy, {"system_mirk/mirk_000000039.adx", 3, 1311}}, {}},
        {6, J, 6, 0, -1, {sorry, {"system_mirk/mirk_000000040.adx", 3, 1312}}, {}},
        {7, J, 3, 0, 2, {{"system_mirk/200000082.adx", 3, 82}}, {}},
        {8, J, 4, 0, 2, {{"system_mirk/200000083.adx", 3, 83}}, {}},
        {9, J, 9, 0, -1, {{"se/Draw.adx", 2, 234}, {"system_mirk/mirk_000000062.adx", 3, 1323}}, {}},
        {10, M, 0, 0, 2, {{"se/Move_To.adx", 2, 314}, {"system_mirk/mirk_000000058.adx", 3, 1320}}, {}},
        {11, M, 0, 1, -1, {}, {}},
        {12, M, 1, 0, 2, {{"se/Move_From.adx", 2, 313}, {"system_mirk/mirk_000000059.adx", 3, 1321}}, {}},
        {13, M, 1, 1, -1, {}, {}},
        {14, M, 2, 0, 2, {{"se/Move_To.adx", 2, 314}, {"system_mirk/mirk_000000058.adx", 3, 1320}}, {}},
        {15, M, 2, 1, -1, {}, {}},
        {16, M, 3, 0, 2, {{"se/Move_From.adx", 2, 313}, {"system_mirk/mirk_000000059.adx", 3, 1321}}, {}},
        {17, M, 3, 1, -1, {}, {}},
        {18, T, 0, 0, 2, {}, {}},
        {19, T, 0, 1, -1, {}, {}},
        {20, J, 11, 0, 2, {{"se/349_bonus.adx", 2, 34}}, {}},
        {21, J, 12, 0, 2, {}, {}},
        {22, J, 14, 0, 2, {}, {}},
        {23, J, 18, 0, 2, {}, {}},
    };
    m_env.Mgr()->m_iQuizKind = 0;
    for (int32_t sequence : {0, 20, 37}) {
        m_env.Game().m_Sequence = sequence;
        for (const Case& c : cases) {
            // A new mode per case, so that clips and visibility left by one code cannot pass for
            // the result of the next.
            auto* m = new LogMode(m_env.Mode());
            // A running limit gives code 4 something to stop and empty.
            m->StartTimeLimit(300.0f, 0, 0, -1);
            // Cleared after the mode and its limit are set up, so only the sounds of the effect
            // are compared.
            m_env.Screen().Sounds().Clear();
            // For codes 22 and 23 this argument is the seat, whose position is checked below; for
            // the others 0 asks to show the mark, not to close it.
            const int32_t a = c.code >= 22 ? 1 : 0;
            m->PlayJudgeEffect(c.code, a, 0, 0);
            std::vector<Heard> heard;
            for (const SoundPlayCall& s : m_env.Screen().Sounds().Calls()) {
                heard.push_back({s.path, s.row, s.column});
            }
            const bool training = sequence != 0;
            // Sequences 20 and 37 only drop the jingles of codes 0-3.
            const std::vector<Heard>& want = training && c.code <= 3 ? c.training : c.sounds;
            EXPECT_EQ(heard, want) << "code " << c.code << " sequence " << sequence;
            CSpriteGroup& g = c.group == J ? m->m_JudgeGroup : c.group == M ? m->m_MoveGroup : m->m_ThirdGroup;
            const CSprite* s = g.GetSprite(c.sprite);
            ASSERT_NE(s, nullptr) << c.code;
            // Row 22's prompt is made hidden: closing it before it was shown leaves it so.
            EXPECT_EQ(s->IsVisible(), c.code == 19 ? 0 : 1) << c.code;
            EXPECT_EQ(s->GetClip(), c.clip) << c.code;
            EXPECT_EQ(s->GetNextClip(), c.next) << c.code;
            if (c.code == 4) {
                EXPECT_EQ(m->m_iTimeRunning, 0);
                EXPECT_FLOAT_EQ(m->m_fTimeLeft, 0.0f) << "time-up empties the gauge";
            }
            if (c.code == 22 || c.code == 23) {
                jbMatrix mat;
                // Elements 12 and 13 of the matrix are the translation and element 0 is the
                // horizontal scale, which is 0.8 for code 23.
                s->GetMatrix(&mat);
                EXPECT_FLOAT_EQ(mat.m[12], 382.0f) << "over seat 1";
                EXPECT_FLOAT_EQ(mat.m[13], 420.0f);
                EXPECT_FLOAT_EQ(mat.m[0], c.code == 23 ? 0.8f : 1.0f);
            }
            m->Kill();
        }
    }
    auto* m = new LogMode(m_env.Mode());
    m_env.Screen().Sounds().Clear();
    m->PlayJudgeEffect(7, 1, 0, 0);
    EXPECT_EQ(m->m_JudgeGroup.GetSprite(3)->GetClip(), 1) << "code 7 with a set closes the mark";
    EXPECT_TRUE(m_env.Screen().Sounds().Calls().empty()) << "and says nothing";
    // 24 and -1 lie just outside the handled range 0-23.
    m->PlayJudgeEffect(24, 0, 0, 0);
    m->PlayJudgeEffect(-1, 0, 0, 0);
    EXPECT_TRUE(m_env.Screen().Sounds().Calls().empty()) << "other codes do nothing";
}

TEST_F(QuizBaseTest, AnswerTimeAndTypingRateOfTheQuizKind)
{
    g_pGameParam = new GameParam();
    auto* m = new LogMode(m_env.Mode());
    m_env.Game().m_GameLeague = 2;
    Game_SetCurVsQuizKind(2);
    (*m_mgr)->m_QuizType = 2; // the kind the game parameters read: the match manager's
    m_env.Mgr()->m_iQuizKind = 2;
    for (int32_t league = 0; league < 6; league++) {
        for (int32_t col = 0; col < 12; col++) {
            // Each cell encodes its own position, so a result tells which one was read: league 2,
            // column 8 holds 82 and column 9 holds 92.
            g_pGameParam->AnswerBaseTimeNewAnsType_Tbl[league][col] = 10 * col + league;
        }
    }
    // The bounds apply after the extra is added: 1000 + 82 = 1082 passes unchanged, while 4990 +
    // 92 = 5082 is cut to 5000.
    struct Case {
        int32_t base, format, p, want;
    } cases[] = {
        {50, 0, 0, 100},     // below the floor
        {9000, 0, 0, 5000},  // above the ceiling
        {1000, 15, 1, 1082}, // kind 2, format 15, P = 1: column 8
        {1000, 15, 0, 1092}, // P other: column 9
        {1000, 14, 1, 1000}, // no extra for this format
        {4990, 15, 0, 5000}, // the extra counts toward the ceiling
    };
    for (const Case& c : cases) {
        // League and quiz kind are both 2 here, so this is the one base time GetAnswerTime reads;
        // format and P must also be in place before the call.
        g_pGameParam->AnswerBaseTime_Tbl[2][2] = c.base;
        m_env.Mgr()->m_aCurIndex[8] = uint8_t(c.format);
        QuizMgr_Event(11, c.p, 0, 0);
        EXPECT_EQ(m->GetAnswerTime(), c.want) << c.base << " " << c.format << " " << c.p;
    }
    for (int32_t kind = 0; kind < 13; kind++) {
        for (int32_t league = 0; league < 6; league++) {
            // Again the value names its cell: 72 is row 7 at league 2. Row 0 is all zero, the rate
            // expected of kinds 13 and 33.
            g_pGameParam->TypingTypeRate_Tbl[kind][league] = kind == 0 ? 0 : 10 * kind + league;
        }
    }
    // Quiz kind and expected rate. Several kinds can share a row: 20 and 40 both read row 7, 21
    // reads row 3, and 5 and 12 read the rows of their own number.
    const int32_t kinds[][2] = {{20, 72}, {21, 32}, {40, 72}, {5, 52}, {12, 122}, {13, 0}, {33, 0}};
    for (const auto& k : kinds) {
        m_env.Mgr()->m_iQuizKind = k[0];
        EXPECT_EQ(m->GetKindParam(), k[1]) << "kind " << k[0];
    }
}

TEST_F(QuizBaseTest, ASequenceTimeoutRaisesOneNetworkDownUnlessAgainstACpu)
{
    ptssntest::ScopedSession party(5, 0, 0x3);
    g_pGameParam = new GameParam();
    g_pGameParam->quiztime = 2;
    auto* m = new LogMode(m_env.Mode());
    m->StartSeqTimeout(30.0f);
    // The limit is 2 × 60 + 30 = 150 frames, so nothing may be reported after 149 steps and the
    // next one must report it.
    m_env.Step(149);
    EXPECT_EQ(party.DownReason(), -1);
    m_env.Step();
    EXPECT_EQ(party.DownReason(), NETDOWN_QUIZ_SEQTIMEOUT) << "2 s + 30 frames";
    EXPECT_EQ(m->m_iSeqTimeoutRunning, 0) << "once";

    party.ClearDown();
    m_env.Rival().m_iPlayerType = 3;
    // Without extra frames the limit is 120, so 300 steps go well past it and only the CPU rival
    // holds the report back.
    m->StartSeqTimeout(0.0f);
    m_env.Step(300);
    EXPECT_EQ(party.DownReason(), -1) << "never against a CPU";
}

TEST_F(QuizBaseTest, AnswersTravelWithTheirQuizAndSerial)
{
    // Own member 0 and the rival member 1, both humans; the rival's display records as relayed.
    ptssntest::ScopedSession party(5, 0, 0x3);
    m_env.Game().m_VsTable[m_env.Game().m_VsTableIndex].w[3] = 1;
    (*m_mgr)->m_QuizNo = 3;
    auto* m = new LogMode(m_env.Mode());
    EXPECT_EQ(party.DispPending(), 1) << "the empty answer at construction";
    auto* panel = new FixedPanel(m);
    m->m_pPanel = panel;
    m->SendAnswer();
    // The record holds the quiz number, the answer serial, which starts at 1, and the panel's
    // selection.
    EXPECT_EQ(party.OwnDisp().a, 3);
    EXPECT_EQ(party.OwnDisp().b, 1);
    EXPECT_EQ(party.OwnDisp().c, 2);
    // Delivers a display record as if member 1 had sent it; ReceiveAnswer then finds it in the
    // session.
    auto pushRival = [&](int32_t w0, int32_t w1, int32_t w2) {
        const int32_t w[3] = {w0, w1, w2};
        ASSERT_EQ(party.Relay(1, REFLECT_DISP, w, 3), 1);
        party.Dispatch();
    };

    // An answer is taken only if both quiz and serial match the current 3 and 1. Quiz numbers are
    // compared by their low 16 bits: 3 + 65536 is packed as 3 and still matches.
    const struct {
        int32_t quiz, serial, value;
        bool taken;
    } cases[] = {{3, 1, 7, true}, {4, 1, 8, false}, {3, 2, 9, false}, {3 + 65536, 1 + 65536, 10, true}};
    for (const auto& c : cases) {
        panel->remote.clear();
        pushRival(1 | (1 << 16), (c.quiz & 0xFFFF) | (c.serial << 16), c.value);
        m->ReceiveAnswer();
        EXPECT_EQ(panel->remote.size(), c.taken ? 1u : 0u) << c.value;
    }
    // The own serial becomes 2, the one the next record carries, so that record would be taken if
    // the rival were human.
    m->NextAnswerSerial();
    pushRival(1 | (1 << 16), 3 | (2 << 16), 11);
    m_env.Rival().m_iPlayerType = 3;
    m->ReceiveAnswer();
    // The panel may still hold the 10 from the last loop case, so the check is that 11 did not
    // arrive, not that the list is empty.
    EXPECT_TRUE(panel->remote.empty() || panel->remote.back() != 11) << "nothing against a CPU";
    // Human again, so the tutorial is the only thing left that can keep the answers from being
    // sent.
    m_env.Rival().m_iPlayerType = 2;
    tuttest::Run(1, 0);
    // Drops what the earlier sends left pending; otherwise the final check for 0 would count them.
    party.Session().m_DispPending = 0;
    m->SendAnswer();
    m->ClearAnswer();
    EXPECT_EQ(party.DispPending(), 0) << "nothing in a tutorial";
}

TEST_F(QuizBaseTest, AnsweringModeSwitchesSeatsAndLayers)
{
    std::vector<int32_t> voices;
    // Static, so the lambda can reach it without a capture.
    static std::vector<int32_t>* s_voices;
    s_voices = &voices;
    ChrVoice_SetPlayHook([](int32_t seat, int32_t voice) { s_voices->insert(s_voices->end(), {seat, voice}); });
    PnTaskSystem chara;
    ChrMgr_Create(new PnTask(&chara)); // the game root's character manager holds the layer switch
    auto* m = new LogMode(m_env.Mode());
    // jbSetRandomSeed returns the state it replaces; the old one is kept and put back at the end.
    const uint64_t before = jbSetRandomSeed(0x77);
    jbSetRandomSeed(0x77);
    m->StartAnswer(0, 0);
    // Setting the seed again is how the state is read here: if it were still 0x77, StartAnswer
    // would have drawn nothing.
    const uint64_t after = jbSetRandomSeed(0x77);
    EXPECT_NE(after, uint64_t(0x77)) << "the voice's draw steps the synchronised generator";
    // Seat and voice are stored in pairs, so two entries mean exactly one voice call.
    EXPECT_EQ(voices, (std::vector<int32_t>{1, 600}));
    EXPECT_EQ(ChrMgr_Get()->m_aiHidden[0], 1) << "the answering seat's avatar hidden";
    EXPECT_EQ(ChrMgr_GetPerSeatLayer(), 0);
    // With restoreScreen set, both changes are undone: the avatar is visible again and the
    // per-seat layer is back on.
    m->EndAnswer(1);
    EXPECT_EQ(ChrMgr_Get()->m_aiHidden[0], 0);
    EXPECT_EQ(ChrMgr_GetPerSeatLayer(), 1);
    ChrMgr_ClearAll();
    // The hook writes through s_voices into a local vector, so it must be removed before the test
    // returns.
    ChrVoice_SetPlayHook(nullptr);
    jbSetRandomSeed(before);
}

} // namespace
