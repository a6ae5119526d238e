// dblk_fuzz.cpp -- libFuzzer target: a cell chart and a sprite scene from fuzzed data blocks, then a
// player bound to both evaluating every clip at frames inside, on and past its ends
//
// Input: u16 chart length (little-endian), the chart block, the scene block (the rest); the seeds
// come from tools/sprite (wzdblk corpus DIR).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "anim/sprite/cellchart.h"
#include "anim/sprite/spriteplayer.h"
#include "anim/sprite/spritescene.h"

namespace {

// Names are terminated texts.
size_t Touch(const char* s) { return s != nullptr ? strlen(s) : 0; }

void CheckStrings(const uint8_t* block, size_t size)
{
    CDataBlockReader r;
    if (!DataBlock_Open(&r, block, size)) {
        return;
    }
    // Strings read into a small buffer never run past it and always end in a zero.
    char buffer[9];
    buffer[8] = 0x5A;
    for (int i = 0; i < 64 && !DataBlock_IsEnd(&r); i++) {
        if (!DataBlock_ReadStringInto(&r, buffer, 8)) {
            DataBlock_Seek(&r, DataBlock_GetPosition(&r) + 1);
        }
        if (buffer[7] != 0 || buffer[8] != 0x5A) {
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    size_t chartSize = size_t(data[0]) | size_t(data[1]) << 8;
    if (chartSize > size - 2) {
        chartSize = size - 2;
    }
    // Exact-size heap copies: a read past a block is an address-sanitizer report.
    const std::vector<uint8_t> chartBytes(data + 2, data + 2 + chartSize);
    const std::vector<uint8_t> sceneBytes(data + 2 + chartSize, data + size);
    CCellChart chart(chartBytes.data(), chartBytes.size());
    CSpriteScene scene(sceneBytes.data(), sceneBytes.size());
    CheckStrings(sceneBytes.data(), sceneBytes.size());

    size_t sum = 0;
    for (int32_t i = 0; CellChart_GetCellTexture(&chart, i) != nullptr; i++) {
        sum += Touch(CellTexture_GetName(CellChart_GetCellTexture(&chart, i)));
    }
    for (int32_t i = 0; i < SpriteScene_GetLayoutCount(&scene); i++) {
        const CSpriteLayout* layout = SpriteScene_GetLayout(&scene, i);
        for (int32_t j = 0; layout != nullptr && SpritePartList_Get(&layout->m_Parts, j) != nullptr; j++) {
            const CSpritePart* part = SpritePartList_Get(&layout->m_Parts, j);
            sum += Touch(SpritePart_GetName(part)) + Touch(SpritePart_GetSecondName(part));
        }
    }

    CSpritePlayer player;
    player.SetCellChart(&chart);
    player.SetAnimation(&scene);
    player.BindElements();
    for (int32_t c = 0; c < SpriteScene_GetClipCount(&scene); c++) {
        const float length = float(SpriteClip_GetLength(SpriteScene_GetClip(&scene, c)));
        player.SetClip(c);
        player.SetLoop(c & 1);
        for (float frame : {0.0f, length * 0.5f, length - 0.5f, length, length + 7.25f, -1.5f}) {
            player.SetFrame(frame);
            player.Evaluate(c & 2 ? 1 : 0);
            player.SetSpeed(c & 4 ? -3.0f : 1.0f);
            player.Advance(1.0f);
        }
    }
    for (int32_t i = 0; i < player.GetElementCount(); i++) {
        sum += player.GetElementState(i)->present + size_t(player.GetElementValues(i)->hide != 0);
    }
    __asm__ volatile("" : : "g"(sum) : "memory"); // keeps the reads
    return 0;
}
