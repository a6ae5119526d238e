// quizcomm.cpp -- the in-match quiz messages: packing, the network path over the party session
// and the local rings
#include "quiz/modes/quizcomm.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/panels/answerpanel.h"
#include "quizdata/quizmgr.h"

namespace {

// Packs a quiz message into three words and carries it over the finish sync, the party session or
// a ring in memory. Send picks the path from the channel and the rival's type, and TakeNext makes
// the same choice when reading. ReceiveCode and Receive look through the held messages before they
// take new ones, and both end in Accept, which checks the sequence byte. The rings and holds are
// shared by all QuizComm objects and take no lock.
constexpr int32_t kModeGame = 3;
constexpr int32_t kCodeAnswer = 1;
constexpr int32_t kCodeReady = 2;
constexpr int32_t kSyncSendEtc = 7;
constexpr int32_t kSyncTakeEtc = 9;

// Empty when read equals write. One slot always stays free to tell full from empty, so it holds
// QUIZCOMM_RING - 1 messages.
struct Ring {
    int32_t words[QUIZCOMM_RING][3];
    int32_t read, write;
};
struct Rings {
    bool cleared = false;
    Ring ring[2];
    // Messages a reader of one code took past on its way to its own: kept, in order, for the
    // channel's other readers (several screens read one channel at once).
    Ring held[2];
};
Rings g_rings;

// The rings are cleared once, at the first use, and live for the program.
Ring* RingOf(int32_t channel)
{
    if (!g_rings.cleared) {
        memset(g_rings.ring, 0, sizeof g_rings.ring);
        memset(g_rings.held, 0, sizeof g_rings.held);
        g_rings.cleared = true;
    }
    // Null for any channel but 0 and 1; the receivers rely on this test before they index the held
    // rings.
    return channel == 0 || channel == 1 ? &g_rings.ring[channel] : nullptr;
}

int32_t SendQuizCode(int32_t code, int32_t valueA)
{
    QuizComm m(0, 0);
    m.m_Code = uint8_t(code);
    m.m_ValueA = valueA;
    if (Tutorial_IsRunning()) {
        return 0;
    }
    return m.Send();
}

} // namespace

// RingOf(0) is called for its side effect: it clears the rings, if that is due, before the object
// is used.
QuizComm::QuizComm(int32_t noSequence, int32_t channel) : m_NoSequence(noSequence), m_Channel(channel) { RingOf(0); }

void QuizComm::Pack(int32_t words[3]) const
{
    // The code takes the lowest byte, then sender, sequence and spare: 1, 2, 3, 0 give 0x00030201.
    // Unpack reverses this, so the two must change together.
    words[0] =
        int32_t(uint32_t(m_Code) | uint32_t(m_Sender) << 8 | uint32_t(m_Sequence) << 16 | uint32_t(m_Spare) << 24);
    words[1] = m_ValueA;
    words[2] = m_ValueB;
}

void QuizComm::PackHalves(int32_t h0, int32_t h1, int32_t h2)
{
    // Each half keeps its low 16 bits: -1 and 2 give 0x0002FFFF. The casts through uint16_t stop a
    // negative half from spilling into its neighbour. Both values of the message are overwritten.
    m_ValueA = int32_t(uint32_t(uint16_t(h0)) | uint32_t(uint16_t(h1)) << 16);
    m_ValueB = int32_t(uint32_t(uint16_t(h2)));
}

int32_t QuizComm::Half(int32_t i) const
{
    const uint32_t a = uint32_t(m_ValueA), b = uint32_t(m_ValueB);
    switch (i) {
    // The cast to int16_t brings the sign back, so 0xFFFF reads as -1.
    case 0: return int16_t(uint16_t(a));
    case 1: return int16_t(uint16_t(a >> 16));
    case 2: return int16_t(uint16_t(b));
    default: return 0;
    }
}

void QuizComm::Unpack(const int32_t words[3])
{
    const uint32_t w = uint32_t(words[0]);
    m_Code = uint8_t(w);
    m_Sender = uint8_t(w >> 8);
    m_Sequence = uint8_t(w >> 16);
    m_Spare = uint8_t(w >> 24);
    m_ValueA = words[1];
    m_ValueB = words[2];
}

uint8_t QuizComm_GetSequenceByte()
{
    const int32_t n = QuizFx_IsFourPlayerPlay() ? QuizFinishTask2_GetQuizNo() : QuizFinishTask_GetQuizNo();
    // Question 300 gives 44 and -3 gives 3. Numbers 256 apart share a byte, so the check only
    // tells nearby questions apart.
    const int32_t r = n % 256; // the sign of n
    return uint8_t(r < 0 ? -r : r);
}

// Asked anew on each send and each read, so a change of rival type or mode switches the path at
// once; messages already in a local ring stay there.
int32_t QuizComm_IsNetworkPath() { return Game_GetRivalPlayerType() != 0 || ModeControl_GetMode() == kModeGame; }

// Only drops the flag. The next RingOf call wipes both channels and their held messages.
void QuizComm_ResetRings() { g_rings.cleared = false; }

int32_t QuizComm::Send()
{
    // The tutorial stops sequenced messages only; those sent without a sequence still go out.
    if (!m_NoSequence && Tutorial_IsRunning()) {
        return 0;
    }
    // Sender and sequence are filled in here, over whatever the caller set; the code and values
    // are the caller's.
    m_Sender = uint8_t(Quiz_GetMyMemberId());
    m_Sequence = m_NoSequence ? QUIZCOMM_NO_SEQUENCE : QuizComm_GetSequenceByte();
    int32_t w[3];
    Pack(w);
    if (QuizComm_IsNetworkPath()) {
        if (m_Channel == 0) {
            if (QuizFx_IsFourPlayerPlay()) {
                QuizFinishSync2_Command(kSyncSendEtc, w[0], w[1], w[2]);
            } else {
                QuizFinishSync_Command(kSyncSendEtc, w[0], w[1], w[2]);
            }
        } else if (m_Channel == 1) {
            const SequenceRecord r = {{w[0], w[1], w[2], 0, 0}};
            PartySession_SendTMSequence(&r);
        }
        // On this path 1 does not mean that the message arrived: the results of the calls above
        // are not looked at.
        return 1;
    }
    Ring* ring = RingOf(m_Channel);
    if (ring == nullptr) {
        return 1;
    }
    const int32_t next = (ring->write + 1) % QUIZCOMM_RING;
    if (next == ring->read) {
        // A full ring keeps its unread messages and refuses the new one.
        DebugLog("[QuizComm] Buffer Over!!!!");
        return 0;
    }
    memcpy(ring->words[ring->write], w, sizeof w);
    ring->write = next;
    return 1;
}

namespace {

bool PopRing(Ring* ring, int32_t w[3])
{
    // On an empty ring w is left untouched, so callers must test the result before using it.
    if (ring->read == ring->write) {
        return false;
    }
    memcpy(w, ring->words[ring->read], 3 * sizeof(int32_t));
    ring->read = (ring->read + 1) % QUIZCOMM_RING;
    return true;
}

// A full hold drops its oldest message (logged): a reader that never comes must not stop the others.
void Hold(int32_t channel, const int32_t w[3])
{
    // The channel is not checked here; callers have already been through RingOf.
    Ring* ring = &g_rings.held[channel];
    const int32_t next = (ring->write + 1) % QUIZCOMM_RING;
    if (next == ring->read) {
        DebugLog("QuizComm: channel %d holds %d messages, the oldest is dropped", channel, QUIZCOMM_RING - 1);
        ring->read = (ring->read + 1) % QUIZCOMM_RING;
    }
    memcpy(ring->words[ring->write], w, 3 * sizeof(int32_t));
    ring->write = next;
}

} // namespace

// Returns 1 only for a message of this code with the expected sequence. A message of this code
// with another sequence is used up too and gives 0, the same as no message at all.
int32_t QuizComm::ReceiveCode(uint8_t code)
{
    if (RingOf(m_Channel) == nullptr) {
        return 0;
    }
    // The held messages first, in order: the first of this code is taken, the others stay.
    Ring* held = &g_rings.held[m_Channel];
    // Taken before the loop, because Hold writes back into the same ring. Adding the ring's size
    // keeps it positive after a wrap: read 6 and write 2 in a ring of 8 give 4.
    const int32_t count = (held->write - held->read + QUIZCOMM_RING) % QUIZCOMM_RING;
    bool found = false;
    int32_t mine[3] = {};
    // One full turn of the ring: each message is popped and, unless taken, put back at the end,
    // which keeps their order. The pop frees a slot first, so Hold drops nothing here.
    for (int32_t i = 0; i < count; ++i) {
        int32_t w[3];
        PopRing(held, w);
        QuizComm probe(m_NoSequence, m_Channel);
        probe.Unpack(w);
        if (!found && probe.m_Code == code) {
            found = true;
            memcpy(mine, w, sizeof mine);
        } else {
            Hold(m_Channel, w);
        }
    }
    while (!found) {
        int32_t w[3];
        if (!TakeNext(w)) {
            return 0;
        }
        QuizComm probe(m_NoSequence, m_Channel);
        probe.Unpack(w);
        if (probe.m_Code == code) {
            found = true;
            memcpy(mine, w, sizeof mine);
        } else {
            // Another code's message has already left its source, so it must be held or its reader
            // would never see it.
            Hold(m_Channel, w);
        }
    }
    return Accept(mine);
}

int32_t QuizComm::Receive()
{
    int32_t w[3] = {};
    // Held messages were taken from the source earlier, so they go first to keep the order of
    // arrival.
    if (RingOf(m_Channel) != nullptr && PopRing(&g_rings.held[m_Channel], w)) {
        return Accept(w);
    }
    return TakeNext(w) ? Accept(w) : 0;
}

int32_t QuizComm::Accept(const int32_t w[3])
{
    // Overwrites this object's fields even when the sequence is then refused, so callers must look
    // at the result before using them.
    Unpack(w);
    const uint8_t expected = m_NoSequence ? QUIZCOMM_NO_SEQUENCE : QuizComm_GetSequenceByte();
    return m_Sequence == expected ? 1 : 0;
}

bool QuizComm::TakeNext(int32_t w[3])
{
    if (QuizComm_IsNetworkPath()) {
        int32_t got = 0;
        if (m_Channel == 0) {
            got = QuizFx_IsFourPlayerPlay() ? QuizFinishSync2_Query(kSyncTakeEtc, w)
                                            : QuizFinishSync_Query(kSyncTakeEtc, w);
        } else if (m_Channel == 1) {
            got = PartySession_GetTMSequence(w);
        }
        return got != 0;
    }
    Ring* ring = RingOf(m_Channel);
    return ring != nullptr && PopRing(ring, w);
}

void QuizComm::ApplySelect(CAnswerPanel* panel)
{
    // Other codes use m_ValueA for their own purposes, so only an answer message may move the
    // panel's selection.
    if (panel != nullptr && !QuizMgr_CheckGameKind() && m_Code == kCodeAnswer) {
        panel->Select(m_ValueA);
    }
}

void QuizComm::SetSelect(CAnswerPanel* panel)
{
    if (panel != nullptr && !QuizMgr_CheckGameKind()) {
        m_ValueA = panel->GetSelect();
    }
}

int32_t QuizComm_SendReady() { return SendQuizCode(kCodeReady, 0); }

int32_t QuizComm_SendAnswer(CAnswerPanel* panel)
{
    // Without a panel, or when QuizMgr_CheckGameKind is non-zero, the answer still goes out, with
    // value 0.
    const int32_t value = panel != nullptr && !QuizMgr_CheckGameKind() ? panel->GetSelect() : 0;
    return SendQuizCode(kCodeAnswer, value);
}

int32_t QuizComm_SendCode(int32_t code) { return SendQuizCode(code & 0xFF, 0); }

// Sends both values on channel 0 with a sequence, so the tutorial check inside Send applies here
// as well.
int32_t QuizComm_SendValues(int32_t code, int32_t a, int32_t b)
{
    QuizComm m(0, 0);
    m.m_Code = uint8_t(code);
    m.m_ValueA = a;
    m.m_ValueB = b;
    return m.Send();
}
