// charadata.cpp -- the avatars' development data: box models with the parts' skeletons, packed
// texture sets, the wait motion and the two base banks
#include "tools/devdata/charadata.h"

#include <zlib.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "displays/chara/chreffectnames.h"
#include "displays/chara/chrsurvival.h"
#include "displays/chara/chrtrunk.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbmotion.h"
#include "render/modules/gamemodules.h"
#include "tools/anim/animwriter.h"
#include "tools/dds/ddswriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/jcif/jcifwriter.h"

namespace wzdev {

namespace {

constexpr uint32_t kBlendOn = 0x1, kBlendDepthTest = 0x10; // the blend state's flags

// Where the avatar code looks: the feet (6, 10), the head (33) and the mouth control node (54).
struct NodePlace {
    int32_t node;
    float x, y, z;
};
constexpr NodePlace kBasePlaces[] = {{6, -1.5f, 0.0f, 0.0f}, {10, 1.5f, 0.0f, 0.0f}, {33, 0.0f, 15.0f, 0.0f}};

// A box of 24 vertices (four per face), positions and colours, 36 indices.
struct BoxMesh {
    float data[24 * 3 + 24 * 4];
    uint16_t indices[36];
    jbVertexStream streams[2];
    jbMesh mesh = {};
    int32_t counts[1] = {36};
    uint32_t offsets[1];
    jbPrimSet set = {};

    BoxMesh(const float lo[3], const float hi[3], const float colour[4])
    {
        // Each face: the axis it faces along, its side, and two axes spanning it.
        for (int32_t f = 0; f < 6; f++) {
            const int32_t axis = f / 2, u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float side = f % 2 == 0 ? lo[axis] : hi[axis];
            const float corners[4][2] = {{lo[u], lo[v]}, {hi[u], lo[v]}, {hi[u], hi[v]}, {lo[u], hi[v]}};
            for (int32_t c = 0; c < 4; c++) {
                float* p = &data[3 * (4 * f + c)];
                p[axis] = side;
                p[u] = corners[c][0];
                p[v] = corners[c][1];
                std::memcpy(&data[24 * 3 + 4 * (4 * f + c)], colour, 4 * sizeof(float));
            }
            const uint16_t base = uint16_t(4 * f);
            const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                      base, uint16_t(base + 2), uint16_t(base + 3)};
            std::memcpy(&indices[6 * f], quad, sizeof quad);
        }
        streams[0] = {kJbStreamPosition, 3, GL_FLOAT, 12, Address(&data[0])};
        streams[1] = {kJbStreamColor, 4, GL_FLOAT, 16, Address(&data[24 * 3])};
        mesh.flags = kJbStreamPosition | kJbStreamColor;
        mesh.vertexCount = 24;
        mesh.streamCount = 2;
        mesh.streams = streams;
        mesh.dataSize = sizeof data;
        mesh.data = data;
        offsets[0] = Address(indices);
        set.mode = GL_TRIANGLES;
        set.counts = counts;
        set.indexType = GL_UNSIGNED_SHORT;
        set.offsets = offsets;
        set.listCount = 1;
        set.indexDataSize = sizeof indices;
        set.indexData = indices;
    }
    BoxMesh(const BoxMesh&) = delete;
    BoxMesh& operator=(const BoxMesh&) = delete;

    static uint32_t Address(const void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }
};

void Colour(uint32_t argb, float out[4])
{
    for (int32_t i = 0; i < 3; i++) {
        out[i] = float((argb >> (16 - 8 * i)) & 0xFF) / 255.0f;
    }
    out[3] = float(argb >> 24) / 255.0f;
}

std::vector<uint8_t> Bytes(const JcifBytes& b) { return std::vector<uint8_t>(b.begin(), b.end()); }

struct PartKind {
    const char* tail; // of the folder
    int32_t nodes;
    uint32_t colour;
};
constexpr PartKind kPartKinds[] = {
    {"_body", kCharaCostumeNodes, 0xFF3050C0u},  {"_at", kCharaHeadNodes, 0xFF402010u},
    {"_kao", kCharaFaceNodes, kCharaSkinColour}, {"_te", kCharaHandNodes, kCharaSkinColour},
    {"_meg", kCharaGlassNodes, 0x80202020u},
};

// The development catalogue's default boy and girl (default records 0 and 1): every file their
// costume, head, face and hands take.
const char* const kCostumeNames[] = {
    "zpm00a_v000_body/zpm00a_v000_body.lno",     "zpm00a_v000_body/zpm00a_v000_c01_body.ddmz",
    "zpm00a_v000_at/zpm00a_v000_at_01.lno",      "zpm00a_v000_at/zpm00a_v000_c01_c00_at.ddmz",
    "zpm00a_v000_kao_01/zpm00a_v000_kao_01.lno", "zpm00a_v000_kao_01/zpm00a_v000_c01_kao_01.ddmz",
    "zpm00a_v000_te/zpm00a_v000_te.lno",         "zpm00a_v000_te/zpm00a_v000_c01_te.ddmz",
    "zpw00a_v000_body/zpw00a_v000_body.lno",     "zpw00a_v000_body/zpw00a_v000_c06_body.ddmz",
    "zpw00a_v000_at/zpw00a_v000_at_01.lno",      "zpw00a_v000_at/zpw00a_v000_c06_c00_at.ddmz",
    "zpw00a_v000_kao_01/zpw00a_v000_kao_01.lno", "zpw00a_v000_kao_01/zpw00a_v000_c06_kao_01.ddmz",
    "zpw00a_v000_te/zpw00a_v000_te.lno",         "zpw00a_v000_te/zpw00a_v000_c01_te.ddmz",
};

// What the CPU opponents wear beyond that (default records 4-8 with their character types 1-6):
// the heads and faces of every type in colour 13, and the glasses of type 10 in colour 13. Their
// costume of type 10 is not in the catalogue and falls back to the default one.
std::vector<std::string> CpuCostumeNames()
{
    std::vector<std::string> names;
    for (const char* p : {"zpm", "zpw"}) {
        const std::string head = std::string(p) + "00a_v000";
        const std::string glasses = std::string(p) + "10a_v000";
        names.push_back(head + "_at/" + head + "_c13_c00_at.ddmz");
        names.push_back(glasses + "_meg/" + glasses + "_c13_meg.ddmz");
        for (int32_t type = 1; type <= 6; type++) {
            const std::string t = "0" + std::to_string(type);
            if (type > 1) {
                names.push_back(head + "_at/" + head + "_at_" + t + ".lno");
                names.push_back(head + "_kao_" + t + "/" + head + "_kao_" + t + ".lno");
                names.push_back(head + "_kao_" + t + "/" + head + (p[2] == 'm' ? "_c01_kao_" : "_c06_kao_") + t +
                                ".ddmz");
            }
            names.push_back(head + "_kao_" + t + "/" + head + "_c13_kao_" + t + ".ddmz");
            names.push_back(glasses + "_meg/" + glasses + "_meg_" + t + ".lno");
        }
    }
    return names;
}

} // namespace

std::vector<uint8_t> CharaBoxModel(int32_t nodes, uint32_t colour)
{
    const float lo[3] = {-3.0f, 0.0f, -1.5f}, hi[3] = {3.0f, 16.0f, 1.5f};
    return CharaBoxModel(nodes, colour, lo, hi);
}

AnimResourceDesc CharaBoxResource(uint32_t id, uint32_t colour, const float lo[3], const float hi[3])
{
    AnimResourceDesc box;
    std::memcpy(box.kind, "JCIF", 4);
    box.id = id;
    box.data = CharaBoxModel(1, colour, lo, hi);
    return box;
}

std::vector<uint8_t> CharaShadowModel()
{
    const float lo[3] = {-4.0f, 0.0f, -2.0f}, hi[3] = {4.0f, 0.01f, 2.0f};
    return CharaBoxModel(1, 0x80000000u, lo, hi);
}

std::vector<uint8_t> CharaBoxModel(int32_t nodes, uint32_t colour, const float lo[3], const float hi[3])
{
    std::vector<jbNode> nodeArray(size_t(nodes > 0 ? nodes : 1));
    for (size_t i = 0; i < nodeArray.size(); i++) {
        jbNode& n = nodeArray[i];
        n = {};
        n.skinIndex = -1;
        n.parent = i == 0 ? -1 : 0;
        n.child = i == 0 && nodeArray.size() > 1 ? 1 : -1;
        n.sibling = i == 0 || i + 1 == nodeArray.size() ? -1 : int16_t(i + 1);
        n.scale = {1, 1, 1};
        n.translation = {0.0f, 0.25f * float(i), 0.0f};
        jbIdentityMatrix(&n.inverseBind);
    }
    for (const NodePlace& p : kBasePlaces) {
        if (p.node < nodes) {
            nodeArray[size_t(p.node)].translation = {p.x, p.y, p.z};
        }
    }
    if (nodes > 54) {
        nodeArray[54].translation = {0.0f, 0.0f, 0.0f}; // the mouth control: the first mouth at rest
    }
    nodeArray[0].skinIndex = 0;
    float rgba[4];
    Colour(colour, rgba);
    BoxMesh box(lo, hi, rgba);
    jbMaterial white = {};
    white.diffuse[0] = white.diffuse[1] = white.diffuse[2] = white.diffuse[3] = 1.0f;
    // Depth tested and written (a material without a blend state draws without either, so the
    // avatars' pictures would keep no depth for their composites); a translucent colour blends.
    jbBlendState blend = {};
    blend.flags = kBlendDepthTest;
    blend.depthFunc = GL_LEQUAL;
    if (rgba[3] < 1.0f) {
        blend.flags |= kBlendOn;
        blend.src = GL_SRC_ALPHA;
        blend.dst = GL_ONE_MINUS_SRC_ALPHA;
        blend.equation = GL_FUNC_ADD;
    }
    jbTexEnvMaterial plain = {};
    plain.renderFlags = kJbRenderNoLighting | kJbRenderNoCull;
    plain.front = &white;
    plain.blend = &blend;
    jbMaterialEntry material = {kJbEntryMaterialTexEnv, &plain};
    jbMeshEntry mesh = {kJbEntryMesh, &box.mesh};
    jbPrimSetEntry set = {kJbEntryPrimSet, &box.set};
    jbDrawEntry entry = {};
    entry.node = 0;
    entry.skinSlot = 0;
    jbDrawGroup group = {0x101, 1, &entry, 0, nullptr};
    jbModel model = {};
    model.boundCentre[1] = 0.5f * (lo[1] + hi[1]);
    model.boundRadius = 0.5f * std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                         (hi[2] - lo[2]) * (hi[2] - lo[2]));
    model.materialCount = 1;
    model.materials = &material;
    model.meshCount = 1;
    model.meshes = &mesh;
    model.primSetCount = 1;
    model.primSets = &set;
    model.nodeCount = int32_t(nodeArray.size());
    model.nodes = nodeArray.data();
    model.skinMatrixCount = 1;
    model.drawGroupCount = 1;
    model.drawGroups = &group;
    model.flags = 1; // the opaque layer
    return Bytes(JcifBuild({hytest::ObjectChunk(&model)}).bytes);
}

std::vector<uint8_t> CharaPackedTexture(uint32_t colour)
{
    const DdsBytes plain = DdsWriteSolid(16, 16, {colour});
    uLongf n = compressBound(uLong(plain.size()));
    std::vector<uint8_t> out(8 + n);
    compress(out.data() + 8, &n, plain.data(), uLong(plain.size()));
    out.resize(8 + n);
    for (int32_t i = 0; i < 8; i++) {
        out[size_t(i)] = uint8_t(uint64_t(plain.size()) >> (8 * i));
    }
    return out;
}

std::vector<uint8_t> CharaWaitMotion()
{
    constexpr uint32_t kLinear = kJbInterpLinear | kJbPlayClamp;
    const jbKeyF1 feet[] = {{0, {.f = -1.5f}}, {30, {.f = -4.5f}}, {60, {.f = -1.5f}}};
    const jbKeyF1 mouth[] = {{0, {.f = 0.0f}}, {60, {.f = 9.9f}}};
    const jbKeyF1 head[] = {{0, {.f = 15.0f}}, {30, {.f = 15.5f}}, {60, {.f = 15.0f}}};
    const jbMotionChannel channels[] = {
        {kJbTargetTransX, kLinear, 6, -1e9f, 1e9f, -1e9f, 1e9f, 3, 0, feet},
        {kJbTargetTransY, kLinear, 33, -1e9f, 1e9f, -1e9f, 1e9f, 3, 0, head},
        {kJbTargetTransX, kLinear, 54, -1e9f, 1e9f, -1e9f, 1e9f, 2, 0, mouth},
    };
    const jbMotion motion = {kJbMotionNodes | kJbPlayClamp, 0.0f, kCharaWaitLength, 3, channels};
    return Bytes(JcifBuild({hytest::MotionChunk(&motion, sizeof(jbKeyF1))}).bytes);
}

std::vector<uint8_t> CharaPartFile(const std::string& name)
{
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
        return {};
    }
    const std::string folder = name.substr(0, slash);
    for (const PartKind& k : kPartKinds) {
        if (folder.find(k.tail) == std::string::npos) {
            continue;
        }
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lno") == 0) {
            return CharaBoxModel(k.nodes, k.colour);
        }
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".ddmz") == 0) {
            return CharaPackedTexture(k.colour);
        }
    }
    return {};
}

std::vector<std::string> CharaCostumeNames()
{
    std::vector<std::string> names(std::begin(kCostumeNames), std::end(kCostumeNames));
    for (std::string& n : CpuCostumeNames()) {
        names.push_back(std::move(n));
    }
    return names;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaCostumeFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const std::string& name : CharaCostumeNames()) {
        files.emplace_back(name, CharaPartFile(name));
    }
    return files;
}

AnimModuleDesc CharaPlaceModule(const float at[3], int32_t apply)
{
    AnimModuleDesc place = AnimDesc_Module(6, 0.0f, -1.0f);
    place.params = AnimParamWords({0.0f, at[0], at[0], at[1], at[1], at[2], at[2], 0.0f, 0, apply, 0.0f});
    return place;
}

namespace {

// A place far beyond every camera's far plane.
constexpr float kAway[3] = {1.0e6f, 0.0f, 0.0f};

// The motion of an avatar node: its place, which the avatar module follows.
AnimMotionDesc AvatarMotion(int32_t id, int32_t seat, const float at[3])
{
    AnimModuleDesc avatar = AnimDesc_Module(GAMEMOD_SEAT_AVATAR, 0.0f, -1.0f);
    avatar.params = AnimParamWords({seat, 0, 0.0f});
    return AnimDesc_Motion(id, {CharaPlaceModule(at), avatar});
}

} // namespace

AnimNodeDesc CharaAvatarNode(int32_t seat, const float at[3], int32_t resource)
{
    AnimNodeDesc node = AnimDesc_Node(kCharaAvatarElement, 0, {AvatarMotion(-1, seat, at)});
    node.resources[1] = {resource};
    return node;
}

AnimNodeDesc CharaAvatarValueNode(int32_t seat, const float at[3], int32_t resource, const std::vector<int32_t>& shown,
                                  const std::vector<int32_t>& away)
{
    std::vector<AnimMotionDesc> motions = {AvatarMotion(0, seat, kAway)}; // the first: a new instance's
    for (int32_t v : shown) {
        motions.push_back(AvatarMotion(v, seat, at));
    }
    for (int32_t v : away) {
        motions.push_back(AvatarMotion(v, seat, kAway));
    }
    AnimNodeDesc node = AnimDesc_Node(1, 0, motions);
    node.resources[1] = {resource};
    return node;
}

AnimResourceDesc CharaWaitMotionResource(uint32_t id)
{
    AnimResourceDesc r;
    std::memcpy(r.kind, "JCIF", 4);
    r.id = id;
    r.data = CharaWaitMotion();
    return r;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaSeatSceneFiles()
{
    std::vector<AnimLayerDesc> layers = {AnimDesc_Layer(6, 0, {AnimDesc_Node(1, 8, {})})};
    // A window place on the plane z = 0 under the versus intro's seat camera (at (0, 10, 10) looking
    // at (0, 9, 0), 65 degrees high): t is the place's height over the window's middle at unit
    // depth, the depth along the camera's axis (110 - y) / sqrt(101).
    const float k = 384.0f / std::tan(32.5f * 3.14159265f / 180.0f);
    const auto depthOf = [](float y) { return (110.0f - y) / std::sqrt(101.0f); };
    const float t = (384.0f - kCharaVsModelMarkY) / k;
    const float y = (90.0f + 110.0f * t) / (10.0f + t);
    for (int32_t l = 1; l <= 4; l++) {
        const float x = (kCharaVsModelMarkX[l - 1] - 512.0f) / k * depthOf(y);
        const float half = kCharaVsModelMarkSize / 2.0f / k * depthOf(y);
        layers.push_back(
            AnimDesc_Layer(l, 0,
                           {QuizValueSquareNode(
                               1, x, y, half, 2, [](int32_t v) { return v == 1 ? kCharaVsModelMarkCell : -1; }, 1)}));
        layers.push_back(AnimDesc_Layer(
            l + 10, 0, {AnimDesc_Node(1, 8, {}), CharaAvatarNode((l - 1) / 2, kCharaVsSeatAt[(l - 1) / 2], 0)}));
    }
    // Resource 0 the avatars' wait motion, 1 the marks' white.
    const QuizScenePair pair = QuizSceneLayersData(layers, {CharaWaitMotionResource(0), QuizWhiteResource()}, -1.0f);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const char* stem : {"default/VS_2P_default", "ranker_cpu/VS_2P_ranker_cpu"}) {
        files.emplace_back(std::string(stem) + ".vbd", pair.vbd);
        files.emplace_back(std::string(stem) + ".vbr", pair.vbr);
    }
    return files;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaKingSceneFiles()
{
    std::vector<AnimLayerDesc> layers;
    for (int32_t l : {1, 2}) {
        layers.push_back(AnimDesc_Layer(l, 0, {AnimDesc_Node(1, 8, {}), CharaAvatarNode(0, kCharaKingAt, 0)}));
    }
    layers.push_back(AnimDesc_Layer(10, 0, {AnimDesc_Node(1, 8, {})}));
    const QuizScenePair pair = QuizSceneLayersData(layers, {CharaWaitMotionResource(0)}, -1.0f);
    return {{"default/Ranking_default.vbd", pair.vbd}, {"default/Ranking_default.vbr", pair.vbr}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaVsResultSceneFiles()
{
    std::vector<AnimLayerDesc> layers;
    for (int32_t l : {1, 2, 3, 4, 5, 7, 10, 20, 70, 80, 101, 102, 201, 202}) {
        layers.push_back(AnimDesc_Layer(l, 0, {AnimDesc_Node(1, 8, {})}));
    }
    const QuizScenePair pair = QuizSceneLayersData(layers, {CharaWaitMotionResource(0)}, -1.0f);
    return {{"default/vs_rst_default.vbd", pair.vbd}, {"default/vs_rst_default.vbr", pair.vbr}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaAccessoryPreviewFiles()
{
    // The item's node: placed as an avatar's, then queued for the character manager's draw (part
    // kCharaPreviewItemFile, value 0, light set 1: item set 0, where the preview loads it).
    AnimModuleDesc part = AnimDesc_Module(GAMEMOD_CHARA_PART, 0.0f, -1.0f);
    part.params = AnimParamWords({kCharaPreviewItemFile, 0, 1});
    const AnimNodeDesc item =
        AnimDesc_Node(kCharaAvatarElement + 1, 8, {AnimDesc_Motion(-1, {CharaPlaceModule(kCharaPreviewItemAt), part})});
    std::vector<AnimLayerDesc> layers;
    for (int32_t l : {1, 2}) {
        layers.push_back(AnimDesc_Layer(l, 0, {AnimDesc_Node(1, 8, {}), CharaAvatarNode(0, kCharaPreviewAt, 0), item}));
    }
    for (int32_t l : {11, 12}) {
        layers.push_back(AnimDesc_Layer(l, 0, {AnimDesc_Node(1, 8, {})}));
    }
    const QuizScenePair pair = QuizSceneLayersData(layers, {CharaWaitMotionResource(0)}, -1.0f);
    const std::string stem = std::string(kCharaPreviewAccessory) + "/Training_" + kCharaPreviewAccessory;
    const std::string itemStem = std::string("it_") + kCharaPreviewAccessory + "/it_" + kCharaPreviewAccessory;
    const float h = kCharaPreviewItemSize / 2.0f;
    const float lo[3] = {-h, -h, -h}, hi[3] = {h, h, h};
    return {{stem + ".vbd", pair.vbd},
            {stem + ".vbr", pair.vbr},
            {itemStem + ".lno", CharaBoxModel(1, kCharaPreviewItemColour, lo, hi)},
            {itemStem + "_c01.ddmz", CharaPackedTexture(kCharaPreviewItemColour)}};
}

void AddCharaBanks(wzbank::Drive* drive)
{
    wzbank::Bank& male = drive->AddBank("zpm00_V2", 0);
    male.Add("zpm00_V2/MDL/zpm00a_v000_body", "HMDL", CharaBoxModel(kCharaBaseNodes, 0xFF808080u));
    male.Add("zpm00_V2/MDL/kaeg_01", "HMDL", CharaShadowModel());
    male.Add("zpm00_V2/MOT/qz_wait_01_m", "HMOT", CharaWaitMotion());
    male.objects = {"o_zpm00_V2_zpm00a_v000_body", "o_zpm00_V2_kaeg_01"};
    wzbank::Bank& female = drive->AddBank("zpw00_V2", 0);
    female.Add("zpw00_V2/MDL/zpw00a_v000_body", "HMDL", CharaBoxModel(kCharaBaseNodes, 0xFFA08080u));
    female.objects = {"o_zpw00_V2_zpw00a_v000_body"};
    AddCharaEffects(drive);
    AddCharaSurvivalScenes(drive);
    AddCharaTrunkScenes(drive);
}

void AddCharaTrunkScenes(wzbank::Drive* drive)
{
    const std::vector<int32_t> layers = {CHRTRUNK_LAYER_MALE, CHRTRUNK_LAYER_FEMALE, CHRTRUNK_LAYER_ALT,
                                         CHRTRUNK_LAYER_IDLE_A, CHRTRUNK_LAYER_IDLE_B};
    AddQuizSceneRows(drive, {{CHRTRUNK_BANK, CHRTRUNK_SCENES[1], {CHRTRUNK_SCENES[1]}, layers}}, QuizStageOptions{});
    // Display 0's scene: the reaction layers 1, 2 and 4 stand both seats' avatars by their element 1:
    // seat 0's (the guest's boy) at the window's left edge and seat 1's (the girl) at the right edge
    // while the character select's choice is open (kChrTrunkChoosing), out of sight once it is
    // decided (13, 15) and for every other momentum, so that the screens after it show no avatar
    // where they read. The scene places no camera: a camera of draw layer 49's scenes is handed on to
    // the cameras other screens draw through.
    static const std::vector<int32_t> kChoosing(std::begin(kChrTrunkChoosing), std::end(kChrTrunkChoosing));
    static const std::vector<int32_t> kOther = {1,    2,    3,    5,    6,    7,    13,   15,   20,   100,  101,
                                                102,  103,  104,  105,  109,  1000, 2000, 3000, 5000, 6000, 7000,
                                                7001, 7002, 7003, 7004, 8000, 8001, 8002, 8003, 8010};
    std::vector<AnimLayerDesc> scene;
    for (int32_t id : layers) {
        std::vector<AnimNodeDesc> nodes;
        if (id == CHRTRUNK_LAYER_MALE || id == CHRTRUNK_LAYER_FEMALE || id == CHRTRUNK_LAYER_ALT) {
            for (int32_t seat = 0; seat < 2; seat++) {
                nodes.push_back(CharaAvatarValueNode(seat, kCharaTrunkAt[seat], 0, kChoosing, kOther));
            }
        } else {
            nodes.push_back(AnimDesc_Node(1, 8, {}));
        }
        scene.push_back(AnimDesc_Layer(id, 0, nodes));
    }
    AddQuizSceneLayers(drive, CHRTRUNK_BANK, CHRTRUNK_SCENES[0], scene, {CharaWaitMotionResource(0)},
                       QuizStageOptions{});
}

void AddCharaSurvivalScenes(wzbank::Drive* drive)
{
    const float h = kCharaSurvivalMarkSize / 2.0f;
    const float lo[3] = {-h, -h, -h}, hi[3] = {h, h, h};
    QuizStageOptions options;
    options.length = kCharaSurvivalLength;
    for (int32_t i = 0; i < CHR_SURVIVAL_REACTIONS; i++) {
        const char* scene = ChrMotion_SceneName(i);
        if (scene == nullptr) {
            continue;
        }
        AnimResourceDesc cube;
        std::memcpy(cube.kind, "JCIF", 4);
        cube.data = CharaBoxModel(1, CharaSurvivalMarkColour(i), lo, hi);
        AnimNodeDesc mark = AnimDesc_Node(2, 0, {AnimDesc_Motion(-1, {CharaPlaceModule(kCharaSurvivalMarkAt)})});
        mark.resources[0] = {0};
        AddQuizSceneLayers(drive, CHR_SURVIVAL_BANK, scene, {AnimDesc_Layer(1, 1, {AnimDesc_Node(1, 8, {}), mark})},
                           {cube}, options);
    }
}

namespace {

// A model resource of a scene: a cube size wide of the colour about its node's place.
AnimResourceDesc CubeResource(uint32_t id, uint32_t colour, float size)
{
    const float h = size / 2.0f;
    const float lo[3] = {-h, -h, -h}, hi[3] = {h, h, h};
    return CharaBoxResource(id, colour, lo, hi);
}

// Model 0's scenes (ids 1-29, in their order): each one's layer 1 runs with its track and holds
// element 1; the thinking clouds' also hold the cloud's cube (resource 0) at kCharaThinkAt.
void AddCharaMainEffects(wzbank::Drive* drive)
{
    const AnimResourceDesc cube = CubeResource(0, kCharaThinkColour, kCharaThinkSize);
    AnimNodeDesc cloud = AnimDesc_Node(2, 0, {AnimDesc_Motion(-1, {CharaPlaceModule(kCharaThinkAt)})});
    cloud.resources[0] = {0};
    std::vector<const char*> names;
    std::vector<std::vector<AnimLayerDesc>> scenes;
    for (int32_t id = 0; id < CHR_EFFECT_IDS; id++) {
        if (chreffect::ModelOf(id) != 0) {
            continue;
        }
        std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
        if (std::find(std::begin(kCharaThinkEffects), std::end(kCharaThinkEffects), id) !=
            std::end(kCharaThinkEffects)) {
            nodes.push_back(cloud);
        }
        names.push_back(chreffect::kScenes[id]);
        scenes.push_back({AnimDesc_Layer(1, 1, nodes)});
    }
    QuizStageOptions options;
    options.length = kCharaEffectLength;
    AddQuizSceneSet(drive, chreffect::kModels[0].bank, chreffect::kModels[0].name, names, scenes, {cube}, options);
}

// The mask model's scenes: each seat's layer holds element 1; those of the CPU seats 1-3 also the
// mask's cube (resource 0) at the seat's four-player place, above its plate.
void AddCharaMasks(wzbank::Drive* drive, const QuizSceneRow& row, const QuizStageOptions& options)
{
    std::vector<AnimLayerDesc> layers;
    for (int32_t id : row.layers) {
        std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
        const int32_t seat = id - 1;
        if (seat >= 1 && seat <= 3) {
            const float* at = kCharaFourSeatAt[seat];
            const float place[3] = {at[0], at[1] + kCharaMaskLift, at[2] + kCharaMaskNear};
            AnimNodeDesc mask = AnimDesc_Node(2, 0, {AnimDesc_Motion(-1, {CharaPlaceModule(place)})});
            mask.resources[0] = {0};
            nodes.push_back(mask);
        }
        layers.push_back(AnimDesc_Layer(id, 0, nodes));
    }
    AddQuizSceneLayers(drive, row.bank, row.name, row.scenes, layers,
                       {CubeResource(0, kCharaMaskColour, kCharaMaskSize)}, options);
}

// The player icon's scene: the quad of the name tag, its texture a slot left to the program
// (resource 0, referenced by number only).
void AddCharaIcon(wzbank::Drive* drive, const QuizSceneRow& row, const QuizStageOptions& options)
{
    AnimModuleDesc white = AnimDesc_Module(200, 0.0f, -1.0f); // untinted and opaque (a quad's colour starts clear)
    white.params = AnimParamWords({1.0f, 1.0f, 1.0f, 1.0f, 0, 0});
    // Above the track's place (apply mode 1: added to it), not at a place of the world.
    AnimNodeDesc icon = AnimDesc_Node(1, 8, {AnimDesc_Motion(-1, {CharaPlaceModule(kCharaIconAt, 1), white})});
    icon.resources[0] = {0};
    icon.rec.halfWidth = kCharaIconHalf[0];
    // A quad's top corners take v 0, but a render target's rows run upwards (its picture's top is
    // v 1): the quad stands on its head, so that the name reads upright.
    icon.rec.halfHeight = -kCharaIconHalf[1];
    // The plate behind it (resource 1), a little larger: the name's dark letters on a transparent
    // tag show against it.
    AnimNodeDesc plate = AnimDesc_Node(2, 0, {AnimDesc_Motion(-1, {CharaPlaceModule(kCharaIconAt, 1)})});
    plate.resources[0] = {1};
    const float lo[3] = {-kCharaIconPlateHalf[0], -kCharaIconPlateHalf[1], -0.6f};
    const float hi[3] = {kCharaIconPlateHalf[0], kCharaIconPlateHalf[1], -0.4f};
    AnimResourceDesc slot;
    std::memcpy(slot.kind, "DDS ", 4);
    slot.flags = 0x40;
    AddQuizSceneLayers(drive, row.bank, row.name, row.scenes, {AnimDesc_Layer(1, 1, {plate, icon})},
                       {slot, CharaBoxResource(1, kCharaIconPlateColour, lo, hi)}, options);
}

} // namespace

void AddCharaEffects(wzbank::Drive* drive)
{
    AddCharaMainEffects(drive);
    // Each model's scenes in the order of the ids that play them; the cover gestures play scene 0,
    // named as their model. Every scene's layer 1 runs with its track; the mask's four layers 1-4
    // (one per seat) wait until the effect shows one.
    std::vector<QuizSceneRow> rows, mask, icon;
    static std::string coverNames[16];
    for (int32_t m = 1; m < 24; m++) {
        QuizSceneRow row{nullptr, nullptr, {}, {1}};
        if (m < 8) {
            row.bank = chreffect::kModels[m].bank;
            row.name = chreffect::kModels[m].name;
            for (int32_t id = 0; id < CHR_EFFECT_IDS; id++) {
                if (chreffect::ModelOf(id) == m) {
                    row.scenes.push_back(chreffect::kScenes[id]);
                }
            }
        } else {
            coverNames[m - 8] = std::string(chreffect::kCoverStem) + chreffect::kCoverEnds[m - 8];
            row.bank = CHR_EFFECT_MALE_BANK;
            row.name = coverNames[m - 8].c_str();
            row.scenes.push_back(row.name);
        }
        if (m == kCharaMaskEffect) {
            row.layers = {1, 2, 3, 4};
            mask.push_back(row);
        } else if (m == kCharaIconEffect) {
            icon.push_back(row);
        } else {
            rows.push_back(row);
        }
    }
    QuizStageOptions options;
    options.length = kCharaEffectLength;
    AddCharaMasks(drive, mask.front(), options);
    QuizStageOptions held = options;
    held.length = -1.0f; // the icon stays until the round's end stops it (-3)
    AddCharaIcon(drive, icon.front(), held);
    options.layerFlags = 1;
    AddQuizSceneRows(drive, rows, options);
}

void AddCharaFourSeatScene(wzbank::Drive* drive, const char* bank, const char* name, const std::vector<int32_t>& layers,
                           const QuizStageOptions& options)
{
    // Resource 0 the avatars' wait motion, 1 the reply's cube, 2 the set's camera.
    std::vector<AnimLayerDesc> scene;
    for (int32_t id : layers) {
        std::vector<AnimNodeDesc> nodes;
        if (id >= 1 && id <= 8) {
            const int32_t seat = (id - 1) / 2;
            const float* at = kCharaFourSeatAt[seat];
            const float reply[3] = {at[0] + kCharaTouchReplyAt[0], at[1] + kCharaTouchReplyAt[1],
                                    at[2] + kCharaTouchReplyAt[2]};
            AnimNodeDesc value = AnimDesc_Node(1, 0,
                                               {AnimDesc_Motion(0, {CharaPlaceModule(kAway)}),
                                                AnimDesc_Motion(kCharaTouchReplyMotion, {CharaPlaceModule(reply)})});
            value.resources[0] = {1};
            nodes.push_back(value);
            nodes.push_back(CharaAvatarNode(seat, at, 0));
        } else {
            nodes.push_back(AnimDesc_Node(1, 8, {}));
            // The main layers (the general view and the views the quiz switches to) each hold the
            // set's camera (resource 2), so it stands whichever of them runs.
            nodes.push_back(QuizCameraNode(2, 2));
        }
        scene.push_back(AnimDesc_Layer(id, 0, nodes));
    }
    AnimResourceDesc camera = QuizCameraResource(kFourQuizCameraEye, kFourQuizCameraTarget);
    camera.id = 2;
    AddQuizSceneLayers(
        drive, bank, name, scene,
        {CharaWaitMotionResource(0), CubeResource(1, kCharaTouchReplyColour, kCharaTouchReplySize), camera}, options);
}

QuizPack::TouchGroup ChrTrunkTouchGroup()
{
    QuizPack::TouchGroup g{kChrTrunkGroup, {}};
    const int32_t band = (kCharaTrunkTouchBottom - kCharaTrunkTouchTop + 1) / 4;
    for (int32_t seat = 0; seat < 2; ++seat) {
        for (int32_t id = 0; id < 4; ++id) {
            const int32_t top = kCharaTrunkTouchTop + id * band;
            g.rects.push_back({seat == 0 ? "touch" : "touch_2p", uint32_t(id), 0, kCharaTrunkTouchLeft[seat], top,
                               kCharaTrunkTouchRight[seat], id == 3 ? kCharaTrunkTouchBottom : top + band - 1});
        }
    }
    return g;
}

} // namespace wzdev
