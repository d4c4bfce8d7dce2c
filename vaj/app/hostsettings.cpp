/*
 * Reads the host's settings from the roaming settings named after the application, each key with a
 * built-in fallback used when it is absent.
 */
#include "vaj/app/hostsettings.h"

#include "vaj/host/roamingsettings.h"

#include <QCoreApplication>

namespace vaj::internal {

namespace {

QVariant hostSetting(const QString& key, const QString& fallback)
{
    // Opens the settings again for each lookup rather than keeping them open.
    const auto settings = detail::openRoamingSettings(QCoreApplication::applicationName());
    return settings->value(key, fallback);
}

} // namespace

QUrl updateServerAddress()
{
    return QUrl(
        hostSetting(QStringLiteral("updateCheck/server"), QStringLiteral("https://updates.vaj.example"))
            .toString());
}

QString crashUploadEndpoint()
{
    return hostSetting(
        QStringLiteral("crashReports/uploadUrl"), QStringLiteral("https://crashes.vaj.example/crashrpt.php"))
        .toString();
}

QString caCertificatesFile()
{
    // A null fallback, so an unset key gives an empty string.
    return hostSetting(QStringLiteral("network/caCertificates"), QString()).toString();
}

} // namespace vaj::internal
