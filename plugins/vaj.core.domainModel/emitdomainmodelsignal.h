/*
 * Declares the notifications that a write collects while it runs. Each subclass keeps the ids it
 * needs and turns them into one DomainModelImpl signal when emitSignal is called. They are held as
 * shared pointers in a QList, so one object can sit in several lists and is deleted along with the
 * last one. The list type is declared as a metatype so it can be carried in a QVariant.
 */
#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedPointer>

namespace vaj::model {

class DomainModelImpl;

// One change notification collected by a write and sent after its commit, on the model's thread.
class EmitDomainModelSignal
{
public:
    virtual ~EmitDomainModelSignal() = default;
    // Emits through the given model, which the object does not keep.
    virtual void emitSignal(DomainModelImpl* model) = 0;
};

using EmitDomainModelSignalPtr = QSharedPointer<EmitDomainModelSignal>;
using EmitDomainModelSignalPtrs = QList<EmitDomainModelSignalPtr>;

// Plain emitters: changes that leave no history row, and the per-row historyEventLogged.
class DocumentMovedSignal : public EmitDomainModelSignal
{
public:
    DocumentMovedSignal(qulonglong documentId, qulonglong folderId)
        : m_documentId(documentId)
        , m_folderId(folderId)
    {
    }
    void emitSignal(DomainModelImpl* model) override;

private:
    qulonglong m_documentId;
    qulonglong m_folderId;
};

class DocumentUpdatedSignal : public EmitDomainModelSignal
{
public:
    explicit DocumentUpdatedSignal(qulonglong documentId)
        : m_documentId(documentId)
    {
    }
    void emitSignal(DomainModelImpl* model) override;

private:
    qulonglong m_documentId;
};

class HistoryEventLoggedSignal : public EmitDomainModelSignal
{
public:
    void emitSignal(DomainModelImpl* model) override;
};

class FolderAddedSignal : public EmitDomainModelSignal
{
public:
    explicit FolderAddedSignal(qulonglong folderId)
        : m_folderId(folderId)
    {
    }
    void emitSignal(DomainModelImpl* model) override;

private:
    qulonglong m_folderId;
};

class FolderDeletedSignal : public EmitDomainModelSignal
{
public:
    explicit FolderDeletedSignal(qulonglong folderId)
        : m_folderId(folderId)
    {
    }
    void emitSignal(DomainModelImpl* model) override;

private:
    qulonglong m_folderId;
};

class PublicAggregateQueuedSignal : public EmitDomainModelSignal
{
public:
    void emitSignal(DomainModelImpl* model) override;
};

} // namespace vaj::model

// Lets a list of collected signals be stored in a QVariant.
Q_DECLARE_METATYPE(vaj::model::EmitDomainModelSignalPtrs)
