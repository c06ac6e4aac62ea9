#pragma once

// Paths that name something other than an ordinary file, made in a test's
// own folder: a named pipe, a device node, a huge sparse file, a file whose
// name is not UTF-8. And a watchdog that keeps a call blocked on a named pipe
// from hanging the test.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmora::testing {

inline QString makePipe(const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? path : QString();
}

// A character device node with the numbers of /dev/zero (1, 5) or /dev/null
// (1, 3); empty where this user may not make one (mknod needs root).
inline QString makeDevice(const QDir &dir, const QString &name, unsigned minor)
{
    const QString path = dir.filePath(name);
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0 ? path : QString();
}

// A socket file in the folder.
inline QString makeSocket(const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    // Closed at once: the name stays a socket, with nobody listening.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound ? path : QString();
}

// A file of `size` bytes that holds no data blocks (a hole throughout).
inline QString makeSparse(const QDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size) ? path : QString();
}

// Writes a file under the exact bytes of its name.
inline bool writeRawName(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

inline QByteArray readRawName(const QByteArray &path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "<cannot open>";
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// The names in a folder as the system holds their bytes.
inline QList<QByteArray> rawNames(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// The file type bits and inode of what stands at path, without following a link.
inline QPair<mode_t, ino_t> fileIdentity(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {st.st_mode & S_IFMT, st.st_ino};
}

// Guards a call that must not block on a named pipe. Once the guarded scope
// has lasted a few seconds, the watchdog opens the pipe's writing end and
// closes it again: a reader waiting for a writer then goes on (and finds an
// empty file), so a regression fails the test instead of hanging it.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString &pipe, std::chrono::seconds patience = std::chrono::seconds(5))
        : m_pipe(QFile::encodeName(pipe))
        , m_thread([this, patience] { watch(patience); })
    {
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // True when the guarded code blocked and had to be let go.
    bool fired() const { return m_fired; }

private:
    void watch(std::chrono::seconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_done; }))
            return;
        // Until the guarded code returns: each blocked open is let go.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; })) {
            const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_fired = true;
                ::close(fd);
            }
        }
    }

    QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

} // namespace velmora::testing
