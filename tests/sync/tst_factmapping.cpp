// The fact converters and the mapping of an aggregate's facts to property values.
#include "plugins/vaj.network.sync/documentaggregateprocessor.h"
#include "plugins/vaj.network.sync/tagaggregateprocessors.h"
#include "tests/support/recordinglogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace vaj::network::sync;

namespace {

// The one value of a JSON array text such as "[12.9]"; "[]" stands for a missing member.
QJsonValue jsonValue(const QByteArray& arrayText)
{
    // An empty array gives an Undefined value, which is what QJsonObject::value returns for an
    // absent key, so "[]" runs a converter on a missing member.
    const QJsonArray array = QJsonDocument::fromJson(arrayText).array();
    return array.isEmpty() ? QJsonValue(QJsonValue::Undefined) : array.first();
}

// Builds a UTC time from milliseconds since the epoch, so utc(1500) is 1.5 s past it. The msecs
// rows compare against this, so both the time and the time spec must match.
QDateTime utc(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

} // namespace

class tst_FactMapping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void converters_data();
    void converters();
    void mapFactsTakesKnownFactsAndTracesTheRest();
};

void tst_FactMapping::converters_data()
{
    // The converter name is looked up in the table in converters(). The expected log line is empty
    // when nothing may be logged.
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("logLine");

    // The invalid QVariant means the converter must give an invalid value. nullTime wraps a null
    // QDateTime, which is still a valid QVariant, so rows expecting it check the type as well.
    const QVariant invalid;
    const QVariant nullTime = QDateTime();
    QTest::newRow("plain bool") << "plain" << QByteArray("[true]") << QVariant(true) << "";
    QTest::newRow("plain number") << "plain" << QByteArray("[2.5]") << QVariant(2.5) << "";
    QTest::newRow("plain string") << "plain" << QByteArray("[\"x\"]") << QVariant("x") << "";
    QTest::newRow("plain null") << "plain" << QByteArray("[null]") << invalid << "";
    QTest::newRow("plain object") << "plain" << QByteArray("[{}]") << invalid << "";
    QTest::newRow("plain missing") << "plain" << QByteArray("[]") << invalid << "";
    // 1500.9 gives 1500, so the fraction is dropped. Null, a string, and a number far out of range
    // all give the epoch rather than an invalid value.
    QTest::newRow("msecs truncated") << "msecs" << QByteArray("[1500.9]") << QVariant(utc(1500)) << "";
    QTest::newRow("msecs null is the epoch") << "msecs" << QByteArray("[null]") << QVariant(utc(0)) << "";
    QTest::newRow("msecs string is the epoch") << "msecs" << QByteArray("[\"12\"]") << QVariant(utc(0)) << "";
    QTest::newRow("msecs beyond range") << "msecs" << QByteArray("[1e300]") << QVariant(utc(0)) << "";
    // Takes the text after the first slash, so "a/b/c" gives "b/c". Text with no slash comes back
    // whole, a trailing slash leaves an empty string, and a non-string gives an empty string.
    QTest::newRow("after slash, two") << "afterSlash" << QByteArray("[\"a/b/c\"]") << QVariant("b/c") << "";
    QTest::newRow("after slash, none") << "afterSlash" << QByteArray("[\"abc\"]") << QVariant("abc") << "";
    QTest::newRow("after slash, last") << "afterSlash" << QByteArray("[\"abc/\"]") << QVariant("") << "";
    QTest::newRow("after slash, number") << "afterSlash" << QByteArray("[5]") << QVariant("") << "";
    // -3.7 gives -3, so truncation is toward zero. A numeric string and 1e12, which is beyond a
    // 32-bit int, both give invalid.
    QTest::newRow("int truncated") << "int" << QByteArray("[12.9]") << QVariant(12) << "";
    QTest::newRow("int negative") << "int" << QByteArray("[-3.7]") << QVariant(-3) << "";
    QTest::newRow("int from string") << "int" << QByteArray("[\"12\"]") << invalid << "";
    QTest::newRow("int beyond range") << "int" << QByteArray("[1e12]") << invalid << "";
    // True maps to the current time; the sentinel "now" is checked specially below. False and the
    // string "true" give a null time, not an invalid value.
    QTest::newRow("trashed true") << "trashed" << QByteArray("[true]") << QVariant("now") << "";
    QTest::newRow("trashed false") << "trashed" << QByteArray("[false]") << nullTime << "";
    QTest::newRow("trashed string") << "trashed" << QByteArray("[\"true\"]") << nullTime << "";
    // Only the exact text after the slash counts: "blue" gives 1. Other case or a scoped name
    // gives 0 with nothing logged. No slash or a non-string gives 0 and logs an error, and for a
    // number that error names nothing.
    QTest::newRow("flag as sent up") << "flag" << QByteArray("[\"document.flag/blue\"]") << QVariant(1) << "";
    QTest::newRow("flag other case") << "flag" << QByteArray("[\"document.flag/Blue\"]") << QVariant(0) << "";
    QTest::newRow("flag scoped name")
        << "flag" << QByteArray("[\"document.flag/Flag::red\"]") << QVariant(0) << "";
    QTest::newRow("flag without slash")
        << "flag" << QByteArray("[\"blue\"]") << QVariant(0) << "ERROR Invalid flag from sync: blue";
    QTest::newRow("flag number") << "flag" << QByteArray("[7]") << QVariant(0)
                                 << "ERROR Invalid flag from sync: ";
}

void tst_FactMapping::converters()
{
    QFETCH(QString, converter);
    QFETCH(QByteArray, json);
    QFETCH(QVariant, expected);
    QFETCH(QString, logLine);

    QSharedPointer<test::RecordingLogger> logger(new test::RecordingLogger);
    DocumentAggregateProcessor documents({ nullptr, nullptr, logger });
    // The free converters go in directly. flagFromFact is a member, so a lambda binds it to the
    // processor and its recording logger.
    const QHash<QString, FactConverter> converters {
        { "plain", jsonValueToVariant },
        { "msecs", msecsToDateTime },
        { "afterSlash", textAfterSlash },
        { "int", numberToInt },
        { "trashed", trashedToDateTime },
        { "flag", [&](const QJsonValue& v) { return documents.flagFromFact(v); } },
    };
    // Read before the call, so a trashed result can be bounded between two clock readings.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QVariant actual = converters.value(converter)(jsonValue(json));

    // The current time can't be compared exactly, so the result must be a UTC QDateTime that falls
    // inside the window around the call.
    if (expected.userType() == QMetaType::QString && expected.toString() == "now") {
        QCOMPARE(actual.userType(), int(QMetaType::QDateTime));
        QVERIFY(actual.toDateTime() >= before && actual.toDateTime() <= QDateTime::currentDateTimeUtc());
        QCOMPARE(actual.toDateTime().timeSpec(), Qt::UTC);
    } else if (!expected.isValid()) {
        // For invalid expectations only invalidity is checked; the message shows what came back
        // instead.
        QVERIFY2(!actual.isValid(), qPrintable(actual.toString()));
    } else {
        // The types are compared first, so a value with the right content but the wrong type
        // fails, such as a double 12.0 where the int 12 is expected.
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
    }
    // An empty logLine demands that nothing at all was logged.
    QCOMPARE(logger->lines(), logLine.isEmpty() ? QStringList() : QStringList { logLine });
}

void tst_FactMapping::mapFactsTakesKnownFactsAndTracesTheRest()
{
    QSharedPointer<test::RecordingLogger> logger(new test::RecordingLogger);
    CompanyAggregateProcessor companies({ nullptr, nullptr, logger });

    // Underscore keys form the envelope. An aggregate holding only these maps to nothing and
    // traces nothing.
    const QJsonObject envelopeOnly { { "_id", "x" }, { "_pos", 3 }, { "_deleted", false } };
    QVERIFY(companies.mapFacts(envelopeOnly).isEmpty());
    QVERIFY(logger->lines().isEmpty());

    const QJsonObject aggregate { { "_id", "x" }, { "company/name", "Acme" }, { "trash/trashed", true },
        { "company.name/display", QJsonValue::Null } };
    const QMap<QString, QVariant> values = companies.mapFacts(aggregate);
    // QMap keeps its keys sorted, so displayName comes before name. "company.name/display" maps to
    // displayName and "company/name" to name.
    QCOMPARE(values.keys(), (QStringList { "displayName", "name" }));
    QCOMPARE(values.value("name"), QVariant("Acme"));
    // A fact whose conversion gives nothing still yields its entry.
    QVERIFY(!values.value("displayName").isValid());
    // trash/trashed has no company mapping, so it is dropped with one TRACE line naming the key,
    // while "_id" adds no line.
    QCOMPARE(logger->lines(), QStringList { "TRACE Unmapped property in JSON: trash/trashed" });
}

QTEST_GUILESS_MAIN(tst_FactMapping)
#include "tst_factmapping.moc"
