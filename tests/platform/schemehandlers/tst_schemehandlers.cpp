// Scheme-handler lookup over fixture XDG folders: "config" (the user's settings), "home" (the
// user's data) and "system" (the data folder of installed programs).

#include "platform/schemehandlers/schemehandlers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using vaj::platform::findUrlSchemeHandler;
using vaj::platform::XdgFolders;

using Files = QMap<QString, QString>; // path below the fixture root -> content

namespace {

// Builds a minimal desktop entry. A localized Icon[de] line comes before Icon, so the lookup must
// take the unlocalized key; hidden adds Hidden=true, the way a user masks an entry.
QString entry(const QString& icon, bool hidden = false)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=App\nExec=app %u\n");
    if (!icon.isEmpty())
        text += QStringLiteral("Icon[de]=wrong\nIcon=%1\n").arg(icon);
    if (hidden)
        text += QStringLiteral("Hidden=true\n");
    return text;
}

// Both fixtures sit in the applications folder of "system", which comes last in dataDirs.
const QString phoneEntry = QStringLiteral("system/applications/phone.desktop");
const QString cacheFile = QStringLiteral("system/applications/mimeinfo.cache");

} // namespace

class tst_SchemeHandlers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lookup_data();
    void lookup();
    void environmentFolders();
};

void tst_SchemeHandlers::lookup_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("desktops");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("desktopId");
    QTest::addColumn<QString>("icon");

    // The cache maps tel to phone.desktop, while calltoOnly maps callto instead, so the first four
    // rows show that a handler answers only its own scheme.
    const QString telCache = QStringLiteral("[MIME Cache]\nx-scheme-handler/tel=phone.desktop;\n");
    const Files telOnly { { phoneEntry, entry("call-start") }, { cacheFile, telCache } };
    const Files calltoOnly { { phoneEntry, entry("call-start") },
        { cacheFile, "[MIME Cache]\nx-scheme-handler/callto=phone.desktop;\n" } };

    QTest::newRow("tel handler: tel") << telOnly << QStringList() << "tel"
                                      << "phone.desktop"
                                      << "call-start";
    QTest::newRow("tel handler: callto") << telOnly << QStringList() << "callto"
                                         << ""
                                         << "";
    QTest::newRow("callto handler: tel") << calltoOnly << QStringList() << "tel"
                                         << ""
                                         << "";
    QTest::newRow("callto handler: callto") << calltoOnly << QStringList() << "callto"
                                            << "phone.desktop"
                                            << "call-start";
    // An entry that no cache or list names is not a handler for any scheme.
    QTest::newRow("no handler") << Files { { phoneEntry, entry("call-start") } } << QStringList() << "tel"
                                << ""
                                << "";
    QTest::newRow("entry without icon")
        << Files { { phoneEntry, entry("") }, { cacheFile, telCache } } << QStringList() << "tel"
        << "phone.desktop"
        << "";
    // The cache names phone.desktop, but no such file exists, so there is no handler.
    QTest::newRow("cache names a missing entry")
        << Files { { cacheFile, telCache } } << QStringList() << "tel"
        << ""
        << "";

    // The config mimeapps.list names gone.desktop first, which has no file, then
    // softphone.desktop. The lookup must skip the missing entry and take this default over the
    // cache's phone.desktop.
    Files withDefault = telOnly;
    withDefault.insert("system/applications/softphone.desktop", entry("/opt/soft/soft.png"));
    withDefault.insert("config/mimeapps.list",
        "[Default Applications]\nx-scheme-handler/tel=gone.desktop;softphone.desktop\n");
    QTest::newRow("default before the cache, missing ones skipped") << withDefault << QStringList() << "tel"
                                                                    << "softphone.desktop"
                                                                    << "/opt/soft/soft.png";

    // xfce-mimeapps.list is read before mimeapps.list only when "xfce" is among the desktops; with
    // "kde" it is ignored and softphone wins again.
    Files desktopSpecific = withDefault;
    desktopSpecific.insert(
        "config/xfce-mimeapps.list", "[Default Applications]\nx-scheme-handler/tel=phone.desktop\n");
    QTest::newRow("desktop-specific list first") << desktopSpecific << QStringList { "xfce" } << "tel"
                                                 << "phone.desktop"
                                                 << "call-start";
    QTest::newRow("other desktop's list ignored") << desktopSpecific << QStringList { "kde" } << "tel"
                                                  << "softphone.desktop"
                                                  << "/opt/soft/soft.png";

    // A Removed Associations line takes phone.desktop out of the cache's answer, so no handler is
    // left.
    Files removed = telOnly;
    removed.insert("config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/tel=phone.desktop;\n");
    QTest::newRow("removed association") << removed << QStringList() << "tel"
                                         << ""
                                         << "";

    // An Added Associations line in the home data folder brings in softphone.desktop even though
    // phone.desktop stays removed.
    Files added = removed;
    added.insert("system/applications/softphone.desktop", entry("soft"));
    added.insert(
        "home/applications/mimeapps.list", "[Added Associations]\nx-scheme-handler/tel=softphone.desktop;\n");
    QTest::newRow("added association") << added << QStringList() << "tel"
                                       << "softphone.desktop"
                                       << "soft";

    // An entry of the same name in "home" shadows the system one, and because it is hidden, the
    // handler is gone.
    Files hidden = telOnly;
    hidden.insert("home/applications/phone.desktop", entry("call-start", true));
    QTest::newRow("entry hidden by the user") << hidden << QStringList() << "tel"
                                              << ""
                                              << "";

    // A file in the acme subfolder has the id acme-phone.desktop: folder and file name joined by a
    // dash.
    QTest::newRow("vendor folder") << Files { { "system/applications/acme/phone.desktop", entry("acme") },
        { cacheFile, "[MIME Cache]\nx-scheme-handler/tel=acme-phone.desktop;\n" } }
                                   << QStringList() << "tel"
                                   << "acme-phone.desktop"
                                   << "acme";

    // An upper-case scheme finds nothing, and neither does a scheme that contains a path.
    QTest::newRow("scheme not in lower case") << telOnly << QStringList() << "TEL"
                                              << ""
                                              << "";
    QTest::newRow("scheme with a path") << telOnly << QStringList() << "../tel"
                                        << ""
                                        << "";
}

void tst_SchemeHandlers::lookup()
{
    QFETCH(Files, files);
    QFETCH(QStringList, desktops);
    QFETCH(QString, scheme);
    QFETCH(QString, desktopId);
    QFETCH(QString, icon);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Writes each fixture below the temporary root, making its folders first.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root.filePath(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value().toUtf8());
    }

    XdgFolders folders;
    // "config" stands for the config folders; "home" comes before "system" in dataDirs, so the
    // user's entries shadow installed ones.
    folders.configDirs = QStringList { root.filePath("config") };
    folders.dataDirs = QStringList { root.filePath("home"), root.filePath("system") };
    folders.desktops = desktops;
    const auto handler = findUrlSchemeHandler(scheme, folders);
    QCOMPARE(handler.desktopId, desktopId);
    QCOMPARE(handler.icon, icon);
    // A handler is valid exactly when an id is expected, and then its desktopFile must name a file
    // that exists.
    QCOMPARE(handler.isValid(), !desktopId.isEmpty());
    if (handler.isValid())
        QVERIFY(QFileInfo(handler.desktopFile).isFile());
}

void tst_SchemeHandlers::environmentFolders()
{
    qputenv("XDG_CONFIG_HOME", "/x/config");
    qputenv("XDG_CONFIG_DIRS", "/x/etc");
    qputenv("XDG_DATA_HOME", "/x/home");
    // XDG_DATA_HOME comes first, then XDG_DATA_DIRS split at the colons.
    qputenv("XDG_DATA_DIRS", "/x/usr/local:/x/usr");
    // The desktop list is split at colons and lower-cased, so "ubuntu:GNOME" gives ubuntu and
    // gnome. These variables are not reset afterwards.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    const XdgFolders folders = XdgFolders::fromEnvironment();
    QCOMPARE(folders.configDirs, (QStringList { "/x/config", "/x/etc" }));
    QCOMPARE(folders.dataDirs, (QStringList { "/x/home", "/x/usr/local", "/x/usr" }));
    QCOMPARE(folders.desktops, (QStringList { "ubuntu", "gnome" }));
}

QTEST_GUILESS_MAIN(tst_SchemeHandlers)
#include "tst_schemehandlers.moc"
