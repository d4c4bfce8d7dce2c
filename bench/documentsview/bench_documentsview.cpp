// The documents page with a fake searcher of 100,000 found documents whose thumbnails are ready:
// 1. from handleUrl to the first painted result page, the search itself excluded (goal < 150 ms);
// 2. a refresh reset (the same search re-run) with one selected document kept selected
//    (goal < 30 ms).
// References in the same run: a bare icon list over the searcher's own model painted once, and a
// reset of that model under the bare list.
#include "plugins/vaj.ui.DocumentView/documentsview/documentviewimpl.h"
#include "plugins/vaj.ui.DocumentView/documentsview/homewidget.h"
#include "plugins/vaj.ui.DocumentView/documentsview/searchdocumentswidget.h"
#include "tests/support/ui/fakeplugincontext.h"
#include "tests/support/ui/fakesearcher.h"
#include "tests/support/ui/fakethumbnailservice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListView>
#include <QTextStream>
#include <algorithm>

namespace {

const int Documents = 100000;
const int Rounds = 7;
const QSize Window(1280, 800);

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

double ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Paints the widget as the screen would.
void paint(QWidget* widget)
{
    QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&target);
}

struct Page
{
    QSharedPointer<test::FakePluginContext> context = QSharedPointer<test::FakePluginContext>::create();
    test::FakeThumbnailService thumbnails;
    QSharedPointer<test::FakeSearcher> searcher = QSharedPointer<test::FakeSearcher>::create();
    std::unique_ptr<vaj::ui::DocumentViewImpl> view;
    QWidget window;

    Page()
    {
        window.resize(Window);
        context->registerService("vaj.ui.ThumbnailService", &thumbnails);
        view = std::make_unique<vaj::ui::DocumentViewImpl>(context);
        view->setSearcher(searcher);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString folder = QStringLiteral("/tmp/vaj-bench-documents");
    const QList<vaj::search::FoundItemInfo> found = test::FakeSearcher::items(Documents, 1, folder);

    out() << "documents page, " << Documents << " found documents, window " << Window.width() << " x "
          << Window.height() << ", median of " << Rounds << " rounds\n";

    QVector<double> firstPage;
    QVector<double> bareFirstPage;
    QVector<double> refresh;
    QVector<double> bareRefresh;
    for (int round = 0; round < Rounds; ++round) {
        Page page;
        const QImage picture = test::FakeThumbnailService::pictureFor(1, QSize(180, 170));
        for (qulonglong id = 1; id <= qulonglong(Documents); ++id)
            page.thumbnails.setRendered(id, picture);
        QWidget* home = page.view->createWidget(&page.window, QUrl(QStringLiteral("/documents?sortBy=name")));
        home->resize(Window);
        page.window.show();
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        page.view->handleUrl(QUrl(QStringLiteral("/documents?sortBy=lastChanged")));
        page.searcher->finishSearch(found);
        QCoreApplication::processEvents();
        paint(home);
        firstPage.append(ms(timer));

        // One selected document, then the same search re-runs after a change of the data.
        auto* page0 = static_cast<vaj::ui::HomeWidget*>(home)->searchWidget();
        QAbstractItemView* list = page0->currentView();
        list->selectionModel()->select(list->model()->index(Documents / 2, 0), QItemSelectionModel::Select);
        timer.restart();
        page.searcher->setFound(found);
        refresh.append(ms(timer));
        if (list->selectionModel()->selectedIndexes().size() != 1) {
            out() << "the selection was lost\n";
            return 1;
        }

        // Reference: a bare icon list over the searcher's model.
        test::FakeSearcher bare;
        QListView reference;
        reference.setViewMode(QListView::IconMode);
        reference.setUniformItemSizes(true);
        reference.setLayoutMode(QListView::Batched);
        reference.resize(Window);
        reference.setModel(bare.foundItemsModel());
        reference.show();
        QCoreApplication::processEvents();
        timer.restart();
        bare.setFound(found);
        QCoreApplication::processEvents();
        paint(&reference);
        bareFirstPage.append(ms(timer));
        timer.restart();
        bare.setFound(found);
        bareRefresh.append(ms(timer));
    }

    const double first = median(firstPage);
    const double bareFirst = median(bareFirstPage);
    const double reset = median(refresh);
    const double bareReset = median(bareRefresh);
    out() << QStringLiteral("URL to first painted page: %1 ms (goal < 150), bare list %2 ms, ratio %3\n")
                 .arg(first, 0, 'f', 2)
                 .arg(bareFirst, 0, 'f', 2)
                 .arg(bareFirst > 0 ? first / bareFirst : 0, 0, 'f', 2);
    out() << QStringLiteral(
        "refresh reset keeping one selected document: %1 ms (goal < 30), bare reset %2 ms, ratio %3\n")
                 .arg(reset, 0, 'f', 2)
                 .arg(bareReset, 0, 'f', 2)
                 .arg(bareReset > 0 ? reset / bareReset : 0, 0, 'f', 2);
    return 0;
}
