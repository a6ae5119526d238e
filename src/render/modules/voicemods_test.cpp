// voicemods_test.cpp -- voice tables built from the voice files, exact and random lines, seat
// voices and the game-type rules, motion and camera sounds, the delay and tutorials, the choice
// variant, and numbers that name no table or line
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/modules/testing/moduleharness.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbrandom.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"
#include "resource/soundmgr.h"

namespace {

using H = AnimModuleHarness;

std::vector<std::string> g_played; // "path volume"
int32_t g_gameType = 0, g_tutorial = 0;
uint8_t g_chara[4][2] = {{0, 1}, {1, 4}, {0, 0}, {1, 9}}; // sex, voice set per seat

void Touch(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fclose(f);
}

struct Voices : ::testing::Test {
    Voices()
    {
        char tmpl[] = "/tmp/wzvoiceXXXXXX";
        dir = mkdtemp(tmpl);
        const std::vector<std::pair<std::string, std::vector<std::string>>> files = {
            {"voice_m1", {"0100100000", "0100112400", "0100103000"}},
            {"voice_m3", {"0100300000", "0100313801", "0100313802"}},
            {"voice_w2",
             {"0110200001", "0110200002", "0110200003", "0110200004", "0110200005", "0110200006", "0110200007",
              "0110200008", "0110200009", "0110200010", "0110200011", "0110201000"}},
            {"voice_w4", {"0110420500", "0110400000"}},
        };
        for (const auto& [folder, names] : files) {
            mkdir((dir + "/" + folder).c_str(), 0755);
            for (const std::string& n : names) {
                Touch(dir + "/" + folder + "/" + n + ".adx");
            }
        }
        Touch(dir + "/voice_m3/readme.txt"); // not a voice file
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        harness = new H();
        GameModules_Register(harness->Registry());
        g_played.clear();
        g_gameType = g_tutorial = 0;
        Voice_SetPlayHook([](const VoiceEntry& e, float volume) {
            g_played.push_back(std::string(e.path) + " " + std::to_string(volume).substr(0, 4));
        });
        SoundMgr_SetPlayHook([](const SoundPlayCall& c) {
            if (c.path.rfind("voice_", 0) != 0) {
                g_played.push_back(c.path);
            }
        });
        GameModuleLinks& l = GameModules_Links();
        l.Game_GetGameType = [] { return g_gameType; };
        l.Tutorial_IsRunning = [] { return g_tutorial; };
        l.ChrMgr_GetCustomData = [](int32_t seat, uint8_t out[28]) {
            out[0] = g_chara[seat][0];
            out[1] = g_chara[seat][1];
            return 1;
        };
        EXPECT_EQ(Voice_LoadTables(dir.c_str()), 20);
    }
    ~Voices() override
    {
        GameModules_Links() = GameModuleLinks();
        SoundMgr_SetPlayHook(nullptr);
        Voice_SetPlayHook(nullptr);
        Voice_ClearTables();
        delete harness;
        AnimSystem_Final();
        HyObjManagerDestroy();
        std::filesystem::remove_all(dir);
    }
    // The module plays once; what it played by the given frame.
    std::vector<std::string> Run(int32_t speaker, int32_t line, float delay = 0.0f, int32_t frames = 1)
    {
        g_played.clear();
        EXPECT_TRUE(harness->Load({H::Module(GAMEMOD_VOICE, {speaker, line, delay})}));
        harness->Frames(frames);
        return g_played;
    }
    std::string dir;
    H* harness;
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(Voices, TablesFromTheVoiceFiles)
{
    const VoiceEntry* m3 = Voice_GetTable(2);
    ASSERT_NE(m3, nullptr);
    EXPECT_STREQ(m3[1].path, "voice_m3/0100313801.adx");
    EXPECT_EQ(m3[1].row, 6);
    EXPECT_EQ(m3[1].column, 1);
    EXPECT_STREQ(m3[3].path, "!");
    const VoiceEntry* w4 = Voice_GetTable(8);
    EXPECT_EQ(w4[0].row, 12);
    EXPECT_STREQ(w4[0].path, "voice_w4/0110400000.adx"); // name order
    EXPECT_STREQ(Voice_GetTable(4)[0].path, "!");        // voice_m5: no files
    EXPECT_EQ(Voice_GetTable(10), nullptr);
}

TEST_F(Voices, MotionTable)
{
    const VoiceEntry* t = Voice_GetMotionTable();
    const struct {
        int32_t index;
        const char* path;
        int32_t column;
    } rows[] = {
        {0, "motion/Motion_01.adx", 0},      {1, "motion/Motion_01.adx", 0},       {2, "motion/Motion_02.adx", 1},
        {30, "motion/Motion_30.adx", 29},    {31, "motion/Motion_31L.adx", 30},    {48, "motion/Motion_48L.adx", 47},
        {71, "motion/Motion_71.adx", 70},    {72, "motion/Motion_73.adx", 71},     {74, "motion/Motion_77.adx", 73},
        {96, "motion/Motion_99.adx", 95},    {97, "motion/Motion_a100.adx", 96},   {99, "motion/Motion_a103.adx", 98},
        {100, "motion/motion_a104.adx", 99}, {118, "motion/motion_a122.adx", 117}, {119, "!", 0},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(t[row.index].path, row.path) << row.index;
        EXPECT_EQ(t[row.index].column, row.column) << row.index;
        if (row.index < 119) {
            EXPECT_EQ(t[row.index].row, 1);
        }
    }
}

TEST_F(Voices, SpeakerCodesAndLines)
{
    EXPECT_EQ(Run(1003, 13801), Strings{"voice_m3/0100313801.adx 0.00"});
    // Random: one of the first ten of voice_w2 whose line begins with 000.
    jbSetRandomSeed(77);
    const Strings played = Run(1102, 99);
    ASSERT_EQ(played.size(), 1u);
    const int32_t line = std::stoi(played[0].substr(14, 5));
    EXPECT_GE(line, 1);
    EXPECT_LE(line, 10);
    // No table or no line: nothing, and the module still counts as played.
    EXPECT_TRUE(Run(1006, 1).empty()); // set digit 6
    EXPECT_TRUE(Run(1003, 99998).empty());
    EXPECT_EQ(static_cast<CVoiceModule*>(harness->At(0))->m_iPlayed, 1);
    EXPECT_EQ(Voice_PlayById(100314099), 0); // group 140 has no line
    EXPECT_EQ(Voice_PlayById(100500000), 0); // voice_m5 is empty
}

TEST_F(Voices, SeatsAndGameTypes)
{
    // Seat -2 (seat 1): female, voice set 4.
    EXPECT_EQ(Run(-2, 20500), Strings{"voice_w4/0110420500.adx 0.00"});
    // Game type 4: 124xx becomes line 3000, 125xx plays nothing; voices at kind volume 0.6.
    g_gameType = 4;
    EXPECT_EQ(Run(-1, 12499), Strings{"voice_m1/0100103000.adx 0.60"});
    EXPECT_TRUE(Run(-1, 12500).empty());
    EXPECT_EQ(static_cast<CVoiceModule*>(harness->At(0))->m_iPlayed, 1);
    g_gameType = 0;
    EXPECT_EQ(Run(-1, 12400), Strings{"voice_m1/0100112400.adx 0.00"});
    g_gameType = 7;
    EXPECT_EQ(Run(1001, 0), Strings{"voice_m1/0100100000.adx 0.85"});
    // Seat -4 (seat 2) has no voice set: the module waits, and keeps trying.
    g_gameType = 0;
    EXPECT_TRUE(Run(-4, 0, 0.0f, 3).empty());
    EXPECT_EQ(static_cast<CVoiceModule*>(harness->At(0))->m_iPlayed, 0);
    g_chara[2][1] = 1;
    harness->Frame();
    EXPECT_EQ(g_played, Strings{"voice_m1/0100100000.adx 0.00"});
    g_chara[2][1] = 0;
    EXPECT_EQ(Voice_PlaySeatLine(1, 20500), 1);
    EXPECT_EQ(Voice_PlaySeatLine(3, 20500), 0); // voice set 9
    EXPECT_EQ(Voice_PlaySeatLine(4, 0), 0);
}

TEST_F(Voices, MotionAndCameraSounds)
{
    EXPECT_EQ(Run(-3, 2), Strings{"motion/Motion_02.adx"});
    EXPECT_EQ(Run(-7, 118), Strings{"motion/motion_a122.adx"});
    EXPECT_TRUE(Run(-3, 119).empty());
    EXPECT_EQ(Run(99999, 0, 5.0f, 6), Strings{"se/camera_reach.adx"});
}

TEST_F(Voices, DelayAndTutorials)
{
    EXPECT_TRUE(Run(1003, 13801, 30.0f, 30).empty());
    harness->Frame();
    EXPECT_EQ(g_played.size(), 1u);
    harness->Frames(5); // once per life
    EXPECT_EQ(g_played.size(), 1u);

    g_tutorial = 1;
    EXPECT_TRUE(Run(1003, 13801, 2.0f, 10).empty());
    EXPECT_FLOAT_EQ(static_cast<CVoiceModule*>(harness->At(0))->m_fDelay, 2.0f);
    g_tutorial = 0;
    harness->Frames(3);
    EXPECT_EQ(g_played.size(), 1u);
}

TEST_F(Voices, ChoiceNarrowsTheRandomLine)
{
    g_gameType = 4; // the choice variant keeps to the voice port
    // Allowed positions 2 and 11: only 2 names a candidate.
    for (int32_t round = 0; round < 4; ++round) {
        g_played.clear();
        ASSERT_TRUE(
            harness->Load({H::Module(GAMEMOD_VOICE_CHOICE, {1102, 99, 0.0f, 2, 11, -1, -1, -1, -1, -1, -1, -1, -1})}));
        harness->Frame();
        EXPECT_EQ(g_played, Strings{"voice_w2/0110200003.adx 0.00"});
    }
    // Nothing allowed names a candidate: the first candidate.
    g_played.clear();
    ASSERT_TRUE(
        harness->Load({H::Module(GAMEMOD_VOICE_CHOICE, {1102, 99, 0.0f, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1})}));
    harness->Frame();
    EXPECT_EQ(g_played, Strings{"voice_w2/0110200001.adx 0.00"});
}
