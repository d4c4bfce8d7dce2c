#pragma once

#include "model/document.h"
#include "model/modeltypes.h"

#include <QObject>

namespace vaj::model {

// The change signals of the domain model, declared once for its implementation and its test
// doubles, so callers connect to them by member pointer. Emitted after the write they announce
// has been committed.
class DomainModelSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void documentCreated(vaj::model::DocumentPtr document);
    void documentMovedToFolder(qulonglong documentId, qulonglong folderId);
    void tagBoundToDocument(qulonglong derivedId, vaj::model::TagType type, qulonglong documentId);
    void tagUnboundFromDocument(qulonglong derivedId, vaj::model::TagType type, qulonglong documentId);
    void documentAboutToBeRemoved(qulonglong documentId);
    void documentRemoved(qulonglong documentId);
    void resurrectDocument(qulonglong documentId);
    void documentUpdated(qulonglong documentId);
    void domainModelUpdated();
    void historyEventLogged();
    void publicAggregateQueued();
    void folderAdded(qulonglong folderId);
    void folderDeleted(qulonglong folderId);
};

} // namespace vaj::model
