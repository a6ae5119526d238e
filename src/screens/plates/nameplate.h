// nameplate.h -- CNamePlateV2: a player's name plate (kinds of layout, the player's name, title
// and details), as the quiz screen builds, opens and draws it and the quiz sub-managers switch its kind
#pragma once

#include <cstdint>

#include "graphics/core/jbvector.h"

class CPlayerData;

class CNamePlateV2 {
public:
    CNamePlateV2() = default;
    ~CNamePlateV2() = default;
    CNamePlateV2(const CNamePlateV2&) = delete;
    CNamePlateV2& operator=(const CNamePlateV2&) = delete;

    void Init(int32_t kind);
    // The player of party member n (memberFlag 1) or of display position n (0 the own player).
    void SetPlayer(int32_t n, int32_t unused, int32_t memberFlag);
    // The player of a plate slot from the given player data.
    void SetData(int32_t slot, const CPlayerData* data);
    void SetPriority(int32_t priority) { m_iPriority = priority; }
    // Minimal: an explicit position (x, y) for the plate, or null for its default one; kept only.
    void SetPos(const float* xy)
    {
        m_iPosSet = xy != nullptr ? 1 : 0;
        m_afPos[0] = xy != nullptr ? xy[0] : 0.0f;
        m_afPos[1] = xy != nullptr ? xy[1] : 0.0f;
    }
    // 0 with the flag set, else the base priority minus 14 (what is drawn over the plate).
    int32_t GetPriority(int32_t flag) const { return flag ? 0 : m_iPriority - 14; }
    int32_t IsReady() const { return m_iReady; }
    // The in and the out animation of the score and status parts (the four-player quizzes).
    void Open();
    void Close();
    // A points value on the plate (kinds 22 and 23: the first and the second bonus).
    void ShowPoints(int32_t value, int32_t kind);
    // The detail parts play their exit; the title plate fades out.
    void CloseDetail();
    void Update();
    void Draw(const jbVector& position);
    // At the plate's own place.
    void Draw();
    void Release();
    // Frees the plate's parts and restarts it as the kind (3 plain, 7 divide marks).
    void ChangeKind(int32_t kind);
    int32_t GetKind() const { return m_iKind; }
    // The turn-order mark (modes 0 and 1 one part's order clip, 2 two further parts).
    void ShowTurnOrder(int32_t order, int32_t mode);
    // The "out" mark of a survival battle (0 show, 1 hide) and the mark of a dropped member (0 or 1
    // show, 2 hide when shown); the position mark animation.
    void SetOutMark(int32_t hide);
    void SetDropMark(int32_t mode);
    void ShowPosMark(int32_t value, int32_t kind);

    int32_t m_iMemberId = -1;
    int32_t m_iKind = 0;
    int32_t m_iKindChanges = 0;
    int32_t m_iPriority = 0;
    int32_t m_iPlayerType = 0;    // 0 a player of this cabinet's kind, else a CPU or a shown type
    int32_t m_iDetailRequest = 0; // open the details once the parts are built
    int32_t m_iDetailOpen = 0;
    int32_t m_iReady = 0;
    int32_t m_iUpdates = 0;
    int32_t m_iDraws = 0;
    int32_t m_iOpen = 0;
    int32_t m_iPoints = 0, m_iPointsKind = 0;
    int32_t m_iTurnOrder = -1, m_iTurnMode = 0;
    int32_t m_iOutMark = 0, m_iDropMark = 0, m_iPosMark = -1;
    jbVector m_lastPosition = {};
    int32_t m_iPosSet = 0;
    float m_afPos[2] = {};
};
// A member's name plate in the four-player match: 0 reset, 1 rebuild, 2 reset its state, 3 open
// the effect parts, 4 close them; the point effect (diff, effect id) and the score shown.
void NamePlate_Command(int32_t member, int32_t command);
void NamePlate_ShowPointEffect(int32_t member, int32_t diff, int32_t effect);
void NamePlate_SetScore(int32_t member, int32_t score);
