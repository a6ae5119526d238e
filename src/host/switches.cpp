// switches.cpp -- the environment's switches: one reader for every WZ_* variable a program takes
#include "host/switches.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The field's rule in words, for the refusal.
std::string Rule(const SwitchField& f)
{
    if (f.words != nullptr) {
        std::string list = f.words;
        for (size_t at = 0; (at = list.find('|', at)) != std::string::npos; at += 4) {
            list.replace(at, 1, " or ");
        }
        return "not " + list;
    }
    if (f.low > f.high) {
        return "empty";
    }
    return "not a whole number in " + std::to_string(f.low) + " to " + std::to_string(f.high);
}

bool Field(const SwitchField& f, const std::string& text, int64_t* out)
{
    if (f.words != nullptr) {
        int64_t index = 0;
        for (const char* w = f.words;; ++index) {
            const char* bar = strchr(w, '|');
            const size_t n = bar != nullptr ? size_t(bar - w) : strlen(w);
            if (text.size() == n && text.compare(0, n, w, n) == 0) {
                *out = index;
                return true;
            }
            if (bar == nullptr) {
                return false;
            }
            w = bar + 1;
        }
    }
    if (f.low > f.high) {
        return !text.empty();
    }
    return Switch_Whole(text.c_str(), f.low, f.high, out);
}

} // namespace

bool Switch_Whole(const char* text, int64_t low, int64_t high, int64_t* out)
{
    if (text == nullptr || !((*text >= '0' && *text <= '9') || (text[0] == '-' && text[1] >= '0' && text[1] <= '9'))) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long long v = strtoll(text, &end, 10);
    if (*end != '\0' || errno != 0 || v < low || v > high) {
        return false;
    }
    *out = int64_t(v);
    return true;
}

bool Switch_Parse(const SwitchForm& form, const char* text, SwitchValue* out, std::string* why)
{
    const std::string all = text != nullptr ? text : "";
    const size_t cut = form.separator != 0 ? all.find(form.separator) : std::string::npos;
    const int count = form.separator != 0 ? 2 : 1;
    if (count == 2 && cut == std::string::npos) {
        *why = std::string("no '") + form.separator + "' between its two parts";
        return false;
    }
    SwitchValue v;
    v.text[0] = all.substr(0, cut);
    v.text[1] = count == 2 ? all.substr(cut + 1) : "";
    for (int k = 0; k < count; ++k) {
        if (!Field(form.fields[k], v.text[k], &v.number[k])) {
            *why = (count == 2 ? std::string(k == 0 ? "its first part " : "its second part ") : std::string()) + "\"" +
                   v.text[k] + "\": " + Rule(form.fields[k]);
            return false;
        }
    }
    *out = v;
    return true;
}

bool Switch_Read(const SwitchForm& form, SwitchValue* out)
{
    const char* text = getenv(form.name);
    if (text == nullptr || *text == '\0') {
        return false;
    }
    std::string why;
    if (!Switch_Parse(form, text, out, &why)) {
        fprintf(stderr, "%s: %s=\"%s\" refused (%s); %s\n", program_invocation_short_name, form.name, text, why.c_str(),
                form.instead);
        return false;
    }
    return true;
}
