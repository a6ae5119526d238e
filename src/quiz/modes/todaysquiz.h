// todaysquiz.h -- today's quiz: the question of the day the attract mode shows to passers-by. The
// selection is two process-wide values (kept under misleading names: the "line" is the question
// id, the "quiz id" the seed); CTodaysQuiz presents the question with two or three buttons, a
// ten-second countdown, the viewer's touch, the reveal and the slide-out. It scores nothing.
//
//   TodaysQuiz_SetDate(0);  TodaysQuiz_Create(parent);  ... TodaysQuiz_IsEnd() ... TodaysQuiz_Destroy();
#pragma once

#include <cstdint>

#include "displays/ingame/todayquizdata.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

class CAnswerPanelYontaku;
class CPictureEffect;
class CQuizQuestion;
class HyTexture;
struct CTextTexture;

// Today's question id from the day list and its seed from the time of day; the argument is not
// used.
void TodaysQuiz_SetDate(int32_t ignored);
int32_t TodaysQuiz_GetLine();   // the question id
int32_t TodaysQuiz_GetQuizId(); // the seed
void TodaysQuiz_SetQuestionId(int32_t id);
void TodaysQuiz_SetSeed(int32_t seed);
void TodaysQuiz_Create(PnTask* parent);
void TodaysQuiz_Destroy();
int32_t TodaysQuiz_IsAnswered();
int32_t TodaysQuiz_IsEnd();
int32_t TodaysQuiz_IsClosing();
// The mosaic's block factor for the frames left of the countdown: 64 at 600, 1 at 0.
float TodaysQuiz_MosaicBlock(float timeLeft);

class CTodaysQuiz : public PnTask {
public:
    explicit CTodaysQuiz(PnTask* parent);
    ~CTodaysQuiz() override;

    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    void Draw2() override {}

    float m_fStateTime = 0.0f;
    int32_t m_iState = 0;
    CQuizQuestion* m_pQuestion = nullptr;
    int32_t m_bCountdown = 0;
    float m_fTimeLeft = 600.0f;
    int32_t m_iNextBeep = 180;
    int32_t m_iCountdownPort = -1;
    int32_t m_iEffectPort = -1;
    int32_t m_bReady = 0;
    int32_t m_bAnswered = 0;
    int32_t m_bSpecialPlate = 0;
    HyTexture* m_pSpecialTex = nullptr;
    CTouchArea m_TouchArea;
    int32_t m_bTwoChoice = 0;
    HyTexture* m_pImage[2] = {};
    // The picture captions and their shades (the first two used).
    CTextTexture* m_pCaption[3] = {};
    CTextTexture* m_pCaptionShade[3] = {};
    float m_fFocusU[2] = {};
    float m_fFocusV[2] = {};
    CPictureEffect* m_pEffect[2] = {};
    CTodayQuizData m_Data;
    int32_t m_bEnd = 0;
    char m_szLines[4][1024] = {};
    int32_t m_iPicked[3] = {-1, -1, -1};
    char m_szCredit[2][256] = {};
    CAnswerPanelYontaku* m_pPanel = nullptr;
    int32_t m_iEffect = 0;
    int32_t m_bCaptions = 0;
    int32_t m_bTodaysData = 0;
    int32_t m_bAuthor = 0;
    char m_szAuthor[64] = {};
    uint16_t m_uFadeState = 0;
    float m_fFade = 0.0f;
    // The question's lines and the choices' texts (three buttons; a picture button without its
    // picture); the author's name, the suffix and the whole line.
    CTextTexture* m_pLineTex[4] = {};
    CTextTexture* m_pChoiceTex[3] = {};
    CTextTexture* m_pAuthorTex[3] = {};
    // plate, button base, buttons 1-3, picture buttons 1-2, name frame, outer frame
    CSprite m_Sprites[9];

private:
    void Setup();
    void StepState();
    void StepFade();
    void StepCountdown();
    void EnterState(int32_t state);
    int32_t Buttons() const { return m_bTwoChoice ? 2 : 3; }
    CSprite* Button(int32_t i);
    void DrawTexts();
    void DrawPictures();
};

// The screen that exists (null when none).
CTodaysQuiz* TodaysQuiz_Get();
