#pragma once

#include "util/result/result.h"

#include <QString>

namespace vaj::internal {

// Adds the certificates of a PEM file to the authorities that QSslConfiguration's default
// configuration trusts, beside the system's; every connection made afterwards accepts servers
// they sign (a test server's CA, a company's own). Certificate checks stay on. Gives the number
// added, or why the file cannot be read or holds no certificate.
util::Result<int> addTrustedCertificates(const QString& pemFile);

} // namespace vaj::internal
