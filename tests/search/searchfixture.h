#pragma once

#include "search/documentsearch.h"
#include "search/querycontext.h"
#include "tests/support/domainmodelfixture.h"

#include <QMap>

namespace testing {

// A small seeded database:
//   folders  1 Archive (root), 2 "2013" in 1, 3 Deep in 2, 4 Old in 1 (deleted), 5 Inbox (root)
//   tags     company 1 "Acme" (tag "Acme Holding"), company 2 "Beta GmbH" (tag "Beta"),
//            labels 3 Urgent and 4 Tax, person 1 Anna Berg (empty tag name), location 1 Bern,
//            project 1 Alpha (tag 7)
//   documents
//     1 "Invoice Acme"    invoice, red,  folder 2, Acme Urgent Anna Bern, "Straße delivery"
//     2 "Letter Ärger"    letter,  none, folder 3, Beta Tax
//     3 "Report 50%_off"  invoice, blue, folder 4 (deleted), Acme Alpha
//     4 "Notes"           no type, none, folder 5, no tags, "inbox copy"
//     5 "Old invoice"     trashed, folder 1, Acme
//     6 "Report 50 off"   no type, none, no folder, no tags
class SearchFixture : public ModelFixture
{
public:
    SearchFixture();
    bool seeded() const { return m_seeded; }

    QSharedPointer<QSqlDatabase> connection() { return provider()->connection("SearchFixture"); }

    // Runs a search for the context with query id 0 in a transaction; the documents it lists
    // (id -> score), in list order through ids.
    struct Found
    {
        bool ok = false;
        QMap<qulonglong, qint64> scores;
        QList<qulonglong> ids;
        vaj::search::SearchResult result;
    };
    Found search(const vaj::search::QueryContextData& data, bool textIndex = true, qint64 queryId = 0,
        bool onePass = true);

    // Documents with the given names and nothing else.
    void addNamedDocuments(const QStringList& names);

private:
    bool m_seeded = false;
};

vaj::search::QueryContextParameter parameter(
    const QString& type, quint64 id, const QString& name = QString());

} // namespace testing
