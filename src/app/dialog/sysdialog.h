// sysdialog.h -- numbered system message boxes from the message definition file dialog35.ini
//
// SysDiaMgr chooses the shipped or the delivered definition file by version and keeps it loaded.
// A screen embeds a CSysDialog, opens it with a kind (1 message, 2 error), a number and up to two
// arguments (a text, then a number), and updates and draws it each frame until it answers.
//
// Definition file: [Const] version, touchskipmin; sections "1_%03d" / "2_%03d" with id, type,
// select (0 none, 1 Yes/No, 2 Yes, 3 Skip), time (s, 0 none), timsel, center, bright, sp,
// message ("\n" is a line break). The message is data: only %s/%S (the text) and %d (the number)
// are filled and "%%" is a percent sign; anything else is shown as it stands.
#pragma once

#include <cstdint>
#include <string>

#include "framework/task/pntask.h"

class CDialogWindow;
class CIniFile;

// The definition of the message looked up last (one per manager, shared by every open box).
struct SysDiaDefinition {
    int8_t id;
    uint8_t type;
    uint8_t select;
    int16_t time;
    int8_t timeoutButton;
    int8_t center;
    int8_t touchSkip;
    int8_t bright;
    int8_t heading;
    const char* message;
};

class SysDiaMgr : public PnTask {
public:
    explicit SysDiaMgr(PnTask* parent) : PnTask(parent) {}
    // Clears the global pointer and releases the INI object.
    ~SysDiaMgr() override;

    CIniFile* m_pIni = nullptr;
    int32_t m_iVersion = 0;
    int32_t m_iTouchSkipMin = 0;
    SysDiaDefinition m_Definition = {};
    char m_szMessage[1024] = {};
};

// Plain record owned by the screen; SysDialog_Open fills it.
struct CSysDialog {
    int32_t kind;
    int32_t number;
    int32_t priority; // for kind 2 the given value less 500
    int32_t state;    // 0 open, 1 first button / time-out / closed, 2 second button
    float elapsed;    // frames since opening
    char heading[256];
    const SysDiaDefinition* definition;
    CDialogWindow* window;
};

// The shipped and the delivered definition files.
constexpr const char* SYSDIALOG_SHIPPED_INI = "../../data/conf/dialog35.ini";
constexpr const char* SYSDIALOG_DELIVERED_INI = "/home/disk1//share/conf//dialog35.ini";

// Under the mode controller; 1 created, 0 already there.
int32_t SysDiaMgr_Create();
// 1, 0 when there is none.
int32_t SysDiaMgr_Delete();
SysDiaMgr* SysDiaMgr_Get();
void SysDiaMgr_LoadIni(SysDiaMgr* mgr);
const SysDiaDefinition* SysDiaMgr_FindMessage(SysDiaMgr* mgr, int32_t kind, int32_t number);

// 0 when the message does not exist; else the kind (kind 2: whether the error sound started).
int32_t SysDialog_Open(CSysDialog* dialog, int32_t kind, int32_t number, int32_t priority, const char* text,
                       int32_t value);
// The same with two texts (a message that names two things: "%s" and "%s").
int32_t SysDialog_OpenTexts(CSysDialog* dialog, int32_t kind, int32_t number, int32_t priority, const char* text,
                            const char* text2);
// The state; non-zero means finished.
int32_t SysDialog_Update(CSysDialog* dialog);
void SysDialog_Draw(CSysDialog* dialog);
// -1 while open, 1 finished with the second button, 0 otherwise.
int32_t SysDialog_GetAnswer(const CSysDialog* dialog);
void SysDialog_StartClose(CSysDialog* dialog);
// As if the display time had run out.
void SysDialog_Expire(CSysDialog* dialog);
// Deletes the window; the state stays.
void SysDialog_Close(CSysDialog* dialog);
// The end of the maintenance time as a full-width 12-hour time, e.g. "ＡＭ７：００".
const char* SysDialog_FormatAmPm();

// The message text filled with the arguments; only %s/%S take a text, %d a number, "%%" is "%".
// An argument that does not fit the conversion, or no argument left, leaves it as it stands.
// At most size - 1 characters.
struct SysDiaArg {
    const char* text; // null: a number
    int32_t number;
};
void SysDialog_FormatMessage(char* out, int32_t size, const char* message, const SysDiaArg* args, int32_t count);

// What the boxes tell a test: every box opened (its kind, number and arguments; found 0 when the
// definition file has no such message), and, each update of a box with its window up, the answer
// the test gives in the player's place: -1 none yet, else the button pressed (0 the first, 1 the
// second; a box without buttons starts closing). Each setter returns the hook it replaced.
struct SysDialogCall {
    int32_t kind;
    int32_t number;
    std::string text;
    int32_t value;
    int32_t found;
    std::string text2; // the second text of SysDialog_OpenTexts
};
using SysDialogHook = void (*)(const SysDialogCall& call);
SysDialogHook SysDialog_SetHook(SysDialogHook hook);
using SysDialogAnswerHook = int32_t (*)(const CSysDialog* dialog);
SysDialogAnswerHook SysDialog_SetAnswerHook(SysDialogAnswerHook hook);
