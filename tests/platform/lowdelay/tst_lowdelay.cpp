// Nagle's algorithm is turned off on the connections to the given port, and only on those.
#include "platform/lowdelay/lowdelay.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

bool noDelay(const QTcpSocket& socket)
{
    int value = 0;
    socklen_t length = sizeof(value);
    getsockopt(int(socket.socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &value, &length);
    return value != 0;
}

} // namespace

class tst_LowDelay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyConnectionsToThePort();
};

void tst_LowDelay::onlyConnectionsToThePort()
{
    QTcpServer target;
    QTcpServer other;
    QVERIFY(target.listen(QHostAddress::LocalHost));
    QVERIFY(other.listen(QHostAddress::LocalHost));
    QTcpSocket first;
    QTcpSocket second;
    QTcpSocket elsewhere;
    first.connectToHost(QHostAddress::LocalHost, target.serverPort());
    second.connectToHost(QHostAddress::LocalHost, target.serverPort());
    elsewhere.connectToHost(QHostAddress::LocalHost, other.serverPort());
    for (QTcpSocket* socket : { &first, &second, &elsewhere })
        QVERIFY(socket->waitForConnected(20000));
    QVERIFY(!noDelay(first) && !noDelay(elsewhere));

    // The accepted ends have the port as their local one, not as their peer's.
    QCOMPARE(vaj::platform::setLowDelayOnConnectionsToPort(target.serverPort()), 2);
    QVERIFY(noDelay(first));
    QVERIFY(noDelay(second));
    QVERIFY(!noDelay(elsewhere));
}

QTEST_GUILESS_MAIN(tst_LowDelay)
#include "tst_lowdelay.moc"
