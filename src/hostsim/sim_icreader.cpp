// sim_icreader.cpp -- the simulated IC-card reader: a pty answering the reader's command bytes,
// cards kept as files under the system root, fault knobs
#include "hostsim/sim_icreader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "host/clock.h"
#include "host/sysroot.h"
#include "hostsim/internal/sim.h"

namespace {

// Answers a card reader's byte commands on a pseudo-terminal and keeps its cards as files. A pump,
// run by the caller or by the reader's own thread, reads the pty master, cuts whole frames from
// the input, checks the line settings and writes the reply, all with the reader's lock held. The
// card functions work on the files and the slot list alone; the reader loads a card again for each
// command that needs it, so those files are the state both halves share. A session goes select
// 0x4D, access 0x2D, then reads with 0x0D, or 0xED, 0x8D and 0xCD to write.
constexpr const char* kReaderLink = "/dev/tts/0";
constexpr const char* kCardDir = "/var/lib/hostsim/iccard";
constexpr size_t kHead = 16;
constexpr size_t kHeader = 64;
constexpr uint8_t kCardSwitch = 0x08;

// ---- card files ----

std::string CardPath(const std::string& name) { return std::string(kCardDir) + "/" + name + ".card"; }

} // namespace

bool SimIcCard_IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        // The cast matters: isalnum on a negative plain char is undefined. With '.' and '/'
        // refused, a name cannot lead out of the card folder.
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

namespace {

// Data bytes for a card type, 0 for an unknown one. SimIcCard_Make refuses a type with capacity 0,
// while LoadCard accepts it as a card with an empty data area.
size_t Capacity(uint8_t type) { return type == 0xC9 ? 960 : type == 0x36 ? 1984 : type == 0xFF ? 4032 : 0; }

struct Card {
    std::string name;
    uint8_t type = 0;
    uint32_t id = 0;
    std::vector<uint8_t> header; // 64
    std::vector<uint8_t> data;   // capacity
    // Header and data share one block numbering, 8 bytes a block: type 0x36 has 8 + 1984 / 8 = 256
    // blocks, so its last one is 255.
    size_t Blocks() const { return 8 + data.size() / 8; }
};

bool LoadCard(const std::string& name, Card* card)
{
    if (!SimIcCard_IsValidName(name)) {
        return false;
    }
    FILE* f = fopen(SysRoot_Path(CardPath(name)).c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[1024];
    size_t n = 0;
    // The largest known card file is 16 + 64 + 4032 = 4112 bytes, so the 8192 limit cuts no real
    // card and merely bounds a stray large file.
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0 && bytes.size() < 8192) {
        bytes.insert(bytes.end(), buf, buf + n);
    }
    fclose(f);
    // Both fixed parts must be whole. A file cut inside its header is no card at all, unlike one
    // cut in its data area.
    if (bytes.size() < kHead + kHeader || memcmp(bytes.data(), "WZIC", 4) != 0) {
        return false;
    }
    card->name = name;
    card->type = bytes[4];
    card->id = uint32_t(bytes[8]) << 24 | uint32_t(bytes[9]) << 16 | uint32_t(bytes[10]) << 8 | bytes[11];
    card->header.assign(bytes.begin() + kHead, bytes.begin() + kHead + kHeader);
    // What a cut file lacks reads as zeros (see the header).
    card->data.assign(Capacity(card->type), 0x00);
    const size_t have = bytes.size() - kHead - kHeader;
    // Copies the smaller of the two sizes. A 0x36 file cut to 1080 bytes has 1000 data bytes left,
    // so the last 984 stay zero; bytes beyond the capacity are dropped.
    memcpy(card->data.data(), bytes.data() + kHead + kHeader, have < card->data.size() ? have : card->data.size());
    return true;
}

bool SaveCard(const Card& card)
{
    std::vector<uint8_t> bytes(kHead, 0);
    memcpy(bytes.data(), "WZIC", 4);
    bytes[4] = card.type;
    bytes[8] = uint8_t(card.id >> 24);
    bytes[9] = uint8_t(card.id >> 16);
    bytes[10] = uint8_t(card.id >> 8);
    bytes[11] = uint8_t(card.id);
    bytes.insert(bytes.end(), card.header.begin(), card.header.end());
    bytes.insert(bytes.end(), card.data.begin(), card.data.end());
    SysRoot_MakeDirs(kCardDir);
    // Rewritten on every block write: a plain rename, no sync.
    const std::string path = SysRoot_Path(CardPath(card.name));
    // Writing beside the card and renaming over it means a reader of the file finds the old card
    // or the new one, not half of one. The name ends in ".tmp", so SimIcCard_List passes over a
    // leftover.
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write, and because
    // buffered data may fail to reach the file just then. On failure the old card file stays as it
    // was.
    if (fclose(f) != 0 || !ok || rename(tmp.c_str(), path.c_str()) != 0) {
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

// The slot's content in insertion order. A missing file means an empty slot.
std::vector<std::string> ReadInserted()
{
    std::vector<std::string> names;
    FILE* f = fopen(SysRoot_Path(std::string(kCardDir) + "/inserted").c_str(), "r");
    if (f == nullptr) {
        return names;
    }
    char line[128];
    // 128 bytes hold the longest valid name, 64 characters, with its line end. Blank or invalid
    // lines are skipped and do not count towards the two.
    while (fgets(line, sizeof(line), f) != nullptr && names.size() < 2) {
        line[strcspn(line, "\r\n")] = '\0';
        if (SimIcCard_IsValidName(line)) {
            names.emplace_back(line);
        }
    }
    fclose(f);
    return names;
}

void WriteInserted(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names) {
        text += n + "\n";
    }
    SysRoot_MakeDirs(kCardDir);
    SysRoot_WriteFileAtomic(std::string(kCardDir) + "/inserted", text.data(), text.size());
    // The card-present switch follows the reader's slot.
    std::lock_guard<std::recursive_mutex> g(hostsim::Mutex());
    auto& boards = hostsim::S().jvs;
    if (!boards.empty()) {
        // The switch tells whether the slot holds a card at all, so pulling one of two leaves it
        // set.
        if (names.empty()) {
            boards[0].players[1][1] &= uint8_t(~kCardSwitch);
        } else {
            boards[0].players[1][1] |= kCardSwitch;
        }
    }
}

// ---- the reader ----

struct Reader {
    std::mutex lock;
    int master = -1;
    int slave = -1; // held open so the line stays up between the driver's opens
    bool threaded = false;
    std::thread thread;
    std::atomic<bool> stop{false};
    SimIcReaderFaults faults;
    // Called from the pump with the lock held. The lock is not recursive, so the function must not
    // call back into SimIcReader_ functions that take it.
    uint32_t (*access)(uint32_t, uint8_t) = nullptr;
    int speed = 19200;
    bool running = false;
    // Bytes received but not yet taken as a frame. An incomplete frame stays here from one pump to
    // the next.
    std::vector<uint8_t> in;
    // The last 4096 frames the reader took, the oldest first (the oldest goes as one comes in).
    std::deque<std::vector<uint8_t>> frames;
    int ignored = 0;
    std::string selected; // the card a select found
    bool opened = false;
    // Names the driver has released with 0xAD. Select skips them until 0xF7 or 0x28 clears the
    // list.
    std::vector<std::string> released;
    bool writeReady = false;
    // Block number for the next write, counted from the start of the header, so the data area
    // begins at 8.
    uint32_t position = 0;
};
Reader* g_reader = nullptr;

// Full frame length with the command byte: 0x2D is 1 + 4 bytes of card id + 4 of access value = 9.
// A new command needs a length here as well as a case in Answer, since AnswerOne drops bytes with
// length 0.
int FrameLength(uint8_t command)
{
    switch (command) {
    case 0xF7:
    case 0x48:
    case 0x38:
    case 0x28:
    case 0x4D:
    case 0xED:
    case 0x88: return 1;
    case 0xB8:
    case 0x58: return 2;
    case 0x68:
    case 0x0D:
    case 0x8D:
    case 0x6D: return 3;
    case 0xAD: return 5;
    case 0x2D:
    case 0xCD:
    case 0x1D: return 9;
    default: return 0;
    }
}

uint16_t Be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

std::vector<uint8_t> Position(Reader& r, const Card& card, uint32_t pos)
{
    // Past the last block the reply shows 0xFFFF: after block 255 of a 256-block card is written,
    // the position is 256 and the driver sees FF FF.
    uint32_t shown = pos >= card.Blocks() ? 0xFFFF : pos;
    if (r.faults.wrongPosition > 0) {
        --r.faults.wrongPosition;
        // Just the reported number is wrong; r.position keeps the true one, so the next write
        // still lands in the right block.
        shown = pos - 1;
    }
    return {0x8B, uint8_t(shown >> 8), uint8_t(shown)};
}

// Looks at the slot and the file afresh, so a card pulled after its select fails the next command,
// and changes made to its file meanwhile are seen.
bool SelectedCard(Reader& r, Card* card)
{
    if (r.selected.empty()) {
        return false;
    }
    for (const std::string& n : ReadInserted()) {
        if (n == r.selected) {
            return LoadCard(n, card);
        }
    }
    return false;
}

// The reply to one frame (empty: none).
std::vector<uint8_t> Answer(Reader& r, const std::vector<uint8_t>& f)
{
    Card card;
    switch (f[0]) {
    case 0xF7:
        // Forgets the card session and the released list. The line speed is left alone, so a
        // driver that had switched to 38400 goes on at 38400.
        r.running = false;
        r.released.clear();
        r.selected.clear();
        r.opened = false;
        return {0x0A};
    case 0x68: return {0x0A};
    // This status is the one reply that depends on running; the card commands do not test it.
    case 0x48: return r.running ? std::vector<uint8_t>{0x0A} : std::vector<uint8_t>{0x1A, 0x40};
    case 0x38: r.running = false; return {0x0A};
    case 0x28:
        r.running = true;
        r.released.clear();
        return {0x0A};
    case 0xB8: return {0x0A};
    case 0x58: return {0x0A, 0x00};
    case 0x88: {
        std::vector<uint8_t> v(19, 0);
        v[0] = 0x0A;
        return v;
    }
    case 0x1D: {
        std::vector<uint8_t> v(9, 0);
        v[0] = 0xAB;
        return v;
    }
    case 0x6D: return {0x4B, f[1], f[2]};
    case 0x4D: {
        r.opened = false;
        // Clearing both flags makes each select start over: the new card needs its own 0x2D before
        // reads and its own 0xED before writes.
        r.writeReady = false;
        // Takes the first inserted card not yet released. With "a" and "b" in the slot, select
        // gives "a", 0xAD releases it, and the next select gives "b".
        for (const std::string& n : ReadInserted()) {
            bool gone = false;
            for (const std::string& g : r.released) {
                gone = gone || g == n;
            }
            if (!gone && LoadCard(n, &card)) {
                r.selected = n;
                return {0x0B,
                        0x00,
                        card.type,
                        0x00,
                        0x00,
                        uint8_t(card.id >> 24),
                        uint8_t(card.id >> 16),
                        uint8_t(card.id >> 8),
                        uint8_t(card.id)};
            }
        }
        r.selected.clear();
        return {0x5A};
    }
    case 0x2D:
        // Bytes 1-4 must repeat the id that select reported, and bytes 5-8 carry the access value.
        if (!SelectedCard(r, &card) || card.id != Be32(&f[1])) {
            return {0x5A};
        }
        if (r.faults.refuseAccess || (r.access != nullptr && r.access(card.id, card.type) != Be32(&f[5]))) {
            return {0xCB, 0x10};
        }
        r.opened = true;
        return {0x8B};
    case 0xAD:
        if (!r.selected.empty()) {
            r.released.push_back(r.selected);
        }
        r.selected.clear();
        r.opened = false;
        return {0x8B};
    case 0x0D: {
        if (!r.opened || !SelectedCard(r, &card)) {
            return {0x5A};
        }
        const uint32_t block = Be16(&f[1]);
        if (block >= card.Blocks()) {
            return {0xCB, 0x20};
        }
        // The reply has a fixed size, 1 + 16 * 8 = 129 bytes, and blocks beyond the card's end
        // stay 0xFF. Reading from block 250 of 256 gives six real blocks, then 80 bytes of 0xFF.
        std::vector<uint8_t> v(129, 0xFF);
        v[0] = 0x2B;
        for (uint32_t i = 0; i < 16 && block + i < card.Blocks(); ++i) {
            const uint32_t b = block + i;
            // Blocks 0-7 come from the header and the rest from the data area, so one read can
            // span both.
            const uint8_t* src = b < 8 ? &card.header[b * 8] : &card.data[(b - 8) * 8];
            memcpy(&v[1 + i * 8], src, 8);
        }
        if (r.faults.badChecksum > 0) {
            --r.faults.badChecksum;
            // Changes data byte 64 of the reply, the first byte of its ninth block. The reply is a
            // copy, so the card file stays intact and a repeated read can succeed.
            v[1 + 64] ^= 0x5A;
        }
        return v;
    }
    case 0xED:
        if (!r.opened || !SelectedCard(r, &card)) {
            return {0x5A};
        }
        if (r.faults.stuckStatus) {
            return {0x8B, 0x00, 0x01};
        }
        // A write sequence begins at position 0, inside the header, so an 0x8D has to move it to 8
        // or beyond before an 0xCD is accepted.
        r.writeReady = true;
        r.position = 0;
        return {0x8B, 0x00, 0x00};
    case 0x8D:
        if (!r.writeReady || !SelectedCard(r, &card)) {
            return {0xCB, 0x20};
        }
        // The operand is a distance, not a block number: 8 and then 2 after an 0xED gives position
        // 10.
        r.position += Be16(&f[1]);
        return Position(r, card, r.position);
    case 0xCD:
        // Refusing positions below 8 protects the header from block writes and also keeps the
        // subtraction below from wrapping round.
        if (!r.writeReady || !SelectedCard(r, &card) || r.position < 8 || r.position >= card.Blocks()) {
            return {0xCB, 0x20};
        }
        if (r.faults.lostWrites > 0) {
            --r.faults.lostWrites;
        } else {
            memcpy(&card.data[(r.position - 8) * 8], &f[1], 8);
            SaveCard(card);
        }
        // Moves on after a lost write too, so the reply looks like success and the driver notices
        // the loss just by reading back. Consecutive blocks need no new 0x8D.
        ++r.position;
        return Position(r, card, r.position);
    default: return {};
    }
}

// Both ends of a pty share one set of terminal settings, so the slave held here shows what the
// driver has set through its own open.
bool LineMatches(Reader& r)
{
    termios t;
    if (tcgetattr(r.slave, &t) != 0) {
        return false;
    }
    const speed_t want = r.speed == 38400 ? B38400 : B19200;
    return cfgetospeed(&t) == want && cfgetispeed(&t) == want && (t.c_cflag & CSIZE) == CS8;
}

// Waits until the slave has the given number of unread bytes. The limits matter when a driver
// reads at the same time, as the count may then never be reached.
void WaitReadable(Reader& r, int bytes)
{
    const int64_t until = Clock_MonotonicMicro() + 1000000;
    for (int spins = 0; spins < 100000; ++spins) {
        int n = 0;
        if (ioctl(r.slave, FIONREAD, &n) != 0 || n >= bytes) {
            return;
        }
        // Under a manual clock the time limit is not used and the spin count ends the wait, after
        // roughly ten seconds or more.
        if (!Clock_IsManual() && Clock_MonotonicMicro() > until) {
            return;
        }
        usleep(100);
    }
}

// Answers one complete frame at the head of the input; false when there is none.
bool AnswerOne(Reader& r)
{
    // Finds the next frame start after line noise by dropping bytes one at a time until one is a
    // known command.
    while (!r.in.empty() && FrameLength(r.in[0]) == 0) {
        r.in.erase(r.in.begin()); // a byte that starts no command
    }
    if (r.in.empty() || int(r.in.size()) < FrameLength(r.in[0])) {
        return false;
    }
    const int len = FrameLength(r.in[0]);
    std::vector<uint8_t> frame(r.in.begin(), r.in.begin() + len);
    r.in.erase(r.in.begin(), r.in.begin() + len);
    // Recorded before the line check, so frames ignored for a wrong speed are in the list as well.
    r.frames.push_back(frame);
    if (r.frames.size() > 4096) {
        r.frames.pop_front();
    }
    // The frame counts as handled though it gets no answer, which lets the pump go on to the next
    // one.
    if (!LineMatches(r)) {
        ++r.ignored;
        return true;
    }
    if (r.faults.silent) {
        return true;
    }
    std::vector<uint8_t> reply = Answer(r, frame);
    if (reply.empty()) {
        return true;
    }
    if (r.faults.noise > 0) {
        --r.faults.noise;
        reply.insert(reply.begin(), 0x77);
    }
    // Bytes the driver has not read yet. Added to the reply's size, they keep WaitReadable from
    // taking an older reply for this one.
    int before = 0;
    ioctl(r.slave, FIONREAD, &before);
    (void)!write(r.master, reply.data(), reply.size());
    // The switch comes after the reply, so this frame was checked at the old speed and the next is
    // checked at 38400. An ignored or silenced frame returns earlier and changes nothing.
    if (frame[0] == 0xB8 && frame[1] == 0xCF) {
        r.speed = 38400;
    }
    WaitReadable(r, before + int(reply.size()));
    return true;
}

int64_t SteadyMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Waits up to waitMs (real time, whatever the test clock) for a first frame; a frame begun is
// waited for up to another half second.
// Faults another process left in the fault file, taken once.
void TakeQueuedFaults(Reader& r)
{
    const std::string path = SysRoot_Path(SIMICREADER_FAULT_FILE);
    FILE* f = fopen(path.c_str(), "r");
    if (f == nullptr) {
        return;
    }
    std::string text;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0 && text.size() < 4096) {
        text.append(buf, n);
    }
    fclose(f);
    unlink(path.c_str());
    // Starting from the current faults makes queued lines add to them until a "clear". If one line
    // is bad, the whole file is dropped and the faults stay as they were.
    SimIcReaderFaults faults = r.faults;
    if (SimIcReader_ParseFaults(text, &faults)) {
        r.faults = faults;
    }
}

// The caller must hold r.lock. Returns as soon as a frame was handled and no part of another
// remains, without using up the rest of waitMs.
int PumpLocked(Reader& r, int waitMs)
{
    TakeQueuedFaults(r);
    int handled = 0;
    int64_t deadline = SteadyMs() + waitMs;
    for (;;) {
        while (AnswerOne(r)) {
            ++handled;
        }
        const bool partial = !r.in.empty();
        if (handled > 0 && !partial) {
            return handled;
        }
        // Each arrival that leaves a frame incomplete restarts the half second, so even waitMs 0
        // can wait that long for the rest.
        if (partial && deadline < SteadyMs() + 500) {
            deadline = SteadyMs() + 500;
        }
        const int64_t left = deadline - SteadyMs();
        pollfd p = {r.master, POLLIN, 0};
        const int ready = poll(&p, 1, left > 0 ? int(left) : 0);
        if (ready > 0 && (p.revents & POLLIN)) {
            uint8_t buf[512];
            const ssize_t n = read(r.master, buf, sizeof(buf));
            if (n > 0) {
                r.in.insert(r.in.end(), buf, buf + n);
                continue;
            }
        }
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (SteadyMs() >= deadline) {
            return handled;
        }
    }
}

} // namespace

bool SimIcCard_Make(const std::string& name, uint32_t cardId, uint8_t type, uint32_t accessCode)
{
    if (!SimIcCard_IsValidName(name) || Capacity(type) == 0) {
        return false;
    }
    Card c;
    c.name = name;
    c.type = type;
    c.id = cardId;
    c.header.assign(kHeader, 0);
    // The marker fills block 2. Block 5 ends with the access code, which 0x2D does not consult;
    // its check is the function given to SimIcReader_SetAccessCheck.
    memcpy(&c.header[16], "BMS 0000", 8);
    memset(&c.header[32], 0xFF, 4);
    c.header[44] = uint8_t(accessCode >> 24);
    c.header[45] = uint8_t(accessCode >> 16);
    c.header[46] = uint8_t(accessCode >> 8);
    c.header[47] = uint8_t(accessCode);
    c.data.assign(Capacity(type), 0xFF);
    return SaveCard(c);
}

bool SimIcCard_Exists(const std::string& name)
{
    Card c;
    return LoadCard(name, &c);
}

std::vector<uint8_t> SimIcCard_Header(const std::string& name)
{
    Card c;
    return LoadCard(name, &c) ? c.header : std::vector<uint8_t>();
}

void SimIcCard_SetHeader(const std::string& name, const std::vector<uint8_t>& header64)
{
    Card c;
    if (LoadCard(name, &c) && header64.size() == kHeader) {
        c.header = header64;
        SaveCard(c);
    }
}

std::vector<uint8_t> SimIcCard_Data(const std::string& name)
{
    Card c;
    return LoadCard(name, &c) ? c.data : std::vector<uint8_t>();
}

void SimIcCard_SetData(const std::string& name, uint32_t offset, const std::vector<uint8_t>& bytes)
{
    Card c;
    // Subtracting from the size avoids the overflow that offset + bytes.size() could have. For
    // 1984 bytes, offset 1982 leaves room for 2, so a 4-byte change is refused whole.
    if (!LoadCard(name, &c) || offset > c.data.size() || bytes.size() > c.data.size() - offset) {
        return;
    }
    memcpy(&c.data[offset], bytes.data(), bytes.size());
    SaveCard(c);
}

void SimIcCard_Corrupt(const std::string& name, uint32_t offset)
{
    Card c;
    if (LoadCard(name, &c) && offset < c.data.size()) {
        c.data[offset] ^= 0xFF;
        SaveCard(c);
    }
}

bool SimIcCard_Insert(const std::string& name)
{
    if (!SimIcCard_Exists(name)) {
        return false;
    }
    std::vector<std::string> in = ReadInserted();
    for (const std::string& n : in) {
        if (n == name) {
            // A card already in the slot counts as success, even when the slot is full.
            return true;
        }
    }
    if (in.size() >= 2) {
        return false;
    }
    in.push_back(name);
    WriteInserted(in);
    return true;
}

void SimIcCard_Pull(const std::string& name)
{
    std::vector<std::string> in = ReadInserted();
    std::vector<std::string> out;
    for (const std::string& n : in) {
        if (n != name) {
            out.push_back(n);
        }
    }
    WriteInserted(out);
}

void SimIcCard_PullAll() { WriteInserted({}); }

std::vector<std::string> SimIcCard_Inserted() { return ReadInserted(); }

std::string SimIcCard_Folder() { return SysRoot_Path(kCardDir); }

std::vector<std::string> SimIcCard_List()
{
    std::vector<std::string> names;
    if (DIR* d = opendir(SimIcCard_Folder().c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string file = e->d_name;
            // Longer than 5 means at least one character before ".card"; "b.card" gives dot = 1
            // and the name "b".
            const size_t dot = file.size() > 5 ? file.size() - 5 : std::string::npos;
            if (dot != std::string::npos && file.compare(dot, 5, ".card") == 0 &&
                SimIcCard_IsValidName(file.substr(0, dot))) {
                names.push_back(file.substr(0, dot));
            }
        }
        closedir(d);
    }
    // readdir gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

bool SimIcReader_Start(bool threaded)
{
    // At most one reader exists. Starting again drops the old one with its frames, faults and
    // speed.
    SimIcReader_Stop();
    hostsim::Pty pty;
    if (!hostsim::Pty_Open(kReaderLink, &pty)) {
        return false;
    }
    g_reader = new Reader;
    g_reader->master = pty.master;
    g_reader->slave = pty.slave;
    g_reader->threaded = threaded;
    if (threaded) {
        // The lock is released between rounds, which gives the other functions their turn and lets
        // the thread see stop after an idle round of about 20 ms.
        g_reader->thread = std::thread([r = g_reader] {
            while (!r->stop) {
                std::lock_guard<std::mutex> g(r->lock);
                PumpLocked(*r, 20);
            }
        });
    }
    return true;
}

void SimIcReader_Stop()
{
    if (g_reader == nullptr) {
        return;
    }
    // The order matters: the thread uses the pty and the Reader, so it must have ended before
    // either goes. The lock is not taken here, because the thread needs it to finish.
    g_reader->stop = true;
    if (g_reader->thread.joinable()) {
        g_reader->thread.join();
    }
    hostsim::Pty pty{g_reader->master, g_reader->slave};
    hostsim::Pty_Close(kReaderLink, &pty);
    delete g_reader;
    g_reader = nullptr;
}

bool SimIcReader_IsRunning() { return g_reader != nullptr; }

int SimIcReader_Pump(int waitMs)
{
    if (g_reader == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> g(g_reader->lock);
    return PumpLocked(*g_reader, waitMs);
}

void SimIcReader_SetFaults(const SimIcReaderFaults& faults)
{
    if (g_reader == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> g(g_reader->lock);
    // The speed is touched just when startHighSpeed changes, so setting some other fault in
    // mid-session does not undo a switch the driver made with 0xB8 0xCF.
    const bool wasHigh = g_reader->faults.startHighSpeed;
    g_reader->faults = faults;
    if (faults.startHighSpeed != wasHigh) {
        g_reader->speed = faults.startHighSpeed ? 38400 : 19200;
    }
}

SimIcReaderFaults SimIcReader_GetFaults()
{
    if (g_reader == nullptr) {
        return {};
    }
    std::lock_guard<std::mutex> g(g_reader->lock);
    return g_reader->faults;
}

void SimIcReader_SetAccessCheck(uint32_t (*check)(uint32_t, uint8_t))
{
    if (g_reader == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> g(g_reader->lock);
    g_reader->access = check;
}

std::vector<std::vector<uint8_t>> SimIcReader_Frames()
{
    if (g_reader == nullptr) {
        return {};
    }
    std::lock_guard<std::mutex> g(g_reader->lock);
    return {g_reader->frames.begin(), g_reader->frames.end()};
}

void SimIcReader_ClearFrames()
{
    if (g_reader != nullptr) {
        std::lock_guard<std::mutex> g(g_reader->lock);
        g_reader->frames.clear();
    }
}

// The speed and the ignored count live in the Reader, so they must be read before
// SimIcReader_Stop; afterwards both give 0.
int SimIcReader_Speed() { return g_reader != nullptr ? g_reader->speed : 0; }
int SimIcReader_IgnoredFrames() { return g_reader != nullptr ? g_reader->ignored : 0; }

bool SimIcReader_ParseFaults(const std::string& lines, SimIcReaderFaults* faults)
{
    // Works on a copy and stores it at the end, so a bad line leaves the caller's faults unchanged
    // even when good lines came before it.
    SimIcReaderFaults f = *faults;
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find('\n', at);
        end = end == std::string::npos ? lines.size() : end;
        char word[16] = {};
        int value = 1;
        char extra = 0;
        const std::string line = lines.substr(at, end - at);
        at = end + 1;
        // The result tells the forms apart: "noise" gives 1 and keeps the default value 1, "noise
        // 3" gives 2, and "noise 2 x" gives 3 through the trailing character.
        const int got = sscanf(line.c_str(), "%15s %d %c", word, &value, &extra);
        if (got <= 0) {
            continue; // an empty line
        }
        const std::string w = word;
        const bool counted = w == "noise" || w == "checksum" || w == "position" || w == "lostwrites";
        // A number is allowed just after the four counted words, so "silent 2" is refused. A count
        // replaces the earlier one and is not added to it.
        if (got == 3 || value < 0 || (got == 2 && !counted)) {
            return false;
        }
        if (w == "clear") {
            f = SimIcReaderFaults{};
        } else if (w == "silent") {
            f.silent = true;
        } else if (w == "stuck") {
            f.stuckStatus = true;
        } else if (w == "noise") {
            f.noise = value;
        } else if (w == "checksum") {
            f.badChecksum = value;
        } else if (w == "position") {
            f.wrongPosition = value;
        } else if (w == "lostwrites") {
            f.lostWrites = value;
        } else {
            return false;
        }
    }
    *faults = f;
    return true;
}

bool SimIcReader_QueueFaults(const std::string& lines)
{
    // Used for checking alone; the text itself is what goes into the file.
    SimIcReaderFaults check;
    if (!SimIcReader_ParseFaults(lines, &check)) {
        return false;
    }
    SysRoot_MakeDirs(kCardDir);
    // Appending lets several calls gather before one pump: "noise 2" and then "stuck" both take
    // effect. The line end added below keeps entries apart, and the parser skips the blank line it
    // can leave.
    FILE* f = fopen(SysRoot_Path(SIMICREADER_FAULT_FILE).c_str(), "a");
    if (f == nullptr) {
        return false;
    }
    fprintf(f, "%s\n", lines.c_str());
    return fclose(f) == 0;
}
