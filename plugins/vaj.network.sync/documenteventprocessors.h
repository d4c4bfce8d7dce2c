#pragma once

#include "blobuploader.h"
#include "documentpropertymapper.h"
#include "historyeventprocessor.h"
#include "signeduuidmanager.h"

#include <QObject>

namespace vaj::network::sync {

// "document/create": a "document/create" command with the document's facts, sent once its file
// is on the server, under a new signed id. An event whose file is not a local one is unsendable.
class DocumentCreateEventProcessor : public DocumentPropertyMapper, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "document/create")
    Q_CLASSINFO("graphCommand", "false")

public:
    explicit DocumentCreateEventProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;
    void commandAccepted(const QJsonObject&) override { updateLastUploadedBlob(); }

private:
    SignedUuidManager* const m_signedUuidManager;
    BlobUploader* const m_blobUploader;
};

// "document/update": the changed facts as "fact/assert" on the document's aggregate.
class DocumentUpdateEventProcessor : public DocumentPropertyMapper, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "document/update")
    Q_CLASSINFO("graphCommand", "false")

public:
    explicit DocumentUpdateEventProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;
};

// "document/updateBlob": "document.content/store" with the new version's hash, sent once the
// file is on the server; bare when the file has changed again or the server holds the version.
class DocumentBlobUpdateEventProcessor : public DocumentPropertyMapper, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "document/updateBlob")
    Q_CLASSINFO("graphCommand", "false")

public:
    explicit DocumentBlobUpdateEventProcessor(
        const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;
    void commandAccepted(const QJsonObject&) override { updateLastUploadedBlob(); }

private:
    BlobUploader* const m_blobUploader;
};

// "document/delete" on the document's aggregate.
class DocumentDeleteEventProcessor : public QObject, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "document/delete")
    Q_CLASSINFO("graphCommand", "false")

public:
    explicit DocumentDeleteEventProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

private:
    model::DomainModel* const m_domainModel;
    const core::logging::LoggerPtr m_logger;
};

// "company/create": a new company aggregate with its name and display name.
class CompanyCreateEventProcessor : public QObject, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "company/create")
    Q_CLASSINFO("graphCommand", "false")

public:
    explicit CompanyCreateEventProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

private:
    const core::logging::LoggerPtr m_logger;
    SignedUuidManager* const m_signedUuidManager;
};

} // namespace vaj::network::sync
