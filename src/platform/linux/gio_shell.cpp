#include "platform/linux/gio_shell.h"

#include "qt/qt_convert.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtDebug>

#include <filesystem>
#include <utility>

namespace vnovla::platform::linux_desktop {

namespace {

using qt::fromUtf8;

bool isDesktopEntry(const QFileInfo& info)
{
    return info.isFile() &&
           info.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0;
}

// The desktop reports its own failures (a missing file, no application for the type); the
// launcher adds no message of its own, but a log line helps whoever debugs the setup.
void logFailure(const char* what, const std::string& item, GError* error)
{
    qWarning("%s %s: %s", what, item.c_str(), error ? error->message : "unknown error");
    if (error)
        g_error_free(error);
}

void openUriInDefaultApplication(const std::string& uri)
{
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error))
        logFailure("cannot open", uri, error);
}

void openFileInDefaultApplication(const std::string& path)
{
    GFile* file = g_file_new_for_path(path.c_str());
    char* uri = g_file_get_uri(file);
    openUriInDefaultApplication(uri);
    g_free(uri);
    g_object_unref(file);
}

// Launches a desktop entry, handing it files (none, or one dropped file).
void launchDesktopEntry(const std::string& entryPath, GList* files)
{
    GDesktopAppInfo* entry = g_desktop_app_info_new_from_filename(entryPath.c_str());
    if (!entry) {
        logFailure("not a usable desktop entry", entryPath, nullptr);
        return;
    }
    GError* error = nullptr;
    // GDesktopAppInfo is a GAppInfo; this is the upcast GLib's own G_APP_INFO macro makes.
    if (!g_app_info_launch(reinterpret_cast<GAppInfo*>(entry), files, nullptr, &error))
        logFailure("cannot launch", entryPath, error);
    g_object_unref(entry);
}

bool startProgram(const std::string& program, const QStringList& arguments,
                  const std::string& workingFolder)
{
    if (QProcess::startDetached(fromUtf8(program), arguments, fromUtf8(workingFolder)))
        return true;
    logFailure("cannot start", program, nullptr);
    return false;
}

// The program a bare name (no separator: "firefox") stands for, looked up on PATH as execvp
// would, without a shell; empty for a path with a separator and for a name PATH does not have.
std::string programOnPath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return {};
    char* found = g_find_program_in_path(name.c_str());
    if (!found)
        return {};
    std::string program(found);
    g_free(found);
    return program;
}

} // namespace

GioShell::GioShell(std::string programFolder) : programFolder_(std::move(programFolder)) {}

std::string GioShell::fromProgramFolder(const std::string& relative) const
{
    if (relative.empty() || relative.front() == '/' || programFolder_.empty())
        return relative;
    return (std::filesystem::path(programFolder_) / relative).string();
}

void GioShell::launch(const LaunchRequest& request)
{
    if (request.target.empty())
        return;
    switch (request.action) {
    case LaunchAction::OpenUrl:
        openUriInDefaultApplication(request.target);
        return;
    case LaunchAction::LaunchDesktopEntry:
        launchDesktopEntry(request.target, nullptr);
        return;
    case LaunchAction::RunProgram: {
        // Files on FAT or NTFS drives all carry the execute bit, and a script may lack its
        // "#!" line: what cannot be started as a program opens as a document, as a file
        // manager does.
        QStringList arguments;
        for (const std::string& argument : request.arguments)
            arguments << fromUtf8(argument);
        if (startProgram(request.target, arguments, request.workingFolder))
            return;
        // Wine given a Windows program is no document to open in its place.
        if (!request.arguments.empty())
            return;
        break;
    }
    case LaunchAction::OpenFolder:
    case LaunchAction::OpenDocument:
        break;
    }
    // Folders, documents, and missing paths alike: GIO picks the file manager or the default
    // application, and a missing path fails there with a logged error instead of a crash.
    openFileInDefaultApplication(request.target);
}

std::string GioShell::resolve(const std::string& registered) const
{
    std::string program = programOnPath(registered);
    return program.empty() ? fromProgramFolder(registered) : program;
}

void GioShell::startWithArgument(const std::string& registered, const std::string& argument)
{
    const std::string program = resolve(registered);
    const QFileInfo info(fromUtf8(program));
    if (isDesktopEntry(info)) {
        GFile* file = g_file_new_for_commandline_arg(argument.c_str());
        GList* files = g_list_append(nullptr, file);
        launchDesktopEntry(program, files);
        g_list_free(files);
        g_object_unref(file);
        return;
    }
    startProgram(program, {fromUtf8(argument)}, info.absolutePath().toStdString());
}

} // namespace vnovla::platform::linux_desktop
