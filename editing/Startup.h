#pragma once

#include "editing/Prompts.h"

#include "guideline/GuidelineCatalogue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quorvel::editing {

/// How the guideline start-up ended. Every result but Ready ends the program.
enum class StartupResult { Ready, NoCandidate, PickerCancelled, LoadFailed };

struct StartupOutcome {
    StartupResult result = StartupResult::NoCandidate;
    /// The loaded catalogue; set only when Ready.
    std::unique_ptr<guideline::GuidelineCatalogue> catalogue;
};

/// The names (without folder) of every entry of \a folder whose name ends in
/// ".dnfg", letter case ignored: files of every kind and folders alike, in the
/// order the system lists them, unsorted. A folder that cannot be listed has
/// no candidates.
QStringList listGuidelineCandidates(const QString& folder);

/// The folder part of \a executablePath, always ending in "/".
QString programFolder(const QString& executablePath);

/// The installed catalogue folder of a program in \a programFolder (ending in
/// "/"): "../share/quorvel/catalogues/" from there, as installed programs lie
/// in "bin/" beside "share/".
QString installedCatalogueFolder(const QString& programFolder);

/// Where start-up looks for catalogues: \a programFolder when it has
/// candidates, otherwise the installed catalogue folder when that has some,
/// otherwise \a programFolder again, whose lack of candidates is told.
QString guidelineFolder(const QString& programFolder);

/// Finds, chooses and loads the guideline catalogue of \a programFolder (which
/// ends in "/", as programFolder() gives it), or of the installed catalogue
/// folder when \a programFolder holds none (see guidelineFolder()). Tells the user
/// through \a prompts why no catalogue can be used; a cancelled picker ends
/// it without a message. Never throws: any failure on the way (an exhausted
/// heap included) is a load failure, told with its reason.
StartupOutcome runGuidelineStartup(const QString& programFolder, Prompts& prompts);

/// The program's arguments, its own path first, each taken as the system
/// gives it: unlike QCoreApplication::arguments(), a file name that is not
/// valid UTF-8 keeps its bytes (see xml::fileNameFromBytes()), so that it
/// can still be opened.
QStringList programArguments(int argc, const char* const* argv);

/// The working folder as programArguments() takes names: its bytes kept.
QString workingFolder();

/// The survey to open once start-up is Ready, from the program's \a arguments
/// (its own path first, as QCoreApplication::arguments() lists them): the one
/// argument after the path, made absolute against \a workingFolder as Open's
/// dialog gives paths. Nothing for no argument, an empty one, or more than one.
std::optional<QString> surveyArgument(const QStringList& arguments, const QString& workingFolder);

/// The ribbon caption once a catalogue of \a version is loaded.
QString ribbonCaption(const QString& current, const QString& version);

}  // namespace quorvel::editing
