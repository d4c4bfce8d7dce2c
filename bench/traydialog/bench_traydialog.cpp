// The tray search window over the real searcher and a generated database of 100,000 documents
// (--documents N for another size, --keep DIR to keep the database in DIR/<N> for the next run),
// every thumbnail ready:
// 1. Enter to the first painted result page, p50 and p95 (goal < 250 ms); reference: the same
//    search through a searcher of its own without the window;
// 2. a keystroke to the suggestion popup on screen, p50 and p95 (goal < 100 ms); reference: the
//    same suggestions asked of a searcher of its own;
// 3. the row delegate per row (its scaled pictures cached) against bare QPainter calls drawing the
//    same picture and texts (goal <= 2x).
#include "../search/benchdatabase.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/searcherimpl.h"
#include "plugins/vaj.core.domainModel/searcherproviderimpl.h"
#include "plugins/vaj.ui.TrayIconDialog/dialog/relevantfileitemdelegate.h"
#include "plugins/vaj.ui.TrayIconDialog/dialog/trayicondialog.h"
#include "search/querycontext.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakethumbnailservice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(values.size() * p)));
}

double ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Runs the event loop until done() holds; false after two minutes.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(5); // wakes the loop to look again
    while (!done()) {
        if (timer.elapsed() > 120000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void paint(QWidget* widget)
{
    QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&target);
}

QString ratio(double value, double reference)
{
    return QString::number(reference > 0 ? value / reference : 0, 'f', 2);
}

// One line: p50 and p95 of the times, of the reference and the ratio of the p95s, with min /
// median / max of both and the load average.
void report(const QString& what, const QList<double>& times, const QString& referenceName,
    const QList<double>& references)
{
    out << QString("  %1: p50 %2 ms, p95 %3 ms (%8); %4 p50 %5 ms, p95 %6 ms (%9); ratio of p95s %7; %10\n")
               .arg(what)
               .arg(percentile(times, 0.5), 0, 'f', 1)
               .arg(percentile(times, 0.95), 0, 'f', 1)
               .arg(referenceName)
               .arg(percentile(references, 0.5), 0, 'f', 1)
               .arg(percentile(references, 0.95), 0, 'f', 1)
               .arg(ratio(percentile(times, 0.95), percentile(references, 0.95)))
               .arg(benchdb::spread(times))
               .arg(benchdb::spread(references))
               .arg(benchdb::loadAverage());
}

// Words of the generated texts that find something, of a few lengths.
QStringList searchWords()
{
    QStringList words;
    for (const QString& word : benchdb::vocabulary()) {
        if (word.size() >= 4 && words.size() < 20)
            words << word.left(4 + words.size() % 5);
    }
    return words;
}

void enterToFirstPage(vaj::ui::internal::TrayIconDialog& dialog, vaj::model::SearcherProviderImpl& provider)
{
    out << "\n-- Enter to the first painted result page [goal p95 < 250 ms]; each search is followed by the "
           "same search alone, so both see the same load ("
        << benchdb::loadAverage() << ")\n";
    QList<double> times, references, windowParts;
    int lastRows = 0;
    for (const QString& word : searchWords()) {
        auto* impl = static_cast<vaj::model::SearcherImpl*>(dialog.searcher()->asQObject());
        int finished = 0;
        QElapsedTimer sinceFinished;
        const auto noted = QObject::connect(
            impl, &vaj::model::SearcherImpl::firstPageReady, [&] { sinceFinished.start(); });
        const auto done
            = QObject::connect(impl, &vaj::model::SearcherImpl::firstPageReady, [&] { ++finished; });
        dialog.searchLine()->setText(word);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(dialog.searchLine(), Qt::Key_Return);
        if (!waitFor([&] { return finished > 0; })) {
            out << "  no result for " << word << "\n";
            return;
        }
        paint(&dialog);
        times << ms(timer);
        windowParts << ms(sinceFinished);
        QObject::disconnect(done);
        QObject::disconnect(noted);
        lastRows = dialog.resultList()->model()->rowCount();
        // A long list shown from its first page has its rest read on the search thread: the
        // search alone must not wait for it.
        impl->waitForFinished();
        // Each side starts with no clean-up of earlier rows running: the window's search drops the
        // rows of the one before when it ends, and a searcher its own when it goes.
        provider.waitForCleanups();

        // The same search without the window.
        auto bare
            = provider.createSearcher(QStringLiteral("reference")).dynamicCast<vaj::model::SearcherImpl>();
        int bareFinished = 0;
        QObject::connect(bare.data(), &vaj::model::SearcherImpl::firstPageReady, [&] { ++bareFinished; });
        timer.restart();
        bare->setQueryText(word);
        if (!waitFor([&] { return bareFinished > 0; }))
            return;
        references << ms(timer);
        bare->waitForFinished();
        bare.reset();
        provider.waitForCleanups();
    }
    report(QStringLiteral("%1 searches (the last found %2)").arg(times.size()).arg(lastRows), times,
        QStringLiteral("the search alone"), references);
    out << QString(
        "  the window's own part, from the search's end to the painted page: p50 %1 ms, p95 %2 ms\n")
               .arg(percentile(windowParts, 0.5), 0, 'f', 1)
               .arg(percentile(windowParts, 0.95), 0, 'f', 1);
    out.flush();
}

void keystrokeToPopup(vaj::ui::internal::TrayIconDialog& dialog, vaj::model::SearcherProviderImpl& provider)
{
    out << "\n-- a keystroke to the suggestion popup on screen [goal p95 < 100 ms]\n";
    QList<double> times, references;
    QAbstractItemView* popup = dialog.completer()->popup();
    int shown = 0;
    for (int round = 0; round < 2; ++round) {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            dialog.searchLine()->clear();
            popup->hide();
            auto* suggestions = dialog.searcher()->suggestionsModel();
            int resets = 0;
            const auto counted
                = QObject::connect(suggestions, &QAbstractItemModel::modelReset, [&] { ++resets; });
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(dialog.searchLine(), letter);
            // The popup shows once the suggestions for this letter are in.
            if (!waitFor(
                    [&] { return resets > 0 && (popup->isVisible() || suggestions->rowCount() == 0); })) {
                out << "  no suggestions came\n";
                return;
            }
            if (popup->isVisible())
                paint(popup);
            times << ms(timer);
            shown = qMax(shown, suggestions->rowCount());
            QObject::disconnect(counted);

            auto bare = provider.createSearcher(QStringLiteral("reference"));
            int bareResets = 0;
            QObject::connect(
                bare->suggestionsModel(), &QAbstractItemModel::modelReset, [&] { ++bareResets; });
            timer.restart();
            bare->requestSuggestions(QString(QChar(letter)));
            if (!waitFor([&] { return bareResets > 0; }))
                return;
            references << ms(timer);
            bare.dynamicCast<vaj::model::SearcherImpl>()->waitForFinished();
        }
    }
    report(QStringLiteral("%1 keystrokes (up to %2 suggestions)").arg(times.size()).arg(shown), times,
        QStringLiteral("the suggestions alone"), references);
    out.flush();
}

void delegateCost()
{
    using vaj::ui::internal::RelevantFileItemDelegate;
    out << "\n-- the row delegate against bare painter calls [goal <= 2x]\n";
    const int rows = 8;
    const int rounds = 400;
    QStandardItemModel model(rows, 1);
    const QImage picture = test::FakeThumbnailService::pictureFor(1, QSize(180, 170));
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem;
        item->setData(QStringLiteral("Invoice %1 of the electricity company").arg(row), Qt::DisplayRole);
        item->setData(picture, Qt::DecorationRole);
        item->setData(quint64(row + 1), Qt::UserRole);
        item->setData(QStringLiteral("pdf"), RelevantFileItemDelegate::TypeRole);
        item->setData(QStringLiteral("12.03.24"), RelevantFileItemDelegate::FirstDetailRole);
        item->setData(QStringLiteral("1.5 MB"), RelevantFileItemDelegate::SecondDetailRole);
        model.setItem(row, 0, item);
    }
    RelevantFileItemDelegate delegate;
    QImage target(368, 72 * rows, QImage::Format_ARGB32_Premultiplied);
    QList<double> delegateTimes, bareTimes;
    const QPixmap scaled
        = QPixmap::fromImage(picture).scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        {
            QPainter painter(&target);
            timer.start();
            for (int i = 0; i < rounds; ++i) {
                for (int row = 0; row < rows; ++row) {
                    QStyleOptionViewItem option;
                    option.rect = QRect(0, 72 * row, 368, 72);
                    option.state = row == 1 ? QStyle::State_Selected : QStyle::State_None;
                    delegate.paint(&painter, option, model.index(row, 0));
                }
            }
            delegateTimes << timer.nsecsElapsed() / 1e3 / (rounds * rows);
        }
        {
            // The same picture and texts in the same places and forms, straight through QPainter: what
            // any row of these facts costs, without the delegate's reading, measuring and shapes.
            QPainter painter(&target);
            const int flags = Qt::AlignLeft | Qt::TextWordWrap;
            timer.restart();
            for (int i = 0; i < rounds; ++i) {
                for (int row = 0; row < rows; ++row) {
                    const QModelIndex index = model.index(row, 0);
                    const int top = 72 * row;
                    painter.drawPixmap(11, top + 11, scaled);
                    painter.drawText(QRect(80, top + 15, 286, 55), flags | Qt::AlignTop,
                        index.data(Qt::DisplayRole).toString());
                    painter.drawText(QRect(300, top + 14, 66, 55), flags | Qt::AlignTop,
                        index.data(RelevantFileItemDelegate::TypeRole).toString());
                    painter.drawText(QRect(80, top + 22, 286, 48), flags | Qt::AlignVCenter,
                        index.data(RelevantFileItemDelegate::FirstDetailRole).toString());
                    painter.drawText(QRect(140, top + 22, 226, 48), flags | Qt::AlignVCenter,
                        index.data(RelevantFileItemDelegate::SecondDetailRole).toString());
                }
            }
            bareTimes << timer.nsecsElapsed() / 1e3 / (rounds * rows);
        }
    }
    const double row = percentile(delegateTimes, 0.5);
    const double bare = percentile(bareTimes, 0.5);
    out << QString("  per row: delegate %1 us, bare painter calls %2 us, ratio %3\n")
               .arg(row, 0, 'f', 1)
               .arg(bare, 0, 'f', 1)
               .arg(ratio(row, bare));
    out.flush();
}

} // namespace

// The offscreen platform says at every show that it cannot raise windows or grab the keyboard.
QtMessageHandler g_standardHandler = nullptr;

void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_standardHandler)
        g_standardHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_standardHandler = qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    vaj::search::registerSearchMetaTypes();
    QTemporaryDir temporary(QDir::currentPath() + "/bench-traydialog-XXXXXX");
    benchdb::RunDatabase database;
    if (!benchdb::prepareRunDatabase(app.arguments(), temporary.path(), database, out))
        return 1;
    const int documents = database.documents;
    const QString folder = database.folder;
    const bool reuse = database.reused;
    auto& setup = database.setup;
    out << documents << " documents " << (reuse ? "reused from " + folder : QStringLiteral("generated"))
        << "\n";

    delegateCost();

    vaj::model::SearcherProviderImpl provider({});
    provider.setDbConnectionProvider(setup.value().data());
    provider.clearSearchResults();
    test::FakeThumbnailService thumbnails;
    thumbnails.keepRequests = false;
    const QImage picture = test::FakeThumbnailService::pictureFor(1, QSize(180, 170));
    for (qulonglong id = 1; id <= qulonglong(documents); ++id)
        thumbnails.setRendered(id, picture);
    auto context = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.TrayIconDialog"));
    context->registerService("vaj.ui.ThumbnailService", &thumbnails);
    context->registerService("vaj.model.SearcherProvider", &provider);
    {
        vaj::ui::internal::TrayIconDialog dialog(context);
        dialog.show();
        dialog.searchLine()->setFocus();
        auto* impl = static_cast<vaj::model::SearcherImpl*>(dialog.searcher()->asQObject());
        // The empty query of the show lists every document first.
        QElapsedTimer timer;
        timer.start();
        if (!waitFor([&] { return dialog.resultList()->model()->rowCount() > 0; }))
            return 1;
        impl->waitForFinished();
        paint(&dialog);
        out << QString("shown with %1 documents listed in %2 ms\n")
                   .arg(dialog.resultList()->model()->rowCount())
                   .arg(ms(timer), 0, 'f', 1);
        enterToFirstPage(dialog, provider);
        keystrokeToPopup(dialog, provider);
        impl->waitForFinished();
        dialog.close();
    }
    provider.shutdown();
    return 0;
}
