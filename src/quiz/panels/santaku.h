// santaku.h -- CAnswerPanelSantaku: the fill-in-the-blank panel: a sentence with blanks A and B,
// up to three candidate words each; touching one word of each blank answers. In the bomb roulette
// (quiz kind 26) it has that quiz's look and a get-off button.
//
// Its selection is the six-bit mask of the chosen words (bit 5 = word 0 of blank A ... bit 0 =
// word 2 of blank B), -1 after getting off.
#pragma once

#include <cstdint>

#include "quiz/panels/answerpanel.h"
#include "quiz/submgr/anaume.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"

class CAnswerPanelSantaku : public CAnswerPanel {
public:
    explicit CAnswerPanelSantaku(PnTask* parent);
    ~CAnswerPanelSantaku() override;

    void Update() override;
    void Draw() override;
    // The question without pictures; the blanks and word order from the seed's low 32 bits.
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override { m_bLoaded = 1; }
    void DrawQuestion() override {}
    void ResetSelect() override;
    int32_t GetChoiceText(int32_t mask, char* buffer) override;
    // 0 while input is on; 5 after getting off; else the sentence's judgement (4 until both
    // blanks are filled, 1 both right, 2 otherwise).
    int32_t Judge() override;
    int32_t GetSelect() override { return m_iSelectMask; }
    void Select(int32_t mask) override;
    void CpuSelect() override { Select(0); }
    // The correct words' mask, or a wrong pair drawn from the seed (the shared stream undisturbed).
    int32_t CpuPick(int32_t seed, int32_t wantCorrect) override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    CAnaumeQuestion m_Anaume;
    CSpriteGroup m_MainGroup;
    CSprite m_WindowSprite;
    CSprite m_GetOffSprite;
    int32_t m_iSelectMask = 0;
    int32_t m_bShown = 0;
    int32_t m_bBombRoulette = 0;
    int32_t m_iGetOffClip = 3;
    float m_rcGetOff[4] = {};

private:
    void Show();
    void Hide();
};
