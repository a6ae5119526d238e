// sepackage_test.cpp -- SE packages from our ASPK writer, refused images, voices chosen by
// priority, the command queue, waveforms and an effect player's voice
#include "resource/sepackage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "resource/internal/sound_testing.h"
#include "tools/kit/aspkwriter.h"

namespace {

using wztest::ArTest;

// Drives the SE package, voice, command, waveform and player calls through cases that share the
// ArTest fixture. Images come from WzAspkBuild, and the refusal cases then damage copies of them
// word by word through SetWord. Voice hooks are lambdas without captures, so they report through
// the globals g_started, g_volume and g_sounding. A case that installs its own back end takes it
// off again with a null one before it ends.
std::vector<WzAspkEntry> TwoSounds()
{
    return {{5, 77, 9, {{0x21, 5, 0xA1, 1, 2}, {0x01, 6, 0xA2, 3, 4}, {0x02, 7, 0xA3, 5, 6}}, true, {10, 20}},
            {6, 78, 10, {{0x00, 3, 0xB0, 7, 8}}, false, {}}};
}

// The copy through memcpy lets the offset be any byte, aligned or not. Nothing checks the range,
// so at + 4 must stay within the image.
uint32_t Word(const KitBytes& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void SetWord(KitBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

TEST_F(ArTest, APackageAnswersWithItsFields)
{
    const KitBytes image = WzAspkBuild("menu", TwoSounds());
    // The writer's layout: header 40, entry 0 at 40 with 3 variants and 2 extra words.
    EXPECT_EQ(Word(image, 8), 40u);
    // Byte 36 is entryCount: tag, bodySize and headerSize take 12 bytes, the unused ones 8 and the
    // name 16.
    EXPECT_EQ(Word(image, 36), 2u);
    EXPECT_EQ(Word(image, 4), uint32_t(image.size() - 40));
    // The extra offset counts from the entry's own start: 16 bytes of entry header and three
    // variants of 16 give 64, so the block begins at image byte 104.
    EXPECT_EQ(Word(image, 40 + 12), 16u + 48u);
    wztest::LogCapture log(3);
    const uint32_t id = Ar_SetSePackage(image.data(), uint32_t(image.size()));
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(log.Contains("[Ar] Set new SE package 'menu', slot num = 2.")) << log.Text();
    // The package just registered is the current one, so id 0 and its own id must give the same
    // answers.
    for (uint32_t which : {0u, id}) {
        EXPECT_EQ(Ar_GetSePackageSlotCount(which), 2);
        EXPECT_EQ(Ar_GetSeValueA(which, 5), 77u);
        EXPECT_EQ(Ar_GetSeValueB(which, 6), 10u);
        EXPECT_EQ(Ar_GetSeSubCount(which, 5), 3);
        uint32_t n = 0;
        const uint32_t* extra = Ar_FindSeExtra(which, 5, &n);
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(n, 2u);
        EXPECT_EQ(extra[0], 10u);
        EXPECT_EQ(extra[1], 20u);
        EXPECT_EQ(Ar_FindSeExtra(which, 6, &n), nullptr);
        EXPECT_EQ(Ar_GetSeValueA(which, 99), 0u);
    }
    // Variants by their whole key within the group of its low 5 bits.
    EXPECT_EQ(Ar_GetSeVariantByte(5, 0x21), 0xA1);
    EXPECT_EQ(Ar_GetSeVariantByte(5, 0x01), 0xA2);
    // 0x41 has the low five bits 1, like 0x21 and 0x01, but no variant carries that whole key. A
    // lookup that compared the group alone would wrongly find one here.
    EXPECT_EQ(Ar_GetSeVariantByte(5, 0x41), -1);
    EXPECT_EQ(Ar_GetSeVariantByte(6, 0x00), 0xB0);

    // A second package becomes current; removing it clears the current one.
    const uint32_t second = Ar_SetSePackage(image.data(), uint32_t(image.size()));
    EXPECT_EQ(second, id + 1);
    EXPECT_EQ(Ar_GetSePackageCount(), 2);
    EXPECT_EQ(Ar_RemoveSePackage(second), 1);
    // Removing the current package does not fall back to the older one: id 0 finds nothing until a
    // package is selected again.
    EXPECT_EQ(Ar_GetSePackageSlotCount(0), 0);
    EXPECT_EQ(Ar_SelectSePackage(second), 0);
    EXPECT_EQ(Ar_SelectSePackage(id), 1);
    EXPECT_EQ(Ar_GetSePackageSlotCount(0), 2);
    EXPECT_EQ(Ar_RemoveSePackage(0), 0);
    EXPECT_EQ(Ar_GetSePackageCount(), 0);
}

TEST_F(ArTest, ImagesThatReachPastTheirBytesAreRefused)
{
    const KitBytes good = WzAspkBuild("p", TwoSounds());
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Each case overwrites one 32-bit word of a fresh copy, so a refusal can be traced to that
    // word. The sub-entry case hits two fields at once: value stays 9 in the low half and subCount
    // becomes 500 in the high half.
    const Case cases[] = {
        {"tag", 0, 0x4B505341u + 1},
        {"no entries", 36, 0},
        {"body past the image", 4, 10000},
        {"header inside itself", 8, 20},
        {"header past the image", 8, 100000},
        {"more entries than the body", 36, 3},
        {"sub-entries past the image", 40 + 8, 9u | (500u << 16)},
        {"extra block past the image", 40 + 12, 1000},
    };
    for (const Case& c : cases) {
        KitBytes bad = good;
        SetWord(bad, c.at, c.value);
        EXPECT_EQ(Ar_SetSePackage(bad.data(), uint32_t(bad.size())), 0u) << c.what;
    }
    // An extra count larger than the image.
    KitBytes bad = good;
    // Byte 104 holds the word count at the head of entry 0's extra block. 0x40000000 words of 4
    // bytes are 2^32 bytes, which wraps to 0 in 32 bits, so a size check done in 32 bits would let
    // it through.
    SetWord(bad, 40 + 16 + 48, 0x40000000u);
    EXPECT_EQ(Ar_SetSePackage(bad.data(), uint32_t(bad.size())), 0u) << "extra count";
    // Entries hold words: an entry off a word boundary (a header of 42 bytes, an extra block one
    // byte on) is damage, not a package.
    KitBytes shifted = good;
    // Two bytes go in behind the header and headerSize grows by two, so bodySize still matches and
    // only the alignment is wrong.
    shifted.insert(shifted.begin() + 40, {0, 0});
    SetWord(shifted, 8, 42);
    EXPECT_EQ(Ar_SetSePackage(shifted.data(), uint32_t(shifted.size())), 0u) << "header of 42 bytes";
    KitBytes odd = good;
    uint32_t extra;
    memcpy(&extra, &odd[40 + 12], 4);
    ASSERT_NE(extra, 0u);
    // The byte goes in right before the extra block; its offset and the body size are then raised
    // to match, so the ranges still hold.
    odd.insert(odd.begin() + 40 + long(extra), 0);
    SetWord(odd, 40 + 12, extra + 1);
    SetWord(odd, 4, uint32_t(odd.size()) - 40);
    EXPECT_EQ(Ar_SetSePackage(odd.data(), uint32_t(odd.size())), 0u) << "extra block one byte on";
    // The size handed in counts, not the size the header claims.
    EXPECT_EQ(Ar_SetSePackage(good.data(), uint32_t(good.size() - 1)), 0u);
    EXPECT_EQ(Ar_SetSePackage(good.data(), 39), 0u);
    EXPECT_EQ(Ar_SetSePackage(nullptr, 100), 0u);
    EXPECT_EQ(Ar_GetSePackageCount(), 0);

    // 128 entries are the most a package holds.
    std::vector<WzAspkEntry> many(128, WzAspkEntry{1, 2, 3, {{0, 1, 2, 3, 4}}, false, {}});
    KitBytes full = WzAspkBuild("full", many);
    EXPECT_NE(Ar_SetSePackage(full.data(), uint32_t(full.size())), 0u);
    many.push_back(many.back());
    full = WzAspkBuild("over", many);
    EXPECT_EQ(Ar_SetSePackage(full.data(), uint32_t(full.size())), 0u);
}

struct Started {
    std::vector<int32_t> records;
};
Started g_started;

TEST_F(ArTest, VoicesGoToFreeRecordsThenToLowerPriorities)
{
    const KitBytes image =
        WzAspkBuild("v", {{1, 0, 0, {{0, 5, 0, 0, 0}, {1, 3, 0, 0, 0}, {2, 4, 0, 0, 0}, {3, 2, 0, 0, 0}}, false, {}}});
    ASSERT_NE(Ar_SetSePackage(image.data(), uint32_t(image.size())), 0u);
    g_started = Started();
    ArVoiceBackend backend = {};
    backend.start = [](int32_t record, const ArSeSubEntry*) {
        g_started.records.push_back(record);
        return int32_t(1);
    };
    Ar_SetVoiceBackend(&backend);
    // With two records, the third request has to take one over or fail.
    Ar_SetMaxVoices(2);
    // Keys 0 to 3 have priorities 5, 3, 4 and 2. The first two fill records 0 and 1; priority 4
    // then replaces the 3 in record 1, and priority 2 finds only 5 and 4, so it gets no record.
    const struct {
        uint32_t key;
        int32_t record;
        int32_t priority;
    } steps[] = {
        {0, 0, 5},  // free record
        {1, 1, 3},  // free record
        {2, 1, 4},  // the lowest priority below 4
        {3, -1, 0}, // nothing below 2
    };
    for (const auto& s : steps) {
        ArSeRequest r = {-1, 0, 1, s.key};
        Ar_PlaySe(&r);
        EXPECT_EQ(r.index, s.record) << s.key;
        if (s.record >= 0) {
            EXPECT_EQ(Ar_GetVoicePriority(s.record), s.priority) << s.key;
            EXPECT_EQ(Ar_GetVoiceStateById(s.record, r.voiceId), 2);
        }
    }
    // Record 1 appears twice because it was taken over; the refused request must not reach the
    // start hook.
    EXPECT_EQ(g_started.records, (std::vector<int32_t>{0, 1, 1}));
    ArSeRequest missing = {-1, 0, 1, 9};
    Ar_PlaySe(&missing);
    EXPECT_EQ(missing.index, -1);
    Ar_SetVoiceBackend(nullptr);
}

TEST_F(ArTest, FetchingLeavesPacketsPastTheAreaQueued)
{
    uint8_t packet[AR_CMD_SIZE] = {};
    for (int i = 0; i < 130; ++i) {
        // Byte 2 carries a running number so that the order can be checked after the fetch.
        packet[2] = uint8_t(i);
        ASSERT_EQ(Ar_PostCommand(packet), 0);
    }
    uint8_t off[AR_CMD_SIZE] = {0xFF, 0xFF};
    ASSERT_EQ(Ar_PostCommand(off), 0);
    EXPECT_EQ(Ar_PostCommand(nullptr), AR_ERR_NO_PACKET);
    EXPECT_EQ(Ar_FetchCommands(), 1);
    EXPECT_EQ(Ar_GetCommandCount(), 128);
    EXPECT_EQ(Ar_GetCommand(127)[2], 127);
    // 131 packets went in and 128 came out, which leaves numbers 128 and 129 and the disabled one.
    EXPECT_EQ(Ar_GetQueuedCommands(), 3);
    EXPECT_EQ(Ar_FetchCommands(), 1);
    EXPECT_EQ(Ar_GetCommandCount(), 2) << "the disabled packet is dropped";
    EXPECT_EQ(Ar_GetCommand(0)[2], 128);
    EXPECT_EQ(Ar_GetQueuedCommands(), 0);
    // The second fetch emptied the queue, so exactly AR_CMD_QUEUE packets fit before the next is
    // refused.
    for (int i = 0; i < AR_CMD_QUEUE; ++i) {
        ASSERT_EQ(Ar_PostCommand(packet), 0) << i;
    }
    EXPECT_EQ(Ar_PostCommand(packet), AR_ERR_QUEUE_FULL);
}

TEST_F(ArTest, WaveformsByIdAndThePlayerMap)
{
    EXPECT_EQ(Ar_FindWave(17), -1);
    Ar_AddWave(17, 5);
    Ar_AddWave(25, 6); // the same bucket
    EXPECT_EQ(Ar_FindWave(17), 5);
    EXPECT_EQ(Ar_FindWave(25), 6);
    EXPECT_EQ(Ar_ClearWaves(), 0);
    EXPECT_EQ(Ar_FindWave(25), -1);
    // No effect players in the game: the map takes nothing.
    EXPECT_EQ(Ar_MapPlayer(0, 3, 2), 0);
    EXPECT_EQ(Ar_LookupPlayer(0), -1);
}

int32_t g_volume = -1;
int32_t g_sounding = 1;

TEST_F(ArTest, AnEffectPlayerStartsAVoiceAndLetsItGo)
{
    // Both layers are taken down and brought up again, the output first, with settings that give
    // an effect player; player 0 then maps to 0 instead of -1.
    Ar_Finish();
    Ar_FinishOutput();
    const uint32_t out[2] = {0, 2};
    ASSERT_EQ(Ar_InitOutput(out), 1);
    const uint32_t block[2] = {1, 0};
    ASSERT_EQ(Ar_Init(block), 0);
    EXPECT_EQ(Ar_LookupPlayer(0), 0);
    ArVoiceBackend backend = {};
    backend.volume = [](int32_t, int32_t v) { g_volume = v; };
    backend.slotSounding = [](int32_t) { return g_sounding; };
    Ar_SetVoiceBackend(&backend);
    ASSERT_EQ(Ar_AddPlayerVoice(0, 1, 44100, 127, 64, 0), 1);
    EXPECT_EQ(Ar_AddPlayerVoice(0, 1, 44100, 127, 64, 0), 0) << "the slot has an owner";
    Ar_SetPlayerVolume(0, 0.5f);
    Ar_Server(); // resend pass, then the start
    EXPECT_EQ(Ar_GetPlayingVoices(), 1);
    Ar_Server();
    // The volume is checked only after the second pass, since the first one resends before the
    // voice has started. 127 x 0.5 is 63.5, cut to 63.
    EXPECT_EQ(g_volume, 63); // 127 x sqrt(1) x 1.0 x 0.5
    g_sounding = 0;
    Ar_Server(); // stopped
    EXPECT_EQ(Ar_GetPlayingVoices(), 0);
    // A silent slot needs two passes, one to stop the voice and one to free the slot, so a new
    // voice is tried only now.
    Ar_Server(); // freed: the slot takes a new voice
    EXPECT_EQ(Ar_AddPlayerVoice(0, 1, 44100, 100, 64, 0), 1);
    Ar_SetVoiceBackend(nullptr);
    g_sounding = 1;
}

} // namespace
