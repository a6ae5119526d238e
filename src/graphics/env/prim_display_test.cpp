// prim_display_test.cpp -- on Mesa: immediate primitives drawn by their environment and read back,
// by format, by pass, and with their textures and shader programs
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <vector>

#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprim.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "graphicscore/jbview.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

using jbtest::ReadPixel;
using jbtest::Rgba;

// The tests write most coordinates as plain numbers up to 32 and take that as the full width and
// height, so a different kSurface would mean reworking their rectangles and probe points.
constexpr int kS = jbtest::kSurface;
// Lies between the near distance 1 and the far distance 1000 set on the camera and repeated in
// ApplyView, so depth clipping removes none of the vertices.
constexpr float kZ = -10.0f;
const Rgba kBlack = {0, 0, 0, 255}, kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255};

// The pixel at screen position (x, y) (y down from the top).
Rgba At(int x, int y) { return ReadPixel(x, kS - 1 - y); }

// Four screen vertices of a rectangle in strip order: top left, top right, bottom left, bottom right.
std::vector<HyPrimVertex> Rect(float x0, float y0, float x1, float y1, uint32_t colour)
{
    // u and v run from 0 to 1 along the same corners, with v = 0 at the top edge. Cutting the
    // vertices into strips of four relies on this order.
    return {
        {x0, y0, kZ, 0, 0, colour}, {x1, y0, kZ, 1, 0, colour}, {x0, y1, kZ, 0, 1, colour}, {x1, y1, kZ, 1, 1, colour}};
}
std::vector<HyPrimVertexEx> Flat(float x0, float y0, float x1, float y1, uint32_t colour)
{
    return {{x0, y0, kZ, colour}, {x1, y0, kZ, colour}, {x0, y1, kZ, colour}, {x1, y1, kZ, colour}};
}

// A texture of one colour (RGBA bytes).
struct SolidTexture {
    // The file supplies the GL name and the pixels are uploaded under it here: 16 texels of 4
    // bytes, 64 bytes in all. Batches refer to the file until they are drawn, so an object of this
    // type has to outlive the Frame() call that renders it.
    explicit SolidTexture(Rgba c) : file(4, 4, 0xF2000000u, nullptr)
    {
        std::vector<GLubyte> image;
        for (int i = 0; i < 16; i++) {
            image.insert(image.end(), {GLubyte(c.r), GLubyte(c.g), GLubyte(c.b), GLubyte(c.a)});
        }
        glBindTexture(GL_TEXTURE_2D, file.GetGLName());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and with it the
        // texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    HyTexSetFile file;
};

class PrimDisplay : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        hytest::StartObjects();
        HyPrimInit();
        HySetDrawList(&m_list);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size()));
        HyStreamSetup(m_stream.data(), uint32_t(m_stream.size()));
        // A raw pointer, because TearDown has to delete the environment at a fixed point: before
        // the camera and screen it points to, and before StopObjects.
        m_env = new HyEnv(16);
        m_camera = std::make_unique<HyCamera>();
        // A field of view of 0 goes with an orthographic view here, the one ApplyView builds by
        // hand. Vertex units are therefore pixels: a corner given as (4, 4) lands on pixel (4, 4),
        // counted from the top left.
        m_camera->SetFovy(0);
        m_camera->SetNear(1.0f);
        m_camera->SetFar(1000.0f);
        m_screen = std::make_unique<HyScreen>();
        m_screen->SetViewport(0, 0, kS, kS);
        m_screen->SetCenter(kS / 2, kS / 2);
        m_env->m_pCamera = m_camera.get();
        m_env->m_pScreen = m_screen.get();
        HySetCurrentEnv(m_env);
    }
    void TearDown() override
    {
        // The order mirrors SetUp backwards. The primitive module is reset while the environment
        // and its buffers still exist, and the camera and screen are released explicitly, because
        // as members they would otherwise live on until after StopObjects.
        HyPrimInit();
        delete m_env;
        m_camera.reset();
        m_screen.reset();
        HySetDrawList(nullptr);
        // The frame and stream areas are members of the fixture, so their pointers are withdrawn
        // before the fixture is destroyed.
        HyFrameSetup(nullptr, 0);
        HyStreamSetup(nullptr, 0);
        hytest::StopObjects();
    }
    // Renders the frame over black and starts the next one.
    void Frame()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Records and chunks lie in the frame area and vertices in the stream, so rendering has to
        // come before the resets. EndFrame empties the environment's queue first, so no queued
        // node is left pointing into memory that is handed out again.
        m_env->Render(1);
        m_env->EndFrame();
        HyFrameReset();
        HyStreamReset();
    }
    // The projection and screen of the environment, for drawing records without rendering it.
    void ApplyView()
    {
        jbMatrix p;
        // Must stay in step with the camera in SetUp: one unit per pixel, centred, depth 1 to
        // 1000. Otherwise a record drawn directly would land elsewhere than the same record drawn
        // through Render.
        jbOrthoMatrix(&p, -kS / 2, kS / 2, -kS / 2, kS / 2, 1.0f, 1000.0f);
        jbSetProjection(&p, kJbProjectionOrtho);
        jbSetClipRange(1.0f, 1000.0f);
        m_screen->Apply();
    }
    static void Quad(int32_t format, int32_t translucent, const std::vector<HyPrimVertex>& v)
    {
        // The matrix may be a local although drawing happens later, because adding a batch stores
        // the matrix in the chunk and the vertices in the stream.
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        HyPrimBegin();
        HyPrimSetFormat(format, translucent);
        // The 4 is the number of vertices per primitive, not the batch size. A longer vector is
        // cut into several strips of four.
        HyPrimAddVertices(v.data(), int32_t(v.size()), 4, &identity);
        HyPrimEnd();
    }
    static void FlatQuad(int32_t format, int32_t translucent, const std::vector<HyPrimVertexEx>& v)
    {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        HyPrimBegin();
        HyPrimSetFormat(format, translucent);
        HyPrimAddVerticesEx(v.data(), int32_t(v.size()), 4, &identity);
        HyPrimEnd();
    }

    std::vector<unsigned char> m_frame = std::vector<unsigned char>(256 * 1024);
    std::vector<unsigned char> m_stream = std::vector<unsigned char>(256 * 1024);
    HyDrawList m_list{64};
    HyEnv* m_env = nullptr;
    std::unique_ptr<HyCamera> m_camera;
    std::unique_ptr<HyScreen> m_screen;
};

TEST_F(PrimDisplay, AFlatQuadLandsOnItsPixelsInStripOrder)
{
    FlatQuad(4, 0, Flat(4, 4, 12, 20, 0xFFFF0000u));
    Frame();
    // Sent as 0, 1, 3, 2: a whole rectangle, not a bow tie (whose waist misses the side middles).
    for (auto [x, y] : {std::pair{5, 12}, std::pair{11, 12}, std::pair{4, 4}, std::pair{11, 19}}) {
        EXPECT_EQ(At(x, y), kRed) << x << "," << y;
    }
    // The right and bottom edges are exclusive. The rectangle ends at x = 12, and pixel 12 has its
    // centre at 12.5, so column 11 is the last one covered; likewise row 19 is covered and row 20
    // is not.
    for (auto [x, y] : {std::pair{3, 12}, std::pair{12, 12}, std::pair{8, 3}, std::pair{8, 20}}) {
        EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(PrimDisplay, ColourWordsAreArgbAndAlphaBlends)
{
    // 0x80FF0000: red 255 at alpha 128 over black gives half red; nothing in green or blue.
    FlatQuad(4, 1, Flat(0, 0, 16, 32, 0x80FF0000u));
    // Blue tells the byte orders apart: read as RGBA, 0xFF0000FF would be opaque red.
    FlatQuad(4, 0, Flat(16, 0, 32, 32, 0xFF0000FFu));
    Frame();
    const Rgba half = At(8, 16);
    // 255 * 128 / 255 + 0 * 127 / 255 = 128. The tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(half.b, 0);
    EXPECT_EQ(At(24, 16), kBlue);
}

TEST_F(PrimDisplay, TexturedQuadsTakeTheTextureOfTheirBatch)
{
    SolidTexture green(kGreen), blue(kBlue);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    // White vertices leave the texture's colour unchanged, so the probes can compare with the
    // exact texture colour.
    const std::vector<HyPrimVertex> left = Rect(0, 0, 16, 16, 0xFFFFFFFFu), right = Rect(16, 0, 32, 16, 0xFFFFFFFFu);
    HyPrimBegin();
    HyPrimSetFormat(3, 0);
    HyPrimSetModeBitsLo(0);
    HyPrimSetTexture(&green.file);
    HyPrimAddVertices(left.data(), 4, 4, &identity);
    // Changes the open record for later batches. The left batch already holds the green texture,
    // so one record draws with two textures.
    HyPrimSetTexture(&blue.file);
    HyPrimAddVertices(right.data(), 4, 4, &identity);
    HyPrimEnd();
    // A textured format without a texture draws its vertex colours.
    Quad(3, 0, Rect(12, 20, 20, 28, 0xFFFF0000u));
    Frame();
    EXPECT_EQ(At(4, 4), kGreen);
    EXPECT_EQ(At(28, 4), kBlue);
    EXPECT_EQ(At(16, 24), kRed);
}

TEST_F(PrimDisplay, TenVerticesInFoursAreTwoQuads)
{
    std::vector<HyPrimVertex> v = Rect(0, 0, 8, 8, 0xFFFF0000u);
    const std::vector<HyPrimVertex> second = Rect(20, 20, 28, 28, 0xFFFF0000u);
    v.insert(v.end(), second.begin(), second.end());
    v.push_back({0, 30, kZ, 0, 0, 0xFFFF0000u}); // a strip over all ten would also cover the gap
    v.push_back({30, 0, kZ, 0, 0, 0xFFFF0000u});
    // 10 / 4 gives two whole quads. The two vertices left over form no primitive and are dropped.
    Quad(3, 0, v);
    Frame();
    EXPECT_EQ(At(4, 4), kRed);
    EXPECT_EQ(At(24, 24), kRed);
    EXPECT_EQ(At(14, 14), kBlack);
    EXPECT_EQ(At(4, 24), kBlack);
}

TEST_F(PrimDisplay, LineStripsInScreenSpace)
{
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    // The half-pixel coordinates run the line through pixel centres, so y 20.5 hits row 20 and x
    // 29.5 hits column 29. The later vertices are green, so interpolated colours would show less
    // red at the probes than the first vertex's yellow.
    const HyPrimVertexEx line[3] = {
        {2.5f, 20.5f, kZ, 0xFFFFFF00u}, {29.5f, 20.5f, kZ, 0xFF00FF00u}, {29.5f, 2.5f, kZ, 0xFF00FF00u}};
    HyPrimBegin();
    HyPrimSetFormat(8, 0);
    // Three vertices per primitive make one strip of two connected segments, the horizontal one
    // and then the vertical one.
    HyPrimAddVerticesEx(line, 3, 3, &identity);
    HyPrimEnd();
    Frame();
    EXPECT_EQ(At(16, 20), (Rgba{255, 255, 0, 255})) << "one colour: the first vertex's";
    EXPECT_EQ(At(29, 10), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(16, 10), kBlack);
}

// GL shader objects through their entry points (the test program links no extension library).
template <class F>
F Entry(const char* name)
{
    // The caller has to name the function type that belongs to the entry point, as the cast cannot
    // check it.
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

TEST_F(PrimDisplay, TheUserProgramGetsItsUniforms)
{
    auto createShader = Entry<PFNGLCREATESHADEROBJECTARBPROC>("glCreateShaderObjectARB");
    auto source = Entry<PFNGLSHADERSOURCEARBPROC>("glShaderSourceARB");
    auto compile = Entry<PFNGLCOMPILESHADERARBPROC>("glCompileShaderARB");
    auto createProgram = Entry<PFNGLCREATEPROGRAMOBJECTARBPROC>("glCreateProgramObjectARB");
    auto attach = Entry<PFNGLATTACHOBJECTARBPROC>("glAttachObjectARB");
    auto link = Entry<PFNGLLINKPROGRAMARBPROC>("glLinkProgramARB");
    auto location = Entry<PFNGLGETUNIFORMLOCATIONARBPROC>("glGetUniformLocationARB");
    auto destroy = Entry<PFNGLDELETEOBJECTARBPROC>("glDeleteObjectARB");
    ASSERT_TRUE(createShader && source && compile && createProgram && attach && link && location && destroy);
    const char* vs = "void main() { gl_Position = ftransform(); }";
    // Each uniform drives a channel of its own, so a value that does not arrive shows in the
    // colour. The integer 4 gives 4 / 4.0 = 1.0, full green.
    const char* fs = "uniform float red; uniform int green;\n"
                     "void main() { gl_FragColor = vec4(red, float(green) / 4.0, 0.0, 1.0); }";
    const GLhandleARB v = createShader(GL_VERTEX_SHADER_ARB), f = createShader(GL_FRAGMENT_SHADER_ARB);
    source(v, 1, &vs, nullptr);
    source(f, 1, &fs, nullptr);
    compile(v);
    compile(f);
    const GLhandleARB program = createProgram();
    attach(program, v);
    attach(program, f);
    link(program);

    HyPrimShaderState state;
    ASSERT_EQ(HyPrimBegin(), 1);
    // Starts from the open record's own state so that fields not set below keep their defaults.
    // This needs the successful HyPrimBegin above, because HyPrimGetOpen returns null when nothing
    // is open.
    state = HyPrimGetOpen()->shader;
    state.program = program;
    state.intCount = 1;
    state.intLocations[0] = location(program, "green");
    state.intValues[0] = 4;
    state.floatCount = 1;
    state.floatLocations[0] = location(program, "red");
    state.floatValues[0] = 1.0f;
    // A location of -1 means that the program has no active uniform of that name, so a shader that
    // failed to compile or link is caught here as well, before it could show up as a wrong pixel.
    ASSERT_GE(state.intLocations[0], 0);
    ASSERT_GE(state.floatLocations[0], 0);
    HyPrimSetState(&state);
    HyPrimSetFormat(21, 0);
    const std::vector<HyPrimVertex> left = Rect(0, 0, 16, 32, 0xFFFFFFFFu);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    HyPrimAddVertices(left.data(), 4, 4, &identity);
    // Changing the local does not reach the first batch, which keeps the 4 it was added with. The
    // right half gets 0 / 4.0 = 0 in green and stays red.
    state.intValues[0] = 0; // the second batch: only red
    HyPrimSetState(&state);
    const std::vector<HyPrimVertex> right = Rect(16, 0, 32, 32, 0xFFFFFFFFu);
    HyPrimAddVertices(right.data(), 4, 4, &identity);
    HyPrimEnd();
    Frame();
    EXPECT_EQ(At(8, 16), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(24, 16), kRed);
    // Starts at -1 so that a query that wrote nothing could not pass for program 0.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0) << "program 0 afterwards";
    // Deleted after Frame(), because the queued batches do not use the program until they are
    // rendered there.
    destroy(program);
    destroy(v);
    destroy(f);
}

TEST_F(PrimDisplay, TheCubeMapUnfoldsIntoTheQuadAtThirdsOf0333)
{
    HyTexSetFile cube(8, 8, 0xF9000000u, nullptr);
    // Indexed in GL's face order +X, -X, +Y, -Y, +Z, -Z, which lets the upload loop add i to the
    // first face's enum. None is black, so an area outside the cross cannot be mistaken for a
    // face.
    const Rgba faces[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                           {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}};
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube.GetGLName());
    for (int i = 0; i < 6; i++) {
        std::vector<GLubyte> image;
        for (int p = 0; p < 64; p++) {
            image.insert(image.end(), {GLubyte(faces[i].r), GLubyte(faces[i].g), GLubyte(faces[i].b), 255});
        }
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(i), 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.data());
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    // Frame() clears before it renders, so each call is judged on its own picture. The quad spans
    // the full width; only its vertical position and height vary.
    auto cross = [&](float y0, float height) {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        const std::vector<HyPrimVertex> v = Rect(0, y0, 32, y0 + height, 0xFFFFFFFFu);
        HyPrimBegin();
        HyPrimSetFormat(23, 0);
        HyPrimSetTexture(&cube);
        HyPrimAddVertices(v.data(), 4, 4, &identity);
        HyPrimEnd();
        Frame();
    };
    // The cross over the whole surface: columns of a quarter, rows of a third.
    cross(0, 32);
    struct Face {
        int x, y, face;
    };
    // On 32 pixels a column is 8 wide and a row about 10.7 high. The middle row reads -X, +Z, +X,
    // -Z from the left; +Y sits above +Z and -Y below it. For example (20, 16) lies in the third
    // column of the middle row, which is +X.
    for (const Face& f :
         {Face{20, 16, 0}, Face{4, 16, 1}, Face{12, 4, 2}, Face{12, 28, 3}, Face{12, 16, 4}, Face{28, 16, 5}}) {
        EXPECT_EQ(At(f.x, f.y), faces[f.face]) << f.face;
    }
    EXPECT_EQ(At(4, 4), kBlack) << "outside the cross";
    // 30000 pixels tall from -9985: the first row boundary lies at y 5 with 0.333 (at 15 with a
    // third), so the row at 10 already shows +Z, not +Y.
    cross(-9985, 30000);
    EXPECT_EQ(At(12, 10), faces[4]);
    // Row 2 lies above the boundary at 5 and still shows +Y, so the check before it is not met
    // merely by a quad that is +Z throughout.
    EXPECT_EQ(At(12, 2), faces[2]);
}

TEST_F(PrimDisplay, PassesRouteChunksByTranslucencyAndTheBlocksFlags)
{
    struct Case {
        uint32_t flags;
        uint32_t pass;
        bool opaqueDrawn, translucentDrawn;
    };
    // Without flags, pass 1 draws opaque chunks, pass 2 translucent ones and pass 0 both. 0x8
    // moves both kinds to pass 2, 0x02000000 draws both in pass 1, and 0x08000000 leaves pass 2
    // empty. The last case sets all three bits and still draws both in pass 1, so 0x02000000
    // prevails there.
    const Case cases[] = {
        {0, 1, true, false},           {0, 2, false, true},         {0, 0, true, true},
        {0x8, 1, false, false},        {0x8, 2, true, true},        {0x02000000, 1, true, true},
        {0x08000000, 2, false, false}, {0x0A000008, 1, true, true},
    };
    for (const Case& c : cases) {
        // The loop ends no frame, so nodes of earlier cases stay queued and still hold the current
        // block. Making it private first keeps the new flags out of their blocks.
        m_env->UniqueAttr();
        m_env->GetAttr()->m_uFlags = c.flags;
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        const std::vector<HyPrimVertexEx> left = Flat(0, 0, 16, 32, 0xFFFF0000u);
        // Alpha is FF although this half is added as translucent, so blending leaves pure green
        // and the probe can compare exactly.
        const std::vector<HyPrimVertexEx> right = Flat(16, 0, 32, 32, 0xFF00FF00u);
        ASSERT_EQ(HyPrimBegin(), 1);
        HyPrimSetFormat(4, 0);
        HyPrimAddVerticesEx(left.data(), 4, 4, &identity);
        HyPrimSetFormat(4, 1);
        HyPrimAddVerticesEx(right.data(), 4, 4, &identity);
        HyPrimEnd();
        // Earlier cases are still in the queue, so the node just made is the last one.
        HyPrimNode* node = m_env->GetPrimitive(m_env->GetPrimitiveCount() - 1);
        // Drawing the node directly bypasses the environment's Render, so its draw matrix is
        // computed here and the view is set by ApplyView.
        node->ComputeDrawMatrix(&identity);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ApplyView();
        // The result is 1 even when the pass draws neither chunk. It reports a closed record, not
        // pixels.
        EXPECT_EQ(HyPrimDraw(node, m_env, c.pass), 1);
        EXPECT_EQ(At(8, 16), c.opaqueDrawn ? kRed : kBlack) << std::hex << c.flags << " pass " << c.pass;
        EXPECT_EQ(At(24, 16), c.translucentDrawn ? kGreen : kBlack) << std::hex << c.flags << " pass " << c.pass;
    }
}

TEST_F(PrimDisplay, AnUnclosedRecordDrawsNothing)
{
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const std::vector<HyPrimVertexEx> v = Flat(0, 0, 32, 32, 0xFFFF0000u);
    // HyPrimEnd is left out on purpose. The batch is complete and would fill the surface, so the
    // missing close is what keeps it from being drawn.
    ASSERT_EQ(HyPrimBegin(), 1);
    HyPrimSetFormat(4, 0);
    HyPrimAddVerticesEx(v.data(), 4, 4, &identity);
    HyPrimNode* node = m_env->GetPrimitive(0);
    for (uint32_t pass : {1u, 2u}) {
        EXPECT_EQ(HyPrimDraw(node, m_env, pass), 0);
    }
    Frame();
    EXPECT_EQ(At(16, 16), kBlack);
    // The record is still open at this point, after its frame memory was reset.
    HyPrimInit();
}

// A primitive is queued, not drawn at its end: it reaches the pixels when its environment renders,
// also in a program without the runtime's draw list (the environments sort through one of their own).
TEST_F(PrimDisplay, QueuedUntilTheEnvironmentRendersAlsoWithoutTheRuntimesList)
{
    HySetDrawList(nullptr);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Queued after the clear, so the black pixel read next shows that HyPrimEnd itself drew
    // nothing.
    FlatQuad(4, 0, Flat(0, 0, 16, 16, 0xFF00FF00u));
    EXPECT_EQ(At(8, 8), kBlack) << "queued, not drawn yet";
    // Render is called alone, since Frame() would clear again and end the frame.
    m_env->Render(1);
    EXPECT_EQ(At(8, 8), kGreen);
    EXPECT_EQ(At(24, 24), kBlack);
    HySetDrawList(&m_list);
}

} // namespace
