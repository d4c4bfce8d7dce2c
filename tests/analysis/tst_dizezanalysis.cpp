// The rules of our analysis engine: text sources, language, type and tags.

#include "analysis.h"
#include "analysisfixtures.h"
#include "textsources.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vaj::dizez;

class tst_DizezAnalysis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textSources_data();
    void textSources();
    void unreadableFilesFail_data();
    void unreadableFilesFail();
    void language_data();
    void language();
    void typesAreKeysOfTheTranslations();
    void type_data();
    void type();
    void tags();
};

void tst_DizezAnalysis::textSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf-8 text") << "a.txt" << QString("Grüße aus Köln").toUtf8() << "Grüße aus Köln";
    QTest::newRow("latin-1 text") << "a.csv"
                                  << QByteArray("Gr\xfc\xdf"
                                                "e;K\xf6ln")
                                  << "Grüße;Köln";
    QTest::newRow("markdown") << "a.MD" << QByteArray("# Title\n\nBody") << "# Title\n\nBody";
    QTest::newRow("html")
        << "a.html"
        << QByteArray(
               "<html><head><title>T</title><style>p{}</style></head><body><p>Fish "
               "&amp; chips</p><script>x()</script><!-- c --><p>&#228;&#x20AC;&uuml;</p></body></html>")
        << "Fish & chips ä€ü";
    QTest::newRow("mail, quoted-printable")
        << "a.eml"
        << QByteArray(
               "From: a@example.com\r\nSubject: Rechnung\r\nContent-Type: text/plain; charset=utf-8\r\n"
               "Content-Transfer-Encoding: quoted-printable\r\n\r\nGr=C3=BC=C3=9Fe, lang=\r\ne Zeile\r\n")
        << "Rechnung\nGrüße, lange Zeile\n";
    QTest::newRow("mail, multipart")
        << "a.eml"
        << QByteArray("Subject: Hi\nContent-Type: multipart/alternative; boundary=\"b1\"\n\n"
                      "--b1\nContent-Type: text/html\n\n<p>html</p>\n"
                      "--b1\nContent-Type: text/plain\nContent-Transfer-Encoding: base64\n\n"
                      "cGxhaW4gdGV4dA==\n--b1--\n")
        << "Hi\nplain text";
}

void tst_DizezAnalysis::textSources()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(testing::writeFile(dir.filePath(name), bytes));
    const auto extraction = extractText(dir.filePath(name));
    QVERIFY2(bool(extraction), qPrintable(extraction.errorString()));
    QCOMPARE(extraction->text, expected);
}

void tst_DizezAnalysis::unreadableFilesFail_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("image") << "a.png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
    QTest::newRow("broken pdf") << "a.pdf" << QByteArray("%PDF-1.4 nothing else");
    QTest::newRow("missing") << "" << QByteArray();
}

void tst_DizezAnalysis::unreadableFilesFail()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    if (!name.isEmpty())
        QVERIFY(testing::writeFile(dir.filePath(name), bytes));
    const auto extraction = extractText(name.isEmpty() ? dir.filePath("none.txt") : dir.filePath(name));
    QVERIFY(!extraction);
    QVERIFY(!extraction.errorString().isEmpty());
}

void tst_DizezAnalysis::language_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("english")
        << "Thank you for your order. The goods will be delivered to your address next week."
        << "eng";
    QTest::newRow("german") << "Vielen Dank für Ihre Bestellung. Die Ware wird Ihnen nächste Woche geliefert."
                            << "deu";
    QTest::newRow("french")
        << "Merci pour votre commande. La marchandise vous sera livrée la semaine prochaine."
        << "fra";
    QTest::newRow("too short") << "Hallo"
                               << "und";
    QTest::newRow("numbers only") << "12345 67890 12345 67890 12345 67890"
                                  << "und";
}

void tst_DizezAnalysis::language()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    LanguageGuesser guesser;
    QVERIFY(guesser.isValid());
    QCOMPARE(guesser.guess(text), code);
}

// Every type the rules can give is a document type the Translations table knows.
void tst_DizezAnalysis::typesAreKeysOfTheTranslations()
{
    QFile sql(VAJ_SOURCE_DIR "/plugins/vaj.core.datasource/sql/016-add-Translations.sql");
    QVERIFY(sql.open(QIODevice::ReadOnly));
    QSet<QString> known;
    const QRegularExpression key("'document\\.type/([a-z]+)'");
    auto it = key.globalMatch(QString::fromUtf8(sql.readAll()));
    while (it.hasNext())
        known.insert(it.next().captured(1));
    QVERIFY(known.contains("unknown"));
    const QStringList samples { "", "invoice", "zahlungserinnerung", "payslip", "kündigung", "vertrag",
        "lieferschein", "quittung", "angebot", "bestellung", "bestätigung", "kontoauszug", "finanzamt",
        "versicherungsschein", "lebenslauf", "bewerbung als", "zeugnis", "fahrkarte", "bedienungsanleitung",
        "zutaten", "bericht", "sehr geehrte" };
    for (const QString& sample : samples)
        QVERIFY2(known.contains(documentType(sample)), qPrintable(sample + " -> " + documentType(sample)));
}

void tst_DizezAnalysis::type_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::newRow("invoice") << "INVOICE\nInvoice number 17\nAmount due: 20 EUR"
                             << "invoice";
    QTest::newRow("reminder beats invoice") << "Mahnung zur Rechnung 17, Rechnungsnummer 17"
                                            << "paymentreminder";
    QTest::newRow("letter") << "Sehr geehrte Frau Muster, mit freundlichen Grüßen"
                            << "letter";
    QTest::newRow("word inside another") << "The invoiced sum was small."
                                         << "unknown";
    QTest::newRow("nothing") << "Lorem ipsum dolor sit amet"
                             << "unknown";
}

void tst_DizezAnalysis::type()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QCOMPARE(documentType(text), type);
}

void tst_DizezAnalysis::tags()
{
    const QList<KnownCompany> known { { "00000000-0000-4000-8000-000000000001", "Nordlicht Versicherung AG",
        { "Nordlicht Versicherung AG", "Nordlicht Versicherung AG 1" } } };
    const QString text
        = "Ihre Police bei der NORDLICHT Versicherung AG\nAcme Widgets Ltd. und Beispiel GmbH & Co. KG\n"
          "Brief aus Wien an die Müller Bau GmbH, nicht aus Berliner Strasse, Beispiel GmbH & Co. KG";
    const QList<FoundTag> tags = findTags(text, known);
    const QList<FoundTag> expected {
        { "Nordlicht Versicherung AG", "company", "00000000-0000-4000-8000-000000000001" },
        { "Acme Widgets Ltd.", "company", "" },
        { "Beispiel GmbH & Co. KG", "company", "" },
        { "Müller Bau GmbH", "company", "" },
        { "Wien", "location", "" },
    };
    QCOMPARE(tags, expected);
}

QTEST_GUILESS_MAIN(tst_DizezAnalysis)
#include "tst_dizezanalysis.moc"
