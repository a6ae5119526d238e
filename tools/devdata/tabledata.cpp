// tabledata.cpp -- the answer tables' and touch reactions' development data
#include "tools/devdata/tabledata.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <GL/gl.h>

#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "tools/dds/ddswriter.h"
#include "tools/devdata/captions.h"
#include "tools/jcif/jcifwriter.h"

namespace wzdev {

const uint32_t kTablePartColours[5] = {0xFF3060C0u, 0xFFC0C040u, 0xFF40A060u, 0xFFC05030u, 0xFF9040B0u};

namespace {

constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kArea = kQuizSpriteArea, kVariant = kQuizSpriteVariant,
                         kPlaces = kQuizSpritePlaces, kTwo = kQuizSpriteTwoDigits, kClipDigits = kQuizSpriteClipDigits,
                         kClass = kQuizSpriteClassNumber;
constexpr char kStar[] = "v2_tablestar", kStarSheet[] = "Wzv2_GyakutenRound", kMon[] = "Wzv2_Kaitoudai_Monitor";
constexpr char kScore[] = "v2_tablescore", kScoreSheet[] = "Wzv2_Tokuten", kWall[] = "Wzv2_Kaitoudai_Kabe";
constexpr char kSb[] = "v2_tablestar_sb", kSbSheet[] = "Wzv3_SurvivalBattle_MonitorNew";
constexpr char kDs[] = "kaitoudai_ds", kDsSheet[] = "Wzv3_Doubles_Kaitoudai";

// Every animation a table sets up, with enough clips for the clips it plays.
const std::vector<QuizSpriteAnim> kSprites = {
    // the round-point stars (the number's clips 5, 6 the digits, 7 the sign)
    {kStar, kStarSheet, "Wzv2_GyakutenRound_MonitorEffect", 5, kPlain, 1, 256, 256, 256, 128},
    {kStar, kStarSheet, "Wzv2_GyakutenRound_TotalStar2", 7, kPlain, 2, 256, 256, 128, 128},
    {kStar, kStarSheet, "Wzv2_GyakutenRound_Num", 8, kPlain, 3, 0, 0, 64, 32},
    {kStar, kStarSheet, "Wzv2_GyakutenRound_Pos", 1, kPlaces, 0, 512, 384, 8, 8},
    {kStar, kStarSheet, "Wzv2_GyakutenRound_Bouns", 4, kPlain, 9, 0, 0, 96, 48},
    {kStar, kStarSheet, "Wzv2_GyakutenRound_PlusStar", 3, kPlain, 12, 0, 0, 32, 32},
    {kStar, kStarSheet, "Wzv2_GyakutenRound_MinusStar", 3, kPlain, 13, 0, 0, 32, 32},
    // the monitor's page sprites, about the middle of the page they are drawn on (the monitor's
    // pages, kTableMonitorPageW x kTableMonitorPageH)
    {kStar, kMon, "kaitoudai_Monitor_Base", 4, kVariant, kTableMonitorBaseCell, 0, 0, kTableMonitorPageW,
     kTableMonitorPageH},
    {kStar, kMon, "kaitoudai_Monitor_P1_Rank", 9, kClass, kTableRankFigure.cell, 0, kTableRankFigure.y,
     kTableRankFigure.w, kTableTitleH},
    {kStar, kMon, "kaitoudai_Monitor_P1_QuizPower", 10, kClipDigits, kTablePowerFigure.cell, 0, kTablePowerFigure.y,
     kTablePowerFigure.w, kTablePowerFigure.h},
    {kStar, kMon, "kaitoudai_Monitor_P1_StoreTeam", 4, kPlain, 4, 0, kTableStoreTeamY, kTableStoreTeamW,
     kTableStoreTeamH},
    {kStar, kMon, "kaitoudai_Monitor_P2_P3", 4, kVariant, 5, 0, -80, 256, 48},
    {kStar, kMon, "kaitoudai_Monitor_P2_Num", 9, kClipDigits, kTableRateFigure.cell, 0, kTableRateFigure.y,
     kTableRateFigure.w, kTableTitleH},
    {kStar, kMon, "kaitoudai_Monitor_P3_Num", 6, kClipDigits, kTableTitleCell, 0, kTableTitleY, kTableTitleW,
     kTableTitleH},
    {kStar, kMon, "kaitoudai_Monitor_P4", 6, kPlaces, 8, 0, -80, 256, 48}, // the kind, heading, statistic words
    {kStar, kMon, "kaitoudai_Monitor_P4_Num_1", 6, kClipDigits, kTableKindRankFigure.cell, 0, kTableKindRankFigure.y,
     kTableKindRankFigure.w, kTableTitleH},
    {kStar, kMon, "kaitoudai_Monitor_P4_Num_2", 9, kClipDigits, kTableKindStatFigure.cell, 0, kTableKindStatFigure.y,
     kTableKindStatFigure.w, kTableTitleH},
    {kStar, kMon, "kaitoudai_Monitor_P5", 4, kPlain, 11, 0, kTableTitleCaptionY, kTableTitleCaptionW,
     kTableTitleCaptionH},
    {kStar, kMon, "kaitoudai_Monitor_P5_Num", 7, kArea, kTableTitleCell, 0, kTableTitleY, kTableTitleW, kTableTitleH},
    {kStar, kMon, "kaitoudai_Monitor_P6_P7", 5, kClipDigits, kTableGenreFigure.cell, 0, kTableGenreFigure.y,
     kTableGenreFigure.w, kTableTitleH},
    {kStar, kMon, "kaitoudai_Monitor_Touch", 3, kPlain, 14, 0, 100, 256, 48},
    // the score (units, tens, hundreds in clips 3-5, the sign in 6), rank (clip 3) and walls
    {kScore, kScoreSheet, "Wzv2_Tokuten_Num", 7, kArea, kTableScoreCell, 0, 0, 96, 48},
    {kScore, kScoreSheet, "Wzv2_Tokuten_Ranking", 4, kVariant, kTableRankCell, 0, 0, 64, 48},
    {kScore, kWall, "Wzv2_Kaitoudai_Maru", 4, kPlain, 1, 0, 0, 128, 128},
    {kScore, kWall, "Wzv2_Kaitoudai_Batu", 4, kPlain, 2, 0, 0, 128, 128},
    {kScore, kWall, "Wzv2_Kaitoudai_Daturaku", 4, kPlain, 3, 0, 0, 128, 128},
    // the survival lives (their layouts of 6, 8, 10 and 12 places)
    {kSb, kSbSheet, "Wzv3_SB_TvMonitor_ALL", 5, kPlain, 1, 256, 256, 512, 256},
    {kSb, kSbSheet, "Wzv3_SB_TvMonitorLifeIcon_6POS_ALL", 1, kPlaces, 0, 256, 256, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_TvMonitorLifeIcon_8POS_ALL", 1, kPlaces, 0, 256, 256, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_TvMonitorLifeIcon_10POS_ALL", 1, kPlaces, 0, 256, 256, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_TvMonitorLifeIcon_12POS_ALL", 1, kPlaces, 0, 256, 256, 8, 8},
    {kSb, kSbSheet, "Wzv3_SB_TvLifeIcon_ALL", 7, kPlain, 2, 0, 0, 32, 32},
    {kSb, kSbSheet, "Wzv3_SB_TvLifeIconFull_ALL", 7, kPlain, 3, 0, 0, 64, 64},
    {kSb, kSbSheet, "Wzv3_SB_TvLifeIconExplosion_ALL", 1, kPlain, 4, 0, 0, 48, 48},
    {"survival_battle", "Wzv3_SurvivalBattleNew", "Wzv3_SB_PlusLife", 3, kPlain, 5, 0, 0, 32, 32},
    {"survival_battle", "Wzv3_SurvivalBattleNew", "Wzv3_SB_MinusLife", 3, kPlain, 6, 0, 0, 32, 32},
    // the doubles counter (digits in clips 5, 6), effects, win rate and gauges
    {kDs, kDsSheet, "Wzv3_Doubles_Kaitoudai_MonitorEffect", 5, kPlain, 1, 512, 256, 512, 256},
    {kDs, kDsSheet, "Wzv3_Doubles_Kaitoudai_StarNum", 9, kPlain, 2, 512, 256, 128, 64},
    {kDs, kDsSheet, "Wzv3_Doubles_Kaitoudai_TotalStar", 8, kPlain, 3, 512, 256, 128, 128},
    {kDs, kDsSheet, "Wzv3_Doubles_Kaitoudai_MonitorEffect2", 2, kPlain, 4, 512, 256, 512, 256},
    {kDs, kDsSheet, "Wzv3_Doubles_Kaitoudai_Syouritu", 10, kTwo, 5, 512, 256, 256, 64},
    {kDs, kDsSheet, "Wzv3_Doubles_Kaitoudai_KesyouGaugeL_10", 6, kPlain, 6, 256, 256, 256, 32},
    {kDs, kDsSheet, "Wzv3_Doubles_Kaitoudai_KesyouGaugeR_10", 6, kPlain, 7, 768, 256, 256, 32},
};

void Put(JcifPayload& p, std::initializer_list<uint32_t> words)
{
    for (uint32_t w : words) {
        p.Add(w);
    }
}

// The six faces of the box lo-hi on texture 0, the whole texture on each.
void AddBox(std::vector<TexturedQuad>* quads, const float lo[3], const float hi[3])
{
    for (int32_t f = 0; f < 6; f++) {
        const int32_t axis = f / 2, u = (axis + 1) % 3, v = (axis + 2) % 3;
        TexturedQuad q = {{}, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        const float corners[4][2] = {{lo[u], lo[v]}, {hi[u], lo[v]}, {hi[u], hi[v]}, {lo[u], hi[v]}};
        for (int32_t c = 0; c < 4; c++) {
            q.corner[c][axis] = f % 2 == 0 ? lo[axis] : hi[axis];
            q.corner[c][u] = corners[c][0];
            q.corner[c][v] = corners[c][1];
        }
        quads->push_back(q);
    }
}

// Each part's box in the table's frame (x across, y up, the front, which faces the stage's camera,
// towards -z). The body's front shows the monitor's two pictures from its third texture, which the
// table replaces by the monitor layer's picture: the pages (the texture's lower half) above, and
// below them the score board, the score's place of the texture (the display's 438th row from the
// bottom, kTableScoreCentre) across the board, both upright and the right way round as the stage's
// camera sees them. The parts behind the body stand above it, so that
// none covers its front, whatever the order the parts are drawn in, and the back stands behind the
// back board.
std::vector<TexturedQuad> PodiumQuads(int32_t part)
{
    static const float kBoxes[5][2][3] = {
        {{-7.0f, 0.0f, 0.0f}, {7.0f, 12.0f, 5.0f}},   // body
        {{-2.0f, 12.0f, 0.0f}, {2.0f, 14.0f, 1.0f}},  // mark (never drawn)
        {{-7.0f, 14.0f, 7.5f}, {7.0f, 24.0f, 8.0f}},  // back (behind the back board)
        {{-7.5f, 12.0f, -0.5f}, {7.5f, 13.0f, 5.5f}}, // main board
        {{-8.0f, 14.0f, 7.0f}, {8.0f, 25.0f, 7.5f}},  // back board
    };
    std::vector<TexturedQuad> quads;
    AddBox(&quads, kBoxes[part][0], kBoxes[part][1]);
    if (part == 0) {
        const auto face = [&](float y0, float y1, float u0, float v0, float u1, float v1) {
            const float z = -0.05f;
            quads.push_back({{{kTableScoreBoard[0], y0, z},
                              {kTableScoreBoard[1], y0, z},
                              {kTableScoreBoard[1], y1, z},
                              {kTableScoreBoard[0], y1, z}},
                             kTableMonitorTexture,
                             {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}});
        };
        face(6.0f, 11.0f, 0.0f, 0.0f, 1.0f, 0.5f);
        const float u = kTableScoreWidth / 2.0f / 512.0f, v = kTableScoreHeight / 2.0f / 512.0f;
        const float cu = 0.5f, cv = kTableScoreCentre / 512.0f;
        face(kTableScoreBoard[2], kTableScoreBoard[3], cu - u, cv - v, cu + u, cv + v);
    }
    return quads;
}

} // namespace

JcifChunk TexturedQuadsObject(const std::vector<TexturedQuad>& quads, const float centre[3], float radius,
                              const jbBlendState* blend)
{
    std::vector<float> data;
    for (const TexturedQuad& q : quads) {
        for (const auto& c : q.corner) {
            data.insert(data.end(), c, c + 3);
        }
    }
    const size_t uvAt = data.size();
    for (const TexturedQuad& q : quads) {
        for (const auto& t : q.uv) {
            data.insert(data.end(), t, t + 2);
        }
    }
    const auto address = [](const void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); };
    const int32_t vertices = int32_t(4 * quads.size());
    jbVertexStream streams[2] = {{kJbStreamPosition, 3, GL_FLOAT, 12, address(&data[0])},
                                 {kJbStreamTexCoord0, 2, GL_FLOAT, 8, address(&data[uvAt])}};
    jbMesh mesh = {};
    mesh.flags = kJbStreamPosition | kJbStreamTexCoord0;
    mesh.vertexCount = vertices;
    mesh.streamCount = 2;
    mesh.streams = streams;
    mesh.dataSize = int32_t(data.size() * sizeof(float));
    mesh.data = data.data();
    jbMeshEntry meshEntry = {kJbEntryMesh, &mesh};

    // The textures the quads show, each with its index list, stage, material and draw entry.
    std::vector<int32_t> textures;
    for (const TexturedQuad& q : quads) {
        if (std::find(textures.begin(), textures.end(), q.texture) == textures.end()) {
            textures.push_back(q.texture);
        }
    }
    const size_t n = textures.size();
    std::vector<std::vector<uint16_t>> indices(n);
    for (size_t i = 0; i < quads.size(); i++) {
        const size_t t = size_t(std::find(textures.begin(), textures.end(), quads[i].texture) - textures.begin());
        const uint16_t b = uint16_t(4 * i);
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) {
            indices[t].push_back(uint16_t(b + k));
        }
    }
    std::vector<int32_t> counts(n);
    std::vector<uint32_t> offsets(n);
    std::vector<jbPrimSet> sets(n);
    std::vector<jbPrimSetEntry> setEntries(n);
    std::vector<jbTexEnvStage> stages(n);
    std::vector<jbTexEnvMaterial> materials(n);
    std::vector<jbMaterialEntry> materialEntries(n);
    std::vector<jbDrawEntry> entries(n);
    jbMaterial white = {};
    std::fill(std::begin(white.diffuse), std::end(white.diffuse), 1.0f);
    std::fill(std::begin(white.ambient), std::end(white.ambient), 1.0f);
    for (size_t t = 0; t < n; t++) {
        counts[t] = int32_t(indices[t].size());
        offsets[t] = address(indices[t].data());
        sets[t] = {GL_TRIANGLES,      &counts[t], GL_UNSIGNED_SHORT,
                   &offsets[t],       1,          int32_t(indices[t].size() * sizeof(uint16_t)),
                   indices[t].data(), 0};
        setEntries[t] = {kJbEntryPrimSet, &sets[t]};
        stages[t] = {};
        stages[t].flags = 0x1;
        stages[t].texIndex = textures[t];
        stages[t].envMode = GL_MODULATE;
        stages[t].scale[0] = stages[t].scale[1] = 1.0f;
        stages[t].wrapS = stages[t].wrapT = GL_CLAMP_TO_EDGE;
        materials[t] = {kJbRenderNoLighting | kJbRenderNoCull, 0, &white, nullptr, blend, 1, &stages[t]};
        materialEntries[t] = {kJbEntryMaterialTexEnv, &materials[t]};
        entries[t] = {};
        entries[t].node = 0;
        entries[t].skinSlot = 0;
        entries[t].material = int32_t(t);
        entries[t].mesh = 0;
        entries[t].primSet = int32_t(t);
    }
    jbDrawGroup group = {0x101, int32_t(n), entries.data(), 0, nullptr};
    jbNode node = {};
    node.skinIndex = 0;
    node.parent = node.child = node.sibling = -1;
    node.scale = {1, 1, 1};
    jbIdentityMatrix(&node.inverseBind);
    jbModel model = {};
    std::copy(centre, centre + 3, model.boundCentre);
    model.boundRadius = radius;
    model.materialCount = int32_t(n);
    model.materials = materialEntries.data();
    model.meshCount = 1;
    model.meshes = &meshEntry;
    model.primSetCount = int32_t(n);
    model.primSets = setEntries.data();
    model.nodeCount = 1;
    model.nodes = &node;
    model.skinMatrixCount = 1;
    model.drawGroupCount = 1;
    model.drawGroups = &group;
    model.textureStageTotal = int32_t(n);
    model.flags = 1; // the opaque layer
    return hytest::ObjectChunk(&model);
}

namespace {

// The podium part's object record: its quads about its middle, 12 up.
JcifChunk PodiumObject(int32_t part)
{
    const float centre[3] = {0.0f, 12.0f, 0.0f};
    return TexturedQuadsObject(PodiumQuads(part), centre, 20.0f);
}

// A model chunk file of the part with a texture list of count names, its box and a material.
std::vector<uint8_t> PartModel(int32_t part, int32_t count)
{
    JcifPayload names;
    Put(names, {uint32_t(count)});
    for (int32_t i = 0; i < count; i++) {
        char entry[16] = {}; // the name, zero-padded
        const std::string name = "tex" + std::to_string(i) + ".dds";
        std::memcpy(entry, name.data(), std::min(name.size(), sizeof entry - 1));
        names.Append(entry, sizeof entry);
    }
    JcifPayload material;
    Put(material, {1, 0, 0, 0});
    const JcifBytes file = JcifBuild({{"JCTL", names, 0}, PodiumObject(part), {"JCMT", material, 0}}).bytes;
    return std::vector<uint8_t>(file.begin(), file.end());
}

uint32_t Bits(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

} // namespace

// A motion record (flags, start, end, channel count, channels) with one channel of two keys.
std::vector<uint8_t> MotionOfFrames(float end)
{
    JcifPayload p;
    const uint32_t motion = p.Append(nullptr, 20);
    const uint32_t words[5] = {0x1 | 0x20000, Bits(0.0f), Bits(end), 1, 0};
    for (uint32_t i = 0; i < 5; i++) {
        p.PutWord(motion + 4 * i, words[i]);
    }
    const uint32_t channel = p.Append(nullptr, 40);
    const uint32_t ch[10] = {0x100, 2, 0, Bits(-1e9f), Bits(1e9f), Bits(-1e9f), Bits(1e9f), 2, 0, 0};
    for (uint32_t i = 0; i < 10; i++) {
        p.PutWord(channel + 4 * i, ch[i]);
    }
    const uint32_t keys = p.Append(nullptr, 16);
    const float k[4] = {0.0f, 0.5f, end, 1.5f};
    for (uint32_t i = 0; i < 4; i++) {
        p.PutWord(keys + 4 * i, Bits(k[i]));
    }
    p.Point(motion + 16, channel);
    p.Point(channel + 36, keys);
    return JcifBuild({{"JCMO", p, 0}}).bytes;
}

const char* const kTableRankWords[4] = {"1位", "2位", "3位", "4位"};

void AddAnswerTableBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    // The podium board's score and rank in words; the screen kit's tests read their cells.
    if (CaptionFontSet()) {
        const std::string score = "Wzv2_Tokuten_Num", rank = "Wzv2_Tokuten_Ranking";
        o.leadingBlanks.insert(score);
        o.signCells[score] = kQuizCellPlus;
        o.numberWords.emplace(score, Caption{"", kTableDigitGround, kTableDigitScale});
        o.numberTexts[score][kQuizCellMinus] = "-";
        o.elementSizes.emplace(score, std::make_pair(kTableDigitPlateW, kTableDigitPlateH));
        for (int32_t e = 1; e <= 4; ++e) {
            o.elementPlaces[score].emplace(e, std::make_pair(kTableDigitPlaceX[e - 1], 0.0f));
        }
        o.numberWords.emplace(rank, Caption{"", kTableDigitGround, kTableRankScale});
        o.elementSizes.emplace(rank, std::make_pair(kTableRankPlateW, kTableRankPlateH));
        o.elementPlaces[rank].emplace(1, std::make_pair(0.0f, 0.0f));
        for (int32_t n = 0; n < 100; ++n) {
            if (n >= kQuizCellPlus && n != kQuizCellMinus) { // no sign, the blank, and beyond: clear
                o.numberBlanks[score].insert(n);
            }
            if (n >= 1 && n <= 4) {
                o.numberTexts[rank][n] = kTableRankWords[n - 1];
            } else {
                o.numberBlanks[rank].insert(n); // frame 0 and the frames no rank takes
            }
        }
    }
    // The title page's count in words, as the score's (its colour clip 6 picks no words: clear).
    if (CaptionFontSet()) {
        const std::string title = "kaitoudai_Monitor_P5_Num";
        o.leadingBlanks.insert(title);
        o.signCells[title] = kQuizCellPlus;
        o.numberWords.emplace(title, Caption{"", kTableDigitGround, kTableTitleDigitScale});
        o.elementSizes.emplace(title, std::make_pair(kTableTitlePlateW, kTableTitlePlateH));
        for (int32_t e = 1; e <= 4; ++e) {
            o.elementPlaces[title].emplace(e, std::make_pair(kTableTitlePlaceX[e - 1], 0.0f));
        }
        for (int32_t n = 10; n < 100; ++n) { // the blank (frame 10) and the colour clip's cells
            o.numberBlanks[title].insert(n);
        }
    }
    // The other pages' figures as rows of plates; the class in words of two digits.
    for (const TableMonitorFigure* f : {&kTablePointsFigure, &kTablePowerFigure, &kTableRateFigure,
                                        &kTableKindRankFigure, &kTableKindStatFigure, &kTableGenreFigure}) {
        AddBlankingDigitPlates(&o, f->anim, f->plates);
        if (f != &kTableGenreFigure) { // a number: a shorter one after a longer shows none of its places
            o.leadingBlanks.insert(f->anim);
        }
    }
    o.blankAtTen.insert(kTableTitleFigure.anim);
    AddDigitPlates(&o, kTableRankFigure.anim, kTableRankFigure.plates);
    o.placeElements[kTableRankFigure.anim].emplace(kTableRankPowerElement,
                                                   std::make_pair(kTableRankPowerX, kTableRankPowerY));
    if (CaptionFontSet()) {
        o.numberBlanks[kTableRankFigure.anim] = {};
        for (int32_t n = 50; n < 100; ++n) { // past every class
            o.numberBlanks[kTableRankFigure.anim].insert(n);
        }
    }
    AddQuizSprites(drive, kSprites.data(), kSprites.size(), o);
}

DevFiles AnswerTablePartFile(int32_t part, int32_t id, int32_t textures, uint32_t colour, float frames)
{
    static const char* const kFolders[5] = {"table_a", "table_b", "table_c", "table_d", "table_e"};
    char base[64];
    snprintf(base, sizeof base, "%s/%c%04d", kFolders[part], "abcde"[part], int(id));
    std::vector<DdsBytes> set = {DdsArchiveHeader("DDM ", uint16_t(textures))};
    for (int32_t i = 0; i < textures; i++) {
        set.push_back(DdsWrapDSCK(DdsWriteSolid(16, 16, {colour})));
    }
    return {{std::string(base) + ".ddm", DdsConcat(set)},
            {std::string(base) + ".lno", PartModel(part, textures)},
            {std::string(base) + ".lmo", MotionOfFrames(frames)}};
}

DevFiles AnswerTablePartFiles()
{
    DevFiles out;
    for (int32_t part = 0; part < 5; part++) {
        for (int32_t id : {0, 1000, 1001, 1002, 1003}) {
            for (auto& f : AnswerTablePartFile(part, id, part == 0 ? 3 : 2, kTablePartColours[part])) {
                out.push_back(std::move(f));
            }
        }
    }
    return out;
}

std::string TouchActIni(int32_t version)
{
    std::string text = "[Const]\nversion=" + std::to_string(version) + "\n";
    // Ids 1-48: the own slots 0-5 (odd male, even female) and the pair reactions 13-48.
    static const int32_t kMaleOwn[6] = {1, 5, 3, 11, 9, 7};
    for (int32_t id = 1; id <= 48; id++) {
        int32_t act = 0;
        int32_t sex = (id & 1) ? 0 : 1;
        for (int32_t s = 0; s < 6; s++) {
            if (id == kMaleOwn[s] || id == kMaleOwn[s] + 1) {
                act = s;
            }
        }
        char section[256];
        snprintf(section, sizeof section,
                 "[TouchAct-%04d]\nid=%d\nact_type=%d\nsex=%d\nmotion=ta%02d\nsound1=%d\nsound_timing1=0\n"
                 "default_wait=1100\nrom_flag=1\n",
                 int(id - 1), int(id), int(act), int(sex), int(id), int(100 + id));
        text += section;
    }
    return text + "[EndCheck]\nflag=1\n";
}

DevFiles TouchActFiles(int32_t version)
{
    const std::string ini = TouchActIni(version);
    DevFiles out = {{"touchact35.ini", std::vector<uint8_t>(ini.begin(), ini.end())}};
    for (int32_t id = 1; id <= 48; id++) {
        char name[32];
        snprintf(name, sizeof name, "ta%02d.lnm", int(id));
        out.push_back({name, MotionOfFrames(kTouchActFrames)});
    }
    return out;
}

} // namespace wzdev
