#include "resources/Strings.h"
#include "resources/Translations.h"
#include "ui/SplashScreen.h"
#include "ui/StatusClock.h"
#include "ui/fMain.h"
#include "ui/fPick.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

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
    int answered() const { return m_answered; }

private:
    void answer()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        m_texts << shownTexts(dialog);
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

    QStringList& m_texts;
    QStringList m_inputs;
    QTimer m_timer;
    int m_answered = 0;
};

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
};

void GermanTextsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(quorvel::installTranslations(QLocale(QLocale::German, QLocale::Germany)));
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

    click("bNewSite");  // left empty: the name is refused
    click("bDelPage");
    click("bCloseFile");
    texts << shownTexts(window.get());
    QVERIFY2(answerer.answered() >= 5, qPrintable(QString::number(answerer.answered())));

    quorvel::ui::TMyPicker::choose(window.get(), {QStringLiteral("a.dnfg"), QStringLiteral("b.dnfg")});
    quorvel::ui::SplashScreen splash;
    texts << shownTexts(&splash);

    // The walk reached every dialog it meant to.
    for (Str seen : {Str::SiteNameTitle, Str::PageUrlTitle, Str::IncorrectSiteNameTitle, Str::DeletePageTitle,
                     Str::CloseSurveyTitle, Str::PickerCaption, Str::SplashLegalNotice, Str::IconQuestion})
        QVERIFY2(texts.contains(quorvel::text(seen)), qPrintable(quorvel::text(seen)));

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
        // Nor is a caption covered by the next button or the window's edge.
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(place), qPrintable(name));
        for (const QRect& other : std::as_const(places))
            QVERIFY2(!other.intersects(place), qPrintable(name));
        places << place;
    }
    QVERIFY2(places.size() >= 12, qPrintable(QString::number(places.size())));
}

QTEST_MAIN(GermanTextsTest)
#include "test_german_texts.moc"
