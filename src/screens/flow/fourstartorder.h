// fourstartorder.h -- the round menu of the match composition (the three rounds' quiz types with a
// line each) and the quiz types' one-line descriptions, which the doubles screens read as well
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

// The description of a quiz kind; "" for a kind without one (never null).
const char* QuizType_GetDescription(int32_t kind);
// The other subsystems' name of the same.
inline const char* QuizKind_GetDescription(int32_t kind) { return QuizType_GetDescription(kind); }

// The round menu's phases: the bank, the rounds come in, the menu shown, the close, done.
enum FourStartOrderPhase : int32_t {
    ORDER_LOAD = 0,
    ORDER_OPEN = 1,
    ORDER_SHOWN = 2,
    ORDER_CLOSE = 3,
    ORDER_DONE = 4,
};

class CFourStartOrder : public CPhaseTask<CFourStartOrder> {
public:
    static constexpr int32_t kRounds = 3;
    explicit CFourStartOrder(PnTask* parent);
    ~CFourStartOrder() override;
    void Update() override;
    void Draw() override;
    // Finished from phase 4 on.
    bool IsEnd() const { return m_Phase.Phase() >= ORDER_DONE; }

    void BuildLayout();
    void MarkChallengeRounds();
    // The phases' steps, in the order of their table.
    void Load();
    void Open();
    void Shown();
    void Close();
    void Marked();
    void Closed();

    bool m_bBuilt = false;
    // 0 the frame, 1-3 the rounds' names.
    CSprite m_Sprite[4];
    int32_t m_iOffset[4] = {-250, -252, -252, -252};
    int32_t m_iKind[kRounds] = {-1, -1, -1};
    char m_szText[kRounds][128] = {};
};
