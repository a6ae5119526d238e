// strongweak.h -- CDoublesStrongWeak: the strong and weak genre icons over the four podiums of a
// doubles quiz, shown and hidden by the quiz screen's display dispatcher
//
//   DoublesStrongWeak_Create(manager);          // the four-player match manager of a doubles match
//   DoublesStrongWeak_Show(pos, 0 strong / 1 weak);  DoublesStrongWeak_Hide(pos);
#pragma once

#include <cstdint>

#include "app/misc/fileholder.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

enum DoublesIconType { DOUBLESICON_NONE = 0, DOUBLESICON_STRONG = 1, DOUBLESICON_WEAK = 2 };

// The one set of icons up; its bank is its holder's (released as the task goes).
class CDoublesStrongWeak : public CScreenTask<CDoublesStrongWeak> {
public:
    explicit CDoublesStrongWeak(PnTask* parent);
    void Update() override;
    void Draw() override;

    void Show(int32_t position, int32_t kind);
    void Hide(int32_t position);

    CDataBankRef m_Bank{"quiz_common_doubles"};
    int32_t m_iReady = 0;
    struct Icon {
        CSprite sprite;
        int32_t position = 0;
        int32_t type = DOUBLESICON_NONE;
    } m_Icons[4];
};

void DoublesStrongWeak_Create(PnTask* parent);
void DoublesStrongWeak_Delete();
int32_t DoublesStrongWeak_IsDeleted();
CDoublesStrongWeak* DoublesStrongWeak_Get();
void DoublesStrongWeak_Show(int32_t position, int32_t kind);
void DoublesStrongWeak_Hide(int32_t position);
