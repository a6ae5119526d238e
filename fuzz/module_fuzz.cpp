// module_fuzz.cpp -- the value module types over parameter blocks from the input: a chain of one
// to three registered types (animators get something to feed), each with fuzzed record words,
// block words and key lists laid out validly by the scene writer, played for 60 frames with
// fuzzed steps and events. Nothing may read outside the scene data, hang or divide into a trap.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "anim/modules/motion.h"
#include "anim/modules/testing/moduleharness.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/module_scene.h"

namespace {

// Words worth trying besides raw bits: zero, small counts, modes, bounds, NaN and infinities.
const uint32_t kWords[] = {0,          1,          2,          3,          0x3F800000, 0x40000000,
                           0x41200000, 0x42B40000, 0xBF800000, 0xC1200000, 0x7FC00000, 0x7F800000,
                           0xFF800000, 0x4E6E6B28, 0x00000001, 0xFFFFFFFF, 0x80000000, 0x3DCCCCCD};

// A model whose bone n sits at (frame, n, 0), turned a little per bone.
class CBones : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource*) override { return 0; }
    // The multiplication is unsigned so that a huge or negative part number wraps instead of
    // overflowing. The position is written after the rotation and is therefore not turned by it:
    // part 3 at frame 5 has angle 3000 and position (5, 3, 0). Any part number is answered with
    // success.
    int32_t GetPartMatrix(AnimMatrix* out, int32_t part) override
    {
        AnimMatrix_Identity(out);
        AnimMatrix_RotateZ(out, static_cast<int32_t>(static_cast<uint32_t>(part) * 1000u), nullptr);
        out->m[12] = frame;
        out->m[13] = static_cast<float>(part);
        return 1;
    }
    float GetFrame(int32_t) override { return frame; }
    float frame = 0.0f;
};

// Takes one module from the input. The order of the reads is the seed format, so Seed::Module has
// to change along with it. The start lies in -2 to 5 and the end in -1 to 39, drawn independently,
// so a window may end before it starts: picks 7 and 3 give 5 to 2.
AnimModuleDesc Module(WzFuzzInput& in, const AnimModuleFactory* types, uint32_t typeCount)
{
    const uint32_t type = types[in.Pick(0, static_cast<int>(typeCount) - 1)].type();
    const float start = static_cast<float>(in.Pick(0, 7)) - 2.0f;
    const float end = static_cast<float>(in.Pick(0, 40)) - 1.0f;
    AnimModuleDesc m = AnimModuleHarness::Module(type, {}, start, end, in.Byte() & 0xFu);
    m.rec.elementId = in.Pick(0, 3);
    WzFuzzModuleBlock(in, kWords, 70, 4, &m);
    return m;
}

// Builds a chain from the input, loads it into the harness, and plays it. The chain, the copy
// numbers and the texture count are read before loading; the bytes after them drive the frames.
// The harness is static and is used again for the next input, which is why a played chain is
// cleared at the end.
void Run(const uint8_t* data, size_t size)
{
    static AnimModuleHarness h;
    // A fixed seed makes code that draws from rand() repeat its numbers for the same input, so a
    // failure can be reproduced.
    srand(1);
    WzFuzzInput in(data, size);
    uint32_t typeCount = 0;
    const AnimModuleFactory* types = AnimModules_GetFactories(&typeCount);
    std::vector<AnimModuleDesc> chain;
    const int count = in.Pick(1, 3);
    for (int i = 0; i < count; ++i) {
        chain.push_back(Module(in, types, typeCount));
    }
    // Count and index are drawn apart, so the index may equal or exceed the count, as in count 0
    // with index 4.
    h.node.copyCount = static_cast<uint16_t>(in.Pick(0, 4));
    h.node.copyIndex = static_cast<uint16_t>(in.Pick(0, 4));
    const int textures = in.Pick(0, 2);
    AnimMatrix_Identity(&h.parent);
    if (!h.Load(chain, textures)) {
        return;
    }
    // The layer's model: bones the effects attach to, moving with the frames.
    static CBones bones;
    // The harness outlives this call and keeps the pointer, so the model must be static as well.
    h.layer.attach = &bones;
    // The players and the selector drive a model node of their own.
    for (const AnimModuleDesc& m : chain) {
        const uint32_t t = m.rec.typeId;
        // One module of these types anywhere in the chain is enough to put the model on the
        // harness's node.
        if (t == 230 || t == 500 || t == 501 || t == 502) {
            h.node.node = &bones;
            h.node.kind = 0;
        }
    }
    // The flare projects through a view of its own.
    static AnimRenderView view = [] {
        // The lambda runs once, on the first input that loads; the braces zero the fields not set
        // here.
        AnimRenderView v{};
        v.width = 640;
        v.height = 480;
        AnimMatrix_Identity(&v.projection);
        return v;
    }();
    Anim_SetRenderView(&view);
    // Gives every animation resource the length 12, so lengths do not depend on resource contents.
    AnimResource_SetLengthFn([](const CAnimResource*) { return 12.0f; });
    // Besides ordinary steps there are a standstill, a half step and a leap of ten million frames,
    // which a module must get through without looping once per frame skipped.
    const float steps[] = {1.0f, 1.0f, 0.0f, 2.0f, 0.5f, 1.0e7f};
    for (int frame = 0; frame < 60; ++frame) {
        // One byte decides the whole frame, and its uses overlap. Bit 7 asks for an event, bits 0
        // and 1 give its first argument, bits 2 and 3 its kind, bit 4 the vector, and the byte
        // modulo 6 the step. 0x90 sends event (0, 0) with the vector and then steps by 1; 0x95
        // sends (1, 1) with a word and then leaps.
        const uint8_t b = in.Byte();
        // The parent and the bones move one unit per pass whatever step is played, so they keep
        // moving even when the step is 0.
        h.parent.m[12] = static_cast<float>(frame);
        bones.frame = static_cast<float>(frame);
        if (b & 0x80) {
            // An event's second value is a word; for kind 0 it is an address (the trail emitters'
            // event 0 moves the trail by a vector): the harness's own vector with bit 4 set, else
            // none. A program hands its modules addresses of its own, never ones out of data.
            const uint32_t a = (b >> 2) & 3;
            // Kind 0 takes no word from the input here; the other kinds take one. Seeds and saved
            // inputs depend on this.
            uint32_t value = a == 0 ? 0u : WzFuzzModuleWord(in, kWords);
            // Static, so that a module which keeps the address past the event still points at live
            // memory in later frames.
            static float moved[3];
            if (a == 0 && (b & 0x10) != 0) {
                for (float& c : moved) {
                    const uint32_t w = WzFuzzModuleWord(in, kWords);
                    // Copies the bits rather than converting the number, so NaN and the infinities
                    // from the word table reach the vector.
                    std::memcpy(&c, &w, sizeof c);
                }
                value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(moved));
            }
            h.Event(static_cast<int32_t>(b & 3), a, value);
        }
        h.Frame(steps[b % (sizeof(steps) / sizeof(steps[0]))]);
    }
    // The view stays set until the harness is cleared, so modules being torn down can still find
    // it.
    h.Clear();
    Anim_SetRenderView(nullptr);
}

// A seed: the bytes the reader above takes, for one chain.
struct Seed : WzFuzzModuleSeed {
    // A module: type, window from 0 (start pick 2) and open (end pick 0), flags, event id 1,
    // raw block words, then lists of keys at the words given.
    void Module(uint32_t type, const std::vector<uint32_t>& words, const std::vector<List>& lists = {})
    {
        // Writes what Module() reads, in the same order. Pick 2 becomes start 0 and pick 0 becomes
        // end -1.
        uint32_t n = 0;
        const AnimModuleFactory* f = AnimModules_GetFactories(&n);
        // The type goes in as its position in the factory table, not as its id. Reordering the
        // table makes seed files written earlier name other types.
        Pick(WzFuzzTypeIndex(f, n, type));
        Pick(2);
        Pick(0);
        Pick(1);
        Pick(1);
        Block(words, lists);
    }
};

// Block words are uint32_t, so a float has to go in as its bits; a plain 1.0f would convert to the
// integer 1.
constexpr auto* F = &WzFuzzFloatBits;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Longer inputs are dropped unread, which bounds the work per run.
    if (size > 4096) {
        return 0;
    }
    Run(data, size);
    return 0;
}

// A list is written as a block word index and its keys. The block vector still holds a 0 at that
// index to keep the later words in place.
WZ_FUZZ_SEEDS
{
    const std::vector<uint32_t> key = {F(90.0f), F(45.0f), 0, 0, F(10.0f), F(1.0f), 0, 1, 0};
    const std::vector<uint32_t> graphKey = {F(2.0f), 0, F(5.0f), F(1.0f), 0, 1, 1};
    const std::vector<uint32_t> colourKey = {F(0.5f), 1, F(8.0f), F(2.0f), 1, 1, 0};
    // Each seed starts with the chain length: pick 0 is one module, 1 two.
    WzFuzzModuleSeeds<Seed> seeds(64, 37);
    auto add = [&](const char* name, auto build) { seeds.Add(name, build); };
    add("rotate_keys.bin", [&](Seed& s) {
        s.Pick(0);
        // Two equal keys in one list, so the values do not change from the first to the second.
        s.Module(28, {0, 0}, {{0, {key, key}}});
    });
    add("scale_random_sine.bin", [&](Seed& s) {
        s.Pick(0);
        s.Module(47, std::vector<uint32_t>(19, F(3.0f)));
    });
    add("colour_keys.bin", [&](Seed& s) {
        s.Pick(0);
        // Words 0 to 3 each carry a list of one key.
        s.Module(204, {0, 0, 0, 0, 0, 0, 3}, {{0, {colourKey}}, {1, {colourKey}}, {2, {colourKey}}, {3, {colourKey}}});
    });
    add("colour_random_keys.bin", [&](Seed& s) {
        s.Pick(0);
        const std::vector<uint32_t> k = {0, F(1.0f), 0, F(1.0f), F(4.0f), F(1.0f), F(2.0f), 0, 1};
        // The fourth list has two keys while the others have one, so the lists run out at
        // different times.
        s.Module(205, {0, 0, 0, 0, 3, 0, 0, 3}, {{0, {k}}, {1, {k}}, {2, {k}}, {3, {k, k}}});
    });
    add("colour_by_angle.bin", [&](Seed& s) {
        s.Pick(0);
        // The two keys stand at 0 and 180 and differ in two of the four values that follow.
        s.Module(207, {F(0.0f), F(1.0f), F(-1.0f), 0, 3, 0},
                 {{5, {{0, F(1), 0, 0, F(1)}, {F(180), 0, 0, F(1), F(1)}}}});
    });
    add("graph_roll.bin", [&](Seed& s) {
        s.Pick(1);
        // The graph module goes first and 550 is there for it to feed; 550 itself has no block
        // words.
        s.Module(708, {0, 0, 1}, {{0, {{0}, {0}}}, {1, {graphKey, graphKey}}});
        s.Module(550, {});
    });
    add("rate_graph_up_roll.bin", [&](Seed& s) {
        s.Pick(1);
        s.Module(709, {0, 0, 0}, {{0, {{0}}}, {1, {graphKey}}});
        s.Module(452, {1});
    });
    add("random_graph.bin", [&](Seed& s) {
        s.Pick(1);
        const std::vector<uint32_t> k = {0, F(10.0f), 0, F(2.0f), F(6.0f), F(1.0f), F(3.0f), 0, 1, 0};
        s.Module(711, {0, 0, 3, 0}, {{0, {{0}}}, {1, {k, k}}});
        s.Module(450, {1});
    });
    add("spline.bin", [&](Seed& s) {
        s.Pick(1);
        const std::vector<uint32_t> k = {F(10.0f), F(1.0f), 0, 0, 0, 0, 0};
        // Three identical keys make a spline whose points coincide, the case where a distance
        // between neighbours is zero.
        s.Module(710, {0, 0, 0}, {{0, {{0}}}, {1, {k, k, k}}});
        s.Module(612, {3, F(50.0f), 0, 0, 0, 0, 0});
    });
    add("fog_freeze.bin", [&](Seed& s) {
        s.Pick(1);
        s.Module(401, {1, F(-10.0f), F(300.0f), F(0.5f), F(0.5f), F(0.5f)});
        s.Module(602, {F(3.0f), 0});
    });
    add("quad_point_emitters.bin", [&](Seed& s) {
        s.Pick(0);
        // The block starts as 66 zeros and the lines below set single words, so a word not named
        // stays 0. The indexes are positions in the block of type 101 and hold for no other type.
        std::vector<uint32_t> b(66, 0);
        b[0] = 0;        // facing the camera
        b[7] = 0;        // sphere volume
        b[13] = F(5.0f); // radius
        b[17] = b[18] = F(2.0f);
        b[19] = b[20] = F(2.0f);
        b[22] = 1; // size curve on
        b[25] = 3; // key colour x node colour
        b[26] = 5;
        b[27] = 16;      // pool
        b[28] = F(1.0f); // interval
        b[29] = 3;
        b[34] = 3;        // table-aligned angle
        b[36] = F(-1.0f); // velocity x
        b[37] = F(1.0f);
        b[51] = F(40.0f); // life
        b[52] = F(30.0f); // warm-up
        b[55] = 1;        // cells on
        b[58] = F(2.0f);
        b[59] = 1;
        b[60] = 4;
        b[61] = 2;
        b[63] = 7;
        b[65] = 1; // random start
        const std::vector<uint32_t> size = {F(5.0f), F(1.0f), F(2.0f), 0, 0, 0, 0, 0};
        const std::vector<uint32_t> colour = {F(0.0f), F(1.0f), F(0.5f), F(0.5f), F(1.0f)};
        // Words 23 and 53 were left at 0 above because the lists take those places.
        s.Module(101, b, {{23, {size, size, size}}, {53, {colour, colour}}});
        // The point emitter's block is the quad emitter's from word 7 on.
        s.bytes[0] = 1; // two modules
        // Dropping 7 of the 66 words leaves 59, and the list positions move with them: 23 becomes
        // 16 and 53 becomes 46. A list added to one emitter needs the same shift in the other.
        s.Module(103, std::vector<uint32_t>(b.begin() + 7, b.end()), {{16, {size, size}}, {46, {colour}}});
    });
    add("streaks.bin", [&](Seed& s) {
        s.Pick(0);
        // 38 words, 0 to 37; word 36 is left free for the colour list.
        std::vector<uint32_t> b(38, 0);
        b[0] = 1;
        b[1] = 4;
        b[2] = 3; // box surface
        b[8] = b[9] = b[10] = F(2.0f);
        b[11] = F(1.0f);
        b[14] = F(-1.0f);
        b[15] = F(2.0f);
        b[16] = F(9.0f);
        b[17] = F(5.0f);
        b[18] = 2;
        b[19] = 1;
        b[27] = F(1.0f);
        b[34] = F(-0.1f);
        b[37] = 1;
        const std::vector<uint32_t> colour = {F(3.0f), F(1.0f), F(0.5f), F(0.5f), F(1.0f)};
        s.Module(102, b, {{36, {colour, colour}}});
    });
    add("camera_trail.bin", [&](Seed& s) {
        s.Pick(0);
        // This type gets its 28 words without any key list.
        std::vector<uint32_t> b(28, 0);
        b[1] = F(1.0f);
        b[2] = F(20.0f);
        b[3] = F(10.0f);
        b[4] = 15;
        b[5] = 10;
        b[6] = F(0.05f);
        b[7] = 1;
        b[9] = 2;
        b[10] = F(4.0f);
        b[12] = 1;
        b[20] = F(1.0f);
        b[21] = 3;
        b[22] = F(0.5f);
        b[27] = 3;
        s.Module(122, b);
    });
    add("trail_emitter.bin", [&](Seed& s) {
        s.Pick(0);
        // 54 words, of which 41 is kept at 0 for the colour list.
        std::vector<uint32_t> b(54, 0);
        b[0] = 1; // quadratic path
        b[2] = 2;
        b[3] = 6;
        b[8] = b[9] = F(2.0f);
        b[10] = b[11] = F(2.0f);
        b[18] = 40; // pool
        b[23] = 2;  // table-aligned angle
        b[25] = F(-1.0f);
        b[26] = F(1.0f);
        b[40] = F(20.0f);
        b[43] = 1; // cells on
        b[46] = F(2.0f);
        b[48] = 2;
        b[49] = 2;
        b[51] = 3;
        b[52] = 1; // backwards
        const std::vector<uint32_t> colour = {F(0.0f), F(1.0f), F(0.5f), F(0.5f), F(1.0f)};
        s.Module(105, b, {{41, {colour, colour}}});
    });
    add("edge_trail.bin", [&](Seed& s) {
        s.Pick(0);
        // 37 words and no list, so the last index that may be set is 36.
        std::vector<uint32_t> b(37, 0);
        b[2] = F(10.0f);
        b[3] = F(20.0f);
        b[4] = 6;
        b[5] = 8;
        b[6] = F(0.1f);
        b[12] = F(5.0f);
        b[16] = F(1.0f);
        b[17] = 2;
        b[18] = F(3.0f);
        b[20] = 1;
        b[27] = F(1.0f);
        b[28] = 1;
        b[29] = F(2.0f);
        b[31] = 2;
        b[32] = F(0.5f);
        s.Module(120, b);
    });
    add("path_list_placement.bin", [&](Seed& s) {
        s.Pick(1);
        // The list starts at word 3, the last of the four block words, and has three keys of five
        // words.
        s.Module(63, {1, 0, 4, 0}, {{3, {{0, 0, 0, 2, 1}, {F(10.0f), 0, 0, 1, 2}, {F(10.0f), F(10.0f), 0, 3, 3}}}});
        const std::vector<uint32_t> t = {F(1.0f), 0, 0, 0, F(45.0f), 0, F(1.0f), F(2.0f), F(1.0f)};
        s.Module(62, {0, 4}, {{0, {t, t}}});
    });
    add("lens_flare.bin", [&](Seed& s) {
        s.Pick(0);
        std::vector<uint32_t> e = {2,       F(0.0f), F(0.5f), F(2.0f), F(0.0f), F(1.0f), F(2.0f),
                                   F(2.0f), F(2.0f), F(0.1f), F(1.0f), F(0.5f), F(0.2f), F(1.0f),
                                   F(0.5f), F(1.0f), 0,       F(1.0f), F(0.2f), F(0.9f)};
        // Three equal elements of 20 words each, listed at word 9, the last word of the block.
        s.Module(613, {F(1.0f), F(1.0f), 0, F(10.0f), F(2.0f), F(500.0f), F(1.0f), 30, 1, 0}, {{9, {e, e, e}}});
    });
    add("motion_clip_sequences.bin", [&](Seed& s) {
        s.Pick(1);
        const std::vector<uint32_t> motion = {0, F(-1.0f), 1, F(2.0f), 0, 1, F(1.0f), 0, 0, 4, 90, 0, 0};
        // Types 501 and 500 are among those that make Run() put the bone model on the node, so
        // this seed reaches them with a model present.
        s.Module(501, {0, 1, 0, F(1.0f), 1, F(2.0f), F(-1.0f), 1, 0, 1, 7, 8, 0}, {{12, {motion, motion}}});
        const std::vector<uint32_t> clip = {1, F(-1.0f), F(-1.0f), F(-1.0f), 2, 0, 1, 1, F(1.0f), 0, 1};
        // -1u sets all 32 bits, which a module reading the word as signed takes for -1.
        s.Module(500, {1, -1u, 2, 1, F(3.0f), 0, 1, 7, 8}, {{5, {clip, clip}}});
    });
    add("select_time_instances.bin", [&](Seed& s) {
        // Pick 2 makes a chain of three, the longest Run() accepts and the only one among the
        // seeds.
        s.Pick(2);
        s.Module(230, {1, 2, F(2.0f)});
        s.Module(502, {0, F(2.0f), F(1.0f), F(10.0f)});
        const std::vector<uint32_t> t = {F(1.0f), 0, 0, 0, F(45.0f), 0, F(1.0f), F(2.0f), F(1.0f)};
        s.Module(617, {0}, {{0, {t, t, t}}});
    });
    add("rate_keys_scale.bin", [&](Seed& s) {
        s.Pick(0);
        // The second key is zero except for its eighth word, so it follows a key of large values
        // with nothing to add.
        s.Module(50, {0, 0}, {{0, {key, {0, 0, 0, 0, 0, 0, 0, 1, 0}}}});
    });
    add("translate_keys.bin", [&](Seed& s) {
        s.Pick(1);
        // The eighth word is -1 here and 2 in the key after it, so one list holds both a negative
        // and a positive value there.
        const std::vector<uint32_t> k = {F(10.0f), 0, 0, 2, F(5.0f), F(2.0f), 1, static_cast<uint32_t>(-1), 1, 1, 0};
        const std::vector<uint32_t> rest = {0, F(4.0f), 0, 1, F(3.0f), F(1.0f), 0, 2, 0, 0, 0};
        s.Module(8, {0, 0}, {{0, {k, rest}}});
        // Key length belongs to the type: type 8 above takes 11 words per key, type 10 takes 9. A
        // wrong length would shift the words of the keys behind it.
        s.Module(10, {0, 0}, {{0, {{F(1.0f), 0, 0, 0, F(4.0f), F(1.0f), 0, 1, 0}}}});
    });
    add("translate_spline_sine.bin", [&](Seed& s) {
        s.Pick(1);
        const std::vector<uint32_t> k = {F(10.0f), F(1.0f), F(2.0f), 0, 0, 0, 0, 0, 0};
        // As in the other spline seed, the three keys are the same.
        s.Module(9, {0, 0, static_cast<uint32_t>(-1), 0}, {{0, {k, k, k}}});
        s.Module(7, {0, F(20.0f), 0, F(5.0f), 0, F(5.0f),  0, F(5.0f), 0, F(5.0f),
                     0, F(5.0f),  0, F(5.0f), 0, F(90.0f), 3, 0,       1, 0});
    });
    add("texture_flipbooks.bin", [&](Seed& s) {
        s.Pick(1);
        // One list of two keys, six words each.
        s.Module(251, {0, 1, 1}, {{0, {{F(2.0f), 0, 0, 4, 0, 5}, {F(3.0f), 1, 0, 0, 2, 1}}}});
        s.Module(254, {F(0.5f), 4, 2, 0, 0, 6, 2, 1, 0, 1});
    });
    add("uv_camera_face.bin", [&](Seed& s) {
        s.Pick(1);
        // Two lists in neighbouring words, 4 and 5, with one key apiece.
        s.Module(300, {0, 0, 0, 0, 0, 0}, {{4, {{0, F(90.0f), F(0.01f)}}}, {5, {{0, F(45.0f), F(0.02f)}}}});
        s.Module(150, {0, F(10.0f), 1});
    });
    add("colour_quad.bin", [&](Seed& s) {
        s.Pick(0);
        const std::vector<uint32_t> corner = {0,         0, F(50.0f), F(50.0f), 0,         10, F(255.0f),
                                              F(255.0f), 0, 0,        0,        F(255.0f), 0,  0};
        // The block has 19 words, and 14 to 17 hold one list per corner. All four use the same
        // 14-word key, so the corners do not differ.
        s.Module(
            611,
            {0, 0, 3, 0, 0, F(0.5f), F(0.25f), 0, static_cast<uint32_t>(-1), 0, 0, 0, F(1.0f), F(1.0f), 0, 0, 0, 0, 0},
            {{14, {corner}}, {15, {corner}}, {16, {corner}}, {17, {corner}}});
    });
    add("trail_strip_ribbon.bin", [&](Seed& s) {
        s.Pick(1);
        // Hides the key declared at the top of the seeds; this one has the layout of type 121.
        const std::vector<uint32_t> key = {1, F(2.0f), 0, 0, 0, F(1.0f), F(1.0f), F(0.5f), F(0.5f)};
        s.Module(121, {6, 3, F(2.0f), 4, 3, 0}, {{5, {key, key, key}}});
        const std::vector<uint32_t> point = {0, 0, 0, F(-5.0f), F(1.0f), 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const std::vector<uint32_t> end = {F(1.0f), 0, 0, F(5.0f), F(1.0f), 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Five lists share a 13-word block, with keys of 2, 5, 2, 2 and 14 words. The two 14-word
        // points run from -5 to 5 in their fourth word, so the ribbon is not of zero length.
        s.Module(600, {8, 0, 3, F(1.0f), 3, 0, 0, 0, 0, 0, 0, 0, 0},
                 {{6, {{F(2.0f), F(0.5f)}}},
                  {7, {{F(1.0f), 0, 0, F(0.5f), F(0.2f)}}},
                  {10, {{F(2.0f), F(3.0f)}}},
                  {11, {{2, 2}}},
                  {12, {point, end}}});
    });
    seeds.Write();
}
