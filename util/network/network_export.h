/*
 * Marks the network library's functions exported when building it, imported otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(VAJ_NETWORK_LIBRARY)
#define VAJ_NETWORK_EXPORT Q_DECL_EXPORT
#else
#define VAJ_NETWORK_EXPORT Q_DECL_IMPORT
#endif
