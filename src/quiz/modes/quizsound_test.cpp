// quizsound_test.cpp -- the quiz sounds and scene music: the rows chosen by kind, sound items and
// special event play, the player each form plays for, and the music's volume
#include "quiz/modes/quizsound.h"

#include <gtest/gtest.h>

#include "game/events/events_testing.h"

#include <string>

#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "game/partysession_testing.h"
#include "hostsim/kit/kittest.h"
#include "player/playerdata.h"
#include "quiz/panels/panels_testing.h"
#include "resource/arport.h"
#include "resource/soundmgr.h"

namespace {

using paneltest::PanelEnv;

// Checks the quiz sounds and scene music against a game state faked by PanelEnv. The choice
// depends on shared state: game type, current event, sequence number and each player's
// m_aSoundItem. Each case therefore sets what it depends on before it calls the chooser or a play
// form. The chooser tests compare rows and music numbers, and the play forms are judged by the
// calls the fake screen records. The last test instead runs the sound manager on the kit's ports,
// so it brings up the layers below it first.
class QuizSoundTest : public ::testing::Test {
protected:
    // The game's event with that sound variant (its ultrase).
    void UltraSe(int32_t kind)
    {
        CEventParam* e = eventtest::MakeList(1);
        e->m_Conf.ultrase = kind;
        m_env.Game().m_EventData.m_pEvent = e;
    }
    void SetUp() override {}
    // Turns a null row into an empty string, so a table case can state "no sound" as "" and
    // compare it like a file name.
    std::string File(int32_t kind, const CPlayerData* p)
    {
        const QuizSeRow* r = QuizSe_Choose(kind, p);
        return r != nullptr ? r->file : "";
    }
    // Must stay declared before m_own and m_rival: members are initialised in declaration order,
    // and both references are bound through it.
    PanelEnv m_env;
    CPlayerData& m_own = m_env.Game().m_MyPlayerData;
    CPlayerData& m_rival = m_env.Rival();
};

TEST_F(QuizSoundTest, ItemsPickTheirVariantsExceptForKind3)
{
    // item is the index into m_aSoundItem, with -1 leaving a new player's items untouched, and
    // value is what is stored there. Values from 2 up cycle through three variants: 3 gives (3 -
    // 2) mod 3 = 1, the second file.
    const struct {
        int32_t kind, item, value;
        const char* file;
        int32_t column;
    } cases[] = {
        {2, -1, 0, "se/08_Seikai.adx", 8},
        {2, 1, 2, "se/561_ultra_seikai.adx", 196},
        {2, 1, 3, "se/563_ultra_seikai2.adx", 198},
        {2, 1, 4, "se/564_ultra_seikai3.adx", 199},
        {2, 1, 5, "se/561_ultra_seikai.adx", 196}, // (5 - 2) mod 3 = 0
        {2, 1, 1, "se/561_ultra_seikai.adx", 196}, // (1 - 2) as unsigned is 0xFFFFFFFF, a multiple of 3
        {4, 1, 3, "se/563_ultra_seikai2.adx", 198},
        {3, 1, 3, "se/08_Seikai.adx", 8},
        {0, 0, 1, "se/560_ultra_hayaoshi.adx", 195},
        {1, 0, 1, "se/560_ultra_hayaoshi.adx", 195},
        {5, 2, 1, "se/562_ultra_goto.adx", 197},
        {6, 3, 1, "se/565_ultra_syutudai.adx", 200},
        {6, 0, 1, "se/06_Mondai.adx", 5}, // another kind's item
        {4, -1, 0, "se/475_kanji_correct.adx", 127},
    };
    for (const auto& c : cases) {
        CPlayerData p;
        if (c.item >= 0) {
            p.m_aSoundItem[c.item] = uint32_t(c.value);
        }
        const QuizSeRow* r = QuizSe_Choose(c.kind, &p);
        ASSERT_NE(r, nullptr) << c.kind;
        EXPECT_STREQ(r->file, c.file) << c.kind << " item " << c.value;
        // Folds row and column into one number: column 196 must read 2196, so this also proves
        // that the row is 2.
        EXPECT_EQ(r->row * 1000 + r->column, 2000 + c.column);
    }
    EXPECT_EQ(QuizSe_Choose(7, &m_own), nullptr) << "kind 7 has no standard file";
    CPlayerData p;
    // With this item kind 2 would play the 563 file; sequence 20 must bring back the standard one.
    p.m_aSoundItem[1] = 3;
    m_env.Game().m_Sequence = 20;
    EXPECT_EQ(File(2, &p), "se/08_Seikai.adx") << "no items in training";
}

TEST_F(QuizSoundTest, SpecialEventPlaySwitchesEveryKind)
{
    m_env.Game().m_GameType = 5;
    // The player passed below is null, so the event alone decides. Event kinds 0 and 3 leave kind
    // 2 on its standard file, and with event kind 0 kind 7 still has no row.
    const struct {
        int32_t eventKind, sequence, kind;
        const char* file;
    } cases[] = {
        {1, 0, 2, "se/561_ultra_seikai.adx"},    {2, 0, 5, "se/562_ultra_goto.adx"},
        {3, 0, 2, "se/08_Seikai.adx"},           {0, 0, 2, "se/08_Seikai.adx"},
        {1, 20, 6, "se/565_ultra_syutudai.adx"}, // items are off in training, the event is not
        {1, 0, 7, "se/561_ultra_seikai.adx"},    {0, 0, 7, ""},
    };
    for (const auto& c : cases) {
        UltraSe(c.eventKind);
        m_env.Game().m_Sequence = c.sequence;
        EXPECT_EQ(File(c.kind, nullptr), c.file) << c.eventKind << " " << c.kind;
    }
}

TEST_F(QuizSoundTest, EachFormPlaysForItsPlayer)
{
    // The two players get different variants, so the file played tells whose items were used: (2 -
    // 2) mod 3 = 0 gives 561, (4 - 2) mod 3 = 2 gives 564.
    m_own.m_aSoundItem[1] = 2;   // variant 1
    m_rival.m_aSoundItem[1] = 4; // variant 3
    ptssntest::ScopedSession party(5, 0, 0x3);
    const struct {
        void (*play)();
        const char* file;
    } cases[] = {
        {[] { QuizSe_PlayVs(2, 1); }, "se/561_ultra_seikai.adx"},
        {[] { QuizSe_PlayVs(2, 0); }, "se/564_ultra_seikai3.adx"},
        {[] { QuizSe_PlaySeat(2, 0); }, "se/08_Seikai.adx"},
        {[] { QuizSe_PlayFor(2, 1); }, "se/564_ultra_seikai3.adx"}, // position 1 is member 1
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the size check below counts the calls of this one form.
        m_env.Screen().Sounds().Clear();
        c.play();
        ASSERT_EQ(m_env.Screen().Sounds().Calls().size(), 1u) << c.file;
        EXPECT_EQ(m_env.Screen().Sounds().Calls()[0].path, c.file);
        EXPECT_FLOAT_EQ(m_env.Screen().Sounds().Calls()[0].pan, 512.0f);
    }
    // The same call played the rival's 564 file above; with no own member it must fall back to the
    // own player's 561.
    party.SetOwn(-1);
    m_env.Screen().Sounds().Clear();
    QuizSe_PlayVs(2, 0);
    EXPECT_EQ(m_env.Screen().Sounds().Calls()[0].path, "se/561_ultra_seikai.adx") << "outside a party the own player";
}

TEST_F(QuizSoundTest, SceneMusic)
{
    // musicItem goes to item slot 4, apart from the slots of the sound kinds. Scene 10 lies past
    // the last scene and must give 0, no music.
    const struct {
        int32_t gameType, eventKind, musicItem, scene, want;
    } cases[] = {
        {0, 0, 0, 0, 20}, {0, 0, 0, 1, 22}, {0, 0, 0, 2, 37}, {0, 0, 0, 3, 38}, {0, 0, 0, 9, 89},
        {5, 1, 0, 5, 21}, {5, 1, 0, 2, 33}, {5, 3, 0, 3, 33}, {5, 3, 0, 4, 20}, {5, 2, 0, 1, 22},
        {0, 0, 1, 1, 33}, {0, 0, 1, 6, 93}, {0, 0, 0, 10, 0},
    };
    for (const auto& c : cases) {
        m_env.Game().m_GameType = c.gameType;
        UltraSe(c.eventKind);
        m_own.m_aSoundItem[4] = uint32_t(c.musicItem);
        EXPECT_EQ(QuizBgm_Choose(c.scene), c.want) << c.gameType << " " << c.eventKind << " " << c.scene;
    }
}

// The sound manager over the kit's ports, with no volume files: row 0 reads 0.65.
TEST_F(QuizSoundTest, MusicOfScene3PlaysAt085OfItsVolume)
{
    wztest::TempDir dir;
    KitTest_Reset();
    ASSERT_EQ(VqFileServerCreate(), 1);
    ASSERT_EQ(VqFileServerAssign("bgm+", VQFS_DEVICE_HOST, dir.Path().c_str(), VQFS_MODE_STD), 1);
    const uint32_t out[2] = {0, 0};
    ASSERT_EQ(Ar_InitOutput(out), 1);
    VqAdxSystemConfig cfg = {};
    cfg.maxOpenFiles = 15;
    ASSERT_EQ(VqAdxSystemInit(&cfg, 0), 1);
    const uint32_t ports[2] = {0, 15};
    ASSERT_EQ(Ar_Init(ports), 0);
    SoundMgr_Init();
    // The port keeps its volume in steps: the plain music's volume is the measure.
    QuizBgm_Play(1);
    const float plain = SoundMgr_GetVolume(SOUNDMGR_PORT_BGM);
    EXPECT_NEAR(plain, 0.65f, 0.005f);
    const struct {
        // Scene 1 comes last to show that the lowered volume of music 38 and 37 does not stick to
        // the next music.
        int32_t scene, music;
        float factor;
    } cases[] = {{3, 38, 0.85f}, {2, 37, 0.9f}, {1, 22, 1.0f}};
    for (const auto& c : cases) {
        QuizBgm_Play(c.scene);
        EXPECT_EQ(SoundMgr_GetBgmId(), c.music);
        // A ratio to the plain volume is tested, not a fixed level: 0.85 of 0.65 is about 0.55,
        // and the tolerance absorbs the port's volume steps.
        EXPECT_NEAR(SoundMgr_GetVolume(SOUNDMGR_PORT_BGM) / plain, c.factor, 0.003f) << c.scene;
    }
    // Taken down in the exact reverse of the setup, so each layer goes before the one it was
    // started on.
    SoundMgr_Finalize();
    Ar_Finish();
    VqAdxSystemFinish();
    Ar_FinishOutput();
    VqFileServerDestroy();
    KitTest_Reset();
}

} // namespace
