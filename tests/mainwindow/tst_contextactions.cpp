// The document context actions with stub URL handlers: what each opens for the values the main
// window collects from selected rows, what it refuses, and which phone scheme it picks from the
// desktop's handlers in fixture XDG folders.

#include "../support/recordinglogger.h"
#include "plugins/vaj.ui.main/contextactions.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/ui/contributions.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Receives every URL the actions open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // URLs in the order the actions hand them to the desktop, in fully encoded form, so the
    // expected texts in the rows are written encoded as well: a literal percent sign shows up as
    // %25.
    QStringList opened;
public Q_SLOTS:
    // Reached by name: initTestCase passes "open" to QDesktopServices::setUrlHandler, so renaming
    // this slot breaks every registration. FullyEncoded makes the recorded text independent of how
    // the action built the URL.
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

namespace {
// Covers the schemes the actions must refuse (app, file, ftp, javascript) as well as those they
// open. A URL that is wrongly opened then lands in the recorder and fails the comparison, rather
// than being passed on to a real program.
const QStringList recordedSchemes { "http", "https", "mailto", "tel", "callto", "app", "file", "ftp",
    "javascript" };
}

class tst_ContextActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void actions_data();
    void actions();
    void phoneScheme_data();
    void phoneScheme();

private:
    // Desktop entries (scheme -> icon) with the cache that names them, in a fixture data folder.
    void installHandlers(const QMap<QString, QString>& handlers);
    QAction* action(const QString& text) const;

    // Parent handed to each PluginContextImpl; it lives for the whole run while contexts come and
    // go per test.
    QObject m_root;
    // Recreated in init and dropped in cleanup together with m_context, so no service registered
    // by one test is seen by the next.
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    // Counts "WARN Refused" lines and checks the TRACE line written before each phone call.
    QSharedPointer<test::RecordingLogger> m_logger;
    // Replaced in init, which removes the previous test's folder and with it any handlers
    // installed there.
    QScopedPointer<QTemporaryDir> m_xdg;
    // Parent of the actions createContextActions makes; cleanup deletes its children.
    QObject m_owner;
    UrlRecorder m_recorder;
};

void tst_ContextActions::initTestCase()
{
    // Done once for the whole run because m_recorder outlives every test; only its list is reset
    // in init.
    for (const QString& scheme : recordedSchemes)
        QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
}

void tst_ContextActions::init()
{
    // The registry must exist first because the context is built on it.
    m_registry.reset(new vaj::detail::ServiceRegistry);
    m_context.reset(new vaj::detail::PluginContextImpl(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main")));
    m_logger.reset(new test::RecordingLogger);
    m_xdg.reset(new QTemporaryDir);
    // All four XDG variables point into the fresh folder, so the handler lookup sees only fixture
    // entries and never the machine's own desktop files. The subfolders do not exist yet;
    // installHandlers creates system/applications on demand.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg->filePath("home")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_xdg->filePath("system")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg->filePath("config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_xdg->filePath("etc")));
    m_recorder.opened.clear();
}

void tst_ContextActions::cleanup()
{
    // The actions are deleted while the context they were looked up in still exists; the context
    // and registry are released afterwards in that order.
    qDeleteAll(m_owner.children());
    m_context.reset();
    m_registry.reset();
}

void tst_ContextActions::installHandlers(const QMap<QString, QString>& handlers)
{
    // Only the system data folder (XDG_DATA_DIRS) gets entries; the home data folder stays empty.
    const QString applications = m_xdg->filePath("system/applications");
    QVERIFY(QDir().mkpath(applications));
    QString cache = QStringLiteral("[MIME Cache]\n");
    for (auto it = handlers.cbegin(); it != handlers.cend(); ++it) {
        // For the key "tel" this writes telapp.desktop with Exec=tel %u. An empty value writes a
        // bare "Icon=" line, which stands for a handler without an icon.
        QFile entry(applications + "/" + it.key() + "app.desktop");
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%1 %u\nIcon=%2\n")
                        .arg(it.key(), it.value())
                        .toUtf8());
        // For "tel" the cache line reads "x-scheme-handler/tel=telapp.desktop;", tying the scheme
        // to the entry written above.
        cache += QStringLiteral("x-scheme-handler/%1=%1app.desktop;\n").arg(it.key());
    }
    // One cache file lists every scheme of this call, so it is written after the loop.
    QFile file(applications + "/mimeinfo.cache");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cache.toUtf8());
}

// Finds an action by its visible text among the context's registered context actions. Returns
// nullptr when none matches; callers either QVERIFY the result or rely on the action existing.
QAction* tst_ContextActions::action(const QString& text) const
{
    for (QObject* object : m_context->services(vaj::ui::ContextActionServiceId)) {
        auto* action = qobject_cast<QAction*>(object);
        if (action && action->text() == text)
            return action;
    }
    return nullptr;
}

void tst_ContextActions::actions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantList>("items");
    QTest::addColumn<QStringList>("opened");
    // Number of "WARN Refused" log lines expected for the trigger: one per refused item, not one
    // per trigger.
    QTest::addColumn<int>("refused");

    QTest::newRow("websites of several rows, in order")
        << "Visit Website"
        << QVariantList { QUrl("https://a.example/"), QUrl("www.b.example"), QUrl("http://c.example/x?y=1") }
        << QStringList { "https://a.example/", "https://www.b.example", "http://c.example/x?y=1" } << 0;
    QTest::newRow("bare host with port and path")
        << "Visit Website" << QVariantList { QUrl("example.com:8080/x") }
        << QStringList { "https://example.com:8080/x" } << 0;
    // Four of the five items are refused, each with its own warning, and the https item is still
    // opened, so one refusal does not stop the rest of the selection.
    QTest::newRow("websites of other schemes refused")
        << "Visit Website"
        << QVariantList { QUrl("app:updateCheck?alwaysFeedback=true"), QUrl("javascript:alert(1)"),
               QUrl("file:///etc/passwd"), QUrl("ftp://files.example/"), QUrl("https://ok.example/") }
        << QStringList { "https://ok.example/" } << 4;

    QTest::newRow("e-mail") << "Write Email" << QVariantList { QString("info@example.com") }
                            << QStringList { "mailto:info@example.com" } << 0;
    // Every value that carries header-like parts, line breaks, a second @, no @ or nothing before
    // the @ is refused and logged, and nothing is opened.
    QTest::newRow("e-mail with headers refused")
        << "Write Email"
        << QVariantList { QString("a@b.example?subject=x"), QString("a@b.example&attach=/etc/passwd"),
               QString("a@b.example%0Abcc:c@d.example"), QString("a@b.example\r\nBcc: c@d.example"),
               QString("a@b@c.example"), QString("no address"), QString("@b.example") }
        << QStringList {} << 7;
    // The percent sign is taken as a literal character and encoded as %25, so "%3F" never turns
    // into a question mark.
    QTest::newRow("e-mail: a percent sign is no escape")
        << "Write Email" << QVariantList { QString("a%3Fb@example.com") }
        << QStringList { "mailto:a%253Fb@example.com" } << 0;

    // Only digits survive here: "+49 (30) 123-45" loses the plus, the blanks, the parentheses and
    // the dash, giving "tel:493012345".
    QTest::newRow("phone with plus, blanks, parentheses and dashes")
        << "Call Phone" << QVariantList { QString("+49 (30) 123-45") } << QStringList { "tel:493012345" }
        << 0;
    // "030 12.34 / 56" keeps its dot but drops the blanks and the slash, giving "tel:03012.3456".
    QTest::newRow("phone: dots stay, blanks and slash go")
        << "Call Phone" << QVariantList { QString("030 12.34 / 56") } << QStringList { "tel:03012.3456" }
        << 0;
    QTest::newRow("phone never read as a host")
        << "Call Phone" << QVariantList { QString("4930123") } << QStringList { "tel:4930123" } << 0;
    // A value with no digits opens nothing and logs no refusal, so refused stays 0.
    QTest::newRow("phone of letters only")
        << "Call Phone" << QVariantList { QString("call me") } << QStringList {} << 0;
}

void tst_ContextActions::actions()
{
    QFETCH(QString, action);
    QFETCH(QVariantList, items);
    QFETCH(QStringList, opened);
    QFETCH(int, refused);

    // A tel handler without an icon is installed in every row; the phoneScheme test shows that
    // Call Phone exists only when such a handler is present.
    installHandlers({ { "tel", "" } });
    vaj::ui::createContextActions(&m_owner, m_context, m_logger);
    QAction* subject = this->action(action);
    QVERIFY(subject);
    // The action reads its values from this property when triggered, so it has to be set before
    // trigger().
    subject->setProperty("selection.items", items);
    subject->trigger();

    QCOMPARE(m_recorder.opened, opened);
    QCOMPARE(m_logger->matching("WARN Refused").size(), refused);
    // Each phone URL opened must have been announced by a TRACE line that carries exactly that
    // URL.
    if (action == QLatin1String("Call Phone")) {
        for (const QString& url : opened)
            QVERIFY(m_logger->lines().contains("TRACE About to call phone " + url));
    }
}

void tst_ContextActions::phoneScheme_data()
{
    QTest::addColumn<QStringList>("schemes");
    // The scheme Call Phone is expected to use; an empty value means no Call Phone action is
    // offered at all.
    QTest::addColumn<QString>("protocol");
    QTest::newRow("tel and callto") << QStringList { "tel", "callto" } << "tel";
    QTest::newRow("callto only") << QStringList { "callto" } << "callto";
    QTest::newRow("neither") << QStringList {} << "";
}

void tst_ContextActions::phoneScheme()
{
    QFETCH(QStringList, schemes);
    QFETCH(QString, protocol);

    // A real PNG on disk gives the phone handler an icon that loads to a non-null QIcon.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString iconFile = m_xdg->filePath("phone.png");
    QVERIFY(image.save(iconFile));
    QMap<QString, QString> handlers;
    for (const QString& scheme : schemes)
        handlers.insert(scheme, iconFile);
    // mailto is always installed with an empty icon, so the check on Write Email below has a
    // handler to look at.
    handlers.insert("mailto", "");
    installHandlers(handlers);

    vaj::ui::createContextActions(&m_owner, m_context, m_logger);
    QStringList texts;
    for (QObject* object : m_context->services(vaj::ui::ContextActionServiceId))
        texts << qobject_cast<QAction*>(object)->text();
    // The expected order of the registered actions: Visit Website, then Write Email, then Call
    // Phone when a phone scheme was found.
    QStringList expected { "Visit Website", "Write Email" };
    if (!protocol.isEmpty())
        expected << "Call Phone";
    QCOMPARE(texts, expected);

    // A handler without icon gives the action none.
    QVERIFY(action("Write Email")->icon().isNull());
    QVERIFY(action("Visit Website")->icon().isNull());
    if (protocol.isEmpty())
        return;
    QAction* phone = action("Call Phone");
    // When both schemes have handlers, tel wins over callto.
    QCOMPARE(phone->property("protocol").toString(), protocol);
    QVERIFY(!phone->icon().isNull());
    // These selection.* properties tell the main window what to collect for the action: QString
    // values from role Qt::UserRole + 14, one item, and "hide" for the empty case.
    QCOMPARE(phone->property("selection.type").toString(), QStringLiteral("QString"));
    QCOMPARE(phone->property("selection.role").toInt(), int(Qt::UserRole + 14));
    QCOMPARE(phone->property("selection.count").toInt(), 1);
    QCOMPARE(phone->property("selection.empty").toString(), QStringLiteral("hide"));

    // A single number, "0301234", is opened under the chosen scheme, for example "callto:0301234"
    // in the callto-only row.
    phone->setProperty("selection.items", QVariantList { QString("0301234") });
    phone->trigger();
    QCOMPARE(m_recorder.opened, QStringList { protocol + ":0301234" });
}

QTEST_MAIN(tst_ContextActions)
#include "tst_contextactions.moc"
