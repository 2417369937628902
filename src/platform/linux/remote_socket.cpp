#include "platform/linux/remote_socket.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace vnovla::platform::linux_desktop {

namespace {

// A client that connects and sends nothing (or keeps sending) is dropped after this long, so
// that it cannot hold a connection open for ever.
constexpr int kConnectionMilliseconds = 2000;

// One accepted connection: reads one request line, answers it and closes. It deletes itself
// when done, when the client goes away and at the deadline, whichever comes first.
class Connection : public QObject
{
public:
    Connection(int socket, const RemoteServer::Handler& handler, QObject* parent)
        : QObject(parent), socket_(socket), handler_(handler),
          readable_(socket, QSocketNotifier::Read, this)
    {
        connect(&readable_, &QSocketNotifier::activated, this, &Connection::read);
        QTimer::singleShot(kConnectionMilliseconds, this, &QObject::deleteLater);
    }
    ~Connection() override { ::close(socket_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Answers at once: the caller learns it was refused, without a word of its own read.
    void refuse() { answer(remote::kReplyRefused); }

private:
    void read()
    {
        char buffer[remote::kMaximumRequestBytes + 1];
        for (;;) {
            // Never more than one byte past the longest request: enough to know it is too long.
            const std::size_t room = remote::kMaximumRequestBytes + 1 - received_.size();
            const ssize_t count = ::recv(socket_, buffer, std::min(room, sizeof buffer), 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (count <= 0) {
                // Gone before the request ended: nobody to answer.
                finish();
                return;
            }
            received_.append(buffer, static_cast<std::size_t>(count));
            if (remote::requestComplete(received_))
                break;
        }
        readable_.setEnabled(false);
        const auto request = remote::decodeRequest(received_);
        if (!request) {
            answer(remote::kReplyRefused);
            return;
        }
        handler_(*request, [self = QPointer<Connection>(this)](std::string_view reply) {
            if (self)
                self->answer(reply);
        });
    }

    void answer(std::string_view reply)
    {
        // A reply is a few bytes into an empty socket buffer: it fits, or the client has gone.
        const ssize_t ignored = ::send(socket_, reply.data(), reply.size(), MSG_NOSIGNAL);
        static_cast<void>(ignored);
        finish();
    }

    void finish()
    {
        readable_.setEnabled(false);
        deleteLater();
    }

    int socket_;
    const RemoteServer::Handler& handler_;
    QSocketNotifier readable_;
    std::string received_;
};

} // namespace

bool peerIsThisUser(int socketDescriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid();
}

RemoteServer::RemoteServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler))
{}

RemoteServer::~RemoteServer()
{
    if (listener_ < 0)
        return;
    ::close(listener_);
    // Nobody answers there any more: a later start must not wait on it.
    ::unlink(path_.constData());
}

bool RemoteServer::fail(const char* step)
{
    error_ = QStringLiteral("%1: %2").arg(QLatin1String(step),
                                          QString::fromLocal8Bit(std::strerror(errno)));
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
    return false;
}

bool RemoteServer::listen(const QString& path)
{
    path_ = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path_.isEmpty() || static_cast<std::size_t>(path_.size()) >= sizeof address.sun_path) {
        error_ = QStringLiteral("the socket path is empty or too long");
        return false;
    }
    std::memcpy(address.sun_path, path_.constData(), static_cast<std::size_t>(path_.size()));
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0)
        return fail("socket");
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    int bound = ::bind(listener_, generic, sizeof address);
    if (bound != 0 && errno == EADDRINUSE) {
        ::unlink(path_.constData());
        bound = ::bind(listener_, generic, sizeof address);
    }
    // The runtime folder is the user's alone already; the file's own mode says so again
    // wherever the socket is put, and the peer check stands behind both.
    if (bound != 0 || ::chmod(path_.constData(), S_IRWXU) != 0)
        return fail("bind");
    if (::listen(listener_, 8) != 0)
        return fail("listen");
    notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &RemoteServer::accept);
    return true;
}

QString RemoteServer::errorString() const
{
    return error_;
}

void RemoteServer::accept()
{
    for (;;) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        auto* connection = new Connection(socket, handler_, this);
        if (!peerIsThisUser(socket))
            connection->refuse();
    }
}

} // namespace vnovla::platform::linux_desktop
