// A desktop session manager of the test's own (XSMP over ICE), as a desktop runs one: the
// launcher registers with it when started with its address in SESSION_MANAGER, and is told
// that the session ends (save yourself, shutdown), as at a log-out, when the session manager
// gets SIGUSR1.
//
// Usage: vnovla_e2e_session_manager ADDRESS_FILE
// Writes the address for SESSION_MANAGER into ADDRESS_FILE and, on standard output, a line for
// each step of the client: "registered", "saved", "closed".

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <csignal>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// Registered clients, in order of registration: SIGUSR1 sends each of them save yourself, and a
// client leaves the list when its connection closes or fails.
std::vector<SmsConn> clients;

// Flushed at once because the test reads these lines through a pipe while the program keeps
// running.
void say(const char* step)
{
    std::printf("%s\n", step);
    std::fflush(stdout);
}

// A client that gives its previous id keeps it; otherwise a new id is made. Returning 1 accepts
// the registration, after which "registered" is printed.
Status registerClient(SmsConn connection, SmPointer, char* previousId)
{
    char* id = previousId != nullptr ? previousId : SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);
    clients.push_back(connection);
    say("registered");
    return 1;
}

// Interaction is granted at once, although the save yourself sent below asks for none.
void interactRequest(SmsConn connection, SmPointer, int)
{
    SmsInteract(connection);
}

void interactDone(SmsConn, SmPointer, Bool) {}

// Saves that a client asks for itself are ignored; only SIGUSR1 starts one.
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Phase 2 is granted straight away, so a client asking for it still reaches save yourself done.
void saveYourselfPhase2Request(SmsConn connection, SmPointer)
{
    SmsSaveYourselfPhase2(connection);
}

// The save is always a shutdown here, so each finished save is followed by die. That is why
// "saved" comes before "closed".
void saveYourselfDone(SmsConn connection, SmPointer, Bool)
{
    say("saved");
    SmsDie(connection);
}

// The client is dropped from clients before its SmsConn is cleaned up, so no later save yourself
// reaches a freed connection.
void closeConnection(SmsConn connection, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    std::erase(clients, connection);
    say("closed");
    SmsCleanUp(connection);
}

// Properties are not kept; the library hands them over, so they are only freed.
void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int index = 0; index < count; ++index)
        SmFreeProperty(properties[index]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int index = 0; index < count; ++index)
        std::free(names[index]);
    std::free(names);
}

// With no properties stored, the answer is always an empty list.
void getProperties(SmsConn connection, SmPointer)
{
    SmsReturnProperties(connection, 0, nullptr);
}

// Every client is accepted; the mask marks each callback set below as present.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// A client that went away without a word (killed) is dropped; libICE would end the program.
void ignoreIoError(IceConn) {}

// Only the test's own processes know the address; no authentication is asked for.
Bool anyHost(char*)
{
    return True;
}

} // namespace

int main(int argc, char* argv[])
{
    // Exactly one argument, the address file; anything else ends with status 2.
    if (argc != 2)
        return 2;
    char error[256] = {};
    // Set before any connection exists, so an I/O error on any of them is covered.
    IceSetIOErrorHandler(ignoreIoError);
    if (!SmsInitialize("vnovla-e2e", "1.0", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    // Every listener takes every host, matching anyHost given to SmsInitialize.
    for (int index = 0; index < count; ++index)
        IceSetHostBasedAuthProc(listeners[index], anyHost);
    char* address = IceComposeNetworkIdList(count, listeners);
    // The address is written beside the file and renamed into place, so a reader polling for
    // ADDRESS_FILE never sees it half written.
    const std::string part = std::string(argv[1]) + ".part";
    FILE* file = std::fopen(part.c_str(), "w");
    if (file == nullptr || std::fputs(address, file) < 0 || std::fclose(file) != 0 ||
        std::rename(part.c_str(), argv[1]) != 0)
        return 1;

    sigset_t logOut;
    sigemptyset(&logOut);
    sigaddset(&logOut, SIGUSR1);
    // SIGUSR1 must be blocked before the signalfd is made: otherwise its default action would end
    // the program instead of queueing it for the descriptor.
    sigprocmask(SIG_BLOCK, &logOut, nullptr);
    const int logOutSignal = signalfd(-1, &logOut, SFD_CLOEXEC);

    std::vector<IceConn> connections;
    for (;;) {
        // The poll list is rebuilt each round: the signal at index 0, listeners at 1 to count,
        // then connections in order. The index arithmetic below depends on this layout.
        std::vector<pollfd> watched;
        watched.push_back({logOutSignal, POLLIN, 0});
        for (int index = 0; index < count; ++index)
            watched.push_back({IceGetListenConnectionNumber(listeners[index]), POLLIN, 0});
        for (IceConn connection : connections)
            watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        // A failed poll, such as one interrupted by a signal, is simply retried.
        if (poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if ((watched[0].revents & POLLIN) != 0) {
            signalfd_siginfo received{};
            if (read(logOutSignal, &received, sizeof received) > 0)
                // The session ends: save yourself, shutting down, no interaction.
                for (SmsConn client : clients)
                    SmsSaveYourself(client, SmSaveLocal, True, SmInteractStyleNone, False);
        }
        for (int index = 0; index < count; ++index) {
            if ((watched[static_cast<std::size_t>(index) + 1].revents & POLLIN) == 0)
                continue;
            IceAcceptStatus accepted{};
            IceConn connection = IceAcceptConnection(listeners[index], &accepted);
            if (connection == nullptr)
                continue;
            // The ICE handshake is finished here, blocking, so only accepted connections join the
            // poll list.
            IceConnectStatus status = IceConnectPending;
            while ((status = IceConnectionStatus(connection)) == IceConnectPending)
                if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError)
                    break;
            if (status == IceConnectAccepted)
                connections.push_back(connection);
            else
                IceCloseConnection(connection);
        }
        for (std::size_t index = 0; index < connections.size(); ++index) {
            // POLLHUP is included so a client that hung up is read, and the read reports the I/O
            // error.
            if ((watched[static_cast<std::size_t>(count) + 1 + index].revents &
                 (POLLIN | POLLHUP)) == 0)
                continue;
            if (IceProcessMessages(connections[index], nullptr, nullptr) ==
                IceProcessMessagesIOError) {
                // The client on the failed connection is removed first, so a later SIGUSR1 does
                // not address it.
                std::erase_if(clients, [&](SmsConn client) {
                    return SmsGetIceConnection(client) == connections[index];
                });
                // Shutdown negotiation is skipped because the peer is gone, and the connection is
                // closed at once.
                IceSetShutdownNegotiation(connections[index], False);
                IceCloseConnection(connections[index]);
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(index));
                // Erasing shifts the later connections out of line with their poll entries, so the
                // loop stops here. Poll reports them again in the next round.
                break;
            }
        }
    }
}
