// trainingsub.h -- the training tabs (CV2TrainingSub): training, player data, costume and title,
// the switching between the quiz loop and the three side screens, and the pair frame
#pragma once

#include <cstdint>

#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

enum TrainingTab : int32_t { TRTAB_TRAINING = 0, TRTAB_GRADE = 1, TRTAB_COSTUME = 2, TRTAB_TITLE = 3, TRTAB_COUNT };

// The tabs' phases: the questions or a side screen shown (0, 4, 8, 12), leaving the questions for
// a screen (1-3), and the one shown closing before the next opens (5-7, 9-11, 13-15).
enum TrainingSubPhase : int32_t {
    TRSUB_QUESTIONS = 0,
    TRSUB_LEAVING_FOR_GRADE = 1,
    TRSUB_LEAVING_FOR_TITLE = 2,
    TRSUB_LEAVING_FOR_COSTUME = 3,
    TRSUB_GRADE = 4,
    TRSUB_GRADE_TO_QUESTIONS = 5,
    TRSUB_GRADE_TO_TITLE = 6,
    TRSUB_GRADE_TO_COSTUME = 7,
    TRSUB_TITLE = 8,
    TRSUB_TITLE_TO_QUESTIONS = 9,
    TRSUB_TITLE_TO_GRADE = 10,
    TRSUB_TITLE_TO_COSTUME = 11,
    TRSUB_COSTUME = 12,
    TRSUB_COSTUME_TO_QUESTIONS = 13,
    TRSUB_COSTUME_TO_GRADE = 14,
    TRSUB_COSTUME_TO_TITLE = 15,
    TRTAB_LOCKED = 16, // from the scene's time-up on: no tab answers
};

class CV2TrainingSub : public CScreenTask<CV2TrainingSub> {
public:
    explicit CV2TrainingSub(PnTask* parent);
    ~CV2TrainingSub() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    // From the scene's time-up on no tab answers.
    void Lock() { ChangePhase(kPhases, TRTAB_LOCKED); }

    CTouchArea m_Touch[3];  // "training/training", "matching/matching", "matching/matching2"
    CSpriteGroup m_Sprites; // layout row 120
    int32_t m_aFlags[TRTAB_COUNT] = {1, 0, 0, 0};
    int32_t m_iNoTabs = 0;
    int32_t m_iEnabled = 0;
    int32_t m_iEnabledOnce = 0;

private:
    int32_t Hit();
    // A shown phase's steps: the tab touched closes what is shown, then its move follows.
    void AtQuestions();
    void AtGrade();
    void AtTitle();
    void AtCostume();
    // The questions left: the tab's screen opens.
    void Leaving();
    // The screen shown reports closed: the next one opens.
    void Closing();
    // The screen of the row's phase after opens, and that phase follows.
    void OpenNext();
    // The phase the tab touched this frame goes on to from the phase shown, or -1.
    int32_t Move() const;
    // On to it, the tab touched selected.
    void Take(int32_t next);

    int32_t m_iHit = -1; // the tab touched this frame
    static const ScreenPhase<CV2TrainingSub> kPhases[16];
};

CV2TrainingSub* TrainingSub_Create(PnTask* parent);
CV2TrainingSub* TrainingSub_Get();
void TrainingSub_EnableTabs();
void TrainingSub_HideTabs();
void TrainingSub_SelectTab(int32_t training, int32_t grade, int32_t costume, int32_t title);
// The scene locks the tabs at its time-up.
void TrainingSub_Lock();
// The id of the item "button", "tab" or "rank" of the second touch area the touch hits, -1 none
// (and while the tabs are locked); of the item "page" of the third, -1 none (locked or not).
int32_t TrainingSub_GetButtonHit();
int32_t TrainingSub_GetTabHit();
int32_t TrainingSub_GetRankHit();
int32_t TrainingSub_GetPageHit();
