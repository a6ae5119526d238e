// vslog.h -- the versus logs of the shared book folder: the two-player log of each VS
// ("vslog_<place>_<board>_<start>.txt") and the gzip-compressed four-player log of each
// four-player, league or doubles series ("vslog2_..."), with the statistics records that
// collect their lines during play
#pragma once

#include <cstdint>

class CPlayerData;

// The game version text and the setting version a log records.
void VsLog_FillVersions(char gameVer[64], int32_t* settingVer);
// The names the logs print (also the match managers' mode names).
const char* VsLog_GameTypeName(int32_t type);
const char* VsLog_PlayerTypeName(int32_t type);
const char* VsLog_ResultName(int32_t code);
const char* VsLog_ModeName2P(int32_t mode); // the one-against-one manager's modes 0-21
const char* VsLog_ModeName4P(int32_t mode); // the four-player manager's modes 0-19

// One player as the logs keep it.
struct VsLogPlayer {
    int32_t areaId; // 16-bit in the two-player record
    int32_t placeId;
    int32_t shopId;
    int32_t satlId; // the daredazuv (cabinet)
    int32_t userId;
    int32_t playerType;
    int32_t score;    // two-player: the VS score
    int32_t memberId; // four-player: the member number
    char name[16];

    // From a player record; a null record leaves every field 0.
    void From(const CPlayerData* pd);
};

// One VS of the one-against-one manager.
class CVsStat2P {
public:
    static constexpr int32_t QUIZ_MAX = 30;
    static constexpr int32_t ERROR_MAX = 10;
    static constexpr int32_t TEXT_MAX = 200;
    static constexpr int32_t BUCKETS = 50;

    struct Bucket {
        uint16_t count;
        uint16_t totalMs; // wraps
    };
    struct Channel {
        uint16_t maxMs;
        int32_t maxKind, maxMode, maxMaster;
        Bucket bucket[BUCKETS];
    };
    struct NetError {
        int32_t status, mode, second, myScore, rivalScore;
        char message[TEXT_MAX];
    };

    VsLogPlayer m_Own, m_Rival;
    char m_GameVer[64];
    int32_t m_SettingVer;
    int32_t m_Constant; // 100, not printed
    int32_t m_League;
    int32_t m_StartTime, m_EndTime;
    int32_t m_GameType;
    int32_t m_QuizType;
    int32_t m_QuizCount;
    int32_t m_GenreCount[9];
    int32_t m_GenreList[QUIZ_MAX];
    Channel m_Comm[2]; // only channel 0 is fed
    int32_t m_Result;
    NetError m_NetError[ERROR_MAX];
    char m_NetText[ERROR_MAX][TEXT_MAX];
    int32_t m_TextCount, m_ErrorCount;

    void Clear();
    void Start(int32_t gameType, const CPlayerData* own, const CPlayerData* rival);
    void AddQuiz(int32_t quizType, int32_t genre);
    void SetResult(int32_t result, int32_t ownScore, int32_t rivalScore);
    void AddCommTime(int32_t kind, int32_t mode, int32_t master, int32_t ms, int32_t channel);
    void AddNetError(int32_t status, int32_t mode, int32_t second, int32_t myScore, int32_t rivalScore,
                     const char* message);
    void AddNetworkError(const char* text);
    // End time now, then the file.
    void Finish();
};
// Writes the two-player log of a VS; 0 when the file could not be written (or the ids would
// leave the book folder).
int32_t VsLog_Write2P(const CVsStat2P& stat);

// The series of a four-player, league or doubles match.
class CVsStat4P {
public:
    static constexpr int32_t ROUNDS = 6;
    static constexpr int32_t GENRES = 10;
    static constexpr int32_t VS_MAX = 4;
    static constexpr int32_t ERROR_MAX = 10;

    struct Round {
        int32_t used, quizType, titleMatch, quizCount, frameCheck;
        int32_t genre[GENRES];
        int32_t first[4], second[4]; // per display position
    };
    struct Vs {
        int32_t used, type, startTime;
    };
    struct NetError {
        int32_t status, mode, round, quizKind, quizNo;
        int32_t score[4];
        int32_t master, parameter;
        char message[200];
    };

    char m_GameVer[64];
    int32_t m_SettingVer;
    int32_t m_Constant; // 100, not printed
    int32_t m_League;
    int32_t m_GameType;
    int32_t m_StartTime, m_EndTime;
    int32_t m_SpMatch;
    int32_t m_BattleType;
    int32_t m_RoundCount, m_VsCount;
    VsLogPlayer m_Player[4]; // display positions
    Round m_Round[ROUNDS];
    Vs m_Vs[VS_MAX];
    uint16_t m_CommMax;
    int32_t m_CommMaxKind, m_CommMaxMode, m_CommMaxMaster;
    int32_t m_CommCount;
    uint32_t m_CommTotal;
    NetError m_NetError[ERROR_MAX];
    int32_t m_ErrorCount;

    void Clear();
    void BeginRound(int32_t round, int32_t quizType, int32_t titleMatch);
    void AddRoundGenre(int32_t round, int32_t quizNo, int32_t genre);
    void SetRoundResult(int32_t round, int32_t frameCheck, int32_t first0, int32_t second0, int32_t first1,
                        int32_t second1, int32_t first2, int32_t second2, int32_t first3, int32_t second3);
    void AddVs(int32_t type, int32_t startTime);
    void AddCommTime(int32_t kind, int32_t mode, int32_t master, int32_t ms);
    void AddNetError(int32_t status, int32_t mode, int32_t round, int32_t quizKind, int32_t quizNo,
                     const int32_t score[4], int32_t master, int32_t parameter, const char* message);
};

// The program's holder of the four-player record.
class CVsLogHolder {
public:
    int32_t m_Enabled = 0;
    int32_t m_StartTime = 0;
    CVsStat4P m_Stat;

    // The titles granted in the match, as the title manager records them while logging is on: the
    // two-player record's (at most 10) and the four-player record's (at most 12); further ids are
    // ignored.
    static constexpr int32_t TITLES_2P = 10, TITLES_4P = 12;
    uint16_t m_aTitle2P[TITLES_2P] = {};
    uint16_t m_aTitle4P[TITLES_4P] = {};
    int32_t m_iTitle2P = 0, m_iTitle4P = 0;

    CVsLogHolder() { m_Stat.Clear(); }
    // Cleared, enabled, start time now.
    void Reset();
    void AddTitle2P(int32_t id);
    void AddTitle4P(int32_t id);
    // Writes and compresses the log once after a reset; later calls write nothing.
    void Write4P();
};
extern CVsLogHolder g_VsLogHolder;

// The game flow's parts of the four-player record.
void VsLog4P_Begin();
void VsLog4P_SetEndTime();
