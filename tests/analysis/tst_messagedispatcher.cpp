/*
 * Checks how MessageDispatcher frames and unframes JSON messages. encodeMessage writes an 8-byte
 * header of two big-endian lengths, then compact JSON text holding "type" and the payload under
 * that type's key. The tests feed bytes through a Pipe into readMessages. Handled types reach the
 * Target's slots through the "Dizez" prefix, and types with no slot come back as unhandled
 * documents. A malformed header marks the stream as broken. init rebuilds the dispatcher before
 * every test, so no test inherits buffered bytes or broken state.
 */
#include "util/kelo/messagedispatcher.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>
#include <QtTest>

using vaj::kelo::MessageDispatcher;

namespace {

// Records what the dispatcher hands over, as the driver's slots would receive it.
class Target : public QObject
{
    Q_OBJECT
public:
    // Each entry is the slot's keyword followed by the payload as compact JSON, so the tests can
    // compare exact strings.
    QStringList calls;
public Q_SLOTS:
    void onDizezReadyMessage(const QJsonObject& payload)
    {
        calls << "ready " + QJsonDocument(payload).toJson(QJsonDocument::Compact);
    }
    void onDizezUpdateMessage(const QJsonObject& payload)
    {
        calls << "update " + QJsonDocument(payload).toJson(QJsonDocument::Compact);
    }
};

// A device that hands out only what has "arrived" so far.
class Pipe
{
public:
    Pipe() { buffer.open(QIODevice::ReadWrite); }
    // The write goes to the end and the read position is then restored, so bytes already consumed
    // stay consumed and only the new tail becomes available.
    void arrive(const QByteArray& bytes)
    {
        const qint64 at = buffer.pos();
        buffer.seek(buffer.size());
        buffer.write(bytes);
        buffer.seek(at);
    }
    QBuffer buffer;
};

// Builds headers that break the rules on purpose. A well-formed frame for the 27-byte ready text
// would carry 31 (4 + 27) and 27.
QByteArray frameWithLengths(qint32 frameLength, quint32 textLength, const QByteArray& text)
{
    QByteArray frame(8, '\0');
    qToBigEndian(frameLength, frame.data());
    qToBigEndian(textLength, frame.data() + 4);
    return frame + text;
}

} // namespace

class tst_MessageDispatcher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void encodesProcessMessage();
    void splitFrameIsDispatchedOnceComplete();
    void severalFramesInOneRead();
    void typeNames_data();
    void typeNames();
    void malformedFramesBreakTheStream_data();
    void malformedFramesBreakTheStream();
    void idsSurviveUpTo2Pow53();

private:
    Target m_target;
    MessageDispatcher m_dispatcher;
};

void tst_MessageDispatcher::init()
{
    m_target.calls.clear();
    // Assigning a fresh dispatcher clears its state, so the target and the prefix have to be set
    // again afterwards.
    m_dispatcher = MessageDispatcher();
    m_dispatcher.setTarget(&m_target);
    m_dispatcher.setPrefix("Dizez");
}

void tst_MessageDispatcher::encodesProcessMessage()
{
    QJsonObject payload { { "id", 7 }, { "path", "/docs/a.pdf" } };
    const QByteArray frame = MessageDispatcher::encodeMessage("process", payload);
    // Keys come out in sorted order, so "process" precedes "type". The first length counts the
    // 4-byte inner length plus the text.
    const QByteArray text = R"({"process":{"id":7,"path":"/docs/a.pdf"},"type":"process"})";
    QCOMPARE(frame.mid(8), text);
    QCOMPARE(qFromBigEndian<qint32>(frame.constData()), qint32(4 + text.size()));
    QCOMPARE(qFromBigEndian<quint32>(frame.constData() + 4), quint32(text.size()));
}

void tst_MessageDispatcher::splitFrameIsDispatchedOnceComplete()
{
    const QByteArray frame = MessageDispatcher::encodeMessage("ready", QJsonObject { { "issuer", "x" } });
    Pipe pipe;
    // Cutting at 3 and 9 splits the first length field, then ends one byte past the header, so no
    // frame is complete before the last piece.
    for (const QByteArray& piece : { frame.left(3), frame.mid(3, 6), frame.mid(9) }) {
        QVERIFY(m_target.calls.isEmpty());
        pipe.arrive(piece);
        QVERIFY(m_dispatcher.readMessages(&pipe.buffer).isEmpty());
    }
    QCOMPARE(m_target.calls, QStringList { R"(ready {"issuer":"x"})" });
    QVERIFY(!m_dispatcher.isBroken());
}

void tst_MessageDispatcher::severalFramesInOneRead()
{
    Pipe pipe;
    const QByteArray second = MessageDispatcher::encodeMessage("update", QJsonObject { { "id", 2 } });
    // "unknown" has no matching slot and is returned instead of dispatched. The trailing 5 bytes
    // are an incomplete header and wait for the rest.
    pipe.arrive(MessageDispatcher::encodeMessage("ready", QJsonObject {})
        + MessageDispatcher::encodeMessage("unknown", QJsonObject {}) + second + second.left(5));
    const QList<QJsonDocument> unhandled = m_dispatcher.readMessages(&pipe.buffer);
    QCOMPARE(m_target.calls, (QStringList { "ready {}", R"(update {"id":2})" }));
    QCOMPARE(unhandled.size(), 1);
    QCOMPARE(unhandled.first().object().value("type").toString(), QString("unknown"));
    pipe.arrive(second.mid(5));
    m_dispatcher.readMessages(&pipe.buffer);
    QCOMPARE(m_target.calls.size(), 3);
}

void tst_MessageDispatcher::typeNames_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("ready") << QByteArray(R"({"type":"ready","ready":{}})") << true;
    QTest::newRow("Ready") << QByteArray(R"({"type":"Ready","Ready":{}})") << true;
    // Only "ready" and "Ready" are expected to reach onDizezReadyMessage; "READY" is expected to
    // reach no slot.
    QTest::newRow("READY") << QByteArray(R"({"type":"READY","READY":{}})") << false;
    QTest::newRow("no type") << QByteArray(R"({"ready":{}})") << false;
    QTest::newRow("string payload") << QByteArray(R"({"type":"update","update":"x"})") << false;
    QTest::newRow("not json") << QByteArray("{\"type\":") << false;
    QTest::newRow("array") << QByteArray("[1,2]") << false;
}

void tst_MessageDispatcher::typeNames()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, taken);
    Pipe pipe;
    pipe.arrive(MessageDispatcher::writeFrame(text));
    m_dispatcher.readMessages(&pipe.buffer);
    QCOMPARE(m_target.calls.size(), taken ? 1 : 0);
    QVERIFY(!m_dispatcher.isBroken());
    // Rejected texts still consume their whole frame and leave the stream unbroken.
    QCOMPARE(pipe.buffer.bytesAvailable(), 0); // consumed either way
}

void tst_MessageDispatcher::malformedFramesBreakTheStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray text = R"({"type":"ready","ready":{}})";
    // Rows: a negative frame length; 2, which is below 4 + 27; one past maxFrameSize; and an inner
    // length of 36 against the 31 - 4 = 27 the frame allows.
    QTest::newRow("negative length") << frameWithLengths(-5, text.size(), text);
    QTest::newRow("too short for its text") << frameWithLengths(2, text.size(), text);
    QTest::newRow("oversized") << frameWithLengths(MessageDispatcher::maxFrameSize + 1, text.size(), text);
    QTest::newRow("inner length disagrees") << frameWithLengths(4 + text.size(), text.size() + 9, text);
}

void tst_MessageDispatcher::malformedFramesBreakTheStream()
{
    QFETCH(QByteArray, bytes);
    Pipe pipe;
    // A valid frame follows each bad header, to show that nothing after the break is dispatched.
    pipe.arrive(bytes + MessageDispatcher::encodeMessage("ready", QJsonObject {}));
    m_dispatcher.readMessages(&pipe.buffer);
    QVERIFY(m_dispatcher.isBroken());
    QVERIFY(m_target.calls.isEmpty());
    // Nothing more is read from a broken stream until reset.
    m_dispatcher.readMessages(&pipe.buffer);
    QVERIFY(m_target.calls.isEmpty());
}

void tst_MessageDispatcher::idsSurviveUpTo2Pow53()
{
    // Doubles hold every integer up to 2^53 exactly. 2^53 + 1 rounds back to 2^53, so only the
    // first id survives the round trip.
    const qulonglong exact = 1ULL << 53;
    for (qulonglong id : { exact, exact + 1 }) {
        const QByteArray frame
            = MessageDispatcher::encodeMessage("update", QJsonObject { { "id", double(id) } });
        const QJsonObject read = QJsonDocument::fromJson(frame.mid(8)).object().value("update").toObject();
        const qulonglong back = qulonglong(read.value("id").toDouble());
        QCOMPARE(back == id, id == exact);
    }
}

QTEST_GUILESS_MAIN(tst_MessageDispatcher)
#include "tst_messagedispatcher.moc"
