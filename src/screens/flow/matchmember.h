// matchmember.h -- the matched-members screen: the four members of a composed match on a map of
// Japan with their name plates, the own class with the points each finishing place brings (counted
// up to the expected totals), the promotion exam's progress for a player in an exam, and a mobile
// mission's condition window with the members who meet it
//
//   MatchMember_Create(parent);                   // its four banks are requested
//   each frame: if (MatchMember_IsEnd()) MatchMember_Delete();
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class CModelObj;
class CNamePlate;
class CTextTexture;

// The states of the screen (the frame counter restarts on each change).
enum MatchMemberState : int32_t {
    MATCHMEMBER_FADE = 0,
    MATCHMEMBER_MAP = 1,
    MATCHMEMBER_MAP_SET = 2,
    MATCHMEMBER_PLATES = 3,
    MATCHMEMBER_PLATES_SHOWN = 4,
    MATCHMEMBER_TROPHY = 5,
    MATCHMEMBER_CLASS = 6,
    MATCHMEMBER_TITLE = 7,
    MATCHMEMBER_LEAGUE_VOICE = 8,
    MATCHMEMBER_MASTER_VOICE = 9,
    MATCHMEMBER_COUNT_START = 10,
    MATCHMEMBER_COUNT = 11,
    MATCHMEMBER_COUNT_DONE = 12,
    MATCHMEMBER_COUNT_HOLD = 13,
    MATCHMEMBER_INFO = 14,
    MATCHMEMBER_INFO_VOICE = 15,
    MATCHMEMBER_INFO_HOLD = 16,
    MATCHMEMBER_INFO_DONE = 17,
    MATCHMEMBER_SLIDE_OUT = 18,
    MATCHMEMBER_DONE = 19,
    MATCHMEMBER_EXPLAIN_CHECK = 20,
    MATCHMEMBER_EXPLAIN_OPEN = 21,
    MATCHMEMBER_EXPLAIN = 22,
    MATCHMEMBER_EXPLAIN_CLOSE = 23,
    MATCHMEMBER_MISSION_CHECK = 24,
    MATCHMEMBER_MISSION_OPEN = 25,
    MATCHMEMBER_MISSION = 26,
    MATCHMEMBER_MISSION_CLOSE = 27,
    MATCHMEMBER_MARKS_CHECK = 28,
    MATCHMEMBER_MARKS = 29,
    MATCHMEMBER_MARKS_SHOWN = 30,
    MATCHMEMBER_MARKS_CLOSE = 31,
};

// The one up (its state m_Phase one of MATCHMEMBER_*).
class CMatchMember : public CScreenTask<CMatchMember> {
public:
    explicit CMatchMember(PnTask* parent);
    ~CMatchMember() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // The frame of digit position j (0 the ones) of a shown value: its digit, or 11 (the minus sign)
    // one place left of a negative value's highest digit; and whether that position is drawn.
    static int32_t DigitFrame(int32_t value, int32_t j);
    static bool DigitDrawn(int32_t value, int32_t j);
    // One count-up step of every place; true when every place had nothing left to add.
    bool CountUpStep();

    static constexpr int32_t kPlaces = 4, kDigits = 4;

    int32_t m_bBuilt = 0;
    int32_t m_iPlayerBase = 0;
    int32_t m_iExp[kPlaces] = {};
    int32_t m_iExpBase[kPlaces] = {};
    int32_t m_iExpAdd[kPlaces] = {};
    int32_t m_iExpAddTotal[kPlaces] = {};
    int32_t m_iClass = 0;
    int32_t m_league = 0;
    int32_t m_iLicence = 0;
    int32_t m_bDone = 0;
    int32_t m_bSound[15] = {};
    int32_t m_bClassShown = 0;
    int32_t m_iArea[kPlaces] = {};
    int32_t m_iCountPort = -1;
    int32_t m_iKind = 0;       // the presentation kind (0-3)
    int32_t m_iLeagueInfo = 0; // the league-information number
    int32_t m_bCountUp = 0;
    int32_t m_iLimitFeverSkip = 0;
    int32_t m_iMaxLeague = 0;
    int32_t m_iWinHistory[5] = {};
    int32_t m_iWinHistorySum = 0;
    CNamePlate* m_pPlates[kPlaces] = {};

    CSprite m_PlatePos, m_Class, m_ExpBase, m_ClassDigit;
    CSprite m_ExpDigits[kPlaces][kDigits];
    CSprite m_LeagueInfo, m_LeagueDigits[3], m_LeagueUnit;
    CSprite m_Bg, m_Flash;
    CSprite m_ExamWindow, m_ExamNow, m_ExamTarget[2], m_ExamGot[5];
    CSprite m_MissionTitle, m_MissionInfo, m_MissionYes;
    CSprite m_MissionBack[kPlaces], m_MissionFront[kPlaces];

    // The mobile mission's condition: present, second title, kind 1-9, value index.
    int32_t m_iMission[4] = {};
    char m_szTitle[128] = {};
    char m_szSub[32] = {};
    int32_t m_bExplainWindow = 0, m_bMissionWindow = 0, m_bMarkSound = 0;
    int32_t m_iMissionRank[kPlaces] = {};
    int32_t m_bConditionText = 0;
    CTextTexture* m_pHeaderText = nullptr;
    CTextTexture* m_pValueText = nullptr;
    float m_fValueColour[4] = {};

    CModelObj* m_pMapModel = nullptr;
    CModelObj* m_pTrophyModel = nullptr;
    CTouchArea m_Touch{};

private:
    void ReadPlayer();
    void BuildTexts();
    void Build();
    // The states' steps and what they do as they are left.
    void FadeIn();
    void ShowMap();
    void SetMap();
    void ExplainCheck();
    void OpenInfoWindow();
    void MissionCheck();
    void MarksCheck();
    void MarksShown();
    void CloseMarks();
    void ShowTrophy();
    void ClassOrExam();
    void TitleSound();
    void LeagueVoice();
    void MasterVoice();
    void StartCount();
    void CountStep();
    void CountDone();
    void CountHold();
    int32_t AfterCount() const;
    void InfoVoice();
    void DoneStep();
    void CheckTouch();
    void PressYes();
    void OpenWindow(int32_t missionKindFrame);
    void CloseWindow();
    void ShowPlates();
    void ShowMarks();
    void ShowClass();
    void ShowExam();
    void ShowLeagueInfo();
    void SlideOut();
    void EvaluateDigits();
    void UpdateSprites(float dt);
    void SoundCues();
    void DrawConditionTexts();
    static const ScreenPhase<CMatchMember> kPhases[32];
};

// 1 when made under the parent, 0 when one exists.
int32_t MatchMember_Create(PnTask* parent);
// 1 when the screen was killed, 0 without one.
int32_t MatchMember_Delete();
// The screen's done flag (0 without one).
int32_t MatchMember_IsEnd();
CMatchMember* MatchMember_Get();
