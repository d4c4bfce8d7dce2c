#pragma once

#include "util/network/network_export.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

namespace vaj {

using FormItems = QVector<QPair<QString, QString>>;

// The body of an "application/x-www-form-urlencoded" post. Every byte but the unreserved ones is
// percent-encoded, so a form decoder gets each value back exactly ("+" travels as %2B, not as a
// space).
VAJ_NETWORK_EXPORT QByteArray encodeForm(const FormItems& items);

// The value of an "Authorization" header with HTTP Basic credentials. Sent up front: the servers
// never challenge, so credentials in the URL would never be sent.
VAJ_NETWORK_EXPORT QByteArray basicAuthorization(const QString& user, const QString& password);

} // namespace vaj
