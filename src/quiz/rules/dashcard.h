// dashcard.h -- CDashCard, the dealt answer card of the card-grab quizzes: a small deck of numbered
// cards whose top card shows one candidate answer, drifts across the screen while the players may
// grab it, flies off, and is marked correct or wrong. Not a task: its owner calls Update and Draw.
//
//   card.Init(total, 1, 0, 0);
//   per card: card.SetCount(i); card.SetCard(id, random, credit, text, picture); ... card.StartFly();
//
// The four-player card dash calls some operations by other names: PlayStop (PlayBaseClip3),
// PlayLeave (PlayBaseClip4), ShowCover (OpenMark), HideCover (CloseMark), FlyOff (StartFly).
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "render/sprites/spritegroup.h"

class HyBase;

class CDashCard {
public:
    CDashCard();
    ~CDashCard();
    CDashCard(const CDashCard&) = delete;
    CDashCard& operator=(const CDashCard&) = delete;

    void Init(int32_t total, int32_t fourNumbers, int32_t pictureText, int32_t resultText);
    // Deals a card: the face text and picture, the credit line of a picture, the feint and the drift
    // direction from the random number.
    void SetCard(int32_t questionId, int32_t random, int32_t credit, const char* text, HyBase* picture);
    // Shows card n + 1 of the total and the deck behind it.
    void SetCount(int32_t n);
    void SetResult(int32_t result) { m_iResult = result; }
    void Show() { m_bDisp = 1; }
    void Hide() { m_bDisp = 0; }
    void SetKind(int32_t kind) { m_iKind = kind; }
    int32_t GetKindFrame() const;
    void StartFly() { m_iMove = 3; }
    void GrabBySelf();
    void GrabByRival();
    void OpenMark();
    void CloseMark();
    void PlayBaseClip3();
    void PlayBaseClip4();
    void Update();
    void Draw();

    void PlayStop() { PlayBaseClip3(); }
    void PlayLeave() { PlayBaseClip4(); }
    void ShowCover() { OpenMark(); }
    void HideCover() { CloseMark(); }
    void FlyOff() { StartFly(); }

    CSpriteGroup m_Group; // layout 37
    int32_t m_iResult = 0;
    PnString m_pText;
    PnString m_pCredit;
    int32_t m_bDisp = 1;
    int32_t m_bPicText = 0;
    int32_t m_bResultText = 0;
    float m_vDeckOfs[4] = {};
    float m_vBodyOfs[4] = {};
    int32_t m_iFeint = 0;
    int32_t m_iTotal = 4;
    int32_t m_iMove = 0;
    int32_t m_iDir = 0;
    float m_fTime = 0.0f;
    int32_t m_bFourNum = 1;
    HyBase* m_pPicture = nullptr;
    int32_t m_iKind = 0;
    int32_t m_iCount = 0; // the last SetCount
};
