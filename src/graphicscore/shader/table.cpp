// table.cpp -- the shader variant table: requests by key, compiled entries sorted for binary search,
// the GL build of pending variants with the fallback to a reduced variant, and recording programs
// built elsewhere (the precompiled path)
//
// Memory block of capacity n: key index (n x 16 bytes), then the entries (n x 260 bytes).
// Entries 0 .. c-1 are compiled and sorted by key (key index slot i = key of entry i);
// entries c .. m-1 are pending, in request order.
//
// Source buffer for vertex length v and fragment length f (v + f + 6002 bytes):
//   0          vertex preamble area (3000 bytes)   v + 3001   fragment preamble area (3000 bytes)
//   3000       vertex text, zero byte              v + 6001   fragment text, zero byte
#include <cstring>
#include <vector>

#include "graphicscore/internal/gl.h"
#include "graphicscore/internal/shader.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbshader.h"

using jbimpl::Gl;

namespace {

// One key index slot (16 bytes) plus one entry (260 bytes). A block for 10 variants takes 2760
// bytes: keys in 0 .. 159, entries from 160 on. A change to the entry layout has to be carried
// into this number, or the block the caller allocates no longer fits the table.
constexpr int kEntryBytes = 276;

// clang-format off
const char* const kUniformNames[kJbShaderUniforms] = {
    "jbgluNumParallelLight",    "jbgluNumPointLight",          "jbgluNumSpotLight",
    "jbgluPointLightFallOffEnd", "jbgluPointLightFallOffScale", "jbgluSpotLightFallOffEnd",
    "jbgluSpotLightFallOffScale", "jbgluSpotLightAngleScale",  "jbgluTexBaseAlpha",
    "jbgluTexDecalAlpha",       "jbgluTexDecal2Alpha",         "jbgluTexDecal3Alpha",
    "jbgluTexShininessLevel",   "jbgluTexDualParaboloidLevel", "jbgluTexAddLevel",
    "jbgluTexShadowColor",      "jbgluTexShadow2Color",        "jbgluTexUser1Param",
    "jbgluTexUser2Param",       "jbgluTexUser3Param",          "jbgluTexUser4Param",
    "jbgluTexUser5Param",       "jbgluTexUser6Param",          "jbgluTexUser7Param",
    "jbgluTexUser8Param",       "jbgltexNormal",               "jbgltexBase",
    "jbgltexDecal",             "jbgltexDecal2",               "jbgltexDecal3",
    "jbgltexSpecular",          "jbgltexShininess",            "jbgltexDualParaboloid",
    "jbgltexEnvMask",           "jbgltexModulate",             "jbgltexAdd",
    "jbgltexOpacity",           "jbgltexUser1",                "jbgltexUser2",
    "jbgltexUser3",             "jbgltexUser4",                "jbgltexUser5",
    "jbgltexUser6",             "jbgltexUser7",                "jbgltexUser8",
    "jbgltexShadow",            "jbgltexShadow2",              "jbgltexUserSampler2D1",
    "jbgltexUserSampler2D2",    "jbgltexUserSampler3D1",       "jbgltexUserSampler3D2",
    "jbgltexUserSamplerCube1",  "jbgltexUserSamplerCube2",     "jbgluDualParaboloidMatrix",
    "jbgluUserUniform",         "jbgluPositionMatrix",         "jbgluNormalMatrix",
};
// clang-format on

// A failed build: its code (-1 vertex shader, -2 fragment shader, -3 link) and the object that failed.
struct Failure {
    int code;
    GLhandleARB object;
};

// Four places inside one caller-provided buffer; nothing here owns memory. Each body directly
// follows its preamble area, so GL can read the two as a single string starting at the preamble.
struct Sources {
    char* vertexPreamble;
    char* vertexBody;
    char* fragmentPreamble;
    char* fragmentBody;
};

// Holds 0 <= compiled <= total <= capacity. The keys and entries pointers lead into the block
// given to jbInitShaderTable, and sources into the buffer given to jbSetShaderSources, so both
// must outlive their use here.
struct Table {
    jbShaderProfile profile;
    int32_t capacity, compiled, total;
    jbShaderKey* keys;
    jbShaderEntry* entries;
    jbShaderKey defaultKey, screenKey;
    bool haveSources;
    Sources sources;
    const char* compilingVertex;
    const char* compilingFragment;
    // Kept as 0 or 1 and handed back by jbGetShaderAutoRequest; the table code itself does not act
    // on it.
    int32_t autoRequest;
    bool buildAtFirstUse;
    Failure failure;
} g_table;

bool SameKey(const uint32_t* a, const jbShaderKey& b) { return std::memcmp(a, b.w, sizeof b.w) == 0; }

jbShaderKey KeyOf(const jbShaderEntry& e)
{
    jbShaderKey k;
    std::memcpy(k.w, e.key, sizeof k.w);
    return k;
}

// Index of the entry with this key, added as the last pending one if it is new. A key already
// present, compiled or pending, gives its existing index, so repeated requests cost no space.
// Returns -1 when the table is full. The index holds until entries move, which jbSetShaderProgram
// and a requeue can both cause.
int32_t Request(const jbShaderKey& key)
{
    // A linear scan, since the pending part is in request order and cannot be bisected.
    for (int32_t i = 0; i < g_table.total; ++i) {
        if (SameKey(g_table.entries[i].key, key)) {
            return i;
        }
    }
    if (g_table.total >= g_table.capacity) {
        return -1;
    }
    jbShaderEntry& e = g_table.entries[g_table.total];
    // The block may hold anything before this; clearing gives the entry kind 0 and no handles, so
    // it counts as having no program.
    e = jbShaderEntry{};
    std::memcpy(e.key, key.w, sizeof e.key);
    return g_table.total++;
}

// Starts from the defaults and changes just the lighting and, for a textured variant, the base
// texture with its coordinate setting. Without a texture, coord has no effect, so such requests
// collapse to one key.
void SimpleOptions(jbShaderOptions* o, int32_t lighting, int32_t textured, int32_t coord)
{
    jbDefaultShaderOptions(o);
    o->lighting = lighting;
    if (textured) {
        o->texBase = 1;
        o->texcoord[0] = coord;
    }
}

// Places the texts in the buffer's layout; returns the four places.
Sources LayOut(char* buffer, const char* vertex, int32_t vlen, const char* fragment, int32_t flen)
{
    Sources s;
    s.vertexPreamble = buffer;
    s.vertexBody = buffer + kJbPreambleSize;
    std::memcpy(s.vertexBody, vertex, static_cast<size_t>(vlen));
    s.vertexBody[vlen] = '\0';
    s.fragmentPreamble = buffer + vlen + kJbPreambleSize + 1;
    s.fragmentBody = s.fragmentPreamble + kJbPreambleSize;
    std::memcpy(s.fragmentBody, fragment, static_cast<size_t>(flen));
    s.fragmentBody[flen] = '\0';
    return s;
}

// Whether another entry holds the same program object. This happens after a fallback, where a
// failed variant records the handles of its reduced variant; deleting the object for one entry
// would then break the other.
bool SharedProgram(const jbShaderEntry* self, uint32_t program)
{
    for (int32_t i = 0; i < g_table.total; ++i) {
        const jbShaderEntry& e = g_table.entries[i];
        if (&e != self && e.kind == 1 && e.program == program) {
            return true;
        }
    }
    return false;
}

// The same question for assembly programs, with the id looked for in both the vertex and the
// fragment role of the other entries.
bool SharedArb(const jbShaderEntry* self, uint32_t id)
{
    for (int32_t i = 0; i < g_table.total; ++i) {
        const jbShaderEntry& e = g_table.entries[i];
        if (&e != self && e.kind == 2 && (e.vertexProgram == id || e.fragmentProgram == id)) {
            return true;
        }
    }
    return false;
}

// Releases the GL objects of an entry unless another entry still uses them. The handle fields keep
// their old values, so the caller has to overwrite them. Entries of kind 0 or waiting for first
// use own no objects and are left as they are.
void DeleteHandles(jbShaderEntry* e)
{
    if (e->kind == 2) {
        for (uint32_t id : {e->vertexProgram, e->fragmentProgram}) {
            if (id && !SharedArb(e, id)) {
                Gl().glDeleteProgramsARB(1, &id);
            }
        }
    } else if (e->kind == 1 && e->program && !SharedProgram(e, e->program)) {
        Gl().glDeleteObjectARB(e->program);
    }
}

void LogInfo(GLhandleARB object, const char* what, const jbShaderKey& key)
{
    GLint length = 0;
    Gl().glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    // One byte more than the reported length, all zero, so the %s below gets a terminated string
    // even when the driver reports no log at all.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length > 0) {
        Gl().glGetInfoLogARB(object, length, nullptr, log.data());
    }
    jbPrintMessage("shader variant %08x%08x%08x%08x: %s failed\n%s\n", key.w[3], key.w[2], key.w[1], key.w[0], what,
                   log.data());
}

const char* FailureName(int code) { return code == -1 ? "vertex shader" : code == -2 ? "fragment shader" : "link"; }

// The failure of a variant that had nothing to fall back to stays for the caller until the next build.
void ForgetFailure()
{
    if (g_table.failure.object) {
        Gl().glDeleteObjectARB(g_table.failure.object);
    }
    g_table.failure = Failure{0, 0};
}

// Compiles one stage and attaches it; false (with the failed object) when it does not compile.
bool CompileStage(GLhandleARB program, GLenum type, const char* text, Failure* failure)
{
    const GLhandleARB shader = Gl().glCreateShaderObjectARB(type);
    // With no length array GL reads up to the zero byte. The text begins at the preamble and must
    // run on into the body, so the 3000 preamble bytes may not contain a zero byte, or the shader
    // would end there.
    Gl().glShaderSourceARB(shader, 1, &text, nullptr);
    Gl().glCompileShaderARB(shader);
    GLint ok = 0;
    Gl().glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &ok);
    // The failed shader is neither attached nor deleted here: it passes to the caller through
    // failure, which lets its info log still be read.
    if (!ok) {
        *failure = Failure{type == GL_VERTEX_SHADER_ARB ? -1 : -2, shader};
        return false;
    }
    Gl().glAttachObjectARB(program, shader);
    Gl().glDeleteObjectARB(shader); // stays alive while attached
    return true;
}

// Program object of the variant, or 0 when a stage or the link fails (the failure says which).
GLhandleARB BuildProgram(const Sources& s, Failure* failure)
{
    const GLhandleARB program = Gl().glCreateProgramObjectARB();
    // The vertex stage goes first, and its failure skips the fragment stage, so one failure is
    // reported per build.
    if (!CompileStage(program, GL_VERTEX_SHADER_ARB, s.vertexPreamble, failure) ||
        !CompileStage(program, GL_FRAGMENT_SHADER_ARB, s.fragmentPreamble, failure)) {
        // A vertex shader that did compile is attached by now and already marked for deletion, so
        // it goes together with the program. The failed shader is a separate object and survives
        // for the log.
        Gl().glDeleteObjectARB(program);
        return 0;
    }
    // Attribute locations take effect at link time, so this has to come before the link.
    jbBindShaderAttribLocations(program);
    Gl().glLinkProgramARB(program);
    GLint ok = 0;
    Gl().glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &ok);
    // Here the program itself is the failed object, since it carries the link log. It is therefore
    // not deleted but handed over in failure.
    if (!ok) {
        *failure = Failure{-3, program};
        return 0;
    }
    // The linked program draws on its own: its stages, deleted already, go with their compiled
    // code once detached (the driver keeps them as long as they are attached).
    GLhandleARB stages[2] = {0, 0};
    GLsizei count = 0;
    Gl().glGetAttachedObjectsARB(program, 2, &count, stages);
    for (GLsizei i = 0; i < count; ++i) {
        Gl().glDetachObjectARB(program, stages[i]);
    }
    return program;
}

// The compiled variant a failed one may share: fewer shadows first, then no fragment lights.
const jbShaderEntry* ReducedVariant(const jbShaderOptions& failed)
{
    jbShaderOptions r = failed;
    for (;;) {
        if (r.numShadow > 0) {
            // Each pass either lowers the shadow count or clears the lights, which is what ends
            // the loop.
            --r.numShadow;
        } else if (r.numFragParallelLight >= 1 || r.numFragPointLight >= 1) {
            r.numFragParallelLight = r.numFragPointLight = 0;
        } else {
            return nullptr;
        }
        const jbShaderKey key = jbMakeShaderKey(&r);
        if (const jbShaderEntry* e = jbimpl::FindCompiledShader(key)) {
            return e;
        }
    }
}

// Builds the variant from the sources and sets it in the table, else sets the reduced variant it
// may share (the failure logged); false, the failure kept, when neither can be had.
bool BuildVariant(const Sources& s, const jbShaderOptions& o, const jbShaderKey& key, Failure* failure)
{
    // Both stages get the same preamble. It is written once and copied as a whole area, since the
    // two stages lie apart in the buffer.
    jbMakeShaderPreamble(s.vertexPreamble, &o);
    std::memcpy(s.fragmentPreamble, s.vertexPreamble, kJbPreambleSize);
    if (const GLhandleARB program = BuildProgram(s, failure)) {
        const jbShaderProgramDesc desc = {1, program, 0, 0};
        jbSetShaderProgram(&desc, &o);
        return true;
    }
    const jbShaderEntry* reduced = ReducedVariant(o);
    if (reduced == nullptr) {
        return false;
    }
    // The log must be read before the object is deleted, as the text belongs to the object.
    LogInfo(failure->object, FailureName(failure->code), key);
    Gl().glDeleteObjectARB(failure->object);
    // The handles are copied out first: jbSetShaderProgram may shift entries, after which the
    // pointer to the reduced variant could show a different one. The failed variant is recorded
    // under its own key, so later lookups find it directly.
    const jbShaderProgramDesc desc = {reduced->kind, reduced->program, reduced->vertexProgram,
                                      reduced->fragmentProgram};
    jbSetShaderProgram(&desc, &o);
    return true;
}

// Moves the first pending entry behind the other pending ones.
void RequeueFirstPending()
{
    const int32_t c = g_table.compiled;
    const jbShaderEntry first = g_table.entries[c];
    for (int32_t i = c; i + 1 < g_table.total; ++i) {
        g_table.entries[i] = g_table.entries[i + 1];
    }
    g_table.entries[g_table.total - 1] = first;
}

// Builds pending variants from the kept sources if there are any, in which case the arguments are
// ignored, else from the arguments. Returns 0 when nothing failed without a fallback, and also
// when there are no usable sources; the pending count tells these apart. Otherwise it returns the
// code of the last such failure, whose object stays available through the jbGetFailed functions.
int Compile(char* buffer, const char* vertex, int32_t vlen, const char* fragment, int32_t flen, bool onlyOne)
{
    Sources s;
    if (g_table.haveSources) {
        s = g_table.sources;
    } else if (buffer && vertex && fragment && vlen >= 0 && flen >= 0) {
        s = LayOut(buffer, vertex, vlen, fragment, flen);
    } else {
        return 0;
    }
    g_table.compilingVertex = s.vertexPreamble;
    g_table.compilingFragment = s.fragmentPreamble;

    // Each pending entry is tried at most once per call; one that can borrow nothing waits
    // behind the others, so it does not block them, and its failure is reported to the caller.
    ForgetFailure();
    int result = 0;
    // The number of tries is fixed up front because a failed entry returns to the queue. With A,
    // B, C pending and A failing, the order becomes B, C, A; B and C use up the two remaining
    // tries and A is not tried again in this call.
    int32_t attempts = g_table.total - g_table.compiled;
    if (onlyOne && attempts > 1) {
        attempts = 1;
    }
    for (; attempts > 0 && g_table.compiled < g_table.total; --attempts) {
        const jbShaderEntry& pending = g_table.entries[g_table.compiled];
        // A copy, since the entry is moved or overwritten by the build while the key is still
        // needed for messages.
        const jbShaderKey key = KeyOf(pending);
        jbShaderOptions o;
        jbUnpackShaderKey(&o, key.w[0], key.w[1], key.w[2], key.w[3]);
        // Deferring requires kept sources, because the build happens after this call has returned
        // and reads them then. The entry still moves into the sorted part, so it is findable, and
        // no GL work is done yet.
        if (g_table.buildAtFirstUse && g_table.haveSources) {
            const jbShaderProgramDesc desc = {kJbShaderAtFirstUse, 0, 0, 0};
            jbSetShaderProgram(&desc, &o);
            continue;
        }
        Failure failure = {0, 0};
        if (!BuildVariant(s, o, key, &failure)) {
            jbPrintMessage("shader variant %08x%08x%08x%08x: %s failed, nothing to fall back to, left pending\n",
                           key.w[3], key.w[2], key.w[1], key.w[0], FailureName(failure.code));
            // Frees the object of an earlier failure in this same call; the table keeps one failed
            // object at a time.
            ForgetFailure();
            g_table.failure = failure;
            result = failure.code;
            RequeueFirstPending();
        }
    }
    g_table.compilingVertex = g_table.compilingFragment = nullptr;
    return result;
}

} // namespace

// ---- shared with the binding ----------------------------------------------------------------------

namespace jbimpl {

// A variant recorded to be built at its first use, built now from the kept sources: its program,
// else a reduced variant's, else none (kind 0: it is not found, as a variant left pending).
void BuildAtFirstUse(jbShaderEntry* e)
{
    jbShaderOptions o;
    jbUnpackShaderKey(&o, e->key[0], e->key[1], e->key[2], e->key[3]);
    const jbShaderKey key = KeyOf(*e);
    if (!g_table.haveSources) {
        e->kind = 0;
        return;
    }
    const Sources s = g_table.sources;
    g_table.compilingVertex = s.vertexPreamble;
    g_table.compilingFragment = s.fragmentPreamble;
    Failure failure = {0, 0};
    if (!BuildVariant(s, o, key, &failure)) {
        jbPrintMessage("shader variant %08x%08x%08x%08x: %s failed, nothing to fall back to\n", key.w[3], key.w[2],
                       key.w[1], key.w[0], FailureName(failure.code));
        // Unlike in Compile, the failed object is dropped at once, so the jbGetFailed functions do
        // not report this failure.
        Gl().glDeleteObjectARB(failure.object);
        e->kind = 0;
    }
    g_table.compilingVertex = g_table.compilingFragment = nullptr;
}

// Binary search over the key index, with the entry itself consulted at the end. Returns null for
// an unknown key, for one still pending and for an entry of kind 0. With build set, an entry
// marked for first use is built before the result is decided, so a failed build gives null as
// well.
const jbShaderEntry* FindCompiledShader(const jbShaderKey& key, bool build)
{
    const int32_t c = g_table.compiled;
    // With nothing compiled, slot 0 may be a pending entry or not exist, and must not be compared.
    if (c < 1) {
        return nullptr;
    }
    // The key, if present, lies in lo .. hi-1. With 5 keys the first probe is slot 2: a key at or
    // after it leaves 2 .. 4, a smaller one leaves 0 .. 1. A key below slot 0 ends with lo at 0
    // and fails the equality test.
    int32_t lo = 0, hi = c;
    while (lo + 1 < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (jbCompareShaderKeys(&g_table.keys[mid], &key) <= 0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    jbShaderEntry* e = SameKey(g_table.entries[lo].key, key) ? &g_table.entries[lo] : nullptr;
    if (e != nullptr && build && e->kind == kJbShaderAtFirstUse) {
        BuildAtFirstUse(e);
    }
    return e != nullptr && e->kind != 0 ? e : nullptr;
}

int32_t CompiledShaderCount() { return g_table.compiled; }
const jbShaderKey& DefaultShaderKey() { return g_table.defaultKey; }
const jbShaderKey& ScreenShaderKey() { return g_table.screenKey; }

} // namespace jbimpl

// ---- set-up and teardown ---------------------------------------------------------------------------

int32_t jbShaderTableMemorySize(int32_t n) { return n * kEntryBytes; }

void jbDefaultShaderProfile(jbShaderProfile* p)
{
    *p = jbShaderProfile{};
    p->halfFloat = 1;
}

const jbShaderProfile* jbGetShaderProfile() { return &g_table.profile; }

// Takes over the caller's block without owning it and queues the built-in variants. The counts are
// reset without any GL call, so programs of an earlier table have to be released through
// jbDeleteShaderPrograms beforehand. Kept sources and the two build switches carry over.
void jbInitShaderTable(const jbShaderProfile* profile, void* block, int32_t n)
{
    g_table.profile = *profile;
    if (g_table.profile.maxUserUniform > kJbMaxUserUniforms) {
        g_table.profile.maxUserUniform = kJbMaxUserUniforms;
    }
    // Without a block or with n below 1 the capacity is 0, and each request then returns -1 before
    // an entry is touched.
    g_table.capacity = block && n > 0 ? n : 0;
    g_table.compiled = g_table.total = 0;
    g_table.keys = static_cast<jbShaderKey*>(block);
    g_table.entries = block ? reinterpret_cast<jbShaderEntry*>(static_cast<char*>(block) + 16 * n) : nullptr;
    jbimpl::ForgetCurrentShader();
    jbRegisterBuiltinShaders();
}

void jbRegisterBuiltinShaders()
{
    jbShaderOptions o;
    jbDefaultShaderOptions(&o);
    // The key is recorded whether or not the request below finds room, so the key alone does not
    // show that the variant exists.
    g_table.defaultKey = jbMakeShaderKey(&o);
    jbRequestShader(&o);
    o.texBase = 1;
    g_table.screenKey = jbMakeShaderKey(&o);
    jbRequestShader(&o);
    jbRequestSimpleShaderUnlit(0);
    jbRequestSimpleShaderUnlit(1);
    // For lighting 0 the first two requests equal the two unlit ones above and just find the
    // existing entries; the others bring in the second coordinate mode and lighting.
    for (int32_t lighting = 0; lighting <= 1; ++lighting) {
        jbRequestSimpleShader(lighting, 0, 0);
        jbRequestSimpleShader(lighting, 1, 0);
        jbRequestSimpleShader(lighting, 1, 1);
    }
}

// Drops the pending requests by cutting the table back to its compiled part. The built-in variants
// are requested again because they may have been among those dropped; ones already compiled are
// not duplicated.
void jbResetPendingShaders()
{
    g_table.total = g_table.compiled;
    jbRegisterBuiltinShaders();
}

void jbSetShaderAutoRequest(int32_t on) { g_table.autoRequest = on != 0; }
void jbSetShaderBuildAtFirstUse(int32_t on) { g_table.buildAtFirstUse = on != 0; }
int32_t jbGetShaderBuildAtFirstUse() { return g_table.buildAtFirstUse ? 1 : 0; }
int32_t jbGetShaderAutoRequest() { return g_table.autoRequest; }

// Deletes the GL objects while keeping the requests: total is unchanged and compiled drops to 0,
// so the formerly compiled variants become pending and the next compile call can build them again.
// The kept failed object goes too.
void jbDeleteShaderPrograms()
{
    ForgetFailure();
    for (int32_t i = 0; i < g_table.compiled; ++i) {
        jbShaderEntry& e = g_table.entries[i];
        // Shared handles are deleted by the first entry that holds them.
        bool seenProgram = false, seenVertex = false, seenFragment = false;
        // If entries 1 and 4 share program 7, entry 1 deletes it; entry 4 finds the 7 in entry 1
        // and skips it. Zero handles are excluded from the comparison, as they name no object.
        for (int32_t j = 0; j < i; ++j) {
            const jbShaderEntry& p = g_table.entries[j];
            seenProgram = seenProgram || (e.program && p.program == e.program);
            seenVertex = seenVertex || (e.vertexProgram && p.vertexProgram == e.vertexProgram);
            seenFragment = seenFragment || (e.fragmentProgram && p.fragmentProgram == e.fragmentProgram);
        }
        if (e.program && !seenProgram) {
            Gl().glDeleteObjectARB(e.program);
        }
        if (e.vertexProgram && !seenVertex) {
            Gl().glDeleteProgramsARB(1, &e.vertexProgram);
        }
        if (e.fragmentProgram && !seenFragment) {
            Gl().glDeleteProgramsARB(1, &e.fragmentProgram);
        }
    }
    // Only now clear the handles: the dedupe above reads the earlier entries' values.
    for (int32_t i = 0; i < g_table.compiled; ++i) {
        jbShaderEntry& e = g_table.entries[i];
        e.program = e.vertexProgram = e.fragmentProgram = 0;
        e.kind = 0;
    }
    g_table.compiled = 0;
    jbimpl::ForgetCurrentShader();
}

// ---- requests --------------------------------------------------------------------------------------

int32_t jbRequestShader(const jbShaderOptions* o) { return Request(jbMakeShaderKey(o)); }

int32_t jbRequestShaderKey(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3)
{
    return Request(jbShaderKey{{w0, w1, w2, w3}});
}

// Mode 1 selects coordinate setting -1, any other mode 0. The mode matters just for a textured
// variant.
void jbRequestSimpleShader(int32_t lighting, int32_t textured, int32_t mode)
{
    jbShaderOptions o;
    SimpleOptions(&o, lighting, textured, mode == 1 ? -1 : 0);
    jbRequestShader(&o);
}

void jbRequestSimpleShaderUnlit(int32_t textured)
{
    jbShaderOptions o;
    SimpleOptions(&o, 0, textured, 0);
    jbRequestShader(&o);
}

// Requests one variant per draw entry; entries with equal keys share one. Returns the size of the
// whole table, including variants requested earlier, or -1 at the first entry that fails. Requests
// made before that point stay in the table.
int32_t jbRequestModelShaders(const jbModel* model, uint32_t low, uint32_t high)
{
    for (int32_t g = 0; g < model->drawGroupCount; ++g) {
        const jbDrawGroup& group = model->drawGroups[g];
        for (int32_t i = 0; i < group.entryCount; ++i) {
            const jbDrawEntry& e = group.entries[i];
            // Checked before the arrays are indexed, since both numbers come from the model data.
            if (e.material < 0 || e.material >= model->materialCount || e.mesh < 0 || e.mesh >= model->meshCount) {
                jbPrintMessage("shader variants: draw entry %d of group %d names material %d, mesh %d outside the "
                               "model's tables\n",
                               i, g, e.material, e.mesh);
                jbReportError(3, 6);
                return -1;
            }
            jbShaderOptions o;
            if (jbShaderOptionsFromMaterial(&o, &model->materials[e.material], &model->meshes[e.mesh], low, high) < 0 ||
                jbRequestShader(&o) < 0) {
                return -1;
            }
        }
    }
    return g_table.total;
}

// ---- queries ---------------------------------------------------------------------------------------

int32_t jbShaderEntryCount() { return g_table.total; }
int32_t jbPendingShaderCount() { return g_table.total - g_table.compiled; }

int32_t jbGetShaderCounts(int32_t* compiled, int32_t* total)
{
    *compiled = g_table.compiled;
    *total = g_table.total;
    return g_table.total - g_table.compiled;
}

// Returns the number of pending variants; when it is 0, the options are left unwritten and must
// not be read.
int32_t jbGetNextPendingShader(jbShaderOptions* o)
{
    const int32_t pending = g_table.total - g_table.compiled;
    if (pending > 0) {
        jbGetShaderOptions(o, g_table.compiled);
    }
    return pending;
}

void jbGetShaderOptions(jbShaderOptions* o, int32_t i)
{
    // An index out of range yields the default options instead of an error, so the output is
    // filled in either case.
    if (i < 0 || i >= g_table.total) {
        jbDefaultShaderOptions(o);
        return;
    }
    const uint32_t* k = g_table.entries[i].key;
    jbUnpackShaderKey(o, k[0], k[1], k[2], k[3]);
}

// Covers pending entries as well as compiled ones. The pointer leads into the table, where a later
// build can move another variant into the same place.
const jbShaderEntry* jbGetShaderEntry(int32_t i) { return i >= 0 && i < g_table.total ? &g_table.entries[i] : nullptr; }

const jbShaderEntry* jbFindShaderKey(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3)
{
    return jbimpl::FindCompiledShader(jbShaderKey{{w0, w1, w2, w3}});
}

// Fills the index slots behind the compiled keys, which the binary search does not read. The
// result points at slot 0, so the pending keys begin at the compiled count. Inserting a compiled
// key overwrites the slot after the sorted part, so call this again after a build.
const jbShaderKey* jbPendingShaderKeys()
{
    for (int32_t i = g_table.compiled; i < g_table.total; ++i) {
        g_table.keys[i] = KeyOf(g_table.entries[i]);
    }
    return g_table.keys;
}

// Set just while a build runs, null otherwise. The text starts with the preamble and continues
// into the body.
const char* jbGetCompilingVertexText() { return g_table.compilingVertex; }
const char* jbGetCompilingFragmentText() { return g_table.compilingFragment; }
uint32_t jbGetFailedVertexShader() { return g_table.failure.code == -1 ? g_table.failure.object : 0; }
uint32_t jbGetFailedFragmentShader() { return g_table.failure.code == -2 ? g_table.failure.object : 0; }
uint32_t jbGetFailedShaderProgram() { return g_table.failure.code == -3 ? g_table.failure.object : 0; }

// ---- building --------------------------------------------------------------------------------------

int32_t jbShaderSourceBufferSize(int32_t vertexLength, int32_t fragmentLength)
{
    // Two preamble areas of 3000 bytes plus a zero byte for each text: lengths 10 and 20 give
    // 6032.
    return vertexLength + fragmentLength + 2 * static_cast<int32_t>(kJbPreambleSize) + 2;
}

// The texts are copied into buffer, but the buffer itself is kept by pointer and written again for
// each variant's preamble. It must stay valid until jbClearShaderSources or until other sources
// are set. Invalid arguments leave earlier sources in place.
void jbSetShaderSources(char* buffer, const char* vertex, const char* fragment, int32_t vertexLength,
                        int32_t fragmentLength)
{
    if (!buffer || !vertex || !fragment || vertexLength < 0 || fragmentLength < 0) {
        return;
    }
    g_table.sources = LayOut(buffer, vertex, vertexLength, fragment, fragmentLength);
    g_table.haveSources = true;
}

// Forgets the places without freeing the buffer, which stays the caller's. Variants still waiting
// for their first use can then no longer be built and turn to kind 0 when looked up.
void jbClearShaderSources()
{
    g_table.haveSources = false;
    g_table.sources = Sources{};
}

int jbHasShaderSources() { return g_table.haveSources ? 1 : 0; }

int jbCompilePendingShaders(char* buffer, const char* vertex, int32_t vertexLength, const char* fragment,
                            int32_t fragmentLength)
{
    return Compile(buffer, vertex, vertexLength, fragment, fragmentLength, false);
}

int jbCompileNextPendingShader(char* buffer, const char* vertex, int32_t vertexLength, const char* fragment,
                               int32_t fragmentLength)
{
    return Compile(buffer, vertex, vertexLength, fragment, fragmentLength, true);
}

// Records a program under the key of the options, adding the variant if it is unknown, and takes
// over its handles. A pending entry moves into the sorted part; a compiled one is replaced in
// place. When the variant is new and the table is full, nothing is recorded and the handles remain
// with the caller.
void jbSetShaderProgram(const jbShaderProgramDesc* desc, const jbShaderOptions* o)
{
    const jbShaderKey key = jbMakeShaderKey(o);
    int32_t found = -1;
    // Pending entries are searched first, from the front, so the variant Compile is working on is
    // found at the first step.
    for (int32_t i = g_table.compiled; i < g_table.total && found < 0; ++i) {
        found = SameKey(g_table.entries[i].key, key) ? i : -1;
    }
    for (int32_t i = 0; i < g_table.compiled && found < 0; ++i) {
        found = SameKey(g_table.entries[i].key, key) ? i : -1;
    }
    if (found < 0 && (found = Request(key)) < 0) {
        return;
    }
    jbimpl::ForgetCurrentShader();

    jbShaderEntry* e;
    if (found >= g_table.compiled) {
        // Into the compiled part, keeping it sorted; the first pending entry takes the found one's place.
        int32_t j = g_table.compiled;
        if (found != j) {
            g_table.entries[found] = g_table.entries[j];
        }
        // An insertion step that moves entries and keys together, because slot i of the index must
        // describe entry i. With compiled keys 10, 20, 40 and the new key 30, the 40 moves to slot
        // 3 and 30 goes into slot 2.
        while (j > 0 && jbCompareShaderKeys(&g_table.keys[j - 1], &key) >= 0) {
            g_table.entries[j] = g_table.entries[j - 1];
            g_table.keys[j] = g_table.keys[j - 1];
            --j;
        }
        g_table.keys[j] = key;
        e = &g_table.entries[j];
        *e = jbShaderEntry{};
        std::memcpy(e->key, key.w, sizeof e->key);
        ++g_table.compiled;
    } else {
        e = &g_table.entries[found];
        // The old handles must be released before they are cleared below, while the entry still
        // shows its old kind.
        DeleteHandles(e);
    }

    e->program = e->vertexProgram = e->fragmentProgram = 0;
    // GL ignores uniform writes to location -1, so slots without a location do no harm.
    for (int32_t& loc : e->uniforms) {
        loc = -1;
    }
    switch (desc->kind) {
    case 2:
        e->kind = 2;
        e->vertexProgram = desc->vertexProgram;
        e->fragmentProgram = desc->fragmentProgram;
        break;
    case kJbShaderAtFirstUse: e->kind = kJbShaderAtFirstUse; break;
    case 1:
        e->kind = 1;
        e->program = desc->program;
        // Locations are fixed by the link, so one query per program is enough. Names the variant
        // does not use come back as -1. An entry sharing a reduced variant's program gets its own
        // copy of the locations.
        for (int i = 0; i < kJbShaderUniforms; ++i) {
            e->uniforms[i] = Gl().glGetUniformLocationARB(desc->program, kUniformNames[i]);
        }
        break;
    default: e->kind = 0; break;
    }
}

// Call this on a program before linking it: a binding made later has no effect until the next
// link. Fixed numbers let the same vertex arrays serve each variant built here.
void jbBindShaderAttribLocations(uint32_t program)
{
    Gl().glBindAttribLocationARB(program, kJbAttribTangent, "jbglaTangent");
    Gl().glBindAttribLocationARB(program, kJbAttribBinormal, "jbglaBinormal");
    Gl().glBindAttribLocationARB(program, kJbAttribMtxIdx, "jbglaMtxIdx");
    Gl().glBindAttribLocationARB(program, kJbAttribWeight, "jbglaWeight");
}
