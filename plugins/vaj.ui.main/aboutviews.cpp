/*
 * Builds the "about:" pages as HTML strings. createWidget recomputes a view's html() on every call
 * and shows it in a link-aware label inside a scroll area. AbstractAboutView supplies the widget
 * and sends clicked links either to the desktop or to the Navigator service. AbstractTextView
 * wraps text() in a pre block and keeps the title. The concrete views gather their content from
 * the plug-in context (view services, plug-in records, all services), from the process (memory,
 * locale), from an embedded resource, or from licence files found on disk.
 */
#include "aboutviews.h"

#include "mainwindow.h"
#include "vaj/core/services.h"
#include "vaj/ui/contributions.h"
#include "vaj/ui/navigator.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <cmark.h>
#include <unistd.h>

namespace {

// The language the texts are shown in: the locale's where the plug-ins have a catalogue for it,
// else English, which every catalogue lookup falls back to (also under the C locale).
QString shownLanguage()
{
    // A default-constructed QLocale is the application's default locale.
    const QLocale locale;
    QTranslator probe;
    // QTranslator::load strips the name at each "_" until a file is found: for "de_DE" it tries
    // "plugin_de_DE.qm", then "plugin_de.qm", then "plugin.qm". The language check rejects a
    // catalogue that was reached only by falling back to a file of another language.
    if (locale.language() != QLocale::C
        && probe.load(QStringLiteral("plugin_") + locale.name(), QStringLiteral(":/vaj.ui.main"),
            QStringLiteral("_"), QStringLiteral(".qm"))
        && QLocale(probe.language()).language() == locale.language())
        return QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), locale.name());
    // The C locale, a missing catalogue, and a catalogue in another language all end up here.
    return QStringLiteral("English (en)");
}

QString sortedItems(QStringList names)
{
    // QString's operator< compares UTF-16 code units, so "Zeta" sorts before "alpha" and the order
    // does not depend on the locale.
    std::sort(names.begin(), names.end());
    QString body;
    for (const QString& name : qAsConst(names))
        body += QStringLiteral("\n<li>%1</li>").arg(name.toHtmlEscaped());
    return body;
}

// Markdown to an HTML fragment. cmark's default options drop raw HTML and unsafe link targets:
// a licence file is shown, never run.
QString markdownToHtml(const QByteArray& markdown)
{
    char* html = cmark_markdown_to_html(markdown.constData(), size_t(markdown.size()), CMARK_OPT_DEFAULT);
    // A null result gives an empty fragment, so one file that cannot be rendered loses only its
    // own section.
    if (!html)
        return QString();
    const QString result = QString::fromUtf8(html);
    // cmark allocates the string with the C allocator, so it is released with free once it has
    // been copied into the QString.
    free(html);
    return result;
}

} // namespace

qint64 residentMemoryBytes()
{
    // Where /proc is absent the open fails, and the version page then leaves out its Memory line.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // "size resident shared text lib data dt", in pages.
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    bool ok = false;
    // A short or empty line gives an empty second field, so toLongLong fails and the function
    // returns -1.
    const qint64 pages = fields.value(1).toLongLong(&ok);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!ok || pages < 0 || pageSize <= 0)
        return -1;
    // For example, 5000 resident pages of 4096 bytes give 20480000.
    return pages * pageSize;
}

AbstractAboutView::AbstractAboutView(const vaj::core::PluginContextPtr& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
}

QWidget* AbstractAboutView::createWidget(QWidget* parent, const QUrl&)
{
    auto* area = new QScrollArea(parent);
    // setWidget reparents the label into the scroll area, so the label is deleted together with
    // the page.
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label does not follow rich-text links by itself; each click arrives here as the href
    // string.
    connect(label, &QLabel::linkActivated, this, &AbstractAboutView::onLinkClicked);
    // html() runs on every navigation, so memory, services and plug-ins are current each time the
    // page opens.
    label->setText(html());
    area->setWidget(label);
    return area;
}

void AbstractAboutView::onLinkClicked(const QString& link)
{
    const QUrl url(link);
    const QString scheme = url.scheme();
    // startsWith("http") admits both "http" and "https", as well as any other scheme that begins
    // with those letters.
    if (scheme == QLatin1String("mailto") || scheme.startsWith(QLatin1String("http"))
        || scheme == QLatin1String("app")) {
        QDesktopServices::openUrl(url);
        return;
    }
    QObject* service = m_context->service(vaj::core::serviceId<vaj::ui::Navigator>());
    // If no Navigator service is registered, the click is dropped without any message.
    if (auto* navigator = service ? qobject_cast<vaj::ui::Navigator*>(service) : nullptr)
        navigator->navigateTo(url);
}

AbstractTextView::AbstractTextView(
    const QString& title, const vaj::core::PluginContextPtr& context, QObject* parent)
    : AbstractAboutView(context, parent)
    , m_title(title)
{
}

QString AbstractTextView::html()
{
    // text() is inserted as markup, not as plain text, so subclasses can return links and must
    // escape their own values.
    return QStringLiteral("<pre>") + text() + QStringLiteral("</pre>");
}

AboutVersionView::AboutVersionView(const vaj::core::PluginContextPtr& context, QObject* parent)
    //% "About"
    : AbstractTextView(qtTrId("AboutTitle"), context, parent)
{
}

QString AboutVersionView::text()
{
    QList<QPair<QString, QString>> pairs;
    //% "Version"
    pairs.append({ qtTrId("AboutVersion"),
        QStringLiteral("%1\n<a href=\"app:updateCheck?alwaysFeedback=true\">%2</a>\n\n")
            .arg(qApp->property("User-Agent").toString().toHtmlEscaped(),
                //% "Check for update"
                qtTrId("CheckForUpdate")) });
    const qint64 memory = residentMemoryBytes();
    // When the memory cannot be read, the line is left out rather than showing -1.
    if (memory >= 0) {
        //% "Memory"
        pairs.append(
            { qtTrId("AboutMemory"), QStringLiteral("%1 kb (%2 bytes)").arg(memory >> 10).arg(memory) });
    }
    //% "Language"
    pairs.append({ qtTrId("Language"), shownLanguage() });

    QString body;
    for (const auto& pair : qAsConst(pairs))
        body += QStringLiteral("\n<b>") + pair.first + QStringLiteral(": </b>") + pair.second;
    //% "Show Licenses"
    body += QStringLiteral("\n\n<a href=\"about:licenses\">%1</a>&nbsp;").arg(qtTrId("ShowLicenses"));
    //% "Show Plugins"
    body += QStringLiteral("<a href=\"about:plugins\">%1</a>").arg(qtTrId("ShowPlugins"));
    return body;
}

// Adds nothing but a second route, so "about:version" shows the same page as "about:".
AboutView::AboutView(const vaj::core::PluginContextPtr& context, QObject* parent)
    : AboutVersionView(context, parent)
{
}

AboutAboutView::AboutAboutView(const vaj::core::PluginContextPtr& context, QObject* parent)
    : AbstractTextView(QStringLiteral("List of about URLs"), context, parent)
{
}

QString AboutAboutView::text()
{
    QStringList routes;
    const QList<QObject*> views = m_context->services(vaj::ui::ViewServiceId);
    for (QObject* view : views) {
        // The page skips itself, and it skips any view that does not implement the CustomView
        // interface.
        if (view == this || !view->qt_metacast("vaj.ui.CustomView"))
            continue;
        const QString route = vaj::ui::MainWindow::routeOf(view);
        // The bare "about:" is left out; only named pages such as "about:credits" are listed.
        if (route.startsWith(QLatin1String("about:")) && route != QLatin1String("about:"))
            routes.append(route);
    }
    std::sort(routes.begin(), routes.end());
    QString body = QStringLiteral("<ul>");
    for (const QString& route : qAsConst(routes))
        body += QStringLiteral("<li><a href=\"%1\">%1</a></li>").arg(route.toHtmlEscaped());
    return body + QStringLiteral("</ul>");
}

// Resources of a static library are registered only when something refers to them.
static void initMainUiResources()
{
    Q_INIT_RESOURCE(mainui);
}

AboutCreditsView::AboutCreditsView(const vaj::core::PluginContextPtr& context, QObject* parent)
    : AbstractTextView(QStringLiteral("Credits"), context, parent)
{
    // The resource must be registered before text() opens it.
    initMainUiResources();
}

QString AboutCreditsView::text()
{
    // One address a line; "#" starts a comment.
    QFile file(QStringLiteral(":/vaj.ui.main/credits.txt"));
    // A missing resource yields an empty page.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString body;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString address = line.trimmed();
        // After trimming, blank lines and lines starting with "#" are skipped; each remaining line
        // becomes one escaped mailto link.
        if (!address.isEmpty() && !address.startsWith(QLatin1Char('#')))
            body += QStringLiteral("\n<a href=\"mailto:%1\">%1</a>").arg(address.toHtmlEscaped());
    }
    return body;
}

AboutPluginsView::AboutPluginsView(const vaj::core::PluginContextPtr& context, QObject* parent)
    : AbstractTextView(QStringLiteral("Plugins"), context, parent)
{
}

QString AboutPluginsView::text()
{
    QStringList items;
    const vaj::core::PluginRecords records = m_context->pluginRecords();
    for (const vaj::core::PluginRecord& record : records) {
        QString item
            = record.name + QStringLiteral(" \u2014 ") + vaj::core::PluginRecord::stateName(record.state);
        if (!record.errorString.isEmpty())
            item += QStringLiteral(": ") + record.errorString;
        items.append(item);
    }
    // A host that keeps no records still names its loaded plug-ins.
    if (records.isEmpty()) {
        const QList<vaj::core::Plugin*> plugins = m_context->plugins();
        for (vaj::core::Plugin* plugin : plugins)
            items.append(plugin->name());
    }
    // sortedItems escapes each item, so an error string containing markup is shown as text.
    return sortedItems(items);
}

AboutServicesView::AboutServicesView(const vaj::core::PluginContextPtr& context, QObject* parent)
    : AbstractTextView(QStringLiteral("Services"), context, parent)
{
}

QString AboutServicesView::text()
{
    QStringList names;
    const QList<QObject*> services = m_context->services(nullptr);
    for (QObject* service : services) {
        // Each registration gives one line: the object name, or the class name when no object name
        // is set. Duplicates are kept.
        names.append(service->objectName().isEmpty() ? QString::fromLatin1(service->metaObject()->className())
                                                     : service->objectName());
    }
    return sortedItems(names);
}

AboutLicensesView::AboutLicensesView(
    const vaj::core::PluginContextPtr& context, QObject* parent, const QString& folder)
    : AbstractTextView(QStringLiteral("Licenses"), context, parent)
    , m_folder(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder)
{
}

QString AboutLicensesView::text()
{
    // Every folder below the root, but not the root itself; a folder named ".x" or "x.y…" with the
    // dot second is passed over, while the folders inside it are still searched. Symbolic links
    // are not followed, so a link loop cannot trap the walk.
    QStringList folders;
    QDirIterator it(m_folder, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // midRef(1, 1) is the second character, so "a.b" and "x.86" are skipped while "ab.c" is
        // kept.
        if (name.startsWith(QLatin1Char('.')) || name.midRef(1, 1) == QLatin1String("."))
            continue;
        folders.append(it.filePath());
    }
    // Sorting full paths puts each folder right before its sub-folders, so the output does not
    // depend on the order the file system returns.
    std::sort(folders.begin(), folders.end());

    QString body;
    for (const QString& folder : qAsConst(folders)) {
        const QDir dir(folder);
        const QStringList files
            = dir.entryList({ QStringLiteral("*.LICENSE") }, QDir::Files | QDir::CaseSensitive, QDir::Name);
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            // An unreadable file is skipped without any message.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The file name becomes a level-two heading placed before the file's own Markdown.
            body += markdownToHtml("## " + name.toUtf8() + '\n' + file.readAll());
        }
    }
    return body;
}
