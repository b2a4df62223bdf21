// The lists a window keeps of its named controls and grids (and a grid of its check cells): items chained through
// their own next pointer, first to last in the order they joined. The list owns none of its items.
#ifndef VELTRIX_WIDGETS_AI_OWNERLIST_H
#define VELTRIX_WIDGETS_AI_OWNERLIST_H

template <class T> void aiOwnerListAppend(T*& first, T*& last, T* item, T* T::*next) {
    item->*next = nullptr;
    if (last)
        last->*next = item;
    else
        first = item;
    last = item;
}

// Unlinks the item; nothing when it is not in the list.
template <class T> void aiOwnerListRemove(T*& first, T*& last, T* item, T* T::*next) {
    T* previous = nullptr;
    for (T* t = first; t; previous = t, t = t->*next) {
        if (t != item)
            continue;
        if (previous)
            previous->*next = t->*next;
        else
            first = t->*next;
        if (last == t)
            last = previous;
        t->*next = nullptr;
        return;
    }
}

// Empties the list; detach(item) runs on every item, after which its next pointer is cleared.
template <class T, class Detach> void aiOwnerListRelease(T*& first, T*& last, T* T::*next, Detach detach) {
    T* item = first;
    while (item) {
        T* following = item->*next;
        detach(item);
        item->*next = nullptr;
        item = following;
    }
    first = last = nullptr;
}

#endif
