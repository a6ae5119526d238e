// voicemods.cpp -- the voice module kinds and the voice tables: a ten-digit voice number turned
// into a line of one of ten voice sets (exact, or a random line of a group), motion sounds and the
// camera sound, after a delay that stands still during tutorials
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "graphicscore/jbrandom.h"
#include "render/internal/modparams.h"
#include "render/modules/gamemodules.h"
#include "resource/soundmgr.h"

namespace {

// A request arrives as a number, built from module parameters in OnUpdate, from a seat in
// Voice_PlaySeatLine, or passed straight to Voice_PlayById. TableOf picks a table from two of its
// digits, Exact or Candidates scans that table for the line, and Play reports the entry to the
// hook before handing it to the sound manager. The tables are shared static storage, loaded on
// first use and closed by a '!' entry that the scans stop at. A module reads its parameters in
// OnEnter, counts down in OnUpdate and then finishes until it is entered again.
constexpr int32_t kCameraSpeaker = 99999;
constexpr int32_t kMaleRowBase = 4;
constexpr int32_t kFemaleRowBase = 9;
constexpr int32_t kRandomLine = 99;
constexpr int32_t kCandidates = 10;
constexpr int32_t kLineAt = 14; // the line's five digits in a table path
constexpr uint64_t kMaleBase = 100000000u;
constexpr uint64_t kFemaleBase = 110000000u;
constexpr int32_t kGameTypeShop4P = 4, kGameTypeFour = 6, kGameTypeDoubles = 7;
constexpr float kKindVolume = 0.6f, kDoublesExactVolume = 0.85f, kVersusBoost = 1.2f;

VoiceEntry g_tables[VOICE_TABLES][VOICE_TABLE_ENTRIES + 1];
bool g_loaded = false;
VoicePlayHook g_hook = nullptr;

// Male folders come first, then female: TableOf and the row numbers both count on five of each in
// this order.
const char* const kFolders[VOICE_TABLES] = {"voice_m1", "voice_m2", "voice_m3", "voice_m4", "voice_m5",
                                            "voice_w1", "voice_w2", "voice_w3", "voice_w4", "voice_w5"};

void EndTable(VoiceEntry* e) { *e = {"!", 0, 0}; }

// Motion files by index: 0 and 1 Motion_01, then runs of numbers with a few named ones.
void MotionName(int32_t i, char* out, size_t size)
{
    struct Run {
        int32_t first, last, number; // indexes first..last play number, number + 1, ...
        const char* format;
    };
    // Index and file number drift apart along the runs: 71 is Motion_71, but 72 is Motion_73, and
    // 96 falls in the run from 77, giving 77 + 96 - 74 = 99.
    static const Run kRuns[] = {
        {0, 0, 1, "motion/Motion_%02d.adx"},      {1, 30, 1, "motion/Motion_%02d.adx"},
        {31, 31, 31, "motion/Motion_%02dL.adx"},  {32, 47, 32, "motion/Motion_%02d.adx"},
        {48, 48, 48, "motion/Motion_%02dL.adx"},  {49, 71, 49, "motion/Motion_%02d.adx"},
        {72, 73, 73, "motion/Motion_%02d.adx"},   {74, 96, 77, "motion/Motion_%02d.adx"},
        {97, 98, 100, "motion/Motion_a%d.adx"},   {99, 99, 103, "motion/Motion_a%d.adx"},
        {100, 118, 104, "motion/motion_a%d.adx"},
    };
    for (const Run& r : kRuns) {
        if (i >= r.first && i <= r.last) {
            std::snprintf(out, size, r.format, r.number + i - r.first);
            return;
        }
    }
    out[0] = '\0';
}

struct MotionTable {
    VoiceEntry entries[VOICE_MOTIONS + 1];
    MotionTable()
    {
        for (int32_t i = 0; i < VOICE_MOTIONS; ++i) {
            MotionName(i, entries[i].path, sizeof entries[i].path);
            entries[i].row = 1;
            // Indexes 0 and 1 share Motion_01, so they share column 0 as well; from there the
            // column is one behind the index.
            entries[i].column = i > 0 ? i - 1 : 0;
        }
        EndTable(&entries[VOICE_MOTIONS]);
    }
};

bool IsVoiceFile(const char* name)
{
    if (std::strlen(name) != 14 || std::strcmp(name + 10, ".adx") != 0) {
        return false;
    }
    return std::all_of(name, name + 10, [](char c) { return c >= '0' && c <= '9'; });
}

std::string MountDir()
{
    const VqFileServer* server = VqFileServerGet();
    const VqFsAssign* a = server != nullptr ? server->FindAssign("bgm+") : nullptr;
    return a != nullptr && a->hostPath != nullptr ? a->hostPath : "";
}

void EnsureLoaded()
{
    if (!g_loaded) {
        Voice_LoadTables(nullptr);
    }
}

int32_t GameType()
{
    return GameModules_Links().Game_GetGameType != nullptr ? GameModules_Links().Game_GetGameType() : 0;
}

int32_t Digit(uint64_t n, int32_t k)
{
    for (int32_t i = 0; i < k; ++i) {
        n /= 10;
    }
    return int32_t(n % 10);
}

const VoiceEntry* TableOf(uint64_t n)
{
    const int32_t set = Digit(n, 5);
    if (set < 1 || set > 5) {
        return nullptr;
    }
    EnsureLoaded();
    // Digits count from the right, starting at 0: 110200001 has digit 7 = 1 and digit 5 = 2, which
    // gives 5 + 2 - 1 = 6, voice_w2.
    return g_tables[(Digit(n, 7) == 0 ? 0 : 5) + set - 1];
}

bool Ended(const VoiceEntry& e) { return e.path[0] == '!'; }

// Candidates of a random choice: the first ten entries whose line starts with D4 D3 D2.
int32_t Candidates(const VoiceEntry* table, uint64_t n, const VoiceEntry* out[kCandidates])
{
    const char group[3] = {char('0' + Digit(n, 4)), char('0' + Digit(n, 3)), char('0' + Digit(n, 2))};
    int32_t count = 0;
    for (int32_t i = 0; i < VOICE_TABLE_ENTRIES && !Ended(table[i]) && count < kCandidates; ++i) {
        if (std::memcmp(table[i].path + kLineAt, group, 3) == 0) {
            out[count++] = &table[i];
        }
    }
    return count;
}

// Compares the last five digits, zero-padded: 100103000 looks for 03000. Callers send numbers
// ending in 99 to Candidates instead, so a file whose line ends in 99 is reached only through a
// random choice.
const VoiceEntry* Exact(const VoiceEntry* table, uint64_t n)
{
    char line[6];
    std::snprintf(line, sizeof line, "%05u", unsigned(n % 100000));
    for (int32_t i = 0; i < VOICE_TABLE_ENTRIES && !Ended(table[i]); ++i) {
        if (std::memcmp(table[i].path + kLineAt, line, 5) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

// volume 0: the voice port, raised while a versus result is up.
void Play(const VoiceEntry& e, float volume)
{
    if (g_hook != nullptr) {
        g_hook(e, volume);
    }
    if (volume != 0.0f) {
        SoundMgr_PlayKind(e.path, e.row, e.column, 1, volume);
        return;
    }
    const int32_t port = SoundMgr_GetPortVoice();
    SoundMgr_PlayPort(port, e.path, e.row, e.column, 512.0f, 0);
    const auto closed = GameModules_Links().VsResult_IsEnd;
    if (closed != nullptr && closed() == 0) {
        SoundMgr_SetVolume(port, SoundMgr_GetVolume(port) * kVersusBoost);
    }
}

// The choice variant: voice port always, and a random line narrowed to the allowed positions.
int32_t PlayChoice(uint64_t n, const int32_t allowed[10])
{
    const VoiceEntry* table = TableOf(n);
    if (table == nullptr) {
        return 0;
    }
    if (n % 100 != kRandomLine) {
        const VoiceEntry* e = Exact(table, n);
        if (e == nullptr) {
            return 0;
        }
        Play(*e, 0.0f);
        return 1;
    }
    const VoiceEntry* found[kCandidates];
    const int32_t count = Candidates(table, n, found);
    if (count == 0) {
        return 0;
    }
    int32_t list[10];
    int32_t size = 0;
    for (int32_t i = 0; i < 10; ++i) {
        if (allowed[i] >= 0) {
            list[size++] = allowed[i];
        }
    }
    // With no allowed position, all candidates are open; count is at most ten, so the list still
    // fits.
    if (size == 0) {
        for (int32_t i = 0; i < count; ++i) {
            list[size++] = i;
        }
    }
    // Positions at or past count have no candidate and are drawn again. With 2 and 11 allowed and
    // ten candidates, a draw of 11 is thrown away; should all ten tries give 11, the loop below
    // still finds 2. If no allowed position has a candidate, the first candidate plays.
    for (int32_t tries = 0; tries < 10; ++tries) {
        const int32_t pick = list[jbRandomInt(uint32_t(size))];
        if (pick < count) {
            Play(*found[pick], 0.0f);
            return 1;
        }
    }
    for (int32_t i = 0; i < size; ++i) {
        if (list[i] < count) {
            Play(*found[list[i]], 0.0f);
            return 1;
        }
    }
    Play(*found[0], 0.0f);
    return 1;
}

} // namespace

int32_t Voice_LoadTables(const char* dir)
{
    const std::string root = dir != nullptr ? dir : MountDir();
    int32_t total = 0;
    for (int32_t t = 0; t < VOICE_TABLES; ++t) {
        std::vector<std::string> names;
        if (DIR* d = root.empty() ? nullptr : opendir((root + "/" + kFolders[t]).c_str())) {
            while (const dirent* e = readdir(d)) {
                if (IsVoiceFile(e->d_name)) {
                    names.push_back(e->d_name);
                }
            }
            closedir(d);
        }
        // readdir promises no order, and the column is the position in this list, so the sort
        // keeps columns the same for the same files. Adding a file shifts the column of those
        // sorted after it.
        std::sort(names.begin(), names.end());
        if (names.size() > size_t(VOICE_TABLE_ENTRIES)) {
            names.resize(VOICE_TABLE_ENTRIES);
        }
        // Tables 0-4 get rows 4-8 and tables 5-9 rows 9-13: voice_w4 is table 8, so 9 + 8 % 5 =
        // 12.
        const int32_t row = (t < 5 ? kMaleRowBase : kFemaleRowBase) + t % 5;
        for (size_t i = 0; i < names.size(); ++i) {
            VoiceEntry& e = g_tables[t][i];
            std::snprintf(e.path, sizeof e.path, "%s/%s", kFolders[t], names[i].c_str());
            e.row = row;
            e.column = int32_t(i);
        }
        EndTable(&g_tables[t][names.size()]);
        total += int32_t(names.size());
    }
    // Set even when nothing was found, so lookups do not search the disk again until
    // Voice_ClearTables or a direct call.
    g_loaded = true;
    return total;
}

void Voice_ClearTables()
{
    // An end mark in the first slot is enough to empty a table, as the scans stop there; the next
    // lookup loads from the mounted directory again.
    for (auto& table : g_tables) {
        EndTable(&table[0]);
    }
    g_loaded = false;
}

const VoiceEntry* Voice_GetTable(int32_t table)
{
    if (table < 0 || table >= VOICE_TABLES) {
        return nullptr;
    }
    EnsureLoaded();
    return g_tables[table];
}

const VoiceEntry* Voice_GetMotionTable()
{
    static const MotionTable table;
    return table.entries;
}

VoicePlayHook Voice_SetPlayHook(VoicePlayHook hook)
{
    VoicePlayHook old = g_hook;
    g_hook = hook;
    return old;
}

int32_t Voice_PlayById(uint64_t n)
{
    const VoiceEntry* table = TableOf(n);
    if (table == nullptr) {
        return 0;
    }
    const int32_t type = GameType();
    const bool random = n % 100 == kRandomLine;
    const VoiceEntry* e = nullptr;
    if (random) {
        const VoiceEntry* found[kCandidates];
        const int32_t count = Candidates(table, n, found);
        if (count == 0) {
            return 0;
        }
        e = found[jbRandomInt(uint32_t(count))];
    } else if ((e = Exact(table, n)) == nullptr) {
        return 0;
    }
    float volume = 0.0f;
    // Type 7 is split: a random line plays at 0.6, an exact one at 0.85. Types 4 and 6 use 0.6 for
    // both, and the rest keep 0, the voice port.
    if (type == kGameTypeFour || type == kGameTypeShop4P || (random && type == kGameTypeDoubles)) {
        volume = kKindVolume;
    } else if (type == kGameTypeDoubles) {
        volume = kDoublesExactVolume;
    }
    Play(*e, volume);
    return 1;
}

// The voice number of a seat's character without its line; 0 without a voice set 1-5.
static uint64_t SeatVoice(int32_t seat)
{
    uint8_t data[28] = {};
    const auto get = GameModules_Links().ChrMgr_GetCustomData;
    if (seat < 0 || seat > 3 || get == nullptr || get(seat, data) == 0 || data[1] < 1 || data[1] > 5) {
        return 0;
    }
    return (data[0] == 0 ? kMaleBase : kFemaleBase) + uint64_t(data[1]) * 100000u;
}

int32_t Voice_PlaySeatLine(int32_t seat, int32_t line)
{
    // A line must stay below 100000, or the sum carries into the set digit and picks another
    // voice.
    const uint64_t base = SeatVoice(seat);
    return base != 0 && line >= 0 ? Voice_PlayById(base + uint64_t(line)) : 0;
}

// ---- the module kinds ------------------------------------------------------------------------

void CVoiceModule::OnEnter(AnimMatrix*, float)
{
    m_iSpeaker = ModParam_Int(this, 0);
    m_iLine = ModParam_Int(this, 4);
    m_fDelay = ModParam_Float(this, 8);
    m_uNumber = 0;
    m_iPlayed = 0;
    if (m_bVariant) {
        for (uint32_t i = 0; i < 10; ++i) {
            m_iAllowed[i] = ModParam_Int(this, 12 + 4 * i);
        }
    }
}

void CVoiceModule::OnUpdate(AnimMatrix*, float dt)
{
    const auto tutorial = GameModules_Links().Tutorial_IsRunning;
    if (IsFailed() || m_iPlayed || (tutorial != nullptr && tutorial() != 0)) {
        return;
    }
    // The update that brings the delay to 0 still returns, so with dt 1 a delay of 30 is silent
    // for 30 updates and sounds on the 31st.
    if (m_fDelay > 0.0f) {
        m_fDelay -= dt;
        return;
    }
    if (m_iSpeaker >= kCameraSpeaker) {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/camera_reach.adx", 2, 374, 512.0f, 0);
        m_iPlayed = 1;
        return;
    }
    // Taking -3 and everything under -5 out here leaves -1, -2, -4 and -5 for the seats, which
    // keeps the index into kSeatOf within 0 to 4.
    if (m_iSpeaker == -3 || m_iSpeaker < -5) {
        if (m_iLine >= 0 && m_iLine < VOICE_MOTIONS) {
            const VoiceEntry& e = Voice_GetMotionTable()[m_iLine];
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), e.path, e.row, e.column, 512.0f, 0);
        }
        m_iPlayed = 1;
        return;
    }
    int32_t line = m_iLine;
    if (m_iSpeaker >= 0) {
        m_uNumber = uint64_t(m_iSpeaker) * 100000u + uint64_t(uint32_t(line));
    } else {
        static const int32_t kSeatOf[] = {0, 1, -1, 2, 3}; // speakers -1, -2, -4, -5
        const uint64_t base = SeatVoice(kSeatOf[-m_iSpeaker - 1]);
        if (base == 0) {
            return; // tried again next frame
        }
        if (GameType() == kGameTypeShop4P) {
            if (line / 100 == 124) {
                line = 3000;
            } else if (line / 100 == 125) {
                m_iPlayed = 1;
                return;
            }
        }
        m_uNumber = base + uint64_t(uint32_t(line));
    }
    if (m_bVariant) {
        PlayChoice(m_uNumber, m_iAllowed);
    } else {
        Voice_PlayById(m_uNumber);
    }
    // The result of the play call is ignored, so a number without a table or line ends the module
    // too; a missing seat voice returns earlier and leaves it open.
    m_iPlayed = 1;
}
