// sepackage.cpp -- SE packages, voice records, effect players, waveforms, the player map and the
// host-command queue of the audio-port layer
#include "resource/sepackage.h"

#include <cmath>
#include <cstring>
#include <new>

#include "framework/heap/vqheap.h"
#include "host/log/vqlog.h"
#include "resource/arport.h"
#include "resource/internal/arlayer.h"

namespace {

// Keeps all state of the effect layer in g_se and turns requests into calls on the backend's
// hooks. CreateSeObjects has to run first, then CreatePlayers, which fills the map the former
// allocated; DestroySeObjects brings everything back to empty. A package is copied and indexed
// once, after which Ar_PlaySe goes from sound id to entry to variant and gives it a voice record.
// Player voices are a separate path: Ar_AddPlayerVoice claims a voice slot and ServerSe moves it
// through start, play and stop. Host commands wait in a ring until Ar_FetchCommands copies a batch
// into the area that readers see.
constexpr int32_t kGroups = 32;

// Owns its image, the group arrays and the extra blocks. The entry and group pointers point into
// the image, so the image must neither move nor go away while the package is in use.
struct Package {
    uint8_t* image = nullptr;
    uint32_t id = 0;
    int32_t slots = 0;
    const ArSeEntryHeader* entries[AR_SE_MAX_SLOTS] = {};
    uint8_t groupCount[AR_SE_MAX_SLOTS][kGroups] = {};
    const ArSeSubEntry** groups[AR_SE_MAX_SLOTS][kGroups] = {};
    uint32_t* extras[AR_SE_MAX_SLOTS] = {}; // count word, then the values
    Package* next = nullptr;

    // Also runs on a package whose indexing stopped halfway: arrays not yet made are still null,
    // and delete[] accepts null.
    ~Package()
    {
        for (auto& slot : groups) {
            for (const ArSeSubEntry** g : slot) {
                delete[] g;
            }
        }
        for (uint32_t* e : extras) {
            delete[] e;
        }
        VqHeapFree(image);
    }
};

// A voiceId of 0 marks the record as free; the query functions then answer 0 or -1 whatever the
// other fields hold.
struct VoiceRecord {
    uint8_t cls = 0;
    uint8_t priority = 0;
    uint16_t word = 0;
    uint32_t voiceId = 0;
    int32_t state[3] = {0, 0, 0};
};

// The list runs from newest to oldest. Id 0 is never given to a package, because lookups read it
// as the current one.
struct PackageMgr {
    Package* current = nullptr;
    Package* head = nullptr;
    int32_t count = 0;
    uint32_t nextId = 1;
    // Ar_PlaySe picks records only below this number.
    int32_t usable = AR_SE_VOICES;
    uint32_t nextVoiceId = 1;
    VoiceRecord voices[AR_SE_VOICES];
};

// A value moving from one end to the other over a duration. When it is not active, elapsed stands
// still and so does the result.
struct Fade {
    int32_t active = 0;
    float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
};

struct PlayerVoice {
    int32_t slot = 0;
    int32_t baseFreq = 0;
    uint8_t volume = 0;
    int8_t pan = 0;
    int16_t pitch = 0;
    // In order: volume factor, pan where 0 is the centre, and pitch in cents.
    Fade fades[3];
    PlayerVoice* prev = nullptr;
    PlayerVoice* next = nullptr;
};

struct Player {
    uint32_t flags = 0; // bit 0: volume changed
    int32_t hold = 0;
    float volume = 1.0f;
    PlayerVoice* voices = nullptr;
    uint8_t count = 0;
};

// An owner of 0xFFFF means that no player voice holds the slot, and Ar_AddPlayerVoice takes only
// such slots. A nonzero keep stops the slot from being ended merely because the backend reports it
// silent.
struct VoiceSlot {
    int32_t keep = 0;
    uint16_t owner = 0xFFFF;
    uint8_t state = 0; // 0 idle, 2 start requested, 3 playing, 4 stop requested
};

struct WaveNode {
    WaveNode* next;
    int32_t value;
    uint32_t waveId;
};

struct CmdEntry {
    uint8_t packet[AR_CMD_SIZE];
    uint16_t next;
    uint16_t pad;
};
// With the two 16-bit fields behind it, this fixes the packet at 64 bytes.
static_assert(sizeof(CmdEntry) == 68, "command queue entry");

struct CmdQueue {
    CmdEntry entries[AR_CMD_QUEUE];
    // The count is what tells a full ring from an empty one, since head equals tail in both.
    uint16_t count, head, tail, capacity;
};

struct ListNode {
    ListNode* next = nullptr;
};

struct SeState {
    PackageMgr* mgr = nullptr;
    WaveNode** waves = nullptr; // 8 buckets
    ListNode* list = nullptr;
    CmdQueue* queue = nullptr;
    // Pairs of player number and class, as checked by Ar_MapPlayer.
    int32_t (*map)[2] = nullptr;
    int32_t mapCount = 0;
    int32_t portCount = 0;
    Player* players = nullptr;
    int32_t playerCount = 0;
    VoiceSlot slots[16];
    int32_t playing = 0;
    // Word 0 is the number of packets from the last fetch; the packets follow back to back.
    uint32_t area[1 + AR_CMD_AREA * AR_CMD_SIZE / 4] = {};
};
SeState g_se;

// Lives outside g_se, so creating or destroying the layer leaves the installed hooks in place.
ArVoiceBackend g_backend = {};

// A missing hook counts as success. For slotSounding that means "still sounding", so without that
// hook a playing slot does not end by itself.
int32_t Hook(int32_t (*fn)(int32_t), int32_t arg) { return fn != nullptr ? fn(arg) : 1; }

// Id 0 gives the current package, which may be null even when packages are loaded.
Package* FindPackage(uint32_t id)
{
    if (g_se.mgr == nullptr) {
        return nullptr;
    }
    if (id == 0) {
        return g_se.mgr->current;
    }
    for (Package* p = g_se.mgr->head; p != nullptr; p = p->next) {
        if (p->id == id) {
            return p;
        }
    }
    return nullptr;
}

// Accepts a null package, so callers can pass on a FindPackage result unchecked. A result of 0 or
// more also proves that the package is not null.
int32_t FindSlot(const Package* p, uint32_t soundId)
{
    if (p == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < p->slots; ++i) {
        if (p->entries[i]->soundId == soundId) {
            return i;
        }
    }
    return -1;
}

// The low five bits of the key pick the group and the whole key decides within it. Keys 5 and 37
// both fall in group 5, so comparing the group alone would mix them up.
const ArSeSubEntry* FindVariant(const Package* p, uint32_t soundId, uint32_t key)
{
    const int32_t s = FindSlot(p, soundId);
    if (s < 0) {
        return nullptr;
    }
    const uint32_t g = key & 31u;
    for (int32_t i = 0; i < p->groupCount[s][g]; ++i) {
        if (p->groups[s][g][i]->key == key) {
            return p->groups[s][g][i];
        }
    }
    return nullptr;
}

// Reads the entries of a copied image; false when one reaches past the image's end.
bool Index(Package* pkg, uint32_t tableOffset, uint32_t end)
{
    // Offsets count from the start of the image. The bounds checks subtract from the end instead
    // of adding to the offset, so large values in the file cannot wrap around and pass.
    uint32_t at = tableOffset;
    for (int32_t s = 0; s < pkg->slots; ++s) {
        // Entries are read in place as records of words.
        if (at % 4 != 0 || at > end || end - at < sizeof(ArSeEntryHeader)) {
            return false;
        }
        const auto* e = reinterpret_cast<const ArSeEntryHeader*>(pkg->image + at);
        const uint32_t subBytes = uint32_t(e->subCount) * sizeof(ArSeSubEntry);
        // The check above guarantees room for the header, so this subtraction does not go below
        // zero.
        if (end - at - sizeof(ArSeEntryHeader) < subBytes) {
            return false;
        }
        pkg->entries[s] = e;
        const auto* subs = reinterpret_cast<const ArSeSubEntry*>(pkg->image + at + sizeof(ArSeEntryHeader));
        for (uint32_t i = 0; i < e->subCount; ++i) {
            // First pass: count the members of each group, so that the second can allocate arrays
            // of the exact size.
            uint8_t& n = pkg->groupCount[s][subs[i].key & 31u];
            if (n == 255) {
                return false; // a group count is a byte
            }
            ++n;
        }
        for (int32_t g = 0; g < kGroups; ++g) {
            if (pkg->groupCount[s][g] == 0) {
                continue;
            }
            // Second pass: members keep their file order, so of two equal keys FindVariant returns
            // the earlier one.
            pkg->groups[s][g] = new const ArSeSubEntry*[pkg->groupCount[s][g]];
            int32_t k = 0;
            for (uint32_t i = 0; i < e->subCount; ++i) {
                if (int32_t(subs[i].key & 31u) == g) {
                    pkg->groups[s][g][k++] = &subs[i];
                }
            }
        }
        uint32_t size = uint32_t(sizeof(ArSeEntryHeader)) + subBytes;
        if (e->extraOffset != 0) {
            // The block lies where its offset says; the next entry follows it.
            if (e->extraOffset > end - at || end - at - e->extraOffset < 4) {
                return false;
            }
            uint32_t m;
            // Copied out rather than read in place, because nothing has checked that the extra
            // offset is a multiple of four.
            std::memcpy(&m, pkg->image + at + e->extraOffset, 4);
            // Dividing the space left avoids an overflow of 4 * m. With 20 bytes from the block's
            // start to the end, (20 - 4) / 4 allows at most 4 values.
            if (m > (end - at - e->extraOffset - 4) / 4) {
                return false;
            }
            // Stored in the package at once, so the destructor frees it if the check below rejects
            // the entry.
            pkg->extras[s] = new uint32_t[m + 1];
            std::memcpy(pkg->extras[s], pkg->image + at + e->extraOffset, 4 + 4 * size_t(m));
            if (e->extraOffset < size) {
                return false; // an extra block inside the sub-entries is no layout of the format
            }
            // The next entry starts after the block: an offset of 40 with 3 values gives 40 + 4 +
            // 12 = 56.
            size = e->extraOffset + 4 + 4 * m;
        }
        at += size;
    }
    return true;
}

// Fills the record and writes its index and id back into the request; that pair lets a later
// Ar_PlaySe or state query recognise the same voice. The index must be a valid record and the
// manager must exist.
void StartOn(int32_t index, const ArSeSubEntry* v, ArSeRequest* r)
{
    VoiceRecord& rec = g_se.mgr->voices[index];
    rec.priority = v->priority;
    // An id already in the request is kept, so a restarted sound keeps its identity. Only requests
    // with id 0 draw a new one.
    rec.voiceId = r->voiceId != 0 ? r->voiceId : g_se.mgr->nextVoiceId++;
    // After 0xFFFFFFFF the counter wraps to 0, which would mark a record as free, so it moves on
    // to 1.
    if (g_se.mgr->nextVoiceId == 0) {
        g_se.mgr->nextVoiceId = 1;
    }
    rec.state[0] = 1;
    rec.state[1] = rec.state[2] = 0;
    r->index = index;
    r->voiceId = rec.voiceId;
    if (g_backend.start != nullptr) {
        // Called last, with record and request complete. The variant points into the package image
        // and is valid only as long as that package stays loaded.
        g_backend.start(index, v);
    }
}

void StopRecords(int32_t which, int32_t limit)
{
    if (g_se.mgr == nullptr) {
        return;
    }
    for (int32_t i = 0; i < g_se.mgr->usable; ++i) {
        const VoiceRecord& v = g_se.mgr->voices[i];
        if (v.voiceId == 0) {
            continue;
        }
        // For "all" the value is -1, which is within the limit of 0 that Ar_StopAllVoices passes.
        // Otherwise the limit is inclusive: priority 10 stops voices of priority 10 and below.
        const int32_t value = which == 0 ? -1 : which == 1 ? v.priority : v.cls;
        if (value <= limit) {
            Hook(g_backend.stop, i);
        }
    }
}

void ResetQueue()
{
    CmdQueue* q = g_se.queue;
    // The fetched batch is dropped too, even when there is no queue.
    std::memset(g_se.area, 0, sizeof(g_se.area));
    if (q == nullptr) {
        return;
    }
    for (int32_t i = 0; i < AR_CMD_QUEUE; ++i) {
        std::memset(q->entries[i].packet, 0, AR_CMD_SIZE);
        // Two 0xFF bytes mark an empty packet, the same pattern Ar_FetchCommands tests for.
        q->entries[i].packet[0] = q->entries[i].packet[1] = 0xFF;
        // The last entry links back to entry 0, which closes the ring.
        q->entries[i].next = uint16_t((i + 1) % AR_CMD_QUEUE);
    }
    q->count = q->head = q->tail = 0;
    q->capacity = AR_CMD_QUEUE;
}

// From 0 to 1 over 2 with 0.5 elapsed gives 0.25. A duration of 0 gives the end value and avoids
// the division.
float Lerp(const Fade& f) { return f.from + (f.to - f.from) * (f.duration > 0.0f ? f.elapsed / f.duration : 1.0f); }

// Elapsed is clamped to the duration, so the last step lands exactly on the end value. A duration
// of zero or less ends on the first step.
void StepFade(Fade& f, float step)
{
    if (f.active == 0) {
        return;
    }
    f.elapsed = f.duration <= 0.0f ? f.duration : f.elapsed + step;
    if (f.elapsed >= f.duration) {
        f.elapsed = f.duration;
        f.active = 0;
    }
}

void SendVoice(const Player& pl, const PlayerVoice& v)
{
    if (g_backend.volume != nullptr) {
        // A square root curve lifts quiet volumes: 32 of 127 becomes about 63, while 0 and 127
        // stay as they are.
        const float base = 127.0f * std::sqrt(float(v.volume) / 127.0f);
        g_backend.volume(v.slot, int32_t(base * Lerp(v.fades[0]) * pl.volume));
    }
    if (g_backend.pan != nullptr) {
        // Full left, -1, becomes -10000; a pan of 32 has a fade value of -0.5 and sends -5000.
        g_backend.pan(v.slot, int32_t(10000.0f * Lerp(v.fades[1])));
    }
    if (g_backend.pitch != nullptr) {
        const double cents = double(Lerp(v.fades[2]));
        // The constant is the twelve-hundredth root of two, one cent. 1200 cents double the base
        // frequency: 22050 becomes about 44100.
        g_backend.pitch(v.slot, int32_t(double(v.baseFreq) * std::pow(1.0005777895065548, cents)));
    }
}

void StopSlot(VoiceSlot& s, int32_t slot)
{
    if (Hook(g_backend.slotStop, slot) == 0) {
        VqLogDebug("[Ar][PortStop] Cannot Stop.");
    }
    // The slot goes idle even if the backend refused, so the next pass can remove the voice
    // instead of trying to stop it forever.
    s.state = 0;
}

void UpdatePlayer(int32_t index)
{
    Player& pl = g_se.players[index];
    // Raised by Ar_SetPlayerVolume. During such a pass the fades do not advance.
    const bool resend = (pl.flags & 1u) != 0;
    for (PlayerVoice* v = pl.voices; v != nullptr;) {
        // Read before the switch, because the idle branch deletes the voice.
        PlayerVoice* next = v->next;
        VoiceSlot& s = g_se.slots[v->slot];
        if (resend) {
            if (s.state != 0 && s.state != 2 && g_backend.volume != nullptr) {
                g_backend.volume(v->slot, int32_t(127.0f * float(v->volume) / 127.0f * pl.volume));
            }
        } else {
            for (Fade& f : v->fades) {
                StepFade(f, arlayer::FrameStep());
            }
            SendVoice(pl, *v);
        }
        switch (s.state) {
        case 2: {
            // Inactive fades of duration 0 hold these values steady. SendVoice has already run in
            // this pass, so they go out with a later one. A pan of 64 maps to 0, the centre.
            v->fades[0] = {0, 1.0f, 1.0f, 0.0f, 0.0f};
            const float pan = float(v->pan) / 64.0f - 1.0f;
            v->fades[1] = {0, pan, pan, 0.0f, 0.0f};
            v->fades[2] = {0, float(v->pitch), float(v->pitch), 0.0f, 0.0f};
            if (Hook(g_backend.slotStart, v->slot) != 0) {
                s.state = 3;
            } else {
                // The state stays at 2, so the start is tried again on the next pass.
                VqLogDebug("[Ar][PortPlay] Cannot Play.");
            }
            break;
        }
        case 3:
            // The slot goes idle here, but the voice stays in the list until the next pass reaches
            // the default branch.
            if (s.keep == 0 && Hook(g_backend.slotSounding, v->slot) == 0) {
                StopSlot(s, v->slot);
            }
            break;
        case 4: StopSlot(s, v->slot); break;
        default:
            // Idle: the voice is done.
            if (v->prev != nullptr) {
                v->prev->next = v->next;
            } else {
                pl.voices = v->next;
            }
            if (v->next != nullptr) {
                v->next->prev = v->prev;
            }
            // Gives the slot back; until this point Ar_AddPlayerVoice refuses it.
            s.owner = 0xFFFF;
            delete v;
            --pl.count;
            break;
        }
        v = next;
    }
    // Cleared after the loop so that all voices of the player saw the same value.
    pl.flags &= ~1u;
}

} // namespace

namespace arlayer {

// Overwrites g_se without freeing anything, so an earlier set must have gone through
// DestroySeObjects. It makes all objects or none: if one allocation fails, the rest are released
// and the result is false.
bool CreateSeObjects(int32_t players, int32_t ports)
{
    g_se = SeState();
    // At least one pair is allocated, so a count of 0 still gives a valid pointer.
    g_se.map = new (std::nothrow) int32_t[players > 0 ? players : 1][2];
    g_se.waves = new (std::nothrow) WaveNode* [8] {};
    g_se.list = new (std::nothrow) ListNode();
    g_se.mgr = new (std::nothrow) PackageMgr();
    g_se.queue = new (std::nothrow) CmdQueue();
    if (g_se.queue == nullptr) {
        VqLogWarning("[Ar] Error: Cannot allocate command queue. ( Host Command )\n");
    }
    if (g_se.map == nullptr || g_se.waves == nullptr || g_se.list == nullptr || g_se.mgr == nullptr ||
        g_se.queue == nullptr) {
        DestroySeObjects();
        return false;
    }
    g_se.mapCount = players;
    g_se.portCount = ports;
    ResetQueue();
    return true;
}

// The count must not exceed the one given to CreateSeObjects, since the loop writes one map pair
// per player. Each index starts out mapped to the player of the same number, class 0.
void CreatePlayers(int32_t players)
{
    g_se.players = new Player[size_t(players > 0 ? players : 1)];
    g_se.playerCount = players;
    for (int32_t i = 0; i < players; ++i) {
        g_se.map[i][0] = i;
        g_se.map[i][1] = 0;
    }
}

// Copes with a half-made set, as it is also the failure path of CreateSeObjects. Wave nodes go
// before their bucket array and packages before their manager, because the helpers reach them
// through g_se.
void DestroySeObjects()
{
    for (int32_t i = 0; i < g_se.playerCount; ++i) {
        for (PlayerVoice* v = g_se.players[i].voices; v != nullptr;) {
            PlayerVoice* next = v->next;
            delete v;
            v = next;
        }
    }
    delete[] g_se.players;
    if (g_se.waves != nullptr) {
        Ar_ClearWaves();
    }
    delete g_se.queue;
    delete[] g_se.waves;
    delete g_se.list;
    if (g_se.mgr != nullptr) {
        Ar_RemoveSePackage(0);
    }
    delete g_se.mgr;
    delete[] g_se.map;
    // Clears the freed pointers, so a second call finds nothing to release.
    g_se = SeState();
}

void ServerSe()
{
    for (int32_t i = 0; i < g_se.playerCount; ++i) {
        // A held player is skipped entirely: its fades and slot states stand still, and a volume
        // change waits until the hold ends.
        if (g_se.players[i].hold == 0) {
            UpdatePlayer(i);
        }
    }
    // Counted after the players have moved on, so slots started or stopped in this pass are
    // already reflected.
    int32_t n = 0;
    for (int32_t s = 0; s < arlayer::VoiceSlotCount(); ++s) {
        n += g_se.slots[s].state == 3 ? 1 : 0;
    }
    g_se.playing = n;
}

} // namespace arlayer

// Returns the new id, or 0 on failure, in which case the list and the current package are
// unchanged. The image is copied, so the caller's buffer is not needed afterwards.
uint32_t Ar_SetSePackage(const void* image, uint32_t size)
{
    if (g_se.mgr == nullptr || image == nullptr || size < sizeof(ArSePackageHeader)) {
        return 0;
    }
    ArSePackageHeader h;
    std::memcpy(&h, image, sizeof(h));
    if (std::memcmp(h.tag, "ASPK", 4) != 0 || h.entryCount == 0 || h.entryCount > uint32_t(AR_SE_MAX_SLOTS)) {
        return 0;
    }
    // Added in 64 bits: a header of 32 and a body of 0xFFFFFFF0 would wrap to 16 in 32 bits and
    // pass the size check.
    const uint64_t total = uint64_t(h.headerSize) + h.bodySize;
    if (h.headerSize < sizeof(ArSePackageHeader) || total > size) {
        return 0;
    }
    auto* pkg = new Package();
    pkg->image = static_cast<uint8_t*>(VqHeapAlloc(uint32_t(total)));
    if (pkg->image == nullptr) {
        delete pkg;
        return 0;
    }
    std::memcpy(pkg->image, image, size_t(total));
    pkg->slots = int32_t(h.entryCount);
    // The entry table begins right after the header, at the size the header states for itself.
    if (!Index(pkg, h.headerSize, uint32_t(total))) {
        delete pkg;
        return 0;
    }
    PackageMgr& m = *g_se.mgr;
    pkg->id = m.nextId;
    // Skips 0 on wrapping, since 0 means the current package.
    m.nextId = m.nextId == 0xFFFFFFFFu ? 1u : m.nextId + 1u;
    char name[17];
    // The 16 name bytes need not end in a zero, so one is added before printing.
    std::memcpy(name, h.name, 16);
    name[16] = 0;
    VqLogDebug("[Ar] Set new SE package '%s', slot num = %d.", name, pkg->slots);
    pkg->next = m.head;
    m.head = pkg;
    m.current = pkg;
    ++m.count;
    return pkg->id;
}

// Here id 0 removes all packages, unlike in the lookups. Returns how many remain, or -1 for an
// unknown id.
int32_t Ar_RemoveSePackage(uint32_t id)
{
    if (g_se.mgr == nullptr) {
        return -1;
    }
    PackageMgr& m = *g_se.mgr;
    if (id == 0) {
        while (m.head != nullptr) {
            Package* next = m.head->next;
            delete m.head;
            m.head = next;
        }
        m.current = nullptr;
        m.count = 0;
        return 0;
    }
    // Walks the links themselves rather than the nodes, so removing the head needs no special
    // case.
    for (Package** link = &m.head; *link != nullptr; link = &(*link)->next) {
        Package* p = *link;
        if (p->id == id) {
            *link = p->next;
            if (m.current == p) {
                // No other package takes over: lookups with id 0 find nothing until one is
                // selected or added.
                m.current = nullptr;
            }
            delete p;
            return --m.count;
        }
    }
    return -1;
}

int32_t Ar_SelectSePackage(uint32_t id)
{
    // Id 0 is refused here rather than read as the current package; on failure the selection stays
    // as it was.
    Package* p = id != 0 ? FindPackage(id) : nullptr;
    if (p == nullptr) {
        return 0;
    }
    g_se.mgr->current = p;
    return 1;
}

int32_t Ar_GetSePackageCount() { return g_se.mgr != nullptr ? g_se.mgr->count : 0; }

int32_t Ar_GetSePackageSlotCount(uint32_t id)
{
    const Package* p = FindPackage(id);
    return p != nullptr ? p->slots : 0;
}

const uint32_t* Ar_FindSeExtra(uint32_t id, uint32_t soundId, uint32_t* count)
{
    const Package* p = FindPackage(id);
    const int32_t s = FindSlot(p, soundId);
    if (s < 0 || p->extras[s] == nullptr) {
        return nullptr;
    }
    if (count != nullptr) {
        *count = p->extras[s][0];
    }
    return p->extras[s] + 1;
}

uint32_t Ar_GetSeValueA(uint32_t id, uint32_t soundId)
{
    const Package* p = FindPackage(id);
    const int32_t s = FindSlot(p, soundId);
    return s >= 0 ? p->entries[s]->waveId : 0;
}

uint32_t Ar_GetSeValueB(uint32_t id, uint32_t soundId)
{
    const Package* p = FindPackage(id);
    const int32_t s = FindSlot(p, soundId);
    return s >= 0 ? p->entries[s]->value : 0;
}

int32_t Ar_GetSeSubCount(uint32_t id, uint32_t soundId)
{
    const Package* p = FindPackage(id);
    const int32_t s = FindSlot(p, soundId);
    return s >= 0 ? p->entries[s]->subCount : 0;
}

int32_t Ar_GetSeVariantByte(uint32_t soundId, uint32_t key)
{
    const ArSeSubEntry* v = FindVariant(FindPackage(0), soundId, key);
    return v != nullptr ? v->word[2] : -1;
}

// Tries three ways in turn: restart the request's own voice, take a free record, or take over a
// less important one. An index of -1 in the request afterwards means that the sound was not
// started.
void Ar_PlaySe(ArSeRequest* r)
{
    if (r == nullptr) {
        return;
    }
    const ArSeSubEntry* v = g_se.mgr != nullptr ? FindVariant(g_se.mgr->current, r->soundId, r->key) : nullptr;
    if (v == nullptr) {
        r->index = -1;
        return;
    }
    PackageMgr& m = *g_se.mgr;
    // Index and id must both match, because the record may have been given to another sound since
    // the request last used it.
    if (r->index >= 0 && r->index < m.usable && r->voiceId != 0 && m.voices[r->index].voiceId == r->voiceId) {
        VoiceRecord& rec = m.voices[r->index];
        if (rec.state[1] != 0 || rec.state[2] != 0) {
            return;
        }
        if (rec.state[0] != 0) {
            Hook(g_backend.stop, r->index);
        }
        if (rec.voiceId != 0) {
            StartOn(r->index, v, r);
            return;
        }
        r->index = -1;
        r->voiceId = 0;
    }
    for (int32_t i = 0; i < m.usable; ++i) {
        if (m.voices[i].voiceId == 0) {
            m.voices[i].word = 0;
            StartOn(i, v, r);
            return;
        }
    }
    // Only a strictly lower priority gives way, and among equals the first index wins. With
    // records at 5, 3 and 3, a new sound of priority 4 takes index 1, while one of priority 3 is
    // refused.
    int32_t best = -1;
    for (int32_t i = 0; i < m.usable; ++i) {
        if (m.voices[i].priority < v->priority && (best < 0 || m.voices[i].priority < m.voices[best].priority)) {
            best = i;
        }
    }
    if (best < 0) {
        r->index = -1;
        return;
    }
    StartOn(best, v, r);
}

int32_t Ar_GetVoiceState(int32_t index)
{
    if (g_se.mgr == nullptr || index < 0 || index >= AR_SE_VOICES) {
        return 0;
    }
    const VoiceRecord& v = g_se.mgr->voices[index];
    if (v.voiceId == 0) {
        return 0;
    }
    // state[1] is tested first, so a record with both set reports 1 rather than 2.
    return v.state[1] != 0 ? 1 : v.state[0] != 0 ? 2 : 0;
}

int32_t Ar_GetVoiceStateById(int32_t index, uint32_t voiceId)
{
    // The id check makes an old handle answer 0 once its record belongs to another voice.
    if (g_se.mgr == nullptr || index < 0 || index >= AR_SE_VOICES || g_se.mgr->voices[index].voiceId != voiceId) {
        return 0;
    }
    return Ar_GetVoiceState(index);
}

int32_t Ar_GetVoiceClass(int32_t index)
{
    if (g_se.mgr == nullptr || index < 0 || index >= AR_SE_VOICES || g_se.mgr->voices[index].voiceId == 0) {
        // Uses -1 for a free record, because 0 is a valid class.
        return -1;
    }
    return g_se.mgr->voices[index].cls;
}

int32_t Ar_GetVoicePriority(int32_t index)
{
    if (g_se.mgr == nullptr || index < 0 || index >= AR_SE_VOICES || g_se.mgr->voices[index].voiceId == 0) {
        return -1;
    }
    return g_se.mgr->voices[index].priority;
}

void Ar_StopVoice(int32_t index)
{
    if (g_se.mgr != nullptr && index >= 0 && index < AR_SE_VOICES && g_se.mgr->voices[index].voiceId != 0) {
        Hook(g_backend.stop, index);
    }
}

void Ar_StopAllVoices() { StopRecords(0, 0); }
void Ar_StopVoicesByPriority(int32_t maxPriority) { StopRecords(1, maxPriority); }
void Ar_StopVoicesByClass(int32_t maxClass) { StopRecords(2, maxClass); }

// Values out of range are ignored. With 0, Ar_PlaySe finds no record and refuses each sound.
void Ar_SetMaxVoices(int32_t n)
{
    if (g_se.mgr != nullptr && n >= 0 && n <= AR_SE_VOICES) {
        g_se.mgr->usable = n;
    }
}

int32_t Ar_AddWave(uint32_t waveId, int32_t value)
{
    if (g_se.waves == nullptr) {
        return AR_ERR_NO_WAVES;
    }
    WaveNode*& bucket = g_se.waves[waveId % 8];
    // Inserted at the front, so adding an id twice makes Ar_FindWave return the newer value. Id
    // 21, for instance, goes to bucket 5.
    bucket = new WaveNode{bucket, value, waveId};
    return 0;
}

int32_t Ar_FindWave(uint32_t waveId)
{
    if (g_se.waves == nullptr) {
        return -1;
    }
    for (const WaveNode* n = g_se.waves[waveId % 8]; n != nullptr; n = n->next) {
        if (n->waveId == waveId) {
            return n->value;
        }
    }
    return -1;
}

// Frees the nodes but leaves the empty buckets, so waves can be added again.
int32_t Ar_ClearWaves()
{
    if (g_se.waves == nullptr) {
        return AR_ERR_NO_WAVES;
    }
    for (int32_t b = 0; b < 8; ++b) {
        while (g_se.waves[b] != nullptr) {
            WaveNode* next = g_se.waves[b]->next;
            delete g_se.waves[b];
            g_se.waves[b] = next;
        }
    }
    return 0;
}

int32_t Ar_MapPlayer(int32_t i, int32_t number, int32_t cls)
{
    // The limit depends on the class: players for 0, ports for 2. Class 1 has limit 0, so no
    // number is accepted for it. The class is range-checked before it indexes this array.
    const int32_t limits[3] = {g_se.playerCount, 0, g_se.portCount};
    if (i < 0 || i >= g_se.mapCount || cls < 0 || cls >= 3 || number < 0 || number >= limits[cls]) {
        return 0;
    }
    g_se.map[i][0] = number;
    g_se.map[i][1] = cls;
    return 1;
}

int32_t Ar_LookupPlayer(int32_t i) { return i >= 0 && i < g_se.mapCount ? g_se.map[i][0] : -1; }

void Ar_SetPlayerVolume(int32_t i, float volume)
{
    if (i >= 0 && i < g_se.playerCount) {
        g_se.players[i].volume = volume;
        // Picked up by the next UpdatePlayer, so the backend hears of the change on the next
        // unheld pass.
        g_se.players[i].flags |= 1u;
    }
}

void Ar_SetPlayerHold(int32_t i, int32_t hold)
{
    if (i >= 0 && i < g_se.playerCount) {
        g_se.players[i].hold = hold;
    }
}

// Returns 0 when an index is out of range, the slot already has an owner or the volume is above
// 127. The sound does not start here: state 2 asks the next player update to start it.
int32_t Ar_AddPlayerVoice(int32_t i, int32_t slot, int32_t baseFreq, uint8_t volume, int8_t pan, int16_t pitch)
{
    if (i < 0 || i >= g_se.playerCount || slot < 0 || slot >= arlayer::VoiceSlotCount() ||
        g_se.slots[slot].owner != 0xFFFF || volume > 127) {
        return 0;
    }
    Player& pl = g_se.players[i];
    auto* v = new PlayerVoice();
    v->slot = slot;
    v->baseFreq = baseFreq;
    v->volume = volume;
    v->pan = pan;
    v->pitch = pitch;
    v->next = pl.voices;
    if (pl.voices != nullptr) {
        pl.voices->prev = v;
    }
    pl.voices = v;
    ++pl.count;
    g_se.slots[slot].owner = uint16_t(i);
    g_se.slots[slot].state = 2;
    return 1;
}

// Copies AR_CMD_SIZE bytes, so the packet must be at least that long. A full queue refuses the new
// packet and keeps the older ones.
int32_t Ar_PostCommand(const void* packet)
{
    if (packet == nullptr) {
        return AR_ERR_NO_PACKET;
    }
    CmdQueue* q = g_se.queue;
    if (q == nullptr || q->count >= q->capacity) {
        return AR_ERR_QUEUE_FULL;
    }
    std::memcpy(q->entries[q->tail].packet, packet, AR_CMD_SIZE);
    q->tail = q->entries[q->tail].next;
    ++q->count;
    return 0;
}

int32_t Ar_FetchCommands()
{
    CmdQueue* q = g_se.queue;
    if (q == nullptr || (arlayer::Flags() & AR_FLAG_NO_FETCH) != 0) {
        // The previous batch stays readable in this case.
        return 0;
    }
    uint32_t copied = 0;
    int32_t secondary = 0;
    // Packets past the area's 128 stay queued for the next fetch.
    while (q->count > 0 && copied < uint32_t(AR_CMD_AREA)) {
        CmdEntry& e = q->entries[q->head];
        uint16_t first;
        std::memcpy(&first, e.packet, 2);
        if (first == 0xFFFF) {
            // Disabled packets are used up without taking a place in the area, so they do not
            // count towards its limit.
            ++secondary;
            VqLogDebug("[Ar] disable command packet. sec_ct = %d, pri_ct = %d\n", secondary, int32_t(copied));
        } else {
            // Skips the count word: the third packet lands at byte 4 + 2 * 64 = 132.
            std::memcpy(reinterpret_cast<uint8_t*>(g_se.area + 1) + copied * AR_CMD_SIZE, e.packet, AR_CMD_SIZE);
            ++copied;
        }
        std::memset(e.packet, 0, AR_CMD_SIZE);
        e.packet[0] = e.packet[1] = 0xFF;
        q->head = e.next;
        --q->count;
    }
    // Each fetch replaces the last batch; with nothing queued the count becomes 0.
    g_se.area[0] = copied;
    return 1;
}

int32_t Ar_GetCommandCount() { return int32_t(g_se.area[0]); }

// The pointer leads into the shared area, so its contents last only until the next fetch or queue
// reset.
const uint8_t* Ar_GetCommand(int32_t i)
{
    if (i < 0 || uint32_t(i) >= g_se.area[0]) {
        return nullptr;
    }
    return reinterpret_cast<const uint8_t*>(g_se.area + 1) + i * AR_CMD_SIZE;
}

int32_t Ar_GetQueuedCommands() { return g_se.queue != nullptr ? g_se.queue->count : 0; }

// Does nothing while the layer is running, so commands already queued are not lost to a repeated
// call.
void Ar_Start()
{
    if ((arlayer::Flags() & AR_FLAG_RUNNING) == 0) {
        ResetQueue();
        arlayer::Flags() |= AR_FLAG_STARTED;
    }
}

void Ar_Stop()
{
    if ((arlayer::Flags() & AR_FLAG_RUNNING) != 0) {
        ResetQueue();
        arlayer::Flags() &= ~AR_FLAG_RUNNING;
    }
}

int32_t Ar_IsRunning() { return (arlayer::Flags() & AR_FLAG_RUNNING) != 0 ? 1 : 0; }

// The count taken by the last ServerSe call, not a live one.
int32_t Ar_GetPlayingVoices() { return g_se.playing; }

// Copies the structure, so the caller need not keep it. Null clears all hooks, after which Hook
// answers 1.
void Ar_SetVoiceBackend(const ArVoiceBackend* backend) { g_backend = backend != nullptr ? *backend : ArVoiceBackend{}; }
