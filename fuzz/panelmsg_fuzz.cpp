// panelmsg_fuzz.cpp -- libFuzzer target: any bytes as a run of 12-byte in-match quiz messages from
// another cabinet, each unpacked and applied to a four-choice and a dictionary typing panel as the
// modes apply them; the panels' selections stay inside their answers
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "host/sysroot.h"
#include "panelwriter.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    static bool ready = false;
    static const std::string answer = "\x82\xa0\x82\xa2\x82\xa4"; // three kana of the dictionary's row 0
    if (!ready) {
        const QuizPack::TypingDictSource dev = QuizPack::DevTypingDict();
        WzFuzzWriteFile("/fz/dict.txt", QuizPack::TypingDictText(dev.rows));
        WzFuzzWriteFile("/fz/dup.txt", QuizPack::TypingDictText(dev.dupRows));
        ready = true;
    }
    TypingDict_LoadFiles(SysRoot_Path("/fz/dict.txt").c_str(), SysRoot_Path("/fz/dup.txt").c_str());
    PnTaskSystem tasks;
    PnTask top(&tasks);
    auto* four = new CAnswerPanelYontaku(&top);
    four->LoadSampleQuestion();
    auto* typing = new CAnswerPanelTypingD(&top, 0, 0, 0);
    typing->m_Question.SetChoiceCount(1);
    typing->m_Question.GetChoice(0)->SetText(answer.c_str());
    typing->m_Question.GetChoice(0)->m_uFlags = 0x10001;
    typing->BuildCandidates(size);
    for (size_t at = 0; at + 12 <= size; at += 12) {
        int32_t w[3];
        memcpy(w, data + at, sizeof w);
        QuizComm m;
        m.Unpack(w);
        m.ApplySelect(four);
        typing->SetRemoteSelect(m.m_ValueA);
        four->SetRemoteSelect(m.m_ValueB);
        const int32_t s = four->GetSelect();
        if (s < -1 || s > 3 || typing->m_iTyped < 0 || typing->m_iTyped > typing->m_Keys.n) {
            __builtin_trap();
        }
        char text[ANSWERPANEL_TEXT_MAX];
        typing->GetChoiceText(typing->GetSelect(), text);
        if (strlen(text) > answer.size()) {
            __builtin_trap();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    for (int32_t v : {1, 2, 3, 9, -1}) {
        QuizComm m;
        m.m_Code = 1;
        m.m_ValueA = v | (v + 1) << 3;
        m.m_ValueB = v;
        int32_t w[3];
        m.Pack(w);
        seed.append(reinterpret_cast<const char*>(w), sizeof w);
    }
    WzFuzzSeed("answers.bin", seed);
}
