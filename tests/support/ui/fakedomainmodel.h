/*
 * Documents live in a mutex-guarded map, and each load hands out a copy, so callers never hold the
 * stored object. Every write or bind is logged as one line of text that a test reads back through
 * calls(). The line is recorded on the caller's thread, and the work then finishes on a
 * QtConcurrent pool thread, which emits the change signal; receivers on other threads get it
 * queued through auto connections. loadDelayMs and writesSucceed are atomics read without the
 * lock, so a test may change them at any time. OpeningDomainModel adds the ids passed to
 * openDocument.
 */
#pragma once

// A domain model over documents in memory: records every write, answers them on the global pool
// and sends its change signals from there, as the real one does.

#include "model/domainmodelsignals.h"
#include "tests/support/ui/nulldomainmodel.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QtConcurrent>
#include <atomic>

class FakeDomainModel : public vaj::model::DomainModelSignals, public NullDomainModel
{
    Q_OBJECT

public:
    FakeDomainModel()
    {
        vaj::model::registerMetaTypes();
        // Two documents are seeded: id 1 is a red-flagged invoice and id 2 is an unflagged letter.
        addDocument(1, Document::red, QStringLiteral("invoice"));
        addDocument(2, Document::none, QStringLiteral("letter"));
    }

    // A document already stored under id is replaced; the map is guarded, so tests may call this
    // while pool tasks run.
    void addDocument(qulonglong id, Document::Flag flag, const QString& type)
    {
        QMutexLocker lock(&mutex);
        auto document = QSharedPointer<Document>::create();
        document->setId(id);
        document->setFlag(flag);
        document->setType(type);
        stored.insert(id, document);
    }

    // Writes and binds recorded so far, one text each.
    QStringList calls() const
    {
        QMutexLocker lock(&mutex);
        return recorded;
    }
    // This is the very object last passed to updateDocumentAsync, not a copy. Once its pool task
    // has run, it holds the applied changes, even when the write failed.
    QSharedPointer<Document> lastUpdated() const
    {
        QMutexLocker lock(&mutex);
        return updated;
    }
    // Counts every getDocumentById call, including calls for ids that are not stored.
    int loads() const { return loadCount; }

    std::atomic<int> loadDelayMs { 0 };
    std::atomic<bool> writesSucceed { true };

    vaj::model::DomainModelSignals* object() override { return this; }

    QSharedPointer<Document> getDocumentById(qulonglong id) override
    {
        // The count and the delay come before the lock, so a slow load does not block the other
        // calls.
        ++loadCount;
        QThread::msleep(loadDelayMs);
        QMutexLocker lock(&mutex);
        const auto document = stored.value(id);
        // An unknown id gives a null pointer. A known one gives a fresh copy, so the caller's
        // edits reach the store only through a successful update.
        return document ? QSharedPointer<Document>::create(*document) : nullptr;
    }
    QList<QSharedPointer<Person>> getPersonsForDocument(const Document&) override { return {}; }
    QList<QSharedPointer<Company>> getCompaniesForDocument(const Document&) override { return {}; }
    QList<QSharedPointer<Location>> getLocationsForDocument(const Document&) override { return {}; }
    // There is always exactly one label, named after the document: id 2 gives "label of 2".
    QList<QSharedPointer<Label>> getLabelsForDocument(const Document& document) override
    {
        auto label = QSharedPointer<Label>::create();
        label->setName(QStringLiteral("label of %1").arg(document.id()));
        return { label };
    }

    QFuture<bool> updateDocumentAsync(QSharedPointer<Document> document,
        const QMap<QString, QVariant>& changes, const Parameters& parameters) override
    {
        // Only the first change is recorded: changes {flag: 1} with issuer "ui" on document 1 give
        // "update 1 flag=1 ui".
        record(QStringLiteral("update %1 %2=%3 %4")
                   .arg(document->id())
                   .arg(changes.firstKey(), changes.first().toString(), parameters.issuer));
        {
            QMutexLocker lock(&mutex);
            updated = document;
        }
        // Read now, on the caller's thread, so changing writesSucceed after the call does not
        // affect this write.
        const bool succeed = writesSucceed;
        return QtConcurrent::run([this, document, changes, succeed] {
            // As the real one: writes into the object it was given, on this pool thread.
            for (auto it = changes.begin(); it != changes.end(); ++it)
                document->setProperty(qPrintable(it.key()), it.value());
            // A failed write leaves the changes in the caller's object but not in the store, and
            // emits no signal.
            if (!succeed)
                return false;
            {
                QMutexLocker lock(&mutex);
                // A copy is stored, so later edits to the caller's object do not show up in loads.
                stored.insert(document->id(), QSharedPointer<Document>::create(*document));
            }
            emit documentUpdated(document->id());
            return true;
        });
    }

    QFuture<bool> bindPersonToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Person> person, const Parameters&) override
    {
        // Binds record only a text and never touch the stored document.
        return bound(QStringLiteral("bindPerson %1").arg(person->name()), TagType::Person, document->id());
    }
    QFuture<bool> bindCompanyToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Company> company, const Parameters&) override
    {
        return bound(QStringLiteral("bindCompany %1 %2").arg(company->displayName(), company->originId()),
            TagType::Company, document->id());
    }
    QFuture<bool> bindLocationToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Location> location, const Parameters&) override
    {
        return bound(
            QStringLiteral("bindLocation %1").arg(location->name()), TagType::Location, document->id());
    }
    QFuture<bool> bindLabelToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Label> label, const Parameters&) override
    {
        return bound(QStringLiteral("bindLabel %1").arg(label->name()), TagType::Label, document->id());
    }
    QFuture<bool> bindTagToDocumentAsync(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters&) override
    {
        return bound(QStringLiteral("bindTag %1 %2").arg(int(type)).arg(derivedId), type, documentId);
    }
    QFuture<bool> bindTagToDocumentAsync(
        qulonglong documentId, TagType type, const QString& aggregateId, const Parameters&) override
    {
        return bound(QStringLiteral("bindTag %1 %2").arg(int(type)).arg(aggregateId), type, documentId);
    }
    QFuture<bool> unbindTagFromDocumentAsync(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters&) override
    {
        record(QStringLiteral("unbind %1 %2").arg(int(type)).arg(derivedId));
        // Unbinds always succeed and emit, from the pool, the unbinding of derivedId from
        // documentId.
        return QtConcurrent::run([this, documentId, type, derivedId] {
            emit tagUnboundFromDocument(derivedId, type, documentId);
            return true;
        });
    }

private:
    void record(const QString& call)
    {
        QMutexLocker lock(&mutex);
        recorded.append(call);
    }

    // Every bind records its text and then, on a pool thread, reports tag id 42 as bound to
    // documentId, whatever object was passed, and always succeeds.
    QFuture<bool> bound(const QString& call, TagType type, qulonglong documentId)
    {
        record(call);
        return QtConcurrent::run([this, type, documentId] {
            emit tagBoundToDocument(42, type, documentId);
            return true;
        });
    }

    // Mutable so that const readers such as calls() can lock it. It guards stored, recorded and
    // updated; loadCount is atomic instead.
    mutable QMutex mutex;
    QMap<qulonglong, QSharedPointer<Document>> stored;
    QStringList recorded;
    QSharedPointer<Document> updated;
    std::atomic<int> loadCount { 0 };
};

// Also records the documents it was asked to open.
class OpeningDomainModel : public FakeDomainModel
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DomainModel)
public:
    bool openDocument(const Document& document) override
    {
        // Every document is accepted, and its id is appended in call order.
        opened.append(document.id());
        return true;
    }
    QList<qulonglong> opened;
};
