#include "pdfthumbnailer.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <poppler-qt5.h>

namespace {

struct RenderState
{
    QDeadlineTimer deadline;
    const std::atomic<bool>* keepGoing;

    bool stop() const { return deadline.hasExpired() || !keepGoing->load(); }
};

// The file as poppler reads it, which ends in a read error once the render is to stop: opening a
// large damaged file makes poppler read all of it in search of its objects, and neither a shutdown
// nor the time limit could otherwise end that.
class StoppableFile : public QIODevice
{
public:
    StoppableFile(const QString& path, const RenderState& state)
        : m_file(path)
        , m_state(state)
    {
    }
    bool open()
    {
        return m_file.open(QIODevice::ReadOnly)
            && QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        return m_state.stop() ? -1 : m_file.read(data, maxSize);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    const RenderState& m_state;
};

bool shouldAbort(const QVariant& closure)
{
    return static_cast<const RenderState*>(closure.value<void*>())->stop();
}

// The smallest valid document: one empty page.
QByteArray emptyPdf()
{
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < 3; ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

PdfThumbnailer::PdfThumbnailer(int maxConcurrent)
    : m_slots(qMax(1, maxConcurrent))
    , m_keepAlive(Poppler::Document::loadFromData(emptyPdf()))
{
    // Damaged files are expected here and end in the type icon; poppler's complaints about them
    // would only fill the log.
    Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
}

PdfThumbnailer::~PdfThumbnailer() = default;

QImage PdfThumbnailer::renderFirstPage(
    const QString& path, const QSize& size, int timeLimitMsecs, const std::atomic<bool>& keepGoing)
{
    if (path.isEmpty() || size.isEmpty())
        return {};
    // Waits in short steps so that a shutdown is never held up by a queue of PDFs.
    while (!m_slots.tryAcquire(1, 20)) {
        if (!keepGoing)
            return {};
    }
    QSemaphoreReleaser release(m_slots);
    RenderState state { QDeadlineTimer(qMax(0, timeLimitMsecs)), &keepGoing };

    StoppableFile file(path, state);
    if (!file.open())
        return {};
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(&file));
    if (!document || document->isLocked() || document->numPages() < 1 || state.stop())
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    std::unique_ptr<Poppler::Page> page(document->page(0));
    if (!page)
        return {};
    const QSizeF points = page->pageSizeF();
    if (points.width() <= 0 || points.height() <= 0)
        return {};
    const double scale = qMin(size.width() / points.width(), size.height() / points.height());
    const double dpi = 72.0 * scale;
    QImage image = page->renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0, nullptr, nullptr,
        shouldAbort, QVariant::fromValue(static_cast<void*>(&state)));
    // An aborted render may hand back a half-drawn page.
    if (image.isNull() || state.stop())
        return {};
    if (image.width() > size.width() || image.height() > size.height())
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}
