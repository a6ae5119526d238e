// cameramgr_test.cpp -- the start table at two display sizes, attach ranges, inset and shake, and
// nothing on the LIVE cabinet
#include <gtest/gtest.h>

#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyobjects.h"
#include "graphics/hyscreen.h"
#include "render/layers/cameramgr.h"
#include "render/renderlinks.h"

namespace {

int32_t g_screenW = 1024, g_screenH = 768, g_role = 0;

struct Cameras : ::testing::Test {
    Cameras()
    {
        HyObjManagerCreate(nullptr);
        Render_Links().Display_GetScreenSize = [](int32_t* w, int32_t* h) {
            *w = g_screenW;
            *h = g_screenH;
        };
        // Stays 1024 x 768 whatever screen size a test picks, so a rectangle that follows the
        // render size can be told from one that follows the screen.
        Render_Links().Display_GetRenderSize = [](uint32_t* w, uint32_t* h) {
            *w = 1024;
            *h = 768;
        };
        Render_Links().SysInfo_GetMachineRole = [] { return g_role; };
    }
    ~Cameras() override
    {
        // The manager goes while the object manager still exists. The links and the variables
        // outlive the fixture object, so they are put back for the next test.
        CameraMgr_Destroy();
        HyObjManagerDestroy();
        Render_Links() = RenderLinks{};
        g_screenW = 1024;
        g_screenH = 768;
        g_role = 0;
    }
};

// Two corners, not a corner and a size: a shake shifts all four numbers.
struct Rect {
    float x0, y0, x1, y1;
};
Rect Output(int32_t i)
{
    Rect r{};
    // The pointer is not checked, so the manager must exist and i must lie in 0-37.
    CameraMgr_GetViewport(i)->GetScissor(&r.x0, &r.y0, &r.x1, &r.y1);
    return r;
}
Rect Logical(int32_t i)
{
    Rect r{};
    CameraMgr_GetViewport(i)->GetViewport(&r.x0, &r.y0, &r.x1, &r.y1);
    return r;
}
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1, const char* what)
{
    EXPECT_EQ(r.x0, x0) << what;
    EXPECT_EQ(r.y0, y0) << what;
    EXPECT_EQ(r.x1, x1) << what;
    EXPECT_EQ(r.y1, y1) << what;
}

} // namespace

TEST_F(Cameras, StartTableAtBothDisplaySizes)
{
    const struct {
        int32_t w, h;
        float w34, h34, cx34, cy34;
    } sizes[] = {{1024, 768, 768, 576, 384, 288}, {640, 480, 480, 360, 240, 180}};
    for (const auto& s : sizes) {
        g_screenW = s.w;
        g_screenH = s.h;
        // Create keeps an existing manager, so without this destroy the 640 x 480 pass would still
        // read the 1024 x 768 table.
        CameraMgr_Destroy();
        CameraMgr_Create();
        const float w = float(s.w), h = float(s.h);
        HyCamera* c0 = CameraMgr_GetCamera(0);
        EXPECT_FLOAT_EQ(c0->GetAspect(), w / h);
        EXPECT_EQ(c0->GetFovy(), 0x1FFF);
        EXPECT_EQ(c0->GetNear(), 1.0f);
        EXPECT_EQ(c0->GetFar(), 10000.0f);
        EXPECT_EQ(c0->GetPosition()->z, 10.0f);
        EXPECT_EQ(c0->GetPosition()->y, 1.0f);
        ExpectRect(Logical(0), 0, 0, w, h, "viewport 0");
        ExpectRect(Logical(4), 0, 0, 768, 768, "viewport 4");
        for (int32_t i : {6, 7, 8}) {
            // Three quarters of the screen each way: 640 x 480 gives 480 x 360, with its centre at
            // 240, 180.
            ExpectRect(Logical(i), 0, 0, s.w34, s.h34, "viewports 6-8");
            ExpectRect(Output(i), 0, 0, s.w34, s.h34, "viewports 6-8 output");
            float cx = 0, cy = 0;
            CameraMgr_GetViewport(i)->GetCenter(&cx, &cy);
            EXPECT_EQ(cx, s.cx34);
            EXPECT_EQ(cy, s.cy34);
            EXPECT_FLOAT_EQ(CameraMgr_GetCamera(i)->GetAspect(), s.w34 / s.h34);
        }
        for (int32_t i : {10, 31, 32, 33, 34}) {
            // The logical size stays 1024 x 768 on a 640 x 480 screen; only the output follows the
            // display.
            ExpectRect(Logical(i), 0, 0, 1024, 768, "2D viewports");
            ExpectRect(Output(i), 0, 0, w, h, "2D viewports output");
        }
        // Not the list above: camera 35 shares these values, but its viewport is sized to the
        // screen.
        for (int32_t i : {10, 32, 33, 34, 35}) {
            HyCamera* c = CameraMgr_GetCamera(i);
            EXPECT_EQ(c->GetFovy(), 0x1DDD) << i;
            EXPECT_EQ(c->GetPosition()->z, 200.0f) << i;
            EXPECT_EQ(c->GetPosition()->y, 0.0f) << i;
        }
        ExpectRect(Logical(35), 0, 0, w, h, "viewport 35 keeps the start values");
        EXPECT_EQ(CameraMgr_GetCamera(11)->GetFar(), 100000.0f);
        EXPECT_EQ(CameraMgr_GetCamera(12)->GetFar(), 10000.0f);
    }
}

TEST_F(Cameras, LookupsAndAttachRanges)
{
    EXPECT_EQ(CameraMgr_GetCamera(0), nullptr); // no manager
    HyEnv env;
    EXPECT_EQ(CameraMgr_Attach(&env, 0), 0);
    CameraMgr_Create();
    HyCamera* first = CameraMgr_GetCamera(0);
    CameraMgr_Create(); // keeps the manager
    EXPECT_EQ(CameraMgr_GetCamera(0), first);
    EXPECT_EQ(CameraMgr_GetCamera(38), nullptr);
    EXPECT_EQ(CameraMgr_GetViewport(-1), nullptr);
    EXPECT_EQ(CameraMgr_Attach(&env, 37), 1);
    EXPECT_EQ(env.GetScreen(), CameraMgr_GetViewport(37));
    EXPECT_EQ(env.GetCamera(), CameraMgr_GetCamera(37));
    EXPECT_EQ(CameraMgr_Attach(&env, 38), 0);
    EXPECT_EQ(CameraMgr_Attach(nullptr, 3), 0);
    // The refused calls must leave the environment on pair 37, the last valid index.
    EXPECT_EQ(env.GetScreen(), CameraMgr_GetViewport(37));
    EXPECT_EQ(env.GetCamera(), CameraMgr_GetCamera(37));
    CameraMgr_Destroy();
    CameraMgr_Destroy(); // a second one does nothing
    EXPECT_EQ(CameraMgr_GetCamera(0), nullptr);
}

TEST_F(Cameras, InsetAndShakeMoveOnlyOutputs)
{
    CameraMgr_Create();
    CameraMgr_SetInset(1, 0, 0);
    ExpectRect(Output(11), 135, 196, 637, 691, "inset: viewport 11");
    for (int32_t i : {32, 33, 34}) {
        ExpectRect(Output(i), 175, 193, 852, 697, "inset: 32-34");
        ExpectRect(Logical(i), 0, 0, 1024, 768, "logical stays");
    }
    // The shake passes the stored mode on, so the inset stays and the offset is added to it: 175 +
    // 4 = 179, 193 - 2 = 191.
    CameraMgr_SetShake(4, -2);
    EXPECT_EQ(CameraMgr_Get()->GetInset(), 1);
    ExpectRect(Output(11), 135, 196, 637, 691, "shake: viewport 11 stays");
    for (int32_t i : {32, 33, 34}) {
        ExpectRect(Output(i), 179, 191, 856, 695, "shake: 32-34");
    }
    // The earlier 4, -2 must leave no trace, as each call places the rectangles afresh.
    CameraMgr_SetInset(0, 0, 0);
    CameraMgr_SetShake(0, 0);
    ExpectRect(Output(11), 0, 0, 1024, 768, "full: viewport 11 at the render size");
    for (int32_t i : {32, 33, 34}) {
        ExpectRect(Output(i), 0, 0, 1024, 768, "full: 32-34");
    }
    CameraMgr_SetShake(3, 5);
    // The size is kept and nothing is clipped: the right edge goes to 1027, past the 1024 wide
    // screen.
    ExpectRect(Output(33), 3, 5, 1027, 773, "full: shaken");
}

TEST_F(Cameras, NothingOnTheLiveCabinet)
{
    g_role = 1;
    // Differs from the render size, so outputs placed by the calls below would show up as a change
    // from 640 x 480.
    g_screenW = 640;
    g_screenH = 480;
    CameraMgr_Create();
    CameraMgr_SetInset(1, 0, 0);
    CameraMgr_SetShake(4, -2);
    EXPECT_EQ(CameraMgr_Get()->GetInset(), 0);
    ExpectRect(Output(11), 0, 0, 640, 480, "viewport 11");
    ExpectRect(Output(32), 0, 0, 640, 480, "viewport 32");
}
