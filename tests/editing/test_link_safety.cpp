/*
 * Pins down which links may be opened and the exact address that results. One table joins a prefix
 * and a target with linkToOpen and passes the result to addressToOpen and mayOpenLink; the other
 * two tables ask mayOpenLink alone. Rows about local files need real files, folders and links on
 * disk, so a static temporary folder is filled before a suite's rows run and removed after them.
 * The rows refer to it by a marker, which is replaced by the real path only while a test runs.
 */
#include "editing/CheckpointDetail.h"
#include "editing/LinkSafety.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using quorvel::editing::addressToOpen;
using quorvel::editing::linkToOpen;
using quorvel::editing::mayOpenLink;

namespace {

struct LinkRow {
    const char* rowName;
    const char* text;  // "%dir%" stands for the folder of the sample files
    bool mayOpen;
};

// Prints the text with its marker unexpanded; the test adds the expanded path to its own failure
// message.
void PrintTo(const LinkRow& row, std::ostream* out) { *out << row.rowName << " (" << row.text << ")"; }

constexpr QFileDevice::Permissions kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Adds the execute bits for owner, group and others to kReadWrite. Setting a full permission set
// on each file keeps the samples independent of the process's umask.
constexpr QFileDevice::Permissions kExecutable =
    kReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

/// One folder of sample files shared by every row: documents, launchers, a
/// script marked executable, a link dressed as a document, a sub-folder.
class MayOpenLink : public testing::TestWithParam<LinkRow> {
public:  // the address table below uses the same sample files
    // GoogleTest treats each instantiation as a suite of its own, so a full run comes here for
    // Allowed, for Refused and, through AddressToOpen, for Rows. Suites run one after another, so
    // one static pointer is enough, and each suite gets a fresh folder.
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
        writeFile("my report.html", "<p>spaced</p>", kReadWrite);
        writeFile("notes#1:a.html", "<p>marked</p>", kReadWrite);
        // The first argument is the target: on Unix, innocent.html becomes a symbolic link to
        // tool.sh. Its row expects a refusal, so the decision cannot rest on the link's own name.
        ASSERT_TRUE(QFile::link(folder->filePath("tool.sh"), folder->filePath("innocent.html")));
        // A folder whose name ends like a document, so that a check of the suffix alone would give
        // the wrong answer.
        ASSERT_TRUE(QDir(folder->path()).mkdir("docs.html"));
    }

    // Destroying the QTemporaryDir also deletes the folder and the files in it.
    static void TearDownTestSuite() { folder.reset(); }

    static void writeFile(const char* name, const QByteArray& content, QFileDevice::Permissions permissions)
    {
        QFile file(folder->filePath(QString::fromUtf8(name)));
        // A failed ASSERT returns from writeFile only; SetUpTestSuite still goes on to the next
        // file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(content);
        // Closing writes out the buffered content before the permissions are changed.
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions)) << name;
    }

    static QString expand(const char* text)
    {
        // With the folder at /tmp/ab, "%dir%/report.html" becomes "/tmp/ab/report.html". Only the
        // exact marker is replaced, so percent escapes such as "%20" pass through untouched.
        return QString::fromUtf8(text).replace(QStringLiteral("%dir%"), folder->path());
    }

    // Null before SetUpTestSuite and after TearDownTestSuite, so expand() may be called only in
    // between.
    static std::unique_ptr<QTemporaryDir> folder;
};

std::unique_ptr<QTemporaryDir> MayOpenLink::folder;

struct AddressRow {
    const char* rowName;
    const char* prefix;  // "%dir%" stands for the folder of the sample files
    const char* target;
    const char* address;  // fully encoded; empty when nothing may be opened
};

void PrintTo(const AddressRow& row, std::ostream* out)
{
    *out << row.rowName << " (" << row.prefix << row.target << ")";
}

/// The checkpoint link as the window opens it: prefix and target joined, then
/// one decision that also gives the address handed to the desktop.
class AddressToOpen : public testing::TestWithParam<AddressRow> {
protected:
    // Forwards to the other fixture instead of inheriting from it, because the two fixtures take
    // different parameter types.
    static void SetUpTestSuite() { MayOpenLink::SetUpTestSuite(); }
    static void TearDownTestSuite() { MayOpenLink::TearDownTestSuite(); }
};

TEST_P(AddressToOpen, DecidesAndGivesTheExactAddress)
{
    const AddressRow& row = GetParam();
    // Applied to the prefix and the expected address but not to the target, so a marker written in
    // a target would stay as literal text.
    const auto expand = [](const char* text) {
        return QString::fromUtf8(text).replace(QStringLiteral("%dir%"), MayOpenLink::folder->path());
    };
    const QString link = linkToOpen(expand(row.prefix), QString::fromUtf8(row.target));
    const std::optional<QUrl> address = addressToOpen(link);
    const QString expected = expand(row.address);
    if (expected.isEmpty()) {
        // GoogleTest evaluates the streamed text only when the check fails, which here means that
        // address holds a value. Reading it outside the failure message would be undefined for an
        // empty optional.
        EXPECT_FALSE(address.has_value()) << address->toString(QUrl::FullyEncoded).toStdString();
        EXPECT_FALSE(mayOpenLink(link));
        return;
    }
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(address.has_value()) << link.toStdString();
    EXPECT_EQ(address->toString(QUrl::FullyEncoded), expected);
    EXPECT_TRUE(mayOpenLink(link));
}

// A plain path is taken as a literal file name, so its space becomes "%20" and its "#" becomes
// "%23", while the colon stays. Text that is already a URL must come properly encoded: a raw
// space, tab, line break or lone "%" gets it refused, even in a file URL whose file exists. Scheme
// and host are lowered, but "/Page" keeps its capital. The folder's path enters the expected
// address unencoded, so it must contain nothing that full encoding would change.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddressToOpen,
    testing::Values(
        AddressRow{"prefix_and_page", "https://www.w3.org/WAI/WCAG22/Understanding/", "non-text-content.html",
                   "https://www.w3.org/WAI/WCAG22/Understanding/non-text-content.html"},
        AddressRow{"empty_prefix_opens_the_target", "", "https://x.org/a.html", "https://x.org/a.html"},
        AddressRow{"percent_escapes_kept_as_written", "", "https://x.org/a%20b.html?q=%C3%A9#top",
                   "https://x.org/a%20b.html?q=%C3%A9#top"},
        AddressRow{"scheme_and_host_in_capitals", "", "HTTPS://X.ORG/Page", "https://x.org/Page"},
        AddressRow{"mail_with_subject", "", "mailto:a@b.org?subject=Hi", "mailto:a@b.org?subject=Hi"},
        AddressRow{"absolute_path", "%dir%/", "report.html", "file://%dir%/report.html"},
        AddressRow{"absolute_path_with_space", "%dir%/", "my report.html", "file://%dir%/my%20report.html"},
        AddressRow{"absolute_path_with_hash_and_colon", "%dir%/", "notes#1:a.html",
                   "file://%dir%/notes%231:a.html"},
        AddressRow{"file_url", "file://%dir%/", "report.html", "file://%dir%/report.html"},
        AddressRow{"relative_target_without_prefix", "", "intro.html", ""},
        AddressRow{"relative_path_prefix", "docs/", "intro.html", ""}, AddressRow{"empty_link", "", "", ""},
        AddressRow{"javascript", "", "javascript:alert(1)", ""},
        AddressRow{"javascript_in_capitals", "", "JavaScript:alert(1)", ""},
        AddressRow{"web_address_with_space", "https://x.org/", "a b.html", ""},
        AddressRow{"web_address_with_tab", "https://x.org/", "a\tb.html", ""},
        AddressRow{"web_address_with_line_break", "https://x.org/", "a\nb.html", ""},
        AddressRow{"lone_percent_sign", "https://x.org/", "100%", ""},
        AddressRow{"path_to_a_launcher", "%dir%/", "launch.desktop", ""},
        AddressRow{"file_url_with_space", "file://%dir%/", "my report.html", ""}),
    [](const auto& row) { return std::string(row.param.rowName); });

// Asks only for the decision; the address that goes with it is checked in the AddressToOpen rows.
TEST_P(MayOpenLink, LetsThroughOnlyWebMailAndPlainDocuments)
{
    const QString text = expand(GetParam().text);
    EXPECT_EQ(mayOpenLink(text), GetParam().mayOpen) << text.toStdString();
}

// The local rows rely on files written by SetUpTestSuite, since a document that does not exist is
// refused. The capital "PDF" shows that letter case in a suffix must not matter.
INSTANTIATE_TEST_SUITE_P(
    Allowed, MayOpenLink,
    testing::Values(LinkRow{"https_checkpoint_page",
                            "https://www.w3.org/WAI/WCAG22/Understanding/non-text-content.html", true},
                    LinkRow{"http_host_only", "http://x.org", true},
                    LinkRow{"scheme_in_capitals", "HTTPS://x.org/a", true},
                    LinkRow{"mailto_address", "mailto:a@b.org", true},
                    LinkRow{"mailto_with_subject", "mailto:a@b.org?subject=Hello", true},
                    LinkRow{"html_document_path", "%dir%/report.html", true},
                    LinkRow{"pdf_with_capital_suffix", "%dir%/paper.PDF", true},
                    LinkRow{"file_url_of_document", "file://%dir%/report.html", true}),
    [](const auto& row) { return std::string(row.param.rowName); });

// Many rows differ from an allowed one in a single respect: "attach" instead of "subject" in a
// mail link, a host name in a file URL, a missing file with a good suffix. The script tool.sh has
// no execute bit and is still refused, so the permission check alone is not enough, and "EXE" must
// be recognised in capitals too.
INSTANTIATE_TEST_SUITE_P(
    Refused, MayOpenLink,
    testing::Values(LinkRow{"empty", "", false}, LinkRow{"javascript", "javascript:alert(1)", false},
                    LinkRow{"data_url", "data:text/html,x", false}, LinkRow{"ftp", "ftp://x", false},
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
    [](const auto& row) { return std::string(row.param.rowName); });

}  // namespace
