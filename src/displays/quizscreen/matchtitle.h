// matchtitle.h -- CMatchTitle: the overlay that opens each quiz of a match: the quiz type's 3D
// title, a round name for some match kinds, the question-mark camera, the stage picture, the
// store-fight round and points or the event floor and picture, the wipe and the announcer's voice
//
// Display type 76 makes it (one at a time) and stops its slot once the title is finished; the
// queue's skip asks for the close early (ScrDspMgr_CloseMatchTitle sets m_iSkip).
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CAnimTrack;
class CModelObj;
class CResCache;
class CSprite;

// The title kinds (display type 76 picks one).
enum MatchTitleKind : int32_t {
    MATCHTITLE_STOREFIGHT = 0,
    MATCHTITLE_SHOP4P = 1,
    MATCHTITLE_ROUND = 2,
    MATCHTITLE_DOUBLES = 3,
    MATCHTITLE_SPECIAL = 4,
    MATCHTITLE_SURVIVAL = 5,
    MATCHTITLE_EVENT = 6,
    MATCHTITLE_PLAIN = 7,
    MATCHTITLE_FINAL = 8,
    MATCHTITLE_KINDS = 9,
};

enum MatchTitleState : int32_t {
    MATCHTITLE_LOADING = 0,
    MATCHTITLE_PLAYING = 1,
    MATCHTITLE_FINISHED = 2,
};

// The title files' base names (null: none) of a quiz type, and of a kind's round.
const char* MatchTitle_TitleName(int32_t quizType);
const char* MatchTitle_RoundName(int32_t kind, int32_t round);

class CMatchTitle : public PnTask {
public:
    CMatchTitle(PnTask* parent, int32_t kind, int32_t round, int32_t quizType, int32_t stage, int32_t number,
                int32_t floor);
    ~CMatchTitle() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    int32_t m_iKind;
    int32_t m_iRound;
    int32_t m_iQuizType;
    int32_t m_iStage;
    uint32_t m_uFloor;
    int32_t m_iNumber;
    CModelObj* m_pModel[3] = {}; // the title, the round name, the camera
    CAnimTrack* m_pTrack[3] = {};
    int32_t m_iTitleSlot[2] = {-1, -1};
    int32_t m_iRoundSlot[2] = {-1, -1};
    CResCache* m_pCache = nullptr;
    int32_t m_iSePort = -1;
    int32_t m_iVoicePort = -1;
    int32_t m_iState = MATCHTITLE_LOADING;
    float m_fTime = 0.0f;
    CSprite* m_pBgSprite = nullptr;
    CSprite* m_pRoundSprite = nullptr;
    CSprite* m_pNumberSprite = nullptr;
    CSprite* m_pFloorSprite = nullptr;
    int32_t m_iSkip = 0;

private:
    void Build();
    void BuildSprites();
    void Play();
};
