// chrops_test.cpp -- the character manager's operations: neutral answers without a manager or for
// seats out of range, the expression's head swap, the touch gesture with its exclusion
// rectangles and the re-press, the suspension, the scene motion pairs and the item sets, and the
// seats' voices
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/seats.h"
#include "render/modules/gamemodules.h"
#include "resource/rescache.h"
#include "testing/testing.h"

namespace {

using chratest::Default;
using costumetest::Section;

class ChrOps : public ::testing::Test {
protected:
    ChrOps() : avatars(env) {}
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    chratest::Avatars avatars;
};

TEST_F(ChrOps, NeutralAnswers)
{
    // Without a manager.
    int32_t seat = 0, code = 0;
    EXPECT_EQ(ChrMgr_SetExpression(0, 1), 0);
    EXPECT_EQ(ChrMgr_GetTouchGesture(&seat, &code), -1);
    EXPECT_EQ(ChrMgr_IsSeatVisible(0), 0);
    EXPECT_EQ(ChrMgr_LoadSeatMotion(1, 0, 2000, 0), 0);
    EXPECT_EQ(ChrMgr_LoadItemModel(1, 0, 0), 1) << "finished: nothing to load";
    EXPECT_EQ(ChrMgr_IsSameCustomData(0, 1), 0);
    EXPECT_EQ(ChrMgr_RebuildHead(0), 0);
    float rects[8];
    EXPECT_EQ(ChrMgr_GetTouchExclusion(rects), 0);
    EXPECT_EQ(ChrMgr_MapPlateColour(10, 4), 0);
    EXPECT_EQ(ChrMgr_MapPlateColour(10, 5), 5);
    EXPECT_EQ(ChrMgr_MapPlateColour(7, 9), 7);
    avatars.Manager();
    // Seats outside 0-3.
    for (int32_t bad : {-1, 4, 5}) {
        EXPECT_EQ(ChrMgr_IsReady(bad), 0) << bad;
        EXPECT_EQ(ChrMgr_SetCharacter(bad, nullptr), 0) << bad;
        EXPECT_EQ(ChrMgr_ClearCharacter(bad), 0) << bad;
        EXPECT_EQ(ChrMgr_IsMale(bad), 1) << bad;
        EXPECT_EQ(ChrMgr_IsSeatVisible(bad), 0) << bad;
        EXPECT_EQ(ChrMgr_LoadSeatMotion(0, bad, 0, 0), 0) << bad;
        EXPECT_EQ(ChrMgr_GetSceneCamera(bad), nullptr) << bad;
    }
    EXPECT_EQ(ChrMgr_IsSeatVisible(2), 1) << "visible after the reset";
    EXPECT_EQ(ChrMgr_LoadSeatMotion(7, 0, 0, 0), 0) << "no kind 7";
    // A set outside the four is refused, not written past the item sets.
    EXPECT_EQ(ChrMgr_LoadItemModel(1, 0, 4), 1);
    EXPECT_EQ(ChrMgr_LoadItemModel(1, 0, -1), 1);
    // The quiz screen's names of the switches.
    ChrMgr_SetSeatEffectOn(1, 0);
    EXPECT_EQ(ChrMgr_IsSeatVisible(1), 0);
    ChrMgr_SetSeatCutIn(2, 1);
    EXPECT_EQ(ChrMgr_Get()->m_aiHidden2[2], 1);
    ChrMgr_SetSeatMode2(3, 1);
    EXPECT_EQ(ChrMgr_Get()->m_aiHidden[3], 1);
    ChrMgr_SetMemberMode(1);
    EXPECT_EQ(ChrMgr_Get()->m_iMemberFraming, 1);
    // Suspension skips the update, keeps the main draw.
    ChrMgr_Pause();
    EXPECT_EQ(ChrMgr_Get()->GetTaskFlags() & PNTASK_SKIP_P2, PNTASK_SKIP_P2);
    EXPECT_EQ(ChrMgr_Get()->GetTaskFlags() & PNTASK_SKIP_P3, 0u);
    ChrMgr_Resume();
    EXPECT_EQ(ChrMgr_Get()->GetTaskFlags() & PNTASK_SKIP_ALL, 0u);
}

// The second head takes the first one's place when the value changes, and back on the next change.
TEST_F(ChrOps, TheExpressionSwapsTheHeads)
{
    avatars.Manager();
    ChrMgr_SetCharacter(0, nullptr);
    CChrAvatar* a = ChrMgr_GetAvatar(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ChrMgr_SetExpression(0, 1), 0) << "no second head";
    a->m_iLastExpression = 0;
    // Two heads of their own: only their records are exchanged.
    int heads[4];
    ChrPartSlot& first = a->m_aParts[CHR_SLOT_HEAD];
    ChrPartSlot& second = a->m_aParts[CHR_SLOT_HEAD2];
    first.model = reinterpret_cast<HyModel*>(&heads[0]);
    first.textureSet = reinterpret_cast<HyTexture*>(&heads[1]);
    second.model = reinterpret_cast<HyModel*>(&heads[2]);
    second.textureSet = reinterpret_cast<HyTexture*>(&heads[3]);
    first.modelSlot = second.modelSlot = first.textureSlot = second.textureSlot = -1;
    const auto wearsFirst = [&] { return a->m_aParts[CHR_SLOT_HEAD].model == reinterpret_cast<HyModel*>(&heads[0]); };
    EXPECT_EQ(ChrMgr_SetExpression(0, 1), 1);
    EXPECT_FALSE(wearsFirst());
    EXPECT_EQ(ChrMgr_SetExpression(0, 1), 0) << "the same value twice swaps once";
    EXPECT_FALSE(wearsFirst());
    EXPECT_EQ(ChrMgr_SetExpression(0, 0), 1);
    EXPECT_TRUE(wearsFirst()) << "and back";
    // The quiz screen's expressions: 0 the first head, the others the second.
    ChrMgr_PlayExpression(0, 7);
    EXPECT_FALSE(wearsFirst());
    ChrMgr_PlayExpression(0, 15);
    EXPECT_FALSE(wearsFirst()) << "15 is no expression";
    ChrMgr_PlayExpression(0, 0);
    EXPECT_TRUE(wearsFirst());
    for (ChrPartSlot* p : {&first, &second}) {
        p->model = nullptr;
        p->textureSet = nullptr;
    }
}

class ChrGesture : public ChrOps {
protected:
    void SetUp() override
    {
        env.UseDevices();
        avatars.Manager();
        for (int32_t s = 0; s < 4; s++) {
            ChrMgr_SetCharacter(s, nullptr);
            CChrAvatar* a = ChrMgr_GetAvatar(s);
            a->m_iActive = 1;
            // Seat s stands in column s: its three boxes at y 0-90, 90-180, 180-270.
            for (int32_t r = 0; r < 3; r++) {
                const float box[4] = {200.0f * float(s), 90.0f * float(r), 200.0f * float(s) + 190.0f,
                                      90.0f * float(r) + 90.0f};
                std::memcpy(&a->m_afTouch[4 * r], box, sizeof box);
            }
        }
        // Four frames so that the avatars' own updates do not move the boxes: motion off.
        for (int32_t s = 0; s < 4; s++) {
            ChrMgr_Get()->m_aiVisible[s] = 0;
        }
    }
    // The detector once a frame; the gesture that ended, or (-1, -1).
    std::pair<int32_t, int32_t> Frame()
    {
        env.Step();
        int32_t seat = 0, code = 0;
        EXPECT_EQ(ChrMgr_GetTouchGesture(&seat, &code), 0);
        return {seat, code};
    }
    std::pair<int32_t, int32_t> Stroke(float x0, float y0, float x1, float y1)
    {
        env.Touch(x0, y0);
        auto g = Frame();
        EXPECT_EQ(g.first, -1) << "nothing while held";
        env.Touch(x1, y1);
        Frame();
        env.Release();
        return Frame();
    }
};

TEST_F(ChrGesture, TheTouchBoxAndTheStroke)
{
    using G = std::pair<int32_t, int32_t>;
    EXPECT_EQ(Stroke(410, 100, 450, 100), G(2, 512 + 16)) << "seat 2's second box, to the right";
    EXPECT_EQ(Stroke(410, 100, 415, 105), G(2, 512 + 1)) << "a tap";
    EXPECT_EQ(Stroke(10, 200, 10, 150), G(0, 1024 + 2)) << "up";
    EXPECT_EQ(Stroke(610, 10, 600, 60), G(3, 256 + 4)) << "down";
    EXPECT_EQ(Stroke(250, 50, 205, 40), G(1, 256 + 8)) << "left";
    // The angle's boundary: 45 degrees and more is up or down, below it left or right.
    EXPECT_EQ(Stroke(410, 100, 440, 70), G(2, 512 + 2)) << "45 degrees up";
    EXPECT_EQ(Stroke(410, 100, 380, 130), G(2, 512 + 4)) << "45 degrees down";
    EXPECT_EQ(Stroke(410, 100, 441, 70), G(2, 512 + 16)) << "just below 45: right";
    EXPECT_EQ(Stroke(410, 100, 379, 130), G(2, 512 + 8)) << "just below 45: left";
    // A touch also inside an exclusion rectangle starts nothing.
    const float rects[8] = {400, 0, 600, 200, 0, 0, 0, 0};
    ChrMgr_SetTouchExclusion(rects);
    EXPECT_EQ(Stroke(410, 100, 450, 100), G(-1, -1));
    ChrMgr_SetTouchExclusion(nullptr); // changes nothing
    EXPECT_EQ(Stroke(410, 100, 450, 100), G(-1, -1));
    const float none[8] = {};
    ChrMgr_SetTouchExclusion(none);
    // An avatar without a motion has no boxes to hit.
    ChrMgr_GetAvatar(2)->m_iActive = 0;
    EXPECT_EQ(Stroke(410, 100, 450, 100), G(-1, -1));
}

TEST_F(ChrGesture, AFreshPressAfterThirtyFramesEndsTheGesture)
{
    env.Touch(10, 10);
    Frame();
    // Held on: the held point counts as a new press only after 30 frames.
    env.Touch(60, 10);
    std::pair<int32_t, int32_t> g{-1, -1};
    int32_t frames = 1;
    for (; frames < 60 && g.first < 0; frames++) {
        g = Frame();
    }
    EXPECT_EQ(g, std::make_pair(0, 256 + 16));
    EXPECT_EQ(frames, 32) << "the 31st frame after the press";
    env.Release();
}

class ChrScenes : public ChrOps {
protected:
    void SetUp() override
    {
        // Accessory 2000 (no scene of its own) and 2005 with its own versus and training scenes.
        avatars.Catalogue().Delivered(costumetest::Const(1) +
                                      Section("Accessory-0000", "id=2000\nabefilename=acc_none\n") +
                                      Section("Accessory-0001", "id=2005\nabefilename=acc_hat\n") +
                                      Section("Accessory-0002", "id=2006\nabefilename=../up\n") +
                                      Section("AccessoryFile-0000", "id=1\nname=ball\n") + costumetest::Guard());
        avatars.Catalogue().Create();
        for (const char* name :
             {"default/matching4p_default.vbd", "default/matching4p_default.vbr",
              "ranker_cpu/matching4p_ranker_cpu.vbd", "ranker_cpu/matching4p_ranker_cpu.vbr",
              "default/VS_2P_default.vbd", "default/VS_2P_default.vbr", "ranker_cpu/VS_2P_ranker_cpu.vbd",
              "ranker_cpu/VS_2P_ranker_cpu.vbr", "acc_hat/VS_2P_acc_hat.vbd", "acc_hat/VS_2P_acc_hat.vbr",
              "default/vs_rst_default.vbd", "default/vs_rst_default.vbr", "acc_hat/vs_rst_acc_hat.vbd",
              "acc_hat/vs_rst_acc_hat.vbr", "default/Training_default.vbd", "default/Training_default.vbr"}) {
            Write(name, name);
        }
        avatars.Manager();
    }
    static void Write(const std::string& name, const std::string& text)
    {
        const std::string file = std::string(chratest::kShipped) + name;
        SysRoot_MakeDirs(file.substr(0, file.rfind('/') + 1).c_str());
        // Padded with zeros: the test reads the first 64 bytes as the file's name.
        wztest::WriteFile(SysRoot_Path(file), text.size() < 64 ? text + std::string(64 - text.size(), '\0') : text);
    }
    // The pair of the seat once loaded, as the names of the files' contents.
    std::string Load(int32_t kind, int32_t seat, int32_t accessory, int32_t ranker)
    {
        for (int32_t f = 0; f < 30 && ChrMgr_LoadSeatMotion(kind, seat, accessory, ranker) == 0; f++) {
            env.Step();
        }
        const auto text = [](const void* p) {
            return p != nullptr ? std::string(static_cast<const char*>(p), strnlen(static_cast<const char*>(p), 64))
                                : "-";
        };
        return text(ChrMgr_GetSceneCameraSub(seat)).substr(0, text(ChrMgr_GetSceneCameraSub(seat)).find(".vbd") + 4) +
               " " + text(ChrMgr_GetSceneCamera(seat)).substr(0, text(ChrMgr_GetSceneCamera(seat)).find(".vbr") + 4);
    }
};

TEST_F(ChrScenes, TheAccessorysOwnTheDefaultOrTheRankersDefault)
{
    const struct {
        int32_t kind, accessory, ranker;
        const char* pair;
    } cases[] = {
        {1, 2999, 1, "ranker_cpu/matching4p_ranker_cpu.vbd ranker_cpu/matching4p_ranker_cpu.vbr"},
        {1, 2999, 0, "default/matching4p_default.vbd default/matching4p_default.vbr"},
        {2, 2000, 1, "ranker_cpu/VS_2P_ranker_cpu.vbd ranker_cpu/VS_2P_ranker_cpu.vbr"},
        {2, 2005, 0, "acc_hat/VS_2P_acc_hat.vbd acc_hat/VS_2P_acc_hat.vbr"},
        {2, 2000, 0, "default/VS_2P_default.vbd default/VS_2P_default.vbr"}, // acc_none has no files
        {3, 2005, 0, "acc_hat/vs_rst_acc_hat.vbd acc_hat/vs_rst_acc_hat.vbr"},
        {4, 2005, 0, "default/vs_rst_default.vbd default/vs_rst_default.vbr"}, // the accessory ignored
        {0, 2005, 1, "default/Training_default.vbd default/Training_default.vbr"},
        {2, 2006, 0, "default/VS_2P_default.vbd default/VS_2P_default.vbr"}, // a folder outside the roots
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.kind, 1, c.accessory, c.ranker), c.pair) << c.kind << " " << c.accessory << " " << c.ranker;
        ChrMgr_ReleaseMotions();
        EXPECT_EQ(ChrMgr_GetSceneCamera(1), nullptr);
    }
    // No file even for the default: finished at once, nothing to hand over.
    EXPECT_EQ(ChrMgr_LoadSeatMotion(6, 0, 2005, 0), 1);
    EXPECT_EQ(ChrMgr_GetSceneCameraSub(0), nullptr);
}

TEST_F(ChrScenes, TheSeatKeepsItsPairUntilReleasedAnotherKindTakesItsOwn)
{
    EXPECT_EQ(Load(2, 0, 2005, 0), "acc_hat/VS_2P_acc_hat.vbd acc_hat/VS_2P_acc_hat.vbr");
    EXPECT_EQ(ChrMgr_LoadSeatMotion(2, 0, 2000, 0), 1) << "finished again, no new request";
    EXPECT_EQ(Load(2, 0, 2000, 0), "acc_hat/VS_2P_acc_hat.vbd acc_hat/VS_2P_acc_hat.vbr");
    EXPECT_EQ(Load(3, 0, 2005, 0), "acc_hat/vs_rst_acc_hat.vbd acc_hat/vs_rst_acc_hat.vbr")
        << "the other kind's pair, not the old one";
    EXPECT_EQ(ChrMgr_UsesDefaultScene(0), 0) << "no avatar";
    ChrMgr_SetCharacter(0, nullptr);
    EXPECT_EQ(ChrMgr_UsesDefaultScene(0), 1);
    ChrMgr_LoadSeatMotion(3, 0, 2005, 1);
    EXPECT_EQ(ChrMgr_UsesDefaultScene(0), 0) << "the last load was a ranker's";
}

TEST_F(ChrScenes, ItemSetsHoldEightEach)
{
    // Eight more item files.
    std::string text = costumetest::Const(1);
    for (int32_t i = 0; i < 10; i++) {
        text += Section("AccessoryFile-000" + std::to_string(i),
                        "id=" + std::to_string(10 + i) + "\nname=i" + std::to_string(i) + "\n");
    }
    avatars.Catalogue().Delivered(text + costumetest::Guard());
    avatars.Catalogue().Create();
    CChrMgr* m = ChrMgr_Get();
    for (int32_t i = 0; i < 9; i++) {
        EXPECT_EQ(ChrMgr_LoadItemModel(10 + i, 3, 1), 1) << "no files: finished";
    }
    EXPECT_EQ(ChrMgr_LoadItemModel(10, 3, 1), 1);
    int32_t held[8];
    for (int32_t k = 0; k < 8; k++) {
        held[k] = m->m_aItems[1][k].fileIndex;
    }
    EXPECT_EQ(std::vector<int32_t>(held, held + 8), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}))
        << "one slot for the same id twice, the ninth refused";
    EXPECT_EQ(m->m_aItems[0][0].fileIndex, -1) << "the other sets untouched";
    EXPECT_EQ(ChrMgr_FindItem(1, 4100), nullptr);
    ChrMgr_ReleaseScene(3);
    EXPECT_EQ(m->m_aItems[1][0].fileIndex, 0) << "kind 3 releases nothing";
    ChrMgr_ReleaseScene(2);
    EXPECT_EQ(m->m_aItems[1][0].fileIndex, -1);
    // The item files' names: the model, and the texture in the colour.
    char name[256];
    ChrMgr_GetSceneFileName(name, 0, 2, 7);
    EXPECT_STREQ(name, "it_i2/it_i2.lno");
    ChrMgr_GetSceneFileName(name, 1, 2, 7);
    EXPECT_STREQ(name, "it_i2/it_i2_c07.ddmz");
    EXPECT_EQ(ChrMgr_GetSceneFileName(name, 1, 10, 7), 0) << "no such index";
    EXPECT_STREQ(name, "");
}

} // namespace

// A seat's voice is its character's line of its voice set (the seat's record: sex, voice set), as
// the program wires the voice tables to the manager; a seat without a voice set says nothing.
TEST(ChrVoice, ASeatSaysItsCharactersLine)
{
    wztest::TempDir dir;
    mkdir((dir.Path() + "/voice_w2").c_str(), 0755);
    wztest::WriteFile(dir.Path() + "/voice_w2/0110200600.adx", "");
    ASSERT_EQ(Voice_LoadTables(dir.Path().c_str()), 1);
    static std::vector<std::string> played;
    played.clear();
    Voice_SetPlayHook([](const VoiceEntry& e, float) { played.emplace_back(e.path); });
    GameModules_Links().ChrMgr_GetCustomData = [](int32_t seat, uint8_t out[28]) {
        out[0] = 1;                 // a girl
        out[1] = seat == 1 ? 2 : 0; // voice set 2 at seat 1 only
        return 1;
    };
    ChrVoice_PlaySeat(1, 600);
    ChrVoice_PlaySeat(0, 600);
    EXPECT_EQ(played, std::vector<std::string>{"voice_w2/0110200600.adx"});
    GameModules_Links() = GameModuleLinks();
    Voice_SetPlayHook(nullptr);
    Voice_ClearTables();
}

// The name-text pair is made once: a second create at start-up keeps what the first holds.
TEST(NameTextPair, IsMadeOnceAndFreedAtShutDown)
{
    EXPECT_EQ(NameTextPair_Get(), nullptr);
    NameTextPair_Create();
    NameTextPair* pair = NameTextPair_Get();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->entries[1].text[0], '\0');
    EXPECT_EQ(pair->entries[1].words[2], 0);
    pair->entries[1].words[2] = 7;
    NameTextPair_Create();
    EXPECT_EQ(NameTextPair_Get(), pair);
    EXPECT_EQ(NameTextPair_Get()->entries[1].words[2], 7);
    NameTextPair_Destroy();
    EXPECT_EQ(NameTextPair_Get(), nullptr);
}
