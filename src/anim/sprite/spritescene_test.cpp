// spritescene_test.cpp -- sprite scenes read from "SCNE" blocks: layouts, nodes, parts, clips, tracks
#include <gtest/gtest.h>

#include <bit>

#include "anim/sprite/spritescene.h"
#include "testing/heldbytes.h"
#include "tools/sprite/dblkwriter.h"

namespace {

// Writes the sample scene as a block and reads it back, checking one value or more from each
// level: layout, node, part, clip and track.
TEST(SpriteScene, ReadsTheSample)
{
    const DblkBytes block = DblkSceneBlock(DblkSampleScene());
    CSpriteScene scene(block.data(), block.size());
    ASSERT_EQ(SpriteScene_GetLayoutCount(&scene), 1);
    ASSERT_EQ(SpriteScene_GetClipCount(&scene), 2);
    CSpriteLayout* layout = SpriteScene_GetLayout(&scene, 0);
    const CSpriteNodeList* nodes = SpriteLayout_GetNodes(layout);
    ASSERT_EQ(SpriteNodeList_GetCount(nodes), 3);
    const CSpriteNode* root = SpriteNodeList_Get(nodes, 0);
    EXPECT_EQ(root->m_iId, 10);
    EXPECT_EQ(root->m_fPos[0], 320.0f);
    EXPECT_EQ(root->m_fPos[1], 240.0f);
    EXPECT_EQ(root->m_fScale[0], 1.0f);
    EXPECT_EQ(root->m_fPivot[0], 32.0f);
    EXPECT_EQ(root->m_fPivot[1], 16.0f);
    // 0x1E is 0x02 + 0x04 + 0x08 + 0x10: every inheritance flag, but not 0x01, the position
    // relative to a parent.
    EXPECT_EQ(root->m_iFlags, 0x1E);
    EXPECT_EQ(root->m_iPartId, 100);
    EXPECT_EQ(root->m_iChild, 1);
    EXPECT_EQ(root->m_iSibling, -1);
    // The lookup returns the index 2, not the id 12; an id that is not there gives -1.
    EXPECT_EQ(SpriteNodeList_FindIndex(nodes, 12), 2);
    EXPECT_EQ(SpriteNodeList_FindIndex(nodes, 13), -1);

    const CSpritePartList* parts = SpriteLayout_GetParts(layout);
    // A failed lookup would pass -1 on and yield null, which the assertion below catches before
    // the fields are used.
    const CSpritePart* mark = SpritePartList_Get(parts, SpritePartList_FindIndex(parts, 102));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->m_iKind, 2);
    EXPECT_EQ(mark->m_bVisible, 1);
    EXPECT_EQ(mark->m_iWidth, 16);
    EXPECT_EQ(mark->m_iTexture, 1);
    EXPECT_EQ(mark->m_iDrawFlags, 0x400);
    EXPECT_EQ(mark->m_uCorner[3], 0xFFFFFFFFu);
    EXPECT_STREQ(SpritePart_GetName(mark), "mark");
    EXPECT_STREQ(SpritePart_GetSecondName(mark), "blink");
    ASSERT_EQ(mark->m_CellRefs.m_iCount, 2);
    EXPECT_EQ(CellRefList_Get(&mark->m_CellRefs, 1)->texture, 2u);
    EXPECT_EQ(CellRefList_Get(&mark->m_CellRefs, 1)->cell, 1u);
    // A name that is absent reads as null, not as an empty string.
    EXPECT_EQ(SpritePart_GetSecondName(SpritePartList_Get(parts, 0)), nullptr);

    const CSpriteClip* move = SpriteScene_GetClip(&scene, 0);
    EXPECT_EQ(SpriteClip_GetLength(move), 60);
    const CElementAnim* anim = SpriteClip_FindElementAnim(move, 10);
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->Tracks().m_PosX.m_iCount, 2);
    // Keys hold a raw 32-bit word whatever the track's type, so a float value has to be
    // reinterpreted, not converted.
    EXPECT_EQ(std::bit_cast<float>(KeyTrack_GetKey(&anim->Tracks().m_PosX, 1)->value), 400.0f);
    EXPECT_EQ(KeyTrack_GetKey(&anim->Tracks().m_PosX, 1)->frame, 60);
    EXPECT_EQ(anim->Tracks().m_PosY.m_iCount, 0);
    EXPECT_EQ(KeyTrack_GetKey(&anim->Tracks().m_Color, 1)->value, 0x00FFFFFFu);
    const CSpriteClip* flip = SpriteScene_GetClip(&scene, 1);
    EXPECT_EQ(SpriteClip_GetLength(flip), 300); // stored as 0
    // Reading the loop byte through the element lookup also shows that each clip keeps its own
    // animations: id 11 is found here but not in the first clip.
    EXPECT_EQ(KeyTrack_GetLoop(&SpriteClip_FindElementAnim(flip, 11)->Tracks().m_Cell), 1);

    // Out of range: null, never a record past the arrays.
    EXPECT_EQ(SpriteScene_GetLayout(&scene, 1), nullptr);
    EXPECT_EQ(SpriteScene_GetLayout(&scene, -1), nullptr);
    EXPECT_EQ(SpriteScene_GetClip(&scene, 2), nullptr);
    EXPECT_EQ(SpriteClip_GetElementAnim(move, 1), nullptr);
    EXPECT_EQ(SpriteClip_FindElementAnim(move, 11), nullptr);
}

TEST(SpriteScene, PartFieldsAsStored)
{
    DblkPart p;
    // As a signed byte 0xFE is -2, which checks that the kind is sign-extended when widened.
    p.kind = int8_t(0xFE);
    p.visible = 5;
    // The sixth item differs from the final draw flags so that the test can tell which of the two
    // was kept.
    p.sixth = 0x1234;
    p.drawFlags = 0x801;
    DblkScene s;
    // One layout with a default node and the part under test; the scene has no clips.
    s.layouts = {{{DblkNode{}}, {p}}};
    const DblkBytes block = DblkSceneBlock(s);
    CSpriteScene scene(block.data(), block.size());
    const CSpritePart* part = SpritePartList_Get(&SpriteScene_GetLayout(&scene, 0)->m_Parts, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_iKind, -2);
    EXPECT_EQ(part->m_bVisible, 1);
    EXPECT_EQ(part->m_iDrawFlags, 0x801); // the tenth item replaced the sixth

    CSpritePart named;
    SpritePart_SetName(&named, "x");
    SpritePart_SetSecondName(&named, "y");
    // Passing null clears the second name, and the first must be left as it was, since the two are
    // separate strings.
    SpritePart_SetSecondName(&named, nullptr);
    EXPECT_EQ(SpritePart_GetSecondName(&named), nullptr);
    EXPECT_STREQ(SpritePart_GetName(&named), "x");
}

TEST(SpriteScene, ClipsAndElementAnimations)
{
    DblkScene s;
    DblkElementAnim a;
    a.id = 4;
    a.tracks[kDblkUser2].keys = {DblkIntKey(0, 1)};
    // The copy keeps id 4 and differs only in its key value, 2 instead of 1, so the value found
    // later tells which of the duplicates the lookup chose.
    DblkElementAnim b = a;
    b.tracks[kDblkUser2].keys = {DblkIntKey(0, 2)};
    s.clips = {{0, {a, b}}};
    const DblkBytes block = DblkSceneBlock(s);
    CSpriteScene scene(block.data(), block.size());
    EXPECT_EQ(SpriteScene_GetLayoutCount(&scene), 0);
    CSpriteClip* clip = SpriteScene_GetClip(&scene, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(SpriteClip_GetLength(clip), 300);
    SpriteClip_SetFrameCount(clip, 60);
    EXPECT_EQ(SpriteClip_GetLength(clip), 60);
    const CElementAnim* first = SpriteClip_FindElementAnim(clip, 4);
    // With equal ids the lookup returns the earlier animation; the later one can be reached only
    // by index.
    EXPECT_EQ(first, SpriteClip_GetElementAnim(clip, 0));
    EXPECT_EQ(KeyTrack_GetKey(&first->Tracks().m_User[2], 0)->value, 1u);
    EXPECT_EQ(ElementAnim_GetId(SpriteClip_GetElementAnim(clip, 1)), 4);

    // Pointers taken from the scene before this resize are not used after it.
    SpriteScene_Create(&scene, 2);
    EXPECT_EQ(SpriteScene_GetLayoutCount(&scene), 2);
    EXPECT_EQ(SpriteScene_GetClipCount(&scene), 2);
    // Index 1 is a newly made clip whose frame count is still 0, so it reports the default length.
    EXPECT_EQ(SpriteClip_GetLength(SpriteScene_GetClip(&scene, 1)), 300);
}

TEST(SpriteScene, ElementAnimationsWithoutKeysHoldNoTracks)
{
    // A clip of 2,000 elements, as a panel's clips list every element they leave alone: their
    // fifteen empty tracks held each came to 248 bytes an element (496,000 for the clip).
    DblkScene s;
    DblkClip clip;
    for (int32_t id = 0; id < 2000; id++) {
        DblkElementAnim a;
        a.id = id;
        clip.anims.push_back(a);
    }
    clip.anims[7].tracks[kDblkCell].loop = 1; // a loop byte alone is kept
    // Ids 7 and 9 are the only elements with track content: the first has a loop byte and no key,
    // the second a single key.
    clip.anims[9].tracks[kDblkUser1].keys = {DblkIntKey(5, 42)};
    s.clips = {clip};
    const DblkBytes block = DblkSceneBlock(s);
    // Measured after the block is built, so that the difference counts what the scene holds and
    // not the input bytes.
    const size_t before = WzHeldBytes();
    // Created with new so that the test decides when the scene is released.
    auto* scene = new CSpriteScene(block.data(), block.size());
    const size_t held = WzHeldBytes() - before;
    // 64 KiB over 2,000 elements allows about 32 bytes each, far below what a set of tracks per
    // element would take, yet with room for the two sets that are needed.
    EXPECT_LT(held, size_t(64 * 1024)) << held << " bytes for 2,000 elements";

    const CSpriteClip* read = SpriteScene_GetClip(scene, 0);
    ASSERT_EQ(read->m_iCount, 2000);
    for (int32_t id = 0; id < 2000; id++) {
        const CElementAnim* anim = SpriteClip_FindElementAnim(read, id);
        ASSERT_NE(anim, nullptr) << id; // present: the element takes part in the clip
        // Checks both directions: the two elements with content must have kept it, and every other
        // one must read as empty.
        EXPECT_EQ(anim->Tracks().IsEmpty(), id != 7 && id != 9) << id;
    }
    EXPECT_EQ(KeyTrack_GetLoop(&SpriteClip_FindElementAnim(read, 7)->Tracks().m_Cell), 1);
    EXPECT_EQ(SpriteClip_FindElementAnim(read, 7)->Tracks().m_Cell.m_iCount, 0);
    const CIntTrack& user1 = SpriteClip_FindElementAnim(read, 9)->Tracks().m_User[1];
    ASSERT_EQ(user1.m_iCount, 1);
    EXPECT_EQ(KeyTrack_GetKey(&user1, 0)->value, 42u);
    EXPECT_EQ(KeyTrack_GetKey(&user1, 0)->frame, 5);

    // A track changed is the animation's own: the shared empty set stays empty.
    CElementAnim* plain = SpriteClip_FindElementAnim(read, 3);
    // The pointer is non-const, so this picks the overload that gives the animation its own set
    // before the write.
    plain->Track(kTrackHide)->m_bLoop = 1;
    EXPECT_EQ(KeyTrack_GetLoop(&plain->Tracks().m_Hide), 1);
    // Element 4 still reads the shared set, so it would show a write that had gone there by
    // mistake.
    EXPECT_TRUE(SpriteClip_FindElementAnim(read, 4)->Tracks().IsEmpty());
    EXPECT_TRUE(CElementAnim::kNoTracks.IsEmpty());
    // kTrackCount is one past the last track and is therefore out of range.
    EXPECT_EQ(plain->Track(kTrackCount), nullptr);
    delete scene;
}

TEST(SpriteScene, DamagedBlocksKeepWhatWasRead)
{
    // A chart block is no scene.
    const DblkBytes chart = DblkChart(DblkSampleChart());
    // The name check fails before any count is read, so both lists stay empty.
    CSpriteScene notScene(chart.data(), chart.size());
    EXPECT_EQ(SpriteScene_GetLayoutCount(&notScene), 0);
    EXPECT_EQ(SpriteScene_GetClipCount(&notScene), 0);

    // Cut inside the second node: the first node stays, the third keeps its constructed zeros.
    DblkScene s = DblkSampleScene();
    DblkBytes payload = DblkScenePayload(s);
    // Layout count 2, node count 2, the first node 68 and 30 bytes of the second, 102 in all.
    // Those 30 bytes cover the id, position, scale and rotation (24 bytes) and end inside the
    // pivot.
    payload.resize(2 + 2 + 68 + 30);
    // The block is built anew around the shortened payload, so that it opens and the failure comes
    // while the nodes are being read.
    const DblkBytes cut = DblkBlock("SCNE", payload);
    CSpriteScene scene(cut.data(), cut.size());
    const CSpriteNodeList* nodes = &SpriteScene_GetLayout(&scene, 0)->m_Nodes;
    // The list has its full stored length of 3 although only one node could be read whole.
    ASSERT_EQ(SpriteNodeList_GetCount(nodes), 3);
    EXPECT_EQ(SpriteNodeList_Get(nodes, 0)->m_iChild, 1);
    // The id is among the bytes that survived, so a partly read node keeps the fields it got.
    EXPECT_EQ(SpriteNodeList_Get(nodes, 1)->m_iId, 11);
    const CSpriteNode* third = SpriteNodeList_Get(nodes, 2);
    EXPECT_EQ(third->m_iId, 0);
    // Child and sibling are 0 here, which is a node index and not the -1 that means none; code
    // walking a damaged layout has to cope with that.
    EXPECT_EQ(third->m_iChild, 0);
    EXPECT_EQ(third->m_iSibling, 0);
    // Clips follow the layouts, so they are not attempted once a layout has failed.
    EXPECT_EQ(SpriteScene_GetClipCount(&scene), 0);

    // A loaded size shorter than the declared payload is refused outright.
    const DblkBytes whole = DblkSceneBlock(s);
    // The block itself is intact and only the size passed in is one byte short, so it is not even
    // opened and no partial layout appears, unlike in the cut case above.
    CSpriteScene refused(whole.data(), whole.size() - 1);
    EXPECT_EQ(SpriteScene_GetLayoutCount(&refused), 0);
}

} // namespace
