// quizstagebg_test.cpp -- the stage background and its displays frame by frame: the stage's bank
// and scene, the event stage (the event's picture or the shipped texture, or the plain stage when
// neither can be read; the shipped model's textured square where the quiz camera sees it), the
// tutorial and normal layer sets, variants, the bank dropped by an early kill; the stage displays'
// camera layers, mode commands, close-up rule, replacement of an old stage and the split view's
// second picture of the answer tables
#include "displays/quizscreen/quizstagebg.h"
#include "displays/widgets/answertable_testing.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/core/track.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "framework/file/vqfileserver.h"
#include "game/events/events_testing.h"
#include "graphics/hychunk.h"
#include "graphics/hyenv.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbnode.h"
#include "host/sysroot.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/quizstagedata.h"

namespace {

using wztest::QuizScreen;
using wztest::TrackCalls;

// Steps real stage tasks frame by frame and checks the fields, recorded track calls and log lines
// they leave behind. A stage goes under the controller, frames run until its track exists, and the
// test then switches it or kills it and steps once more before the next case. The event stage
// tests also mount a temporary folder as "fsys+" for the model and texture. The last tests go
// through the display slots, which share one stage pointer in the manager. Tutorial state and
// event list live outside the fixture, so they are reset before and after each test.
class QuizStage : public ::testing::Test {
protected:
    // The members are built before this body runs, so both resets happen with the environment
    // already up.
    QuizStage()
    {
        tuttest::Run(0, -1);
        eventtest::DropList();
    }
    // The body runs before the members are destroyed, so the resets still have a live environment.
    ~QuizStage() override
    {
        tuttest::Run(0, -1);
        eventtest::DropList();
    }
    // A stage under the controller, stepped until its scene is built.
    CQuizStageBg* Stage(int32_t stage, int32_t tutorial = 0)
    {
        return Built(new CQuizStageBg(env.Controller(), stage, tutorial));
    }
    // Frames until the stage's scene is built (the bank queue takes a few; at most 30).
    CQuizStageBg* Built(CQuizStageBg* s)
    {
        // The frame limit turns a stage that never builds into a failed check instead of an
        // endless loop. The stage comes back either way, so a caller checks m_pTrack before using
        // it.
        for (int i = 0; i < 30 && s != nullptr && s->m_pTrack == nullptr; i++) {
            env.Step();
        }
        return s;
    }
    wztest::ScreenEnv env;
    // Declared after env because it is built from it; members are destroyed in reverse order, so
    // it also goes first.
    QuizScreen quiz{env};
};

TEST_F(QuizStage, EachStageHasItsBankAndSceneAndOnlyTheEventStagesAnEventStage)
{
    // The cases sit on both sides of each limit: 3 and 4, 8 and 9 for the event stages, -1 and 15
    // just outside the valid range, where stage 0's bank is expected.
    const struct {
        int32_t stage;
        const char* bank;
        bool event;
    } cases[] = {{3, "stage03", false},  {4, "stage04", true},   {8, "stage08", true},  {9, "stage09", false},
                 {12, "stage12", false}, {15, "stage00", false}, {-1, "stage00", false}};
    for (const auto& c : cases) {
        // One capture per case, so the range message of stage 15 cannot count for the case after
        // it.
        wztest::StderrCapture log;
        CQuizStageBg* s = Stage(c.stage);
        EXPECT_STREQ(s->m_szBank, c.bank) << c.stage;
        EXPECT_EQ(s->m_pEventStage != nullptr, c.event) << c.stage;
        ASSERT_NE(s->m_pTrack, nullptr) << c.stage << ": built from " << c.bank;
        EXPECT_EQ(DataBankMgr_IsLoaded(c.bank), 0) << "the model keeps its own copies: the bank goes at the build";
        EXPECT_EQ(log.Contains("out of range"), c.stage < 0 || c.stage > 14) << c.stage;
        s->Kill();
        env.Step();
    }
}

// The event stage's files on "fsys+", with or without the texture.
class EventStage : public QuizStage {
protected:
    void Files(bool texture)
    {
        for (const auto& f : wzdev::QuizEventStageFiles()) {
            // Leaving the texture out only skips the write. A texture written by an earlier call
            // stays in the folder until the test removes it.
            if (texture || f.first != wzdev::kEventStageTexture) {
                std::filesystem::create_directories(m_dir / "stage");
                wztest::WriteFile(m_dir / f.first, std::string(f.second.begin(), f.second.end()));
            }
        }
        VqFileServerAssign("fsys+", VQFS_DEVICE_HOST, (m_dir.Path() + "/").c_str(), VQFS_MODE_STD);
    }
    // Unmounted in the body, while m_dir still exists, because the members are destroyed only
    // afterwards.
    ~EventStage() override { VqFileServerUnassign("fsys+"); }
    // Frames until the event stage is built (at most 30).
    int StepUntilBuilt(CQuizStageBg* s)
    {
        int n = 0;
        // Needs a stage from 4 to 8, since other stages have no event stage to look at. Reaching
        // 30 frames is not reported as a failure here; the tests check m_iBuilt themselves.
        while (!s->m_pEventStage->m_iBuilt && n < 30) {
            env.Step();
            n++;
        }
        return n;
    }
    wztest::TempDir m_dir;
};

TEST_F(EventStage, TheEventsPictureIsWornWithoutReadingTheTexture)
{
    Files(false); // no texture file at all
    // The current event's picture: the stage texture's image, delivered in the event's folder.
    CEventParam& event = eventtest::MakeList(1)[0];
    // The name is relative to the event share folder: "ev0/stage.dds" is the file written below as
    // /home/disk1/share/event/ev0/stage.dds.
    snprintf(event.m_Conf.titledds[QUIZSTAGE_EVENT_PICTURE], 100, "ev0/stage.dds");
    SysRoot_MakeDirs("/home/disk1/share/event/ev0/");
    for (const auto& f : wzdev::QuizEventStageFiles()) {
        if (f.first == wzdev::kEventStageTexture) {
            wztest::WriteFile(SysRoot_Path("/home/disk1/share/event/ev0/stage.dds"),
                              std::string(f.second.begin(), f.second.end()));
        }
    }
    CEventParam::GetEventTexture(&event, QUIZSTAGE_EVENT_PICTURE); // the read starts
    // The picture is read over some frames, so it is asked for again after three. It has to be
    // there before the stage is created, or the check that no texture cache was made would depend
    // on timing.
    env.Step(3);
    HyTexture* picture = CEventParam::GetEventTexture(&event, QUIZSTAGE_EVENT_PICTURE);
    ASSERT_NE(picture, nullptr);
    CQuizStageBg* s = Stage(5);
    EXPECT_EQ(s->m_pEventStage->m_pTexCache, nullptr) << "no texture is requested";
    EXPECT_EQ(s->m_pEventStage->m_pEventTexture, picture);
    StepUntilBuilt(s);
    ASSERT_EQ(s->m_pEventStage->m_iBuilt, 1);
    // The pointers are compared, so the instance must wear the event's own texture object and not
    // a second one with the same image.
    EXPECT_EQ(s->m_pEventStage->m_pInstance->GetTextureSet(), picture);
}

TEST_F(EventStage, TheEventStageStandsBackAndUpTiltedAboutX)
{
    Files(true);
    eventtest::MakeList(1); // an event without pictures reads the shipped texture
    CQuizStageBg* s = Stage(QUIZSTAGE_EVENT_FIRST);
    StepUntilBuilt(s);
    ASSERT_EQ(s->m_pEventStage->m_iBuilt, 1);
    // The layer's matrix holds the model's place only after Draw(), so the values are read below
    // that call.
    HyEnv* layer = DrawLayer_Get(-1);
    ASSERT_NE(layer, nullptr);
    s->m_pEventStage->Draw();
    const float* m = layer->GetMatrix()->m;
    // Moved to (0, 2.6, -24.75) after the tilt: the origin's image.
    EXPECT_FLOAT_EQ(m[12], 0.0f);
    EXPECT_FLOAT_EQ(m[13], 2.6f);
    EXPECT_FLOAT_EQ(m[14], -24.75f);
    // Turned about X by 5922 of 65536 units: X stays, Y and Z turn by that angle.
    const double angle = 5922.0 * 2.0 * 3.14159265358979 / 65536.0;
    // The row of X comes first: elements 0-2 are the image of the X axis, 4-6 of Y, 8-10 of Z, and
    // 12-14 hold the move.
    EXPECT_NEAR(m[0], 1.0, 1e-6);
    EXPECT_NEAR(m[1], 0.0, 1e-6);
    EXPECT_NEAR(m[2], 0.0, 1e-6);
    EXPECT_NEAR(m[4], 0.0, 1e-6);
    // 5922 units are about 32.5 degrees, giving a cosine near 0.843 and a sine near 0.538. One
    // unit more or less would move the cosine by about 5e-5, so the tolerance of 2e-5 pins the
    // exact unit.
    EXPECT_NEAR(m[5], std::cos(angle), 2e-5);
    EXPECT_NEAR(std::fabs(m[6]), std::sin(angle), 2e-5);
    EXPECT_NEAR(m[10], std::cos(angle), 2e-5);
    // The sine's sign was left open above. Opposite signs here, with equal cosines on the
    // diagonal, rule out a mirrored or sheared matrix.
    EXPECT_NEAR(m[6], -m[9], 1e-6) << "a rotation";
}

// The shipped model as the quiz camera sees it where the stage stands it: one square of texture 0 of
// the set the object wears, the whole texture across it, inside the window above the answer
// panels (their area starts 360 pixels down), on the window's middle line.
TEST_F(EventStage, TheShippedModelIsOneTexturedSquareTheQuizCameraSeesAboveTheAnswerPanels)
{
    Files(true);
    eventtest::MakeList(1);
    CQuizStageBg* s = Stage(QUIZSTAGE_EVENT_FIRST);
    StepUntilBuilt(s);
    ASSERT_EQ(s->m_pEventStage->m_iBuilt, 1);
    const HyModelData* data = s->m_pEventStage->m_pInstance->GetModel()->GetData();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->object, nullptr) << "the model holds an object";
    const jbModel& model = *data->object;
    // With exactly one group and one entry, looking at entry 0 covers all the model draws.
    ASSERT_EQ(model.drawGroupCount, 1);
    ASSERT_EQ(model.drawGroups[0].entryCount, 1);
    const jbDrawEntry& entry = model.drawGroups[0].entries[0];
    // The three indices are checked first because each one is used below to reach into its array.
    ASSERT_TRUE(entry.material >= 0 && entry.material < model.materialCount);
    ASSERT_TRUE(entry.mesh >= 0 && entry.mesh < model.meshCount);
    ASSERT_TRUE(entry.primSet >= 0 && entry.primSet < model.primSetCount);
    const auto* material = static_cast<const jbTexEnvMaterial*>(model.materials[entry.material].data);
    ASSERT_EQ(material->stageCount, 1);
    EXPECT_NE(material->stages[0].flags & 1u, 0u) << "the stage is on";
    EXPECT_EQ(material->stages[0].texIndex, 0) << "the one texture of the worn set";
    const auto* mesh = static_cast<const jbMesh*>(model.meshes[entry.mesh].data);
    const auto* set = static_cast<const jbPrimSet*>(model.primSets[entry.primSet].data);
    ASSERT_EQ(mesh->vertexCount, 4);
    ASSERT_EQ(set->mode, uint32_t(GL_TRIANGLES));
    ASSERT_EQ(set->listCount, 1);
    EXPECT_EQ(set->counts[0], 6) << "two triangles";
    // The streams as the file holds them: offsets into the mesh's data.
    const float *at = nullptr, *uv = nullptr;
    // Streams of other kinds leave both pointers as they are, so a missing position or texture
    // coordinate stream shows up as null afterwards.
    for (int32_t i = 0; i < mesh->streamCount; i++) {
        // The offset counts bytes, which is why it is added to a char pointer before the cast to
        // float.
        const auto* p = reinterpret_cast<const float*>(static_cast<const char*>(mesh->data) + mesh->streams[i].offset);
        at = mesh->streams[i].kind == kJbStreamPosition ? p : at;
        uv = mesh->streams[i].kind == kJbStreamTexCoord0 ? p : uv;
    }
    ASSERT_NE(at, nullptr);
    ASSERT_NE(uv, nullptr) << "texture coordinates";
    // The bounds start at the opposite ends, low at 1 and high at 0, so the expected 0 and 1 can
    // only come from the vertices themselves.
    float lo[2] = {1, 1}, hi[2] = {0, 0};
    for (int32_t v = 0; v < 4; v++) {
        for (int32_t k = 0; k < 2; k++) {
            lo[k] = std::min(lo[k], uv[2 * v + k]);
            hi[k] = std::max(hi[k], uv[2 * v + k]);
        }
    }
    EXPECT_EQ(lo[0], 0.0f);
    EXPECT_EQ(lo[1], 0.0f);
    EXPECT_EQ(hi[0], 1.0f);
    EXPECT_EQ(hi[1], 1.0f);
    // Each corner where the stage puts it, then through the quiz camera (looking down -z from its
    // eye, the vertical field of view's half tangent spanning half the window's 768 rows).
    s->m_pEventStage->Draw();
    const float* m = DrawLayer_Get(-1)->GetMatrix()->m;
    const float* eye = wzdev::kQuizCameraEye;
    // A full turn is 65536 units, so half the field of view in radians is the value / 65536 x pi,
    // without the usual factor 2.
    const double half = std::tan(double(wzdev::kQuizCameraFovy) / 65536.0 * 3.14159265358979);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (int32_t v = 0; v < 4; v++) {
        const float* c = &at[3 * v];
        double w[3];
        for (int32_t k = 0; k < 3; k++) {
            // The corner is multiplied as a row vector, matching the matrix layout with the move
            // in elements 12-14.
            w[k] = c[0] * m[k] + c[1] * m[4 + k] + c[2] * m[8 + k] + m[12 + k];
        }
        // The scale is pixels per world unit at this corner's depth. With a half tangent of 0.5
        // and a depth of 10, the half height is 5 units and 384 / 5 gives 76.8 pixels per unit.
        const double depth = eye[2] - w[2], scale = 384.0 / (depth * half);
        // The window is 1024 x 768 with its middle at (512, 384). The height is subtracted because
        // rows count downwards while world Y points up.
        const double x = 512.0 + (w[0] - eye[0]) * scale, y = 384.0 - (w[1] - eye[1]) * scale;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    EXPECT_GT(y0, 0.0) << "its top inside the window";
    EXPECT_LT(y1, 360.0) << "its bottom above the answer panels";
    EXPECT_GT(x0, 0.0);
    EXPECT_LT(x1, 1024.0);
    EXPECT_NEAR((x0 + x1) / 2.0, 512.0, 1.0) << "on the middle line";
    EXPECT_GT(y1 - y0, 200.0) << "a picture, not a speck";
}

TEST_F(EventStage, WithoutAnEventPictureTheShippedTextureOrThePlainStage)
{
    // The texture round has to come first: its file is deleted at the end of the round, and the
    // second round then finds only the model.
    for (const bool texture : {true, false}) {
        Files(texture);
        eventtest::MakeList(1); // an event without pictures reads the shipped texture
        wztest::StderrCapture log;
        CQuizStageBg* s = Stage(QUIZSTAGE_EVENT_FIRST);
        // The cache is requested in both rounds, because a missing file is noticed only when it is
        // read.
        ASSERT_NE(s->m_pEventStage->m_pTexCache, nullptr);
        // Without the texture this uses up all 30 frames, which gives a repeated error message
        // time to appear in the log.
        StepUntilBuilt(s);
        EXPECT_EQ(s->m_pEventStage->m_iBuilt, texture ? 1 : 0) << texture;
        ASSERT_NE(s->m_pTrack, nullptr) << "the scene is there either way";
        const std::string text = log.Take();
        EXPECT_EQ(text.find("the event stage cannot be read") != std::string::npos, !texture);
        // First and last match at the same place mean at most one message. With the texture
        // present both searches find nothing and are equal too.
        EXPECT_EQ(text.find("cannot be read"), text.rfind("cannot be read")) << "told once";
        s->Kill();
        env.Step();
        std::remove((m_dir / wzdev::kEventStageTexture).c_str());
    }
}

TEST_F(QuizStage, ATutorialStageShowsItsTutorialSetFromItsFirstBuiltFrame)
{
    // A variant other than 0 moves stages 1 and 12 from layer 202 to 203, while stages 13 and 14
    // stay on 202 whatever the variant.
    const struct {
        int32_t stage, variant, layer;
    } cases[] = {{1, 0, 202}, {1, 5, 203}, {13, 5, 202}, {14, 1, 202}, {12, 1, 203}};
    for (const auto& c : cases) {
        auto* s = new CQuizStageBg(env.Controller(), c.stage, 1);
        s->SetVariant(c.variant); // before the build: only remembered
        // Cleared between the creation and the build, so the calls counted below come from the
        // build frames alone.
        env.Tracks().Clear();
        Built(s);
        ASSERT_NE(s->m_pTrack, nullptr);
        EXPECT_EQ(wztest::ElementValue(env.Tracks(), s->m_pTrack, c.layer), 1) << c.stage << "/" << c.variant;
        EXPECT_EQ(s->m_pTrack->IsLayerRunning(c.layer), 1) << c.stage;
        for (int32_t normal : {200, 201}) {
            EXPECT_EQ(TrackCalls(env.Tracks(), s->m_pTrack, ANIMTRACK_CALL_END, normal), 1) << normal;
            EXPECT_EQ(s->m_pTrack->IsLayerRunning(normal), 0) << normal;
        }
        // Nobody called SetMode here; the mode follows from the tutorial argument of the
        // constructor.
        EXPECT_EQ(s->m_iMode, 1);
        s->Kill();
        env.Step();
    }
}

TEST_F(QuizStage, VariantOneShowsOneAtOnceAndTwoAfterAModeSwitch)
{
    CQuizStageBg* s = Stage(2);
    const wztest::TrackRecorder& r = env.Tracks();
    EXPECT_EQ(wztest::ElementValue(r, s->m_pTrack, 200), 1);
    EXPECT_EQ(wztest::ElementValue(r, s->m_pTrack, 201), 0);
    s->SetVariant(1);
    EXPECT_EQ(wztest::ElementValue(r, s->m_pTrack, 201), 1);
    // The variant stays 1 through all three modes. Layer 201 still reads 2 once a switch to mode 0
    // or 2 has run, and layer 203 gets 1 in mode 1, 2 in mode 2 and 0 in mode 0.
    const struct {
        int32_t mode, tutorialValue, variant;
        bool normalRuns;
    } modes[] = {{1, 1, 1, false}, {0, 0, 2, true}, {2, 2, 2, true}};
    for (const auto& m : modes) {
        s->SetMode(m.mode);
        EXPECT_EQ(wztest::ElementValue(r, s->m_pTrack, 203), m.tutorialValue) << m.mode;
        EXPECT_EQ(s->m_pTrack->IsLayerRunning(200) == 1, m.normalRuns) << m.mode;
        // In mode 1 the normal set is not running, so layer 201's value says nothing and is not
        // checked.
        if (m.normalRuns) {
            EXPECT_EQ(wztest::ElementValue(r, s->m_pTrack, 201), m.variant) << m.mode;
        }
        EXPECT_EQ(s->m_iMode, m.mode);
    }
    EXPECT_EQ(s->m_pTrack->IsLayerRunning(203), 1) << "mode 2 shows both sets";
    s->SetMode(0);
    EXPECT_EQ(s->m_pTrack->IsLayerRunning(203), 0) << "mode 0 ends the tutorial set";
    s->SetMode(7);
    EXPECT_EQ(s->m_iMode, 7) << "another mode touches no layer";
}

TEST_F(QuizStage, KilledBeforeItsBuildTheBankRequestGoes)
{
    // The early round kills the stage before any frame has run, with its bank request still
    // waiting. The other kills it after the build, when the bank should already have been given
    // back.
    for (const bool early : {true, false}) {
        auto* s = new CQuizStageBg(env.Controller(), 6, 0);
        if (!early) {
            Built(s);
            EXPECT_NE(s->m_pModel, nullptr);
        }
        s->Kill();
        env.Step();
        // The flush finishes what is still queued, so a request that outlived its stage would show
        // up as a loaded bank.
        DataBankMgr_Flush();
        EXPECT_EQ(DataBankMgr_IsLoaded("stage06"), 0) << early;
    }
    // Without the kill the same request loads the bank (the check above is not vacuous).
    DataBankMgr_ReqLoad("stage06", 0, 0);
    DataBankMgr_Flush();
    EXPECT_EQ(DataBankMgr_IsLoaded("stage06"), 1);
}

// ---- the stage displays ----

TEST_F(QuizStage, EachStageStartsItsLayersOnTheRunningQuizCameras)
{
    quiz.LoadBank("common");
    // Both cameras have to run before the first stage starts, because a stage puts its layers on
    // tracks that exist at that moment.
    ASSERT_EQ(quiz.Start(DSP_CAMERA_QZ), 1);
    ASSERT_EQ(quiz.Start(DSP_CAMERA_BUNKATU), 1);
    ScrDspMgr* m = quiz.Mgr();
    ASSERT_NE(m->m_pCamQzTrack, nullptr);
    ASSERT_NE(m->m_pCamSplitTrack[1], nullptr);
    // The rival's view gets one layer where the others get two: the first of the pair for stages 0
    // and 2, the second for stages 1, 7 and 12. Stages 9 and 13 start layer 0 throughout.
    const struct {
        int32_t type;
        std::vector<int32_t> quizCam, splitOwn, splitRival;
    } cases[] = {
        {DSP_STAGE00, {100, 110}, {100, 110}, {100}}, {DSP_STAGE01, {101, 111}, {101, 111}, {111}},
        {DSP_STAGE02, {102, 112}, {102, 112}, {102}}, {DSP_STAGE07, {101, 111}, {101, 111}, {111}},
        {DSP_STAGE09, {0, 0}, {0, 0}, {0}},           {DSP_STAGE12, {101, 111}, {101, 111}, {111}},
        {DSP_STAGE13, {0, 0}, {0, 0}, {0}},
    };
    for (const auto& c : cases) {
        env.Tracks().Clear();
        quiz.Start(c.type);
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), m->m_pCamQzTrack), c.quizCam) << c.type;
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), m->m_pCamSplitTrack[0]), c.splitOwn) << c.type;
        EXPECT_EQ(wztest::StartedLayers(env.Tracks(), m->m_pCamSplitTrack[1]), c.splitRival) << c.type;
        quiz.Stop(c.type);
    }
}

TEST_F(QuizStage, ModeCommandsActOnlyWithAStageTaskAndEveryOtherValueIsConsumed)
{
    quiz.Start(DSP_STAGE01);
    ScrDspMgr* m = quiz.Mgr();
    Built(m->m_pStageBg);
    ASSERT_NE(m->m_pStageBg->m_pTrack, nullptr);
    const struct {
        int32_t word, mode, variant;
    } cases[] = {{12, 2, 0}, {10, 0, 0}, {11, 1, 0}, {13, 1, 2}, {9, 1, 2}, {0, 1, 2}, {1, 1, 2}, {2, 1, 2}};
    // One stage runs through all the cases, so each expected row includes what earlier words left:
    // after 13 has set variant 2, the remaining words must leave mode 1 and variant 2 alone.
    for (const auto& c : cases) {
        quiz.Change(DSP_STAGE01, c.word);
        env.Step();
        EXPECT_EQ(m->m_pStageBg->m_iMode, c.mode) << c.word;
        EXPECT_EQ(m->m_pStageBg->m_iVariant, c.variant) << c.word;
        EXPECT_EQ(quiz.Word(DSP_STAGE01), -1) << c.word << " consumed";
    }
    // Another stage slot's stop kills the shared stage: the command then waits.
    quiz.Start(DSP_STAGE05);
    quiz.Stop(DSP_STAGE05);
    ASSERT_EQ(m->m_pStageBg, nullptr);
    quiz.Change(DSP_STAGE01, 12);
    env.Step();
    EXPECT_EQ(quiz.Word(DSP_STAGE01), 12);
}

TEST_F(QuizStage, ACloseUpOnTheQuizSetForcesTheTutorialSetEveryFrame)
{
    quiz.Start(DSP_STAGE10);
    ScrDspMgr* m = quiz.Mgr();
    Built(m->m_pStageBg);
    m->m_pSetModel = new CQuizSetModel(m, 0);
    m->m_pSetModel->m_iSeatCloseUp[2] = 1;
    // Words 10 and 12 would normally give modes 0 and 2. With a single seat in close-up each of
    // them must still end as mode 1.
    for (const int32_t word : {10, 12, 10}) {
        quiz.Change(DSP_STAGE10, word);
        env.Step();
        EXPECT_EQ(m->m_pStageBg->m_iMode, 1) << word;
    }
    // With the flag cleared, the same word 10 gives mode 0 again, so the close-up rule leaves
    // nothing behind.
    m->m_pSetModel->m_iSeatCloseUp[2] = 0;
    quiz.Change(DSP_STAGE10, 10);
    env.Step();
    EXPECT_EQ(m->m_pStageBg->m_iMode, 0);
}

TEST_F(QuizStage, ANewStageReplacesTheOldTaskAndAnyStageStopEndsTheSharedOne)
{
    ScrDspMgr* m = quiz.Mgr();
    quiz.Start(DSP_STAGE00);
    CQuizStageBg* first = m->m_pStageBg;
    quiz.Start(DSP_STAGE01);
    EXPECT_NE(m->m_pStageBg, first);
    EXPECT_EQ(m->m_pStageBg->m_iStage, 1);
    // Asked before any further frame runs, while the killed task still exists; the old pointer
    // must not be used after the steps below.
    EXPECT_TRUE(first->IsKilled()) << "the old stage goes instead of running on unseen";
    env.Step(3);
    int stages = 0;
    // The manager has other children too, so only those that really are stages are counted.
    for (PnTask* t = m->GetFirstChild(); t != nullptr; t = t->GetNext()) {
        stages += dynamic_cast<CQuizStageBg*>(t) != nullptr;
    }
    EXPECT_EQ(stages, 1);
    // Slot 0's own stage is long replaced, yet stopping the slot takes down stage 1, because the
    // slots share one pointer.
    quiz.Stop(DSP_STAGE00);
    EXPECT_EQ(m->m_pStageBg, nullptr);
    EXPECT_EQ(quiz.State(DSP_STAGE01), 1) << "runs on without a stage";
}

TEST_F(QuizStage, ASplitViewDrawsTheStageAgainAndTheRivalsTableInTheSecondView)
{
    quiz.LoadBank("common");
    quiz.LoadBank("quiz_common");
    wztest::QuizGame game; // rival in seat 1
    new_TableDspMgr(env.Controller());
    TableDspMgr_NewTables(1, 0);
    quiz.Start(DSP_STAGE00);
    Built(quiz.Mgr()->m_pStageBg);
    // The layer each table drew in since the last look (-1: not drawn).
    int32_t draws[4] = {};
    auto layers = [&] {
        std::vector<int32_t> out;
        for (int32_t seat = 0; seat < 4; seat++) {
            // A layer is reported only when the draw count has risen since the last look, so a
            // table that was not drawn gives -1 and not its old layer.
            const CAnswerTable* t = AnswerTable_Of(seat);
            out.push_back(t != nullptr && t->m_iDraws > draws[seat] ? t->m_iDrawnLayer : -1);
            draws[seat] = t != nullptr ? t->m_iDraws : 0;
        }
        return out;
    };
    // The result is dropped on purpose: this call takes the current counts as the base, so draws
    // from the build frames do not count in the first check.
    layers();
    env.Step();
    EXPECT_EQ(layers(), (std::vector<int32_t>{49, 49, 49, 49}));
    quiz.Start(DSP_CAMERA_BUNKATU);
    env.Step();
    EXPECT_EQ(layers(), (std::vector<int32_t>{49, 7, 49, 49})) << "the rival's table in the second view";
    quiz.Stop(DSP_CAMERA_BUNKATU);
    env.Step();
    EXPECT_EQ(layers(), (std::vector<int32_t>{49, 49, 49, 49}));
    delete_TableDspMgr();
}

} // namespace
