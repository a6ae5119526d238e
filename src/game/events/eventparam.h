// eventparam.h -- the delivered events: CEventParamMgr (the list "event35.ini" and one record per
// listed event) and CEventParam (one event's configuration, schedule, target area, tables and
// pictures)
//
//   EventParamMgr_Reload();                        // the attract mode: list, configurations, download
//   if (CEventParam* e = EventParamMgr_GetCurrentEvent()) ... e->m_Conf.title, e->GetFloorEvent(row)
//   HyTexture* t = CEventParam::GetEventTexture(e, 1);   // picture 0-4, cached for five events
//
// Dates are yyyymmdd of the game day (07:00-06:59); times hhmm on the game-day scale (700-3059).
// Index: [constants] [configuration] [record] [list] [free functions]
#pragma once

#include <cstdint>

class HyTexture;
class VqFileHandle;

// ---- [constants]
constexpr const char* EVENT_DIR = "/home/disk1//share/event/";
constexpr const char* EVENT_LIST_PATH = "/home/disk1//share/event/event35.ini";
constexpr const char* EVENT_PACKAGE_FMT = "/home/disk1//share/fdc/%s.tar";
constexpr int32_t EVENT_ID_MIN = 64, EVENT_ID_END = 65536;
constexpr int32_t EVENT_FLOOR_ROWS = 300, EVENT_FLOOR_COLUMNS = 9;
constexpr int32_t EVENT_AREAS = 5, EVENT_QUIZ_ROWS = 13, EVENT_PICTURES = 5;

// The time of day on the game-day scale: hour x 100 + minute of Japan time (the test menu's clock
// offset applied), plus 2400 before 07:00.
uint32_t EventTime_GetNow();

// ---- [configuration]
// Everything one event's configuration file says ("%s.conf": section Const and the tables). A
// plain record: a read starts from zero, so a patch never leaves values of the file it replaces.
struct EventConf {
    int32_t version, id, spgver, itemver, cosver, topnickid;
    char title[100];
    char areaName[EVENT_AREAS][100];
    uint32_t start, end, entryFrom, entryTo;
    char titledds[EVENT_PICTURES][100];
    char message[1024], detail[1024], selmes[256];
    int32_t lowrank, lowleague;
    int32_t needtitle[64], bantitle[64], needtitle2[64], bantitle2[64];
    int32_t mailflg;
    char mailmes[1024];
    int32_t getLimit[5];
    char getMes[5][256];
    uint32_t tgtarea[32];
    int32_t ultrase;
    // Tables.
    int32_t floorEvent[EVENT_FLOOR_ROWS][EVENT_FLOOR_COLUMNS];
    int32_t quizNum[EVENT_QUIZ_ROWS], targetScore[EVENT_QUIZ_ROWS];
    int32_t quizTypeRatio[EVENT_AREAS][EVENT_QUIZ_ROWS];
    int32_t quizLevel[EVENT_QUIZ_ROWS];
    int32_t queLvRatio[EVENT_AREAS][EVENT_QUIZ_ROWS][6];    // City, Panorama, Storm, Sky, Space
    int32_t queLvRatioSpG[EVENT_AREAS][EVENT_QUIZ_ROWS][6]; // the same for the special genre
    int32_t genreRatioTbl[EVENT_AREAS][18];
    int32_t genreRatio[EVENT_AREAS][9];     // derived: columns 0-7, then the sum of 8-17
    int32_t genreSubRatio[EVENT_AREAS][10]; // derived: columns 8-17
    int32_t area2league[EVENT_AREAS];
    int32_t titleTbl[EVENT_AREAS];
    int32_t itemTbl[10][4]; // per milestone floor 20..200: male kind, male id, female kind, female id
    char itemText[10][2][256];
    int32_t resultItemTbl[10][8]; // male kind, id, rank from, to; female kind, id, rank from, to
    char resultItemText[10][2][256];
    int32_t vscomTbl[EVENT_AREAS][3];
};

// ---- [record]
struct EventPictureSlot {
    VqFileHandle* file;
    HyTexture* texture;
    int32_t state; // 0 none, 1 read started, 2 texture made, -1 no file handle
};

class CEventParam {
public:
    enum State : int32_t { EMPTY = 0, LISTED = 1, READY = 2 };

    CEventParam();
    ~CEventParam();
    CEventParam(const CEventParam&) = delete;
    CEventParam& operator=(const CEventParam&) = delete;

    // A line of the list ("value0 value1 name listId"): 1 when valid (the record becomes listed).
    int32_t SetListLine(const char* value);
    void LoadConf();
    // 1 when the file was read (whatever its id); 0 when it could not be loaded.
    int32_t ReadConf(const char* path);
    // The same on a configuration text in memory (the fuzz target and the bench read through it).
    int32_t ReadConfText(const char* text);
    static void TitleFileCheck();
    int32_t RequestDownload();
    int32_t IsReady() const { return m_iState == READY ? 1 : 0; }
    int32_t IsListed() const { return m_iState > EMPTY ? 1 : 0; }
    int32_t IsTargetShop() const;
    int32_t IsOpen() const;
    int32_t IsOver() const;
    int32_t PickTargetPref() const;

    // Table accessors; an index outside a table gives 0 (or no row) unless a clamp is named.
    const int32_t* GetFloorEvent(int32_t row) const; // nine values; nine zeros outside 0-299
    int32_t GetVsComWinFloors(int32_t area) const;
    int32_t GetVsComLoseFloors(int32_t area) const;
    int32_t GetVsComDrawFloors(int32_t area) const;
    int32_t GetFloorItemKind(int32_t floor, int32_t male) const;
    int32_t GetFloorItemId(int32_t floor, int32_t male) const;
    int32_t GetFloorItem(int32_t floor, int32_t male, int32_t* kind, int32_t* id) const;
    const char* GetFloorItemText(int32_t floor, int32_t male) const;
    int32_t GetAreaTitleId(int32_t area) const;
    int32_t GetAreaLeague(int32_t area) const;
    const int32_t* GetQuizTypeRatio(int32_t area) const;
    const int32_t* GetQueLvRatio(int32_t areaKind, int32_t row) const;
    const int32_t* GetQueLvRatioSpG(int32_t areaKind, int32_t row) const;
    const int32_t* GetGenreRatio(int32_t area) const;
    const int32_t* GetGenreSubRatio(int32_t area) const;
    int32_t GetQuizNum(int32_t i) const;
    int32_t GetTargetScore(int32_t i) const;
    int32_t GetQuizLevel(int32_t i) const;

    // Pictures (cached for at most five events by the list).
    static HyTexture* GetEventTexture(CEventParam* record, int32_t picture);
    void StartPictureReads();
    void MakeTextures();
    void ReleasePictures(int32_t keepCache);

    int32_t m_iState;
    int32_t m_iListId;
    int32_t m_iListValue0, m_iListValue1;
    char m_szName[20];
    EventConf m_Conf;
    EventPictureSlot m_Pictures[EVENT_PICTURES];

private:
    int32_t ReadConfFrom(class CIniFile& ini);
    int32_t Extract(const char* package);
};

// ---- [list]
class CEventParamMgr {
public:
    CEventParamMgr() = default;
    ~CEventParamMgr();
    CEventParamMgr(const CEventParamMgr&) = delete;
    CEventParamMgr& operator=(const CEventParamMgr&) = delete;

    // 1 when the list was read (a new version), 0 when unchanged or unreadable.
    int32_t ReadList(const char* path);
    int32_t ReadListText(const char* text);
    void Load();
    void DestroyRecords();
    int32_t CachePictures(int32_t id);
    int32_t ReleasePictures(int32_t id);
    CEventParam* Choose(int32_t current) const;

    int32_t m_iVersion = 0;
    int32_t m_iCount = 0;
    CEventParam* m_pRecords = nullptr;
    int32_t m_aCache[EVENT_PICTURES] = {};
    int32_t m_iNextCache = 0;

private:
    int32_t ReadListFrom(class CIniFile& ini, const char* path);
};

// ---- [free functions]
CEventParamMgr* EventParamMgr_Create();
void EventParamMgr_Finalize();
CEventParamMgr* EventParamMgr_Get();
void EventParamMgr_Update();
void EventParamMgr_Reload();
CEventParam* EventParamMgr_GetCurrentEvent();
CEventParam* EventParamMgr_GetNewestEvent();
CEventParam* EventParamMgr_FindEvent(int32_t listId);
void EventParamMgr_RequestDownload();
// The list's version and the current event's id (0 without), as the version line prints them.
int32_t EventParamMgr_GetVersion();
int32_t EventParamMgr_GetCurrentEventId();

// 1 when every member of a tar archive (gzip: compressed) stays inside the folder it is unpacked
// into: no absolute name, no "..", no link; a refused member is logged.
int32_t EventParam_ArchiveStaysInside(const char* archive, int32_t gzip);
