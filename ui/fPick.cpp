/*
 * Runs a small modal dialog that lets the user pick one name from a list. The static choose()
 * builds the dialog, fills it through setNames, runs it and hands back the picked text, or nullopt
 * when it is cancelled. A selection change reaches TheListClick, which stores the text in Selected
 * and switches OK on or off, so accepting needs a selected entry.
 */
#include "ui/fPick.h"

#include "ui/WindowPlacement.h"

#include "resources/Strings.h"
#include "ui/AccessibleText.h"

#include <QLinearGradient>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace quorvel::ui {

namespace {

constexpr QSize kClientSize{363, 296};
// Positions are fixed, with no layout: the list ends at y 3 + 242 = 245, 6 above the buttons, and
// Cancel's right edge, 260 + 100 = 360, meets the list's, 3 + 357.
constexpr QRect kListGeometry{3, 3, 357, 242};
constexpr QRect kOkGeometry{154, 251, 100, 41};
constexpr QRect kCancelGeometry{260, 251, 100, 41};

void paintGentleGradient(QWidget& panel)
{
    QLinearGradient gradient(0, 0, 0, 1);
    // Makes the coordinates fractions of the painted area, so 0 to 1 spans the panel's full height
    // instead of one pixel.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(0xf6, 0xf9, 0xfd));
    gradient.setColorAt(1, QColor(0xd5, 0xe1, 0xef));
    QPalette palette = panel.palette();
    palette.setBrush(QPalette::Window, gradient);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

QPushButton* createButton(QWidget* parent, const char* name, Str caption, QStyle::StandardPixmap picture,
                          const QRect& geometry)
{
    auto* button = new QPushButton(parent->style()->standardIcon(picture), text(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(withoutAccessKeys(text(caption)));
    button->setGeometry(geometry);
    return button;
}

}  // namespace

TMyPicker::TMyPicker(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MyPicker"));
    setWindowTitle(text(Str::PickerCaption));
    setModal(true);
    setFixedSize(kClientSize);
    createControls();
    FormCreate();
}

void TMyPicker::createControls()
{
    pBackground = new QWidget(this);
    pBackground->setObjectName(QStringLiteral("pBackground"));
    pBackground->setGeometry(QRect(QPoint(0, 0), kClientSize));
    paintGentleGradient(*pBackground);

    TheList = new QListWidget(pBackground);
    TheList->setObjectName(QStringLiteral("TheList"));
    TheList->setAccessibleName(text(Str::PickerListName));
    TheList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Entries stay in the caller's order.
    TheList->setSortingEnabled(false);
    TheList->setGeometry(kListGeometry);
    connect(TheList, &QListWidget::itemSelectionChanged, this, &TMyPicker::TheListClick);
    connect(TheList, &QListWidget::itemDoubleClicked, this, &TMyPicker::TheListDblClick);

    bOK = createButton(pBackground, "bOK", Str::ButtonOk, QStyle::SP_DialogOkButton, kOkGeometry);
    bOK->setDefault(true);
    // Stays off until TheListClick finds a selection, so Enter cannot accept an empty choice.
    bOK->setEnabled(false);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);

    bCancel = createButton(pBackground, "bCancel", Str::ButtonCancel, QStyle::SP_DialogCancelButton,
                           kCancelGeometry);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(TheList, bOK);
    setTabOrder(bOK, bCancel);
    TheList->setFocus();
}

void TMyPicker::setNames(const QStringList& names)
{
    // Refilling must not run TheListClick halfway, so OK and Selected are left as they were until
    // the caller refreshes them.
    const QSignalBlocker quiet(TheList);
    TheList->clear();
    TheList->addItems(names);
    // With no current entry the first Down selects the first entry. Left alone, the view
    // would make that entry current (unselected) on focus, and Down would skip it.
    TheList->setCurrentIndex(QModelIndex());
}

int TMyPicker::exec()
{
    placeOnScreen();
    return QDialog::exec();
}

std::optional<QString> TMyPicker::choose(QWidget* owner, const QStringList& names)
{
    TMyPicker picker(owner);
    picker.setNames(names);
    // setNames blocked the signal, so the OK button is matched to the selection by hand.
    picker.TheListClick();
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.Selected;
}

void TMyPicker::FormCreate() {}

void TMyPicker::TheListClick()
{
    const QList<QListWidgetItem*> selection = TheList->selectedItems();
    if (selection.isEmpty()) {
        bOK->setEnabled(false);
        return;
    }
    Selected = selection.first()->text();
    bOK->setEnabled(true);
}

void TMyPicker::TheListDblClick()
{
    // This path bypasses the OK button and so checks for itself: a Ctrl click can deselect the
    // entry.
    if (!TheList->selectedItems().isEmpty())
        accept();
}

void TMyPicker::placeOnScreen() { centreOnOwnersScreen(this); }

}  // namespace quorvel::ui
