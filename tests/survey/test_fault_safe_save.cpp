#include "PrintQString.h"
#include "SurveyDocument.h"
#include "TreeOperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvel::survey;
using quorvel::xml::XmlError;

namespace {

/// A survey whose saved file takes about \a bytes: one site with a long note.
std::unique_ptr<SurveyDocument> surveyOfSize(qsizetype bytes)
{
    auto document = SurveyDocument::createForCatalogue(QStringLiteral("2.0"));
    quorvel::xml::Node* sites = findChild(*document->rootElement(), u"sites");
    quorvel::xml::Node* item = addChild(*sites, QStringLiteral("item"));
    writeAttribute(*item, QStringLiteral("name"), QStringLiteral("Big"));
    writeChildText(*item, QStringLiteral("note"), QString(bytes, u'n'));
    return document;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray savedBytes(const SurveyDocument& document)
{
    return document.document().serialize();
}

std::string systemError()
{
    return std::strerror(errno);
}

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
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "cannot make mounts private: " << systemError();
        if (mount("tmpfs", mountPoint(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs: " << systemError();
        m_mounted = true;
    }

    void TearDown() override
    {
        if (m_mounted)
            umount2(mountPoint(), MNT_DETACH);
    }

    const char* mountPoint()
    {
        m_mountPoint = QFile::encodeName(m_folder.path());
        return m_mountPoint.constData();
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    bool remount(unsigned long flags)
    {
        return mount(nullptr, mountPoint(), nullptr, MS_REMOUNT | flags, "size=256k") == 0;
    }

    /// Writes a file that takes every block left.
    void fillUp()
    {
        QFile filler(path("filler"));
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
        if (entries.size() > 1 || !entries.contains(name))
            return true;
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
    const auto big = surveyOfSize(40 * 1024 * 1024);
    const QByteArray after = savedBytes(*big);

    const pid_t child = fork();
    ASSERT_GE(child, 0) << systemError();
    if (child == 0) {
        try {
            big->save(survey);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    if (waitForTemporaryFile(folder.path(), "survey.xml", child)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    const QByteArray now = readFile(survey);
    EXPECT_TRUE(now == before || now == after) << "a saved file of " << now.size() << " bytes is neither version";
}

}  // namespace
