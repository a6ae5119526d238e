// template.h -- the screen to copy: a question with two answer plates, answered by a touch or left
// to time out
//
// It loads its bank, grows the two plates in, prints the question with the seconds left, waits
// for a touch on a plate (10 s at most), plays the decide sound for an answer, shows the answer
// for half a second and asks for the attract mode. See docs/architecture.md, "Anatomy of a screen".
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

enum TemplateAnswer { TEMPLATE_NO_ANSWER = -1, TEMPLATE_YES = 0, TEMPLATE_NO = 1, TEMPLATE_ANSWERS = 2 };

enum TemplatePhase {
    TEMPLATE_PHASE_LOAD,     // waits for the bank
    TEMPLATE_PHASE_SHOW,     // the plates grow in
    TEMPLATE_PHASE_ASK,      // waits for a touch on a plate, or the time-out
    TEMPLATE_PHASE_ANSWERED, // shows the answer
    TEMPLATE_PHASE_LEAVE,    // asks for the next mode and goes
};

// Its phase (m_Phase) is one of TEMPLATE_PHASE_*, a row of kPhases.
class CTemplateTask : public CScreenTask<CTemplateTask> {
public:
    explicit CTemplateTask(PnTask* parent);
    void Update() override;
    void Draw() override;

    int32_t m_iAnswer = TEMPLATE_NO_ANSWER;
    CSprite m_Plates[TEMPLATE_ANSWERS];  // made once the bank is loaded
    jbMatrix m_Places[TEMPLATE_ANSWERS]; // where each plate stands

private:
    void Load();
    void SetupPlates();
    void Ask();
    void Leave();
    static const ScreenPhase<CTemplateTask> kPhases[];
};

// Creates the screen under the parent unless one exists.
void Template_Create(PnTask* parent);
// The screen, or null (never made, or killed).
CTemplateTask* Template_Get();
