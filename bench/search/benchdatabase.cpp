#include "benchdatabase.h"

#include "util/db/util/transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace benchdb {

// Words of random letters, so that the documents' texts hold as many distinct trigrams as prose.
const QStringList& vocabulary()
{
    static const QStringList words = [] {
    QStringList words;
    QRandomGenerator random(7);
    while (words.size() < 5000) {
        QString word;
        const int length = 3 + random.bounded(8);
        for (int i = 0; i < length; ++i)
            word += QChar('a' + random.bounded(26));
        if (!words.contains(word))
            words << word;
    }
    return words;
    }();
    return words;
}

namespace {
const QStringList types = { "invoice", "letter", "contract", "receipt", "report", "offer", "tax", "photo" };

} // namespace

bool exec(QSqlDatabase& db, const QString& sql, QTextStream& out)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    out << "failed: " << sql << ": " << query.lastError().text() << "\n";
    return false;
}

// Folders: 50 roots, the rest nested up to four levels below them.
bool generate(QSqlDatabase& db, const Sizes& sizes, QRandomGenerator& random, QTextStream& out)
{
    // One transaction whose pages mostly stay in memory until the commit: with the default cache
    // the write-ahead log fills up during the insert and every page read has to look it up there.
    // Most of the remaining time is the trigram index the documents' trigger keeps.
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    vaj::helper::Transaction transaction(db);
    QSqlQuery folder(db);
    folder.prepare("insert into Folders(id, parentId, name, fullPath, deleted) values (?, ?, ?, ?, 0)");
    for (int id = 1; id <= sizes.folders; ++id) {
        const int parent = id <= 50 ? 0 : 1 + random.bounded(qMin(id - 1, sizes.folders / 4));
        folder.addBindValue(id);
        folder.addBindValue(parent ? QVariant(parent) : QVariant(QVariant::Int));
        folder.addBindValue(id <= 50 ? QStringLiteral("Storage %1 %2").arg(id).arg(vocabulary().at(id)) : vocabulary().at(id % vocabulary().size()));
        folder.addBindValue(QStringLiteral("/f/%1").arg(id));
        if (!folder.exec())
            return false;
    }
    // Tags: 2,000 companies, 2,000 persons, 300 locations, 500 labels, 50 projects.
    QSqlQuery tag(db);
    tag.prepare("insert into Tags(id, name, type) values (?, ?, ?)");
    QSqlQuery company(db);
    company.prepare("insert into Companies(id, tagId, displayName) values (?, ?, ?)");
    QSqlQuery person(db);
    person.prepare("insert into People(id, tagId, firstName, lastName) values (?, ?, ?, ?)");
    QSqlQuery location(db);
    location.prepare("insert into Locations(id, tagId, city, country) values (?, ?, ?, 'Land')");
    QSqlQuery project(db);
    project.prepare("insert into Projects(id, tagId) values (?, ?)");
    auto run = [](QSqlQuery& query, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        return query.exec();
    };
    int tagId = 0;
    auto addTag = [&](const QString& name, const char* type) {
        tag.addBindValue(++tagId);
        tag.addBindValue(name);
        tag.addBindValue(QLatin1String(type));
        return tag.exec();
    };
    for (int i = 1; i <= 2000; ++i) {
        const QString name = vocabulary().at(random.bounded(vocabulary().size())) + QStringLiteral(" AG");
        if (!addTag(name, "vaj.data.tags.OrganizationTag") || !run(company, { i, tagId, name }))
            return false;
    }
    for (int i = 1; i <= 2000; ++i) {
        const QString first = vocabulary().at(random.bounded(vocabulary().size()));
        const QString last = vocabulary().at(random.bounded(vocabulary().size()));
        if (!addTag(QString(), "vaj.data.tags.PersonTag") || !run(person, { i, tagId, first, last }))
            return false;
    }
    for (int i = 1; i <= 300; ++i) {
        const QString city = vocabulary().at(random.bounded(vocabulary().size()));
        if (!addTag(city, "vaj.data.tags.LocationTag") || !run(location, { i, tagId, city }))
            return false;
    }
    const int firstLabel = tagId + 1;
    for (int i = 1; i <= 500; ++i) {
        if (!addTag(vocabulary().at(random.bounded(vocabulary().size())), "vaj.data.tags.LabelTag"))
            return false;
    }
    for (int i = 1; i <= 50; ++i) {
        if (!addTag(vocabulary().at(random.bounded(vocabulary().size())), "vaj.data.tags.ProjectTag")
            || !run(project, { i, tagId }))
            return false;
    }
    Q_UNUSED(firstLabel)
    const int tagCount = tagId;

    QSqlQuery document(db);
    document.prepare("insert into Documents(id, name, fileName, fileExtension, type, flag, folderId, fileSize, "
                     "fileCreated, fileModified, lastAccess, author, description, trashed) values "
                     "(?, ?, ?, 'pdf', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery binding(db);
    binding.prepare("insert or ignore into DocumentsTags(documentId, tagId) values (?, ?)");
    const int bindingsPerDocument = sizes.bindings / sizes.documents;
    for (int id = 1; id <= sizes.documents; ++id) {
        QString text;
        text.reserve(2600);
        while (text.size() < 2500)
            text += vocabulary().at(random.bounded(vocabulary().size())) + QLatin1Char(' ');
        document.addBindValue(id);
        document.addBindValue(QStringLiteral("Document %1 %2").arg(id).arg(vocabulary().at(random.bounded(vocabulary().size()))));
        document.addBindValue(QStringLiteral("file%1").arg(id));
        document.addBindValue(types.at(random.bounded(types.size())));
        document.addBindValue(random.bounded(8));
        document.addBindValue(1 + random.bounded(sizes.folders));
        document.addBindValue(qint64(random.bounded(10000000)));
        document.addBindValue(qint64(1600000000000LL + random.bounded(100000000)));
        document.addBindValue(qint64(1600000000000LL + random.bounded(100000000)));
        document.addBindValue(qint64(1600000000000LL + random.bounded(100000000)));
        document.addBindValue(vocabulary().at(random.bounded(vocabulary().size())));
        document.addBindValue(text);
        document.addBindValue(random.bounded(50) == 0 ? 1 : 0);
        if (!document.exec()) {
            out << document.lastError().text() << "\n";
            return false;
        }
        for (int b = 0; b < bindingsPerDocument; ++b) {
            binding.addBindValue(id);
            binding.addBindValue(1 + random.bounded(tagCount));
            if (!binding.exec())
                return false;
        }
    }
    if (!transaction.commit(true))
        return false;
    pragma.exec(QStringLiteral("PRAGMA cache_size = -2000"));
    // Searched as a database in use would be: with statistics and the log written back.
    return exec(db, "ANALYZE", out) && exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", out);
}

} // namespace benchdb
