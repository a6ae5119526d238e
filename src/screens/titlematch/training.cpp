// training.cpp -- the training scene and its call interface: the course table, the progress copied
// in and out of the player data, the costume rewards, the rooms, the countdown and the release
//
//   [module]   the course table, the progress, the rewards and the level-up
//   [scene]    CV2Training: set-up once the banks are in, the rooms, update, draw, countdown
//   [calls]    the game flow's call interface
#include "screens/titlematch/training.h"

#include <algorithm>

#include "anim/core/track.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/costume.h"
#include "displays/chara/costumeselect.h"
#include "displays/chara/costumetab.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/traininghud.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "game/quizfinish.h"
#include "gameparam/gameparam.h"
#include "graphics/hyenv.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/titleselect.h"
#include "screens/flow/trainingtabs.h"
#include "screens/items/nicknamemgr.h"
#include "screens/titlematch/trainingsub.h"

namespace {

// Runs the training from its creation to its release around one module record, g_module, which
// outlives each scene. Training_Create fills the record from the player data, requests the banks
// and makes the scene. The scene polls for the banks in Phase1Pre, builds its room once, and holds
// back its loop, update and drawing until Training_RequestEnd sets the started flag. After that
// Update takes the requests, moves the room's tracks, steps the quiz loop and runs the countdown.
// Training_Delete kills the scene and writes the single mode's progress back, so it has to come
// before the player data is saved.
constexpr TrainingCourseRow kFallbackRow = {20, 19, 10, 3};
constexpr int32_t kRoomLayer = 49, kRoomCamera = 11;
constexpr int32_t kMusic = 58;
constexpr int32_t kCostumeKind = 2, kCostumeBase = 4001;
constexpr int32_t kSingleType = 41, kPairType = 42;
constexpr uint32_t kPairCountCap = 99999;
// Where the training's quiz frame stands: the quiz modes' timer goes beside it.
constexpr float kTimerPos[4] = {240.0f, 330.0f, 0.0f, 1.0f};

// Costume parts by level (value + 4001), by the avatar's sex.
constexpr int32_t kMaleParts[TRAINING_LEVELS] = {0,  5,  2,  3,  4,  1,  6,  8,  26, 7,  9,  11, 13, 15, 14,
                                                 16, 18, 19, 17, 10, 20, 22, 21, 29, 25, 28, 23, 24, 27, 12};
// Differs from the male table in the first two entries alone: level 0 gives part 4001 to a male
// avatar and 4006 to a female one, level 1 the other way round. From level 2 on both get the same
// parts.
constexpr int32_t kFemaleParts[TRAINING_LEVELS] = {5,  0,  2,  3,  4,  1,  6,  8,  26, 7,  9,  11, 13, 15, 14,
                                                   16, 18, 19, 17, 10, 20, 22, 21, 29, 25, 28, 23, 24, 27, 12};

// Each of these is requested in Training_Create and freed in the scene's destructor, so an entry
// added here is loaded and freed without more code. SetUp waits for the first three by name and
// not for the two plate banks.
const char* const kBanks[] = {"traning", "v2_training", "nickname_b", "titleplate_c", "titleplate_b"};
constexpr char kPairBank[] = "doublestrainingvbe";

// The calls, the scene and the module functions share this record. Its mode has to stay as it was
// until the scene's destructor has run, which asks Training_IsPair which banks to free.
TrainingModule g_module;

// Without player data the avatar counts as male.
bool OwnFemale(const CPlayerData* p) { return p != nullptr && p->m_ICCardData.m_ICChrData.Sex != 0; }
// Missing player data counts as locked, so the grant of a costume part is skipped.
bool RewardLocked(const CPlayerData* p) { return p == nullptr || Training_IsRewardLocked(); }

// Gives a part not yet possessed, which lets Training_Create run over all the levels reached each
// time without granting a part twice.
void GivePart(int32_t level)
{
    const int32_t id = Training_CostumePart(level, OwnFemale(g_module.player) ? 1 : 0);
    if (ChrCosMgr_IsPartPossessed(0, id) == 0) {
        ChrCosMgr_SetItemPossess(kCostumeKind, id);
    }
}

// The targets of the level: needed correct and sets to clear; -1 both from the last level on.
void SetTargets()
{
    TrainingModule& m = g_module;
    if (m.level < TRAINING_LAST_LEVEL) {
        const TrainingCourseRow& r = m.course[m.level];
        // A table value of 0 becomes 1, so a set asks for at least one correct answer.
        m.needed = r.needed == 0 ? 1 : r.needed;
        m.clearTarget = r.sets;
    } else {
        m.needed = m.clearTarget = -1;
    }
}

// The targets are not part of the stored progress: SetTargets derives them from the level, so it
// has to run after this.
void CopyProgressIn(const CPlayerData* p)
{
    TrainingModule& m = g_module;
    const CICCardData& c = p->m_ICCardData;
    m.level = c.Training_Level;
    m.correct = c.Training_CorrectCnt;
    m.clearTimes = c.Training_CorrectCntTimes;
    // The announced best starts level with the stored one, so the two differ only once this
    // training moves one of them.
    m.bestRun = m.bestRunAnnounced = c.Training_CorrectCntMax;
    m.questionCount = c.Training_QuizCnt;
    m.pendingId = c.Training_QuizID;
    m.pendingSeed = c.Training_QuizSeed;
}

// The counters are narrowed to the 16 bits the cast gives, while the pending question's id and
// seed go back as they are. The player must not be null here; the caller checks it.
void CopyProgressOut(CPlayerData* p)
{
    const TrainingModule& m = g_module;
    CICCardData& c = p->m_ICCardData;
    c.Training_Level = uint16_t(m.level);
    c.Training_CorrectCnt = uint16_t(m.correct);
    c.Training_CorrectCntTimes = uint16_t(m.clearTimes);
    c.Training_CorrectCntMax = uint16_t(m.bestRun);
    c.Training_QuizCnt = uint16_t(m.questionCount);
    c.Training_QuizID = m.pendingId;
    c.Training_QuizSeed = m.pendingSeed;
}

void ReleaseTrack(CAnimTrack*& track) { ModelObj_DeleteTrack(track); }

} // namespace

// ---- [module]

TrainingModule& Training_Module() { return g_module; }
bool Training_IsPair() { return g_module.mode == TRAINING_PAIR; }
// A guest earns nothing in training: no rewards, no level-up voice, no tabs.
bool Training_IsRewardLocked() { return Game_IsICCardUser() == 0; }
bool Training_IsLockedOrOffline() { return Training_IsRewardLocked() || Game_IsOfflineMode() != 0; }

// The level is clamped into the table, so a level of TRAINING_LEVELS, which Training_LevelUp sets
// past the last one, still reads the final entry, and a negative one reads the first.
int32_t Training_CostumePartIndex(int32_t level, int32_t female)
{
    const int32_t l = std::clamp(level, 0, TRAINING_LEVELS - 1);
    return female ? kFemaleParts[l] : kMaleParts[l];
}

int32_t Training_CostumePart(int32_t level, int32_t female)
{
    return kCostumeBase + Training_CostumePartIndex(level, female);
}

bool Training_IsOwnFemale() { return OwnFemale(g_module.player); }

// Fills the course table, one row a level, and leaves it as it was when the game parameters are
// not there. It has to run before SetTargets, which reads the rows.
void Training_LoadTable()
{
    if (g_pGameParam == nullptr) {
        return;
    }
    for (int32_t r = 0; r < TRAINING_LEVELS; ++r) {
        TrainingCourseRow row = {GameParam_GetTraining(r, 0), GameParam_GetTraining(r, 1), GameParam_GetTraining(r, 2),
                                 GameParam_GetTraining(r, 3)};
        // A row without questions, or asking for more correct answers than it has questions, could
        // not be passed: length 10 with 12 needed is logged and replaced, length 10 with 10 needed
        // is kept.
        if (row.length <= 0 || row.length < row.needed) {
            DebugLog("trainingmenu : g_pGameParam GetTraining_Tbl ERROR [%d] %d %d %d %d", r, row.length, row.needed,
                     row.sets, row.spread);
            row = kFallbackRow;
        }
        g_module.course[r] = row;
    }
}

// Moves one level up, with three outcomes. Below the last level the new targets are set and the
// counters restart, while the best run is kept; on the last level there is no needed count and the
// best run restarts too; beyond it the level is pinned.
void Training_LevelUp()
{
    TrainingModule& m = g_module;
    m.level++;
    // The step past the last level brings no part, and a guest gets none at any level.
    if (!RewardLocked(m.player) && m.level >= 1 && m.level <= TRAINING_LAST_LEVEL) {
        GivePart(m.level);
    }
    if (m.level < TRAINING_LAST_LEVEL) {
        SetTargets();
        m.questionCount = m.correct = m.clearTimes = 0;
    } else if (m.level == TRAINING_LAST_LEVEL) {
        m.needed = -1;
        m.bestRun = m.bestRunAnnounced = m.questionCount = m.correct = 0;
    } else {
        // Pinned, so further calls leave the level at this value and do not count on.
        m.level = TRAINING_LEVELS;
        m.questionCount = 0;
    }
    // The level alone goes to the player data at once; the other counters wait for CopyProgressOut
    // in Training_Delete.
    if (m.player != nullptr) {
        m.player->m_ICCardData.Training_Level = uint16_t(m.level);
    }
}

// ---- [scene]

CV2Training::CV2Training(PnTask* parent) : PnTask(parent)
{
    g_module.scene = this;
    TrainingHud_SetScene(kTimerPos);
    LightSet_Create(this);
    // The room's view: from above the floor towards the avatar.
    static const float kPosition[3] = {0.0f, 9.0f, 0.0f}, kTarget[3] = {0.0f, 10.0f, 10.0f};
    SceneCamera_Setup(kRoomCamera, kRoomLayer, kPosition, kTarget);
}

CV2Training::~CV2Training()
{
    // The rooms go first: their models come from banks that are freed further down.
    ReleaseRooms();
    // There is no sub task if the scene ends before SetUp has run.
    if (CV2TrainingSub* sub = TrainingSub_Get()) {
        sub->Kill();
    }
    GradeTab_Kill();
    TitleSelectTab_Kill();
    CostumeTab_Kill();
    const GeneralBarParam closed(-1);
    GeneralBar_SendCommand(1, GENERALBAR_CLOSE, &closed);
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    for (const int32_t slot : {67, 68, 11}) {
        const int32_t words[5] = {};
        ScrDspMgr_Request(slot, 2, words);
    }
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &closed);
    KillChildren();
    // The scene is remembered past a kill by its parent (a mode change) until it is deleted: the
    // game's destructor still ends it then (Training_Delete copies the progress back).
    if (g_module.scene == this) {
        // Training_Delete clears the pointer itself, and a new scene may have registered before
        // this destructor runs. That scene's pointer and display state must then stay, so nothing
        // is cleared unless the pointer is still this scene's.
        g_module.scene = nullptr;
        TrainingHud_SetScene(nullptr);
    }
    QuizMgr_FreeQuizBanks();
    // The counterpart of the requests in Training_Create, made whether or not SetUp was ever
    // reached.
    for (const char* b : kBanks) {
        DataBankMgr_ReqFree(b, 0);
    }
    if (Training_IsPair()) {
        DataBankMgr_ReqFree(kPairBank, 0);
    }
    m_Loop.Release();
}

// Covers both room kinds without asking for the mode. The tracks are deleted before the models
// they were made from.
void CV2Training::ReleaseRooms()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    ReleaseTrack(m_PairRoom.own);
    ReleaseTrack(m_PairRoom.partner);
    ReleaseTrack(m_PairRoom.boardTrack);
    ModelObj_Delete(m_PairRoom.model);
    ModelObj_Delete(m_PairRoom.board);
    ReleaseTrack(m_Room.track);
    ModelObj_Delete(m_Room.model);
}

// Builds the single room with the avatar's layer switched off, 1 for a male and 2 for a female
// avatar; SetReaction switches the same layer on again with the first reaction.
void CV2Training::BuildRoom()
{
    m_Room.frozen = 0;
    ChrMgr_SetCharacter(0);
    m_Room.model = ModelObj_FromBank("traning/VBD/Training", "traning/VBR/Training", nullptr);
    m_Room.track = ModelObj_NewTrack(m_Room.model, 0);
    if (m_Room.track != nullptr) {
        m_Room.track->ClearLayerFlag(10);
        m_Room.track->ClearLayerFlag(OwnFemale(g_module.player) ? 2 : 1);
    }
}

// Makes two tracks from one model, one for each avatar. Own layers are 1 or 2 and the partner's 3
// or 4, each with a second one 10 higher. A male player with a female partner has 1, 11, 4 and 14:
// all four are cleared on both tracks, so that each track later shows its own avatar alone.
void CV2Training::BuildPairRoom()
{
    CTrainingPairRoom& r = m_PairRoom;
    r.member = Game_GetMyMemberNo();
    ChrMgr_SetCharacter(0);
    ChrMgr_SetCharacter(1);
    r.model = ModelObj_FromBank("doublestrainingvbe/VBD/Training_2P", "doublestrainingvbe/VBR/Training_2P", nullptr);
    r.own = ModelObj_NewTrack(r.model, 0);
    r.partner = ModelObj_NewTrack(r.model, 0);
    r.ownLayer = OwnFemale(g_module.player) ? 2 : 1;
    r.partnerLayer = OwnFemale(Game_GetRivalPlayerData()) ? 4 : 3;
    for (CAnimTrack* t : {r.own, r.partner}) {
        if (t != nullptr) {
            for (const int32_t l : {r.ownLayer, r.ownLayer + 10, r.partnerLayer, r.partnerLayer + 10}) {
                t->ClearLayerFlag(l);
            }
        }
    }
    r.board =
        ModelObj_FromBank("doublestrainingvbe/VBD/Training_2P_ita", "doublestrainingvbe/VBR/Training_2P_ita", nullptr);
    r.boardTrack = ModelObj_NewTrack(r.board, 0);
    if (r.boardTrack != nullptr) {
        r.boardTrack->ClearLayerFlag(20);
    }
    // Switches 1 and 11 on in the own track and 4 and 14 in the partner's, in the example above.
    // It has to come last, since SetReaction reads the tracks and layers set here.
    SetReaction(100, -1);
}

// Called each frame until the banks are in, and returns without any change while one is missing.
// Once it passes, the active flag keeps it from running again.
void CV2Training::SetUp()
{
    for (const char* b : {"traning", "v2_training", "nickname_b"}) {
        if (!DataBankMgr_IsLoaded(b)) {
            return;
        }
    }
    if (Training_IsPair() && !DataBankMgr_IsLoaded(kPairBank)) {
        return;
    }
    m_iActive = 1;
    TrainingSub_Create(this);
    GradeTab_Create(this, 5000);
    TitleSelectTab_Create(this, 3000);
    CostumeTab_Create(this);
    QuizMgr_LoadQuizBanks(Training_IsPair() ? kPairType : kSingleType);
    if (Training_IsPair()) {
        BuildPairRoom();
    } else {
        BuildRoom();
    }
    m_Loop.Init(this);
    // Music that is already the training's plays on instead of starting over.
    if (SoundMgr_GetBgmId() != kMusic) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kMusic);
    }
    const GeneralBarParam bar(7);
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
    ScreenFade_Start(1, 2, 8.0f);
}

// Two gates: set-up until the scene is active, then nothing until it is started, then the loop's
// pre-step. The frame that finishes the set-up does not step the loop.
void CV2Training::Phase1Pre()
{
    if (!m_iActive) {
        SetUp();
        return;
    }
    if (m_iStarted) {
        m_Loop.PreStep();
    }
}

// The quiz modes' requests left with the published state: reactions and the panel's input.
void CV2Training::TakeQuizRequests()
{
    int32_t values[TRAININGHUD_QUEUE], avatars[TRAININGHUD_QUEUE];
    const int32_t n = TrainingHud_TakeCounts(values, avatars);
    for (int32_t i = 0; i < n; ++i) {
        SetReaction(values[i], avatars[i]);
    }
    // Input on the quiz panel restarts the tabs' cooldown, as Training_GetQuizLoop does.
    if (TrainingHud_TakeInputs() > 0) {
        m_Loop.m_iTabCooldown = 30;
    }
}

// The costume select's accessory preview over the room: its reaction for the room's tracks, and
// whether the preview stands in for the room's avatar now (the room is then neither stepped nor drawn).
int32_t CV2Training::TakeCostumeSelectRequests()
{
    // Here -1 means no reaction is waiting. It must not be passed on, because SetReaction takes -1
    // as the order to freeze the room.
    const int32_t reaction = CostumeSelect_TakeRoomReaction();
    if (reaction != -1) {
        SetReaction(reaction, -1);
    }
    return CostumeSelect_HidesRoom();
}

// Starts a reaction on the room's avatars. A value of -1 freezes the room instead, and later
// reactions are then ignored. The avatar is 0 for the own one, 1 for the partner and -1 for both;
// the single room does not look at it.
void CV2Training::SetReaction(int32_t value, int32_t avatar)
{
    if (!Training_IsPair()) {
        if (m_Room.frozen) {
            return;
        }
        if (value == -1) {
            m_Room.frozen = 1;
            return;
        }
        if (m_Room.track != nullptr) {
            m_Room.track->SetLayerFlag(OwnFemale(g_module.player) ? 2 : 1);
            m_Room.track->SetLayerActive(OwnFemale(g_module.player) ? 2 : 1, 0);
            m_Room.track->SetElementValue(-1, 1, value);
        }
        return;
    }
    CTrainingPairRoom& r = m_PairRoom;
    if (r.frozen) {
        return;
    }
    if (value == -1) {
        r.frozen = 1;
        return;
    }
    const struct {
        CAnimTrack* track;
        int32_t layer;
    } avatars[2] = {{r.own, r.ownLayer}, {r.partner, r.partnerLayer}};
    for (int32_t a = 0; a < 2; ++a) {
        if ((avatar == a || avatar == -1) && avatars[a].track != nullptr) {
            // Both of the avatar's layers get the same value, so they stay in step: 4 and 14 for a
            // female partner.
            for (const int32_t l : {avatars[a].layer, avatars[a].layer + 10}) {
                avatars[a].track->SetLayerFlag(l);
                avatars[a].track->SetLayerActive(l, 0);
                avatars[a].track->SetElementValue(l, 1, value);
            }
        }
    }
}

// Counts down in frames; zero means that no timer runs. The branch for the end runs once, because
// it leaves zero behind and the next call returns at the top.
void CV2Training::Countdown()
{
    if (m_fTimeLeft <= 0.0f) {
        return;
    }
    const float left = m_fTimeLeft - FrameTimer_GetFrameDelta();
    if (left > 0.0f) {
        m_fTimeLeft = left;
    } else {
        // The pair mode also ends the running question and its finish task here; the single mode
        // leaves that to the loop.
        if (Training_IsPair()) {
            QuizMgr_QuizEnd();
            QuizFinishTask_Kill();
        }
        GradeTab_Close();
        TitleSelectTab_Close();
        CostumeTab_Close();
        // The scene does not end here: the loop is told and goes to its own ending, which Update
        // then sees in its state.
        m_Loop.m_iTimeUp = 1;
        TrainingSub_Lock();
        m_fTimeLeft = 0.0f;
    }
    // Whole seconds, rounded down: 119 frames left show 1 and 59 show 0. It stands after both
    // branches, so the bar also gets the final 0.
    const GeneralBarParam seconds(int32_t(m_fTimeLeft / 60.0f));
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &seconds);
}

// The requests come before the tracks' update, so a reaction shows in the same frame. The
// countdown comes after the loop's step, so a time-up reaches the loop's step in the next frame.
void CV2Training::Update()
{
    if (!m_iActive || !m_iStarted) {
        return;
    }
    TakeQuizRequests();
    const int32_t hidden = TakeCostumeSelectRequests();
    const float dt = FrameTimer_GetFrameDelta();
    DrawLayer_Select(kRoomLayer);
    for (CAnimTrack* t : {m_Room.track, m_PairRoom.own, m_PairRoom.partner, m_PairRoom.boardTrack}) {
        if (t != nullptr && !hidden) {
            t->Update(dt);
        }
    }
    // Counts the step under way, while m_iFrames below counts the finished ones, so the two differ
    // by one more during the loop's step than outside it.
    m_iTicks++;
    m_Loop.Step();
    m_iFrames++;
    Countdown();
    if (m_Loop.State() == TRLOOP_ENDED || m_Loop.State() == TRLOOP_CLOSED) {
        m_iEnded = 1;
        TrainingHud_SetEnded(1);
    }
}

void CV2Training::Draw()
{
    if (!m_iActive || !m_iStarted) {
        return;
    }
    // Asked again because the preview may have opened or closed since Update; a reaction that came
    // in between is taken here as well.
    const int32_t hidden = TakeCostumeSelectRequests();
    DrawLayer_Select(kRoomLayer);
    for (CAnimTrack* t : {m_Room.track, m_PairRoom.own, m_PairRoom.partner, m_PairRoom.boardTrack}) {
        if (t != nullptr && !hidden) {
            HyDrawModel(t);
        }
    }
    m_Loop.Draw();
}

// Has no check of the two flags: the null checks do, as there are no tracks before SetUp has built
// a room.
void CV2Training::Draw2()
{
    for (CAnimTrack* t : {m_Room.track, m_PairRoom.own, m_PairRoom.partner, m_PairRoom.boardTrack}) {
        if (t != nullptr) {
            t->Step();
        }
    }
}

// ---- [calls]

int32_t Training_Create(PnTask* parent, int32_t form)
{
    TrainingModule& m = g_module;
    const bool running = m.scene != nullptr;
    // A scene runs already: its live progress stays (copying the stored one over it would lose
    // what was answered since it began).
    if (running) {
        return 0;
    }
    // The mode must be set before anything below asks Training_IsPair.
    m.mode = form;
    Training_LoadTable();
    m.player = Game_GetMyPlayerData();
    if (m.player != nullptr) {
        if (Training_IsPair()) {
            // The pair record's level counter and its points in per mille of a full gauge.
            const ServDoublesData& d = m.player->m_ServData.m_DoublesData;
            // Capped before the 1 is added, so a huge stored level cannot wrap round: 0 gives 1,
            // and 99998 or more gives 99999.
            m.pairCount = int32_t(std::min<uint32_t>(d.LoveLevel, kPairCountCap - 1)) + 1;
            const int32_t full = GameParam_GetW_AisyoUpNeed(0);
            // Multiplied in 64 bits, since 3000000 points times 1000 would not fit in 32. With 400
            // as the full gauge, 100 points give 250; a full value of zero or less gives an empty
            // gauge.
            m.pairGaugeTarget = full > 0 ? int32_t(int64_t(d.LovePt) * 1000 / full) : 0;
            m.storedUsed = 0;
            m.pairGaugeShown = m.pairGaugeTarget;
        } else {
            // The level has to be copied in first, as SetTargets works from it.
            CopyProgressIn(m.player);
            SetTargets();
            m.storedUsed = 0;
            // Makes up for parts the player should have by now. It starts from level 0, whose part
            // Training_LevelUp does not give: a male avatar at level 1 ends up with 4001 and 4006.
            if (!RewardLocked(m.player) && m.level >= 1) {
                int32_t upTo = m.level;
                // A level past the last means the whole course is done: the training title is
                // asked for, and the parts stop at the last level.
                if (upTo > TRAINING_LAST_LEVEL) {
                    NickNameMgr_GetTrainingTitle(1);
                    upTo = TRAINING_LAST_LEVEL;
                }
                for (int32_t i = 0; i <= upTo; ++i) {
                    GivePart(i);
                }
            }
        }
    }
    for (const char* b : kBanks) {
        DataBankMgr_ReqLoad(b, 0, 0);
    }
    if (Training_IsPair()) {
        DataBankMgr_ReqLoad(kPairBank, 0, 0);
    }
    // The two avatars' layers (7 and 8) draw into screen-sized targets of their own.
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    HyScreen* previous[2] = {};
    DrawLayer_CreateSeatTargets(2, w, h, previous);
    ChrMgr_SetPerSeatLayer(1);
    // The pointer is not kept here, because the constructor enters the scene in g_module itself.
    new CV2Training(parent);
    CConfigMgr::StartTrainingTimer();
    return 1;
}

// Sets the started flag, without which the scene neither updates nor draws. Returns 1 for the call
// that sets it and 0 without a scene or when it is already set. It may come before the banks are
// in, as the active flag is tested separately.
int32_t Training_RequestEnd()
{
    CV2Training* s = g_module.scene;
    if (s == nullptr || s->m_iStarted) {
        return 0;
    }
    s->m_iStarted = 1;
    return 1;
}

// Sets the full time and opens the bar with it. The time runs down in Update, so it stands still
// until the scene is both set up and started. A second call starts it again from the full time.
int32_t Training_StartTimer()
{
    CV2Training* s = g_module.scene;
    if (s == nullptr) {
        return 0;
    }
    s->m_fTimeLeft = float(TRAINING_TIMER_FRAMES);
    const GeneralBarParam mode(108), seconds(TRAINING_TIMER_FRAMES / 60);
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &mode);
    GeneralBar_SendCommand(2, GENERALBAR_OPEN, &seconds);
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/700000272.adx", 3, 1130, 512.0f, 0);
    return 1;
}

// Relies on the order of the loop's states, with those from the ending on counting as ready.
// Without a scene the answer is 1 too, so a caller waiting on it goes on.
int32_t Training_IsReady()
{
    const CV2Training* s = g_module.scene;
    // The end dialog opens as the loop enters its ending; one that cannot open does not hold the
    // cabinet back.
    return s == nullptr || s->m_Loop.State() >= TRLOOP_ENDING ? 1 : 0;
}

// Ends the training and returns 1, or 0 without a scene. The player data must still be valid,
// since the progress is written to it here.
int32_t Training_Delete()
{
    GuideMgr_FadeOut();
    TrainingModule& m = g_module;
    CV2Training* s = m.scene;
    if (s == nullptr) {
        return 0;
    }
    DebugLog("TRAINING END");
    SoundMgr_StopBgm();
    s->Kill();
    // Cleared at once instead of in the destructor, so Training_Create can make a new scene
    // straight away.
    m.scene = nullptr;
    TrainingHud_SetScene(nullptr);
    if (m.player != nullptr) {
        // The pair mode never copied the single progress in, so writing it back would overwrite
        // the card's values with old ones from the module.
        if (!Training_IsPair()) {
            CopyProgressOut(m.player);
        }
        m.storedUsed = 0;
        // From here on the sex test answers male and RewardLocked answers locked, until the next
        // creation sets a player.
        m.player = nullptr;
    }
    CConfigMgr::EndTrainingTimer();
    return 1;
}

// Not a plain getter: each call also sets the tabs' cooldown to 30. The loop is a member of the
// scene, so the pointer must not be kept beyond the scene's life.
CTrainingQuizLoop* Training_GetQuizLoop()
{
    CV2Training* s = g_module.scene;
    if (s == nullptr) {
        return nullptr;
    }
    s->m_Loop.m_iTabCooldown = 30;
    return &s->m_Loop;
}

CV2Training* Training_Get() { return g_module.scene; }

void TrainingScene_RefreshNamePlate()
{
    if (CV2Training* s = g_module.scene) {
        s->m_Loop.SetupNamePlates();
    }
}

// Does nothing without a scene, like the call before it and the one after, so the tabs need not
// ask whether a training runs.
void Training_LeaveForTab()
{
    if (CV2Training* s = g_module.scene) {
        s->m_Loop.LeaveForTab();
    }
}

void Training_ReturnFromTab()
{
    if (CV2Training* s = g_module.scene) {
        s->m_Loop.ReturnFromTab();
    }
}
