/*
 * Holds the table from event property names to server facts and applies it, with converters for
 * dates, document types and flags. The same instance also carries one pending file version from a
 * command's creation to its acceptance. Subclasses call expectUpload when they build a command,
 * onCommandReady when its reply finishes and updateLastUploadedBlob when the server accepts it.
 */
#include "documentpropertymapper.h"

#include "documentfacts.h"
#include "model/document.h"
#include "vaj/core/logging/logstream.h"

#include <QDateTime>
#include <QMetaEnum>
#include <cmath>

namespace vaj::network::sync {

DocumentPropertyMapper::DocumentPropertyMapper(const SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_logger(dependencies.logger)
    , m_domainModel(dependencies.domainModel)
    , m_dbConnectionProvider(dependencies.dbConnectionProvider)
{
    // An empty function, which mapProperties reads as "send the value as it is".
    const auto unchanged = std::function<QJsonValue(const QJsonValue&)>();
    // Because "origin" is in the table it is not traced as unknown, yet this converter means it is
    // never sent.
    const auto never = [](const QJsonValue&) { return QJsonValue(QJsonValue::Undefined); };
    m_facts = {
        { QStringLiteral("author"), { QStringLiteral("document/author"), unchanged } },
        { QStringLiteral("hash"), { ContentFact, unchanged } },
        { QStringLiteral("fileCreated"), { QStringLiteral("document/created"), dateTimeFact } },
        { QStringLiteral("documentDate"), { QStringLiteral("document/date"), dateTimeFact } },
        { QStringLiteral("description"), { QStringLiteral("document/description"), unchanged } },
        { QStringLiteral("importDate"), { QStringLiteral("document/import-date"), dateTimeFact } },
        { QStringLiteral("language"), { QStringLiteral("document/language"), unchanged } },
        { QStringLiteral("name"), { QStringLiteral("document/name"), unchanged } },
        { QStringLiteral("pageCount"), { QStringLiteral("document/number-of-pages"), unchanged } },
        { QStringLiteral("type"), { QStringLiteral("document/type"), documentTypeFact } },
        { QStringLiteral("fileExtension"), { QStringLiteral("file/extension"), unchanged } },
        { QStringLiteral("fileName"), { QStringLiteral("file/name"), unchanged } },
        { QStringLiteral("trashed"), { QStringLiteral("trash/trashed"), unchanged } },
        { QStringLiteral("flag"), { QStringLiteral("document/flag"), flagFact } },
        { QStringLiteral("origin"), { QStringLiteral("document/origin"), never } },
    };
}

void DocumentPropertyMapper::mapProperties(const QJsonObject& changes, QJsonObject& command) const
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const auto fact = m_facts.constFind(it.key());
        if (fact == m_facts.cend()) {
            VAJ_LOG(m_logger, Trace) << "No converter function for document property " << it.key()
                                     << ". Not sending it to the server.";
            continue;
        }
        // A null change is dropped before any conversion.
        if (it.value().isNull())
            continue;
        const QJsonValue value = fact->convert ? fact->convert(it.value()) : it.value();
        // For example, {"pageCount": 3, "origin": "x"} gives "document/number-of-pages": 3 and no
        // origin fact.
        if (!value.isUndefined())
            command.insert(fact->name, value);
    }
}

QJsonValue DocumentPropertyMapper::dateTimeFact(const QJsonValue& value)
{
    // A non-string value reads as empty text, fails to parse and is left out.
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!time.isValid())
        return QJsonValue(QJsonValue::Undefined);
    return double(time.toMSecsSinceEpoch());
}

QJsonValue DocumentPropertyMapper::documentTypeFact(const QJsonValue& value)
{
    QString type = value.toString();
    // Only "unprocessed" is renamed; any other text is appended as it is.
    if (type == QLatin1String("unprocessed"))
        type = QStringLiteral("unknown");
    return QStringLiteral("document.type/%1").arg(type);
}

QJsonValue DocumentPropertyMapper::flagFact(const QJsonValue& value)
{
    // Fractions are cut toward zero: 3.9 gives 3 and -1.5 gives -1.
    const double number = std::trunc(value.toDouble());
    const QMetaEnum flags = QMetaEnum::fromType<model::Document::Flag>();
    // The bound keeps the int conversion in range, and NaN fails the comparison. valueToKey gives
    // null for a value without a flag name. All of these cases end as "none".
    const char* name = std::fabs(number) < 1e9 ? flags.valueToKey(int(number)) : nullptr;
    return QStringLiteral("document.flag/%1").arg(QLatin1String(name ? name : "none"));
}

void DocumentPropertyMapper::expectUpload(qulonglong documentId, const QString& contentKey)
{
    // Clearing the hash keeps one left by an earlier command from being recorded for this
    // document.
    m_pendingDocumentId = documentId;
    m_pendingKey = contentKey;
    m_pendingHash.clear();
}

void DocumentPropertyMapper::onCommandReady(QJsonObject command)
{
    // A command without that key gives an empty hash, which updateLastUploadedBlob skips.
    m_pendingHash = command.value(m_pendingKey).toString();
}

QString DocumentPropertyMapper::lastUploadedHash(qulonglong documentId) const
{
    return m_domainModel ? m_domainModel->getDocumentData(documentId, LastUploadedHashKey) : QString();
}

void DocumentPropertyMapper::updateLastUploadedBlob()
{
    // setDocumentData runs only when a document id, a hash and a model are all present. A failure
    // is logged and not retried.
    if (m_pendingDocumentId != 0 && !m_pendingHash.isEmpty() && m_domainModel
        && !m_domainModel->setDocumentData(m_pendingDocumentId, LastUploadedHashKey, m_pendingHash)) {
        VAJ_LOG(m_logger, Error) << "Could not set last uploaded hash: " << m_pendingDocumentId << " - "
                                 << m_pendingHash;
    }
    // The state is cleared either way, so a later acceptance cannot record the same hash again.
    expectUpload(0, QString());
}

} // namespace vaj::network::sync
