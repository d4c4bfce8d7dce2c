/*
 * Checks the Result type. A Result<int> holds either a value or a failure reason, and a valueless
 * Result<> means success or failure only. A code passed to failure() can be read back from either
 * form. Move-only values and null values both count as success. parse converts text with
 * QString::toInt, check fails unless given true, and the test slots compare each result's truth
 * value, its value, its error text and its error code.
 */
#include "util/result/result.h"

#include <QSharedPointer>
#include <QtTest>
#include <cerrno>
#include <memory>

using vaj::util::failure;
using vaj::util::Result;

namespace {

Result<int> parse(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return failure(QStringLiteral("not a number: %1").arg(text));
    // The int converts straight into a success Result, so callers return the value itself with no
    // wrapper.
    return value;
}

Result<> check(bool good)
{
    if (!good)
        return failure(QStringLiteral("bad"));
    // Empty braces build the success state of Result<>, which carries an empty error string.
    return {};
}

} // namespace

class tst_Result : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueOrReason();
    void voidResult();
    void moveOnlyAndNullValues();
};

void tst_Result::valueOrReason()
{
    const Result<int> good = parse(QStringLiteral("0")); // a zero value is still success
    QVERIFY(bool(good));
    QCOMPARE(good.value(), 0);
    QVERIFY(good.errorString().isEmpty());

    const Result<int> bad = parse(QStringLiteral("x"));
    QVERIFY(!bad);
    QCOMPARE(bad.errorString(), QStringLiteral("not a number: x"));
}

void tst_Result::voidResult()
{
    QVERIFY(bool(check(true)));
    QVERIFY(check(true).errorString().isEmpty());
    QVERIFY(!check(false));
    QCOMPARE(check(false).errorString(), QStringLiteral("bad"));
    // A failure made without a code reports 0, the same as a success does below.
    QCOMPARE(check(false).errorCode(), 0);

    // A code survives for callers that branch on the kind of failure.
    const Result<> gone = failure(QStringLiteral("no such file"), ENOENT);
    QCOMPARE(gone.errorCode(), ENOENT);
    const Result<int> coded = Result<int>(failure(QStringLiteral("busy"), EBUSY));
    QCOMPARE(coded.errorCode(), EBUSY);
    QCOMPARE(parse(QStringLiteral("1")).errorCode(), 0);
}

void tst_Result::moveOnlyAndNullValues()
{
    Result<std::unique_ptr<int>> owned(std::make_unique<int>(7));
    QVERIFY(bool(owned));
    // The first * gives the held unique_ptr and the second * reaches the int.
    QCOMPARE(**owned, 7);
    // Moving out through value() leaves the Result holding an empty pointer; this compiles only
    // because value() hands out a reference, not a copy.
    const std::unique_ptr<int> taken = std::move(owned.value());
    QCOMPARE(*taken, 7);

    // Success is not the same as a non-null value: a null pointer returned on purpose stays success.
    const Result<QSharedPointer<int>> none(QSharedPointer<int> {});
    QVERIFY(bool(none));
    QVERIFY(none->isNull());
}

QTEST_GUILESS_MAIN(tst_Result)
#include "tst_result.moc"
