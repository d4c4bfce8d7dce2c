/*
 * Marks the library's symbols as exported while it is built, and as imported for code that uses
 * it.
 */
#pragma once

#include <QtGlobal>

#if defined(VAJ_UIUTIL_LIBRARY)
#define VAJ_UIUTIL_EXPORT Q_DECL_EXPORT
#else
#define VAJ_UIUTIL_EXPORT Q_DECL_IMPORT
#endif
