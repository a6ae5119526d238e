// invariant.h -- the check of a condition that only a bug in our own code can break
//
//   WZ_INVARIANT(node->m_pPrev != nullptr || head == node, "unlinking a node of another list");
//
// A failed check writes "INVARIANT <file>:<line>: <condition> -- <message>" to the log (and to
// standard error when the log does not write there), then a development build aborts, so the bug
// is seen where it happened. A cabinet build (WZ_CABINET) carries on: the code after the check must
// still keep the data it guards from harm. Bad data from a file, a card, the network or a device
// is not a bug: log it and answer the neutral value instead.
#pragma once

#define WZ_INVARIANT(condition, message)                                                                               \
    ((condition) ? (void)0 : WzInvariantFailed(__FILE__, __LINE__, #condition, message))

// Reports a broken invariant; returns only in a cabinet build.
void WzInvariantFailed(const char* file, int line, const char* condition, const char* message);
