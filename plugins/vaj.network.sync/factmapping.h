#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <functional>

namespace vaj::network::sync {

// Turns the JSON value of one fact into the value of a model property.
using FactConverter = std::function<QVariant(const QJsonValue&)>;

// How one fact of an aggregate becomes one property of a model record.
struct FactMapping
{
    QString propertyName;
    // Empty: jsonValueToVariant.
    FactConverter converter;
};

// Fact name ("document/name") to its mapping.
using FactMappings = QHash<QString, FactMapping>;

// A boolean gives a bool, a number a double, a string a QString; anything else an invalid value.
QVariant jsonValueToVariant(const QJsonValue& value);
// Milliseconds since 1970 UTC (truncated; anything but a number counts as 0) as a QDateTime.
QVariant msecsToDateTime(const QJsonValue& value);
// The text after the first "/", or the whole text without one ("document.type/invoice" gives
// "invoice"); anything but a string counts as empty.
QVariant textAfterSlash(const QJsonValue& value);
// A number as an int, truncated toward zero; anything else, or a number beyond int, is invalid.
QVariant numberToInt(const QJsonValue& value);
// true gives the current UTC time, anything else a null QDateTime (out of the trash).
QVariant trashedToDateTime(const QJsonValue& value);

} // namespace vaj::network::sync
