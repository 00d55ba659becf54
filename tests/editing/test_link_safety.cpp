#include "LinkSafety.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using quorvel::editing::mayOpenLink;

namespace {

struct LinkRow {
    const char* rowName;
    const char* text;  // "%dir%" stands for the folder of the sample files
    bool mayOpen;
};

void PrintTo(const LinkRow& row, std::ostream* out)
{
    *out << row.rowName << " (" << row.text << ")";
}

constexpr QFileDevice::Permissions kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kExecutable = kReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeGroup
    | QFileDevice::ExeOther;

/// One folder of sample files shared by every row: documents, launchers, a
/// script marked executable, a link dressed as a document, a sub-folder.
class MayOpenLink : public testing::TestWithParam<LinkRow> {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        writeFile("report.html", "<p>report</p>", kReadWrite);
        writeFile("paper.PDF", "%PDF-1.4", kReadWrite);
        writeFile("run-me", "#!/bin/sh\necho hi\n", kExecutable);
        writeFile("tool.sh", "#!/bin/sh\necho hi\n", kReadWrite);
        writeFile("launch.desktop", "[Desktop Entry]\nExec=sh\n", kReadWrite);
        writeFile("Start.AppImage", "ELF", kReadWrite);
        writeFile("program.EXE", "MZ", kReadWrite);
        ASSERT_TRUE(QFile::link(folder->filePath("tool.sh"), folder->filePath("innocent.html")));
        ASSERT_TRUE(QDir(folder->path()).mkdir("docs.html"));
    }

    static void TearDownTestSuite() { folder.reset(); }

    static void writeFile(const char* name, const QByteArray& content, QFileDevice::Permissions permissions)
    {
        QFile file(folder->filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(content);
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions)) << name;
    }

    static QString expand(const char* text)
    {
        return QString::fromUtf8(text).replace(QStringLiteral("%dir%"), folder->path());
    }

    static std::unique_ptr<QTemporaryDir> folder;
};

std::unique_ptr<QTemporaryDir> MayOpenLink::folder;

TEST_P(MayOpenLink, LetsThroughOnlyWebMailAndPlainDocuments)
{
    const QString text = expand(GetParam().text);
    EXPECT_EQ(mayOpenLink(text), GetParam().mayOpen) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Allowed, MayOpenLink,
    testing::Values(
        LinkRow{"https_checkpoint_page", "https://www.w3.org/WAI/WCAG22/Understanding/non-text-content.html", true},
        LinkRow{"http_host_only", "http://x.org", true},
        LinkRow{"scheme_in_capitals", "HTTPS://x.org/a", true},
        LinkRow{"mailto_address", "mailto:a@b.org", true},
        LinkRow{"mailto_with_subject", "mailto:a@b.org?subject=Hello", true},
        LinkRow{"html_document_path", "%dir%/report.html", true},
        LinkRow{"pdf_with_capital_suffix", "%dir%/paper.PDF", true},
        LinkRow{"file_url_of_document", "file://%dir%/report.html", true}),
    [](const auto& info) { return std::string(info.param.rowName); });

INSTANTIATE_TEST_SUITE_P(
    Refused, MayOpenLink,
    testing::Values(
        LinkRow{"empty", "", false},
        LinkRow{"javascript", "javascript:alert(1)", false},
        LinkRow{"data_url", "data:text/html,x", false},
        LinkRow{"ftp", "ftp://x", false},
        LinkRow{"smb_share", "smb://server/share/report.html", false},
        LinkRow{"http_without_host", "http:///index.html", false},
        LinkRow{"mailto_without_address", "mailto:", false},
        LinkRow{"mailto_attaching_a_local_file", "mailto:a@b.org?attach=/etc/passwd", false},
        LinkRow{"relative_path", "report.html", false},
        LinkRow{"qt_resource_path", ":/icons/app.svg", false},
        LinkRow{"missing_document", "%dir%/missing.html", false},
        LinkRow{"folder_named_like_a_document", "%dir%/docs.html", false},
        LinkRow{"folder_of_the_documents", "%dir%", false},
        LinkRow{"script_marked_executable", "%dir%/run-me", false},
        LinkRow{"shell_script_without_execute_bit", "%dir%/tool.sh", false},
        LinkRow{"desktop_launcher", "%dir%/launch.desktop", false},
        LinkRow{"appimage_in_mixed_case", "%dir%/Start.AppImage", false},
        LinkRow{"windows_program_in_capitals", "%dir%/program.EXE", false},
        LinkRow{"document_name_linking_to_a_script", "%dir%/innocent.html", false},
        LinkRow{"file_url_of_launcher", "file://%dir%/launch.desktop", false},
        LinkRow{"file_url_with_remote_host", "file://server/share/report.html", false}),
    [](const auto& info) { return std::string(info.param.rowName); });

}  // namespace
