// vqlist.h -- the newest-first client lists of the input servers (m_pNext, m_pPrev, a head pointer)
#pragma once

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
    if (node->m_pPrev) {
        node->m_pPrev->m_pNext = node->m_pNext;
    } else {
        head = node->m_pNext;
    }
    if (node->m_pNext) {
        node->m_pNext->m_pPrev = node->m_pPrev;
    }
    node->m_pNext = node->m_pPrev = nullptr;
}
