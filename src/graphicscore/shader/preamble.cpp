// preamble.cpp -- the switch text of a shader variant: the "#define" preamble of the GL compiler and
// the "-D" arguments and command lines of the cgc compiler
//
// Switches, in order (prefix JBGLD_PROF_ for profile values, JBGLD_OPT_ for options; A and B are
// the two preamble formats "%s %s%s (%d)\n" and "%s %s%s (% d)\n"):
//   profile   A NORMALIZE_VTX_NORMAL RESCALE_NORMAL VTX_SPECULAR, B MAX_PARALLEL_LIGHT MAX_POINT_LIGHT
//             MAX_SPOT_LIGHT, A LIGHT_AMBIENT, B POINTLIGHT_DISTATTEN SPOTLIGHT_DISTATTEN,
//             A CALC_VTX_BINORMAL, B FOG_MODEL, A DISTANCE_FOG FRAG_FOG MAX_USER_UNIFORM HALF_FLOAT
//             NO_SCALE_ENVELOPE
//   options   A LIGHTING SPECULAR TWOSIDED_LIGHTING TANGENT_SPACE FRAG_LIGHTING, then B for the rest:
//             NUM_FRAG_PARALLEL_LIGHT NUM_FRAG_POINT_LIGHT, the texture switches (unit and coordinate
//             set of each texture, -1 and 0 when absent), JBGLD_USER_PROFILE and
//             JBGLD_USER_PROFILE_DRAWOBJ (no prefix), VERTEX_BLEND
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "graphicscore/internal/shader.h"
#include "graphicscore/jbshader.h"

namespace {

// The two formats differ in the sign column of the value. For 3, kA writes "(3)" and kB writes "(
// 3)"; for -1 both write "(-1)". The command form ignores the field and writes "=3" in either
// case.
enum Format { kA, kB };

// One name and value pair. The pointers are kept as given, so the text must outlive the list;
// string literals do.
struct Switch {
    const char* prefix;
    const char* name;
    int32_t value;
    Format format;
};

constexpr const char* kProf = "JBGLD_PROF_";
constexpr const char* kOpt = "JBGLD_OPT_";
// Must match the number of entries BuildSwitches adds: 16 profile switches and 58 for the options
// and user profiles. The array is filled exactly, so a new switch needs this number raised with
// it.
constexpr int kSwitchCount = 74;

class SwitchList {
public:
    void Add(const char* prefix, const char* name, int32_t value, Format format)
    {
        // There is no bound check here; the fixed sequence in BuildSwitches is what keeps m_count
        // within kSwitchCount.
        m_items[m_count++] = {prefix, name, value, format};
    }
    void Opt(const char* name, int32_t value) { Add(kOpt, name, value, kB); }
    int Count() const { return m_count; }
    const Switch& operator[](int i) const { return m_items[i]; }

private:
    Switch m_items[kSwitchCount] = {};
    int m_count = 0;
};

// texcoord slot t of the options, 0 past the eight slots.
int32_t Coord(const jbShaderOptions* o, int t) { return t >= 0 && t < 8 ? o->texcoord[t] : 0; }

// Fills the list for every output form, so the GLSL preamble and the cgc arguments carry the same
// names and values in the same order. The number of entries does not depend on the options: absent
// features still get a switch, with a value that says so. Profile values come from the current
// global profile, so that must be set before any text is made.
void BuildSwitches(SwitchList& s, const jbShaderOptions* o)
{
    const jbShaderProfile& p = *jbGetShaderProfile();
    s.Add(kProf, "NORMALIZE_VTX_NORMAL", p.normalizeVtxNormal, kA);
    s.Add(kProf, "RESCALE_NORMAL", p.rescaleNormal, kA);
    s.Add(kProf, "VTX_SPECULAR", p.vtxSpecular, kA);
    s.Add(kProf, "MAX_PARALLEL_LIGHT", p.maxParallelLight, kB);
    s.Add(kProf, "MAX_POINT_LIGHT", p.maxPointLight, kB);
    s.Add(kProf, "MAX_SPOT_LIGHT", p.maxSpotLight, kB);
    s.Add(kProf, "LIGHT_AMBIENT", p.lightAmbient, kA);
    s.Add(kProf, "POINTLIGHT_DISTATTEN", p.pointLightDistAtten, kB);
    s.Add(kProf, "SPOTLIGHT_DISTATTEN", p.spotLightDistAtten, kB);
    s.Add(kProf, "CALC_VTX_BINORMAL", p.calcVtxBinormal, kA);
    s.Add(kProf, "FOG_MODEL", p.fogModel, kB);
    s.Add(kProf, "DISTANCE_FOG", p.distanceFog, kA);
    s.Add(kProf, "FRAG_FOG", p.fragFog, kA);
    s.Add(kProf, "MAX_USER_UNIFORM", p.maxUserUniform, kA);
    s.Add(kProf, "HALF_FLOAT", p.halfFloat, kA);
    s.Add(kProf, "NO_SCALE_ENVELOPE", p.noScaleEnvelope, kA);

    s.Add(kOpt, "LIGHTING", o->lighting, kA);
    s.Add(kOpt, "SPECULAR", o->specular, kA);
    s.Add(kOpt, "TWOSIDED_LIGHTING", o->twoSidedLighting, kA);
    // Any nonzero normalMap turns tangent space on; the value 2 additionally sets NORMALMAP_AXLY
    // below.
    s.Add(kOpt, "TANGENT_SPACE", o->normalMap != 0, kA);
    // Derived from the two counts rather than stored, so it cannot disagree with the NUM_FRAG
    // switches that follow.
    s.Add(kOpt, "FRAG_LIGHTING", o->numFragParallelLight >= 1 || o->numFragPointLight >= 1, kA);
    s.Opt("NUM_FRAG_PARALLEL_LIGHT", o->numFragParallelLight);
    s.Opt("NUM_FRAG_POINT_LIGHT", o->numFragPointLight);

    // Texture units and coordinate sets: the normal map, when present, takes unit 0 and slot 0.
    const bool normal = o->normalMap != 0;
    // u is the next free texture unit and t the next free coordinate slot. They are counted apart
    // because some textures use a unit but no coordinate set. Both start past the normal map when
    // there is one.
    int32_t u = normal ? 1 : 0, t = normal ? 1 : 0;
    s.Opt("TEX_NORMAL", normal ? 0 : -1);
    s.Opt("NORMALMAP_AXLY", o->normalMap == 2);
    s.Opt("TEXCOORD_NORMAL", normal ? Coord(o, 0) : 0);

    // A present texture takes the next unit and the next coordinate slot.
    auto texture = [&](const char* tex, const char* coord, bool present) {
        // With a normal map, base, dual paraboloid and add texture present, the units are 0, 1, 2
        // and 3. The add texture reads coordinate slot 2, since the dual paraboloid texture passes
        // no coordinate name and leaves t alone.
        s.Opt(tex, present ? u : -1);
        if (coord) {
            s.Opt(coord, present ? Coord(o, t) : 0);
        }
        if (present) {
            ++u;
            t += coord ? 1 : 0;
        }
    };
    // The order of these calls decides the units and slots, so moving one renumbers every present
    // texture after it. Code that binds textures or sets texcoord slots has to count in the same
    // order.
    texture("TEX_BASE", "TEXCOORD_BASE", o->texBase != 0);
    static const char* const kDecals[3][2] = {
        {"TEX_DECAL", "TEXCOORD_DECAL"}, {"TEX_DECAL2", "TEXCOORD_DECAL2"}, {"TEX_DECAL3", "TEXCOORD_DECAL3"}};
    for (int k = 0; k < 3; ++k) {
        // Decals are present from the first on: numDecal 2 gives TEX_DECAL and TEX_DECAL2 their
        // units and leaves TEX_DECAL3 at -1.
        texture(kDecals[k][0], kDecals[k][1], k < o->numDecal);
    }
    texture("TEX_SPECULAR", "TEXCOORD_SPECULAR", o->texSpecular != 0);
    texture("TEX_SHININESS", "TEXCOORD_SHININESS", o->texShininess != 0);
    texture("TEX_DUALPARABOLOID", nullptr, o->texDualParaboloid != 0);
    texture("TEX_ENVMASK", "TEXCOORD_ENVMASK", o->texEnvMask != 0);
    texture("TEX_MODULATE", "TEXCOORD_MODULATE", o->texModulate != 0);
    texture("TEX_ADD", "TEXCOORD_ADD", o->texAdd != 0);
    texture("TEX_OPACITY", "TEXCOORD_OPACITY", o->texOpacity != 0);
    static const char* const kUsers[8][2] = {{"TEX_USER1", "TEXCOORD_USER1"}, {"TEX_USER2", "TEXCOORD_USER2"},
                                             {"TEX_USER3", "TEXCOORD_USER3"}, {"TEX_USER4", "TEXCOORD_USER4"},
                                             {"TEX_USER5", "TEXCOORD_USER5"}, {"TEX_USER6", "TEXCOORD_USER6"},
                                             {"TEX_USER7", "TEXCOORD_USER7"}, {"TEX_USER8", "TEXCOORD_USER8"}};
    for (int k = 0; k < 8; ++k) {
        texture(kUsers[k][0], kUsers[k][1], o->texUser[k] != 0);
    }
    // A numShadow of 1 takes one unit, 2 or more takes two. Neither has a coordinate switch, and
    // the samplers below follow the same rule.
    texture("TEX_SHADOW", nullptr, o->numShadow >= 1);
    texture("TEX_SHADOW2", nullptr, o->numShadow >= 2);
    texture("TEX_SAMPLER2D1", nullptr, o->sampler2D1 != 0);
    texture("TEX_SAMPLER2D2", nullptr, o->sampler2D2 != 0);
    texture("TEX_SAMPLER3D1", nullptr, o->sampler3D1 != 0);
    texture("TEX_SAMPLER3D2", nullptr, o->sampler3D2 != 0);
    texture("TEX_SAMPLERCUBE1", nullptr, o->samplerCube1 != 0);
    texture("TEX_SAMPLERCUBE2", nullptr, o->samplerCube2 != 0);

    s.Add("", "JBGLD_USER_PROFILE", o->userProfile, kB);
    s.Add("", "JBGLD_USER_PROFILE_DRAWOBJ", o->userProfileDrawObj, kB);
    s.Opt("VERTEX_BLEND", o->vertexBlend);
}

// Appends with a bound; false when the text does not fit.
bool Append(char* buffer, size_t size, size_t* pos, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
bool Append(char* buffer, size_t size, size_t* pos, const char* fmt, ...)
{
    // Comes before the subtraction below, which is unsigned and would wrap to a huge size if the
    // position were past the end.
    if (*pos >= size) {
        return false;
    }
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buffer + *pos, size - *pos, fmt, ap);
    va_end(ap);
    // vsnprintf returns the length it wanted, without the zero byte. With 3 bytes left, a text of
    // 3 characters returns 3 and is refused, because its last character was cut for the
    // terminator. The position then stays where it was.
    if (n < 0 || static_cast<size_t>(n) >= size - *pos) {
        return false;
    }
    *pos += static_cast<size_t>(n);
    return true;
}

// The command-form switches as separate arguments.
void CommandSwitches(std::vector<std::string>& args, const jbShaderOptions* o)
{
    SwitchList s;
    BuildSwitches(s, o);
    args.emplace_back("-DJBGLD_PRECOMPILE_BY_CGC");
    // The longest name with a full negative 32-bit value stays under 50 characters, so no argument
    // is cut.
    char arg[128];
    for (int i = 0; i < s.Count(); ++i) {
        std::snprintf(arg, sizeof arg, "-D%s%s=%d", s[i].prefix, s[i].name, s[i].value);
        args.emplace_back(arg);
    }
}

// Joins the argument list into one command line. Returns its length without the zero byte, or -1
// when it does not fit; the buffer then holds an empty string, provided it has room for one.
int CgcCommand(char* buffer, size_t size, const jbShaderOptions* o, int fragment, const char* output,
               const char* source, const char* include, const char* compiler)
{
    const std::vector<std::string> args = jbMakeCgcArguments(o, fragment, output, source, include, compiler);
    size_t pos = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        // The separating space follows every argument but the last, so the returned length has no
        // trailing blank.
        if (!Append(buffer, size, &pos, i + 1 < args.size() ? "%s " : "%s", args[i].c_str())) {
            if (size > 0) {
                buffer[0] = '\0';
            }
            return -1;
        }
    }
    return static_cast<int>(pos);
}

} // namespace

// Writes into a buffer that must hold kJbPreambleSize bytes and returns the end of the switch
// text. The command form is a zero-terminated string; the define form fills the whole buffer and
// has no terminator.
char* jbWriteShaderDefines(char* buffer, const jbShaderOptions* o, int commandForm)
{
    SwitchList s;
    BuildSwitches(s, o);
    const size_t size = kJbPreambleSize;
    size_t pos = 0;
    if (commandForm) {
        // The same switches as CommandSwitches makes, but as one string with a space after each,
        // including the last.
        Append(buffer, size, &pos, "%s%s ", "-D", "JBGLD_PRECOMPILE_BY_CGC");
        for (int i = 0; i < s.Count(); ++i) {
            Append(buffer, size, &pos, "%s%s%s=%d ", "-D", s[i].prefix, s[i].name, s[i].value);
        }
        return buffer + pos; // vsnprintf left the zero byte
    }
    for (int i = 0; i < s.Count(); ++i) {
        Append(buffer, size, &pos, s[i].format == kA ? "%s %s%s (%d)\n" : "%s %s%s (% d)\n", "#define", s[i].prefix,
               s[i].name, s[i].value);
    }
    char* end = buffer + pos;
    // Append keeps pos below size, so this length cannot go negative. The padding also overwrites
    // the zero byte, giving a preamble of constant length whatever the values. The newline in the
    // last byte lets shader source placed after it start on a fresh line.
    std::memset(end, ' ', size - 1 - pos);
    buffer[size - 1] = '\n';
    return end;
}

char* jbMakeShaderPreamble(char* buffer, const jbShaderOptions* o) { return jbWriteShaderDefines(buffer, o, 0); }

// Each argument stays a separate string, so a caller that runs the list directly needs no quoting.
// The include path may be null or empty and is then left out; compiler, output and source become
// strings and must not be null.
std::vector<std::string> jbMakeCgcArguments(const jbShaderOptions* o, int fragment, const char* output,
                                            const char* source, const char* include, const char* compiler)
{
    std::vector<std::string> args = {compiler, "-oglsl", "-profile", fragment ? "fp40" : "vp40", "-o", output};
    CommandSwitches(args, o);
    if (include && *include) {
        args.push_back(std::string("-I") + include);
    }
    args.emplace_back(source);
    return args;
}

// This and the three functions below return what CgcCommand does: the length, or -1 with an
// emptied buffer. They differ in the stage and in whether the caller names the compiler.
int jbMakeCgcVertexCommand(char* buffer, size_t size, const jbShaderOptions* o, const char* output, const char* source,
                           const char* include)
{
    return CgcCommand(buffer, size, o, 0, output, source, include, "cgc");
}

int jbMakeCgcFragmentCommand(char* buffer, size_t size, const jbShaderOptions* o, const char* output,
                             const char* source, const char* include)
{
    return CgcCommand(buffer, size, o, 1, output, source, include, "cgc");
}

int jbMakeCgcVertexCommandWith(char* buffer, size_t size, const jbShaderOptions* o, const char* output,
                               const char* source, const char* include, const char* compiler)
{
    return CgcCommand(buffer, size, o, 0, output, source, include, compiler);
}

int jbMakeCgcFragmentCommandWith(char* buffer, size_t size, const jbShaderOptions* o, const char* output,
                                 const char* source, const char* include, const char* compiler)
{
    return CgcCommand(buffer, size, o, 1, output, source, include, compiler);
}
