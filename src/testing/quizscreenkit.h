// quizscreenkit.h -- the screen kit's part for the common quiz screen: its banks written for the
// test by the development data's writer (clip lengths, missing animations and places as the test
// chooses), loaded; the display slot manager under the controller; a recorder of the display
// requests; and the steps a display test takes
//
//   wztest::ScreenEnv env;
//   wzdev::QuizBankOptions o; o.lengths["Quiz_Result_LagePoint_L"][0] = 12;
//   wztest::QuizScreen quiz(env, o);                     // banks loaded, manager made
//   quiz.Start(DSP_LAGEPOINT_L, 25);                     // the own score enters
//   env.Step(13);  quiz.Item(2, 3)->m_iDspState == 7     // and shows
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "testing/screenkit.h"
#include "tools/devdata/matchstagedata.h"
#include "tools/devdata/quiz4pdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"

namespace wztest {

// Every request given to ScrDspMgr_Request while the recorder lives (also without a manager).
using ScrDspRecorder = HookRecorder<ScrDspRequestCall, ScrDspRequestHook, ScrDspMgr_SetRequestHook>;

// The quiz screen's banks on a drive of their own, loaded when asked (for fixtures without a
// screen kit); they go with the object.
class QuizScreenBanks {
public:
    explicit QuizScreenBanks(const wzdev::QuizBankOptions& options = {}, bool load = true);
    explicit QuizScreenBanks(const wzdev::QuizStageOptions& options, bool load = true);
    ~QuizScreenBanks();
    QuizScreenBanks(const QuizScreenBanks&) = delete;
    QuizScreenBanks& operator=(const QuizScreenBanks&) = delete;

private:
    std::unique_ptr<wzbank::TestBanks> m_banks;
};

// The quiz screen's banks loaded into the screen kit, the manager under the controller with its
// groups made (two frames stepped), and the character manager beside it as the game root makes
// it (the toon renderer's preload done: no seat is built unless a test builds it).
class QuizScreen {
public:
    // load false: the banks are on the drive, not loaded (the manager then finds them missing).
    explicit QuizScreen(ScreenEnv& env, const wzdev::QuizBankOptions& options = {}, bool load = true);
    // With the 3D scenes' lengths and omissions of the test (the animation runtime started).
    QuizScreen(ScreenEnv& env, const wzdev::QuizStageOptions& options, bool load = true);
    ~QuizScreen();
    QuizScreen(const QuizScreen&) = delete;
    QuizScreen& operator=(const QuizScreen&) = delete;

    ScrDspMgr* Mgr() { return ScrDspMgr_Get(); }
    // Requests with word 0 and the position in words 1-3 (the rest 0); the manager's result.
    int32_t Start(int32_t slot, int32_t word0 = 0, float x = 0.0f, float y = 0.0f, float z = 0.0f);
    int32_t Change(int32_t slot, int32_t word0);
    int32_t Stop(int32_t slot);
    int32_t State(int32_t slot) { return ScrDspMgr_GetSlotState(slot); }
    int32_t Word(int32_t slot) { return ScrDspMgr_GetSlot(slot)[0]; }
    // Item i of the manager's fixed group g.
    CSprite* Item(int32_t group, int32_t i) { return Mgr()->Item(group, i); }
    // Frames until the slot is idle (at most limit); the frames stepped.
    int StepUntilIdle(int32_t slot, int limit = 1000);
    // The sounds played with this path so far.
    int Plays(const char* path) const;
    // A bank of the drive loaded now (the 3D scenes' banks are left to their displays).
    static void LoadBank(const char* bank);

private:
    ScreenEnv& m_env;
    bool m_ownToon = false;
};

// ---- what the tracks and the stand-ins were asked ----
// The calls of a kind on the track (layer: that layer only, -2 any).
int TrackCalls(const TrackRecorder& r, const CAnimTrack* track, int32_t kind, int32_t layer = -2);
// The layers of the calls of a kind on the track, in order; StartedLayers those started.
std::vector<int32_t> LayersOf(const TrackRecorder& r, const CAnimTrack* track, int32_t kind);
std::vector<int32_t> StartedLayers(const TrackRecorder& r, const CAnimTrack* track);
// The last value given to element 1 of the layer (-1: the calls for every layer); kNoValue none.
constexpr int32_t kNoValue = -999999;
int32_t ElementValue(const TrackRecorder& r, const CAnimTrack* track, int32_t layer);
// The calls of a stand-in function, as (a, b) pairs.
std::vector<std::pair<int32_t, int32_t>> StandInCalls(const StandInRecorder& r, const char* fn);
// The cell an element of a sprite shows (the banks' charts are 4 x 4 grids).
int32_t CellOf(const CSprite* s, int32_t element);
// The caption plate an element of a sprite shows (tools/devdata/captions.h: its words and ground),
// from the caption page of the bank's sheet; null when it shows none. Evaluated values: the sprite
// shows it once evaluated in its clip.
const wzdev::Caption* CaptionOf(const CSprite* s, const char* bank, const char* sheet, int32_t element = 0);
// Its words ("" for none).
std::string WordsOf(const CSprite* s, const char* bank, const char* sheet, int32_t element = 0);

// A one-against-one game (SHOP2P) of the test for the avatars' sexes and the rival (seat 1) the
// displays read.
class QuizGame {
public:
    QuizGame();
    ~QuizGame();
    QuizGame(const QuizGame&) = delete;
    QuizGame& operator=(const QuizGame&) = delete;
    // 1 female, on the card records of the own player and the rival.
    void SetSexes(int32_t ownFemale, int32_t rivalFemale);
    void SetLeague(int32_t league);
    void SetAccessory(int32_t own, int32_t rival);
    void SetRivalSeat(int32_t seat);

private:
    std::unique_ptr<class QuizGameImpl> m_game;
};

// A four-player game of the test (FOUR unless set) whose own member is 0, so that display
// position p is party member p (DOUBLES maps them by its pair table).
class QuizGame4P {
public:
    explicit QuizGame4P(int32_t gameType = 6);
    ~QuizGame4P();
    QuizGame4P(const QuizGame4P&) = delete;
    QuizGame4P& operator=(const QuizGame4P&) = delete;
    void SetType(int32_t gameType);
    // 1 the survival battle, 2 the special battle.
    void SetBattleType(int32_t battleType);
    // The avatar of display position 0-3 female or male, on its card record and in the character
    // manager's seat record alike.
    void SetFemale(int32_t pos, int32_t female);
    // The player of party member 0-3: its name (an active player) or no data at all (null).
    void SetMemberName(int32_t member, const char* name);

private:
    std::unique_ptr<class QuizGameImpl> m_game;
};

// The development sheets' cell (tools/devdata/quizscreendata.h: a grid of 4 x 4) as the texture
// rectangle an element shows it by.
SpriteRect QuizSheetCell(int32_t cell);
// Elements first, first + 1, ... (places ones first) of the sprite show the digits and the places
// above them none: a test failure for each place that does not.
void ExpectDigitPlaces(const CSprite& sprite, int32_t first, int32_t places, const std::vector<int32_t>& digits);

} // namespace wztest
