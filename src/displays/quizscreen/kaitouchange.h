// kaitouchange.h -- CKaitouChange: the announcement of a change of the answer format between
// questions: an optional technical caption (with the voice), the caption naming the new format
// and, for the fill-in format, its information panel; at most one at a time
//
//   KaitouChange_Create(parent, 2, 1);        // kind 1-3, with the voice
//   while (!KaitouChange_IsFinished()) ...    // true again once the sweep deleted it
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

// One caption of the announcement.
class CKaitouChangePart {
public:
    void SetupTechText();
    void SetupPatText(int32_t pattern);
    void SetupAnaumeInfo();
    void UpdateTechText();
    void UpdatePatText();
    void UpdateAnaumeInfo();
    void Draw();
    void SetRun(int32_t value) { m_iRun = value; }
    void Start() { m_iRun = 1; }
    void StartWithVoice();

    CSprite sprite;
    int32_t m_iDone = 0;
    int32_t m_iStarted = 0;
    int32_t m_iRun = 0; // the format caption's pattern while it runs
    float m_fHoldTime = 0.0f;

private:
    void Setup(const char* anim);
    void Run(float holdLimit, bool loopHold);
};

class CKaitouChange : public PnTask {
public:
    ~CKaitouChange() override;
    void Update() override = 0;
    void Draw() override = 0;

protected:
    explicit CKaitouChange(PnTask* parent);
    // The technical caption (skipped without the voice) and the format caption at the pattern;
    // true once the format caption has exited.
    void StepTech(CKaitouChangePart& tech);
    bool StepPattern(CKaitouChangePart& pattern);
    static void Begin(CKaitouChangePart& tech, int32_t voice);
};

class CKaitouChangeSingle : public CKaitouChange {
public:
    CKaitouChangeSingle(PnTask* parent, int32_t kind, int32_t voice);
    void Update() override;
    void Draw() override;

    CKaitouChangePart m_tech;
    CKaitouChangePart m_pattern;
    int32_t m_iKind;
};

class CKaitouChangeAnaume : public CKaitouChange {
public:
    CKaitouChangeAnaume(PnTask* parent, int32_t voice);
    void Update() override;
    void Draw() override;

    CKaitouChangePart m_tech;
    CKaitouChangePart m_pattern;
    CKaitouChangePart m_info;
};

// Nothing while an announcement exists, or for a kind other than 1-3 (logged).
void KaitouChange_Create(PnTask* parent, int32_t kind, int32_t voice);
int32_t KaitouChange_IsFinished();
CKaitouChange* KaitouChange_Get();
