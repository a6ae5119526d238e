// todaypage.h -- TODAY'S QUIZ TEST: the question today's quiz would put on a chosen date, as a list
// (date, id, text, choices with their marks and pictures) or in the game's today's-quiz window
#pragma once

#include "quizdata/question.h"
#include "render/sprites/sprite.h"
#include "testmode/picturepage.h"

class HyBase;
struct CTextTexture;

// The date lines of TODAY'S QUIZ TEST: the picture page's number line under its own log name.
class TCL_TODAYS_QUIZ_ITEM : public TCL_PICTURE_ITEM {
public:
    TCL_TODAYS_QUIZ_ITEM(const char* label, int32_t* value, int32_t minimum, int32_t maximum)
        : TCL_PICTURE_ITEM(label, value, minimum, maximum, "TCL_TODAYS_QUIZ_ITEM")
    {
    }
};

// TEST only marks it changed: its page toggles the window.
class TCL_TODAY_WINDOW_ITEM : public TCL_CURSOR_ITEM {
public:
    explicit TCL_TODAY_WINDOW_ITEM(const char* label) : TCL_CURSOR_ITEM(label) {}
    void OnDecide() override { SetChanged(1); }
};

// The question of a date and the window sprites it is shown in.
class CTodaysViewer {
public:
    static constexpr int32_t PICTURES = 64;
    static constexpr int32_t LINES = 4;
    static constexpr int32_t SPRITES = 7; // plate, button base, three buttons, two answer buttons
    CTodaysViewer() = default;
    ~CTodaysViewer();
    CTodaysViewer(const CTodaysViewer&) = delete;
    CTodaysViewer& operator=(const CTodaysViewer&) = delete;

    void Load(int32_t yyyymmdd);
    void Release();
    void SetupSprites();
    void StepSprites();
    void DrawList(int32_t yyyymmdd);
    void Draw();

    int32_t m_iQuestionId = 0;
    CQuizQuestion m_Question;
    HyBase* m_pPictures[PICTURES] = {};
    int32_t m_bOwnPictures = 0;
    int32_t m_bNameLine = 0;
    int32_t m_bSpritesReady = 0;
    CSprite m_Sprites[SPRITES];
    CTextTexture* m_pLines[LINES] = {};
    CTextTexture* m_pChoiceTexts[2] = {};
};

class TCL_TODAY_MENU : public TCL_MENU {
public:
    TCL_TODAY_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TclDate m_Date;
    int32_t m_bWindow = 0;
    CTodaysViewer m_Viewer;

    TCL_TITLE_ITEM m_Title{"TODAY'S QUIZ TEST"};
    TCL_ITEM m_Blank{" "};
    TCL_TODAYS_QUIZ_ITEM m_Year{"YEAR         ", &m_Date.year, 2007, 2020};
    TCL_TODAYS_QUIZ_ITEM m_Month{"MONTH        ", &m_Date.month, 1, 12};
    TCL_TODAYS_QUIZ_ITEM m_Day{"DAY          ", &m_Date.day, 1, 31};
    TCL_ITEM m_Blank2{" "};
    TCL_TODAY_WINDOW_ITEM m_Window{"OPEN WINDOW   "};
    TCL_ITEM m_Blank3{" "};
    TCL_LINK_ITEM m_Exit{"EXIT                        ", nullptr};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};

private:
    void LoadDate();
};
