/*
 * Tests the query context of a document search: how parameters compare and hash, how sort keys,
 * directions and display names map, and how a QueryContextData is written to a URL query and read
 * back. Data-driven slots pair a _data table with a test slot that fetches its columns, and
 * parameters are built with testing::parameter from a type, an id and an optional name. Most reads
 * pass nullptr for the model, so the only names expected are those carried by the URL or known
 * without data. readNamesThroughModel reads again through a seeded SearchFixture's model so names
 * come from its rows.
 */
#include "search/urlcodec.h"
#include "searchfixture.h"

#include <QSet>
#include <QUrl>
#include <QtTest>

using namespace vaj::search;
using testing::parameter;
using P = QueryContextParameter;

// QtTest runs each private slot in declaration order, and a slot with a _data twin runs once per
// row of its table.
class tst_QueryContext : public QObject
{
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void hashFollowsEquality();
    void copiesDetach();
    void sortKeys();
    void displayNames();
    void writeUrl();
    void urlRoundTrip_data();
    void urlRoundTrip();
    void readUrl_data();
    void readUrl();
    void readNamesThroughModel();
};

// Equality depends on the type: company rows ignore the name, flag rows ignore the id, and project
// and document type rows compare the name too. Two null parameters are not equal to each other.
void tst_QueryContext::equality_data()
{
    QTest::addColumn<P>("a");
    QTest::addColumn<P>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("company, same id, other name")
        << parameter(P::typeCompany(), 7, "A") << parameter(P::typeCompany(), 7, "B") << true;
    QTest::newRow("company and person, same id")
        << parameter(P::typeCompany(), 7) << parameter(P::typePerson(), 7) << false;
    QTest::newRow("project, same id, other name")
        << parameter(P::typeProject(), 7, "A") << parameter(P::typeProject(), 7, "B") << false;
    QTest::newRow("flag, same name, other id")
        << parameter(P::typeDocumentFlag(), 1, "blue") << parameter(P::typeDocumentFlag(), 2, "blue") << true;
    QTest::newRow("type, other name") << parameter(P::typeDocumentType(), 0, "invoice")
                                      << parameter(P::typeDocumentType(), 0, "letter") << false;
    QTest::newRow("null parameters") << P() << P() << false;
    QTest::newRow("without tags") << P::documentsWithoutTags() << P::documentsWithoutTags() << true;
}

// Both operand orders are checked so an asymmetric operator fails. For equal rows the hashes must
// also agree, as QSet and QHash rely on.
void tst_QueryContext::equality()
{
    QFETCH(P, a);
    QFETCH(P, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    if (equal)
        QCOMPARE(qHash(a), qHash(b));
}

void tst_QueryContext::hashFollowsEquality()
{
    // Thousands of parameters in a set must not share one bucket.
    QSet<P> set;
    // 2000 ids under two types give 4000 distinct entries. Company 5 inserted again under another
    // name adds none, since company equality ignores the name, so the size stays 4000.
    for (quint64 id = 1; id <= 2000; ++id) {
        set.insert(parameter(P::typeCompany(), id, "x"));
        set.insert(parameter(P::typeLabel(), id, "x"));
    }
    set.insert(parameter(P::typeCompany(), 5, "renamed"));
    QCOMPARE(set.size(), 4000);
    // The lookup uses the default name instead of "x", so label equality ignores the name as well.
    QVERIFY(set.contains(parameter(P::typeLabel(), 1999)));
    QSet<uint> hashes;
    for (const P& p : qAsConst(set))
        hashes.insert(qHash(p));
    // At least 3000 distinct hashes among 4000 entries shows the hash spreads over id and type
    // instead of collapsing a type into a few values.
    QVERIFY(hashes.size() > 3000);
}

// Renaming and renumbering a copy leaves the original untouched, so parameters behave as values.
void tst_QueryContext::copiesDetach()
{
    P original = parameter(P::typeCompany(), 3, "Acme");
    P copy = original;
    copy.setName("Beta");
    copy.setId(4);
    QCOMPARE(original.name(), QString("Acme"));
    QCOMPARE(original.id(), 3ULL);
    // A default-constructed parameter is invalid, and one built from a type alone has id 0.
    QVERIFY(!P().isValid());
    QCOMPARE(P(P::typeLabel()).id(), 0ULL);
}

// Keys are case-sensitive: "Name" falls back to BestMatchQuery like the empty key, while "name"
// maps to Name.
void tst_QueryContext::sortKeys()
{
    QCOMPARE(sortByFromKey("Name"), BestMatchQuery);
    QCOMPARE(sortByFromKey("name"), Name);
    QCOMPARE(sortByFromKey("lastChanged"), LastChanged);
    QCOMPARE(sortByFromKey(""), BestMatchQuery);
    // The out-of-range SortBy(7) still gives the key "name" but an empty display name.
    QCOMPARE(sortByKey(SortBy(7)), QString("name"));
    QCOMPARE(sortByKey(LastChanged), QString("lastChanged"));
    QCOMPARE(sortByDisplayName(SortBy(7)), QString());
    QCOMPARE(sortByDisplayName(LastChanged), QString("SortBy/RecentDocuments")); // no catalogue loaded here
    // Direction 5 writes "ASC", so the ascending key is not tied to the value 1; 0 writes "DESC".
    QCOMPARE(sortDirectionKey(5), QString("ASC"));
    QCOMPARE(sortDirectionKey(0), QString("DESC"));
}

void tst_QueryContext::displayNames()
{
    // The not-set company name displays as readable text, while a document type shows a catalogue
    // key built from its name.
    QCOMPARE(
        parameter(P::typeCompany(), 0, P::nameCompanyNotSet()).displayName(), QString("company not set"));
    QCOMPARE(parameter(P::typeDocumentType(), 0, "invoice").displayName(), QString("document.type/invoice"));
    // A location's own name wins. Otherwise the city comes first with country and state in
    // brackets, and empty parts are dropped together with their separators.
    QCOMPARE(locationDisplayName("Office", "Bern", "Switzerland", "BE"), QString("Office"));
    QCOMPARE(locationDisplayName("", "Bern", "Switzerland", "BE"), QString("Bern (Switzerland, BE)"));
    QCOMPARE(locationDisplayName("", "Bern", "", ""), QString("Bern"));
    QCOMPARE(locationDisplayName("", "", "Switzerland", "BE"), QString("Switzerland, BE"));
    QCOMPARE(locationDisplayName("", "", "", "BE"), QString("BE"));
    // A null middle name adds nothing, but an empty one still adds its space, giving two spaces. A
    // nonempty first argument replaces the whole name.
    QCOMPARE(personDisplayName("", "Anna", QString(), "Berg"), QString("Anna Berg"));
    QCOMPARE(personDisplayName("", "Anna", QString(""), "Berg"), QString("Anna  Berg"));
    QCOMPARE(personDisplayName("Boss", "Anna", QString(), "Berg"), QString("Boss"));
}

// Items come out in a fixed order: query, sortBy, sortDirection, then each parameter in list
// order. A company writes its id and a document type its name.
void tst_QueryContext::writeUrl()
{
    QueryContextData data;
    data.query = "tax 2013";
    data.sortBy = Size;
    data.sortDirection = 0;
    data.parameters
        = { parameter(P::typeCompany(), 7, "Acme"), parameter(P::typeDocumentType(), 3, "invoice") };
    const auto items = toUrlQuery(data).queryItems(QUrl::FullyDecoded);
    const QList<QPair<QString, QString>> expected { { "query", "tax 2013" }, { "sortBy", "size" },
        { "sortDirection", "DESC" }, { "company", "7" }, { "documentType", "invoice" } };
    QCOMPARE(items, expected);
    // An empty query is left out, so sortBy becomes the first item.
    data.query = "";
    QCOMPARE(toUrlQuery(data).queryItems().first().first, QString("sortBy"));
}

// Each text holds characters that URL query syntax gives a meaning (&, =, +, #, %, ;, /, ?), or
// runs of spaces and non-ASCII letters that must be encoded and decoded exactly.
void tst_QueryContext::urlRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ampersand and equals") << "a&b=c";
    QTest::newRow("plus") << "1+1 = 2";
    QTest::newRow("hash") << "#tag";
    QTest::newRow("percent escape") << "%41 %";
    QTest::newRow("spaces") << "  two  words ";
    QTest::newRow("non-ASCII") << "Ärger Straße 東京";
    QTest::newRow("semicolon and slash") << "a;b/c?d";
}

void tst_QueryContext::urlRoundTrip()
{
    QFETCH(QString, text);
    QueryContextData data;
    data.query = text;
    data.sortBy = DateModified;
    data.sortDirection = 1;
    data.parameters = { parameter(P::typeLabel(), 3), parameter(P::typeDocumentType(), 0, text),
        parameter(P::typeCompany(), 0, P::nameCompanyNotSet()) };
    // Through a whole URL and its text form, as navigation and history carry it.
    QUrl url("/documents");
    url.setQuery(toUrlQuery(data));
    // Parsing the fully encoded text again checks that the encoding survives a string round trip,
    // not only a QUrlQuery copy.
    const QUrl parsed(url.toString(QUrl::FullyEncoded));
    // Without a model, names come only from the URL or from fixed texts.
    const QueryContextData read = fromUrlQuery(QUrlQuery(parsed), nullptr);
    QCOMPARE(read.query, text);
    QCOMPARE(read.sortBy, DateModified);
    QCOMPARE(read.sortDirection, 1); // the written direction, not the one that follows from the sort
    QCOMPARE(read.parameters.size(), 3);
    QCOMPARE(read.parameters.at(0).type(), P::typeLabel());
    QCOMPARE(read.parameters.at(1).name(), text);
    // Company id 0 is read back with the not-set name, although only the id was written.
    QCOMPARE(read.parameters.at(2).name(), P::nameCompanyNotSet());
}

// Without a valid sortDirection, the expected direction follows the sort: 1 for BestMatchQuery and
// Name, 0 for Size. Parameters are listed as type:id:name in URL order.
void tst_QueryContext::readUrl_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<SortBy>("sortBy");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("parameters");
    QTest::newRow("empty") << "" << BestMatchQuery << 1 << QStringList {};
    QTest::newRow("size, explicit ascending")
        << "sortBy=size&sortDirection=ASC" << Size << 1 << QStringList {};
    QTest::newRow("direction before sort") << "sortDirection=DESC&sortBy=name" << Name << 0 << QStringList {};
    QTest::newRow("size, no direction") << "sortBy=size" << Size << 0 << QStringList {};
    QTest::newRow("name, no direction") << "sortBy=name" << Name << 1 << QStringList {};
    // A capitalised key is not recognised, so the sort falls back to the default.
    QTest::newRow("capital key") << "sortBy=Size" << BestMatchQuery << 1 << QStringList {};
    QTest::newRow("unknown direction falls back")
        << "sortBy=size&sortDirection=up" << Size << 0 << QStringList {};
    QTest::newRow("company not set") << "company=0" << BestMatchQuery << 1
                                     << QStringList { "company:0:company not set" };
    // storageLocation=0 yields no parameter, unlike company=0 or documentFlag=0, which yield a
    // not-set one.
    QTest::newRow("storage location 0") << "storageLocation=0" << BestMatchQuery << 1 << QStringList {};
    QTest::newRow("flag") << "documentFlag=1" << BestMatchQuery << 1 << QStringList { "documentFlag:1:blue" };
    QTest::newRow("flag not set") << "documentFlag=0" << BestMatchQuery << 1
                                  << QStringList { "documentFlag:0:flag not set" };
    // Without a model, an unknown flag id keeps its id with an empty name.
    QTest::newRow("no enumerator") << "documentFlag=42" << BestMatchQuery << 1
                                   << QStringList { "documentFlag:42:" };
    // A non-numeric id reads as 0 and so as not set.
    QTest::newRow("person not a number")
        << "person=abc" << BestMatchQuery << 1 << QStringList { "person:0:person not set" };
    // An unknown key is dropped without a parameter.
    QTest::newRow("unknown key") << "colour=3" << BestMatchQuery << 1 << QStringList {};
    QTest::newRow("order kept") << "label=0&company=0" << BestMatchQuery << 1
                                << QStringList { "label:0:label not set", "company:0:company not set" };
    // The key "alone" reads as the documents-without-tags parameter and keeps its id.
    QTest::newRow("alone") << "alone=5" << BestMatchQuery << 1
                           << QStringList { "alone:5:Documents without tags" };
}

void tst_QueryContext::readUrl()
{
    QFETCH(QString, query);
    QFETCH(SortBy, sortBy);
    QFETCH(int, direction);
    QFETCH(QStringList, parameters);
    const QueryContextData data = fromUrlQuery(QUrlQuery(query), nullptr);
    // No row has a query item, so the query must stay a null string, not merely an empty one.
    QVERIFY(data.query.isNull());
    QCOMPARE(data.sortBy, sortBy);
    QCOMPARE(data.sortDirection, direction);
    QStringList read;
    for (const P& p : data.parameters)
        read << QStringLiteral("%1:%2:%3").arg(p.type()).arg(p.id()).arg(p.name());
    QCOMPARE(read, parameters);
}

// With the fixture's model, names come from the seeded rows. Unknown company 99 keeps an empty
// name, and the URL order holds even with a repeated key.
void tst_QueryContext::readNamesThroughModel()
{
    testing::SearchFixture fixture;
    QVERIFY(fixture.seeded());
    const QueryContextData data = fromUrlQuery(
        QUrlQuery("company=1&person=1&location=1&label=3&project=1&storageLocation=5&company=99"),
        fixture.model.get());
    QStringList read;
    for (const P& p : data.parameters)
        read << QStringLiteral("%1:%2:%3").arg(p.type()).arg(p.id()).arg(p.name());
    QCOMPARE(read,
        (QStringList { "company:1:Acme", "person:1:Anna Berg", "location:1:Bern", "label:3:Urgent",
            "project:1:Alpha", "storageLocation:5:Inbox", "company:99:" }));
}

// Runs the tests with a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(tst_QueryContext)
#include "tst_querycontext.moc"
