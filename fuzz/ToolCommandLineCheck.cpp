/*
 * Turns a byte script into one run of the command-line tool and judges what the run did. The
 * script decides, in a fixed order, the catalogue, the two surveys, an old output file and then
 * the arguments. runFailure parses the same arguments to learn what the run may do, records the
 * watched files, runs the tool in this process with its output redirected, and compares exit
 * status, folder and files with that forecast. What a successful run wrote is then checked by
 * command. Trouble with the scratch set-up aborts, while a fault of the tool comes back as text.
 */
#include "ToolCommandLineCheck.h"

#include "ByteScript.h"
#include "CatalogueChecks.h"
#include "ReportChecks.h"
#include "ScratchFiles.h"
#include "report/CompareWriters.h"
#include "report/Report.h"
#include "survey/OpenChecks.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "xml/Document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace quorvel::fuzz {

namespace {

// below never reaches its bound, so the first three are drawn with one added: below(kMostSites +
// 1) gives 0 to 3 sites. The raw survey's limit is drawn as it stands and gives at most 511 bytes.
constexpr int kMostSites = 3;
constexpr int kMostPages = 3;
constexpr int kMostChecks = 4;
constexpr int kLongestRawSurvey = 512;

const QString kStandardOutput = QStringLiteral("-");
const QString kNullDevice = QStringLiteral("/dev/null");

/// Copied into the scratch folder for every input: a run may write over
/// its catalogue, and the one in the source tree must never be written.
const QByteArray& bundledCatalogue()
{
    // Read once and kept for the whole process, so later inputs start from the same bytes whatever
    // a run does to its copy.
    static const QByteArray bytes = [] {
        const std::optional<QByteArray> read = fileBytes(QStringLiteral(QUORVEL_BUNDLED_CATALOGUE));
        if (!read || read->isEmpty())
            std::abort();  // nothing to check the bundled catalogue with
        return *read;
    }();
    return bytes;
}

/// \a text as an attribute value or element text: escaped, with the
/// characters XML has no place for as references, which the reader may
/// refuse or take.
QString xmlText(const QString& text)
{
    QString written;
    for (QChar c : text) {
        // Tab, line feed and carriage return are the only characters below a space that XML 1.0
        // allows. U+0001 therefore comes out as a hexadecimal reference to 1, while a less-than
        // sign becomes its named entity.
        const bool allowed = c >= u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        if (allowed && c != QChar(0xFFFE) && c != QChar(0xFFFF))
            written += QString(c).toHtmlEscaped();
        else
            written += QStringLiteral("&#x%1;").arg(c.unicode(), 0, 16);
    }
    return written;
}

// The version and ids are kept beside the bytes so that makeSurvey can write a survey to match the
// catalogue, even when the file itself is missing.
struct CatalogueFile {
    std::optional<QByteArray> bytes;  ///< nothing for a catalogue that is missing
    QString version;
    QStringList ids;
};

CatalogueFile generatedCatalogue(ByteScript& script)
{
    // The pool has k, K and U+212A, whose lower case is also k, so ids can differ exactly and yet
    // collide when case is ignored. Ids are drawn with repetition, so a catalogue may also hold
    // the same id twice.
    static const QStringList idPool{QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.1"),
                                    QStringLiteral("k"),   QStringLiteral("K"),   QString(QChar(0x212A)),
                                    QStringLiteral("a&b"), QStringLiteral("<x>"), QStringLiteral("=1+1")};
    static const QStringList priorities{QStringLiteral("A"),   QStringLiteral("AA"), QStringLiteral("AAA"),
                                        QStringLiteral(" aa"), QStringLiteral("A+"), QString()};
    static const QStringList descriptions{QStringLiteral("<b>Title &amp; more</b><br>Text"),
                                          QStringLiteral("Plain"), QStringLiteral("&lt;script&gt;x<p>y")};
    CatalogueFile catalogue;
    catalogue.version = script.flag() ? QStringLiteral("2.0") : QStringLiteral("1.0");
    std::vector<GeneratedCheckpoint> checkpoints;
    for (int n = script.below(6); n > 0; --n) {
        const QString id = idPool[script.below(int(idPool.size()))];
        // Values below 0xC0 pick a fixed description by remainder, so 4 gives the second one; the
        // top quarter, 0xC0 to 0xFF, takes free text from the script.
        const std::uint8_t description = script.byte();
        checkpoints.push_back(
            {id, priorities[script.below(int(priorities.size()))],
             description < 0xC0 ? descriptions[description % descriptions.size()] : script.text()});
        catalogue.ids.append(id);
    }
    catalogue.bytes = generatedCatalogueFile(checkpoints, catalogue.version);
    return catalogue;
}

CatalogueFile makeCatalogue(ByteScript& script)
{
    switch (script.below(3)) {
    case 0:
        // The version and ids are written out here, not read from the bytes, so they have to be
        // kept in step with the bundled file for the surveys to match it.
        return {bundledCatalogue(),
                QStringLiteral("2.2"),
                {QStringLiteral("1.1.1"), QStringLiteral("1.2.4"), QStringLiteral("1.4.3"),
                 QStringLiteral("2.4.11"), QStringLiteral("2.5.8"), QStringLiteral("4.1.2")}};
    case 1:
        return generatedCatalogue(script);
    default:
        return {std::nullopt, QStringLiteral("1.0"), {QStringLiteral("1.1")}};
    }
}

QString pageElement(ByteScript& script, const QStringList& ids)
{
    static const QStringList verdicts{QStringLiteral("0"),  QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("-1"), QStringLiteral("x"), QStringLiteral(" 1 ")};
    // All three texts go into one arg call. Chained calls would look for place markers again in
    // text already put in, and the script's text may itself contain %2.
    QString page = QStringLiteral("<page url=\"%1\"><screenshot>%2</screenshot><comment>%3</comment>")
                       .arg(xmlText(script.text()), xmlText(script.text()), xmlText(script.text()));
    for (int n = script.below(kMostChecks + 1); n > 0; --n) {
        const QString id = ids.isEmpty() ? QString() : ids[script.below(int(ids.size()))];
        page += QStringLiteral("<check id=\"%1\" comment=\"%2\">%3</check>")
                    .arg(xmlText(id), xmlText(script.text()), verdicts[script.below(int(verdicts.size()))]);
    }
    return page + QStringLiteral("</page>");
}

/// A survey made for \a catalogue (sometimes for another version), or raw
/// bytes; the names of its sites go to \a siteNames.
QByteArray makeSurvey(ByteScript& script, const CatalogueFile& catalogue, QStringList& siteNames)
{
    // One byte holds several choices. The low three bits, all set, ask for raw bytes; otherwise
    // bit 3 swaps in version 9.9 and bits 4 and 5 pick the target. 0x28, for example, gives
    // version 9.9 and the third target, AA.
    const std::uint8_t shape = script.byte();
    if ((shape & 7) == 7)
        return script.take(script.below(kLongestRawSurvey));
    static const QStringList targets{QString(), QStringLiteral(" target=\"A\""),
                                     QStringLiteral(" target=\"AA\""), QStringLiteral(" target=\"aa\"")};
    QString survey =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qvldocument wai=\"%1\"%2><sites>")
            .arg(shape & 8 ? QStringLiteral("9.9") : catalogue.version, targets[(shape >> 4) % 4]);
    for (int site = script.below(kMostSites + 1); site > 0; --site) {
        const QString name = script.text();
        // The name is kept unescaped, as a --site argument would give it. A raw survey adds no
        // names, and siteName then falls back on text from the script.
        siteNames.append(name);
        survey += QStringLiteral("<item name=\"%1\">").arg(xmlText(name));
        for (int page = script.below(kMostPages + 1); page > 0; --page)
            survey += pageElement(script, catalogue.ids);
        survey += QStringLiteral("</item>");
    }
    return (survey + QStringLiteral("</sites></qvldocument>\n")).toUtf8();
}

/// \a survey with a few of its bytes turned round: often still a survey that
/// shares most sites, pages and answers with it, as a colleague's copy would.
QByteArray changedSurvey(ByteScript& script, QByteArray survey)
{
    static const char kReplacements[] = "0123-x\"<>";
    // The size less one keeps the literal's closing zero byte out of the draw. An empty survey is
    // left alone, since it has no position to pick, and 0 rounds return an exact copy.
    for (int n = script.below(4); n > 0 && !survey.isEmpty(); --n)
        survey[script.below(int(survey.size()))] = kReplacements[script.below(int(sizeof kReplacements) - 1)];
    return survey;
}

/// The files a command line may name, made afresh for every input.
struct ScratchSet {
    // makeFiles writes several of these files by repeating the name, so a name changed here must
    // be changed there too.
    QString survey = freshScratchPath(QStringLiteral("tool-survey.qvl"));
    /// A second survey for merge and compare: the first one changed, or one of its own.
    QString otherSurvey = freshScratchPath(QStringLiteral("tool-other.qvl"));
    QString catalogue = freshScratchPath(QStringLiteral("tool-catalogue.dnfg"));
    QString oldOutput = freshScratchPath(QStringLiteral("tool-old.out"));
    QString newOutput = freshScratchPath(QStringLiteral("tool-new.out"));
    QString symbolicLink = freshScratchPath(QStringLiteral("tool-survey-symbolic.qvl"));
    QString hardLink = freshScratchPath(QStringLiteral("tool-survey-hard.qvl"));
    QString missingFolder = freshScratchPath(QStringLiteral("tool-missing")) + QStringLiteral("/out");
    QString standardOutput = freshScratchPath(QStringLiteral("tool-stdout"));
    QString standardError = freshScratchPath(QStringLiteral("tool-stderr"));

    /// The files whose bytes a run may change only by writing its output.
    QStringList watched() const
    {
        // newOutput is watched although makeFiles does not create it, so a file that appears there
        // counts as a change unless it is the run's output. The link names are watched because a
        // write to the survey can show through them.
        return {survey, otherSurvey, catalogue, oldOutput, newOutput, symbolicLink, hardLink};
    }
    QString folder() const { return QFileInfo(survey).path(); }
};

void makeFiles(ByteScript& script, const ScratchSet& files, const CatalogueFile& catalogue,
               QStringList& siteNames)
{
    const QByteArray survey = makeSurvey(script, catalogue, siteNames);
    scratchFileWith(QStringLiteral("tool-survey.qvl"), survey);
    QStringList otherNames;
    scratchFileWith(QStringLiteral("tool-other.qvl"), script.flag()
                                                          ? changedSurvey(script, survey)
                                                          : makeSurvey(script, catalogue, otherNames));
    if (catalogue.bytes)
        scratchFileWith(QStringLiteral("tool-catalogue.dnfg"), *catalogue.bytes);
    scratchFileWith(QStringLiteral("tool-old.out"), script.take(script.below(64)));
    // The survey must be written before this, since a hard link needs an existing file. It then
    // goes by three names, which tests whether the tool notices that two different paths are one
    // file.
    if (!QFile::link(files.survey, files.symbolicLink)
        || ::link(QFile::encodeName(files.survey).constData(), QFile::encodeName(files.hardLink).constData())
               != 0)
        std::abort();  // the scratch folder takes links
}

/// The command lines: a whole one for a command, then perhaps broken.
class LineMaker {
public:
    // Keeps references only, so the script, files and names must outlive it, and the names must be
    // filled in before make draws on them.
    LineMaker(ByteScript& script, const ScratchSet& files, const QStringList& siteNames)
        : m_script(script), m_files(files), m_siteNames(siteNames)
    {
    }

    QStringList make();

private:
    using Item = QStringList;  ///< a file, or an option with its value
    std::vector<Item> wholeLine(int command);
    QString inputFile();
    QString outputFile();
    QString formatWord();
    QString compareFormatWord();
    QString surveyFile();
    QString siteName();
    QString targetWord();
    void breakLine(std::vector<Item>& items);

    ByteScript& m_script;
    const ScratchSet& m_files;
    const QStringList& m_siteNames;
};

QString LineMaker::inputFile()
{
    // Three of the eight values give a wrong or roundabout input. The other five give the survey,
    // so the ordinary case has the largest share.
    switch (m_script.below(8)) {
    case 0:
        return m_files.catalogue;
    case 1:
        return m_files.symbolicLink;
    case 2:
        return m_files.missingFolder;
    default:
        return m_files.survey;
    }
}

QString LineMaker::outputFile()
{
    // Besides a new and an old file, the choices take in the run's own inputs, the survey under
    // each of its names, a path in a missing folder, and the scratch folder itself, which cannot
    // be written as a file.
    const QStringList outputs{
        m_files.newOutput,    m_files.oldOutput, kStandardOutput,       kNullDevice,       m_files.survey,
        m_files.symbolicLink, m_files.hardLink,  m_files.missingFolder, m_files.catalogue, m_files.folder()};
    return outputs[m_script.below(int(outputs.size()))];
}

QString LineMaker::formatWord()
{
    const auto formats = report::reportFormats();
    const int choice = m_script.below(int(formats.size()) + 1);
    return choice < int(formats.size()) ? formats[std::size_t(choice)].word.toString()
                                        : QStringLiteral("pdf");
}

QString LineMaker::compareFormatWord()
{
    const auto formats = report::compareFormats();
    const int choice = m_script.below(int(formats.size()) + 1);
    return choice < int(formats.size()) ? formats[std::size_t(choice)].word.toString()
                                        : QStringLiteral("earl");
}

/// One of the two surveys mostly, or any input.
QString LineMaker::surveyFile()
{
    switch (m_script.below(4)) {
    case 0:
        return inputFile();
    case 1:
        return m_files.survey;
    default:
        return m_files.otherSurvey;
    }
}

QString LineMaker::siteName()
{
    // The remainder by 4 picks the kind and the quotient the name: 13 leaves 1 and gives 3, which
    // with two names means the second one in upper case. A remainder of 0 takes free text from the
    // script.
    const std::uint8_t choice = m_script.byte();
    if (m_siteNames.isEmpty() || choice % 4 == 0)
        return m_script.text();
    const QString& name = m_siteNames[(choice / 4) % m_siteNames.size()];
    return choice % 4 == 1 ? name.toUpper() : name;
}

QString LineMaker::targetWord()
{
    static const QStringList words{QStringLiteral("A"), QStringLiteral("AA"), QStringLiteral("AAA"),
                                   QStringLiteral("aa")};
    return words[m_script.below(int(words.size()))];
}

std::vector<LineMaker::Item> LineMaker::wholeLine(int command)
{
    const Item catalogue{QStringLiteral("--catalogue"), m_files.catalogue};
    switch (command) {
    case 0:
        return {{QStringLiteral("tree")}, {inputFile()}};
    case 1:
        return {{QStringLiteral("catalogue")}, {m_script.flag() ? m_files.catalogue : inputFile()}};
    case 2:
        return {{QStringLiteral("reformat")}, {inputFile()}, {outputFile()}};
    case 3:
        return {{QStringLiteral("check-survey")}, {inputFile()}, catalogue};
    case 4:
        return {
            {QStringLiteral("status")}, {inputFile()}, catalogue, {QStringLiteral("--target"), targetWord()}};
    case 5:
        return {{QStringLiteral("bogus")}, {inputFile()}};
    case 6: {
        std::vector<Item> line{{QStringLiteral("merge")}};
        if (m_script.flag())
            line.push_back({surveyFile()});
        line.push_back({surveyFile()});
        line.push_back({surveyFile()});
        line.push_back({QStringLiteral("-o"), m_script.flag() ? outputFile() : m_files.survey});
        return line;
    }
    case 7: {
        std::vector<Item> line{{QStringLiteral("compare")},
                               {m_files.survey},
                               {surveyFile()},
                               catalogue,
                               {QStringLiteral("--format"), compareFormatWord()},
                               {QStringLiteral("-o"), outputFile()}};
        if (m_script.flag())
            line.push_back({QStringLiteral("--target"), targetWord()});
        return line;
    }
    default: {
        std::vector<Item> line{{QStringLiteral("report")},
                               {inputFile()},
                               catalogue,
                               {QStringLiteral("--format"), formatWord()},
                               {QStringLiteral("-o"), outputFile()}};
        const std::uint8_t optional = m_script.byte();
        if (optional & 1)
            line.push_back({QStringLiteral("--site"), siteName()});
        if (optional & 2)
            line.push_back({QStringLiteral("--target"), targetWord()});
        return line;
    }
    }
}

/// Leaves out, doubles or cuts short an item after the command word, or
/// moves the last one first.
void LineMaker::breakLine(std::vector<Item>& items)
{
    // Values 4 to 7 leave the line whole. The test for two items also keeps the bound of the next
    // draw above zero.
    const int choice = m_script.below(8);
    if (items.size() < 2 || choice >= 4)
        return;
    // Counting starts at 1 so that the command word is never touched: with 5 items this gives 1 to
    // 4.
    const std::size_t at = 1 + std::size_t(m_script.below(int(items.size()) - 1));
    switch (choice) {
    case 0:
        items.erase(items.begin() + std::ptrdiff_t(at));
        break;
    case 1:
        items.push_back(items[at]);
        break;
    case 2:
        // An option loses its value but keeps its name; a file, being a single word, disappears
        // altogether.
        items[at].removeLast();
        break;
    default:
        // The last item moves to just after the command: report, survey, catalogue, format, output
        // becomes report, output, survey, catalogue, format. With two items nothing moves.
        std::rotate(items.begin() + 1, items.end() - 1, items.end());
        break;
    }
}

QStringList LineMaker::make()
{
    // The words stay grouped in items until breakLine is done, so that an option and its value are
    // dropped, doubled or moved together. Only then are they flattened into arguments.
    std::vector<Item> items = wholeLine(m_script.below(11));
    breakLine(items);
    QStringList arguments;
    for (const Item& item : items)
        arguments += item;
    return arguments;
}

/// Standard output and error go to files while it lives; sanitizer reports
/// still reach the real standard error (see fuzz_tool_command_line.cpp).
class RedirectedOutput {
public:
    RedirectedOutput(const QString& out, const QString& err)
    {
        // Text still waiting in the stdio buffers belongs to the real outputs and would otherwise
        // end up in the files.
        std::fflush(stdout);
        std::fflush(stderr);
        m_saved[0] = ::dup(STDOUT_FILENO);
        m_saved[1] = ::dup(STDERR_FILENO);
        redirect(STDOUT_FILENO, out);
        redirect(STDERR_FILENO, err);
    }
    ~RedirectedOutput()
    {
        // Flushed while the descriptors still point to the files; later, the tool's buffered text
        // would go to the real outputs and be missing from the checks.
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_saved[0], STDOUT_FILENO);
        ::dup2(m_saved[1], STDERR_FILENO);
        ::close(m_saved[0]);
        ::close(m_saved[1]);
    }
    RedirectedOutput(const RedirectedOutput&) = delete;
    RedirectedOutput& operator=(const RedirectedOutput&) = delete;

private:
    static void redirect(int fd, const QString& path)
    {
        const int file =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file < 0 || ::dup2(file, fd) < 0)
            std::abort();
        ::close(file);
    }

    int m_saved[2] = {-1, -1};
};

/// The tool runs in the scratch folder, where a relative name such as
/// reformat's "-" ends up.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& folder) : m_previous(QDir::currentPath())
    {
        if (!QDir::setCurrent(folder))
            std::abort();
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_previous;
};

using Snapshot = std::map<QString, std::optional<QByteArray>>;

Snapshot snapshot(const QStringList& paths)
{
    Snapshot files;
    for (const QString& path : paths)
        files[path] = fileBytes(path);
    return files;
}

/// The file the run writes, when it is a command that writes one: a path
/// in \a folder, the null device or "-" for a report's standard output.
std::optional<QString> outputOf(const std::optional<tools::CommandLine>& line, const QString& folder)
{
    if (!line)
        return std::nullopt;
    const bool writesOutputOption = line->command() == tools::CommandLine::Command::Report
                                    || line->command() == tools::CommandLine::Command::Merge
                                    || line->command() == tools::CommandLine::Command::Compare;
    // For these commands a parsed line is taken to carry an output path, so it is followed without
    // a test. absoluteFilePath leaves an absolute path, such as the null device's, as it is.
    if (writesOutputOption)
        return *line->outputPath() == kStandardOutput ? kStandardOutput
                                                      : QDir(folder).absoluteFilePath(*line->outputPath());
    if (line->command() == tools::CommandLine::Command::Reformat)
        return QDir(folder).absoluteFilePath(line->files()[1]);
    return std::nullopt;
}

/// The first watched file that changed although only \a output (when given)
/// and what names the same file as it now may.
QString changedFile(const Snapshot& before, const std::optional<QString>& output)
{
    for (const auto& [path, bytes] : before) {
        // Asked after the run, when links may have changed. An output to the survey may also
        // change what its symbolic and hard links read, and namesOneFile lets those pass.
        const bool mayChange = output && (path == *output || namesOneFile(path, *output));
        if (!mayChange && fileBytes(path) != bytes)
            return QFileInfo(path).fileName();
    }
    return {};
}

QStringList folderEntries(const QString& folder)
{
    // Hidden and system entries are listed so that a temporary file with a leading dot, or a
    // dangling link, is noticed too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

/// A file the run left in the scratch folder that was not there before:
/// neither its output nor what it wrote to standard output and error.
QString leftBehind(const QStringList& before, const ScratchSet& files, const std::optional<QString>& output)
{
    for (const QString& entry : folderEntries(files.folder())) {
        const QString path = QDir(files.folder()).filePath(entry);
        if (!before.contains(entry) && path != files.standardOutput && path != files.standardError
            && (!output || path != *output))
            return entry;
    }
    return {};
}

/// The report a successful run wrote, checked against its format.
QString writtenReportFailure(const tools::CommandLine& line, const ScratchSet& files)
{
    const QString& output = *line.outputPath();
    if (output == kNullDevice)
        return {};
    const std::optional<QByteArray> bytes =
        fileBytes(output == kStandardOutput ? files.standardOutput : output);
    if (!bytes)
        return QStringLiteral("the report was not written");
    xml::Document survey;
    try {
        // runFailure has already turned away an output over this survey, so the file still holds
        // what the report was made from.
        survey.load(line.files()[0]);
    } catch (const xml::XmlError& error) {
        return QStringLiteral("the survey reported does not load: ") + error.message();
    }
    return reportFailure(*line.format(), *bytes, survey);
}

/// The merged survey a successful merge wrote: a survey, in the readable
/// layout exactly as the program writes it.
QString writtenMergeFailure(const tools::CommandLine& line, const ScratchSet& files)
{
    const QString& output = *line.outputPath();
    if (output == kNullDevice)
        return {};
    const QByteArray bytes =
        fileBytes(output == kStandardOutput ? files.standardOutput : output).value_or(QByteArray());
    xml::Document merged;
    try {
        merged.parse(bytes);
    } catch (const xml::XmlError& error) {
        return QStringLiteral("the merged survey does not load: ") + error.message();
    }
    if (survey::checkSurveyStructure(merged))
        return QStringLiteral("the merged survey is no survey");
    // Writing the parsed tree again must give the same bytes, so a difference in spacing alone
    // fails, even though the tree is right.
    if (merged.serialize() != bytes)
        return QStringLiteral("the merged survey is not in the readable layout");
    return {};
}

/// The comparison a successful compare wrote, by the beginning its format has.
QString writtenComparisonFailure(const tools::CommandLine& line, const ScratchSet& files)
{
    const QString& output = *line.outputPath();
    if (output == kNullDevice)
        return {};
    const QByteArray bytes =
        fileBytes(output == kStandardOutput ? files.standardOutput : output).value_or(QByteArray());
    return comparisonFailure(line.compareFormat()->word, bytes);
}

/// The exit statuses a run of \a line may end with, and whether \a status
/// means its output was written.
bool statusFits(const std::optional<tools::CommandLine>& line, int status)
{
    // A line that does not parse must end in ExitUsage, and one that parses must not, so the
    // tool's own reading of the arguments is held to agree with the one made here.
    if (!line)
        return status == tools::ExitUsage;
    if (line->command() == tools::CommandLine::Command::Merge)
        return status == tools::ExitSuccess || status == tools::ExitFailure
               || status == tools::ExitMergeFailure;
    return status == tools::ExitSuccess || status == tools::ExitFailure;
}

bool wroteOutput(const std::optional<tools::CommandLine>& line, int status)
{
    // For a merge, ExitMergeFailure is the status that means nothing was written. runFailure goes
    // by this answer, not by the status itself, to decide which files may have changed.
    if (line && line->command() == tools::CommandLine::Command::Merge)
        return status == tools::ExitSuccess || status == tools::ExitFailure;  // 1: written with conflicts
    return status == tools::ExitSuccess;
}

/// Whether \a line writes its output over one of the files it reads, which
/// only a merge may (as git's merge driver does).
bool outputOverInput(const std::optional<tools::CommandLine>& line, const std::optional<QString>& output)
{
    if (!line || !output || *output == kStandardOutput)
        return false;
    const bool mayReplaceInput = line->command() == tools::CommandLine::Command::Merge;
    const bool readsOnlyItsFirst = line->command() == tools::CommandLine::Command::Report;
    if (mayReplaceInput || !(readsOnlyItsFirst || line->command() == tools::CommandLine::Command::Compare))
        return false;
    const QStringList inputs = readsOnlyItsFirst ? line->files().mid(0, 1) : line->files();
    for (const QString& input : inputs)
        if (namesOneFile(*output, input))
            return true;
    return false;
}

QString runFailure(const QStringList& arguments, const ScratchSet& files)
{
    const std::optional<tools::CommandLine> line = tools::CommandLine::parse(arguments);
    const std::optional<QString> output = outputOf(line, files.folder());
    // Settled before the run, which may replace a file or a link and so change which paths name
    // the same file.
    const bool overInput = outputOverInput(line, output);
    const Snapshot before = snapshot(files.watched());
    const QStringList entries = folderEntries(files.folder());
    int status = -1;
    {
        // The folder is entered first and left last. Both guards end with this block, so the
        // tool's text has been flushed to the files and the real outputs are back before anything
        // below reads them.
        const WorkingFolder inScratch(files.folder());
        const RedirectedOutput redirected(files.standardOutput, files.standardError);
        status = tools::runTool(arguments);
    }
    if (!statusFits(line, status))
        return QStringLiteral("exit status %1").arg(status);
    const bool succeeded = wroteOutput(line, status);
    // A run that wrote nothing is given no output here, so even a new file at the path it was
    // asked to write counts as left behind.
    if (const QString left = leftBehind(entries, files, succeeded ? output : std::nullopt); !left.isNull())
        return QStringLiteral("the run left %1 behind").arg(left);
    if (!succeeded) {
        // After a failure no watched file may differ, not even the output named on the line, so an
        // old output must survive with its bytes.
        const QString changed = changedFile(before, std::nullopt);
        return changed.isNull() ? QString() : QStringLiteral("the failing run changed %1").arg(changed);
    }
    if (overInput)
        return QStringLiteral("an output over a survey it reads succeeded");
    if (const QString changed = changedFile(before, output); !changed.isNull())
        return QStringLiteral("the run changed %1 beside its output").arg(changed);
    // The line can be followed here: one that did not parse must have ended in ExitUsage, and
    // wroteOutput does not count that as written.
    switch (line->command()) {
    case tools::CommandLine::Command::Report:
        return writtenReportFailure(*line, files);
    case tools::CommandLine::Command::Merge:
        return writtenMergeFailure(*line, files);
    case tools::CommandLine::Command::Compare:
        return writtenComparisonFailure(*line, files);
    case tools::CommandLine::Command::Tree:
    case tools::CommandLine::Command::Catalogue:
    case tools::CommandLine::Command::Status:
        return jsonFailure(fileBytes(files.standardOutput).value_or(QByteArray()));
    default:
        return {};
    }
}

/// The command line as a person would read it, with the scratch folder left out.
QString shownLine(const QStringList& arguments, const ScratchSet& files)
{
    QString shown = QStringLiteral("quorvel-tool");
    // Only the folder with its slash is cut, so a survey shows as tool-survey.qvl, while the
    // folder itself, given as an output, is shown in full.
    for (const QString& argument : arguments)
        shown += QStringLiteral(" \"%1\"").arg(QString(argument).replace(files.folder() + u'/', QString()));
    return shown;
}

}  // namespace

QString toolCommandLineFailure(const QByteArray& bytes)
{
    // The script is read in the order of the calls below. Moving one, or adding a draw, gives a
    // stored input another meaning.
    ByteScript script(bytes);
    const ScratchSet files;
    const CatalogueFile catalogue = makeCatalogue(script);
    QStringList siteNames;
    makeFiles(script, files, catalogue, siteNames);
    const QStringList arguments = LineMaker(script, files, siteNames).make();
    const QString failure = runFailure(arguments, files);
    if (failure.isNull())
        return {};
    // The file still holds this run's text, since it is emptied only when output is next
    // redirected to it. The limit of 400 bytes keeps the message short.
    const QByteArray said = fileBytes(files.standardError).value_or(QByteArray()).left(400);
    return QStringLiteral("%1: %2 (it said: %3)")
        .arg(shownLine(arguments, files), failure, QString::fromUtf8(said));
}

}  // namespace quorvel::fuzz
