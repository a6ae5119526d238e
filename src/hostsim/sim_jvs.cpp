// sim_jvs.cpp -- the simulated JVS bus and its standard I/O boards
//
// Board 0 sits nearest the base board. The sense line reads 2 with no board, 1 once the nearest
// board has an address, 3 otherwise; an address set (F1 a) goes to the last unaddressed board of
// the chain, so the farthest board takes address 1. Every board offers: 2 players with 13
// switches, 2 coin slots, 8 analog channels of 10 bits, 7 general-purpose output slots (a knob
// changes the capability report).
#include <cstring>
#include <utility>

#include "hostsim/internal/sim.h"
#include "hostsim/sim_touchpanel.h"

namespace hostsim {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Frame sends a body byte equal to either value as the mark followed by the byte minus one: E0
// travels as D0 DF, and D0 as D0 CF.
constexpr uint8_t kSync = 0xE0;
constexpr uint8_t kMark = 0xD0;
constexpr uint8_t kTouchSwitch = 0x02; // the first player's first byte: the panel touched

// The capability report: switch input, coin input, analogue input, general-purpose output.
std::vector<uint8_t> Features(const HostSimJvsCapability& c)
{
    // Each entry is a function code with three parameter bytes, and the final zero ends the list.
    // The knobs change this report alone: RunCommands still serves two players, two coin slots and
    // eight channels whatever is claimed here.
    return {0x01, c.players, c.switches, 0, 0x02, c.coins, 0, 0, 0x03, c.analog, 10, 0, 0x12, c.outputs, 0, 0, 0x00};
}

// Keeps the sync byte in front, so in the result node is at 1, length at 2 and the first command
// at 3. Fails on empty input, a wrong first byte or a mark with nothing after it; the output may
// then be partly filled.
bool Unescape(const std::vector<uint8_t>& in, std::vector<uint8_t>* out)
{
    out->clear();
    if (in.empty() || in[0] != kSync) {
        return false;
    }
    out->push_back(kSync);
    for (size_t i = 1; i < in.size(); ++i) {
        uint8_t b = in[i];
        if (b == kMark) {
            if (++i >= in.size()) {
                return false;
            }
            b = uint8_t(in[i] + 1);
        }
        out->push_back(b);
    }
    return true;
}

// SYNC, node, length, body, checksum, escaped after SYNC.
std::vector<uint8_t> Frame(uint8_t node, const std::vector<uint8_t>& body)
{
    // The length byte counts the body plus the checksum, so the body {1, 1} gives 3 and the whole
    // frame is E0 00 03 01 01 05.
    std::vector<uint8_t> plain = {node, uint8_t(body.size() + 1)};
    plain.insert(plain.end(), body.begin(), body.end());
    // The sum covers node, length and body before escaping and leaves the sync byte out;
    // Jvs_Transfer checks incoming packets the same way.
    uint8_t sum = 0;
    for (uint8_t b : plain) {
        sum = uint8_t(sum + b);
    }
    plain.push_back(sum);
    std::vector<uint8_t> out = {kSync};
    for (uint8_t b : plain) {
        if (b == kSync || b == kMark) {
            out.push_back(kMark);
            out.push_back(uint8_t(b - 1));
        } else {
            out.push_back(b);
        }
    }
    return out;
}

// High byte first: 0x0123 goes out as 01 23.
void PutWord(std::vector<uint8_t>* body, uint16_t value)
{
    body->push_back(uint8_t(value >> 8));
    body->push_back(uint8_t(value));
}

// Runs the commands of one packet on a board; false for a command it does not know or that is
// cut short (the whole packet then answers status 2).
bool RunCommands(JvsBoard& board, const uint8_t* cmd, size_t n, std::vector<uint8_t>* body, int* touchAt)
{
    // Offset of the current command. Each case must move it past its own arguments, because one
    // packet can hold several commands whose answers are appended in order.
    size_t i = 0;
    // Counts from the command byte itself, so need(3) means the code and two arguments.
    auto need = [&](size_t count) { return i + count <= n; };
    while (i < n) {
        const uint8_t code = cmd[i];
        switch (code) {
        case 0x10:
            body->push_back(1);
            body->insert(body->end(), board.id.begin(), board.id.end());
            body->push_back(0);
            i += 1;
            break;
        case 0x11:
        case 0x12:
        case 0x13:
            body->push_back(1);
            body->push_back(code == 0x11 ? 0x13 : code == 0x12 ? 0x30 : 0x10);
            i += 1;
            break;
        case 0x14:
            body->push_back(1);
            {
                const std::vector<uint8_t> features = Features(board.capability);
                body->insert(body->end(), features.begin(), features.end());
            }
            i += 1;
            break;
        case 0x15: {
            // The argument is a zero-terminated text, which is skipped and not stored. For 15 41
            // 42 00 the offset moves from 0 to 4; without a terminator the end of the command is
            // unknown.
            const uint8_t* end = static_cast<const uint8_t*>(memchr(cmd + i + 1, 0, n - i - 1));
            if (end == nullptr) {
                return false;
            }
            body->push_back(1);
            i = size_t(end - cmd) + 1;
            break;
        }
        case 0x20: {
            if (!need(3)) {
                return false;
            }
            body->push_back(1);
            // The system byte goes out once, ahead of the player bytes. The released bits add
            // presses that began and ended since the last poll.
            body->push_back(uint8_t(board.system | board.released[0]));
            // Remembers where the first player's first byte will land so that Jvs_TouchAnswer can
            // change it later. For a packet with just this command the body already holds status,
            // report and system byte, so the position is 3.
            if (cmd[i + 1] > 0 && cmd[i + 2] > 0) {
                *touchAt = int(body->size());
            }
            for (int p = 0; p < cmd[i + 1]; ++p) {
                for (int b = 0; b < cmd[i + 2]; ++b) {
                    // The latch array holds the system byte at 0 and then two bytes per player, so
                    // player 1, byte 0 is at index 3. Players or bytes past the second read as
                    // zero, which keeps the answer as long as the host asked for.
                    body->push_back(p < 2 && b < 2 ? uint8_t(board.players[p][b] | board.released[1 + 2 * p + b]) : 0);
                }
            }
            // Every press so far is reported now.
            memset(board.unread, 0, sizeof board.unread);
            // Clearing both arrays makes a short press show up in one poll, and keeps the later
            // release of a press already reported from being latched.
            memset(board.released, 0, sizeof board.released);
            i += 3;
            break;
        }
        case 0x21:
        case 0x22:
        case 0x23:
            if (!need(2)) {
                return false;
            }
            body->push_back(1);
            // The answer has as many words as requested; slots the board lacks, and every slot of
            // 0x23, read as zero.
            for (int k = 0; k < cmd[i + 1]; ++k) {
                uint16_t v = 0;
                if (code == 0x21 && k < 2) {
                    v = board.coins[k];
                } else if (code == 0x22 && k < 8) {
                    v = board.analog[k];
                }
                PutWord(body, v);
            }
            i += 2;
            break;
        case 0x24:
            body->push_back(1);
            body->push_back(0);
            i += 1;
            break;
        case 0x25:
        case 0x2E:
            if (!need(2)) {
                return false;
            }
            body->insert(body->end(), {1, 0, 0, 0, 0});
            i += 2;
            break;
        case 0x26:
            if (!need(2)) {
                return false;
            }
            body->push_back(1);
            // One zero byte more than the argument says: an argument of 2 gives three.
            body->insert(body->end(), size_t(cmd[i + 1]) + 1, 0);
            i += 2;
            break;
        case 0x30:
        case 0x35: {
            if (!need(4)) {
                return false;
            }
            // Slots are numbered from 1 on the wire. An unknown slot changes nothing but is still
            // answered with report 1.
            const int slot = cmd[i + 1] - 1;
            const int amount = cmd[i + 2] << 8 | cmd[i + 3];
            if (slot >= 0 && slot < 2) {
                // The counter is the low 14 bits; the top two bits of the stored word are carried
                // over unchanged.
                int v = board.coins[slot] & 0x3FFF;
                // Subtracting stops at zero, so 3 minus 5 leaves 0. Adding wraps in 14 bits, so
                // 0x3FFF plus 1 gives 0.
                v = code == 0x30 ? (v > amount ? v - amount : 0) : (v + amount) & 0x3FFF;
                board.coins[slot] = uint16_t((board.coins[slot] & 0xC000) | v);
            }
            body->push_back(1);
            i += 4;
            break;
        }
        case 0x31:
        case 0x36:
            if (!need(4)) {
                return false;
            }
            body->push_back(1);
            i += 4;
            break;
        case 0x32:
        case 0x34:
        case 0x33: {
            if (!need(2)) {
                return false;
            }
            // For 0x33 the argument counts two-byte units, so 3 means six data bytes. The count
            // byte must be checked before it is read, hence the two separate length checks.
            const size_t count = size_t(cmd[i + 1]) * (code == 0x33 ? 2 : 1);
            if (!need(2 + count)) {
                return false;
            }
            if (code == 0x32) {
                board.outputs.assign(cmd + i + 2, cmd + i + 2 + count);
            }
            body->push_back(1);
            i += 2 + count;
            break;
        }
        case 0x37:
        case 0x38:
            if (!need(3)) {
                return false;
            }
            body->push_back(1);
            i += 3;
            break;
        case 0x2F: i += 1; break;
        // The length of an unknown command is unknown too, so nothing after it could be parsed.
        default: return false;
        }
    }
    return true;
}

} // namespace

// Sets the touch bit before framing, since checksum and escapes depend on it. A switch byte of D0
// needs an escape but D2 does not, so the frame can change length. The body comes in by value,
// leaving the caller's copy as it was; a position of -1 means no switch was read.
std::vector<uint8_t> Jvs_TouchAnswer(std::vector<uint8_t> body, int touchAt)
{
    if (touchAt >= 0 && size_t(touchAt) < body.size() && HostSim_TouchPanelFingerSeen()) {
        body[size_t(touchAt)] |= kTouchSwitch;
    }
    return Frame(0, body);
}

uint32_t Jvs_Sense()
{
    const auto& boards = S().jvs;
    if (boards.empty()) {
        return 2;
    }
    // Addresses are handed out from the far end, so the nearest board gets its address last and
    // can speak for the whole chain.
    return boards[0].address != 0 ? 1 : 3;
}

// True means a board answered and the reply is filled in; false means silence on the bus, be it
// for a bad packet, a reset or an address nobody has. The optional outputs give the unframed body
// and the touch position, so the caller can frame the answer again later.
bool Jvs_Transfer(const std::vector<uint8_t>& escaped, std::vector<uint8_t>* reply, std::vector<uint8_t>* answerBody,
                  int* touchAt)
{
    int at = -1;
    if (touchAt != nullptr) {
        *touchAt = -1;
    }
    std::vector<uint8_t> packet;
    if (!Unescape(escaped, &packet)) {
        return false;
    }
    // Logged after unescaping but before the length and checksum tests, so packets that fail those
    // tests are in the log as well.
    Remember(S().packets, packet);
    const size_t n = packet.size();
    // The shortest packet is sync, node, length, one command byte and checksum. The length counts
    // what follows it: E0 FF 03 F0 D9 CB has six bytes and length 3. This check also makes cmd[0]
    // readable below.
    if (n < 5 || packet[2] != n - 3) {
        return false;
    }
    uint8_t sum = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        sum = uint8_t(sum + packet[i]);
    }
    if (sum != packet[n - 1]) {
        return false;
    }
    const uint8_t node = packet[1];
    const uint8_t* cmd = packet.data() + 3;
    const size_t count = n - 4;
    if (node == 0xFF) {
        if (cmd[0] == 0xF0) {
            for (JvsBoard& b : S().jvs) {
                b.address = 0;
            }
            return false; // a reset has no reply
        }
        if (cmd[0] == 0xF1 && count >= 2) {
            // Walks from the farthest board inwards. With two boards, F1 01 addresses board 1 and
            // the sense line stays at 3; F1 02 then addresses board 0 and the line drops to 1. A
            // further F1 finds no free board and gets no reply.
            for (size_t i = S().jvs.size(); i-- > 0;) {
                if (S().jvs[i].address == 0) {
                    S().jvs[i].address = cmd[1];
                    *reply = Frame(0, {1, 1});
                    return true;
                }
            }
        }
        return false;
    }
    for (JvsBoard& board : S().jvs) {
        // Zero means unaddressed, so such a board must not answer a packet sent to node 0.
        if (board.address != 0 && board.address == node) {
            std::vector<uint8_t> body = {1};
            if (!RunCommands(board, cmd, count, &body, &at)) {
                // Status 2 replaces whatever answers were gathered, and the touch position pointed
                // into that discarded body.
                body = {2};
                at = -1;
            }
            *reply = Frame(0, body);
            if (touchAt != nullptr) {
                *touchAt = at;
            }
            if (answerBody != nullptr) {
                *answerBody = std::move(body);
            }
            return true;
        }
    }
    return false;
}

} // namespace hostsim

using namespace hostsim;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {
// Null for an index outside the chain. The pointer is good only while the caller holds the mutex,
// because setting the board count replaces the whole array.
JvsBoard* Board(int index)
{
    auto& boards = S().jvs;
    return index >= 0 && size_t(index) < boards.size() ? &boards[size_t(index)] : nullptr;
}
} // namespace

void HostSim_SetJvsBoardCount(int count)
{
    Guard g(Mutex());
    // Every board starts afresh, even if the count stays the same: addresses, coins and switches
    // are lost. A negative count gives an empty chain.
    S().jvs.assign(size_t(count > 0 ? count : 0), JvsBoard());
}

int HostSim_JvsBoardAddress(int board)
{
    Guard g(Mutex());
    JvsBoard* b = Board(board);
    return b ? b->address : 0;
}

void HostSim_JvsSetSwitches(int board, uint8_t system, const uint8_t player1[2], const uint8_t player2[2])
{
    Guard g(Mutex());
    if (JvsBoard* b = Board(board)) {
        uint8_t* now[5] = {&b->system, &b->players[0][0], &b->players[0][1], &b->players[1][0], &b->players[1][1]};
        const uint8_t next[5] = {system, player1[0], player1[1], player2[0], player2[1]};
        for (int i = 0; i < 5; ++i) {
            // Marks bits that go from up to down as not yet seen by a poll.
            b->unread[i] |= uint8_t(next[i] & ~*now[i]);
            // Press 0x10 and let go before a poll: the bit is still unread, so it is latched here
            // and reported once. If a poll came in between, unread is clear and nothing is
            // latched. Pressing again drops the latch, as the live bit now shows it. Both lines
            // need the old state, so it is overwritten last.
            b->released[i] = uint8_t((b->released[i] | (*now[i] & ~next[i] & b->unread[i])) & ~next[i]);
            *now[i] = next[i];
        }
    }
}

void HostSim_JvsGetSwitches(int board, uint8_t* system, uint8_t player1[2], uint8_t player2[2])
{
    Guard g(Mutex());
    const JvsBoard none;
    const JvsBoard* b = Board(board);
    // A missing board reads like a newly made one.
    b = b != nullptr ? b : &none;
    *system = b->system;
    memcpy(player1, b->players[0], 2);
    memcpy(player2, b->players[1], 2);
}

void HostSim_JvsSetCoin(int board, int slot, uint16_t counter)
{
    Guard g(Mutex());
    JvsBoard* b = Board(board);
    if (b && slot >= 0 && slot < 2) {
        // Stored whole, including the top two bits that the coin commands preserve.
        b->coins[slot] = counter;
    }
}

uint16_t HostSim_JvsGetCoin(int board, int slot)
{
    Guard g(Mutex());
    JvsBoard* b = Board(board);
    return (b && slot >= 0 && slot < 2) ? b->coins[slot] : 0;
}

void HostSim_JvsSetAnalog(int board, int channel, uint16_t value)
{
    Guard g(Mutex());
    JvsBoard* b = Board(board);
    if (b && channel >= 0 && channel < 8) {
        b->analog[channel] = value;
    }
}

void HostSim_JvsSetIdText(int board, const char* text)
{
    Guard g(Mutex());
    if (JvsBoard* b = Board(board)) {
        b->id = text ? text : "";
    }
}

void HostSim_JvsSetReplyDelay(int64_t us)
{
    Guard g(Mutex());
    S().jvsDelay = us;
}

// Replaces the answer to the next JVS transfer command, once. The claimed length is reported as
// given and may differ from the number of bytes.
void HostSim_JvsInjectReply(const std::vector<uint8_t>& raw, uint32_t claimedLength)
{
    Guard g(Mutex());
    S().injected = true;
    S().injectedReply = raw;
    S().injectedLength = claimedLength;
}

std::vector<std::vector<uint8_t>> HostSim_JvsPackets()
{
    Guard g(Mutex());
    return S().packets;
}

void HostSim_JvsClearPackets()
{
    Guard g(Mutex());
    S().packets.clear();
}

void HostSim_JvsSetCapability(int board, const HostSimJvsCapability& capability)
{
    Guard g(Mutex());
    if (JvsBoard* b = Board(board)) {
        b->capability = capability;
    }
}

// The data bytes of the last 0x32 command, as a copy; empty for a missing board.
std::vector<uint8_t> HostSim_JvsOutputs(int board)
{
    Guard g(Mutex());
    JvsBoard* b = Board(board);
    return b ? b->outputs : std::vector<uint8_t>();
}
