// nameplate.h -- CNamePlateV2: a player's name plate (nine kinds of layout: the plain and the large
// panel with name, shop, team and emblem, class and power, prefecture, VIP and status icons and the
// equipped title; the quiz screen's score plates with their count, added points and marks)
//
//   CNamePlateV2* p = new CNamePlateV2; p->Init(8); p->SetPlayer(seat, 0, 0); p->SetPriority(4992);
//   each frame: p->Update(); p->Draw(nullptr);          // the owner keeps the kind's bank loaded
//   delete p;
//
// The plate never loads its layout group: it waits (state 0) until the owner's bank is in.
#pragma once

#include <cstdint>

#include "graphicscore/jbvector.h"

class CPlayerData;
class CSprite;
class CTeamIconV2;
class CTitlePlate;

constexpr int32_t NAMEPLATE_PARTS = 50;
constexpr int32_t NAMEPLATE_TEXTS = 4;
constexpr int32_t NAMEPLATE_KINDS = 9;
// Frames a plate waits for its layout group before it gives up (logged); far beyond any load.
constexpr int32_t NAMEPLATE_LOAD_LIMIT = 3600;

enum : int32_t {
    NAMEPLATE_WAIT = 0,
    NAMEPLATE_BUILD = 1,
    NAMEPLATE_SHOWBASE = 2,
    NAMEPLATE_HIDEBASE = 3,
    NAMEPLATE_READY = 4,
    NAMEPLATE_GAVEUP = 5, // the group never came: the plate draws nothing
};

struct NamePlateText {
    char text[128];
    float w, h;
};

class CNamePlateV2 {
public:
    CNamePlateV2() { Init(0); }
    ~CNamePlateV2() { Release(); }
    CNamePlateV2(const CNamePlateV2&) = delete;
    CNamePlateV2& operator=(const CNamePlateV2&) = delete;

    void Init(int32_t kind);
    // Source 1: seat 0 the own player, 1 the rival; by member: party member seat; otherwise seat 0
    // the own player and seats 1-3 that display position's. Without a record a cleared one's.
    void SetPlayer(int32_t seat, int32_t source, int32_t byMember);
    // A seat outside 0-3 or a null record changes nothing.
    void SetData(int32_t seat, const CPlayerData* data);
    void SetStoreBattleStyle(int32_t flag) { m_bStoreBattle = flag; }
    void SetPriority(int32_t priority) { m_iPriority = priority; }
    // Base priority - 14, or 0 with the flag set: what travels over the plate.
    int32_t GetOverlayPriority(int32_t flag) const { return flag ? 0 : m_iPriority - 14; }
    int32_t GetPriority(int32_t flag) const { return GetOverlayPriority(flag); }
    // Four floats (x, y, z, w) put in force; null takes the explicit position out of force.
    void SetPos(const float* xyzw);
    int32_t IsReady() const { return m_iState >= NAMEPLATE_SHOWBASE && m_iState <= NAMEPLATE_READY ? 1 : 0; }
    void Open();
    void Close();
    void OpenDetail();
    void CloseDetail();
    void ShowBase();
    // The doubles screens' name: a built plate replays its appearance.
    void Restart() { ShowBase(); }
    int32_t HideBase();
    void Update();
    // At the given position (null: the plate's own), on the draw layer the owner selected.
    void Draw(const float* xy);
    void Draw(const jbVector& position);
    void Draw() { Draw(static_cast<const float*>(nullptr)); }
    void Release();
    void ChangeKind(int32_t kind);
    int32_t GetKind() const { return m_iKind; }

    // Score and effects.
    void SetScore(int32_t score);
    void ResetScore();
    void ShowAddPoint(int32_t value, int32_t type);
    void ShowPositionMark(int32_t pos, int32_t type);
    void ShowBatu(int32_t mode);
    void ShowOriru(int32_t mode);
    void SetRank(int32_t mode);
    // The quiz modes' names: points with their label type, the cross of a survival battle (0 show,
    // 1 hide), the drop-out mark (0/1 show, 2 hide), the position mark, the turn-order mark.
    void ShowPoints(int32_t value, int32_t type) { ShowAddPoint(value, type); }
    void SetOutMark(int32_t hide) { ShowBatu(hide == 0 ? 0 : 1); }
    void SetDropMark(int32_t mode) { ShowOriru(mode); }
    void ShowPosMark(int32_t pos, int32_t type) { ShowPositionMark(pos, type); }
    void ShowTurnOrder(int32_t order, int32_t mode);

    // Where the plate stands this frame for a position passed to Draw (null: none).
    void BasePosition(const float* passed, bool usePositionPart, float out[2]) const;
    CSprite* Part(int32_t slot) const { return slot >= 0 && slot < NAMEPLATE_PARTS ? m_pParts[slot] : nullptr; }
    const char* Text(int32_t slot) const { return m_Text[slot].text; }
    CTeamIconV2* TeamIcon() const { return m_pTeamIcon; }
    CTitlePlate* TitlePlate() const { return m_pTitlePlate; }
    // Clip colour frame of the class (special guest 15, plain CPU 14, else by class).
    int32_t ClassColourFrame() const;

    int32_t m_iState = 0;
    uint32_t m_iStateCount = 0;
    int32_t m_iKind = 0;
    int32_t m_bStoreBattle = 0;
    int32_t m_bOpenDetailOnReady = 0;
    int32_t& m_iDetailRequest = m_bOpenDetailOnReady; // the owners' older name
    int32_t m_iScoreState = 0;
    int32_t m_iScoreShown = 0, m_iScoreFrom = 0, m_iScoreTarget = 0;
    float m_fScoreTime = 0.0f;
    int32_t m_iScoreSe = -1;
    int32_t m_bMarkDone[3] = {};
    float m_fEffectTime = 0.0f;
    int8_t m_cRank = 0;
    int32_t m_iMarkPos = 0, m_iMarkPos27 = 0;
    int32_t m_iSeat = -1;
    int32_t m_iColour = -1;
    uint16_t m_usArea = 0;
    int32_t m_iPower = 0;
    int32_t m_iIconKind = 0;
    int32_t m_iPlayerType = 0;
    int32_t m_bFakeHuman = 0;
    uint8_t m_ucClass = 0;
    int32_t m_bHasTeam = 0;
    uint16_t m_usTitle = 0;
    int32_t m_bVip = 0;
    CSprite* m_pParts[NAMEPLATE_PARTS] = {};
    float m_vPos[4] = {};
    int32_t m_bPosSet = 0;
    int32_t m_iPriority = 5000;
    int32_t m_iPartPriority[NAMEPLATE_PARTS] = {};
    NamePlateText m_Text[NAMEPLATE_TEXTS] = {};
    CTeamIconV2* m_pTeamIcon = nullptr;
    CTitlePlate* m_pTitlePlate = nullptr; // the equipped title's plate (displays/plates/titleplate.h)
    int32_t m_iStoreTeamClip = -1;

    // The party member the plate was set for (the quiz screen finds plates by it).
    int32_t m_iMemberId = -1;
    int32_t m_iDetailOpen = 0;
    int32_t m_iTurnOrder = -1, m_iTurnMode = 0;
    // Frames updated and drawn, and the position of the last draw (what the owners' tests read).
    int32_t m_iUpdates = 0, m_iDraws = 0, m_iKindChanges = 0;
    jbVector m_lastPosition = {};

private:
    bool BuildParts();
    void ClearPlate();
    void UpdateScoreCount();
    void UpdateScoreDigits();
    void AdvanceClips();
    void AdvanceEffectClips(int32_t slot);
    void DrawParts(const float* passed);
    // layer: the draw layer the texts print into; -1 the text layer.
    void DrawTexts(const float* passed, int32_t layer);
    void DrawTeamIcon(const float* passed);
    void DrawTitlePlate(const float* passed);
};
// A member's name plate in the four-player match: 0 reset the score, 1 rebuild, 2 reset the
// score state, 3 open the score parts, 4 close them; the added points (diff, type) and the score.
void NamePlate_Command(int32_t member, int32_t command);
// The mode select's mode monitor is open (1) or not (0): the mode select says so as its buttons
// come and go, and a plate built meanwhile shows the VIP mark in every mode.
void NamePlate_SetModeMonitorOpen(int32_t open);
int32_t NamePlate_IsModeMonitorOpen();
void NamePlate_ShowPointEffect(int32_t member, int32_t diff, int32_t effect);
void NamePlate_SetScore(int32_t member, int32_t score);
