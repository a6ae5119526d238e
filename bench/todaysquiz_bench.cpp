// todaysquiz_bench.cpp -- one frame of today's quiz while its countdown runs, under Mesa's llvmpipe
// (update, draw, every layer rendered, glFinish), on the development banks: the window's sprites
// ("todaysquiz"), the font printer's glyph pages ("font") and the text renderer's fonts. The
// question's four lines and its three choices as the window draws them (text textures made once
// at set-up, a quad each), beside the same texts through the font printer as the window drew them
// before (a quad per character every frame), beside the frame without its texts; the same two
// on the picture layout (two 256-pixel pictures, now with their captions and shades as text
// textures, before without captions); and the making of the seven text textures of the three
// buttons' layout on their own, what the set-up pays once per showing. "CPU" is the main
// thread's time, "Time" the wall time to the end of the GL work (llvmpipe draws on threads of its
// own); the counter "frames" is the share of one 60 Hz frame. Needs an X display with GLX (Xvfb)
// and the build's development data (data/data/font.bnk, data/lyn, data/shader).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "benchlayers.h"
#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyframe.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexunit.h"
#include "pictures.h"
#include "quiz/modes/todaysquiz.h"
#include "quiz/modes/turnmodes_testing.h"
#include "quizdata/question.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"
#include "testing/paths_testing.h"
#include "tools/devdata/todaysquizdata.h"

#include "benchgl.h" // after our headers: X defines None

namespace {

// A question as long as the window shows: four lines of 18 or 19 characters, three choices.
const char kText[] = "日本でいちばん高い山はどれでしょう？\n"
                     "その高さは三七七六メートルあります。\n"
                     "静岡県と山梨県の境にそびえています。\n"
                     "次の三つの中からひとつ選んでください。";
const char* const kChoices[3] = {"富士山", "北岳", "奥穂高岳"};

enum class Texts { kTextures, kPrinter, kNone };
// Three text buttons, or two picture buttons with their captions (question format 7, flag bit 0).
enum class Layout { kThreeButtons, kTwoPictures };

// The window's texts as it drew them through the printer: the lines left-aligned from (152, 90),
// the choices centred at (512, 420 + 80 i) on the buttons shown; the pictures had no captions.
void PrintTexts(CTodaysQuiz* s)
{
    FontPrint_Reset();
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, s->m_fFade);
    FontPrint_SetHAlign(0);
    for (int32_t line = 0; line < 4; line++) {
        FontPrint_Printf(152, 90 + 40 * line, "%s", s->m_szLines[line]);
    }
    FontPrint_SetHAlign(1);
    for (int32_t i = 0; i < 3 && s->m_bTwoChoice == 0; i++) {
        if (s->m_iPicked[i] >= 0 && s->m_Sprites[2 + i].IsVisible()) {
            FontPrint_Printf(512, 420 + 80 * i, "%s", s->m_pQuestion->GetChoice(s->m_iPicked[i])->GetText());
        }
    }
}

struct Window {
    explicit Window(Layout layout) : layout(layout)
    {
        // The development fonts where the text renderer opens them ("../../data/lyn" from run/bin).
        mkdir("../../data", 0755);
        linked = symlink(wztest::BuildPath("data/lyn").c_str(), "../../data/lyn") == 0;
        TextRenderer_Init();
        // The standard shader as the program builds it at boot, from the build's sources.
        linked = symlink(wztest::BuildPath("data/shader").c_str(), "../../data/shader") == 0 && linked;
        ShaderMgr_InitStdShader();
        for (int n = 0; n < 1000 && ShaderMgr_BuildStep() == 0; n++) {
        }
        QuizPack::Question q;
        q.texts[0] = kText;
        q.choices = {racetest::C(1, kChoices[0]), racetest::C(0, kChoices[1]), racetest::C(0, kChoices[2])};
        if (layout == Layout::kThreeButtons) {
            env.Questions({q}, {1});
        } else {
            q.flags = 1; // the captions
            q.choices.pop_back();
            std::vector<std::vector<uint8_t>> pictures;
            std::string error;
            for (int32_t i = 0; i < 2; i++) {
                q.choices[size_t(i)].imageNo = i;
                q.choices[size_t(i)].value = i + 1;
                pictures.push_back(QuizPack::DrawPicture(i == 0 ? "circle:red" : "circle:blue", 256, &error));
            }
            env.Questions({q}, {7}, pictures, {{1, "写真 一"}, {2, "写真 二"}});
        }
        wzbank::Drive d;
        wzdev::AddTodaysQuizBank(&d);
        d.AddBank("question_yontaku", 0);
        // The printer's glyph pages: the build's own bank files, listed in this drive's index.
        wzbank::Bank& font = d.AddBank("font", 0);
        font.writeIndex = font.writeBank = false;
        const std::string dir = env.Screen().UseBanks(d).Dir();
        for (const char* f : {"font.bnk", "wzbininfo_font.bin"}) {
            linked = symlink(wztest::BuildPath(std::string("data/data/") + f).c_str(), (dir + "/" + f).c_str()) == 0 &&
                     linked;
        }
        // The banks' indexes read again, the font's with them; the kit's printer, made before,
        // had no glyph pages.
        DataBankMgr_Final();
        DataBankMgr_Init();
        FontPrint_Final();
        FontPrint_Init();
        // The layers as the program aims them: one flat camera, a 1024 x 768 screen for each.
        Render_Links().Display_GetScreenSize = [](int32_t* w, int32_t* h) { *w = 1024, *h = 768; };
        Render_Links().Display_GetRenderSize = [](uint32_t* w, uint32_t* h) { *w = 1024, *h = 768; };
        camera = benchlayers::AimFlat(screens);
        DrawLayer_SetupScreenTargets();
        HyFrameSetup(frameRegion.data(), uint32_t(frameRegion.size()));
        TodaysQuiz_SetQuestionId(1000000);
        TodaysQuiz_SetSeed(7);
        TodaysQuiz_Create(env.Mode());
        s = TodaysQuiz_Get();
        // Until the countdown runs and the texts have faded in, without drawing.
        for (int n = 0; n < 400 && s->m_iState != 4; n++) {
            Frame(Texts::kTextures, false);
        }
        for (int n = 0; n < 30; n++) {
            Frame(Texts::kTextures, false);
        }
        for (int n = 0; n < 3; n++) {
            Frame(Texts::kTextures); // the textures reach GL
        }
    }
    ~Window()
    {
        TodaysQuiz_Destroy();
        env.Step();
        FontPrint_Final();
        TextRenderer_Final();
        camera->Release();
    }
    // Why the frame would not show what it is meant to ("" when it does).
    std::string Fault() const
    {
        struct stat st;
        if (!linked || stat(wztest::BuildPath("data/data/font.bnk").c_str(), &st) != 0 ||
            stat(wztest::BuildPath("data/lyn/Lyn1KNewRodin-B-U.lyn").c_str(), &st) != 0) {
            return "the build's development data is missing (data/data/font.bnk, data/lyn, data/shader)";
        }
        if (FontPrint_Get() == nullptr || FontPrint_Get()->m_pGlyphSets[0] == nullptr) {
            return "the printer has no glyph pages";
        }
        const bool two = layout == Layout::kTwoPictures;
        if (s == nullptr || s->m_iState != 4 || s->m_bTwoChoice != (two ? 1 : 0)) {
            return "the window is not counting down on its buttons";
        }
        if (two && (s->m_pImage[0] == nullptr || s->m_pImage[1] == nullptr || s->m_pCaption[1] == nullptr)) {
            return "the picture buttons have no pictures or captions";
        }
        for (CTextTexture* t : s->m_pLineTex) {
            if (t == nullptr || t->texture == nullptr || t->textWidth <= 0) {
                return "a question line has no text texture";
            }
        }
        return "";
    }
    void Frame(Texts texts, bool render = true)
    {
        if (s->m_iState == 4) {
            // The countdown stays at its start: no beep, no end.
            s->m_fTimeLeft = 600.0f;
            s->m_fStateTime = 100.0f;
        }
        // The window's text textures, set aside for a frame without them.
        std::vector<CTextTexture**> slots;
        for (CTextTexture** set : {s->m_pLineTex, s->m_pChoiceTex, s->m_pCaption, s->m_pCaptionShade}) {
            for (int32_t i = 0; i < (set == s->m_pLineTex ? 4 : 3); i++) {
                slots.push_back(&set[i]);
            }
        }
        std::vector<CTextTexture*> kept;
        const bool hide = texts != Texts::kTextures;
        for (CTextTexture** t : slots) {
            kept.push_back(*t);
            *t = hide ? nullptr : *t;
        }
        env.Step();
        for (size_t i = 0; i < slots.size() && hide; i++) {
            *slots[i] = kept[i];
        }
        if (texts == Texts::kPrinter) {
            PrintTexts(s);
        }
        HyTexSystemUploadAll();
        if (render) {
            DrawLayer_RenderAll(-1);
            glFinish();
        }
        DrawLayer_BeginFrame();
    }
    turntest::ModeEnv env;
    Layout layout;
    bool linked = false;
    std::vector<uint8_t> frameRegion = std::vector<uint8_t>(4u << 20);
    HyScreen screens[DRAWLAYER_COUNT];
    HyCamera* camera = nullptr;
    CTodaysQuiz* s = nullptr;
};

void FrameCounter(benchmark::State& state)
{
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The window counting down on the layout, or the benchmark skipped with the reason it is not.
std::unique_ptr<Window> Open(benchmark::State& state, Layout layout)
{
    if (!benchgl::NeedContext(state, 1024, 768, true, 24)) {
        return nullptr;
    }
    auto w = std::make_unique<Window>(layout);
    const std::string fault = w->Fault();
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return nullptr;
    }
    return w;
}

void RunFrame(benchmark::State& state, Texts texts, Layout layout = Layout::kThreeButtons)
{
    const std::unique_ptr<Window> w = Open(state, layout);
    if (w == nullptr) {
        return;
    }
    for (auto _ : state) {
        w->Frame(texts);
    }
    FrameCounter(state);
}

void BM_TodaysQuizFrame_TextTextures(benchmark::State& state) { RunFrame(state, Texts::kTextures); }
void BM_TodaysQuizFrame_Printer(benchmark::State& state) { RunFrame(state, Texts::kPrinter); }
void BM_TodaysQuizFrame_NoTexts(benchmark::State& state) { RunFrame(state, Texts::kNone); }
BENCHMARK(BM_TodaysQuizFrame_TextTextures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodaysQuizFrame_Printer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodaysQuizFrame_NoTexts)->Unit(benchmark::kMicrosecond);
void BM_TodaysQuizPicturesFrame_TextTextures(benchmark::State& state)
{
    RunFrame(state, Texts::kTextures, Layout::kTwoPictures);
}
void BM_TodaysQuizPicturesFrame_Printer(benchmark::State& state)
{
    RunFrame(state, Texts::kPrinter, Layout::kTwoPictures);
}
BENCHMARK(BM_TodaysQuizPicturesFrame_TextTextures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodaysQuizPicturesFrame_Printer)->Unit(benchmark::kMicrosecond);

// The set-up's seven text textures (four lines, three choices; 1280 x 40, font 1, size 40):
// rendered, uploaded and released.
void BM_TodaysQuizMakeTextTextures(benchmark::State& state)
{
    const std::unique_ptr<Window> w = Open(state, Layout::kThreeButtons);
    if (w == nullptr) {
        return;
    }
    std::vector<const char*> texts;
    for (const char* line : w->s->m_szLines) {
        texts.push_back(line);
    }
    for (const char* c : kChoices) {
        texts.push_back(c);
    }
    for (auto _ : state) {
        CTextTexture made[7];
        for (size_t i = 0; i < texts.size(); i++) {
            TextTexture_Init(&made[i], 1280, 40);
            TextTexture_SetText(&made[i], 1, texts[i], 40.0f);
        }
        HyTexSystemUploadAll();
        glFinish();
        for (CTextTexture& t : made) {
            TextTexture_Release(&t);
        }
        HyObjSweep(); // as a frame's start: the released textures go
    }
    FrameCounter(state);
}
BENCHMARK(BM_TodaysQuizMakeTextTextures)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return benchgl::RunAndLeave(argc, argv); }
