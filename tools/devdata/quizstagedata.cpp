// quizstagedata.cpp -- the quiz screen's scene and sprite banks and the event stage's files
#include "tools/devdata/quizstagedata.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/anim/animwriter.h"
#include "tools/dds/ddswriter.h"
#include "tools/devdata/captions.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/tabledata.h"
#include "tools/jcif/jcifwriter.h"

namespace wzdev {

namespace {

using SceneRow = QuizSceneRow;

// The loop in AddQuizStageBanks turns each id into one layer of "camera_qz". Ids 1 to 4 gain an
// avatar and id 6 (kQuizCameraLayer) gains the camera node, so without 6 the scene would hold no
// camera.
const std::vector<int32_t> kCamQz = {0, 1, 2, 3, 4, 6, 100, 101, 102, 110, 111, 112, 130};
// Shared by the four-player set and the doubles set. It must keep 10, the doubles set's camera
// layer.
const std::vector<int32_t> kSet = {1,  2,  3,  4,  5,  6,  7,  8,   10,  11,  12, 13,
                                   14, 15, 16, 17, 18, 19, 20, 101, 102, 103, 104};
// One row is one data set: bank, data set name, scene names, layer ids. The two "league_vs_judge"
// rows go into the same bank, and each numbers its scenes from 0 again. The data set name need not
// be one of its scenes, as "camera_vs_rst" in the last row shows.
const std::vector<SceneRow> kScenes = {
    {"vs_event_result", "camera_taikai_vs_rst", {"camera_taikai_vs_rst"}, {1, 2, 3, 4, 5, 17, 100, 300}},
    {"quiz_hayaoshi",
     "camera_hayaoshi_jibun",
     {"camera_hayaoshi_jibun", "camera_hayaoshi_aite", "camera_hayaoshi_ita"},
     {1, 2, 6}},
    {"quiz_common", "camera_bunkatu_ita", {"camera_bunkatu_ita"}, {1}},
    {"quiz_tsumikasane", "camera_tumikasane", {"camera_tumikasane"}, {1, 2, 3, 4, 100}},
    {"quiz_chickenrace", "camera_qz_chikin", {"camera_qz_chikin"}, {1, 2, 3, 4, 100}},
    {"league_vs_judge", "league_vs_judge", {"league_vs_judge"}, {1, 2}},
    {"league_vs_judge", "league_vs_rst", {"league_vs_rst"}, {1, 2, 80, 101, 102, 201, 202}},
    {"vs_result_vb",
     "camera_vs_rst",
     {"camera_vs_rst_2d", "vs_rst_lose_cry", "camera_vs_rst_lose"},
     {1, 3, 4, 10, 20, 70, 102, 202}},
};
// The same five layers serve each of the stage scenes. They are built with flags 0, since
// options.layerFlags is not passed for them.
const std::vector<int32_t> kStageLayers = {20, 200, 201, 202, 203};

// The sprites of the buzzer displays: the buzzer quiz's common display, the answering banner (the
// buzzer panel, which says to press the buzzer), the turn marks and the second-chance arrows.
const std::vector<QuizSpriteAnim> kSprites = {
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Batsu_Pos", 3, kQuizSpriteNumber, 4, 512, 150, 600,
     64},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Batsu_Big_Pos", 3, kQuizSpriteSmallPoint, 5, 512,
     300, 600, 200},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Kaitou", 3, kQuizSpritePlain, 6, 512, 384, 256, 64},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Sikkaku", 3, kQuizSpritePlain, 7, 512, 384, 256,
     64},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Penalty", 5, kQuizSpriteSmallPoint, 8, 300, 300,
     128, 64},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Penalty_Small", 5, kQuizSpriteSmallPoint, 9, 300,
     300, 64, 32},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_RivalPenalty", 5, kQuizSpriteSmallPoint, 10, 724,
     300, 64, 32},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Batsu_Big", 3, kQuizSpritePlain, 11, 0, 0, 96, 96},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_Batsu", 3, kQuizSpritePlain, 12, 0, 0, 32, 32},
    {"quiz_disp", "Wz_Quiz_HayaoshiCommon", "Wz_Quiz_HayaoshiCommon_ButtonIcon", 4, kQuizSpritePlain, 13, 0, 0, 32, 32},
    {"quiz_disp", "Wz_Quiz_Hayaoshi", "Quiz_Hayaoshi_Hayaoshi", 3, kQuizSpritePlain, 14, kQuizBuzzerPanelX,
     kQuizBuzzerPanelY, kQuizBuzzerPanelW, kQuizBuzzerPanelH},
    // the buzzer quiz's own buzzer panel (its layout row's bank)
    {"quiz_hayaoshi", "Wz_Quiz_Hayaoshi", "Quiz_Hayaoshi_Hayaoshi", 3, kQuizSpritePlain, 14, kQuizBuzzerPanelX,
     kQuizBuzzerPanelY, kQuizBuzzerPanelW, kQuizBuzzerPanelH},
    {"quiz_disp", "Wz_Quiz_WormEatenTurn", "Wz_Quiz_WormEatenTurn_MyTurn", 5, kQuizSpritePlain, 12, 200, 200, 128, 48},
    {"quiz_disp", "Wz_Quiz_WormEatenTurn", "Wz_Quiz_WormEatenTurn_RivalTurn", 5, kQuizSpritePlain, 13, 824, 200, 128,
     48},
    {"quiz_common", "Wz_Quiz_2ndChance", "Quiz_2ndChance_LtoR", 3, kQuizSpritePlain, 14, 512, 384, 512, 64},
    {"quiz_common", "Wz_Quiz_2ndChance", "Quiz_2ndChance_RtoL", 3, kQuizSpritePlain, 15, 512, 384, 512, 64},
};

// The header's two size words: a model object copies their sum.
std::vector<uint8_t> Sized(std::vector<uint8_t> b)
{
    const uint32_t size = uint32_t(b.size());
    // The word at byte 4 is cleared and the one at byte 8 takes the whole buffer's size, so a
    // buffer of 0x200 bytes gives 0 + 0x200 and the sum is its length. The buffer must hold at
    // least these 12 bytes.
    std::memset(&b[4], 0, 4);
    std::memcpy(&b[8], &size, 4);
    return b;
}

// The lookup goes by scene name, not by data set name, so scenes of one set can run for different
// lengths. A name without an entry gets the general length.
float LengthOf(const char* scene, const QuizStageOptions& o)
{
    const auto it = o.lengths.find(scene);
    return it != o.lengths.end() ? it->second : o.length;
}

// Returns the drive's own entry, made on first use. Asking again for the same name gives the same
// bank, which lets several rows and calls add to one bank in turn.
wzbank::Bank& BankOf(wzbank::Drive* drive, const std::string& name)
{
    for (wzbank::Bank& b : drive->banks) {
        if (b.name == name) {
            return b;
        }
    }
    return drive->AddBank(name, 0);
}

// A data set of the scenes, scene i with the layers layers[i] given whole.
std::vector<uint8_t> SceneSet(const std::vector<std::vector<AnimLayerDesc>>& layers, const std::vector<float>& lengths)
{
    // The number of lengths decides the number of scenes. layers is indexed without a check, so it
    // needs at least as many entries as lengths.
    AnimDataDesc d;
    for (size_t i = 0; i < lengths.size(); i++) {
        d.scenes.push_back(AnimDesc_Scene(0.0f, lengths[i], layers[i]));
    }
    return Sized(AnimScene_Build(d));
}
// A data set of the scenes, each with the layers given whole.
std::vector<uint8_t> SceneSet(const std::vector<AnimLayerDesc>& layers, const std::vector<float>& lengths)
{
    return SceneSet(std::vector<std::vector<AnimLayerDesc>>(lengths.size(), layers), lengths);
}

// A data set of the scenes, each with the layers (every one holding element 1, with the flags: 0
// off until a display starts it).
std::vector<uint8_t> SceneSet(const std::vector<int32_t>& layers, const std::vector<float>& lengths, uint32_t flags = 0)
{
    std::vector<AnimLayerDesc> ls;
    for (int32_t id : layers) {
        ls.push_back(AnimDesc_Layer(id, flags, {AnimDesc_Node(1, 8, {})}));
    }
    return SceneSet(ls, lengths);
}

// Writes the two halves of a scene under matching names, such as "stage03/VBD/map_stage03" and
// "stage03/VBR/map_stage03". The resource half is written even when the list is empty. vbd must
// already have its size words set, as SceneSet does; the resources get theirs here.
void AddScenes(wzbank::Bank& bank, const std::string& name, const std::vector<uint8_t>& vbd,
               const std::vector<AnimResourceDesc>& resources = {})
{
    bank.Add(bank.name + "/VBD/" + name, "VBDA", vbd);
    bank.Add(bank.name + "/VBR/" + name, "VBRS", Sized(AnimResources_Build(resources)));
}

} // namespace

// Defined outside the unnamed namespace because the header declares it extern; that declaration
// also gives the const vector external linkage.
const std::vector<int32_t> kVsResultMotionLayers = {1, 2, 3, 4, 5, 7, 80, 101, 201};

QuizScenePair QuizSceneData(const std::vector<int32_t>& layers, float length)
{
    return QuizScenesData(layers, {length});
}

// Resource numbers in the nodes count from 0 in the resources list, so the order of that list must
// match the numbers the nodes were built with.
QuizScenePair QuizSceneLayersData(const std::vector<AnimLayerDesc>& layers,
                                  const std::vector<AnimResourceDesc>& resources, float length)
{
    return {SceneSet(layers, {length}), Sized(AnimResources_Build(resources))};
}

QuizScenePair QuizSceneSetData(const std::vector<std::vector<AnimLayerDesc>>& scenes,
                               const std::vector<AnimResourceDesc>& resources)
{
    // Each scene gets length -1 (endless), so no list of lengths is needed and the set is built
    // here directly, not through SceneSet.
    AnimDataDesc d;
    for (const std::vector<AnimLayerDesc>& layers : scenes) {
        d.scenes.push_back(AnimDesc_Scene(0.0f, -1.0f, layers));
    }
    return {Sized(AnimScene_Build(d)), Sized(AnimResources_Build(resources))};
}

// An empty lengths list gives a set with no scenes. The resource half is an empty list, which
// suits layers whose nodes use no resource.
QuizScenePair QuizScenesData(const std::vector<int32_t>& layers, const std::vector<float>& lengths)
{
    return {SceneSet(layers, lengths), Sized(AnimResources_Build({}))};
}

AnimResourceDesc QuizCameraResource() { return QuizCameraResource(kQuizCameraEye, kQuizCameraTarget); }

// The field is fixed to kQuizCameraFovy, so cameras made here differ only in their eye and target.
AnimResourceDesc QuizCameraResource(const float eye[3], const float target[3])
{
    AnimResourceDesc camera;
    // kind takes four characters with no terminator, hence memcpy of exactly 4 bytes.
    std::memcpy(camera.kind, "JCIF", 4);
    const JcifFile file = JcifCamera(eye, target, kQuizCameraFovy, float(kQuizCameraFovy), 10000.0f);
    camera.data.assign(file.bytes.begin(), file.bytes.end());
    return camera;
}

float QuizCameraPixelsPerUnit()
{
    // Half the window's height over the half height the vertical field of view (16-bit angle
    // units) spans at the target's distance.
    const float half = float(kQuizCameraFovy) / 65536.0f * 3.14159265f;
    // Multiplying by pi and not 2 pi above already gives the half angle: 8192 / 65536 * pi is 22.5
    // degrees, whose tangent is 0.4142. At distance 75 the half height is 31.07 units, so a unit
    // spans 384 / 31.07, about 12.36 pixels. The distance is taken along z alone, which holds
    // while eye and target share x and y. The doubles camera stands at 68, so this figure does not
    // apply to it.
    return 384.0f / ((kQuizCameraEye[2] - kQuizCameraTarget[2]) * std::tan(half));
}

AnimNodeDesc QuizCameraNode(int32_t id, int32_t resource)
{
    // A camera node is of type 5 and has a single motion, numbered -1, with no modules.
    AnimNodeDesc camera = AnimDesc_Node(id, 5, {AnimDesc_Motion(-1, {})});
    // The camera's resource goes in slot 1, whereas the quads below put their texture in slot 0.
    camera.resources[1] = {resource};
    return camera;
}

AnimNodeDesc QuizValueSquareNode(int32_t id, float x, float y, float half, int32_t values, int32_t (*cellOf)(int32_t),
                                 int32_t white)
{
    // One motion per value, numbered by the value itself. Each carries both a place and a colour,
    // so no motion relies on what another one left behind.
    std::vector<AnimMotionDesc> motions;
    for (int32_t v = 0; v < values; ++v) {
        const int32_t cell = cellOf(v);
        // A negative cell hides the square by moving it to x 10000; at the quiz camera's 12.36
        // pixels a unit that is over 120000 pixels from the middle.
        const float at[2] = {cell < 0 ? 10000.0f : x, y};
        // A swing of no width: the square stands at its place (type 6, set absolutely).
        AnimModuleDesc place6 = AnimDesc_Module(6, 0.0f, -1.0f);
        place6.params = AnimParamWords({0.0f, at[0], at[0], at[1], at[1], 0.0f, 0.0f, 0.0f, 0, 2, 0.0f});
        // A hidden square still needs some colour, so cell 0 stands in and QuizCellColour is not
        // asked for a negative cell. The channels are then unpacked from bits 16-23, 8-15 and 0-7
        // into 0 to 1: 0xF0 becomes 240 / 255, about 0.94.
        const uint32_t c = QuizCellColour(cell < 0 ? 0 : cell);
        AnimModuleDesc colour = AnimDesc_Module(200, 0.0f, -1.0f);
        colour.params = AnimParamWords(
            {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f, 1.0f, 0, 0});
        motions.push_back(AnimDesc_Motion(v, {place6, colour}));
    }
    AnimNodeDesc node = AnimDesc_Node(id, 8, motions);
    node.resources[0] = {white}; // the texture the colour tints (a quad without one draws nothing)
    // half is half the side: the square spans 2 * half units each way.
    node.rec.halfWidth = node.rec.halfHeight = half;
    return node;
}

AnimResourceDesc QuizWhiteResource()
{
    AnimResourceDesc white;
    std::memcpy(white.kind, "DDS ", 4);
    // White all over, so the colour seen comes from the motion's colour module alone.
    white.data = DdsWriteSolid(8, 8, {0xFFFFFFFFu});
    return white;
}

// Ten nodes share the element id, so a value picks the same motion number in all of them, and at
// most one of the ten stands in sight. digitOf is called ten times per value and must give the
// same answer each time.
std::vector<AnimNodeDesc> QuizValueDigitNodes(int32_t id, float x, float y, float half, int32_t values,
                                              int32_t (*digitOf)(int32_t), int32_t firstDigit)
{
    std::vector<AnimNodeDesc> nodes;
    for (int32_t digit = 0; digit <= 9; ++digit) {
        std::vector<AnimMotionDesc> motions;
        for (int32_t v = 0; v < values; ++v) {
            // In the node of digit 7, the values whose digitOf is 7 stand at x and the others
            // stand far away. A result outside 0 to 9 matches no node, so nothing shows.
            const float at[2] = {digitOf(v) == digit ? x : 10000.0f, y};
            AnimModuleDesc place6 = AnimDesc_Module(6, 0.0f, -1.0f);
            place6.params = AnimParamWords({0.0f, at[0], at[0], at[1], at[1], 0.0f, 0.0f, 0.0f, 0, 2, 0.0f});
            AnimModuleDesc colour = AnimDesc_Module(200, 0.0f, -1.0f);
            colour.params = AnimParamWords({1.0f, 1.0f, 1.0f, 1.0f, 0, 0}); // the texture as it is
            motions.push_back(AnimDesc_Motion(v, {place6, colour}));
        }
        AnimNodeDesc node = AnimDesc_Node(id, 8, motions);
        // The digit textures must lie in a row in the resources, 0 first: with firstDigit 3, digit
        // 7 uses resource 10.
        node.resources[0] = {firstDigit + digit};
        node.rec.halfWidth = node.rec.halfHeight = half;
        nodes.push_back(node);
    }
    return nodes;
}

uint32_t QuizDigitGround(int32_t d)
{
    // At most 0x60 a channel: the white words are the only bright pixels (captions.h).
    const uint32_t c = QuizCellColour(d);
    // Opaque from the start; the loop stops before bit 24 and leaves the alpha alone.
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // Multiplied before dividing, since 0x60 / 0xF0 on its own is 0 in integers. A channel of
        // 0xF0 becomes 0x60 and one of 0x80 becomes 0x33. The limit of 0x60 holds for cell colours
        // whose channels do not exceed 0xF0.
        out |= ((((c >> shift) & 0xFF) * 0x60 / 0xF0) & 0xFF) << shift;
    }
    return out;
}

AnimResourceDesc QuizCaptionResource(const Caption& caption, int32_t w, int32_t h)
{
    const std::vector<uint32_t> px = CaptionPixels(caption, w, h);
    DdsBytes bgra;
    for (uint32_t c : px) {
        // The lowest byte goes first, so 0xFF123456 is stored as 56 34 12 FF, the byte order that
        // the format chosen below describes. Shifting keeps this the same whatever the host's byte
        // order.
        for (int shift : {0, 8, 16, 24}) {
            bgra.push_back(uint8_t(c >> shift));
        }
    }
    DdsSpec spec;
    spec.width = uint32_t(w);
    spec.height = uint32_t(h);
    spec.format = DdsMaskRow(7); // BGRA
    AnimResourceDesc r;
    std::memcpy(r.kind, "DDS ", 4);
    r.data = DdsWrite(spec, &bgra);
    return r;
}

std::vector<AnimResourceDesc> QuizDigitResources(int32_t pixels)
{
    std::vector<AnimResourceDesc> digits;
    for (int32_t d = 0; d <= 9; ++d) {
        // The scale follows the texture size, so the digit fills the same share of the plate: 64
        // pixels give scale 2. Entry d must stay digit d, because QuizValueDigitNodes adds the
        // digit to its first resource number.
        const Caption caption{std::string(1, char('0' + d)), QuizDigitGround(d), float(pixels) / 32.0f};
        digits.push_back(QuizCaptionResource(caption, pixels, pixels));
    }
    return digits;
}

void AddQuizStageBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    char bank[16], scene[32];
    for (int32_t stage = 0; stage < 15; stage++) {
        snprintf(bank, sizeof bank, "stage%02d", stage);
        snprintf(scene, sizeof scene, "map_stage%02d", stage);
        wzbank::Bank& b = BankOf(drive, bank);
        // The name is entered even when the scene is left out below, so the bank can list a scene
        // whose data it does not hold.
        b.values.push_back({scene, 0});
        if (!options.without.count(scene)) {
            AddScenes(b, scene, SceneSet(kStageLayers, {LengthOf(scene, options)}));
        }
    }
    AddQuizSceneRows(drive, kScenes, options);
    // The quiz camera's base layer places the stage's camera: from the front, the tables of both
    // seats in sight. The character layers (1, 2 the own seat's male and female, 3, 4 the rival's)
    // stand each seat's avatar beside the outer side of its table (kQuizAvatarAt).
    std::vector<AnimLayerDesc> camQz;
    for (int32_t id : kCamQz) {
        std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
        if (id == kQuizCameraLayer) {
            // Resource 0 is the camera, the first entry of the list passed with camQz further
            // down. Changing that list's order means changing this number.
            nodes.push_back(QuizCameraNode(2, 0));
        }
        if (id >= 1 && id <= 4) {
            // (id - 1) / 2 turns layers 1 and 2 into seat 0 and layers 3 and 4 into seat 1, so
            // both layers of a seat use the same place.
            nodes.push_back(CharaAvatarNode((id - 1) / 2, kQuizAvatarAt[(id - 1) / 2], 1));
        }
        // These layers have flags 0 whatever options.layerFlags says; the doubles set below does
        // take that option.
        camQz.push_back(AnimDesc_Layer(id, 0, nodes));
    }
    // The four-player quiz's set: its seats' layers stand the avatars (tools/devdata/charadata.h).
    AddCharaFourSeatScene(drive, "quiz_common_singles", "camera_qz_4p", kSet, options);
    // The doubles quiz's set: its general view holds the doubles camera (resource 0).
    std::vector<AnimLayerDesc> doublesSet;
    for (int32_t id : kSet) {
        std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
        if (id == kDoublesQuizCameraLayer) {
            nodes.push_back(QuizCameraNode(2, 0));
        }
        doublesSet.push_back(AnimDesc_Layer(id, options.layerFlags, nodes));
    }
    AddQuizSceneLayers(drive, "quiz_common_dbls_qz", "camera_qz_4p_doubles", doublesSet,
                       {QuizCameraResource(kDoublesQuizCameraEye, kDoublesQuizCameraTarget)}, options);
    AddQuizSceneLayers(drive, "common", "camera_qz", camQz, {QuizCameraResource(), CharaWaitMotionResource(1)},
                       options);
    // A copy, because options is const. The captions and lengths set next replace what the caller
    // gave for the same keys; the caller's other sprite settings pass through.
    QuizBankOptions sprites = options.sprites;
    sprites.captions["Quiz_2ndChance_LtoR"][-1] = {kQuizRightToRivalWords, kQuizRivalFigureGround};
    sprites.captions["Quiz_2ndChance_RtoL"][-1] = {kQuizRightToOwnWords, kQuizOwnFigureGround};
    // The key names no bank, and kSprites lists this sprite under both "quiz_disp" and
    // "quiz_hayaoshi".
    sprites.captions["Quiz_Hayaoshi_Hayaoshi"][-1] = {kQuizBuzzerPanelWords, kQuizOwnFigureGround};
    // Its entrance (it hides at the end) stands most of the move's 100 frames, long enough to read.
    for (const char* move : {"Quiz_2ndChance_LtoR", "Quiz_2ndChance_RtoL"}) {
        sprites.lengths[move][0] = kQuizRightMoveFrames;
    }
    AddQuizSprites(drive, kSprites.data(), kSprites.size(), sprites);
}

void AddQuizSceneRows(wzbank::Drive* drive, const std::vector<QuizSceneRow>& rows, const QuizStageOptions& options)
{
    for (const SceneRow& row : rows) {
        wzbank::Bank& b = BankOf(drive, row.bank);
        std::vector<float> lengths;
        for (size_t i = 0; i < row.scenes.size(); i++) {
            b.values.push_back({row.scenes[i], int32_t(i)});
            lengths.push_back(LengthOf(row.scenes[i], options));
        }
        // Leaving out goes by the row's name and drops the whole data set: "camera_hayaoshi_jibun"
        // removes the data of all three buzzer scenes, while "camera_hayaoshi_aite" removes
        // nothing. The names stay in the bank's values either way.
        if (!options.without.count(row.name)) {
            AddScenes(b, row.name, SceneSet(row.layers, lengths, options.layerFlags));
        }
    }
}

void AddQuizSceneLayers(wzbank::Drive* drive, const char* bank, const char* name,
                        const std::vector<AnimLayerDesc>& layers, const std::vector<AnimResourceDesc>& resources,
                        const QuizStageOptions& options)
{
    // The data set's name doubles as its only scene's name, so one string serves as the key for
    // both options.lengths and options.without.
    AddQuizSceneLayers(drive, bank, name, {name}, layers, resources, options);
}

void AddQuizSceneLayers(wzbank::Drive* drive, const char* bank, const char* name,
                        const std::vector<const char*>& scenes, const std::vector<AnimLayerDesc>& layers,
                        const std::vector<AnimResourceDesc>& resources, const QuizStageOptions& options)
{
    AddQuizSceneSet(drive, bank, name, scenes, std::vector<std::vector<AnimLayerDesc>>(scenes.size(), layers),
                    resources, options);
}

// layers needs an entry for each scene, and all scenes share the one resource list. The layers
// keep the flags they were built with; options supplies only the lengths and the omissions.
void AddQuizSceneSet(wzbank::Drive* drive, const char* bank, const char* name, const std::vector<const char*>& scenes,
                     const std::vector<std::vector<AnimLayerDesc>>& layers,
                     const std::vector<AnimResourceDesc>& resources, const QuizStageOptions& options)
{
    wzbank::Bank& b = BankOf(drive, bank);
    std::vector<float> lengths;
    for (size_t i = 0; i < scenes.size(); i++) {
        b.values.push_back({scenes[i], int32_t(i)});
        lengths.push_back(LengthOf(scenes[i], options));
    }
    if (!options.without.count(name)) {
        AddScenes(b, name, SceneSet(layers, lengths), resources);
    }
}

namespace {

// The event stage's model (kEventStageSide, kEventStageBottom).
std::vector<uint8_t> EventStageModel()
{
    // With side 28 and bottom 12, x runs from -14 to 14 and y from 12 to 40, which puts the centre
    // at y 26.
    const float x = kEventStageSide / 2.0f, y0 = kEventStageBottom, y1 = kEventStageBottom + kEventStageSide;
    // Corners go round from the lower left, counter-clockwise seen from +z, and the texture
    // coordinates follow in the same order, with 0, 0 at the lower left. Reordering one list
    // without the other would twist the picture.
    const TexturedQuad square = {
        {{-x, y0, 0.0f}, {x, y0, 0.0f}, {x, y1, 0.0f}, {-x, y1, 0.0f}}, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const float centre[3] = {0.0f, (y0 + y1) / 2.0f, 0.0f};
    return JcifBuild({TexturedQuadsObject({square}, centre, kEventStageSide)}).bytes;
}

} // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> QuizEventStageFiles()
{
    // The colour constant has only its low 24 bits set, so the alpha is added here: 0x80C0F0
    // becomes 0xFF80C0F0.
    return {{kEventStageModel, EventStageModel()},
            {kEventStageTexture, DdsWriteSolid(16, 16, {0xFF000000u | kEventStageTextureColour})}};
}

} // namespace wzdev
