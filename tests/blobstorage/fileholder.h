#pragma once

#include <QFile>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// A child process that holds a file the way programs do, until the holder is released.
class FileHolder
{
public:
    enum Mode { Open, Map };

    FileHolder(const QString& path, Mode mode)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only system calls from here on: the parent may have threads.
            const int fd = ::open(name.constData(), O_RDONLY);
            bool ok = fd >= 0;
            if (ok && mode == Map) {
                ok = ::mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0) != MAP_FAILED;
                ::close(fd);
            }
            const char answer = ok ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = '0';
        m_ok = m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
        ::close(ready[0]);
    }

    ~FileHolder() { release(); }

    bool isHolding() const { return m_ok && m_pid > 0; }

    void release()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_ok = false;
};

} // namespace test
