// todayquizdata.cpp -- today's quiz data: the day's section of the question file (or a
// team-quiz text) and the day's question id from the day list
#include "displays/ingame/todayquizdata.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/misc/text.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "resource/inifile.h"

namespace {
// Builds the record of one day and hands it to the quiz. Construction clears the fields, fixes the
// day key, reads the question section and then picks the question id from the day list; the two
// reads are independent, so either can come up empty without stopping the other.
// TodayQuizData_Copy turns the record into the form a question accepts, and
// QuizMgr_ApplyTodaysQuiz runs the whole path for a given day.
constexpr int32_t kListLinesMax = 512;
} // namespace

// The reads leave fields alone when their source or section is missing, so these zeros are what
// such a day keeps, usable among them.
void CTodayQuizData::Clear()
{
    usable = special = type = effect = correct = user = dayKey = m_iQuestionID = 0;
    memset(picturePack, 0, sizeof picturePack);
    memset(pictureNo, 0, sizeof pictureNo);
    memset(pictureRight, 0, sizeof pictureRight);
    memset(question, 0, sizeof question);
    memset(answers, 0, sizeof answers);
    memset(username, 0, sizeof username);
}

CTodayQuizData::CTodayQuizData(const char* teamQuizText)
{
    Clear();
    // Set after Clear, which zeroes it, and before the reads, which use it for the section name
    // and to match list lines. A team-quiz text needs it too, as its id still comes from today's
    // line.
    dayKey = WzMisc::GetUintDay();
    ReadIniFile(teamQuizText != nullptr ? 1 : 0, teamQuizText != nullptr ? teamQuizText : TODAYQUIZ_INI_PATH);
    ReadTxtFile(TODAYQUIZ_LIST_PATH);
}

CTodayQuizData::CTodayQuizData(int32_t key)
{
    Clear();
    dayKey = key;
    ReadIniFile(0, TODAYQUIZ_INI_PATH);
    ReadTxtFile(TODAYQUIZ_LIST_PATH);
}

int32_t CTodayQuizData::ReadIniFile(int32_t fromText, const char* pathOrText)
{
    CIniFile ini;
    char section[16];
    if (fromText) {
        if (!ini.LoadText(pathOrText)) {
            VqLogDebug("[CTodayQuizData::ReadIniFile] init error from file.");
            return 0;
        }
        strcpy(section, "teamquiz");
    } else {
        // Opened only to find out whether it can be; nothing is read through f. LoadShared does
        // the loading and is given the path without SysRoot_Path.
        FILE* f = fopen(SysRoot_Path(pathOrText).c_str(), "r");
        if (f == nullptr) {
            VqLogDebug("[CTodayQuizData::ReadIniFile] %s が開けませんでした", pathOrText);
            VqLogDebug("%s", strerror(errno));
            return 0;
        }
        fclose(f);
        if (!ini.LoadShared(pathOrText)) {
            VqLogDebug("[CTodayQuizData::ReadIniFile] init error from file.");
            return 0;
        }
        snprintf(section, sizeof section, "%08d", dayKey);
    }
    DebugLog("[CTodayQuizData] %s", section);
    // A day without a section is no failure: the answer is 1 and the fields keep what they held.
    if (ini.FindSection(section) == nullptr) {
        return 1;
    }
    special = ini.GetInt(section, "special", 0);
    type = ini.GetInt(section, "type", 0);
    effect = ini.GetInt(section, "effect", 0);
    const char* const keys[2][3] = {{"texpack1", "texno1", "texright1"}, {"texpack2", "texno2", "texright2"}};
    for (int32_t i = 0; i < 2; i++) {
        picturePack[i] = ini.GetInt(section, keys[i][0], 0);
        pictureNo[i] = ini.GetInt(section, keys[i][1], 0);
        pictureRight[i] = ini.GetInt(section, keys[i][2], 0);
    }
    // The buffer size goes along so that long text is cut to fit: 1500 bytes of question end up as
    // 1023.
    WzMisc::UnescapeText(ini.GetString(section, "question", ""), question, int32_t(sizeof question));
    const char* const answerKeys[3] = {"answer1", "answer2", "answer3"};
    for (int32_t i = 0; i < 3; i++) {
        WzMisc::UnescapeText(ini.GetString(section, answerKeys[i], ""), answers[i], int32_t(sizeof answers[i]));
    }
    // The default of 1 holds only for a section without the key; with no section at all, correct
    // stays 0 from Clear.
    correct = ini.GetInt(section, "correct", 1);
    user = ini.GetInt(section, "user", 0);
    WzMisc::UnescapeText(ini.GetString(section, "username", ""), username, int32_t(sizeof username));
    // Both slots are looked up even if only one is named. With pictureNo {3, 0} both lookups must
    // succeed, while with {0, 0} the results do not matter.
    int32_t has[2];
    for (int32_t i = 0; i < 2; i++) {
        has[i] = QuizMgr_HasQuizImage(picturePack[i], pictureNo[i]);
        DebugLog("[CTodayQuizData]%d:%d,%d", has[i], picturePack[i], pictureNo[i]);
    }
    // A question that names one picture needs both.
    usable = pictureNo[0] <= 0 && pictureNo[1] <= 0 ? 1 : has[0] && has[1] ? 1 : 0;
    return 1;
}

int32_t CTodayQuizData::ReadTxtFile(const char* path)
{
    // Set first, so that a missing file, a day without a line and a day with only unusable ids all
    // end with the default.
    m_iQuestionID = TODAYQUIZ_DEFAULT_ID;
    DebugLog("[CTodayQuizData::ReadTxtFile] Reading... (%s)", path);
    FILE* f = fopen(SysRoot_Path(path).c_str(), "r");
    if (f == nullptr) {
        DebugLog("[CTodayQuizData::ReadTxtFile] 読み込みファイルが開けませんでした");
        DebugLog("%s", strerror(errno));
    } else {
        for (int32_t line = 0; line < kListLinesMax; line++) {
            int32_t key = 0, id = 0;
            // The scan stops at the end of the file and at text that is not a number pair; fscanf
            // would leave that text unread and meet it again on the next turn. Lines of other days
            // count towards the limit as well.
            if (fscanf(f, "%d,%d", &key, &id) != 2) {
                break;
            }
            DebugLog("share:%d,%d", key, id);
            if (key != dayKey) {
                continue;
            }
            // The first usable id wins. An unusable one does not end the search, so a later line
            // of the same day can still supply the id.
            if (QuizMgr_IsValidQuizId(id, 0)) {
                m_iQuestionID = id;
                break;
            }
            DebugLog("QUIZ ID is not useable!!");
        }
        fclose(f);
    }
    DebugLog("[CTodayQuizData]m_iQuestionID %d", m_iQuestionID);
    return 1;
}

int32_t TodayQuizData_Copy(void* record, int32_t n, QuizTodaysCopy* out)
{
    auto* d = static_cast<CTodayQuizData*>(record);
    if (n != 0) {
        // Rebuilt in its own storage, so the caller's pointer to the record still holds. The
        // record must be a live CTodayQuizData, which the cast cannot check.
        d->~CTodayQuizData();
        new (d) CTodayQuizData(n);
    }
    out->valid = d->IsUsable();
    out->question = d->question;
    out->threeChoices = d->type != 0 ? 1 : 0;
    out->flags = d->effect;
    // The contributor's name goes with the question; kind 3 marks it so.
    out->subTextKind = d->user;
    out->subText = d->username;
    // There are three choices but only two pictures, so the third always gets -1, -1 and 0. With
    // pictureNo {3, 0}, imageNo becomes 3, -1, -1.
    for (int32_t i = 0; i < 3; i++) {
        out->choiceText[i] = d->answers[i];
        out->imageNo[i] = i < 2 && d->pictureNo[i] > 0 ? d->pictureNo[i] : -1;
        out->imageSlot[i] = i < 2 ? d->picturePack[i] : -1;
        out->value[i] = i < 2 ? d->pictureRight[i] : 0;
    }
    out->correct = d->correct;
    return 1;
}

int32_t QuizMgr_ApplyTodaysQuiz(CQuizQuestion* question, int32_t yyyymmdd)
{
    if (question == nullptr) {
        return 0;
    }
    // Lives until the function returns, so anything rec refers to in it is still there while the
    // question takes it over. The 0 passed below avoids building the same day twice.
    CTodayQuizData day(yyyymmdd);
    QuizTodaysCopy rec;
    TodayQuizData_Copy(&day, 0, &rec);
    return question->ApplyTodaysCopy(rec);
}
