// Usage: QT_QPA_PLATFORM=offscreen bench_documentlists [cell|viewport]. An icon list over 100,000 documents
// of the fake searcher with 180 x 170 thumbnails. Prints, from one run:
// - the delegate's cost per cell and its ratio to bare QPainter calls that draw the same
//   pixmap, frame and name (goal <= 2);
// - a full repaint and a scroll step of a 1280 x 800 viewport (goal < 16 ms);
// - the time per thumbnail arrival with 5,000 rows pending, at 1,000 and 100,000 rows, and
//   their ratio (goal <= 2).

#include "plugins/vaj.ui.DocumentView/documents/documentstablemodel.h"
#include "plugins/vaj.ui.DocumentView/documents/documentviewdelegate.h"
#include "tests/support/ui/fakesearcher.h"
#include "tests/support/ui/fakethumbnailservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

using test::FakeSearcher;
using test::FakeThumbnailService;

namespace {

constexpr int documentCount = 100000;
const QSize viewportSize(1280, 800);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Thumbnails for every document, drawn from a pool as the service's memory cache would hold them.
void renderAll(FakeThumbnailService& service, int count)
{
    QList<QImage> pool;
    for (int i = 0; i < 64; ++i)
        pool << FakeThumbnailService::pictureFor(qulonglong(i), QSize(180, 170));
    for (int id = 1; id <= count; ++id)
        service.setRendered(qulonglong(id), pool.at(id % pool.size()));
}

// Microseconds per cell for painting `cells` cells with paintCell(painter, rect, row).
template <typename Paint> double perCell(int cells, Paint paintCell)
{
    QImage target(viewportSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> runs;
    for (int run = 0; run < 15; ++run) {
        target.fill(Qt::white);
        QPainter painter(&target);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < cells; ++i)
            paintCell(painter, QRect(10 + (i % 5) * 250, 10 + ((i / 5) % 3) * 240, 200, 190), i);
        painter.end();
        runs.push_back(timer.nsecsElapsed() / 1000.0 / cells);
    }
    return median(runs);
}

void cellCost(QAbstractItemModel* model)
{
    const int cells = 2000;
    vaj::DocumentViewDelegate delegate;
    // Warm: the thumbnails and marks of the shown rows are converted once, as on screen.
    const auto paintDelegate = [&](QPainter& painter, const QRect& rect, int i) {
        QStyleOptionViewItem option;
        option.rect = rect;
        option.state = QStyle::State_Enabled | (i % 7 == 0 ? QStyle::State_Selected : QStyle::State_None);
        delegate.paint(&painter, option, model->index(i % 15, 0));
    };
    perCell(cells, paintDelegate);
    const double delegateCost = perCell(cells, paintDelegate);

    // The same picture, frame and name with nothing but painter calls.
    QList<QPixmap> pixmaps;
    QStringList names;
    for (int row = 0; row < 15; ++row) {
        pixmaps << QPixmap::fromImage(model->index(row, 0).data(Qt::DecorationRole).value<QImage>());
        names << model->index(row, 0).data().toString();
    }
    const double bareCost = perCell(cells, [&](QPainter& painter, const QRect& rect, int i) {
        painter.setPen(QColor(0xa6, 0xb5, 0xc0));
        painter.drawRect(rect);
        const QPixmap& pixmap = pixmaps.at(i % 15);
        painter.drawPixmap(rect.left() + 10, rect.top() + 10, pixmap);
        painter.setPen(QColor(0x38, 0x52, 0x66));
        painter.drawText(QRect(rect.left(), rect.bottom() + 5, rect.width(), 20),
            Qt::AlignHCenter | Qt::AlignTop, names.at(i % 15));
    });
    std::printf("cell: delegate %.2f us, bare painter %.2f us, ratio %.2f (goal <= 2)\n", delegateCost,
        bareCost, delegateCost / bareCost);
}

void viewportCost(QAbstractItemModel* model)
{
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setUniformItemSizes(true);
    view.setSpacing(50);
    view.setResizeMode(QListView::Adjust);
    view.setMovement(QListView::Static);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setItemDelegate(new vaj::DocumentViewDelegate(&view));
    view.resize(viewportSize + QSize(view.verticalScrollBar()->sizeHint().width() + 2, 2));
    QElapsedTimer timer;
    timer.start();
    view.setModel(model);
    view.show();
    view.doItemsLayout();
    const double layoutMs = timer.nsecsElapsed() / 1e6;
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&target);

    std::vector<double> full;
    for (int i = 0; i < 20; ++i) {
        timer.restart();
        view.viewport()->render(&target);
        full.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::vector<double> scroll;
    QScrollBar* bar = view.verticalScrollBar();
    for (int i = 0; i < 40; ++i) {
        timer.restart();
        bar->setValue(bar->value() + bar->singleStep() * 3);
        view.viewport()->render(&target);
        scroll.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("viewport %dx%d over %d rows: layout %.1f ms, full repaint %.2f ms, scroll step %.2f ms "
                "(goal < 16 ms)\n",
        viewportSize.width(), viewportSize.height(), model->rowCount(), layoutMs, median(full),
        median(scroll));
}

// Microseconds per arrival for 10,000 arrivals with `pending` rows waiting, `rows` rows listed,
// once the id -> row table of the new result is built; *rebuildMs gets the time of that build.
double arrivalCost(int rows, int pending, double* rebuildMs)
{
    FakeSearcher searcher;
    FakeThumbnailService service;
    service.keepRequests = false;
    vaj::ui::DocumentsTableModel table;
    table.setSearcher(QSharedPointer<FakeSearcher>(&searcher, [](FakeSearcher*) {}));
    table.setThumbnailService(&service);
    searcher.setFound(FakeSearcher::items(rows, 1, QStringLiteral("/docs")));
    auto* proxy = static_cast<vaj::ui::util::ListModelImageProviderProxy*>(table.viewModel());
    // Rows ask for their pictures spread over the list, as a scrolled view does.
    QList<qulonglong> waiting;
    const int step = qMax(1, rows / pending);
    for (int row = 0; row < rows && waiting.size() < pending; row += step) {
        proxy->index(row, 0).data(Qt::DecorationRole);
        waiting << qulonglong(row + 1);
    }
    int changes = 0;
    QObject::connect(proxy, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    const int arrivals = 10000;
    QElapsedTimer timer;
    // The first arrival for a row no longer pending builds the table once per result.
    timer.start();
    proxy->onThumbnailUpdated(qulonglong(rows), QImage(), proxy->clientId());
    *rebuildMs = timer.nsecsElapsed() / 1e6;
    changes = 0;
    timer.restart();
    for (int i = 0; i < arrivals; ++i)
        proxy->onThumbnailUpdated(waiting.at(i % waiting.size()), QImage(), proxy->clientId());
    const double cost = timer.nsecsElapsed() / 1000.0 / arrivals;
    if (changes != arrivals)
        std::printf("  (only %d of %d arrivals found their row)\n", changes, arrivals);
    return cost;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QPixmapCache::setCacheLimit(64 * 1024);

    FakeSearcher searcher;
    FakeThumbnailService service;
    service.keepRequests = false;
    renderAll(service, documentCount);
    vaj::ui::DocumentsTableModel table;
    table.setSearcher(QSharedPointer<FakeSearcher>(&searcher, [](FakeSearcher*) {}));
    table.setThumbnailService(&service);
    QList<vaj::search::FoundItemInfo> items = FakeSearcher::items(documentCount, 1, QStringLiteral("/docs"));
    for (int i = 0; i < items.size(); i += 3)
        items[i] = FakeSearcher::item(items[i].record.id(), items[i].record.name(), qulonglong(i % 8),
            items[i].record.blobUrl(), i % 11 == 0);
    searcher.setFound(items);

    // "viewport" or "cell" as the first argument runs that part alone, for a profiler.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only.isEmpty() || only == QLatin1String("cell"))
        cellCost(table.viewModel());
    if (only.isEmpty() || only == QLatin1String("viewport"))
        viewportCost(table.viewModel());
    if (!only.isEmpty())
        return 0;
    double smallRebuild = 0, largeRebuild = 0;
    const double small = arrivalCost(1000, 5000, &smallRebuild);
    const double large = arrivalCost(documentCount, 5000, &largeRebuild);
    std::printf("thumbnail arrival: %.3f us at 1,000 rows, %.3f us at 100,000 rows, ratio %.2f (goal <= 2); "
                "id table built once per result in %.2f ms and %.2f ms\n",
        small, large, large / small, smallRebuild, largeRebuild);
    return 0;
}
