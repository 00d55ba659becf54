#include "editing/Startup.h"

#include "editing/CommandGuard.h"
#include "resources/Strings.h"
#include "xml/FileName.h"

#include <QDir>

#include <cerrno>

#include <dirent.h>
#include <unistd.h>

namespace quorvel::editing {

namespace {

bool isGuidelineName(const QString& name)
{
    return name.endsWith(QLatin1String(".dnfg"), Qt::CaseInsensitive);
}

/// Closes the listing however the loop over it ends.
struct FolderListing {
    explicit FolderListing(const QString& folder) : handle(::opendir(xml::fileNameBytes(folder).constData()))
    {
    }
    ~FolderListing()
    {
        if (handle)
            ::closedir(handle);
    }
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    DIR* handle;
};

void reportNoCandidate(Prompts& prompts)
{
    prompts.showInfo(text(Str::NoDcfgFoundTitle), text(Str::NoDcfgFoundText), text(Str::ButtonOk),
                     DialogIcon::Error);
}

void reportLoadFailure(Prompts& prompts, const QString& reason)
{
    prompts.showInfo(text(Str::NoWaiGuidelinesTitle), text(Str::NoWaiGuidelinesText).arg(reason),
                     text(Str::ButtonOk), DialogIcon::Error);
}

}  // namespace

QStringList listGuidelineCandidates(const QString& folder)
{
    // readdir itself rather than QDir: its order is the listing order, and it
    // hands over hidden entries, folders, sockets and dangling links without
    // any filtering of its own.
    QStringList candidates;
    const FolderListing listing(folder);
    if (!listing.handle)
        return candidates;
    while (const dirent* entry = ::readdir(listing.handle)) {
        const QString name = xml::fileNameFromBytes(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String("..") && isGuidelineName(name))
            candidates.append(name);
    }
    return candidates;
}

QString programFolder(const QString& executablePath)
{
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    // A bare program name was started from the working folder.
    return slash < 0 ? QStringLiteral("./") : executablePath.left(slash + 1);
}

QString installedCatalogueFolder(const QString& programFolder)
{
    // Kept as a path through "..", not cleaned: the system resolves ".."
    // after any link on the way, as the installed layout needs.
    return programFolder + QStringLiteral("../share/quorvel/catalogues/");
}

QString guidelineFolder(const QString& programFolder)
{
    if (!listGuidelineCandidates(programFolder).isEmpty())
        return programFolder;
    const QString installed = installedCatalogueFolder(programFolder);
    return listGuidelineCandidates(installed).isEmpty() ? programFolder : installed;
}

namespace {

StartupOutcome findChooseAndLoad(const QString& programFolder, Prompts& prompts)
{
    const QString folder = guidelineFolder(programFolder);
    const QStringList candidates = listGuidelineCandidates(folder);
    if (candidates.isEmpty()) {
        reportNoCandidate(prompts);
        return {StartupResult::NoCandidate, nullptr};
    }

    QString chosen = candidates.first();
    if (candidates.size() > 1) {
        const std::optional<QString> choice = prompts.chooseGuideline(candidates);
        if (!choice)
            return {StartupResult::PickerCancelled, nullptr};
        chosen = *choice;
    }

    auto catalogue = std::make_unique<guideline::GuidelineCatalogue>();
    catalogue->LoadGuidelineFile(folder + chosen);
    return {StartupResult::Ready, std::move(catalogue)};
}

}  // namespace

StartupOutcome runGuidelineStartup(const QString& programFolder, Prompts& prompts)
{
    // Any failure on the way, not only a file that does not load, means no
    // catalogue can be used: the user is told why, and the program ends.
    try {
        return findChooseAndLoad(programFolder, prompts);
    } catch (...) {
        const QString reason = failureText(std::current_exception());
        runCommand(prompts, [&] { reportLoadFailure(prompts, reason); });
        return {StartupResult::LoadFailed, nullptr};
    }
}

QStringList programArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(xml::fileNameFromBytes(argv[i]));
    return arguments;
}

QString workingFolder()
{
    QByteArray path(4096, Qt::Uninitialized);
    while (!::getcwd(path.data(), static_cast<size_t>(path.size()))) {
        if (errno != ERANGE)
            return QDir::currentPath();  // the folder is gone; Qt says what is left
        path.resize(path.size() * 2);
    }
    return xml::fileNameFromBytes(path.constData());
}

std::optional<QString> surveyArgument(const QStringList& arguments, const QString& workingFolder)
{
    if (arguments.size() != 2 || arguments[1].isEmpty())
        return std::nullopt;
    const QString& path = arguments[1];
    // Joined, not cleaned: ".." after a link is left for the system to resolve.
    if (path.startsWith(QLatin1Char('/')))
        return path;
    return workingFolder.endsWith(QLatin1Char('/')) ? workingFolder + path
                                                    : workingFolder + QLatin1Char('/') + path;
}

QString ribbonCaption(const QString& current, const QString& version)
{
    return current + text(Str::RibbonVersionSuffix).arg(version);
}

}  // namespace quorvel::editing
