// A sink with a drain hands on exactly the bytes a plain sink collects, in
// pieces no larger than needed; a file written in pieces is replaced only once
// complete.

#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using quorvel::xml::ByteSink;

namespace {

// Names each test after its row; googletest needs these names to be unique and made of letters and
// digits.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// Writes \a pieces into \a sink: texts through append, a '#' as a single
/// character, and lengths given as "room:N" through room() and advanceTo().
void writePieces(ByteSink& sink, const std::vector<std::string>& pieces)
{
    for (const std::string& piece : pieces) {
        if (piece == "#") {
            sink.append('#');
        } else if (piece.rfind("room:", 0) == 0) {
            // substr(5) drops "room:", so "room:2000" gives 2000.
            const qsizetype count = std::stoll(piece.substr(5));
            char* at = sink.room(count);
            // The letters repeat every 26 bytes, so lost or shifted bytes change the result.
            for (qsizetype i = 0; i < count; ++i)
                *at++ = char('a' + i % 26);
            // By now the pointer stands just past the last byte written, which is how the sink is
            // told how much of the room was used.
            sink.advanceTo(at);
        } else {
            sink.append(piece.data(), qsizetype(piece.size()));
        }
    }
}

// One script for writePieces, with the piece size given to the drained sink.
struct DrainRow {
    const char* rowName;
    qsizetype pieceSize;
    std::vector<std::string> pieces;
};

// googletest finds this by argument lookup, so it stays in DrainRow's namespace; failures then
// print the row's name.
void PrintTo(const DrainRow& row, std::ostream* out) { *out << row.rowName; }

class DrainedSink : public ::testing::TestWithParam<DrainRow> {};

TEST_P(DrainedSink, HandsOnWhatAPlainSinkCollects)
{
    // With no drain, everything comes back from finish(), which makes this the reference for the
    // drained sink.
    ByteSink plain(1);
    writePieces(plain, GetParam().pieces);
    const QByteArray expected = plain.finish();

    QByteArray drained;
    qsizetype largest = 0;
    // The drain copies the data at once and refers to drained and largest, so both are declared
    // before the sink and outlive it.
    ByteSink sink(GetParam().pieceSize, [&](const char* data, qsizetype size) {
        drained.append(data, size);
        largest = std::max(largest, size);
    });
    writePieces(sink, GetParam().pieces);
    // Read before finish(): the count includes bytes already handed to the drain.
    EXPECT_EQ(sink.written(), expected.size());
    EXPECT_TRUE(sink.finish().isEmpty()) << "a drained sink keeps nothing for itself";
    // Compared only after finish(), since the last bytes may reach the drain no earlier than that.
    EXPECT_EQ(drained, expected);
    // A "room:10000" piece counts as 10000 bytes, not as the 10 characters of its text.
    std::size_t longestPiece = 0;
    for (const std::string& piece : GetParam().pieces)
        longestPiece = std::max(longestPiece, piece.rfind("room:", 0) == 0 ? std::size_t(std::stoll(piece.substr(5)))
                                                                          : piece.size());
    // Small pieces allow 4096 + 4096 = 8192 bytes at once, and the 20000-byte text allows 24096.
    // The 4096 repeats the rows' pieceSize, so a row with a larger one needs another bound.
    EXPECT_LE(largest, std::max<qsizetype>(4096, qsizetype(longestPiece)) + 4096)
        << "the sink grows only for a single piece larger than itself";
}

const std::string kKilobyte(1024, 'k');

// The sizes are chosen around 4096: 9000 single characters pass two piece ends (8192) and leave
// 808, while three kilobytes leave 1024 bytes free, too few for the room of 2000 that follows.
INSTANTIATE_TEST_SUITE_P(
    Pieces, DrainedSink,
    ::testing::Values(DrainRow{"Nothing", 4096, {}},
                      DrainRow{"LessThanAPiece", 4096, {"abc", "#", "def"}},
                      DrainRow{"ManyPieces", 4096, std::vector<std::string>(50, kKilobyte)},
                      DrainRow{"CharactersAcrossPieceEnds", 4096,
                               std::vector<std::string>(9000, "#")},
                      DrainRow{"RoomAcrossPieceEnds", 4096, {kKilobyte, kKilobyte, kKilobyte, "room:2000", "#"}},
                      DrainRow{"OnePieceLargerThanTheSink", 4096, {"ab", std::string(20000, 'x'), "cd"}},
                      DrainRow{"RoomLargerThanTheSink", 4096, {"ab", "room:10000", "cd", kKilobyte}}),
    kRowName);

// An unreadable file gives "<missing>", which tells it apart from an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(FileWrittenInPieces, IsWholeWhenWrittenInManyPieces)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.txt"));
    qint64 largestRoom = 0;
    quorvel::xml::writeFileReplacing(path, [&](ByteSink& sink) {
        for (int i = 0; i < 5000; ++i)
            sink.append(kKilobyte.data(), qsizetype(kKilobyte.size()));
        // Taken after the last append, so it is the total of 5000 * 1024 = 5120000 bytes, whatever
        // has been handed on by then.
        largestRoom = sink.written();
    });
    EXPECT_EQ(readFile(path), QByteArray::fromStdString(kKilobyte).repeated(5000));
    EXPECT_EQ(largestRoom, 5000 * 1024);
}

TEST(FileWrittenInPieces, AWriterThatFailsHalfWayLeavesTheOldFileAndNoOther)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.txt"));
    {
        // The block closes the old file, which puts its text on disk before the replacement
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old report");
    }
    // The writer throws after 3000 * 1024 = 3072000 bytes, and its exception must reach the caller
    // with its type intact.
    EXPECT_THROW(quorvel::xml::writeFileReplacing(path,
                                                  [](ByteSink& sink) {
                                                      for (int i = 0; i < 3000; ++i)
                                                          sink.append(kKilobyte.data(), 1024);
                                                      throw std::runtime_error("cancelled");
                                                  }),
                 std::runtime_error);
    EXPECT_EQ(readFile(path), QByteArray("the old report"));
    // Comparing the whole list also catches a second file beside the report.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.txt")})
        << "no temporary file is left behind";
}

}  // namespace
