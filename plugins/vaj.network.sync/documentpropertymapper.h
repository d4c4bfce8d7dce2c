#pragma once

#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "syncdependencies.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

namespace vaj::network::sync {

// Turns the change data of document events into the facts of a server command, and records
// which file version the server holds once a command that carried one was accepted. Of the
// dependencies it keeps the logger, the domain model and the connection provider; none is owned.
class DocumentPropertyMapper : public QObject
{
    Q_OBJECT

public:
    // How one document property travels: the fact's name and the conversion of its value (none:
    // sent as it is). A conversion giving an undefined value leaves the fact out.
    struct Fact
    {
        QString name;
        std::function<QJsonValue(const QJsonValue&)> convert;
    };

    explicit DocumentPropertyMapper(const SyncDependencies& dependencies, QObject* parent = nullptr);

    core::logging::LoggerPtr logger() const { return m_logger; }
    model::DomainModel* domainModel() const { return m_domainModel; }
    model::DbConnectionProvider* dbConnectionProvider() const { return m_dbConnectionProvider; }

    // Sets the fact of every key of changes the table knows; nulls are skipped, unknown keys
    // traced.
    void mapProperties(const QJsonObject& changes, QJsonObject& command) const;

    // ISO 8601 text to milliseconds since 1970 UTC as a number; anything else is left out.
    static QJsonValue dateTimeFact(const QJsonValue& value);
    // "invoice" gives "document.type/invoice"; "unprocessed" travels as "unknown".
    static QJsonValue documentTypeFact(const QJsonValue& value);
    // 3 gives "document.flag/green"; a number without a flag name gives "document.flag/none".
    static QJsonValue flagFact(const QJsonValue& value);

protected:
    // The coming command may carry a file version of the document under that key; it is recorded
    // as the server's only once the command is accepted.
    void expectUpload(qulonglong documentId, const QString& contentKey);
    // The file version the server holds of the document; empty when none is known.
    QString lastUploadedHash(qulonglong documentId) const;

protected Q_SLOTS:
    // Keeps the file version the finished command carries.
    void onCommandReady(QJsonObject command);
    // Records the pending file version as the one the server holds.
    void updateLastUploadedBlob();

private:
    const core::logging::LoggerPtr m_logger;
    model::DomainModel* const m_domainModel;
    model::DbConnectionProvider* const m_dbConnectionProvider;
    qulonglong m_pendingDocumentId = 0;
    QString m_pendingKey;
    QString m_pendingHash;
    QMap<QString, Fact> m_facts;
};

} // namespace vaj::network::sync
