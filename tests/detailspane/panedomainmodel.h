#pragma once

// The recording domain model of the details tests, castable by its service id, with documents
// whose every fact a test sets, and a record of the documents asked to open.

#include "tests/support/ui/fakedomainmodel.h"

#include <QList>

class PaneDomainModel : public FakeDomainModel
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DomainModel)

public:
    // Documents from here win over the base's; the base's writes do not reach them.
    void putDocument(const QSharedPointer<Document>& document)
    {
        QMutexLocker lock(&paneMutex);
        documents.insert(document->id(), document);
    }

    QSharedPointer<Document> getDocumentById(qulonglong id) override
    {
        auto base = FakeDomainModel::getDocumentById(id); // counts the load
        QMutexLocker lock(&paneMutex);
        const auto document = documents.value(id);
        return document ? QSharedPointer<Document>::create(*document) : base;
    }

    bool openDocument(const Document& document) override
    {
        opened.append(document.id());
        return true;
    }

    QList<qulonglong> opened;

private:
    QMutex paneMutex;
    QMap<qulonglong, QSharedPointer<Document>> documents;
};
