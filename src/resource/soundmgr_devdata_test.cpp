// soundmgr_devdata_test.cpp -- the development data's sound folder (written by the build with
// wzsoundset) under the sound manager: every volume table holds its row, the music archive holds
// every music id, every listed sound and every file of the folder plays; the sound writers refuse
// what the kit cannot play
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resource/internal/sound_testing.h"
#include "resource/soundmgr.h"
#include "testing/paths_testing.h"
#include "tools/kit/soundset.h"

namespace {

// Runs the sound manager over the sound folder of the build, then tries the sound writers on bytes
// and text made in memory. The fixture points "bgm+" at that folder before the manager starts, and
// skips its test when the music archive is absent. A start counts as good once the port layer
// reports status kPlaying, which Plays waits for frame by frame. The writer tests need neither the
// folder nor the manager.
constexpr int32_t kPlaying = 3;

// Every .adx file below dir, as paths relative to it.
void Sounds(const std::string& dir, const std::string& rel, std::vector<std::string>* out)
{
    DIR* d = opendir((dir + "/" + rel).c_str());
    // A folder that cannot be opened adds nothing and reports nothing; the file count checked in
    // the test below is what notices an empty result.
    if (d == nullptr) {
        return;
    }
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        const std::string path = rel.empty() ? name : rel + "/" + name;
        struct stat st;
        // Skipping names with a leading dot also drops "." and "..", which would otherwise send
        // the recursion round in circles.
        if (name[0] == '.' || stat((dir + "/" + path).c_str(), &st) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // The relative path is handed down, so a file in a subfolder comes out as "se/a.adx",
            // the form SoundMgr_PlayPort takes.
            Sounds(dir, path, out);
        } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".adx") == 0) {
            out->push_back(path);
        }
    }
    closedir(d);
}

class DevelopmentSounds : public wztest::ArTest {
protected:
    void SetUp() override
    {
        struct stat st;
        // This check comes before the base set-up, so a skip leaves nothing to undo.
        if (stat(wztest::BuildPath("data/bgm/bgm.afs").c_str(), &st) != 0) {
            GTEST_SKIP() << "no sound folder in the build's data folder";
        }
        ArTest::SetUp();
        // The base fixture leaves "bgm+" assigned, so it is released before it is assigned anew.
        // Both steps precede SoundMgr_Init, which loads the volume tables from there.
        ASSERT_EQ(VqFileServerUnassign("bgm+"), 1);
        ASSERT_EQ(VqFileServerAssign("bgm+", VQFS_DEVICE_HOST, (m_bgm + "/").c_str(), VQFS_MODE_STD), 1);
        SoundMgr_Init();
        m_up = true;
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp; m_up keeps it from finalizing a
        // manager that was not started.
        if (m_up) {
            SoundMgr_Finalize();
            ArTest::TearDown();
        }
    }
    // Whether a start on the port reaches the playing state within a few frames.
    bool Plays(int32_t port)
    {
        // A start may need more than one frame to reach the playing state, so up to four are run,
        // and the loop ends at the first that shows it.
        for (int i = 0; i < 4; i++) {
            SoundMgr_ClearReservations();
            Frame();
            SoundMgr_Update();
            if (ArPort_GetStatus(port) == kPlaying) {
                return true;
            }
        }
        return false;
    }

    const std::string m_bgm = wztest::BuildPath("data/bgm");
    bool m_up = false;
};

TEST_F(DevelopmentSounds, EveryTableMusicAndSoundLoadsAndPlays)
{
    for (int32_t r = 0; r < SOUNDMGR_ROWS; r++) {
        const SoundVolumeRowInfo* row = SoundMgr_GetVolumeRow(r);
        std::ifstream in(m_bgm + "/" + row->file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A table is a 4-byte count and 4 bytes an entry, so 518 entries make 2076 bytes. The size
        // is asserted first because the memcpy below needs those 4 bytes to exist.
        ASSERT_EQ(bytes.size(), 4 + 4 * size_t(row->count)) << row->file;
        uint32_t count = 0;
        std::memcpy(&count, bytes.data(), 4);
        EXPECT_EQ(count, uint32_t(row->count)) << row->file;
    }
    // Starts at 1 because id 0 sets the music volume without starting a track; the last id tried
    // is 124.
    for (int32_t id = 1; id < SOUNDMGR_BGM_IDS; id++) {
        ASSERT_EQ(SoundMgr_PlayBgm(id), 1) << "music " << id;
        EXPECT_TRUE(Plays(SOUNDMGR_PORT_BGM)) << "music " << id;
    }
    SoundMgr_StopBgm();

    // Every sound of the list is there, and every sound of the folder plays on an effect port.
    std::ifstream list(wztest::SourcePath("tools/devdata/sound/sounds.txt"));
    std::stringstream text;
    text << list.rdbuf();
    std::vector<WzSoundLine> lines;
    std::string error;
    ASSERT_TRUE(WzParseSoundList(text.str(), &lines, &error)) << error;
    std::vector<std::string> files;
    Sounds(m_bgm, "", &files);
    for (const WzSoundLine& l : lines) {
        EXPECT_NE(std::find(files.begin(), files.end(), l.path), files.end()) << l.path;
    }
    // Strictly more files than listed lines are expected, as the folder also holds sounds that the
    // list does not name.
    EXPECT_GT(files.size(), lines.size()) << "the motion sounds too";
    for (const std::string& f : files) {
        // Port 0 is named directly, without a reservation, and force is 1 so that muting cannot
        // refuse the start.
        ASSERT_EQ(SoundMgr_PlayPort(0, f.c_str(), 2, 0, 512.0f, 1), 1) << f;
        EXPECT_TRUE(Plays(0)) << f;
        SoundMgr_StopPort(0);
    }
}

// ---- the writers

KitBytes Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes, uint32_t haveBytes)
{
    // Starts from a valid file of four 16-bit mono samples (44 + 8 bytes) and overwrites single
    // header fields at their RIFF offsets. dataBytes is what the header claims and haveBytes what
    // really follows it, so the two can disagree: CutData claims 80 bytes and has 8.
    KitBytes b = WzWavBuild(1, 8000, std::vector<int16_t>(4, 1));
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); };
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    put16(20, format);
    put16(22, channels);
    put32(24, rate);
    put16(34, bits);
    put32(40, dataBytes);
    b.resize(44 + haveBytes);
    return b;
}

TEST(SoundWriters, RefuseWhatTheKitCannotPlay)
{
    const struct {
        const char* name;
        KitBytes wav;
        const char* reason;
    } kWaves[] = {
        {"NotRiff", KitBytes(44, 'x'), "not a RIFF WAVE file"},
        {"Float", Wav(3, 1, 8000, 32, 8, 8), "encoding 3 with 32-bit samples"},
        {"EightBit", Wav(1, 1, 8000, 8, 8, 8), "encoding 1 with 8-bit samples"},
        {"ThreeChannels", Wav(1, 3, 8000, 16, 12, 12), "3 channels"},
        {"SlowRate", Wav(1, 1, 500, 16, 8, 8), "rate 500 Hz"},
        {"CutData", Wav(1, 1, 8000, 16, 80, 8), "a chunk runs past the end"},
    };
    for (const auto& c : kWaves) {
        uint32_t channels = 0, rate = 0;
        std::vector<int16_t> samples;
        std::string error;
        EXPECT_FALSE(WzWavDecode(c.wav, &channels, &rate, &samples, &error)) << c.name;
        // rfind with position 0 tests for a prefix, so the message may go on with details after
        // the reason.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
    }
    uint32_t channels = 0, rate = 0;
    std::vector<int16_t> samples;
    std::string error;
    // The counter-example: the same helper with acceptable fields decodes, so the refusals above
    // come from the changed fields. Eight bytes in two channels are four interleaved samples.
    ASSERT_TRUE(WzWavDecode(Wav(1, 2, 22050, 16, 8, 8), &channels, &rate, &samples, &error)) << error;
    EXPECT_EQ(channels, 2u);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(samples, std::vector<int16_t>(4, 1));

    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } kLists[] = {
        {"Kind", "# a comment\n\nbeep se/a.adx 1 440\n", "line 3: unknown kind \"beep\""},
        {"Escape", "chime ../a.adx 1 440\n", "line 1: a path below the sound folder"},
        {"NotAdx", "chime se/a.wav 1 440\n", "line 1: a path below the sound folder"},
        {"Pitch", "chime se/a.adx 1 10\n", "line 1: a length and a pitch"},
        {"Long", "jingle se/a.adx 3601 440\n", "line 1: the length must lie within 0..60 s"},
        {"NoText", "speech voice_m1/0100100000.adx ja+m1\n", "line 1: a voice and a text"},
    };
    for (const auto& c : kLists) {
        std::vector<WzSoundLine> lines;
        EXPECT_FALSE(WzParseSoundList(c.text, &lines, &error)) << c.name;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
    }
    // A refused table comes back empty. The message counts entries from 0, so 1.5, the second
    // value, is "volume 1".
    EXPECT_TRUE(WzVolumeFile({0.5f, 1.5f}, &error).empty());
    EXPECT_EQ(error, "volume 1 is not within 0..1");
    // NaN compares false with both bounds, so a plain test for values below 0 or above 1 would let
    // it through.
    EXPECT_TRUE(WzVolumeFile({std::nanf("")}, &error).empty());
    const KitBytes table = WzVolumeFile({0.25f, 1.0f}, &error);
    // Two entries take 4 + 2 * 4 = 12 bytes, and the second one begins at offset 8.
    ASSERT_EQ(table.size(), 12u);
    float second = 0;
    std::memcpy(&second, table.data() + 8, 4);
    EXPECT_EQ(second, 1.0f);
}

} // namespace
