// battlenametitle.h -- CBattleNameTitle: the 3D title that names a special four-player battle at
// the start of the match (survival, all-answer or special), with its camera scene and one
// announcer line; its scenes are read from the shipped "quizname" folder, not from a bank
//
//   auto* t = new CBattleNameTitle(kind);     // the start intro's
//   each frame: t->Update(); t->Draw();  until t->m_iDone; then delete t;
#pragma once

#include <cstdint>

class CAnimTrack;
class CModelObj;
class VqFileHandle;

enum BattleNameState : int32_t {
    BATTLENAME_LOADING = 0,
    BATTLENAME_OPENING = 1,
    BATTLENAME_HOLDING = 2,
    BATTLENAME_CLOSING = 3,
    BATTLENAME_FINISHED = 4,
};

// The title files' base names: kinds 0-2, then the camera (3).
const char* BattleNameTitle_Name(int32_t index);

class CBattleNameTitle {
public:
    // A kind outside 0-2 is logged and shows kind 0's title.
    explicit CBattleNameTitle(int32_t kind);
    ~CBattleNameTitle();
    CBattleNameTitle(const CBattleNameTitle&) = delete;
    CBattleNameTitle& operator=(const CBattleNameTitle&) = delete;

    void Update();
    void Draw();

    CAnimTrack* m_pTitleTrack = nullptr;
    CModelObj* m_pTitleModel = nullptr;
    CAnimTrack* m_pCameraTrack = nullptr;
    CModelObj* m_pCameraModel = nullptr;
    int32_t m_iKind = 0;
    int32_t m_iReady = 0;
    int32_t m_iDone = 0;
    VqFileHandle* m_pTitleMotionFile = nullptr;
    VqFileHandle* m_pTitleModelFile = nullptr;
    VqFileHandle* m_pCameraMotionFile = nullptr;
    VqFileHandle* m_pCameraModelFile = nullptr;
    int32_t m_iState = BATTLENAME_LOADING;
    float m_fTime = 0.0f;

private:
    bool Load();
    // The pair's model object once both reads are in (an error marks the title done).
    void LoadPair(VqFileHandle*& model, VqFileHandle*& motion, CModelObj*& object);
    void Prepare(); // push, identity, light set 4 on layer 62
};
