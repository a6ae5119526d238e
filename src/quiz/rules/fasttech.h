// fasttech.h -- CFastTechSystem, the technical buzzer quiz's reveal: the question text shown in one
// of six tricky ways while the question time runs (hidden panels opening one by one, spotlights on
// a dark screen, kanji first and the rest slid in between, a ticker passing through again and
// again, characters flying out from the centre), and when a CPU member buzzes, from its parameters
// and from how much of the text is visible, weighted by character class
//
//   FastTechSystem_Create(mode);  FastTechSystem_SetQuestion(&q, seed, -1);   // -1: the sub-manager's
//   FastTechSystem_Start();  port = FastTechSystem_PlaySpotSound();
//   every frame: FastTechSystem_SetProgress(e, e / 900.0f);  FastTechSystem_IsCpuBuzzTime(e);
//   FastTechSystem_Stop();  FastTechSystem_Delete();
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

enum FastTechPattern : int32_t {
    FASTTECH_FEW_PANELS = 0, // hidden panels (8 of them for a short text)
    FASTTECH_PANELS = 1,     // hidden panels, 16
    FASTTECH_SPOTLIGHT = 2,
    FASTTECH_KANJI_FIRST = 3,
    FASTTECH_TICKER = 4,
    FASTTECH_SPREAD = 5,
};

class CFastTechSystem : public PnTask {
public:
    static constexpr int32_t LINES = 4;
    static constexpr int32_t LINE_BYTES = 30;
    static constexpr int32_t TEXT_BYTES = 1024;
    static constexpr int32_t ROW_CELLS = 15;

    explicit CFastTechSystem(PnTask* parent);
    ~CFastTechSystem() override;
    CFastTechSystem(const CFastTechSystem&) = delete;
    CFastTechSystem& operator=(const CFastTechSystem&) = delete;

    void Update() override;
    void Draw() override;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t pattern);
    void Start();
    void SetProgress(float elapsed, float rate);
    void Stop();
    void RestoreFrameTimer();
    int32_t IsCpuBuzzTime(float elapsed);
    int32_t PlaySpotSound();
    void ShowCover();
    void HideCover();
    void SetupCpu();
    // The weight of the character at text (hiragana 1, katakana and digits 2, kanji 3, else 0).
    int32_t GetCharWeight(const char* text);
    // The whole text in its grid, on the layer.
    void DrawFullText(int32_t layer);

    int32_t m_bWait = 0;
    int32_t m_iSePort = -1;
    int32_t m_iSePortPrev = -1;
    int32_t m_iPattern = 0;
    int32_t m_iStep = 0;
    float m_fRate = 0.0f;
    float m_fDark = 1.0f;
    int32_t m_iCharNum = 0;
    int32_t m_bStop = 0;
    CSpriteGroup m_Group;
    CQuizQuestion* m_pQuestion = nullptr;
    int32_t m_iSeed = 0;
    PnString m_Text;
    float m_fOpenScore = 0.0f;
    float m_fTotalScore = 0.0f;
    float m_fOpenPercent = 0.0f;
    int32_t m_bFewPanels = 0;
    int32_t m_bSecondPass = 0;
    int32_t m_iKanjiNum = 0;
    float m_fFraction = 0.0f;
    int32_t m_iRevealPos = 0;
    int32_t m_iShownNum = 0;
    int32_t m_bNewChar = 0;
    int32_t m_bProgress = 0;
    float m_fSeTimer = 0.0f;
    int32_t m_bSlide = 1;
    float m_fSlidePos = 0.0f;
    int32_t m_iLineWidth = 0;
    int32_t m_iPass = 0;
    int32_t m_iPassPrev = -1;
    int32_t m_bNewPass = 0;
    CSpotlightEffect* m_pSpotlight = nullptr;
    COffscreenTarget* m_pEffect = nullptr;
    HyTexture* m_pSpotTex = nullptr;
    HyTexture* m_pSpotRimTex = nullptr;
    CTextTexture* m_pLine[LINES] = {};
    PnString m_Line[LINES];
    int32_t m_bCpuCount = 0;
    int32_t m_iCpuMood = 0;
    float m_fCpuCount = 0.0f;
    float m_fCpuDelay = 0.0f;
    float m_fCpuPercent = 0.0f;
    int32_t m_iCpuPassBase = 0;
    int32_t m_iCpuPassStep = 0;

private:
    struct Slot {
        int32_t k;     // slot number
        int32_t start; // byte offset
        int32_t bytes; // 1 (a control byte) or 2
        int32_t last;  // the text's last slot
    };
    // Calls fn(slot) for the character slots of the text, as the set-up's scan counts them.
    template <typename Fn>
    void ForEachSlot(Fn fn) const;
    void CreateEffect();
    void DrawSpotlights();
    void DrawKanjiFirst();
    void DrawTicker();
    void DrawSpread();
    // The slot's grid point; top is the grid's middle row line (219 for the text, 224 for the spread).
    void GridPoint(int32_t k, int32_t top, float* x, float* y) const;
};

void FastTechSystem_Create(PnTask* parent);
// Kills the instance and forgets it.
void FastTechSystem_Delete();
// The quiz sub-manager's pattern (its query 13).
int32_t FastTechSystem_QueryPattern();
// Pattern -1 asks the quiz sub-manager.
void FastTechSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t pattern);
void FastTechSystem_Start();
void FastTechSystem_SetProgress(float elapsed, float rate);
// Everything shown at once.
void FastTechSystem_Stop();
void FastTechSystem_RestoreFrameTimer();
// 1 when the CPU member buzzes now.
int32_t FastTechSystem_IsCpuBuzzTime(float elapsed);
int32_t FastTechSystem_PlaySpotSound();
void FastTechSystem_ShowCover();
void FastTechSystem_HideCover();
// The instance, or null.
CFastTechSystem* FastTechSystem_Get();
