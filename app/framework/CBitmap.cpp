/*
 * Creates a bitmap compatible with a context and hands the handle to Own; dc must not be null,
 * since it is dereferenced.
 */
#include "CBitmap.h"

#include "CDC.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Own(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
