// advertise.cpp -- the attract mode's module state and the functions other subsystems call; the
// page tables of the attract cycle
#include "screens/attract/advertise.h"

#include "gameparam/gameparam.h"
#include "quiz/modes/todaysquiz.h"

namespace {

// Keeps the small values that the attract task and other subsystems hand to each other, and
// answers questions about the page now showing. g_module is written and read through plain setters
// and getters, while g_view is read here to decide whether a redirect or a coin restart is
// possible. The page tables compute from their arguments, except that the start page's successor
// also reads the stored start type. Today's quiz passes through two pairs: a sample is set first,
// and publishing copies it to the pair the getters return.
struct AdvertiseModule {
    int32_t startType = 0;
    int32_t jump = 0;
    int32_t demoIndex = 0;
    int32_t liveDemoEnd = 0;
    int32_t sampleLine = 0, sampleQuizId = 0;
    int32_t publishedLine = 0, publishedQuizId = 0;
};
AdvertiseModule g_module;
AdvertiseTaskView g_view;

constexpr int32_t kDemoCount = 21;
// Seven doubles types, then fourteen four-player types (26 before 25, 29 before 27 and 28).
constexpr int32_t kDemoQuizTypes[kDemoCount] = {32, 33, 34, 35, 36, 37, 38, 16, 17, 18, 19,
                                                20, 21, 22, 23, 24, 26, 25, 29, 27, 28};
constexpr float kLogoRestartFrames = 1140.0f;

// An index outside 0 to 20 becomes 0 rather than the nearest end, so 21 and -3 both give 0.
int32_t Normalised(int32_t index) { return index < 0 || index >= kDemoCount ? 0 : index; }

// Doubles types by the pair lottery of any level, four-player types by any level's four-player
// lottery (with and without CPUs).
bool DemoTypeInUse(const GameParam* p, int32_t type)
{
    // One weighted level out of the six is enough. Types 30 and 31, and anything below 16, match
    // neither test and count as not in use.
    for (int32_t level = 0; level < 6; ++level) {
        if (type >= 32 && GameParam_IsPairQuizTypeWeighted(p, level, type) != 0) {
            return true;
        }
        if (type >= 16 && type <= 29 &&
            (GameParam_IsFourQuizTypeWeighted(p, level, type, 0) != 0 ||
             GameParam_IsFourQuizTypeWeighted(p, level, type, 1) != 0)) {
            return true;
        }
    }
    return false;
}

} // namespace

AdvertiseTaskView& Advertise_TaskView() { return g_view; }

void Advertise_SetStartType(int32_t type) { g_module.startType = type; }
int32_t Advertise_GetStartType() { return g_module.startType; }
int32_t Advertise_RequestJump(int32_t value)
{
    g_module.jump = value;
    return value;
}
int32_t Advertise_TakeJump()
{
    // Reading and clearing go together, so one request is acted on once; a later call gives 0
    // until something new is requested.
    const int32_t j = g_module.jump;
    g_module.jump = 0;
    return j;
}

int32_t Advertise_IsRedirectable()
{
    // The view is a static that stays behind when the task is gone, so its fields count only after
    // Attract_Exists has said yes.
    if (Attract_Exists() == 0 || g_view.assetsReady == 0 || g_view.startKind != 0) {
        return 0;
    }
    switch (g_view.state) {
    case ADVSTATE_START:
    case ADVSTATE_TITLE:
    case ADVSTATE_TITLE2:
    case ADVSTATE_SCHEDULED:
    case ADVSTATE_LOGO:
    case ADVSTATE_CYCLEEND: return 0;
    default: return 1;
    }
}

int32_t Advertise_SetDemoIndex(int32_t index)
{
    // The search result is stored, not the argument, so the index kept stays within 0 to 20.
    g_module.demoIndex = Advertise_FindDemoIndex(index);
    return g_module.demoIndex;
}
int32_t Advertise_GetDemoIndex() { return g_module.demoIndex; }

void Advertise_SetTodaysQuizSample(int32_t line, int32_t quizId)
{
    g_module.sampleLine = line;
    g_module.sampleQuizId = quizId;
}
void Advertise_GetTodaysQuizSample(int32_t* line, int32_t* quizId)
{
    *line = g_module.sampleLine;
    *quizId = g_module.sampleQuizId;
}

int32_t Advertise_SetLiveDemoEnd(int32_t kind)
{
    g_module.liveDemoEnd = kind;
    return kind;
}
int32_t Advertise_GetLiveDemoEnd() { return g_module.liveDemoEnd; }

int32_t Advertise_GetCurrentSequence() { return Attract_Exists() != 0 ? Advertise_StartTypeOfPage(g_view.state) : 0; }

int32_t Advertise_CanRestartAtLogo()
{
    // Only the logo page makes the caller wait: at 1139 frames the answer is 0, at 1140 it is 1.
    // Other pages allow the restart at once.
    return Advertise_IsWarningShown() != 0 && g_view.startKind == 0 &&
                   (g_view.state != ADVSTATE_LOGO || g_view.timeInState >= kLogoRestartFrames)
               ? 1
               : 0;
}

int32_t Advertise_GetTodaysQuizId() { return g_module.publishedQuizId; }
int32_t Advertise_GetTodaysQuizLine() { return g_module.publishedLine; }

void Advertise_ResetTodaysQuiz()
{
    TodaysQuiz_SetDate(0);
    // The line and id are read back after the date key is set, and publishing comes last so that
    // the sample and the published pair end up equal.
    Advertise_SetTodaysQuizSample(TodaysQuiz_GetLine(), TodaysQuiz_GetQuizId());
    Advertise_PublishTodaysQuiz();
}

void Advertise_PublishTodaysQuiz()
{
    g_module.publishedLine = g_module.sampleLine;
    g_module.publishedQuizId = g_module.sampleQuizId;
}

int32_t Advertise_PageOfStartType(int32_t type)
{
    if (type >= 1 && type <= 9) {
        return type + 2;
    }
    // Start type 10 has no page, so the offset drops from 2 to 1 here and the pages run on without
    // a gap: 9 gives 11, 11 gives 12.
    if (type >= 11 && type <= 16) {
        return type + 1;
    }
    return ADVSTATE_CYCLEEND;
}

int32_t Advertise_StartTypeOfPage(int32_t state)
{
    if (state >= 3 && state <= 11) {
        return state - 2;
    }
    if (state >= 12 && state <= 17) {
        return state - 1;
    }
    return 0;
}

int32_t Advertise_Successor(int32_t state, int32_t netStatus)
{
    const bool net = netStatus == 2;
    switch (state) {
    // Start type 0 gives ADVSTATE_CYCLEEND, whose own successor is the title, so the cycle still
    // gets going.
    case ADVSTATE_START: return Advertise_PageOfStartType(g_module.startType);
    case ADVSTATE_TITLE: return ADVSTATE_MOVIE;
    case ADVSTATE_TITLE2: return ADVSTATE_NATIONAL;
    case ADVSTATE_MOVIE:
    case ADVSTATE_SCHEDULED: return ADVSTATE_LOGO;
    case ADVSTATE_DEMO1: return ADVSTATE_DEMO2;
    case ADVSTATE_DEMO2: return ADVSTATE_DEMO3;
    case ADVSTATE_DEMO3: return net ? ADVSTATE_ADICON1 : ADVSTATE_TITLE;
    case ADVSTATE_LOGO: return ADVSTATE_DEMO1;
    case ADVSTATE_NATIONAL:
    case ADVSTATE_RANKDSP:
    case ADVSTATE_GENRERANK:
    case ADVSTATE_EVENTRANK:
    // state + 1 relies on the enum values 9 to 14 staying in page order, for example 11 to 12 and
    // 13 to 14.
    case ADVSTATE_STORE4: return net ? state + 1 : ADVSTATE_TITLE; // the next ranking page
    case ADVSTATE_STORE3: return net ? ADVSTATE_ADICON2 : ADVSTATE_TITLE;
    case ADVSTATE_TODAYSQUIZ: return ADVSTATE_CYCLEEND;
    case ADVSTATE_ADICON1: return net ? ADVSTATE_TITLE2 : ADVSTATE_TITLE;
    case ADVSTATE_ADICON2: return net ? ADVSTATE_TODAYSQUIZ : ADVSTATE_TITLE;
    case ADVSTATE_CYCLEEND: return ADVSTATE_TITLE;
    default: return -1;
    }
}

int32_t Advertise_DemoQuizType(int32_t index) { return index >= 0 && index < kDemoCount ? kDemoQuizTypes[index] : 0; }

int32_t Advertise_FindDemoIndex(int32_t index)
{
    index = Normalised(index);
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return index;
    }
    for (int32_t n = 0; n < kDemoCount; ++n) {
        // The start index itself is tried first and the walk wraps round: from 19 it goes 19, 20,
        // 0 and on up to 18.
        const int32_t i = (index + n) % kDemoCount;
        if (DemoTypeInUse(p, kDemoQuizTypes[i])) {
            return i;
        }
    }
    return index;
}
