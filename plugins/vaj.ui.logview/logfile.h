#pragma once

#include "platform/mappedfile/mappedfile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace vaj::ui::logview {

// One line of a log file, "yyyy-MM-dd HH:mm:ss.zzz - [thread][logger - LEVEL] - text", as
// byte positions in the file. Only the line's start is stored with 64 bits; everything else
// follows from the fixed layout and the lengths, so two million lines cost under 50 MB.
struct LogEntry
{
    static constexpr int DateLength = 23;
    static constexpr int ThreadOffset = 27; // after "<date> - ["

    qint64 start = 0;
    quint32 loggerLength = 0;
    quint32 textLength = 0;
    quint16 threadLength = 0;
    quint8 levelLength = 0;
    qint8 level = -1; // LogView::Level, -1 for a word that is no level

    qint64 threadStart() const { return start + ThreadOffset; }
    qint64 loggerStart() const { return threadStart() + threadLength + 2; } // "]["
    qint64 levelStart() const { return loggerStart() + loggerLength + 3; } // " - "
    qint64 textStart() const { return levelStart() + levelLength + 4; } // "] - "
};

// The lines of one log file, parsed in place from the file mapped into memory. The mapping
// stays for the object's life, and cells are read from it; a file truncated meanwhile yields
// empty cells, never a crash. Parsed by one thread, then only read (from any one thread).
class LogFile
{
public:
    enum Column { Date = 0, Thread, Logger, Level, Text, ColumnCount };

    // progress(bytes consumed) after every slice; cancelled() is asked as often. A file that
    // cannot be opened leaves no lines.
    bool load(const QString& path, const std::function<void(qint64 total)>& started,
        const std::function<void(qint64 done)>& progress, const std::function<bool()>& cancelled);

    qint64 size() const { return m_file.size(); }
    int count() const { return int(m_entries.size()); }
    const LogEntry& entry(int row) const { return m_entries[size_t(row)]; }
    // The heap bytes that the lines take.
    qint64 memoryUse() const { return qint64(m_entries.capacity() * sizeof(LogEntry)); }

    // The raw bytes of a cell (the level column gives the level's own name); empty when the
    // file no longer holds them.
    QByteArray cellBytes(int row, int column) const;
    QString cellText(int row, int column) const { return QString::fromUtf8(cellBytes(row, column)); }
    // Whether any cell of the row contains the needle, case ignored. An ASCII needle is
    // matched on the raw bytes; any other is compared with the decoded cells.
    bool rowContains(int row, const QString& needle, const QByteArray& asciiLowerNeedle) const;
    // Compares one column of two rows as their texts compare (byte order of UTF-8 is code-point
    // order); negative, 0 or positive.
    int compare(int left, int right, int column) const;

    static QString levelName(int level); // "TRACE" … "ERROR", empty for anything else
    // The level of a level word in any letter case, -1 for other words.
    static int levelOf(const char* word, int length);
    // Parses one line (without its line feed) found at offset; false when it is no log line.
    static bool parseLine(const char* line, qint64 length, qint64 offset, LogEntry* entry);

private:
    struct Span
    {
        qint64 offset = 0;
        qint64 length = 0;
    };
    Span span(int row, int column) const;

    platform::MappedFile m_file;
    std::vector<LogEntry> m_entries;
};

} // namespace vaj::ui::logview
