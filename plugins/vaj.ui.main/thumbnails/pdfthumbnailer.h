#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <QSemaphore>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>

namespace Poppler {
class Document;
}

// Draws the first page of a PDF file. Safe to call from several threads at once: each call opens
// its own document, and at most `maxConcurrent` pages are drawn at a time.
class PdfThumbnailer
{
public:
    explicit PdfThumbnailer(int maxConcurrent);
    ~PdfThumbnailer();

    // The first page, antialiased, as large as fits `size` with its aspect kept. Null when the file
    // is no readable PDF, is password-protected, takes longer than `timeLimitMsecs` to draw, or
    // when `keepGoing` turns false (shutdown) while waiting or drawing.
    QImage renderFirstPage(
        const QString& path, const QSize& size, int timeLimitMsecs, const std::atomic<bool>& keepGoing);

private:
    QSemaphore m_slots;
    // Holds poppler's process-wide set-up, which it would otherwise tear down and rebuild after
    // every document.
    std::unique_ptr<Poppler::Document> m_keepAlive;
};
