// fastpanel.h -- CFastPanelSystem, the visual buzzer quiz's reveal: a picture or the question's
// word uncovered while the question time runs (100 flipping panels in a seeded order, a mosaic that
// sharpens, a zoom that pulls back, spotlights over a darkened picture, a wave that calms, four
// characters sliding apart), the pattern chosen alike on every cabinet from the question's flags,
// the league's weights and the seed; the quiz frame, its point plate, the penalty cover, the
// question text and the picture's credit line
//
//   FastPanelSystem_Create(mode);                                 // one at a time
//   FastPanelSystem_SetQuestion(id, &question, seed); FastPanelSystem_ShowRate();
//   port = FastPanelSystem_PlayRevealSound();
//   every frame: FastPanelSystem_SetOpenRate((900 - left) / 900.0f);
//   FastPanelSystem_SetOpenRate(1.0f); FastPanelSystem_CloseFrame(); FastPanelSystem_Delete();
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"

class CQuizQuestion;
class CSpotlightEffect;
class COffscreenTarget;
class HyTexture;
struct CTextTexture;

// The reveal patterns (2, 11 and 12 are never chosen).
enum FastPanelPattern : int32_t {
    FASTPANEL_TEXT_ONE = 0,  // panels over one character
    FASTPANEL_TEXT_TWO = 1,  // panels over two characters
    FASTPANEL_TEXT_LONG = 3, // panels over one long line
    FASTPANEL_PICTURE = 4,   // panels over the picture
    FASTPANEL_MOSAIC = 5,    // the picture sharpening out of a mosaic
    FASTPANEL_ZOOM = 6,      // the picture's zoom pulling back
    FASTPANEL_SPOTLIGHT = 7, // spotlights wandering over the darkened picture
    FASTPANEL_WAVE = 8,      // the picture's wave calming
    FASTPANEL_TEXT_MOSAIC = 9,
    FASTPANEL_TEXT_ZOOM = 10,
    FASTPANEL_TEXT_APART = 13, // four characters sliding apart
};

class CFastPanelSystem : public PnTask {
public:
    static constexpr int32_t GRID = 10; // columns and rows of the panel grid
    static constexpr int32_t PANELS = GRID * GRID;
    static constexpr int32_t PIECES = 4;
    // The picture area on the screen.
    static constexpr int32_t AREA_X = 252, AREA_Y = 132, AREA_W = 520, AREA_H = 260;

    explicit CFastPanelSystem(PnTask* parent);
    ~CFastPanelSystem() override;
    CFastPanelSystem(const CFastPanelSystem&) = delete;
    CFastPanelSystem& operator=(const CFastPanelSystem&) = delete;

    void Update() override;
    void Draw() override;

    void SetQuestion(int32_t questionId, CQuizQuestion* question, int32_t seed);
    void ShowRate();
    int32_t SetOpenRate(float rate);
    void CloseFrame();
    void SetCover(int32_t flag);
    void ShowFrame(int32_t flag);
    int32_t GetPattern() const { return m_iPattern; }
    int32_t GetPanelCount() const { return m_iPanelNum < 0 ? 0 : m_iPanelNum; }
    int32_t GetOpenedCount() const;
    int32_t GetOpenedKeyCount() const;
    int32_t PlayRevealSound() const;

    CSpriteGroup m_FrameGroup;
    CSprite* m_pPanel = nullptr;
    int32_t* m_piOrder = nullptr;
    float m_fRevealDelay = 0.0f;
    float m_fBackAlpha = 0.0f;
    PnString m_Credit;
    CQuizQuestion* m_pQuestion = nullptr;
    CTextTexture* m_pText = nullptr;
    CTextTexture* m_pPiece[PIECES] = {};
    float m_vPieceOffset[PIECES][4] = {};
    int32_t m_iPanelNum = 0;
    int32_t m_iPattern = 0;
    int32_t m_iTextLayout = 0;
    int32_t m_iPieceNum = 0;
    float m_fOpenRate = 0.0f;
    int32_t m_bPanelOn = 0;
    int32_t m_bMirror = 0;
    float m_fDark = 1.0f;
    int32_t m_bFullOpen = 0;
    int32_t m_iOpenCount = 0;
    int32_t m_iOpenKeyCount = 0;
    int32_t m_bRateShow = 0;
    int32_t m_bFrameShow = 0;
    int32_t m_bCoverShow = 0;
    COffscreenTarget* m_pEffect = nullptr;
    HyTexture* m_pSpotTex = nullptr;
    int32_t m_iKeyMap[PANELS] = {};
    float m_fFocusX = 0.0f, m_fFocusY = 0.0f;
    CSpotlightEffect* m_pSpotlight = nullptr;

private:
    void Release();
    void ChoosePicturePattern(int32_t flags, int32_t seed);
    void BuildText(const char* text, int32_t seed);
    void BuildPanels(int32_t seed);
    void CreateEffect(int32_t width, int32_t height);
    void LoadKeyMap(const char* const* columns);
    void DrawPicture(HyTexture* picture, float s, int32_t level);
    void DrawText(float s, int32_t level);
};

void FastPanelSystem_Create(PnTask* parent);
// Kills the instance and forgets it (the task goes in the sweep).
void FastPanelSystem_Delete();
// Chooses the pattern from the question and seed and builds the reveal, then shows the frame.
void FastPanelSystem_SetQuestion(int32_t questionId, CQuizQuestion* question, int32_t seed);
// The reveal is drawn from 8 frames later.
void FastPanelSystem_ShowRate();
// Advances the reveal to the rate (0..1); the panels that should be open (0 without panels).
int32_t FastPanelSystem_SetOpenRate(float rate);
void FastPanelSystem_CloseFrame();
inline constexpr auto& FastPanelSystem_FinishReveal = FastPanelSystem_CloseFrame; // the buzzer quiz's name
void FastPanelSystem_ShowCover();
void FastPanelSystem_HideCover();
int32_t FastPanelSystem_GetPattern(); // 0 without the system
// Panels opened so far, and those of them on key cells; -1 without the system or for a pattern
// without panels (5-13).
int32_t FastPanelSystem_GetOpenedCount();
int32_t FastPanelSystem_GetOpenedKeyCount();
// The reveal sound's port, -1 for a pattern without one.
int32_t FastPanelSystem_PlayRevealSound();
// The instance, or null.
CFastPanelSystem* FastPanelSystem_Get();
