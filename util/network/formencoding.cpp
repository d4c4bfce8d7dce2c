/*
 * Builds form-encoded request bodies and HTTP Basic authorization header values from plain
 * strings.
 */
#include "util/network/formencoding.h"

#include <QUrl>

namespace vaj {

QByteArray encodeForm(const FormItems& items)
{
    QByteArray body;
    for (const auto& item : items) {
        // A separator goes before every pair but the first, so {(a,1),(b,2)} gives a=1&b=2, and no
        // items give an empty body.
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return body;
}

QByteArray basicAuthorization(const QString& user, const QString& password)
{
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

} // namespace vaj
