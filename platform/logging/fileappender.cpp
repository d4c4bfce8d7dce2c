#include "platform/logging/fileappender.h"

#include "platform/folders/privatefolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <fcntl.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>

namespace vaj::log::detail {

SpdFileAppender::SpdFileAppender(const QString& fileNamePattern, bool append)
    : m_pattern(fileNamePattern)
    , m_append(append)
{
    // Opened at once so that file() names the current file before the first line.
    openFor(QDate::currentDate());
}

SpdFileAppender::~SpdFileAppender() = default;

QString SpdFileAppender::file() const
{
    std::lock_guard<std::mutex> lock(m_fileMutex);
    return m_file;
}

bool SpdFileAppender::openFor(const QDate& date)
{
    QString path = m_pattern;
    // ASCII digits whatever the system locale, as the log view and the clean-up expect.
    path.replace(QLatin1String("%d"), QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")));
    path = QFileInfo(path).absoluteFilePath();
    m_date = date;
    m_sink.reset();
    vaj::platform::makePrivatePath(QFileInfo(path).absolutePath());
    try {
        // Close-on-exec, so that no child process (the analysis engine, a file opener) inherits
        // the log file; the library's own open does not ask for it.
        spdlog::file_event_handlers handlers;
        handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) {
            const int fd = fileno(file);
            ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
        };
        auto sink = std::make_unique<Sink>(QFile::encodeName(path).toStdString(), !m_append, handlers);
        // Lines arrive finished; the sink only adds the line end.
        sink->set_formatter(std::make_unique<spdlog::pattern_formatter>("%v"));
        m_sink = std::move(sink);
    } catch (const std::exception& e) {
        // Nowhere else to report it: the log itself is what failed.
        std::fprintf(stderr, "vaj: cannot open log file %s: %s\n", qPrintable(path), e.what());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_fileMutex);
    const bool changed = m_file != path;
    m_file = path;
    return changed;
}

bool SpdFileAppender::write(const QDateTime& now, const QByteArray& line)
{
    bool changed = false;
    const QDate today = now.date();
    const bool dated = m_pattern.contains(QLatin1String("%d"));
    if (today != m_date && (dated || !m_sink))
        changed = openFor(today);
    if (!m_sink)
        return changed;
    try {
        m_sink->log(spdlog::details::log_msg(spdlog::string_view_t(), spdlog::level::info,
            spdlog::string_view_t(line.constData(), size_t(line.size()))));
        // As log4j's ImmediateFlush: a crash report or the log view sees every line at once.
        m_sink->flush();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vaj: cannot write log file %s: %s\n", qPrintable(file()), e.what());
    }
    return changed;
}

void SpdFileAppender::flush()
{
    if (!m_sink)
        return;
    try {
        m_sink->flush();
    } catch (const std::exception&) {
    }
}

} // namespace vaj::log::detail
