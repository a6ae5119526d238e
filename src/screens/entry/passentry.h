// passentry.h -- the password entry (six letters: a card-less player's data onto the new card) and
// the password reissue (the card's eight-letter code proves its owner, the card is committed and
// written again), on one letter keypad
//
//   PassEntry_Create(game);   // sequence PASSENTRY: on success PASSNAMEENTRY, else the attract mode
//   Reissue_Create(game);     // sequence REISSUE: whatever the outcome the card goes back
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "netcmd/password.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

constexpr int32_t PASSKEYS = 26;           // A-Z
constexpr int32_t PASSKEY_MAX_LETTERS = 8; // the reissue's; the password entry's 6
constexpr float PASSKEY_LIMIT_FRAMES = 3600.0f;
constexpr float PASSKEY_FALLBACK_FRAMES = 7200.0f; // the input state's own limit

// The phases, by the numbers the logs give them: the opening both screens share, then each screen's own.
enum PassPhase : int32_t {
    PASS_LABELS = 0,
    PASS_BAR = 1,
    PASS_PARTS = 2,
    PASS_INPUT = 3,
};
enum PassEntryPhase : int32_t {
    PASSENTRY_CONVERT = 4,
    PASSENTRY_TRANSACTION = 5,
    PASSENTRY_RESULT = 6,
    PASSENTRY_ACCEPTED = 7,
    PASSENTRY_RETRY = 8,
    PASSENTRY_REFUSED = 9,
    PASSENTRY_DONE = 10,
    PASSENTRY_CANCEL = 11,
    PASSENTRY_TO_ATTRACT = 12,
};
enum ReissuePhase : int32_t {
    REISSUE_CHECK = 4,
    REISSUE_ACCEPTED = 5,
    REISSUE_RETRY = 6,
    REISSUE_REFUSED = 7,
    REISSUE_BEGIN = 8,
    REISSUE_COMMIT = 9,
    REISSUE_COMMITTED = 10,
    REISSUE_COMMIT_FAILED = 11,
    REISSUE_WRITE = 12,
    REISSUE_WRITING = 13,
    REISSUE_WRITTEN = 14,
    REISSUE_WRITE_FAILED = 15,
    REISSUE_CANCEL = 17,
    REISSUE_TO_ATTRACT = 18,
};

// The keypad both screens share: the panel, 26 letter keys, the letter frames, delete, decide and
// cancel; the letters typed (never drawn nor logged in clear), the time limit of the input.
class CPassKeypad : public CScreenTask<CPassKeypad> {
public:
    // The phases the input goes to when its count-down ends (after the time-out box) and when it is
    // cancelled, and the one after the cancel.
    CPassKeypad(PnTask* parent, int32_t letters, const char* logName, int32_t timeOutPhase, int32_t cancelPhase,
                int32_t toAttractPhase);
    ~CPassKeypad() override;
    void Update() override;
    void Draw() override;

    void AddChar(int32_t key);
    void DeleteChar();

    int32_t m_bLayout = 0;
    float m_fLimit = 0.0f;
    CTouchArea m_Touch;
    int32_t m_bInput = 0;
    char m_cPass[32] = {};
    char m_Labels[64] = {};
    int32_t m_iIndex = 0;
    int32_t m_bComplete = 0;
    int32_t m_iRetry = 0;
    CSysDialog* m_pDialog = nullptr; // the open message box, or null
    int32_t m_iLetters;

    // The panel, the letter keys (A-Z), delete, decide, cancel and the letter frames.
    enum Sprite : int32_t { BASE = 0, KEY0 = 1, DEL = KEY0 + PASSKEYS, DECIDE, CANCEL, FRAME0, SPRITES = FRAME0 + 8 };
    CSprite m_Sprites[SPRITES];

protected:
    // The screen's own rows, in its phases after the opening's (RunRows over its table), and the
    // change into one of them (ChangePhase over its table).
    virtual void RunOwnRows() = 0;
    virtual void EnterOwn(int32_t state) = 0;
    virtual void OnDecide() = 0;
    virtual void OnCancel() = 0;
    virtual const char* ExtraBank() const { return nullptr; }
    virtual float PanelFrame() const = 0; // the panel's variant (clip 4's frame)

    using Row = ScreenPhase<CPassKeypad>;
    // Into a phase of the opening's or the screen's own (from the input's touches, once the frame is
    // counted: the phase entered counts from the next).
    void Enter(int32_t state);
    // The opening's phases, the password entry's and the reissue's alike (their rows run by
    // Update): the labels, the bar and the parts a frame apart, then the input until the count-down
    // ends (the time-out box, then the time-out phase) or the parts never come (the cancel phase).
    void Input();
    // Steps both screens' rows share: back to the input once the box is closed (the letters typed
    // stay); on to the cancel once the box is closed; the attract.
    void RetryInput();
    void CancelOnceClosed();
    void ToAttract();
    void OpenDialog(int32_t kind, int32_t number, const char* text = nullptr, int32_t value = 0);
    void OpenDialogTexts(int32_t kind, int32_t number, const char* text, const char* text2);
    // The holder closed and cleared for a new box.
    CSysDialog* NewDialog();
    bool DialogGone() const { return m_pDialog == nullptr; }
    void FillLabels();
    void OpenBar();
    // The input state's frame: the limit counts down; true once it ran out.
    bool CountDown();
    void OpenParts();
    void CloseParts();
    void EndToAttract(); // 1_004, the card's return sound and its unlock
    void SelectTouch();

    CSysDialog m_Dialog{};
    const char* m_pLogName;
    int32_t m_iTimeOutPhase;
    int32_t m_iCancelPhase;
    int32_t m_iToAttractPhase;

private:
    void LoadLayout();
    void CheckTouch();
    void Refresh();

    static const ScreenPhase<CPassKeypad> kOpening[4];
};

class CV2Passentry : public CPassKeypad {
public:
    explicit CV2Passentry(PnTask* parent);
    ~CV2Passentry() override;
    CCardMemberConvert m_Transaction;

private:
    void RunOwnRows() override;
    void EnterOwn(int32_t state) override;
    void OnDecide() override { Enter(PASSENTRY_CONVERT); }
    void OnCancel() override { Enter(PASSENTRY_CANCEL); }
    float PanelFrame() const override { return 2.0f; }
    void Convert();
    void Transact();
    void ShowResult();
    void Accepted();
    void Done();

    static const Row kPhases[9];
};

class CV2Reissue : public CPassKeypad {
public:
    explicit CV2Reissue(PnTask* parent);
    ~CV2Reissue() override;
    int32_t m_iWriteRetry = 0;

private:
    void RunOwnRows() override;
    void EnterOwn(int32_t state) override;
    void OnDecide() override { Enter(REISSUE_CHECK); }
    void OnCancel() override { Enter(REISSUE_CANCEL); }
    const char* ExtraBank() const override { return "unibutton"; }
    float PanelFrame() const override { return 1.0f; }
    void CheckPassword();
    void Check();
    void Accepted();
    void Begin();
    void Commit();
    void Write();
    void Writing();

    static const Row kPhases[14];
};

void PassEntry_Create(PnTask* parent);
void Reissue_Create(PnTask* parent);
// The screen last created and still alive (tests), or null.
CPassKeypad* PassKeypad_Get();
