// One keystroke in the checkpoint comment with Autocheck ticked, on the large
// survey: the answer is recorded, then the page and site marks are updated.
// The second variant also shows the lists in list views that follow them row
// by row, and sets the views' selections as the window's rendering does
// after every keystroke.

#include "Surveys.h"
#include "editing/Prompts.h"
#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "ui/EntryListView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace quorvel::bench {

namespace {

/// Opens the one file it was made with and declines everything else.
class OpenOnlyPrompts : public editing::Prompts {
public:
    explicit OpenOnlyPrompts(QString path) : m_path(std::move(path)) {}
    void showInfo(const QString&, const QString&, const QString&, editing::DialogIcon) override {}
    bool askYesNo(const QString&, const QString&, const QString&, const QString&) override { return true; }
    bool askInput(const QString&, const QString&, QString&) override { return false; }
    std::optional<QString> chooseGuideline(const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseSurveyToOpen() override { return m_path; }
    std::optional<QString> chooseSurveySavePath(const QString&) override { return std::nullopt; }
    std::optional<QString> chooseScreenshot(const QString&) override { return std::nullopt; }
    std::optional<editing::ExportChoice> chooseExport(const QString&) override { return std::nullopt; }
    std::optional<editing::ComparisonChoice> chooseComparison(const QString&) override
    {
        return std::nullopt;
    }

private:
    QString m_path;
};

/// A session with the large survey open, its first site and page selected,
/// the third checkpoint shown and Autocheck ticked.
class TypingSession {
public:
    TypingSession()
    {
        QFile file(m_folder.filePath(QStringLiteral("large.xml")));
        if (!file.open(QIODevice::WriteOnly) || file.write(largeSurvey()) != largeSurvey().size())
            throw std::runtime_error("cannot write the generated survey");
        file.close();
        OpenOnlyPrompts prompts(file.fileName());
        session.openSurvey(prompts);
        if (!session.surveyOpen())
            throw std::runtime_error("the generated survey was refused");
        session.selectSite(0);
        session.showNextCheckpoint();
        session.showNextCheckpoint();
        session.setAutoCheck(true);
    }

    /// The comment as it stands after one more key, starting over now and then.
    const QString& nextComment()
    {
        if (m_comment.size() > 200)
            m_comment.clear();
        m_comment.append(QChar(char16_t(u'a' + m_comment.size() % 26)));
        return m_comment;
    }

    editing::Session session{bundledCatalogue()};

private:
    QTemporaryDir m_folder;
    QString m_comment;
};

void sessionKeystroke(benchmark::State& state)
{
    TypingSession typing;
    for (auto _ : state)
        typing.session.recordVerdict(1, typing.nextComment());
}

/// What the window's rendering does with one list: its rows follow by themselves.
void showSelection(ui::EntryListView& view, const editing::EntryList& list)
{
    view.setSelectedRow(list.Selected());
}

void windowKeystroke(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no widget application");
        return;
    }
    TypingSession typing;
    ui::EntryListView sites;
    ui::EntryListView pages;
    sites.showList(&typing.session.lSites());
    pages.showList(&typing.session.lPages());
    sites.show();
    pages.show();
    showSelection(sites, typing.session.lSites());
    showSelection(pages, typing.session.lPages());
    QApplication::processEvents();
    for (auto _ : state) {
        typing.session.recordVerdict(1, typing.nextComment());
        showSelection(sites, typing.session.lSites());
        showSelection(pages, typing.session.lPages());
        QApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(sessionKeystroke)->Name("keystroke/large/session")->Unit(benchmark::kMillisecond);
BENCHMARK(windowKeystroke)->Name("keystroke/large/window")->Unit(benchmark::kMillisecond);

}  // namespace quorvel::bench
