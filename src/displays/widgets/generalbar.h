// generalbar.h -- the general bar: the always-present overlay of fourteen numbered parts (logo,
// screen title, countdown, set screen, notices, network icons, credits, closing time, sprite test)
// that any code opens, changes, pauses, resumes and closes through one call
//
//   GeneralBar_Create();                                      // once, under the mode controller
//   GeneralBarParam p{30};
//   GeneralBar_SendCommand(2, GENERALBAR_OPEN, &p);           // the countdown shows 30
//   p.value = -1; GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &p);   // and asks it to close
//   GeneralBar_GetPartState(2);                               // 0 closed, 1 open, 2 paused
//
// The part handlers live in generalbar_scenes.cpp (parts 0-3 and 13, layout-animation scenes on
// the bar's camera model) and generalbar_notices.cpp (parts 4-12, the bar's sprite groups and text).
#pragma once

#include <cstdint>

#include "app/links.h" // GENERALBAR_PARTS, the commands and GeneralBarParam
#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"

class CAnimTrack;
class CModelObj;

// The record of one part.
struct GeneralBarPart {
    int32_t open;        // 1 while open
    int32_t paused;      // 1 while open and paused
    int32_t lastCommand; // 1 after open, 2 after change, 3 after close
    int32_t reserved;
    GeneralBarParam param; // the block of the last open, change or close
};

// The bar's four sprite groups, in drawing order.
enum GeneralBarGroup : int32_t {
    GENERALBAR_GROUP_NETWORK = 0,
    GENERALBAR_GROUP_CREDITS,
    GENERALBAR_GROUP_CLOSING,
    GENERALBAR_GROUP_UPDATEINFO,
    GENERALBAR_GROUPS
};

constexpr int32_t GENERALBAR_LOGO_LAYERS = 5;
constexpr int32_t GENERALBAR_CREDIT_TEXT = 64; // 63 characters and the terminating zero

class CGeneralBar : public PnTask {
public:
    explicit CGeneralBar(PnTask* parent);
    ~CGeneralBar() override;
    void Update() override;
    void UpdatePost() override {}
    void Draw() override;
    void Draw2() override;

    // The command on the part (the part in range): the command's result.
    int32_t SendCommand(int32_t part, int32_t command, const GeneralBarParam* block);
    CSprite* Sprite(int32_t group, int32_t item) { return m_Groups[group].GetSprite(item); }
    // The sprite's position: the part's vector plus the offsets.
    void Place(CSprite* sprite, const GeneralBarPart& part, float x, float y, float z);

    int32_t m_iState = 0; // 2 once the first update has run
    GeneralBarPart m_Parts[GENERALBAR_PARTS] = {};
    // Per part: 0 while its sprite lacks what its handlers play (set at each open); such a part is
    // open and draws nothing.
    int32_t m_iPartDrawn[GENERALBAR_PARTS] = {};
    CModelObj* m_pCamera = nullptr;
    int32_t m_iTitleLayer = 62;
    CSpriteGroup m_Groups[GENERALBAR_GROUPS];
    int32_t m_iGroupDraw[GENERALBAR_GROUPS] = {1, 1, 1, 1};

    // Part 0: the logo model, the first-scene and second-scene tracks of the five logo layers.
    CModelObj* m_pLogoModel = nullptr;
    CAnimTrack* m_pLogoTracks[GENERALBAR_LOGO_LAYERS][2] = {};
    // Part 1.
    CAnimTrack* m_pTitleTrack = nullptr;
    int32_t m_iTitleShown = 0;
    int32_t m_iTitleUpdates = 0;
    float m_fSavedLight[3] = {-1.0f, -1.0f, -1.0f};
    // Part 2.
    CAnimTrack* m_pTimerTrack = nullptr;
    int32_t m_iTimerShown = 0;
    int32_t m_iTimerUpdates = 0;
    float m_fTimerTime = 0.0f;
    int32_t m_iTimerDigitMode = 0;
    // Parts 3 and 13.
    CModelObj* m_pSetScreenModel = nullptr;
    CAnimTrack* m_pSetScreenTrack = nullptr;
    int32_t m_iSetScreenDone = 0;
    CModelObj* m_pSprTestModel = nullptr;
    CAnimTrack* m_pSprTestTrack = nullptr;
    // Part 6: the ticker's scroll position in character widths.
    float m_fTickerScroll = 0.0f;
    // Part 10: the text given with the last command (copied then, so the caller's buffer may go)
    // and whether it was none (free play); the text shown and whether that was none.
    char m_szCreditGiven[GENERALBAR_CREDIT_TEXT] = {};
    int32_t m_iCreditGivenNone = 1;
    char m_szCreditShown[GENERALBAR_CREDIT_TEXT] = {};
    int32_t m_iCreditShownNone = 1;
    // Part 12.
    int32_t m_iClosingShown = 0;
};

// 1 created, 0 when a bar exists.
int32_t GeneralBar_Create();
// 1 when a bar was killed, 0 without one.
int32_t GeneralBar_Delete();
// Part 0-13, command 0-5, the block (null: all zero). 0 without a bar, for a part or command out
// of range (logged) or as the command answers.
int32_t GeneralBar_SendCommand(int32_t part, int32_t command, const GeneralBarParam* block);
// 0 without a bar, for a part out of range or closed; 1 open, 2 open and paused.
int32_t GeneralBar_GetPartState(int32_t part);
// Close with an all-zero block to parts 0-6; at every mode switch.
void GeneralBar_CloseScreenParts();
void GeneralBar_SetTitleLayer(int32_t layer);
// The bar, null without one.
CGeneralBar* GeneralBar_Get();
// The part's record; null without a bar or out of range.
const GeneralBarPart* GeneralBar_GetPart(int32_t part);
