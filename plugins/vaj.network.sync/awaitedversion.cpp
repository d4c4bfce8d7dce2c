/*
 * Saves an awaited version as compact JSON text for the document data and reads it back. This
 * keeps the version, the local file's hash, size and modification time, and the unsent flag across
 * runs.
 */
#include "awaitedversion.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vaj::network::sync {

QString AwaitedVersion::toText() const
{
    // Size and time are stored as doubles, the only JSON number type. An invalid time is written
    // as -1.
    const QJsonObject object { { QStringLiteral("version"), version }, { QStringLiteral("hash"), local.hash },
        { QStringLiteral("size"), double(local.size) },
        { QStringLiteral("modified"),
            local.modified.isValid() ? double(local.modified.toMSecsSinceEpoch()) : -1.0 },
        { QStringLiteral("unsent"), localUnsent } };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

AwaitedVersion AwaitedVersion::fromText(const QString& text)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    AwaitedVersion awaited;
    awaited.version = object.value(QStringLiteral("version")).toString();
    awaited.local.hash = object.value(QStringLiteral("hash")).toString();
    // A missing or non-numeric size reads back as -1. Text that does not parse gives an empty
    // object, so the version comes back empty, meaning nothing is awaited.
    awaited.local.size = qint64(object.value(QStringLiteral("size")).toDouble(-1));
    awaited.localUnsent = object.value(QStringLiteral("unsent")).toBool();
    // Only a time of 0 or more is restored. The -1 written for an invalid time therefore leaves
    // modified invalid, as it was when saved.
    const qint64 modified = qint64(object.value(QStringLiteral("modified")).toDouble(-1));
    if (modified >= 0)
        awaited.local.modified = QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC);
    return awaited;
}

} // namespace vaj::network::sync
