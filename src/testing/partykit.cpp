// partykit.cpp -- the four-player party of one cabinet's tests: seats, the real session formed in
// place, the keeper, the other cabinets' records in and this cabinet's records out
#include "testing/partykit.h"

#include "framework/task/pntask.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/partysession_testing.h"
#include "game/quizfinish2_task.h"

namespace wztest {

namespace {

constexpr int32_t kSession = 0x4A5;
PartyKit* g_kit = nullptr;

uint32_t GetLe(const uint8_t* at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | at[i];
    }
    return v;
}

// Runs first in the tree: what the party sent reaches the cabinet before any mode runs.
class CRelayTask : public PnTask {
public:
    explicit CRelayTask(PnTask* parent) : PnTask(parent) {}
    void Phase1Pre() override
    {
        if (g_kit != nullptr) {
            g_kit->Deliver();
        }
    }
};

} // namespace

PartyKit::PartyKit(CGame& game, PnTask* parent, int32_t ownMember, std::array<int32_t, 4> types, int32_t partyMaster,
                   int32_t gameType)
    : m_game(game)
{
    g_kit = this;
    ownMember &= 3;
    m_game.m_GameType = gameType;
    for (int32_t s = 0; s < 4; s++) {
        int32_t& type = types[size_t(s)];
        type = s == ownMember ? PLAYERTYPE_MINE : type == PLAYERTYPE_MINE ? PLAYERTYPE_HUMAN : type;
        m_game.m_Seat[s].m_iPlayerType = type;
        m_game.m_Seat[s].m_iActive = type != 0 ? 1 : 0;
        m_game.m_Seat[s].m_iFakeCpu = 0;
        m_game.m_Seat[s].m_iMemberNo = s; // as the game's seats name their party members
    }
    // The own record is the own member's seat, as the game copies it there.
    m_game.m_MyPlayerData.m_iPlayerType = PLAYERTYPE_MINE;
    m_game.m_MyPlayerData.m_iActive = 1;
    m_game.m_MyPlayerData.m_iFakeCpu = 0;
    m_game.m_MyPlayerData.m_iMemberNo = ownMember;
    m_game.m_MyMemberNo = ownMember;
    m_session = std::make_unique<ptssntest::ScopedSession>(kSession, ownMember, 1 << ownMember, 4);
    // The party master is the member of the smallest rank in play.
    int32_t master = ownMember;
    if (partyMaster == 0) {
        for (int32_t s = 0; s < 4; s++) {
            if (s != ownMember && types[size_t(s)] != 0) {
                master = s;
                break;
            }
        }
    }
    for (int32_t s = 0; s < 4; s++) {
        m_session->Session().m_Members.MasterRank[s] = s == master ? 1 : s + 2;
    }
    m_seen = m_session->Session().m_Gate.m_RecvRing.m_Write;
    // The match manager is there to be asked (its modes held still: the flow is not the quiz
    // modes' concern); the quiz-finish task runs its synchronisation core.
    m_match = std::make_unique<gametest::ScopedGameMgr2>(parent);
    (*m_match)->OrTaskFlags(PNTASK_SKIP_ALL);
    QuizFinishTask2_Kill();
    m_pFinish = new CQuizFinishTask2(parent);
    m_pRelay = new CRelayTask(parent);
}

PartyKit::~PartyKit()
{
    if (m_pRelay != nullptr) {
        m_pRelay->Kill();
    }
    if (g_pQuizFinishTask2 == m_pFinish) {
        delete m_pFinish;
    }
    m_match.reset();
    m_session.reset();
    g_kit = nullptr;
}

void PartyKit::Collect()
{
    const auto& ring = m_session->Session().m_Gate.m_RecvRing;
    // Items stay in the ring's array after their dispatch, so a record that came back and was
    // handed on within one dispatch is still read here.
    for (; m_seen != ring.m_Write; m_seen = m_seen + 1 >= ring.SIZE ? 0 : m_seen + 1) {
        const ReflectSlot& r = ring.m_Item[m_seen];
        PartySent s = {int32_t(GetLe(r.Block + 10, 2)), {}};
        for (int32_t v = 0; v < 6 && REFLECT_HEADER + 4 * (v + 1) <= r.Length; v++) {
            s.values[v] = int32_t(GetLe(r.Block + REFLECT_HEADER + 4 * v, 4));
        }
        m_sent.push_back(s);
        if (s.kind == REFLECT_PLAYER_HTIME) {
            MasterHeard(s.values[0], s.values[1]);
        }
    }
}

void PartyKit::Dispatch()
{
    Collect();
    m_session->Dispatch();
    Collect();
}

void PartyKit::Push(int32_t kind, std::array<int32_t, 6> values)
{
    Collect();
    m_session->Relay(m_game.m_MyMemberNo, kind, values.data(), int32_t(values.size()));
    m_seen = m_session->Session().m_Gate.m_RecvRing.m_Write; // the pushed record is not this cabinet's
    Dispatch();
}

void PartyKit::Quiz(int32_t seat, int32_t code, int32_t a, int32_t b, int32_t sequence)
{
    QuizComm m;
    m.m_Code = uint8_t(code);
    m.m_Sender = uint8_t(seat);
    m.m_Sequence = sequence >= 0 ? uint8_t(sequence) : QuizComm_GetSequenceByte();
    m.m_ValueA = a;
    m.m_ValueB = b;
    int32_t w[3];
    m.Pack(w);
    Push(REFLECT_ETC_SEQUENCE, {w[0], w[1], w[2], 0, 0, 0});
}

void PartyKit::Press(int32_t seat, int32_t time, int32_t style)
{
    Push(REFLECT_PLAYER_HTIME, {seat, time, style, 0, 0, 0});
    MasterHeard(seat, time);
}

void PartyKit::Order(std::array<int32_t, 4> seats, std::array<int32_t, 4> times)
{
    std::array<int32_t, 6> w = {};
    for (size_t k = 0; k < 4; k++) {
        w[k] = seats[k] < 0 ? int32_t(0xFFFFFFFFu) : int32_t(uint32_t(seats[k]) << 16 | uint32_t(times[k] & 0xFFFF));
    }
    Push(REFLECT_ANSWERORDER, w);
}

void PartyKit::MasterHeard(int32_t seat, int32_t time)
{
    if (!m_remoteMaster || seat < 0 || seat > 3 || m_pressed[seat]) {
        return;
    }
    m_pressed[seat] = 1;
    m_time[seat] = time & 0xFFFF;
    m_orderDue = true;
}

void PartyKit::Deliver()
{
    Collect();
    if (m_orderDue) {
        m_orderDue = false;
        if (TimeKeeper2_Place(m_pressed, m_time, m_placed, m_slotMember, m_slotTime) > 0) {
            Order({m_slotMember[0], m_slotMember[1], m_slotMember[2], m_slotMember[3]},
                  {m_slotTime[0], m_slotTime[1], m_slotTime[2], m_slotTime[3]});
        }
    }
    Dispatch();
}

const std::vector<PartySent>& PartyKit::Sent()
{
    Collect();
    return m_sent;
}

std::vector<PartySent> PartyKit::SentOf(int32_t kind)
{
    std::vector<PartySent> out;
    for (const PartySent& s : Sent()) {
        if (s.kind == kind) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<QuizComm> PartyKit::SentQuiz()
{
    std::vector<QuizComm> out;
    for (const PartySent& s : SentOf(REFLECT_ETC_SEQUENCE)) {
        QuizComm m;
        m.Unpack(s.values);
        out.push_back(m);
    }
    return out;
}

void PartyKit::ClearSent()
{
    Collect();
    m_sent.clear();
}

int32_t PartyKit::DownReason() { return m_session->DownReason(); }

} // namespace wztest
