// dspvsresult_test.cpp -- the versus result's finishing scene frame by frame: its mode and margin
// from the start word (seats swapped for the rival's win and back at the stop), its tracks per
// mode, the hold at the scene's end, the partner in seat 2 and the pose block of the costume
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "anim/core/track.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrnames.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume_testing.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "resource/rescache.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/quizstagedata.h"

namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;
using wztest::ElementValue;

// Shared by the result motion and the lose camera. At 30 frames each, both end well inside the 200
// frames that StepTo allows.
constexpr float kMotionLength = 30.0f;

class VsResult : public ::testing::Test {
protected:
    // The shared result scene (kinds 3 and 4) in the shipped costume folder, as the manager loads it.
    VsResult() : m_motion(wzdev::QuizSceneData(wzdev::kVsResultMotionLayers, kMotionLength))
    {
        costumetest::ShippedFolder::Pair("default/vs_rst_default", m_motion.vbd, m_motion.vbr);
        ChrMgr_SetCharacter(0, nullptr); // the shown player's avatar
    }
    static void Write(const std::string& name, const std::string& bytes)
    {
        costumetest::ShippedFolder::Write(name, bytes);
    }
    // A catalogue of accessories with their result outputs: {accessory id, output id, n0..c2, flag}.
    struct Pose {
        // Each motion is a pair of motion id and colour option. Only three can be given, and an id
        // of 0 means no item.
        int32_t accessory, output, motions[3][2], flag;
    };
    // Builds the catalogue text in three groups: the outputs, the item files they name by id, and
    // the accessories that point to an output through rst0_id. The text is delivered before Create
    // is called, so the catalogue is made from it.
    void UseCatalogue(const std::vector<Pose>& poses)
    {
        using costumetest::Section;
        std::string text = costumetest::Const(1);
        for (size_t i = 0; i < poses.size(); i++) {
            const Pose& p = poses[i];
            std::string lines = "id=" + std::to_string(p.output) + "\nflag=" + std::to_string(p.flag) + "\n";
            for (int32_t m = 0; m < 3; m++) {
                lines += "n" + std::to_string(m) + "=" + std::to_string(p.motions[m][0]) + "\nc" + std::to_string(m) +
                         "=" + std::to_string(p.motions[m][1]) + "\n";
            }
            text += Section("AccessoryOutput-000" + std::to_string(i), lines);
        }
        // Each motion id an item file of its own ("f<id>"), its files in the costume folder.
        int32_t files = 0;
        for (const Pose& p : poses) {
            for (const auto& m : p.motions) {
                // Motion id 0 gets no section and no files, so poses written with {} add only
                // their output and accessory.
                if (m[0] != 0) {
                    const std::string name = "f" + std::to_string(m[0]);
                    text += Section("AccessoryFile-000" + std::to_string(files++),
                                    "id=" + std::to_string(m[0]) + "\nname=" + name + "\n");
                    Write("it_" + name + "/it_" + name + ".lno", "x");
                    char texture[64];
                    // The option is read as a signed low byte, the same way the scene reads it:
                    // 0x1F0 keeps 0xF0, which is -16, and gives the name "it_f100_c-16.ddmz" for
                    // motion 100.
                    std::snprintf(texture, sizeof texture, "it_%s/it_%s_c%02d.ddmz", name.c_str(), name.c_str(),
                                  int32_t(int8_t(m[1] & 0xFF)));
                    Write(texture, "x");
                }
            }
        }
        for (size_t i = 0; i < poses.size(); i++) {
            text +=
                Section("Accessory-000" + std::to_string(i), "id=" + std::to_string(poses[i].accessory) +
                                                                 "\nrst0_id=" + std::to_string(poses[i].output) + "\n");
        }
        m_costumes.Delivered(text + costumetest::Guard());
        m_costumes.Create();
    }
    static wzdev::QuizStageOptions Options()
    {
        wzdev::QuizStageOptions o;
        // Gives the lose camera a known end, so that its track can finish during a test.
        o.lengths["camera_vs_rst_lose"] = kMotionLength;
        return o;
    }
    ScrDspMgr* M() { return quiz.Mgr(); }
    CAnimTrack* T(int32_t i) { return M()->m_pCamVsResultTrack[i]; }
    // Frames until the step reaches at least the one given (at most 200).
    int StepTo(int32_t step)
    {
        int n = 0;
        while (M()->m_iVsResultStep < step && n < 200) {
            env.Step();
            n++;
        }
        return n;
    }
    wzdev::QuizScenePair m_motion;
    // Declared before quiz, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env, Options()};
    wztest::QuizGame game;
    costumetest::ShippedFolder m_costumes;
};

TEST_F(VsResult, TheStartWordChoosesTheShownPlayerTheMarginAndTheTracks)
{
    // One row per start word. The value 0 for loseValue in modes 1 and 2 is a filler, since the
    // lose camera is checked in mode 0 only.
    const struct {
        int32_t v, mode, margin;
        int swaps;
        bool camera2D, loser;
        int32_t subjectValue, faceValue, loseValue;
    } cases[] = {
        {1100, 1, 1, 0, true, true, 1, 1, 0},    {1000, 1, 0, 0, true, true, 1, 1, 0},
        {2100, 0, 1, 1, true, true, 1, 1, 2100}, {2000, 0, 0, 1, true, true, 1, 1, 2000},
        {3000, 2, 0, 0, false, false, 3, 3, 0},
    };
    game.SetSexes(0, 1); // the rival female: her layers 2 and 201 when she is shown
    // Byte 0 of a record is the sex, 1 for female. With a boy on seat 0 and a girl on seat 1,
    // IsMale(0) shows whether the seats have been swapped.
    const uint8_t boy[28] = {0}, girl[28] = {1};
    ChrMgr_SetCustomData(0, boy);
    ChrMgr_SetCustomData(1, girl);
    for (const auto& c : cases) {
        // Cleared for each row, so the checks below concern the start that follows and not the row
        // before.
        env.StandIns().Clear();
        env.Tracks().Clear();
        ASSERT_EQ(quiz.Start(DSP_VS_RESULT, c.v), 1);
        EXPECT_EQ(M()->m_iVsResultMode, c.mode) << c.v;
        EXPECT_EQ(M()->m_iVsResultMargin, c.margin) << c.v;
        // The tracks are made during step 3, which then sets step 4, so this is the first point
        // where they can be checked.
        StepTo(4);
        ASSERT_NE(T(0), nullptr) << c.v;
        EXPECT_EQ(quiz.Word(DSP_VS_RESULT), 1) << "both models exist";
        EXPECT_EQ(ChrMgr_IsMale(0), c.swaps == 1 ? 0 : 1) << "the shown player's record on seat 0";
        EXPECT_EQ(T(1) != nullptr, c.camera2D) << c.v;
        EXPECT_EQ(T(2) != nullptr, c.loser) << c.v;
        const bool rivalShown = c.mode == 0;
        EXPECT_EQ(ElementValue(env.Tracks(), T(0), rivalShown ? 2 : 1), c.subjectValue) << c.v;
        EXPECT_EQ(ElementValue(env.Tracks(), T(0), rivalShown ? 201 : 101), c.faceValue) << c.v;
        EXPECT_EQ(ElementValue(env.Tracks(), T(0), 80), c.mode == 0 ? 0 : 1) << c.v;
        if (c.loser) {
            // The crying layer follows the sex of the player not shown: 3 for the male own player
            // in mode 0, 4 for the female rival in mode 1.
            EXPECT_EQ(ElementValue(env.Tracks(), T(2), rivalShown ? 3 : 4), 1) << "the other one cries";
        }
        if (c.mode == 0) {
            // By step 6 the main and crying tracks are gone and slot 2 holds the lose camera.
            // Layer 70 is read because it is used for either sex, so the row needs only the
            // margin's value.
            StepTo(6);
            ASSERT_NE(T(2), nullptr) << "the lose camera";
            EXPECT_EQ(T(0), nullptr);
            EXPECT_EQ(ElementValue(env.Tracks(), T(2), 70), c.loseValue);
            ASSERT_NE(ChrMgr_GetAvatar(0), nullptr);
            EXPECT_EQ(ChrMgr_GetAvatar(0)->m_iPartsVisible, 0) << "the shown player's parts away";
            // The lose camera hid these parts; they are shown again so that the next row does not
            // begin with them hidden.
            ChrMgr_SetPartsVisible(0, 1);
        }
        quiz.Stop(DSP_VS_RESULT);
        EXPECT_EQ(ChrMgr_IsMale(0), 1) << "and back";
        EXPECT_EQ(T(0), nullptr);
        EXPECT_EQ(M()->m_pCamVsResultModel[0], nullptr);
    }
}

// Watches the clock of the 2D camera's track, which gets the same delta as the main track. The
// hold is seen as a clock that no longer moves between frames.
TEST_F(VsResult, TheSceneHoldsOnce239FramesPassedSinceTheMainTrackWasMade)
{
    quiz.Start(DSP_VS_RESULT, 1100);
    StepTo(4);
    CAnimTrack* camera = T(1);
    ASSERT_NE(camera, nullptr);
    auto clock = [&] {
        env.Step();
        return camera->m_clock;
    };
    float last = 0.0f;
    int frames = 0;
    // The time is reset in step 3 and has one frame's delta when step 4 is seen. The bound of 400
    // frames only guards against a time that stops growing.
    while (M()->m_fVsResultTime < 239.0f && frames < 400) {
        last = clock();
        frames++;
    }
    EXPECT_GT(last, 200.0f) << "it moved until then";
    const float held = clock();
    EXPECT_EQ(clock(), held);
    EXPECT_EQ(clock(), held) << "held";
    // The main motion lasts 30 frames, so the step has long been at the hold when the 239 frames
    // are over.
    EXPECT_EQ(M()->m_iVsResultStep, 7);
}

TEST_F(VsResult, StockPartnersByPoseKindAndSeatZerosSex)
{
    // Costume 2007 has pose kind 3 and 2008 kind 4. Neither has motions, so only the choice of
    // partner differs between the cases.
    UseCatalogue({{2007, 1, {}, 3}, {2008, 2, {}, 4}});
    const struct {
        int32_t costume, seat0Female;
        uint8_t sex, type;
    } cases[] = {{2007, 0, 1, 5}, {2007, 1, 0, 3}, {2008, 1, 1, 5}, {2008, 0, 0, 3}};
    for (const auto& c : cases) {
        game.SetAccessory(c.costume, 0);
        uint8_t seat0[28] = {uint8_t(c.seat0Female)};
        // Set before the start, because the partner is chosen by the sex on seat 0. Start word
        // 1000 is mode 1, so no swap moves this record.
        ChrMgr_SetCustomData(0, seat0);
        quiz.Start(DSP_VS_RESULT, 1000);
        // Step 3 comes after the partner's record was written and seat 2 reported ready.
        StepTo(3);
        const uint8_t* r = ChrMgr_GetCustomDataPtr(2);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r[0], c.sex) << c.costume << "/" << c.seat0Female;
        EXPECT_EQ(r[1], c.type);
        EXPECT_EQ(r[9], c.type);
        EXPECT_EQ(r[6], 10);
        quiz.Stop(DSP_VS_RESULT);
    }
}

TEST_F(VsResult, ThePoseBlockIsTheCostumesOwnTheFirstRecordsOrAFixedOne)
{
    // The fourth motion is set by no key of the catalogue: motion 0, option 0.
    const struct {
        bool catalogue;
        int32_t costume;
        Calls motions; // seat 0's four loads (motion, option)
    } cases[] = {
        {true, 2009, {{200, 0}, {201, 1}, {202, 2}, {0, 0}}},
        {true, 2005, {{100, 0xF0}, {101, 0xF1}, {102, 0xF2}, {0, 0}}},
        {false, 2009, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        if (c.catalogue) {
            // options 0xF0..: signed low bytes
            UseCatalogue({{2003, 1, {{100, 0x1F0}, {101, 0x1F1}, {102, 0x1F2}}, 0},
                          {2009, 2, {{200, 0}, {201, 1}, {202, 2}}, 0}});
        } else {
            // Without a catalogue there is no pose table, so the fixed block with four zero
            // motions is expected.
            ChrCosMgr_Destroy();
        }
        game.SetAccessory(c.costume, 0);
        ChrMgr_ReleaseScene(2);
        if (c.catalogue) {
            ASSERT_GE(ChrCosMgr_GetAccessoryFileIndex(c.motions[0].first), 0) << "the item files in the catalogue";
        }
        quiz.Start(DSP_VS_RESULT, 1000);
        StepTo(1); // the items loaded (or failed)
        // Seat s's items in its set, in the order they were asked for, each in the option's colour.
        for (int32_t seat : {0, 1}) {
            Calls items;
            for (const ChrModelSlot& slot : ChrMgr_Get()->m_aItems[seat]) {
                if (slot.fileIndex >= 0) {
                    const int32_t id = ChrCosMgr_GetAccessoryFileByIndex(slot.fileIndex)->id;
                    char texture[64];
                    std::snprintf(texture, sizeof texture, "it_f%d/it_f%d_c%02d.ddmz", id, id, 0);
                    int32_t colour = -1;
                    // The slot does not tell its colour directly, so each signed option is tried
                    // as a texture name until one is found in the cache. Option -16 is stored as
                    // 0xF0. If none is found, colour stays -1 and the comparison fails.
                    for (int32_t option = -128; option < 128 && colour < 0; option++) {
                        std::snprintf(texture, sizeof texture, "it_f%d/it_f%d_c%02d.ddmz", id, id, option);
                        if (ChrMgr_Get()->m_pResources->caches[11]->FindSlot(CHR_COSTUME_SHIPPED_DRIVE, texture) >= 0) {
                            colour = option & 0xFF;
                        }
                    }
                    items.push_back({id, colour});
                }
            }
            Calls wanted;
            for (const auto& m : c.motions) {
                // Motion 0 leaves no item in the set, so it is left out of the expected list as
                // well.
                if (m.first != 0) {
                    wanted.push_back(m);
                }
            }
            EXPECT_EQ(items, wanted) << c.costume << " seat " << seat;
        }
        quiz.Stop(DSP_VS_RESULT);
    }
}

} // namespace
