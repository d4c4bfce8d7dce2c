#pragma once

#include <QString>
#include <QUrl>

namespace vaj::internal {

// The host's own settings live in the roaming settings file named like the application
// ("<config folder>/<organisation>/<application>/<application>.ini"), beside the plug-ins' files.
// Server addresses are configuration, so a build for another server needs no code change.

// "updateCheck/server": the update-information server.
QUrl updateServerAddress();
// "crashReports/uploadUrl": where the user may send a crash report.
QString crashUploadEndpoint();
// "network/caCertificates": a PEM file of further authorities to trust; empty when not set.
QString caCertificatesFile();

} // namespace vaj::internal
