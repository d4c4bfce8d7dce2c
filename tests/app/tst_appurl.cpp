// The "app:" URL handler: which slots a link reaches and with which arguments.

#include "vaj/app/appurl.h"

#include <QtTest>

namespace {

// Declares the application's slots in the application's order, and records the calls.
class Target : public QObject
{
    Q_OBJECT
public:
    // Each slot call, in order, with its arguments written out as text.
    QStringList calls;

public Q_SLOTS:
    // The bool goes through QString::arg's int overload, so true appears as "1" and false as "0".
    void updateCheck(bool alwaysFeedback) { calls << QStringLiteral("updateCheck(%1)").arg(alwaysFeedback); }
    void crash() { calls << QStringLiteral("crash()"); }
    // fatal is overloaded, and neither overload is in the callable list below.
    void fatal(const QString& message, int exitCode)
    {
        calls << QStringLiteral("fatal(%1,%2)").arg(message).arg(exitCode);
    }
    void fatal(const QString& message) { calls << QStringLiteral("fatal(%1)").arg(message); }
    // Ten int parameters, the largest count the handler accepts; the recorded sum shows all ten
    // arrived.
    void many(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j)
    {
        calls << QStringLiteral("many(%1)").arg(a + b + c + d + e + f + g + h + i + j);
    }
};

// The slot names a link may reach. fatal, quit and deleteLater are not listed, so those rows
// expect invokeAppUrl to return false and nothing recorded.
const QByteArrayList callable = { "updateCheck", "crash", "many" };

} // namespace

class tst_AppUrl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dispatch_data();
    void dispatch();
    void moreThanTenItemsAreRefused();
};

// invoked is invokeAppUrl's return value, and calls is what Target must have recorded. An item
// that is missing passes false and an unknown item is ignored.
void tst_AppUrl::dispatch_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("invoked");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("with feedback") << "app:updateCheck?alwaysFeedback=true" << true
                                   << QStringList { "updateCheck(1)" };
    QTest::newRow("unknown item ignored")
        << "app:updateCheck?alwaysFeedback=true&x=1" << true << QStringList { "updateCheck(1)" };
    QTest::newRow("false") << "app:updateCheck?alwaysFeedback=false" << true
                           << QStringList { "updateCheck(0)" };
    QTest::newRow("missing item is the default")
        << "app:updateCheck?other=true" << true << QStringList { "updateCheck(0)" };
    // Without a query only a slot without parameters matches.
    QTest::newRow("no query, needs argument") << "app:updateCheck" << false << QStringList {};
    QTest::newRow("crash") << "app:crash" << true << QStringList { "crash()" };
    // fatal ends the process and quit ends the application: no link may call them.
    QTest::newRow("fatal") << "app:fatal?message=x&exitCode=3" << false << QStringList {};
    QTest::newRow("fatal, no query") << "app:fatal" << false << QStringList {};
    QTest::newRow("quit") << "app:quit" << false << QStringList {};
    QTest::newRow("deleteLater") << "app:deleteLater" << false << QStringList {};
    QTest::newRow("unknown") << "app:nothing?a=1" << false << QStringList {};
    QTest::newRow("ten items") << "app:many?a=1&b=1&c=1&d=1&e=1&f=1&g=1&h=1&i=1&j=1" << true
                               << QStringList { "many(10)" };
}

void tst_AppUrl::dispatch()
{
    QFETCH(QString, url);
    QFETCH(bool, invoked);
    QFETCH(QStringList, calls);
    Target target;
    QCOMPARE(vaj::internal::invokeAppUrl(&target, QUrl(url), callable), invoked);
    QCOMPARE(target.calls, calls);
}

void tst_AppUrl::moreThanTenItemsAreRefused()
{
    Target target;
    // Eleven items, one more than many() takes.
    const QUrl url("app:many?a=1&b=1&c=1&d=1&e=1&f=1&g=1&h=1&i=1&j=1&k=1");
    // The test fails if this warning is not emitted with exactly this text.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^Link app:many.* has 11 parameters but only 10 are allowed$"));
    // Too many items is refused before any slot runs, so nothing is recorded.
    QVERIFY(!vaj::internal::invokeAppUrl(&target, url, callable));
    QVERIFY(target.calls.isEmpty());
}

QTEST_GUILESS_MAIN(tst_AppUrl)
#include "tst_appurl.moc"
