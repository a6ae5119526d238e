// vqlog.h -- the framework's levelled log: prefixes, outputs, level, and small text utilities
#pragma once

#include <cstdint>
#include <string>

class VqObject;

// Output flags.
constexpr uint32_t VQLOG_OUT_STDERR = 0x01;
constexpr uint32_t VQLOG_OUT_CALLBACK = 0x10;

// Error kinds of the coded variants.
enum VqLogKind { VQLOG_KIND_MEMORY = 1, VQLOG_KIND_FILE_OPEN = 2, VQLOG_KIND_FILE_READ = 3, VQLOG_KIND_FILE_WRITE = 4 };

using VqLogCallback = void (*)(const char* text);

int VqLogError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int VqLogWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int VqLogDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int VqLogCode(int kind, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int VqPrint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int VqPuts(const char* text);
// The text unchanged to every enabled output (the graphics core's message output).
void VqLogWrite(const char* text);
int VqLogObject(const VqObject* obj, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int VqLogObjectPlain(const VqObject* obj, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int VqLogObjectCode(const VqObject* obj, int kind, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Settings: standard error only, level 2 after VqLogInit. The framework's start-up (VqSystemInit)
// then makes VqLogWrite the graphics core's message output.
void VqLogInit();
void VqLogFinish();
int VqLogSetLevel(int level);
int VqLogGetLevel();
uint32_t VqLogSetFlags(uint32_t flags);
uint32_t VqLogGetFlags();
VqLogCallback VqLogSetCallback(VqLogCallback fn);
VqLogCallback VqLogGetCallback();
void* VqLogSetUserData(void* p);
void* VqLogGetUserData();

// Digits of value in radix 2..36, lower-case letters above 9. VqIntToStr is signed in radix 10
// only; VqUIntToStr is unsigned in every radix. The buffer needs 34 bytes for radix 2.
char* VqIntToStr(int32_t value, char* buffer, int radix);
char* VqUIntToStr(uint32_t value, char* buffer, int radix);

// Compares at most n bytes, A-Z folded to lower case; the difference of the bytes where it stops.
int VqStrNCaseCmp(const char* a, const char* b, uint32_t n);

// A URL (or a path) as it may be logged: the user information before the host and everything
// after '?' are masked with "***", since either may carry a credential or a token.
std::string VqLogSafeUrl(const char* url);

// WZ_TOUCH_LOG=1: the touch's own log lines are on (the stand-in panel's reports, the driver's
// reads, the panel's begins, the hit testers and the answer tables), so that a touch the game did
// not take can be told from one it took elsewhere.
bool VqTouchLog();
// WZ_PHASE_LOG=1: each phase change of a screen is logged by its rows' names and the frame
// (screens/screentask.h), so that a screen's course can be read off the log.
bool VqPhaseLog();

// Identity defaults the graphics code reads, filled before main.
extern float VqIdentityMatrix[4][4];
extern float VqIdentityVector[4];
