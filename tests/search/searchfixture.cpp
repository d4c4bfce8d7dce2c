/*
 * Seeds a small database of folders, tags with their company, person, location and project rows,
 * documents and tag bindings, and runs a DocumentSearch through to its listed rows. The
 * constructor runs the inserts in order and stops at the first that fails, so seeded() stays false
 * and a test's init can refuse to run. search() builds a SearchResult for the request, runs find
 * inside a Transaction on the fixture's named connection, then reads the result's document query
 * into ids in list order and a map of id to score. Found.ok is set only when every one of these
 * steps succeeds.
 */
#include "searchfixture.h"

#include "util/db/util/transaction.h"

namespace testing {

using namespace vaj::search;

SearchFixture::SearchFixture()
{
    // Without an open database nothing is inserted and m_seeded keeps its false default.
    if (!isOpen())
        return;
    // Parents come before the rows that point at them: folders before documents, tags before their
    // detail rows, bindings last. Folder 4 is deleted, document 5 trashed, document 6 has no
    // folder and tag 5 an empty name; the tests rely on each of these.
    const QStringList statements = {
        "insert into Folders(id, parentId, name, fullPath, deleted) values (1, NULL, 'Archive', '/a', 0), "
        "(2, 1, '2013', '/a/2013', 0), (3, 2, 'Deep', '/a/2013/deep', 0), (4, 1, 'Old', '/a/old', 1), "
        "(5, NULL, 'Inbox', '/i', 0)",
        "insert into Tags(id, name, type) values (1, 'Acme Holding', 'vaj.data.tags.OrganizationTag'), "
        "(2, 'Beta', 'vaj.data.tags.OrganizationTag'), (3, 'Urgent', 'vaj.data.tags.LabelTag'), "
        "(4, 'Tax', 'vaj.data.tags.LabelTag'), (5, '', 'vaj.data.tags.PersonTag'), "
        "(6, 'Bern', 'vaj.data.tags.LocationTag'), (7, 'Alpha', 'vaj.data.tags.ProjectTag')",
        "insert into Companies(id, tagId, displayName) values (1, 1, 'Acme'), (2, 2, 'Beta GmbH')",
        "insert into People(id, tagId, firstName, lastName) values (1, 5, 'Anna', 'Berg')",
        "insert into Locations(id, tagId, city, country, state) values (1, 6, 'Bern', 'Switzerland', 'BE')",
        "insert into Projects(id, tagId) values (1, 7)",
        "insert into Documents(id, name, fileName, fileExtension, type, flag, folderId, fileSize, "
        "description, "
        "trashed, lastAccess, fileCreated, fileModified) values "
        "(1, 'Invoice Acme', 'scan1', 'pdf', 'invoice', 6, 2, 300, 'Straße delivery', 0, 10, 1, 6), "
        "(2, 'Letter Ärger', 'scan2', 'txt', 'letter', 0, 3, 100, NULL, 0, 30, 2, 5), "
        "(3, 'Report 50%_off', 'scan3', 'pdf', 'invoice', 1, 4, 200, NULL, 0, 20, 3, 4), "
        "(4, 'Notes', 'notes', 'md', NULL, 0, 5, 50, 'inbox copy', 0, 40, 4, 3), "
        "(5, 'Old invoice', 'old', 'pdf', 'invoice', 0, 1, 70, NULL, 1, 50, 5, 2), "
        "(6, 'Report 50 off', 'scan6', 'pdf', NULL, 0, NULL, 10, NULL, 0, 0, 6, 1)",
        "insert into DocumentsTags(documentId, tagId) values (1, 1), (1, 3), (1, 5), (1, 6), (2, 2), (2, 4), "
        "(3, 1), (3, 7), (5, 1)",
    };
    for (const QString& statement : statements) {
        // The first failing statement ends seeding, so a half-seeded database never reports
        // seeded.
        if (!exec(statement))
            return;
    }
    m_seeded = true;
}

// Any failure returns Found with ok false and the ids and scores read so far, which are empty.
SearchFixture::Found SearchFixture::search(
    const QueryContextData& data, bool textIndex, qint64 queryId, bool onePass)
{
    Found found;
    // The result is built before the transaction so the caller gets it back even on failure and
    // can use its getters afterwards.
    found.result = SearchResult(SearchRequest(queryId, data, NewQuery));
    const auto handle = connection();
    vaj::helper::Transaction transaction(*handle);
    DocumentSearch search(found.result);
    search.setTextIndexEnabled(textIndex);
    search.setOnePassEnabled(onePass);
    // The Result of find is reduced to a bool and handed to commit, which decides the
    // transaction's outcome from it.
    const bool ok = bool(search.find(*handle));
    // A result without a document query cannot be listed, so it counts as a failure too.
    if (!transaction.commit(ok) || !found.result.documentQuery)
        return found;
    QList<FoundItemInfo> items;
    if (!found.result.documentQuery(*handle, items))
        return found;
    // ids keeps every row in order while scores is keyed by id, so a document listed twice shows
    // only in ids; texts() compares both sizes for that reason.
    for (const FoundItemInfo& item : qAsConst(items)) {
        found.ids << item.record.id();
        found.scores.insert(item.record.id(), item.score);
    }
    found.ok = true;
    return found;
}

// Each name is used for both name and fileName; ids come from the database and exec's outcome is
// not checked.
void SearchFixture::addNamedDocuments(const QStringList& names)
{
    for (const QString& name : names)
        exec("insert into Documents(name, fileName) values (?, ?)", { name, name });
}

// Builds a filter parameter from a type key, an id and a name; the name defaults to an empty
// string.
QueryContextParameter parameter(const QString& type, quint64 id, const QString& name)
{
    QueryContextParameter p(type);
    p.setId(id);
    p.setName(name);
    return p;
}

} // namespace testing
