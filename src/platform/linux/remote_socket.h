#pragma once

#include "remote/remote_request.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string_view>

class QSocketNotifier;

namespace vnovla::platform::linux_desktop {

// The running launcher's end of the local socket that second starts, desktop shortcuts and
// scripts send requests to. The socket file is the user's alone, and a connection from
// another user is refused even where the file's mode would let it through.
//
// A plain Unix socket watched by the event loop: Qt's local sockets would load the network
// library and its authentication libraries into every start for a few bytes a day.
class RemoteServer : public QObject
{
    Q_OBJECT

public:
    // Gives the reply to a request, one of those of remote_request.h; at once or later (once
    // the window is shown). Calling it after the connection was given up does nothing.
    using Answer = std::function<void(std::string_view)>;
    using Handler = std::function<void(const remote::Request&, Answer)>;

    explicit RemoteServer(Handler handler, QObject* parent = nullptr);
    ~RemoteServer() override;
    RemoteServer(const RemoteServer&) = delete;
    RemoteServer& operator=(const RemoteServer&) = delete;

    // Listens at path. A socket file left there by a launcher that ended without removing it
    // is replaced: the caller holds the single-copy lock, so no live launcher owns it. False,
    // with the reason in errorString(), when the socket cannot be made.
    bool listen(const QString& path);
    QString errorString() const;

private:
    void accept();
    bool fail(const char* step);

    Handler handler_;
    int listener_ = -1;
    QByteArray path_;
    QSocketNotifier* notifier_ = nullptr;
    QString error_;
};

// Whether the peer of a connected local socket runs as this program's user.
bool peerIsThisUser(int socketDescriptor);

} // namespace vnovla::platform::linux_desktop
