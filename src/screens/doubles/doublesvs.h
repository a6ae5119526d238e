// doublesvs.h -- CDoublesVs: the versus intro of a doubles match: the two pairs in the 3D scene with
// their plates and class badges, the win rates and levels compared, the special-player marks, the
// rank-gap notice, the title match, the round menu the player may skip, and the fade-out
//
//   DoublesVs_Create(game);  each frame: if (DoublesVs_IsFinished()) DoublesVs_Delete();
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/doubles/pairclass.h"
#include "screens/screentask.h"

class CAnimTrack;
class CModelObj;
class CNamePlateV2;
class CTitlePlate;
class CPlayerData;

enum DoublesVsSprite {
    VS_BACK,
    VS_UPPER,
    VS_STATUS_BASE, // ... + 5
    VS_STATUS = VS_STATUS_BASE + 6,
    VS_NULL = VS_STATUS + 6, // pair A, pair B
    VS_RATE_BASE = VS_NULL + 2,
    VS_EXCELLENT,               // better rate, higher level
    VS_RATE = VS_EXCELLENT + 2, // pair A, pair B
    VS_LEVEL = VS_RATE + 2,     // pair A, pair B
    VS_HIGHER_RANK = VS_LEVEL + 2,
    VS_TITLE_BACK,
    VS_SPRITES
};

// The scenes of the set: the board, both fires, the two pairs, the camera.
enum DoublesVsTrack {
    VSTRACK_ITA,
    VSTRACK_FIRE,
    VSTRACK_FIRE2,
    VSTRACK_PAIR_A,
    VSTRACK_PAIR_B,
    VSTRACK_CAMERA,
    VSTRACKS
};

// The intro's phases 0-19: the pairs come in one after the other, the statistics, the marks, the
// rank-gap notice, the title match (10-14), the round menu and the fade-out.
enum DoublesVsPhase : int32_t {
    DVS_PHASE_START = 0,
    DVS_PHASE_PAIR_A_SCENE = 1, // the backdrop and pair A's characters
    DVS_PHASE_PAIR_A = 2,       // pair A's plates and badge
    DVS_PHASE_PAIR_B_SCENE = 3,
    DVS_PHASE_PAIR_B = 4,
    DVS_PHASE_PAIRS = 5,
    DVS_PHASE_BEFORE_STATS = 6,
    DVS_PHASE_STATS = 7,
    DVS_PHASE_MARKS = 8,
    DVS_PHASE_RANK_GAP = 9,
    DVS_PHASE_TITLE_MATCH = 10,
    DVS_PHASE_TITLE_PLATE_IN = 11,
    DVS_PHASE_TITLE_PLATE = 12,
    DVS_PHASE_TITLE_NEXT = 13,
    DVS_PHASE_TITLE_END = 14,
    DVS_PHASE_BEFORE_MENU = 15,
    DVS_PHASE_ROUND_MENU = 16,
    DVS_PHASE_MENU_CLOSED = 17,
    DVS_PHASE_EFFECT = 18,
    DVS_PHASE_FADE = 19,
};

class CDoublesVs : public CScreenTask<CDoublesVs> {
public:
    explicit CDoublesVs(PnTask* parent);
    ~CDoublesVs() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // A pair's win rate in hundredths of a percent (-1 without games) and its level (from 1).
    static int32_t RateOf(const CPlayerData* record);
    static int32_t LevelOf(const CPlayerData* record);

    int32_t m_iSetUp = 0;
    CSprite m_Sprites[VS_SPRITES];
    CSprite* m_pList[VS_SPRITES + 1] = {};
    CModelObj* m_pModel = nullptr;
    CAnimTrack* m_pTracks[VSTRACKS] = {};
    int32_t m_iPairLayer[2] = {11, 15};
    int32_t m_iTitleIndex = 0;
    uint16_t m_Titles[16] = {};
    CModelObj* m_pTitleModel = nullptr;
    CAnimTrack* m_pTitleTrack = nullptr;
    CTitlePlate* m_pTitlePlates[16] = {};
    CNamePlateV2* m_pPlates[4] = {};
    CDoublesPairClass m_Class[2];
    int32_t m_iClassSet[2] = {};
    struct RoundMenu {
        CSprite base;
        CSprite rounds[3];
        int32_t state = 0;
        float time = 0.0f, prevTime = -1.0f;
        int32_t kinds[3] = {};
    } m_Menu;
    float m_MarkTimers[6] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    int32_t m_iRate[2] = {-1, -1}, m_iLevel[2] = {1, 1};
    int32_t m_Marks[6] = {};

private:
    void Build();
    void Build3D();
    void BuildMenu();
    void SetBadges();
    void ShowSet();
    void ShowPair(int32_t k);
    void ShowPairA();
    void ShowPairBScene();
    void ShowPairB();
    void RatesAndLevels();
    void SpecialMarks();
    void RankGapStep();
    void RankGap();
    void RankGapShown();
    void ToTitleMatchOrMenu();
    void OpenMenu();
    void MenuStep();
    void FinalEffect();
    void FadeOut();
    void Finish();
    void StepMenu(float dt);
    void DrawRoundDescriptions();
    void StepMarkTimers(float dt);
    void Activate(int32_t track, int32_t layer, int32_t value);

    static const ScreenPhase<CDoublesVs> kPhases[20];
};

void DoublesVs_Create(PnTask* parent);
void DoublesVs_Delete();
int32_t DoublesVs_IsFinished();
CDoublesVs* DoublesVs_Get();
// The game flow's name.
inline int32_t DoublesVs_IsDone() { return DoublesVs_IsFinished(); }
