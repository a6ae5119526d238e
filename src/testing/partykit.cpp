// partykit.cpp -- the four-player party of one cabinet's tests: seats, session, keeper, the
// other cabinets' records in and this cabinet's records out
#include "testing/partykit.h"

#include <cstring>

#include "framework/task/pntask.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "netcmd/netport.h"

namespace wztest {

namespace {

constexpr int32_t kSession = 0x4A5;
PartyKit* g_kit = nullptr;
std::vector<PartySent> g_sent;

void PutLe(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = uint8_t(v >> (8 * i));
    }
}

// Runs first in the tree: the remote master's order reaches the cabinet before any mode runs.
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

PartyKit::PartyKit(CGame& game, PnTask* parent, int32_t ownMember, std::array<int32_t, 4> types, int32_t partyMaster)
    : m_game(game)
{
    g_kit = this;
    g_sent.clear();
    m_game.m_GameType = GAMETYPE_FOUR;
    for (int32_t s = 0; s < 4; s++) {
        m_game.m_Seat[s].m_iPlayerType = types[size_t(s)];
        m_game.m_Seat[s].m_iActive = types[size_t(s)] != 0 ? 1 : 0;
        m_game.m_Seat[s].m_iFakeCpu = 0;
    }
    m_game.m_MyMemberNo = ownMember;
    PartySession_Create(kSession);
    PartySession_StandIn()->ownMember = ownMember;
    PartySession_StandIn()->partyMaster = partyMaster;
    PartySession_SetSendHook(OnSend);
    GameMgrStandIn& mgr = GameMgr_StandIn();
    mgr.exists2 = true;
    mgr.sync2 = true;
    m_pRelay = new CRelayTask(parent);
}

PartyKit::~PartyKit()
{
    PartySession_SetSendHook(nullptr);
    PartySession_Destroy();
    if (m_pRelay != nullptr) {
        m_pRelay->Kill();
    }
    g_kit = nullptr;
}

void PartyKit::Push(int32_t seat, int32_t kind, std::array<int32_t, 6> values)
{
    PartySessionReflect r = {};
    r.SessionId = uint16_t(kSession);
    r.Member = uint16_t(seat);
    r.Length = 12 + 24;
    PutLe(r.Data, uint32_t(kSession));
    r.Data[10] = uint8_t(kind);
    r.Data[11] = uint8_t(kind >> 8);
    for (size_t i = 0; i < values.size(); i++) {
        PutLe(r.Data + 12 + 4 * i, uint32_t(values[i]));
    }
    PartySession_PushReceived(&r);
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
    Push(seat, REFLECT_ETC_SEQUENCE, {w[0], w[1], w[2], 0, 0, 0});
}

void PartyKit::Press(int32_t seat, int32_t time, int32_t style)
{
    Push(seat, REFLECT_PLAYER_HTIME, {seat, time, style, 0, 0, 0});
    MasterHeard(seat, time);
}

void PartyKit::Order(std::array<int32_t, 4> seats, std::array<int32_t, 4> times)
{
    std::array<int32_t, 6> w = {};
    for (size_t k = 0; k < 4; k++) {
        w[k] = seats[k] < 0 ? int32_t(0xFFFFFFFFu) : int32_t(uint32_t(seats[k]) << 16 | uint32_t(times[k] & 0xFFFF));
    }
    Push(seats[0] >= 0 ? seats[0] : 0, REFLECT_ANSWERORDER, w);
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
    if (!m_orderDue) {
        return;
    }
    m_orderDue = false;
    if (TimeKeeper2_Place(m_pressed, m_time, m_placed, m_slotMember, m_slotTime) > 0) {
        Order({m_slotMember[0], m_slotMember[1], m_slotMember[2], m_slotMember[3]},
              {m_slotTime[0], m_slotTime[1], m_slotTime[2], m_slotTime[3]});
    }
}

void PartyKit::OnSend(int32_t kind, int32_t mask, const uint8_t* data, int32_t length)
{
    PartySent s = {kind, mask, {}};
    if (data != nullptr) {
        memcpy(s.values, data, size_t(length < 24 ? length : 24));
    }
    g_sent.push_back(s);
    if (g_kit != nullptr && kind == REFLECT_PLAYER_HTIME) {
        g_kit->MasterHeard(s.values[0], s.values[1]);
    }
}

const std::vector<PartySent>& PartyKit::Sent() const { return g_sent; }

std::vector<PartySent> PartyKit::SentOf(int32_t kind) const
{
    std::vector<PartySent> out;
    for (const PartySent& s : g_sent) {
        if (s.kind == kind) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<QuizComm> PartyKit::SentQuiz() const
{
    std::vector<QuizComm> out;
    for (const PartySent& s : SentOf(REFLECT_ETC_SEQUENCE)) {
        QuizComm m;
        m.Unpack(s.values);
        out.push_back(m);
    }
    return out;
}

void PartyKit::ClearSent() { g_sent.clear(); }

} // namespace wztest
