// todayquizdata.h -- CTodayQuizData: everything known about the quiz of one day: the question id
// picked from the day list and an optional hand-written question (text, answers, pictures,
// contributor) from the day's section of the question file or from a team-quiz text
//
//   CTodayQuizData today(nullptr);        // today, from the delivered files
//   if (today.IsUsable()) ... today.question, today.answers[i], today.GetQuestionID()
#pragma once

#include <cstdint>

struct QuizTodaysCopy;

// Day list ("%d,%d" lines: day key, question id) and question file (one section a day, "%08d").
constexpr const char* TODAYQUIZ_LIST_PATH = "/home/disk1//share/todays//todays35.txt";
constexpr const char* TODAYQUIZ_INI_PATH = "/home/disk1//share/todays//todays3.ini";
constexpr int32_t TODAYQUIZ_DEFAULT_ID = 1004603;

// The window's layout as the game's today's quiz and its test page both draw it: the question's
// lines left-aligned from x 152, one every 40 from y 90 (one line lower under an author's line),
// at most 720 wide; a picture button's picture.
constexpr float TODAYQUIZ_LINE_X = 152.0f, TODAYQUIZ_LINE_TOP = 90.0f, TODAYQUIZ_LINE_STEP = 40.0f;
constexpr float TODAYQUIZ_LINE_WIDTH = 720.0f;
constexpr float TODAYQUIZ_PICTURE_W = 281.6f, TODAYQUIZ_PICTURE_H = 211.2f;

class CTodayQuizData {
public:
    // Today (the game date, the day starting at 07:00): section "teamquiz" of the text, or today's
    // section of the question file when the text is null; then today's question id.
    explicit CTodayQuizData(const char* teamQuizText);
    // That day's section of the question file, then that day's question id.
    explicit CTodayQuizData(int32_t dayKey);

    // 1 when the source was read (with or without the section), 0 when it could not be.
    int32_t ReadIniFile(int32_t fromText, const char* pathOrText);
    int32_t ReadTxtFile(const char* path);
    int32_t GetQuestionID() const { return m_iQuestionID; }
    int32_t IsUsable() const { return usable; }
    int32_t IsSpecial() const { return special == 1 ? 1 : 0; }

    int32_t usable = 0;
    int32_t special = 0;
    int32_t type = 0; // 0 two choices, else three
    int32_t effect = 0;
    int32_t picturePack[2] = {};
    int32_t pictureNo[2] = {};
    int32_t pictureRight[2] = {};
    char question[1024] = {};
    char answers[3][64] = {};
    int32_t correct = 0;
    int32_t user = 0;
    char username[64] = {};
    int32_t dayKey = 0;
    int32_t m_iQuestionID = 0;

private:
    void Clear();
};

// The quiz manager's copy of an attached record (a CTodayQuizData): built again for day n first
// when n is not 0; valid when usable. 1.
int32_t TodayQuizData_Copy(void* record, int32_t n, QuizTodaysCopy* out);

class CQuizQuestion;
// When the day (yyyymmdd) has a question of its own in the question file, its texts, choices and
// contributor replace the loaded question's: 1; else 0 and the question is left as it was.
int32_t QuizMgr_ApplyTodaysQuiz(CQuizQuestion* question, int32_t yyyymmdd);
