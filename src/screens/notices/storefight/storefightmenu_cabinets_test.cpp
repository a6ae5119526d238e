// storefightmenu_cabinets_test.cpp -- the handicap of an in-store battle negotiated between two
// cabinet processes, each with its own store-fight menu on the screen kit, its own network
// manager, store-master link and party session, on one stand-in battle relay that holds the
// sequence records back and lets them go late and reversed: the weaker player asks, the stronger
// declines the first wording and accepts the second, and both menus end page 4 holding the same
// handicap from their own side
//
// The test program runs itself as each cabinet (StoreFightCabinetProcess.Run, skipped unless the
// parent hands it WZ_STOREFIGHT_CABINET="<port> <index> <result file>"). The cabinets' frames go
// in lock-step (cabinets_testing.h); each frame is the link's, then the screen kit's.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>

#include "app/config/configmgr.h"
#include "game/cabinets_testing.h"
#include "game/cgame.h"
#include "hostsim/master/battlerelay.h"
#include "netcmd/netrecords.h"
#include "player/playerdata.h"
#include "screens/notices/storefight/storefightmenu.h"
#include "screens/notices/storefight/storefightrecord.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/storefightdata.h"

namespace {

using cabinettest::Starting;

constexpr int32_t kSession = 0x5F5F;
constexpr int32_t kReadyMark = 993;
constexpr uint64_t kSeeds[4] = {0x2222333344445555ull, 0x6666777788889999ull, 5, 6};
// The two players by member: member 0 has won 1 of 4 against member 1 (class 1: it asks).
constexpr uint32_t kUserOf[2] = {100, 200};
const char* const kNameOf[2] = {"OWNPLAYER", "RIVALPLAYER"};
// The touch panel's points of the development layout's buttons (tools/devdata/storefightdata.cpp):
// the requester's "2" (10 points in the first VS) and "3" (10 points every VS), the asked side's
// "1" (accept) and "2" (decline).
constexpr float kAskFirst[2] = {622, 592}, kAskSecond[2] = {802, 592};
constexpr float kAccept[2] = {402, 592}, kDecline[2] = {622, 592};
// Page 4 ends by 7200 frames whatever the rival does.
constexpr int64_t kPageFrames = 7800;
constexpr int64_t kReleaseFrames = 9; // held records go every 150 ms
// The sequence codes of the first handshake and of the requester's choice.
constexpr int32_t kSfCodeHello = 0x18702F5, kSfCodeChoice = 0x1870400;

void SetName(CPlayerData* p, const char* name)
{
    memset(p->m_ICCardData.m_PlayerStatus.Name, 0, sizeof p->m_ICCardData.m_PlayerStatus.Name);
    memcpy(p->m_ICCardData.m_PlayerStatus.Name, name, strlen(name));
}

// Member m's record against the other: 1-3 for member 0, 3-1 for member 1, the newest first (two
// bits a match: 1 won, 0 lost).
StoreFightEntry RecordOf(int32_t m)
{
    StoreFightEntry e = StoreFight_FreshEntry(kNameOf[1 - m], kUserOf[1 - m]);
    e.Win = m == 0 ? 1 : 3;
    e.Lose = m == 0 ? 3 : 1;
    e.History = m == 0 ? 0xFF01 : 0xFF54;
    return e;
}

// --- one cabinet

class StoreFightCabinet {
public:
    explicit StoreFightCabinet(const cabinettest::CabinetArgs& args) : m_out(args.out), m_link(args)
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddStoreFightBanks(&drive);
        m_env.UseBanks(drive);
        m_env.UseDevices();
        m_env.UseTouchAreas(wzdev::StoreFightTouchGroups());
    }
    ~StoreFightCabinet()
    {
        StoreFightMenu_Delete();
        m_env.Step();
    }
    StoreFightCabinet(const StoreFightCabinet&) = delete;
    StoreFightCabinet& operator=(const StoreFightCabinet&) = delete;

    int Run()
    {
        std::ofstream out(m_out);
        if (!m_link.JoinParty(m_env.Clock(), out)) {
            return 1;
        }
        PartyMemberTable t;
        PartySession_GetMembers(&t);
        const int32_t own = t.OwnMember;
        const int32_t rival = cabinettest::OtherHuman(t);
        out << "member " << own << std::endl;
        if (rival < 0 || own > 1 || rival > 1) {
            out << "no rival\n";
            return 1;
        }
        // The game of an in-store battle against the other member; both cards hold the pairing.
        wztest::GameState s;
        s.gameType = GAMETYPE_SHOP2P;
        CGame& g = m_env.UseGame(s);
        g.m_VsTableIndex = 0;
        g.m_VsTable[0].w[3] = rival;
        CPlayerData* players[2] = {&m_own, &m_rival};
        for (int32_t k = 0; k < 2; ++k) {
            const int32_t m = k == 0 ? own : rival;
            players[k]->m_iPlayerType = PLAYERTYPE_HUMAN;
            players[k]->m_iUserId = int32_t(kUserOf[m]);
            SetName(players[k], kNameOf[m]);
            players[k]->m_ICCardData.m_StoreFight.Entries[0] = RecordOf(m);
        }
        StoreFightMenu_Create(m_env.Controller());
        if (!Frames([] { return StoreFightMenu_IsReady() != 0; }, 300)) {
            out << "no menu\n";
            return 1;
        }
        StoreFightMenu_SetPlayers(&m_own, &m_rival);
        // Both menus stand before either enters page 4 (the game flows request it in step).
        if (!m_link.Handshake(kReadyMark)) {
            out << "no ready\n";
            return 1;
        }
        CStoreFightMenu* menu = StoreFightMenu_Get();
        out << "class " << menu->m_iClass << "\n";
        StoreFightMenu_SetPage(4);
        m_env.Step();
        const bool asked = menu->Asked();
        out << "side " << (asked ? "asked" : "requester") << "\n";
        // The requester picks at step 15 (the first wording "2", the second "3"); the asked side
        // answers at step 115 (the first request declined, the second accepted).
        int32_t choices = 0;
        bool pressed = false;
        int64_t frames = 1;
        const bool done = Frames(
            [&] {
                ++frames;
                if (pressed) {
                    m_env.Release();
                    pressed = false;
                }
                const int32_t step = menu->m_Phase.Phase();
                if (!asked && step == 15 && menu->m_iOwnHandicap == -1 && choices < 2) {
                    Press(choices == 0 ? kAskFirst : kAskSecond);
                    pressed = true;
                    out << "asked for " << (choices == 0 ? 3 : 5) << " at attempt " << menu->m_iRequestAttempt << "\n";
                    ++choices;
                }
                if (asked && step == 115 && choices == menu->m_iRequestAttempt) {
                    out << "request " << menu->m_iRivalHandicap << " at attempt " << menu->m_iRequestAttempt << "\n";
                    Press(choices == 0 ? kDecline : kAccept);
                    pressed = true;
                    ++choices;
                }
                return StoreFightMenu_IsPageDone(4) != 0;
            },
            kPageFrames);
        out << "page " << (done ? "done" : "stuck") << " at step " << menu->m_Phase.Phase() << "\nframes " << frames
            << "\n";
        out << "attempt " << menu->m_iRequestAttempt << "\nown " << menu->m_iOwnHandicap << "\nrival "
            << menu->m_iRivalHandicap << "\n";
        out << "points " << StoreFightMenu_GetHandicap(1, 0) << " " << StoreFightMenu_GetHandicap(1, 2) << " "
            << StoreFightMenu_GetRivalHandicap(1, 0) << " " << StoreFightMenu_GetRivalHandicap(1, 2) << "\n";
        out << "genre " << StoreFightMenu_GetHandicap(0, 0) << " " << StoreFightMenu_GetRivalHandicap(0, 0) << "\n";
        // The book's handicap counts: the requests and the answers, by gap and handicap.
        const BookkeepingData* book = CConfigMgr::Get()->m_pBook;
        out << "book:";
        for (int32_t gap = 0; gap < 2; ++gap) {
            for (int32_t h = 0; h < 7; ++h) {
                if (book->storeFightChoice[gap][h] != 0) {
                    out << " request " << gap << " " << h << " x" << int(book->storeFightChoice[gap][h]);
                }
                if (book->storeFightResult[gap][h] != 0) {
                    out << " answer " << gap << " " << h << " x" << int(book->storeFightResult[gap][h]);
                }
            }
        }
        out << "\n";
        if (!done) {
            return 1;
        }
        return m_link.Leave(out) ? 0 : 1;
    }

private:
    // The link's frame (in lock-step), then the screens' (the frame's input set before it), until
    // cond holds, at most `frames`.
    bool Frames(const std::function<bool()>& cond, int64_t frames)
    {
        for (int64_t i = 0; i < frames && !m_link.Lost(); ++i) {
            m_link.Frame();
            const bool held = cond();
            m_env.Step();
            if (held) {
                return true;
            }
        }
        return false;
    }
    void Press(const float (&at)[2]) { m_env.Touch(at[0], at[1]); }

    wztest::ScreenEnv m_env;
    CPlayerData m_own, m_rival;
    std::string m_out;
    cabinettest::CabinetLink m_link;
};

TEST(StoreFightCabinetProcess, Run)
{
    cabinettest::RunCabinetProcess<StoreFightCabinet>("WZ_STOREFIGHT_CABINET",
                                                      "a cabinet of StoreFightCabinets runs here, started by it");
}

// --- the parent

// The two cabinets through page 4 on the relay (every sequence record held and let go with the
// others of its 150 ms, the last first); with dropChoice the requester's first choice is lost.
// Their lines by member.
std::map<int32_t, std::vector<std::string>> Negotiate(bool dropChoice)
{
    wztest::TempDir dir;
    CFakeStoreMaster master;
    master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
    CBattleRelay::Config c;
    c.sessionId = kSession;
    c.humans = 2;
    for (int32_t m = 0; m < 4; ++m) {
        c.seeds[m] = kSeeds[m];
    }
    c.memberOfJoin[0] = 1; // the first to join becomes member 1
    c.memberOfJoin[1] = 0;
    CBattleRelay relay(master, c);
    relay.SetRtt(0, 0, 30000);
    relay.SetRtt(1, 0, 50000);
    relay.Hold(true, {REFLECT_PROFILE});
    cabinettest::CabinetProcs procs("WZ_STOREFIGHT_CABINET", "StoreFightCabinetProcess.Run", dir.Path(), master,
                                    &relay);
    for (int32_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(procs.Spawn());
    }
    // The sequence records of a code (value 2 of the record), lost ones too.
    auto count = [&](int32_t kind, int32_t code = -1) {
        int32_t n = 0;
        for (const auto& r : relay.Records()) {
            n += r.kind == kind && (code < 0 || r.Value(2) == code) ? 1 : 0;
        }
        return n;
    };
    EXPECT_TRUE(procs.StepUntil([&](int64_t) { return count(REFLECT_PROFILE) == 2; }, cabinettest::kJoinFrames));
    relay.Release();
    relay.Hold(true, {REFLECT_TM_SEQUENCE});
    bool armed = !dropChoice;
    EXPECT_TRUE(procs.StepUntil(
        [&](int64_t frame) {
            // Both cabinets on the page: the next sequence record is the requester's choice (the
            // asked side sends nothing until it has one).
            if (!armed && count(REFLECT_TM_SEQUENCE, kSfCodeHello) == 2) {
                relay.DropNext(REFLECT_TM_SEQUENCE, 1);
                armed = true;
            }
            if (frame % kReleaseFrames == 0) {
                relay.Release(true);
                relay.Hold(true, {REFLECT_TM_SEQUENCE});
            }
            return procs.AllWrote("leaving");
        },
        kPageFrames + 1200));
    relay.Hold(false);
    relay.Release();
    const int32_t ranks[4] = {1, 2, 3, 4};
    relay.PushReport(0, 0x10, 0, 4, ranks, "");
    auto lines = procs.Ended();
    EXPECT_EQ(lines.size(), 2u) << "a member line from each";
    int32_t lost = 0;
    for (const auto& r : relay.Records()) {
        lost += r.dropped ? 1 : 0;
        EXPECT_TRUE(!r.dropped || (r.kind == REFLECT_TM_SEQUENCE && r.Value(2) == kSfCodeChoice));
    }
    EXPECT_EQ(lost, dropChoice ? 1 : 0);
    return lines;
}

std::string One(const std::vector<std::string>& l, const char* head)
{
    const auto v = Starting(l, head);
    return v.size() == 1 ? v[0] : std::string("(") + std::to_string(v.size()) + " lines)";
}

TEST(StoreFightCabinets, TheWeakerAsksTheStrongerDeclinesOnceAndBothHoldTheAgreedHandicap)
{
    auto lines = Negotiate(false);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string>& requester = lines[0];
    const std::vector<std::string>& asked = lines[1];
    // Member 0 (1-3) sees the rival above it and asks; member 1 (3-1) sees it below and is asked.
    EXPECT_EQ(One(requester, "class "), "1");
    EXPECT_EQ(One(asked, "class "), "3");
    EXPECT_EQ(One(requester, "side "), "requester");
    EXPECT_EQ(One(asked, "side "), "asked");
    // The asked side saw each request as it was made, with the same wording.
    EXPECT_EQ(Starting(requester, "asked for "), (std::vector<std::string>{"3 at attempt 0", "5 at attempt 1"}));
    EXPECT_EQ(Starting(asked, "request "), (std::vector<std::string>{"3 at attempt 0", "5 at attempt 1"}));
    for (const auto* l : {&requester, &asked}) {
        EXPECT_EQ(One(*l, "page "), "done at step 999");
        EXPECT_EQ(One(*l, "attempt "), "1") << "one decline: the second wording";
        EXPECT_EQ(Starting(*l, "done").size(), 1u);
    }
    // Accepted: 10 points every VS for the requester, on both cabinets from their own side.
    EXPECT_EQ(One(requester, "own "), "5");
    EXPECT_EQ(One(requester, "rival "), "0");
    EXPECT_EQ(One(asked, "own "), "0");
    EXPECT_EQ(One(asked, "rival "), "5");
    EXPECT_EQ(One(requester, "points "), "10 10 0 0");
    EXPECT_EQ(One(asked, "points "), "0 0 10 10");
    EXPECT_EQ(One(requester, "genre "), "0 0");
    EXPECT_EQ(One(asked, "genre "), "0 0");
    // Each book counts its side once: the request of class 1 (not 0) for 5, the answer of class 3
    // (not 4) granting 5.
    EXPECT_EQ(One(requester, "book:"), " request 1 5 x1");
    EXPECT_EQ(One(asked, "book:"), " answer 1 5 x1");
}

// The requester's choice lost on the way: it waits for the asked side's acknowledgement and gives
// up after its own wait (600 frames), the asked side waits for a choice until the page's 7200
// frames; neither holds a handicap.
TEST(StoreFightCabinets, ALostChoiceEndsBothPagesWithoutHandicap)
{
    auto lines = Negotiate(true);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string>& requester = lines[0];
    const std::vector<std::string>& asked = lines[1];
    EXPECT_EQ(Starting(requester, "asked for "), std::vector<std::string>{"3 at attempt 0"});
    EXPECT_EQ(Starting(asked, "request ").size(), 0u);
    for (const auto* l : {&requester, &asked}) {
        EXPECT_EQ(Starting(*l, "page done").size(), 1u);
        EXPECT_EQ(One(*l, "points "), "0 0 0 0");
        EXPECT_EQ(One(*l, "genre "), "0 0");
        EXPECT_EQ(Starting(*l, "done").size(), 1u);
        EXPECT_EQ(One(*l, "book:"), "") << "no handicap agreed, none counted";
    }
    ASSERT_EQ(Starting(requester, "frames ").size(), 1u);
    ASSERT_EQ(Starting(asked, "frames ").size(), 1u);
    EXPECT_LT(std::stoi(Starting(requester, "frames ")[0]), 2400) << "the acknowledgement's wait";
    EXPECT_GE(std::stoi(Starting(asked, "frames ")[0]), 7200) << "the page's time";
}

} // namespace
