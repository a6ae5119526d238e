// charadata.h -- the avatars' development data: the base banks "zpm00_V2" and "zpw00_V2" (the male
// and female bodies, the shadow and the wait motion "qz_wait_01_m") and the costume part files of
// the costume folders (model chunk files of coloured boxes with the parts' skeletons, packed texture
// sets), all made here
//
//   wzbank::Drive d; wzdev::AddCharaBanks(&d);
//   for (auto& [name, bytes] : wzdev::CharaCostumeFiles()) write(costumeDir + name, bytes);
//   write(dir + name, wzdev::CharaPartFile(name));   // any part file name of the avatars
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/anim/animwriter.h"
#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// Skeleton sizes: the base body, and the parts by their folder tails.
constexpr int32_t kCharaBaseNodes = 56;
constexpr int32_t kCharaCostumeNodes = 54;
constexpr int32_t kCharaHeadNodes = 8;
constexpr int32_t kCharaFaceNodes = 8 + 35; // the eight bones, then one node per mouth shape
constexpr int32_t kCharaHandNodes = 43;
constexpr int32_t kCharaGlassNodes = 2;
// The wait motion: 60 frames; the feet step apart and back, the mouth control node walks the
// first row of mouths.
constexpr float kCharaWaitLength = 60.0f;

// The face's and the hands' colour (0xAARRGGBB); the hands, drawn last over the same box, are what a
// seat's picture shows of an avatar.
constexpr uint32_t kCharaSkinColour = 0xFFF0C8A0u;

void AddCharaBanks(wzbank::Drive* drive);
// The 24 effect models of the character effects (scene pairs into "zpm00_V2" and "zpw00_V2",
// every scene kCharaEffectLength frames); AddCharaBanks adds them.
constexpr float kCharaEffectLength = 120.0f;
constexpr int32_t kCharaMaskEffect = 2; // the model whose layers wait for their seat
// The answering player's thinking clouds (ids kCharaThinkEffects: "think", "think_hurry"): a cube
// kCharaThinkSize wide of kCharaThinkColour, kCharaThinkAt from the track's place (its seat avatar's
// place), above the head. In the match (the buzzer's answer) the cloud stands in the window's
// middle, about x 474-549 from y 204, the answer board over its lower part from y 250: the seat's
// draw layer shows the avatar's place there, while the avatar itself stands at the window's edge
// through its seat's composite.
constexpr int32_t kCharaThinkEffects[] = {14, 15};
constexpr float kCharaThinkAt[3] = {0.0f, 21.0f, 0.0f};
constexpr float kCharaThinkSize = 6.0f;
constexpr uint32_t kCharaThinkColour = 0xFF9060F0u;
// The masks (effect 69, model kCharaMaskEffect): the layers of the CPU seats 1-3 (2-4) hold a cube
// kCharaMaskSize wide of kCharaMaskColour at kCharaFourSeatAt[seat], raised by kCharaMaskLift and
// kCharaMaskNear nearer the camera; the mask track stands at its layer's place, not at the avatar.
// Seat 0's layer shows nothing (the own seat, whose scripted miss the tutorials play). The
// four-seat quizzes play masks at their judges and from the miss flags of CKachikoshiSubMgr (which
// only they set); the two-player quiz camera plays seat 0's or 1's at a penalty of the buzzer quiz
// (its association and visual kinds), so a two-player rival's penalty there shows seat 1's cube
// too. Under the four-player set's camera (quizstagedata.h: the camera draw layer 49 starts with,
// at (0, 1, 10) looking at the origin, 45 degrees, moved as the places are), the cubes stand about kCharaFourMaskAt,
// 28 pixels wide, over the lower half of the seat's four-player avatar above its plate: below the
// CPUs' table items (to y 496), above the answer choices' labels (from y 550), clear of the answer
// column in the middle. (Under the two-player quiz camera, kQuizCameraEye, they would be some 19
// pixels wide.)
// The four-player set moves its camera by kFourQuizCameraShift (quizstagedata.h): the places
// move with it, so that they show where they showed under the starting camera.
constexpr float kCharaFourSeatY = -36.67f + kFourQuizCameraShift[1],
                kCharaFourSeatZ = -120.0f + kFourQuizCameraShift[2];
constexpr float kCharaFourSeatAt[4][3] = {{-55.13f, kCharaFourSeatY, kCharaFourSeatZ},
                                          {-29.0f, kCharaFourSeatY, kCharaFourSeatZ},
                                          {29.0f, kCharaFourSeatY, kCharaFourSeatZ},
                                          {55.13f, kCharaFourSeatY, kCharaFourSeatZ}};
constexpr float kCharaMaskLift = 5.0f, kCharaMaskNear = 2.0f, kCharaMaskSize = 4.0f;
constexpr uint32_t kCharaMaskColour = 0xFF40F040u;
constexpr int32_t kCharaFourMaskAt[4][2] = {{124, 524}, {308, 524}, {718, 524}, {903, 524}};
// The player icon (effect 70, model kCharaIconEffect): its layer 1 holds a quad kCharaIconHalf
// half wide and high (the name tag's 384 x 64 in its proportions), kCharaIconAt from the track's
// place (seat 0's avatar), above the head, upside down (a render target's picture runs upwards);
// its texture (resource 0) is a slot the data leaves to the program, which gives it draw layer
// 24's target, where the own player's name is printed. Its scene is endless: the icon shows until
// the round's end stops it.
constexpr int32_t kCharaIconEffect = 3;
constexpr float kCharaIconAt[3] = {0.0f, 18.0f, 0.0f};
constexpr float kCharaIconHalf[2] = {9.0f, 1.5f};
// Behind the quad, a plate of kCharaIconPlateColour kCharaIconPlateHalf half wide and high.
constexpr float kCharaIconPlateHalf[2] = {9.5f, 2.0f};
constexpr uint32_t kCharaIconPlateColour = 0xFFF0A0F0u;
// In the four-player quiz (seat 0's avatar at kCharaFourSeatAt[0], draw layer 49's camera as for
// the masks) the plate stands about kCharaFourIconPlate (x0, y0, x1, y1 on the window), 136 x 27
// pixels above the head of seat 0's avatar.
constexpr int32_t kCharaFourIconPlate[4] = {56, 417, 192, 443};
void AddCharaEffects(wzbank::Drive* drive);
// The four-player quiz's set scene ("quiz_common_singles", "camera_qz_4p"; its layers as given):
// each seat's layers (1 + 2 x seat male, 2 + 2 x seat female) stand the seat's avatar at
// kCharaFourSeatAt[seat], and their element 1 shows the seat's touch reply (the seat motion
// kCharaTouchReplyMotion the character touch asks for when a player touches that avatar): a cube
// kCharaTouchReplySize wide of kCharaTouchReplyColour beside the avatar (kCharaTouchReplyAt from
// its place), out of sight before. Under the set's camera (kFourQuizCameraEye, the starting camera
// of draw layer 49 moved as the places are), the avatars' boxes
// stand on the window's dark ground between the stage and the seats' plates, above each seat's
// plate, clear of the answer choices' column in the middle (kCharaFourSeatBox: left, top, right,
// bottom; their touch boxes the same); the replies' cubes about kCharaFourReplyAt, 20 pixels wide.
constexpr int32_t kCharaFourSeatBox[4][4] = {
    {107, 445, 149, 555}, {289, 445, 331, 555}, {693, 445, 735, 555}, {875, 445, 917, 555}};
constexpr int32_t kCharaTouchReplyMotion = 9901;
constexpr float kCharaTouchReplyAt[3] = {6.0f, 6.0f, 0.0f};
constexpr float kCharaTouchReplySize = 3.0f;
constexpr uint32_t kCharaTouchReplyColour = 0xFFF040F0u;
constexpr int32_t kCharaFourReplyAt[4][2] = {{168, 514}, {351, 514}, {757, 514}, {940, 514}};
void AddCharaFourSeatScene(wzbank::Drive* drive, const char* bank, const char* name, const std::vector<int32_t>& layers,
                           const QuizStageOptions& options);
// The survival battle's thirteen reaction scenes (into "survival_battle", layer 1 running with the
// track, kCharaSurvivalLength frames each); AddCharaBanks adds them. Each scene's layer holds its
// kind's mark: a cube kCharaSurvivalMarkSize wide at kCharaSurvivalMarkAt from the track's place
// (its seat avatar's), the surprise's, the reliefs' and the falls' each of its own colour. In the
// survival battle the reactions draw on draw layer 49, whose view the cube fills: the mark's colour
// stands behind the quiz screen's panels over the whole window while the reaction plays.
constexpr float kCharaSurvivalLength = 120.0f;
// The mark stands moved as the four-player set's camera is (kFourQuizCameraShift), so that it fills
// that camera's view as it filled the starting camera's.
constexpr float kCharaSurvivalMarkAt[3] = {kFourQuizCameraShift[0], kFourQuizCameraShift[1], kFourQuizCameraShift[2]};
constexpr float kCharaSurvivalMarkSize = 8.0f;
constexpr uint32_t kCharaSurpriseColour = 0xFF30E0C0u, kCharaReliefColour = 0xFFE0E020u, kCharaFallColour = 0xFFE03070u;
// The mark's colour of a reaction index (chrsurvival.h): 1 the surprise, 3-8 the reliefs, 9-14
// the falls, 0 for the indexes without a scene.
constexpr uint32_t CharaSurvivalMarkColour(int32_t index)
{
    return index == 1                  ? kCharaSurpriseColour
           : index >= 3 && index <= 8  ? kCharaReliefColour
           : index >= 9 && index <= 14 ? kCharaFallColour
                                       : 0u;
}
void AddCharaSurvivalScenes(wzbank::Drive* drive);
// The character trunk's two scenes "camera_select" and "camera_select_2P" (into "camera_select",
// layers 1, 2, 4, 6 and 7 off until started, endless); AddCharaBanks adds them. In "camera_select"
// the reaction layers 1, 2 and 4 stand seat 0's and seat 1's avatars at kCharaTrunkAt while the
// character select's choice is open (momenta kChrTrunkChoosing), out of sight for every other
// momentum. Under draw layer 49's camera as the program starts it (at (0, 1, 10), looking at the
// origin, 45 degrees) the two stand at the window's left and right edges, where the match's quiz
// camera stands the seats' avatars too.
constexpr float kCharaTrunkAt[2][3] = {{-33.0f, -16.0f, -60.0f}, {33.0f, -16.0f, -60.0f}};
constexpr int32_t kChrTrunkChoosing[] = {10, 11, 12, 14};
void AddCharaTrunkScenes(wzbank::Drive* drive);
// The trunk's touch areas (src/displays/chara/chrtrunk.h): "touch" over seat 0's avatar, "touch_2p"
// over seat 1's, where the window shows them (the left and right edges, kCharaTrunkTouchTop to
// kCharaTrunkTouchBottom): ids 0 to 3 its bands from the head down.
constexpr char kChrTrunkGroup[] = "modeselect/chrtrunk";
constexpr int32_t kCharaTrunkTouchLeft[2] = {0, 921}, kCharaTrunkTouchRight[2] = {105, 1023};
constexpr int32_t kCharaTrunkTouchTop = 240, kCharaTrunkTouchBottom = 600;
QuizPack::TouchGroup ChrTrunkTouchGroup();

// A model chunk file: a box of the colour (0xAARRGGBB) on node 0 of a skeleton of nodes nodes (the
// base's feet, head and mouth nodes placed where the avatar code looks for them).
std::vector<uint8_t> CharaBoxModel(int32_t nodes, uint32_t colour);
// The same with the box's corners (lo, hi) given.
std::vector<uint8_t> CharaBoxModel(int32_t nodes, uint32_t colour, const float lo[3], const float hi[3]);
// The same as a model resource of a scene ("JCIF", the id given).
AnimResourceDesc CharaBoxResource(uint32_t id, uint32_t colour, const float lo[3], const float hi[3]);
// The avatars' shadow: a flat, translucent black plate on the ground (one node), 8 wide and 4 deep.
std::vector<uint8_t> CharaShadowModel();
// A packed texture set (64-bit length, zlib stream of a 16 x 16 image of the colour).
std::vector<uint8_t> CharaPackedTexture(uint32_t colour);
// The motion chunk file of the wait motion.
std::vector<uint8_t> CharaWaitMotion();
// The file of an avatar part name ("<folder>/<file>.lno" a model, ".ddmz" a texture set), its
// skeleton chosen by the folder's tail (_body, _at, _kao, _te, _meg); empty for another name.
std::vector<uint8_t> CharaPartFile(const std::string& name);
// The avatars' places in the scenes that show them: a model node (element kCharaAvatarElement) of
// the wait motion (resource resource of the scene) standing at the place, its seat avatar module
// naming the seat. The scenes' element 1 takes the displays' values and is left alone.
constexpr int32_t kCharaAvatarElement = 2;
AnimNodeDesc CharaAvatarNode(int32_t seat, const float at[3], int32_t resource);
// A node's place: a swing of no width sets it (type 6, apply mode 2: a place of the world), or with
// apply mode 1 moves it by that much from its parent's place.
AnimModuleDesc CharaPlaceModule(const float at[3], int32_t apply = 2);
// The same as a scene's element 1, by its value: at the place for a value of shown, out of sight
// for a value of away and in a new instance (a value without a motion keeps the motion it has).
AnimNodeDesc CharaAvatarValueNode(int32_t seat, const float at[3], int32_t resource, const std::vector<int32_t>& shown,
                                  const std::vector<int32_t>& away);
AnimResourceDesc CharaWaitMotionResource(uint32_t id);
// The versus intro's seat scenes (the default's and the CPU's "ranker_cpu" pair, one scene): each
// seat's outro layers (11-14: the character layers 1-4 + 10, male then female, seat 0 then 1) hold
// the seat's avatar at kCharaVsSeatAt[seat] under the intro's seat camera (left and right of the
// names and the mark); layer 6 and the character layers hold element 1 alone. Tests write them into
// a costume folder; the program's costume folder holds them (wzdevbanks).
constexpr float kCharaVsSeatAt[2][3] = {{-52.0f, 0.0f, -60.0f}, {52.0f, 0.0f, -60.0f}};
// The character layers 1-4 run only in the league VS's character models (the intro keeps them
// suspended): element 1 at 1 stands a square of kCharaVsModelMarkCell, kCharaVsModelMarkSize
// pixels wide, at layer l's window place (kCharaVsModelMarkX[l - 1], kCharaVsModelMarkY) under the
// versus intro's seat camera; out of sight at 0. The own seat's boy's and girl's stand below its
// name and avatar at the window's left edge, the rival's at the right edge, clear of the genre
// select's window that comes over the middle.
constexpr int32_t kCharaVsModelMarkCell = 13;
constexpr float kCharaVsModelMarkSize = 36.0f, kCharaVsModelMarkY = 480.0f;
constexpr float kCharaVsModelMarkX[4] = {60.0f, 150.0f, 884.0f, 974.0f};
std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaSeatSceneFiles();
// The King of Kings' scene ("default/Ranking_default.vbd/.vbr", the costume folder): layers 1 and 2
// (male, female: the King's sex starts one) hold seat 0's avatar at kCharaKingAt, layer 10 element
// 1 alone. Under the King's camera (at (0, 9, 0), looking at (0, 10, 10), 65 degrees: +x is the
// window's left) the avatar stands left of the title's panel in the window's middle, about x 250
// and y 340-500 (kKingAvatarBox).
constexpr float kCharaKingAt[3] = {26.0f, 3.0f, 60.0f};
constexpr int32_t kKingAvatarBox[4] = {170, 300, 330, 540}; // left, top, right, bottom
std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaKingSceneFiles();
// The versus result's finishing scene of the shown player ("default/vs_rst_default.vbd/.vbr", the
// costume folder): the subject's, the loser's and the face layers the result starts (1-4, 5, 7, 10,
// 20, 70, 80, 101, 102, 201, 202) with element 1 alone and nothing drawn, so that the result's scene
// loads once and the versus result goes on at once (without it the result asked for the files every
// frame and waited out its 600 frames).
std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaVsResultSceneFiles();
// The accessory preview's training scene of the development catalogue's accessory with a preview
// ("acc_star/Training_acc_star.vbd/.vbr"): layers 1 and 2 (male, female) hold seat 0's avatar at
// kCharaPreviewAt and the accessory's item (a character part node of its file id,
// kCharaPreviewItemFile, in item set 0) at kCharaPreviewItemAt, layers 11 and 12 element 1 alone.
// With them the item's model and texture ("it_acc_star/it_acc_star.lno", "..._c01.ddmz": a cube
// kCharaPreviewItemSize wide of kCharaPreviewItemColour), which the accessory's first pose names.
constexpr char kCharaPreviewAccessory[] = "acc_star";
constexpr int32_t kCharaPreviewAccessoryId = 2001;
// Both stand under the training room's camera, which the preview is seen through (at (0, 9, 0),
// looking at (0, 10, 10), 65 degrees: +x is the window's left): the avatar in the window's middle,
// under the costume select's base (which covers the window's middle), the item below the base: its
// cube, seen from above, fills about x 276-324, y 690-759 of the window.
constexpr float kCharaPreviewAt[3] = {0.0f, 3.0f, 60.0f};
constexpr int32_t kCharaPreviewItemFile = 2;
constexpr float kCharaPreviewItemAt[3] = {17.6f, -15.0f, 52.65f};
constexpr float kCharaPreviewItemSize = 4.0f;
constexpr uint32_t kCharaPreviewItemColour = 0xFF30D0E0u;
std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaAccessoryPreviewFiles();
// The parts of the development catalogue's default boy and girl and of the CPU opponents, as the
// costume folder holds them.
std::vector<std::string> CharaCostumeNames();
std::vector<std::pair<std::string, std::vector<uint8_t>>> CharaCostumeFiles();

} // namespace wzdev
