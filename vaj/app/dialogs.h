#pragma once

#include <QGuiApplication>
#include <QString>

namespace vaj::internal {

// A modal box needs someone to answer it; the offscreen and minimal platforms have no one.
inline bool canShowDialogs()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace vaj::internal
