#include "resources/Strings.h"
#include "resources/Translations.h"
#include "ui/SplashScreen.h"
#include "ui/StatusClock.h"
#include "ui/WorkInBackground.h"
#include "ui/fMain.h"
#include "ui/fPick.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <atomic>
#include <memory>

using quorvel::Str;

namespace {

const QByteArray kCatalogue = "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp>"
                              "<cp id=\"2\" priority=\"AA\" name=\"b.html\">Two</cp></wai>";

/// The program's folder with its one catalogue, so that it starts without asking.
bool writeCatalogue(const QTemporaryDir& folder)
{
    QFile catalogue(folder.filePath(QStringLiteral("test.dnfg")));
    return catalogue.open(QIODevice::WriteOnly) && catalogue.write(kCatalogue) == kCatalogue.size();
}

/// A text as compared: line breaks as one "\n", without mnemonic marks.
QString comparable(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.remove(mnemonic);
}

/// An English text of the table that German words differently, as a
/// pattern that also finds it with its placeholders filled in.
struct EnglishText {
    QString source;
    QRegularExpression pattern;
};

QList<EnglishText> englishTextsGermanChanges()
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9][0-9]?"));
    QTranslator german;
    if (!german.load(QStringLiteral("quorvel_de"), QString::fromLatin1(quorvel::kTranslationsFolder)))
        return {};
    QList<EnglishText> texts;
    for (int i = 0; i < static_cast<int>(Str::Count_); ++i) {
        const Str id = static_cast<Str>(i);
        const QString source = comparable(quorvel::sourceText(id));
        if (comparable(german.translate(quorvel::translationContext(id), quorvel::sourceText(id).toUtf8()))
            == source)
            continue;  // the same in both languages
        // A phrase is found anywhere (a label may show more after it); a
        // single word only as the whole text, since German words may start
        // with an English one ("Exportieren").
        const bool phrase = source.trimmed().contains(u' ');
        QString pattern = phrase ? QString() : QStringLiteral("^");
        const QStringList pieces = source.split(placeholder);
        for (qsizetype piece = 0; piece < pieces.size(); ++piece)
            pattern += (piece ? QStringLiteral(".*") : QString()) + QRegularExpression::escape(pieces[piece]);
        if (!phrase)
            pattern += u'$';
        texts.append({quorvel::sourceText(id),
                      QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)});
    }
    return texts;
}

void addAccessibleTexts(QObject* object, QStringList& texts)
{
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object))
        texts << face->text(QAccessible::Name) << face->text(QAccessible::Description);
}

void addWidgetTexts(QWidget* widget, QStringList& texts)
{
    texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription()
          << widget->statusTip() << widget->whatsThis();
    if (widget->isWindow())
        texts << widget->windowTitle();
    addAccessibleTexts(widget, texts);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        texts << field->placeholderText();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    if (auto* menu = qobject_cast<QMenu*>(widget))
        texts << menu->title();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i) << tabs->tabToolTip(i);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int role :
                 {Qt::DisplayRole, Qt::ToolTipRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole})
                texts << view->model()->index(row, 0).data(role).toString();
}

/// Every text \a root and the widgets and actions in it show or speak.
QStringList shownTexts(QWidget* root)
{
    QStringList texts;
    addWidgetTexts(root, texts);
    for (QWidget* widget : root->findChildren<QWidget*>())
        addWidgetTexts(widget, texts);
    for (QAction* action : root->findChildren<QAction*>())
        texts << action->text() << action->toolTip() << action->iconText();
    texts.removeAll(QString());
    return texts;
}

/// Answers every modal dialog while it lives: notes the dialog's texts,
/// fills an empty field with the next of \a inputs (or leaves it empty once
/// they are used up) and presses the dialog's first button that is enabled.
class DialogAnswerer : public QObject {
public:
    explicit DialogAnswerer(QStringList& texts) : m_texts(texts)
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::answer);
        m_timer.start(10);
    }
    void fillNextFieldsWith(const QStringList& inputs) { m_inputs = inputs; }
    /// The names the next file dialogs are given; one given none is cancelled.
    void chooseNextFiles(const QStringList& paths) { m_paths = paths; }
    int answered() const { return m_answered; }
    /// The object names of the file dialogs met, in order.
    const QStringList& fileDialogsMet() const { return m_fileDialogs; }

private:
    void answer()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        // A dialog the program keeps (its file dialogs) is answered again when it comes back.
        if (auto* kept = qobject_cast<QDialog*>(dialog))
            connect(
                kept, &QDialog::finished, kept, [kept] { kept->setProperty("answered", false); },
                Qt::SingleShotConnection);
        m_texts << shownTexts(dialog);
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            answerFileDialog(files);
            return;
        }
        if (auto* field = dialog->findChild<QLineEdit*>(); field && field->text().isEmpty())
            field->setText(m_inputs.isEmpty() ? QString() : m_inputs.takeFirst());
        for (const char* name : {"button100", "bOK", "bCancel"})
            if (auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
                button && button->isEnabled()) {
                ++m_answered;
                QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
                return;
            }
    }

    void answerFileDialog(QFileDialog* files)
    {
        ++m_answered;
        m_fileDialogs << files->objectName();
        if (m_paths.isEmpty()) {
            QMetaObject::invokeMethod(files, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        // Typed into the name field and accepted, as the dialog's own button does.
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(m_paths.takeFirst());
        QMetaObject::invokeMethod(files, &QDialog::accept, Qt::QueuedConnection);
    }

    QStringList& m_texts;
    QStringList m_inputs;
    QStringList m_paths;
    QStringList m_fileDialogs;
    QTimer m_timer;
    int m_answered = 0;
};

/// A text of Qt's own file dialog, as Qt's translation knows it.
struct QtFileDialogText {
    const char* context;
    const char* english;
    QString (*shown)(const QFileDialog&);
    const char* onlyIn = nullptr;  ///< the dialog showing it, when not every one does
};

/// The dialog's text \a label.
template <QFileDialog::DialogLabel label>
QString labelOf(const QFileDialog& dialog)
{
    return dialog.labelText(label);
}

/// The tool tip of the dialog's button \a name.
template <const char* name>
QString toolTipOf(const QFileDialog& dialog)
{
    const auto* button = dialog.findChild<QToolButton*>(QLatin1String(name));
    return button ? button->toolTip() : QString();
}

/// The name of the file list's column \a section.
template <int section>
QString columnOf(const QFileDialog& dialog)
{
    const auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    return list && list->model() ? list->model()->headerData(section, Qt::Horizontal).toString() : QString();
}

constexpr char kBack[] = "backButton";
constexpr char kParent[] = "toParentButton";
constexpr char kNewFolder[] = "newFolderButton";
constexpr char kListView[] = "listModeButton";
constexpr char kDetailView[] = "detailModeButton";

const QtFileDialogText kQtFileDialogTexts[] = {
    {"QFileDialog", "Look in:", labelOf<QFileDialog::LookIn>},
    {"QFileDialog", "File &name:", labelOf<QFileDialog::FileName>},
    {"QFileDialog", "Files of type:", labelOf<QFileDialog::FileType>},
    {"QFileDialog", "&Open", labelOf<QFileDialog::Accept>, "MyOpenDlg"},
    {"QFileDialog", "&Save", labelOf<QFileDialog::Accept>, "MyExportDlg"},
    {"QPlatformTheme", "Cancel", labelOf<QFileDialog::Reject>},
    {"QFileDialog", "Back", toolTipOf<kBack>},
    {"QFileDialog", "Parent Directory", toolTipOf<kParent>},
    {"QFileDialog", "Create New Folder", toolTipOf<kNewFolder>},
    {"QFileDialog", "List View", toolTipOf<kListView>},
    {"QFileDialog", "Detail View", toolTipOf<kDetailView>},
    {"QFileSystemModel", "Size", columnOf<1>},
    {"QFileSystemModel", "Date Modified", columnOf<3>},
};

/// The texts of a progress dialog (Export's, Compare's), shown as when the work takes a while.
QStringList progressTexts(QWidget* owner, const quorvel::editing::WorkTexts& work)
{
    quorvel::ui::WorkInBackground background(owner);
    QStringList texts;
    std::atomic<bool> looked = false;
    QTimer::singleShot(quorvel::ui::WorkInBackground::kDelayMs + 200, owner, [&] {
        if (background.dialog() && background.dialog()->isVisible())
            texts = shownTexts(background.dialog());
        looked = true;
    });
    background.run([&looked](const quorvel::report::ReportProgress& progress) {
        while (!looked) {
            progress(1, 2);
            QThread::msleep(5);
        }
    }, work);
    return texts;
}

}  // namespace

/// With the German translation installed, no window or dialog shows an
/// English text of the table.
class GermanTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void clockFollowsTheLocale_data();
    void clockFollowsTheLocale();
    void windowAndDialogsShowNoEnglishText();
    void ribbonCaptionsAreShownWhole();
    void fileDialogsSpeakGerman_data();
    void fileDialogsSpeakGerman();
};

void GermanTextsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(quorvel::installTranslations(QLocale(QLocale::German, QLocale::Germany)));
    // Qt's own file dialog, whose texts come with Qt's translation.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void GermanTextsTest::clockFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::newRow("C") << QLocale::c() << QStringLiteral("hh:mm:ss");
    QTest::newRow("English (US), the clock's own face")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("hh:mm:ss");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("HH:mm:ss");
    QTest::newRow("Finnish, with dots")
        << QLocale(QLocale::Finnish, QLocale::Finland) << QStringLiteral("H.mm.ss");
}

void GermanTextsTest::clockFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QCOMPARE(quorvel::ui::clockFormat(locale), format);
}

void GermanTextsTest::windowAndDialogsShowNoEnglishText()
{
    QTemporaryDir folder;
    QVERIFY(writeCatalogue(folder));

    QStringList texts;
    DialogAnswerer answerer(texts);
    auto window = std::make_unique<TQVLMainForm>(nullptr, folder.path() + u'/');
    window->FormCreate();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    texts << shownTexts(window.get());

    auto click = [&window](const char* name) {
        auto* button = window->findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(button && button->isEnabled(), name);
        button->click();
    };
    answerer.fillNextFieldsWith({QStringLiteral("Beispiel"), QStringLiteral("https://example.org/")});
    click("bNewFile");
    click("bNewSite");
    click("bAddPage");
    // The window with a site, a page and the page's first checkpoint.
    texts << shownTexts(window.get());
    QVERIFY(texts.contains(
        quorvel::text(Str::CheckPointCaptionNumbered).arg(QLocale().toString(1), QLocale().toString(2))));

    // Export: a folder that does not exist is refused, then the report is written.
    const QString report = folder.filePath(QStringLiteral("bericht.html"));
    answerer.chooseNextFiles({folder.filePath(QStringLiteral("fehlt/bericht.html")), report});
    click("bExport");
    QVERIFY(QFileInfo::exists(report));

    // Compare: a file that is no survey is refused, then the comparison is written.
    const QString earlier = folder.filePath(QStringLiteral("frueher.xml"));
    const QString unreadable = folder.filePath(QStringLiteral("unlesbar.xml"));
    for (const auto& [path, bytes] : {std::pair{earlier, QByteArray("<qvldocument wai=\"1.0\"><sites/></qvldocument>")},
                                      std::pair{unreadable, QByteArray("<qvldocument")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QString comparison = folder.filePath(QStringLiteral("vergleich.html"));
    answerer.chooseNextFiles({unreadable});
    click("bCompare");
    answerer.chooseNextFiles({earlier, comparison});
    click("bCompare");
    QVERIFY(QFileInfo::exists(comparison));

    click("bNewSite");  // left empty: the name is refused
    click("bDelPage");
    click("bEditSite");  // the name stands in the field and is kept
    click("bDelSite");
    click("bCloseFile");
    texts << shownTexts(window.get());

    // Open: a file that is no survey is refused with a message.
    QFile broken(folder.filePath(QStringLiteral("kaputt.xml")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("<qvldocument") > 0);
    broken.close();
    answerer.chooseNextFiles({broken.fileName()});
    click("bOpenFile");
    QVERIFY2(answerer.answered() >= 10, qPrintable(QString::number(answerer.answered())));

    quorvel::ui::TMyPicker::choose(window.get(), {QStringLiteral("a.dnfg"), QStringLiteral("b.dnfg")});
    texts << progressTexts(window.get(), quorvel::editing::kExportWork)
          << progressTexts(window.get(), quorvel::editing::kCompareWork);
    quorvel::ui::SplashScreen splash;
    texts << shownTexts(&splash);

    // The walk reached every dialog it meant to.
    for (Str seen : {Str::SiteNameTitle, Str::PageUrlTitle, Str::IncorrectSiteNameTitle, Str::DeletePageTitle,
                     Str::DeleteSiteTitle, Str::CloseSurveyTitle, Str::SaveFolderMissingTitle,
                     Str::DocumentErrorTitle, Str::ExportProgressText, Str::ExportHtmlFilter,
                     Str::CompareErrorTitle, Str::CompareProgressText, Str::CompareHtmlFilter,
                     Str::PickerCaption, Str::SplashLegalNotice, Str::IconQuestion})
        QVERIFY2(texts.contains(quorvel::text(seen)), qPrintable(quorvel::text(seen)));
    const QStringList fileDialogs = answerer.fileDialogsMet();
    QVERIFY2(fileDialogs.count(QStringLiteral("MyExportDlg")) == 2, qPrintable(fileDialogs.join(u' ')));
    QVERIFY2(fileDialogs.contains(QStringLiteral("MyOpenDlg")), qPrintable(fileDialogs.join(u' ')));
    QVERIFY2(fileDialogs.contains(QStringLiteral("MyCompareDlg")), qPrintable(fileDialogs.join(u' ')));

    QStringList leftovers;
    const QList<EnglishText> english = englishTextsGermanChanges();
    QVERIFY(english.size() > 100);
    for (const QString& shown : std::as_const(texts))
        for (const EnglishText& text : english)
            if (text.pattern.match(comparable(shown)).hasMatch())
                leftovers << shown + QStringLiteral("  <-  ") + text.source;
    leftovers.removeDuplicates();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u'\n')));
}

void GermanTextsTest::ribbonCaptionsAreShownWhole()
{
    QTemporaryDir folder;
    QVERIFY(writeCatalogue(folder));
    TQVLMainForm window(nullptr, folder.path() + u'/');
    window.FormCreate();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's usual size, which a small test screen may have cut down.
    window.resize(1008, 682);
    QTRY_COMPARE(window.width(), 1008);

    QList<QRect> places;
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        if (button->toolButtonStyle() != Qt::ToolButtonTextUnderIcon || button->text().isEmpty())
            continue;
        const QString name = button->objectName() + QStringLiteral(": ") + button->text();
        // The style draws the caption inside the button's frame and cuts
        // short every line wider than that.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        for (const QString& line : button->text().split(u'\n'))
            QVERIFY2(button->fontMetrics().horizontalAdvance(line) <= button->width() - 2 * frame,
                     qPrintable(name));
        QCOMPARE(button->height(), 60);
        // Nor is a caption covered by the next button or the window's edge:
        // a ribbon wider than the window scrolls sideways to show the rest.
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("RibbonGroupScroller"));
        QVERIFY2(window.rect().contains(place) || (scroller && scroller->horizontalScrollBar()->isVisible()),
                 qPrintable(name));
        for (const QRect& other : std::as_const(places))
            QVERIFY2(!other.intersects(place), qPrintable(name));
        places << place;
    }
    QVERIFY2(places.size() >= 12, qPrintable(QString::number(places.size())));
}

void GermanTextsTest::fileDialogsSpeakGerman_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("qtText");
    for (const char* dialog : {"MyOpenDlg", "MyExportDlg"})
        for (int row = 0; row < int(std::size(kQtFileDialogTexts)); ++row)
            if (const char* onlyIn = kQtFileDialogTexts[row].onlyIn; !onlyIn || qstrcmp(onlyIn, dialog) == 0)
                QTest::addRow("%s, %s", dialog, kQtFileDialogTexts[row].english)
                    << QString::fromLatin1(dialog) << row;
}

void GermanTextsTest::fileDialogsSpeakGerman()
{
    QFETCH(QString, dialog);
    QFETCH(int, qtText);
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QTranslator qtGerman;
    if (!qtGerman.load(QStringLiteral("qtbase_de"), qtTranslations))
        QSKIP("Qt's German translation (qtbase_de.qm) is missing: install the package qt6-translations-l10n");

    QTemporaryDir folder;
    QVERIFY(writeCatalogue(folder));
    TQVLMainForm window(nullptr, folder.path() + u'/');
    window.FormCreate();
    const QtFileDialogText& expected = kQtFileDialogTexts[qtText];
    const QString german = qtGerman.translate(expected.context, expected.english);
    QVERIFY(!german.isEmpty());
    QVERIFY(german != QLatin1String(expected.english));

    // The dialogs are made when first used: open this one through its command.
    QString shownDialog, shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files || !files->isVisible())
            return;
        poll.stop();
        shownDialog = files->objectName();
        shown = expected.shown(*files);
        files->reject();
    });
    poll.start(10);
    const QStringList commands = dialog == QLatin1String("MyOpenDlg")
                                     ? QStringList{QStringLiteral("bOpenFile")}
                                     : QStringList{QStringLiteral("bNewFile"), QStringLiteral("bExport")};
    for (const QString& command : commands)
        window.findChild<QToolButton*>(command)->click();
    QCOMPARE(shownDialog, dialog);
    QCOMPARE(shown, german);
}

QTEST_MAIN(GermanTextsTest)
#include "test_german_texts.moc"
