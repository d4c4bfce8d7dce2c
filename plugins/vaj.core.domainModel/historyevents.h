#pragma once

#include "emitdomainmodelsignal.h"
#include "model/historyevent.h"
#include "model/modeltypes.h"

#include <QJsonObject>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace vaj::model {

class Document;
class Company;
class Person;
class Location;
class Label;
class Project;

// The change-data form of one value: date-times as ISO 8601 UTC with milliseconds, texts as
// strings, numbers and booleans as themselves, every other null or empty value as null.
QJsonValue changeDataValue(const QVariant& value);
// Every declared property of the object (objectName included) under its name; later
// properties of the same name win. Dynamic properties are left out.
QJsonObject propertySet(const QObject& record);
// The compact JSON text of propertySet(record), byte for byte, written out directly.
QString changeDataText(const QObject& record);
QJsonObject changeDataOf(const QMap<QString, QVariant>& changes);

// A history row that is also the emitter of its change signal.
class HistoryEventEmitter : public HistoryEvent, public EmitDomainModelSignal
{
public:
    void emitSignal(DomainModelImpl*) override { }

protected:
    HistoryEventEmitter() = default;
    void setEvent(
        const QString& type, qulonglong documentId, qulonglong tagId, const QJsonObject& changeData);
};

class TagCreateEvent : public HistoryEventEmitter
{
public:
    explicit TagCreateEvent(const Company& company);
    explicit TagCreateEvent(const Person& person);
    explicit TagCreateEvent(const Location& location);
    explicit TagCreateEvent(const Label& label);
    explicit TagCreateEvent(const Project& project);
};

class ModelUpdateEvent : public HistoryEventEmitter
{
public:
    ModelUpdateEvent(ModelType modelType, qulonglong id, const QMap<QString, QVariant>& changes);
    void emitSignal(DomainModelImpl* model) override;

private:
    ModelType m_modelType;
};

class DocumentUpdateBlobEvent : public HistoryEventEmitter
{
public:
    DocumentUpdateBlobEvent(qulonglong documentId, const QString& hash);
    void emitSignal(DomainModelImpl* model) override;
};

class DocumentCreateEvent : public HistoryEventEmitter
{
public:
    // AsText writes the change data out at once, for events stored as rows and not read again.
    enum ChangeDataForm { AsObject, AsText };
    explicit DocumentCreateEvent(QSharedPointer<Document> document, ChangeDataForm form = AsObject);
    void emitSignal(DomainModelImpl* model) override;
    // The row id of a document added after the event was made: the event and its snapshot take it,
    // and the change data becomes changeDataWithId when one is given.
    void setAddedId(qulonglong id, const QString& changeDataWithId = QString());

private:
    QSharedPointer<Document> m_document;
};

class DocumentDeleteEvent : public HistoryEventEmitter
{
public:
    explicit DocumentDeleteEvent(qulonglong documentId);
    void emitSignal(DomainModelImpl* model) override;
};

class DocumentResurrectEvent : public HistoryEventEmitter
{
public:
    explicit DocumentResurrectEvent(const QSharedPointer<Document>& document);
    void emitSignal(DomainModelImpl* model) override;
};

class TagBindEvent : public HistoryEventEmitter
{
public:
    TagBindEvent(qulonglong documentId, TagType type, qulonglong derivedId);
    void emitSignal(DomainModelImpl* model) override;

private:
    TagType m_tagType;
};

class TagUnbindEvent : public HistoryEventEmitter
{
public:
    TagUnbindEvent(qulonglong documentId, TagType type, qulonglong derivedId);
    void emitSignal(DomainModelImpl* model) override;

private:
    TagType m_tagType;
};

} // namespace vaj::model
