// dashcard.h -- CDashCard: the card the card-grab quizzes deal one after another: a numbered deck,
// the face of the current card (its text, or its picture with an optional text), its drift across
// the screen with an optional feint, the fly-off and the correct or wrong mark
//
//   CDashCard m_Card;                              // a plain member; the owner calls Update/Draw
//   m_Card.Init(total, fourNumbers, picText, resultText);  m_Card.SetCount(0);
//   per card: m_Card.SetCount(i); m_Card.SetCard(questionId, random, credit, text, picture);
//   ... m_Card.GrabBySelf(); m_Card.SetResult(1);   or   m_Card.StartFly();
//
// The four-player card dash calls some operations by other names: PlayStop (PlayBaseClip3),
// PlayLeave (PlayBaseClip4), ShowCover (OpenMark), HideCover (CloseMark), FlyOff (StartFly).
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "render/sprites/spritegroup.h"

class HyBase;
struct CTextTexture;

// Motion states.
enum DashCardMove : int32_t { DASHCARD_STILL = 0, DASHCARD_DRIFT = 1, DASHCARD_DRIFT2 = 2, DASHCARD_FLY = 3 };

class CDashCard {
public:
    // Layout row 37: 0 the base, 1 a mark, 2 the card body, 3 the current number, 4-7 the deck.
    static constexpr int32_t kLayoutRow = 37;
    static constexpr int32_t kParts = 9;
    static constexpr int32_t kBody = 2, kNumber = 3, kDeck = 4;

    CDashCard();
    ~CDashCard();
    CDashCard(const CDashCard&) = delete;
    CDashCard& operator=(const CDashCard&) = delete;

    void Init(int32_t total, int32_t fourNumbers, int32_t picText, int32_t resultText);
    // Deals a new card from the question id, its random number (the motion), its picture's credit
    // number, its text and its picture (the caller's).
    void SetCard(int32_t questionId, int32_t random, int32_t credit, const char* text, HyBase* picture);
    // Card n + 1 of m_iTotal on the number part and the deck behind it.
    void SetCount(int32_t n);
    void SetResult(int32_t result) { m_iResult = result; }
    void Show() { m_bDisp = 1; }
    void Hide() { m_bDisp = 0; }
    void SetKind(int32_t kind) { m_iKind = kind; }
    int32_t GetKindFrame() const;
    void StartFly() { m_iMove = DASHCARD_FLY; }
    void GrabBySelf() { Grab(11); }
    void GrabByRival() { Grab(12); }
    void OpenMark();
    void CloseMark();
    void PlayBaseClip3() { PlayBaseClip(3); }
    void PlayBaseClip4() { PlayBaseClip(4); }
    void Update();
    void Draw();

    void PlayStop() { PlayBaseClip3(); }
    void PlayLeave() { PlayBaseClip4(); }
    void ShowCover() { OpenMark(); }
    void HideCover() { CloseMark(); }
    void FlyOff() { StartFly(); }

    // The element of the base a part is placed at (none when 0 or below).
    int32_t GetLocator(int32_t part) const { return part >= 0 && part < kParts ? m_iLocator[part] : 0; }
    CSprite* Part(int32_t i) { return m_Group.GetSprite(i); }

    CSpriteGroup m_Group;
    CTextTexture* m_pTextTex = nullptr; // owned
    int32_t m_iResult = 0;              // 0 open, 1 correct, 2 wrong
    PnString m_pText;
    PnString m_pCredit;
    int32_t m_bDisp = 1;
    int32_t m_bPicText = 0;
    int32_t m_bResultText = 0;
    float m_vDeckOfs[4] = {};
    float m_vBodyOfs[4] = {};
    int32_t m_iFeint = 0;
    int32_t m_iTotal = 4;
    int32_t m_iMove = DASHCARD_STILL;
    int32_t m_iDir = 0; // 1 left, 2 right, 0 down
    float m_fTime = 0.0f;
    int32_t m_bFourNum = 1;
    HyBase* m_pPicture = nullptr; // not owned
    int32_t m_iKind = 0;
    int32_t m_iLocator[kParts] = {};

private:
    void Grab(int32_t clip);
    void PlayBaseClip(int32_t clip);
    void ReleaseText();
    void PlaceParts(float y0);
    void DrawPicture(float y0, float s);
    void DrawText(float y0, float s);
};
