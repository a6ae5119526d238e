// vqlog.cpp -- the framework's levelled log: prefixes, outputs, level, and small text utilities
#include "host/log/vqlog.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/switches.h"
#include "host/vqobject.h"

namespace {

struct LogSettings {
    uint32_t flags;
    VqLogCallback callback;
    int level;
    void* user;
};
LogSettings g_log = {0, nullptr, 0, nullptr};

const struct {
    int kind;
    const char* text;
} kKindTexts[] = {
    {1, "Memory Allocation"}, {2, "File Open"}, {3, "File Read"}, {4, "File Write"}, {5, nullptr},
};

// Writes one piece of text to every enabled output; the flags are read again after the
// callback, which may change them.
int Emit(const char* text)
{
    int n = 0;
    if (g_log.flags & VQLOG_OUT_STDERR) {
        n = fputs(text, stderr);
    }
    if ((g_log.flags & VQLOG_OUT_CALLBACK) && g_log.callback) {
        g_log.callback(text);
    }
    return n;
}

void EmitPlainPrefix()
{
    char buf[32];
    snprintf(buf, sizeof(buf), "00000000%x/", 0u);
    Emit(buf + strlen(buf) - 9);
}

void EmitKind(int kind)
{
    for (const auto& k : kKindTexts) {
        if (k.text == nullptr) {
            break;
        }
        if (k.kind == kind) {
            Emit(k.text);
            Emit(": ");
            return;
        }
    }
    char buf[32];
    snprintf(buf, sizeof(buf), "Code %d: ", kind);
    Emit(buf);
}

// Sends "00000000(" and then "TAG)/" -- two pieces, as the object prefix always has been.
void EmitObjectPrefix(const VqObject* obj, bool zeros)
{
    char buf[32];
    snprintf(buf, sizeof(buf), "00000000%x(", 0u);
    char tag[8] = {'?', '?', '?', '?', ')', '/', 0, 0};
    if (obj) {
        memcpy(tag, &obj->m_uTag, 4);
    }
    if (zeros) {
        Emit(buf + strlen(buf) - 9);
        Emit(tag);
    } else {
        char one[16];
        snprintf(one, sizeof(one), "(%s", tag);
        Emit(one);
    }
}

// How each entry point writes: the least level it needs, its prefix, whether a kind text
// follows, the message buffer and the closing newline.
enum class Prefix { None, Plain, Object, ObjectPlain };
struct Style {
    int minLevel;
    Prefix prefix;
    bool kind;
    size_t bufSize;
    bool newline;
};
constexpr int kAlways = INT_MIN;
constexpr Style kError = {1, Prefix::Plain, false, 1024, true};
constexpr Style kWarning = {2, Prefix::Plain, false, 1024, true};
constexpr Style kDebug = {3, Prefix::None, false, 1024, true};
constexpr Style kCode = {2, Prefix::Plain, true, 1024, true};
constexpr Style kPrint = {kAlways, Prefix::None, false, 1024, false};
constexpr Style kObject = {kAlways, Prefix::Object, false, 512, true};
constexpr Style kObjectPlain = {kAlways, Prefix::ObjectPlain, false, 512, true};
constexpr Style kObjectCode = {kAlways, Prefix::Object, true, 512, true};

int Write(const Style& style, const VqObject* obj, int kind, const char* fmt, va_list ap)
{
    if (g_log.level < style.minLevel) {
        return 0;
    }
    switch (style.prefix) {
    case Prefix::None: break;
    case Prefix::Plain: EmitPlainPrefix(); break;
    case Prefix::Object: EmitObjectPrefix(obj, true); break;
    case Prefix::ObjectPlain: EmitObjectPrefix(obj, false); break;
    }
    if (style.kind) {
        EmitKind(kind);
    }
    char buf[1024];
    vsnprintf(buf, style.bufSize, fmt, ap);
    int n = Emit(buf);
    if (style.newline) {
        n = Emit("\n");
    }
    return n;
}

} // namespace

int VqLogError(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kError, nullptr, 0, fmt, ap);
    va_end(ap);
    return n;
}

int VqLogWarning(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kWarning, nullptr, 0, fmt, ap);
    va_end(ap);
    return n;
}

int VqLogDebug(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kDebug, nullptr, 0, fmt, ap);
    va_end(ap);
    return n;
}

int VqLogCode(int kind, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kCode, nullptr, kind, fmt, ap);
    va_end(ap);
    return n;
}

int VqPrint(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kPrint, nullptr, 0, fmt, ap);
    va_end(ap);
    return n;
}

int VqPuts(const char* text) { return Emit(text); }

void VqLogWrite(const char* text) { Emit(text); }

int VqLogObject(const VqObject* obj, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kObject, obj, 0, fmt, ap);
    va_end(ap);
    return n;
}

int VqLogObjectPlain(const VqObject* obj, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kObjectPlain, obj, 0, fmt, ap);
    va_end(ap);
    return n;
}

int VqLogObjectCode(const VqObject* obj, int kind, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = Write(kObjectCode, obj, kind, fmt, ap);
    va_end(ap);
    return n;
}

void VqLogInit()
{
    g_log.flags = VQLOG_OUT_STDERR;
    g_log.callback = nullptr;
    g_log.level = 2;
    g_log.user = nullptr;
}

void VqLogFinish() {}

int VqLogSetLevel(int level) { return g_log.level = level; }
int VqLogGetLevel() { return g_log.level; }
uint32_t VqLogSetFlags(uint32_t flags) { return g_log.flags = flags; }
uint32_t VqLogGetFlags() { return g_log.flags; }
VqLogCallback VqLogSetCallback(VqLogCallback fn) { return g_log.callback = fn; }
VqLogCallback VqLogGetCallback() { return g_log.callback; }
void* VqLogSetUserData(void* p) { return g_log.user = p; }
void* VqLogGetUserData() { return g_log.user; }

namespace {

char* Digits(uint32_t u, bool negative, char* buffer, int radix)
{
    char* p = buffer;
    if (negative) {
        *p++ = '-';
    }
    char* first = p;
    do {
        uint32_t d = u % uint32_t(radix);
        *p++ = char(d < 10 ? '0' + d : 'a' + d - 10);
        u /= uint32_t(radix);
    } while (u != 0);
    *p = '\0';
    for (char* q = p - 1; first < q; ++first, --q) {
        char t = *first;
        *first = *q;
        *q = t;
    }
    return buffer;
}

} // namespace

char* VqIntToStr(int32_t value, char* buffer, int radix)
{
    if (radix == 10 && value < 0) {
        return Digits(0u - uint32_t(value), true, buffer, radix);
    }
    return Digits(uint32_t(value), false, buffer, radix);
}

char* VqUIntToStr(uint32_t value, char* buffer, int radix) { return Digits(value, false, buffer, radix); }

int VqStrNCaseCmp(const char* a, const char* b, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        int ca = uint8_t(a[i]);
        int cb = uint8_t(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
        if (ca != cb || ca == 0) {
            return ca - cb;
        }
    }
    return 0;
}

std::string VqLogSafeUrl(const char* url)
{
    if (url == nullptr) {
        return "(null)";
    }
    std::string s = url;
    size_t start = s.find("://");
    start = (start == std::string::npos) ? 0 : start + 3;
    const size_t end = s.find('/', start);
    const size_t at = s.rfind('@', end == std::string::npos ? s.size() : end);
    if (at != std::string::npos && at >= start) {
        s.replace(start, at - start, "***");
    }
    const size_t q = s.find('?');
    if (q != std::string::npos) {
        s.replace(q + 1, std::string::npos, "***");
    }
    return s;
}

float VqIdentityMatrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
float VqIdentityVector[4] = {0, 0, 0, 1};

namespace {
// A log switch: 1 on, 0 or unset off; any other value is named once and taken as off.
bool SwitchOn(const char* name)
{
    const SwitchForm form = {name, 0, {{"0|1"}}, "off"};
    SwitchValue v;
    return Switch_Read(form, &v) && v.number[0] == 1;
}
} // namespace

bool VqTouchLog()
{
    static const bool on = SwitchOn("WZ_TOUCH_LOG");
    return on;
}

bool VqPhaseLog()
{
    static const bool on = SwitchOn("WZ_PHASE_LOG");
    return on;
}
