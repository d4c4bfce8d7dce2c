/*
 * Tests the locale layer. compare ignores case and accents, compares runs of digits as numbers and
 * returns exactly -1, 0 or 1. toUpper and toLower map case without depending on the locale.
 * registerSqliteFunctions installs upper, lower and a WINLOCALE collation on an SQLite connection.
 * compare is also run from several threads at once. countryDisplayName names a locale's country in
 * the language of a UI locale. Table-driven slots pair a _data function that builds rows with a
 * slot that fetches and checks each row.
 */
#include "platform/locale/collation.h"
#include "platform/locale/displaynames.h"

#include <QtTest>
#include <sqlite3.h>

class tst_Locale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compare_data();
    void compare();
    void caseMapping();
    void sqliteFunctions();
    void collatorPerThread();
    void countryDisplayName_data();
    void countryDisplayName();
};

void tst_Locale::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // expected is an exact result, not just a sign, and compare runs in both directions, so each
    // row also checks that swapping the arguments negates the result.
    QTest::addColumn<int>("expected");
    // Character by character File10 would come first because '1' < '2'; as numbers 2 < 10.
    QTest::newRow("digits as numbers") << "File2"
                                       << "File10" << -1;
    QTest::newRow("accent ignored") << QString::fromUtf8("Ärger") << "arger" << 0;
    QTest::newRow("case ignored") << "ABC"
                                  << "abc" << 0;
    // With these rows, accented and capital letters sort by letter among lowercase ones, not by
    // code point, where Z (0x5A) would come before a and b.
    QTest::newRow("umlaut before b") << QString::fromUtf8("Ä") << "b" << -1;
    QTest::newRow("b before Z") << "b"
                                << "Z" << -1;
    QTest::newRow("Z after a") << "Z"
                               << "a" << 1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
    // Equality must hold even though ß matches two letters, so the strings differ in length.
    QTest::newRow("sharp s") << QString::fromUtf8("Straße") << "STRASSE" << 0;
}

void tst_Locale::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(vaj::locale::compare(a, b), expected);
    QCOMPARE(vaj::locale::compare(b, a), -expected);
}

void tst_Locale::caseMapping()
{
    // ß upper-cases to SS, so the result is one character longer than the input.
    QCOMPARE(vaj::locale::toUpper(QString::fromUtf8("äöü straße")), QString::fromUtf8("ÄÖÜ STRASSE"));
    // İ lower-cases to i plus a combining dot above, which again lengthens the text.
    QCOMPARE(vaj::locale::toLower(QString::fromUtf8("ÄÖÜ İ")), QString::fromUtf8("äöü i̇"));
    // Locale-independent: no Turkish dotless i.
    QCOMPARE(vaj::locale::toUpper(QStringLiteral("i")), QStringLiteral("I"));
}

void tst_Locale::sqliteFunctions()
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    QVERIFY(vaj::locale::registerSqliteFunctions(db));

    // Runs one statement and returns the first column of its first row as text. It gives <null>
    // for SQL NULL and <error> if prepare fails or no row comes back. The statement is finalized
    // on every path.
    auto single = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        QString result = QStringLiteral("<error>");
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            result = sqlite3_column_type(statement, 0) == SQLITE_NULL
                ? QStringLiteral("<null>")
                : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return result;
    };
    QCOMPARE(single("select upper('ä')"), QString::fromUtf8("Ä"));
    QCOMPARE(single("select lower('ÄÖÜ Abc')"), QString::fromUtf8("äöü abc"));
    QCOMPARE(single("select upper(NULL)"), QStringLiteral("<null>"));
    // Empty text stays text of length zero and does not turn into NULL.
    QCOMPARE(single("select typeof(upper('')) || length(lower(''))"), QStringLiteral("text0"));
    // A number comes back as its text form.
    QCOMPARE(single("select upper(12)"), QStringLiteral("12"));
    // Longer than the mapping's own buffer, and growing while mapped.
    QCOMPARE(single("select upper('straße ' || replace(hex(zeroblob(200)), '0', 'ß'))"),
        QStringLiteral("STRASSE ") + QString(800, QLatin1Char('S')));
    // Plain ASCII maps as every other text does, also past the mapping's own buffer.
    QString ascii;
    // Builds the printable ASCII range from space to tilde, 95 characters.
    for (char c = ' '; c <= '~'; ++c)
        ascii += QLatin1Char(c);
    // A single quote is doubled so the text can stand inside an SQL string literal.
    const QByteArray asciiSql = "'" + ascii.toLatin1().replace("'", "''") + "'";
    // Compared against Qt's own mapping of the same text.
    QCOMPARE(single(QByteArray("select upper(" + asciiSql + ")").constData()), ascii.toUpper());
    QCOMPARE(single(QByteArray("select lower(" + asciiSql + ")").constData()), ascii.toLower());
    // hex(zeroblob(200)) is 400 '0' characters, so the replace yields 400 a and 400 A; by the same
    // count the earlier row turns 400 ß into 800 S.
    QCOMPARE(single("select upper(replace(hex(zeroblob(200)), '0', 'a'))"), QString(400, QLatin1Char('A')));
    // Past the buffer on the stack (the result is then handed over in memory of SQLite's own), and
    // rows of every length one after another, each keeping its own result.
    QCOMPARE(single("select group_concat(upper(v), '|') from (select 'ä' as v union all select "
                    "replace(hex(zeroblob(600)), '0', 'ß') union all select 'b' union all select "
                    "replace(hex(zeroblob(600)), '0', 'c') union all select 'd')"),
        QString::fromUtf8("Ä|") + QString(2400, QLatin1Char('S')) + QStringLiteral("|B|")
            + QString(1200, QLatin1Char('C')) + QStringLiteral("|D"));
    // Same count as above: zeroblob(600) gives 1200 characters, so 1200 ß become 2400 S and 1200 c
    // become 1200 C. Here 700 gives 1400 Ä, each lowered to ä.
    QCOMPARE(single("select lower(replace(hex(zeroblob(700)), '0', 'Ä'))"), QString(1400, QChar(0xE4)));

    // The column's WINLOCALE collation drives both order by and the index built on it.
    QCOMPARE(sqlite3_exec(db,
                 "create table t(name text collate WINLOCALE);"
                 "insert into t values ('Z'),('b'),('File10'),('File2'),('a');"
                 "create index byName on t(name);",
                 nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The expected order follows compare: a and b first, then File2 before File10 by number, then
    // Z last.
    QCOMPARE(single("select group_concat(name, ',') from (select name from t order by name)"),
        QStringLiteral("a,b,File2,File10,Z"));
    // Equal under the collation: the index finds both spellings.
    QCOMPARE(single("select count(*) from t where name = 'Ä'"), QStringLiteral("1"));
    // Case folding lets 'file2' find File2 through the index; as with 'Ä' matching a, exactly one
    // row is counted.
    QCOMPARE(single("select count(*) from t where name = 'file2'"), QStringLiteral("1"));
    sqlite3_close(db);
}

void tst_Locale::collatorPerThread()
{
    // Four threads run 2000 comparisons each at the same time; failures counts every result other
    // than -1, so a wrong answer under concurrent use gives a nonzero count.
    QAtomicInt failures;
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([&failures] {
            for (int i = 0; i < 2000; ++i) {
                // File i against file i+1: case is ignored, so the numbers decide, and i < i+1
                // must give -1 for every i.
                if (vaj::locale::compare(QStringLiteral("File%1").arg(i), QStringLiteral("file%1").arg(i + 1))
                    != -1)
                    failures.ref();
            }
        });
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    QCOMPARE(failures.loadRelaxed(), 0);
}

void tst_Locale::countryDisplayName_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("uiLocale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English UI") << "de_DE"
                                << "en"
                                << "Germany";
    QTest::newRow("German UI") << "de_DE"
                               << "de"
                               << "Deutschland";
    // The name follows the UI locale's language, not the locale's own: fr_CH under a German UI
    // gives Schweiz.
    QTest::newRow("UI language not the country's") << "fr_CH"
                                                   << "de"
                                                   << "Schweiz";
    // Both an encoding suffix on the locale and a hyphenated UI tag must be accepted.
    QTest::newRow("POSIX suffix, BCP 47 tag") << "de_DE.UTF-8"
                                              << "en-GB"
                                              << "Germany";
    // A locale with no country part, such as C or a bare language, gives an empty QString.
    QTest::newRow("C locale") << "C"
                              << "en" << QString();
    QTest::newRow("language only") << "de"
                                   << "en" << QString();
}

void tst_Locale::countryDisplayName()
{
    QFETCH(QString, locale);
    QFETCH(QString, uiLocale);
    QFETCH(QString, expected);
    QCOMPARE(vaj::locale::countryDisplayName(locale, uiLocale), expected);
}

QTEST_GUILESS_MAIN(tst_Locale)
#include "tst_locale.moc"
