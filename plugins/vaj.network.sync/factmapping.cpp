/*
 * Converters from a fact's JSON value to a model property value; each turns wrongly typed or
 * out-of-range input into a fallback instead of failing.
 */
#include "factmapping.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace vaj::network::sync {

QVariant jsonValueToVariant(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    default:
        return QVariant();
    }
}

QVariant msecsToDateTime(const QJsonValue& value)
{
    // For example 1500.9 truncates to 1500, one and a half seconds after the epoch; ±9.2e18 stays
    // just inside qint64's range of about ±9.22e18.
    double msecs = std::trunc(value.toDouble(0));
    // Beyond qint64 the conversion would be undefined; no server date lies there.
    if (!std::isfinite(msecs) || std::fabs(msecs) >= 9.2e18)
        msecs = 0;
    return QDateTime::fromMSecsSinceEpoch(qint64(msecs), Qt::UTC);
}

QVariant textAfterSlash(const QJsonValue& value)
{
    const QString text = value.toString();
    const int slash = text.indexOf(QLatin1Char('/'));
    return slash < 0 ? text : text.mid(slash + 1);
}

QVariant numberToInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return QVariant();
    const double number = std::trunc(value.toDouble());
    // The negated range test also rejects NaN, whose comparisons are all false; -2.7 truncates to
    // -2 and passes.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return QVariant();
    return int(number);
}

QVariant trashedToDateTime(const QJsonValue& value)
{
    return value.toBool(false) ? QDateTime::currentDateTimeUtc() : QDateTime();
}

} // namespace vaj::network::sync
