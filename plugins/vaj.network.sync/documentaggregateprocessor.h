#pragma once

#include "modelaggregateprocessor.h"

#include <QPair>
#include <QVector>

namespace vaj::model {
class Document;
}

namespace vaj::network::sync {

// Applies document aggregates. Files are not fetched here: the processor announces which file
// blob and which extracted-text blob a document needs, once its rows are committed.
class DocumentAggregateProcessor : public ModelAggregateProcessor
{
    Q_OBJECT

public:
    explicit DocumentAggregateProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QString domain() const override { return QStringLiteral("document"); }
    bool process(const QJsonObject& aggregate) override;

    // "document.flag/blue" gives the flag blue; a value without "/" is logged and gives none.
    QVariant flagFromFact(const QJsonValue& value) const;
    // The digest that names a file's blob; a file that cannot be read counts as empty.
    static QString fileHash(const QString& path);
    // Whether a server's file extension may name a file: 1 to 16 letters or digits.
    static bool isSafeFileExtension(const QString& extension);

Q_SIGNALS:
    void newDocumentBlob(qulonglong documentId, QString hash);
    void newContentBlob(qulonglong documentId, QString hash);

protected:
    FactMappings buildFactMappings() override;
    model::ModelType modelType() const override { return model::ModelType::Document; }
    bool createsOverDeletedLink() const override { return true; }
    bool createRow(const QJsonObject& aggregate, qulonglong& id) override;
    bool updateRow(qulonglong id, const QJsonObject& aggregate) override;
    void beginAttempt() override;
    void committed() override;
    bool adoptedRow(qulonglong id, const QJsonObject& aggregate) override;

private:
    // The hash and extension name files and URL paths later: only safe ones are taken.
    bool hasSafeFileFacts(const QMap<QString, QVariant>& facts, const QJsonObject& aggregate);
    void processContentBlob(qulonglong documentId, const QString& versionHash, const QJsonObject& aggregate);

    // The hash of a document's local file, read before the write when the row holds none.
    struct LocalFileHash
    {
        qulonglong documentId = 0;
        QString hash;
    };
    LocalFileHash hashLocalFile(const QJsonObject& aggregate);
    // The stored hash of the document's file, else that of the local file.
    QString currentFileHash(const model::Document& document) const;
    // The server's version is the one this device last sent or took, while the row has moved on.
    bool isOlderThanLocal(const model::Document& document, const QMap<QString, QVariant>& changes) const;
    // Before a folder document's row takes a version whose file is still to come down.
    void recordAwaitedVersion(const model::Document& document, const QString& version);

    using BlobNotice = QPair<qulonglong, QString>;
    QVector<BlobNotice> m_documentBlobs;
    QVector<BlobNotice> m_contentBlobs;
    LocalFileHash m_localFileHash;
};

} // namespace vaj::network::sync
