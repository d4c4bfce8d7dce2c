// The watched-folder factory on the real domain model: folders offered at start, the choice of a
// new folder with its validation, and the list of file-name filters.
#include "model/document.h"
#include "plugins/vaj.core.filesystemwatcher/storagelocationfactory.h"
#include "plugins/vaj.kelo.extractor.null/nullcontentextractor.h"
#include "tests/support/domainmodelfixture.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

using vaj::core::StorageLocation;
using vaj::fswatch::StorageLocationFactory;
using vaj::fswatch::VajFolderWatcher;

namespace {

class Desktop : public vaj::fswatch::Desktop
{
public:
    QString chooseFolder(QWidget*, const QString& caption, const QString& start) override
    {
        starts << start;
        captions << caption;
        // Each dialog uses up one queued answer. An empty queue yields a null string, which the
        // tests below treat as the user cancelling; this is how createAsksUntilTheChoiceIsValid
        // ends its create() calls.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void showError(QWidget*, const QString& title, const QString& text) override
    {
        // Joined as "title: text", so a test compares one string per error, e.g. "Invalid Path:
        // Hmmmm... vaj already knows about your documents in ...".
        errors << title + ": " + text;
    }
    void openFile(const QString& path, std::function<void()> failed) override
    {
        opened << path;
        // The callback is stored, not called. openingFailureIsTold calls it later to act as the
        // desktop reporting failure, once even after the factory is gone.
        failures << failed;
    }

    // What the desktop calls back, some time later, when no program took a file.
    QList<std::function<void()>> failures;

    QStringList answers;
    QStringList starts;
    QStringList captions;
    QStringList errors;
    QStringList opened;
};

// A second text extractor whose list overlaps the first one's.
class Extractor : public QObject, public vaj::kelo::DocumentTextExtractor
{
    Q_OBJECT
    Q_INTERFACES(vaj::kelo::DocumentTextExtractor)
public:
    // "pdf" is listed twice and is also among the first extractor's extensions.
    // nameFiltersAreSharedWithoutRepeats expects only "*.xyz" and "*.abc" to be appended, so this
    // list checks repeats both within one extractor and across extractors.
    QStringList supportedExtensions() override { return { "pdf", "xyz", "pdf", "abc" }; }
    QString extractText(const vaj::model::Document&) override { return QString(); }
};

void makeDir(const QString& path)
{
    // mkpath also succeeds when the folder already exists. On failure QVERIFY2 returns from this
    // helper only, with the path as message; the calling test records the failure and goes on.
    QVERIFY2(QDir().mkpath(path), qPrintable(path));
}

QString canonical(const QString& path)
{
    // Resolves symlinks and "..", and gives an empty string for a path that does not exist.
    // Expected paths therefore compare equal to the paths the watchers report.
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class tst_StorageLocationFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartOffersKnownFoldersAndKeepsTheClientId();
    void storedRootsComeFirstAndAreNotOfferedTwice();
    void folderAroundARootIsNotOffered();
    void onlyRealFoldersOfTheirOwnAreRecommended_data();
    void onlyRealFoldersOfTheirOwnAreRecommended();
    void validatePath_data();
    void validatePath();
    void createAsksUntilTheChoiceIsValid();
    void createTakesUpDisconnectedAndOfferedWatchers();
    void nameFiltersAreSharedWithoutRepeats();
    void openDocument_data();
    void openDocument();
    void openingFailureIsTold();

private:
    // Makes a new factory over m_context with a fresh Desktop double, binds the fixture's model,
    // calls init() and polls until the given number of watchers exists. The factory owns the
    // double; m_desktop only points at it.
    StorageLocationFactory* startFactory(int expectedWatchers);
    QStringList paths() const;
    // Not canonical: tests wrap it in canonical() wherever it is compared with a watcher's path.
    QString at(const QString& relative) const { return m_tree->path() + "/" + relative; }

    QTranslator m_translator;
    std::unique_ptr<testing::ModelFixture> m_fx;
    vaj::kelo::NullContentExtractor m_extractor;
    QSharedPointer<vaj::detail::ServiceRegistry> m_registry;
    QObject m_root;
    QSharedPointer<vaj::detail::PluginContextImpl> m_context;
    std::unique_ptr<StorageLocationFactory> m_factory;
    // Owned by m_factory, so it is cleared wherever the factory goes: in cleanup(), and in
    // openingFailureIsTold before m_factory.reset().
    Desktop* m_desktop = nullptr;
    std::unique_ptr<QTemporaryDir> m_tree;
};

void tst_StorageLocationFactory::initTestCase()
{
    // With the English catalog installed, the factory's user-facing texts equal the literal
    // strings in validatePath_data and in the error checks.
    QVERIFY(m_translator.load(":/vaj.core.filesystemwatcher/plugin_en.qm"));
    QCoreApplication::installTranslator(&m_translator);
    // Only ever change folders in the home CTest gives this test.
    QVERIFY2(QDir::homePath().contains("/test-home/"), qPrintable(QDir::homePath()));
}

void tst_StorageLocationFactory::init()
{
    // A new fixture for each test function, so folder and document rows of one test never reach
    // the next.
    m_fx = std::make_unique<testing::ModelFixture>();
    QVERIFY(m_fx->isOpen());
    // The model learns of the null extractor through the slot a registration would reach, so its
    // extensions are known before any watcher scans.
    QVERIFY(QMetaObject::invokeMethod(m_fx->model.get(), "onDocumentTextExtractorRegistered",
        Q_ARG(const char*, "vaj.kelo.DocumentTextExtractor"), Q_ARG(QObject*, &m_extractor)));
    m_registry = QSharedPointer<vaj::detail::ServiceRegistry>::create();
    m_context = QSharedPointer<vaj::detail::PluginContextImpl>::create(
        m_registry, &m_root, QStringLiteral("/opt/vaj/plugins/vaj.core.filesystemwatcher"));
    // Registered on the context too: the factory builds its name filters from the extractors
    // registered there.
    m_context->registerService("vaj.kelo.DocumentTextExtractor", &m_extractor);
    // Documents and Downloads are recreated empty, and the user-dirs file and the plugin's ini
    // file are deleted. Each test thus starts like a first start with both known folders present
    // and no stored client id.
    QDir(QDir::homePath() + "/Documents").removeRecursively();
    QDir(QDir::homePath() + "/Downloads").removeRecursively();
    QFile::remove(QDir::homePath() + "/.config/user-dirs.dirs");
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + "/vaj.core.filesystemwatcher.ini");
    makeDir(QDir::homePath() + "/Documents");
    makeDir(QDir::homePath() + "/Downloads");
    // On disk below the test's home, where extended attributes are kept.
    m_tree = std::make_unique<QTemporaryDir>(QDir::homePath() + "/tree-XXXXXX");
    QVERIFY(m_tree->isValid());
}

void tst_StorageLocationFactory::cleanup()
{
    // Reset in dependency order: first the factory (and the double it owns), then the context and
    // registry it uses, then the tree, and last the model its watchers write to.
    m_factory.reset();
    m_desktop = nullptr;
    m_context.reset();
    m_registry.reset();
    m_tree.reset();
    m_fx.reset();
}

StorageLocationFactory* tst_StorageLocationFactory::startFactory(int expectedWatchers)
{
    m_factory = std::make_unique<StorageLocationFactory>(m_context);
    auto desktop = std::make_unique<Desktop>();
    m_desktop = desktop.get();
    m_factory->setDesktop(std::move(desktop));
    m_factory->bindDomainModel("vaj.model.DomainModel", m_fx->model.get());
    m_factory->init();
    // QTRY_COMPARE returns without a value when it fails. The lambda, called at once, keeps that
    // return out of this pointer-returning function while the macro polls the event loop.
    [&] { QTRY_COMPARE(m_factory->watchers().size(), expectedWatchers); }();
    return m_factory.get();
}

QStringList tst_StorageLocationFactory::paths() const
{
    QStringList list;
    // In the factory's order: stored roots first, then the known folders it offers.
    for (const auto& watcher : m_factory->watchers())
        list << watcher->path();
    return list;
}

void tst_StorageLocationFactory::firstStartOffersKnownFoldersAndKeepsTheClientId()
{
    startFactory(2);
    const QString documents = canonical(QDir::homePath() + "/Documents");
    const QString downloads = canonical(QDir::homePath() + "/Downloads");
    QCOMPARE(paths(), (QStringList { documents, downloads }));
    QCOMPARE(m_factory->recommendedFolderPaths(), (QStringList { documents, downloads }));
    for (const auto& watcher : m_factory->watchers())
        QCOMPARE(watcher->status(), int(StorageLocation::Available));
    // Offered watchers are registered as services too, one each.
    QCOMPARE(m_registry->services("vaj.core.StorageLocation").size(), 2);
    QCOMPARE(m_factory->property("id").toString(), QString("WatchedFolder"));
    QCOMPARE(m_factory->property("name").toString(), QString("Watched Folder"));
    // Offered, not used: nothing is in the database.
    for (const auto& watcher : m_factory->watchers())
        QTRY_VERIFY(watcher->isIdle());
    // Checked only after every watcher is idle, so no late scan could add a row afterwards.
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Folders]").toInt(), 0);

    // The id outlives its factory. A second factory over the same context reads back the same id,
    // and the ini file, deleted in init(), holds it under "clientUid".
    const QUuid uid = m_factory->clientUid();
    QVERIFY(!uid.isNull());
    m_factory.reset();
    StorageLocationFactory again(m_context);
    QCOMPARE(again.clientUid(), uid);
    QSettings settings(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
            + "/vaj.core.filesystemwatcher.ini",
        QSettings::IniFormat);
    QCOMPARE(QUuid(settings.value("clientUid").toString()), uid);
}

void tst_StorageLocationFactory::storedRootsComeFirstAndAreNotOfferedTwice()
{
    const QString documents = canonical(QDir::homePath() + "/Documents");
    QVERIFY(m_fx->addFolder(documents) != 0);
    makeDir(at("work"));
    QVERIFY(m_fx->addFolder(canonical(at("work"))) != 0);
    // Three watchers, not four: Documents is already a stored root, so it is not offered again,
    // and Downloads is the only known folder added.
    startFactory(3);
    const QString downloads = canonical(QDir::homePath() + "/Downloads");
    QCOMPARE(paths(), (QStringList { documents, canonical(at("work")), downloads }));
    const auto watchers = m_factory->watchers();
    QTRY_COMPARE(watchers.at(0)->status(), int(StorageLocation::Active));
    QTRY_COMPARE(watchers.at(1)->status(), int(StorageLocation::Active));
    // Offered folders stay Available; only the stored roots were activated.
    QCOMPARE(watchers.at(2)->status(), int(StorageLocation::Available));
}

void tst_StorageLocationFactory::folderAroundARootIsNotOffered()
{
    // Watching Downloads as well would report every change in its inbox twice.
    const QString inbox = canonical(QDir::homePath() + "/Downloads") + "/inbox";
    makeDir(inbox);
    QVERIFY(m_fx->addFolder(inbox) != 0);
    // Downloads holds the stored root "inbox", so only Documents is offered, after the root.
    startFactory(2);
    QCOMPARE(paths(), (QStringList { inbox, canonical(QDir::homePath() + "/Documents") }));
}

void tst_StorageLocationFactory::onlyRealFoldersOfTheirOwnAreRecommended_data()
{
    // userDirs, when not empty, is written as the desktop's user-dirs file; removed names a known
    // folder deleted before start; offered is the one folder expected.
    QTest::addColumn<QByteArray>("userDirs");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("offered");
    // The desktop's setting when the user has no Documents folder of their own.
    QTest::newRow("Documents is the home folder")
        << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/\"\n") << QString() << "Downloads";
    // No user-dirs file here, so the default locations apply and only the deleted Downloads is
    // missing.
    QTest::newRow("no Downloads folder") << QByteArray() << "Downloads"
                                         << "Documents";
}

void tst_StorageLocationFactory::onlyRealFoldersOfTheirOwnAreRecommended()
{
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, removed);
    QFETCH(QString, offered);
    if (!userDirs.isEmpty()) {
        makeDir(QDir::homePath() + "/.config");
        QFile dirs(QDir::homePath() + "/.config/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write(userDirs);
    }
    if (!removed.isEmpty())
        QVERIFY(QDir(QDir::homePath() + "/" + removed).removeRecursively());
    // Exactly one watcher: the other known folder is either the home folder itself or gone.
    startFactory(1);
    QCOMPARE(paths(), QStringList { canonical(QDir::homePath() + "/" + offered) });
}

void tst_StorageLocationFactory::validatePath_data()
{
    // "{tree}" stands for the test's folder tree, "{home}" for the home folder.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    const QString known = "Hmmmm... vaj already knows about your documents in \"%1\"";
    const QString parent
        = "We are sorry, vaj already knows \"%1\" in \"%2\".\nAdding a parent folder to an already "
          "known folder is currently not supported.";
    const QString inDropbox
        = "It seems the folder \"%1\" is part of your Dropbox. Dropbox support is coming soon!";
    const QString hasDropbox
        = "The folder \"%1\" contains your Dropbox folder. That is currently not supported. We are sorry.";
    const QString network = "We are sorry, \"%1\" is a network path and not supported at the moment.";
    // "{tree}/Docs" becomes a known root in validatePath, so choosing it again is refused.
    QTest::newRow("equal") << "{tree}/Docs" << known.arg("{tree}/Docs");
    // The message repeats the path as chosen, trailing slash and all, while the comparison itself
    // ignores the slash.
    QTest::newRow("equal with a trailing slash") << "{tree}/Docs/" << known.arg("{tree}/Docs/");
    QTest::newRow("inside") << "{tree}/Docs/sub" << known.arg("{tree}/Docs/sub");
    // The message names the known inner root first and the chosen outer folder second.
    QTest::newRow("parent") << "{tree}/outer" << parent.arg("{tree}/outer/inner", "{tree}/outer");
    QTest::newRow("sibling Docs2") << "{tree}/Docs2" << QString();
    // "link" points at Docs, so the chosen path is recognised as the known folder.
    QTest::newRow("symlink to a known folder") << "{tree}/link" << known.arg("{tree}/link");
    // Gone's row stays a known root although its folder never existed (its watcher is Erroneous).
    QTest::newRow("inside an erroneous root") << "{tree}/Gone/sub" << known.arg("{tree}/Gone/sub");
    QTest::newRow("inside a recommended folder")
        << "{home}/Documents/sub" << known.arg("{home}/Documents/sub");
    // Choosing an offered folder is allowed; create() then takes up that folder's existing
    // watcher.
    QTest::newRow("a recommended folder itself") << "{home}/Documents" << QString();
    QTest::newRow("a disconnected root") << "{tree}/Old" << QString();
    QTest::newRow("Dropbox itself") << "{tree}/box/Dropbox" << inDropbox.arg("{tree}/box/Dropbox");
    QTest::newRow("inside Dropbox") << "{tree}/box/Dropbox/Photos"
                                    << inDropbox.arg("{tree}/box/Dropbox/Photos");
    QTest::newRow("contains Dropbox") << "{tree}/box" << hasDropbox.arg("{tree}/box");
    // Only a whole path component counts as inside: Dropbox2 merely shares the name's start.
    QTest::newRow("Dropbox2 beside Dropbox") << "{tree}/box/Dropbox2" << QString();
    // Docs/nfs lies inside the known Docs, yet the network message is expected, so the file-system
    // check runs before the known-folder rules.
    QTest::newRow("network mount, before every other rule")
        << "{tree}/Docs/nfs" << network.arg("{tree}/Docs/nfs");
}

void tst_StorageLocationFactory::validatePath()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    // replace() edits the lambda's own copy of the text. Both tokens become canonical paths,
    // because that is how the factory reports folders.
    const auto resolve = [this](QString text) {
        return text.replace("{tree}", canonical(m_tree->path()))
            .replace("{home}", canonical(QDir::homePath()));
    };
    for (const char* folder :
        { "Docs/sub", "Docs/nfs", "Docs2", "outer/inner", "Old", "box/Dropbox/Photos", "box/Dropbox2" })
        makeDir(at(folder));
    QVERIFY(QFile::link(at("Docs"), at("link")));
    // An installed Dropbox client's record of its folder.
    makeDir(at("fakehome/.dropbox"));
    QFile info(at("fakehome/.dropbox/info.json"));
    QVERIFY(info.open(QIODevice::WriteOnly));
    // info.json names box/Dropbox as the folder. The lookup set below reads this file instead of
    // the test home's.
    info.write(QString(R"({"personal": {"path": "%1", "host": 1}})").arg(at("box/Dropbox")).toUtf8());
    info.close();

    // Known roots: Docs and outer/inner in use, Gone missing, Old given up; Documents and
    // Downloads offered.
    QVERIFY(m_fx->addFolder(canonical(at("Docs"))));
    QVERIFY(m_fx->addFolder(canonical(at("outer/inner"))));
    QVERIFY(m_fx->addFolder(canonical(m_tree->path()) + "/Gone"));
    // Five watchers: Docs, outer/inner and Gone from the database, plus the offered Documents and
    // Downloads.
    startFactory(5);
    m_factory->setDropboxRootLookup(
        [this] { return vaj::fswatch::dropboxRootFrom(at("fakehome") + "/.dropbox"); });
    const QString nfs = canonical(at("Docs/nfs"));
    // Every path is reported as a known file-system type; only Docs/nfs gets the network type.
    m_factory->setFileSystemTypeProbe([nfs](const QString& path) {
        vaj::platform::FileSystemType type;
        type.known = true;
        type.magic = path == nfs ? 0x6969 : 0xEF53;
        type.name = path == nfs ? "nfs4" : "ext4";
        return type;
    });
    // Old becomes a root through create() with a scripted answer. It is then activated and
    // disconnected to reach the Disconnected state that the "a disconnected root" row needs.
    m_desktop->answers << canonical(at("Old"));
    auto* old = static_cast<VajFolderWatcher*>(m_factory->create(nullptr));
    QVERIFY(old);
    old->activate();
    QTRY_COMPARE(old->status(), int(StorageLocation::Active));
    old->disconnect();
    QTRY_COMPARE(old->status(), int(StorageLocation::Disconnected));
    const auto watchers = m_factory->watchers();
    QTRY_COMPARE(watchers.at(0)->status(), int(StorageLocation::Active));
    QTRY_COMPARE(watchers.at(1)->status(), int(StorageLocation::Active));
    QTRY_COMPARE(watchers.at(2)->status(), int(StorageLocation::Erroneous));

    // A null expected value means the choice is valid, and validatePath returns a null string.
    QCOMPARE(m_factory->validatePath(resolve(chosen)), expected.isNull() ? QString() : resolve(expected));
}

void tst_StorageLocationFactory::createAsksUntilTheChoiceIsValid()
{
    makeDir(at("Docs/sub"));
    makeDir(at("Fresh"));
    QVERIFY(m_fx->addFolder(canonical(at("Docs"))));
    startFactory(3);
    QTRY_COMPARE(m_factory->watchers().first()->status(), int(StorageLocation::Active));

    // The first answer is refused (inside Docs) and the dialog opens again at it; the second is
    // accepted.
    m_desktop->answers << at("Docs/sub") << at("Fresh");
    StorageLocation* made = m_factory->create(nullptr);
    QVERIFY(made);
    QCOMPARE(m_desktop->errors,
        QStringList { QString("Invalid Path: Hmmmm... vaj already knows about your documents in \"%1\"")
                          .arg(at("Docs/sub")) });
    // The dialog opens in Documents first, then again at the rejected folder.
    QCOMPARE(m_desktop->starts,
        (QStringList {
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), at("Docs/sub") }));
    QCOMPARE(m_desktop->captions.first(), QString("Select Documents Directory"));
    // Registered and kept, but not used until the caller activates it.
    QCOMPARE(paths().last(), canonical(at("Fresh")));
    // Four services: the three from start plus Fresh.
    QCOMPARE(m_registry->services("vaj.core.StorageLocation").size(), 4);
    QCOMPARE(made->status(), int(StorageLocation::Available));
    // create() writes no folder row; only activation does.
    QVERIFY(!m_fx->model->getFolderByFullPath(canonical(at("Fresh"))));
    made->activate();
    QTRY_COMPARE(made->status(), int(StorageLocation::Active));
    QTRY_VERIFY(m_fx->model->getFolderByFullPath(canonical(at("Fresh"))));

    // Cancelling, at once or after a rejection, makes nothing.
    m_desktop->errors.clear();
    // One queued answer, which is refused; the dialog then gets a null answer, so create() returns
    // null after one error. The next create() is cancelled at once, with no error.
    m_desktop->answers << at("Docs");
    QVERIFY(!m_factory->create(nullptr));
    QCOMPARE(m_desktop->errors.size(), 1);
    QVERIFY(!m_factory->create(nullptr));
    QCOMPARE(m_factory->watchers().size(), 4);
}

void tst_StorageLocationFactory::createTakesUpDisconnectedAndOfferedWatchers()
{
    makeDir(at("Mine"));
    QVERIFY(m_fx->addFolder(canonical(at("Mine"))));
    startFactory(3);
    auto mine = m_factory->watchers().first();
    QTRY_COMPARE(mine->status(), int(StorageLocation::Active));
    mine->disconnect();
    QTRY_COMPARE(mine->status(), int(StorageLocation::Disconnected));

    // The same object comes back; the caller's activation after the factory's own is harmless.
    QSignalSpy changes(mine.data(), &VajFolderWatcher::statusChanged);
    m_desktop->answers << at("Mine");
    StorageLocation* again = m_factory->create(nullptr);
    QCOMPARE(again, static_cast<StorageLocation*>(mine.data()));
    again->activate();
    QTRY_COMPARE(mine->status(), int(StorageLocation::Active));
    QTRY_VERIFY(mine->isIdle());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(m_fx->scalar("SELECT [deleted] FROM [Folders] WHERE [fullPath] = ?", { canonical(at("Mine")) })
                 .toInt(),
        0);
    // A file added now is seen once, by the one monitor.
    QFile file(at("Mine/new.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pdf");
    file.close();
    QTRY_COMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 1);
    QTRY_VERIFY(mine->isIdle());
    // Checked again once idle: the file was not added a second time by another monitor.
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 1);

    // Choosing an offered folder takes up its offer instead of making a second watcher.
    const auto offered = m_factory->watchers().at(1);
    m_desktop->answers << offered->path();
    QCOMPARE(m_factory->create(nullptr), static_cast<StorageLocation*>(offered.data()));
    // Counts unchanged: the offer was taken up, and no watcher or service was added.
    QCOMPARE(m_factory->watchers().size(), 3);
    QCOMPARE(m_registry->services("vaj.core.StorageLocation").size(), 3);
}

void tst_StorageLocationFactory::nameFiltersAreSharedWithoutRepeats()
{
    startFactory(2);
    // A shared pointer. The list held here grows when extractors are registered later, without
    // asking the factory again.
    const auto filters = m_factory->nameFilters();
    QVERIFY(filters->contains("*.pdf"));
    QCOMPARE(filters->count("*.pages"), 1);
    const int before = filters->size();
    Extractor later;
    m_context->registerService("vaj.kelo.DocumentTextExtractor", &later);
    // Two new entries. "*.pdf", already present, stays once.
    QTRY_COMPARE(filters->size(), before + 2);
    QCOMPARE(filters->count("*.pdf"), 1);
    QCOMPARE(filters->mid(before), (QStringList { "*.xyz", "*.abc" }));
}

void tst_StorageLocationFactory::openDocument_data()
{
    QTest::addColumn<QVariant>("folderId");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("opened");
    // Only a local file with a folder id is handed to the desktop; the other rows return false and
    // open nothing.
    QTest::newRow("file of a watched folder") << QVariant(7) << QUrl::fromLocalFile("/data/a.pdf") << true;
    QTest::newRow("no folder: the blob storage's")
        << QVariant() << QUrl::fromLocalFile("/data/a.pdf") << false;
    QTest::newRow("no URL") << QVariant(7) << QUrl() << false;
    QTest::newRow("not a file") << QVariant(7) << QUrl("https://example.org/a.pdf") << false;
}

void tst_StorageLocationFactory::openingFailureIsTold()
{
    // No program takes the file (no xdg-open, or none for its type): the user hears why.
    startFactory(2);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A name with a space; the message below quotes it whole.
    const QString present = dir.filePath("Contract 2026.odt");
    QFile file(present);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    vaj::model::Document document;
    document.setFolderId(7);
    document.setBlobUrl(QUrl::fromLocalFile(present));
    // Handed over: the program for it answers later.
    QVERIFY(m_factory->openDocument(document));
    document.setBlobUrl(QUrl::fromLocalFile(dir.filePath("gone.pdf")));
    QVERIFY(m_factory->openDocument(document));
    QCOMPARE(m_desktop->opened, (QStringList { present, dir.filePath("gone.pdf") }));
    QVERIFY(m_desktop->errors.isEmpty());
    // Calling each stored callback acts as the desktop's failure report. The message depends on
    // whether the file is still there: present.odt gets "no program", gone.pdf "no longer in its
    // folder".
    for (const auto& failed : qAsConst(m_desktop->failures))
        failed();
    QCOMPARE(m_desktop->errors,
        (QStringList {
            "Could not open the document: No program on this computer opens \"Contract 2026.odt\". "
            "Install one for files of this kind, or open the file from its folder.",
            "Could not open the document: \"gone.pdf\" is no longer in its folder." }));
    // The factory may be gone when the answer comes.
    const auto late = m_desktop->failures.first();
    m_desktop = nullptr;
    m_factory.reset();
    // Called after both the factory and its double are destroyed; the test passes if this neither
    // crashes nor reaches them.
    late();
}

void tst_StorageLocationFactory::openDocument()
{
    QFETCH(QVariant, folderId);
    QFETCH(QUrl, url);
    QFETCH(bool, opened);
    startFactory(2);
    vaj::model::Document document;
    document.setFolderId(folderId);
    document.setBlobUrl(url);
    QCOMPARE(m_factory->openDocument(document), opened);
    QCOMPARE(m_desktop->opened, opened ? QStringList { "/data/a.pdf" } : QStringList());
    QVERIFY(m_desktop->errors.isEmpty());
    QString reason = "untouched";
    // When creation is possible, canCreate returns true and leaves its reason argument unchanged.
    QVERIFY(m_factory->canCreate(reason));
    QCOMPARE(reason, QString("untouched"));
}

QTEST_MAIN(tst_StorageLocationFactory)
#include "tst_storagelocationfactory.moc"
