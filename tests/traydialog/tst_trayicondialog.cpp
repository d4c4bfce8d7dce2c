// The tray search window with a fake searcher provider, navigator and domain model, and the
// plug-in's root object that the hot key reaches.
#include "model/searcherprovider.h"
#include "plugins/vaj.ui.TrayIconDialog/dialog/trayicondialog.h"
#include "plugins/vaj.ui.TrayIconDialog/trayicondialogplugin.h"
#include "search/urlcodec.h"
#include "tests/support/ui/fakedomainmodel.h"
#include "tests/support/ui/fakenavigator.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakesearcher.h"
#include "tests/support/ui/fakesearcherprovider.h"
#include "vaj/core/services.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QMetaClassInfo>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QTranslator>
#include <QUrlQuery>

using vaj::search::QueryContextParameter;
using vaj::ui::internal::TrayIconDialog;

namespace {

QueryContextParameter parameter(const QString& name)
{
    QueryContextParameter p(QueryContextParameter::typeCompany());
    p.setId(12);
    p.setName(name);
    return p;
}

// Returns the bytes QWidget::saveGeometry writes for a hidden widget set to the given rectangle,
// so the placement rows can seed the settings with a readable saved geometry without showing any
// window.
QByteArray savedGeometry(const QRect& geometry)
{
    QWidget widget;
    widget.setGeometry(geometry);
    return widget.saveGeometry();
}

} // namespace

// Each slot gets fresh fakes from init and loses them in cleanup; the plug-in is activated only
// when a test calls activatePlugin or activate itself, so a test can first seed settings, install
// a translator or leave services out.
class tst_TrayIconDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void rootObjectServices();
    void placeholderFromTheCatalogues_data();
    void placeholderFromTheCatalogues();
    void hotKeyTogglesAndEachShowingHasItsSearcher();
    void otherActivationReasonsDoNothing();
    void typingSuggestsAndEnterSearches();
    void suggestionThatIsNoParameter();
    void withoutSearcherNothingHappens();
    void openButton_data();
    void openButton();
    void doubleClickOpensOnlyExistingDocuments();
    void placement_data();
    void placement();

private:
    TrayIconDialog* dialog() const { return plugin->dialog(); }
    // The provider keeps only a weak reference to the searcher it handed out last; the temporary
    // strong reference ends with the expression, so the raw pointer stays valid only while the
    // dialog still owns that searcher.
    test::FakeSearcher* searcher() const { return provider->last.toStrongRef().get(); }
    // Registers the three fakes under their service ids and then activates the plug-in on the
    // shared context.
    void activatePlugin();

    QSharedPointer<test::FakePluginContext> context;
    std::unique_ptr<test::FakeSearcherProvider> provider;
    std::unique_ptr<test::FakeNavigator> navigator;
    std::unique_ptr<OpeningDomainModel> domainModel;
    std::unique_ptr<TrayIconDialogPlugin> plugin;
};

void tst_TrayIconDialog::init()
{
    // The context takes the plug-in id it stands for; every object is new for each test row, so no
    // searcher, setting or opened id carries over.
    context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.TrayIconDialog"));
    provider = std::make_unique<test::FakeSearcherProvider>();
    navigator = std::make_unique<test::FakeNavigator>();
    domainModel = std::make_unique<OpeningDomainModel>();
    plugin = std::make_unique<TrayIconDialogPlugin>();
}

void tst_TrayIconDialog::cleanup()
{
    // The plug-in goes first, so it is destroyed before the provider, navigator and domain model
    // whose raw pointers were registered with its context.
    plugin.reset();
    domainModel.reset();
    navigator.reset();
    provider.reset();
    context.reset();
}

void tst_TrayIconDialog::activatePlugin()
{
    // Services are registered before activate, but the provider is looked up again at each
    // showing, as withoutSearcherNothingHappens shows by registering it late.
    context->registerService("vaj.model.SearcherProvider", provider.get());
    context->registerService("vaj.ui.Navigator", navigator.get());
    context->registerService("vaj.model.DomainModel", domainModel.get());
    plugin->activate(context);
}

void tst_TrayIconDialog::rootObjectServices()
{
    // Each C++ class name and dotted interface id must resolve through qt_metacast, so the context
    // can find the root object under any of them.
    for (const char* name : { "TrayIconDialogPlugin", "vaj::ui::TrayIconDialog", "vaj::core::PluginActivator",
             "vaj::core::Hotkey", "vaj.ui.TrayIconDialog", "vaj.core.PluginActivator", "vaj.core.Hotkey" })
        QVERIFY2(plugin->qt_metacast(name), name);
    const QMetaObject* meta = plugin->metaObject();
    // The hot key sequence is read from the class info named hotkey.sequence, not from settings.
    QCOMPARE(meta->classInfo(meta->indexOfClassInfo("hotkey.sequence")).value(), "Meta+Shift+D");

    activatePlugin();
    // After activation the plug-in is registered as both the dialog service and the Hotkey
    // service, and nothing else is under those ids.
    QCOMPARE(context->services("vaj.ui.TrayIconDialog"), QList<QObject*> { plugin.get() });
    QCOMPARE(context->services("vaj.core.Hotkey"), QList<QObject*> { plugin.get() });
    QVERIFY(dialog());
    QVERIFY(!dialog()->isVisible());
    // The dialog is a parentless, frameless tool window, and closing it must not quit the
    // application.
    QVERIFY(!dialog()->parent());
    QVERIFY(dialog()->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!dialog()->testAttribute(Qt::WA_QuitOnClose));
    // Activation alone asks for no searcher; the first one is created by the first showing.
    QVERIFY(provider->names.isEmpty()); // no searcher before the first show
}

void tst_TrayIconDialog::placeholderFromTheCatalogues_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("en") << "en"
                        << "Type to search...";
    QTest::newRow("de") << "de"
                        << "Tippe hier um zu suchen...";
    QTest::newRow("sq") << "sq" << QString::fromUtf8("Shkruaj për të kërkuar...");
}

void tst_TrayIconDialog::placeholderFromTheCatalogues()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QTranslator catalogue;
    // The catalogue comes from the plug-in's resources; it is removed again before the comparison,
    // which shows the placeholder text is taken once, at activation.
    QVERIFY(catalogue.load(QStringLiteral(":/vaj.ui.TrayIconDialog/plugin_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&catalogue);
    activatePlugin();
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(dialog()->searchLine()->placeholderText(), text);
}

void tst_TrayIconDialog::hotKeyTogglesAndEachShowingHasItsSearcher()
{
    activatePlugin();
    // The Hotkey service fetched from the context is the plug-in itself, so its activate toggles
    // the same dialog.
    vaj::core::Hotkey* hotkey = vaj::core::service<vaj::core::Hotkey>(*context);
    QVERIFY(hotkey);

    hotkey->activate();
    QVERIFY(dialog()->isVisible());
    // The first showing asks the provider for one searcher under the name "tray icon dialog" and
    // at once runs an empty query.
    QCOMPARE(provider->names, QStringList { "tray icon dialog" });
    QWeakPointer<test::FakeSearcher> first = provider->last;
    QCOMPARE(searcher()->queryTexts, QStringList { "" });
    QCOMPARE(dialog()->completer()->model(), searcher()->suggestionsModel());
    // With items(3), row 1 reads "Document 2", so the fake numbers its documents from 1.
    searcher()->finishSearch(test::FakeSearcher::items(3));
    QCOMPARE(dialog()->resultList()->model()->rowCount(), 3);
    QCOMPARE(dialog()->resultList()->model()->index(1, 0).data().toString(), QString("Document 2"));

    // A second activation hides the window, releases the searcher so the weak pointer goes null,
    // detaches the completer model, empties the results and saves the geometry under
    // trayDialog/geometry.
    hotkey->activate();
    QVERIFY(!dialog()->isVisible());
    QVERIFY(first.isNull()); // released
    QVERIFY(!dialog()->searcher());
    QVERIFY(!dialog()->completer()->model());
    QCOMPARE(dialog()->resultList()->model()->rowCount(), 0);
    QVERIFY(context->localSettings()->contains("trayDialog/geometry"));

    // Each showing starts over with a searcher of its own, and an empty line.
    dialog()->searchLine()->setText("left from before");
    // The third showing clears the leftover text and asks the provider for a second searcher,
    // again starting with an empty query.
    hotkey->activate();
    QVERIFY(dialog()->searchLine()->text().isEmpty());
    QVERIFY(dialog()->isVisible());
    QCOMPARE(provider->names.size(), 2);
    QCOMPARE(searcher()->queryTexts, QStringList { "" });

    // Escape hides through the dialog's rejection, without the close steps.
    QWeakPointer<test::FakeSearcher> second = provider->last;
    QTest::keyClicks(dialog()->searchLine(), "tax");
    // Escape hides the window but keeps the searcher alive; only the next showing releases it and
    // requests a third one.
    QTest::keyClick(dialog()->searchLine(), Qt::Key_Escape);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(!second.isNull());
    hotkey->activate();
    QVERIFY(dialog()->searchLine()->text().isEmpty());
    QVERIFY(dialog()->isVisible());
    QVERIFY(second.isNull());
    QCOMPARE(provider->names.size(), 3);
}

void tst_TrayIconDialog::otherActivationReasonsDoNothing()
{
    activatePlugin();
    // The outer loop runs first with the window hidden and then, after one Trigger, shown; the
    // other four reasons must leave it as it is.
    for (const bool visible : { false, true }) {
        if (visible)
            plugin->showDialog(QSystemTrayIcon::Trigger);
        for (const auto reason : { QSystemTrayIcon::Unknown, QSystemTrayIcon::Context,
                 QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick }) {
            plugin->showDialog(reason);
            QCOMPARE(dialog()->isVisible(), visible);
        }
    }
    // Only the single Trigger showing asked the provider for a searcher.
    QCOMPARE(provider->names.size(), 1);
}

void tst_TrayIconDialog::typingSuggestsAndEnterSearches()
{
    activatePlugin();
    plugin->showDialog(QSystemTrayIcon::Trigger);
    QLineEdit* line = dialog()->searchLine();
    line->setFocus();

    // Each typed key asks for suggestions on the text so far, "a" then "ac"; text set by the
    // program asks for none.
    QTest::keyClicks(line, "ac");
    QCOMPARE(searcher()->suggestionRequests, (QStringList { "a", "ac" }));
    line->setText("set by the program");
    QCOMPARE(searcher()->suggestionRequests.size(), 2);
    line->setText("ac");

    // The suggestions arrive later and pop up unfiltered.
    searcher()->facet("suggestions").setParameters({ parameter("ACME"), parameter("Zeta Bank") });
    // The popup is awaited with QTRY because the completer reacts to the new rows only through the
    // event loop.
    QTRY_VERIFY(dialog()->completer()->popup()->isVisible());
    // Both rows stay, though neither name starts with "ac", so the completion model applies no
    // prefix filter.
    QCOMPARE(dialog()->completer()->completionModel()->rowCount(), 2);

    // Picking the second one searches for its name.
    QAbstractItemView* popup = dialog()->completer()->popup();
    popup->setCurrentIndex(dialog()->completer()->completionModel()->index(1, 0));
    // Return in the popup activates the current row, row 1, and the search text is that
    // parameter's name.
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(searcher()->queryTexts.last(), QString("Zeta Bank"));

    // Enter searches for the line as it stands, also when empty.
    line->setText("tax 2023");
    // Enter sends the line unchanged, and an empty line still sends an empty query; neither hides
    // the window.
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(searcher()->queryTexts.last(), QString("tax 2023"));
    line->clear();
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(searcher()->queryTexts.last(), QString(""));
    QVERIFY(dialog()->isVisible());
}

void tst_TrayIconDialog::suggestionThatIsNoParameter()
{
    activatePlugin();
    plugin->showDialog(QSystemTrayIcon::Trigger);
    QStandardItemModel other(1, 1);
    other.setData(other.index(0, 0), "plain", Qt::DisplayRole);
    // The parameter role holds a plain string, not a QueryContextParameter, so activation must
    // start no search.
    other.setData(other.index(0, 0), "plain", TrayIconDialog::SuggestionParameterRole);
    QVERIFY(
        QMetaObject::invokeMethod(dialog(), "onCompletionActivated", Q_ARG(QModelIndex, other.index(0, 0))));
    // Only the empty query of the showing is recorded.
    QCOMPARE(searcher()->queryTexts, QStringList { "" });
}

void tst_TrayIconDialog::withoutSearcherNothingHappens()
{
    // No provider at all: the window still opens, typing and Enter do nothing.
    plugin->activate(context);
    plugin->showDialog(QSystemTrayIcon::Trigger);
    QVERIFY(dialog()->isVisible());
    QTest::keyClicks(dialog()->searchLine(), "tax");
    QTest::keyClick(dialog()->searchLine(), Qt::Key_Return);
    QCOMPARE(dialog()->resultList()->model()->rowCount(), 0);
    // This Trigger hides the window again before the provider appears.
    plugin->showDialog(QSystemTrayIcon::Trigger);

    // A provider that is stopping gives no searcher: the list of an earlier showing goes.
    context->registerService("vaj.model.SearcherProvider", provider.get());
    // The provider registered after activation is found by this showing, which gets a searcher
    // from it.
    plugin->showDialog(QSystemTrayIcon::Trigger);
    searcher()->finishSearch(test::FakeSearcher::items(3));
    QCOMPARE(dialog()->resultList()->model()->rowCount(), 3);
    // Escape only hides, so the finished results stay in the list.
    QTest::keyClick(dialog()->searchLine(), Qt::Key_Escape); // hidden, the searcher kept
    QCOMPARE(dialog()->resultList()->model()->rowCount(), 3);
    provider->stopping = true;
    // A stopping provider returns no searcher; the showing then drops the old searcher and its
    // three rows.
    plugin->showDialog(QSystemTrayIcon::Trigger);
    QVERIFY(dialog()->isVisible());
    QVERIFY(!dialog()->searcher());
    QCOMPARE(dialog()->resultList()->model()->rowCount(), 0);
    QTest::keyClicks(dialog()->searchLine(), "x");
    // Typing and Enter with no searcher must go through without failing the test.
    QTest::keyClick(dialog()->searchLine(), Qt::Key_Return);
}

void tst_TrayIconDialog::openButton_data()
{
    QTest::addColumn<QString>("text");
    // The rows hold characters with a meaning in URL queries: &, #, +, =, a bare %, text that
    // looks percent-encoded and non-ASCII letters; each row is named by its own text.
    for (const char* text : { "", "tax", "a&sortBy=x", "c#d", "1+1=2", "50%", "%41", "Müller & Söhne" })
        QTest::newRow(text) << QString::fromUtf8(text);
}

void tst_TrayIconDialog::openButton()
{
    QFETCH(QString, text);
    activatePlugin();
    plugin->showDialog(QSystemTrayIcon::Trigger);
    dialog()->searchLine()->setText(text);
    // One click on Open hands exactly one URL to the navigator, and the window stays shown.
    QTest::mouseClick(dialog()->openButton(), Qt::LeftButton);

    QCOMPARE(navigator->urls.size(), 1);
    const QUrl url = navigator->urls.first();
    QCOMPARE(url.path(), QString("/documents"));
    // The text is the one item, read back as typed, also after the URL went through its text form.
    for (const QUrl& read : { url, QUrl(url.toString()) }) {
        const QUrlQuery query(read);
        QCOMPARE(query.queryItems().size(), 1);
        QVERIFY(query.hasQueryItem("query"));
        QCOMPARE(vaj::search::fromUrlQuery(query, nullptr).query, text);
    }
    QVERIFY(dialog()->isVisible()); // stays open
}

void tst_TrayIconDialog::doubleClickOpensOnlyExistingDocuments()
{
    activatePlugin();
    plugin->showDialog(QSystemTrayIcon::Trigger);
    // Document 2 exists; 0 is no document; 99 was removed after the search.
    searcher()->finishSearch({ test::FakeSearcher::item(2, "Letter"), test::FakeSearcher::item(0, "No id"),
        test::FakeSearcher::item(99, "Removed") });
    QAbstractItemModel* model = dialog()->resultList()->model();
    QCOMPARE(model->rowCount(), 3);
    // Each of the three rows is double-clicked, but only id 2 reaches the domain model, so ids 0
    // and 99 are skipped.
    for (int row = 0; row < 3; ++row)
        emit dialog()->resultList()->doubleClicked(model->index(row, 0));
    QCOMPARE(domainModel->opened, QList<qulonglong> { 2 });

    // Without a domain model nothing opens.
    plugin = std::make_unique<TrayIconDialogPlugin>();
    auto bare = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.TrayIconDialog"));
    bare->registerService("vaj.model.SearcherProvider", provider.get());
    plugin->activate(bare);
    plugin->showDialog(QSystemTrayIcon::Trigger);
    searcher()->finishSearch({ test::FakeSearcher::item(2, "Letter") });
    emit dialog()->resultList()->doubleClicked(dialog()->resultList()->model()->index(0, 0));
    // With no domain model registered, the double-click opens nothing, so the count stays at the
    // one earlier open.
    QCOMPARE(domainModel->opened.size(), 1);
}

void tst_TrayIconDialog::placement_data()
{
    // The expected rows depend on the primary screen's available area, so the last row's height
    // changes from machine to machine.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("height");
    // With nothing saved or unreadable bytes, the default height is 572; a saved 500 by 400 keeps
    // only its height 400, while the width is always 368 and the place is always computed anew.
    QTest::newRow("nothing saved") << QByteArray() << 572;
    QTest::newRow("unreadable") << QByteArray("not a geometry") << 572;
    QTest::newRow("other width and place") << savedGeometry(QRect(5, 5, 500, 400)) << 400;
    // A saved height 300 pixels over the available height is cut down to the available height.
    QTest::newRow("higher than the screen")
        << savedGeometry(QRect(0, 0, 368, available.height() + 300)) << available.height();
}

void tst_TrayIconDialog::placement()
{
    QFETCH(QByteArray, saved);
    QFETCH(int, height);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The screen must be taller than 572, or the default height would itself be cut and the rows
    // would not hold.
    QVERIFY(available.height() > 572);
    if (!saved.isEmpty())
        context->localSettings()->setValue("trayDialog/geometry", saved);
    activatePlugin();
    QCOMPARE(dialog()->width(), 368);
    QCOMPARE(dialog()->height(), height);
    // The window sits 21 pixels in from the right and bottom of the available area: with a right
    // edge of 1919 the window's right is 1898.
    QCOMPARE(dialog()->geometry().right(), available.right() - 21);
    QCOMPARE(dialog()->geometry().bottom(), available.bottom() - 21);
    QCOMPARE(dialog()->maximumHeight(), available.height());

    // Shown where it was placed, and its size kept for the next start.
    plugin->showDialog(QSystemTrayIcon::Trigger);
    QCOMPARE(dialog()->geometry().bottomRight(), QPoint(available.right() - 21, available.bottom() - 21));
    // The second Trigger hides the window and saves its geometry; a new plug-in on the same
    // context then reads the size 368 by the row's height back.
    plugin->showDialog(QSystemTrayIcon::Trigger);
    TrayIconDialogPlugin next;
    next.activate(context);
    QCOMPARE(next.dialog()->size(), QSize(368, height));
}

QTEST_MAIN(tst_TrayIconDialog)
#include "tst_trayicondialog.moc"
