// training.h -- the training of the matching wait: the course table, the player's progress while a
// scene runs, the scene (CV2Training) with its rooms and countdown, and the call interface the game
// flow drives it through (what the quiz modes ask of the running scene is displays/ingame/traininghud.h)
//
//   Training_Create(flow, TRAINING_SINGLE); Training_RequestEnd();   // the matching wait begins
//   Training_StartTimer();                  // the match is found: 300 frames on the general bar
//   if (Training_IsReady()) ...             // the end dialog is up: the cabinet is ready
//   if (Training_IsEnd()) Training_Delete(); // the progress goes back into the player data
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "screens/titlematch/trainingloop.h"

class CModelObj;
class CAnimTrack;
class CPlayerData;
class CV2Training;

constexpr int32_t TRAINING_LEVELS = 30;
constexpr int32_t TRAINING_LAST_LEVEL = 29;
constexpr int32_t TRAINING_SET_QUESTIONS = 20;
constexpr int32_t TRAINING_TIMER_FRAMES = 300;
constexpr int32_t TRAINING_COURSE_TITLE = 649;

// The form of Training_Create: 1 the pair training, anything else the single one (0 from the
// normal entry; 2 from the doubles entry once the pair is fixed, single but for its dialogs).
enum TrainingForm : int32_t { TRAINING_SINGLE = 0, TRAINING_PAIR = 1, TRAINING_PAIR_FIXED = 2 };

// Columns 0-3 of one row of the game parameters' Training_Tbl.
struct TrainingCourseRow {
    int32_t length, needed, sets, spread;
};

// The module state: lives for the whole program.
struct TrainingModule {
    CV2Training* scene = nullptr;
    int32_t mode = 0;
    TrainingCourseRow course[TRAINING_LEVELS] = {};
    CPlayerData* player = nullptr;
    int32_t level = 0;
    int32_t correct = 0;
    int32_t clearTimes = 0;
    int32_t bestRun = 0, bestRunAnnounced = 0;
    int32_t questionCount = 0;
    uint32_t pendingId = 0xFFFFFFFFu, pendingSeed = 0xFFFFFFFFu;
    int32_t needed = 0;
    int32_t clearTarget = 0;
    int32_t pairGaugeTarget = 0, pairGaugeShown = 0;
    int32_t pairCount = 0;
    int32_t storedUsed = 0;
};
TrainingModule& Training_Module();
bool Training_IsPair();
bool Training_IsRewardLocked();
// The tabs and the level-up voice are kept from a reward-locked player and from an offline game.
bool Training_IsLockedOrOffline();

// The costume part (4001 + value, item kind 2) a level gives, by the avatar's sex.
int32_t Training_CostumePart(int32_t level, int32_t female);
// The level's value of the sex's costume-part table (the level-up panel's icon frame).
int32_t Training_CostumePartIndex(int32_t level, int32_t female);
bool Training_IsOwnFemale();
// The level-up of the course (the quiz loop calls it): level + 1, the part of the new level, the
// new level's targets, written into the player record.
void Training_LevelUp();

// Single training's 3D room and pair training's (the own and the partner's avatars and the board).
struct CTrainingRoom {
    CModelObj* model = nullptr;
    CAnimTrack* track = nullptr;
    int32_t frozen = 0;
};
struct CTrainingPairRoom {
    CModelObj* model = nullptr;
    CAnimTrack* own = nullptr;
    CAnimTrack* partner = nullptr;
    CModelObj* board = nullptr;
    CAnimTrack* boardTrack = nullptr;
    int32_t frozen = 0;
    int32_t ownLayer = 1, partnerLayer = 3;
    int32_t member = 0;
};

class CV2Training : public PnTask {
public:
    explicit CV2Training(PnTask* parent);
    ~CV2Training() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // The reaction value of the avatars (Training_SetCount's effect).
    void SetReaction(int32_t value, int32_t avatar);

    CTrainingRoom m_Room;
    CTrainingPairRoom m_PairRoom;
    CTrainingQuizLoop m_Loop;
    int32_t m_iTicks = 0; // the ticker's update calls
    int32_t m_iFrames = 0;
    int32_t m_iStarted = 0;
    int32_t m_iEnded = 0;
    float m_fTimeLeft = 0.0f;
    int32_t m_iActive = 0;

private:
    void SetUp();
    void BuildRoom();
    void BuildPairRoom();
    void ReleaseRooms();
    void Countdown();
    void TakeQuizRequests();
    int32_t TakeCostumeSelectRequests();
};

// Copies the course table from the game parameters (the fallback row for a bad one); start-up.
void Training_LoadTable();
inline void TrainingTable_Load() { Training_LoadTable(); }
// 1 when a scene was made, 0 when one exists (its progress copy refreshed).
int32_t Training_Create(PnTask* parent, int32_t form);
int32_t Training_RequestEnd();
int32_t Training_StartTimer();
int32_t Training_IsReady();
int32_t Training_Delete();
// The quiz loop, or null; the tabs are refused for 30 frames after.
CTrainingQuizLoop* Training_GetQuizLoop();
CV2Training* Training_Get();
// The tabs' operations on the quiz loop (nothing without a scene).
void Training_LeaveForTab();
void Training_ReturnFromTab();
