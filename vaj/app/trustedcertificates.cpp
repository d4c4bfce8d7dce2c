/*
 * Reads a PEM file, drops the certificates that failed to parse, and appends the rest to the CA
 * list of Qt's default SSL configuration, which connections made afterwards start from.
 */
#include "vaj/app/trustedcertificates.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <algorithm>

namespace vaj::internal {

util::Result<int> addTrustedCertificates(const QString& pemFile)
{
    QFile file(pemFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return util::failure(
            QStringLiteral("Cannot read the certificates file %1: %2").arg(pemFile, file.errorString()));
    }
    QList<QSslCertificate> certificates = QSslCertificate::fromDevice(&file, QSsl::Pem);
    // Blocks that fail to parse come back as null certificates; removing them before the check
    // means a file holding only broken blocks counts as holding no certificate.
    certificates.erase(std::remove_if(certificates.begin(), certificates.end(),
                           [](const QSslCertificate& certificate) { return certificate.isNull(); }),
        certificates.end());
    if (certificates.isEmpty()) {
        return util::failure(QStringLiteral("No certificate in %1").arg(pemFile));
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The current list is appended to, not replaced, so the system's authorities and any earlier
    // additions stay trusted.
    configuration.setCaCertificates(configuration.caCertificates() + certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    // The count is of the certificates just read, not of the whole trusted list.
    return certificates.size();
}

} // namespace vaj::internal
