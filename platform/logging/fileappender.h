#pragma once

#include "platform/logging/log.h"

#include <QDate>
#include <memory>
#include <mutex>

namespace spdlog::sinks {
template <typename Mutex> class basic_file_sink;
}
namespace spdlog::details {
struct null_mutex;
}

namespace vaj::log::detail {

// Writes finished lines to one file. The file name may hold "%d", which stands for the current
// date (yyyy-MM-dd): the appender moves to a new file when the date changes and announces it.
// Not locked itself: the facility serialises every write.
class SpdFileAppender final : public FileAppender
{
public:
    SpdFileAppender(const QString& fileNamePattern, bool append);
    ~SpdFileAppender() override;

    QString file() const override;
    // Returns true when this line went to a new file (the caller announces it).
    bool write(const QDateTime& now, const QByteArray& line);
    void flush();

private:
    bool openFor(const QDate& date);

    using Sink = spdlog::sinks::basic_file_sink<spdlog::details::null_mutex>;
    const QString m_pattern;
    const bool m_append;
    std::unique_ptr<Sink> m_sink;
    QDate m_date;
    mutable std::mutex m_fileMutex; // file() is read from other threads
    QString m_file;
};

} // namespace vaj::log::detail
