// vqlist.h -- doubly linked lists with a head pointer, as the framework keeps them: the input
// servers' newest-first client lists (m_pNext, m_pPrev), the heap's block lists, the movie work lists
#pragma once

#include "host/log/invariant.h"

// Takes `node` out of its list; `Next` and `Prev` name its link members.
template <auto Next, auto Prev, class T>
void VqListUnlinkBy(T*& head, T* node)
{
    // A node without a predecessor is the head; any other such node is not in this list, and
    // taking it out would cut the list off at its head.
    WZ_INVARIANT(node->*Prev != nullptr || head == node, "unlinking a node that is not in this list");
    if (node->*Prev) {
        (node->*Prev)->*Next = node->*Next;
    } else if (head == node) {
        head = node->*Next;
    } else {
        return;
    }
    if (node->*Next) {
        (node->*Next)->*Prev = node->*Prev;
    }
    node->*Next = nullptr;
    node->*Prev = nullptr;
}

template <class T>
void VqListPushFront(T*& head, T* node)
{
    node->m_pPrev = nullptr;
    node->m_pNext = head;
    if (head) {
        head->m_pPrev = node;
    }
    head = node;
}

template <class T>
void VqListUnlink(T*& head, T* node)
{
    VqListUnlinkBy<&T::m_pNext, &T::m_pPrev>(head, node);
}
