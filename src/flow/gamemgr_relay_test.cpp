// gamemgr_relay_test.cpp -- one cabinet, the VS master, plays a LEAGUE VS over the real store-master
// link against the stand-in battle relay, whose rival is scripted in the test: the rival's
// records come late, early (before the master's own), lost or forged, on the manual clock
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include "flow/vsmatch_testing.h"
#include "game/netcheckmgr.h"
#include "game/netcheckmgr_task.h"
#include "game/party_testing.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "host/clock.h"
#include "netcmd/netcmd_testing.h"
#include "player/profile.h"

namespace {

using namespace netcmdtest;
using partytest::Values;

constexpr int32_t kSession = 0x6B6B;
constexpr int32_t kOwn = 0, kRival = 1, kOther = 2; // kOther: a human of another pair
// The frame step: a quarter of the 16 ms wait, so a command runs on the fifth frame after it came.
constexpr int64_t kFrameUsec = 4000;
constexpr int64_t kWaitUsec = 16000;
// Six bomb quizzes, one pick a side; VS table entry 1.
const vstest::VsRig::Setup kSetup = {/*kind*/ 2, /*quizzes*/ 6, /*picks*/ 1, /*vs*/ 1};

// What the scripted rival does; each hook may change its answer to a record of the master.
struct RivalScript {
    // Frames the rival's mode end comes after the master's (-1: never).
    std::function<int32_t(int32_t mode)> modeEndDelay = [](int32_t) { return 0; };
    // Frames the rival's press comes after the master's.
    std::function<int32_t(int32_t quizNo, int32_t quizId)> pressDelay = [](int32_t, int32_t) { return 0; };
    // Whether the rival declares the end of a question.
    std::function<bool(int32_t quizNo)> declares = [](int32_t) { return true; };
    // Whether the rival's mode end comes as soon as the master enters the mode, ahead of its own.
    std::function<bool(int32_t mode)> ahead = [](int32_t) { return false; };
    // Called when the master's press is seen, before the rival answers it.
    std::function<void(int32_t quizNo)> onPress = [](int32_t) {};
};

class VsOverRelay : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        // The questions drawn and the rival's presses follow the match's random streams: from their
        // start, whatever cases ran before in this process.
        jbResetRandom();
        static float rows[12][96] = {};
        CpuParam_SetRows(rows, 12);
        PartySession_Create(m_tree.Root());
        NetCheckMgr_Create(m_tree.Root());
        CBattleRelay::Config c;
        c.sessionId = kSession;
        c.humans = 1;
        c.phantomHumans = 1 << kRival | 1 << kOther;
        m_relay = std::make_unique<CBattleRelay>(m_master, c);
        PartyJoinRecord block;
        memset(&block, 0, sizeof(block));
        block.MemberNum = 4;
        ASSERT_EQ(PartySession_RequestJoin(&block), 1);
        ASSERT_TRUE(Still([] { return g_pPartySession->m_State == PTSSN_PROFILE; }));
        for (int32_t m : {kRival, kOther}) {
            CPlayerProfile p;
            p.MemberNo = m;
            Forge(m, REFLECT_PROFILE, std::string(reinterpret_cast<char*>(&p), sizeof(p)), true);
        }
        ASSERT_TRUE(Still([] { return g_pPartySession->m_State == PTSSN_PLAYING; }));
        m_rig.Seat({kOwn, kRival, false, m_ownMaster, 3, 6});
        m_rig.Start();
    }
    void TearDown() override
    {
        m_relay.reset();
        PartySession_Kill();
        NetCheckMgr_Kill();
        m_tree.Frame();
        LinkFixture::TearDown();
    }
    // Frames without time passing until cond holds (the relay answers on its own thread).
    bool Still(const std::function<bool()>& cond)
    {
        return FramesUntil(
            [&] {
                Frame();
                m_tree.Frame();
            },
            cond);
    }
    void Forge(int32_t sender, int32_t kind, const std::string& payload, bool zipped = false)
    {
        m_relay->Forge(kOwn, kSession, sender, CBattleRelay::Body(kSession, 0, kind, payload), zipped);
        m_forged = true;
    }
    // One frame: the clock, the link, the session's tree, the quiz manager's and the match's.
    // Whatever the cabinet sent has reached the relay and the rival answered it, and whatever the
    // relay sent has reached the cabinet, before the next frame.
    void Step()
    {
        m_clock.Advance(kFrameUsec);
        Frame();
        m_tree.Frame();
        m_rig.Frame();
        for (const vstest::VsRig::Ran& r : m_rig.TakeRan()) {
            m_ranAfter.insert(r.after);
        }
        if (m_rig.M().m_Mode != m_mode) {
            m_mode = m_rig.M().m_Mode;
            if (m_script.ahead(m_mode)) {
                ModeEndAhead(m_mode);
            }
        }
        if (g_pPartySession->m_Gate.m_SendSeq != m_sent) {
            m_sent = g_pPartySession->m_Gate.m_SendSeq;
            SyncUp();
            Answer();
        }
        Due();
        if (m_forged || g_pPartySession->m_Gate.m_EchoState == 2) {
            m_forged = false;
            Sync();
            ASSERT_TRUE(Still([] { return g_pPartySession->m_Gate.m_EchoState != 2; }));
        }
        ++m_frame;
    }
    bool Play(int32_t maxFrames = 20000)
    {
        for (int32_t i = 0; i < maxFrames && !m_rig.Ended() && NetCheckMgr_IsDown() == 0 && !HasFatalFailure(); ++i) {
            Step();
        }
        return m_rig.Ended();
    }
    // The rival's answers to what the master sent.
    void Answer()
    {
        const std::vector<CBattleRelay::Record> all = m_relay->Records();
        for (; m_seen < all.size(); ++m_seen) {
            const CBattleRelay::Record& r = all[m_seen];
            if (r.sender != kOwn || r.body.size() < 12 + 24) {
                continue;
            }
            m_sends.push_back({m_frame, r.kind});
            switch (r.kind) {
            case REFLECT_GMMGR_MODEEND: {
                const int32_t mode = r.Value(1);
                m_modeEndFrame[mode] = m_frame;
                if (m_early.count(mode) == 0) {
                    Later(m_script.modeEndDelay(mode), [this, mode] { ModeEnd(mode); });
                }
                break;
            }
            case REFLECT_MASTER_HTIME: {
                const int32_t no = QuizFinishTask_GetQuizNo(), id = QuizFinishTask_GetQuizId();
                m_script.onPress(no);
                const int32_t delay = m_script.pressDelay(no, id);
                m_pressDue[no] = m_frame + delay;
                Later(delay, [this, id] { Forge(kRival, REFLECT_SLAVE_HTIME, Values(vstest::PressTime(id, kRival))); });
                break;
            }
            case REFLECT_MASTER_QFINISH: {
                // The rival declares after its own press went out.
                const int32_t no = r.Value(0), id = r.Value(1);
                m_declaredAt[no] = Clock_NowMicro();
                if (m_script.declares(no)) {
                    const int64_t after = m_pressDue.count(no) != 0 ? m_pressDue[no] + 1 - m_frame : 0;
                    Later(int32_t(std::max<int64_t>(after, 0)), [this, no, id] {
                        Forge(kRival, REFLECT_SLAVE_QFINISH, Values(no, id, vstest::PressTime(id, kRival)));
                    });
                }
                break;
            }
            default: break;
            }
        }
    }
    void ModeEnd(int32_t mode) { Forge(kRival, REFLECT_GMMGR_MODEEND, Values(kRival, mode)); }
    // The rival's mode end sent before the master's own (as a reordering relay would deliver it).
    void ModeEndAhead(int32_t mode)
    {
        m_early.insert(mode);
        ModeEnd(mode);
    }
    void Later(int32_t frames, std::function<void()> f)
    {
        if (frames == 0) {
            f();
        } else if (frames > 0) {
            m_due.push_back({m_frame + frames, std::move(f)});
        }
    }
    void Due()
    {
        for (size_t i = 0; i < m_due.size();) {
            if (m_due[i].first <= m_frame) {
                auto f = std::move(m_due[i].second);
                m_due.erase(m_due.begin() + long(i));
                f();
            } else {
                ++i;
            }
        }
    }
    // The master's records of a kind sent in frames [from, to).
    int32_t CountOf(int32_t kind, int64_t from = 0, int64_t to = INT64_MAX) const
    {
        int32_t n = 0;
        for (const auto& [frame, k] : m_sends) {
            n += k == kind && frame >= from && frame < to ? 1 : 0;
        }
        return n;
    }
    std::vector<int32_t> QuizIds() const
    {
        std::vector<int32_t> ids;
        for (const vstest::VsRig::Quiz& q : m_rig.Quizzes()) {
            ids.push_back(q.id);
        }
        return ids;
    }

    // The rig first: its game context outlives the link's session.
    vstest::VsRig m_rig{kSetup};
    partytest::TaskTree m_tree;
    std::unique_ptr<CBattleRelay> m_relay;
    RivalScript m_script;
    std::set<int32_t> m_early;
    std::vector<std::pair<int64_t, std::function<void()>>> m_due;
    std::vector<std::pair<int64_t, int32_t>> m_sends; // what the master sent: frame, kind
    std::map<int32_t, int64_t> m_modeEndFrame;        // the frame of the master's mode end
    std::map<int32_t, int64_t> m_pressDue;            // the frame of the rival's press, by quiz
    std::map<int32_t, int64_t> m_declaredAt;          // the clock at the master's declaration
    std::set<int64_t> m_ranAfter;
    int32_t m_mode = -1;
    size_t m_seen = 0;
    uint32_t m_sent = 0;
    int64_t m_frame = 0;
    bool m_forged = false;
    bool m_ownMaster = true; // the own cabinet the VS master (the rival scripted as its slave)
};

// The own cabinet the slave: the scripted rival is the master, whose commands the test forges.
class SlaveOverRelay : public VsOverRelay {
protected:
    SlaveOverRelay() { m_ownMaster = false; }
};

// The rival's records late, ahead of the master's own and forged: the VS goes on as the script
// and the master's decisions say, each command runs only after the wait.
TEST_F(VsOverRelay, LateEarlyAndForgedRecordsLeaveTheVsInStep)
{
    wztest::StderrCapture err;
    // VSSTART's end comes 100 frames late; QUIZSTART's ahead of the master's own.
    m_script.modeEndDelay = [](int32_t mode) { return mode == GMMODE_VSSTART ? 100 : 0; };
    m_script.ahead = [](int32_t mode) { return mode == GMMODE_QUIZSTART; };
    // The first press of the rival that would win comes 0.8 s late: past the master's own, its
    // wait and the 450 ms window.
    int32_t late = -1;
    m_script.pressDelay = [&late](int32_t no, int32_t id) {
        late = late < 0 && vstest::PressTime(id, kRival) < vstest::PressTime(id, kOwn) ? no : late;
        return no == late ? 200 : 0;
    };
    // Before every rival press: verdicts and control from the rival, records off the tables.
    m_script.onPress = [this](int32_t) {
        Forge(kRival, REFLECT_ANSWERRIGHT, Values(RIGHT_SLAVE));
        Forge(kRival, REFLECT_QUIZ_FINISH, Values(999 << 16, 999 << 16));
        Forge(kRival, REFLECT_GAMEMGRCTRL, Values(GMCMD_MODE << 24 | GMMODE_VSEND));
        Forge(kOther, REFLECT_ANSWERRIGHT, Values(RIGHT_NOBODY));
        Forge(kRival, REFLECT_GMMGR_MODEEND, Values(kRival, GMMODE_COUNT));
        Forge(kRival, REFLECT_GMMGR_MODEEND, Values(4, GMMODE_QUIZEND));
    };
    ASSERT_TRUE(Play()) << GameMgr::ModeName(m_rig.M().m_Mode) << " " << m_rig.M().m_Step << " down "
                        << NetCheckMgr_IsDown();
    const std::string log = err.Take();

    EXPECT_EQ(m_ranAfter, (std::set<int64_t>{kWaitUsec + kFrameUsec}))
        << "every command on the first frame past its 16 ms wait";
    // The master waited for the late end of VSSTART: no command while it was due.
    ASSERT_EQ(m_modeEndFrame.count(GMMODE_VSSTART), 1u);
    const int64_t vsstart = m_modeEndFrame[GMMODE_VSSTART];
    EXPECT_EQ(CountOf(REFLECT_GAMEMGRCTRL, vsstart, vsstart + 100), 0);
    EXPECT_GT(CountOf(REFLECT_GAMEMGRCTRL, vsstart + 100, vsstart + 110), 0);

    // Scores by the script, the late press's question decided for the master alone; six
    // verdicts, each question finished once.
    const std::vector<int32_t> ids = QuizIds();
    ASSERT_EQ(ids.size(), 6u);
    ASSERT_GE(late, 0) << "the rival wins no question";
    std::vector<int32_t> forced(6, -1);
    forced[size_t(late)] = kOwn;
    const vstest::ScriptResult expected = vstest::Expected(ids, kSetup.kind, 1, forced);
    EXPECT_EQ(GameMgr_GetMyScore(), expected.score[0]);
    EXPECT_EQ(GameMgr_GetRivalScore(), expected.score[1]);
    EXPECT_EQ(CountOf(REFLECT_ANSWERRIGHT), 6);
    EXPECT_EQ(CountOf(REFLECT_QUIZ_FINISH), 6);
    const VSKindPlayData& own = m_rig.Context().Me().m_aTwoPlayerStats.Rec[kSetup.kind];
    EXPECT_EQ(own.Answer.Number, 6u);
    EXPECT_EQ(own.Answer.Right, uint32_t(expected.right[0]));

    for (const char* line :
         {"ANSWERRIGHT not from the master (1) dropped", "ANSWERRIGHT not from the master (2) dropped",
          "QUIZ_FINISH not from the master (1) dropped", "GAMEMGRCTRL not from the master (1) dropped",
          "GMMGR_MODEEND out of range 1 22", "GMMGR_MODEEND out of range 4 ", "already correct decision"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

// The rival never declares the end of quiz 2: 10 s after the master's own declaration the
// network is down, not before.
TEST_F(VsOverRelay, ALostDeclarationEndsInTheTenSecondWatchdog)
{
    wztest::StderrCapture err;
    m_script.declares = [](int32_t no) { return no != 2; };
    EXPECT_FALSE(Play());
    ASSERT_EQ(NetCheckMgr_IsDown(), 1);
    EXPECT_EQ(g_pNetCheckMgr->m_Reason, NETDOWN_QUIZ);
    ASSERT_EQ(m_declaredAt.count(2), 1u);
    EXPECT_EQ(m_declaredAt.count(3), 0u);
    const int64_t after = Clock_NowMicro() - m_declaredAt[2];
    EXPECT_GE(after, 10 * kSec);
    EXPECT_LE(after, 10 * kSec + 2 * kFrameUsec);
}

// The master's manager comes 300 frames after the slave announced the tutorial's end (its game
// flow began the VS later): the first announcement found no manager there. The slave says it again
// every 120 frames while it waits; the first the master hears moves the VS on, and no more go out
// once the master's command came.
TEST_F(SlaveOverRelay, ItsModeEndGoesAgainUntilAMasterThatCameLateHearsIt)
{
    m_script.modeEndDelay = [](int32_t) { return -1; }; // the master's records are the test's own
    constexpr int64_t kLate = 300;
    std::vector<int64_t> sent; // the frames of the slave's announcements of the tutorial's end
    size_t seen = 0;
    int64_t heard = -1, stop = 3000;
    for (int64_t i = 0; i < stop && !HasFatalFailure(); ++i) {
        Step();
        const std::vector<CBattleRelay::Record> all = m_relay->Records();
        for (; seen < all.size(); ++seen) {
            const CBattleRelay::Record& r = all[seen];
            if (r.sender != kOwn || r.kind != REFLECT_GMMGR_MODEEND || r.body.size() < 12 + 24 ||
                r.Value(1) != GMMODE_TUTORIAL) {
                continue;
            }
            EXPECT_EQ(r.Value(0), kOwn);
            sent.push_back(m_frame);
            if (heard < 0 && m_frame >= sent.front() + kLate) {
                heard = m_frame;
                stop = i + 400; // long enough for three more, were they still sent
                Forge(kRival, REFLECT_GAMEMGRCTRL, Values(GMCMD_MODE << 24 | GMMODE_TUTORIALEND));
            }
        }
    }
    ASSERT_FALSE(sent.empty()) << "the slave never announced the tutorial's end; in "
                               << GameMgr::ModeName(m_rig.M().m_Mode) << " " << m_rig.M().m_Step;
    const int64_t first = sent.front();
    EXPECT_EQ(sent, (std::vector<int64_t>{first, first + 120, first + 240, first + 360}));
    EXPECT_EQ(heard, first + 360);
    EXPECT_EQ(m_rig.M().m_Mode, GMMODE_TUTORIALEND) << GameMgr::ModeName(m_rig.M().m_Mode);
}

} // namespace
