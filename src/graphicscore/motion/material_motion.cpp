// material_motion.cpp -- material motions: an animatable copy of a model's material records, and
// the per-frame restore and channel writes into it
//
// Copy layout: the model head (88 bytes), the material table (8 bytes per material), then per
// duplicated material in table order: its head (28 bytes, 32 for a shader material with entry
// kind 0x4), its colour record (76) when the colours are animated, its stage array (80 or 64
// bytes a stage) when the stages are animated. Everything else is shared with the model.
#include <cmath>
#include <cstring>
#include <vector>

#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmotioncopy.h"

namespace {

constexpr size_t kHeadBytes = sizeof(jbModel);
constexpr size_t kColorBytes = sizeof(jbMaterial);
// A bit in the flag word at the start of a stage. jbMakeMaterialCopy clears it once for stages
// with an offset channel; RestoreMaterial leaves stage flags alone, so it stays cleared from frame
// to frame.
constexpr uint32_t kStageNoOffset = 0x40000000;

// ApplyChannel consults this only to tell vectors from single floats; the texture index and the
// flag word are settled by their field.
enum class Value { Float, Vec3, Vec2, TexIndex, Word };
// The piece of a material that must be duplicated before the channel may write: the colour record,
// the stage array, or just the head.
enum class Part { Colors, Stage, Head };
enum class Field { Diffuse, Specular, Ambient, SpecularLevel, Shininess, TexIndex, EnvLevel, Offset, ShaderFlags };

// Channel targets (low 8 bits ignored); any other value animates nothing. A single float goes to
// the component given; vector values start at it.
struct Target {
    uint32_t bits;
    Field field;
    int component;
    Value value;
    Part part;
};
// Rows are matched as whole words, not bit by bit: 0xE00 is the three diffuse bits together and
// has its own vector row, while 0x600, two of them, matches no row.
constexpr Target kTargets[] = {
    {0x200, Field::Diffuse, 0, Value::Float, Part::Colors},
    {0x400, Field::Diffuse, 1, Value::Float, Part::Colors},
    {0x800, Field::Diffuse, 2, Value::Float, Part::Colors},
    {0xE00, Field::Diffuse, 0, Value::Vec3, Part::Colors},
    {0x1000, Field::Diffuse, 3, Value::Float, Part::Colors},
    {0x2000, Field::Specular, 0, Value::Float, Part::Colors},
    {0x4000, Field::Specular, 1, Value::Float, Part::Colors},
    {0x8000, Field::Specular, 2, Value::Float, Part::Colors},
    {0xE000, Field::Specular, 0, Value::Vec3, Part::Colors},
    {0x10000, Field::SpecularLevel, 0, Value::Float, Part::Colors},
    {0x20000, Field::Shininess, 0, Value::Float, Part::Colors},
    {0x40000, Field::Ambient, 0, Value::Float, Part::Colors},
    {0x80000, Field::Ambient, 1, Value::Float, Part::Colors},
    {0x100000, Field::Ambient, 2, Value::Float, Part::Colors},
    {0x1C0000, Field::Ambient, 0, Value::Vec3, Part::Colors},
    {0x200000, Field::TexIndex, 0, Value::TexIndex, Part::Stage},
    {0x400000, Field::EnvLevel, 0, Value::Float, Part::Stage},
    {0x800000, Field::Offset, 0, Value::Float, Part::Stage},
    {0x1000000, Field::Offset, 1, Value::Float, Part::Stage},
    {0x1800000, Field::Offset, 0, Value::Vec2, Part::Stage},
    {0x2000000, Field::ShaderFlags, 0, Value::Word, Part::Head},
};

const Target* TargetOf(uint32_t target)
{
    for (const Target& t : kTargets) {
        // Dropping the low 8 bits makes 0x210 and 0x200 the same target, the first diffuse
        // component.
        if (t.bits == (target & ~0xFFu)) {
            return &t;
        }
    }
    return nullptr;
}

// The channel index packs two signed 16-bit numbers, material low and stage high: 0x00020005 is
// material 5, stage 2. A low half of 0xFFFF becomes -1, which callers reject with their m < 0
// test.
int MaterialOf(const jbMotionChannel& ch) { return static_cast<int16_t>(static_cast<uint32_t>(ch.index) & 0xFFFF); }
// Gives -1 for a high half of 0xFFFF, which the range tests before a stage is written turn away.
int StageOf(const jbMotionChannel& ch) { return static_cast<int16_t>(static_cast<uint32_t>(ch.index) >> 16); }

// Compares all five low bits instead of testing one, so a motion with another of these bits set as
// well does not count as a material motion.
bool IsMaterialMotion(const jbMotion* motion) { return (motion->flags & 0x1F) == kJbMotionMaterial; }

// One material record as this file reads it, whichever of the two kinds it is.
struct View {
    // A default View is invalid and has a null head. The accessors below check nothing, so valid,
    // the stage pointer and the stage range must be tested before they are used.
    bool valid = false;
    bool shader = false;
    uint8_t* head = nullptr;
    size_t headBytes = 0;
    jbMaterial* colors = nullptr;
    uint8_t* stages = nullptr;
    int32_t stageCount = 0;
    size_t stageBytes = 0;

    // Both kinds keep the shader flags at 4, the colours at 8 and the stages at 20 and 24.
    uint32_t* ShaderFlags() const { return reinterpret_cast<uint32_t*>(head + 4); }
    // The stride depends on the material kind, so stages cannot be indexed as an array of one
    // type.
    uint8_t* Stage(int s) const { return stages + static_cast<size_t>(s) * stageBytes; }
    int32_t* TexIndex(int s) const { return reinterpret_cast<int32_t*>(Stage(s) + 4); }
    uint32_t* StageFlags(int s) const { return reinterpret_cast<uint32_t*>(Stage(s)); }
    float* Offset(int s) const
    {
        return reinterpret_cast<float*>(
            Stage(s) + (shader ? offsetof(jbShaderTexStage, offset) : offsetof(jbTexEnvStage, offset)));
    }
    // Level applies to shader stages and EnvColor to the others; the caller chooses by the shader
    // member.
    float* Level(int s) const { return reinterpret_cast<float*>(Stage(s) + offsetof(jbShaderTexStage, level)); }
    float* EnvColor(int s) const { return reinterpret_cast<float*>(Stage(s) + offsetof(jbTexEnvStage, envColor)); }
};

// The const_casts let one View type serve both the model, which is only read, and the copy, which
// is written. Pointers obtained from a model's entry must not be written through.
View ViewOf(const jbMaterialEntry& e)
{
    View v;
    if (!e.data) {
        return v;
    }
    v.head = static_cast<uint8_t*>(e.data);
    // The shader bit is tested first, so it decides for an entry that has both kind bits.
    if (e.kind & kJbEntryMaterialShader) {
        auto* m = static_cast<jbShaderMaterial*>(e.data);
        v.shader = true;
        v.headBytes = (e.kind & kJbEntryMaterialExtra) ? 32 : 28;
        v.colors = const_cast<jbMaterial*>(m->colors);
        v.stages = reinterpret_cast<uint8_t*>(const_cast<jbShaderTexStage*>(m->stages));
        v.stageCount = m->stageCount;
        v.stageBytes = sizeof(jbShaderTexStage);
    } else if (e.kind & kJbEntryMaterialTexEnv) {
        auto* m = static_cast<jbTexEnvMaterial*>(e.data);
        v.headBytes = 28;
        v.colors = const_cast<jbMaterial*>(m->front);
        v.stages = reinterpret_cast<uint8_t*>(const_cast<jbTexEnvStage*>(m->stages));
        v.stageCount = m->stageCount;
        v.stageBytes = sizeof(jbTexEnvStage);
    } else {
        // The head is set by now but valid is still false, so entries of other kinds are never
        // duplicated and stay shared with the model.
        return v;
    }
    v.valid = true;
    return v;
}

size_t StageArrayBytes(const View& v)
{
    // A negative stage count adds no bytes; cast to size_t unchecked it would become a huge size.
    return v.stageCount > 0 ? static_cast<size_t>(v.stageCount) * v.stageBytes : 0;
}

// What of each material a motion animates; without a motion everything is.
struct Marks {
    bool head = false, colors = false, stages = false;
};

// Both the size computation and the copying take their decisions from here, so they agree as long
// as they are given the same model and motion.
std::vector<Marks> MarksOf(const jbModel* model, const jbMotion* motion)
{
    std::vector<Marks> marks(model->materialCount > 0 ? static_cast<size_t>(model->materialCount) : 0);
    if (!motion) {
        for (Marks& m : marks) {
            m = {true, true, true};
        }
        return marks;
    }
    // Without marks nothing is duplicated: the copy is then only the model head and a table that
    // points at the model's own materials.
    if (!IsMaterialMotion(motion)) {
        return marks;
    }
    for (int32_t i = 0; i < motion->channelCount; ++i) {
        const jbMotionChannel& ch = motion->channels[i];
        const Target* t = TargetOf(ch.target);
        const int m = MaterialOf(ch);
        // Channels with an unknown target or a material outside the table are skipped. The stage
        // number is not looked at here, so a channel with a stage out of range still has the stage
        // array duplicated.
        if (!t || m < 0 || m >= model->materialCount) {
            continue;
        }
        // The head is needed whichever part is animated, because it holds the pointers that are
        // redirected to the duplicated colours and stages.
        marks[static_cast<size_t>(m)].head = true;
        if (t->part == Part::Colors) {
            marks[static_cast<size_t>(m)].colors = true;
        } else if (t->part == Part::Stage) {
            marks[static_cast<size_t>(m)].stages = true;
        }
    }
    return marks;
}

// Must match the distance jbMakeMaterialCopy moves its cursor for a material. A 28-byte head with
// colours and two 80-byte stages takes 28 + 76 + 160 = 264 bytes.
size_t DuplicateBytes(const View& v, const Marks& mk)
{
    if (!v.valid || !mk.head) {
        return 0;
    }
    return v.headBytes + (mk.colors ? kColorBytes : 0) + (mk.stages ? StageArrayBytes(v) : 0);
}

// ---- sampling -----------------------------------------------------------------------------------------------

uint32_t KeyCount(const jbMotionChannel* ch) { return ch->keyCount > 0 ? static_cast<uint32_t>(ch->keyCount) : 0; }

// The channel's own time, mapped through its active range; false when it does not play.
bool ChannelTime(const jbMotionChannel* ch, float time, float* local)
{
    // The key count is tested first, so a channel without keys never plays and local is then left
    // unset. The play bits come from the channel's kind word.
    return KeyCount(ch) > 0 && jbMotionLocalTime(local, ch->kind, ch->activeStart, ch->activeEnd, time) != 0;
}

// Strips the play bits, leaving the interpolation type to switch on.
uint32_t Kind(const jbMotionChannel* ch) { return ch->kind & kJbInterpMask; }

// The copy's record of material m when it is the copy's own (never the model's), else invalid.
View OwnView(const jbModel* copy, const jbModel* model, int m)
{
    const jbMaterialEntry& ce = copy->materials[m];
    // The table starts out as a copy of the model's, so an equal data pointer means that the
    // record was not duplicated. This also covers entries where both pointers are null.
    if (ce.data == model->materials[m].data) {
        return View{};
    }
    return ViewOf(ce);
}

// Puts back the values that channels can change, so that a frame does not build on the previous
// one. Other contents of the copy, such as the stage flags, are left as they are.
void RestoreMaterial(const View& c, const View& src)
{
    *c.ShaderFlags() = *src.ShaderFlags();
    // Equal pointers mean that the colours are still the model's, because the motion animates only
    // the head or the stages.
    if (c.colors != src.colors && c.colors && src.colors) {
        std::memcpy(c.colors->ambient, src.colors->ambient, sizeof c.colors->ambient);
        std::memcpy(c.colors->diffuse, src.colors->diffuse, sizeof c.colors->diffuse);
        std::memcpy(c.colors->specular, src.colors->specular, sizeof c.colors->specular);
        c.colors->shininess = src.colors->shininess;
        // In the other kind a specular level channel scales the specular colour itself, which has
        // just been restored, so there is no level to put back.
        if (c.shader) {
            c.colors->specularLevel = src.colors->specularLevel;
        }
    }
    if (c.stages != src.stages && c.stages && src.stages) {
        for (int s = 0; s < c.stageCount; ++s) {
            *c.TexIndex(s) = *src.TexIndex(s);
            std::memcpy(c.Offset(s), src.Offset(s), 2 * sizeof(float));
            if (c.shader) {
                *c.Level(s) = *src.Level(s);
            } else {
                // All four floats are restored, although a level channel writes only the first
                // three.
                std::memcpy(c.EnvColor(s), src.EnvColor(s), 4 * sizeof(float));
            }
        }
    }
}

// Writes one channel into the copy's own records; shared records are never written.
void ApplyChannel(const View& c, const View& src, const jbMotionChannel& ch, const Target& t, float time)
{
    const int s = StageOf(ch);
    if (t.part == Part::Colors && (!c.colors || c.colors == src.colors)) {
        return;
    }
    // The stage must be in range and in the copy's own array. Head targets need no such test,
    // since the caller passes only views whose head belongs to the copy.
    if (t.part == Part::Stage && (!c.stages || c.stages == src.stages || s < 0 || s >= c.stageCount)) {
        return;
    }
    jbMaterial* col = c.colors;
    float f;
    switch (t.field) {
    case Field::Diffuse:
    case Field::Specular:
    case Field::Ambient: {
        float* rgba =
            t.field == Field::Diffuse ? col->diffuse : (t.field == Field::Specular ? col->specular : col->ambient);
        if (t.value == Value::Vec3) {
            // Writes three floats, so the fourth, which has its own diffuse target, keeps its
            // value.
            jbSampleMaterialVec3(rgba, &ch, time);
        } else {
            jbSampleMaterialFloat(&rgba[t.component], &ch, time);
        }
        break;
    }
    case Field::SpecularLevel:
        if (c.shader) {
            jbSampleMaterialFloat(&col->specularLevel, &ch, time);
        } else if (jbSampleMaterialFloat(&f, &ch, time)) {
            // The level multiplies whatever the specular colour is by now: 0.5 at level 0.4
            // becomes 0.2. A specular channel that comes later in the motion overwrites the scaled
            // components, so channel order matters.
            for (int i = 0; i < 3; ++i) {
                col->specular[i] *= f;
            }
        }
        break;
    case Field::Shininess:
        if (jbSampleMaterialFloat(&f, &ch, time)) {
            // Maps the key value to an exponent on a power-of-two scale: 0 gives 4, 0.5 gives 128
            // and 1 gives 4096.
            col->shininess = std::pow(2.0f, 10.0f * f + 2.0f);
        }
        break;
    case Field::TexIndex: jbSampleMaterialTexIndex(c.TexIndex(s), &ch, time); break;
    case Field::EnvLevel:
        if (c.shader) {
            jbSampleMaterialFloat(c.Level(s), &ch, time);
        } else if (jbSampleMaterialFloat(&f, &ch, time)) {
            // One value fills the first three components as a grey; the fourth keeps the model's
            // value.
            c.EnvColor(s)[0] = c.EnvColor(s)[1] = c.EnvColor(s)[2] = f;
        }
        break;
    case Field::Offset:
        if (t.value == Value::Vec2) {
            jbSampleMaterialVec2(c.Offset(s), &ch, time);
        } else {
            jbSampleMaterialFloat(&c.Offset(s)[t.component], &ch, time);
        }
        break;
    case Field::ShaderFlags: jbSampleMaterialWord(c.ShaderFlags(), &ch, time); break;
    }
}

} // namespace

// ---- channel samplers -----------------------------------------------------------------------------------------
int jbSampleMaterialFloat(float* out, const jbMotionChannel* ch, float time)
{
    float local;
    // The result says whether a value was written. ApplyChannel depends on it where it samples
    // into a local variable first.
    return ChannelTime(ch, time, &local) ? jbSampleChannelFloat(ch, local, out) : 0;
}

// Returns 0 and leaves out untouched when the channel does not play or its interpolation is
// neither linear nor step, so the restored value remains.
int jbSampleMaterialVec3(float out[3], const jbMotionChannel* ch, float time)
{
    float local;
    if (!ChannelTime(ch, time, &local)) {
        return 0;
    }
    // The key type follows from the sampler called, not from the channel, so a channel with a
    // vector target must really hold three-float keys.
    const auto* keys = static_cast<const jbKeyF3*>(ch->keys);
    switch (Kind(ch)) {
    case kJbInterpLinear: jbSampleVec3Linear(keys, KeyCount(ch), local, out); return 1;
    case kJbInterpStep: jbSampleVec3Step(keys, KeyCount(ch), local, out); return 1;
    default: return 0;
    }
}

// Works as the three-component sampler does, on two-float keys.
int jbSampleMaterialVec2(float out[2], const jbMotionChannel* ch, float time)
{
    float local;
    if (!ChannelTime(ch, time, &local)) {
        return 0;
    }
    const auto* keys = static_cast<const jbKeyF2*>(ch->keys);
    switch (Kind(ch)) {
    case kJbInterpLinear: jbSampleVec2Linear(keys, KeyCount(ch), local, out); return 1;
    case kJbInterpStep: jbSampleVec2Step(keys, KeyCount(ch), local, out); return 1;
    default: return 0;
    }
}

int jbSampleMaterialTexIndex(int32_t* out, const jbMotionChannel* ch, float time)
{
    float local;
    // Only step keys are accepted, as an index blended between two keys would name some unrelated
    // texture. With another interpolation the index keeps its restored value.
    if (!ChannelTime(ch, time, &local) || Kind(ch) != kJbInterpStep) {
        return 0;
    }
    jbSampleFrameStep(static_cast<const jbKeyF1*>(ch->keys), KeyCount(ch), local, out);
    return 1;
}

int jbSampleMaterialWord(uint32_t* out, const jbMotionChannel* ch, float time)
{
    float local;
    if (!ChannelTime(ch, time, &local)) {
        return 0;
    }
    const auto* keys = static_cast<const jbKeyF1*>(ch->keys);
    switch (Kind(ch)) {
    case kJbInterpLinear: jbSampleUIntLinear(keys, KeyCount(ch), local, out); return 1;
    case kJbInterpStep: jbSampleWordStep(keys, KeyCount(ch), local, out); return 1;
    // Here the held sampler's own result is returned, so 0 is possible even though the channel
    // plays.
    case kJbInterpHeld: return jbSampleHeldStep(keys, KeyCount(ch), local, out);
    default: return 0;
    }
}

// ---- the copy ---------------------------------------------------------------------------------------------------
size_t jbMaterialCopySize(const jbModel* model, const jbMotion* motion)
{
    // Gives the bytes jbMakeMaterialCopy needs for the same model and motion; a null motion counts
    // every material of a known kind in full. A negative material count is treated as zero.
    const int32_t count = model->materialCount > 0 ? model->materialCount : 0;
    // The fixed part: with three materials it is 88 + 3 * 8 = 112 bytes, before any duplicates.
    size_t size = kHeadBytes + sizeof(jbMaterialEntry) * static_cast<size_t>(count);
    const std::vector<Marks> marks = MarksOf(model, motion);
    for (int32_t m = 0; m < count; ++m) {
        size += DuplicateBytes(ViewOf(model->materials[m]), marks[static_cast<size_t>(m)]);
    }
    return size;
}

// Builds the copy in the caller's memory, which must have at least jbMaterialCopySize bytes for
// the same arguments, and allocates nothing for it. The returned pointer is that memory. Parts not
// duplicated still point into the model, so the model must outlive the copy.
jbModel* jbMakeMaterialCopy(void* memory, const jbModel* model, const jbMotion* motion)
{
    auto* base = static_cast<uint8_t*>(memory);
    auto* copy = reinterpret_cast<jbModel*>(base);
    std::memcpy(copy, model, kHeadBytes);
    const int32_t count = model->materialCount > 0 ? model->materialCount : 0;
    auto* table = reinterpret_cast<jbMaterialEntry*>(base + kHeadBytes);
    std::memcpy(table, model->materials, sizeof(jbMaterialEntry) * static_cast<size_t>(count));
    // The copied head still points at the model's table until this line; the entries changed below
    // are the copy's own.
    copy->materials = table;
    uint8_t* cursor = base + kHeadBytes + sizeof(jbMaterialEntry) * static_cast<size_t>(count);

    const std::vector<Marks> marks = MarksOf(model, motion);
    for (int32_t m = 0; m < count; ++m) {
        const View src = ViewOf(model->materials[m]);
        const Marks& mk = marks[static_cast<size_t>(m)];
        // A skipped entry keeps the model's data pointer, and by that OwnView later recognises it
        // as shared.
        if (!src.valid || !mk.head) {
            continue;
        }
        uint8_t* head = cursor;
        // The head brings the model's colour and stage pointers along. They are replaced below
        // only for parts that are duplicated, so the others remain shared.
        std::memcpy(head, src.head, src.headBytes);
        table[m].data = head;
        cursor += src.headBytes;
        if (mk.colors) {
            if (src.colors) {
                std::memcpy(cursor, src.colors, kColorBytes);
                std::memcpy(head + 8, &cursor, sizeof cursor); // the colour pointer of either kind
            }
            // Moves on even if the material has no colours, because DuplicateBytes counted the
            // space.
            cursor += kColorBytes;
        }
        if (mk.stages) {
            const size_t bytes = StageArrayBytes(src);
            if (src.stages && bytes) {
                std::memcpy(cursor, src.stages, bytes);
                std::memcpy(head + 24, &cursor, sizeof cursor); // the stage pointer of either kind
            }
            cursor += bytes;
        }
    }

    // Stages driven by offset channels lose their "no offset of its own" flag.
    if (motion && IsMaterialMotion(motion)) {
        for (int32_t i = 0; i < motion->channelCount; ++i) {
            const jbMotionChannel& ch = motion->channels[i];
            const Target* t = TargetOf(ch.target);
            const int m = MaterialOf(ch), s = StageOf(ch);
            if (!t || t->field != Field::Offset || m < 0 || m >= count) {
                continue;
            }
            const View c = OwnView(copy, model, m);
            // Comparing the stage pointers keeps the flag from being cleared in the model's own
            // stages.
            if (c.valid && c.stages && c.stages != ViewOf(model->materials[m]).stages && s >= 0 && s < c.stageCount) {
                *c.StageFlags(s) &= ~kStageNoOffset;
            }
        }
    }
    return copy;
}

// Expects a copy made by jbMakeMaterialCopy from this model. Channels whose material or part was
// not duplicated there have no effect, so the copy has to cover what the motion animates.
void jbEvalMaterialMotion(jbModel* copy, const jbModel* model, const jbMotion* motion, float time)
{
    if (!IsMaterialMotion(motion)) {
        return;
    }
    const int32_t count = model->materialCount;
    // Restoring comes before the time test, so a motion that does not play at this time shows the
    // model's values and not those of the last frame.
    for (int32_t m = 0; m < count; ++m) {
        const View c = OwnView(copy, model, m);
        if (c.valid) {
            RestoreMaterial(c, ViewOf(model->materials[m]));
        }
    }
    float local;
    if (!jbMotionLocalTime(&local, motion->flags, motion->start, motion->end, time)) {
        return;
    }
    // Channels run in array order, so a later one replaces what an earlier one wrote to the same
    // value. They get the motion's local time, which ChannelTime then maps through the channel's
    // own range.
    for (int32_t i = 0; i < motion->channelCount; ++i) {
        const jbMotionChannel& ch = motion->channels[i];
        const Target* t = TargetOf(ch.target);
        const int m = MaterialOf(ch);
        if (!t || m < 0 || m >= count) {
            continue;
        }
        const View c = OwnView(copy, model, m);
        if (c.valid) {
            ApplyChannel(c, ViewOf(model->materials[m]), ch, *t, local);
        }
    }
}
