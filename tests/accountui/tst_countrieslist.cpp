/*
 * Tests CountriesListModel, which fetches a registration page from a given origin and turns the
 * options of its country select into rows of name and code, together with the country combo that
 * CreateAccountWidget fills from such a model. initTestCase starts one loopback TLS server for the
 * whole run; its handler answers "GET /register" with whatever m_reply holds when the request
 * arrives and 404 otherwise. Each test therefore sets m_reply before it builds a model, and then
 * calls waitForPage, which blocks on the model's own QNetworkAccessManager finishing before any
 * rows are read.
 */
#include "plugins/vaj.network.sync/countrieslistmodel.h"
#include "plugins/vaj.network.sync/createaccountwidget.h"
#include "tests/accountui/fakeaccountclient.h"
#include "tests/support/recordinglogger.h"
#include "tests/support/tlstestserver.h"

#include <QComboBox>
#include <QtTest>

using vaj::test::TlsHttpServer;

// The country list read from a registration page that the test serves on loopback TLS.
class tst_CountriesList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowsFromThePage_data();
    void rowsFromThePage();
    void rolesOfARow();
    void systemCountryBecomesCurrent_data();
    void systemCountryBecomesCurrent();

private:
    // Waits until the model's one request has been answered and handled.
    static bool waitForPage(QObject* model);

    vaj::test::TestCertificates m_certificates;
    std::unique_ptr<TlsHttpServer> m_server;
    // Read by the server's handler when a request arrives, so each test sets it before creating
    // the model that sends the request.
    TlsHttpServer::Reply m_reply;
};

void tst_CountriesList::initTestCase()
{
    QVERIFY(m_certificates.isValid());
    QSslConfiguration::setDefaultConfiguration(m_certificates.clientConfiguration());
    // The handler sees the raw request head, and the prefix check needs exactly the GET request
    // line for /register over HTTP/1.1.
    m_server = std::make_unique<TlsHttpServer>(m_certificates, [this](const QByteArray& head) {
        if (!head.startsWith("GET /register HTTP/1.1\r\n"))
            return TlsHttpServer::Reply { 404, "not here", "text/plain", {} };
        return m_reply;
    });
    QVERIFY(m_server->isListening());
}

bool tst_CountriesList::waitForPage(QObject* model)
{
    // The manager reports the reply before the page reader's own slot runs in the same emission,
    // so once the wait returns the page has been read.
    QSignalSpy answered(model->findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);
    return answered.wait(30000);
}

namespace {

// The select fragment sits in a form after an email input, so the parser has to find it among
// other fields.
QByteArray page(const QByteArray& select)
{
    return "<!DOCTYPE html><html><head><title>Register</title></head><body><form method=\"post\">"
           "<input name=\"email\">"
        + select + "</form></body></html>";
}

} // namespace

void tst_CountriesList::rowsFromThePage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("codes");

    // Only the first option with an empty value is dropped as a placeholder; repeated rows stay,
    // and an option with no value attribute gives an empty code.
    QTest::newRow("placeholder dropped, repeats and an empty code kept")
        << 200
        << page("<select id=\"country\"><option value=\"\">Choose a country</option><option "
                "value=\"AT\">Austria</option>"
                "<option value=\"BE\">Belgium</option><option "
                "value=\"BE\">Belgium</option><option>Other</option></select>")
        << QStringList { "Austria", "Belgium", "Belgium", "Other" }
        << QList<QByteArray> { "AT", "BE", "BE", "" };
    // A first option that has a value counts as a real row.
    QTest::newRow("a real first option is kept")
        << 200
        << page("<select id=\"country\"><option value=\"AT\">Austria</option><option "
                "value=\"BE\">Belgium</option></select>")
        << QStringList { "Austria", "Belgium" } << QList<QByteArray> { "AT", "BE" };
    // Without an id the select is found by name="country", and a select with a different id
    // contributes nothing.
    QTest::newRow("found by name, other selects ignored")
        << 200
        << page("<select id=\"title\"><option value=\"x\">Dr</option></select>"
                "<select name=\"country\"><option value=\"\">-</option><option "
                "value=\"CH\">Switzerland</option></select>")
        << QStringList { "Switzerland" } << QList<QByteArray> { "CH" };
    // Options inside optgroups become rows, while the group labels do not.
    QTest::newRow("options inside optgroups count")
        << 200
        << page("<select id=\"country\"><option value=\"\">-</option><optgroup label=\"Europe\"><option "
                "value=\"DE\">Germany"
                "</option></optgroup><optgroup label=\"Asia\"><option "
                "value=\"JP\">Japan</option></optgroup></select>")
        << QStringList { "Germany", "Japan" } << QList<QByteArray> { "DE", "JP" };
    // Entities are decoded in both the text and the value, tags inside the text are dropped, and
    // runs of whitespace shrink to one space with the ends trimmed.
    QTest::newRow("entities decoded, blanks collapsed as a browser does")
        << 200
        << page("<select id=\"country\"><option value=\"\"></option><option value=\"CI\">\n  C&ocirc;te\t "
                "d&#39;Ivoire "
                "</option><option value=\"a&amp;b\">A <b>and</b>  B</option></select>")
        << QStringList { QString::fromUtf8("C\xc3\xb4te d'Ivoire"), "A and B" }
        << QList<QByteArray> { "CI", "a&b" };
    QTest::newRow("only a placeholder")
        << 200 << page("<select id=\"country\"><option value=\"\">-</option></select>") << QStringList()
        << QList<QByteArray>();
    QTest::newRow("no options") << 200 << page("<select id=\"country\"></select>") << QStringList()
                                << QList<QByteArray>();
    QTest::newRow("no select") << 200 << page("<input name=\"country\">") << QStringList()
                               << QList<QByteArray>();
    QTest::newRow("server error") << 500 << QByteArray("<html>trouble</html>") << QStringList()
                                  << QList<QByteArray>();
    // The padding is 1100 KiB, which puts the body over 1 MiB, so even a valid select yields no
    // rows.
    QTest::newRow("page over 1 MiB")
        << 200
        << page("<select id=\"country\"><option value=\"AT\">Austria</option></select>"
               + QByteArray(1100 * 1024, ' '))
        << QStringList() << QList<QByteArray>();
}

void tst_CountriesList::rowsFromThePage()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, codes);
    // The content type declares UTF-8, which the decoded names depend on.
    m_reply = TlsHttpServer::Reply { status, body, "text/html; charset=utf-8", {} };
    auto logger = QSharedPointer<test::RecordingLogger>::create();
    // The recording logger captures the message written when the fetch fails.
    CountriesListModel model(m_server->origin(), logger);
    // The spy is attached before waiting, so the one insertion is caught.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVERIFY(waitForPage(&model));

    QStringList gotNames;
    QList<QByteArray> gotCodes;
    for (int row = 0; row < model.rowCount(); ++row) {
        gotNames << model.index(row).data().toString();
        gotCodes << model.index(row).data(Qt::UserRole).toByteArray();
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotCodes, codes);
    // One announcement of exactly the rows, or none at all.
    QCOMPARE(inserted.size(), names.isEmpty() ? 0 : 1);
    if (!names.isEmpty()) {
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), names.size() - 1);
    }
    // A failed request leaves its code in the log, nothing more.
    if (status == 500) {
        // The logged text carries the numeric value of QNetworkReply::InternalServerError, which
        // is what a 500 answer maps to.
        QCOMPARE(
            logger
                ->matching(
                    QStringLiteral("could not be fetched: %1").arg(int(QNetworkReply::InternalServerError)))
                .size(),
            1);
    }
}

void tst_CountriesList::rolesOfARow()
{
    m_reply = TlsHttpServer::Reply { 200,
        page("<select id=\"country\"><option value=\"AT\">Austria</option></select>"), "text/html", {} };
    // Built without a logger, which the constructor accepts.
    CountriesListModel model(m_server->origin());
    QVERIFY(waitForPage(&model));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole), QVariant(QStringLiteral("Austria")));
    QCOMPARE(model.data(model.index(0), Qt::UserRole), QVariant(QByteArray("AT")));
    // Roles other than display and UserRole give an invalid QVariant, and so does row 1 of this
    // one-row model.
    QVERIFY(!model.data(model.index(0), Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(model.index(1), Qt::DisplayRole).isValid());
    // For QML views the display role is exposed as "name" and the code as "code".
    QCOMPARE(model.roleNames(),
        (QHash<int, QByteArray> { { Qt::DisplayRole, "name" }, { Qt::UserRole, "code" } }));
}

void tst_CountriesList::systemCountryBecomesCurrent_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QString>("current");

    // The test runs with LC_ALL=de_CH.UTF-8.
    QTest::newRow("code in another case")
        << QByteArray("<option value=\"de\">Germany</option><option value=\"ch\">Switzerland</option>")
        << QStringLiteral("Switzerland");
    // With no option for the system country, the combo is left without a current row.
    QTest::newRow("country not listed")
        << QByteArray("<option value=\"DE\">Germany</option><option value=\"AT\">Austria</option>")
        << QString();
}

void tst_CountriesList::systemCountryBecomesCurrent()
{
    QFETCH(QByteArray, options);
    QFETCH(QString, current);
    // The rows above hold only under this locale, so the test checks it before anything else.
    QCOMPARE(QLocale::system().name(), QStringLiteral("de_CH"));
    m_reply = TlsHttpServer::Reply { 200,
        page("<select id=\"country\"><option value=\"\">-</option>" + options + "</select>"), "text/html",
        {} };
    test::FakeAccountClient client;
    // The form builds its model from the client's oauthServer, which here is the test server's
    // origin.
    client.oauthServer = m_server->origin();
    vaj::network::sync::ui::CreateAccountWidget form(&client);
    // The form makes its own model as a child, and the test waits on that model's request.
    auto* model = form.findChild<CountriesListModel*>();
    QVERIFY(model);
    QVERIFY(waitForPage(model));
    auto* country = form.findChild<QComboBox*>(QStringLiteral("country"));
    // The placeholder is dropped, so the two listed countries remain.
    QCOMPARE(country->count(), 2);
    QCOMPARE(country->currentText(), current);

    form.createAccount();
    QCOMPARE(client.requests.size(), 1);
    test::FakeRegistrationRequest* request = client.requests.at(0);
    // Without a current row the request carries no country at all.
    QCOMPARE(request->countrySet, !current.isEmpty());
    if (!current.isEmpty())
        QCOMPARE(request->country(), QStringLiteral("ch"));
}

QTEST_MAIN(tst_CountriesList)
#include "tst_countrieslist.moc"
