// sim_lbb.cpp -- the simulated base board behind "/dev/lbb": commands, shared memory, SRAM, flash
//
// The board takes a command when it is sent and completes it ackDelay later (JVS transfers
// jvsDelay later still); a silent board never completes anything. Shared memory is a 512 KiB
// window; from driver 1.00 on the driver hands out its blocks (first fit, 16-byte granules).
//
// Board memory the simulation knows (command 0xF60 reads it):
//   0xFFFF0000  64 KiB  flash parameter sector (flash offset 0x3F0000 when written, command 0x180)
//   0xFFC10000  256     information area (words at 192 and 196 settable)
//   0xFFF10000  256     information area
#include <cerrno>
#include <cstring>

#include "host/clock.h"
#include "hostsim/internal/sim.h"
#include "platform/bc_device.h"

namespace hostsim {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Blocks begin above zero, which leaves address 0 free to mean failure in ShmAlloc.
constexpr uint32_t kShmFirst = 0x1000;

bool ShmHas(uint32_t address, uint32_t size)
{
    // Compares by subtraction because a sum could wrap: address 0x10 with size 0xFFFFFFF8 would
    // add up to 8 and seem to fit.
    return address <= BC_SHM_WINDOW_SIZE && size <= BC_SHM_WINDOW_SIZE - address;
}

uint32_t ShmAlloc(uint32_t size)
{
    // Rounds up to the granule: 1 becomes 16, 16 stays 16 and 17 becomes 32.
    const uint32_t need = (size + 15) & ~15u;
    uint32_t at = kShmFirst;
    for (const auto& [address, length] : S().shmBlocks) {
        // The walk relies on blocks coming in address order. With blocks at 0x1000 (0x20 long) and
        // 0x1040, the candidate moves to 0x1020, where a gap of 0x20 takes a request of up to that
        // size.
        if (address - at >= need) {
            break;
        }
        at = address + length;
    }
    if (at + need > BC_SHM_WINDOW_SIZE) {
        return 0;
    }
    S().shmBlocks[at] = need;
    return at;
}

// The version's high half decides. Below 0x0015 just the old send and take requests carry
// commands; from there on it is send and query. Drivers that hand out shared memory, from 0x0100,
// therefore also speak the new protocol.
bool NewProtocol() { return (S().driverVersion >> 16) >= 0x0015; }
bool DriverShm() { return (S().driverVersion >> 16) >= 0x0100; }

// Writes 240 bytes without a check of its own; the caller must have tested the range.
void WriteBoardInfo(uint32_t address)
{
    uint8_t info[240] = {};
    // Version words travel most-significant byte first: the driver side reverses them.
    for (int i = 0; i < 4; ++i) {
        info[32 + i] = S().version[3 - i];
    }
    memcpy(info + 96, S().infoText, 16);
    memcpy(S().shm.data() + address, info, sizeof(info));
}

// A board memory read of `size` bytes at `source` into shared memory at `destination`.
bool ReadBoardMemory(uint32_t destination, uint32_t source, uint32_t size)
{
    if (!ShmHas(destination, size)) {
        return false;
    }
    uint8_t* out = S().shm.data() + destination;
    // The size is tested first so that the subtraction on the right cannot go below zero. Adding
    // source and size would not do, since this sector ends at the very top of the 32-bit address
    // space.
    if (source >= BC_FLASH_PARAM_ADDRESS && size <= BC_FLASH_PARAM_SIZE &&
        source - BC_FLASH_PARAM_ADDRESS <= BC_FLASH_PARAM_SIZE - size) {
        if (S().flashReadFail) {
            return false;
        }
        memcpy(out, S().flash.bytes.data() + (source - BC_FLASH_PARAM_ADDRESS), size);
        return true;
    }
    for (uint32_t area : {0xFFC10000u, 0xFFF10000u}) {
        if (source >= area && size <= 256 && source - area <= 256 - size) {
            // The area is built anew for each read: zeros, overlaid with the words set through
            // HostSim_SetBoardMemoryWord.
            uint8_t bytes[256] = {};
            for (const auto& [at, value] : S().boardWords) {
                // A word starting at 252 is the last whose four bytes still fit into the 256.
                if (at >= area && at - area <= 252) {
                    memcpy(bytes + (at - area), &value, 4);
                }
            }
            memcpy(out, bytes + (source - area), size);
            return true;
        }
    }
    return false;
}

// Carries out one command block; the acknowledge it will give.
Ack Execute(const uint32_t* w)
{
    // Recorded before anything is checked, so refused commands appear in the log too.
    Remember(S().commands, std::vector<uint32_t>(w, w + 8));
    Ack ack;
    // The command's effects happen right here; this time only holds back the acknowledge. Status 1
    // stands unless a case below turns it into -1.
    ack.doneAt = Clock_MonotonicMicro() + S().ackDelay;
    ack.status = 1;
    // The top byte is not part of the code: the old protocol carries the command's id there.
    const uint32_t code = w[0] & 0xFFFFFF;
    switch (code) {
    case 0x110: ack.values[0] = 1; break;
    case 0x120:
        if (w[2] >= 240 && ShmHas(w[1], 240)) {
            WriteBoardInfo(w[1]);
        } else {
            ack.status = -1;
        }
        break;
    case 0x180: {
        const uint32_t offset = w[1], shm = w[2], size = w[3];
        const uint32_t end = BC_FLASH_PARAM_OFFSET + BC_FLASH_PARAM_SIZE;
        if (offset >= BC_FLASH_PARAM_OFFSET && size <= end - offset && ShmHas(shm, size)) {
            // The host gives a flash offset, while the stored sector counts from its own start, so
            // 0x3F0010 is written at 0x10.
            S().flash.Write(offset - BC_FLASH_PARAM_OFFSET, S().shm.data() + shm, size);
        } else {
            ack.status = -1;
        }
        break;
    }
    case 0x210: ack.values[0] = Jvs_Sense(); break;
    case 0x220: {
        ack.doneAt += S().jvsDelay;
        const uint32_t send = w[1], length = w[2], reply = w[3], capacity = w[4];
        // Both ranges are tested before the boards see the packet, so a bad buffer changes nothing
        // on the bus.
        if (!ShmHas(send, length) || !ShmHas(reply, capacity)) {
            ack.status = -1;
            break;
        }
        // A copy of the request, so the reply may be written over the same shared memory.
        std::vector<uint8_t> packet(S().shm.begin() + send, S().shm.begin() + send + length);
        std::vector<uint8_t> answer;
        uint32_t claimed = 0;
        if (S().injected) {
            S().injected = false;
            // The packet still reaches the boards and the log, but its real answer is dropped. No
            // body or touch position goes into the acknowledge, as those would describe the
            // dropped answer and not the injected one.
            Jvs_Transfer(packet, &answer);
            answer = S().injectedReply;
            claimed = S().injectedLength;
        } else if (Jvs_Transfer(packet, &answer, &ack.jvsBody, &ack.jvsTouchAt) && answer.size() <= capacity) {
            claimed = uint32_t(answer.size());
            // Collect needs the buffer's place and size to write the answer again later.
            ack.jvsReply = reply;
            ack.jvsCapacity = capacity;
        } else {
            ack.status = -1; // nothing answered, or the board's buffer could not hold it
            break;
        }
        // An injected reply may be larger than the buffer: 12 bytes into room for 8 copies 8,
        // while the claimed length is passed on untouched.
        const size_t n = answer.size() < capacity ? answer.size() : capacity;
        if (n > 0) { // an empty answer has no bytes to copy (and no buffer)
            memcpy(S().shm.data() + reply, answer.data(), n);
        }
        ack.values[0] = reply;
        ack.values[1] = claimed;
        break;
    }
    case 0xF60:
        // The destination is given as the board sees it, so the window's base is taken off.
        // Testing for a lower address first keeps that subtraction from wrapping.
        if (w[1] < BC_SHM_BOARD_BASE || !ReadBoardMemory(w[1] - BC_SHM_BOARD_BASE, w[2], w[3])) {
            ack.status = -1;
        }
        break;
    case 0x360:
    case 0x370:
    case 0x410:
    case 0x430:
    case 0x440:
    case 0xE30:
    case 0xE40:
    case 0xE50:
    case 0xE60:
    // These codes are acknowledged with status 1 and have no further effect here.
    case 0xF10: break;
    default: ack.status = -1; break;
    }
    return ack;
}

// Silence is looked at on collection, so it also holds back commands sent earlier; they complete
// once it is lifted.
bool Done(const Ack& ack) { return !S().silent && Clock_MonotonicMicro() >= ack.doneAt; }

// An acknowledge as the host collects it: a JVS answer's touch switch is the panel's finger then.
void Collect(Ack& ack)
{
    if (ack.jvsTouchAt < 0) {
        return;
    }
    // Frames the whole answer again, because the finger may have come or gone since the command
    // was sent.
    const std::vector<uint8_t> answer = Jvs_TouchAnswer(ack.jvsBody, ack.jvsTouchAt);
    // The touch bit can alter the number of escapes and so the length. If the new frame no longer
    // fits, the one written at send time stays.
    if (answer.size() <= ack.jvsCapacity) {
        memcpy(S().shm.data() + ack.jvsReply, answer.data(), answer.size());
        ack.values[1] = uint32_t(answer.size());
    }
}

int Fail(int error)
{
    errno = error;
    return -1;
}

// A template because the read and write requests have separate argument types that share these two
// field names.
template <typename Args>
bool SramRange(const Args* a)
{
    return S().sram.Has(a->sramAddress, a->size);
}

} // namespace

// Behaves like the system call: 0 on success, -1 with errno otherwise. The request decides what
// arg points to, and for the seek it is the offset itself.
int Lbb_Ioctl(unsigned long request, void* arg)
{
    Sim& s = S();
    switch (request) {
    case BC_IOC_GET_VERSION: {
        uint8_t* v = static_cast<uint8_t*>(arg);
        for (int i = 0; i < 4; ++i) {
            // Most significant byte first: 0x01000000 is returned as 01 00 00 00.
            v[i] = uint8_t(s.driverVersion >> (24 - 8 * i));
        }
        return 0;
    }
    case BC_IOC_GET_STATUS: *static_cast<uint32_t*>(arg) = s.statusWord; return 0;
    case BC_IOC_SEND: {
        if (!NewProtocol()) {
            return Fail(EINVAL);
        }
        bcCmdBlock* block = static_cast<bcCmdBlock*>(arg);
        Ack ack = Execute(block->word);
        // Ids stay within 31 bits because bit 31 of word 0 is the flag.
        ack.id = s.nextId++ & 0x7FFFFFFF;
        s.acks[ack.id] = ack;
        // The id replaces the command in the caller's block. The caller must strip bit 31 before a
        // query, since acknowledges are stored under the bare id.
        block->word[0] = 0x80000000u | ack.id;
        return 0;
    }
    case BC_IOC_QUERY: {
        bcAckBlock* block = static_cast<bcAckBlock*>(arg);
        auto it = s.acks.find(block->word[0]);
        if (!NewProtocol() || it == s.acks.end()) {
            return Fail(EINVAL);
        }
        // While the command is pending the call still returns 0 and leaves the block alone; a set
        // bit 31 in word 0 is what tells the caller it is finished.
        if (Done(it->second)) {
            Collect(it->second);
            block->word[0] = 0x80000000u | it->second.id;
            block->word[1] = uint32_t(it->second.status);
            memcpy(&block->word[2], it->second.values, sizeof(it->second.values));
            // An acknowledge can be collected once; asking for the same id again gives EINVAL.
            s.acks.erase(it);
        }
        return 0;
    }
    case BC_IOC_SHM_ALLOC: {
        if (!DriverShm()) {
            return Fail(EINVAL);
        }
        // The same word brings the size in and takes the address out.
        uint32_t* word = static_cast<uint32_t*>(arg);
        *word = ShmAlloc(*word);
        return *word ? 0 : Fail(ENOMEM);
    }
    case BC_IOC_SHM_FREE: {
        if (!DriverShm()) {
            return Fail(EINVAL);
        }
        // Takes the start address of a block. The word becomes 1 if a block was freed and 0 if
        // none starts there; the call succeeds either way.
        uint32_t* word = static_cast<uint32_t*>(arg);
        *word = s.shmBlocks.erase(*word) ? 1 : 0;
        return 0;
    }
    case BC_IOC_SHM_SEEK:
        s.shmPosition = uint32_t(reinterpret_cast<uintptr_t>(arg));
        return s.shmPosition < BC_SHM_WINDOW_SIZE ? 0 : Fail(EINVAL);
    case BC_IOC_SRAM_WRITE: {
        const BcSramWriteArgs* a = static_cast<const BcSramWriteArgs*>(arg);
        if (s.sramFail) {
            return Fail(EIO);
        }
        if (!SramRange(a)) {
            return Fail(EFAULT);
        }
        s.sram.Write(a->sramAddress, a->source, a->size);
        return 0;
    }
    case BC_IOC_SRAM_READ: {
        const BcSramReadArgs* a = static_cast<const BcSramReadArgs*>(arg);
        if (s.sramFail) {
            return Fail(EIO);
        }
        if (!SramRange(a)) {
            return Fail(EFAULT);
        }
        memcpy(a->destination, s.sram.bytes.data() + a->sramAddress, a->size);
        return 0;
    }
    case BC_IOC_OLD_SEND: {
        if (NewProtocol()) {
            return Fail(EINVAL);
        }
        const bcCmdBlock* block = static_cast<const bcCmdBlock*>(arg);
        Ack ack = Execute(block->word);
        // Here the caller picks the id, seven bits in the top byte. A word 0 of 0x05000210 comes
        // back from the take request as 0x85000210.
        ack.id = (block->word[0] >> 24) & 0x7F;
        ack.code = block->word[0] & 0xFFFFFF; // the code travels back in word 0
        s.oldReturns.push_back(ack);
        return 0;
    }
    case BC_IOC_OLD_STATE: *static_cast<int32_t*>(arg) = 0; return 0;
    case BC_IOC_OLD_TAKE: {
        // Takes the first finished entry in sending order, so a slow JVS transfer does not hold up
        // later commands.
        for (auto it = s.oldReturns.begin(); it != s.oldReturns.end(); ++it) {
            if (Done(*it)) {
                Collect(*it);
                bcAckBlock* block = static_cast<bcAckBlock*>(arg);
                block->word[0] = 0x80000000u | (it->id << 24) | it->code;
                block->word[1] = uint32_t(it->status);
                memcpy(&block->word[2], it->values, sizeof(it->values));
                // Erasing invalidates the iterator, so the loop must be left straight away.
                s.oldReturns.erase(it);
                return 0;
            }
        }
        return Fail(EAGAIN);
    }
    case BC_IOC_START: return DriverShm() ? Fail(EINVAL) : 0;
    default: return Fail(ENOTTY);
    }
}

// The position is shared with Lbb_Write and not advanced by either: a second read returns the same
// place until the next seek.
ssize_t Lbb_Read(void* buffer, size_t size)
{
    if (!ShmHas(S().shmPosition, uint32_t(size))) {
        errno = EFAULT;
        return -1;
    }
    memcpy(buffer, S().shm.data() + S().shmPosition, size);
    return ssize_t(size);
}

ssize_t Lbb_Write(const void* buffer, size_t size)
{
    if (!ShmHas(S().shmPosition, uint32_t(size))) {
        errno = EFAULT;
        return -1;
    }
    memcpy(S().shm.data() + S().shmPosition, buffer, size);
    return ssize_t(size);
}

int Lbb_Poll(int timeoutUs)
{
    auto ready = [] {
        // Locked for each look rather than for the whole call, so this function adds no lock
        // around the sleep below.
        Guard g(Mutex());
        for (const Ack& a : S().oldReturns) {
            if (Done(a)) {
                return true;
            }
        }
        return false;
    };
    if (ready()) {
        return 1;
    }
    // Sleeps the full timeout and looks once more; an acknowledge that falls due meanwhile does
    // not wake it early. Only old-protocol returns count as ready.
    if (timeoutUs > 0) {
        Clock_SleepMicro(timeoutUs);
    }
    return ready() ? 1 : 0;
}

} // namespace hostsim

using namespace hostsim;
using Guard = std::lock_guard<std::recursive_mutex>;

void HostSim_SetBaseBoardPresent(bool present)
{
    Guard g(Mutex());
    S().boardPresent = present;
}

void HostSim_SetDriverVersion(uint32_t version)
{
    Guard g(Mutex());
    S().driverVersion = version;
}

void HostSim_SetStatusWord(uint32_t word)
{
    Guard g(Mutex());
    S().statusWord = word;
}

void HostSim_SetAckDelay(int64_t us)
{
    Guard g(Mutex());
    // Applies to commands sent from now on, as the due time is fixed when a command is sent.
    S().ackDelay = us;
}

void HostSim_SetBoardSilent(bool silent)
{
    Guard g(Mutex());
    S().silent = silent;
}

void HostSim_SetSramFail(bool fail)
{
    Guard g(Mutex());
    // Makes the SRAM requests of Lbb_Ioctl fail with EIO; the HostSim_ access functions below do
    // not look at it.
    S().sramFail = fail;
}

void HostSim_SetFlashReadFail(bool fail)
{
    Guard g(Mutex());
    // Affects command 0xF60 on the parameter sector alone; the information areas can still be
    // read.
    S().flashReadFail = fail;
}

void HostSim_SetBoardMemoryWord(uint32_t boardAddress, uint32_t value)
{
    Guard g(Mutex());
    // Keyed by absolute board address; a word shows up in reads only if it lies inside one of the
    // two information areas.
    S().boardWords[boardAddress] = value;
}

std::vector<uint8_t> HostSim_SramRead(uint32_t address, uint32_t size)
{
    Guard g(Mutex());
    // A range outside the SRAM gives an empty vector, not a shortened one.
    if (!S().sram.Has(address, size)) {
        return {};
    }
    return std::vector<uint8_t>(S().sram.bytes.begin() + address, S().sram.bytes.begin() + address + size);
}

void HostSim_SramWrite(uint32_t address, const std::vector<uint8_t>& bytes)
{
    Guard g(Mutex());
    S().sram.Write(address, bytes.data(), bytes.size());
}

std::vector<uint8_t> HostSim_FlashParamSector()
{
    Guard g(Mutex());
    return S().flash.bytes;
}

// The offset counts from the start of the sector, unlike the flash offset that command 0x180
// takes.
void HostSim_FlashParamWrite(uint32_t offset, const std::vector<uint8_t>& bytes)
{
    Guard g(Mutex());
    S().flash.Write(offset, bytes.data(), bytes.size());
}

std::vector<std::vector<uint32_t>> HostSim_BoardCommands()
{
    Guard g(Mutex());
    return S().commands;
}

void HostSim_ClearBoardCommands()
{
    Guard g(Mutex());
    S().commands.clear();
}

uint32_t HostSim_ShmInUse()
{
    Guard g(Mutex());
    uint32_t total = 0;
    for (const auto& block : S().shmBlocks) {
        // Adds up rounded sizes, so a block requested with 1 byte counts as 16.
        total += block.second;
    }
    return total;
}
