/*
 * Clicks a link in a shown label and checks that the signal hands over the href exactly as the
 * markup had it. Each data row supplies one href, which the test puts into an anchor, locates on
 * screen through the label's text document, and compares with the argument of the single signal
 * that the click brings.
 */
#include "ui/HtmlLabel.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using quorvel::ui::HtmlLabel;

namespace {

/// The centre of the first character of the first link in \a label's viewport.
QPoint onTheLink(HtmlLabel& label)
{
    QTextDocument* document = label.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (!fragment.fragment().charFormat().isAnchor())
                continue;
            QTextCursor cursor(document);
            // One position past the fragment's start puts the cursor behind the link's first
            // character. Its rectangle is the caret there, so two pixels to the left falls on the
            // character itself.
            cursor.setPosition(fragment.fragment().position() + 1);
            return label.cursorRect(cursor).center() - QPoint(2, 0);
        }
    }
    // Without a link the result is the point (0, 0).
    return {};
}

}  // namespace

class TestHtmlLabelLinks : public QObject {
    Q_OBJECT

private slots:
    void clickGivesTheHrefAsWritten_data()
    {
        QTest::addColumn<QString>("href");
        QTest::newRow("web address") << QStringLiteral("https://x.org/a.html");
        QTest::newRow("lone percent sign") << QStringLiteral("https://x.org/100%");
        QTest::newRow("space") << QStringLiteral("https://x.org/a b.html");
        QTest::newRow("percent escape") << QStringLiteral("https://x.org/a%20b.html");
        QTest::newRow("relative page") << QStringLiteral("intro.html");
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://X.ORG/a");
    }

    void clickGivesTheHrefAsWritten()
    {
        QFETCH(QString, href);
        HtmlLabel label;
        label.resize(400, 60);
        // QString::replace changes the string in place; the copy keeps href as the expected value.
        QString attribute = href;
        label.setHtmlText(QStringLiteral("<b>1.1.1</b> <a href=\"%1\">More infos on the WAI Webpage...</a>")
                              .arg(attribute.replace(u'"', QLatin1String("&quot;"))));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QSignalSpy clicked(&label, &HtmlLabel::linkClicked);
        const QPoint link = onTheLink(label);
        QTest::mousePress(label.viewport(), Qt::LeftButton, {}, link);
        QTest::mouseRelease(label.viewport(), Qt::LeftButton, {}, link);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toString(), href);
    }
};

QTEST_MAIN(TestHtmlLabelLinks)
#include "test_html_label_links.moc"
