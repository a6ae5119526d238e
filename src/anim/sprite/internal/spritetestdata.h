// spritetestdata.h -- tests' loaded chart and scene (written by the data-block writer), kept alive
// beside the players that borrow them
#pragma once

#include <vector>

#include "anim/sprite/cellchart.h"
#include "anim/sprite/spritescene.h"
#include "tools/sprite/dblkwriter.h"

struct SpriteTestData {
    explicit SpriteTestData(const DblkScene& s, const std::vector<DblkTexture>& c = DblkSampleChart())
        : chartBytes(DblkChart(c)), sceneBytes(DblkSceneBlock(s)), chart(chartBytes.data(), chartBytes.size()),
          scene(sceneBytes.data(), sceneBytes.size())
    {
    }
    DblkBytes chartBytes, sceneBytes;
    CCellChart chart;
    CSpriteScene scene;
};
