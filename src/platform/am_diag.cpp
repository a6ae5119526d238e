// am_diag.cpp -- the platform modules' diagnostic output (standard error, above level 0)
#include "platform/internal/am_diag.h"

#include <cstdarg>
#include <cstdio>

void amDiagPrint(const AmDiag& diag, int need, const char* fmt, ...)
{
    if (diag.level < need) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    fputc('\n', stderr);
}
