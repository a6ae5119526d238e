// answerpanel.h -- CAnswerPanel: the base of every answer panel, the widget through which a quiz
// mode shows the question text, takes the answer (touch, CPU, another cabinet) and judges it
//
//   panel = new CAnswerPanelYontaku(mode);       // a child task of the mode, killed with it
//   panel->LoadQuestion(id, int64_t(seed));      // the same order on every cabinet
//   panel->Command(ANSCMD_OPEN_SHOW, 0, 0); panel->Command(ANSCMD_INPUT_ON, 0, 0);
//   ... panel->m_bDecided, panel->Judge(), panel->GetSelect()
//
// The mode talks to the panel only through the virtual operations below and the public fields
// that it reads or writes directly (m_fReveal, m_bRevealRun, m_Question, m_bDecided).
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "quizdata/question.h"

// Judge results.
enum AnswerJudge : int32_t {
    JUDGE_OPEN = 0, // not judged yet: input still open
    JUDGE_CORRECT = 1,
    JUDGE_WRONG = 2,
    JUDGE_COMPLETE = 3, // every correct choice found, none wrong (multiple-answer panel)
    JUDGE_NONE = 4,     // no or an incomplete answer
    JUDGE_PASSED = 5,
};

// Commands the base handles (the subclasses call it first, then act on their own codes).
enum AnswerCommand : int32_t {
    ANSCMD_OPEN = 0,
    ANSCMD_CLOSE = 1,
    ANSCMD_QUESTION_ON = 2,
    ANSCMD_QUESTION_OFF = 3,
    ANSCMD_CHOICES_ON = 4, // subclasses: as 0, and the enabled choices appear
    ANSCMD_CHOICES_OFF = 5,
    ANSCMD_INPUT_ON = 6,
    ANSCMD_INPUT_OFF = 7,
    ANSCMD_HIDE_ANSWER = 8,
    ANSCMD_SHOW_ANSWER = 9,
    ANSCMD_CAPTIONS_OFF = 10,
    ANSCMD_CAPTIONS_ON = 11,
    ANSCMD_REARM = 12,
    ANSCMD_ANSWER_SHOWN = 13, // 13-15
    ANSCMD_MARK_WRONG = 14,
    ANSCMD_ANSWER_SHOWN3 = 15,
    ANSCMD_TIME = 18,
    ANSCMD_THREE_CHOICES = 26,
    ANSCMD_MODE_EVENT = 27,
    ANSCMD_INPUT_COMPLETE = 28,
    ANSCMD_HIDE = 34,
};

constexpr int32_t ANSWERPANEL_TEXT_MAX = 1024;

// The development build's scripted player (hostsim/sim_player.h): asked each frame a panel's input
// is open and nothing is decided; when it says so, it also says what it answers: the right choice
// or not, and a draw of its own that picks the wrong one. Its own, never the game's generator:
// that one stands alike on every cabinet of a match, so players picking from it would answer
// alike (and a draw on one cabinet alone would set its generator apart from the others'). Null
// (the default, and always on a cabinet): nobody but the player answers.
struct AnswerPanelScriptPick {
    int32_t correct = 1;
    int32_t draw = 0;
};
using AnswerPanelScript = bool (*)(const void* panel, AnswerPanelScriptPick* pick);
void AnswerPanel_SetScript(AnswerPanelScript script);

class CAnswerPanel : public PnTask {
public:
    explicit CAnswerPanel(PnTask* parent);
    ~CAnswerPanel() override;

    // Task slots.
    void Update() override;
    void Draw() override;

    // Panel slots 13-38.
    virtual void LoadQuestion(int32_t id, uint64_t seed);
    virtual void LoadSampleQuestion() {}
    virtual void DrawQuestion();
    virtual void ResetSelect() { m_iSelect = -1; }
    virtual int32_t SetLayoutMode(int32_t flag) { return m_bLayoutMode = flag; }
    virtual int32_t SetBaseY(int32_t y) { return m_iBaseY = y; }
    virtual void Decide();
    virtual int32_t GetSelectedText(char* buffer) { return GetChoiceText(GetSelect(), buffer); }
    virtual int32_t GetChoiceText(int32_t, char*) { return 0; }
    virtual int32_t GetInputText(char*) { return 0; }
    virtual void* GetOption(int32_t) { return nullptr; }
    virtual int32_t IsInputDone() { return 0; } // the doubles modes' IsInputChanged
    virtual int32_t Judge() = 0;
    virtual int32_t GetSelect() = 0;
    virtual void Select(int32_t selection) = 0;
    virtual void DisableChoices(int32_t) {}
    virtual void SetRemoteSelect(int32_t) {}
    virtual void CpuSelect() = 0;
    // The scripted player's answer (AnswerPanel_SetScript), decided: the choice its pick names
    // where the panel picks from a draw (CpuPick), else the CPU's pick.
    virtual void ScriptedAnswer(const AnswerPanelScriptPick& pick);
    virtual int32_t CpuPick(int32_t, int32_t) { return 0; }
    virtual void StartAutoInput(int32_t, int32_t, int32_t, int32_t) {}
    virtual void UpdateAutoInput() {}
    virtual int32_t IsAutoInputDone() { return 1; }
    virtual void StopAutoInput() {}
    virtual int32_t AddCount(int32_t n)
    {
        m_iSelect += n;
        return n;
    }
    virtual int32_t GetCount() { return m_iCount; }
    virtual int32_t Command(int32_t code, int32_t a, int32_t b);

    // For subclasses: n choices of a group (-1: every choice) with at most maxCorrect correct ones,
    // the choices flagged "first" taken first; the slots left over stay out of the count.
    void LoadQuestionSubset(int32_t id, uint64_t seed, int32_t n, int32_t maxCorrect, int32_t shuffleAfter,
                            int32_t group);
    // The touch sound of every Select, and the decide sound.
    static void PlayTouchSound();

    float m_fReveal = 0.0f;
    int32_t m_iBaseY = 0;
    CQuizQuestion m_Question;
    int32_t m_bTextDoneSent = 0;
    int32_t m_bLayoutMode = 0;
    int32_t m_bRevealRun = 0;
    int32_t m_bHideCaptions = 0;
    int32_t m_bInputActive = 0;
    int32_t m_bDecided = 0;
    int32_t m_bShowQuestion = 1;
    int32_t m_bShowChoices = 1;
    int32_t m_bShowAnswer = 0;
    int32_t m_iCount = 1;
    int32_t m_iSelect = -1;
    int32_t m_iSelect2 = -1;
    // A question (or the sample) is loaded; the choice panels draw and update only then.
    int32_t m_bLoaded = 0;
};
