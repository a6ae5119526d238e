// yontaku.h -- CAnswerPanelYontaku: the multiple-choice panel (four text choices in a column, four
// picture choices, or two pictures side by side; a reduced three-choice form after command 26).
// Its selection is a choice index 0-3 (-1 none).
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/panels/answerpanel.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "render/text/texttexture.h"

class CPictureEffect;
class HyTexture;

// Display states of a choice.
enum YontakuState : int32_t {
    YSTATE_UNSET = 0, // no state applied yet; any may follow
    YSTATE_HIDDEN = 1,
    YSTATE_APPEAR = 2,
    YSTATE_NORMAL = 3,
    YSTATE_DIMMED = 4,
    YSTATE_STRUCK = 5,
    YSTATE_STRUCK2 = 6,
    YSTATE_CHOSEN = 7, // becomes YSTATE_HELD
    YSTATE_HELD = 8,
    YSTATE_IDLE = 9,
};

// Layouts by the question kind.
enum YontakuLayout : int32_t { YLAYOUT_TEXT = 0, YLAYOUT_TWO_PICTURES = 1, YLAYOUT_PICTURES = 2 };
// Display modes of the two pictures.
enum YontakuPicture : int32_t { YPICTURE_PLAIN = 1, YPICTURE_MOSAIC = 2, YPICTURE_ZOOM = 3 };

class CQuizQuestion;

// The four-choice CPU of count choices: the first correct one with the CPU's answer rate (75 in
// REMATCH play, else 60, without one), otherwise an enabled wrong one drawn in the synchronised
// generator's own state (the correct one when none is left).
int32_t Yontaku_CpuChoice(CQuizQuestion& q, int32_t count, const int32_t* enabled);
// The pick of a seed: the first correct one, or a wrong one (enabled ones only with needEnabled)
// drawn with the generator seeded, its state kept.
int32_t Yontaku_SeededPick(CQuizQuestion& q, int32_t count, const int32_t* enabled, int32_t seed, int32_t wantCorrect,
                           int32_t needEnabled);

// The tutorial question of the four-choice panels, with count choices (a cat's breeds).
void Yontaku_FillSample(CQuizQuestion& q, int32_t count);
// Choice i's text into the buffer (ANSWERPANEL_TEXT_MAX bytes); 0 outside the choices.
int32_t Yontaku_ChoiceText(CQuizQuestion& q, int32_t i, char* buffer);

class CAnswerPanelYontaku : public CAnswerPanel {
public:
    explicit CAnswerPanelYontaku(PnTask* parent);
    ~CAnswerPanelYontaku() override;

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override;
    void ResetSelect() override;
    int32_t SetLayoutMode(int32_t flag) override;
    int32_t SetBaseY(int32_t y) override;
    int32_t GetChoiceText(int32_t i, char* buffer) override;
    void* GetOption(int32_t i) override;
    int32_t Judge() override;
    int32_t GetSelect() override { return m_iChoice; }
    void Select(int32_t i) override;
    void CpuSelect() override;
    int32_t CpuPick(int32_t seed, int32_t wantCorrect) override;
    void ScriptedAnswer(const AnswerPanelScriptPick& pick) override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    virtual HyTexture* GetChoiceImage(int32_t i);

    void SetChoiceState(int32_t i, int32_t state);
    void ShowAnswerOverlay(int32_t on, int32_t variant);
    // The mosaic block and zoom factor of the two pictures now (1 and 1 once clear).
    float GetMosaicBlock() const;
    float GetZoom() const;

    CTouchArea m_TouchArea;
    CSpriteGroup m_MainGroup;
    CSpriteGroup m_PictureGroup;
    int32_t m_iChoice = -1;
    int32_t m_iChoiceCount = 4;
    int32_t m_iLayoutKind = YLAYOUT_TEXT;
    int32_t m_abEnabled[4] = {};
    int32_t m_aiState[4] = {};
    int32_t m_bFrameOpen = 0;
    int32_t m_bOverlayOn = 0;
    CPictureEffect* m_apEffect[2] = {};
    CTextTexture* m_apChoiceTex[2] = {};
    int32_t m_iPictureMode = YPICTURE_PLAIN;
    HyTexture* m_apImage[4] = {};
    PnString m_aCredit[4];
    float m_fGaugeTime = 4.0f;
    float m_fGaugeProgress = 0.0f;

private:
    void PlaceButtons();
    void ChooseTwoPictureMode(uint64_t seed);
    void LoadPictures(int32_t id, int32_t todays);
    void OpenFrame();
    void CloseFrame(int32_t withOverlay);
    void DrawChoices();
};
