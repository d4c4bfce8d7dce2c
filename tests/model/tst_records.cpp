// The model records, their enumerations and helpers, and the document-on-record view.

#include "model/company.h"
#include "model/document.h"
#include "model/documentonrecord.h"
#include "model/fileurl.h"
#include "model/folder.h"
#include "model/historyevent.h"
#include "model/label.h"
#include "model/location.h"
#include "model/modeltypes.h"
#include "model/person.h"
#include "model/project.h"
#include "model/syncinfo.h"
#include "model/tag.h"

#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QTemporaryDir>
#include <QtTest>

using namespace vaj::model;

// QtTest runs these slots in the order they are declared, and each "_data" slot supplies the rows
// for the test of the same name.
class tst_Records : public QObject
{
    Q_OBJECT

private slots:
    void documentFromFile_data();
    void documentFromFile();
    void documentDefaults();
    void documentCopyHoldsEveryProperty();
    void folderFromPath();
    void folderIsRoot_data();
    void folderIsRoot();
    void flagNames();
    void typeNames();
    void syncInfoTypeMapping();
    void kindsTableMatchesTheRecords();
    void kindsFoundBySyncNames_data();
    void kindsFoundBySyncNames();
    void syncInfoFromCompanyRejectsNonUuid();
    void labelThroughTagBase();
    void kindsCopyAndAssign();
    void kindTagPartNotStored();
    void historyEventChangeData_data();
    void historyEventChangeData();
    void metaTypesRegistered();
    void documentOnRecordEmpty();
    void documentOnRecordValues();
    void documentOnRecordSharesAcrossCopies();
};

void tst_Records::documentFromFile_data()
{
    // The base name is everything before the last dot and the suffix everything after it. With no
    // dot the suffix is empty, and non-ASCII letters are kept as they are.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("two dots") << "report.final.pdf"
                              << "report.final"
                              << "pdf";
    QTest::newRow("no suffix") << "README"
                               << "README"
                               << "";
    QTest::newRow("non-ASCII") << "Rechnung Müller ß.txt"
                               << "Rechnung Müller ß"
                               << "txt";
}

void tst_Records::documentFromFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, base);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Five bytes are written, so fileSize must read 5.
    file.write("12345");
    file.close();

    const Document document { QFileInfo(path) };
    QCOMPARE(document.name(), base);
    QCOMPARE(document.fileName(), base);
    QCOMPARE(document.fileExtension(), suffix);
    QCOMPARE(document.sourcePath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(document.fileSize().toLongLong(), 5);
    // On Linux a file URL is "file://" followed by the absolute path.
    QCOMPARE(document.blobUrl().toString(), QStringLiteral("file://") + QFileInfo(path).absoluteFilePath());
    QCOMPARE(document.blobUrl().toLocalFile(), QFileInfo(path).absoluteFilePath());
    // All three import-time dates are equal and in UTC. The document date is taken from the file's
    // modification time.
    QVERIFY(document.importDate().isValid());
    QCOMPARE(document.importDate(), document.downloaded());
    QCOMPARE(document.importDate(), document.lastAccess());
    QCOMPARE(document.importDate().timeSpec(), Qt::UTC);
    QVERIFY(document.fileCreated().isValid());
    QCOMPARE(document.documentDate(), document.fileModified());
    QCOMPARE(document.type(), QStringLiteral("unprocessed"));
}

void tst_Records::documentDefaults()
{
    const Document document;
    // A default record has id 0, language "und", type "unprocessed", keloKit status NotRun and no
    // flag. Its dates are invalid, with the one exception of lastAccess.
    QCOMPARE(document.id(), 0ull);
    QCOMPARE(document.language(), QStringLiteral("und"));
    QCOMPARE(document.type(), QStringLiteral("unprocessed"));
    QCOMPARE(document.keloKitStatus(), Document::NotRun);
    QCOMPARE(document.flag(), Document::none);
    QVERIFY(document.name().isNull());
    QVERIFY(!document.folderId().isValid());
    QVERIFY(!document.importDate().isValid());
    QVERIFY(!document.downloaded().isValid());
    QVERIFY(!document.documentDate().isValid());
    QVERIFY(document.lastAccess().isValid());
    QVERIFY(document.blobUrl().isEmpty());
}

// A copy holds every property of the original, also one added to the class later.
void tst_Records::documentCopyHoldsEveryProperty()
{
    Document original;
    const Document fresh;
    // The loop starts at propertyOffset, so only the properties Document itself declares are
    // filled; QObject's objectName is left out.
    const QMetaObject& meta = Document::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVariant value;
        // The value depends on the type. Enums get 3, and dates get 2020-01-01 at UTC+1 plus i
        // seconds, so every date differs. A QVariant property gets i shifted left by 33, beyond 32
        // bits; for i = 1 that is 8589934592. Any other type gets the unsigned value 1000 + i.
        if (property.isEnumType())
            value = 3;
        else if (property.userType() == QMetaType::QString)
            value = QStringLiteral("text %1").arg(i);
        else if (property.userType() == QMetaType::QDateTime)
            value = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 3600).addSecs(i);
        else if (property.userType() == QMetaType::QUrl)
            value = QUrl::fromLocalFile(QStringLiteral("/tmp/f%1").arg(i));
        else if (property.userType() == QMetaType::Bool)
            value = true;
        else if (property.userType() == QMetaType::QVariant)
            value = QVariant::fromValue(QVariant(qint64(i) << 33));
        else
            value = QVariant(qulonglong(1000 + i));
        // A failed write reports the name of the property it failed on.
        QVERIFY2(property.write(&original, value), property.name());
        // The value must differ from a fresh Document's, or the copy check below could pass
        // without copying anything.
        QVERIFY2(property.read(&original) != property.read(&fresh), property.name());
    }
    const Document copy(original);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        QVERIFY2(meta.property(i).read(&copy) == meta.property(i).read(&original), meta.property(i).name());
}

void tst_Records::folderFromPath()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Docs")));
    QFile file(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // An existing folder keeps its name and absolute path and is not deleted. A missing path and a
    // plain file both count as deleted.
    const Folder existing { QFileInfo(dir.filePath(QStringLiteral("Docs"))) };
    QCOMPARE(existing.name(), QStringLiteral("Docs"));
    QCOMPARE(existing.fullPath(), QFileInfo(dir.filePath(QStringLiteral("Docs"))).absoluteFilePath());
    QVERIFY(!existing.deleted());
    QVERIFY(Folder(QFileInfo(dir.filePath(QStringLiteral("gone")))).deleted());
    QVERIFY(Folder(QFileInfo(file.fileName())).deleted());
}

void tst_Records::folderIsRoot_data()
{
    QTest::addColumn<QVariant>("parentId");
    QTest::addColumn<bool>("root");
    // Invalid, null, zero and text parents all count as root; only the numeric parent 5 makes a
    // non-root folder.
    QTest::newRow("invalid") << QVariant() << true;
    QTest::newRow("NULL column") << QVariant(QVariant::String) << true;
    QTest::newRow("zero") << QVariant(0) << true;
    QTest::newRow("text") << QVariant(QStringLiteral("x")) << true;
    QTest::newRow("five") << QVariant(qint64(5)) << false;
}

void tst_Records::folderIsRoot()
{
    QFETCH(QVariant, parentId);
    QFETCH(bool, root);
    Folder folder;
    folder.setParentId(parentId);
    QCOMPARE(folder.isRoot(), root);
}

void tst_Records::flagNames()
{
    // Numbers outside the known range, such as 9 and -1, are named "none".
    QCOMPARE(Document::flagName(3), QStringLiteral("green"));
    QCOMPARE(Document::flagName(9), QStringLiteral("none"));
    QCOMPARE(Document::flagName(-1), QStringLiteral("none"));
    QCOMPARE(Document::flagFromName(QStringLiteral("Green")), 0);
    QCOMPARE(Document::flagFromName(QStringLiteral("yellow")), 7);
}

void tst_Records::typeNames()
{
    // Unknown model types give a null name. An unknown tag type gives an empty but non-null name,
    // and the checks tell the two apart.
    QVERIFY(modelTypeName(ModelType(0)).isNull());
    QVERIFY(modelTypeName(ModelType(8)).isNull());
    QCOMPARE(modelTypeName(ModelType::Project), QStringLiteral("Project"));
    QCOMPARE(tagTypeName(TagType(6)), QString(QLatin1String("")));
    QVERIFY(!tagTypeName(TagType(6)).isNull());
    QCOMPARE(tagTypeName(TagType::Undefined), QStringLiteral("Undefined"));
}

void tst_Records::syncInfoTypeMapping()
{
    // Only the Folder case logs this debug message; ignoreMessage expects it exactly once.
    QTest::ignoreMessage(QtDebugMsg, "Should not encounter folders in typeForSyncInfoType");
    QCOMPARE(SyncInfo::tagTypeForSyncInfoType(ModelType::Folder), TagType::Undefined);
    QCOMPARE(SyncInfo::tagTypeForSyncInfoType(ModelType::Document), TagType::Undefined);
    QCOMPARE(SyncInfo::tagTypeForSyncInfoType(ModelType::Company), TagType::Company);
    QCOMPARE(SyncInfo::syncInfoTypeForTagType(TagType::Label), ModelType::Label);
    QCOMPARE(SyncInfo::syncInfoTypeForTagType(TagType::Project), ModelType::Project);
    // The undefined tag type maps to model type 0, which is no named value.
    QCOMPARE(int(SyncInfo::syncInfoTypeForTagType(TagType::Undefined)), 0);
}

void tst_Records::kindsTableMatchesTheRecords()
{
    const QMap<TagType, const char*> tagTypeIds { { TagType::Company, Tag::CompanyTypeId },
        { TagType::Person, Tag::PersonTypeId }, { TagType::Location, Tag::LocationTypeId },
        { TagType::Label, Tag::LabelTypeId }, { TagType::Project, Tag::ProjectTypeId } };
    int kinds = 0;
    // Every kind must be found again by its model type, and its table must be the one named by the
    // "TableName" class info. Its id column and name parts must be real properties. Tag columns,
    // binding tables and bind events exist only for kinds that have a tag type.
    for (const ModelKind& kind : modelKinds()) {
        ++kinds;
        QCOMPARE(modelKind(kind.modelType), &kind);
        const int tableInfo = kind.meta->indexOfClassInfo("TableName");
        QVERIFY(tableInfo >= 0);
        QCOMPARE(kindTable(&kind), QString::fromLatin1(kind.meta->classInfo(tableInfo).value()));
        QVERIFY(kind.meta->indexOfProperty(kind.idColumn) >= 0);
        const bool isTag = kind.tagType != TagType::Undefined;
        QCOMPARE(kind.tagIdColumn != nullptr, isTag);
        QCOMPARE(kind.binding.table != nullptr, isTag);
        QCOMPARE(kind.bindEvent != nullptr, isTag);
        for (const QString& part : kindNameParts(kind))
            QVERIFY2(kind.meta->indexOfProperty(part.toLatin1().constData()) >= 0, qPrintable(part));
        if (!isTag)
            continue;
        // A tag kind is also found by its tag type and carries the matching Tag type id. Its name
        // table is "Companies" for companies and "Tags" for the rest, and its binding table is
        // "DocumentsTags".
        QCOMPARE(modelKind(kind.tagType), &kind);
        QCOMPARE(kind.tagTypeId, tagTypeIds.value(kind.tagType));
        QVERIFY(kind.meta->indexOfProperty(kind.tagIdColumn) >= 0);
        // For const char* values QCOMPARE compares the texts, not the pointers.
        QCOMPARE(kind.nameTable, kind.modelType == ModelType::Company ? "Companies" : "Tags");
        QCOMPARE(kind.binding.table, "DocumentsTags");
    }
    QCOMPARE(kinds, 7);
}

void tst_Records::kindsFoundBySyncNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("byDomain");
    QTest::addColumn<int>("byBindingEvent");
    // A domain is a bare kind name such as "company". A binding event has the form
    // "document/bind<Kind>" or "document/unbind<Kind>", and it is matched case-sensitively, so
    // "BindPerson" finds nothing.
    QTest::newRow("company domain") << "company" << int(ModelType::Company) << 0;
    QTest::newRow("folder domain") << "folder" << int(ModelType::Folder) << 0;
    QTest::newRow("graph is no kind") << "graph" << 0 << 0;
    QTest::newRow("bind") << "document/bindLocation" << 0 << int(ModelType::Location);
    QTest::newRow("unbind") << "document/unbindLabel" << 0 << int(ModelType::Label);
    QTest::newRow("project binding") << "document/bindProject" << 0 << int(ModelType::Project);
    QTest::newRow("create is no binding") << "label/create" << 0 << 0;
    QTest::newRow("case counts") << "document/BindPerson" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void tst_Records::kindsFoundBySyncNames()
{
    QFETCH(QString, name);
    QFETCH(int, byDomain);
    QFETCH(int, byBindingEvent);
    const ModelKind* domainKind = modelKindOfDomain(name);
    QCOMPARE(domainKind ? int(domainKind->modelType) : 0, byDomain);
    const ModelKind* eventKind = modelKindOfBindingEvent(name);
    QCOMPARE(eventKind ? int(eventKind->modelType) : 0, byBindingEvent);
}

void tst_Records::syncInfoFromCompanyRejectsNonUuid()
{
    Company company;
    company.setId(42);
    // A braced, upper-case UUID text parses to the same id as the lower-case form. The model type
    // and id come from the company, the position is -1 and the third argument sets the public
    // flag.
    const SyncInfo good(company, QStringLiteral("{6F1C2B3A-0000-4000-8000-00000000000A}"), true);
    QCOMPARE(good.modelType(), int(ModelType::Company));
    QCOMPARE(good.modelId(), 42ull);
    QCOMPARE(good.aggregateId(), QUuid(QStringLiteral("6f1c2b3a-0000-4000-8000-00000000000a")));
    QCOMPARE(good.aggregatePos(), -1);
    QVERIFY(good.isPublic());
    // Text that is not a UUID leaves the aggregate id null and raises no error.
    QVERIFY(SyncInfo(company, QStringLiteral("not a uuid"), false).aggregateId().isNull());
}

// The name and id written on the Label read the same through a Tag reference, through tag() and
// through Tag's own meta-object. Label's own "name" property is marked as not stored.
void tst_Records::labelThroughTagBase()
{
    Label label;
    label.setProperty("name", QStringLiteral("Urgent"));
    label.setProperty("id", 7ull);
    const Tag& asTag = label;
    QCOMPARE(asTag.name(), QStringLiteral("Urgent"));
    QCOMPARE(asTag.id(), 7ull);
    QCOMPARE(label.tag().name(), QStringLiteral("Urgent"));
    QCOMPARE(asTag.type(), QString::fromLatin1(Tag::LabelTypeId));
    // Read through Tag's own meta-object, as the prefixed row reader does.
    const int index = Tag::staticMetaObject.indexOfProperty("name");
    QCOMPARE(Tag::staticMetaObject.property(index).read(&label).toString(), QStringLiteral("Urgent"));
    QVERIFY(!Label::staticMetaObject.property(Label::staticMetaObject.indexOfProperty("name")).isStored());
}

void tst_Records::kindsCopyAndAssign()
{
    Person person;
    person.setId(3);
    person.setTagId(9);
    person.setFirstName(QStringLiteral("Zoë"));
    person.setName(QStringLiteral("Zoë Ünal"));
    // objectName belongs to QObject and is not copied, so the copy's objectName stays empty.
    person.setObjectName(QStringLiteral("not copied"));

    Person copy(person);
    QCOMPARE(copy.id(), 3ull);
    QCOMPARE(copy.tagId(), 9ull);
    QCOMPARE(copy.name(), QStringLiteral("Zoë Ünal"));
    QCOMPARE(copy.tag().type(), QString::fromLatin1(Tag::PersonTypeId));
    QVERIFY(copy.objectName().isEmpty());
    // Changing the copy leaves the original alone, so the two hold separate values.
    copy.setName(QStringLiteral("changed"));
    copy.setFirstName(QStringLiteral("changed"));
    QCOMPARE(person.name(), QStringLiteral("Zoë Ünal"));
    QCOMPARE(person.firstName(), QStringLiteral("Zoë"));

    QObject parent;
    Person assigned(&parent);
    // Assignment copies the values but keeps the target's own parent.
    assigned = person;
    QCOMPARE(assigned.parent(), &parent);
    QCOMPARE(assigned.name(), person.name());
    QCOMPARE(assigned.tag().id(), person.tag().id());

    Location location;
    location.setLatitude(52.5);
    location.setName(QStringLiteral("Berlin Mitte"));
    const Location locationCopy(location);
    QCOMPARE(locationCopy.latitude().toDouble(), 52.5);
    QCOMPARE(locationCopy.name(), QStringLiteral("Berlin Mitte"));

    // Every property of every kind survives a copy, and so does the tag row's own id.
    const auto fillAndCompare = [](auto& source) {
        using Kind = std::decay_t<decltype(source)>;
        // Every property the kind declares gets a value chosen by its type, before a copy and an
        // assignment are compared with the source. Strings get "v-" plus the property name,
        // unsigned 64-bit values 100 + i, and dates i seconds after the epoch in UTC.
        const QMetaObject& meta = Kind::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            QVariant value;
            switch (property.userType()) {
            case QMetaType::QString:
                value = QStringLiteral("v-") + QLatin1String(property.name());
                break;
            case QMetaType::ULongLong:
                value = qulonglong(100 + i);
                break;
            case QMetaType::Bool:
                value = true;
                break;
            case QMetaType::QDateTime:
                value = QDateTime::fromMSecsSinceEpoch(1000 * i, Qt::UTC);
                break;
            default:
                value = 7 + i;
            }
            property.write(&source, value);
        }
        // The tag row's id is set through tag(), not through a property, so it is checked
        // separately after copying.
        source.tag().setId(4242);
        Kind copy(source);
        Kind assigned;
        assigned = source;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            QCOMPARE(property.read(&copy), property.read(&source));
            QCOMPARE(property.read(&assigned), property.read(&source));
        }
        QCOMPARE(copy.tag().id(), 4242ull);
        QCOMPARE(assigned.tag().id(), 4242ull);
    };
    Person everyPerson;
    fillAndCompare(everyPerson);
    Company everyCompany;
    fillAndCompare(everyCompany);
    Location everyLocation;
    fillAndCompare(everyLocation);
    Project everyProject;
    fillAndCompare(everyProject);
}

void tst_Records::kindTagPartNotStored()
{
    // For each of the four tag kinds, the tag's fields must be declared on the kind itself and not
    // stored, while tagId is stored.
    for (const QMetaObject* meta : { &Person::staticMetaObject, &Company::staticMetaObject,
             &Location::staticMetaObject, &Project::staticMetaObject }) {
        for (const char* name :
            { "name", "type", "createdAt", "origin", "duplicate", "editable", "trashedAt" }) {
            const int index = meta->indexOfProperty(name);
            // An index at or above propertyOffset means the kind declares the property itself, not
            // a base class; a missing property returns -1 and fails too.
            QVERIFY2(index >= meta->propertyOffset(), name);
            QVERIFY2(!meta->property(index).isStored(), name);
        }
        QVERIFY(meta->property(meta->indexOfProperty("tagId")).isStored());
    }
    // Company's aggregateId is not stored either, and a default record of each kind carries its
    // own tag type.
    QVERIFY(!Company::staticMetaObject.property(Company::staticMetaObject.indexOfProperty("aggregateId"))
                 .isStored());
    QCOMPARE(Project().tag().type(), QString::fromLatin1(Tag::ProjectTypeId));
    QCOMPARE(Company().tag().type(), QString::fromLatin1(Tag::CompanyTypeId));
    QCOMPARE(Location().tag().type(), QString::fromLatin1(Tag::LocationTypeId));
}

void tst_Records::historyEventChangeData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only a JSON object is kept, non-ASCII text included; an array, non-JSON text and empty text
    // all become "{}".
    QTest::newRow("object") << R"({"a":1,"b":"ü"})"
                            << R"({"a":1,"b":"ü"})";
    QTest::newRow("array") << "[1,2]"
                           << "{}";
    QTest::newRow("not JSON") << "hello"
                              << "{}";
    QTest::newRow("empty") << ""
                           << "{}";
}

void tst_Records::historyEventChangeData()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    HistoryEvent event;
    // A new event starts with "{}" and a valid timestamp.
    QCOMPARE(event.changeData(), QStringLiteral("{}"));
    event.setProperty("changeData", text);
    QCOMPARE(event.property("changeData").toString(), expected);
    QVERIFY(event.timestamp().isValid());
}

void tst_Records::metaTypesRegistered()
{
    registerMetaTypes();
    // Registering the types twice must work as well as once; each type is then known by its
    // qualified name.
    registerMetaTypes(); // repeated registration is harmless
    QVERIFY(QMetaType::type("vaj::model::DocumentPtr") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("vaj::model::FolderPtr") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("vaj::model::TagPtr") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("vaj::model::TagType") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("vaj::model::ModelType") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("vaj::model::DocumentOnRecord") != QMetaType::UnknownType);
    const DocumentPtr document(new Document);
    // A DocumentPtr stored in a QVariant converts to a QObject* that points at the same Document.
    QCOMPARE(QVariant::fromValue(document).value<QObject*>(), document.data());
}

void tst_Records::documentOnRecordEmpty()
{
    // An empty view is invalid, and all its getters return zero or null. UserRole gives id 0,
    // UserRole + 16 gives the Document model type, and role 1 gives an invalid variant.
    const DocumentOnRecord view;
    QVERIFY(view.isEmpty());
    QVERIFY(!view.isValid());
    QCOMPARE(view.id(), 0ull);
    QVERIFY(view.name().isNull());
    QVERIFY(view.blobUrl().isEmpty());
    QVERIFY(view.fileCreated().isNull());
    QCOMPARE(view.lastAccess(), 0ull);
    QVERIFY(view.data(Qt::DisplayRole).toString().isNull());
    QCOMPARE(view.data(Qt::UserRole).toULongLong(), 0ull);
    QCOMPARE(view.data(Qt::UserRole + 16).value<ModelType>(), ModelType::Document);
    QVERIFY(!view.data(1).isValid());
}

static QSqlRecord record(const QList<QPair<QString, QVariant>>& columns)
{
    QSqlRecord row;
    for (const auto& column : columns) {
        // An invalid value becomes a null string field, the way the SQL driver reports a NULL
        // column.
        QSqlField field(column.first, column.second.isValid() ? column.second.type() : QVariant::String);
        field.setValue(column.second.isValid() ? column.second : QVariant(QVariant::String));
        row.append(field);
    }
    return row;
}

void tst_Records::documentOnRecordValues()
{
    // The id 2^40 = 1099511627776 and the size 5,000,000,000 do not fit in 32 bits and must arrive
    // intact as unsigned 64-bit values.
    const DocumentOnRecord view(record({ { QStringLiteral("id"), qint64(1099511627776) },
        { QStringLiteral("name"), QStringLiteral("Müller") }, { QStringLiteral("flag"), qint64(6) },
        { QStringLiteral("blobUrl"), QStringLiteral("file:///home/a/b.pdf") },
        { QStringLiteral("fileCreated"), QVariant() }, { QStringLiteral("fileModified"), qint64(0) },
        { QStringLiteral("fileSize"), qint64(5000000000) } }));
    QVERIFY(view.isValid());
    QCOMPARE(view.id(), 1099511627776ull);
    QCOMPARE(view.name(), QStringLiteral("Müller"));
    // UserRole + 1 returns the flag and UserRole + 11 the blob URL.
    QCOMPARE(view.data(Qt::UserRole + 1).toULongLong(), 6ull);
    QCOMPARE(view.data(Qt::UserRole + 11).toUrl().toLocalFile(), QStringLiteral("/home/a/b.pdf"));
    // A NULL fileCreated stays null, and fileModified 0 becomes the epoch in UTC.
    QVERIFY(view.fileCreated().isNull());
    QCOMPARE(view.fileModified(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(view.fileSize(), 5000000000ull);
    // A missing column reads as 0 or null instead of failing.
    QCOMPARE(view.lastAccess(), 0ull); // no such column
    QVERIFY(view.type().isNull());
    // UserRole + 18 returns the whole view as a DocumentOnRecord.
    QCOMPARE(view.data(Qt::UserRole + 18).value<DocumentOnRecord>().id(), view.id());
}

void tst_Records::documentOnRecordSharesAcrossCopies()
{
    DocumentOnRecord copy;
    {
        const DocumentOnRecord original(
            record({ { QStringLiteral("id"), qint64(5) }, { QStringLiteral("name"), QStringLiteral("x") } }));
        // The original leaves scope right after the assignment, yet the copy must still read its
        // values.
        copy = original;
    }
    QCOMPARE(copy.id(), 5ull);
    QCOMPARE(copy.name(), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(tst_Records)
#include "tst_records.moc"
