// Protected values: sealed with the user's key, bound to that key, refused when tampered with or
// when the key file is not the user's alone.
#include "platform/protect/protectedvalue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using vaj::platform::protectValue;
using vaj::platform::unprotectValue;

class tst_ProtectedValue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roundTrip_data();
    void roundTrip();
    void keyFileIsMadeOnceAndPrivate();
    void freshNoncePerValue();
    void tamperingGivesEmpty();
    void unsafeKeyFileGivesEmpty_data();
    void unsafeKeyFileGivesEmpty();
    void otherKeyGivesEmpty();

private:
    // The test never creates the data/sub folders, so whenever a key file appears, protectValue
    // has made its parents.
    QString keyFile() const { return m_dir->filePath(QStringLiteral("data/sub/protect.key")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ProtectedValue::init()
{
    // Made anew for each test function and each data row, so every test starts without a key file.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ProtectedValue::roundTrip_data()
{
    QTest::addColumn<QByteArray>("clear");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("secret with +/=") << QByteArray("a+b/c==");
    QTest::newRow("utf-8") << QStringLiteral("Schlüssel ✓").toUtf8();
    QTest::newRow("binary, long") << QByteArray(5000, '\0') + QByteArray("\xff\x01", 2);
}

void tst_ProtectedValue::roundTrip()
{
    QFETCH(QByteArray, clear);
    const QString stored = protectValue(clear, keyFile());
    QVERIFY(!stored.isEmpty());
    // The stored text is Base64, and decoding it must not show the clear bytes, so the value is
    // sealed and not only encoded. The empty row is skipped because every array contains an empty
    // one.
    if (!clear.isEmpty())
        QVERIFY(!QByteArray::fromBase64(stored.toLatin1()).contains(clear));
    QCOMPARE(unprotectValue(stored, keyFile()), clear);
}

void tst_ProtectedValue::keyFileIsMadeOnceAndPrivate()
{
    // Forty bytes of 0x01 in Base64 stand in for a stored value while no key exists; the result
    // must be empty.
    QVERIFY(unprotectValue(QString::fromLatin1(QByteArray(40, 1).toBase64()), keyFile()).isEmpty());
    QVERIFY(!QFile::exists(keyFile())); // reading never makes a key
    const QString first = protectValue("one", keyFile());
    struct stat st
    {
    };
    QCOMPARE(::stat(QFile::encodeName(keyFile()).constData(), &st), 0);
    // Only the owner may read or write the key, and the key file holds 32 bytes.
    QCOMPARE(int(st.st_mode & 0777), 0600);
    QCOMPARE(int(st.st_size), 32);
    QFile key(keyFile());
    QVERIFY(key.open(QIODevice::ReadOnly));
    const QByteArray bytes = key.readAll();
    // A second seal must reuse the key: its bytes stay the same and the first value still opens.
    protectValue("two", keyFile());
    QFile again(keyFile());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), bytes);
    QCOMPARE(unprotectValue(first, keyFile()), QByteArray("one"));
}

void tst_ProtectedValue::freshNoncePerValue()
{
    const QString a = protectValue("same", keyFile());
    const QString b = protectValue("same", keyFile());
    // Sealing the same text twice gives different results, so each call adds fresh random bytes.
    QVERIFY(a != b);
    QCOMPARE(QByteArray::fromBase64(a.toLatin1()).at(0), char(1)); // the format's version
}

void tst_ProtectedValue::tamperingGivesEmpty()
{
    const QString stored = protectValue("refresh-token-value", keyFile());
    const QByteArray sealed = QByteArray::fromBase64(stored.toLatin1());
    // Flips the lowest bit of each byte in turn, the version byte included; every change must be
    // refused, and QVERIFY2 names any byte that got through.
    for (int i = 0; i < sealed.size(); ++i) {
        QByteArray flipped = sealed;
        flipped[i] = char(flipped.at(i) ^ 0x01);
        QVERIFY2(unprotectValue(QString::fromLatin1(flipped.toBase64()), keyFile()).isEmpty(),
            qPrintable(QStringLiteral("byte %1").arg(i)));
    }
    // A value cut short by one byte, text that is not Base64, and an empty string also give an
    // empty result.
    QVERIFY(
        unprotectValue(QString::fromLatin1(sealed.left(sealed.size() - 1).toBase64()), keyFile()).isEmpty());
    QVERIFY(unprotectValue(QStringLiteral("not base64 at all!"), keyFile()).isEmpty());
    QVERIFY(unprotectValue(QString(), keyFile()).isEmpty());
}

void tst_ProtectedValue::unsafeKeyFileGivesEmpty_data()
{
    QTest::addColumn<int>("mode");
    // Each mode grants group or others some access: 0644 and 0640 let them read, and 0602 lets
    // others write.
    QTest::newRow("0644") << 0644;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0602") << 0602;
}

void tst_ProtectedValue::unsafeKeyFileGivesEmpty()
{
    QFETCH(int, mode);
    const QString stored = protectValue("secret", keyFile());
    QVERIFY(::chmod(QFile::encodeName(keyFile()).constData(), mode_t(mode)) == 0);
    QVERIFY(unprotectValue(stored, keyFile()).isEmpty());
    // Nor is an unsafe key used, or replaced, to seal new values.
    QVERIFY(protectValue("new", keyFile()).isEmpty());
    // Setting 0600 again opens the old value, so the unsafe key was left in place and not
    // replaced.
    QVERIFY(::chmod(QFile::encodeName(keyFile()).constData(), 0600) == 0);
    QCOMPARE(unprotectValue(stored, keyFile()), QByteArray("secret"));
}

void tst_ProtectedValue::otherKeyGivesEmpty()
{
    const QString stored = protectValue("secret", keyFile());
    const QString otherKey = m_dir->filePath(QStringLiteral("other.key"));
    protectValue("x", otherKey);
    QVERIFY(unprotectValue(stored, otherKey).isEmpty());
    // A key file that is a link is not followed.
    const QString link = m_dir->filePath(QStringLiteral("link.key"));
    // link.key points at the valid key, yet opening the value through it fails.
    QVERIFY(QFile::link(keyFile(), link));
    QVERIFY(unprotectValue(stored, link).isEmpty());
}

QTEST_GUILESS_MAIN(tst_ProtectedValue)
#include "tst_protectedvalue.moc"
