/*
 * Writes crash reports from inside the dying process. install() and addFile() build an immutable
 * Prepared snapshot under a mutex and publish it through an atomic pointer. The signal and
 * terminate handlers load that pointer and write the report folder with raw system calls into
 * stack buffers, without allocation or locks. claimHandler() lets only one thread write; dieBy()
 * or abort() then ends the process by its original cause. writeReport() uses the same writer for a
 * report that leaves the process running.
 */
#include "platform/crash/crashreporter.h"

#include "platform/folders/privatefolder.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace vaj::platform {

namespace {

// Everything the handler reads, built in advance and never changed once published. Replaced
// versions are kept alive: a handler on another thread may still be reading one.
struct Prepared
{
    std::string reportsFolder;
    std::string header; // application, version and where a report may be sent
    // Absolute paths without duplicates, carried over from one snapshot to the next.
    std::vector<std::string> files;
};

// Null until the first install() or addFile() publishes a snapshot.
std::atomic<const Prepared*> g_prepared { nullptr };
std::mutex g_prepareMutex;
// Owns every snapshot ever published; none is freed, so a pointer a handler has loaded stays
// valid.
std::vector<std::unique_ptr<Prepared>> g_published; // guarded by g_prepareMutex
// Kernel thread id of the thread writing a report; 0 while none is.
std::atomic<long> g_handlingThread { 0 };
std::atomic<bool> g_installed { false };

constexpr int fatalSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
constexpr size_t altStackSize = 256 * 1024;

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// --- async-signal-safe text output ---

void put(int fd, const char* text, size_t length)
{
    // Loops over partial writes and retries on EINTR; any other error or a zero-byte write drops
    // the rest.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void put(int fd, const char* text)
{
    put(fd, text, std::strlen(text));
}

// Appends to a fixed buffer, always leaving it terminated; excess is cut off.
class Text
{
public:
    // size must be at least 1, since the terminator is written at index 0 at once.
    Text(char* buffer, size_t size)
        : m_buffer(buffer)
        , m_size(size)
    {
        m_buffer[0] = '\0';
    }
    Text& operator<<(const char* text)
    {
        // Stops one short of the end so the terminator fits: a buffer of 8 keeps at most 7
        // characters.
        while (*text && m_length + 1 < m_size)
            m_buffer[m_length++] = *text++;
        m_buffer[m_length] = '\0';
        return *this;
    }
    Text& number(long long value, int width = 0)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            digits[count++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0 && count < 22);
        // Zero padding comes before the sign: number(-5, 3) collects 5, 0, 0, then '-', which
        // reversed reads "-005"; number(7, 2) gives "07".
        while (count < width && count < 22)
            digits[count++] = '0';
        if (negative)
            digits[count++] = '-';
        char ordered[24];
        for (int i = 0; i < count; ++i)
            ordered[i] = digits[count - 1 - i];
        ordered[count] = '\0';
        return *this << ordered;
    }
    size_t length() const { return m_length; }
    void truncate(size_t length)
    {
        m_length = length;
        m_buffer[length] = '\0';
    }
    const char* c_str() const { return m_buffer; }

private:
    char* m_buffer;
    size_t m_size;
    size_t m_length = 0;
};

// "yyyyMMdd-HHmmss" in UTC, from plain arithmetic (gmtime is not async-signal-safe).
void appendUtcTime(Text& text, long long seconds)
{
    // Whole days and the seconds of the day; the days then become year, month and day by integer
    // arithmetic.
    const long long days = seconds / 86400;
    const long long rest = seconds % 86400;
    const long long z = days + 719468;
    const long long era = z / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    text.number(year, 4).number(month, 2).number(day, 2) << "-";
    // Two digits each for hours, minutes and seconds: a rest of 3725 gives 1, 62 % 60 = 2 and 5,
    // written "010205".
    text.number(rest / 3600, 2).number(rest / 60 % 60, 2).number(rest % 60, 2);
}

// Points into path, allocating nothing: "/a/b/c.log" gives "c.log"; a path without a slash comes
// back whole.
const char* baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1;
}

void copyFile(const char* from, const char* to)
{
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    // O_EXCL refuses an existing name, so of two attached files with the same base name only the
    // first is copied; copies are readable by the owner only.
    const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out >= 0) {
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            put(out, buffer, size_t(got));
        }
        ::close(out);
    }
    ::close(in);
}

// Writes one report folder; returns false when no folder could be made. folder receives its path.
// Async-signal-safe: no allocation, no locks, no stdio.
bool writeReportFolder(
    const char* reason, long long code, const char* detail, char* folder, size_t folderSize)
{
    // Acquire pairs with publish()'s release store, so the snapshot's strings are complete when
    // read.
    const Prepared* prepared = g_prepared.load(std::memory_order_acquire);
    // Nothing is written without a snapshot or a reports folder; the following mkdir's result is
    // ignored, since the folder usually exists already.
    if (!prepared || prepared->reportsFolder.empty())
        return false;
    ::mkdir(prepared->reportsFolder.c_str(), 0700);

    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Text path(folder, folderSize);
    path << prepared->reportsFolder.c_str() << "/";
    appendUtcTime(path, now.tv_sec);
    path << "-";
    path.number(::getpid());
    const size_t base = path.length();
    bool made = false;
    // Up to 20 names: the first has no suffix, later ones append "-2" to "-20", for reports
    // sharing one second and pid.
    for (int attempt = 1; attempt <= 20 && !made; ++attempt) {
        path.truncate(base);
        if (attempt > 1) {
            path << "-";
            path.number(attempt);
        }
        made = ::mkdir(path.c_str(), 0700) == 0;
    }
    if (!made)
        return false;

    char fileBuffer[4096];
    Text file(fileBuffer, sizeof fileBuffer);
    file << path.c_str() << "/report.txt";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char lineBuffer[512];
        Text line(lineBuffer, sizeof lineBuffer);
        put(fd, prepared->header.c_str());
        line << "Reason: " << reason << " (";
        line.number(code) << ")\n";
        put(fd, line.c_str());
        if (detail && *detail) {
            put(fd, "Detail: ");
            put(fd, detail);
            put(fd, "\n");
        }
        line.truncate(0);
        line << "Process: ";
        line.number(::getpid()) << "\nThread: ";
        line.number(::syscall(SYS_gettid)) << "\nTime (UTC): ";
        appendUtcTime(line, now.tv_sec);
        line << "\n\nBacktrace:\n";
        put(fd, line.c_str());
        void* frames[128];
        // backtrace_symbols_fd writes straight to the descriptor instead of allocating strings; at
        // most 128 frames are kept.
        const int count = ::backtrace(frames, 128);
        ::backtrace_symbols_fd(frames, count, fd);
        put(fd, "\nAttached files:\n");
        for (const std::string& attached : prepared->files) {
            put(fd, attached.c_str());
            put(fd, "\n");
        }
        ::close(fd);
    }
    for (const std::string& attached : prepared->files) {
        file.truncate(0);
        file << path.c_str() << "/" << baseName(attached);
        copyFile(attached.c_str(), file.c_str());
    }
    return true;
}

void dieBy(int signalNumber)
{
    struct sigaction fallback
    {
    };
    // The default action is restored first, so the raised signal ends the process instead of
    // entering the handler again.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    // Blocked while the handler runs, so it arrives with its default action when we return;
    // a fault would recur anyway when the instruction runs again.
    ::raise(signalNumber);
}

// Returns true when this thread may write the report; a second crashing thread waits for the
// first to end the process, and a crash inside the handler goes straight to the default action.
bool claimHandler()
{
    const long self = ::syscall(SYS_gettid);
    long expected = 0;
    // The first thread to swap its id in for 0 owns the report; the id is never cleared, so no
    // second handler report follows.
    if (g_handlingThread.compare_exchange_strong(expected, self))
        return true;
    // expected now holds the owner's id; equal to ours means the crash happened while this thread
    // was writing.
    if (expected == self)
        return false;
    // Another thread owns the report: wait here until its raised signal ends the process.
    for (;;)
        ::pause();
}

void onFatalSignal(int signalNumber, siginfo_t*, void*)
{
    // The writer's system calls overwrite errno; it is restored for the case where dieBy returns
    // because the raised signal is still blocked.
    const int savedErrno = errno;
    if (claimHandler()) {
        char folder[4096];
        if (writeReportFolder(signalName(signalNumber), signalNumber, nullptr, folder, sizeof folder)) {
            put(STDERR_FILENO, "Crash report written to ");
            put(STDERR_FILENO, folder);
            put(STDERR_FILENO, "\n");
        }
    }
    dieBy(signalNumber);
    errno = savedErrno;
}

void onTerminate()
{
    // Not a signal context: the exception's text may be fetched the ordinary way.
    std::string what;
    // Without an active exception, terminate was called directly and what stays empty, so no
    // Detail line is written.
    if (const std::exception_ptr exception = std::current_exception()) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            what = std::string("uncaught exception: ") + e.what();
        } catch (...) {
            what = "uncaught exception of unknown type";
        }
    }
    if (claimHandler()) {
        char folder[4096];
        if (writeReportFolder("std::terminate", SIGABRT, what.c_str(), folder, sizeof folder)) {
            put(STDERR_FILENO, "Crash report written to ");
            put(STDERR_FILENO, folder);
            put(STDERR_FILENO, "\n");
        }
    }
    // Die as abort() would, without reporting that abort a second time.
    struct sigaction fallback
    {
    };
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGABRT, &fallback, nullptr);
    std::abort();
}

// Caller holds g_prepareMutex. The release store publishes the fully built snapshot; g_published
// then keeps it alive for any handler that loaded it.
void publish(std::unique_ptr<Prepared> prepared)
{
    g_prepared.store(prepared.get(), std::memory_order_release);
    g_published.push_back(std::move(prepared));
}

bool installHandlers()
{
    // The main thread's alternate stack, so a stack overflow can still be reported.
    static std::unique_ptr<char[]> altStack(new char[altStackSize]);
    // sigaltstack sets the alternate stack of the calling thread only; other threads run the
    // handler on their own stack.
    stack_t stack {};
    stack.ss_sp = altStack.get();
    stack.ss_size = altStackSize;
    if (::sigaltstack(&stack, nullptr) != 0)
        return false;
    // backtrace() loads its unwinder on first use, which must not happen inside the handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    struct sigaction action
    {
    };
    action.sa_sigaction = onFatalSignal;
    // SA_ONSTACK selects that stack; without SA_NODEFER the caught signal stays blocked during the
    // handler, which dieBy relies on.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : fatalSignals) {
        if (::sigaction(signalNumber, &action, nullptr) != 0)
            return false;
    }
    std::set_terminate(onTerminate);
    return true;
}

} // namespace

bool CrashReporter::install(const Settings& settings)
{
    std::lock_guard<std::mutex> lock(g_prepareMutex);
    auto prepared = std::make_unique<Prepared>();
    if (const Prepared* current = g_prepared.load())
        prepared->files = current->files;
    prepared->reportsFolder
        = QDir::cleanPath(QFileInfo(settings.reportsFolder).absoluteFilePath()).toStdString();
    prepared->header = QStringLiteral("Application: %1\nVersion: %2\nNothing has been sent. To help fix this "
                                      "crash, send this folder to %3\n")
                           .arg(settings.application, settings.version, settings.uploadEndpoint)
                           .toStdString();
    makePrivatePath(settings.reportsFolder);
    publish(std::move(prepared));
    // The static runs installHandlers() once per process; later calls only publish new settings
    // and return the first result.
    static const bool installed = installHandlers();
    g_installed = installed;
    return installed;
}

bool CrashReporter::isInstalled()
{
    return g_installed;
}

void CrashReporter::addFile(const QString& path)
{
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    std::lock_guard<std::mutex> lock(g_prepareMutex);
    const Prepared* current = g_prepared.load();
    auto prepared = current ? std::make_unique<Prepared>(*current) : std::make_unique<Prepared>();
    // A path already listed returns without publishing, so adding a file twice changes nothing.
    for (const std::string& known : prepared->files) {
        if (known == file)
            return;
    }
    prepared->files.push_back(file);
    publish(std::move(prepared));
}

// Runs the writer on the calling thread without claiming the handler, so a later crash can still
// be reported; the folder text is decoded as local 8-bit.
QString CrashReporter::writeReport(const QString& reason, int code)
{
    char folder[4096];
    const std::string why = reason.toStdString();
    if (!writeReportFolder(why.c_str(), code, nullptr, folder, sizeof folder))
        return {};
    return QString::fromLocal8Bit(folder);
}

} // namespace vaj::platform
