// The pending changes on their own: which changes of a sequence reach the writer, in which order,
// and when the writer is asked to take them.
#include "plugins/vaj.core.filesystemwatcher/pendingchanges.h"

#include <QtTest>

using vaj::fswatch::Change;
using vaj::fswatch::PendingChanges;

namespace {

const QString root = QStringLiteral("/r");

// "C a" created, "M a" modified, "V a b" moved from a to b, "D a" deleted, "O a" rescan of a,
// "A" created files due, "U" update due, "H" file hashed; paths below the root, "." the root.
Change parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    auto below = [](const QString& name) { return name == QLatin1String(".") ? root : root + '/' + name; };
    static const QHash<QString, Change::Kind> kinds { { "C", Change::Created }, { "M", Change::Modified },
        { "V", Change::Moved }, { "D", Change::Deleted }, { "O", Change::Overflow },
        { "A", Change::AddCreatedFiles }, { "U", Change::ApplyUpdate }, { "H", Change::Hashed } };
    Change change { kinds.value(parts.at(0)), {}, {} };
    if (change.kind == Change::Moved) {
        change.oldPath = below(parts.at(1));
        change.path = below(parts.at(2));
    } else if (parts.size() > 1) {
        change.path = below(parts.at(1));
    }
    return change;
}

QString print(const Change& change)
{
    static const char* const names[] = { "C", "M", "V", "D", "O", "A", "U", "H" };
    auto name
        = [](const QString& path) { return path == root ? QStringLiteral(".") : path.mid(root.size() + 1); };
    QString text = QLatin1String(names[change.kind]);
    if (change.kind == Change::Moved)
        text += ' ' + name(change.oldPath);
    if (!change.path.isEmpty())
        text += ' ' + name(change.path);
    return text;
}

QStringList takeAll(PendingChanges& pending)
{
    QStringList taken;
    for (const Change& change : pending.take())
        taken.append(print(change));
    return taken;
}

} // namespace

class tst_PendingChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handedOver_data();
    void handedOver();
    void writerAskedForOnce();
    void rescansQueued();
};

void tst_PendingChanges::handedOver_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("write after the file's creation")
        << 0 << QStringList { "C a", "M a" } << QStringList { "C a" };
    QTest::newRow("writes of one file") << 0 << QStringList { "M a", "M a", "M a" } << QStringList { "M a" };
    QTest::newRow("writes of two files in turn")
        << 0 << QStringList { "M a", "M b", "M a" } << QStringList { "M a", "M b", "M a" };
    QTest::newRow("write after a move or a deletion")
        << 0 << QStringList { "V a b", "M b", "D c", "M c" } << QStringList { "V a b", "M b", "D c", "M c" };
    QTest::newRow("creation after a write")
        << 0 << QStringList { "M a", "C a" } << QStringList { "M a", "C a" };
    QTest::newRow("one folder overflowing again")
        << 0 << QStringList { "O x", "C x/a", "O x", "O y" } << QStringList { "O x", "C x/a", "O y" };
    QTest::newRow("rescan of the tree takes in live changes")
        << 0 << QStringList { "C a", "O .", "C b", "V b c", "U", "D a", "H", "O x", "A" }
        << QStringList { "C a", "O .", "U", "H", "A" };
    QTest::newRow("bound: dropped for one rescan, the writer's own work kept")
        << 3 << QStringList { "C a", "U", "O x", "C b", "C c", "H" } << QStringList { "U", "O .", "H" };
    QTest::newRow("bound: the writer's own work passes it")
        << 2 << QStringList { "C a", "C b", "U", "A", "H" } << QStringList { "C a", "C b", "U", "A", "H" };
}

void tst_PendingChanges::handedOver()
{
    QFETCH(int, limit);
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    PendingChanges pending(root, limit);
    for (const QString& change : qAsConst(added))
        pending.add(parse(change));
    QVERIFY(!pending.isEmpty());
    QCOMPARE(takeAll(pending), expected);
    QVERIFY(pending.isEmpty());
}

void tst_PendingChanges::writerAskedForOnce()
{
    PendingChanges pending(root, 0);
    QVERIFY(pending.add(parse("C a")));
    // Taking now: later changes join the queue without asking again, dropped ones too.
    QVERIFY(!pending.add(parse("C b")));
    QVERIFY(!pending.add(parse("M b")));
    QCOMPARE(takeAll(pending), QStringList({ "C a", "C b" }));
    QVERIFY(!pending.add(parse("D a")));
    QCOMPARE(takeAll(pending), QStringList { "D a" });
    // Nothing left: the writer ends, and the next change asks for it again.
    QVERIFY(takeAll(pending).isEmpty());
    QVERIFY(pending.add(parse("C c")));
    // A writer stopped before it took anything ends too; what it left stays until cleared.
    pending.endTaking();
    QVERIFY(pending.add(parse("C d")));
    pending.clear();
    QVERIFY(pending.isEmpty());
    QVERIFY(!pending.add(parse("C e")));
    QCOMPARE(takeAll(pending), QStringList { "C e" });
}

void tst_PendingChanges::rescansQueued()
{
    PendingChanges pending(root, 0);
    QVERIFY(!pending.isRescanQueued());
    pending.add(parse("O x"));
    pending.add(parse("O x/y"));
    QVERIFY(pending.isRescanQueued());
    QVERIFY(pending.isRescanQueuedFor(root + "/x/a"));
    QVERIFY(!pending.isRescanQueuedFor(root + "/x"));
    QVERIFY(!pending.isRescanQueuedFor(root + "/xa/b"));
    // Taken, a rescan counts until it begins.
    QCOMPARE(takeAll(pending), QStringList({ "O x", "O x/y" }));
    QVERIFY(pending.isRescanQueuedFor(root + "/x/a"));
    pending.rescanStarted(root + "/x");
    QVERIFY(pending.isRescanQueuedFor(root + "/x/y/a"));
    QVERIFY(!pending.isRescanQueuedFor(root + "/x/a"));
    pending.rescanStarted(root + "/x/y");
    QVERIFY(!pending.isRescanQueued());

    // Once the tree's rescan has begun it may have passed a changed item: changes are queued again.
    pending.add(parse("O ."));
    pending.add(parse("C a"));
    QCOMPARE(takeAll(pending), QStringList { "O ." });
    pending.add(parse("C b"));
    QVERIFY(pending.isEmpty());
    pending.rescanStarted(root);
    pending.add(parse("C c"));
    QCOMPARE(takeAll(pending), QStringList { "C c" });
    QVERIFY(!pending.isRescanQueued());

    // Dropped for the tree's rescan, a folder's rescan no longer counts.
    PendingChanges bounded(root, 2);
    bounded.add(parse("O x"));
    bounded.add(parse("C a"));
    bounded.add(parse("C b"));
    QVERIFY(bounded.isRescanQueuedFor(root + "/x/a"));
    QCOMPARE(takeAll(bounded), QStringList { "O ." });
    bounded.rescanStarted(root);
    QVERIFY(!bounded.isRescanQueued());
}

QTEST_GUILESS_MAIN(tst_PendingChanges)
#include "tst_pendingchanges.moc"
