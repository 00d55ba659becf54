/*
 * Makes saving fail on purpose and checks that the survey file is afterwards either the complete
 * old version or the complete new one. The faults are a full or read-only file system, a process
 * killed in the middle of saving, and a folder that accepts no new files. Each test saves a small
 * survey first, disturbs the save of a larger one, and compares the bytes on disk with those read
 * before or with the document's own serialization. Tests that need privileges the process lacks
 * are skipped.
 */
#include "resources/Strings.h"
#include "support/PrintQString.h"
#include "survey/SurveyDocument.h"
#include "survey/TreeOperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvel::survey;
using quorvel::xml::XmlError;

namespace {

/// A survey whose saved file takes about \a bytes: one site with a long note.
std::unique_ptr<SurveyDocument> surveyOfSize(qsizetype bytes)
{
    auto document = SurveyDocument::createForCatalogue(QStringLiteral("2.0"));
    // The result is dereferenced unchecked, which relies on a newly created survey already having
    // its sites element.
    quorvel::xml::Node* sites = findChild(*document->rootElement(), u"sites");
    quorvel::xml::Node* item = addChild(*sites, QStringLiteral("item"));
    writeAttribute(*item, QStringLiteral("name"), QStringLiteral("Big"));
    writeChildText(*item, QStringLiteral("note"), QString(bytes, u'n'));
    return document;
}

// A file that cannot be opened gives a marker text that no saved survey equals, so the comparison
// fails with a readable reason.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray savedBytes(const SurveyDocument& document) { return document.document().serialize(); }

// errno is read at the time of this call, so it belongs directly after the system call that
// failed.
std::string systemError() { return std::strerror(errno); }

/// A small tmpfs of its own in a fresh folder, in a mount namespace of this
/// process so that nothing outside the test ever sees it.
class SmallFileSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a file system needs root";
        if (unshare(CLONE_NEWNS) != 0)
            GTEST_SKIP() << "no mount namespace (CAP_SYS_ADMIN missing?): " << systemError();
        // A new namespace inherits the propagation of the old mounts. Where the root is shared,
        // the tmpfs would spread to the rest of the system without this step, so it must come
        // before the mount.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "cannot make mounts private: " << systemError();
        if (mount("tmpfs", mountPoint(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs: " << systemError();
        // TearDown also runs after a skipped SetUp, and this flag tells it whether there is
        // anything to unmount.
        m_mounted = true;
    }

    void TearDown() override
    {
        // Unmounting comes before m_folder is destroyed, because a mount point cannot be removed.
        // The lazy form works even if something still holds the file system open.
        if (m_mounted)
            umount2(mountPoint(), MNT_DETACH);
    }

    const char* mountPoint()
    {
        // The encoded path is kept in a member so that the returned pointer outlives this call;
        // the next call replaces it.
        m_mountPoint = QFile::encodeName(m_folder.path());
        return m_mountPoint.constData();
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    bool remount(unsigned long flags)
    {
        // A remount sets the flags anew and does not add to them, so passing 0 takes MS_RDONLY
        // away again.
        return mount(nullptr, mountPoint(), nullptr, MS_REMOUNT | flags, "size=256k") == 0;
    }

    /// Writes a file that takes every block left.
    void fillUp()
    {
        QFile filler(path("filler"));
        // Unbuffered, so that each write reaches the file system and its return value shows when
        // space has run out.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }

    QTemporaryDir m_folder;
    QByteArray m_mountPoint;
    bool m_mounted = false;
};

TEST_F(SmallFileSystem, FullFileSystemKeepsTheOldFileAndTheNextSaveSucceeds)
{
    const QString survey = path("survey.xml");
    const auto small = surveyOfSize(1000);
    small->save(survey);
    const QByteArray before = readFile(survey);
    fillUp();

    const auto big = surveyOfSize(64 * 1024);
    EXPECT_THROW(big->save(survey), XmlError);
    EXPECT_EQ(readFile(survey), before);
    EXPECT_EQ(files(), (QStringList{"filler", "survey.xml"}));  // no temporary file left

    // Without the filler the 256 KiB file system has room for the 64 KiB survey beside the old
    // file.
    ASSERT_TRUE(QFile::remove(path("filler")));
    ASSERT_NO_THROW(big->save(survey));
    EXPECT_EQ(readFile(survey), savedBytes(*big));
}

TEST_F(SmallFileSystem, ReadOnlyFileSystemKeepsTheFileAndSavingWorksOnceWritable)
{
    const QString survey = path("survey.xml");
    surveyOfSize(1000)->save(survey);
    const QByteArray before = readFile(survey);
    ASSERT_TRUE(remount(MS_RDONLY)) << systemError();

    const auto changed = surveyOfSize(2000);
    EXPECT_THROW(changed->save(survey), XmlError);
    EXPECT_EQ(readFile(survey), before);

    ASSERT_TRUE(remount(0)) << systemError();
    // The same document object is saved again, so the failed attempt must have left it usable.
    ASSERT_NO_THROW(changed->save(survey));
    EXPECT_EQ(readFile(survey), savedBytes(*changed));
    EXPECT_EQ(files(), QStringList{"survey.xml"});
}

/// Waits until a file other than \a name shows up in \a folder (the save's
/// temporary file) or the child has ended; returns whether it is still running.
bool waitForTemporaryFile(const QString& folder, const QString& name, pid_t child)
{
    while (true) {
        const QStringList entries = QDir(folder).entryList(QDir::Files);
        // More than one file means that the temporary file exists beside the survey. A missing
        // survey name also ends the wait, as the folder is then in the middle of a change.
        if (entries.size() > 1 || !entries.contains(name))
            return true;
        // With WNOHANG the call gives 0 while the child runs and its pid once it has ended. That
        // also reaps the child, so the caller must not wait again after false.
        if (waitpid(child, nullptr, WNOHANG) == child)
            return false;
        usleep(200);
    }
}

TEST(KilledSave, OldFileStaysWholeOrTheNewOneIsComplete)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString survey = folder.filePath("survey.xml");
    surveyOfSize(1000)->save(survey);
    const QByteArray before = readFile(survey);
    // At 40 MiB the save takes long enough for the polling to catch it under way.
    const auto big = surveyOfSize(40 * 1024 * 1024);
    const QByteArray after = savedBytes(*big);

    const pid_t child = fork();
    ASSERT_GE(child, 0) << systemError();
    if (child == 0) {
        // The child must leave through _exit on both paths. Returning would run the remaining
        // tests twice and destroy its copy of the temporary folder, deleting the files the parent
        // is about to read.
        try {
            big->save(survey);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    if (waitForTemporaryFile(folder.path(), "survey.xml", child)) {
        // SIGKILL cannot be caught, so no cleanup in the child can help the file.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    // Both versions are accepted because the kill may come before or after the new file takes the
    // old one's place.
    const QByteArray now = readFile(survey);
    EXPECT_TRUE(now == before || now == after)
        << "a saved file of " << now.size() << " bytes is neither version";
}

/// A folder in which no new file can be made, holding a survey file that may
/// be written. The save runs in a child process: as root, permission bits bind
/// nothing, so the child drops to an unprivileged user first; a file-size
/// limit in the child makes any in-place write fail part-way.
class ReadOnlyFolder : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_base.isValid());
        ASSERT_TRUE(QDir(m_base.path()).mkdir("locked"));
        m_survey = m_base.filePath("locked/survey.xml");
        surveyOfSize(1000)->save(m_survey);
        m_before = readFile(m_survey);
        const auto all = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const auto write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // QTemporaryDir creates its folder for the owner alone, so it is opened to others here;
        // the unprivileged child could not reach the survey otherwise. The inner folder loses its
        // write permission only after the survey has been saved into it.
        ASSERT_TRUE(QFile::setPermissions(m_base.path(), all | enter | QFile::WriteOwner));
        ASSERT_TRUE(QFile::setPermissions(m_base.filePath("locked"), all | enter));
        ASSERT_TRUE(QFile::setPermissions(m_survey, all | write));
    }
    void TearDown() override
    {
        // Write permission is given back so that the temporary folder can be removed by a user
        // other than root.
        QFile::setPermissions(m_base.filePath("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// What the child saw; 0 when the save failed with the expected message.
    enum ChildResult { Refused = 0, CannotDropRoot = 10, Saved, OtherMessage, OtherFailure };

    int saveInChild(bool limitFileSize)
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(saveAsUnprivilegedUser(limitFileSize));
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit status and is reported as OtherFailure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : OtherFailure;
    }

    int saveAsUnprivilegedUser(bool limitFileSize)
    {
        // The group is changed first, because after setuid the process may no longer have the
        // right to change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return CannotDropRoot;
        if (limitFileSize) {
            // By default this signal ends the process when a write passes the limit. Ignored, it
            // lets the write fail with an error that save can report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit capped{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &capped);
        }
        // The second placeholder is filled with a marker character, and the message is compared
        // only up to that marker, because the detail that follows depends on the system.
        const QString expected = quorvel::text(quorvel::Str::CannotSaveBesideFile).arg(m_survey, QChar(1));
        try {
            surveyOfSize(64 * 1024)->save(m_survey);
        } catch (const XmlError& error) {
            return error.message().startsWith(expected.left(expected.indexOf(QChar(1)))) ? Refused
                                                                                         : OtherMessage;
        } catch (...) {
            return OtherFailure;
        }
        return Saved;
    }

    QTemporaryDir m_base;
    QString m_survey;
    QByteArray m_before;
};

TEST_P(ReadOnlyFolder, SaveFailsSayingNoNewFileCanBeMadeAndTheFileStaysIdentical)
{
    const int result = saveInChild(GetParam());
    if (result == CannotDropRoot)
        GTEST_SKIP() << "cannot switch to an unprivileged user to make the folder's permission bind";
    EXPECT_EQ(result, Refused)
        << "10: no unprivileged user, 11: saved anyway, 12: other message, 13: other failure";
    // The file itself is writable, so a save that fell back to overwriting it in place would show
    // up here, with the size limit even as a truncated file.
    EXPECT_EQ(readFile(m_survey), m_before);
    EXPECT_EQ(QDir(m_base.filePath("locked")).entryList(QDir::Files), QStringList{"survey.xml"});
}

INSTANTIATE_TEST_SUITE_P(Limits, ReadOnlyFolder, ::testing::Bool(), [](const auto& row) {
    return std::string(row.param ? "file_size_limit" : "no_limit");
});

}  // namespace
