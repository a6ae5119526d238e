// kingofkings.h -- the national top 50 counted down five at a time (CKingOfKingsRanking), ending on
// the King of Kings: the first-placed player as a 3D character in costume with the title, days as
// king, king count or gold, name, place and shop (CKingOfKings); and a screen that shows one given
// record's King display (CKingOfKingsSingle)
//
//   KingOfKingsRanking_Create(attract);            // the bank "v2_ranking" is loaded
//   each frame: if (KingOfKingsRanking_IsEnd()) KingOfKingsRanking_Kill();
//
// The ranking screen reads the list when it is made (kingrank.h); plates of ranks 46-50 enter
// first, each page holds 160 frames (ranks 1-5: 400), then the King shows; the screen fade starts
// 360 frames later and the screen is done after 390.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/ranking/kingrank.h"
#include "screens/screentask.h"

class CAnimTrack;
class CModelObj;

// The King of Kings display: always the child of one of the two screens below.
class CKingOfKings : public CPhaseTask<CKingOfKings> {
public:
    explicit CKingOfKings(PnTask* parent);
    ~CKingOfKings() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // 1 once ending and past 390 frames.
    int32_t IsDone() const;
    // The display of one record: texts, title and number sprites, the character data of seat 0,
    // the effect model with the layer of the character's sex.
    void SetupEntry(KingRankRecord* record);
    void SetKing(KingRankRecord* record) { SetupEntry(record); }
    // Polled each frame until the character's motions are in; then the King's model.
    void LoadCharacter();
    void LoadCharactor() { LoadCharacter(); }
    // The four sprites the owner shows when the King appears.
    void ShowSprites();

    CSprite m_sprTitle;
    CSprite m_sprDefence;
    CSprite m_sprQuizPower;
    CSprite m_sprGold;
    CSprite m_sprPos;
    int32_t m_iActive = 0;
    int32_t m_iEnding = 0;
    int32_t m_iNoFade = 0;
    int32_t m_iLoaded = 0;
    float m_vPos0[4] = {};
    float m_vPos1[4] = {};
    KingRankRecord* m_pRecord = nullptr;
    CAnimTrack* m_pTrack = nullptr; // the effect
    CModelObj* m_pModel = nullptr;
    uint8_t m_ChrData[28] = {};
    int32_t m_iSex = 0;
    uint8_t m_AccessoryParam[44] = {};
    float m_fFade = 0.0f;
    char m_szName[128];
    CModelObj* m_pModel2 = nullptr; // the King
    CAnimTrack* m_pTrack2 = nullptr;

    // From its activation: the King shown, the screen's fade (none for a King shown without an end),
    // the end.
    enum : int32_t { KING_SHOWN = 0, KING_FADING = 1, KING_DONE = 2 };

private:
    void EndFade();
    static const ScreenPhase<CKingOfKings> kPhases[3];
};
void CKingOfKings_LoadCharacter(CKingOfKings* display);

// One plate of the list: a ranked player; its states are the rows of kStates. A plate is no task:
// its screen owns, updates and draws it.
class CKingOfKingsRow : public CPhaseRunner<CKingOfKingsRow> {
public:
    enum State : int32_t { ENTERING = 1, LEAVING = 3, SHOWN = 4 };
    CKingOfKingsRow() { ChangePhase(kStates, ENTERING); }
    // Binds the record and sets the sprites up (the order title for the record of position 46),
    // then fills the values.
    void Setup(KingRankRecord* record);
    int32_t Fill();
    void Update();
    void Draw();

    int32_t m_iWord0 = 0;
    KingRankRecord* m_pRecord = nullptr;
    CSprite m_sprOrderTitle;
    CSprite m_sprPos;
    CSprite m_sprPlate;
    CSprite m_sprFace;
    CSprite m_sprRanking;
    CSprite m_sprRank;
    CSprite m_sprArrow;
    CSprite m_sprRate;
    CSprite m_sprGold;
    CSprite m_sprQuizPower;
    int32_t m_iDone = 0;
    int32_t m_iHasTitle = 0;
    int32_t m_iLeave = 0;
    float m_fAnchorX = 0, m_fAnchorY = 0;
    float m_vName[4] = {};
    float m_vShop[4] = {};

private:
    void Enter();
    void Hold();
    void Leave();
    static const ScreenPhase<CKingOfKingsRow> kStates[3];

    void PlaceTexts();
};

enum KingHeaderSprite : int32_t {
    KING_HEADER = 0,
    KING_HEADER_YEAR,
    KING_HEADER_MONTH,
    KING_HEADER_DAY,
    KING_STAMP, // five: position, text, year, month, day
    KING_HEADER_SPRITES = KING_STAMP + 5,
};

// The national top 50; its phases (m_Phase) rows of kPhases.
class CKingOfKingsRanking : public CScreenTask<CKingOfKingsRanking> {
public:
    enum State : int32_t { SETUP = 0, TITLE = 1, PLATES = 2, KING = 3 };
    // The plates' steps (m_Step).
    enum PlateStep : int32_t { PAGE = 0, TOP_PAGE = 1, LEAVING = 2 };
    explicit CKingOfKingsRanking(PnTask* parent);
    ~CKingOfKingsRanking() override;
    void Update() override;
    void Draw() override;
    void Draw2() override {}
    // The King's display done (the screen's own IsDone, not the base's).
    int32_t IsDone() const { return m_pChild->IsDone(); }
    void SetupHeader();

    CKingOfKingsRow m_Rows[5];
    CKingOfKings* m_pChild = nullptr;
    CSprite m_Header[KING_HEADER_SPRITES];
    PnTask* m_pParent = nullptr;

private:
    void Setup();
    void ShowTitle();
    void ShowPlates();
    void Plates();
    void ShowKingStep();
    static const ScreenPhase<CKingOfKingsRanking> kPhases[];
    static const ScreenPhase<CKingOfKingsRanking> kPlateSteps[3];

    void ShowKing();
    void DrawStamp();
};

class CKingOfKingsSingle : public CScreenTask<CKingOfKingsSingle> {
public:
    CKingOfKingsSingle(PnTask* parent, KingRankRecord* record);
    ~CKingOfKingsSingle() override;
    void Update() override;
    // The King's display done (the screen's own IsDone, not the base's).
    int32_t IsDone() const { return m_pChild->IsDone(); }

    CKingOfKings* m_pChild = nullptr;
    KingRankRecord* m_pRecord = nullptr;
    int32_t m_iStarted = 0;
};

// ---- entry points (each screen exists once) ----
void KingOfKingsRanking_Create(PnTask* parent);
// 1 without a screen, or once its King is done.
int32_t KingOfKingsRanking_IsEnd();
void KingOfKingsRanking_Kill();
CKingOfKingsRanking* KingOfKingsRanking_Get();
void KingOfKingsSingle_Create(PnTask* parent, KingRankRecord* record);
int32_t KingOfKingsSingle_IsEnd();
void KingOfKingsSingle_Kill();
CKingOfKingsSingle* KingOfKingsSingle_Get();

// The national top 50's other names.
using CTotalRanking = CKingOfKingsRanking;
using TotalRankPlate = CKingOfKingsRow;
using TotalRankRecord = KingRankRecord;
inline void TotalRanking_Create(PnTask* parent) { KingOfKingsRanking_Create(parent); }
inline int32_t TotalRanking_IsFinished() { return KingOfKingsRanking_IsEnd(); }
inline void TotalRanking_Kill() { KingOfKingsRanking_Kill(); }

// The (motion set, variant) pairs of the King's scene and the seat motion's kind: the scene the
// character stands in on the King's display.
struct KingSceneMotion {
    int32_t set, variant;
};
extern const KingSceneMotion kKingSceneMotions[4];
constexpr int32_t KING_SEAT_MOTION_KIND = 6;
