/*
 * Qt Test cases for document search over the seeded fixture: filters, text scoring, sorting, paged
 * reading, the context and parameter lists, list index reading and the clearing of
 * DocumentSearchResult rows. init builds a fresh SearchFixture before every test function and data
 * row, so each starts from the same seed, and cleanup drops it and sets the English locale back,
 * since some cases switch locale for flag and type names. Most cases go through the fixture's
 * search; others call SearchQueries, the getters or DocumentSearch directly on a fixture
 * connection. Small helpers build a QueryContextData, sort ids for set comparisons and render
 * parameters as id:name text.
 */
#include "model/showntype.h"
#include "search/searchqueries.h"
#include "searchfixture.h"

#include <QtTest>

using namespace vaj::search;
using testing::parameter;
using P = QueryContextParameter;
using vaj::model::TagType;
using Scores = QMap<qulonglong, qint64>;
using Ids = QList<qulonglong>;
using Parameters = QList<QueryContextParameter>;

// Registering the alias lets a QMap of id to score serve as a QTest column; the alias also keeps
// the template's comma out of the macro's argument.
Q_DECLARE_METATYPE(Scores)

namespace {

// Count of repeated words in the long pasted text case.
constexpr int WordCount = 20000;

// Defaults to best match in direction 1, the settings most cases use.
QueryContextData context(
    const QString& text, const Parameters& parameters = {}, SortBy sortBy = BestMatchQuery, int direction = 1)
{
    QueryContextData data;
    data.query = text;
    data.parameters = parameters;
    data.sortBy = sortBy;
    data.sortDirection = direction;
    return data;
}

// Takes the list by value and returns it sorted, for cases that test which documents are found but
// not their order.
Ids sorted(Ids ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Renders each parameter as id:name, so company 2 becomes 2:Beta GmbH; an empty name leaves just
// the id and colon.
QStringList names(const QList<QueryContextParameter>& parameters)
{
    QStringList names;
    for (const auto& p : parameters)
        names << QStringLiteral("%1:%2").arg(p.id()).arg(p.name());
    return names;
}

} // namespace

class tst_DocumentSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filters_data();
    void filters();
    void onlyTheLastStepIsLeft();
    void failedStepTellsWhy();
    void texts_data();
    void texts();
    void documentFoundTwiceForAWordIsListedOnce();
    void wordListsOfAnEarlierSearchAreNotReused();
    void longPastedTextDoesNotFail();
    void wordsInOnePassScoreAsOneStepPerWord_data();
    void wordsInOnePassScoreAsOneStepPerWord();
    void sorts();
    void bestMatchOrdersEqualScoresByName();
    void foundSetByName_data();
    void foundSetByName();
    void largeSetReadInPagesIsTheWholeList_data();
    void largeSetReadInPagesIsTheWholeList();
    void resultListRecordsKeepEachRowsType();
    void failedAnalysisIsUnknownWaitingIsUnprocessed();
    void lastChangedListsTheHundredMostRecent();
    void resultListRecordsHoldTheListedColumns();
    void contextGetters();
    void foundSetGettersLeaveOutAppliedFilters();
    void contextListsOfSmallAndLargeSetsAgree_data();
    void contextListsOfSmallAndLargeSetsAgree();
    void storageLocationListLeavesNoRows();
    void listIndexesAreRead();
    void storageLocationsAreReachedOnlyThroughUntrashedFolders();
    void startingASearchClearsEarlierRowsOfItsIds();
    void deleteSearchResultsRemovesOnlyThoseIds();

private:
    // Held by pointer so init can rebuild it and sorts() can swap in a new seed halfway through.
    std::unique_ptr<testing::SearchFixture> m_fixture;
};

void tst_DocumentSearch::initTestCase()
{
    // English is the default so English flag and type names are matched unless a case sets another
    // locale.
    QLocale::setDefault(QLocale(QLocale::English));
}

void tst_DocumentSearch::init()
{
    m_fixture = std::make_unique<testing::SearchFixture>();
    // Every case depends on the seed; a failed seed stops the case here.
    QVERIFY(m_fixture->seeded());
}

void tst_DocumentSearch::cleanup()
{
    m_fixture.reset();
    // Set back here because texts() and contextGetters() change the default locale.
    QLocale::setDefault(QLocale(QLocale::English));
}

void tst_DocumentSearch::filters_data()
{
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<Ids>("expected");

    // Company 1 is tag 1, bound to documents 1, 3 and 5; label 3 is Urgent on document 1; storage
    // location 1 is the root folder Archive.
    const P acme = parameter(P::typeCompany(), 1);
    const P urgent = parameter(P::typeLabel(), 3);
    const P archive = parameter(P::typeStorageLocation(), 1);
    // Document 5 also carries Acme but is trashed, which leaves 1 and 3.
    QTest::newRow("company") << Parameters { acme } << Ids { 1, 3 };
    // Filters narrow one after the other, so both orders end at the intersection.
    QTest::newRow("company then label") << Parameters { acme, urgent } << Ids { 1 };
    QTest::newRow("label then company") << Parameters { urgent, acme } << Ids { 1 };
    // Id 0 asks for documents without a tag of that kind: 2 carries Beta, so of the untrashed ones
    // only 4 and 6 remain.
    QTest::newRow("company not set") << Parameters { parameter(P::typeCompany(), 0) } << Ids { 4, 6 };
    // Labels sit on documents 1 (Urgent) and 2 (Tax); the other untrashed documents are 3, 4 and
    // 6.
    QTest::newRow("label not set") << Parameters { parameter(P::typeLabel(), 0) } << Ids { 3, 4, 6 };
    // Company leaves 1 and 3; report 3 has project Alpha, so only 1 lacks a project.
    QTest::newRow("project not set after company")
        << Parameters { acme, parameter(P::typeProject(), 0) } << Ids { 1 };
    QTest::newRow("person") << Parameters { parameter(P::typePerson(), 1) } << Ids { 1 };
    QTest::newRow("location") << Parameters { parameter(P::typeLocation(), 1) } << Ids { 1 };
    // Project 1 is tag 7, bound only to document 3.
    QTest::newRow("project") << Parameters { parameter(P::typeProject(), 1) } << Ids { 3 };
    QTest::newRow("without tags") << Parameters { P::documentsWithoutTags() } << Ids { 4, 6 };
    // Flag 0 leaves 2, 4 and 6; 2 carries tags, so 4 and 6 stay.
    QTest::newRow("flag not set, then without tags")
        << Parameters { parameter(P::typeDocumentFlag(), 0, "none"), P::documentsWithoutTags() }
        << Ids { 4, 6 };
    // The type is matched by the parameter's name, not its id: invoices 1 and 3, with trashed 5
    // left out.
    QTest::newRow("type") << Parameters { parameter(P::typeDocumentType(), 0, "invoice") } << Ids { 1, 3 };
    // Document 1 has flag 6; document 3 has flag 1.
    QTest::newRow("flag") << Parameters { parameter(P::typeDocumentFlag(), 6, "red") } << Ids { 1 };
    // Documents 2, 4 and 6 have flag 0.
    QTest::newRow("flag not set") << Parameters { parameter(P::typeDocumentFlag(), 0, "none") }
                                  << Ids { 2, 4, 6 };
    // Nested folders at any depth; the deleted folder's document and the trashed one are left out.
    QTest::newRow("storage location with nested and deleted folders")
        << Parameters { archive } << Ids { 1, 2 };
    // Acme leaves 1 and 3; 3 lies in deleted folder 4, so only 1 is below Archive.
    QTest::newRow("storage location after company") << Parameters { acme, archive } << Ids { 1 };
    QTest::newRow("company after storage location") << Parameters { archive, acme } << Ids { 1 };
    // An unknown type key finds nothing yet still counts as a search that worked.
    QTest::newRow("unknown type key") << Parameters { parameter("colour", 1) } << Ids {};
    QTest::newRow("unknown company") << Parameters { parameter(P::typeCompany(), 99) } << Ids {};
}

void tst_DocumentSearch::filters()
{
    // Each row starts from a fresh seed because init runs before every data row.
    QFETCH(Parameters, parameters);
    QFETCH(Ids, expected);
    const auto found = m_fixture->search(context(QString(), parameters));
    QVERIFY(found.ok);
    // Sorted, as only the set is tested here.
    QCOMPARE(sorted(found.ids), expected);
}

void tst_DocumentSearch::failedStepTellsWhy()
{
    // The searcher logs the reason; a failed step must not come back as a bare false.
    m_fixture->exec("alter table DocumentsTags rename to DocumentsTagsAway");
    // The label filter and the word make the search read the renamed table; find runs here without
    // the fixture's transaction.
    SearchResult result(SearchRequest(0, context("acme", { parameter(P::typeLabel(), 3) }), NewQuery));
    auto handle = m_fixture->connection();
    const Result<> found = DocumentSearch(result).find(*handle);
    QVERIFY(!found);
    // The error string must name the table, and it is printed when the check fails.
    QVERIFY2(found.errorString().contains(QLatin1String("DocumentsTags")), qPrintable(found.errorString()));
}

void tst_DocumentSearch::onlyTheLastStepIsLeft()
{
    // Two filters and one word give several steps, of which only the last may stay in the table.
    const auto found = m_fixture->search(
        context("acme", { parameter(P::typeCompany(), 1), parameter(P::typeStorageLocation(), 1) }));
    QVERIFY(found.ok);
    QCOMPARE(found.ids, Ids { 1 });
    // Rows of query id 0 are left at a single step.
    QCOMPARE(
        m_fixture->scalar("select count(distinct step) from DocumentSearchResult where queryId = 0").toInt(),
        1);
    // That remaining step is numbered 1.
    QCOMPARE(m_fixture->scalar("select max(step) from DocumentSearchResult where queryId = 0").toInt(), 1);
    // The search also leaves rows under query id 1, and these too belong to a single step.
    QCOMPARE(
        m_fixture->scalar("select count(distinct step) from DocumentSearchResult where queryId = 1").toInt(),
        1);
    // No row may stay marked forRecursiveTrigger once the search is done.
    QCOMPARE(
        m_fixture->scalar("select count(*) from DocumentSearchResult where forRecursiveTrigger").toInt(), 0);
}

void tst_DocumentSearch::texts_data()
{
    // Each row runs under its own default locale, which decides the flag and type names a word can
    // match.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Parameters>("parameters");
    // Expected id to score; ACME gives document 1 name 10, tag 20 and company 20 = 50, and
    // document 3, without the word in its name, 40. INVOICE adds name 10 and type 20 to document 1
    // and type 20 to document 3, giving 80 and 60.
    QTest::addColumn<Scores>("expected");

    // Name 10, tag name 20, company display name 20.
    QTest::newRow("one word in name, tag and company")
        << "en"
        << "acme" << Parameters {} << Scores { { 1, 50 }, { 3, 40 } };
    // Each word adds the sum of its weights to the score of the step before, once.
    QTest::newRow("several spaces, two words")
        << "en"
        << "  invoice   acme " << Parameters {} << Scores { { 1, 80 }, { 3, 60 } };
    // Blanks make no word, so every untrashed document is listed with score 0.
    QTest::newRow("blanks only") << "en"
                                 << "   " << Parameters {}
                                 << Scores { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 6, 0 } };
    // Percent and underscore are taken literally: only Report 50%_off holds them, while Report 50
    // off would match them as LIKE wildcards.
    QTest::newRow("literal percent and underscore") << "en"
                                                    << "50%_" << Parameters {} << Scores { { 3, 10 } };
    QTest::newRow("literal percent") << "en"
                                     << "%" << Parameters {} << Scores { { 3, 10 } };
    // As a wildcard, underscore plus o would match far more names; literally only _off matches.
    QTest::newRow("literal underscore") << "en"
                                        << "_o" << Parameters {} << Scores { { 3, 10 } };
    // Case folding reaches beyond ASCII: lower-case ä finds Ärger.
    QTest::newRow("umlaut, other case") << "en"
                                        << "ärger" << Parameters {} << Scores { { 2, 10 } };
    QTest::newRow("umlaut, capitals") << "en"
                                      << "ÄRGER" << Parameters {} << Scores { { 2, 10 } };
    // The description Straße is found by STRASSE, so sharp s folds to SS.
    QTest::newRow("sharp s folds to SS") << "en"
                                         << "STRASSE" << Parameters {} << Scores { { 1, 10 } };
    // Tag 5 has an empty name; Berg is found through the person's last name, worth 20.
    QTest::newRow("person last name") << "en"
                                      << "berg" << Parameters {} << Scores { { 1, 20 } };
    // Tag name Bern 20 plus city Bern 20 gives 40.
    QTest::newRow("location tag and city") << "en"
                                           << "bern" << Parameters {} << Scores { { 1, 40 } };
    QTest::newRow("label") << "en"
                           << "urgent" << Parameters {} << Scores { { 1, 20 } };
    // Name 10 plus type letter 20 gives 30.
    QTest::newRow("name and type") << "en"
                                   << "letter" << Parameters {} << Scores { { 2, 30 } };
    // Document 1's flag 6 is matched by its English name, worth 20.
    QTest::newRow("english flag name") << "en"
                                       << "red" << Parameters {} << Scores { { 1, 20 } };
    // Under German the same flag is matched by its German name.
    QTest::newRow("german flag name") << "de"
                                      << "rot" << Parameters {} << Scores { { 1, 20 } };
    // Under German the English flag name is not matched.
    QTest::newRow("english name not in german") << "de"
                                                << "red" << Parameters {} << Scores {};
    // A locale without its own names falls back to the English ones.
    QTest::newRow("english fallback for italian") << "it"
                                                  << "red" << Parameters {} << Scores { { 1, 20 } };
    // The German type name matches invoices 1 and 3, 20 each; the English name Invoice Acme plays
    // no part.
    QTest::newRow("german type name") << "de"
                                      << "rechnung" << Parameters {} << Scores { { 1, 20 }, { 3, 20 } };
    // Documents below a root folder whose name contains the word join with score 0.
    QTest::newRow("storage location name") << "en"
                                           << "archive" << Parameters {} << Scores { { 1, 0 }, { 2, 0 } };
    // With a storage location filter, the folder's name no longer matches the word.
    QTest::newRow("storage location name not matched with a storage location filter")
        << "en"
        << "archive" << Parameters { parameter(P::typeStorageLocation(), 1) } << Scores {};
    // The label leaves document 1, which then scores 50 for ACME.
    QTest::newRow("text after filter")
        << "en"
        << "acme" << Parameters { parameter(P::typeLabel(), 3) } << Scores { { 1, 50 } };
    // Without tags leaves 4 and 6; only 6 has report in its name, worth 10.
    QTest::newRow("text after without tags")
        << "en"
        << "report" << Parameters { P::documentsWithoutTags() } << Scores { { 6, 10 } };
    QTest::newRow("no match") << "en"
                              << "zebra" << Parameters {} << Scores {};
    // ZEBRA leaves no document, so the third word has nothing to score.
    QTest::newRow("second word matches nothing") << "en"
                                                 << "acme zebra acme" << Parameters {} << Scores {};
    // Two letters is below the trigram index's three, so LIKE finds the same 50 and 40 as the full
    // word.
    QTest::newRow("short word") << "en"
                                << "ac" << Parameters {} << Scores { { 1, 50 }, { 3, 40 } };
    // NUL and unpaired surrogates are no part of any text: the word is searched without them, by
    // the trigram index (three or more characters) and by LIKE alike; a word of nothing else is
    // no word. A whole surrogate pair stays.
    const QString nul(QChar(0));
    // Unpaired halves of a surrogate pair.
    const QString high(QChar(0xD83D)), low(QChar(0xDE00));
    // Expected scores for any word that reduces to ACME or AC.
    const Scores acme { { 1, 50 }, { 3, 40 } };
    // Expected scores when no word remains.
    const Scores all { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 6, 0 } };
    QTest::newRow("NUL in a long word") << "en"
                                        << "acme" + nul << Parameters {} << acme;
    QTest::newRow("NUL inside a long word") << "en"
                                            << "ac" + nul + "me" << Parameters {} << acme;
    QTest::newRow("NUL in a short word") << "en"
                                         << "ac" + nul << Parameters {} << acme;
    // Without NUL the word is q, which no document holds.
    QTest::newRow("NUL in a one-letter word") << "en"
                                              << "q" + nul << Parameters {} << Scores {};
    // Nothing but NUL is no word, as with blanks only.
    QTest::newRow("NUL alone") << "en" << nul << Parameters {} << all;
    QTest::newRow("unpaired high surrogate") << "en"
                                             << "acme" + high << Parameters {} << acme;
    // The stray low surrogate is dropped, leaving AC.
    QTest::newRow("unpaired low surrogate, short word") << "en" << low + "ac" << Parameters {} << acme;
    // Low before high pairs with nothing, so both are dropped.
    QTest::newRow("surrogates in the wrong order") << "en"
                                                   << "ac" + low + high + "me" << Parameters {} << acme;
    // A proper pair stays part of the word, which then matches nothing.
    QTest::newRow("surrogate pair kept") << "en"
                                         << "acme" + high + low << Parameters {} << Scores {};
    // The NUL word drops out, leaving invoice acme with 80 and 60.
    QTest::newRow("NUL word among others")
        << "en"
        << "invoice " + nul + " acme" << Parameters {} << Scores { { 1, 80 }, { 3, 60 } };
    // A repeated word is searched once: its weights count once.
    QTest::newRow("repeated word") << "en"
                                   << "acme ACME acme" << Parameters {} << acme;
    // Each word counts once, so the result equals invoice acme.
    QTest::newRow("repeated words") << "en"
                                    << "invoice acme invoice acme" << Parameters {}
                                    << Scores { { 1, 80 }, { 3, 60 } };
    // The first word's rows are narrowed by the later words ahead: a later word found only through
    // a tag, a flag or type name, a storage location or by LIKE must not lose a document.
    QTest::newRow("later word through a label") << "en"
                                                << "scan urgent" << Parameters {} << Scores { { 1, 30 } };
    // fileName scan1 10 plus the person's last name 20 gives 30.
    QTest::newRow("later word through a person") << "en"
                                                 << "scan berg" << Parameters {} << Scores { { 1, 30 } };
    // fileName 10 plus flag name red 20.
    QTest::newRow("later word through a flag name") << "en"
                                                    << "scan red" << Parameters {} << Scores { { 1, 30 } };
    // fileName 10 plus the German type name 20, for invoices 1 and 3.
    QTest::newRow("later word through a type name")
        << "de"
        << "scan rechnung" << Parameters {} << Scores { { 1, 30 }, { 3, 30 } };
    // SCAN scores 1 and 2 ten each, but a word found through a storage location starts their score
    // again at 0.
    QTest::newRow("later word through a storage location")
        << "en"
        << "scan archive" << Parameters {} << Scores { { 1, 0 }, { 2, 0 } };
    // With the filter, ARCHIVE is not matched as a folder name, so no document keeps the second
    // word.
    QTest::newRow("later word through a storage location, with a storage location filter")
        << "en"
        << "scan archive" << Parameters { parameter(P::typeStorageLocation(), 1) } << Scores {};
    // Found through its description and its storage location: one row, scored for the description.
    QTest::newRow("later word through the texts and the storage location")
        << "en"
        << "copy inbox" << Parameters {} << Scores { { 4, 20 } };
    // SCAN is in most documents' texts: it is not listed ahead, and must not narrow INVOICE away.
    QTest::newRow("later word in most documents")
        << "en"
        << "invoice scan" << Parameters {} << Scores { { 1, 40 }, { 3, 30 } };
    // AC by LIKE 50 and 40, then fileName 10 each.
    QTest::newRow("short first word, later word read ahead")
        << "en"
        << "ac scan" << Parameters {} << Scores { { 1, 60 }, { 3, 50 } };
    // The same sums when the short word comes last.
    QTest::newRow("later short word") << "en"
                                      << "scan ac" << Parameters {} << Scores { { 1, 60 }, { 3, 50 } };
    // fileName 10, label 20, description 10 gives 40.
    QTest::newRow("three words, the middle one through a label")
        << "en"
        << "scan urgent delivery" << Parameters {} << Scores { { 1, 40 } };
    QTest::newRow("first word through a label") << "en"
                                                << "urgent scan" << Parameters {} << Scores { { 1, 30 } };
    // Label Tax leaves document 2: fileName 10 plus name and type 30 gives 40.
    QTest::newRow("two words after a filter")
        << "en"
        << "scan letter" << Parameters { parameter(P::typeLabel(), 4) } << Scores { { 2, 40 } };
}

void tst_DocumentSearch::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(Parameters, parameters);
    QFETCH(Scores, expected);
    QLocale::setDefault(QLocale(language));
    // The trigram index only narrows the candidates: the same answer with and without it.
    for (bool textIndex : { false, true }) {
        // The same expectations must hold with and without the trigram index.
        const auto found = m_fixture->search(context(text, parameters), textIndex);
        QVERIFY(found.ok);
        QCOMPARE(found.scores, expected);
        // The map collapses duplicate ids, so the list's size catches a document listed twice.
        QCOMPARE(found.ids.size(), expected.size());
    }
}

void tst_DocumentSearch::documentFoundTwiceForAWordIsListedOnce()
{
    // Notes is found for "inbox" through its description and through its storage location.
    const auto found = m_fixture->search(context("inbox"));
    // Notes is matched twice for INBOX but must be listed and scored once, at 10.
    QVERIFY(found.ok);
    QCOMPARE(found.ids, Ids { 4 });
    QCOMPARE(found.scores.value(4), 10);
    // The word's rows under query id 1 hold Notes only once.
    QCOMPARE(
        m_fixture->scalar("select count(*) from DocumentSearchResult where queryId = 1 and documentId = 4")
            .toInt(),
        1);
    // And the next word counts the document once.
    const auto two = m_fixture->search(context("inbox copy"));
    // Description 10 for each word gives 20, with the storage location match not doubling it.
    QCOMPARE(two.ids, Ids { 4 });
    QCOMPARE(two.scores.value(4), 20);
}

void tst_DocumentSearch::wordListsOfAnEarlierSearchAreNotReused()
{
    // A search lists the documents of its later words anew on the same connection: the list of
    // LETTER (report 2) left by the search before must not pass report 2 off as holding ACME.
    QVERIFY(m_fixture->search(context("notes letter")).ok);
    // Same connection as the search before: the word lists must be built anew for this search.
    const auto found = m_fixture->search(context("scan acme"));
    QVERIFY(found.ok);
    // fileName 10 plus ACME 50 and 40.
    QCOMPARE(found.scores, (Scores { { 1, 60 }, { 3, 50 } }));
}

void tst_DocumentSearch::longPastedTextDoesNotFail()
{
    // Builds WordCount copies of one word to stand for a long pasted text.
    QStringList words;
    for (int i = 0; i < WordCount; ++i)
        words << QStringLiteral("acme");
    const auto found = m_fixture->search(context(words.join(' ')));
    QVERIFY(found.ok);
    // One step for the one word, however often it is repeated.
    QCOMPARE(found.scores, (Scores { { 1, 50 }, { 3, 40 } }));
    // Highest score first: 50 before 40.
    QCOMPARE(found.ids, (Ids { 1, 3 }));
}

void tst_DocumentSearch::wordsInOnePassScoreAsOneStepPerWord_data()
{
    // Every order of these words is tried, so four words give 24 searches, five give 120.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<Parameters>("parameters");
    // Words the trigram index looks up run first and the shorter ones in one pass after them:
    // every order of the words must give what one step per word in that order gives, also where
    // a word found only through a storage location's name starts a document's score again.
    QTest::newRow("long and short, tag and name") << QStringList { "acme", "ac", "in", "e" } << Parameters {};
    // AR matches Archive, so documents found through the folder start again at 0 before the later
    // words add on.
    QTest::newRow("storage location resets") << QStringList { "ar", "scan", "r", "e" } << Parameters {};
    QTest::newRow("short only, folder and type") << QStringList { "ar", "le", "t", "o" } << Parameters {};
    QTest::newRow("flag and type names") << QStringList { "re", "red", "vo", "invoice" } << Parameters {};
    QTest::newRow("with a filter") << QStringList { "ar", "sc", "inv", "a" }
                                   << Parameters { parameter(P::typeLabel(), 3) };
    QTest::newRow("with a storage location filter")
        << QStringList { "ar", "sc", "deliv", "e" } << Parameters { parameter(P::typeStorageLocation(), 1) };
    // A long word that matches nothing must leave the short words nothing to score.
    QTest::newRow("nothing left after a long word") << QStringList { "zebra", "a", "scan" } << Parameters {};
    QTest::newRow("letters of people, companies and places")
        << QStringList { "b", "e", "n", "a", "r" } << Parameters {};
    // Wildcard characters taken literally in both the index and the one-pass path.
    QTest::newRow("literal characters") << QStringList { "%", "_o", "50%", "r" } << Parameters {};
}

void tst_DocumentSearch::wordsInOnePassScoreAsOneStepPerWord()
{
    QFETCH(QStringList, words);
    QFETCH(Parameters, parameters);
    // next_permutation visits every order only when it starts from the sorted one.
    std::sort(words.begin(), words.end());
    int orders = 0;
    do {
        const QString text = words.join(' ');
        // The reference runs one step per word, with onePass off.
        const auto reference = m_fixture->search(context(text, parameters), true, 0, false);
        QVERIFY(reference.ok);
        for (bool textIndex : { true, false }) {
            // One pass must agree with it, with and without the trigram index.
            const auto found = m_fixture->search(context(text, parameters), textIndex);
            QVERIFY2(found.ok, qPrintable(text));
            // The text is printed on failure, showing which order of the words differs.
            QVERIFY2(found.scores == reference.scores, qPrintable(text));
            QVERIFY2(found.ids == reference.ids, qPrintable(text));
        }
        ++orders;
    } while (std::next_permutation(words.begin(), words.end()));
    // At least two orders must have run, which distinct words guarantee.
    QVERIFY(orders > 1);
}

void tst_DocumentSearch::sorts()
{
    // Removes the seed documents so only the named ones are listed.
    m_fixture->exec("delete from Documents");
    m_fixture->addNamedDocuments({ "Item 10", "item 9", "Élan", "alpha", "Elan b" });
    // Lists names straight from selectDocuments; -1 reads over all documents and direction 1 is
    // ascending, 0 descending.
    auto byName = [&](int direction) {
        QList<FoundItemInfo> items;
        auto handle = m_fixture->connection();
        SearchQueries::selectDocuments(*handle, -1, Name, direction, items, QString());
        QStringList names;
        for (const auto& item : items)
            names << item.record.name();
        return names;
    };
    // Digits as numbers, case and accents ignored.
    QCOMPARE(byName(1), (QStringList { "alpha", "Élan", "Elan b", "item 9", "Item 10" }));
    // Descending reverses the whole order, accents and numbers included.
    QCOMPARE(byName(0), (QStringList { "Item 10", "item 9", "Elan b", "Élan", "alpha" }));

    // Best match over all documents orders by name, never by score.
    QList<FoundItemInfo> items;
    auto handle = m_fixture->connection();
    // No text means no scores, so the list falls back to name order.
    QVERIFY(SearchQueries::selectDocuments(*handle, -1, BestMatchQuery, 1, items, QString()));
    QCOMPARE(items.first().record.name(), QString("alpha"));
    QCOMPARE(items.first().score, 0);
    // The connection is released before the fixture it came from is replaced.
    handle.reset();

    // A new fixture restores the seed that the deletes above removed.
    m_fixture.reset(new testing::SearchFixture);
    const auto size = m_fixture->search(context(QString(), {}, Size, 0));
    // Descending size: 300, 200, 100, 50, 10 bytes.
    QCOMPARE(size.ids, (Ids { 1, 3, 2, 4, 6 }));
    const auto created = m_fixture->search(context(QString(), {}, DateCreated, 1));
    // Ascending fileCreated 1 to 6, with trashed 5 left out.
    QCOMPARE(created.ids, (Ids { 1, 2, 3, 4, 6 }));
    const auto modified
        = m_fixture->search(context(QString(), { parameter(P::typeCompany(), 0) }, DateModified, 0));
    // Company not set leaves 4 and 6; their fileModified values 3 and 1 order them descending.
    QCOMPARE(modified.ids, (Ids { 4, 6 }));
    // Best match with text: highest score first, then by name.
    const auto best = m_fixture->search(context("report"));
    // Both Report names score 10, so name order alone sets 6 before 3.
    QCOMPARE(best.ids, (Ids { 6, 3 }));
    // 50 before 40.
    QCOMPARE(m_fixture->search(context("acme")).ids, (Ids { 1, 3 }));
    // Without tags alone reads its own view.
    const auto alone = m_fixture->search(context(QString(), { P::documentsWithoutTags() }, Name, 1));
    // Notes before Report 50 off.
    QCOMPARE(alone.ids, (Ids { 4, 6 }));
    // That search leaves no row in the result table at all.
    QCOMPARE(m_fixture->scalar("select count(*) from DocumentSearchResult").toInt(), 0);
}

void tst_DocumentSearch::bestMatchOrdersEqualScoresByName()
{
    m_fixture->exec("delete from Documents");
    // Ids come from the database, so the expected list is read back by name below.
    m_fixture->addNamedDocuments({ "memo Item 10", "memo item 9", "memo Élan", "memo alpha", "zulu" });
    // Its label makes zulu the best match; the others score the same.
    m_fixture->exec("insert into Tags(id, name, type) values (8, 'Memo', 'vaj.data.tags.LabelTag')");
    // The Memo label is worth 20, the word in the other names only 10.
    m_fixture->exec(
        "insert into DocumentsTags(documentId, tagId) select id, 8 from Documents where name = 'zulu'");
    Ids expected;
    // zulu first, then the equal scores in the name order sorts() checks.
    for (const char* name : { "zulu", "memo alpha", "memo Élan", "memo item 9", "memo Item 10" })
        expected << m_fixture->scalar("select id from Documents where name = ?", { QString::fromUtf8(name) })
                        .toULongLong();
    const auto found = m_fixture->search(context("memo"));
    QCOMPARE(found.ids, expected);
    // Confirms the first place comes from a higher score, not from its name.
    QVERIFY(found.scores.value(expected.first()) > found.scores.value(expected.last()));
}

void tst_DocumentSearch::foundSetByName_data()
{
    QTest::addColumn<int>("otherDocuments");
    // Most documents found: read along the name index; few found: sorted.
    QTest::newRow("large share of the documents") << 0;
    // Sixty extra documents make the four found a small share, taking the sorting path.
    QTest::newRow("small share of the documents") << 60;
}

void tst_DocumentSearch::foundSetByName()
{
    QFETCH(int, otherDocuments);
    m_fixture->exec("delete from Documents");
    // LAN is in Élan, Elan b and both plan names; alpha lacks it.
    m_fixture->addNamedDocuments(
        { "Item 10 plan", "item 9 plan", "Élan", "alpha", "Elan b", "Trashed plan" });
    // The trashed plan must stay out on both paths.
    m_fixture->exec("update Documents set trashed = 1 where name = 'Trashed plan'");
    QStringList others;
    for (int i = 0; i < otherDocuments; ++i)
        others << QStringLiteral("zzz %1").arg(i);
    m_fixture->addNamedDocuments(others);
    auto names = [&](int direction) {
        const auto found = m_fixture->search(context("lan", {}, Name, direction));
        QStringList names;
        for (qulonglong id : found.ids)
            names << m_fixture->scalar("select name from Documents where id = ?", { id }).toString();
        return names;
    };
    // Four results whatever the share: accents ignored and digits compared as numbers.
    QCOMPARE(names(1), (QStringList { "Élan", "Elan b", "item 9 plan", "Item 10 plan" }));
    QCOMPARE(names(0), (QStringList { "Item 10 plan", "item 9 plan", "Elan b", "Élan" }));
}

void tst_DocumentSearch::largeSetReadInPagesIsTheWholeList_data()
{
    // Each row searches for text under its filters, sort and direction, with extra documents added
    // and the expectation of page-by-page reads.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<int>("sortBy");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("otherDocuments");
    QTest::addColumn<bool>("paged");
    // Large sets in name order are read along the name index, which a page leaves early; any other
    // list comes whole from its first page.
    QTest::newRow("one word, by name") << "plan" << Parameters {} << int(Name) << 1 << 0 << true;
    // Descending along the same index.
    QTest::newRow("one word, by name descending") << "plan" << Parameters {} << int(Name) << 0 << 0 << true;
    // Mixes an indexed word with short words read in one pass.
    QTest::newRow("long and short words") << "plan a n" << Parameters {} << int(Name) << 1 << 0 << true;
    QTest::newRow("short and long words") << "n a plan" << Parameters {} << int(Name) << 1 << 0 << true;
    // Company not set leaves every document without a score.
    QTest::newRow("filter without scores, best match")
        << QString() << Parameters { parameter(P::typeCompany(), 0) } << int(BestMatchQuery) << 1 << 0
        << true;
    // The tagged few score higher: small groups of equal score sorted by name, then a large one
    // read along the name index.
    QTest::newRow("scored best match") << "plan a" << Parameters {} << int(BestMatchQuery) << 1 << 0 << true;
    // The same tiers when the short word comes first.
    QTest::newRow("scored best match, short word first")
        << "a plan" << Parameters {} << int(BestMatchQuery) << 1 << 0 << true;
    // 600 extra documents make the found set a small share, so the first read returns everything.
    QTest::newRow("small share of the documents")
        << "plan" << Parameters {} << int(Name) << 1 << 600 << false;
}

void tst_DocumentSearch::largeSetReadInPagesIsTheWholeList()
{
    QFETCH(QString, text);
    QFETCH(Parameters, parameters);
    QFETCH(int, sortBy);
    QFETCH(int, direction);
    QFETCH(int, otherDocuments);
    QFETCH(bool, paged);
    m_fixture->exec("delete from Documents");
    // Equal names, accents, digits and a trashed document, which the name index orders and skips.
    QStringList names;
    // Plan i modulo 12 repeats names, so Plan 1 appears for i = 1, 13 and 25, and equal names must
    // keep a fixed order across pages.
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("Plan %1").arg(i % 12) << QStringLiteral("Élan plan %1").arg(i);
    // Two names that differ only in case.
    names << "plan"
          << "Plan"
          << "Trashed plan";
    // Unrelated names that no word here matches.
    for (int i = 0; i < otherDocuments; ++i)
        names << QStringLiteral("zzz %1").arg(i);
    m_fixture->addNamedDocuments(names);
    // Its name still holds PLAN, but trashed it must be skipped.
    m_fixture->exec("update Documents set trashed = 1 where name = 'Trashed plan'");
    // Two small groups of higher scores.
    m_fixture->exec("insert into Tags(id, name, type) values (8, 'Planned', 'vaj.data.tags.LabelTag'), "
                    "(9, 'Planner', 'vaj.data.tags.LabelTag')");
    // LIKE Plan 1% covers Plan 1, Plan 10 and Plan 11.
    m_fixture->exec(
        "insert into DocumentsTags(documentId, tagId) select id, 8 from Documents where name like "
        "'Plan 1%' or name = 'plan'");
    // The three Plan 1 rows carry both labels and so form the top tier.
    m_fixture->exec(
        "insert into DocumentsTags(documentId, tagId) select id, 9 from Documents where name = 'Plan 1'");

    const QueryContextData data = context(text, parameters, SortBy(sortBy), direction);
    SearchResult result(SearchRequest(0, data, NewQuery));
    auto handle = m_fixture->connection();
    DocumentSearch search(result);
    // Runs without a transaction, reading the same result through two paths.
    QVERIFY(search.find(*handle));
    QList<FoundItemInfo> whole;
    QVERIFY(result.documentQuery(*handle, whole));
    // Enough rows that small pages need many reads.
    QVERIFY(whole.size() > 20);
    // Three Plan 1 rows take the first places, so index 3 must already lie in a lower tier above
    // the unlabelled rest.
    if (sortBy == BestMatchQuery && !text.isEmpty()) {
        QVERIFY(whole.first().score > whole.at(3).score);
        QVERIFY(whole.at(3).score > whole.last().score);
    }
    // Rows match when id, score and name agree at every position.
    auto same = [](const QList<FoundItemInfo>& a, const QList<FoundItemInfo>& b) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i) {
            if (a.at(i).record.id() != b.at(i).record.id() || a.at(i).score != b.at(i).score
                || a.at(i).record.name() != b.at(i).record.name())
                return false;
        }
        return true;
    };
    // Sizes around the whole list's length check the edges: with a page of exactly all rows, the
    // full page must say no more follow.
    for (int pageSize : { 1, 7, whole.size() - 1, whole.size(), whole.size() + 1 }) {
        QList<FoundItemInfo> pages;
        int reads = 0;
        // reads goes up in the loop's increment, after each read including the last.
        for (bool more = true; more; ++reads) {
            // Reset before each read; only the call can set it again.
            more = false;
            QList<FoundItemInfo> page;
            // The offset is the count already read, so each page continues where the last stopped.
            QVERIFY(result.documentPages(*handle, pages.size(), pageSize, page, more));
            // Only a page that stopped early says more follow, and it is full.
            QVERIFY(!more || page.size() == pageSize);
            pages += page;
        }
        QVERIFY2(same(pages, whole), qPrintable(QStringLiteral("pages of %1").arg(pageSize)));
        // Paged reads take the ceiling of rows over page size: 62 rows in pages of 7 give (62 + 6)
        // / 7 = 9 reads.
        QCOMPARE(reads, paged ? (whole.size() + pageSize - 1) / pageSize : 1);
    }
}

void tst_DocumentSearch::resultListRecordsHoldTheListedColumns()
{
    m_fixture->exec("delete from Documents");
    // fileSize 5000000000 does not fit in 32 bits; the dates are milliseconds since the epoch in
    // UTC; document 8 leaves these columns null.
    m_fixture->exec(
        "insert into Documents(id, name, fileName, type, flag, fileSize, blobUrl, lastAccess, fileCreated, "
        "fileModified) values (7, 'Ärger über Straße', 'f', 'invoice', 6, 5000000000, 'blob:/x/7', 1234, "
        "1700000000000, 1700000001000), (8, 'plain', 'g', null, 0, null, null, null, null, null)");
    // Found set with scores, and all documents: both read every listed column of the row.
    for (const QString& text : { QStringLiteral("a"), QString() }) {
        QList<FoundItemInfo> items;
        // With A both documents are found, Straße and plain each holding it; with no text all
        // documents are listed.
        SearchResult result(SearchRequest(0, context(text, {}, BestMatchQuery, 1), NewQuery));
        {
            // The block ends the connection's use before the next text.
            auto handle = m_fixture->connection();
            DocumentSearch search(result);
            QVERIFY(search.find(*handle));
            QVERIFY(result.documentQuery(*handle, items));
        }
        QCOMPARE(items.size(), 2);
        // The order of the two is not tested, so the full row is found by id.
        const int fullAt = items.at(0).record.id() == 7 ? 0 : 1;
        const auto& full = items.at(fullAt).record;
        QCOMPARE(full.id(), 7ULL);
        QCOMPARE(full.name(), QString("Ärger über Straße"));
        QCOMPARE(full.type(), QString("invoice"));
        QCOMPARE(full.flag(), 6ULL);
        QCOMPARE(full.fileSize(), 5000000000ULL);
        QCOMPARE(full.blobUrl(), QUrl("blob:/x/7"));
        QCOMPARE(full.lastAccess(), 1234ULL);
        QCOMPARE(full.fileCreated(), QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
        QCOMPARE(full.fileModified(), QDateTime::fromMSecsSinceEpoch(1700000001000, Qt::UTC));
        // Name 10 with the word, 0 when listing all documents.
        QCOMPARE(items.at(fullAt).score, text.isEmpty() ? 0 : 10);
        const auto& empty = items.at(1 - fullAt).record;
        QCOMPARE(empty.id(), 8ULL);
        // A null type stays null rather than empty.
        QVERIFY(empty.type().isNull());
        QCOMPARE(empty.flag(), 0ULL);
        QVERIFY(empty.blobUrl().isEmpty());
        QVERIFY(!empty.fileCreated().isValid());
    }
}

void tst_DocumentSearch::resultListRecordsKeepEachRowsType()
{
    // Rows of a list share the text of a type they have in common; each keeps its own.
    m_fixture->exec("delete from Documents");
    // Two rows share invoice; the empty string, null and invoices must not be merged with it or
    // with each other.
    m_fixture->exec(
        "insert into Documents(id, name, fileName, type) values (1, 'a', 'f', 'invoice'), (2, 'b', 'f', "
        "'letter'), (3, 'c', 'f', 'invoice'), (4, 'd', 'f', ''), (5, 'e', 'f', null), (6, 'f', 'f', "
        "'invoices')");
    QList<FoundItemInfo> items;
    auto handle = m_fixture->connection();
    // Name order a to f keeps the rows in insertion order here.
    QVERIFY(SearchQueries::selectDocuments(*handle, -1, Name, 1, items, QString()));
    QStringList types;
    for (const FoundItemInfo& item : qAsConst(items))
        types << (item.record.type().isNull() ? QStringLiteral("<null>") : item.record.type());
    // Null is marked so it is told apart from the empty string.
    QCOMPARE(types, (QStringList { "invoice", "letter", "invoice", "", "<null>", "invoices" }));
}

void tst_DocumentSearch::failedAnalysisIsUnknownWaitingIsUnprocessed()
{
    // "unprocessed" is stored for both; the filter values, the filter and the list tell them apart.
    m_fixture->exec("delete from Documents");
    // Status 0 counts as waiting and 2 and 3 as failed, as the filter checks below show.
    m_fixture->exec("insert into Documents(id, name, fileName, type, keloKitStatus) values (1, 'a', 'f', "
                    "'invoice', 1), (2, 'b', 'f', 'unprocessed', 0), (3, 'c', 'f', 'unprocessed', 2), (4, "
                    "'d', 'f', 'unprocessed', 3), (5, 'e', 'f', 'unknown', 1)");
    // Lists document types over a query id, or the error text when the call fails.
    const auto typesOf = [this](qint64 queryId) {
        auto handle = m_fixture->connection();
        QList<QueryContextParameter> out;
        const Result<> listed = SearchQueries::getDocumentTypes(*handle, queryId, out, QString());
        return !listed ? QStringList { listed.errorString() } : names(out);
    };
    // List ids are positions in the list: 0 invoice, 1 unknown, 2 unprocessed.
    QCOMPARE(typesOf(-1), (QStringList { "0:invoice", "1:unknown", "2:unprocessed" }));

    auto found = m_fixture->search(context(QString(), { parameter(P::typeDocumentType(), 1, "unknown") }));
    // Unknown holds 5, stored as unknown, and 3 and 4, whose analysis failed.
    QCOMPARE(sorted(found.ids), (Ids { 3, 4, 5 }));
    found = m_fixture->search(context(QString(), { parameter(P::typeDocumentType(), 2, "unprocessed") }));
    // Only 2 is still waiting.
    QCOMPARE(found.ids, Ids { 2 });

    // A set without a waiting document offers no "Not yet analyzed", one without a failed one
    // no "unknown" of that kind.
    m_fixture->exec("delete from Documents where id in (2, 5)");
    // Without 2 no waiting document is left, so unprocessed drops out; 3 and 4 still give unknown.
    QCOMPARE(typesOf(-1), (QStringList { "0:invoice", "1:unknown" }));
    // Now waiting, 3 and 4 turn the list's second entry into unprocessed, under the renumbered id
    // 1.
    m_fixture->exec("update Documents set keloKitStatus = 0 where id in (3, 4)");
    // With no failed document left, unknown drops out.
    QCOMPARE(typesOf(-1), (QStringList { "0:invoice", "1:unprocessed" }));

    // The list's records carry the state, so their type is shown by the same rule.
    m_fixture->exec("update Documents set keloKitStatus = 2 where id = 3");
    QList<FoundItemInfo> items;
    auto handle = m_fixture->connection();
    QVERIFY(SearchQueries::selectDocuments(*handle, -1, Name, 1, items, QString()));
    QStringList shown;
    for (const FoundItemInfo& item : qAsConst(items))
        shown << vaj::model::shownDocumentType(item.record.type(), item.record.keloKitStatus());
    // In name order a, c, d: invoice, then 3 failed as unknown, then 4 waiting as unprocessed.
    QCOMPARE(shown, (QStringList { "invoice", "unknown", "unprocessed" }));
}

void tst_DocumentSearch::lastChangedListsTheHundredMostRecent()
{
    // 120 documents with lastAccess 1000 to 1119, newer than any seed document.
    for (int i = 0; i < 120; ++i) {
        m_fixture->exec("insert into Documents(name, fileName, lastAccess) values (?, ?, ?)",
            { QString("d%1").arg(i), "f", qint64(1000 + i) });
    }
    const auto found = m_fixture->search(context(QString(), {}, LastChanged, 1));
    // Capped at 100 of the 125 untrashed documents.
    QCOMPARE(found.ids.size(), 100);
    QList<FoundItemInfo> items;
    auto handle = m_fixture->connection();
    SearchQueries::selectDocuments(*handle, -1, LastChanged, 1, items, QString());
    // Most recent first: 1119 down to 1020, the hundredth.
    QCOMPARE(items.first().record.lastAccess(), 1119ULL);
    QCOMPARE(items.last().record.lastAccess(), 1020ULL);
}

void tst_DocumentSearch::contextGetters()
{
    auto handle = m_fixture->connection();
    // Fixes the tag kind so getTags fits the common getter signature used by list.
    const auto tags = [](TagType type) {
        return [type](QSqlDatabase& db, qint64 id, QList<QueryContextParameter>& out, const QString& filter) {
            return getTags(db, type, id, out, filter);
        };
    };
    // Runs a getter and returns id:name entries, or the error text if it fails.
    auto list = [&](auto getter, qint64 id, const QString& filter) {
        QList<QueryContextParameter> out;
        const Result<> listed = getter(*handle, id, out, filter);
        return !listed ? QStringList { listed.errorString() } : names(out);
    };
    // Companies are listed by display name: Acme, not Acme Holding.
    QCOMPARE(list(tags(TagType::Company), -1, ""), (QStringList { "1:Acme", "2:Beta GmbH" }));
    QCOMPARE(list(tags(TagType::Company), -1, "gmb"), (QStringList { "2:Beta GmbH" }));
    // Flag values serve as ids: 1 blue, 6 red; flag 0 is not listed.
    QCOMPARE(list(getFlags, -1, ""), (QStringList { "1:blue", "6:red" }));
    QCOMPARE(list(getFlags, -1, "re"), (QStringList { "6:red" }));
    // Type ids are list positions; 0 is the empty type of 4 and 6.
    QCOMPARE(list(getDocumentTypes, -1, ""), (QStringList { "0:", "1:invoice", "2:letter" }));
    // Filtering renumbers: letter alone becomes 0.
    QCOMPARE(list(getDocumentTypes, -1, "lett"), (QStringList { "0:letter" }));
    // In name order, Tax before Urgent.
    QCOMPARE(list(tags(TagType::Label), -1, ""), (QStringList { "4:Tax", "3:Urgent" }));
    QCOMPARE(list(tags(TagType::Label), -1, "urg"), (QStringList { "3:Urgent" }));
    QCOMPARE(list(tags(TagType::Location), -1, ""), (QStringList { "1:Bern" }));
    // The location's country also matches the filter.
    QCOMPARE(list(tags(TagType::Location), -1, "switz"), (QStringList { "1:Bern" }));
    // Upper-case BERG finds the person, shown by first and last name though the tag name is empty.
    QCOMPARE(list(tags(TagType::Person), -1, "BERG"), (QStringList { "1:Anna Berg" }));
    QCOMPARE(list(tags(TagType::Person), -1, "zed"), QStringList {});
    QCOMPARE(list(tags(TagType::Project), -1, ""), (QStringList { "1:Alpha" }));

    QList<QueryContextParameter> out;
    // Only roots reached through folders that are not deleted are listed.
    QVERIFY(getStorageLocations(*handle, 0, out, SearchQueries::DocumentsSet::AllDocuments, ""));
    QCOMPARE(names(out), (QStringList { "1:Archive", "5:Inbox" }));
    out.clear();
    QVERIFY(getStorageLocations(*handle, 0, out, SearchQueries::DocumentsSet::AllDocuments, "INB"));
    QCOMPARE(names(out), (QStringList { "5:Inbox" }));

    // A filter folds case beyond ASCII, as the column side does.
    m_fixture->exec("update Companies set displayName = 'Ärger AG' where id = 2");
    // The filter's ä must match the column's Ä.
    QCOMPARE(list(tags(TagType::Company), -1, "ärg"), (QStringList { "2:Ärger AG" }));

    // The German flag and type names.
    QLocale::setDefault(QLocale(QLocale::German));
    // Under German, blue is matched by its German name.
    QCOMPARE(list(getFlags, -1, "bla"), (QStringList { "1:blue" }));
    // Position 0 in the filtered list of one.
    QCOMPARE(list(getDocumentTypes, -1, "rechnung"), (QStringList { "0:invoice" }));
    // The connection is released before the fixture's search, then taken again.
    handle.reset();

    // Over a found set.
    const auto found = m_fixture->search(context("report"));
    handle = m_fixture->connection();
    // With id 1 the lists hold only report 3's tags.
    QCOMPARE(list(tags(TagType::Project), 1, ""), (QStringList { "1:Alpha" }));
    QCOMPARE(list(tags(TagType::Company), 1, ""), (QStringList { "1:Acme" }));
    out.clear();
    QVERIFY(found.result.contextGetters.storageLocations(*handle, out, ""));
    // Report 3 lies in a deleted folder, 6 in none.
    QCOMPARE(names(out), QStringList {}); // report 3 lies in a deleted folder, 6 in none
}

void tst_DocumentSearch::foundSetGettersLeaveOutAppliedFilters()
{
    // The filter acts on the id; the stale name plays no part.
    auto acme = parameter(P::typeCompany(), 1, "Old name");
    const auto found
        = m_fixture->search(context(QString(), { acme, parameter(P::typeDocumentType(), 0, "invoice") }));
    // Acme and invoice together leave 1 and 3.
    QCOMPARE(found.ids, (Ids { 1, 3 }));
    auto handle = m_fixture->connection();
    QList<QueryContextParameter> out;
    QVERIFY(found.result.contextGetters.companies(*handle, out, ""));
    // Company is already applied, so the found set's company list is empty.
    QCOMPARE(names(out), QStringList {});
    QVERIFY(found.result.contextGetters.documentTypes(*handle, out, ""));
    // Type is applied as well.
    QCOMPARE(names(out), QStringList {});
    QVERIFY(found.result.contextGetters.labels(*handle, out, ""));
    // Of documents 1 and 3 only 1 carries a label.
    QCOMPARE(names(out), QStringList { "3:Urgent" });
    out.clear();
    QVERIFY(found.result.contextGetters.storageLocations(*handle, out, ""));
    // Document 3's folder is deleted, so only 1's root is listed.
    QCOMPARE(names(out), QStringList { "1:Archive" });

    // A copied result reads the same ids.
    const SearchResult copy = found.result;
    QList<FoundItemInfo> items;
    // The copy lists the same two documents.
    QVERIFY(copy.documentQuery(*handle, items));
    QCOMPARE(items.size(), 2);

    // Without filters, the parameter getters read all documents.
    const auto text = m_fixture->search(context("acme"));
    out.clear();
    // Parameter getters read all documents: both labels.
    QVERIFY(text.result.parameterGetters.labels(*handle, out, ""));
    QCOMPARE(names(out), (QStringList { "4:Tax", "3:Urgent" }));
    out.clear();
    QVERIFY(text.result.contextGetters.labels(*handle, out, ""));
    // Context getters keep to ACME's set, so only Urgent.
    QCOMPARE(names(out), QStringList { "3:Urgent" });
}

void tst_DocumentSearch::contextListsOfSmallAndLargeSetsAgree_data()
{
    // The lists in the order types, flags, labels, companies, locations, persons, projects,
    // storage locations.
    QTest::addColumn<QString>("text");
    // Filter text applied to every list.
    QTest::addColumn<QString>("filter");
    // One comma-joined entry per list, empty when the list is empty.
    QTest::addColumn<QStringList>("expected");
    // A document without type, one in a deleted folder, one in none.
    QTest::newRow("report") << "report"
                            << ""
                            << QStringList { "0:,1:invoice", "1:blue", "", "1:Acme", "", "", "1:Alpha", "" };
    // Tags of every kind; folders below a root folder.
    QTest::newRow("acme") << "acme"
                          << ""
                          << QStringList { "0:invoice", "1:blue,6:red", "3:Urgent", "1:Acme", "1:Bern",
                                 "1:Anna Berg", "1:Alpha", "1:Archive" };
    // R keeps red, Urgent, Bern, Anna Berg and Archive; invoice, Acme and Alpha lack it.
    QTest::newRow("acme, filtered") << "acme"
                                    << "r"
                                    << QStringList { "", "6:red", "3:Urgent", "", "1:Bern", "1:Anna Berg", "",
                                           "1:Archive" };
}

void tst_DocumentSearch::contextListsOfSmallAndLargeSetsAgree()
{
    // A found set of a large share of the documents is listed value by value, a small one from its
    // documents: the tag lists of a search from one pass over the set's bindings, a tag list on its
    // own from the set's bindings of its kind. Every way lists the same.
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    // sharedTags true takes all lists from the result's getters; false recomputes the five tag
    // lists one by one with getTags over the result's documentSet.
    auto lists = [&](bool sharedTags) {
        const auto found = m_fixture->search(context(text));
        auto handle = m_fixture->connection();
        const ContextGetters& g = found.result.contextGetters;
        QStringList all;
        for (const ContextGetter& getter : { g.documentTypes, g.flags, g.labels, g.companies, g.locations,
                 g.persons, g.projects, g.storageLocations }) {
            QList<QueryContextParameter> out;
            const Result<> listed = getter(*handle, out, filter);
            // A failing getter puts its error text in place of the list.
            all << (!listed ? listed.errorString() : names(out).join(QLatin1Char(',')));
        }
        if (!sharedTags) {
            // Tag kinds in the order of positions 2 to 6 of the list.
            const TagType kinds[]
                = { TagType::Label, TagType::Company, TagType::Location, TagType::Person, TagType::Project };
            for (int i = 0; i < 5; ++i) {
                QList<QueryContextParameter> out;
                const Result<> listed = getTags(*handle, kinds[i], g.documentSet, out, filter);
                all[2 + i] = !listed ? listed.errorString() : names(out).join(QLatin1Char(','));
            }
        }
        return all;
    };
    // With six seed documents the found set is a large share.
    QCOMPARE(lists(true), expected);
    QCOMPARE(lists(false), expected);
    QStringList others;
    for (int i = 0; i < 100; ++i)
        others << QStringLiteral("plain %1").arg(i);
    // A hundred more documents make the same found set a small share.
    m_fixture->addNamedDocuments(others);
    QCOMPARE(lists(true), expected);
    QCOMPARE(lists(false), expected);
}

void tst_DocumentSearch::storageLocationListLeavesNoRows()
{
    auto handle = m_fixture->connection();
    QList<QueryContextParameter> out;
    // After listing, the work table RootFolderFinder must be empty.
    QVERIFY(getStorageLocations(*handle, 4, out, SearchQueries::DocumentsSet::AllDocuments, "x"));
    QCOMPARE(m_fixture->scalar("select count(*) from RootFolderFinder").toInt(), 0);
    // Also when the select fails.
    m_fixture->exec("drop view UntrashedRootFolders");
    // With the view gone the call fails, yet the work table must still be emptied.
    QVERIFY(!getStorageLocations(*handle, 4, out, SearchQueries::DocumentsSet::AllDocuments, ""));
    QCOMPARE(m_fixture->scalar("select count(*) from RootFolderFinder").toInt(), 0);
}

void tst_DocumentSearch::storageLocationsAreReachedOnlyThroughUntrashedFolders()
{
    // Attic's document lies below a deleted folder, Bin holds only a trashed one, Nested's lies two
    // folders down.
    m_fixture->exec(
        "insert into Folders(id, parentId, name, fullPath, deleted) values (6, NULL, 'Attic', '/t', 0), "
        "(7, 6, 'Gone', '/t/g', 1), (8, 7, 'Inner', '/t/g/i', 0), (9, NULL, 'Bin', '/b', 0), "
        "(10, NULL, 'Nested', '/n', 0), (11, 10, 'One', '/n/1', 0), (12, 11, 'Two', '/n/1/2', 0)");
    // Kept memo lies below deleted Gone, Binned memo is trashed, Deep memo sits two levels below
    // Nested.
    m_fixture->exec(
        "insert into Documents(id, name, fileName, folderId, trashed) values (7, 'Kept memo', 'k', 8, 0), "
        "(8, 'Binned memo', 'b', 9, 1), (9, 'Deep memo', 'd', 12, 0)");
    // Lists the roots over all documents, or the error text.
    auto all = [&](const QString& filter) {
        auto handle = m_fixture->connection();
        QList<QueryContextParameter> out;
        const Result<> listed
            = getStorageLocations(*handle, 0, out, SearchQueries::DocumentsSet::AllDocuments, filter);
        return !listed ? QStringList { listed.errorString() } : names(out);
    };
    // Attic is reached only through a deleted folder and Bin only through a trashed document, so
    // neither is listed.
    QCOMPARE(all(""), (QStringList { "1:Archive", "5:Inbox", "10:Nested" }));
    QCOMPARE(all("nest"), QStringList { "10:Nested" });
    // The filter cannot bring Attic back.
    QCOMPARE(all("attic"), QStringList {});
    // A found set of most documents, then of a small share of them.
    auto found = [&] {
        const auto search = m_fixture->search(context("memo"));
        auto handle = m_fixture->connection();
        QList<QueryContextParameter> out;
        const Result<> listed = search.result.contextGetters.storageLocations(*handle, out, QString());
        return !listed ? QStringList { listed.errorString() } : names(out);
    };
    // MEMO finds 7 and 9; only 9's root is reachable.
    QCOMPARE(found(), QStringList { "10:Nested" });
    QStringList others;
    for (int i = 0; i < 100; ++i)
        others << QStringLiteral("plain %1").arg(i);
    // More documents make the found set a small share; the answer must stay the same.
    m_fixture->addNamedDocuments(others);
    QCOMPARE(found(), QStringList { "10:Nested" });
}

void tst_DocumentSearch::listIndexesAreRead()
{
    // The indexes named exist in the schema and may be read through.
    auto handle = m_fixture->connection();
    SearchQueries::ListIndexReading reading;
    // With a budget of 1000 one call reads every index.
    const Result<> listed = SearchQueries::readListIndexes(*handle, reading, 1000);
    QVERIFY2(listed, qPrintable(listed.errorString()));
    // done marks that no index is left to read.
    QVERIFY(reading.done);
    handle.reset();

    // Without time to spare, each call reads on from where the last one stopped.
    QStringList others;
    for (int i = 0; i < 600; ++i)
        others << QStringLiteral("plain %1").arg(i);
    // More rows make reading take longer than a zero budget allows.
    m_fixture->addNamedDocuments(others);
    handle = m_fixture->connection();
    SearchQueries::ListIndexReading slow;
    int calls = 0;
    // The cap of 20 calls keeps a reader that never finishes from looping forever.
    while (!slow.done && calls < 20) {
        QVERIFY(SearchQueries::readListIndexes(*handle, slow, 0));
        ++calls;
    }
    QVERIFY(slow.done);
    // Between 3 and 8 calls: more than one is needed, yet each makes progress.
    QVERIFY2(calls >= 3 && calls <= 8, qPrintable(QString::number(calls)));

    // A search without lists reads only the index of the listed columns; one with them reads on.
    SearchQueries::ListIndexReading documentsAlone;
    // The last argument false leaves out the list indexes.
    QVERIFY(SearchQueries::readListIndexes(*handle, documentsAlone, 1000, false));
    // It stops after the first index and is not done.
    QCOMPARE(documentsAlone.index, 1);
    QVERIFY(!documentsAlone.done);
    // A further call without lists stays at index 1.
    QVERIFY(SearchQueries::readListIndexes(*handle, documentsAlone, 1000, false));
    QCOMPARE(documentsAlone.index, 1);
    // Allowing lists lets the same reading go on to the end.
    QVERIFY(SearchQueries::readListIndexes(*handle, documentsAlone, 1000));
    QVERIFY(documentsAlone.done);
}

void tst_DocumentSearch::startingASearchClearsEarlierRowsOfItsIds()
{
    // Stale rows under query ids 0 and 1, which the search uses, and under 7, which it does not.
    m_fixture->exec(
        "insert into DocumentSearchResult(queryId, documentId, step) values (0, 2, 0), (1, 2, 5), (7, 2, 0)");
    const auto found = m_fixture->search(context("acme"));
    QCOMPARE(found.ids, (Ids { 1, 3 }));
    // Rows of other query ids must survive a new search.
    QCOMPARE(m_fixture->scalar("select count(*) from DocumentSearchResult where queryId = 7").toInt(), 1);
    // No parameters, no text: nothing written, all untrashed documents listed.
    const auto all = m_fixture->search(context(QString()));
    // All untrashed documents, with 5 left out.
    QCOMPARE(sorted(all.ids), (Ids { 1, 2, 3, 4, 6 }));
    // The stale rows of 0 and 1 are gone even though nothing new was written.
    QCOMPARE(
        m_fixture->scalar("select count(*) from DocumentSearchResult where queryId in (0, 1)").toInt(), 0);
}

void tst_DocumentSearch::deleteSearchResultsRemovesOnlyThoseIds()
{
    // One row each for query ids 2, 3 and 4.
    m_fixture->exec("insert into DocumentSearchResult(queryId, documentId) values (2, 1), (3, 1), (4, 1)");
    auto handle = m_fixture->connection();
    QVERIFY(DocumentSearch::deleteSearchResults(*handle, { 2, 3 }));
    // Only query id 4 is left.
    QCOMPARE(
        m_fixture->scalar("select group_concat(queryId) from DocumentSearchResult").toString(), QString("4"));
    // Rows of other ids between, below and above the ones removed stay; when none are left the
    // table is emptied as a whole.
    auto left = [this] {
        // The inner order by is there so the concatenated ids read in ascending order.
        return m_fixture
            ->scalar("select group_concat(queryId) from (select queryId from DocumentSearchResult order by "
                     "queryId)")
            .toString();
    };
    // Ids both below and above the 4 that must stay.
    m_fixture->exec(
        "insert into DocumentSearchResult(queryId, documentId) values (2, 1), (3, 1), (5, 1), (6, 1)");
    QVERIFY(DocumentSearch::deleteSearchResults(*handle, { 2, 3, 5, 6 }));
    QCOMPARE(left(), QString("4"));
    m_fixture->exec("insert into DocumentSearchResult(queryId, documentId) values (1, 1), (8, 1)");
    // Removes the middle id; 1 below and 8 above remain.
    QVERIFY(DocumentSearch::deleteSearchResults(*handle, { 4 }));
    QCOMPARE(left(), QString("1,8"));
    // Removing the last ids leaves the table with no rows.
    QVERIFY(DocumentSearch::deleteSearchResults(*handle, { 1, 8 }));
    QCOMPARE(m_fixture->scalar("select count(*) from DocumentSearchResult").toInt(), 0);
}

// Runs the cases without a GUI application; the moc include is needed because the test class is
// declared in this file.
QTEST_GUILESS_MAIN(tst_DocumentSearch)
#include "tst_documentsearch.moc"
