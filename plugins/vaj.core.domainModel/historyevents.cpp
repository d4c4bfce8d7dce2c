/*
 * Builds history event records. Each event constructor fills the type, document id, tag id and
 * change data through setEvent, and several events forward to DomainModelImpl signals in
 * emitSignal. Change data comes from a record's Qt properties. It is built either as a QJsonObject
 * by propertySet or as ready JSON text by changeDataText, which writes bytes by hand to match Qt's
 * compact JSON writer. For exact Document objects, properties are read through getters instead of
 * the meta-object. Per-class property lists are built once and cached under a mutex, since change
 * data is made for every added document.
 */
#include "historyevents.h"

#include "domainmodelimpl.h"
#include "model/company.h"
#include "model/document.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "util/db/util/helper.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QMetaProperty>
#include <QUrl>
#include <QUuid>
#include <QVector>
#include <cmath>
#include <mutex>

namespace vaj::model {

namespace {

// "document/bindCompany", "document/unbindLabel", ...; no type for an undefined kind.
QString bindType(TagType type, bool bind)
{
    const ModelKind* kind = modelKind(type);
    return kind ? QString::fromLatin1(bind ? kind->bindEvent : kind->unbindEvent) : QString();
}

// "document/update", "company/update", ...; folders have no update event.
QString updateType(ModelType type)
{
    // Folders and types with no name get an empty type; other types lower-case their name before
    // "/update".
    const QString name = type == ModelType::Folder ? QString() : modelTypeName(type);
    return name.isEmpty() ? QString() : name.toLower() + QStringLiteral("/update");
}

// What QDateTime::toString(Qt::ISODateWithMs) gives for a UTC time ("2024-01-31T08:05:09.007Z",
// empty outside the years 0 to 9999), without its printf-based formatting: dates are a quarter of
// the cost of a document's change data.
QString isoUtcText(const QDateTime& utc)
{
    // Worked example: put(20, 3, 7) writes digits from the right, 7 then 0 then 0, giving "007".
    // Digits beyond the width would be dropped, which the year check below prevents for years.
    int year = 0;
    int month = 0;
    int day = 0;
    utc.date().getDate(&year, &month, &day);
    // Negative or five-digit years have no four-digit form.
    if (year < 0 || year > 9999)
        return QString();
    const QTime time = utc.time();
    char text[] = "0000-00-00T00:00:00.000Z";
    const auto put = [&text](int at, int width, int value) {
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            text[i] = char('0' + value % 10);
    };
    put(0, 4, year);
    put(5, 2, month);
    put(8, 2, day);
    put(11, 2, time.hour());
    put(14, 2, time.minute());
    put(17, 2, time.second());
    put(20, 3, time.msec());
    // The terminating NUL is left out of the length.
    return QString::fromLatin1(text, int(sizeof(text)) - 1);
}

// The value in the form it takes in change data, as a variant JSON conversion keeps unchanged.
QVariant jsonReady(const QVariant& value)
{
    const int type = value.userType();
    if (type == QMetaType::QString)
        return value.toString(); // a null text stays an (empty) text
    // Invalid and null values of any other type become an invalid variant, which JSON writes as
    // null.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case QMetaType::QDateTime: {
        // Fresh records hold UTC, stored ones local time: one form for both.
        const QDateTime time = value.toDateTime();
        return time.isValid() ? QVariant(isoUtcText(time.toUTC())) : QVariant();
    }
    case QMetaType::QUrl: {
        const QUrl url = value.toUrl();
        return url.isEmpty() ? QVariant() : QVariant(url.toString());
    }
    case QMetaType::QUuid:
        return helper::uuidText(value.toUuid());
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // Every integer kind becomes a double, as a JSON number is; appendJsonValue later prints
        // whole values as integers.
        return value.toDouble();
    default:
        break;
    }
    bool isNumber = false;
    // Other types that convert to a number, such as registered enumerations, also end up as
    // double; anything else passes through unchanged.
    const double number = value.toDouble(&isNumber); // enumerations
    if (isNumber)
        return number;
    return value;
}

} // namespace

// The JSON value that one property contributes to change data.
QJsonValue changeDataValue(const QVariant& value)
{
    return QJsonValue::fromVariant(jsonReady(value));
}

namespace {

struct NamedProperty
{
    QString name;
    QMetaProperty property;
};

// What make() gives for a class, made once per class, since change data is built for every
// document added. Each make is a lambda of its own, so each has a cache of its own.
template <class Make> const auto& perClass(const QMetaObject* meta, Make make)
{
    using Value = decltype(make(meta));
    // The lock covers both the lookup and the insert, so concurrent first uses of one class build
    // and store its value only once.
    static std::mutex lock;
    static QHash<const QMetaObject*, Value> cache;
    std::lock_guard<std::mutex> locker(lock);
    auto it = cache.find(meta);
    if (it == cache.end())
        it = cache.insert(meta, make(meta));
    return *it;
}

// The properties of a class by name in key order, the last of each name winning.
QVector<NamedProperty> makeNamedProperties(const QMetaObject* meta)
{
    // propertyCount includes inherited properties such as QObject's objectName. A later index with
    // the same name overwrites the earlier one in the map, and the map keeps names sorted.
    QMap<QString, QMetaProperty> byName;
    for (int i = 0; i < meta->propertyCount(); ++i)
        byName.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i));
    QVector<NamedProperty> properties;
    for (auto p = byName.cbegin(); p != byName.cend(); ++p)
        properties.append({ p.key(), p.value() });
    return properties;
}

const QVector<NamedProperty>& namedProperties(const QMetaObject* meta)
{
    return perClass(meta, [](const QMetaObject* m) { return makeNamedProperties(m); });
}

} // namespace

// Gives a record's properties as a JSON object keyed by name; this is the form used when change
// data is kept as an object.
QJsonObject propertySet(const QObject& record)
{
    // The names come sorted, so every insert appends.
    QJsonObject values;
    for (const NamedProperty& named : namedProperties(record.metaObject())) {
        // Read through the meta-object; enumerations are turned into their int value so they come
        // out as numbers.
        QVariant value = named.property.read(&record);
        if (named.property.isEnumType())
            value = value.toInt();
        values.insert(named.name, changeDataValue(value));
    }
    return values;
}

namespace {

char hexDigit(uint value)
{
    // Lower-case hex digit for 0 to 15; for example, 11 gives 'b'.
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

// A text in quotes as Qt's JSON writer puts it: quote, backslash and control characters escaped
// ("\b", "\f", "\n", "\r", "\t", else "\u00XX"), everything else in UTF-8, a surrogate without its
// pair as "\uXXXX". Written straight into room made for the longest outcome.
void appendJsonText(QByteArray& out, const QString& text)
{
    const int start = out.size();
    out.resize(start + text.size() * 6 + 2);
    // The pointer is taken after the resize, because resizing may move the buffer.
    char* p = out.data() + start;
    *p++ = '"';
    const ushort* at = text.utf16();
    const ushort* const end = at + text.size();
    while (at != end) {
        const ushort u = *at++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                *p++ = char(u);
                continue;
            }
            *p++ = '\\';
            switch (u) {
            case '"':
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                break;
            case 0x8:
                *p++ = 'b';
                break;
            case 0xc:
                *p++ = 'f';
                break;
            case 0xa:
                *p++ = 'n';
                break;
            case 0xd:
                *p++ = 'r';
                break;
            case 0x9:
                *p++ = 't';
                break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hexDigit(u >> 4);
                *p++ = hexDigit(u & 0xf);
            }
        } else if (u < 0x800) {
            *p++ = char(0xc0 | (u >> 6));
            *p++ = char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *p++ = char(0xe0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && at != end && QChar::isLowSurrogate(*at)) {
            // A high surrogate followed by a low one forms one code point above U+FFFF, written as
            // four UTF-8 bytes; the low unit is consumed here.
            const uint code = QChar::surrogateToUcs4(u, *at++);
            *p++ = char(0xf0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3f));
            *p++ = char(0x80 | ((code >> 6) & 0x3f));
            *p++ = char(0x80 | (code & 0x3f));
        } else {
            *p++ = '\\';
            *p++ = 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                *p++ = hexDigit((u >> shift) & 0xf);
        }
    }
    *p++ = '"';
    out.resize(int(p - out.constData()));
}

// A value as jsonReady() leaves it, as Qt's JSON writer puts it.
void appendJsonValue(QByteArray& out, const QVariant& value)
{
    // Strings, nulls, booleans and whole doubles are written directly; everything else goes
    // through Qt's writer.
    switch (value.userType()) {
    case QMetaType::QString:
        appendJsonText(out, value.toString());
        return;
    // The invalid variant that jsonReady uses for null.
    case QMetaType::UnknownType:
        out += "null";
        return;
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QMetaType::Double: {
        // Whole numbers, such as sizes and enumerations, print as integers.
        const double number = value.toDouble();
        // Beyond plus or minus 2^53, not every integer is exact as a double, so such values go to
        // Qt's writer.
        constexpr double exact = 9007199254740992.0; // 2^53
        // Example: 42.0 prints "42", while 2.5, 1e20 and -0.0 fall through to Qt's writer.
        if (number > -exact && number < exact && number == double(qint64(number))
            && !(number == 0 && std::signbit(number))) {
            out += QByteArray::number(qint64(number));
            return;
        }
        break;
    }
    default:
        break;
    }
    // Anything else as the writer itself puts it, inside an array to be cut off.
    const QByteArray inArray
        = QJsonDocument(QJsonArray { QJsonValue::fromVariant(value) }).toJson(QJsonDocument::Compact);
    // Dropping the first and last bytes removes the array's brackets; for example, "[2.5]" leaves
    // "2.5".
    out += inArray.mid(1, inArray.size() - 2);
}

// Writes one property of a document as changeDataText's general path would, from its getter.
using DocumentField = void (*)(QByteArray& out, const Document& document);

void appendTime(QByteArray& out, const QDateTime& time)
{
    // As jsonReady: UTC text, null when invalid.
    if (time.isValid())
        appendJsonText(out, isoUtcText(time.toUTC()));
    else
        out += "null";
}

void appendNumber(QByteArray& out, double number)
{
    // Goes through appendJsonValue so that whole numbers print as integers; for example, an id of
    // 17 becomes "17".
    appendJsonValue(out, QVariant(number));
}

// Document's properties by name, read through their getters: change data is made for every
// document added, and a read through the meta-object costs more than the writing.
DocumentField documentField(const QString& name)
{
    // Built once on first use. Names not listed here have no getter and are read through the
    // meta-object.
    static const QHash<QString, DocumentField> fields {
        { QStringLiteral("id"), [](QByteArray& o, const Document& d) { appendNumber(o, double(d.id())); } },
        { QStringLiteral("name"), [](QByteArray& o, const Document& d) { appendJsonText(o, d.name()); } },
        { QStringLiteral("language"),
            [](QByteArray& o, const Document& d) { appendJsonText(o, d.language()); } },
        { QStringLiteral("fileName"),
            [](QByteArray& o, const Document& d) { appendJsonText(o, d.fileName()); } },
        { QStringLiteral("fileExtension"),
            [](QByteArray& o, const Document& d) { appendJsonText(o, d.fileExtension()); } },
        { QStringLiteral("documentDate"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.documentDate()); } },
        { QStringLiteral("importDate"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.importDate()); } },
        { QStringLiteral("fileCreated"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.fileCreated()); } },
        { QStringLiteral("fileModified"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.fileModified()); } },
        { QStringLiteral("fileSize"),
            [](QByteArray& o, const Document& d) { appendJsonValue(o, jsonReady(d.fileSize())); } },
        { QStringLiteral("pageCount"),
            [](QByteArray& o, const Document& d) { appendJsonValue(o, jsonReady(d.pageCount())); } },
        { QStringLiteral("author"), [](QByteArray& o, const Document& d) { appendJsonText(o, d.author()); } },
        { QStringLiteral("type"), [](QByteArray& o, const Document& d) { appendJsonText(o, d.type()); } },
        { QStringLiteral("description"),
            [](QByteArray& o, const Document& d) { appendJsonText(o, d.description()); } },
        { QStringLiteral("keloKitStatus"),
            [](QByteArray& o, const Document& d) { appendNumber(o, int(d.keloKitStatus())); } },
        { QStringLiteral("hash"), [](QByteArray& o, const Document& d) { appendJsonText(o, d.hash()); } },
        { QStringLiteral("trashed"),
            [](QByteArray& o, const Document& d) { o += d.trashed() ? "true" : "false"; } },
        { QStringLiteral("deletedAt"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.deletedAt()); } },
        { QStringLiteral("origin"), [](QByteArray& o, const Document& d) { appendJsonText(o, d.origin()); } },
        { QStringLiteral("folderId"),
            [](QByteArray& o, const Document& d) { appendJsonValue(o, jsonReady(d.folderId())); } },
        { QStringLiteral("duplicate"),
            [](QByteArray& o, const Document& d) { o += d.duplicate() ? "true" : "false"; } },
        { QStringLiteral("encrypted"),
            [](QByteArray& o, const Document& d) { o += d.encrypted() ? "true" : "false"; } },
        { QStringLiteral("downloaded"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.downloaded()); } },
        { QStringLiteral("blobUrl"),
            [](QByteArray& o, const Document& d) {
                const QUrl url = d.blobUrl();
                if (url.isEmpty())
                    o += "null";
                else
                    appendJsonText(o, url.toString());
            } },
        { QStringLiteral("sourcePath"),
            [](QByteArray& o, const Document& d) { appendJsonText(o, d.sourcePath()); } },
        { QStringLiteral("flag"), [](QByteArray& o, const Document& d) { appendNumber(o, int(d.flag())); } },
        { QStringLiteral("downloadFailed"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.downloadFailed()); } },
        { QStringLiteral("lastAccess"),
            [](QByteArray& o, const Document& d) { appendTime(o, d.lastAccess()); } },
    };
    // An unknown name gives a null function pointer.
    return fields.value(name);
}

// One property of a class as changeDataText writes it: its key in quotes with the colon, and
// for documents the getter to read it by.
struct ChangeDataField
{
    // Already quoted and followed by ':', so the writer only has to append it.
    QByteArray key;
    QMetaProperty property;
    DocumentField documentField = nullptr;
};

QVector<ChangeDataField> makeChangeDataFields(const QMetaObject* meta)
{
    QVector<ChangeDataField> fields;
    for (const NamedProperty& named : namedProperties(meta)) {
        ChangeDataField field;
        appendJsonText(field.key, named.name);
        field.key += ':';
        field.property = named.property;
        // A getter stands in only where the property is Document's own, not a subclass's.
        if (meta == &Document::staticMetaObject && named.property.enclosingMetaObject() == meta)
            field.documentField = documentField(named.name);
        fields.append(field);
    }
    return fields;
}

const QVector<ChangeDataField>& changeDataFields(const QMetaObject* meta)
{
    return perClass(meta, [](const QMetaObject* m) { return makeChangeDataFields(m); });
}

} // namespace

// Writes a record's change data as compact JSON text with keys in name order, as in propertySet,
// building bytes directly instead of a QJsonObject.
QString changeDataText(const QObject& record)
{
    const QMetaObject* meta = record.metaObject();
    // Only an object whose class is exactly Document uses the getters; for a subclass, every
    // property is read through the meta-object.
    const auto* document
        = meta == &Document::staticMetaObject ? static_cast<const Document*>(&record) : nullptr;
    QByteArray out;
    out.reserve(1024);
    out += '{';
    bool first = true;
    for (const ChangeDataField& field : changeDataFields(meta)) {
        if (!first)
            out += ',';
        first = false;
        out += field.key;
        // Properties that Document inherits, such as objectName, have no getter and take the
        // general path below.
        if (document && field.documentField) {
            field.documentField(out, *document);
            continue;
        }
        QVariant value = field.property.read(&record);
        if (field.property.isEnumType())
            value = value.toInt();
        appendJsonValue(out, jsonReady(value));
    }
    out += '}';
    // The bytes are UTF-8, matching how appendJsonText writes non-ASCII text.
    return QString::fromUtf8(out);
}

// Keys stay in map order, and each value is converted as changeDataValue does.
QJsonObject changeDataOf(const QMap<QString, QVariant>& changes)
{
    QJsonObject result;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        result.insert(it.key(), changeDataValue(it.value()));
    return result;
}

// Every event constructor in this file sets all four parts through here.
void HistoryEventEmitter::setEvent(
    const QString& type, qulonglong documentId, qulonglong tagId, const QJsonObject& changeData)
{
    setType(type);
    setDocumentId(documentId);
    setTagId(tagId);
    setChangeDataObject(changeData);
}

// Events carry no document; the company's id goes in as tag id. insertCompany makes this event
// after the insert, so the id is the new row's.
TagCreateEvent::TagCreateEvent(const Company& company)
{
    setEvent("company/create", 0, company.id(), propertySet(company));
}

TagCreateEvent::TagCreateEvent(const Person& person)
{
    setEvent("person/create", 0, person.id(), propertySet(person));
}

TagCreateEvent::TagCreateEvent(const Location& location)
{
    setEvent("location/create", 0, location.id(), propertySet(location));
}

TagCreateEvent::TagCreateEvent(const Label& label)
{
    setEvent("label/create", 0, label.id(), propertySet(label));
}

TagCreateEvent::TagCreateEvent(const Project& project)
{
    setEvent("project/create", 0, project.id(), propertySet(project));
}

// Documents go in as document id and every other model type as tag id; a Folder gets an empty
// event type.
ModelUpdateEvent::ModelUpdateEvent(ModelType modelType, qulonglong id, const QMap<QString, QVariant>& changes)
    : m_modelType(modelType)
{
    const bool isDocument = modelType == ModelType::Document;
    setEvent(updateType(modelType), isDocument ? id : 0, isDocument ? 0 : id, changeDataOf(changes));
}

void ModelUpdateEvent::emitSignal(DomainModelImpl* model)
{
    // Only document updates reach listeners; other model types emit nothing here.
    if (m_modelType == ModelType::Document)
        emit model->documentUpdated(documentId());
}

DocumentUpdateBlobEvent::DocumentUpdateBlobEvent(qulonglong documentId, const QString& hash)
{
    setEvent("document/updateBlob", documentId, 0, QJsonObject { { "hash", hash } });
}

void DocumentUpdateBlobEvent::emitSignal(DomainModelImpl* model)
{
    emit model->documentUpdated(documentId());
}

// With AsText the object form stays empty and the JSON text from changeDataText is stored instead.
// A null document records a "document/create-nullptr" event with zero ids and emits nothing.
DocumentCreateEvent::DocumentCreateEvent(QSharedPointer<Document> document, ChangeDataForm form)
    : m_document(std::move(document))
{
    if (!m_document) {
        setEvent("document/create-nullptr", 0, 0, QJsonObject());
    } else if (form == AsText) {
        setEvent("document/create", m_document->id(), 0, QJsonObject());
        setChangeDataText(changeDataText(*m_document));
    } else {
        setEvent("document/create", m_document->id(), 0, propertySet(*m_document));
    }
}

// Puts the id assigned on insert into both the event and the document. Change data text given here
// replaces the stored text; otherwise the code inserts the id under "id" through
// changeDataObject().
void DocumentCreateEvent::setAddedId(qulonglong id, const QString& changeDataWithId)
{
    setDocumentId(id);
    if (m_document) {
        m_document->setId(id);
        if (!changeDataWithId.isNull())
            setChangeDataText(changeDataWithId);
        else
            changeDataObject().insert(QStringLiteral("id"), changeDataValue(QVariant(id)));
    }
}

void DocumentCreateEvent::emitSignal(DomainModelImpl* model)
{
    if (m_document)
        emit model->documentCreated(m_document);
}

DocumentDeleteEvent::DocumentDeleteEvent(qulonglong documentId)
{
    setEvent("document/delete", documentId, 0, QJsonObject());
}

void DocumentDeleteEvent::emitSignal(DomainModelImpl* model)
{
    emit model->documentRemoved(documentId());
}

// A restored document is logged with the "document/create" type and its full property set, while
// the signal it emits is resurrectDocument.
DocumentResurrectEvent::DocumentResurrectEvent(const QSharedPointer<Document>& document)
{
    if (document)
        setEvent("document/create", document->id(), 0, propertySet(*document));
    else
        setEvent("document/restore-nullptr", 0, 0, QJsonObject());
}

void DocumentResurrectEvent::emitSignal(DomainModelImpl* model)
{
    emit model->resurrectDocument(documentId());
}

// The tag's id goes in as tag id. The event type comes from the tag kind and is empty for an
// undefined kind.
TagBindEvent::TagBindEvent(qulonglong documentId, TagType type, qulonglong derivedId)
    : m_tagType(type)
{
    setEvent(bindType(type, true), documentId, derivedId, QJsonObject());
}

void TagBindEvent::emitSignal(DomainModelImpl* model)
{
    emit model->tagBoundToDocument(tagId(), m_tagType, documentId());
}

TagUnbindEvent::TagUnbindEvent(qulonglong documentId, TagType type, qulonglong derivedId)
    : m_tagType(type)
{
    setEvent(bindType(type, false), documentId, derivedId, QJsonObject());
}

void TagUnbindEvent::emitSignal(DomainModelImpl* model)
{
    emit model->tagUnboundFromDocument(tagId(), m_tagType, documentId());
}

} // namespace vaj::model
