// chrmgr_test.cpp -- the character manager frame by frame: seats load one after another, part
// fallbacks and the default that is missing too, glasses and the second head, delivered before
// shipped, the preload of four default avatars, the seat records and the manager's life
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/seats.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyenv.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jblight.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/rescache.h"

namespace {

using chratest::Default;

class ChrMgrTest : public ::testing::Test {
protected:
    explicit ChrMgrTest(bool preloaded = true) : avatars(env, preloaded) {}
    CChrAvatar* Avatar(int32_t seat) { return ChrMgr_GetAvatar(seat); }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    chratest::Avatars avatars;
};

TEST_F(ChrMgrTest, SeatsLoadOneAfterAnotherAndAnInvisibleSeatHoldsNone)
{
    // Each seat of each round in its own colour, so no seat finds its files loaded already.
    CICCardChrData records[2][4];
    for (int32_t s = 0; s < 8; s++) {
        records[s / 4][s % 4] = Default(0);
        records[s / 4][s % 4].CostumeColor = uint8_t(s + 1);
        chratest::Avatars::WriteAll(records[s / 4][s % 4]);
    }
    avatars.Manager();
    for (int32_t hidden : {-1, 0}) {
        SCOPED_TRACE(hidden);
        const CICCardChrData* round = records[hidden + 1];
        for (int32_t s = 0; s < 4; s++) {
            ChrMgr_Get()->m_aiVisible[s] = s == hidden ? 0 : 1;
            ChrMgr_SetCustomData(s, &round[s]);
            EXPECT_EQ(ChrMgr_SetCharacter(s, nullptr), 0);
        }
        int32_t readyAt[4] = {-1, -1, -1, -1};
        for (int32_t f = 0; f < 80; f++) {
            for (int32_t s = 0; s < 4; s++) {
                if (readyAt[s] < 0 && ChrMgr_IsReady(s) == 1) {
                    readyAt[s] = f;
                }
                // A seat after one still loading has asked its caches for nothing yet.
                const bool earlierLoading = s > 0 && readyAt[s - 1] < 0 && ChrMgr_Get()->m_aiVisible[s - 1];
                if (earlierLoading) {
                    EXPECT_EQ(Avatar(s)->m_aParts[CHR_SLOT_COSTUME].modelSlot, -1) << s << " at " << f;
                }
            }
            env.Step();
        }
        for (int32_t s = 0; s < 4; s++) {
            if (s == hidden) {
                EXPECT_EQ(readyAt[s], -1) << "neither loaded nor updated";
                EXPECT_EQ(Avatar(s)->m_aParts[CHR_SLOT_COSTUME].modelSlot, -1);
            } else {
                ASSERT_GE(readyAt[s], 0) << s;
                ASSERT_NE(Avatar(s)->m_aParts[CHR_SLOT_COSTUME].instance, nullptr) << s;
            }
        }
        EXPECT_LT(readyAt[hidden == 0 ? 1 : 0], readyAt[2]);
        EXPECT_LT(readyAt[2], readyAt[3]);
        // One model for the seats in the same costume, a texture set for each colour.
        EXPECT_EQ(Avatar(2)->m_aParts[CHR_SLOT_COSTUME].model, Avatar(3)->m_aParts[CHR_SLOT_COSTUME].model);
        EXPECT_NE(Avatar(2)->m_aParts[CHR_SLOT_COSTUME].textureSet, Avatar(3)->m_aParts[CHR_SLOT_COSTUME].textureSet);
    }
    EXPECT_EQ(ChrMgr_IsReady(5), 0);
    EXPECT_EQ(ChrMgr_SetCharacter(-1, nullptr), 0);
    EXPECT_EQ(ChrMgr_ClearCharacter(4), 0);
}

// A part whose file is missing takes its default (in the avatar's copy only) and loads that.
TEST_F(ChrMgrTest, AFailedPartTakesItsDefaultAndLoadsIt)
{
    const CICCardChrData boy = Default(0);
    chratest::Avatars::WriteAll(boy);
    avatars.Manager();
    const struct {
        const char* part;
        int32_t slot;
        int32_t byte, worn;
    } cases[] = {
        {"costume", CHR_SLOT_COSTUME, 3, 1},
        {"head", CHR_SLOT_HEAD, 8, 2},
        {"hands", CHR_SLOT_HANDS, 18, 3},
        {"face", CHR_SLOT_FACE, 14, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        CICCardChrData r = boy;
        reinterpret_cast<uint8_t*>(&r)[c.byte] = uint8_t(c.worn);
        ChrMgr_SetCustomData(0, &r);
        ChrMgr_SetCharacter(0, nullptr);
        ASSERT_GE(avatars.StepUntilReady(0), 0);
        const CChrAvatar* a = Avatar(0);
        EXPECT_EQ(memcmp(&a->m_Custom, &boy, sizeof boy), 0) << "the default part (the boy's own)";
        EXPECT_EQ(ChrMgr_GetCustomDataPtr(0)[c.byte], c.worn) << "the seat's record stays";
        EXPECT_NE(a->m_aParts[c.slot].instance, nullptr) << "the default loaded";
    }
}

// The fault: a part whose default is missing as well ends its retries; the later seats load.
TEST_F(ChrMgrTest, APartWhoseDefaultIsMissingTooStopsAndLaterSeatsLoad)
{
    CICCardChrData girl = Default(1);
    chratest::Avatars::WriteAll(girl);
    girl.Hand[0] = 4; // no such hands, and the girl's default hands are missing too
    char name[256];
    ChrMgr_GetAvatarPartName(name, CHR_FILE_HAND_MODEL, &girl);
    avatars.Manager();
    CICCardChrData noHands = Default(1);
    ChrMgr_GetAvatarPartName(name, CHR_FILE_HAND_MODEL, &noHands);
    ASSERT_EQ(remove(SysRoot_Path(std::string(chratest::kShipped) + name).c_str()), 0);
    ChrMgr_SetCustomData(0, &girl);
    ChrMgr_SetCustomData(1, &noHands);
    const CICCardChrData boy = Default(0);
    chratest::Avatars::WriteAll(boy);
    ChrMgr_SetCustomData(2, &boy);
    for (int32_t s = 0; s < 3; s++) {
        ChrMgr_SetCharacter(s, nullptr);
    }
    ASSERT_GE(avatars.StepUntilReady(2), 0) << "the seats before it end their loads";
    for (int32_t s = 0; s < 2; s++) {
        EXPECT_EQ(ChrMgr_IsReady(s), 1);
        EXPECT_EQ(Avatar(s)->m_aParts[CHR_SLOT_HANDS].instance, nullptr) << "no hands to show";
        EXPECT_EQ(Avatar(s)->m_aParts[CHR_SLOT_HANDS].modelSlot, -1);
        EXPECT_NE(Avatar(s)->m_aParts[CHR_SLOT_COSTUME].instance, nullptr);
    }
    EXPECT_NE(Avatar(2)->m_aParts[CHR_SLOT_HANDS].instance, nullptr);
}

// The fault: a pose or skin buffer the heap cannot give is a failed load, not a write through
// null: the base stands unposed, the part fails and is built again once the heap has room.
TEST_F(ChrMgrTest, ABufferTheHeapCannotGiveIsAFailedLoad)
{
    chratest::Avatars::WriteAll(Default(0));
    avatars.Manager();
    ChrMgr_SetCharacter(0, nullptr);
    ASSERT_GE(avatars.StepUntilReady(0), 0);
    CChrAvatar* a = Avatar(0);
    alignas(64) static uint8_t area[1024];
    VqHeap full(area, sizeof area, 64);
    VqHeap* saved = VqHeapGetCurrent();
    VqHeapSetCurrent(&full);
    EXPECT_EQ(a->CreateBase(), 1);
    const int32_t head = a->LoadPart(CHR_SLOT_HEAD, 1); // the files stay in the caches
    VqHeapSetCurrent(saved);
    EXPECT_NE(a->m_pBody, nullptr);
    EXPECT_EQ(a->m_pPoseA, nullptr);
    EXPECT_EQ(a->m_pPoseB, nullptr);
    EXPECT_EQ(head, CHR_LOAD_FAILED);
    EXPECT_EQ(a->m_aParts[CHR_SLOT_HEAD].instance, nullptr);
    EXPECT_EQ(a->m_aParts[CHR_SLOT_HEAD].skin, nullptr);
    EXPECT_EQ(a->m_aParts[CHR_SLOT_HEAD].modelSlot, -1);
    // The motion step of the unposed body writes no pose.
    ChrMgr_SetMotion(0, DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m"), 0.0f, 0.0f);
    env.Step();
    EXPECT_EQ(a->CreateBase(), 1);
    EXPECT_NE(a->m_pPoseA, nullptr);
    ASSERT_GE(avatars.StepUntilReady(0), 0);
    EXPECT_NE(a->m_aParts[CHR_SLOT_HEAD].skin, nullptr);
    ChrMgr_ResetMotion(0);
}

// Glasses bytes all 0: done at once without a request. The second head: none without head_change;
// with it, a missing file marks it done without a fallback.
TEST_F(ChrMgrTest, GlassesAndTheSecondHead)
{
    using costumetest::Part;
    avatars.Catalogue().Shipped(costumetest::Const(1) + Part("Head-0000", 5000, 0, 0, 0, 0, "head_change=0\n") +
                                Part("Head-0001", 5001, 0, 1, 0, 0, "head_change=1\n") + costumetest::Guard());
    avatars.Catalogue().Create();
    CICCardChrData plain = Default(0);
    CICCardChrData changing = plain;
    changing.Head[1] = 1; // byte 8: the head of type 1
    CICCardChrData glasses = plain;
    glasses.Glass[0] = 1;
    for (const CICCardChrData& r : {plain, changing, glasses}) {
        chratest::Avatars::WriteAll(r);
    }
    avatars.Manager();
    const struct {
        const char* what;
        CICCardChrData record;
        bool glassesLoaded;
    } cases[] = {{"plain", plain, false}, {"head change", changing, false}, {"glasses", glasses, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChrMgr_SetCustomData(0, &c.record);
        ChrMgr_SetCharacter(0, nullptr);
        env.Step();
        const ChrPartSlot& g = Avatar(0)->m_aParts[CHR_SLOT_GLASSES];
        if (!c.glassesLoaded) {
            EXPECT_EQ(g.state, 1) << "done in the first frame";
            EXPECT_EQ(g.modelSlot, -1) << "nothing requested";
        }
        EXPECT_EQ(Avatar(0)->m_aParts[CHR_SLOT_HEAD2].state, 1) << "no second head file: done";
        EXPECT_EQ(Avatar(0)->m_aParts[CHR_SLOT_HEAD2].instance, nullptr);
        ASSERT_GE(avatars.StepUntilReady(0), 0);
        EXPECT_EQ(g.instance != nullptr, c.glassesLoaded);
        EXPECT_EQ(Avatar(0)->m_Custom.Head[1], c.record.Head[1]) << "no fallback for the head";
    }
}

TEST_F(ChrMgrTest, TheDeliveredCopyWinsOverTheShippedOne)
{
    const CICCardChrData boy = Default(0);
    chratest::Avatars::WriteAll(boy);
    avatars.Manager();
    for (bool delivered : {false, true}) {
        SCOPED_TRACE(delivered);
        if (delivered) {
            chratest::Avatars::Write(boy, CHR_FILE_BODY_MODEL, chratest::kDelivered);
        }
        ChrMgr_SetCharacter(0, nullptr);
        ASSERT_GE(avatars.StepUntilReady(0), 0);
        char name[256];
        ChrMgr_GetAvatarPartName(name, CHR_FILE_BODY_MODEL, &boy);
        CResCache* cache = ChrMgr_Get()->m_pResources->caches[0];
        const int32_t slot = Avatar(0)->m_aParts[CHR_SLOT_COSTUME].modelSlot;
        EXPECT_EQ(slot, cache->FindSlot(delivered ? CHR_COSTUME_DELIVERED_DRIVE : CHR_COSTUME_SHIPPED_DRIVE, name));
        EXPECT_GE(slot, 0);
    }
}

TEST_F(ChrMgrTest, AGirlTakesTheFemaleBodyAndTheSameShadow)
{
    chratest::Avatars::WriteAll(Default(0));
    chratest::Avatars::WriteAll(Default(1));
    avatars.Manager();
    const CICCardChrData girl = Default(1);
    ChrMgr_SetCustomData(1, &girl);
    jbSetLightDirection(0, 1.0f, 0.0f, 0.0f);
    ChrMgr_SetCharacter(0, nullptr);
    ChrMgr_SetCharacter(1, nullptr);
    ASSERT_GE(avatars.StepUntilReady(1), 0);
    // The warm-up draws under a white light 0 travelling along -z.
    const jbLight* light = jbGetLight(0);
    EXPECT_EQ(light->kind, 1);
    EXPECT_EQ(light->enabled, 1);
    EXPECT_EQ(std::vector<float>(light->diffuse, light->diffuse + 4), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(std::vector<float>(light->direction, light->direction + 3), (std::vector<float>{0.0f, 0.0f, -1.0f}));
    HyObject* male = DataBankMgr_NewInstanceByName(CHR_BASE_BODY_MALE);
    HyObject* female = DataBankMgr_NewInstanceByName(CHR_BASE_BODY_FEMALE);
    ASSERT_NE(male, nullptr);
    ASSERT_NE(female, nullptr);
    EXPECT_EQ(Avatar(0)->m_pBody->GetModel(), male->GetModel());
    EXPECT_EQ(Avatar(1)->m_pBody->GetModel(), female->GetModel());
    ASSERT_NE(Avatar(1)->m_pShadow, nullptr);
    EXPECT_EQ(Avatar(1)->m_pShadow->GetModel(), Avatar(0)->m_pShadow->GetModel());
    male->Release();
    female->Release();
}

class ChrMgrPreload : public ChrMgrTest {
protected:
    ChrMgrPreload() : ChrMgrTest(false) {}
};

TEST_F(ChrMgrPreload, FourDefaultAvatarsWaitFarAwayOnceAfterStartUp)
{
    chratest::Avatars::WriteAll(Default(0));
    avatars.Manager();
    ASSERT_GE(avatars.StepUntilReady(3, 120), 0);
    env.Step();
    EXPECT_EQ(ChrToon_Get()->m_iPreloadDone, 1);
    const HyBase* wait = DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m");
    ASSERT_NE(wait, nullptr);
    for (int32_t s = 0; s < 4; s++) {
        const CChrAvatar* a = Avatar(s);
        EXPECT_EQ(a->m_iActive, 1) << s;
        EXPECT_EQ(a->m_pMotion, wait) << s;
        EXPECT_FLOAT_EQ(a->m_World.m[13], 10.0f);
        EXPECT_FLOAT_EQ(a->m_World.m[14], 1000.0f);
    }
    // A later manager finds the flag set and fills no seat.
    ChrMgr_ClearAll();
    env.Step();
    avatars.Manager();
    env.Step(5);
    for (int32_t s = 0; s < 4; s++) {
        EXPECT_EQ(Avatar(s), nullptr);
    }
}

// Without a manager, and for seats outside 0-3, every function answers neutrally.
TEST_F(ChrMgrTest, RecordsAndTheManagersLife)
{
    EXPECT_EQ(ChrMgr_IsMale(0), 1);
    EXPECT_EQ(ChrMgr_GetCustomDataPtr(0), nullptr);
    EXPECT_EQ(ChrMgr_ClearAll(), 0);
    EXPECT_EQ(ChrMgr_SetCharacter(2, nullptr), 2);
    avatars.Manager();
    EXPECT_EQ(ChrMgr_Create(env.Controller()), 0) << "one manager";
    EXPECT_EQ(ChrMgr_IsMale(7), 1);
    EXPECT_EQ(ChrMgr_IsReady(0), 0) << "no avatar";
    // Colours above 31 become the sex's default.
    const struct {
        uint8_t sex, colour, stored;
    } colours[] = {{1, 40, 6}, {0, 32, 1}, {0, 31, 31}};
    for (const auto& c : colours) {
        CICCardChrData r = Default(0);
        r.Sex = c.sex;
        r.CostumeColor = c.colour;
        ChrMgr_SetCustomData(3, &r);
        EXPECT_EQ(ChrMgr_GetCustomDataPtr(3)[6], c.stored);
        EXPECT_EQ(ChrMgr_IsMale(3), c.sex == 1 ? 0 : 1);
    }
    // The seats' default placements and their exchange with the records.
    const jbMatrix* p0 = ChrMgr_GetSeatBaseMatrix(0);
    ASSERT_NE(p0, nullptr);
    EXPECT_FLOAT_EQ(p0->m[12], -15.0f);
    EXPECT_FLOAT_EQ(ChrMgr_GetSeatBaseMatrix(1)->m[12], 15.0f);
    EXPECT_NEAR(p0->m[0], 0.5f, 1e-3f) << "turned by 60 degrees";
    ChrMgr_SwapSeats(0, 3);
    EXPECT_FLOAT_EQ(ChrMgr_GetSeatBaseMatrix(0)->m[12], 15.0f);
    EXPECT_EQ(ChrMgr_GetCustomDataPtr(0)[0], 0) << "seat 3's boy";
    EXPECT_EQ(ChrMgr_GetCustomDataPtr(0)[6], 31);
    // Rebuilding a seat puts its outline back to the default row.
    ChrMgr_SetOutlinePreset(10, 2);
    ChrMgr_SetCharacter(2, nullptr);
    const ChrOutlineSeat& o = ChrToon_Get()->m_Outline[2];
    EXPECT_FLOAT_EQ(o.uniforms[CHR_OUTLINE_THRESHOLD_DEPTH], 0.4f);
    EXPECT_FLOAT_EQ(o.widthX, 0.75f);
    EXPECT_FLOAT_EQ(o.widthY, 0.75f);
    EXPECT_FLOAT_EQ(o.alphaOffset, 0.7f);
    ChrMgr_SetSeatMode(2, 1);
    ChrMgr_SetSeatDrawFlags(2, 5);
    ChrMgr_SetCharacter(2, nullptr);
    EXPECT_EQ(ChrMgr_Get()->m_aiHidden[2], 0) << "a rebuild shows the seat";
    EXPECT_EQ(ChrMgr_Get()->m_aiPriority[2], 0);
    // The seat alias stands in for seat 1 only.
    ChrMgr_SetSeatAlias(3);
    EXPECT_EQ(ChrMgr_ResolveSeat(1), 3);
    EXPECT_EQ(ChrMgr_ResolveSeat(2), 2);
    ChrMgr_SetSeatAlias(0);
    EXPECT_EQ(ChrMgr_ResolveSeat(1), 1);

    EXPECT_EQ(ChrMgr_ClearAll(), 1);
    for (int32_t s = 0; s < 4; s++) {
        EXPECT_EQ(ChrMgr_GetCustomDataPtr(s), nullptr);
    }
    env.Step();
    EXPECT_EQ(ChrMgr_Get(), nullptr);
    EXPECT_EQ(ChrMgr_Create(env.Controller()), 1) << "a new manager after the sweep";
}

// A layer binding lasts one frame; the queue takes sixteen requests a frame.
TEST_F(ChrMgrTest, BindingsLastAFrameAndTheQueueTakesSixteen)
{
    avatars.Manager();
    DrawLayer_Select(12);
    ChrMgr_MarkSeatDrawn(1);
    EXPECT_EQ(ChrMgr_GetBoundLayer(1), 12);
    EXPECT_EQ(ChrMgr_GetBoundLayer(0), -1);
    env.Step();
    EXPECT_EQ(ChrMgr_GetBoundLayer(1), -1) << "gone in the next frame";
    jbMatrix m;
    jbIdentityMatrix(&m);
    for (int32_t i = 0; i < 17; i++) {
        ChrMgr_QueueDisplay(101, i, &m, 3, 6);
    }
    CChrMgr* mgr = ChrMgr_Get();
    EXPECT_EQ(mgr->m_iQueued, 16) << "the seventeenth dropped";
    EXPECT_EQ(mgr->m_aQueue[0].kind, 1);
    EXPECT_EQ(mgr->m_aQueue[0].set, 3) << "light set 6 selects set 3";
    EXPECT_EQ(mgr->m_aQueue[15].value, 15);
    mgr->m_iQueued = 0;
    ChrMgr_QueueDisplay(102, 0, &m, 0, 0);
    EXPECT_EQ(mgr->m_aQueue[0].lightSet, 4) << "light set 0 counts as 4";
    EXPECT_EQ(mgr->m_aQueue[0].set, 2);
}

// Each shown seat draws over the render state's priority by its own and puts the layer's back;
// the frame counts as drawn only while some avatar plays a motion.
TEST_F(ChrMgrTest, SeatsDrawOverTheirPrioritiesAndPutTheLayersBack)
{
    chratest::Avatars::WriteAll(Default(0));
    avatars.Manager();
    for (int32_t s = 0; s < 3; s++) {
        ChrMgr_SetCharacter(s, nullptr);
    }
    ASSERT_GE(avatars.StepUntilReady(2), 0);
    ChrMgr_SetSeatDrawFlags(0, 5);
    ChrMgr_SetSeatDrawFlags(1, 20);
    ChrMgr_SetSeatDrawFlags(2, 40);
    ChrMgr_SetSeatMode(2, 1); // hidden: its priority counts for nothing
    CChrMgr* mgr = ChrMgr_Get();
    ASSERT_NE(DrawLayer_Get(49), nullptr);
    const uint16_t layerPriority = DrawLayer_Get(49)->GetAttr()->m_priority;
    env.Step();
    EXPECT_EQ(mgr->m_iTopPriority, 147);
    EXPECT_EQ(mgr->m_iDrawn, 0) << "no avatar plays a motion";
    EXPECT_EQ(DrawLayer_Get(49)->GetAttr()->m_priority, layerPriority) << "the layer's own priority back";
    ChrMgr_SetMotion(1, DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m"), 0.0f, 0.0f);
    ChrMgr_SetSeatDrawFlags(1, 0);
    env.Step();
    EXPECT_EQ(mgr->m_iTopPriority, 132);
    EXPECT_EQ(mgr->m_iDrawn, 1);
    ChrMgr_ResetMotion(1);
}

} // namespace

namespace {

// The development data holds every file the default boy and girl wear, by the avatars' own names,
// and every part the CPU opponents wear (default record 4 in costume colour 10, either sex, types
// 1-6) is in it as the record names it or as the part's default: no avatar of the road goes
// without a part.
TEST(ChrDevData, TheCostumeFolderHoldsTheDefaultBoyAndGirl)
{
    const std::vector<std::string> names = wzdev::CharaCostumeNames();
    const std::set<std::string> folder(names.begin(), names.end());
    EXPECT_EQ(folder.size(), names.size()) << "each file once";
    std::vector<std::string> wanted;
    for (int32_t index : {0, 1}) {
        const CICCardChrData r = chratest::Default(index);
        for (int32_t kind : {CHR_FILE_BODY_MODEL, CHR_FILE_BODY_TEXTURE, CHR_FILE_HEAD_MODEL, CHR_FILE_HEAD_TEXTURE,
                             CHR_FILE_FACE_MODEL, CHR_FILE_FACE_TEXTURE, CHR_FILE_HAND_MODEL, CHR_FILE_HAND_TEXTURE}) {
            char name[256];
            ChrMgr_GetAvatarPartName(name, kind, &r);
            wanted.push_back(name);
        }
    }
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 16), wanted);

    struct Part {
        int32_t model, texture;
        CICCardChrData* (*reset)(CICCardChrData*);
    };
    const Part parts[] = {{CHR_FILE_BODY_MODEL, CHR_FILE_BODY_TEXTURE, ChrCosMgr_ResetCostume},
                          {CHR_FILE_HEAD_MODEL, CHR_FILE_HEAD_TEXTURE, ChrCosMgr_ResetHead},
                          {CHR_FILE_FACE_MODEL, CHR_FILE_FACE_TEXTURE, ChrCosMgr_ResetColourB},
                          {CHR_FILE_HAND_MODEL, CHR_FILE_HAND_TEXTURE, ChrCosMgr_ResetHand},
                          {CHR_FILE_GLASS_MODEL, CHR_FILE_GLASS_TEXTURE, ChrCosMgr_ResetGlass}};
    const auto held = [&folder](const CICCardChrData& r, const Part& p) {
        char model[256], texture[256];
        ChrMgr_GetAvatarPartName(model, p.model, &r);
        ChrMgr_GetAvatarPartName(texture, p.texture, &r);
        return folder.count(model) == 1 && folder.count(texture) == 1;
    };
    for (int32_t sex : {0, 1}) {
        for (int32_t type = 1; type <= 6; type++) {
            CICCardChrData cpu = chratest::Default(4);
            cpu.CostumeColor = 10;
            cpu.Sex = uint8_t(sex);
            cpu.CharaType = cpu.HeadType = uint8_t(type);
            ASSERT_NE(cpu.Glass[0], 0) << "the CPU wears glasses";
            for (const Part& p : parts) {
                CICCardChrData fallback = cpu;
                p.reset(&fallback);
                EXPECT_TRUE(held(cpu, p) || held(fallback, p))
                    << "sex " << sex << " type " << type << " kind " << p.model;
            }
            EXPECT_TRUE(held(cpu, parts[1])) << "the CPU's own head";
            EXPECT_TRUE(held(cpu, parts[4])) << "the CPU's own glasses";
        }
    }
    for (const auto& [name, bytes] : wzdev::CharaCostumeFiles()) {
        EXPECT_FALSE(bytes.empty()) << name;
    }
    EXPECT_TRUE(wzdev::CharaPartFile("zpm00a_v000_body.lno").empty()) << "no folder";
    EXPECT_TRUE(wzdev::CharaPartFile("zpm00a_v000_xx/zpm00a_v000_xx.lno").empty()) << "no part of an avatar";
}

} // namespace
