// quizmgr.h -- CQuizMgr: the quiz file set and its slots, the quiz-pack list, loading and repair of
// the slots' files, the special genre, the news quiz and the deleted questions
//
// One manager exists at a time; the free functions QuizMgr_* work on it and answer a neutral value
// (0, -1, "" or null) without it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"

class HyBase;
class CQuizQuestion;
class CQuizMgr;

// One quiz file slot.
struct QuizSlotInfo {
    char name[12];
    int32_t defined;
    int32_t reserved;
    int32_t loaded;
    int32_t active;
    int32_t startDate;
    int32_t endDate;         // 0: open-ended
    int32_t expectedVersion; // 0: any
    int32_t fileNumber;
    int32_t firstNumber;
    int32_t count;
    int32_t lastNumber;
    int32_t dataVersion;
};
static_assert(sizeof(QuizSlotInfo) == 60);

// 70 rows of: present, row number, weights of quiz kinds 0-39.
struct QuizRateTable {
    int32_t rows[70][42];
};

constexpr int32_t QUIZ_SLOTS = 64;
constexpr int32_t QUIZ_DELETED_MAX = 50000;

struct CQuizPackList {
    CQuizMgr* manager = nullptr;
    struct QuizSpGenre* spGenre = nullptr;
    uint64_t disabledSlots = 0;
    QuizRateTable quizRate = {};
    QuizRateTable eventRate = {};
    QuizRateTable areaRate[5] = {};
    int32_t areaEnabled[5] = {};
    QuizSlotInfo slots[QUIZ_SLOTS] = {};
    int32_t deletedCount = 0;
    int32_t* deleted = nullptr; // sorted serial numbers
    int32_t preSearchCount = 0;
    int32_t matchingVersion = 0;
    PnString packVersion;
};

struct QuizOpenEntry {
    int32_t used;
    int32_t date; // 0: every day
    int32_t hours[24];
};

struct QuizPrevPack {
    int32_t used;
    int32_t checked;
    int32_t packNumber;
    int32_t value0;
    int32_t expectedVersion;
    int32_t keep;
    int32_t second;
};

struct QuizSpGenre {
    CQuizMgr* manager = nullptr;
    int32_t enabled = 0;
    int32_t useEvent = 0;
    int32_t valid = 0;
    PnString name;
    int32_t packNumber = 0;
    int32_t startDate = 0;
    int32_t endDate = 0;
    int32_t targetVersion = 0;
    int32_t quizRate[44] = {};
    int32_t imageRate[44] = {};
    int32_t subGenre[8] = {};
    QuizOpenEntry open[128] = {};
    QuizPrevPack prev[16] = {};
};

struct QuizNewsEntry {
    int32_t present;
    int32_t deleted;
    int32_t format;
    int32_t genre;
    int32_t value3;
    int32_t startDate;
    int32_t endDate;
};

struct QuizNews {
    CQuizMgr* manager = nullptr;
    int32_t version = -1;
    int32_t versionSub = -1;
    int32_t count = 0;
    int32_t order[100] = {};
    QuizNewsEntry entries[100] = {};
};

// Result codes of the slot and pack checks.
enum {
    QUIZCHECK_READY = 1,
    QUIZCHECK_CHECKSUM = 2,
    QUIZCHECK_FORMAT = 3,
    QUIZCHECK_VERSION = 4,
    QUIZCHECK_MISSING = 5,
};

// What the manager copies out of a today's-quiz record to fill a question.
struct QuizTodaysCopy {
    int32_t valid = 0;
    std::string question;
    int32_t threeChoices = 0;
    int32_t flags = 0;
    int32_t subTextKind = 0; // 0 none, 3 with value 1
    std::string subText;
    std::string choiceText[3];
    int32_t imageNo[3] = {-1, -1, -1};
    int32_t imageSlot[3] = {-1, -1, -1};
    int32_t value[3] = {};
    int32_t correct = 0; // 1-based
};

// The quiz sub object: per-kind state shared by the modes of one quiz kind. The modes' own
// sub-managers derive from it; the base answers every command and query with -1.
class CQuizSubMgr : public PnTask {
public:
    explicit CQuizSubMgr(PnTask* parent) : PnTask(parent) {}
    virtual int32_t Command(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t Query(int32_t, int32_t, int32_t) { return -1; }
};

// The quiz task as the manager holds it: the modes' base (quiz/modes/quizbase.h) derives from it,
// so any floor can hand the running quiz an event through the data half (QuizMgr_CallTask) without
// reaching up to the modes. The base takes no event (-1).
class CQuizTask : public PnTask {
public:
    explicit CQuizTask(PnTask* parent) : PnTask(parent) {}
    virtual int32_t OnEvent(int32_t, int32_t, int32_t) { return -1; }
};

// Sub object classes by quiz kind (0: the plain CQuizSubMgr).
enum QuizSubClass {
    QUIZSUB_PLAIN = 0,
    QUIZSUB_BAKUHA,
    QUIZSUB_INFLATION,
    QUIZSUB_TECHNICAL,
    QUIZSUB_KACHIKOSHI,
    QUIZSUB_PRESSURE,
    QUIZSUB_BOMBROULETTE,
    QUIZSUB_YAMAWAKE,
    QUIZSUB_PAIR_AMANOJAKU,
    QUIZSUB_PAIR_TSUMIKASANE,
    QUIZSUB_PAIR_BAKUHA,
};
int32_t QuizMgr_GetSubClass(int32_t kind);

// What the data half needs of the floors above it: the game flow, the player data, the text checks
// of the answer panels, today's quiz, delivery and the attract screens. The program fills every
// entry (the program's hook test holds it to that); the defaults are the answers of no game, no
// player and no screens, which the data half's own tests run on. The game half (quiz/game) calls
// the game directly.
struct QuizMgrLinks {
    int32_t (*gameType)() = [] { return int32_t(0); };
    int32_t (*gameSequence)() = [] { return int32_t(0); };
    // Player type of a seat 0-3 (0 none) and its 64-bit quiz-slot mask; 0 without player data.
    int32_t (*seatPlayer)(int32_t seat, int32_t* type, uint64_t* mask) = [](int32_t, int32_t*, uint64_t*) {
        return int32_t(0);
    };
    int32_t (*rivalSeat)() = [] { return int32_t(-1); };
    int32_t (*rivalPlayerType)() = [] { return int32_t(0); };
    // News quiz of the own player (0 without own player data), and of a seat.
    int32_t (*ownNews)(int32_t* version, const uint8_t** seen) = [](int32_t*, const uint8_t**) { return int32_t(0); };
    int32_t (*seatNews)(int32_t seat, int32_t* version, const uint8_t** seen) = [](int32_t, int32_t*, const uint8_t**) {
        return int32_t(0);
    };
    // The game's time base in seconds since the epoch; 0 when the game has none.
    int64_t (*gameTime)() = [] { return int64_t(0); };
    // The special challenge is open (closed without the notices).
    int32_t (*spChallengeOpen)() = [] { return int32_t(0); };
    int32_t (*gameLeague)() = [] { return int32_t(0); };
    // League group of the own player (0 without own player data).
    int32_t (*ownLeagueGroup)() = [] { return int32_t(0); };
    // Area 0-4 of the event data, -1 without.
    int32_t (*eventArea)() = [] { return int32_t(-1); };
    // The kanji quiz's reading (0) or writing (1): the current four-player quiz's genre.
    int32_t (*quizSubMode)() = [] { return int32_t(0); };
    // A tutorial runs: the quiz level reads 0 then.
    int32_t (*tutorialRunning)() = [] { return int32_t(0); };
    // The text checks of the typing panels (without them every text passes) and the characters'
    // classes.
    int32_t (*isTypingText)(const char* text) = [](const char*) { return int32_t(1); };
    uint32_t (*charClasses)(const char* text) = [](const char*) { return uint32_t(0); };
    // The answer panels' basic-kana test (Quiz_IsBasicKanaAnswer); 0 until the program fills it.
    int32_t (*isBasicKanaAnswer)(CQuizQuestion* q, int32_t mode) = [](CQuizQuestion*, int32_t) { return int32_t(0); };
    // Today's quiz's copy of its record (n != 0 rebuilds entry n); none without today's quiz.
    int32_t (*copyTodaysQuiz)(void* record, int32_t n, QuizTodaysCopy* out) = [](void*, int32_t, QuizTodaysCopy*) {
        return int32_t(0);
    };
    // A missing quiz pack file asked of the delivery (nobody to ask without it).
    void (*requestQuizPack)(int32_t fileNumber) = [](int32_t) {};
    // Today's quiz on the attract refreshed after the data check (nothing without the attract).
    void (*refreshTodaysQuiz)() = [] {};
};
QuizMgrLinks& QuizMgr_Links();

class CQuizMgr : public PnTask {
public:
    explicit CQuizMgr(PnTask* parent);
    ~CQuizMgr() override;

    void LoadData();
    void Reload();
    void ReloadForGame();
    int32_t LoadPackList(int32_t shipped);
    // Path of one file (kind 0-5) of a slot 1-64 or of a file number above 64; "" for another kind.
    const char* GetFilePath(int32_t slot, int32_t kind);
    int32_t LoadSlot(int32_t index, int32_t skipChecksum);
    int32_t LoadSlotIndex(int32_t index);
    int32_t CheckSlot(int32_t slot, int32_t skipChecksum);
    int32_t VerifyPack(int32_t index, int32_t skipChecksum);
    int32_t CheckPack(int32_t index, int32_t skipChecksum);
    int32_t IsSlotUsable(int32_t index);
    int32_t SlotFileNumber(int32_t slot);
    // The quiz task (and one waiting to take over) killed and the quiz state reset (QuizMgr_QuizEnd);
    // EndQuiz, as a data load ends the quiz, kills the sub object too.
    void EndQuizTask();
    void EndQuiz();
    // The question history emptied: the recent questions and the kanji keys.
    void ClearHistory();

    int32_t LoadSpGenre();
    int32_t LoadNews();
    int32_t LoadDeleted();
    int32_t LoadNewsQuestion(int32_t id, CQuizQuestion* q);
    int32_t IsSpGenreOpen(int32_t useNow);

    // Quiz kinds, preparation and draws.
    int32_t GetQuestionId() const { return m_iQuestionId; }
    // The data part of a quiz preparation: the kind becomes current, the question is recorded as
    // recent, and a kanji quiz's keys as used.
    void PrepareQuestion(int32_t kind, int32_t id);
    int32_t LoadQuestion(int32_t id, CQuizQuestion* q, int32_t withImage);
    int32_t LotQuiz(int32_t kind, int32_t format, int32_t genre, int32_t level, int32_t pass, int32_t fallback,
                    int32_t spGenre);
    int32_t ChooseSlotByRate(int32_t kind);
    int32_t ChooseSlotByCount(int32_t kind);
    int32_t DrawQuestionId(int32_t special, int32_t slot);
    void AddRecent(uint32_t serial);
    int32_t IsRecent(uint32_t serial) const;
    void AddKanjiKey(const char* key);
    int32_t IsKanjiKeyUsed(const char* key) const;

    CQuizPackList m_PackList;
    QuizSpGenre m_SpGenre;
    QuizNews m_News;
    HyBase* m_pBanner[5] = {};
    PnTask* m_pQuizTask = nullptr;
    PnTask* m_pPendingTask = nullptr;
    PnString m_Text;
    CQuizSubMgr* m_pSubMgr = nullptr;
    int32_t m_iQuizEnded = 1;
    float m_fScoreScale = 1.0f;
    int32_t m_aRecent[8192] = {};
    int32_t m_iRecentCount = 0;
    PnString m_aKanjiKeys[64];
    int32_t m_iKanjiCount = 0;
    int32_t m_aAccum[4] = {};
    int32_t m_iQuizLevel = 1;
    int32_t m_iSurvivalCount = 1;
    int32_t m_iQuizKind = -1;
    int32_t m_iQuestionId = 0;
    int32_t m_iAnswerType = 0;
    int32_t m_iEvent1 = 0;
    int32_t m_iPassFlag = 0;
    void* m_pTodaysQuiz = nullptr;
    uint8_t m_aCurIndex[16] = {};
    int32_t m_aReactions[32][5] = {};
    int32_t m_iSeatEffectTimer = 0;
    int32_t m_iScoreReactionTimer = 0;
    int32_t m_iFormatOverride = 0;

private:
    void ReloadSteps(int32_t clearPass);
    int32_t Repair(int32_t fileNumber, int32_t shipped, int32_t firstCode, int32_t (CQuizMgr::*check)(int32_t, int32_t),
                   int32_t arg, int32_t skip);
    void RemoveFiles(int32_t fileNumber);
    char m_szPath[256] = {};
};

extern CQuizMgr* g_pQuizMgr;

void QuizMgr_LoadData(CQuizMgr* mgr);
void QuizMgr_Reload();
void QuizMgr_ReloadForGame();
int32_t QuizMgr_CheckSlot(int32_t slot, int32_t skipChecksum);
int32_t QuizMgr_CheckPack(int32_t index, int32_t skipChecksum);

// Slots and the quiz-pack list.
int32_t QuizMgr_IsSlotEnabled(int32_t slot);
const char* QuizMgr_GetSlotName(int32_t slot);
int32_t QuizMgr_GetSlotCount(int32_t index);
int32_t QuizMgr_GetTotalCount(int32_t flag);
int32_t QuizMgr_GetLastSlot();
uint64_t QuizMgr_GetActiveSlotMask();
int32_t QuizMgr_GetSlotFileVersion(int32_t slot);
uint32_t QuizMgr_GetSlotFileChecksum(int32_t slot);
int32_t QuizMgr_GetMatchingVersion();
const char* QuizMgr_GetPackVersionText();
int32_t QuizMgr_GetDataRevision();
int32_t QuizMgr_GetMissingFileNumber(int32_t n);

// Index records, credit texts and banners.
int32_t QuizMgr_GetIndexRecord(uint8_t* record, int32_t id);
int32_t QuizMgr_GetCreditText(int32_t slot, int32_t number, char* text);
HyBase* QuizMgr_GetBannerImage(int32_t slot, int32_t banner);
HyBase* QuizMgr_GetSpGenreBanner(int32_t banner);
// The genre select's name: the special genre's picture is its banner.
inline HyBase* QuizMgr_GetSpGenreTexture(int32_t banner) { return QuizMgr_GetSpGenreBanner(banner); }
void QuizMgr_DeleteEffect(int32_t banner);

// Services.
int32_t QuizMgr_Exists();
void QuizMgr_Pause();
void QuizMgr_Resume();
int32_t QuizMgr_IsPaused();
void QuizMgr_Kill();
int32_t QuizMgr_HasQuizImage(int32_t slot, int32_t image);
HyBase* QuizMgr_GetQuizImage(int32_t slot, int32_t image);
int32_t QuizMgr_GetModeValue();
int32_t QuizMgr_GetEventValue();
void QuizMgr_SetText(const char* text);
void QuizMgr_ClearText();
// The quiz modes' names of the guide line.
inline constexpr auto& QuizMgr_SetGuideMessage = QuizMgr_SetText;
inline constexpr auto& QuizMgr_ClearGuideMessage = QuizMgr_ClearText;
float QuizMgr_GetScoreScale();
void QuizMgr_SetScoreScale(float scale);
void QuizMgr_SetQuizLevel(int32_t level);
void QuizMgr_SetSurvivalCount(int32_t count);
void* QuizMgr_GetTodaysQuizData();
void QuizMgr_SetTodaysQuizData(void* record);
int32_t QuizMgr_IsAnswerMarkOn();
int32_t QuizMgr_GetReservedFlag();

// Special genre, news quiz, deleted questions.
int32_t QuizMgr_GetSpGenreCode(int32_t packOnly = 0, int32_t useNow = 0, int32_t force = 0);
const char* QuizMgr_GetSpGenreName();
int32_t QuizMgr_GetSpGenreStartDate();
int32_t QuizMgr_GetSpGenreEndDate();
int32_t QuizMgr_HasSpGenreImages();
int32_t QuizMgr_GetSpGenreQuizRate(int32_t kind);
inline constexpr auto& QuizMgr_GetSpGenreRate = QuizMgr_GetSpGenreQuizRate; // the match managers' name
// The special genre's switch (its settings enable it).
int32_t QuizMgr_IsSpGenreReady();
int32_t QuizMgr_GetSpGenreImageRate(int32_t kind);
const QuizPrevPack* QuizMgr_GetPrevPack(int32_t index);
int32_t QuizMgr_GetPrevPackCount();
int32_t QuizMgr_IsPrevPack(int32_t pack);
int32_t QuizMgr_GetPrevPackValue(int32_t pack);
int32_t QuizMgr_GetPrevPackToCheck(int32_t n);
int32_t QuizMgr_GetNewsQuizCount();
int32_t QuizMgr_GetNewsQuizVersion();
int32_t QuizMgr_GetNewsQuizVersionSub();
int32_t QuizMgr_LotNewsQuiz(int32_t kind, int32_t* genre);
void QuizMgr_ShuffleNewsOrder(int32_t seed);
int32_t QuizMgr_IsDeletedQuestion(int32_t serial);

// The quiz task and the task waiting to take over.
int32_t QuizMgr_HasQuizTask();
int32_t QuizMgr_PromotePendingTask();
// The quiz task's event operation; -1 without a task or when it does not take the event.
int32_t QuizMgr_CallTask(int32_t type, int32_t a, int32_t b);

// The quiz sub object: its Command and Query (-1 without manager or sub object).
int32_t QuizMgr_SubCommand(int32_t command, int32_t a, int32_t b);
int32_t QuizMgr_SubQuery(int32_t command, int32_t a, int32_t b);
int32_t QuizMgr_DeleteSubObject();
// For the callers' tests: a query answered in place of the sub object (null: the sub object's own).
using QuizSubQueryFn = int32_t (*)(int32_t command, int32_t a, int32_t b);
void QuizMgr_SetSubQuery(QuizSubQueryFn fn);

// Quiz kinds: 0-10 two-player, 16-29 four-player, 32-40 doubles, 41-43 training and doubles extras;
// 11-15, 30 and 31 have no mode.
enum QuizKind {
    QUIZKIND_2P_HAYAOSHI = 0,
    QUIZKIND_2P_FINISH = 1,
    QUIZKIND_2P_BAKUHA = 2,
    QUIZKIND_2P_VISUAL = 3,
    QUIZKIND_2P_DASH = 4,
    QUIZKIND_2P_MUSHIKUI = 5,
    QUIZKIND_2P_TSUMIKASANE = 6,
    QUIZKIND_2P_RENSOU = 7,
    QUIZKIND_2P_INFLATION = 8,
    QUIZKIND_2P_CHIKIN = 9,
    QUIZKIND_2P_TECHNICAL = 10,
    QUIZKIND_4P_HAYAOSHI = 16,
    QUIZKIND_4P_AMANOJAKU = 17,
    QUIZKIND_4P_CHIKIN = 18,
    QUIZKIND_4P_TSUMIKASANE = 19,
    QUIZKIND_4P_RENSOU = 20,
    QUIZKIND_4P_VISUAL = 21,
    QUIZKIND_4P_TECHNICAL = 22,
    QUIZKIND_4P_SURVIVAL = 23,
    QUIZKIND_4P_PRESSURE = 24,
    QUIZKIND_4P_DOUBT = 25,
    QUIZKIND_4P_BOMB_PRESSING = 26,
    QUIZKIND_YAMAWAKE = 27,
    QUIZKIND_4P_CARDDASH = 28,
    QUIZKIND_KANJI = 29,
    QUIZKIND_PAIR_AMANOJAKU = 32,
    QUIZKIND_PAIR_TSUMIKASANE = 33,
    QUIZKIND_PAIR_BAKUHA = 34,
    QUIZKIND_PAIR_HIRAMEKI = 35,
    QUIZKIND_PAIR_MUSHIKUI = 36,
    QUIZKIND_PAIR_MUSHIKUI_KANJI = 37,
    QUIZKIND_PAIR_HAYAOSHI = 38,
    QUIZKIND_PAIR_TECHNICAL = 39,
    QUIZKIND_PAIR_RENSOU = 40,
    QUIZKIND_TRAINING = 41,
    QUIZKIND_PAIR_TRAINING = 42,
    QUIZKIND_PAIR_CARDDASH = 43,
    QUIZKIND_COUNT = 44,
};

// Quiz kinds and the mode factory. Mode classes the factory asks the program to create.
enum QuizModeClass {
    QUIZMODE_HAYAOSHI = 1,
    QUIZMODE_FINISH,
    QUIZMODE_BAKUHA,
    QUIZMODE_FASTGET,
    QUIZMODE_WORMEATEN,
    QUIZMODE_TATOUMATCH,
    QUIZMODE_INFLATION2,
    QUIZMODE_CHIKIN,
    QUIZMODE_4P_HAYAOSHI,
    QUIZMODE_4P_AMANOJAKU,
    QUIZMODE_4P_CHIKIN,
    QUIZMODE_4P_TSUMIKASANE,
    QUIZMODE_4P_TATOUTURN,
    QUIZMODE_4P_PRESSURE,
    QUIZMODE_4P_TATOUDOUBT,
    QUIZMODE_4P_BOMBPRESSING,
    QUIZMODE_4P_DIVIDEALIKE,
    QUIZMODE_4P_CARDDASH,
    QUIZMODE_4P_KANJI,
    QUIZMODE_PAIR_AMANOJAKU,
    QUIZMODE_PAIR_TSUMIKASANE,
    QUIZMODE_PAIR_BAKUHA,
    QUIZMODE_PAIR_VISUAL,
    QUIZMODE_PAIR_WORMEATEN,
    QUIZMODE_PAIR_HAYAOSHI,
    QUIZMODE_TRAINING,
    QUIZMODE_PAIR_TRAINING,
    QUIZMODE_PAIR_CARDDASH,
};
// The mode class of a kind (0: none), its title key ("" for none) and the kanji flag its mode gets.
int32_t QuizMgr_GetModeClass(int32_t kind);
const char* QuizMgr_GetQuizTitleKey(int32_t kind);
int32_t QuizMgr_GetModeKanjiFlag(int32_t kind);
int32_t QuizMgr_GetQuizKind();
void QuizMgr_GetModeParams(int32_t kind, int32_t* record);
int32_t QuizMgr_CheckGameKind();

// Preparation and draws.
int32_t QuizMgr_LotQuiz(int32_t kind, int32_t format, int32_t genre, int32_t level, int32_t pass, int32_t spGenre = -1);
int32_t QuizMgr_LotQuizSpGenre(int32_t kind, int32_t format, int32_t spGenre, int32_t level, int32_t pass);
int32_t QuizMgr_QuizStart();
int32_t QuizMgr_QuizEnd();
int32_t QuizMgr_IsQuizEnd();
// 1 once a readied quiz waits for its start (QuizMgr_QuizGetReady); 0 without a manager.
int32_t QuizMgr_IsQuestionReady();
int32_t QuizMgr_GetRandomSeed();
const uint8_t* QuizMgr_GetCurIndexRecord();
// Attribute 2 and the text's byte length of the current question (loaded with its image); 0 when
// it cannot be loaded.
int32_t QuizMgr_GetCurQuestionReading(int32_t* attr2, int32_t* textBytes);
int32_t QuizMgr_LoadQuestion(int32_t id, CQuizQuestion* q, int32_t withImage);
int32_t QuizMgr_IsValidQuizId(int32_t id, int32_t slotOnly);
int32_t QuizMgr_GetQuestionIdBySerial(uint32_t serial);
void QuizMgr_AddRecentQuestion(uint32_t serial);
int32_t QuizMgr_GetQuizLevel();
// Key of a question's group-3 choice (mode 0: the second, other: the first; -1: by the sub-mode);
// "" when it has none.
std::string QuizMgr_GetKanjiKey(CQuizQuestion* q, int32_t mode);

// Data banks and names of the quiz kinds.
void QuizMgr_LoadQuizBanks(int32_t kind);
void QuizMgr_FreeQuizBanks();
const char* QuizMgr_GetQuizKindName(int32_t kind);
const char* QuizMgr_GetQuizKindTitle(int32_t kind);

// The game flow's reset at every play start and continue, what the game's reload resets: the
// question history emptied, the pass flag cleared, the quiz ended; and the characters' reactions
// still queued for the seats' display slots dropped and their timers stopped. v comes back.
int32_t QuizMgr_ResetForPlay(int32_t v);

// The test menu's names of the quiz data's checks and listings.
inline constexpr auto& QuizMgr_ReloadData = QuizMgr_Reload;
// The attract's cycle start: the data-set lists rebuilt, the check pass, the random order shuffled.
inline constexpr auto& QuizMgr_RefreshDataLists = QuizMgr_Reload;
inline constexpr auto& QuizMgr_GetSlotVersion = QuizMgr_GetSlotFileVersion;
inline constexpr auto& QuizMgr_GetSpPack = QuizMgr_GetPrevPack;
inline constexpr auto& QuizMgr_GetSpPackCount = QuizMgr_GetPrevPackCount;
inline constexpr auto& QuizMgr_CheckSpPack = QuizMgr_CheckPack;
// The quiz settings' version text; "----" without a quiz manager.
inline const char* QuizMgr_GetSettingVersion() { return QuizMgr_Exists() != 0 ? QuizMgr_GetPackVersionText() : "----"; }
