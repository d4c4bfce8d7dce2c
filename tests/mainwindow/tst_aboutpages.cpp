// The about pages with a real service registry: the lists they show, the licence files they
// find, and where their links go.

#include "plugins/vaj.ui.main/aboutviews.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/modelview.h"
#include "vaj/ui/navigator.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

// Records each URL it is asked to open, so the links test can see which links stayed inside the
// application.
class Navigator : public QObject, public vaj::ui::Navigator
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::Navigator)
public:
    void navigateTo(const QUrl& url) override { urls << url.toString(); }
    void navigateBack() override { }
    QStringList urls;
Q_SIGNALS:
    void navigated(const QUrl& url) override;
};

// Takes the place of the desktop handlers for the schemes links registers, collecting the URLs
// that would have been opened outside the application.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toString(); }
};

// Another plug-in's about page, and views that the index must leave out.
class OtherAboutPage : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:zebra")
public:
    using AbstractTextView::AbstractTextView;
    QString text() override { return QString(); }
};

class DocumentsPage : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "/documents")
public:
    using AbstractTextView::AbstractTextView;
    QString text() override { return QString(); }
};

// Has an about: route and a descriptor but no CustomView interface, and the index must leave it
// out.
class NotACustomView : public QObject, public vaj::ui::ViewDescriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:model")
    Q_INTERFACES(vaj::ui::ViewDescriptor)
public:
    vaj::ui::View* createView() override { return nullptr; }
};

class tst_AboutPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void indexListsOtherAboutPages();
    void pluginsAndServices();
    void versionPage();
    void licenseFiles();
    void licencesOfTheLinkedLibrariesAreBuilt();
    void links_data();
    void links();

private:
    // Every context shares the test's registry and root and gets a plug-in path ending in name;
    // the plug-ins page lists these names.
    QSharedPointer<vaj::detail::PluginContextImpl> makeContext(const QString& name)
    {
        return QSharedPointer<vaj::detail::PluginContextImpl>::create(
            m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/") + name);
    }
    // Creates a view owned by m_owner, which cleanup deletes, and registers it as a view service
    // with the main context.
    template <class T> T* make()
    {
        auto* view = new T(m_context, &m_owner);
        m_context->registerService(vaj::ui::ViewServiceId, view);
        return view;
    }

    QObject m_root;
    QObject m_owner;
    // Made new by init, so no service registered in one test is seen by the next.
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
};

void tst_AboutPages::init()
{
    m_registry.reset(new vaj::detail::ServiceRegistry);
    m_context = makeContext(QStringLiteral("vaj.ui.main"));
}

void tst_AboutPages::cleanup()
{
    // Deletes the views first, while the context and registry they were registered with still
    // exist.
    qDeleteAll(m_owner.children());
    m_context.reset();
    m_registry.reset();
}

void tst_AboutPages::indexListsOtherAboutPages()
{
    make<AboutView>();
    auto* index = make<AboutAboutView>();
    make<AboutVersionView>();
    make<AboutPluginsView>();
    auto* other = new OtherAboutPage(QStringLiteral("Zebra"), m_context, &m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, other);
    auto* documents = new DocumentsPage(QStringLiteral("Documents"), m_context, &m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, documents);
    auto* model = new NotACustomView;
    model->setParent(&m_owner);
    m_context->registerService(vaj::ui::ViewServiceId, model);

    // The index lists the other about: pages sorted by route. It leaves out about: itself, its own
    // route, routes outside about: and the descriptor without a CustomView.
    QCOMPARE(index->text(),
        QStringLiteral("<ul><li><a href=\"about:plugins\">about:plugins</a></li>"
                       "<li><a href=\"about:version\">about:version</a></li>"
                       "<li><a href=\"about:zebra\">about:zebra</a></li></ul>"));
}

void tst_AboutPages::pluginsAndServices()
{
    auto second = makeContext(QStringLiteral("vaj.core.datasource"));
    auto third = makeContext(QStringLiteral("Zeta.plugin"));
    // Plug-ins are listed by name in case-sensitive order, so Zeta.plugin comes before the
    // lower-case vaj names.
    QCOMPARE(make<AboutPluginsView>()->text(),
        QStringLiteral("\n<li>Zeta.plugin</li>\n<li>vaj.core.datasource</li>\n<li>vaj.ui.main</li>"));

    // With the host's records, each plug-in shows its state and a failed one its error.
    auto records = QSharedPointer<vaj::core::PluginRecords>::create();
    vaj::core::PluginRecord active { QStringLiteral("vaj.ui.main"), {},
        vaj::core::PluginRecord::State::Active, {} };
    vaj::core::PluginRecord failed { QStringLiteral("vaj.broken"), {}, vaj::core::PluginRecord::State::Failed,
        QStringLiteral("could not load: <bad> library") };
    *records << active << failed;
    auto recording = QSharedPointer<vaj::detail::PluginContextImpl>::create(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.ui.main"), records);
    AboutPluginsView withRecords(recording, nullptr);
    // With records, the records decide which plug-ins appear, in name order. Each name is followed
    // by an em dash and its state, and a failure also shows its message, HTML-escaped.
    QCOMPARE(withRecords.text(),
        QString::fromUtf8("\n<li>vaj.broken \u2014 failed: could not load: &lt;bad&gt; library</li>"
                          "\n<li>vaj.ui.main \u2014 active</li>"));

    QObject named;
    named.setObjectName(QStringLiteral("a <named> service"));
    second->registerService("vaj.test.Named", &named);
    auto* services = make<AboutServicesView>();
    // Services are listed by object name, escaped and in order: the two views registered so far,
    // then the named object from the other context.
    QCOMPARE(services->text(),
        QStringLiteral(
            "\n<li>AboutPluginsView</li>\n<li>AboutServicesView</li>\n<li>a &lt;named&gt; service</li>"));
}

void tst_AboutPages::versionPage()
{
    // The application's User-Agent property is the text the page shows as the version.
    qApp->setProperty("User-Agent", QStringLiteral("vaj/1.2.3.4 (Linux test; x86_64) Qt/5.15"));
    auto* about = make<AboutView>();
    auto* version = make<AboutVersionView>();
    const QString text = version->text();
    QVERIFY(text.startsWith(
        QStringLiteral("\n<b>Version: </b>vaj/1.2.3.4 (Linux test; x86_64) Qt/5.15\n"
                       "<a href=\"app:updateCheck?alwaysFeedback=true\">Check for update</a>\n\n")));
    // Memory is shown in kb and in bytes. The kb figure must be the byte count shifted right by
    // ten, and more than one MiB must be in use.
    QRegularExpression memory(QStringLiteral("\n<b>Memory: </b>(\\d+) kb \\((\\d+) bytes\\)"));
    const QRegularExpressionMatch match = memory.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QVERIFY(match.captured(2).toLongLong() > 1024 * 1024);
    QCOMPARE(match.captured(1).toLongLong(), match.captured(2).toLongLong() >> 10);
    // The language the texts are in: English under the C locale, German where German is chosen.
    QLocale::setDefault(QLocale::c());
    QVERIFY2(version->text().contains(QStringLiteral("\n<b>Language: </b>English (en)\n")), qPrintable(text));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(version->text().contains(QStringLiteral("\n<b>Language: </b>Deutsch (de_DE)\n")));
    // Restores the system locale so later tests run under the default again.
    QLocale::setDefault(QLocale::system());
    QVERIFY(text.endsWith(QStringLiteral(
        "\n\n<a href=\"about:licenses\">Show Licenses</a>&nbsp;<a href=\"about:plugins\">Show Plugins</a>")));
    // The HTML form is the same text wrapped in pre tags.
    const QString html = version->html();
    QVERIFY(html.startsWith(QStringLiteral("<pre>\n<b>Version: </b>"))
        && html.endsWith(QStringLiteral("</a></pre>")));
    // "about:" and "about:version" are one page under two routes; only the memory figure moves.
    QString aboutText = about->text();
    QString versionText = text;
    // Both texts lose the memory line, which may change between calls; what is left must be equal.
    QCOMPARE(aboutText.remove(memory), versionText.remove(memory));
}

void tst_AboutPages::licenseFiles()
{
    QTemporaryDir root;
    // Of these files, only four, one and two may appear, in that order. The depth-0 file, the
    // other suffixes, the lower-case name, three and five must not be shown.
    const QMap<QString, QByteArray> files {
        { "top.LICENSE", "# at depth 0" },
        { "vaj.ui.main/one.LICENSE",
            "First *licence*.\n\n<script>alert(1)</script>\n\n[site](javascript:alert(2))" },
        { "vaj.ui.main/notes.txt", "not a licence" },
        { "vaj.ui.main/lower.license", "wrong case" },
        { "vaj.ui.main/deeper/two.LICENSE", "Second." },
        { ".hidden/three.LICENSE", "in a hidden folder" },
        { ".hidden/below/four.LICENSE", "below a hidden folder" },
        { "a.b/five.LICENSE", "dot second" },
    };
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root.filePath(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    AboutLicensesView view(m_context, nullptr, root.path());
    const QString html = view.text();
    QCOMPARE(html.count(QStringLiteral("<h2>")), 3);
    const int below = html.indexOf(QStringLiteral("<h2>four.LICENSE</h2>"));
    // The licence text is rendered as Markdown, so the starred word becomes emphasis.
    const int one = html.indexOf(QStringLiteral("<h2>one.LICENSE</h2>\n<p>First <em>licence</em>.</p>"));
    const int two = html.indexOf(QStringLiteral("<h2>two.LICENSE</h2>\n<p>Second.</p>"));
    // Sections follow path order, and the file below the hidden folder comes before the plug-in's
    // own.
    QVERIFY2(below >= 0 && one > below && two > one, qPrintable(html));
    // A licence file is shown, never run.
    QVERIFY(!html.contains(QStringLiteral("<script")));
    QVERIFY(!html.contains(QStringLiteral("javascript:")));
}

void tst_AboutPages::licencesOfTheLinkedLibrariesAreBuilt()
{
    // The build writes them beside the executable, made from the Debian packages' copyright files.
    AboutLicensesView view(m_context, nullptr, QStringLiteral(VAJ_OUTPUT_DIR));
    const QString html = view.text();
    // Each library's licence file must lie in the build output with more than 200 bytes and appear
    // as its own section.
    for (const char* library : { "Qt", "SQLite", "OpenSSL", "poppler", "ICU", "spdlog", "cmark", "gumbo",
             "libexttextcat", "iso-codes", "libgweather", "geonames", "miscfiles" }) {
        const QString name = QString::fromLatin1(library) + QStringLiteral(".LICENSE");
        QVERIFY2(QFileInfo(QStringLiteral(VAJ_OUTPUT_DIR "/licenses/") + name).size() > 200, library);
        QVERIFY2(html.contains(QStringLiteral("<h2>%1</h2>").arg(name)), library);
    }
    // The copyright text is shown as it stands, not read as Markdown.
    QVERIFY(html.contains(QStringLiteral("<pre><code>Format: ")));
}

// about: pages, routes and unknown schemes go to the Navigator. Web, mail and host-command links
// go to the desktop handlers. With no navigator, an in-app link goes nowhere.
void tst_AboutPages::links_data()
{
    QTest::addColumn<bool>("withNavigator");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("navigated");
    QTest::newRow("about page") << true << "about:plugins"
                                << ""
                                << "about:plugins";
    QTest::newRow("route") << true << "/documents?query=x"
                           << ""
                           << "/documents?query=x";
    QTest::newRow("other scheme") << true << "ftp://files.example/"
                                  << ""
                                  << "ftp://files.example/";
    QTest::newRow("http") << true << "http://www.example.com/"
                          << "http://www.example.com/"
                          << "";
    QTest::newRow("https") << true << "https://www.example.com/"
                           << "https://www.example.com/"
                           << "";
    QTest::newRow("mail") << true << "mailto:info@example.com"
                          << "mailto:info@example.com"
                          << "";
    QTest::newRow("host command") << true << "app:updateCheck?alwaysFeedback=true"
                                  << "app:updateCheck?alwaysFeedback=true"
                                  << "";
    QTest::newRow("no navigator") << false << "about:plugins"
                                  << ""
                                  << "";
}

void tst_AboutPages::links()
{
    QFETCH(bool, withNavigator);
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QFETCH(QString, navigated);

    UrlRecorder recorder;
    // Sends the desktop's handling of these schemes to the recorder, so no outside application
    // starts; the handlers are removed at the end.
    for (const char* scheme : { "http", "https", "mailto", "app", "ftp" })
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    Navigator navigator;
    if (withNavigator)
        m_context->registerService("vaj.ui.Navigator", &navigator);

    auto* view = make<AboutPluginsView>();
    // The view serves as its own descriptor.
    QCOMPARE(view->createView(), static_cast<vaj::ui::View*>(view));
    QWidget parent;
    // The page is a scroll area holding a label that shows the view's HTML.
    auto* area = qobject_cast<QScrollArea*>(view->createWidget(&parent, QUrl("about:plugins")));
    QVERIFY(area);
    auto* label = qobject_cast<QLabel*>(area->widget());
    QVERIFY(label);
    QCOMPARE(label->text(), view->html());
    // Emitting the label's signal stands in for a click on the link.
    emit label->linkActivated(link);

    QCOMPARE(recorder.opened, opened.isEmpty() ? QStringList() : QStringList { opened });
    QCOMPARE(navigator.urls, navigated.isEmpty() ? QStringList() : QStringList { navigated });
    for (const char* scheme : { "http", "https", "mailto", "app", "ftp" })
        QDesktopServices::unsetUrlHandler(scheme);
}

QTEST_MAIN(tst_AboutPages)
#include "tst_aboutpages.moc"
