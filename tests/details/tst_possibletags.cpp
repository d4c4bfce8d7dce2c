// The four possible-tag searches on a migrated database with its attached provisioned list.

#include "plugins/vaj.ui.DocumentView/details/findpossibledocumenttag.h"
#include "tests/support/testdatabase.h"

#include <QtTest>

using namespace vaj::search;

namespace {

// Display texts of a result, sorted; companies of the provisioned list are marked " (p)".
QStringList texts(const PossibleDocumentPropertyPtrs& items)
{
    // Sorting makes the comparison independent of the order a search returns its items; an id of 0
    // is how a provisioned company shows, since it has no local tag row, which
    // provisionedCompanyCarriesItsAggregateId checks.
    QStringList result;
    for (const auto& item : items)
        result.append(item->id() == 0 ? item->displayText() + QStringLiteral(" (p)") : item->displayText());
    result.sort();
    return result;
}

} // namespace

// Each test function gets a freshly built database with document 1, a fixed set of labels, people,
// locations and companies, and the provisioned list, some of them bound to the document so the
// searches must leave them out.
class TestPossibleTags : public QObject
{
    Q_OBJECT

private:
    // Recreated in init() and dropped in cleanup(), so no test sees rows another test added or
    // deleted.
    QScopedPointer<TestDatabase> m_db;
    const quint64 m_documentId = 1;

    // Values are bound positionally in list order. A failed prepare or exec aborts the whole run
    // with qFatal, so a broken fixture statement cannot pass as an empty search result. The return
    // value is the new row's id, which the callers use as a foreign key.
    qulonglong insert(const QString& sql, const QVariantList& values)
    {
        QSqlQuery query(m_db->db());
        if (!query.prepare(sql))
            qFatal("%s", qUtf8Printable(query.lastError().text()));
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("%s: %s", qUtf8Printable(sql), qUtf8Printable(query.lastError().text()));
        return query.lastInsertId().toULongLong();
    }

    // Binding inserts a DocumentsTags row for m_documentId; such a tag is the kind the searches
    // must skip. The name is a QVariant so a null name can be stored.
    qulonglong tag(const QVariant& name, const char* type, bool bound = false)
    {
        const qulonglong id = insert(QStringLiteral("insert into [Tags] ([name], [type]) values (?, ?)"),
            { name, QString::fromLatin1(type) });
        if (bound)
            bind(id);
        return id;
    }

    void bind(qulonglong tagId)
    {
        insert(QStringLiteral("insert into [DocumentsTags] ([documentId], [tagId]) values (?, ?)"),
            { m_documentId, tagId });
    }

    qulonglong label(const QString& name, bool bound = false)
    {
        return tag(name, "vaj.data.tags.LabelTag", bound);
    }

    // A person is a Tags row plus a People row that refers to it by tagId; the first and last
    // names are separate fields the search also matches.
    void person(const QString& name, const QString& first, const QString& last, bool bound = false)
    {
        const qulonglong tagId = tag(name, "vaj.data.tags.PersonTag", bound);
        insert(QStringLiteral("insert into [People] ([tagId], [firstName], [lastName]) values (?, ?, ?)"),
            { tagId, first, last });
    }

    // Always unbound. A null name is allowed: the fixture's third location has one and is expected
    // to show as its city with the country in brackets.
    void location(const QVariant& name, const QString& city, const QString& country)
    {
        const qulonglong tagId = tag(name, "vaj.data.tags.LocationTag");
        insert(QStringLiteral("insert into [Locations] ([tagId], [city], [country]) values (?, ?, ?)"),
            { tagId, city, country });
    }

    // A local company, linked to a server aggregate when aggregateId is set.
    qulonglong company(const QString& name, const QString& aggregateId = QString(), bool bound = false)
    {
        // The local company has both a tag and a Companies row; the Companies id, not the tag id,
        // is what SyncInfo refers to.
        const qulonglong tagId = tag(name, "vaj.data.tags.OrganizationTag", bound);
        const qulonglong id
            = insert(QStringLiteral("insert into [Companies] ([tagId], [displayName]) values (?, ?)"),
                { tagId, name });
        // Only with an aggregate id does a SyncInfo row tie the local company to a server
        // aggregate; that link decides whether a matching provisioned row stands in for it.
        if (!aggregateId.isEmpty())
            insert(QStringLiteral(
                       "insert into [SyncInfo] ([modelType], [modelId], [aggregateId]) values (3, ?, ?)"),
                { id, aggregateId });
        return id;
    }

    // Writes to the attached provisioned schema, not the main one. The display name is a QVariant
    // so it can be null, as for Zeta Werke, which is then expected to show its name.
    void provisioned(const QString& aggregateId, const QVariant& displayName, const QString& name,
        const QString& email = QString(), const QString& phone = QString())
    {
        insert(
            QStringLiteral("insert into [provisioned].[Companies] "
                           "([aggregateId], [displayName], [name], [email], [phone]) values (?, ?, ?, ?, ?)"),
            { aggregateId, displayName, name, email, phone });
    }

private slots:
    // The provisioned table is emptied first, so only the four provisioned rows inserted below are
    // in it.
    void init()
    {
        m_db.reset(new TestDatabase);
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        QVERIFY(m_db->exec(QStringLiteral("delete from [provisioned].[Companies]")));
        insert(
            QStringLiteral("insert into [Documents] ([id], [name], [fileName]) values (?, 'Doc', 'doc.pdf')"),
            { m_documentId });

        // The lookalike pairs check that the search text is not used as a pattern: "a_b" must not
        // find "axb" and "50%" must not find "500"; "Müller-Akte" checks case folding of an
        // umlaut.
        for (const char* name : { "Müller-Akte", "a_b", "axb", "50%", "500" })
            label(QString::fromUtf8(name));
        // Bound, so it is missing from every search until unboundTagIsListedAgain removes the
        // binding.
        label(QStringLiteral("Bound label"), true);

        person(QStringLiteral("Ada Lovelace"), QStringLiteral("Ada"), QStringLiteral("Lovelace"));
        person(QStringLiteral("Adam Smith"), QStringLiteral("Adam"), QStringLiteral("Smith"));
        // Matched by "ada lo" only across fields: "ada" in the last name Adams and "lo" in the
        // first name Lotte, while its tag name matches neither.
        person(QStringLiteral("Zed"), QStringLiteral("Lotte"), QStringLiteral("Adams"));
        // Bound and with the first name "Bound": "mü" must not list it, and "bound" lists it only
        // once the binding is gone.
        person(QStringLiteral("Mühle"), QStringLiteral("Bound"), QString(), true);

        // Found by the lower-case "straße", and in the indexed test also by "strasse", because ß
        // upper-cases to SS.
        location(QString::fromUtf8("Straßenbahnhof"), QStringLiteral("Berlin"), QString());
        location(QString::fromUtf8("München"), QString::fromUtf8("München"), QStringLiteral("Deutschland"));
        location(QVariant(QVariant::String), QStringLiteral("Adana"), QString::fromUtf8("Türkei"));

        // Its e-mail contains "info@", which finds it anywhere in the contact data; its phone "+49
        // 30 1234" does not contain "030".
        provisioned(QStringLiteral("00000000-0000-4000-8000-000000000001"), QString::fromUtf8("Müller AG"),
            QString::fromUtf8("Müller AG Berlin"), QStringLiteral("info@mueller.example"),
            QStringLiteral("+49 30 1234"));
        // Null display name: the row is shown as "Zeta Werke", and its phone "030 555" is what the
        // "phone inside" row finds.
        provisioned(QStringLiteral("00000000-0000-4000-8000-000000000002"), QVariant(QVariant::String),
            QStringLiteral("Zeta Werke"), QStringLiteral("zeta@example.com"), QStringLiteral("030 555"));
        // Same name as a local company but no SyncInfo link between them, so both are listed, the
        // provisioned one marked " (p)".
        provisioned(QStringLiteral("00000000-0000-4000-8000-000000000003"), QStringLiteral("Local Twin"),
            QStringLiteral("Local Twin"));
        provisioned(QStringLiteral("00000000-0000-4000-8000-000000000004"), QStringLiteral("Bound Corp"),
            QStringLiteral("Bound Corp"));

        // An unlinked local company, found by "mü" alongside the provisioned Müller AG.
        company(QString::fromUtf8("Müller GmbH"));
        company(QStringLiteral("Local Twin"));
        // Local name starting with "info@", the case the "e-mail" row expects to find by name
        // prefix.
        company(QStringLiteral("info@home"));
        // The local copy of a provisioned company: the provisioned row stands for it.
        company(QString::fromUtf8("Müller AG (local copy)"),
            QStringLiteral("00000000-0000-4000-8000-000000000001"));
        // Bound through its local copy: listed by neither half.
        company(QStringLiteral("Bound Corp"), QStringLiteral("00000000-0000-4000-8000-000000000004"), true);
        // Brought by the down-sync, not in the provisioned list.
        company(QStringLiteral("Downsynced Co"), QStringLiteral("00000000-0000-4000-8000-0000000000ff"));
    }

    void cleanup() { m_db.reset(); }

    // Each row gives the search text and, per kind, the expected display texts; search() sorts
    // both sides, so the order written here does not matter.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<QStringList>("locations");
        QTest::addColumn<QStringList>("companies");

        const auto list = [](std::initializer_list<const char*> items) {
            QStringList result;
            for (const char* item : items)
                result.append(QString::fromUtf8(item));
            return result;
        };

        // The empty text lists every unbound tag. "Local Twin" appears twice, once local and once
        // provisioned; Müller AG appears only as its provisioned row, not as its local copy;
        // Downsynced Co stays local because its aggregate is not in the provisioned list; Bound
        // Corp is missing from both halves.
        QTest::newRow("empty: every unbound tag")
            << QStringLiteral("") << list({ "500", "50%", "Müller-Akte", "a_b", "axb" })
            << list({ "Ada Lovelace", "Adam Smith", "Zed" })
            << list({ "Adana (Türkei)", "München", "Straßenbahnhof" })
            << list({ "Downsynced Co", "Local Twin", "Local Twin (p)", "Müller AG (p)", "Müller GmbH",
                   "Zeta Werke (p)", "info@home" });
        // Case-insensitive on the umlaut: Mühle is bound, and the local copy of Müller AG is
        // replaced by its provisioned row.
        QTest::newRow("lower-case umlaut") << QString::fromUtf8("mü") << list({ "Müller-Akte" }) << list({})
                                           << list({ "München" }) << list({ "Müller AG (p)", "Müller GmbH" });
        QTest::newRow("sharp s upper-cases to SS")
            << QString::fromUtf8("straße") << list({}) << list({}) << list({ "Straßenbahnhof" }) << list({});
        // Every word must match some field; Adam Smith matches "ada" but nothing matches "lo", so
        // it is left out.
        QTest::newRow("two words, two fields") << QStringLiteral("ada lo") << list({})
                                               << list({ "Ada Lovelace", "Zed" }) << list({}) << list({});
        QTest::newRow("e-mail: provisioned anywhere, local by prefix") << QStringLiteral(
            "info@") << list({}) << list({}) << list({}) << list({ "Müller AG (p)", "info@home" });
        // Only "030 555" contains the text; "+49 30 1234" has "30" but not "030".
        QTest::newRow("phone inside")
            << QStringLiteral("030") << list({}) << list({}) << list({}) << list({ "Zeta Werke (p)" });
        QTest::newRow("underscore is literal")
            << QStringLiteral("a_b") << list({ "a_b" }) << list({}) << list({}) << list({});
        QTest::newRow("percent is literal")
            << QStringLiteral("50%") << list({ "50%" }) << list({}) << list({}) << list({});
        // All three tags that match "bound" (a label, a person by first name and a company) are
        // bound, so every kind is empty.
        QTest::newRow("bound tags are absent")
            << QStringLiteral("bound") << list({}) << list({}) << list({}) << list({});
    }

    // The expected lists are sorted in place so they compare with the sorted output of texts().
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, people);
        QFETCH(QStringList, locations);
        QFETCH(QStringList, companies);
        for (QStringList* expected : { &labels, &people, &locations, &companies })
            expected->sort();
        QSqlDatabase& db = m_db->db();
        QCOMPARE(texts(findPossibleLabels(m_documentId, text, db)), labels);
        QCOMPARE(texts(findPossiblePeople(m_documentId, text, db)), people);
        QCOMPARE(texts(findPossibleLocations(m_documentId, text, db)), locations);
        QCOMPARE(texts(findPossibleCompanies(m_documentId, text, db)), companies);
    }

    // After every binding of the document is deleted, each bound tag is listed again; Bound Corp
    // comes back as its provisioned row, since its local copy links to that aggregate.
    void unboundTagIsListedAgain()
    {
        QSqlDatabase& db = m_db->db();
        QVERIFY(texts(findPossibleLabels(m_documentId, QStringLiteral("bound"), db)).isEmpty());
        QVERIFY(texts(findPossibleCompanies(m_documentId, QStringLiteral("bound"), db)).isEmpty());
        QVERIFY(m_db->exec(QStringLiteral("delete from [DocumentsTags]")));
        QCOMPARE(texts(findPossibleLabels(m_documentId, QStringLiteral("bound"), db)),
            QStringList { QStringLiteral("Bound label") });
        QCOMPARE(texts(findPossibleCompanies(m_documentId, QStringLiteral("bound"), db)),
            QStringList { QStringLiteral("Bound Corp (p)") });
        QCOMPARE(texts(findPossiblePeople(m_documentId, QStringLiteral("bound"), db)),
            QStringList { QString::fromUtf8("Mühle") });
    }

    // A provisioned company has id 0 and carries its aggregate id and the company tag type; a
    // clone keeps both the aggregate id and the display text, which comes from the name because
    // the display name is null.
    void provisionedCompanyCarriesItsAggregateId()
    {
        const auto found = findPossibleCompanies(m_documentId, QStringLiteral("zeta"), m_db->db());
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->id(), quint64(0));
        QCOMPARE(found.first()->aggregateId(), QStringLiteral("00000000-0000-4000-8000-000000000002"));
        QCOMPARE(found.first()->tagType(), vaj::model::TagType::Company);
        QScopedPointer<IPossibleDocumentProperty> copy(found.first()->clone());
        QCOMPARE(copy->aggregateId(), found.first()->aggregateId());
        QCOMPARE(copy->displayText(), QStringLiteral("Zeta Werke"));
    }

    // 250 labels are inserted from "Pile 250" down to "Pile 1". The result is cut to 200 and
    // ordered with numbers compared by value: "Pile 9" at index 8 comes before "Pile 10" at index
    // 9, and the last is "Pile 200", so the cut keeps the first 200 of that order, not of
    // insertion order.
    void atMostTwoHundredPerKindFirstInNameOrder()
    {
        QVERIFY(m_db->exec(QStringLiteral(
            "with recursive n(x) as (select 250 union all select x - 1 from n where x > 1) "
            "insert into [Tags] ([name], [type]) select 'Pile ' || x, 'vaj.data.tags.LabelTag' from n")));
        const auto labels = findPossibleLabels(m_documentId, QStringLiteral("pile"), m_db->db());
        QCOMPARE(labels.size(), 200);
        QCOMPARE(labels.first()->displayText(), QStringLiteral("Pile 1"));
        QCOMPARE(labels.at(8)->displayText(), QStringLiteral("Pile 9"));
        QCOMPARE(labels.at(9)->displayText(), QStringLiteral("Pile 10"));
        QCOMPARE(labels.last()->displayText(), QStringLiteral("Pile 200"));
    }

    // Each row's expected list is compared in order, so it fixes which companies the cut to 200
    // keeps as well as how they are ordered.
    void largeProvisionedListGivesItsFirstMatchesInNameOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QStringList first;
        for (int i = 1; i <= 200; ++i)
            first.append(QStringLiteral("Co %1").arg(i));
        // Most companies match: the start of the name order answers.
        QTest::newRow("common") << QStringLiteral("") << first;
        // A few matches spread over the whole list: every part of it is read.
        QTest::newRow("rare") << QStringLiteral("rare")
                              << QStringList({ "Co 5000", "Co 10000", "Co 15000", "Co 20000", "Co 25000" });
        // 6,111 names start with it, most beyond the start of the name order and spread over
        // every slice of the list.
        QStringList prefixed = { QStringLiteral("Co 2") };
        for (int i = 20; i <= 29; ++i)
            prefixed.append(QStringLiteral("Co %1").arg(i));
        for (int i = 200; i <= 299; ++i)
            prefixed.append(QStringLiteral("Co %1").arg(i));
        // Co 2, Co 20-29 and Co 200-299 make 111 names; the loop adds Co 2000 up to Co 2088 to
        // reach 200.
        for (int i = 2000; prefixed.size() < 200; ++i)
            prefixed.append(QStringLiteral("Co %1").arg(i));
        QTest::newRow("name prefix") << QStringLiteral("co 2") << prefixed;
    }

    // 25,000 provisioned rows with no display name, so each shows its name "Co x"; only multiples
    // of 5000 get an e-mail containing "rare". The found texts are not sorted here: the search's
    // own order is checked.
    void largeProvisionedListGivesItsFirstMatchesInNameOrder()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QVERIFY(m_db->exec(
            QStringLiteral("with recursive n(x) as (select 25000 union all select x - 1 from n where x > 1) "
                           "insert into [provisioned].[Companies] ([aggregateId], [name], [email]) "
                           "select printf('10000000-0000-4000-8000-%012x', x), 'Co ' || x, "
                           "case when x % 5000 = 0 then 'sales@rare.example' else 'info@co' || x || "
                           "'.example' end from n")));
        QStringList found;
        for (const auto& company : findPossibleCompanies(m_documentId, text, m_db->db()))
            found.append(company->displayText());
        QCOMPARE(found, expected);
    }

    // A list longer than the start of the name order: names are looked up in the indexes of their
    // upper-cased forms and contact data in its trigram table. Dropping them gives the row-by-row
    // comparison of a provisioned file that could not take them: the same companies, in the same
    // order.
    void largeProvisionedListFoundAlikeWithoutItsIndexes()
    {
        // 3,000 rows whose display name, by x modulo 3, is null (the name shows), "Co x Müller" or
        // "Straße x". Multiples of 500 get an e-mail with "+" and "*", multiples of 700 one with
        // "?" and brackets; no x up to 3000 is a multiple of both, so neither case hides the
        // other.
        QVERIFY(m_db->exec(QString::fromUtf8(
            "with recursive n(x) as (select 3000 union all select x - 1 from n where x > 1) "
            "insert into [provisioned].[Companies] ([aggregateId], [displayName], [name], [email], [phone]) "
            "select printf('10000000-0000-4000-8000-%012x', x), "
            "case x % 3 when 0 then NULL when 1 then 'Co ' || x || ' Müller' else 'Straße ' || x end, 'Co ' "
            "|| x, "
            "case when x % 500 = 0 then 'sales+a*b@rare.example' when x % 700 = 0 then 'a?b[x]@odd.example' "
            "else 'info@co' || x || '.example' end, '030 ' || x from n")));
        // The texts mix words from shown names, ß against SS, characters that are special in
        // patterns, and fragments of e-mails and phones; each result is kept with its aggregate id
        // so the second pass compares identity, not just names.
        const QStringList texts = { QString::fromUtf8("straße 29"), QStringLiteral("strasse 2"),
            QString::fromUtf8("straße"), QStringLiteral("rare"), QStringLiteral("a*b"), QStringLiteral("a?b"),
            QStringLiteral("a?b[x]"), QStringLiteral("[x"), QStringLiteral("b[x]@"), QString::fromUtf8("mü"),
            QStringLiteral("030 2999"), QStringLiteral("co2999.") };
        const auto search = [this](const QString& text) {
            QStringList found;
            for (const auto& company : findPossibleCompanies(m_documentId, text, m_db->db()))
                found.append(company->displayText() + QLatin1Char(' ') + company->aggregateId());
            return found;
        };
        QList<QStringList> indexed;
        for (const QString& text : texts)
            indexed.append(search(text));

        // "Straße" is the shown name of every third company: 29, four of 290-299, 34 of 2900-2999.
        QCOMPARE(indexed.at(0).size(), 39);
        QVERIFY(indexed.at(0).first().startsWith(QString::fromUtf8("Straße 29 ")));
        // "strasse 2" finds the Straße names through SS and is cut to 200, starting with "Straße
        // 2".
        QCOMPARE(indexed.at(1).size(), 200);
        QVERIFY(indexed.at(1).first().startsWith(QString::fromUtf8("Straße 2 ")));
        QCOMPARE(indexed.at(2).size(), 200);
        // Six multiples of 500 up to 3000 have the rare e-mail, and "a*b" must find exactly those,
        // so "*" is literal.
        QCOMPARE(indexed.at(3).size(), 6);
        QCOMPARE(indexed.at(4), indexed.at(3));
        // Four multiples of 700 (700, 1400, 2100, 2800) have the odd e-mail; "a?b", "a?b[x]" and
        // "b[x]@" must all give those four.
        QCOMPARE(indexed.at(5).size(), 4);
        QCOMPARE(indexed.at(6), indexed.at(5));
        QCOMPARE(indexed.at(8), indexed.at(5));
        QVERIFY(!indexed.at(9).isEmpty());

        // Each removal must succeed, with its SQL as the failure message; afterwards the searches
        // run without the contacts table and both upper-case name indexes.
        for (const char* sql : { "drop trigger [provisioned].[CompanyContactsInsert]",
                 "drop trigger [provisioned].[CompanyContactsUpdate]",
                 "drop trigger [provisioned].[CompanyContactsDelete]",
                 "drop table [provisioned].[CompanyContacts]",
                 "drop index [provisioned].[CompanyUpperDisplayNames]",
                 "drop index [provisioned].[CompanyUpperNames]" })
            QVERIFY2(m_db->exec(QString::fromLatin1(sql)), sql);
        // Each search must equal its indexed result in full, texts, aggregate ids and order alike.
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(search(texts.at(i)), indexed.at(i));
    }

    // The result list type must be found through QMetaType by this exact name.
    void listTypeIsRegisteredByName()
    {
        QVERIFY(QMetaType::type("vaj::search::PossibleDocumentPropertyPtrs") != QMetaType::UnknownType);
    }
};

// The tests need an event loop but no GUI.
QTEST_GUILESS_MAIN(TestPossibleTags)
#include "tst_possibletags.moc"
