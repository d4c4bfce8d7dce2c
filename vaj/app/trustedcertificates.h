#pragma once

#include <QString>

namespace vaj::internal {

// Adds the certificates of a PEM file to the authorities that QSslConfiguration's default
// configuration trusts, beside the system's; every connection made afterwards accepts servers
// they sign (a test server's CA, a company's own). Certificate checks stay on. Returns the
// number added; 0 with *error when the file cannot be read or holds no certificate.
int addTrustedCertificates(const QString& pemFile, QString* error);

} // namespace vaj::internal
