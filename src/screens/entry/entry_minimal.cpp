// entry_minimal.cpp -- the least of the name entry (the default name, then the kind's next
// sequence)
#include "screens/entry/entryscreens.h"
#include "screens/entry/itemget.h"

#include "app/frametimer.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "screens/ingame/leastscreen.h"

namespace {

// The name a time-out gives an empty name.
constexpr char kDefaultName[] = "ジグジグ";
constexpr float kNameEntryDelay = 30.0f;

struct NameEntryKind {
    const char* what; // "NAME", "BIRTHDAY" or both
    bool name;
};
const NameEntryKind kNameEntryKinds[5] = {
    {"NAME, THEN BIRTHDAY", true}, {"NAME", true},      {"BIRTHDAY", false},
    {"NAME, THEN BIRTHDAY", true}, {"BIRTHDAY", false},
};

// Minimal: the name entry without its keyboard, dialogs, prohibited-word check and birthday page:
// the decision (or the time limit) takes the default name, then the kind's next sequence.
class CV2Nameentry : public PnTask {
public:
    CV2Nameentry(PnTask* parent, int32_t kind) : PnTask(parent), m_iKind(kind < 0 || kind > 4 ? 0 : kind)
    {
        Game_AddRefAssetGroup(1);
    }
    ~CV2Nameentry() override { Game_ReleaseAssetGroup(1); }
    void Update() override
    {
        m_fTime += FrameTimer_GetFrameDelta();
        m_fLeft -= FrameTimer_GetFrameDelta();
        if (m_bDone == 0 && ((m_fTime > kNameEntryDelay && LeastScreen_Decided()) || m_fLeft < 0.0f)) {
            m_bDone = 1;
            if (kNameEntryKinds[m_iKind].name) {
                Game_SetMyName(kDefaultName);
            }
            NextSequence();
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "NAME ENTRY");
        LeastScreen_Print(1, "%s", kNameEntryKinds[m_iKind].what);
        if (kNameEntryKinds[m_iKind].name) {
            LeastScreen_Print(2, "%s", m_bDone != 0 ? Game_GetMyName() : kDefaultName);
        }
        LeastScreen_Print(3, "TOUCH TO DECIDE %d", int32_t(m_fLeft > 0.0f ? m_fLeft / 60.0f : 0.0f));
    }

private:
    void NextSequence() const
    {
        switch (m_iKind) {
        case 0: {
            const int32_t s = Game_GetSequence();
            Game_SetNextSequence(s == GAMESEQ_MCNAMEENTRY     ? GAMESEQ_MCCHRSELECT
                                 : s == GAMESEQ_PASSNAMEENTRY ? GAMESEQ_PASSCHRSELECT
                                                              : GAMESEQ_CARDCHRSELECT);
            break;
        }
        case 1: Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_EXITGAME); break;
        case 2: Game_SetNextSequence(GAMESEQ_CARDCHRSELECT); break;
        case 3: Game_SetNextSequence(GAMESEQ_VER1CONV_CHAR); break;
        default: Game_SetNextSequence(GAMESEQ_VER2CONV_CHAR); break;
        }
    }

    int32_t m_iKind;
    float m_fTime = 0.0f;
    float m_fLeft = 10800.0f; // 180 s
    int32_t m_bDone = 0;
};

} // namespace

// Minimal: the name entry takes the default name (see CV2Nameentry).
void NameEntry_Create(PnTask* parent, int32_t kind) { new CV2Nameentry(parent, kind); }
// Minimal: nothing of its own yet.
void ItemGet_Create(PnTask*, int32_t, int32_t, int32_t) {}
// Minimal: 0 until the screen exists.
int32_t ItemGet_HasItem() { return 0; }
// Minimal: nothing of its own yet.
void ItemGet_RequestEnd() {}
// Minimal: 1 until the screen exists.
int32_t ItemGet_IsEnd() { return 1; }
// Minimal: nothing of its own yet.
void ItemGet_Delete() {}
