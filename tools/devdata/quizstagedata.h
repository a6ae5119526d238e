// quizstagedata.h -- the quiz screen's 3D scenes and the buzzer displays' sprites: the stage banks
// "stage00"-"stage14", the quiz, buzzer, split, chicken-race, event-result and versus-result
// cameras, the league judge and the four-player sets, each scene with the layer ids its display
// starts (every layer one element 1, off until started) and its scenes named in the bank's
// values; the sprite layouts of "quiz_disp" and the second-chance arrows; the event stage's model
// and texture files
//
//   wzbank::Drive d; wzdev::AddQuizScreenBanks(&d); wzdev::AddQuizStageBanks(&d);   // the game's
//   wzdev::QuizStageOptions o; o.lengths["camera_qz"] = 30;                          // a test's
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/anim/animwriter.h"
#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The buzzer quiz's buzzer panel ("Quiz_Hayaoshi_Hayaoshi"), shown while the question builds up
// and nobody has pressed: its words on the own blue, across the window below the middle.
constexpr char kQuizBuzzerPanelWords[] = "早押しボタンを押してください";
constexpr float kQuizBuzzerPanelX = 512.0f, kQuizBuzzerPanelY = 508.0f, kQuizBuzzerPanelW = 480.0f,
                kQuizBuzzerPanelH = 64.0f;
// The answer right's move in the buzzer quiz (quiz_common "Wz_Quiz_2ndChance"): its plate says to
// whom the right passes, on that side's colour (the rival's LtoR, the own player's RtoL).
constexpr char kQuizRightToRivalWords[] = "解答権が相手に移ります", kQuizRightToOwnWords[] = "解答権があなたに移ります";
constexpr int32_t kQuizRightMoveFrames = 90; // the plate's entrance, after which it hides

struct QuizStageOptions {
    float length = -1.0f;                 // frames of every scene (-1: endless) unless set below
    std::map<std::string, float> lengths; // per scene name
    std::set<std::string> without;        // scenes left out of their banks
    QuizBankOptions sprites;              // the sprite layouts' clip lengths and omissions
    uint32_t layerFlags = 0;              // the scene rows' layers: 0 off until started, 1 on with the track
};

// The quiz camera's scene ("camera_qz") places the stage's camera from its base layer (6): at the
// eye, looking at the target, with the vertical field of view (16-bit angle units).
constexpr int32_t kQuizCameraLayer = 6;
constexpr float kQuizCameraEye[3] = {0.0f, 10.0f, 75.0f}, kQuizCameraTarget[3] = {0.0f, 10.0f, 0.0f};
constexpr int32_t kQuizCameraFovy = 8192;
// Where the quiz camera's scene stands the two seats' avatars (own, rival): outside the tables'
// boards and the answer panels, at the window's left and right edges.
constexpr float kQuizAvatarAt[2][3] = {{-36.0f, 0.0f, 0.0f}, {36.0f, 0.0f, 0.0f}};

// The doubles quiz's set scene ("camera_qz_4p_doubles") places its camera on its general view
// (layer 10, which the set shows from its start): the quiz camera's field, raised and a little
// nearer, so that the four podiums (the answer tables' doubles places) stand in the window's lower
// half, the strong and weak genre icons above them (doublesdata.h), the outer ones clear of the
// answer panels' column. The program's starting camera, which the scene would otherwise keep, sees
// none of them.
constexpr int32_t kDoublesQuizCameraLayer = 10;
constexpr float kDoublesQuizCameraEye[3] = {0.0f, 20.0f, 68.0f}, kDoublesQuizCameraTarget[3] = {0.0f, 20.0f, 0.0f};

// The four-player quiz's set scene ("camera_qz_4p") places its camera on each of its main layers
// (the general view, layer 10, and those the quiz switches to): the camera the program starts draw layer 49 with (at
// (0, 1, 10), looking at the origin, 45 degrees) moved back and up by kFourQuizCameraShift, its direction and field
// kept, so that the four podiums (the answer tables' four-player places) stand whole across the window's middle, their
// fronts with the monitors towards it, above the seats' avatars. The set stands its avatars and what goes with them
// moved by the same shift (charadata.h), so they show on the window where they showed under the starting camera. The
// starting camera stood inside the podiums' backs.
constexpr float kFourQuizCameraShift[3] = {0.0f, 8.35f, 48.5f};
// Draw layer 49's camera as the program starts it: its eye and target (the quiz camera's field).
constexpr float kStartCameraEye[3] = {0.0f, 1.0f, 10.0f}, kStartCameraTarget[3] = {0.0f, 0.0f, 0.0f};
constexpr float kFourQuizCameraEye[3] = {0.0f, kStartCameraEye[1] + kFourQuizCameraShift[1],
                                         kStartCameraEye[2] + kFourQuizCameraShift[2]};
constexpr float kFourQuizCameraTarget[3] = {0.0f, kFourQuizCameraShift[1], kFourQuizCameraShift[2]};

// The quiz camera as a scene resource (a JCIF camera at kQuizCameraEye looking at its target, or at
// the eye and target given, with the quiz camera's field), and how many window pixels one of its
// units spans on the plane of the target (z 0).
AnimResourceDesc QuizCameraResource();
AnimResourceDesc QuizCameraResource(const float eye[3], const float target[3]);
float QuizCameraPixelsPerUnit();
// A camera node (the scene's camera from its resource number).
AnimNodeDesc QuizCameraNode(int32_t id, int32_t resource);
// A square node that shows its element's value: value v picks motion v, which stands the square at
// (x, y) in the colour of cell cellOf(v) (QuizCellColour), or far out of sight where cellOf gives
// -1; a quad of the white texture of resource number white. Units are those of the camera the
// scene is seen through; values 0 to values - 1.
AnimNodeDesc QuizValueSquareNode(int32_t id, float x, float y, float half, int32_t values, int32_t (*cellOf)(int32_t),
                                 int32_t white);
// A white texture for such squares to tint.
AnimResourceDesc QuizWhiteResource();
// Squares that show their element's value as a digit a person reads: value v stands the square of
// digit digitOf(v) at (x, y), or none where digitOf gives -1. One node a digit (all of element id),
// each with its texture, resource number firstDigit + d (QuizDigitResources).
std::vector<AnimNodeDesc> QuizValueDigitNodes(int32_t id, float x, float y, float half, int32_t values,
                                              int32_t (*digitOf)(int32_t), int32_t firstDigit);
// A texture of a caption plate of w x h pixels (CaptionPixels), for a scene's quad.
AnimResourceDesc QuizCaptionResource(const Caption& caption, int32_t w, int32_t h);
// The textures of the digits 0-9, pixels a side: the digit white, as the printer draws it at
// scale pixels / 32, on the dark ground of its cell's colour (QuizDigitGround).
std::vector<AnimResourceDesc> QuizDigitResources(int32_t pixels);
// Digit d's ground: its cell's colour (QuizCellColour) darkened until its white words read bright.
uint32_t QuizDigitGround(int32_t d);

// The stage banks, the scene banks and the sprites (into banks the drive has, or new ones).
void AddQuizStageBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// The scenes of one data set (scene i named scenes[i] in the bank's values), each with the layers
// (every one holding element 1, off until a display starts it), written as "<bank>/VBD/<name>"
// and "<bank>/VBR/<name>" into the bank (made when the drive lacks it).
struct QuizSceneRow {
    const char* bank;
    const char* name;
    std::vector<const char*> scenes;
    std::vector<int32_t> layers;
};
void AddQuizSceneRows(wzbank::Drive* drive, const std::vector<QuizSceneRow>& rows, const QuizStageOptions& options);

// One scene named name (scene 0 of the bank's values) of the layers given whole (their nodes and
// motions) with the resources their nodes use, written as AddQuizSceneRows writes a row.
void AddQuizSceneLayers(wzbank::Drive* drive, const char* bank, const char* name,
                        const std::vector<AnimLayerDesc>& layers, const std::vector<AnimResourceDesc>& resources,
                        const QuizStageOptions& options);
// A data set of several scenes so (scene i named scenes[i] in the bank's values), each of the
// layers given whole.
void AddQuizSceneLayers(wzbank::Drive* drive, const char* bank, const char* name,
                        const std::vector<const char*>& scenes, const std::vector<AnimLayerDesc>& layers,
                        const std::vector<AnimResourceDesc>& resources, const QuizStageOptions& options);
// A data set of several scenes, scene i named scenes[i] with the layers layers[i] given whole.
void AddQuizSceneSet(wzbank::Drive* drive, const char* bank, const char* name, const std::vector<const char*>& scenes,
                     const std::vector<std::vector<AnimLayerDesc>>& layers,
                     const std::vector<AnimResourceDesc>& resources, const QuizStageOptions& options);

// The event stage's files as "fsys+" holds them: "stage/stage_event.lno" (a model chunk file)
// and "stage/stage_event.ddm" (a DDS texture, the stage's own picture).
constexpr char kEventStageModel[] = "stage/stage_event.lno";
constexpr char kEventStageTexture[] = "stage/stage_event.ddm";
constexpr uint32_t kEventStageTextureColour = 0x80C0F0u;
std::vector<std::pair<std::string, std::vector<uint8_t>>> QuizEventStageFiles();
// The model is one square of texture 0 of the set its object wears (the whole picture, 0 to 1 across
// and up), kEventStageSide across, upright in the model's frame (x across, y up, facing +z), its
// lower edge kEventStageBottom above the model's origin. Where the quiz stage stands the model
// (moved back and up, its top tilted towards the viewer), the quiz camera sees the square above
// the event's answer plates, between the two tables.
constexpr float kEventStageSide = 28.0f, kEventStageBottom = 12.0f;

// A scene pair of one scene (its data set and its resources) with these layers, as a model object
// loads it: the versus result's motion pair the character manager hands over.
struct QuizScenePair {
    std::vector<uint8_t> vbd, vbr;
};
QuizScenePair QuizSceneData(const std::vector<int32_t>& layers, float length);
// A scene pair of one scene of the layers given whole with the resources their nodes use.
QuizScenePair QuizSceneLayersData(const std::vector<AnimLayerDesc>& layers,
                                  const std::vector<AnimResourceDesc>& resources, float length);
// A data set of endless scenes, scene i with the layers scenes[i], and the resources their nodes use.
QuizScenePair QuizSceneSetData(const std::vector<std::vector<AnimLayerDesc>>& scenes,
                               const std::vector<AnimResourceDesc>& resources);
// A data set of one scene per length (scene i of the set), each with these layers.
QuizScenePair QuizScenesData(const std::vector<int32_t>& layers, const std::vector<float>& lengths);
// The layers of the versus result's motion pair.
extern const std::vector<int32_t> kVsResultMotionLayers;

} // namespace wzdev
